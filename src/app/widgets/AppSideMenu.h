#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "engine/math/Vector.h"

class AppBatchComponent;
class AppSpringRectTransform;
class Image;
class RectTransform;
class Slider;
namespace vqGui {
class AppTextComponent;
}

/// The header and side bar over every menu room: who the player is, what they own, and the buttons to the main rooms.
/// Before it leaves a room it asks it, and waits if the room's menu needs time.
///
/// There is one, from the first `Create` on. Until then the static operations do nothing.
class AppSideMenu : public AppScriptBaseMenuBaseExtend {
public:
    enum class eButtonID { Filter, Home, StrengthLauncher, Gacha, Mission, Present, Etc, GemPlus };
    enum class eDispMode { Normal, OpenLock };
    enum class eStausID { Invalid, MainMenu, NowOpen, NowClose, NowOpenPopup, NowClosePopup, Popup };
    enum class ePanelType { SideWindow, Popup };
    enum class eActiveMode {
        Normal,
        Wait,       ///< A room change waits for the menu's answer.
        WaitGemPop, ///< The gem shop does.
    };

    static void Describe(Fields<AppSideMenu>& fields);

    static bool Create();

    /// Drops the master rows that it has read.
    static void Clear() { m_player_param.clear(); }

    // What is shown

    static void ShowMenu(eDispMode disp_mode, bool home_btn_disp, bool header_left_disp);
    static void HideMenu();
    static void Close();

    static void SetActiveHomeButton(bool active);
    static void SetActivePresentButton(bool active);
    static bool GetHomeButtonActive();
    static bool GetPresentButtonActive();

    static void HeaderLeftHide();
    static void RestoreHeaderLeft();

    /// The rest of the header follows the user data by itself.
    static void UpdatePlayerLevel();

    // Which buttons work

    static void SetButtonEnable(bool enable);
    static void SetEnableEtcButton(bool active) { SetEnableButton(eButtonID::Etc, active); }
    static void SetEnableGachaButton(bool active) { SetEnableButton(eButtonID::Gacha, active); }
    static void SetEnableStrengthLauncherButton(bool active) { SetEnableButton(eButtonID::StrengthLauncher, active); }
    static void SetEnableMissionButton(bool active) { SetEnableButton(eButtonID::Mission, active); }
    static void SetEnablePresentButton(bool active) { SetEnableButton(eButtonID::Present, active); }

    /// Switches the bar's four room buttons, and remembers how they were for `RestoreAllButton`.
    static void SetEnableAllButton(bool active);
    static void RestoreAllButton();

    /// Only recorded, for other screens.
    static void SetInputDisable(bool active, ePanelType type);

    // Badges

    static void SetEtcBatch(bool shown);
    static void SetGachaBatch(bool shown);
    static void SetPresentBatch(int number);
    static void SetCharaEntryBatch(int number);
    static void SetMissionBatch(int number);

    static void UpdateShopBatch();
    static void UpdateGachaBatch();
    static void UpdatePresentBatch();
    static void UpdateCharaEntryBatch();
    static void UpdateMissionBatch();

    // Changing rooms

    /// `RoomMax` for a button that leads to no room.
    static AppRoomManager::eRoomId ConvButtonIdToRoomId(eButtonID id);
    static eActiveMode GetNowActiveMode() { return m_instance ? m_instance->m_active_mode : eActiveMode::Normal; }
    static bool IsWaitExternalTransitionRoom() { return GetNowActiveMode() != eActiveMode::Normal; }

    /// Forgets the change that is waiting.
    static void CancelWaitMode();
    static void OnEndChangeRoom();

    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    // The bar and its pop-up

    void OpenMenu();
    void CloseMenu();
    void InitOpenLockMode();
    bool IsCloseMenuDispMode() const { return m_disp_mode == eDispMode::Normal; }
    bool IsNowMenuMove() const { return m_status == eStausID::NowOpen || m_status == eStausID::NowClose; }
    bool IsNowPopupWindowMove() const {
        return m_status == eStausID::NowOpenPopup || m_status == eStausID::NowClosePopup;
    }

    // For a spring to call when its motion ends.
    void OnEndMenuOpen(Ref<AppSpringRectTransform>) { OpenMenu(); }
    void OnEndMenuClose(Ref<AppSpringRectTransform>) { SettleClosed(); }
    void OnEndPopupOpen(Ref<AppSpringRectTransform>);
    void OnEndPopupClose(Ref<AppSpringRectTransform>);

protected:
    void OnFrame() override { UpdatePlayerInfo(); }

private:
    struct InputDisableInfo {
        bool active = false;
        ePanelType panel_type = ePanelType::SideWindow;
    };

    /// The experience that a level takes.
    struct PlayerParam {
        int rank;
        int next_exp;
    };

    /// What the header shows, so that a text is only rewritten when its value changes.
    struct PlayerInfo {
        std::optional<std::string> player_name;
        std::optional<std::string> player_title;
        std::optional<int> player_level;
        std::optional<int> gem_num;
        std::optional<int> gold_num;
    };

    static void LoadPlayerParam();
    static void SetEnableButton(eButtonID id, bool active);

    bool SetUp();
    void RegistButtons();
    Ref<AppButton> GetButton(eButtonID id) const;
    void SettleClosed();
    bool OnBackKey() { return false; }

    void UpdatePlayerInfo();
    void UpdateExpBar(int level, int exp) const;

    void TransRoom(eButtonID id);
    void OnWaitModeChangeRoom(bool is_transition, const std::any& data);

    /// `RoomMax` stands for the gem shop.
    void GoTo(AppRoomManager::eRoomId room_id);

    static inline Ref<AppSideMenu> m_instance;
    static inline std::vector<PlayerParam> m_player_param;

    Ref<RectTransform> RECT_TRANSFORM;
    Ref<AppButton> FILTER_BUTTON;
    Ref<AppButton> HOME_BUTTON;
    Ref<AppButton> STRENGTH_LAUNCHER_BUTTON;
    Ref<AppButton> GACHA_BUTTON;
    Ref<AppButton> MISSION_BUTTON;
    Ref<AppButton> PRESENT_BUTTON;
    Ref<AppButton> ETC_BUTTON;
    Ref<AppButton> GEM_PLUS_BUTTON;
    Ref<SceneObject> ETC_BATCH;
    Ref<SceneObject> GACHA_BATCH;
    Ref<AppBatchComponent> CHARA_ENTRY_BATCH;
    Ref<AppBatchComponent> MISSION_BATCH;
    Ref<AppBatchComponent> PRESENT_BATCH;
    Vector2 CLOSE_MENU_POSITION;
    Ref<Image> SIDE_BUTTON_PANEL_IMAGE;
    Ref<SceneObject> HEADER_LEFT_PANEL;
    Ref<vqGui::AppTextComponent> PLAYER_LEVEL_TEXT;
    Ref<Slider> PLAYER_EXP_SLIDER;
    Ref<vqGui::AppTextComponent> PLAYER_NAME_TEXT;
    Ref<vqGui::AppTextComponent> PLAYER_TITLE_TEXT;
    Ref<vqGui::AppTextComponent> GOLD_NUM_TEXT;
    Ref<vqGui::AppTextComponent> GEM_NUM_TEXT;
    Ref<Image> GOLD_ICON;
    Ref<Image> GEM_ICON;

    eActiveMode m_active_mode = eActiveMode::Normal;
    eDispMode m_disp_mode = eDispMode::Normal;
    eStausID m_status = eStausID::Invalid;
    bool m_is_open = false;
    InputDisableInfo m_input_disable_info;
    AppRoomManager::eRoomId m_wait_room_id = AppRoomManager::eRoomId::RoomMax;
    AppRoomManager::eRoomId m_trans_room_id = AppRoomManager::eRoomId::RoomMax;
    PlayerInfo m_player_info;
    Ref<Image> m_filter_image;
    bool m_save_header_left_active = false;
    std::vector<eButtonID> m_saved_disabled_buttons;
};
