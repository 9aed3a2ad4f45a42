#pragma once

#include <array>
#include <climits>

#include "base/Array.h"
#include "framework/container/vqDictionary.h"
#include "framework/vqFlag.h"

/// One team's commands in this frame: which buttons are held, pressed or let go, which moves the pad made, how long
/// each button has been held and which touch holds it. The HUD and the touch controller write it for the player, the
/// computer for its teams, in the same way; the fighter reads it.
class AppBattleCommand : public vqBase {
public:
    enum class eCommandID { None, A, J, S, EX, C, Max };
    enum class eCommandMoveId { Move, Flick, DoubleTap, ChargeA_Release, Max };

    static constexpr int NO_TOUCH_ID = INT_MIN;
    static constexpr int REVERT_TOUCH_ID = -100;
    static constexpr int CPU_TOUCH_ID = -50; ///< For the keys that the computer presses.
    static constexpr int USER_MOUSE_TOUCH_ID = -1;

    static constexpr float DEFAULT_CHARGE_TIME_MAX = 1.0f;

    AppBattleCommand();

    // Buttons

    /// Held, and pressed this frame.
    void SetCommandOn(eCommandID id);
    void SetcommandOnOn(eCommandID id) { m_flag_on.On(id); }
    void SetcommandOnTrigger(eCommandID id) { m_flag_trigger.On(id); }
    void SetcommandOnRelease(eCommandID id) { m_flag_release.On(id); }
    void SetCommandOnOff(eCommandID id) { m_flag_on.Off(id); }

    /// No longer held, and let go this frame.
    void SetCommandOff(eCommandID id);

    void TriggerOff(eCommandID id) { m_flag_trigger.Off(id); }
    void ReleaseOff(eCommandID id) { m_flag_release.Off(id); }
    void TriggerClear() { m_flag_trigger.Clear(); }
    void ReleaseClear() { m_flag_release.Clear(); }
    void OnClear() { m_flag_on.Clear(); }

    bool IsOn(eCommandID id) const { return m_flag_on.Check(id); }
    bool IsTriggerA() const { return m_flag_trigger.Check(eCommandID::A); }
    bool IsTriggerJ() const { return m_flag_trigger.Check(eCommandID::J); }
    bool IsTriggerS() const { return m_flag_trigger.Check(eCommandID::S); }
    bool IsTriggerEX() const { return m_flag_trigger.Check(eCommandID::EX); }
    bool IsTriggerC() const { return m_flag_trigger.Check(eCommandID::C); }
    bool IsOnA() const { return m_flag_on.Check(eCommandID::A); }
    bool IsOnJ() const { return m_flag_on.Check(eCommandID::J); }
    bool IsOnS() const { return m_flag_on.Check(eCommandID::S); }
    bool IsOnEX() const { return m_flag_on.Check(eCommandID::EX); }
    bool IsOnC() const { return m_flag_on.Check(eCommandID::C); }
    bool IsReleaseA() const { return m_flag_release.Check(eCommandID::A); }
    bool IsReleaseJ() const { return m_flag_release.Check(eCommandID::J); }
    bool IsReleaseS() const { return m_flag_release.Check(eCommandID::S); }
    bool IsReleaseEX() const { return m_flag_release.Check(eCommandID::EX); }
    bool IsReleaseC() const { return m_flag_release.Check(eCommandID::C); }
    bool IsTriggerAnithing() const { return m_flag_trigger.GetEntity() != 0; }
    bool IsOnAnithing() const { return m_flag_on.GetEntity() != 0; }
    bool IsReleaseAnithing() const { return m_flag_release.GetEntity() != 0; }

    // Moves of the pad

    void SetCommandMoveOn(eCommandMoveId id) { m_flag_move.On(id); }
    void SetCommandMoveOff(eCommandMoveId id) { m_flag_move.Off(id); }
    bool IsOnMove() const { return m_flag_move.Check(eCommandMoveId::Move); }
    bool IsOnFlick() const { return m_flag_move.Check(eCommandMoveId::Flick); }
    bool IsDoubleTap() const { return m_flag_move.Check(eCommandMoveId::DoubleTap); }
    bool IsReleaseChargeA() const { return m_flag_move.Check(eCommandMoveId::ChargeA_Release); }
    void MoveClear() { m_flag_move.Clear(); }

    /// Buttons and moves.
    void ClearAll();

    // How long a button has been held, in seconds; 0 once disposed

    void SetLongPressTime(eCommandID id, float seconds) { SetTime(m_chargetime, id, seconds); }
    float GetLongPressTime(eCommandID id) const { return GetTime(m_chargetime, id); }
    void ReSetLongPressTime(eCommandID id) { SetTime(m_chargetime, id, 0); }
    void SetLongPressTimeMax(eCommandID id, float seconds) { SetTime(m_chargetime_max, id, seconds); }
    float GetLongPressTimeMax(eCommandID id) const { return GetTime(m_chargetime_max, id); }

    /// The time over its maximum, which the controller keeps within 0 to 1.
    float GetLongPressTimeNormalize(eCommandID id) const;

    // Which touch holds which button

    /// Only for the buttons A to C.
    void SetTouchID(eCommandID id, int touch_id) { m_command_touch_id.Item(id, touch_id); }

    /// Whether a button is held by that touch. Asked for NO_TOUCH_ID, whether one is free.
    bool IsUsingTouchID(int touch_id) const;

    void ClearTouchID();

    /// The first four bits of the pressed, held, released and move sets, in bytes 0, 1, 2 and 3.
    int GetFlagsAsInt() const;
    void SetFlagsAsInt(int flags);

    void Dispose() override;

private:
    static constexpr int COMMAND_COUNT = static_cast<int>(eCommandID::Max);

    static float GetTime(const Array<float>& times, eCommandID id);
    static void SetTime(const Array<float>& times, eCommandID id, float seconds);

    vqFlag m_flag_trigger;
    vqFlag m_flag_on;
    vqFlag m_flag_release;
    vqFlag m_flag_move;
    Array<float> m_chargetime = Array<float>(COMMAND_COUNT);
    Array<float> m_chargetime_max = Array<float>(COMMAND_COUNT);
    vqDictionary<eCommandID, int> m_command_touch_id;
};
