#pragma once

#include <memory>
#include <string>

#include "net/http/AppMenuReqHttpFlowBase.h"
#include "schema/AppDataConst.h"

class AppMenuDgntNotice;
class AppMenuHttpReqMasterDataCheckFlow;
class AppMenuHttpReqMasterDataDownloadFlow;
class AppMenuHttpReqUserDataCheckFlow;
class AppMenuHttpReqUserDataDownloadFlow;

/// Logs in, and brings all local data up to date: it checks the master tables, the user tables and the bundles, tells
/// the player the total size, and fetches them in that order. It never retries; a new start begins with the checks.
class AppMenuTitleLoginFlow : public AppMenuReqHttpFlowBase {
public:
    /// From this many bytes on, a size is shown in MB.
    static constexpr int64_t LIMIT_DISP_KBYTE = 1048576;

    enum class eErrorType { None, Download_Error, Storage_Error, AssetBundleError, Download_Cancel };

    AppMenuTitleLoginFlow();

    void RequestLogin(Callback on_success, Callback on_error, AppDataConst::eLoginType login_type);
    void StartDataDownload(Callback on_success, Callback on_error) {
        StartTutorialDataDownload(std::move(on_success), std::move(on_error), nullptr);
    }

    /// `on_start_download` runs when the player has seen the size.
    void StartTutorialDataDownload(Callback on_success, Callback on_error, Delegate<void()> on_start_download);

    /// Once per frame.
    void Execution();

    /// Why the download failed. `GetErrorType` says the same of the login.
    eErrorType GetErrType() const { return m_err_type; }

    /// Whether the login found no account because the server moved it to another device, which plays it now.
    bool IsAccountMovedAway() const;

    /// Closes the progress dialog, which a download that succeeds leaves open.
    static void HideIndicator();

    void Release() override;

private:
    enum class eInnerState {
        Wait,
        Action_Login,
        Action_Check,
        Action_AssetBundleCheck,
        Action_Download,
        Action_AssetBundleDownloadLoop
    };

    void LoginDone(const std::string& error, const std::any& data);
    void ShowLockedAccountNotices();
    void EndLoginWithError();

    void CheckUserData();
    void CheckAssetBundles();
    void ShowSize();
    void DownloadMasterData();
    void DownloadUserData();
    void DownloadAssetBundles();
    void EndDownload();
    void ExecDownloadError(eErrorType type, const std::string& code = {}, const std::any& data = {});

    // A step of the download as a flow's callback, and the failure of any.
    Callback Then(void (AppMenuTitleLoginFlow::*step)());
    Callback OrFail();

    eInnerState m_state = eInnerState::Wait;
    eErrorType m_err_type = eErrorType::None;
    bool m_download_cancel = false;
    stCallbackInfo m_login_callback;
    stCallbackInfo m_data_download_callback;
    Delegate<void()> m_on_start_download;

    std::shared_ptr<AppMenuHttpReqMasterDataCheckFlow> m_master_check_flow;
    std::shared_ptr<AppMenuHttpReqMasterDataDownloadFlow> m_master_download_flow;
    std::shared_ptr<AppMenuHttpReqUserDataCheckFlow> m_user_data_check_flow;
    std::shared_ptr<AppMenuHttpReqUserDataDownloadFlow> m_user_data_download_flow;
    std::shared_ptr<AppMenuDgntNotice> m_dgnt_notice;
};

/// The title's way to the login flow. After a download it reloads the user data.
class AppMenuLogin : public Shared {
public:
    using OnEndLogin = Delegate<void()>;

    void Start(OnEndLogin on_end, AppHttpCallback on_login_error, AppHttpCallback on_download_error,
               AppDataConst::eLoginType login_type);
    void StartDownload(Delegate<void()> on_end);
    void Execution() { m_login_flow->Execution(); }
    void Release() { m_login_flow->Release(); }

    AppMenuTitleLoginFlow& GetLoginFlow() const { return *m_login_flow; }

private:
    std::shared_ptr<AppMenuTitleLoginFlow> m_login_flow = Make<AppMenuTitleLoginFlow>();
    AppHttpCallback m_data_dl_err_prg;
};
