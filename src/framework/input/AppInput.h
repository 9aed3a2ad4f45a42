/*
 * Holds what gesture detection has to remember between frames, and the delegates through which its
 * results leave. A TouchContext outlives its touch: the next press with the same id needs the old
 * start time and double-tap state to judge itself. Users set the handlers and may tune the flick
 * limits, while the reading methods stay private and are driven by PreExecution.
 */
#pragma once

#include <array>
#include <deque>

#include "framework/input/vqInput.h"
#include "framework/task/vqObjectTask.h"

/// Turns two fingers, or else the mouse as touch -1, into gestures. Each user makes its own with `Make`; it registers
/// itself as a task, and reports in the Pre pass.
class AppInput : public vqObjectTask {
public:
    // Equal to LONG_TAP_TIME, so the two never overlap: a touch held for 0.29 seconds can be a
    // tap, and one held for 0.3 cannot.
    static constexpr float TAP_TIME = 0.3f;
    // Also decides how many positions a touch's log keeps.
    static constexpr float FLICK_TIME = 0.22f;
    // Measured between two neighbouring log entries, not over the whole touch.
    static constexpr float FLICK_LEN = 10;
    static constexpr float LONG_TAP_TIME = 0.3f;

    using TouchStartHandler = Delegate<void(int touch_id, Vector2 position, bool bDouble)>;
    using TouchHandler = Delegate<void(int touch_id, Vector2 position)>;
    using TouchEndHandler = TouchHandler;
    using TapEndHandler = Delegate<void(int touch_id, float tap_time, Vector2 position)>;
    using FlickHandler = Delegate<void(int touch_id, float flick_time, Vector2 position, Vector2 dir, float len)>;
    using LongTapStartEndHandler = Delegate<void(int touch_id, float long_tap_time, Vector2 position)>;
    using Pinch = Delegate<void(float length)>;

    AppInput(int priority, int pause_level);

    void OnConstructed() override;
    void Dispose() override;
    void PreExecution() override;

    void UnRegist() { UnRegistFromManager(); }

    // While fingers are read this follows finger 0, so the second finger does not move it.
    Vector2 GetCurrentMousePosition() const { return m_current_mouse_position; }
    // Changes the check alone; the log's length still goes by FLICK_TIME.
    void SetFlickCheckTime(float time) { m_flick_check_time = time; }
    void SetFlickCheckLength(float length) { m_flick_check_length = length; }

    /// False for a touch that is not down.
    bool IsPassedTapTime(int touch_id) const { return IsHeldLongerThan(touch_id, TAP_TIME); }
    bool IsPassedFlickTime(int touch_id) const { return IsHeldLongerThan(touch_id, FLICK_TIME); }

    static float GetCurrentTime();

    /// Reports how much nearer the two fingers have come in this frame. A user that wants pinches calls it.
    void OnPinching(const Touch& touch1, const Touch& touch2);

    TouchStartHandler OnTouchStart;
    TouchHandler OnTouch;
    TouchEndHandler OnTouchEnd;
    TapEndHandler OnTap;
    FlickHandler OnFlick;
    LongTapStartEndHandler OnLongTapStart;
    Pinch OnPinch;

private:
    // On lasts from press to release. The others stay set after the release, until the next press
    // clears them.
    enum class eFlag { On, Drag, DragStop, LongTapStart };

    struct LogPos {
        Vector2 pos;
        float time = 0;
        TouchPhase phase = TouchPhase::Began;
    };

    struct TouchContext {
        float GetHeldTime() const { return GetCurrentTime() - m_down_time; }
        void Log(Vector2 position, TouchPhase phase);

        vqFlag m_flag;
        bool m_bDoubleTap = false;
        float m_down_time = 0;
        // Runs from the start of the previous press to the start of this one, not from the release
        // between them.
        float m_down_delaytime = 0;
        Vector2 m_down_pos;
        std::deque<LogPos> m_log_drag_pos;
    };

    static constexpr int MOUSE = -1;
    static constexpr int ENABLE_TOUCH_COUNT = 2;

    // Does no range check: ids -1, 0 and 1 become slots 0, 1 and 2.
    TouchContext& ContextOf(int touch_id) { return m_touch_context[touch_id - MOUSE]; }
    bool IsHeldLongerThan(int touch_id, float time) const;

    bool ReadTouches();
    void ReadMouse();
    void OnTouchDown(int touch_id, Vector2 position);
    void OnTouching(int touch_id, Vector2 position, TouchPhase phase);
    void OnTouchUp(int touch_id, Vector2 position);
    // True if OnFlick was called, which rules out a tap for the same release.
    bool ReportFlick(int touch_id);

    float m_flick_check_time = FLICK_TIME;
    float m_flick_check_length = FLICK_LEN;
    Vector2 m_current_mouse_position;
    // One slot more than there are fingers, for the mouse.
    std::array<TouchContext, ENABLE_TOUCH_COUNT + 1> m_touch_context;
};
