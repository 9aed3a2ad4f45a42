/*
 * Runs the title screen as a state machine: OnFrame carries out the step for m_status, SetStatus
 * moves on, and a status without a case there waits for a callback. The usual path goes from the
 * permission check through the achievement login, logo and intro to Title. A tap there leads
 * through the free-space test and the terms to the login, then to the tutorial data and the checks
 * after it. Failures mostly come back through ReturnToTitle. InitFirst has to run before
 * Initialize, because it makes the flows, window and filter that the later steps use and
 * MenuEndRelease gives back.
 */
#include "menus/title/AppMenuTitle.h"

#include <limits>

#include "app/AppMenuHelper.h"
#include "app/AppVersion.h"
#include "app/cache/AppShareCacheObject.h"
#include "engine/Application.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "framework/vqSendMessage.h"
#include "menus/MenuBoxes.h"
#include "menus/MenuButtons.h"
#include "menus/title/AppMenuTitleLoginFlow.h"
#include "menus/title/AppStandbyScreen.h"
#include "menus/title/transfer/AppDataTransitInfoWindow.h"
#include "menus/title/tutorial/AppTutorialDataDownloadManager.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "net/http/ingame/IngameRequests.h"
#include "net/http/requests/LoginRequests.h"
#include "net/http/requests/MasterDataRequests.h"
#include "net/http/requests/TransferRequests.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "platform/AppAchieveHelper.h"
#include "platform/AppDevice.h"
#include "schema/AppTableNameDef.h"
#include "sound/AudioManager.h"
#include "storage/AppLocalize.h"
#include "storage/AppNetDataContainer.h"
#include "storage/bundles/AppAssetBundleDownLoad.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbManager.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/screen/AppAnimationPlayer.h"
#include "ui/screen/AppFadeControl.h"

REGISTER_TYPE(AppMenuTitle);

namespace {

using Back = AppFilterControl::eBackFilterFlgID;
using Front = AppFilterControl::eFrontFilterFlgID;
using eFilterType = AppFilterControl::eFilterType;
using Vexa::AudioManager;

constexpr int BUTTON_GROUP = 210;
constexpr std::string_view MAILBOX = "AppMenuTitle";
constexpr std::string_view PANEL_ANIMATION_NAME = "TitleImageActive";
constexpr std::string_view TOUCH_START_ANIMATION_NAME = "TitleTouchStart";
// 5,242,880 bytes, asked for when the title is tapped and before anything is downloaded for the
// login.
constexpr int64_t NEEDED_FREE_BYTES = 5 * 1024 * 1024;

constexpr int TEXT_QUIT_QUESTION = 1200;
constexpr int TEXT_PERMISSION_NEEDED = 1203;
constexpr int TEXT_STORAGE_PERMISSION = 1205;
constexpr int TEXT_ACCOUNT_MOVED_AWAY = 1062;

/// An account whose own tables were lost (a damaged file set aside) is still the player's: it logs in as before, and
/// the download brings the tables back.
bool HasAccount() {
    // Either sign is enough: with the table gone but a user id of 42 kept, the login is still a
    // normal one. StartAfresh therefore has to deal with both.
    return AppLocalDbManager::GetInstance().IsTableExists(AppTableNameDef::USER_DATA) ||
           AppNetDataContainer::GetInstance().GetUserId() > 0;
}

} // namespace

void AppMenuTitle::Describe(Fields<AppMenuTitle>& fields) {
    fields.Add("TITLE_BUTTON", &AppMenuTitle::TITLE_BUTTON);
    fields.Add("CACHE_CLEAR", &AppMenuTitle::CACHE_CLEAR);
    fields.Add("GOOGLE_PLAY_GAMES_BUTTON", &AppMenuTitle::GOOGLE_PLAY_GAMES_BUTTON);
    fields.Add("TITLE_MENU_BUTTON", &AppMenuTitle::TITLE_MENU_BUTTON);
    fields.Add("QUENZO_BEST_GAME_BUTTON", &AppMenuTitle::QUENZO_BEST_GAME_BUTTON);
    fields.Add("COMPANY_INFO_BUTTON", &AppMenuTitle::COMPANY_INFO_BUTTON);
    fields.Add("TOUCH_START_IMAGE", &AppMenuTitle::TOUCH_START_IMAGE);
    fields.Add("VERSION_TEXT", &AppMenuTitle::VERSION_TEXT);
    fields.Add("PLAYER_ID_LABEL_TEXT", &AppMenuTitle::PLAYER_ID_LABEL_TEXT);
    fields.Add("PLAYER_ID_TEXT", &AppMenuTitle::PLAYER_ID_TEXT);
    fields.Add("PANEL_ANIMATION", &AppMenuTitle::PANEL_ANIMATION);
    fields.Add("TOUCH_START_ANIMATION", &AppMenuTitle::TOUCH_START_ANIMATION);
}

// The title button stays hidden until InitTitleDisp shows it, so it cannot appear ahead of the
// picture.
void AppMenuTitle::SetDefault() {
    SetActive(false);
    TITLE_BUTTON->GetSceneObject()->SetActive(false);
}

void AppMenuTitle::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null when the data holds another type, so missing
    // settings are skipped and nothing is thrown.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    m_login = Make<AppMenuLogin>();
    m_master_dl = Make<AppMenuReqHttpMasterDL>();
    m_dgnt_notice = Make<AppMenuDgntNotice>();
    m_http_req_ingame_check_flow = Make<AppMenuHttpReqIngameCheckFlow>();
    m_http_req_ingame_end_flow = Make<AppMenuHttpReqIngameEndFlow>();
    m_qid_data_takeover_flow = Make<AppMenuHttpReqQidDataTakeoverFlow>();

    InitButtonEvent(BUTTON_GROUP, false);
    m_flag.Clear();
    // Keep this order in step with eButtonID: OnSelectButtonProcess casts a button's priority to
    // that enum to find out which one was tapped.
    RegistButtonsInOrder(BUTTON_GROUP, {TITLE_BUTTON, CACHE_CLEAR, GOOGLE_PLAY_GAMES_BUTTON, TITLE_MENU_BUTTON,
                                        QUENZO_BEST_GAME_BUTTON, COMPANY_INFO_BUTTON});

    // The window comes from the shared cache, so MenuEndRelease returns it there with
    // DeleteObject. The filter below is a clone of this menu's own and is destroyed instead.
    m_title_window_com = AppShareCacheObject::Instance()
                             .GetObject("Blueprints/Title/TitleMenuWindow")
                             ->GetComponent<AppMenuTitleWindow>();
    m_title_window_com->Initialize();
    m_filter_obj = Clone(Resources::Load<SceneObject>("Blueprints/Title/TitleMenuFilter"));
    AppHierarchy::RegistTopMostMenuFullRange(m_filter_obj, AppUIHelper::eRectTransformType::StretchFill, true);

    // OnFrame has no step for Standby, so nothing moves until Initialize picks the first real
    // status.
    SetStatus(eStatus::Standby);
    CallOnStandby(this);
}

void AppMenuTitle::Initialize(const std::any&, CallbackInfo callback) {
    // An empty callback leaves the one from the earlier settings in place.
    if (callback) SetSettingInfoCallback(callback);
    m_flag.Clear();
    UpdatePlayerInfoDisp();
    if (AppNetContainerStatusManager::IsMaintenance()) {
        // The picture is set up first because InitTitleDisp sets the status to Title itself; in
        // the other order the maintenance status would be overwritten.
        InitTitleDisp(false, Intro::Skip);
        SetStatus(eStatus::Maintenance);
    } else {
        m_filter_obj->SetActive(true);
        SetStatus(eStatus::Permission);
    }
    // Input stays off during the permission check; StartLogo switches it on, and so does
    // ReturnToTitle.
    SetActiveInput(false);
    CallOnInitialized(this);
}

void AppMenuTitle::MenuEndRelease() {
    AppFilterControl::HideBackFilter(Back::NormalMost);
    // Invalid has no step in OnFrame, so none of the steps below can start while the parts they
    // use are being taken down.
    SetStatus(eStatus::Invalid);
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    vqSendMessage::GetInstance().Delete(MAILBOX);

    // The member is cleared before the window is released, so nothing can reach the window through
    // it any more, and a second call skips this block.
    if (const auto window = std::exchange(m_title_window_com, nullptr)) {
        window->Release();
        AppShareCacheObject::Instance().DeleteObject(window->GetSceneObject());
    }
    Destroy(m_filter_obj);
    ReleaseMaintenanceWindow();
    m_data_transit_limit_com = nullptr;
    AppDataTransitInfoLimitWindow::GiveBack(m_data_transit_limit_obj);

    if (m_login) m_login->Release();
    for (AppMenuReqHttpFlowBase* flow : std::initializer_list<AppMenuReqHttpFlowBase*>{
             m_master_dl.get(), m_dgnt_notice.get(), m_http_req_ingame_check_flow.get(),
             m_http_req_ingame_end_flow.get(), m_qid_data_takeover_flow.get()}) {
        if (flow) flow->Release();
    }
    AppScriptBaseMenuExtend::MenuEndRelease();
}

// Setting a status also re-arms TakeFirstStep, even when the status does not change. That is how a
// refused permission is asked for again: Permission is set anew and its one-time part runs once
// more.
void AppMenuTitle::SetStatus(eStatus status) {
    m_status = status;
    m_is_first_step = true;
}

// Wraps a step without parameters as a callback that accepts whatever arguments the request
// delivers and drops them.
AppHttpCallback AppMenuTitle::Then(void (AppMenuTitle::*step)()) {
    return Bind(this, [this, step](auto&&...) { (this->*step)(); });
}

void AppMenuTitle::OnFrame() {
    // Empties the mailbox before the status step runs. Messages with another id are taken out as
    // well and have no effect.
    for (vqSendMessageFactory::stRequestInfo message; vqSendMessage::GetInstance().Get(MAILBOX, message);) {
        if (message.detail.req_id == ToInt(eSendMesID::UpdatePlayerInfoDisp)) UpdatePlayerInfoDisp();
    }

    switch (m_status) {
        case eStatus::Permission: return UpdatePermission();
        case eStatus::InitMenu: return StartLogo();
        case eStatus::Title: return UpdateIntroSkip();
        case eStatus::Login: return StartLogin();
        case eStatus::TransHomeMenu: return RunChecks();
        case eStatus::IndividualNotice: return ShowIndividualNotices();
        case eStatus::DownLoad: return StartDownload();
        case eStatus::CheckResumeData: return CheckOpenBattle();
        case eStatus::Maintenance: return ShowMaintenance();
        case eStatus::DataTransitQID: return AskForTakeover();
        default: return; // It waits for a callback.
    }
}

// The common way back from a failed or cancelled start. It takes down the indicator and the
// filters that the login steps put up, whichever of them are showing, so callers need not know how
// far the start had come.
void AppMenuTitle::ReturnToTitle() {
    AppMenuTitleLoginFlow::HideIndicator();
    AppFilterControl::HideFrontFilter(Front::Normal);
    for (const Back id : {Back::Normal, Back::NormalMost, Back::Http}) AppFilterControl::HideBackFilter(id);
    TOUCH_START_IMAGE->SetActive(true);
    SetActiveInput(true);
    SetStatus(eStatus::Title);
}

void AppMenuTitle::OpenErrorDialog(std::string_view title) {
    // NowCheck has no step in OnFrame, which holds the screen still until the box is closed and
    // ReturnToTitle runs.
    SetStatus(eStatus::NowCheck);
    ShowNoticeBox(title, "タイトルに戻ります", Bind(this, &AppMenuTitle::ReturnToTitle));
}

// Up to the picture

void AppMenuTitle::UpdatePermission() {
    // The first pass only sends the request; later passes poll for the answer. A negative value
    // means it is still open, 0 that nothing was refused, and anything else is a set of bits for
    // what was refused.
    if (TakeFirstStep()) return AppNativeDeviceManager::CheckPermission();
    const int refused = AppNativeDeviceManager::WaitCheckPermission();
    if (refused < 0) return;
    if (refused == 0) return CheckAchievementLogin(eStatus::InitMenu);

    // Only bit 0 has a name to show: a value of 1 puts the storage text into the message, while 2
    // leaves that part of it empty.
    const std::string names = refused & 1 ? AppLocalize::GetMsg(TEXT_STORAGE_PERMISSION) + "\n" : "";
    SetStatus(eStatus::NowCheck);
    ShowNoticeBox("", Format(AppLocalize::GetMsg(TEXT_PERMISSION_NEEDED), names),
                  Bind(this, [this] { SetStatus(eStatus::Permission); }));
}

// A package that is installed but disabled counts as not usable, so no login is attempted with it.
bool AppMenuTitle::IsGamesPackageUsable() {
    const std::string package(GAMES_PACKAGE);
    return AppApplicationManager::IsApplicationInstalled(package) &&
           AppApplicationManager::IsApplicationEnable(package);
}

// The next status is reached whatever happens: at once if the player is logged in or the package
// is not usable, otherwise when the attempt ends. Its result is ignored, so a refused login does
// not keep anyone from the title.
void AppMenuTitle::CheckAchievementLogin(eStatus next) {
    if (AppAchieveHelper::GetInstance().IsLogin() || !IsGamesPackageUsable()) return SetStatus(next);
    // Set before the request, because the callback sets the next status; a later NowCheck could
    // overwrite that and leave the screen waiting.
    SetStatus(eStatus::NowCheck);
    AppAchieveHelper::GetInstance().Authenticate(Bind(this, [this, next](bool) {
        UpdateGamesButton();
        SetStatus(next);
    }));
}

void AppMenuTitle::StartLogo() {
    // Leaving InitMenu at once keeps OnFrame from starting the logo again on the next pass.
    SetStatus(eStatus::Logo);
    SetActiveInput(true);
    // If the standby screen is up already, it only has to end, and the filter stays until
    // InitTitleDisp hides it. Otherwise the screen is opened here and takes over from the filter.
    if (AppStandbyScreen::IsShow()) return AppStandbyScreen::StartEnd(Bind(this, &AppMenuTitle::OnEndLogo));
    AppStandbyScreen::Show(AppHierarchy::GetTopMostMenuRootFullRangeTrans()->GetSceneObject(), true,
                           Bind(this, &AppMenuTitle::OnEndLogo));
    m_filter_obj->SetActive(false);
}

void AppMenuTitle::OnEndLogo() {
    AudioManager::PlayTitle();
    AudioManager::PlayBGM(AudioManager::eBGM::Title, -1);

    using Qid = AppDataMigrationByQIDController;
    // The exchange marks the takeover as looked at on the first pass, whatever the other tests
    // say, so it is offered at most once in this menu's life. It also needs the GetUser entry type
    // and a code that is not empty.
    const bool is_takeover = !std::exchange(m_is_check_data_transit_qid, true) &&
                             Qid::GetQidEntryType() == Qid::eEntryType::GetUser && !Qid::GetQidCode().empty();
    InitTitleDisp(true, is_takeover ? Intro::Skip : Intro::Play);
    // Has to follow InitTitleDisp, which has just set the status to Title.
    if (is_takeover) SetStatus(eStatus::DataTransitQID);
}

// Ends with the status at Title and the intro either playing or at its last position; a caller
// that wants another status sets it afterwards.
void AppMenuTitle::InitTitleDisp(bool fade, Intro intro) {
    AppStandbyScreen::Hide();
    m_filter_obj->SetActive(false);
    SetStatus(eStatus::Title);
    TITLE_BUTTON->GetSceneObject()->SetActive(true);
    TOUCH_START_IMAGE->SetActive(true);
    UpdateGamesButton();

    if (intro == Intro::Skip) {
        SkipIntro();
    } else {
        // The filter keeps the buttons off, and is the sign that the intro is playing.
        AppFilterControl::ShowFrontFilter(eFilterType::Clear, Front::Infomation);
        // Starts the click check afresh, so a press begun before the intro is not counted as a
        // wish to skip it.
        m_skip_click = AppMenuConst::eClickState::None;
        AudioManager::PlaySE("se_s_title_anime1", -1);
        AppAnimationPlayer::Play(PANEL_ANIMATION, PANEL_ANIMATION_NAME, Bind(this, [this](auto) { EndIntro(); }));
    }
    if (!fade) return;
    AppFadeControl::SetAlpha(1);
    AppFadeControl::StartFadeIn(Color::WHITE);
}

void AppMenuTitle::UpdateIntroSkip() {
    // The filter is the test for a running intro. Once EndIntro has hidden it, taps here no longer
    // skip anything and go to the buttons.
    if (AppFilterControl::IsActiveFrontFilter(Front::Infomation) && AppMenuHelper::UpdateClickCheck(m_skip_click))
        SkipIntro();
}

void AppMenuTitle::SkipIntro() {
    // The largest float lies beyond the length of the clip, which puts the panel at its end
    // without having to know that length.
    AppAnimationPlayer::SetPos(PANEL_ANIMATION, PANEL_ANIMATION_NAME, std::numeric_limits<float>::max());
    EndIntro();
}

void AppMenuTitle::EndIntro() {
    AppFilterControl::HideFrontFilter(Front::Infomation);
    AppAnimationPlayer::Play(TOUCH_START_ANIMATION, TOUCH_START_ANIMATION_NAME);
}

void AppMenuTitle::UpdatePlayerInfoDisp() {
    const std::string player_id = AppNetDataContainer::GetInstance().GetPlayerId();
    VERSION_TEXT->SetText(AppVersion::GetVersionString());
    PLAYER_ID_TEXT->SetText(player_id);
    // Without a player id, as on a new device, the label is hidden too, so it does not stand
    // beside an empty text.
    PLAYER_ID_LABEL_TEXT->SetActive(!player_id.empty());
}

void AppMenuTitle::UpdateGamesButton() {
    // The button may be missing from the layout, hence the test. It is shown only while the player
    // is not logged in.
    if (GOOGLE_PLAY_GAMES_BUTTON)
        GOOGLE_PLAY_GAMES_BUTTON->GetSceneObject()->SetActive(!AppAchieveHelper::GetInstance().IsLogin());
}

// The buttons

void AppMenuTitle::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // Rests on the order of the enum: statuses declared after Title ignore the buttons, so the
    // position of a new status decides whether they work in it.
    if (!info.button || m_status > eStatus::Title) return;
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::Title: return OnSelectTitle();
        case eButtonID::CacheClear: return;
        case eButtonID::GooglePlayGames: return OnSelectGames();
        case eButtonID::TitleMenu:
            SetStatus(eStatus::MenuWindow);
            return m_title_window_com->Show(Bind(this, &AppMenuTitle::OnClickCallback));
        case eButtonID::QuenzoBestGame: return AppMenuTitleIchioshiButton::Tap(info.button);
        case eButtonID::CompanyInfo: return AppMenuHelper::OpenPublisherPage("company");
    }
}

bool AppMenuTitle::OnBackMenu() {
    // A button click in progress goes first; otherwise one touch and the back key could both
    // change the status. True is returned only when the key was used here.
    if (AppButtonEventManager::Instance().IsNowClick()) return false;
    if (m_status == eStatus::MenuWindow) {
        CloseMenuWindow(eStatus::Title);
        return true;
    }
    if (m_status != eStatus::Title) return false;

    SetStatus(eStatus::ConfrimEndAppli);
    ShowQuestionBox(AppLocalize::GetMsg(TEXT_QUIT_QUESTION),
                    Bind(this, [this](bool quits) { quits ? Application::Quit() : SetStatus(eStatus::Title); }));
    return true;
}

void AppMenuTitle::OnSelectTitle() {
    if (!AppMenuHelper::HasDeviceFreeSize(NEEDED_FREE_BYTES)) {
        // There is no way back to the title from here, as closing the box quits the application.
        SetStatus(eStatus::Invalid);
        ShowNoticeBox(
            "", "空き容量が少ない為起動に失敗しました。\n端末の空き容量を十分確保してから\n再度起動してください。",
            &Application::Quit);
        return;
    }
    AppAssetBundleSpriteCache::Initialize();
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Home, AppBGComponent::eImageType::BlueSky);
    // Terms accepted earlier lead straight to the login, without loading the constants first.
    if (AppMenuHelper::HasTOSAgreeKey()) return StartLoginStatus();

    // The terms window finds its documents through the constants.
    SetStatus(eStatus::MasterDownload);
    m_master_dl->RequestMasterDownload(std::string(AppTableNameDef::MASTER_CONSTANT),
                                       Then(&AppMenuTitle::OpenTermsWindow), Then(&AppMenuTitle::ReturnToTitle), true);
}

void AppMenuTitle::OpenTermsWindow() {
    SetStatus(eStatus::TOSWindow);
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::NormalMost);
    AppMenuTitleTOSWindow::GetInstance()->Show(Bind(this, [this](AppMessageBoxButton::eButtonID answer) {
        // Runs for both answers, to take down the filter behind the terms. It must come before
        // StartLoginStatus, since it sets the status to Title and would undo the change to Login.
        ReturnToTitle();
        if (answer != AppMessageBoxButton::eButtonID::Yes) return;
        AppMenuHelper::SaveTOSAgreeKey();
        StartLoginStatus();
    }));
}

void AppMenuTitle::OnSelectGames() {
    if (AppAchieveHelper::GetInstance().IsLogin()) return UpdateGamesButton();
    // Without the package there is nothing to log in with, so a page is opened and the status
    // stays at Title.
    if (!AppApplicationManager::IsApplicationInstalled(std::string(GAMES_PACKAGE)))
        return AppMenuHelper::OpenPublisherPage("games_service");
    AppAchieveHelper::GetInstance().ResetIsFirst();
    CheckAchievementLogin(eStatus::Title);
}

void AppMenuTitle::OnClickCallback(AppMenuTitleWindow::eSendMessageID id) {
    switch (id) {
        case AppMenuTitleWindow::eSendMessageID::SelectClose: return CloseMenuWindow(eStatus::Title);
        case AppMenuTitleWindow::eSendMessageID::SelectCacheClear: return ClearCache();
        case AppMenuTitleWindow::eSendMessageID::HttpMaintenance:
            // The error is handled only when the window has finished hiding; until then the status
            // stays at MenuWindow, which ignores the title's steps.
            return CloseMenuWindow(eStatus::MenuWindow, Bind(this, [this] {
                                       HttpErrorCheckTrans(AppMenuReqHttpFlowBase::eErrTypeID::Maintenance);
                                   }));
    }
}

void AppMenuTitle::CloseMenuWindow(eStatus next, Delegate<void()> on_hide_end) {
    m_title_window_com->Hide(std::move(on_hide_end));
    AppFilterControl::HideBackFilter(Back::NormalMost);
    SetStatus(next);
}

void AppMenuTitle::ClearCache() {
    AppFilterControl::ShowFrontFilter(eFilterType::Alpha, Front::Normal);
    AppApplicationManager::SetLimitBackKeyMenu(true);
    AppLocalDbManager::GetInstance().CacheClear(true, true);
    // The filter and the back key limit stay on until the deletion reports its end. The callback
    // captures nothing, so it can lift both even if this menu has gone by then.
    AppAssetBundleDownLoad::Manager::GetInstance().DeleteAll([] {
        AppFilterControl::HideFrontFilter(Front::Normal);
        AppApplicationManager::SetLimitBackKeyMenu(false);
    });
    AudioManager::ClearCache();
}

// Logging in

void AppMenuTitle::StartLoginStatus() {
    SetStatus(eStatus::Login);
    // Decided before the login begins, because StartLogin picks the login type by it. Steps that
    // change it later return to Login directly and not through here, where it would be worked out
    // again.
    m_is_new_user = !HasAccount();
    TOUCH_START_IMAGE->SetActive(false);
    AppFilterControl::ShowFrontFilter(eFilterType::Clear, Front::Normal);
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::NormalMost);
}

void AppMenuTitle::StartLogin() {
    // The status remains Login while the request runs, so without this test each frame would start
    // another login.
    if (!TakeFirstStep()) return;
    AppFilterControl::HideFrontFilter(Front::Normal);
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::Http);
    m_login->Start(Bind(this, &AppMenuTitle::OnLoginEnd), Then(&AppMenuTitle::OnLoginErrorEnd),
                   Bind(this, &AppMenuTitle::OnDownloadError),
                   m_is_new_user ? AppDataConst::eLoginType::New : AppDataConst::eLoginType::Normal);
}

void AppMenuTitle::OnLoginEnd() {
    // For a new player the filter stays up, as the start goes straight on.
    if (!m_is_new_user) AppFilterControl::HideBackFilter(Back::Http);
    // The checks count through this index, so each login begins them from the first one.
    m_current_check_func = 0;

    // Where the player goes depends on the tutorial's progress, so that table comes before all others.
    const auto on_error = [this] {
        OpenErrorDialog(m_is_new_user ? "エラーが発生しました" : "エラーが発生しました。");
    };
    AppTutorialDataDownloadManager::GetInstance().StartUserTutorialDataDLFlow(Bind(this, &AppMenuTitle::ResumeChecks),
                                                                              Bind(this, on_error));
}

void AppMenuTitle::OnLoginErrorEnd() {
    AppFilterControl::HideBackFilter(Back::Http);
    // Looked at before the login's own error, so that a full storage gets its own message.
    if (AppLocalDbManager::GetInstance().TakeStorageFull()) {
        // The order matters: ReturnToTitle clears the filters and sets Title, then the dialog sets
        // NowCheck. The other way round, the title would be active behind the open box.
        ReturnToTitle();
        return OpenErrorDialog(STORAGE_FULL_TITLE);
    }
    if (m_login->GetLoginFlow().IsAccountMovedAway()) return OfferFreshStart();
    HttpErrorCheckTrans(m_login->GetLoginFlow().GetErrorType());
}

// The account now lives on the device that took it over. Refusing every start, as for an account that is not found,
// would leave this device with no way on: it may begin with a new account, or keep waiting at the title, where the
// menu can take an account over.
void AppMenuTitle::OfferFreshStart() {
    // The status is still Login here, but its first step has been used up, so no new login starts
    // while the question is open.
    ShowQuestionBox(AppLocalize::GetMsg(TEXT_ACCOUNT_MOVED_AWAY), Bind(this, [this](bool starts_afresh) {
                        starts_afresh ? StartAfresh() : KeepWaitingAtTheTitle();
                    }));
}

/// The moved account's player id is the other device's now, so the title shows none, at this start and the next.
void AppMenuTitle::KeepWaitingAtTheTitle() {
    AppNetDataContainer::GetInstance().ForgetMovedAccountsPlayerId();
    // The id on screen is a copy set as text, so it has to be written again after the stored one
    // is forgotten.
    UpdatePlayerInfoDisp();
    ReturnToTitle();
}

/// As a new device does: nothing of the moved account stays here, neither its tables nor its tutorial's progress
/// nor its id on the title, and the server is asked for a new account, whose first row clears the downloads too.
void AppMenuTitle::StartAfresh() {
    AppLocalDbManager::GetInstance().DeleteUserDb();
    AppNetDataContainer& account = AppNetDataContainer::GetInstance();
    // With the user tables deleted, an id of 0 makes HasAccount false. SaveDbNetData below has to
    // follow both changes, or the old values would be the ones kept for the next start.
    account.SetUserId(0);
    account.SetPlayerId("");
    account.SaveDbNetData();
    AppUserDataHelper::UnloadAll(true);
    AppUserTutorialProgDataContainer::GetInstance().ClearUserTutorialList();
    UpdatePlayerInfoDisp();

    // Set before the status, so that the next StartLogin asks for a new account and not for the
    // one that moved.
    m_is_new_user = true;
    SetStatus(eStatus::Login);
}

void AppMenuTitle::HttpErrorCheckTrans(AppMenuReqHttpFlowBase::eErrTypeID type) {
    using enum AppMenuReqHttpFlowBase::eErrTypeID;
    // Maintenance does not go back to the title; it has a status of its own, whose step shows the
    // notice.
    if (type == Maintenance) {
        m_flag.On(eFlag::Maintenance);
        AppFilterControl::ShowBackFilter(eFilterType::Clear, Back::Normal);
        AppFilterControl::HideBackFilter(Back::NormalMost);
        return SetStatus(eStatus::Maintenance);
    }
    // Other errors end quietly at the title, where the player can tap again. Only these two go on
    // to the retry or the notice below.
    if (type != VersionUp && type != UserNotFound) return ReturnToTitle();

    // A new account is asked for only once; a server that refuses that too would be asked for ever.
    if (!HasAccount() && !std::exchange(m_is_new_user, true)) return SetStatus(eStatus::Login);
    // Reached when there is an account, or when a new one has already been asked for. Without an
    // account, a first UserNotFound on a normal login sets m_is_new_user and tries again; a second
    // one finds it set and ends here.
    ShowNoticeBox("", "ゲームの起動に失敗しました。\n詳細は運営に問い合わせてください。",
                  Bind(this, &AppMenuTitle::ReturnToTitle));
}
