// The HUD's display: its panels and marks, what it shows, and how it stands behind the pause menu.

#include <cmath>

#include "app/AppApplicationManager.h"
#include "app/AppUIHelper.h"
#include "app/hierarchy/AppHierarchy.h"
#include "battle/control/AppController.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/flow/hud/AppBattleMenu.h"
#include "battle/flow/hud/AppBattleMenuControl.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/hud/AppCharacterAttachUIObject.h"
#include "battle/flow/hud/AppCharacterScoreObject.h"
#include "battle/flow/hud/AppChargeButtonComponent.h"
#include "battle/flow/hud/AppEXButtonComponent.h"
#include "battle/flow/hud/AppHudProjection.h"
#include "battle/flow/hud/AppInvisibleObject.h"
#include "battle/flow/hud/AppLingOutUIObject.h"
#include "battle/flow/hud/AppMoveCircleUIController.h"
#include "battle/flow/hud/AppRestTimeComponent.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/container/vqList.h"
#include "framework/object/vqResource.h"
#include "framework/object/vqSceneObjectCache.h"
#include "ui/number/AppNumberAnimation.h"
#include "ui/text/AppGraphicStyleComponent.h"

namespace {

// Cached damage numbers are stored and fetched by this tag together with their blueprint path, so
// both sides have to use the same pair.
constexpr int HUD_CACHE_TAG = 3;

/// Far off the screen.
constexpr Vector3 LING_OUT_WAITING_PLACE{0, -10000, 0};

/// The menu button's sprite style in battles against other players.
constexpr int MENU_BUTTON_STYLE_VERSUS = 1;

using eUICategory = AppBattleMenu::eUICategory;

/// The order in which the hide and display steps run the categories again.
constexpr eUICategory MENU_STEP_ORDER[] = {
    eUICategory::UserIcon,  eUICategory::CommandButtons, eUICategory::UserStatus,    eUICategory::RestTime,
    eUICategory::AnalogPad, eUICategory::MenuButton,     eUICategory::CharaInvisible};

// Both overloads accept a null reference and do nothing, so the Show and Hidden methods work with
// a blueprint that lacks some of the elements.
void SetObjectActive(const Ref<Transform>& trans, bool active) {
    if (trans) trans->GetSceneObject()->SetActive(active);
}

void SetObjectActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Gathers the clip players under one object for m_ui_animation_list, the list that
// FreezeAnimations walks. Objects that aren't passed through here during CreateUIObjects keep
// playing during a pause.
void AddAnimations(const Ref<SceneObject>& object, std::vector<Ref<ClipPlayer>>& list) {
    if (!object) return;
    for (const Ref<ClipPlayer>& clips : object->GetComponentsInChildren<ClipPlayer>(true)) list.push_back(clips);
}

} // namespace

// Set-up

void AppBattleMenu::Create(AppBattleMenuControl& battle_menu) {
    m_battle_menu = &battle_menu;
    m_battle_setting = AppBattleManager::GetSetting();
    // No category counts as shown after this. The first DispImmediate therefore brings up just the
    // categories whose Show method has been called since.
    m_is_show.Clear();
    m_is_open_pause_menu = false;

    InitButtonEvent();

    m_team_manager = AppBattleManager::GetTeamManager();
    // TEAM_MAX stands for "no controlled team", as when someone only watches. No controller is
    // fetched then, and AssignSlots hands out the panels without an own team.
    m_control_index = m_team_manager ? m_team_manager->GetControllTeamNo() : AppTeamManager::TEAM_MAX;
    const bool is_controlled = m_control_index < AppTeamManager::TEAM_MAX;
    std::shared_ptr<AppController> controller =
        is_controlled && m_team_manager ? m_team_manager->GetController(m_control_index) : nullptr;
    if (controller && m_move_circle) controller->SetPadSize(m_move_circle->GetBaseSize());
    m_player = m_team_manager ? m_team_manager->GetActiveCharacter(m_control_index) : nullptr;

    // A battle time of zero or less means that there is no limit.
    if (m_rest_time && m_battle_setting && m_battle_setting->m_Time <= 0) m_rest_time->SetInfinity(true);

    m_trigger_clear_command.Clear();
    m_release_clear_command.Clear();
    // Builds the panels and marks before the controller is connected further down.
    // m_battle_setting and m_control_index must be set by now, because the slots are assigned from
    // them.
    CreateUIObjects();

    // The layout by handedness tells the controller where no pad starts, so the controller comes first.
    AppChargeButtonBaseComponent::stFighterInfo fighter;
    if (const std::shared_ptr<AppCharacterBase> character = m_player ? m_player->GetCharacter() : nullptr) {
        fighter = {character->IsOpenAttackHard(), character->IsOpenAttackSp()};
    }
    // The local pointer is empty after the move, so everything below reads m_target_controller.
    m_target_controller = std::move(controller);
    SetupButtonsFromHandednessPosType();

    m_main_camera = AppHierarchy::GetBattleCamera();
    m_main_camera_trans = m_main_camera ? m_main_camera->GetTransform() : nullptr;
    // Runs after the layout step, so the controller is connected to buttons that already stand in
    // their places.
    if (m_target_controller) {
        SetTargetController(m_target_controller, fighter);
    } else if (m_button_ex_compo) {
        // Someone who only watches has no special attack, so the category switch never shows its button.
        m_button_ex_compo->Initialize(fighter);
    }
    if (m_button_menu_obj) m_button_menu_compo = m_button_menu_obj->GetComponent<AppButton>();
    m_is_open_pause_menu = false;
}

void AppBattleMenu::CreateUIObjects() {
    const Ref<SceneObject> user_icon_blueprint =
        vqResource::Load<SceneObject>(USER_ICON_OBJECT_BLUEPRINT_PATH, false, HUD_CACHE_TAG);
    const Ref<SceneObject> score_blueprint =
        vqResource::Load<SceneObject>(SCORE_OBJECT_BLUEPRINT_PATH, false, HUD_CACHE_TAG);
    const Ref<SceneObject> ling_out_blueprint =
        vqResource::Load<SceneObject>(LING_OUT_OBJECT_BLUEPRINT_PATH, false, HUD_CACHE_TAG);
    const Ref<SceneObject> invisible_blueprint =
        vqResource::Load<SceneObject>(INVISIBLEICON_OBJECT_BLUEPRINT_PATH, false, HUD_CACHE_TAG);

    const int count = AppBattleManager::GetActiveTeamCount();
    // Tested before the cast: a count of -1 would turn into a huge size_t and the assign calls
    // below would ask for that many elements.
    if (count < 0) return;
    const size_t n = static_cast<size_t>(count);
    // The three lists get the same length, one entry per active team. SlotOf checks an index
    // against m_status_objects alone, and its callers use the result for
    // m_character_attached_ui_objects too, so these two must always be resized together.
    m_status_objects.assign(n, nullptr);
    m_ling_out_object.assign(n, nullptr);
    m_character_attached_ui_objects.assign(n, nullptr);
    std::vector<Ref<ClipPlayer>> animations;
    animations.reserve(32);

    // There is one own icon for the whole HUD. It waits inactive under the user attribute parent
    // until AssignSlots gives it to the marks of the controlled team.
    Ref<AppBattleUserUIObjectComponent> user_icon;
    if (user_icon_blueprint) {
        const Ref<SceneObject> copy = Clone(user_icon_blueprint);
        user_icon = copy->GetComponent<AppBattleUserUIObjectComponent>();
        copy->GetTransform()->SetParent(m_user_attribute_parent, false);
        copy->GetTransform()->SetLocalScale({1, 1, 1});
        copy->SetActive(false);
        AddAnimations(copy, animations);
    }

    vqList<Ref<ClipPlayer>> mark_animations;
    // Counts down from the last slot to 0, so slot 0's ring-out mark is attached to the parent
    // last. With n = 3 the slots are built in the order 2, 1, 0, and with n = 0 the body never
    // runs.
    for (size_t i = n; i-- > 0;) {
        if (score_blueprint) {
            const Ref<SceneObject> copy = Clone(score_blueprint);
            m_status_objects[i] = copy->GetComponent<AppCharacterScoreObject>();
            if (m_status_objects[i]) {
                // The remainder keeps the index inside the table: if there are more panels than
                // positions, the places are used again from the first one.
                const Vector2 at = SCORE_UI_POSITIONS[i % std::size(SCORE_UI_POSITIONS)];
                m_status_objects[i]->Initialize(m_status_object_parent, {at.x, at.y, 0}, {1, 1, 1});
            }
            AddAnimations(copy, animations);
        }
        if (ling_out_blueprint) {
            const Ref<SceneObject> copy = Clone(ling_out_blueprint);
            copy->GetTransform()->SetParent(m_ling_out_panrent, false);
            // Its first play, as it is made, happens out of sight.
            copy->GetTransform()->SetLocalPosition(LING_OUT_WAITING_PLACE);
            m_ling_out_object[i] = Make<AppLingOutUIObject>(copy);
            AddAnimations(copy, animations);
        }
        // Made even when the blueprint failed to load; the constructor receives the null
        // reference. It also adds the marks' clips to mark_animations, which are copied into the
        // common list after the loop.
        m_character_attached_ui_objects[i] =
            Make<AppCharacterAttachUIObject>(invisible_blueprint, m_loope_parent, mark_animations);
    }
    for (int i = 0; i < mark_animations.GetCount(); ++i) animations.push_back(mark_animations[i]);
    for (const Ref<SceneObject>& button :
         {m_button_j_obj, m_button_s_obj, m_button_a_obj, m_button_ex_obj, m_button_menu_obj, m_button_auto_obj}) {
        AddAnimations(button, animations);
    }

    // Ranked stadium battles count whatever their type, and other modes count when their type is
    // Multi. A Training battle of type Multi therefore gets the versus style.
    const bool is_versus = m_battle_setting && (m_battle_setting->m_battle_mode == AppConst::eBattleMode::RankStadium ||
                                                m_battle_setting->m_battle_type == AppConst::eBattleType::Multi);
    if (is_versus && m_button_menu_obj) {
        if (const Ref<AppImageStyleComponent> style = m_button_menu_obj->GetComponent<AppImageStyleComponent>()) {
            style->SetSpriteStyle(MENU_BUTTON_STYLE_VERSUS);
        }
    }
    m_ui_animation_list = std::move(animations);

    AssignSlots(user_icon);

    // Prepares one damage number in advance, so that the first hit can take it from the cache. It
    // gets its parent here because ShowDamage sets the parent only for numbers it loads itself.
    const Ref<SceneObject> damage = vqResource::Load<SceneObject>(DAMAGE_OBJECT_BLUEPRINT_PATH, true, HUD_CACHE_TAG);
    if (damage) {
        damage->GetTransform()->SetParent(m_user_attribute_parent, false);
        vqSceneObjectCache::Regist(HUD_CACHE_TAG, DAMAGE_OBJECT_BLUEPRINT_PATH, damage);
        damage->SetActive(false);
    }
    m_damage_ui.clear();
    m_damage_ui.reserve(32);
}

// Gives each active team its panel slot, records the slot in the team manager, where SlotOf looks
// it up, and fills the panel and marks. With teams 0 to 3 active and team 2 controlled, team 2
// gets slot 0 and teams 0, 1 and 3 get slots 1, 2 and 3. With no controlled team they get 0, 1, 2
// and 3 in order.
void AppBattleMenu::AssignSlots(const Ref<AppBattleUserUIObjectComponent>& user_icon) {
    if (!m_team_manager || !m_battle_setting) return;
    // The player's own team always has the leftmost panel; the others follow in team order.
    const bool is_controlled = m_control_index < AppTeamManager::TEAM_MAX;
    int count = 0;
    for (int team = 0; team < AppTeamManager::TEAM_MAX; ++team) {
        if (!AppBattleManager::IsActiveTeam(team)) continue;
        int slot = 0;
        if (!is_controlled) {
            // Without an own team, numbering starts at 0, so the old count is used. The other
            // branch uses the raised count, because slot 0 is reserved for the controlled team.
            slot = count++;
        } else if (team != m_control_index) {
            slot = ++count;
        }
        m_team_manager->SetUIRefIndex(team, slot);
        // The index has been stored all the same, but SlotOf applies the same limit and reports no
        // slot for this team.
        if (size_t(slot) >= m_status_objects.size()) continue;

        const AppBattleSetting::stTeamSetting& setting = m_battle_setting->m_TeamSetting[team];
        const Color color = AppUIHelper::GetPlayerColor(team);
        if (const Ref<AppCharacterScoreObject>& panel = m_status_objects[size_t(slot)]) {
            // A negative first id means there is no fighter to picture, so icons and conditions
            // are skipped. Id 0 is a valid one. The panel still gets its team, colour, name and
            // rates.
            if (setting.characterId_1 >= 0) {
                panel->SetIconSprite(AppBattleUIController::GetIconSprite(setting.characterId_1),
                                     AppBattleUIController::GetIconSprite(setting.characterId_2));
                panel->CreateConditions();
                panel->SetConditionOff();
            }
            panel->SetTeamIndex(team);
            panel->SetColor(color);
            panel->SetUserName(setting.player_name);
            panel->SetHPRate(GetHpRate(*m_team_manager, team, 0), true);
            panel->SetHPRate(GetHpRate(*m_team_manager, team, 1), false);
            panel->SetContinueCountFirst();
        }
        if (const auto& marks = m_character_attached_ui_objects[size_t(slot)]) {
            // The own icon first, so that it takes the team's colour with the rest of the marks.
            if (team == m_control_index && user_icon) marks->SetControlledCharacter(user_icon);
            marks->SetColor(color);
        }
    }
}

// Translates a team index into a panel slot. The two differ as soon as the controlled team isn't
// the first active one, so the lists must not be indexed with a team index. The result is empty
// without a team manager, for a negative slot and for one beyond the panels.
std::optional<size_t> AppBattleMenu::SlotOf(int team_index) const {
    if (!m_team_manager) return std::nullopt;
    const int slot = m_team_manager->GetUIRefIndex(team_index);
    if (slot < 0 || size_t(slot) >= m_status_objects.size()) return std::nullopt;
    return size_t(slot);
}

// Each frame

void AppBattleMenu::Execution(float delta_time) {
    if (!m_team_manager) return;
    const float camera_z = m_main_camera_trans ? m_main_camera_trans->GetLocalPosition().z : 0;
    // The lift shrinks with the camera's distance: at a z of -10 the icon is raised by a tenth of
    // USER_ICON_OFFSET_Y. A z of 0, which also stands for a missing camera, takes the full offset
    // and avoids the division by zero.
    const float icon_lift = camera_z == 0 ? USER_ICON_OFFSET_Y : USER_ICON_OFFSET_Y / std::abs(camera_z);

    for (int team = 0; team < AppTeamManager::TEAM_MAX; ++team) {
        if (!AppBattleManager::IsActiveTeam(team)) continue;
        // The active member of the team is treated as main and the other as sub: when member 0 is
        // not active, member 1 becomes main.
        const bool member0_active = m_team_manager->IsActiveCharacter(team, 0);
        const std::shared_ptr<AppPlayer> main = m_team_manager->GetPlayer(team, member0_active ? 0 : 1);
        const std::shared_ptr<AppPlayer> sub = m_team_manager->GetPlayer(team, member0_active ? 1 : 0);
        const std::optional<size_t> slot = SlotOf(team);
        if (!slot || !m_status_objects[*slot]) continue;
        // The panel is updated even when there is no main player, while the marks below need one
        // for their position.
        m_status_objects[*slot]->Execution(team, main, sub, delta_time);
        if (!main) continue;

        // The marks follow the spine bone if the fighter has one, so they move with the animation;
        // otherwise the player's own position serves.
        Vector3 anchor = main->GetLocalPosition();
        if (const std::shared_ptr<AppCharacterBase> fighter = main->GetCharacter()) {
            if (const Ref<SceneObject> spine = fighter->GetBoneTransSpine00()) {
                anchor = spine->GetTransform()->GetPosition();
            }
        }
        const std::optional<Vector3> position = ProjectToHud(anchor, GetTransform());
        // Without a projected position the marks are not updated in this frame.
        if (position && m_character_attached_ui_objects[*slot]) {
            m_character_attached_ui_objects[*slot]->Execution(*main, *position, icon_lift);
        }
    }

    ExecutionOwnCharacter();

    if (m_rest_time && IsShow(eUICategory::RestTime)) {
        if (const std::shared_ptr<AppBattleTime> time = AppBattleManager::GetTimeManager()) {
            // Rounded up, so a second stays on display until it has fully passed: 59.3 shows as 60
            // and 0.2 as 1. Zero is not passed on, and the display keeps its last number.
            const int sec = static_cast<int>(std::ceil(time->GetTime()));
            if (sec > 0) m_rest_time->SetTimeSec(sec);
        }
    }

    // Runs backwards because finished entries are erased on the way: an erase moves only the later
    // entries, which have been visited already. A number without a clip player counts as finished
    // at once.
    for (size_t i = m_damage_ui.size(); i-- > 0;) {
        const auto& [object, clips] = m_damage_ui[i];
        if (clips && clips->IsPlaying()) continue;
        if (object) {
            // A finished number is switched off and returned to the cache, from which ShowDamage
            // takes it for a later hit.
            object->SetActive(false);
            vqSceneObjectCache::Regist(HUD_CACHE_TAG, DAMAGE_OBJECT_BLUEPRINT_PATH, object);
        }
        m_damage_ui.erase(m_damage_ui.begin() + std::ptrdiff_t(i));
    }
}

void AppBattleMenu::PostExecution() {
    if (m_team_manager) ClearTrigger();
}

// What is shown

void AppBattleMenu::ShowUserIcon() {
    // Each Show and Hidden pair below both switches the objects and records the category in
    // m_is_show. HideImmediate and DispImmediate rely on that record, so switching an object
    // without it would be undone at the next menu change.
    SetObjectActive(m_user_attribute_parent, true);
    m_is_show.On(eUICategory::UserIcon);
}
void AppBattleMenu::HiddenUserIcon() {
    SetObjectActive(m_user_attribute_parent, false);
    m_is_show.Off(eUICategory::UserIcon);
}

void AppBattleMenu::ShowCommandButtons() {
    // Two of the buttons are switched through their components, not their scene objects. For the
    // EX button this lets the component keep it out of sight for someone who only watches, as
    // Create sets it up.
    if (m_button_a_compo) m_button_a_compo->SetVisible(true);
    SetObjectActive(m_button_j_obj, true);
    if (m_button_ex_compo) m_button_ex_compo->SetVisible(true);
    SetObjectActive(m_button_auto_obj, true);
    m_is_show.On(eUICategory::CommandButtons);
}
void AppBattleMenu::HiddenCommandButtons() {
    if (m_button_a_compo) m_button_a_compo->SetVisible(false);
    SetObjectActive(m_button_j_obj, false);
    if (m_button_ex_compo) m_button_ex_compo->SetVisible(false);
    SetObjectActive(m_button_auto_obj, false);
    m_is_show.Off(eUICategory::CommandButtons);
}

void AppBattleMenu::ShowUserStatus() {
    SetObjectActive(m_status_object_parent, true);
    m_is_show.On(eUICategory::UserStatus);
}
void AppBattleMenu::HiddenUserStatus() {
    SetObjectActive(m_status_object_parent, false);
    m_is_show.Off(eUICategory::UserStatus);
}

void AppBattleMenu::ShowRestTime() {
    if (m_rest_time) m_rest_time->Show();
    m_is_show.On(eUICategory::RestTime);
}
void AppBattleMenu::HiddenRestTime() {
    if (m_rest_time) m_rest_time->Hide();
    m_is_show.Off(eUICategory::RestTime);
}

void AppBattleMenu::ShowCharaInvisible() {
    SetObjectActive(m_loope_parent, true);
    m_is_show.On(eUICategory::CharaInvisible);
}
void AppBattleMenu::HiddenCharaInvisible() {
    SetObjectActive(m_loope_parent, false);
    m_is_show.Off(eUICategory::CharaInvisible);
}

void AppBattleMenu::ShowAnalogPad() {
    // The circle itself appears with the next touch of the pad.
    if (m_move_circle) m_move_circle->SetEnable(true);
    m_is_show.On(eUICategory::AnalogPad);
}
void AppBattleMenu::HiddenAnalogPad() {
    if (m_move_circle) {
        // Disabling the circle doesn't replace hiding it; one that is on screen at this moment has
        // to be removed as well.
        m_move_circle->SetEnable(false);
        m_move_circle->Hidden();
    }
    m_is_show.Off(eUICategory::AnalogPad);
}

void AppBattleMenu::ShowMenuButton() {
    SetObjectActive(m_button_menu_obj, true);
    m_is_show.On(eUICategory::MenuButton);
}
void AppBattleMenu::HiddenMenuButton() {
    SetObjectActive(m_button_menu_obj, false);
    m_is_show.Off(eUICategory::MenuButton);
}

void AppBattleMenu::ShowToResultWindow() {
    if (!m_button_to_result_obj) return;
    m_button_to_result_obj->SetActive(true);
    m_is_show.On(eUICategory::ToResult);
    // The back key would otherwise still press the menu button while the way to the result is
    // offered.
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Battle);
}
void AppBattleMenu::HiddenToResultWindow() {
    if (!m_button_to_result_obj) return;
    m_button_to_result_obj->SetActive(false);
    m_is_show.Off(eUICategory::ToResult);
    // The press flags are cleared with the button, so a press that was under way doesn't outlive
    // it.
    m_is_pressing_menu_button = false;
    m_is_pressing_button = false;
}

void AppBattleMenu::ShowAutoButton() {
    // Not recorded in m_is_show. The button belongs to the CommandButtons category, so the next
    // ShowCommandButtons or HiddenCommandButtons overrides what is set here.
    SetObjectActive(m_button_auto_obj, true);
}
void AppBattleMenu::HiddenAutoButton() {
    SetObjectActive(m_button_auto_obj, false);
}

void AppBattleMenu::EnableUserIcon() {
    // The Enable and Disable methods change the appearance of objects that stay active, and leave
    // m_is_show alone. A disabled element therefore still counts as shown when the HUD is
    // displayed again.
    if (m_user_attribute_parent)
        AppUIHelper::SetObjectAppearanceActive(m_user_attribute_parent->GetSceneObject(), true, false);
}
void AppBattleMenu::DisableUserIcon() {
    if (m_user_attribute_parent)
        AppUIHelper::SetObjectAppearanceActive(m_user_attribute_parent->GetSceneObject(), false, false);
}
void AppBattleMenu::EnableUserStatus() {
    for (const Ref<AppCharacterScoreObject>& panel : m_status_objects) {
        if (panel) AppUIHelper::SetObjectAppearanceActive(panel->GetSceneObject(), true, false);
    }
}
void AppBattleMenu::DisableUserStatus() {
    for (const Ref<AppCharacterScoreObject>& panel : m_status_objects) {
        if (panel) AppUIHelper::SetObjectAppearanceActive(panel->GetSceneObject(), false, false);
    }
}
void AppBattleMenu::EnableRestTime() {
    if (m_rest_time) AppUIHelper::SetObjectAppearanceActive(m_rest_time->GetSceneObject(), true, false);
}
void AppBattleMenu::DisableRestTime() {
    if (m_rest_time) AppUIHelper::SetObjectAppearanceActive(m_rest_time->GetSceneObject(), false, false);
}
void AppBattleMenu::EnableCharaInvisible() {
    if (m_loope_parent) AppUIHelper::SetObjectAppearanceActive(m_loope_parent->GetSceneObject(), true, false);
}
void AppBattleMenu::DisableCharaInvisible() {
    if (m_loope_parent) AppUIHelper::SetObjectAppearanceActive(m_loope_parent->GetSceneObject(), false, false);
}

// Called with the state m_is_show already holds, as the hide and display steps do, this repeats
// the switching on the objects and leaves the record unchanged. That is what lets those steps read
// the record while they loop over it.
void AppBattleMenu::ApplyCategory(eUICategory category, bool show) {
    switch (category) {
        case eUICategory::UserIcon: show ? ShowUserIcon() : HiddenUserIcon(); break;
        case eUICategory::CommandButtons: show ? ShowCommandButtons() : HiddenCommandButtons(); break;
        case eUICategory::UserStatus: show ? ShowUserStatus() : HiddenUserStatus(); break;
        case eUICategory::RestTime: show ? ShowRestTime() : HiddenRestTime(); break;
        case eUICategory::CharaInvisible: show ? ShowCharaInvisible() : HiddenCharaInvisible(); break;
        case eUICategory::AnalogPad: show ? ShowAnalogPad() : HiddenAnalogPad(); break;
        case eUICategory::MenuButton: show ? ShowMenuButton() : HiddenMenuButton(); break;
        case eUICategory::ToResult: show ? ShowToResultWindow() : HiddenToResultWindow(); break;
    }
}

// Behind the pause menu

void AppBattleMenu::HideImmediate() {
    // What is shown stays visible behind the pop-up.
    for (const eUICategory category : MENU_STEP_ORDER) {
        // Categories that are not shown are switched off once more, in case something else has
        // activated their objects.
        if (!IsShow(category)) ApplyCategory(category, false);
    }
    // While a pop-up is open the back key must not press the HUD's menu button.
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Battle);
}

void AppBattleMenu::DispImmediate() {
    for (const eUICategory category : MENU_STEP_ORDER) {
        if (IsShow(category)) ApplyCategory(category, true);
    }
    // A press that led into the pause menu ends here; OpenPauseMenu sets the menu button's flag
    // and this display clears it.
    m_is_pressing_menu_button = false;
    m_is_pressing_button = false;
    // The result button took the back key away when it appeared, so a display must not give it
    // back while that button is shown. In the tutorial the key is not registered here at all.
    if (!IsShow(eUICategory::ToResult) && !AppBattleManager::IsTutorialNow()) {
        // The back key presses the menu button.
        AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::Battle, MENU_BUTTON_GROUP,
                                                           m_button_menu_obj, false);
    }
}

void AppBattleMenu::OpenPauseMenu() {
    // Turns a second request away while the menu is open, for instance when the application is
    // suspended during a pause.
    if (m_is_open_pause_menu) return;
    if (m_battle_menu) {
        // The control hides the HUD, makes the pause menu current and starts its display within
        // this call. The buttons are locked after it returns.
        m_battle_menu->OnEventMenu(AppBattleMenuControl::eEventID::ChangeMenu,
                                   AppBattleMenuControl::eMenuID::PauseMenu);
    }
    m_is_pressing_menu_button = true;
    m_is_open_pause_menu = true;
    // Animations stop only in a single battle without an active network. ClosePauseMenu uses the
    // same test, so that what was frozen is also thawed.
    if (AppBattleManager::IsSingleBattle() && !AppBattleNetworkManager::IsActiveNet()) FreezeAnimations();
    DisableCommandButtons();
    DisableMenuButton();
    // This also takes AnalogPad out of m_is_show, so a display of the HUD leaves the pad off until
    // ClosePauseMenu shows it again.
    HiddenAnalogPad();
}

// Reached through the control's OnHidePauseMenu, after the pause menu has gone. It reverses the
// steps of OpenPauseMenu and allows the next opening.
void AppBattleMenu::ClosePauseMenu() {
    m_is_open_pause_menu = false;
    if (AppBattleManager::IsSingleBattle() && !AppBattleNetworkManager::IsActiveNet()) ThawAnimations();
    EnableCommandButtons();
    EnableMenuButton();
    ShowAnalogPad();
}

void AppBattleMenu::FreezeAnimations() {
    if (!m_ui_animation_pause_time) m_ui_animation_pause_time.emplace().reserve(32);
    std::vector<stSavedSpeed>& saved = *m_ui_animation_pause_time;
    for (const Ref<ClipPlayer>& clips : m_ui_animation_list) {
        // A player that isn't running is left out, so nothing is recorded for it and its speed
        // stays as it was.
        if (!clips || !clips->IsPlaying()) continue;
        for (ClipPlayer::State& state : clips->GetStates()) {
            // A state that is already recorded must not be recorded again, because its speed is 0
            // by now. With a speed of 1.5, a second entry would hold 0, and ThawAnimations, going
            // through the entries in order, would set 1.5 and then 0, leaving the animation
            // stopped.
            const bool known = std::ranges::any_of(
                saved, [&](const stSavedSpeed& each) { return each.player == clips && each.state == state.name; });
            if (known) continue;
            saved.push_back({clips, state.name, state.speed});
            state.speed = 0;
        }
    }
}

void AppBattleMenu::ThawAnimations() {
    if (!m_ui_animation_pause_time) return;
    for (const stSavedSpeed& each : *m_ui_animation_pause_time) {
        // Players may have been destroyed during the pause. States are looked up by name again,
        // and one that no longer exists is passed over.
        if (!each.player) continue;
        if (ClipPlayer::State* const state = each.player->FindState(each.state)) state->speed = each.speed;
    }
    // Emptied so that the next pause records fresh speeds. The vector itself stays in place and
    // keeps its storage.
    m_ui_animation_pause_time->clear();
}

// The teams

void AppBattleMenu::ChangeActiveCharacter(int team_index) {
    // m_player follows the controlled team whichever team has switched; only the panel below
    // belongs to team_index.
    if (m_team_manager) m_player = m_team_manager->GetActiveCharacter(m_control_index);
    if (const std::optional<size_t> slot = SlotOf(team_index); slot && m_status_objects[*slot]) {
        m_status_objects[*slot]->ChangeActiveCharacter();
    }
}

void AppBattleMenu::HiddenTeamUI(int team_index) {
    const std::optional<size_t> slot = SlotOf(team_index);
    if (!slot) return;
    // Removes both the marks and the panel. DsqTeamUI differs in that the panel stays and changes
    // to its disqualified look.
    if (m_character_attached_ui_objects[*slot]) m_character_attached_ui_objects[*slot]->SetActive(false);
    if (m_status_objects[*slot]) m_status_objects[*slot]->SetActive(false);
}

void AppBattleMenu::DsqTeamUI(int team_index) {
    const std::optional<size_t> slot = SlotOf(team_index);
    if (!slot) return;
    if (m_character_attached_ui_objects[*slot]) m_character_attached_ui_objects[*slot]->SetActive(false);
    if (m_status_objects[*slot]) m_status_objects[*slot]->SetDsq();
}

void AppBattleMenu::ShowTeamIcon(int team_index) {
    const std::optional<size_t> slot = SlotOf(team_index);
    if (slot && m_character_attached_ui_objects[*slot]) m_character_attached_ui_objects[*slot]->SetActive(true);
}

void AppBattleMenu::HiddenTeamIcon(int team_index) {
    const std::optional<size_t> slot = SlotOf(team_index);
    if (slot && m_character_attached_ui_objects[*slot]) m_character_attached_ui_objects[*slot]->SetActive(false);
}

void AppBattleMenu::OnSpecialAttackActivate(int index) {
    const std::optional<size_t> slot = SlotOf(index);
    if (!slot || !m_character_attached_ui_objects[*slot]) return;
    if (const Ref<AppCharacterInvisibleObjectComponent> mark = m_character_attached_ui_objects[*slot]->Invisible) {
        mark->OnSpecialAttackActivate();
    }
}

void AppBattleMenu::RequestCharacterScoreShake(int team_index, float time, float px, float py) {
    const std::optional<size_t> slot = SlotOf(team_index);
    if (slot && m_status_objects[*slot]) m_status_objects[*slot]->StartShake(time, px, py);
}

void AppBattleMenu::UpdateHPRate() {
    for (int team = 0; team < AppTeamManager::TEAM_MAX; ++team) {
        if (AppBattleManager::IsActiveTeam(team)) UpdateHPRate(team);
    }
}

void AppBattleMenu::UpdateHPRate(int index) {
    const std::optional<size_t> slot = SlotOf(index);
    if (slot && m_status_objects[*slot]) m_status_objects[*slot]->UpdateHPRate();
}

void AppBattleMenu::RegistInvisibleObject(Ref<Transform> trans) {
    if (!trans) return;
    // Placed under the common parent of the marks, so the object appears and disappears with the
    // CharaInvisible category. The scale is set again because the new parent may bring a different
    // one.
    trans->SetParent(m_loope_parent, false);
    trans->SetLocalScale({1, 1, 1});
}

Ref<RectTransform> AppBattleMenu::GetStatusObjRect(int team_idx) const {
    const Ref<AppCharacterScoreObject> panel = GetStatusObject(team_idx);
    return panel ? panel->GetBaseRectTrans() : nullptr;
}

// Gives null both for a team without a slot and for a slot whose panel could not be made.
Ref<AppCharacterScoreObject> AppBattleMenu::GetStatusObject(int team_idx) const {
    const std::optional<size_t> slot = SlotOf(team_idx);
    return slot ? m_status_objects[*slot] : nullptr;
}

void AppBattleMenu::ShowLingOut(int /*team_index*/, Vector3 position) {
    if (m_ling_out_object.empty()) return;
    // With every mark still playing, the first one moves to the new place.
    std::shared_ptr<AppLingOutUIObject> mark = m_ling_out_object.front();
    for (const std::shared_ptr<AppLingOutUIObject>& each : m_ling_out_object) {
        if (each && !each->IsActive()) {
            mark = each;
            break;
        }
    }
    const std::optional<Vector3> local = ProjectToHud(position, m_ling_out_panrent);
    if (mark && local) mark->Show(*local);
}

void AppBattleMenu::ShowDamage(int team_index, int damage) {
    // Takes a number from the cache if there is one and loads a new one otherwise, so several hits
    // in quick succession each get their own. A cached number was switched off when it was stored
    // and has to be activated again.
    Ref<SceneObject> number = vqSceneObjectCache::GetSceneObject(HUD_CACHE_TAG, DAMAGE_OBJECT_BLUEPRINT_PATH);
    if (number) {
        number->SetActive(true);
    } else {
        number = vqResource::Load<SceneObject>(DAMAGE_OBJECT_BLUEPRINT_PATH, true, HUD_CACHE_TAG);
        if (!number) return;
        number->GetTransform()->SetParent(m_user_attribute_parent, false);
    }
    // Listed here so that Execution can watch the clip and return the number to the cache when it
    // ends.
    m_damage_ui.emplace_back(number, number->GetComponent<ClipPlayer>());
    if (const Ref<AppNumberAnimation> text = number->GetComponent<AppNumberAnimation>()) text->SetNumber(damage, 0);

    const std::shared_ptr<AppPlayer> player = AppBattleManager::GetActivePlayer(team_index);
    if (!player) return;
    const std::optional<Vector3> at =
        ProjectToHud(player->GetLocalPosition() + AppBattleUIController::DamageOffset, m_user_attribute_parent);
    if (at) number->GetTransform()->SetLocalPosition(*at);
}

// Destruction

void AppBattleMenu::OnDeleted() {
    // The panels' scene objects are destroyed here, while the marks and ring-out marks clean up
    // after themselves in Dispose. Each list is cleared after its objects are released, and SlotOf
    // finds no slot from then on.
    vqScriptBase::OnDeleted();
    m_team_manager = nullptr;
    m_main_camera = nullptr;
    m_main_camera_trans = nullptr;
    m_button_a_obj = m_button_j_obj = m_button_s_obj = m_button_ex_obj = nullptr;
    m_button_menu_obj = m_button_auto_obj = m_button_to_result_obj = nullptr;
    for (const Ref<AppCharacterScoreObject>& panel : m_status_objects) {
        if (panel) Destroy(panel->GetSceneObject());
    }
    m_status_objects.clear();
    for (const auto& marks : m_character_attached_ui_objects) {
        if (marks) marks->Dispose();
    }
    m_character_attached_ui_objects.clear();
    m_is_show.Dispose();
    for (const auto& mark : m_ling_out_object) {
        if (mark) mark->Dispose();
    }
    m_ling_out_object.clear();
    m_ui_animation_list.clear();
    m_ui_animation_pause_time.reset();
    m_trigger_clear_command.Dispose();
    m_release_clear_command.Dispose();
    // The registration lives in the application manager, outside this object, so it has to be
    // withdrawn here or the back key would still refer to the deleted HUD's button.
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Battle);
    m_battle_setting = nullptr;
}
