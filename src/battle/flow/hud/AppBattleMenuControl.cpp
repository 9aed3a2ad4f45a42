/*
 * Switches between the battle HUD, the pause menu and the settings, with one of them current at a
 * time, and passes the battle's requests on to the HUD. InitFirst has to run before anything else:
 * it hands this control to the menus, picks the pause menu and starts ShowMenu. From then on
 * ChangeMenu moves m_current_menu_com, and both OnEventMenu and OnSelBackEnd lead to it. Opening
 * starts in the HUD, which calls back into OnEventMenu; closing ends in OnHidePauseMenu, which
 * tells the battle flow and then has the HUD unlock its buttons.
 */
#include "battle/flow/hud/AppBattleMenuControl.h"

#include "app/AppUIHelper.h"
#include "battle/core/AppBattleManager.h"
#include "battle/flow/hud/AppBattleMenu.h"
#include "battle/flow/hud/AppPauseMenu.h"
#include "battle/flow/hud/AppSettingMenu.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqRoutine.h"

REGISTER_TYPE(AppBattleMenuControl);

// Lists the references placed in the blueprint. m_pause_menu and m_current_menu_com are left out
// because InitFirst works them out for each battle.
void AppBattleMenuControl::Describe(Fields<AppBattleMenuControl>& fields) {
    fields.Add("m_battle_menu", &AppBattleMenuControl::m_battle_menu);
    fields.Add("m_pause_menu_default", &AppBattleMenuControl::m_pause_menu_default);
    fields.Add("m_pause_menu_chanpionsip", &AppBattleMenuControl::m_pause_menu_chanpionsip);
    fields.Add("m_pause_menu_tutorial", &AppBattleMenuControl::m_pause_menu_tutorial);
    fields.Add("m_setting_menu", &AppBattleMenuControl::m_setting_menu);
    fields.Add("m_production_trans", &AppBattleMenuControl::m_production_trans);
    fields.Add("m_mask_trans", &AppBattleMenuControl::m_mask_trans);
}

// Set-up

void AppBattleMenuControl::InitFirst(bool /*is_multi*/) {
    // Set even when the HUD is missing: CurrentMenu() then gives null and ChangeMenu turns every
    // request away.
    m_current_menu_com = m_battle_menu;
    if (!m_battle_menu) return;
    m_battle_menu->Create(*this);

    // A missing pause menu or missing settings ends the set-up at its check, before the mask step
    // and before ShowMenu is started. The HUD has been created by then and stays the current menu.
    m_pause_menu = ChoosePauseMenu();
    if (!m_pause_menu) return;
    m_pause_menu->SetActive(true);
    m_pause_menu->Create(*this);

    if (!m_setting_menu) return;
    m_setting_menu->Create(*this);

    // The HUD draws over the battle, never cut by a mask.
    for (const Ref<Component> menu :
         {Ref<Component>(m_pause_menu), Ref<Component>(m_battle_menu), Ref<Component>(m_setting_menu)}) {
        if (menu) AppUIHelper::SetMaskableEnable(menu->GetSceneObject(), false);
    }
    // Started last, because ShowMenu displays and hides menus that must already have gone through
    // Create.
    vqRoutine::Execution(ShowMenu());
}

// Sorts the three variants into one to keep and two to destroy. The tutorial is tested before the
// battle mode, so a tutorial gets its own menu whatever mode the setting names. In a ChanpionShip
// battle, for example, m_pause_menu_chanpionsip is returned and the default and tutorial variants
// are destroyed.
Ref<AppPauseMenu> AppBattleMenuControl::ChoosePauseMenu() {
    Ref<AppPauseMenu> chosen;
    Ref<AppPauseMenu> dropped[2];
    if (AppBattleManager::IsTutorialNow()) {
        chosen = m_pause_menu_tutorial;
        dropped[0] = m_pause_menu_default;
        dropped[1] = m_pause_menu_chanpionsip;
    } else {
        const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
        // Without a setting, or with a mode the switch doesn't list, the method returns before the
        // loop below, so none of the variants is destroyed.
        if (!setting) return nullptr;
        switch (setting->m_battle_mode) {
            case AppConst::eBattleMode::RankStadium:
            case AppConst::eBattleMode::Training:
            case AppConst::eBattleMode::Convention:
                chosen = m_pause_menu_default;
                dropped[0] = m_pause_menu_chanpionsip;
                dropped[1] = m_pause_menu_tutorial;
                break;
            case AppConst::eBattleMode::ChanpionShip:
                chosen = m_pause_menu_chanpionsip;
                dropped[0] = m_pause_menu_default;
                dropped[1] = m_pause_menu_tutorial;
                break;
            default: return nullptr;
        }
    }
    // Once this loop has run, the blueprint fields of the dropped variants refer to destroyed
    // objects. The rest of the class works with m_pause_menu instead.
    for (const Ref<AppPauseMenu>& menu : dropped) {
        if (menu) DestroyImmediate(menu->GetSceneObject());
    }
    return chosen;
}

// Waits for the end of the frame, then puts the menus in their starting state: HUD displayed, both
// pop-ups hidden. The references are tested again after the wait, because OnDeleted may have
// cleared them in the meantime.
Routine AppBattleMenuControl::ShowMenu() {
    co_yield EndOfFrame;
    if (m_battle_menu) m_battle_menu->DispImmediate();
    if (m_pause_menu) m_pause_menu->HideImmediate();
    if (m_setting_menu) m_setting_menu->HideImmediate();
}

// Switching

Ref<Component> AppBattleMenuControl::FindMenu(eMenuID menuID) const {
    switch (menuID) {
        case eMenuID::BattleMenu: return m_battle_menu;
        case eMenuID::PauseMenu: return m_pause_menu;
        case eMenuID::SettingMenu: return m_setting_menu;
        default: return nullptr;
    }
}

// Crosses from the component to its menu interface. The result is null when the id has no menu,
// since a dynamic_cast of a null pointer gives null; callers have to check it.
AppBattleMenuInterface* AppBattleMenuControl::GetMenuComponent(eMenuID menuID) const {
    return dynamic_cast<AppBattleMenuInterface*>(FindMenu(menuID).Get());
}

AppBattleMenuInterface* AppBattleMenuControl::CurrentMenu() const {
    return dynamic_cast<AppBattleMenuInterface*>(m_current_menu_com.Get());
}

// The first test matters when both references are null, as after OnDeleted: a missing menu must
// not count as the current one.
bool AppBattleMenuControl::IsCurrent(const Ref<Component>& menu) const {
    return menu && m_current_menu_com == menu;
}

// Hides the current menu, makes the target current, then prepares and displays it. Without a
// current menu, before InitFirst or after OnDeleted, the request is dropped.
void AppBattleMenuControl::ChangeMenu(eMenuID menuID, bool immediate) {
    if (!CurrentMenu()) return;
    const Ref<Component> target = FindMenu(menuID);
    // Asking for the menu that is already current does nothing, so callers may ask for the HUD
    // twice in a row without replaying its display.
    if (target && target == m_current_menu_com) return;

    // Taken before m_current_menu_com changes; afterwards CurrentMenu() names the arriving menu.
    // With AnimationHide the leaving menu may still be playing its clip while the next one is
    // already coming up.
    AppBattleMenuInterface* const leaving = CurrentMenu();
    immediate ? leaving->HideImmediate() : leaving->AnimationHide();
    // An unknown id shows the current menu again.
    if (target && dynamic_cast<AppBattleMenuInterface*>(target.Get())) m_current_menu_com = target;

    AppBattleMenuInterface* const coming = CurrentMenu();
    if (!coming) return;
    coming->Initialize();
    immediate ? coming->DispImmediate() : coming->AnimationDisp();
}

void AppBattleMenuControl::OnEventMenu(eEventID event_id, eMenuID menu_id) {
    switch (event_id) {
        case eEventID::ChangeMenu: ChangeMenu(menu_id, false); break;
        case eEventID::GiveUp:
            // The battle flow hears of the surrender while the pause menu is still the current
            // one.
            if (m_on_giveup) m_on_giveup();
            ClosePauseMenu(false);
            // ClosePauseMenu normally has made the HUD current already, and this call then returns
            // at the check for the same menu.
            ChangeMenu(eMenuID::BattleMenu, false);
            break;
        case eEventID::ExitToResult:
            if (m_on_exit_to_result) m_on_exit_to_result();
            break;
        case eEventID::OnMenuButtonSelect:
            // The menu button toggles: over the HUD it opens the pause menu and reports it, over a
            // pop-up it leads back to the HUD. The opening is reported here and not in
            // OpenPauseMenu, which is why a direct call to that method stays silent.
            if (m_battle_menu && IsCurrent(m_battle_menu)) {
                m_battle_menu->OpenPauseMenu();
                if (m_on_menu_opened) m_on_menu_opened();
            } else {
                ClosePauseMenu(false);
                ChangeMenu(eMenuID::BattleMenu, false);
            }
            break;
    }
}

void AppBattleMenuControl::OnSelBackEnd(Ref<Component> obj) {
    if (!obj) return;
    if (m_pause_menu && obj == m_pause_menu) {
        ClosePauseMenu(false);
    } else if (m_battle_menu && obj == m_battle_menu) {
        ChangeMenu(eMenuID::SettingMenu, false);
    } else if (m_setting_menu && obj == m_setting_menu) {
        ChangeMenu(eMenuID::PauseMenu, false);
    }
}

void AppBattleMenuControl::OpenPauseMenu() {
    if (m_battle_menu) m_battle_menu->OpenPauseMenu();
}

// Returns to the HUD from whichever menu is current. From the pause menu, OnHidePauseMenu follows
// when the hiding ends; from the settings it is called directly; with the HUD already current
// nothing happens.
void AppBattleMenuControl::ClosePauseMenu(bool immediate) {
    if (IsCurrent(m_pause_menu)) {
        // The callback has to be in place before ChangeMenu, because an immediate hide is over by
        // the time that call returns.
        m_pause_menu->SetHideEndCallback(Bind(this, &AppBattleMenuControl::OnHidePauseMenu));
        ChangeMenu(eMenuID::BattleMenu, immediate);
        return;
    }
    // The pause menu is already hidden behind the settings and will not report its end: the HUD gets its buttons
    // back here, or the menu button would stay dead for the rest of the battle.
    const bool from_settings = IsCurrent(m_setting_menu);
    // from_settings is read before this call, since ChangeMenu makes the HUD current and the test
    // would then fail.
    ChangeMenu(eMenuID::BattleMenu, immediate);
    if (from_settings) OnHidePauseMenu();
}

void AppBattleMenuControl::OnHidePauseMenu() {
    if (!m_on_menu_closed) return;
    // The battle flow is told first; the HUD thaws its animations and gives its buttons back after
    // that.
    m_on_menu_closed();
    if (m_battle_menu) m_battle_menu->ClosePauseMenu();
}

// Queries

bool AppBattleMenuControl::IsMenuActive() const {
    if (IsCurrent(m_pause_menu)) return true;
    return m_battle_menu && m_battle_menu->IsPressingMenuButton();
}

bool AppBattleMenuControl::IsPressingButton() const {
    return m_battle_menu && m_battle_menu->IsPressingButton();
}

Ref<Transform> AppBattleMenuControl::GetPauseMenuTrans() const {
    return m_pause_menu ? m_pause_menu->GetTransform() : nullptr;
}

Ref<Transform> AppBattleMenuControl::GetLoopeParent() const {
    return m_battle_menu ? m_battle_menu->GetLoopeParent() : nullptr;
}

// Each frame

void AppBattleMenuControl::Excecution(float delta_time) {
    if (m_battle_menu) m_battle_menu->Execution(delta_time);
}

// Belongs after the frame's readers of the HUD's input, as the HUD clears its triggers here.
void AppBattleMenuControl::PostExcecution() {
    if (m_battle_menu) m_battle_menu->PostExecution();
}

// With the references cleared, late calls do nothing: the forwards skip the HUD, the queries
// answer false or null, and ChangeMenu finds no current menu.
void AppBattleMenuControl::OnDeleted() {
    vqScriptBase::OnDeleted();
    m_current_menu_com = nullptr;
    m_battle_menu = nullptr;
    m_pause_menu = nullptr;
    m_setting_menu = nullptr;
}

// The HUD's elements: each reaches the HUD when there is one.

#define APP_TO_HUD(call)                        \
    do {                                        \
        if (m_battle_menu) m_battle_menu->call; \
    } while (false)

// The macro's do-while makes each forward a single statement that needs its semicolon. A request
// that arrives without a HUD is dropped and not kept for later.
void AppBattleMenuControl::ShowDamage(int team_index, int damage) {
    APP_TO_HUD(ShowDamage(team_index, damage));
}
void AppBattleMenuControl::OnSpecialAttackActivate(int index) {
    APP_TO_HUD(OnSpecialAttackActivate(index));
}
void AppBattleMenuControl::ShowLingOut(int team_index, Vector3 position) {
    APP_TO_HUD(ShowLingOut(team_index, position));
}
void AppBattleMenuControl::ShowTeamIcon(int team_index) {
    APP_TO_HUD(ShowTeamIcon(team_index));
}
void AppBattleMenuControl::HiddenTeamIcon(int team_index) {
    APP_TO_HUD(HiddenTeamIcon(team_index));
}
void AppBattleMenuControl::ShowToResultWindow() {
    APP_TO_HUD(ShowToResultWindow());
}
void AppBattleMenuControl::HiddenToResultWindow() {
    APP_TO_HUD(HiddenToResultWindow());
}
void AppBattleMenuControl::ShowUserIcon() {
    APP_TO_HUD(ShowUserIcon());
}
void AppBattleMenuControl::HiddenUserIcon() {
    APP_TO_HUD(HiddenUserIcon());
}
void AppBattleMenuControl::ShowCommandButtons() {
    APP_TO_HUD(ShowCommandButtons());
}
void AppBattleMenuControl::HiddenCommandButtons() {
    APP_TO_HUD(HiddenCommandButtons());
}
void AppBattleMenuControl::ShowUserStatus() {
    APP_TO_HUD(ShowUserStatus());
}
void AppBattleMenuControl::HiddenUserStatus() {
    APP_TO_HUD(HiddenUserStatus());
}
void AppBattleMenuControl::ShowCharacterInvisibleIcon() {
    APP_TO_HUD(ShowCharaInvisible());
}
void AppBattleMenuControl::HiddenCharacterInvisibleIcon() {
    APP_TO_HUD(HiddenCharaInvisible());
}
void AppBattleMenuControl::ShowRestTime() {
    APP_TO_HUD(ShowRestTime());
}
void AppBattleMenuControl::HiddenRestTime() {
    APP_TO_HUD(HiddenRestTime());
}
void AppBattleMenuControl::ShowAnalogPad() {
    APP_TO_HUD(ShowAnalogPad());
}
void AppBattleMenuControl::HiddenAnalogPad() {
    APP_TO_HUD(HiddenAnalogPad());
}
// Written out instead of using the macro, because it returns a value; without a HUD the pad counts
// as not shown.
bool AppBattleMenuControl::IsAnalogPadShow() const {
    return m_battle_menu && m_battle_menu->IsAnalogPadShow();
}
void AppBattleMenuControl::ShowMenuButton() {
    APP_TO_HUD(ShowMenuButton());
}
void AppBattleMenuControl::HiddenMenuButton() {
    APP_TO_HUD(HiddenMenuButton());
}
void AppBattleMenuControl::ShowAutoButton() {
    APP_TO_HUD(ShowAutoButton());
}
void AppBattleMenuControl::HiddenAutoButton() {
    APP_TO_HUD(HiddenAutoButton());
}
void AppBattleMenuControl::EnableUserIcon() {
    APP_TO_HUD(EnableUserIcon());
}
void AppBattleMenuControl::DisableUserIcon() {
    APP_TO_HUD(DisableUserIcon());
}
void AppBattleMenuControl::EnableCommandButtons() {
    APP_TO_HUD(EnableCommandButtons());
}
void AppBattleMenuControl::DisableCommandButtons() {
    APP_TO_HUD(DisableCommandButtons());
}
// The HUD's method takes a fifth argument, which is fixed to true here, so callers of this control
// can't choose it.
void AppBattleMenuControl::SwitchEnableCommandButtons(bool A, bool J, bool EX, bool Auto) {
    APP_TO_HUD(SwitchEnableCommandButtons(A, J, EX, Auto, true));
}
void AppBattleMenuControl::EnableUserStatus() {
    APP_TO_HUD(EnableUserStatus());
}
void AppBattleMenuControl::DisableUserStatus() {
    APP_TO_HUD(DisableUserStatus());
}
void AppBattleMenuControl::EnableRestTime() {
    APP_TO_HUD(EnableRestTime());
}
void AppBattleMenuControl::DisableRestTime() {
    APP_TO_HUD(DisableRestTime());
}
void AppBattleMenuControl::EnableCharaInvisible() {
    APP_TO_HUD(EnableCharaInvisible());
}
void AppBattleMenuControl::DisableCharaInvisible() {
    APP_TO_HUD(DisableCharaInvisible());
}
void AppBattleMenuControl::EnableMenuButton() {
    APP_TO_HUD(EnableMenuButton());
}
void AppBattleMenuControl::DisableMenuButton() {
    APP_TO_HUD(DisableMenuButton());
}
void AppBattleMenuControl::ChangeActiveCharacter(int team_index) {
    APP_TO_HUD(ChangeActiveCharacter(team_index));
}
void AppBattleMenuControl::HiddenTeamUI(int team_index) {
    APP_TO_HUD(HiddenTeamUI(team_index));
}
void AppBattleMenuControl::DsqTeamUI(int team_index) {
    APP_TO_HUD(DsqTeamUI(team_index));
}
void AppBattleMenuControl::RequestCharacterScoreShake(int team_index, float time, float px, float py) {
    APP_TO_HUD(RequestCharacterScoreShake(team_index, time, px, py));
}
void AppBattleMenuControl::RegistInvisibleObject(Ref<Transform> trans) {
    APP_TO_HUD(RegistInvisibleObject(trans));
}
// Refreshes the panels of the active teams; the overload with an index refreshes one team's panel.
void AppBattleMenuControl::UpdateHPRate() {
    APP_TO_HUD(UpdateHPRate());
}
void AppBattleMenuControl::UpdateHPRate(int index) {
    APP_TO_HUD(UpdateHPRate(index));
}

#undef APP_TO_HUD
