/*
 * Asks the server which user tables differ from the stored ones and fetches those tables page by
 * page. The check flow sends the stored dates, and its request matches the reply against the same
 * dates to select what to download. The download flow makes a new request object for each table;
 * that object sends itself again with a new offset until the last page, and its gathered rows then
 * go to UserTables.
 */
#include "net/http/requests/UserDataRequests.h"

#include "framework/vqRoutine.h"
#include "net/http/UserTables.h"
#include "schema/AppTableNameDef.h"

void AppHttpRequestUserdataCheck::SetCheckList(AppDownloadInfo::DateList info_list) {
    m_list = std::move(info_list);
    // Built from m_list, as info_list has been moved from by now; m_list stays for ReadResult,
    // which matches the reply against it.
    m_userdata_list = AppDownloadInfo::ToCheckList(m_list);
}

void AppHttpRequestUserdataCheck::ReadResult(const Json& result) {
    m_selection = AppDownloadInfo::Selection::Of(result["userdata_list"], m_list);
}

bool AppHttpRequestUserdataDownload::RequestStart(AppHttpCallback done) {
    m_offset = 0;
    m_is_loop_end = false;
    m_import_json_list = Json::MakeArray();
    if (!RequestPage()) return false;
    m_request_done_delegate = std::move(done);
    return true;
}

void AppHttpRequestUserdataDownload::Dispose() {
    AppHttpApi::Dispose();
    m_request_done_delegate = nullptr;
    m_import_json_list = nullptr;
}

bool AppHttpRequestUserdataDownload::RequestPage() {
    m_offset_field = m_offset;
    return AppHttpSequencer::GetInstance().RequestStart(Bind(this, &AppHttpRequestUserdataDownload::OnRequestEnd),
                                                        SharedFrom(this));
}

Routine AppHttpRequestUserdataDownload::RequestNextPage() {
    // The sequencer takes no call of this class until the last one has ended.
    do co_yield NextFrame;
    while (!RequestPage());
}

void AppHttpRequestUserdataDownload::ReadResult(const Json& result) {
    if (result.IsNull()) return;

    const auto page = AppDownloadInfo::Page::Of(result, m_offset);
    if (!page) return SetError(AppHttpResult::UNREADABLE_REPLY);
    // The count replaces the offset and is not added to it: after replies of 200 and then 350 the
    // next page is asked for at 350, not 550.
    m_offset = page->return_total_count;
    m_is_loop_end = page->IsLast();
    for (const Json& record : result["records"].Items()) m_import_json_list.Append(record);
}

void AppHttpRequestUserdataDownload::OnRequestEnd(const std::string& code, const std::any& data) {
    if (code == AppHttpResult::SUCCESS && !m_is_loop_end) {
        vqRoutine::Execution(RequestNextPage());
    } else {
        // The member is emptied before the call, so a callback that starts this request again
        // keeps its new delegate.
        std::exchange(m_request_done_delegate, nullptr)(code, data);
    }
}

bool AppMenuHttpReqUserDataCheckFlow::Request(Callback on_success, Callback on_error, bool ignore_check) {
    m_request->SetIgnoreDlChk(ignore_check);
    m_request->SetCheckList(UserTables::ReadStoredDates());
    return Send(std::move(on_success), std::move(on_error), m_is_filter);
}

void AppMenuHttpReqUserDataCheckFlow::Release() {
    AppMenuReqHttpFlow::Release();
    // From the first release on, Send gets true here, whatever the constructor was given.
    m_is_filter = true;
}

void AppMenuHttpReqUserDataCheckFlow::OnSuccess() {
    if (m_error_str == AppHttpResult::SUCCESS) return CallbackSuccess();
    m_error_type = eErrTypeID::ChangeTitleRoom;
    CallbackError();
}

bool AppMenuHttpReqUserDataCheckFlow::CheckApplicationError() {
    // This code counts as an answer that lists tables: success is reported here and true returned.
    // Other codes return false with the Normal type.
    const bool has_list = m_error_str == AppHttpRequestUserdataCheck::TABLES_DIFFER;
    m_error_type = has_list ? eErrTypeID::Nothing : eErrTypeID::Normal;
    if (has_list) CallbackSuccess();
    return has_list;
}

bool AppMenuHttpReqUserDataDownloadFlow::Request(Callback on_success, Callback on_error, Delegate<void()> on_progress,
                                                 AppDownloadInfo::TableList download_userdata_table_list,
                                                 AppDownloadInfo::DateList user_table_data_list, bool ignore_check) {
    // Set before Start, as RequestDownload reads it for each table.
    m_ignore_check = ignore_check;
    return Start(std::move(on_success), std::move(on_error), std::move(on_progress),
                 std::move(download_userdata_table_list), std::move(user_table_data_list));
}

void AppMenuHttpReqUserDataDownloadFlow::RequestDownload(const AppDownloadInfo::stDownloadInfo& table) {
    m_userdata_download_request = Make<AppHttpRequestUserdataDownload>();
    m_userdata_download_request->SetTableName(table.table_name);
    m_userdata_download_request->SetIgnoreDlChk(m_ignore_check);
    // RequestStart runs no end callback when it refuses, so the flow has to be told here.
    if (!m_userdata_download_request->RequestStart(GetEndCallback())) OnRequestRefused();
}

bool AppMenuHttpReqUserDataDownloadFlow::OnTableArrived(const std::string& table_name) {
    if (!UserTables::StoreDownload(table_name, m_userdata_download_request->GetImportJsonList())) return false;
    if (table_name == AppTableNameDef::USER_TUTORIAL_PROG)
        UserTables::ReloadTutorialProgress(UserTables::TutorialProgress::Replace);
    return true;
}

void AppMenuHttpReqUserDataDownloadFlow::RenewDates(const AppDownloadInfo::DateList& dates) {
    UserTables::RenewDates(dates);
}
