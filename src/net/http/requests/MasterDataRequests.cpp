#include "net/http/requests/MasterDataRequests.h"

#include "base/Format.h"
#include "framework/vqRoutine.h"
#include "menus/home/mission/AppMissionManager.h"
#include "net/http/AppHttpRequestManager.h"
#include "schema/AppTableNameDef.h"
#include "schema/sql/SqlDatabase.h"
#include "storage/AppConstantContainer.h"
#include "storage/AppLocalize.h"
#include "storage/AppNetDataContainer.h"
#include "storage/db/AppLocalDbManager.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/LocalRows.h"

using namespace AppTableNameDef;

namespace {

constexpr int DOWNLOAD_FAILED_TEXT = 104;

/// The name comes from the server and becomes a path: it must not reach the player's own files.
bool IsMasterTable(const std::string& name) {
    return IsSqlName(name) && !name.starts_with("user_") && !name.starts_with("local_");
}

void ClearCacheOf(std::string_view table_name) {
    if (table_name == MASTER_CONSTANT) AppConstantContainer::GetInstance().ClearCache();
    if (table_name == MASTER_LOCALIZE) AppLocalize::GetInstance().ClearCache();
    if (table_name == MASTER_MISSION_CHARA_ENTRY) AppMissionManager::GetInstance().NewMissionCharaEntryCountReset();
}

} // namespace

void AppHttpRequestMasterCheck::SetCheckList(AppDownloadInfo::DateList info_list) {
    m_list = std::move(info_list);
    m_master_list = AppDownloadInfo::ToCheckList(m_list);
}

void AppHttpRequestDbFileDownload::Create(AppHttpResponseBase& response) {
    if (!IsMasterTable(m_table_name)) return response.Done(ToString(AppHttpResult::STORAGE_FAILED), {});
    AppHttpRequestBase::Create(response, AppLocalDbManager::GetFileName(m_table_name), nullptr);
}

void AppHttpRequestDbFileDownload::Dispose() {
    AppHttpResourceRequestBase::Dispose();
    m_table_name.clear();
    m_version = 1;
}

std::string AppHttpRequestDbFileDownload::GetTotalUrl(std::string_view file_name) const {
    const bool is_review = AppNetDataContainer::GetInstance().GetRevSpecialFlg();
    return JoinUrl(AppHttpRequestManager::GetDbDownloadBaseURL(is_review), Format("{0}/{1}.db", m_version, file_name));
}

void AppHttpRequestDbFileDownload::Parse(const Bytes& bytes) {
    const bool is_written = AppLocalDbManager::GetInstance().ReplaceDBFile(m_table_name, bytes);
    SetError(is_written ? AppHttpResult::SUCCESS : AppHttpResult::STORAGE_FAILED);
    AppHttpResourceRequestBase::Parse(bytes);
}

bool AppMenuHttpReqMasterDataCheckFlow::Request(Callback on_success, Callback on_error, bool ignore_check) {
    AppDownloadInfo::DateList dates;
    for (const auto& row : AppLocalDbUtil::QueryAll<AppDbTable::AppLocalTableDateData>()) {
        // A table whose file is gone or empty is fetched again, whatever its date says.
        if (AppLocalDbManager::HasDBFileContents(row->table_name))
            dates.emplace_back(row->table_name, row->update_date);
    }
    m_request->SetCheckList(std::move(dates));
    m_request->SetIgnoreDlChk(ignore_check);
    return Send(std::move(on_success), std::move(on_error), m_is_filter);
}

void AppMenuHttpReqMasterDataCheckFlow::Release() {
    AppMenuReqHttpFlow::Release();
    m_selection = {};
    m_is_filter = true;
}

void AppMenuHttpReqMasterDataCheckFlow::OnSuccess() {
    m_selection =
        AppDownloadInfo::Selection::Of(GetReplyJson(m_data)["result"]["master_list"], m_request->GetCheckList());
    CallbackSuccess();
}

bool AppMenuHttpReqMasterDataCheckFlow::CheckApplicationError() {
    const bool has_list = m_error_str == AppHttpRequestMasterCheck::TABLES_DIFFER;
    m_error_type = has_list ? eErrTypeID::Nothing : eErrTypeID::Normal;
    if (has_list) OnSuccess();
    return has_list;
}

bool AppMenuHttpReqMasterDataDownloadFlow::Request(Callback on_success, Callback on_error, Delegate<void()> on_progress,
                                                   AppDownloadInfo::TableList download_master_table_list,
                                                   AppDownloadInfo::DateList master_table_date_list) {
    return Start(std::move(on_success), std::move(on_error), std::move(on_progress),
                 std::move(download_master_table_list), std::move(master_table_date_list));
}

void AppMenuHttpReqMasterDataDownloadFlow::RequestDownload(const AppDownloadInfo::stDownloadInfo& table) {
    const auto request = Make<AppHttpRequestDbFileDownload>();
    request->SetTableName(table.table_name);
    request->SetVersion(table.version);
    AppMenuReqHttpFlowBase::Request(request, AppHttpSequencer::eSequenceType::Default, m_is_filter, false,
                                    eFilterType::Alpha);
}

bool AppMenuHttpReqMasterDataDownloadFlow::OnTableArrived(const std::string& table_name) {
    ClearCacheOf(table_name);
    return true;
}

void AppMenuHttpReqMasterDataDownloadFlow::RenewDates(const AppDownloadInfo::DateList& dates) {
    AppNetDataContainer& account = AppNetDataContainer::GetInstance();
    for (const auto& [table, date] : dates) account.SetTableDate(table, date);
    account.SaveDbNetData();
}

bool AppMenuTitleMasterDownload::RequestMasterDownload(const std::string& table_name, AppHttpCallback callback) {
    if (m_callback.IsSet()) return false;

    m_table_name = table_name;
    m_cur_offset = 0;
    m_import_list = Json::MakeArray();
    if (!RequestPage()) return false;
    m_callback = std::move(callback);
    return true;
}

bool AppMenuTitleMasterDownload::RequestPage() {
    const auto request = Make<AppHttpRequestMasterDownload>();
    request->SetTableName(m_table_name);
    request->SetOffSet(m_cur_offset);
    return AppHttpSequencer::GetInstance().RequestStart(BindStrong(this, &AppMenuTitleMasterDownload::OnPageDone),
                                                        request);
}

Routine AppMenuTitleMasterDownload::RequestNextPage() {
    // The sequencer takes no call of this class until the last one has ended.
    do co_yield NextFrame;
    while (!RequestPage());
}

void AppMenuTitleMasterDownload::OnPageDone(const std::string& code, const std::any& data) {
    if (code != AppHttpResult::SUCCESS) return End(code, data);

    const Json& result = GetReplyJson(data)["result"];
    const auto page = AppDownloadInfo::Page::Of(result, m_cur_offset);
    if (!page) return End(ToString(AppHttpResult::UNREADABLE_REPLY), data);

    m_cur_offset = page->return_total_count;
    for (const Json& record : result["records"].Items()) m_import_list.Append(record);
    if (!page->IsLast()) {
        vqRoutine::Execution(RequestNextPage());
        return;
    }

    if (m_import_list.Items().empty()) return End(code, data);
    ClearCacheOf(m_table_name);
    const bool is_stored = AppLocalDbManager::GetInstance().ImportJsonData(m_table_name, m_import_list);
    End(is_stored ? code : ToString(AppHttpResult::STORAGE_FAILED), data);
}

void AppMenuTitleMasterDownload::End(const std::string& code, const std::any& data) {
    m_import_list = nullptr;
    std::exchange(m_callback, nullptr)(code, data);
}

void AppMenuReqHttpMasterDL::RequestMasterDownload(const std::string& table_name_def, Callback end_callback,
                                                   Callback err_end_callback, bool maintenance_auto) {
    m_callback_info = {std::move(end_callback), std::move(err_end_callback)};
    m_error_str.clear();
    m_data.reset();
    ShowTrafficFilter(true, eFilterType::Clear);
    SetMaintenanceAuto(maintenance_auto);
    if (!m_request->RequestMasterDownload(table_name_def, GetEndCallback())) OnRequestRefused();
}

bool AppMenuReqHttpMasterDL::CheckApplicationError() {
    return IsMenuError() ? ShowErrorBox(eErrTypeID::ChangeTitleRoom, DOWNLOAD_FAILED_TEXT) : ShowErrorBox();
}
