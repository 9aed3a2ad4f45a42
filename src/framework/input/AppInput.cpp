/*
 * Follows each touch from press to release and reports what it turns out to be. Once a frame
 * PreExecution reads the fingers, and the mouse only if no usable finger is there; both feed
 * OnTouchDown, OnTouching and OnTouchUp. These keep the touch's start time, flags and recent
 * positions in its TouchContext. A long tap can be reported while the touch is still down, whereas
 * taps and flicks are decided at the release, from the held time and the position log.
 */
#include "framework/input/AppInput.h"

#include "framework/task/vqObjectTaskManager.h"
#include "framework/vqEngine.h"

using vqEngine::vqApplication;
using vqInput::vqMouse;

namespace {

// At 60 frames a second, 6 frames allow just under 0.1 seconds between the starts of the two
// presses.
constexpr float DOUBLE_TAP_FRAMES = 6;
constexpr float DRAG_TIME = 0.18f;

/// A finger that moves less has stood still.
constexpr float STILL_DISTANCE = 1;

} // namespace

void AppInput::TouchContext::Log(Vector2 position, TouchPhase phase) {
    // Only as far back as a flick reaches.
    const auto capacity = static_cast<size_t>(float(vqApplication::GetTargetFrameRate()) * FLICK_TIME);
    // At 60 frames a second the capacity is 13 (60 * 0.22, cut down), so a fourteenth position
    // pushes out the oldest. The log is never empty after this method.
    if (!m_log_drag_pos.empty() && m_log_drag_pos.size() >= capacity) m_log_drag_pos.pop_front();
    m_log_drag_pos.push_back({position, GetCurrentTime(), phase});
}

AppInput::AppInput(int priority, int pause_level) {
    SetPriority(priority);
    SetPauseLv(pause_level);
}

void AppInput::OnConstructed() {
    vqObjectTaskManager::GetInstance().RegistTask(this, GetPriority(), false, "input");
}

void AppInput::Dispose() {
    m_touch_context.fill(TouchContext());
    OnTouchStart = nullptr;
    OnTouch = OnTouchEnd = nullptr;
    OnTap = OnLongTapStart = nullptr;
    OnFlick = nullptr;
    OnPinch = nullptr;
}

void AppInput::PreExecution() {
    if (!ReadTouches()) ReadMouse();
}

float AppInput::GetCurrentTime() {
    return vqEngine::vqTime::GetTime();
}

void AppInput::OnPinching(const Touch& touch1, const Touch& touch2) {
    // Old distance minus new: fingers that go from 100 apart to 80 report 20, and spreading
    // fingers give a negative length.
    OnPinch(Distance(touch1.position - touch1.delta, touch2.position - touch2.delta) -
            Distance(touch1.position, touch2.position));
}

bool AppInput::IsHeldLongerThan(int touch_id, float time) const {
    // Callers choose this id, so it is checked before it becomes an index; only -1, 0 and 1 pass.
    if (touch_id < MOUSE || touch_id >= ENABLE_TOUCH_COUNT) return false;
    const TouchContext& context = m_touch_context[touch_id - MOUSE];
    return context.m_flag.Check(eFlag::On) && context.GetHeldTime() > time;
}

bool AppInput::ReadTouches() {
    bool any = false;
    for (const Touch& touch : vqInput::vqTouch::GetTouches()) {
        // Further fingers do not count as input: if only they are down, the result is false and
        // the mouse is read.
        if (touch.finger_id >= ENABLE_TOUCH_COUNT) continue;
        any = true;
        if (touch.finger_id == 0) m_current_mouse_position = touch.position;

        if (touch.phase == TouchPhase::Began) {
            OnTouchDown(touch.finger_id, touch.position);
        } else if (touch.IsOver()) {
            OnTouchUp(touch.finger_id, touch.position);
        } else {
            OnTouching(touch.finger_id, touch.position, touch.phase);
        }
    }
    return any;
}

void AppInput::ReadMouse() {
    // The handlers ask where the mouse is: where it went down, not where it was the frame before.
    const Vector2 position = vqMouse::GetPosition().XY();
    m_current_mouse_position = position;
    if (vqMouse::IsDown(Button::MouseLeft) || vqMouse::IsDown(Button::MouseRight)) {
        OnTouchDown(MOUSE, position);
    } else if (vqMouse::IsOn(Button::MouseLeft) || vqMouse::IsOn(Button::MouseRight)) {
        OnTouching(MOUSE, position, TouchPhase::Moved);
    } else {
        // Also runs in every frame in which no button is held; OnTouchUp returns at once unless a
        // press is open.
        OnTouchUp(MOUSE, position);
    }
}

void AppInput::OnTouchDown(int touch_id, Vector2 position) {
    TouchContext& context = ContextOf(touch_id);
    context.m_flag.Clear();
    context.m_flag.On(eFlag::On);

    // The second of two quick presses is a double tap, and a third is not.
    context.m_down_delaytime = context.GetHeldTime();
    context.m_bDoubleTap = !context.m_bDoubleTap &&
                           context.m_down_delaytime < DOUBLE_TAP_FRAMES / float(vqApplication::GetTargetFrameRate());

    // Overwritten only now, because the delay above is measured from the previous press.
    context.m_down_time = GetCurrentTime();
    context.m_down_pos = position;
    context.m_log_drag_pos.clear();
    context.Log(position, TouchPhase::Began);
    OnTouchStart(touch_id, position, context.m_bDoubleTap);
}

void AppInput::OnTouching(int touch_id, Vector2 position, TouchPhase phase) {
    TouchContext& context = ContextOf(touch_id);
    if (!context.m_flag.Check(eFlag::On)) return;

    const float held = context.GetHeldTime();
    if (held > DRAG_TIME) {
        // Compared with the last logged position, so this has to come before Log adds the new one.
        const bool still = Distance(position, context.m_log_drag_pos.back().pos) < STILL_DISTANCE;
        // Uses the Drag flag as the last frame left it: the first step past DRAG_TIME starts a
        // drag and cannot also stop it.
        context.m_flag.Set(eFlag::DragStop, still && context.m_flag.Check(eFlag::Drag));
        context.m_flag.On(eFlag::Drag);
    }
    context.Log(position, phase);
    OnTouch(touch_id, position);

    if (!context.m_flag.Check(eFlag::LongTapStart) && OnLongTapStart && held >= LONG_TAP_TIME) {
        OnLongTapStart(touch_id, held, position);
        context.m_flag.On(eFlag::LongTapStart);
    }
}

void AppInput::OnTouchUp(int touch_id, Vector2 position) {
    TouchContext& context = ContextOf(touch_id);
    if (!context.m_flag.Check(eFlag::On)) return;
    if (Distance(position, context.m_log_drag_pos.back().pos) > STILL_DISTANCE)
        context.Log(position, TouchPhase::Ended);
    // Cleared before the handlers run, so IsPassedTapTime and IsPassedFlickTime are false for this
    // touch inside them.
    context.m_flag.Off(eFlag::On);

    const float held = context.GetHeldTime();
    // Asked first, since a quick swipe is also short enough for a tap. With the default limits, a
    // release after 0.2 seconds is a flick if one stretch is long enough, and otherwise a tap.
    const bool flicked = ReportFlick(touch_id);
    if (!flicked && held < TAP_TIME) OnTap(touch_id, held, position);

    if (!OnTouchEnd) return;
    if (!flicked && held >= LONG_TAP_TIME && !context.m_flag.Check(eFlag::LongTapStart))
        OnLongTapStart(touch_id, held, position);
    OnTouchEnd(touch_id, position);
}

bool AppInput::ReportFlick(int touch_id) {
    const TouchContext& context = ContextOf(touch_id);
    if (!OnFlick || context.GetHeldTime() >= m_flick_check_time) return false;

    // The newest stretch that is long enough gives the direction.
    const std::deque<LogPos>& log = context.m_log_drag_pos;
    // OnTouchDown has logged at least one position, so size() - 1 cannot wrap; a single entry has
    // no stretch and gives no flick.
    for (size_t i = log.size() - 1; i > 0; --i) {
        const Vector2 stretch = log[i].pos - log[i - 1].pos;
        // With the default length of 10 and steps of 4, 15 and 3, oldest first, the 3 is passed
        // over and the 15 is reported.
        if (stretch.Length() <= m_flick_check_length) continue;
        OnFlick(touch_id, context.GetHeldTime(), log[i - 1].pos, stretch.Normalized(), stretch.Length());
        return true;
    }
    return false;
}
