#pragma once

#include <memory>

#include "app/menu/AppScriptBaseMenuBase.h"

class AppMenuTitleLoginFlow;

/// The tutorial's download step: it waits for the download that runs behind the tutorial, or makes the title's own
/// download when the player declined that one, and then goes on to the player's name.
class AppMenuTutorialDownload : public AppScriptBaseMenuExtend {
public:
    static void Describe(Fields<AppMenuTutorialDownload>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Disp() override;
    void Hide() override;
    void Execution() override;

private:
    void OnEndBackDownload(int result);
    void OnDownloaded(const std::string& code, const std::any& data);
    void OnDownloadError(const std::string& code, const std::any& data);
    void ShowErrorAndLeave(const std::string& title);
    void TransNextMenu();

    std::shared_ptr<AppMenuTitleLoginFlow> m_title_login_flow;
    bool m_is_back_download = false;
    bool m_req_trans_next_menu = false;
    bool m_is_download_started = false;
};
