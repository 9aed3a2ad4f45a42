#pragma once

#include "net/http/AppDownloadInfo.h"
#include "net/http/AppMenuReqHttpFlowBase.h"

/// Fetches the tables that a check has selected, one after another. Their dates are noted only once all are stored, so
/// after a failure the next check selects them again.
class TableDownloadFlow : public AppMenuReqHttpFlowBase {
public:
    enum class eState { Wait, Download, End };

    void Clear();

protected:
    bool Start(Callback on_success, Callback on_error, Delegate<void()> on_progress, AppDownloadInfo::TableList tables,
               AppDownloadInfo::DateList dates);

    /// Sends for one table; the call ends in `OnEndHttpRequest`.
    virtual void RequestDownload(const AppDownloadInfo::stDownloadInfo& table) = 0;

    /// The table has arrived. False if it could not be stored.
    virtual bool OnTableArrived(const std::string& table_name) = 0;
    virtual void RenewDates(const AppDownloadInfo::DateList& dates) = 0;

    void OnSuccess() override;
    bool ErrorWork() override;

    eState m_state = eState::Wait;

private:
    Routine Execute();

    Routine m_routine;

    AppDownloadInfo::TableList m_tables;
    AppDownloadInfo::DateList m_dates;
    Delegate<void()> m_on_progress_callback;
    size_t m_downloaded_counter = 0;
};
