/*
 * Sends the tutorial's calls and, for the retry gacha, imports the user tables that come back
 * before the caller hears of success. The reply is first copied into m_user_table_list;
 * OnRequestEnd then hands that list to a coroutine that replaces the tables frame by frame. The
 * caller's callback is held back until that work succeeds or fails.
 */
#include "net/http/requests/TutorialRequests.h"

#include <algorithm>

#include "framework/vqRoutine.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "net/http/UserTables.h"
#include "storage/AppNetDataContainer.h"

using AppDataUtil::GetStringValue;
using RetryGacha = AppHttpRequestUserTutorialRetryGachaExecute;

bool RetryGacha::RequestStart(AppHttpCallback request_done_delegate) {
    SetIgnoreDlChk(true);
    // The callback is stored only once the sequencer has accepted the request, so a refusal leaves
    // the member as it was.
    if (!AppHttpSequencer::GetInstance().RequestStart(Bind(this, &RetryGacha::OnRequestEnd), SharedFrom(this)))
        return false;
    m_request_done_delegate = std::move(request_done_delegate);
    return true;
}

void RetryGacha::ReadResult(const Json& result) {
    m_user_table_list.clear();
    for (const Json& table : result["user_table_list"].Items()) {
        m_user_table_list.push_back(
            {GetStringValue(table, "table_name"), GetStringValue(table, "time_stamp"), table["records"]});
    }
}

void RetryGacha::OnRequestEnd(const std::string& code, const std::any& data) {
    // The member is emptied before the callback runs, so a new request started from inside it can
    // store its own callback.
    const AppHttpCallback done = std::exchange(m_request_done_delegate, nullptr);
    if (code != AppHttpResult::SUCCESS) return done(code, data);

    if (m_user_table_list.empty()) {
        // Without dates, the next check fetches every table.
        AppNetDataContainer::GetInstance().ClearUserTableDate();
        AppNetDataContainer::GetInstance().SaveDbNetData();
        return done(code, data);
    }
    vqRoutine::Execution(ImportUserData(std::exchange(m_user_table_list, {}), data, done));
}

// The arguments are taken by value because the coroutine goes on over later frames, after
// OnRequestEnd has returned.
Routine RetryGacha::ImportUserData(std::vector<TableData> tables, std::any data, AppHttpCallback done) {
    // The tables go in one a frame, so a reply that names a table wrongly is refused before the first.
    if (!std::ranges::all_of(
            tables, [](const TableData& table) { return UserTables::CanReplace(table.table_name, table.records); })) {
        done(ToString(AppHttpResult::STORAGE_FAILED), data);
        co_return;
    }

    AppDownloadInfo::DateList dates;
    for (TableData& table : tables) {
        // Only the records are moved out; the name and time stamp are still needed below for the
        // date list.
        if (!UserTables::Replace(table.table_name, std::move(table.records))) {
            done(ToString(AppHttpResult::STORAGE_FAILED), data);
            co_return;
        }
        dates.emplace_back(table.table_name, table.time_stamp);
        co_yield NextFrame;
    }
    // The dates are renewed after the last table is in, so a failure halfway through does not mark
    // any table as up to date here. With three tables, this runs three frames after the first
    // replacement.
    UserTables::RenewDates(dates);
    UserTables::ReloadCaches(dates);
    done(ToString(AppHttpResult::SUCCESS), data);
}

bool AppMenuHttpReqUserTutorialCharaEntryRootFlow::Request(Callback on_success, Callback on_error,
                                                           AppDataConst::eCharaEntryRootType chara_entry_root_type) {
    m_request->SetCharaEntryRootType(chara_entry_root_type);
    return Send(std::move(on_success), std::move(on_error));
}

bool AppMenuHttpReqUserTutorialProgDataPostEndFlow::Request(Callback on_success, Callback on_error) {
    m_callback_info = {std::move(on_success), std::move(on_error)};
    RequestSelfSetup(true, false, eFilterType::Alpha);

    // The container posts the status, not a request owned by this flow, so the callbacks and the
    // setup have to be in place beforehand.
    AppUserTutorialProgDataContainer::GetInstance().PostEndStatus(
        AppTutorialKey::KEY_C_SLANS_RANKCHG, ToInt(AppDataConst::eTutorialDone::Cleared), GetEndCallback());
    return true;
}

bool AppMenuHttpReqUserTutorialRetryGachaExecuteFlow::Request(Callback on_success, Callback on_error, int card_id) {
    m_callback_info = {std::move(on_success), std::move(on_error)};
    m_request->SetRetryGachaCardIds(card_id);
    ShowTrafficFilter(false, eFilterType::Alpha);
    // The request's own RequestStart is used so that the end callback waits for the import. A
    // refusal goes to OnRequestRefused, and the return value stays true.
    if (!m_request->RequestStart(GetEndCallback())) OnRequestRefused();
    return true;
}
