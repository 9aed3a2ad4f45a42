#pragma once

#include "net/http/AppHttpSequencer.h"

class AppHttpRequestUserdataCheck;
class AppHttpRequestUserdataDownload;

/// When the server finds the local user tables out of date, this fetches them while the interrupted calls wait.
class AppHttpUserDataDownloadController : public vqBase {
public:
    /// Keeps `queue` and gives it back to the sequencer at the end. During a refresh, it joins those that wait already.
    void DownloadStart(const AppHttpSequencer::Queue& queue);

    /// Whether the request is one of the refresh's own.
    bool Owns(const AppHttpRequestBase& request) const;

    void Dispose() override;

private:
    Routine InnerStart();
    void UserDataCheck();
    void UserDataCheckDone(const std::string& code, const std::any& data);

    Routine DoLoop();
    void UserDataDownload();
    void UserdataDownloadDone(const std::string& code, const std::any& data);

    void GiveQueueBack();
    void ErrorEnd(const std::string& code, const std::any& data);

    AppHttpSequencer::Queue m_request_queue; ///< Empty unless a refresh is under way.
    std::shared_ptr<AppHttpRequestUserdataCheck> m_userdata_check_req;
    std::shared_ptr<AppHttpRequestUserdataDownload> m_userdata_download_req;
    std::deque<std::string> m_download_userdata_table_list;
};
