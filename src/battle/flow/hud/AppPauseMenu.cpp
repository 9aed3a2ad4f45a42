/*
 * Runs the pause window's buttons and the confirmation for giving up. Create routes the presses of
 * one button group to OnSelButton, which passes resume and settings on to the battle menu or opens
 * the confirmation. While the confirmation is up, m_select_give_up is true: this changes what the
 * close button does, and makes hiding or deleting the menu take the confirmation down too. The
 * championship's variant adds a title and a box of goals, which it destroys itself.
 */
#include "battle/flow/hud/AppPauseMenu.h"

#include "app/AppApplicationManager.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "battle/core/AppBattleManager.h"
#include "battle/flow/hud/AppBattleMenuControl.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/championship/AppAchievementBoxComponent.h"
#include "menus/championship/AppMenuChampionshipDataUtility.h"
#include "storage/AppLocalize.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppPauseMenu);
REGISTER_TYPE(AppPauseMenuChanpionSip);

namespace {

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLURRED = 10;

constexpr int GIVE_UP_TITLE_TEXT = 2836;
constexpr int GIVE_UP_MESSAGE_TEXT = 2837;
constexpr int GIVE_UP_MESSAGE_MULTI_TRAINING_TEXT = 2878;

int ToInt(AppPauseMenu::eButtonID id) {
    return static_cast<int>(id);
}

} // namespace

void AppPauseMenu::Describe(Fields<AppPauseMenu>& fields) {
    fields.Inherit<AppPopupBase>();
    fields.Add("m_button_setting_obj", &AppPauseMenu::m_button_setting_obj);
    fields.Add("m_button_giveup_obj", &AppPauseMenu::m_button_giveup_obj);
    fields.Add("m_button_close_obj", &AppPauseMenu::m_button_close_obj);
    fields.Add("m_back_obj", &AppPauseMenu::m_back_obj);
}

void AppPauseMenu::Create(AppBattleMenuControl& battle_menu) {
    AppBattlePopupWindowBase::Create(battle_menu);
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // The group's name is the same for each pause menu, so one left from an earlier menu is
    // removed before presses are bound to this object.
    hub.DeleteGroup(BUTTON_GROUP);
    hub.CreateGroup(BUTTON_GROUP, Bind(this, &AppPauseMenu::OnSelButton));
    // The ids serve only the registration. OnSelButton tells the buttons apart by their objects,
    // so a button added here needs its own branch there, or it opens the confirmation for giving
    // up.
    const std::pair<eButtonID, Ref<SceneObject>> buttons[] = {{eButtonID::Return, m_button_close_obj},
                                                              {eButtonID::Setting, m_button_setting_obj},
                                                              {eButtonID::GiveUp, m_button_giveup_obj}};
    for (const auto& [id, object] : buttons) {
        hub.RegistButton(BUTTON_GROUP, ToInt(id), object, AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME,
                         LONG_PRESS_BLURRED);
    }
}

void AppPauseMenu::Initialize() {
    // Before the tutorial is over a battle can only be paused and resumed.
    const bool is_end_tutorial = AppApplicationManager::IsEndTutorial();
    if (m_button_setting_obj) m_button_setting_obj->SetActive(is_end_tutorial);
    if (m_button_giveup_obj) m_button_giveup_obj->SetActive(is_end_tutorial);
}

void AppPauseMenu::DispImmediate() {
    if (m_back_obj) m_back_obj->SetActive(true);
    if (m_button_close_obj) {
        // From here the back key belongs to this menu; HideImmediate and OnDeleted give it back
        // under the same priority id.
        AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::BattleMenu, BUTTON_GROUP,
                                                           m_button_close_obj, false);
    }
}

void AppPauseMenu::HideImmediate() {
    if (m_back_obj) m_back_obj->SetActive(false);
    // Left open, the confirmation would outlast the menu on the screen, and its answer would still
    // reach this object.
    if (m_select_give_up) CloseGiveUpPopup();
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::BattleMenu);
    // The member is emptied before the call, so the callback runs once, and one that it sets for
    // the next hide is not lost.
    if (const Callback callback = std::exchange(m_hide_end_callback, {})) callback();
}

void AppPauseMenu::OnSelButton(AppButtonEvent::stEventInfo info) {
    if (!info.button || !m_battle_menu) return;
    if (info.button == m_button_close_obj) {
        // The back key presses the close button: with the confirmation up, it only closes the confirmation.
        if (m_select_give_up) {
            CloseGiveUpPopup();
        } else {
            m_battle_menu->OnSelBackEnd(this);
        }
    } else if (info.button == m_button_setting_obj) {
        m_battle_menu->OnEventMenu(AppBattleMenuControl::eEventID::ChangeMenu,
                                   AppBattleMenuControl::eMenuID::SettingMenu);
    } else {
        OpenGiveUpPopup();
    }
}

void AppPauseMenu::OpenGiveUpPopup() {
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    // Only a battle that is both training and multi gets its own message. Without a setting this
    // is false, and the general message is shown.
    const bool is_multi_training = setting && setting->m_battle_mode == AppConst::eBattleMode::Training &&
                                   setting->m_battle_type == AppConst::eBattleType::Multi;
    using AppMessageBoxButton::eButtonID;
    AppMessageBox::Show(
        AppLocalize::GetMsg(GIVE_UP_TITLE_TEXT),
        AppLocalize::GetMsg(is_multi_training ? GIVE_UP_MESSAGE_MULTI_TRAINING_TEXT : GIVE_UP_MESSAGE_TEXT),
        std::vector<AppMessageBoxButton::stButtonInfo>{{eButtonID::GiveUp, 1}, {eButtonID::Return, 0}},
        Bind(this, &AppPauseMenu::OnGiveUpSelect), false);
    m_select_give_up = true;
}

void AppPauseMenu::CloseGiveUpPopup() {
    // No handle is stored when the box opens. It is found again through its callback, so this Bind
    // has to name the same object and method as the one in OpenGiveUpPopup.
    AppMessageBox::Hide(AppMessageBox::GetHandle(Bind(this, &AppPauseMenu::OnGiveUpSelect)));
    m_select_give_up = false;
}

void AppPauseMenu::OnGiveUpSelect(AppMessageBoxButton::eButtonID id) {
    if (id == AppMessageBoxButton::eButtonID::GiveUp && m_battle_menu) {
        m_battle_menu->OnEventMenu(AppBattleMenuControl::eEventID::GiveUp, AppBattleMenuControl::eMenuID::BattleMenu);
    }
    // Either answer ends here, after the battle menu has heard of a surrender. This also clears
    // the flag; if it stayed true, the close button would go on closing a confirmation that is
    // gone instead of resuming the battle.
    CloseGiveUpPopup();
}

void AppPauseMenu::OnDeleted() {
    AppBattlePopupWindowBase::OnDeleted();
    // The box's callback is bound to this object, so a confirmation that is still up has to go
    // with it. A waiting m_hide_end_callback is not called on this path.
    if (m_select_give_up) CloseGiveUpPopup();
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::BattleMenu);
}

// The championship's variant

void AppPauseMenuChanpionSip::Describe(Fields<AppPauseMenuChanpionSip>& fields) {
    fields.Inherit<AppPauseMenu>();
    fields.Add("Title", &AppPauseMenuChanpionSip::Title);
    fields.Add("AchievementArea", &AppPauseMenuChanpionSip::AchievementArea);
}

void AppPauseMenuChanpionSip::Create(AppBattleMenuControl& battle_menu) {
    AppPauseMenu::Create(battle_menu);
    const int section_id = AppMenuStatusInfo::Instance().m_championship_info.section_id;
    const auto master = AppMenuChampionshipDataUtility::GetInstance().GetChampionshipMaster(section_id);
    // A section without master data keeps the title that the blueprint gave it.
    if (master && Title) Title->SetText(master->name);

    // A section never fought before has no row yet: its goals are found by its id.
    auto section = AppUserDataHelper::GetUserChampionshipData(section_id);
    if (!section) {
        section = Make<AppDbTable::AppUserChampionshipData>();
        // Only the id is filled in here, and the row goes to the achievement box alone; this
        // method does not save it.
        section->championship_id = section_id;
    }
    m_achievement_box = AppAchievementBoxComponent::Create(AchievementArea);
    if (m_achievement_box) m_achievement_box->Setup(section);
}

void AppPauseMenuChanpionSip::OnDeleted() {
    AppPauseMenu::OnDeleted();
    // The box is a component, so the scene object that carries it is destroyed. The member is
    // cleared in the same step, and a second call finds nothing left to destroy.
    if (m_achievement_box) Destroy(std::exchange(m_achievement_box, nullptr)->GetSceneObject());
}
