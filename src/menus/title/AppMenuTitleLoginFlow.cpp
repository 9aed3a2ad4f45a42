/*
 * Runs the login and the download as chains of callbacks, each step starting the next when its
 * request succeeds. The download passes through three checks, a notice with the total size, and
 * three fetches that share one progress indicator. m_state tells Execution when the bundle manager
 * needs its call per frame, and tells the indicator's callback whether the fetching is over. Each
 * chain keeps its caller's callbacks in a member and empties it as it reports the result.
 * AppMenuLogin wraps both chains, and its Start must come before StartDownload, which uses the
 * error callback stored there.
 */
#include "menus/title/AppMenuTitleLoginFlow.h"

#include "app/AppMenuHelper.h"
#include "base/Format.h"
#include "base/Json.h"
#include "menus/MenuBoxes.h"
#include "net/http/requests/LoginRequests.h"
#include "net/http/requests/MasterDataRequests.h"
#include "net/http/requests/UserDataRequests.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/bundles/AppAssetBundleDownLoad.h"
#include "storage/bundles/AppDataDownLoad.h"
#include "storage/user/AppUserDataContainer.h"

namespace {

constexpr int TEXT_ACCOUNT_LOCKED = 102;
constexpr std::string_view SIZE_NOTICE =
    "{0}データの更新を行います。\n通信環境が良い場所、Wi-Fi環境での\nダウンロードを推奨します。";

auto& Bundles() {
    return AppAssetBundleDownLoad::Manager::GetInstance();
}

auto& Progress() {
    return AppDataDownLoad::Manager::Instance();
}

// Given to all three fetches, so that one indicator counts master tables, user tables and bundles
// together.
void CountFile() {
    Progress().OnUpdateIndicator(1, false);
}

} // namespace

AppMenuTitleLoginFlow::AppMenuTitleLoginFlow()
    : m_master_check_flow(Make<AppMenuHttpReqMasterDataCheckFlow>(true)),
      m_master_download_flow(Make<AppMenuHttpReqMasterDataDownloadFlow>(true)),
      m_user_data_check_flow(Make<AppMenuHttpReqUserDataCheckFlow>(true)),
      m_user_data_download_flow(Make<AppMenuHttpReqUserDataDownloadFlow>()),
      m_dgnt_notice(Make<AppMenuDgntNotice>()) {}

void AppMenuTitleLoginFlow::Release() {
    HideIndicator();
    AppMenuReqHttpFlowBase::Release();
    m_state = eInnerState::Wait;
    m_err_type = eErrorType::None;
    m_download_cancel = false;
    // The callbacks are dropped without being called, so a caller whose login or download is cut
    // short here must not wait for an answer.
    m_login_callback = m_data_download_callback = {};
    m_master_check_flow->Release();
    m_master_download_flow->Release();
    m_user_data_check_flow->Release();
    m_user_data_download_flow->Release();
    m_dgnt_notice->Release();
}

void AppMenuTitleLoginFlow::HideIndicator() {
    if (Progress().IsShowIndicator()) Progress().End();
}

// Logging in

void AppMenuTitleLoginFlow::RequestLogin(Callback on_success, Callback on_error, AppDataConst::eLoginType login_type) {
    m_state = eInnerState::Action_Login;
    m_login_callback = {std::move(on_success), std::move(on_error)};
    // Cleared for each attempt, so that a maintenance flag left from an earlier one isn't taken
    // for this one's result.
    AppNetContainerStatusManager::SetMaintenance(false);

    const auto request = Make<AppHttpRequestLogin>();
    request->SetLoginType(login_type);
    if (!AppHttpSequencer::GetInstance().RequestStart(Bind(this, &AppMenuTitleLoginFlow::LoginDone), request))
        LoginDone({}, {});
}

void AppMenuTitleLoginFlow::LoginDone(const std::string& error, const std::any& data) {
    m_state = eInnerState::Wait;
    // Both are kept beyond this call: EndLoginWithError passes them on after the notices, and
    // IsAccountMovedAway reads them later.
    m_error_str = error;
    m_data = data;
    // The exchange empties the member before the callback runs. A callback that starts another
    // login can therefore store new callbacks without having them wiped on return.
    if (IsSuccessCode(error)) return std::exchange(m_login_callback, {}).success(error, data);

    CheckErrorCommonType(error);
    // Other errors are reported at once. S0004 first shows its notices, and the caller hears of
    // the error when they are done.
    if (error != AppHttpResult::eCode::S0004) return EndLoginWithError();
    ShowNotice(GetText(TEXT_ACCOUNT_LOCKED), Bind(this, &AppMenuTitleLoginFlow::ShowLockedAccountNotices));
}

bool AppMenuTitleLoginFlow::IsAccountMovedAway() const {
    const Json* reply = std::any_cast<Json>(&m_data);
    if (m_error_str != AppHttpResult::USER_NOT_FOUND || !reply || !reply->IsObject()) return false;
    const Json& moved = (*reply)[AppHttpResult::ACCOUNT_MOVED_KEY];
    // The type is checked before the value, so a reply that holds something other than a boolean
    // here counts as not moved.
    return moved.IsBool() && moved.AsBool();
}

void AppMenuTitleLoginFlow::ShowLockedAccountNotices() {
    if (AppDgntNoticeContainer::GetInstance().GetDgntDataList().empty()) return EndLoginWithError();
    // Both of the notice's callbacks lead to the same end, so the login reports its error either
    // way.
    const Callback end = Then(&AppMenuTitleLoginFlow::EndLoginWithError);
    m_dgnt_notice->Show(end, end, false);
}

void AppMenuTitleLoginFlow::EndLoginWithError() {
    std::exchange(m_login_callback, {}).error(m_error_str, m_data);
}

// The download

AppHttpCallback AppMenuTitleLoginFlow::Then(void (AppMenuTitleLoginFlow::*step)()) {
    return Bind(this, [this, step](auto&&...) { (this->*step)(); });
}

// Used by the table flows, which pass on the server's code and data. The bundle and storage errors
// carry neither, so their listener has to ask GetErrType for the reason.
AppHttpCallback AppMenuTitleLoginFlow::OrFail() {
    return Bind(this, [this](const std::string& code, const std::any& data) {
        ExecDownloadError(eErrorType::Download_Error, code, data);
    });
}

void AppMenuTitleLoginFlow::StartTutorialDataDownload(Callback on_success, Callback on_error,
                                                      Delegate<void()> on_start_download) {
    m_data_download_callback = {std::move(on_success), std::move(on_error)};
    m_on_start_download = std::move(on_start_download);
    // The cancel flag and the error type are reset here, so that a cancelled or failed run doesn't
    // affect the next one.
    m_download_cancel = false;
    m_err_type = eErrorType::None;
    m_state = eInnerState::Action_Check;
    m_master_check_flow->Request(Then(&AppMenuTitleLoginFlow::CheckUserData), OrFail(), false);
}

void AppMenuTitleLoginFlow::CheckUserData() {
    m_user_data_check_flow->Request(Then(&AppMenuTitleLoginFlow::CheckAssetBundles), OrFail(), false);
}

void AppMenuTitleLoginFlow::CheckAssetBundles() {
    // Execution drives the bundle manager only in this state and in the download loop, so the
    // version check depends on it being set.
    m_state = eInnerState::Action_AssetBundleCheck;
    Bundles().RequestVersionCheck(Bind(this, [this](auto&&...) { ShowSize(); }),
                                  Bind(this, [this](auto&&...) { ExecDownloadError(eErrorType::AssetBundleError); }),
                                  false);
}

void AppMenuTitleLoginFlow::ShowSize() {
    m_state = eInnerState::Wait;
    // Sums what the three checks found. With 300,000, 200,000 and 600,000 bytes the total is
    // 1,100,000, which is past LIMIT_DISP_KBYTE and so shown in MB. A total of 0 skips the notice
    // and goes straight to EndDownload.
    const int64_t total = m_master_check_flow->GetDownloadSize() + m_user_data_check_flow->GetDownloadSize() +
                          Bundles().GetDownLoadSize();
    if (total <= 0) return EndDownload();
    if (!Progress().HasDeviceFreeSize(total)) return ExecDownloadError(eErrorType::Storage_Error);
    ShowNoticeBox("ダウンロード通知", Format(SIZE_NOTICE, AppMenuHelper::GetSizeString(total, LIMIT_DISP_KBYTE)),
                  Bind(this, &AppMenuTitleLoginFlow::DownloadMasterData));
}

void AppMenuTitleLoginFlow::DownloadMasterData() {
    std::exchange(m_on_start_download, nullptr)();
    m_state = eInnerState::Action_Download;

    // This must count the files of all three fetches, since EndDownload waits for the indicator to
    // be full. With 3 master, 2 user and 5 bundle files it has to reach 10.
    const int64_t files = m_master_check_flow->GetDownloadFileNum() + m_user_data_check_flow->GetDownloadFileNum() +
                          Bundles().GetDownLoadFileNum();
    // The indicator may fill up while a fetch is still running. The download ends here only if the
    // state is already Wait; otherwise the last step sees to it.
    const auto on_counted = [this] {
        if (m_state == eInnerState::Wait) EndDownload();
    };
    Progress().Start(static_cast<int>(files), AppNumberAnimation::eDispPattern::Fraction, Bind(this, on_counted),
                     Bind(this, [this](auto&&...) { m_download_cancel = true; }));
    m_master_download_flow->Request(Then(&AppMenuTitleLoginFlow::DownloadUserData), OrFail(), &CountFile,
                                    m_master_check_flow->GetDownloadMasterTableList(),
                                    m_master_check_flow->GetMasterTableDataList());
}

void AppMenuTitleLoginFlow::DownloadUserData() {
    m_user_data_download_flow->Request(Then(&AppMenuTitleLoginFlow::DownloadAssetBundles), OrFail(), &CountFile,
                                       m_user_data_check_flow->GetDownloadUserDataTableList(),
                                       m_user_data_check_flow->GetTimeStampList(), false);
}

void AppMenuTitleLoginFlow::DownloadAssetBundles() {
    // With no bundles to fetch, the tables were the last step. Wait is set first so that, if the
    // indicator is still counting, on_counted can finish the download later.
    if (Bundles().GetDownLoadFileNum() < 1 || Bundles().IsEnd()) {
        m_state = eInnerState::Wait;
        return EndDownload();
    }

    using eResult = AppAssetBundleDownLoad::Manager::eResult;
    const auto on_end = [this](eResult result, auto&&) {
        // Set before the result is handled, so that Execution stops driving the manager and
        // on_counted may end the download.
        m_state = eInnerState::Wait;
        switch (result) {
            case eResult::StoregeError: return ExecDownloadError(eErrorType::Storage_Error);
            case eResult::DownloadError: return ExecDownloadError(eErrorType::AssetBundleError);
            case eResult::DownloadCancel: return ExecDownloadError(eErrorType::Download_Cancel);
            case eResult::DownloadComplete:
                // If the count is still being animated, nothing happens here, and on_counted ends
                // the download once it catches up.
                if (Progress().IsEndAnimation()) EndDownload();
        }
    };
    // Set before Enforce: if on_end ran within that call, setting it afterwards would overwrite
    // Wait.
    m_state = eInnerState::Action_AssetBundleDownloadLoop;
    Bundles().Enforce(Bind(this, on_end), &CountFile);
}

void AppMenuTitleLoginFlow::Execution() {
    const bool is_fetching = m_state == eInnerState::Action_AssetBundleDownloadLoop;
    // A cancel during the table fetches stays in the flag until the bundle loop begins, and is
    // passed on here.
    if (is_fetching && m_download_cancel) Bundles().SetDownLoadCancel(true);
    if (is_fetching || m_state == eInnerState::Action_AssetBundleCheck) Bundles().Execution();
}

void AppMenuTitleLoginFlow::EndDownload() {
    // Returning early leaves the callbacks in place, so a later call can still report the success.
    if (Progress().IsShowIndicator() && !Progress().IsIndicatorMax()) return;
    std::exchange(m_data_download_callback, {}).success({}, {});
}

void AppMenuTitleLoginFlow::ExecDownloadError(eErrorType type, const std::string& code, const std::any& data) {
    // Set before the callback runs, so that the callback can already read the reason through
    // GetErrType.
    m_err_type = type;
    std::exchange(m_data_download_callback, {}).error(code, data);
    Progress().End();
}

void AppMenuLogin::Start(OnEndLogin on_end, AppHttpCallback on_login_error, AppHttpCallback on_download_error,
                         AppDataConst::eLoginType login_type) {
    m_data_dl_err_prg = std::move(on_download_error);
    m_login_flow->RequestLogin(Bind(this, [on_end](auto&&...) { on_end(); }), std::move(on_login_error), login_type);
}

void AppMenuLogin::StartDownload(Delegate<void()> on_end) {
    const auto on_success = [on_end](auto&&...) {
        // The new tables are loaded before on_end, so whatever it starts finds the updated user
        // data.
        AppUserDataContainer::GetInstance().LoadUserData(false);
        on_end();
    };
    // The error callback is copied, not moved, so StartDownload can be called again after a
    // failure without another Start.
    m_login_flow->StartDataDownload(Bind(this, on_success), m_data_dl_err_prg);
}
