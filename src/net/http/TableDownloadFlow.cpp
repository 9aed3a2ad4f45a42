/*
 * Downloads a list of tables with one request under way at a time. `Execute` sends a request while
 * the state is `Wait`; `OnSuccess` stores the reply, then sets `Wait` for the next table or ends
 * the chain. The two meet only in the state and the counter.
 */
#include "net/http/TableDownloadFlow.h"

#include "framework/vqRoutine.h"

void TableDownloadFlow::Clear() {
    if (m_routine) std::exchange(m_routine, {}).Stop();
    m_downloaded_counter = 0;
    m_state = eState::Wait;
}

bool TableDownloadFlow::Start(Callback on_success, Callback on_error, Delegate<void()> on_progress,
                              AppDownloadInfo::TableList tables, AppDownloadInfo::DateList dates) {
    m_callback_info = {std::move(on_success), std::move(on_error)};
    m_on_progress_callback = std::move(on_progress);
    m_tables = std::move(tables);
    m_dates = std::move(dates);
    Clear();

    // With nothing to fetch, success is reported at once, without a routine, a progress call or
    // new dates.
    if (m_tables.empty() || m_dates.empty()) {
        CallbackSuccess();
    } else {
        m_routine = Execute();
        vqRoutine::Execution(m_routine);
    }
    return true;
}

/// Stepped every frame, after the sequencer: a table that was stored in this frame's sequence is followed by the next
/// one's request in the same frame.
Routine TableDownloadFlow::Execute() {
    while (m_state != eState::End) {
        if (m_state == eState::Wait && m_downloaded_counter < m_tables.size()) {
            m_state = eState::Download;
            RequestDownload(m_tables[m_downloaded_counter]);
        }
        co_yield NextFrame;
    }
}

void TableDownloadFlow::OnSuccess() {
    if (m_state != eState::Download) return; // It was cleared meanwhile.

    // The counter is past this table before progress is reported, whether or not it was stored.
    const bool is_stored = OnTableArrived(m_tables[m_downloaded_counter++].table_name);
    m_on_progress_callback();

    if (!is_stored) {
        m_state = eState::End;
        m_error_str = ToString(AppHttpResult::STORAGE_FAILED);
        m_error_type = eErrTypeID::ChangeTitleRoom;
        CallbackError();
    } else if (m_downloaded_counter < m_tables.size()) {
        m_state = eState::Wait;
    } else {
        m_state = eState::End;
        RenewDates(m_dates);
        CallbackSuccess();
    }
}

bool TableDownloadFlow::ErrorWork() {
    // `End` lets the loop in `Execute` finish and makes `OnSuccess` ignore a reply that still
    // comes in.
    m_state = eState::End;
    return AppMenuReqHttpFlowBase::ErrorWork();
}
