/*
 * Brings the local user tables up to date while the sequencer's interrupted calls wait in
 * m_request_queue. A check call yields the tables that differ, which are then downloaded and
 * stored one by one; at the end the dates and caches are renewed and the waiting calls go back to
 * the sequencer. Both kinds of call run through result callbacks of this class, and a failure at
 * any step leads to ErrorEnd, which drops the waiting calls.
 */
#include "net/http/AppHttpUserDataDownloadController.h"

#include "framework/vqRoutine.h"
#include "net/http/UserTables.h"
#include "net/http/requests/UserDataRequests.h"

void AppHttpUserDataDownloadController::DownloadStart(const AppHttpSequencer::Queue& queue) {
    // A filled queue is the sign of a running refresh, so the test must come before the insert.
    // The sequencer passes at least the interrupted call, which sets the sign.
    if (m_request_queue.empty()) vqRoutine::Execution(InnerStart());
    m_request_queue.insert(m_request_queue.end(), queue.begin(), queue.end());
}

bool AppHttpUserDataDownloadController::Owns(const AppHttpRequestBase& request) const {
    // Compares addresses, not classes: another request object of the same class is not the
    // refresh's own.
    return &request == m_userdata_check_req.get() || &request == m_userdata_download_req.get();
}

void AppHttpUserDataDownloadController::Dispose() {
    m_request_queue.clear();
    m_download_userdata_table_list.clear();
    m_userdata_check_req = nullptr;
    m_userdata_download_req = nullptr;
}

Routine AppHttpUserDataDownloadController::InnerStart() {
    // By the next frame DownloadStart has filled the queue and the sequencer has left
    // RefreshUserData. If the check were refused before that, ErrorEnd would find no call to tell.
    co_yield NextFrame;
    UserDataCheck();
}

void AppHttpUserDataDownloadController::UserDataCheck() {
    m_userdata_check_req = Make<AppHttpRequestUserdataCheck>();
    m_userdata_check_req->SetCheckList(UserTables::ReadStoredDates());
    if (!AppHttpSequencer::GetInstance().RequestStart(Bind(this, &AppHttpUserDataDownloadController::UserDataCheckDone),
                                                      m_userdata_check_req)) {
        // After a refusal no callback comes, so the waiting calls must be ended here. Otherwise
        // they would stay, and the filled queue would keep later refreshes from starting.
        ErrorEnd(ToString(AppHttpResult::BACK_TO_TITLE), {});
    }
}

void AppHttpUserDataDownloadController::UserDataCheckDone(const std::string& code, const std::any& data) {
    if (code != AppHttpResult::SUCCESS && code != AppHttpRequestUserdataCheck::TABLES_DIFFER)
        return ErrorEnd(code, data);

    m_download_userdata_table_list.clear();
    for (const auto& table : m_userdata_check_req->GetDownloadList())
        m_download_userdata_table_list.push_back(table.table_name);
    // UserDataDownload reads the front of the list, so an empty list must not get there.
    m_download_userdata_table_list.empty() ? GiveQueueBack() : UserDataDownload();
}

Routine AppHttpUserDataDownloadController::DoLoop() {
    // While its callback runs, the finished download is still the sequencer's m_call, and it would
    // refuse an awaited call of the same class. A frame later m_call has moved on.
    co_yield NextFrame;
    UserDataDownload();
}

void AppHttpUserDataDownloadController::UserDataDownload() {
    m_userdata_download_req = Make<AppHttpRequestUserdataDownload>();
    m_userdata_download_req->SetTableName(m_download_userdata_table_list.front());
    if (!m_userdata_download_req->RequestStart(Bind(this, &AppHttpUserDataDownloadController::UserdataDownloadDone))) {
        ErrorEnd(ToString(AppHttpResult::BACK_TO_TITLE), {});
    }
}

void AppHttpUserDataDownloadController::UserdataDownloadDone(const std::string& code, const std::any& data) {
    if (code != AppHttpResult::SUCCESS) return ErrorEnd(code, data);
    if (!UserTables::StoreDownload(m_download_userdata_table_list.front(),
                                   m_userdata_download_req->GetImportJsonList())) {
        return ErrorEnd(ToString(AppHttpResult::STORAGE_FAILED), data);
    }

    // The front entry names the table in flight, so it leaves the list only after it has been
    // stored.
    m_download_userdata_table_list.pop_front();
    if (!m_download_userdata_table_list.empty()) {
        vqRoutine::Execution(DoLoop());
        return;
    }
    // Reached only after the last table: a refresh that fails halfway does not renew the dates.
    UserTables::RenewDates(m_userdata_check_req->GetTimeStampList());
    UserTables::ReloadCaches(m_userdata_check_req->GetTimeStampList());
    GiveQueueBack();
}

void AppHttpUserDataDownloadController::GiveQueueBack() {
    // The exchange empties the member before the sequencer gets the calls, so the refresh counts
    // as over and a later one can start.
    AppHttpSequencer::GetInstance().SetRequestQueue(std::exchange(m_request_queue, {}));
}

void AppHttpUserDataDownloadController::ErrorEnd(const std::string& code, const std::any& data) {
    const AppHttpSequencer::Queue dropped = std::exchange(m_request_queue, {});
    const auto awaited = std::ranges::find_if(dropped, &AppHttpSequencer::stInnerQueueElem::IsAwaited);
    if (awaited != dropped.end()) awaited->request_done_delegate(code, data);
}
