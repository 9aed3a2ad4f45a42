#pragma once

#include <memory>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "framework/gui/vqComponents.h"

class AppButton;
class AppMenuHttpReqGachaListFlow;
class AppMenuHttpReqUserDeckEdit;
class AppMenuHttpReqUserLogboRewardReceiveFlow;
class AppMenuLoginBonusWindow;

/// The hub of the menus. Each arrival runs a chain of checks that may put the login bonus, the news and a warning about
/// the present box in front of the player; then the four mode buttons lead to the battles.
class AppMenuHome : public AppScriptBaseMenuExtend {
public:
    enum class eStatus {
        Invalid,
        Standby,
        WaitFade,
        CheckTutorial,
        CheckLoginBonus,
        CheckGachaBoard,
        CheckNotice,
        CheckPresentNearMax,
        Home,
        ChangePopup,
        ChangeLoginBonus,
        ChangeGachaBoard,
        ChangeNotice,
        ChangePresentNearMax,
        BuyGem,
        CheckGachaInfo,
        MenuEnd,
    };
    enum class eButtonID { Convention, Training, Stadium, ChampionShip };

    /// From this many presents on, the player is warned that the box is nearly full.
    static constexpr int PRESENT_NEAR_MAX = 180;

    static void Describe(Fields<AppMenuHome>& fields);

    void SetDefault() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void MenuEndRelease() override;
    void Disp() override { SetActive(true); }
    void Hide() override { SetActive(false); }
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    /// The next arrival asks for the login bonus again.
    static void ResetLoginBonusFlag() { m_is_get_loginbonus = false; }

    eStatus GetStatus() const { return m_status; }
    bool IsActiveConvention() const { return m_is_active_convention; }

    bool IsGetLoginBonus() const;
    bool IsGetGachaBoard() const { return false; }
    bool IsGetComeBack() const { return false; }
    void HideTutorialPopupWindow();
    void RequestMasterDownload();
    void OnEndBuyGem() {}
    void OnEndModelAnimation() {}

protected:
    void OnFrame() override;

private:
    void CheckConventionMode();
    void InitButtons();
    void ShowClosedModes();
    void UpdateEventAnnounce();

    // The way in
    void SendTutorialDecks();
    void RequestLoginBonus();
    void OnLoginBonus();
    void OnGachaList();
    void LeaveForTitle();
    void StartFadeIn();

    // The checks
    void CheckStatusPreActive();
    bool ShowLoginBonus();
    void ShowNews();
    void ShowPresentWarning();
    void ReversMenu();

    void TransMode(eButtonID button);

    Ref<SceneObject> LAUNCHER_MENU;
    Ref<AppButton> CONVENTION;
    Ref<AppButton> TRAINING;
    Ref<AppButton> STADIUM;
    Ref<AppButton> CHAMPION_SHIP_L;
    Ref<AppButton> CHAMPION_SHIP_M;
    Ref<vqGui::vqImageComponent> CHAMPION_SHIP_EVENT_ANNOUNCE_L;
    Ref<vqGui::vqImageComponent> CHAMPION_SHIP_EVENT_ANNOUNCE_M;
    Ref<vqGui::vqImageComponent> RANK_STADIUM_EVENT_ANNOUNCE;

    static inline bool m_is_get_loginbonus = false;

    eStatus m_status = eStatus::Invalid;
    bool m_is_pause = false;
    bool m_is_active_convention = false;
    std::shared_ptr<AppMenuHttpReqUserLogboRewardReceiveFlow> m_request_login_bonus;
    std::shared_ptr<AppMenuLoginBonusWindow> m_login_bonus_window;
    std::shared_ptr<AppMenuHttpReqUserDeckEdit> m_http_req_user_deck_edit;
    std::shared_ptr<AppMenuHttpReqGachaListFlow> m_http_req_gacha_list;
};
