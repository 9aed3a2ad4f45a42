#pragma once

#include "base/Delegate.h"
#include "base/Routine.h"
#include "engine/math/Vector.h"
#include "framework/object/vqScriptBase.h"

class AppBattleMenu;
class AppBattleMenuInterface;
class AppPauseMenu;
class AppSettingMenu;
class RectTransform;

/// The root of the battle HUD's blueprint. It holds the HUD and the pop-ups over it (the pause menu of the battle's
/// kind and the settings), decides which one is current, and tells the battle UI controller what the player chose.
/// Every request for a HUD element passes through here to the HUD.
class AppBattleMenuControl : public vqScriptBase {
public:
    enum class eMenuID { BattleMenu, PauseMenu, SettingMenu, Max };
    enum class eEventID { ChangeMenu, GiveUp, ExitToResult, OnMenuButtonSelect };

    using Callback = Delegate<void()>;

    static void Describe(Fields<AppBattleMenuControl>& fields);

    // Set-up

    /// Builds the menus, keeps the pause menu of the battle's kind and shows the HUD shortly after.
    void InitFirst(bool is_multi);
    void SetOpenCallBack(Callback callback) { m_on_menu_opened = std::move(callback); }
    void SetCloseCallBack(Callback callback) { m_on_menu_closed = std::move(callback); }
    void SetGiveUpCallBack(Callback callback) { m_on_giveup = std::move(callback); }
    void SetExitToResultCallBack(Callback callback) { m_on_exit_to_result = std::move(callback); }
    Routine ShowMenu();

    // Switching

    void ChangeMenu(eMenuID menuID, bool immediate);
    void OnEventMenu(eEventID event_id, eMenuID menu_id);

    /// A menu wants to go back: the pause menu closes, the settings return to the pause menu.
    void OnSelBackEnd(Ref<Component> obj);

    /// Opens the pause menu without telling the battle flow, as a suspended application does.
    void OpenPauseMenu();
    void ClosePauseMenu(bool immediate);
    void OnHidePauseMenu();
    AppBattleMenuInterface* GetMenuComponent(eMenuID menuID) const;

    // Queries

    /// The pause menu or the settings are open, or the menu button is held.
    bool IsMenuActive() const;
    bool IsPressingButton() const;
    Ref<AppBattleMenu> GetBattleMenu() const { return m_battle_menu; }
    Ref<Transform> GetProductionTrans() const { return m_production_trans; }
    Ref<Transform> GetMaskTrans() const { return m_mask_trans; }
    Ref<Transform> GetPauseMenuTrans() const;
    Ref<Transform> GetLoopeParent() const;

    // Each frame

    void Excecution(float delta_time);
    void PostExcecution();

    // The HUD's elements

    void ShowDamage(int team_index, int damage);
    void OnSpecialAttackActivate(int index);
    void ShowLingOut(int team_index, Vector3 position);
    void ShowTeamIcon(int team_index);
    void HiddenTeamIcon(int team_index);
    void ShowToResultWindow();
    void HiddenToResultWindow();
    void ShowUserIcon();
    void HiddenUserIcon();
    void ShowCommandButtons();
    void HiddenCommandButtons();
    void ShowUserStatus();
    void HiddenUserStatus();
    void ShowCharacterInvisibleIcon();
    void HiddenCharacterInvisibleIcon();
    void ShowRestTime();
    void HiddenRestTime();
    void ShowAnalogPad();
    void HiddenAnalogPad();
    bool IsAnalogPadShow() const;
    void ShowMenuButton();
    void HiddenMenuButton();
    void ShowAutoButton();
    void HiddenAutoButton();
    void EnableUserIcon();
    void DisableUserIcon();
    void EnableCommandButtons();
    void DisableCommandButtons();
    void SwitchEnableCommandButtons(bool A, bool J, bool EX, bool Auto);
    void EnableUserStatus();
    void DisableUserStatus();
    void EnableRestTime();
    void DisableRestTime();
    void EnableCharaInvisible();
    void DisableCharaInvisible();
    void EnableMenuButton();
    void DisableMenuButton();
    void ChangeActiveCharacter(int team_index);
    void HiddenTeamUI(int team_index);
    void DsqTeamUI(int team_index);
    void RequestCharacterScoreShake(int team_index, float time, float px, float py);
    void RegistInvisibleObject(Ref<Transform> trans);
    void UpdateHPRate();
    void UpdateHPRate(int index);

    // Placed in the blueprint.
    Ref<AppBattleMenu> m_battle_menu;
    Ref<AppPauseMenu> m_pause_menu_default;
    Ref<AppPauseMenu> m_pause_menu_chanpionsip;
    Ref<AppPauseMenu> m_pause_menu_tutorial;
    Ref<AppSettingMenu> m_setting_menu;
    Ref<Transform> m_production_trans;
    Ref<Transform> m_mask_trans;

protected:
    void OnDeleted() override;

private:
    /// The pause menu of the battle's kind, with the other variants gone; null for a kind that has none.
    Ref<AppPauseMenu> ChoosePauseMenu();
    Ref<Component> FindMenu(eMenuID menuID) const;
    AppBattleMenuInterface* CurrentMenu() const;
    bool IsCurrent(const Ref<Component>& menu) const;

    Ref<Component> m_current_menu_com;
    Callback m_on_menu_closed;
    Callback m_on_menu_opened;
    Callback m_on_giveup;
    Callback m_on_exit_to_result;
    Ref<AppPauseMenu> m_pause_menu;
};
