#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "framework/vqFlag.h"
#include "menus/title/AppMenuTitleControl.h"
#include "menus/title/AppMenuTitleWindow.h"
#include "net/http/AppMenuReqHttpFlowBase.h"

class AppDataTransitInfoLimitWindow;
class AppMaintenanceWindow;
class AppMenuDgntNotice;
class AppMenuHttpReqIngameCheckFlow;
class AppMenuHttpReqIngameEndFlow;
class AppMenuHttpReqQidDataTakeoverFlow;
class AppMenuLogin;
class AppMenuReqHttpMasterDL;
class ClipPlayer;
class Text;

/// The title of the box that says the device has no room left.
inline constexpr std::string_view STORAGE_FULL_TITLE = "空き容量が不足しています";

/// The title screen, through which every start passes: the logo, the terms, the login, the start-up checks with the
/// download, and the hand-over to home, the tutorial or an interrupted battle. Every failure leads back to its picture.
class AppMenuTitle : public AppScriptBaseMenuExtend {
public:
    /// Buttons are taken only up to `Title`.
    enum class eStatus {
        Invalid,
        Standby,
        Permission,
        InitMenu,
        Logo,
        Title,
        Cache_Clear,
        Login,
        TransHomeMenu,
        NowCheck,
        MasterDownload,
        DownLoad,
        MenuEnd,
        CheckResumeData,
        MenuWindow,
        TOSWindow,
        Maintenance,
        IndividualNotice,
        ConfrimEndAppli,
        DataTransitQID,
    };

    /// Of messages to "AppMenuTitle".
    enum class eSendMesID { UpdatePlayerInfoDisp };

    static void Describe(Fields<AppMenuTitle>& fields);

    void SetDefault() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void MenuEndRelease() override;
    void Disp() override { SetActive(true); }
    void Hide() override { SetActive(false); }
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    eStatus GetStatus() const { return m_status; }

protected:
    void OnFrame() override;
    void OnAfterFrame() override;

private:
    enum class eButtonID { Title, CacheClear, GooglePlayGames, TitleMenu, QuenzoBestGame, CompanyInfo };
    enum class eFlag { VersionUp, Maintenance, Tutorial, BANAccount };
    enum class Intro { Play, Skip };

    static constexpr std::string_view GAMES_PACKAGE = "com.google.android.play.games";

    void SetStatus(eStatus status);

    /// True in the first frame of a status.
    bool TakeFirstStep() { return std::exchange(m_is_first_step, false); }

    /// A method as a flow's callback.
    AppHttpCallback Then(void (AppMenuTitle::*step)());

    /// Takes away all that covers the picture, so that the player can try again.
    void ReturnToTitle();
    void OpenErrorDialog(std::string_view title);

    // Up to the picture
    void UpdatePermission();
    static bool IsGamesPackageUsable();
    void CheckAchievementLogin(eStatus next);
    void StartLogo();
    void OnEndLogo();
    void InitTitleDisp(bool fade, Intro intro);
    void SkipIntro();
    void EndIntro();
    void UpdateIntroSkip();
    void UpdatePlayerInfoDisp();
    void UpdateGamesButton();

    // The buttons
    void OnSelectTitle();
    void OnSelectGames();
    void OnClickCallback(AppMenuTitleWindow::eSendMessageID id);
    void CloseMenuWindow(eStatus next, Delegate<void()> on_hide_end = {});
    void ClearCache();
    void OpenTermsWindow();

    // Logging in
    void StartLoginStatus();
    void StartLogin();
    void OnLoginEnd();
    void OnLoginErrorEnd();
    void HttpErrorCheckTrans(AppMenuReqHttpFlowBase::eErrTypeID type);
    void OfferFreshStart();
    void KeepWaitingAtTheTitle();
    void StartAfresh();

    // The start-up checks. One that answers false has taken over, and the chain goes on after it at `ResumeChecks`.
    void RunChecks();
    void ResumeChecks();
    bool CheckMaintenance();
    bool CheckTutorial();
    bool CheckSendAchievement();
    bool CheckIndividualNotification();
    bool CheckDownloadFile();
    bool CheckBattleContinue();

    void ShowIndividualNotices();
    void StartDownload();
    void OnDownloadError(const std::string& code, const std::any& data);
    void CheckOpenBattle();
    void OnOpenBattleCheckError();
    void OnResumeAnswered(bool resumes);
    void ResumeChampionship();
    void ShowMaintenance();
    void ReleaseMaintenanceWindow();
    void AskForTakeover();
    void OnTakeoverError();

    // Leaving
    void TransTutorialMenuEvent();
    void TransHomeMenuEvent();
    void HandOver(AppMenuTitleControl::eEventID event);

    Ref<AppButton> TITLE_BUTTON;
    Ref<AppButton> CACHE_CLEAR;
    Ref<AppButton> GOOGLE_PLAY_GAMES_BUTTON;
    Ref<AppButton> TITLE_MENU_BUTTON;
    Ref<AppButton> QUENZO_BEST_GAME_BUTTON;
    Ref<AppButton> COMPANY_INFO_BUTTON;
    Ref<SceneObject> TOUCH_START_IMAGE;
    Ref<Text> VERSION_TEXT;
    Ref<SceneObject> PLAYER_ID_LABEL_TEXT;
    Ref<Text> PLAYER_ID_TEXT;
    Ref<ClipPlayer> PANEL_ANIMATION;
    Ref<ClipPlayer> TOUCH_START_ANIMATION;

    /// Only the link that started the game is looked at.
    static inline bool m_is_check_data_transit_qid = false;

    eStatus m_status = eStatus::Invalid;
    bool m_is_first_step = false;
    bool m_is_new_user = false;
    size_t m_current_check_func = 0;
    vqFlag m_flag;
    AppMenuConst::eClickState m_skip_click = AppMenuConst::eClickState::None;

    Ref<SceneObject> m_filter_obj; ///< Covers the screen until the logo does.
    Ref<AppMenuTitleWindow> m_title_window_com;
    Ref<AppMaintenanceWindow> m_maintenance_com;
    Ref<SceneObject> m_data_transit_limit_obj;
    Ref<AppDataTransitInfoLimitWindow> m_data_transit_limit_com;

    std::shared_ptr<AppMenuLogin> m_login;
    std::shared_ptr<AppMenuReqHttpMasterDL> m_master_dl;
    std::shared_ptr<AppMenuDgntNotice> m_dgnt_notice;
    std::shared_ptr<AppMenuHttpReqIngameCheckFlow> m_http_req_ingame_check_flow;
    std::shared_ptr<AppMenuHttpReqIngameEndFlow> m_http_req_ingame_end_flow;
    std::shared_ptr<AppMenuHttpReqQidDataTakeoverFlow> m_qid_data_takeover_flow;
};
