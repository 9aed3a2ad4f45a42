/*
 * Flags, hold times and touch ids are stored side by side, and changing one kind does not update
 * the others, so the writers keep them in step. Pressed, released and move flags stay set until
 * they are cleared from outside. Packing carries the four flag sets alone.
 */
#include "battle/core/AppBattleCommand.h"

#include <algorithm>

namespace {

using eCommandID = AppBattleCommand::eCommandID;

constexpr std::array BUTTONS = {eCommandID::A, eCommandID::J, eCommandID::S, eCommandID::EX, eCommandID::C};

constexpr int PACKED_BITS = 0xf;
constexpr int TRIGGER_SHIFT = 0;
constexpr int ON_SHIFT = 8;
constexpr int RELEASE_SHIFT = 16;
constexpr int MOVE_SHIFT = 24;

// An entity of 2 in both the pressed and held sets packs to 0x0202. The highest bit used is 27, so
// the sign bit stays clear.
int Pack(const vqFlag& flags, int shift) {
    return (flags.GetEntity() & PACKED_BITS) << shift;
}

void Unpack(vqFlag& flags, int packed, int shift) {
    flags.SetEntity((packed >> shift) & PACKED_BITS);
}

} // namespace

AppBattleCommand::AppBattleCommand() {
    std::ranges::fill(m_chargetime_max, DEFAULT_CHARGE_TIME_MAX);
    // Each button gets its entry here, so the lookups in IsUsingTouchID find a key; None has no
    // entry.
    for (const eCommandID button : BUTTONS) m_command_touch_id.Add(button, NO_TOUCH_ID);
}

void AppBattleCommand::SetCommandOn(eCommandID id) {
    m_flag_on.On(id);
    m_flag_trigger.On(id);
}

// The pressed flag is not touched, so a press and release in one frame leave both set.
void AppBattleCommand::SetCommandOff(eCommandID id) {
    m_flag_on.Off(id);
    m_flag_release.On(id);
}

void AppBattleCommand::ClearAll() {
    TriggerClear();
    OnClear();
    ReleaseClear();
    MoveClear();
}

float AppBattleCommand::GetLongPressTimeNormalize(eCommandID id) const {
    if (!m_chargetime_max) return 0;
    // The id's maximum must be above 0, as it is the divisor; the check above covers the disposed
    // state.
    return GetLongPressTime(id) / GetLongPressTimeMax(id);
}

bool AppBattleCommand::IsUsingTouchID(int touch_id) const {
    return std::ranges::any_of(BUTTONS, [&](eCommandID button) { return m_command_touch_id[button] == touch_id; });
}

void AppBattleCommand::ClearTouchID() {
    for (const eCommandID button : BUTTONS) SetTouchID(button, NO_TOUCH_ID);
}

int AppBattleCommand::GetFlagsAsInt() const {
    return Pack(m_flag_trigger, TRIGGER_SHIFT) | Pack(m_flag_on, ON_SHIFT) | Pack(m_flag_release, RELEASE_SHIFT) |
           Pack(m_flag_move, MOVE_SHIFT);
}

// All four sets are overwritten, not merged.
void AppBattleCommand::SetFlagsAsInt(int flags) {
    Unpack(m_flag_trigger, flags, TRIGGER_SHIFT);
    Unpack(m_flag_on, flags, ON_SHIFT);
    Unpack(m_flag_release, flags, RELEASE_SHIFT);
    Unpack(m_flag_move, flags, MOVE_SHIFT);
}

void AppBattleCommand::Dispose() {
    m_flag_trigger.Dispose();
    m_flag_on.Dispose();
    m_flag_release.Dispose();
    m_flag_move.Dispose();
    m_chargetime = nullptr;
    m_chargetime_max = nullptr;
}

// With six entries, indices 0 to 5 are read and Max, 6, answers 0.
float AppBattleCommand::GetTime(const Array<float>& times, eCommandID id) {
    const int index = static_cast<int>(id);
    return index >= 0 && index < times.Length() ? times[index] : 0;
}

void AppBattleCommand::SetTime(const Array<float>& times, eCommandID id, float seconds) {
    const int index = static_cast<int>(id);
    if (index >= 0 && index < times.Length()) times[index] = seconds;
}
