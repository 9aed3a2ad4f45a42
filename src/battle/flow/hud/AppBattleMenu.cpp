/*
 * Turns button events into battle commands for the team that the player controls, and keeps the
 * buttons' looks, places and gauges in step. InitButtonEvent registers the buttons with the hub,
 * which reports presses and slide-offs to OnButtonStateChange and clicks to OnSelButton; both
 * write to the target controller's command object. Marks set on the way tell ClearTrigger, run
 * after the frame, which one-frame signals to end. ExecutionOwnCharacter reads the same controller
 * each frame for the pad circle and gauges. Component pointers come from InitButtonEvent, so it
 * has to run before the gauges can show anything.
 */
#include "battle/flow/hud/AppBattleMenu.h"

#include "app/AppUIHelper.h"
#include "app/hierarchy/AppHierarchy.h"
#include "battle/control/AppController.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/flow/hud/AppBattleMenuControl.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/hud/AppChargeButtonComponent.h"
#include "battle/flow/hud/AppEXButtonComponent.h"
#include "battle/flow/hud/AppMoveCircleUIController.h"
#include "battle/flow/hud/AppRestTimeComponent.h"
#include "battle/team/AppPlayer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "schema/AppDataConst.h"
#include "storage/AppLocalDataContainer.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppGraphicStyleComponent.h"

REGISTER_TYPE(AppBattleMenu);

namespace {

using eButtonActionType = AppButtonEvent::eButtonActionType;

/// Whether the pad's touch is a thumb on the screen, and not a finger that keys or a gamepad hold.
bool IsPadTouchOnScreen(const AppController& controller) {
    // The first touch that the controller claims as its pad decides. With no such touch the answer
    // is true, so the caller must itself make sure that there is pad input, as
    // ExecutionOwnCharacter does by asking CheckInputFromUser first.
    for (const Touch& touch : Input::GetTouches()) {
        if (controller.IsPadTouch(touch.finger_id)) return touch.on_screen;
    }
    return true;
}

// Shared by the menu, to-result and auto buttons. The command buttons go through
// RegistCommandButton, which passes a tolerance taken from their size and no press time.
constexpr float MENU_LONG_PRESS_TIME = 0.4f;
constexpr float MENU_LONG_PRESS_BLURRED = 10;

// The commands that ClearTrigger looks at. A command that gets a button but is missing here would
// keep its trigger and release past the frame in which they came.
constexpr AppBattleCommand::eCommandID CLEARED_COMMANDS[] = {
    AppBattleCommand::eCommandID::A, AppBattleCommand::eCommandID::J, AppBattleCommand::eCommandID::S,
    AppBattleCommand::eCommandID::EX};

int ToInt(AppBattleMenu::eButtonID id) {
    return static_cast<int>(id);
}

/// Where the touch area sees the middle of a HUD element, which stands on the top-most canvas.
Vector2 GetNormalizedCenter(Ref<RectTransform> rect) {
    // The rectangle has to be projected with the camera of the canvas that the element stands on;
    // another camera would put the centre elsewhere. CalculateNormalizedPosition then converts the
    // point in place.
    const Ref<Camera> camera = AppHierarchy::GetCanvasCamera(AppHierarchy::eCanvasType::TopMost);
    Vector2 center = rect->GetScreenRect(camera.Get()).Center();
    AppUIHelper::CalculateNormalizedPosition(center);
    return center;
}

} // namespace

// Ties each key to a member. The keys are plain strings that the compiler does not check against
// the members, so renaming a member leaves its key as it was, odd spellings included.
void AppBattleMenu::Describe(Fields<AppBattleMenu>& fields) {
    fields.Add("m_user_attribute_parent", &AppBattleMenu::m_user_attribute_parent);
    fields.Add("m_loope_parent", &AppBattleMenu::m_loope_parent);
    fields.Add("m_status_object_parent", &AppBattleMenu::m_status_object_parent);
    fields.Add("m_ling_out_panrent", &AppBattleMenu::m_ling_out_panrent);
    fields.Add("m_rest_time", &AppBattleMenu::m_rest_time);
    fields.Add("m_button_a_obj", &AppBattleMenu::m_button_a_obj);
    fields.Add("m_button_a_rect", &AppBattleMenu::m_button_a_rect);
    fields.Add("m_button_a_point", &AppBattleMenu::m_button_a_point);
    fields.Add("m_button_j_obj", &AppBattleMenu::m_button_j_obj);
    fields.Add("m_button_j_rect", &AppBattleMenu::m_button_j_rect);
    fields.Add("m_button_j_point", &AppBattleMenu::m_button_j_point);
    fields.Add("m_button_s_obj", &AppBattleMenu::m_button_s_obj);
    fields.Add("m_button_s_rect", &AppBattleMenu::m_button_s_rect);
    fields.Add("m_button_ex_obj", &AppBattleMenu::m_button_ex_obj);
    fields.Add("m_button_ex_rect", &AppBattleMenu::m_button_ex_rect);
    fields.Add("m_button_ex_point", &AppBattleMenu::m_button_ex_point);
    fields.Add("m_pad_move_point", &AppBattleMenu::m_pad_move_point);
    fields.Add("m_button_menu_obj", &AppBattleMenu::m_button_menu_obj);
    fields.Add("m_button_auto_obj", &AppBattleMenu::m_button_auto_obj);
    fields.Add("m_button_to_result_obj", &AppBattleMenu::m_button_to_result_obj);
    fields.Add("m_move_circle", &AppBattleMenu::m_move_circle);
    fields.Add("m_fight_area", &AppBattleMenu::m_fight_area);
}

// Stores both values even while the components are still null; in that case only the Initialize
// calls are skipped. The stored fighter info is also handed to the components' Execution every
// frame.
void AppBattleMenu::SetTargetController(std::shared_ptr<AppController> controller,
                                        AppChargeButtonBaseComponent::stFighterInfo fighter) {
    m_target_controller = std::move(controller);
    m_fighter = fighter;
    if (m_button_a_compo) m_button_a_compo->Initialize(fighter);
    if (m_button_ex_compo) m_button_ex_compo->Initialize(fighter);
}

// The pointer is borrowed from the controller, which may be replaced by SetTargetController.
// Callers fetch it anew each time and keep it no longer than one call.
AppBattleCommand* AppBattleMenu::TargetCommand() const {
    return m_target_controller ? m_target_controller->GetBattleCommand().get() : nullptr;
}

// None is what lets the event handlers take menu, auto and to-result events through the same path
// without touching a battle command.
AppBattleMenu::eCommandID AppBattleMenu::CommandOf(eButtonID button) {
    switch (button) {
        case eButtonID::A: return eCommandID::A;
        case eButtonID::J: return eCommandID::J;
        case eButtonID::S: return eCommandID::S;
        case eButtonID::EX: return eCommandID::EX;
        default: return eCommandID::None;
    }
}

void AppBattleMenu::InitButtonEvent() {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    const auto on_select = Bind(this, &AppBattleMenu::OnSelButton);
    const auto on_state = Bind(this, &AppBattleMenu::OnButtonStateChange);

    // The old group goes before one with the same number is created, so a repeated call starts
    // from a fresh group instead of adding to the earlier one.
    hub.DeleteGroup(MENU_BUTTON_GROUP);
    hub.CreateGroup(MENU_BUTTON_GROUP, on_select, {}, on_state);
    // The eButtonID is passed as the priority and comes back in the event's priority field, where
    // the handlers cast it to eButtonID again. The two must stay the same number.
    hub.RegistButton(MENU_BUTTON_GROUP, ToInt(eButtonID::Menu), m_button_menu_obj, eButtonActionType::ButtonState,
                     MENU_LONG_PRESS_TIME, MENU_LONG_PRESS_BLURRED);

    // Attack and jump take a touch each, so that both can be held with the pad.
    hub.DeleteGroup(COMMAND_BUTTON_GROUP);
    hub.CreateGroup(COMMAND_BUTTON_GROUP, on_select, {}, on_state);
    RegistCommandButton(COMMAND_BUTTON_GROUP, ToInt(eButtonID::A), m_button_a_obj);
    hub.SetMultiInputButtonEnable(COMMAND_BUTTON_GROUP, ToInt(eButtonID::A), true);
    RegistCommandButton(COMMAND_BUTTON_GROUP, ToInt(eButtonID::J), m_button_j_obj);
    hub.SetMultiInputButtonEnable(COMMAND_BUTTON_GROUP, ToInt(eButtonID::J), true);
    RegistCommandButton(COMMAND_BUTTON_GROUP, ToInt(eButtonID::EX), m_button_ex_obj);
    // To-result and auto share the group of the commands, so SetEnableGroup on that group reaches
    // them as well. The menu button has a group of its own and is left alone by it.
    hub.RegistButton(COMMAND_BUTTON_GROUP, ToInt(eButtonID::ToResult), m_button_to_result_obj,
                     eButtonActionType::Button, MENU_LONG_PRESS_TIME, MENU_LONG_PRESS_BLURRED);
    hub.RegistButton(COMMAND_BUTTON_GROUP, ToInt(eButtonID::Auto), m_button_auto_obj, eButtonActionType::ButtonState,
                     MENU_LONG_PRESS_TIME, MENU_LONG_PRESS_BLURRED);

    if (m_button_a_obj) m_button_a_compo = m_button_a_obj->GetComponent<AppChargeButtonComponent>();
    if (m_button_ex_obj) m_button_ex_compo = m_button_ex_obj->GetComponent<AppEXButtonComponent>();
    if (m_button_menu_obj) m_button_menu_compo = m_button_menu_obj->GetComponent<AppButton>();
    if (m_button_auto_obj) m_button_auto_image_style_cmp = m_button_auto_obj->GetComponent<AppImageStyleComponent>();
    // The auto mode lives in AppBattleManager, not here, so the button's look must be fetched from
    // there whenever the buttons are set up.
    SetAutoButtonStyle(AppBattleManager::IsAutoMode());

    m_trigger_clear_command.Clear();
    m_release_clear_command.Clear();
    m_is_pressing_menu_button = false;
    m_is_pressing_button = false;
}

void AppBattleMenu::RegistCommandButton(int gpPri, int buttonPri, Ref<SceneObject> button) {
    // A held finger may wander by as much as the button's own size.
    const Ref<RectTransform> rect = button ? RectTransform::Of(button) : nullptr;
    // The tolerance is the rectangle's width and height: a button of 200 by 150 allows 200 across
    // and 150 up or down. Without a button or a RectTransform it is zero.
    const Vector2 blurred = rect ? rect->GetRect().Size() : Vector2{};
    AppButtonEventManager::Instance().RegistButton(gpPri, buttonPri, button, eButtonActionType::ButtonState, blurred);
}

// Handles the start of a touch and its end away from the button. Clicks are left to OnSelButton,
// because only they count as letting go on the button.
void AppBattleMenu::OnButtonStateChange(AppButtonEvent::stEventInfo button_info) {
    const auto button = static_cast<eButtonID>(button_info.priority);
    // The menu button is known by its object and not by its priority. The null check comes first
    // because an event without a button would otherwise equal a menu button that was never
    // assigned.
    const bool is_menu = button_info.button && button_info.button == m_button_menu_obj;
    const eCommandID command = is_menu ? eCommandID::None : CommandOf(button);

    switch (button_info.button_state) {
        case AppButtonEvent::eButtonState::Press:
            if (command != eCommandID::None) OnPress(command, button_info.touchId);
            if (command == eCommandID::A && m_button_a_compo) m_button_a_compo->OnPush();
            if (command == eCommandID::EX && m_button_ex_compo) m_button_ex_compo->OnPush();
            if (is_menu) m_is_pressing_menu_button = true;
            m_is_pressing_button = true;
            break;
        case AppButtonEvent::eButtonState::Release:
            if (command != eCommandID::None) OnOff(command);
            if (is_menu) m_is_pressing_menu_button = false;
            m_is_pressing_button = false;
            break;
        case AppButtonEvent::eButtonState::Click: break;
    }
}

void AppBattleMenu::OnSelButton(AppButtonEvent::stEventInfo button_info) {
    if (!button_info.button) return;
    // A click ends the press as a release does; the hub reports one or the other. The menu button's own state stays
    // on, since the pause menu that the click opens counts as held.
    m_is_pressing_button = false;
    if (button_info.button == m_button_menu_obj) {
        // A click while the pause menu is open is swallowed; it neither opens the menu again nor
        // closes it.
        if (!m_is_open_pause_menu && m_battle_menu) {
            m_battle_menu->OnEventMenu(AppBattleMenuControl::eEventID::OnMenuButtonSelect,
                                       AppBattleMenuControl::eMenuID::BattleMenu);
        }
        return;
    }

    const auto button = static_cast<eButtonID>(button_info.priority);
    switch (button) {
        case eButtonID::A:
        case eButtonID::J:
        case eButtonID::S:
        case eButtonID::EX: {
            const eCommandID command = CommandOf(button);
            if (command == eCommandID::A && m_button_a_compo) m_button_a_compo->OnRelease();
            if (command == eCommandID::EX && m_button_ex_compo) m_button_ex_compo->OnRelease();
            OnRelease(command);
            // Marks the release so that ClearTrigger ends it after this frame. OnRelease does not
            // set the mark itself, so another caller has to do it too.
            m_release_clear_command.On(command);
            break;
        }
        case eButtonID::ToResult:
            if (m_battle_menu) {
                m_battle_menu->OnEventMenu(AppBattleMenuControl::eEventID::ExitToResult,
                                           AppBattleMenuControl::eMenuID::BattleMenu);
            }
            break;
        case eButtonID::Auto:
            AppBattleManager::SetAutoMode(!AppBattleManager::IsAutoMode());
            // Reads the mode back from the manager rather than reusing the flipped value, so the
            // look follows what the manager really holds.
            SetAutoButtonStyle(AppBattleManager::IsAutoMode());
            break;
        default: break;
    }
}

void AppBattleMenu::SetAutoButtonStyle(bool is_auto) {
    if (!m_button_auto_image_style_cmp) return;
    // One number picks both the colour and the sprite, 0 for off and 1 for on, so the two style
    // lists must keep the same order.
    const int style = is_auto ? AUTO_STYLE_ON : AUTO_STYLE_OFF;
    m_button_auto_image_style_cmp->SetColorStyle(style);
    m_button_auto_image_style_cmp->SetSpriteStyle(style);
}

void AppBattleMenu::OnPress(eCommandID command, int touch_id) {
    if (AppBattleCommand* const target = TargetCommand()) {
        target->SetCommandOn(command);
        target->SetTouchID(command, touch_id);
    }
    m_trigger_clear_command.On(command);
}

// Sets no release mark, unlike the click path in OnSelButton, so ClearTrigger makes no ReleaseOff
// call for it.
void AppBattleMenu::OnOff(eCommandID command) {
    AppBattleCommand* const target = TargetCommand();
    if (!target) return;
    // A finger that slid off: held no longer, but not let go on the button.
    target->SetCommandOnOff(command);
    target->SetTouchID(command, AppBattleCommand::NO_TOUCH_ID);
}

void AppBattleMenu::OnRelease(eCommandID command) {
    AppBattleCommand* const target = TargetCommand();
    if (!target) return;
    target->SetCommandOff(command);
    target->SetTouchID(command, AppBattleCommand::NO_TOUCH_ID);
}

// Ends the one-frame signals. A tap on attack runs like this: the press turns A on and sets the
// trigger mark, and the next call here does TriggerOff; the click turns A off and sets the release
// mark, and the call after it does ReleaseOff. If both fall in one frame, a single call ends both.
// It has to run after the fighters have read the commands, or they would miss the press.
void AppBattleMenu::ClearTrigger() {
    AppBattleCommand* const target = TargetCommand();
    if (!target) return;
    for (const eCommandID command : CLEARED_COMMANDS) {
        if (m_release_clear_command.Check(command)) target->ReleaseOff(command);
        if (m_trigger_clear_command.Check(command)) {
            target->TriggerOff(command);
            // The touch id goes with the trigger, so it can be read only in the frame of the
            // press, even if the finger stays down.
            target->SetTouchID(command, AppBattleCommand::NO_TOUCH_ID);
        }
    }
    m_trigger_clear_command.Clear();
    m_release_clear_command.Clear();
}

// Shuts off input for the whole group, then the single buttons and their looks. It asks for no
// command clear, so a command that is already on is not changed here.
void AppBattleMenu::DisableCommandButtons() {
    AppButtonEventManager::Instance().SetEnableGroup(COMMAND_BUTTON_GROUP, false);
    SwitchEnableCommandButtons(false, false, false, false, false);
}

void AppBattleMenu::EnableCommandButtons() {
    AppButtonEventManager::Instance().SetEnableGroup(COMMAND_BUTTON_GROUP, true);
    SwitchEnableCommandButtons(true, true, true, true, false);
    SetAutoButtonStyle(AppBattleManager::IsAutoMode());
}

// Switches four buttons one by one, both for input and in appearance. With `command_clear`, the
// attack button's flags and all commands of the controlled team are wiped first, so nothing held
// before the switch carries on.
void AppBattleMenu::SwitchEnableCommandButtons(bool A, bool J, bool EX, bool Auto, bool command_clear) {
    if (command_clear) {
        if (m_button_a_compo) m_button_a_compo->FlagClear();
        if (AppBattleCommand* const target = TargetCommand()) target->ClearAll();
    }
    AppButtonStyleEvent& styles = AppButtonEventManager::Instance().ButtonStyleEvent();
    const std::pair<eButtonID, bool> switches[] = {
        {eButtonID::A, A}, {eButtonID::J, J}, {eButtonID::EX, EX}, {eButtonID::Auto, Auto}};
    // Runs parallel to `switches`: entry i of both must mean the same button, or one button would
    // be disabled while another looks so.
    const Ref<SceneObject> objects[] = {m_button_a_obj, m_button_j_obj, m_button_ex_obj, m_button_auto_obj};
    for (size_t i = 0; i < std::size(switches); ++i) {
        const auto [button, enable] = switches[i];
        styles.SetEnableButton(COMMAND_BUTTON_GROUP, ToInt(button), enable);
        AppUIHelper::SetObjectAppearanceActive(objects[i], enable, false);
    }
}

// Works on the button's own AppButton and not on a hub group, so it is independent of the command
// buttons' switches.
void AppBattleMenu::EnableMenuButton() {
    AppUIHelper::SetObjectAppearanceActive(m_button_menu_obj, true, false);
    if (m_button_menu_compo) m_button_menu_compo->SetEnabled(true);
}

void AppBattleMenu::DisableMenuButton() {
    AppUIHelper::SetObjectAppearanceActive(m_button_menu_obj, false, false);
    if (m_button_menu_compo) m_button_menu_compo->SetEnabled(false);
}

// For a left hand this changes the current layout in place, so it must run once per layout: a
// second run would negate the offsets again while the anchors stay. For other settings nothing
// moves, but the no-pad area is still measured.
void AppBattleMenu::SetupButtonsFromHandednessPosType() {
    const auto handedness =
        static_cast<AppDataConst::eHandednessPosType>(AppLocalDataContainer::GetInstance().GetHandednessPosType());
    if (handedness == AppDataConst::eHandednessPosType::Left) {
        const std::pair<Ref<SceneObject>, Vector2> mirrored[] = {{m_button_a_obj, {0, 0}},
                                                                 {m_button_j_obj, {0, 0}},
                                                                 {m_button_ex_obj, {0, 0}},
                                                                 {m_button_menu_obj, {0, 1}},
                                                                 {m_button_auto_obj, {1, 1}}};
        for (const auto& [object, anchor] : mirrored) {
            const Ref<RectTransform> rect = object ? RectTransform::Of(object) : nullptr;
            if (!rect) continue;
            // Taken before the anchors change, so that the authored offset is what gets negated. A
            // button at x = -200 from the right edge ends at x = 200 from the left one, at the
            // same height.
            const float x = rect->GetAnchoredPosition().x;
            rect->SetAnchors(anchor, anchor);
            rect->SetAnchoredPosition({-x, rect->GetAnchoredPosition().y});
        }
        // The fight area moves over to the side that the buttons left.
        if (m_fight_area) {
            const Vector2 anchor = m_fight_area->GetAnchorMin();
            const Vector2 pivot = m_fight_area->GetPivot();
            const float x = m_fight_area->GetAnchoredPosition().x;
            // Mirrors anchor, pivot and offset together. An area with anchor 0, pivot 0 and x = 40
            // gets anchor 1, pivot 1 and x = -40, and so keeps its gap of 40, now to the right
            // edge. With the old pivot it would extend out past that edge. Only the minimum anchor
            // is read and used for both ends, so the area must be anchored at a point.
            m_fight_area->SetAnchors({1 - anchor.x, anchor.y}, {1 - anchor.x, anchor.y});
            m_fight_area->SetPivot({1 - pivot.x, pivot.y});
            m_fight_area->SetAnchoredPosition({-x, m_fight_area->GetAnchoredPosition().y});
        }
    }

    const Ref<RectTransform> a_rect = m_button_a_obj ? RectTransform::Of(m_button_a_obj) : nullptr;
    const Ref<RectTransform> j_rect = m_button_j_obj ? RectTransform::Of(m_button_j_obj) : nullptr;
    if (!a_rect || !j_rect) return;
    // Measured after the mirroring, since the screen rectangles give the buttons' present places.
    // If either button is missing, the method has already returned and the earlier area stays.
    const Vector2 a = GetNormalizedCenter(a_rect);
    const Vector2 j = GetNormalizedCenter(j_rect);
    // With attack at (0.8, 0.2) and jump at (0.8, 0.5) the distance is 0.3 and the radius 0.42, so
    // the circle around attack takes in the centre of jump with some room to spare.
    m_no_pad_area = {a.x, a.y, (a - j).Length() * NO_PAD_AREA_SCALE};
    // The area reaches a controller from here only if one is already set, so SetTargetController
    // belongs before this call.
    if (m_target_controller) m_target_controller->SetNoPadArea(m_no_pad_area);
}

void AppBattleMenu::ExecutionOwnCharacter() {
    AppBattleCommand* const target = TargetCommand();
    if (!target) return;

    // The circle stands under the player's own thumb only: not under the computer's pull in auto mode, nor on the
    // stage under the finger that the keys or a gamepad hold, where no thumb hides it.
    if (m_move_circle) {
        // The controller needs no null check here, because TargetCommand returned a command and
        // can do so only with a controller.
        if (m_target_controller->CheckInputFromUser() && IsPadTouchOnScreen(*m_target_controller)) {
            m_move_circle->UpdatePosition(m_target_controller->GetTapScreenPosition(),
                                          m_target_controller->GetInputPadVector());
        } else {
            m_move_circle->Hidden();
        }
    }
    ExecuteEXButton();

    if (m_button_a_compo) {
        // Set before Execution, so that the component runs with this frame's charge and not the
        // last one's.
        m_button_a_compo->SetGaugeRate(target->GetLongPressTimeNormalize(eCommandID::A));
        m_button_a_compo->Execution(m_fighter);
    }

    // Beaten in a battle against others who fight on: the player may leave for the result.
    const std::shared_ptr<AppCharacterBase> fighter = m_player ? m_player->GetCharacter() : nullptr;
    // The ToResult bit keeps the request from being repeated each frame once the window is shown.
    // With four teams, a beaten player is offered the exit while two or three others still live,
    // but not when one is left, as the battle is then decided.
    if (fighter && fighter->IsLose() && !m_is_show.Check(eUICategory::ToResult) && AppBattleManager::IsMultiBattle() &&
        AppBattleManager::GetLiveTeamCount() >= 2) {
        AppBattleUIController::ShowToResultWindow();
    }
}

void AppBattleMenu::ExecuteEXButton() {
    if (!m_button_ex_compo) return;
    if (const std::shared_ptr<AppCharacterBase> fighter = m_player ? m_player->GetCharacter() : nullptr) {
        // The fighter's own check decides when the gauge is full; the cooldown timer is read only
        // while the attack is not available. Without a character the gauge keeps its last rate,
        // and the component still runs.
        const float rate = fighter->IsRequestSpecialAttackOk()
                               ? 1.0f
                               : fighter->GetNormalizedTimeParam(AppCharacterBase::eTimer::CoolTime_Sp);
        m_button_ex_compo->SetGaugeRate(rate);
    }
    m_button_ex_compo->Execution(m_fighter);
}
