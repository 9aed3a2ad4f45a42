#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/core/AppBattleCommand.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/flow/hud/AppBattleMenuInterface.h"
#include "battle/flow/hud/AppChargeButtonBaseComponent.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/math/Vector.h"
#include "framework/object/vqScriptBase.h"
#include "framework/vqFlag.h"
#include "ui/button/AppButtonEvent.h"

class AppBattleMenuControl;
class AppBattleUserUIObjectComponent;
class AppButton;
class AppCharacterAttachUIObject;
class AppCharacterScoreObject;
class AppController;
class AppChargeButtonComponent;
class AppEXButtonComponent;
class AppImageStyleComponent;
class AppLingOutUIObject;
class AppMoveCircleUIController;
class AppPlayer;
class AppRestTimeComponent;
class AppTeamManager;
class Camera;
class RectTransform;

/// The battle HUD. On the side of its display it builds a status panel, the fighter-attached marks and a ring-out mark
/// for every team, keeps them on their fighters each frame, shows the time left, and switches the HUD's elements as
/// the battle flow asks; while the pause menu is open it freezes its own clips in a battle against the computer.
///
/// On the side of its commands it turns touches on the attack, jump and special buttons into the controlled team's
/// battle commands for exactly the frame in which they came, works the menu, auto and to-result buttons, mirrors the
/// cluster for left-handed players, and feeds the pad circle and the button gauges.
class AppBattleMenu : public vqScriptBase, public AppBattleMenuInterface {
public:
    static constexpr char SCORE_OBJECT_BLUEPRINT_PATH[] = "Blueprints/Battle/ScoreObject";
    static constexpr char USER_ICON_OBJECT_BLUEPRINT_PATH[] = "Blueprints/Battle/UserUIObject";
    static constexpr char DAMAGE_OBJECT_BLUEPRINT_PATH[] = "Blueprints/Battle/DamageText";
    static constexpr char LING_OUT_OBJECT_BLUEPRINT_PATH[] = "Blueprints/Battle/LingOut";
    static constexpr char INVISIBLEICON_OBJECT_BLUEPRINT_PATH[] = "Blueprints/Battle/InvisibleIcon";
    static constexpr char STATUS_ICON_SPRITE_ATLAS_PATH[] = "Sprite/Battle/Icon";
    static constexpr float USER_ICON_OFFSET_Y = 5000.0f;

    /// The anchored places of the panels by slot, 468 apart.
    static constexpr Vector2 SCORE_UI_POSITIONS[] = {{-675, -89}, {-207, -89}, {261, -89}, {729, -89}};

    /// The bits of what is shown.
    enum class eUICategory {
        UserIcon,
        CommandButtons,
        UserStatus,
        RestTime,
        CharaInvisible,
        AnalogPad,
        MenuButton,
        ToResult
    };

    enum class eStatusIcon {
        None = -1,
        Buff_Attack,
        Buff_Defence,
        Buff_Special,
        Buff_SpCoolTime,
        Buff_JumpNum,
        Buff_JumpHeight,
        Buff_MoveSpeed,
        Debuff_Attack,
        Debuff_Defence,
        Debuff_Special,
        Debuff_SpCoolTime,
        Debuff_JumpNum,
        Debuff_JumpHeight,
        Debuff_MoveSpeed,
        _MAX
    };

    /// The buttons' priorities within their groups.
    enum class eButtonID { A, J, S, EX, Change, Menu, Auto, ToResult };

    static constexpr int COMMAND_BUTTON_GROUP = 230;
    static constexpr int MENU_BUTTON_GROUP = 231;

    /// How much larger than the distance from attack to jump the circle is in which no pad starts.
    static constexpr float NO_PAD_AREA_SCALE = 1.4f;

    /// The looks of the auto button, in its colour and sprite styles.
    enum eAutoStyle { AUTO_STYLE_OFF, AUTO_STYLE_ON };

    static void Describe(Fields<AppBattleMenu>& fields);

    // As a menu of the battle menu control

    void Create(AppBattleMenuControl& battle_menu) override;
    void Initialize() override {}
    void AnimationHide() override { HideImmediate(); }
    void HideImmediate() override;
    void AnimationDisp() override { DispImmediate(); }
    void DispImmediate() override;

    void Execution(float delta_time);
    void PostExecution();
    void OpenPauseMenu();
    void ClosePauseMenu();
    bool IsOpenPauseMenu() const { return m_is_open_pause_menu; }

    // What is shown

    void ShowUserIcon();
    void HiddenUserIcon();
    void ShowCommandButtons();
    void HiddenCommandButtons();
    void ShowUserStatus();
    void HiddenUserStatus();
    void ShowRestTime();
    void HiddenRestTime();
    void ShowCharaInvisible();
    void HiddenCharaInvisible();
    void ShowAnalogPad();
    void HiddenAnalogPad();
    void ShowMenuButton();
    void HiddenMenuButton();
    void ShowToResultWindow();
    void HiddenToResultWindow();
    void ShowAutoButton();
    void HiddenAutoButton();
    bool IsAnalogPadShow() const { return m_is_show.Check(eUICategory::AnalogPad); }
    bool IsShow(eUICategory category) const { return m_is_show.Check(category); }
    void EnableUserIcon();
    void DisableUserIcon();
    void EnableUserStatus();
    void DisableUserStatus();
    void EnableRestTime();
    void DisableRestTime();
    void EnableCharaInvisible();
    void DisableCharaInvisible();

    // The teams

    void ChangeActiveCharacter(int team_index);
    void HiddenTeamUI(int team_index);
    void DsqTeamUI(int team_index);
    void ShowTeamIcon(int team_index);
    void HiddenTeamIcon(int team_index);
    void OnSpecialAttackActivate(int index);
    void RequestCharacterScoreShake(int team_index, float time, float px, float py);
    void UpdateHPRate();
    void UpdateHPRate(int index);
    void ShowLingOut(int team_index, Vector3 position);
    void ShowDamage(int team_index, int damage);
    void RegistInvisibleObject(Ref<Transform> trans);
    Ref<Transform> GetLoopeParent() const { return m_loope_parent; }
    Ref<RectTransform> GetStatusObjRect(int team_idx) const;
    Ref<AppCharacterScoreObject> GetStatusObject(int team_idx) const;
    const std::vector<std::shared_ptr<AppLingOutUIObject>>& GetLingOutObjects() const { return m_ling_out_object; }
    Ref<AppRestTimeComponent> GetRestTime() const { return m_rest_time; }
    /// The part of the screen that the HUD leaves to the fight, on the side away from the buttons; null when the
    /// blueprint marks none.
    Ref<RectTransform> GetFightArea() const { return m_fight_area; }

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
    Ref<Transform> m_user_attribute_parent;
    Ref<Transform> m_loope_parent;
    Ref<Transform> m_status_object_parent;
    Ref<Transform> m_ling_out_panrent;
    Ref<AppRestTimeComponent> m_rest_time;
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
    Ref<RectTransform> m_fight_area;
    Ref<AppMoveCircleUIController> m_move_circle;

protected:
    void OnDeleted() override;

private:
    using eCommandID = AppBattleCommand::eCommandID;

    void CreateUIObjects();
    void AssignSlots(const Ref<AppBattleUserUIObjectComponent>& user_icon);

    /// The slot of the team's panel and marks, when the team has them.
    std::optional<size_t> SlotOf(int team_index) const;

    /// Runs a category's show or hide again: the order in which the menu steps switch them.
    void ApplyCategory(eUICategory category, bool show);
    void FreezeAnimations();
    void ThawAnimations();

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

    // The display side
    Ref<AppBattleMenuControl> m_battle_menu;
    std::shared_ptr<AppTeamManager> m_team_manager;
    std::vector<Ref<AppCharacterScoreObject>> m_status_objects;
    int m_control_index = 0;
    std::shared_ptr<AppPlayer> m_player;
    bool m_is_open_pause_menu = false;
    vqFlag m_is_show;
    std::vector<std::pair<Ref<SceneObject>, Ref<ClipPlayer>>> m_damage_ui;
    std::vector<std::shared_ptr<AppLingOutUIObject>> m_ling_out_object;
    std::vector<Ref<ClipPlayer>> m_ui_animation_list;
    /// A clip's speed from before the pause.
    struct stSavedSpeed {
        Ref<ClipPlayer> player;
        std::string state;
        float speed = 1;
    };
    std::optional<std::vector<stSavedSpeed>> m_ui_animation_pause_time;
    std::vector<std::shared_ptr<AppCharacterAttachUIObject>> m_character_attached_ui_objects;
    std::shared_ptr<AppBattleSetting> m_battle_setting;
    Ref<Camera> m_main_camera;
    Ref<Transform> m_main_camera_trans;
};
