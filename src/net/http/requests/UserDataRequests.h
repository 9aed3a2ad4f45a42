#pragma once

#include "net/http/AppHttpApi.h"
#include "net/http/TableDownloadFlow.h"

/// Sends the dates of the local user tables, and finds in the reply which ones to fetch.
class AppHttpRequestUserdataCheck : public AppHttpApi<"UserdataCheck"> {
public:
    /// The reply lists the tables, as a success does.
    static constexpr auto TABLES_DIFFER = AppHttpResult::eCode::E0102;

    void SetCheckList(AppDownloadInfo::DateList info_list);
    const AppDownloadInfo::DateList& GetCheckList() const { return m_list; }

    const AppDownloadInfo::TableList& GetDownloadList() const { return m_selection.tables; }
    const AppDownloadInfo::DateList& GetTimeStampList() const { return m_selection.dates; }
    int64_t GetDownloadSize() const { return m_selection.GetSize(); }

private:
    bool HasResult() const override { return IsSucceeded() || m_error == TABLES_DIFFER; }
    void ReadResult(const Json& result) override;

    AppDownloadInfo::DateList m_list;
    Field<Json::List> m_userdata_list{this, "userdata_list"};
    AppDownloadInfo::Selection m_selection;
};

/// Fetches all rows of one user table. It sends itself once for each page.
class AppHttpRequestUserdataDownload : public AppHttpApi<"UserdataDownload"> {
public:
    void SetTableName(const std::string& table_name) { m_table_name = table_name; }

    /// `done` runs after the last page or the first failure. False, without a callback, if the sequencer refuses.
    bool RequestStart(AppHttpCallback done);

    const Json& GetImportJsonList() const { return m_import_json_list; }

    void Dispose() override;

private:
    bool RequestPage();
    Routine RequestNextPage();
    void ReadResult(const Json& result) override;
    void OnRequestEnd(const std::string& code, const std::any& data);

    Field<std::string> m_table_name{this, "table_name"};
    Field<int> m_offset_field{this, "offset"};

    AppHttpCallback m_request_done_delegate;
    int m_offset = 0;
    bool m_is_loop_end = false;
    Json m_import_json_list;
};

/// Finds the user tables to fetch.
class AppMenuHttpReqUserDataCheckFlow : public AppMenuReqHttpFlow<AppHttpRequestUserdataCheck> {
public:
    explicit AppMenuHttpReqUserDataCheckFlow(bool is_filter) : m_is_filter(is_filter) {}

    bool Request(Callback on_success, Callback on_error, bool ignore_check);
    void Release() override;

    const AppDownloadInfo::TableList& GetDownloadUserDataTableList() const { return m_request->GetDownloadList(); }
    const AppDownloadInfo::DateList& GetTimeStampList() const { return m_request->GetTimeStampList(); }
    int64_t GetDownloadSize() const { return m_request->GetDownloadSize(); }
    int64_t GetDownloadFileNum() const { return std::ssize(m_request->GetDownloadList()); }

private:
    void OnSuccess() override;
    bool CheckApplicationError() override;

    bool m_is_filter;
};

/// It shows no filter, and is not counted among the open flows.
class AppMenuHttpReqUserDataDownloadFlow : public TableDownloadFlow {
public:
    /// `on_progress` runs after each table.
    bool Request(Callback on_success, Callback on_error, Delegate<void()> on_progress,
                 AppDownloadInfo::TableList download_userdata_table_list,
                 AppDownloadInfo::DateList user_table_data_list, bool ignore_check);

    /// Stops the download; the callbacks stay.
    void Release() override { m_state = eState::End; }

private:
    void RequestDownload(const AppDownloadInfo::stDownloadInfo& table) override;
    bool OnTableArrived(const std::string& table_name) override;
    void RenewDates(const AppDownloadInfo::DateList& dates) override;

    std::shared_ptr<AppHttpRequestUserdataDownload> m_userdata_download_request;
    bool m_ignore_check = false;
};
