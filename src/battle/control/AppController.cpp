/*
 * Gestures enter through the Input methods, which decide which touch holds the pad, record its
 * pull and samples, and raise moves on the AppBattleCommand that the queries read back. The order
 * within a frame matters: Execution advances the charges, the fighters ask their questions, then
 * UpdateInput wipes the moves. A flick, double tap or charge release has to be read before that
 * last step.
 */
#include "battle/control/AppController.h"

#include <algorithm>
#include <cmath>

#include "app/AppUIHelper.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "framework/input/AppInput.h"
#include "framework/util/vqMath.h"
#include "framework/vqSpeedRate.h"
#include "net/realtime/AppNetContainerStatusManager.h"

namespace {

using eCommandID = AppController::eCommandID;
using eCommandMoveId = AppController::eCommandMoveId;

constexpr eCommandID CHARGED_BUTTONS[] = {eCommandID::A, eCommandID::J, eCommandID::S, eCommandID::EX, eCommandID::C};

/// How many of the newest pad samples a jump looks back over, and of the first ones a step.
constexpr int JUMP_SAMPLES = 4;
constexpr int STEP_SAMPLES = 3;

/// A jump needs this share of a full deflection upward over those samples.
constexpr float JUMP_TRAVEL_RATE = 0.7f;

/// A drop's direction must point further down than this.
constexpr float DROP_MIN_DOWN = -0.8f;

// The helper rewrites this copy in place, so the caller's own position stays in screen units;
// InputTapStart stores both forms.
Vector2 Normalized(Vector2 position) {
    AppUIHelper::CalculateNormalizedPosition(position);
    return position;
}

} // namespace

// The flick, jump and drop limits are compared with the x of a unit vector: Cos(65) is about 0.42,
// Cos(30) about 0.87. Only A leaves the command's default charge maximum.
AppController::AppController(int id)
    : m_Id(id),
      m_fMove_LR(vqMath::Cos(60)),
      m_fFlick_LR_d(vqMath::Cos(65)),
      m_fJump_LR(vqMath::Cos(30)),
      m_fDrop_LR(vqMath::Cos(65)) {
    m_command->SetLongPressTimeMax(eCommandID::A, fINPUT_CHARGE_A);
}

// Lifecycle

void AppController::CreateMockInput() {
    if (m_Input) return;
    m_Input = Make<AppInput>(INPUT_TASK_PRIORITY, INPUT_PAUSE_LEVEL);
    m_Input->OnTouchStart = Bind(this, &AppController::InputTapStart);
    m_Input->OnTouch = Bind(this, &AppController::InputMove);
    m_Input->OnTouchEnd = Bind(this, &AppController::InputTapEnd);
    m_Input->OnTap = Bind(this, &AppController::InputTap);
    m_Input->OnFlick = Bind(this, &AppController::InputFlick);
    m_Input->OnPinch = Bind(this, &AppController::InputPinch);
}

void AppController::RemoveMockInput() {
    if (!m_Input) return;
    m_Input->UnRegist();
    m_Input->Dispose();
    m_Input = nullptr;
}

void AppController::Execution() {
    if (!m_command) return;
    for (const eCommandID id : CHARGED_BUTTONS) m_command->SetLongPressTime(id, NextChargeTime(id));
}

// Execution stores the result, so 0 resets the button. Restricting a fully charged button drops
// its charge without raising the release move.
float AppController::NextChargeTime(eCommandID id) {
    if (m_RestrictionCharging.Check(id)) return 0;
    if (m_command->IsOn(id)) {
        const float held = m_command->GetLongPressTime(id) + vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Player);
        // Stopping exactly at the maximum makes the normalized charge exactly 1. For A, 0.59 +
        // 0.033 = 0.623 is cut to 0.6, and 0.6 / 0.6 is 1.
        return std::clamp(held, 0.0f, m_command->GetLongPressTimeMax(id));
    }
    // Let go: a fully charged attack raises its release move, for this one frame.
    if (id == eCommandID::A && m_command->GetLongPressTimeNormalize(id) >= 1)
        m_command->SetCommandMoveOn(eCommandMoveId::ChargeA_Release);
    // With 0 stored, the next Execution finds no full charge, so one release raises the move once.
    return 0;
}

void AppController::UpdateInput() {
    if (m_command) {
        // The gestures raise Move again in every frame in which the pad is held, so the samples last as long as it.
        if (!m_command->IsOnMove()) m_ContinuousInputPad.clear();
        // The samples are handled first, because this wipes the Move flag tested above. Button
        // flags are left alone.
        m_command->MoveClear();
    }
    m_TouchFlag.Clear();
}

// The pad stays with its touch, whose next InputMove raises Move again. Cancel goes only into
// m_InputEvent, so UpdateInput does not clear it.
void AppController::CancelInput() {
    if (m_command) m_command->MoveClear();
    m_TouchFlag.Clear();
    m_InputEvent.flag->On(eInputEventFlag::Cancel);
}

void AppController::Dispose() {
    vqBase::Dispose();
    RemoveMockInput();
    if (m_command) m_command->Dispose();
    m_command = nullptr;
    m_TouchFlag.Dispose();
    m_InputEvent.flag->Dispose();
    m_RestrictionCharging.Dispose();
    m_ContinuousInputPad.clear();
}

// Gestures

void AppController::InputTapStart(int touch_id, Vector2 position, bool bDouble) {
    const bool in_area = AppUIHelper::IsInUIAreaPosition(position);
    const Vector2 point = Normalized(position);
    RaiseTouchFlag(eInputEventFlag::TapStart);
    // A button that is switched off, as the HUD's are until the fight begins, hears no press: its touch may start the
    // pad, unless it lies in the attack and jump buttons' circle, where it cancels this frame's moves instead.
    if (HasPuchButtonAnithing(touch_id)) return;

    // While the pad is held, a second touch neither takes it over nor cancels anything, but it can
    // still raise the double tap.
    if (m_PadId == NO_PAD) {
        const bool off_buttons = Distance(point, m_no_pad_area.XY()) > m_no_pad_area.z;
        // On a very wide screen a touch beside the 16:9 area starts no pad.
        const bool on_area = in_area || AppUIHelper::GetAspectType() != AppUIHelper::eAspectType::ratio_2_1;
        if (off_buttons && on_area) {
            m_PadId = touch_id;
            m_InitTapPosition = point;
            m_TapScreenPosition = position;
            m_ContinuousInputPad.clear();
            AddContinuousInputPad(point);
        } else {
            CancelInput();
        }
    }
    // This follows the possible CancelInput, which would otherwise wipe the double tap.
    if (bDouble && m_command) m_command->SetCommandMoveOn(eCommandMoveId::DoubleTap);
}

void AppController::InputMove(int touch_id, Vector2 position) {
    const Vector2 point = Normalized(position);
    RaiseTouchFlag(eInputEventFlag::Move);
    if (!IsPadTouch(touch_id)) return;
    m_InputPad = point - m_InitTapPosition;
    m_InputEvent.pos = m_InputPad;
    AddContinuousInputPad(point);
    if (m_command) m_command->SetCommandMoveOn(eCommandMoveId::Move);
}

void AppController::InputTap(int /*touch_id*/, float /*tap_time*/, Vector2 /*position*/) {
    RaiseTouchFlag(eInputEventFlag::Tap);
}

void AppController::InputTapEnd(int touch_id, Vector2 /*position*/) {
    RaiseTouchFlag(eInputEventFlag::TapEnd);
    if (!IsPadTouch(touch_id)) return;
    // Once the pad is free, a flick of this touch no longer counts as a move, so it has to be
    // reported before the end. The samples stay until UpdateInput for a step check in this frame.
    m_PadId = NO_PAD;
    m_InputPad = {};
    if (m_command) m_command->SetCommandMoveOff(eCommandMoveId::Move);
}

// The flick's data is recorded for whichever touch made it, but only the pad's touch raises the
// Flick move that drop and step require.
void AppController::InputFlick(int touch_id, float /*flick_time*/, Vector2 position, Vector2 dir, float length) {
    RaiseTouchFlag(eInputEventFlag::Flick);
    m_InputFlick = dir * length;
    m_InputEvent.length = length;
    m_InputEvent.flick = Normalized(position);
    m_InputEvent.dir = dir;
    if (IsPadTouch(touch_id) && m_command) m_command->SetCommandMoveOn(eCommandMoveId::Flick);
}

// The two sets live differently: UpdateInput empties m_TouchFlag, while m_InputEvent's flags
// gather until ClearInputEvent.
void AppController::RaiseTouchFlag(eInputEventFlag flag) {
    m_TouchFlag.On(flag);
    m_InputEvent.flag->On(flag);
}

void AppController::AddContinuousInputPad(Vector2 position) {
    m_ContinuousInputPad.push_back(position);
    // The tenth sample pushes out the first, so in a long hold the front is no longer where the
    // touch began.
    if (m_ContinuousInputPad.size() >= CONTINUOUS_INPUT_COUNT) m_ContinuousInputPad.pop_front();
}

bool AppController::HasPuchButtonAnithing(int touch_id) const {
    if (m_command && m_command->IsUsingTouchID(touch_id) &&
        (m_command->IsTriggerAnithing() || AppBattleUIController::IsPressingButton()))
        return true;
    // Outside a networked battle an open battle menu takes every touch.
    if (AppNetContainerStatusManager::Instance().IsActivateNet()) return false;
    return AppBattleUIController::IsMenuActive();
}

// Queries

bool AppController::CheckButton(eCommandID id, bool bRelease) const {
    if (!m_command) return false;
    const AppBattleCommand& command = *m_command;
    switch (id) {
        case eCommandID::A: return bRelease ? command.IsReleaseA() : command.IsTriggerA();
        case eCommandID::J: return bRelease ? command.IsReleaseJ() : command.IsTriggerJ();
        case eCommandID::S: return bRelease ? command.IsReleaseS() : command.IsTriggerS();
        case eCommandID::EX: return bRelease ? command.IsReleaseEX() : command.IsTriggerEX();
        case eCommandID::C: return bRelease ? command.IsReleaseC() : command.IsTriggerC();
        default: return false;
    }
}

bool AppController::CheckMove(eCommandMoveId id) const {
    if (!m_command) return false;
    switch (id) {
        case eCommandMoveId::Move: return m_command->IsOnMove();
        case eCommandMoveId::Flick: return m_command->IsOnFlick();
        case eCommandMoveId::DoubleTap: return m_command->IsDoubleTap();
        case eCommandMoveId::ChargeA_Release: return m_command->IsReleaseChargeA();
        default: return false;
    }
}

// True only at a full charge: 0.3 of 0.6 seconds gives 0.5, hence false.
bool AppController::IsChargingA() const {
    return m_command && m_command->GetLongPressTimeNormalize(eCommandID::A) >= 1;
}

float AppController::GetTime_ChargeA() const {
    return m_command ? m_command->GetLongPressTime(eCommandID::A) : 0;
}

bool AppController::CheckInputFromUser() const {
    // The computer's id, -50, and the free pad's, -100, both lie below the mouse's -1, so one
    // comparison excludes them.
    return CheckInputPad() && m_PadId >= AppBattleCommand::USER_MOUSE_TOUCH_ID;
}

bool AppController::CheckInputPad_Jump() const {
    const Vector2 travel = GetContiuousInputVector_EndToStart(JUMP_SAMPLES);
    const Vector2 way = travel.Normalized();
    if (way.x > m_fJump_LR || way.x < -m_fJump_LR || way.y <= 0) return false;
    return travel.y / fINPUTMOVE_MAX >= JUMP_TRAVEL_RATE;
}

// A unit x within 0.42 already puts y beyond 0.9 up or down, so the last test mainly rejects
// upward flicks.
bool AppController::CheckInputPad_Drop() const {
    if (!CheckInputFlick()) return false;
    const Vector2 way = m_InputFlick.Normalized();
    if (std::abs(way.x) > m_fDrop_LR) return false;
    return way.y < DROP_MIN_DOWN;
}

bool AppController::CheckInputPad_Step(bool /*bFront*/) const {
    if (!CheckInputFlick()) return false;
    // The way the touch set off, or the flick's own when it did not move before it.
    Vector2 travel = GetContiuousInputVector_StartToEnd(STEP_SAMPLES);
    if (travel.Length() == 0) travel = m_InputFlick;
    const Vector2 way = travel.Normalized();
    // Upward travel must be flatter, which leaves steep ways to the jump. At 45 degrees x is 0.71:
    // too little for 0.87 upward, enough for 0.42 downward.
    const float limit = way.y > 0 ? m_fJump_LR : m_fFlick_LR_d;
    return way.x >= limit || way.x <= -limit;
}

Vector2 AppController::GetContiuousInputVector_EndToStart(int count) const {
    if (m_ContinuousInputPad.empty()) return {};
    // A count outside the queue reaches as far as the queue does, and no further either way.
    const int last = static_cast<int>(m_ContinuousInputPad.size()) - 1;
    // Nine samples and a count of 4 span indices 4 to 8; with two samples, 1 - 4 is raised to 0.
    const int first = std::clamp(last - count, 0, last);
    return m_ContinuousInputPad[last] - m_ContinuousInputPad[first];
}

Vector2 AppController::GetContiuousInputVector_StartToEnd(int count) const {
    if (m_ContinuousInputPad.empty()) return {};
    const int last = static_cast<int>(m_ContinuousInputPad.size()) - 1;
    return m_ContinuousInputPad[std::clamp(count, 0, last)] - m_ContinuousInputPad.front();
}

std::optional<std::vector<Vector2>> AppController::GetContinuousInputVectorArray() const {
    if (m_ContinuousInputPad.empty()) return std::nullopt;
    return std::vector<Vector2>(m_ContinuousInputPad.begin(), m_ContinuousInputPad.end());
}

// Records handed out by GetInputEvent share the flag set and lose their flags too, but keep their
// vectors and length.
void AppController::ClearInputEvent() {
    m_InputEvent.flag->Clear();
    m_InputEvent.pos = m_InputEvent.flick = m_InputEvent.dir = {};
    m_InputEvent.length = 0;
}

// Settings

void AppController::SetFlickCheckTime(float seconds) {
    // Nothing is stored here: without a gesture input the value is dropped, so CreateMockInput has
    // to come first.
    if (m_Input) m_Input->SetFlickCheckTime(seconds);
}

void AppController::SetFlickCheckLength(float length) {
    if (m_Input) m_Input->SetFlickCheckLength(length);
}

void AppController::SetMoveCheckAngle(float degrees) {
    // An angle of 30 here matches the constructor's default Cos(60), as both give 0.5.
    m_fMove_LR = vqMath::Sin(degrees);
}

void AppController::SetFlickCheckAngle(float degrees) {
    m_fFlick_LR_d = vqMath::Cos(degrees);
}

void AppController::SetPadSize(Vector2 size) {
    m_pad_halfwidth = Normalized(size).x * 0.5f;
}

// A full charge ends here without a release move, since NextChargeTime then finds 0. An
// unrestricted button still held charges again from 0.
void AppController::ReSetLongPressTimeAll() {
    if (!m_command) return;
    for (const eCommandID id : CHARGED_BUTTONS) m_command->ReSetLongPressTime(id);
}

void AppController::SetFlagsAsInt(int flags) {
    if (m_command) m_command->SetFlagsAsInt(flags);
}
