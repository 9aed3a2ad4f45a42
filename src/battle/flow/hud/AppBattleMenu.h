#pragma once

#include <memory>

#include "battle/core/AppBattleCommand.h"
#include "battle/flow/hud/AppChargeButtonBaseComponent.h"
#include "engine/math/Vector.h"
#include "framework/object/vqScriptBase.h"
#include "framework/vqFlag.h"
#include "ui/button/AppButtonEvent.h"

class AppButton;
class AppController;
class AppChargeButtonComponent;
class AppEXButtonComponent;
class AppImageStyleComponent;
class AppMoveCircleUIController;
class RectTransform;

/// The battle HUD, on the side of its commands: it turns touches on the attack, jump and special buttons into the
/// controlled team's battle commands for exactly the frame in which they came, works the menu, auto and to-result
/// buttons, mirrors the cluster for left-handed players, and feeds the pad circle and the button gauges.
class AppBattleMenu : public vqScriptBase {
public:
    /// The buttons' priorities within their groups.
    enum class eButtonID { A, J, S, EX, Change, Menu, Auto, ToResult };

    static constexpr int COMMAND_BUTTON_GROUP = 230;
    static constexpr int MENU_BUTTON_GROUP = 231;

    /// How much larger than the distance from attack to jump the circle is in which no pad starts.
    static constexpr float NO_PAD_AREA_SCALE = 1.4f;

    /// The looks of the auto button, in its colour and sprite styles.
    enum eAutoStyle { AUTO_STYLE_OFF, AUTO_STYLE_ON };

    static void Describe(Fields<AppBattleMenu>& fields);

    /// The team that the player controls: its touch controller, and what its active fighter can do. A null controller
    /// means that nobody is controlled; the buttons then change only the HUD's own state.
    void SetTargetController(std::shared_ptr<AppController> controller,
                             AppChargeButtonBaseComponent::stFighterInfo fighter);
    const std::shared_ptr<AppController>& GetTargetController() const { return m_target_controller; }

    // Buttons

    void InitButtonEvent();
    void RegistCommandButton(int gpPri, int buttonPri, Ref<SceneObject> button);
    void OnButtonStateChange(AppButtonEvent::stEventInfo button_info);
    void OnSelButton(AppButtonEvent::stEventInfo button_info);

    void OnPress(AppBattleCommand::eCommandID command, int touch_id);
    void OnOff(AppBattleCommand::eCommandID command);
    void OnRelease(AppBattleCommand::eCommandID command);

    /// After the frame: what the buttons pressed or let go in it is over.
    void ClearTrigger();

    void EnableCommandButtons();
    void DisableCommandButtons();
    void SwitchEnableCommandButtons(bool A, bool J, bool EX, bool Auto, bool command_clear);
    void EnableMenuButton();
    void DisableMenuButton();

    /// Mirrors the buttons for a left hand, and tells where the pad must not start.
    void SetupButtonsFromHandednessPosType();

    /// Every frame, for the fighter that the player controls.
    void ExecutionOwnCharacter();
    void ExecuteEXButton();

    // Queries

    bool IsPressingMenuButton() const { return m_is_pressing_menu_button; }
    bool IsPressingButton() const { return m_is_pressing_button; }

    /// x and y are the centre of the attack button, z the radius, all in the touch area's normalized units.
    Vector3 GetNoPadArea() const { return m_no_pad_area; }

    Ref<RectTransform> GetButtonARect() const { return m_button_a_rect; }
    Ref<Transform> GetButtonAPoint() const { return m_button_a_point; }
    Ref<RectTransform> GetButtonJumpRect() const { return m_button_j_rect; }
    Ref<Transform> GetButtonJumpPoint() const { return m_button_j_point; }
    Ref<RectTransform> GetButtonSPRect() const { return m_button_ex_rect; }
    Ref<Transform> GetButtonSPPoint() const { return m_button_ex_point; }
    Ref<Transform> GetPadMovePoint() const { return m_pad_move_point; }

    Ref<AppChargeButtonComponent> GetButtonA() const { return m_button_a_compo; }
    Ref<AppEXButtonComponent> GetButtonEX() const { return m_button_ex_compo; }

    // Placed in the blueprint.
    Ref<SceneObject> m_button_a_obj;
    Ref<RectTransform> m_button_a_rect;
    Ref<Transform> m_button_a_point;
    Ref<SceneObject> m_button_j_obj;
    Ref<RectTransform> m_button_j_rect;
    Ref<Transform> m_button_j_point;
    Ref<SceneObject> m_button_s_obj;
    Ref<RectTransform> m_button_s_rect;
    Ref<SceneObject> m_button_ex_obj;
    Ref<RectTransform> m_button_ex_rect;
    Ref<Transform> m_button_ex_point;
    Ref<Transform> m_pad_move_point;
    Ref<SceneObject> m_button_menu_obj;
    Ref<SceneObject> m_button_auto_obj;
    Ref<SceneObject> m_button_to_result_obj;
    Ref<AppMoveCircleUIController> m_move_circle;

private:
    using eCommandID = AppBattleCommand::eCommandID;

    /// The command of a command button, or None for the others.
    static eCommandID CommandOf(eButtonID button);

    void SetAutoButtonStyle(bool is_auto);

    /// The controlled team's command; null when nobody is controlled.
    AppBattleCommand* TargetCommand() const;

    std::shared_ptr<AppController> m_target_controller;
    AppChargeButtonBaseComponent::stFighterInfo m_fighter;

    vqFlag m_trigger_clear_command;
    vqFlag m_release_clear_command;
    bool m_is_pressing_menu_button = false;
    bool m_is_pressing_button = false;
    Vector3 m_no_pad_area;

    Ref<AppChargeButtonComponent> m_button_a_compo;
    Ref<AppEXButtonComponent> m_button_ex_compo;
    Ref<AppButton> m_button_menu_compo;
    Ref<AppImageStyleComponent> m_button_auto_image_style_cmp;
};
