#pragma once

#include "net/http/AppHttpApi.h"
#include "net/http/TableDownloadFlow.h"

/// Sends the dates of the local master tables; the server answers with its own.
class AppHttpRequestMasterCheck : public AppHttpApi<"MasterCheck"> {
public:
    /// The reply lists the tables, as a success does.
    static constexpr auto TABLES_DIFFER = AppHttpResult::eCode::E0003;

    void SetCheckList(AppDownloadInfo::DateList info_list);
    const AppDownloadInfo::DateList& GetCheckList() const { return m_list; }

private:
    AppDownloadInfo::DateList m_list;
    Field<Json::List> m_master_list{this, "master_list"};
};

/// One page of a master table's rows.
class AppHttpRequestMasterDownload : public AppHttpApi<"MasterDownload"> {
public:
    void SetTableName(const std::string& table_name) { m_table_name = table_name; }
    void SetOffSet(int offset) { m_offset = offset; }

private:
    Field<std::string> m_table_name{this, "table_name"};
    Field<int> m_offset{this, "offset"};
};

/// Fetches a master table as a ready database file, and puts it in place of the local one.
class AppHttpRequestDbFileDownload : public AppHttpResourceRequestBase {
public:
    void SetTableName(std::string table_name) { m_table_name = std::move(table_name); }
    void SetVersion(int version) { m_version = std::max(version, 1); }

    void Create(AppHttpResponseBase& response) override;
    void Dispose() override;

protected:
    std::string GetTotalUrl(std::string_view file_name) const override;
    void Parse(const Bytes& bytes) override;

private:
    std::string m_table_name;
    int m_version = 1;
};

/// Finds the master tables to fetch.
class AppMenuHttpReqMasterDataCheckFlow : public AppMenuReqHttpFlow<AppHttpRequestMasterCheck> {
public:
    explicit AppMenuHttpReqMasterDataCheckFlow(bool is_filter) : m_is_filter(is_filter) {}

    bool Request(Callback on_success, Callback on_error, bool ignore_check);
    void Release() override;

    const AppDownloadInfo::TableList& GetDownloadMasterTableList() const { return m_selection.tables; }
    const AppDownloadInfo::DateList& GetMasterTableDataList() const { return m_selection.dates; }
    int64_t GetDownloadSize() const { return m_selection.GetSize(); }
    int64_t GetDownloadFileNum() const { return std::ssize(m_selection.tables); }

private:
    void OnSuccess() override;
    bool CheckApplicationError() override;

    AppDownloadInfo::Selection m_selection;
    bool m_is_filter;
};

class AppMenuHttpReqMasterDataDownloadFlow : public TableDownloadFlow {
public:
    explicit AppMenuHttpReqMasterDataDownloadFlow(bool is_filter) : m_is_filter(is_filter) {}

    /// `on_progress` runs after each table.
    bool Request(Callback on_success, Callback on_error, Delegate<void()> on_progress,
                 AppDownloadInfo::TableList download_master_table_list,
                 AppDownloadInfo::DateList master_table_date_list);

    void SetMaintenanceAutoTrans(bool state) { SetMaintenanceAuto(state); }

    /// Stops the download; the callbacks stay.
    void Release() override { m_state = eState::End; }

private:
    void RequestDownload(const AppDownloadInfo::stDownloadInfo& table) override;
    bool OnTableArrived(const std::string& table_name) override;
    void RenewDates(const AppDownloadInfo::DateList& dates) override;

    bool m_is_filter;
};

/// Fetches one master table as rows, page by page, and replaces the local table with them.
class AppMenuTitleMasterDownload : public vqBase {
public:
    /// `callback` runs once, with the last page's reply. False, without a callback, if the sequencer refuses.
    bool RequestMasterDownload(const std::string& table_name, AppHttpCallback callback);

private:
    bool RequestPage();
    Routine RequestNextPage();
    void OnPageDone(const std::string& code, const std::any& data);
    void End(const std::string& code, const std::any& data);

    std::string m_table_name;
    int m_cur_offset = 0;
    Json m_import_list;
    AppHttpCallback m_callback;
};

/// Refreshes one master table from a menu. It is not counted among the open flows.
class AppMenuReqHttpMasterDL : public AppMenuReqHttpFlowBase {
public:
    void RequestMasterDownload(const std::string& table_name_def, Callback end_callback, Callback err_end_callback,
                               bool maintenance_auto);

private:
    bool CheckApplicationError() override;

    std::shared_ptr<AppMenuTitleMasterDownload> m_request = Make<AppMenuTitleMasterDownload>();
};
