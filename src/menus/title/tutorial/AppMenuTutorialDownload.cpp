/*
 * Finishes the data download and then moves the tutorial on. `Initialize` settles which of two
 * paths applies: waiting for the background download that was already started, or running a login
 * flow that `Execution` starts and then steps in every frame. Both paths meet in `OnDownloaded`,
 * which just raises a flag; a later `Execution` saves the step as cleared and raises the room
 * event. Errors lower the screen filter and, where a box is shown, lead from it to the title.
 */
#include "menus/title/tutorial/AppMenuTutorialDownload.h"

#include "app/room/AppRoomManager.h"
#include "base/Enum.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/MenuBoxes.h"
#include "menus/title/AppMenuTitleLoginFlow.h"
#include "menus/title/tutorial/AppMenuTutorialControl.h"
#include "menus/title/tutorial/AppTutorialDataDownloadManager.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "sound/AudioManager.h"
#include "storage/bundles/AppAssetBundleHelper.h"
#include "storage/bundles/AppDataDownLoad.h"
#include "ui/screen/AppFilterControl.h"

REGISTER_TYPE(AppMenuTutorialDownload);

namespace {

using Back = AppFilterControl::eBackFilterFlgID;
using eErrorType = AppMenuTitleLoginFlow::eErrorType;
using Downloads = AppTutorialDataDownloadManager;

/// The routine number while the screen runs.
constexpr int RUNNING = 3;

constexpr char TO_TITLE[] = "タイトルに戻ります";

} // namespace

void AppMenuTutorialDownload::Describe(Fields<AppMenuTutorialDownload>&) {}

void AppMenuTutorialDownload::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    // Keeps `Execution` idle until `Disp` sets `RUNNING`.
    SetRno(0, 0, 0);
}

void AppMenuTutorialDownload::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    m_req_trans_next_menu = false;
    m_is_download_started = false;
    // Decided once per opening, because `Disp`, `Execution` and `Hide` all branch on it and must
    // agree on the path. The background icon goes away since this page shows an indicator of its
    // own.
    m_is_back_download = Downloads::GetInstance().IsExecuted();
    if (m_is_back_download) Downloads::GetInstance().HideBackGroundDLIcon();
    CallOnInitialized(this);
}

void AppMenuTutorialDownload::Disp() {
    SetActive(true);
    if (m_is_back_download) {
        // The filter goes up before the end callback is set, so each outcome finds it in place and
        // takes it down.
        AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, Back::NormalMost);
        Downloads::ShowDownloadIndicator();
        Downloads::GetInstance().SetDownloadEndCallback(
            Bind(this, [this](Downloads::eDownloadResult result) { OnEndBackDownload(ToInt(result)); }));
    } else if (!m_title_login_flow) {
        m_title_login_flow = Make<AppMenuTitleLoginFlow>();
    }
    // From here a failure is the player's to see and to answer.
    Downloads::SetForceRetry(false);
    Downloads::SetAssetBundleRetryCheck(false);
    Downloads::SetLimitAssetBundleVersionUpdate(false);
    SetRno(RUNNING, 0, 0);
}

void AppMenuTutorialDownload::Execution() {
    if (m_rno0 != RUNNING) return;
    if (m_req_trans_next_menu) {
        // The flag stays set while a room change is under way, and the transition is tried again
        // in the next frame.
        if (AppRoomManager::GetInstance().IsNowChangeRoom()) return;
        m_req_trans_next_menu = false;
        return TransNextMenu();
    }
    if (m_is_back_download || !m_title_login_flow) return;
    // The first frame finds false, stores true and starts the download; from the second frame on
    // the exchange returns true and the flow is stepped instead. `Initialize` resets the flag for
    // the next opening.
    if (!std::exchange(m_is_download_started, true)) {
        AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, Back::NormalMost);
        m_title_login_flow->StartDataDownload(Bind(this, &AppMenuTutorialDownload::OnDownloaded),
                                              Bind(this, &AppMenuTutorialDownload::OnDownloadError));
        return;
    }
    m_title_login_flow->Execution();
}

void AppMenuTutorialDownload::OnEndBackDownload(int result) {
    // Any result other than `Success` is shown as a communication error.
    if (result == ToInt(Downloads::eDownloadResult::Success)) return OnDownloaded({}, {});
    AppFilterControl::HideBackFilter(Back::NormalMost);
    ShowErrorAndLeave("通信エラーが発生しました");
}

void AppMenuTutorialDownload::OnDownloaded(const std::string&, const std::any&) {
    AppFilterControl::HideBackFilter(Back::NormalMost);
    // The transition is left to `Execution`, which can hold it back during a room change; a
    // callback arrives at a moment that this page does not choose.
    m_req_trans_next_menu = true;
}

void AppMenuTutorialDownload::OnDownloadError(const std::string& code, const std::any&) {
    AppFilterControl::HideBackFilter(Back::NormalMost);
    // `Hide` drops the flow, so an error that arrives later has no type to ask for and goes to the
    // title without a box.
    if (!m_title_login_flow) return void(AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title));
    switch (m_title_login_flow->GetErrType()) {
        case eErrorType::Download_Error:
            if (!code.empty()) ShowErrorAndLeave("エラーが発生しました");
            return;
        case eErrorType::Storage_Error: return ShowErrorAndLeave("空き容量が不足しています");
        case eErrorType::AssetBundleError: return ShowErrorAndLeave("通信エラーが発生しました");
        case eErrorType::Download_Cancel: return ShowErrorAndLeave("キャンセルされました");
        case eErrorType::None: return;
    }
}

void AppMenuTutorialDownload::ShowErrorAndLeave(const std::string& title) {
    ShowNoticeBox(title, TO_TITLE,
                  Bind(this, [] { AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title); }));
}

void AppMenuTutorialDownload::TransNextMenu() {
    // The bundle path is switched before the audio settings are loaded again from the bundles. The
    // end status comes before the event, because the control picks the next step from it when the
    // room is entered again.
    AppAssetBundleHelper::SetPathPersistent();
    Vexa::AudioManager::ReLoadSettingDataAssetbundle();
    AppUserTutorialProgDataContainer& progress = AppUserTutorialProgDataContainer::GetInstance();
    progress.PostProgress(AppTutorialKey::KEY_C_DOWNLOAD, 1);
    progress.PostEndStatus(AppTutorialKey::KEY_C_DOWNLOAD, ToInt(AppDataConst::eTutorialDone::Cleared));
    CallOnEvent(stEventInfo{ToInt(AppMenuTutorialControl::eEventID::TransNowRoom)});
}

void AppMenuTutorialDownload::Hide() {
    if (m_is_back_download) {
        Downloads::GetInstance().Clear();
    } else if (const auto flow = std::exchange(m_title_login_flow, nullptr)) {
        flow->Release();
    }
    SetRno(0, 0, 0);
    SetActive(false);
}

void AppMenuTutorialDownload::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    AppDataDownLoad::Manager::Instance().End();
}
