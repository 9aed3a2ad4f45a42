#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "battle/core/AppBattleCommand.h"
#include "engine/math/Vector.h"
#include "framework/vqFlag.h"

class AppInput;

/// Turns one team's touches into its commands. The controller of the team that this client plays listens to the
/// gestures itself; the computer brain steers the others, and the player's auto mode, through the same entry points
/// with the computer's touch id. It keeps a virtual pad (the touch that starts away from the buttons), the pad's pull
/// from where that touch went down, the last flick and the pad's recent positions, and it advances the buttons'
/// charge every frame. Every position it keeps is in the touch area's normalized units.
class AppController : public vqBase {
public:
    using eCommandID = AppBattleCommand::eCommandID;
    using eCommandMoveId = AppBattleCommand::eCommandMoveId;

    /// What happened to the touches in a frame.
    enum class eInputEventFlag { Cancel, Move, TapStart, Tap, TapEnd, Flick, Max };

    /// This frame's touches, as one record.
    struct stInputEvent {
        std::shared_ptr<vqFlag> flag = std::make_shared<vqFlag>();
        Vector2 pos;    ///< The pad's pull.
        Vector2 flick;  ///< Where the last flick was.
        Vector2 dir;    ///< Its direction.
        float length{}; ///< And its length.
    };

    /// The pad keeps one sample fewer than this.
    static constexpr int CONTINUOUS_INPUT_COUNT = 10;
    static constexpr int RECEIVE_EVENT_MAX = 10;

    /// Less pull than this is no movement.
    static constexpr float fINPUTMOVE_MIN = 0.009f;

    /// The pull of a full deflection.
    static constexpr float fINPUTMOVE_MAX = 0.092f;

    /// Seconds for a full charge of the attack button.
    static constexpr float fINPUT_CHARGE_A = 0.6f;

    /// The gesture input's place in the frame: before the battle, and still running in the battle's pauses.
    static constexpr int INPUT_TASK_PRIORITY = 10;
    static constexpr int INPUT_PAUSE_LEVEL = 11;

    /// `id` is the team's index.
    explicit AppController(int id);

    int GetId() const { return m_Id; }

    // Lifecycle

    /// Lets the player's own touches in, once.
    void CreateMockInput();
    void RemoveMockInput();
    bool HasMockInput() const { return m_Input != nullptr; }

    /// Before the fighters' steps: the buttons' charge.
    void Execution();

    /// After the fighters' steps: what was only for this frame is over.
    void UpdateInput();

    /// Forgets this frame's moves, for a member that this client stops playing.
    void CancelInput();

    void Dispose() override;

    // What the gestures report, in screen positions; the computer passes its own touch id

    void InputTapStart(int touch_id, Vector2 position, bool bDouble);
    void InputMove(int touch_id, Vector2 position);
    void InputTap(int touch_id, float tap_time, Vector2 position);
    void InputTapEnd(int touch_id, Vector2 position);
    void InputFlick(int touch_id, float flick_time, Vector2 position, Vector2 dir, float length);

    /// Pinches steer nothing in a battle.
    void InputPinch(float /*length*/) {}

    // Buttons: with `bRelease`, let go in this frame, else pressed in it

    bool CheckInputAttackButton(bool bRelease) const { return CheckButton(eCommandID::A, bRelease); }
    bool CheckInputJumpButton(bool bRelease) const { return CheckButton(eCommandID::J, bRelease); }
    bool CheckInputSupportButton(bool bRelease) const { return CheckButton(eCommandID::S, bRelease); }
    bool CheckInputEXButton(bool bRelease) const { return CheckButton(eCommandID::EX, bRelease); }
    bool CheckInputCButton(bool bRelease) const { return CheckButton(eCommandID::C, bRelease); }

    /// A fully charged attack was let go.
    bool CheckChargeAttackButton() const { return CheckMove(eCommandMoveId::ChargeA_Release); }
    bool IsChargingA() const;
    float GetTime_ChargeA() const;

    // The pad

    bool CheckInputPad() const { return CheckMove(eCommandMoveId::Move); }
    bool CheckInputFlick() const { return CheckMove(eCommandMoveId::Flick); }

    /// The pad moves under a finger or the mouse, not under the computer.
    bool CheckInputFromUser() const;
    /// Whether that touch holds the pad.
    bool IsPadTouch(int touch_id) const { return m_PadId != NO_PAD && touch_id == m_PadId; }

    /// The pad went up fast enough over its last samples.
    bool CheckInputPad_Jump() const;

    /// A flick nearly straight down, to drop through a floor.
    bool CheckInputPad_Drop() const;

    /// A flick to the side. The fighter compares its way with its facing, so `bFront` changes nothing.
    bool CheckInputPad_Step(bool bFront) const;

    Vector2 GetInputPadVector() const { return m_InputPad; }
    void SetInputPadVector(Vector2 vector) { m_InputPad = vector; }
    Vector2 GetInputFlickVector() const { return m_InputFlick; }
    void SetInputFlickVector(Vector2 vector) { m_InputFlick = vector; }
    Vector2 GetTapPosition() const { return m_InitTapPosition; }
    Vector2 GetTapScreenPosition() const { return m_TapScreenPosition; }

    /// The pad's travel over its last `count` samples.
    Vector2 GetContiuousInputVector_EndToStart(int count) const;

    /// The pad's travel over the first `count` samples of its touch.
    Vector2 GetContiuousInputVector_StartToEnd(int count) const;

    /// Oldest first; none while the pad is not held.
    std::optional<std::vector<Vector2>> GetContinuousInputVectorArray() const;

    // This frame's touches

    bool IsTapStart() const { return m_TouchFlag.Check(eInputEventFlag::TapStart); }
    bool IsTapping() const { return m_TouchFlag.Check(eInputEventFlag::Tap); }
    bool IsTapMove() const { return m_TouchFlag.Check(eInputEventFlag::Move); }
    bool IsFlick() const { return m_TouchFlag.Check(eInputEventFlag::Flick); }

    /// Its flags stay shared with the controller's.
    stInputEvent GetInputEvent() const { return m_InputEvent; }
    void ClearInputEvent();

    // Settings

    void SetFlickCheckTime(float seconds);
    void SetFlickCheckLength(float length);

    /// Takes the sine of the angle.
    void SetMoveCheckAngle(float degrees);
    float GetMoveCheckAngle() const { return m_fMove_LR; }

    /// Takes the cosine of the angle.
    void SetFlickCheckAngle(float degrees);
    float GetFlickCheckAngle() const { return m_fFlick_LR_d; }

    /// `size` in screen units.
    void SetPadSize(Vector2 size);

    /// x and y are the centre and z the radius of the circle in which no pad starts, in normalized units.
    void SetNoPadArea(Vector3 area) { m_no_pad_area = area; }
    Vector3 GetNoPadArea() const { return m_no_pad_area; }

    /// A restricted button does not charge.
    void SetRestrictionCharging(eCommandID id, bool restrict) { m_RestrictionCharging.Set(id, restrict); }
    void ReSetLongPressTimeAll();

    // The command

    /// Null once disposed.
    const std::shared_ptr<AppBattleCommand>& GetBattleCommand() const { return m_command; }
    int GetFlagsAsInt() const { return m_command ? m_command->GetFlagsAsInt() : 0; }
    void SetFlagsAsInt(int flags);

    /// Whether the touch belongs to the HUD rather than to the pad.
    bool HasPuchButtonAnithing(int touch_id) const;

private:
    static constexpr int NO_PAD = AppBattleCommand::REVERT_TOUCH_ID;

    bool CheckButton(eCommandID id, bool bRelease) const;
    bool CheckMove(eCommandMoveId id) const;
    void RaiseTouchFlag(eInputEventFlag flag);
    void AddContinuousInputPad(Vector2 position);

    /// The charge of one button in this frame.
    float NextChargeTime(eCommandID id);

    int m_Id;
    std::shared_ptr<AppInput> m_Input;
    std::shared_ptr<AppBattleCommand> m_command = std::make_shared<AppBattleCommand>();

    int m_PadId = NO_PAD;
    Vector2 m_InitTapPosition;
    Vector2 m_InputPad;
    Vector2 m_InputFlick;
    vqFlag m_TouchFlag;
    Vector2 m_TapScreenPosition;
    std::deque<Vector2> m_ContinuousInputPad;
    stInputEvent m_InputEvent;

    /// Half the pad's width, in normalized units.
    float m_pad_halfwidth = 150;
    Vector3 m_no_pad_area;

    /// The fighter's dash needs this much of the pad's pull to the side.
    float m_fMove_LR;

    /// How far from level a downward or level flick may go and still step.
    float m_fFlick_LR_d;

    /// How far from straight up a jump may lean, and an upward step from level.
    float m_fJump_LR;

    /// How far from straight down a drop may lean.
    float m_fDrop_LR;

    vqFlag m_RestrictionCharging;
};
