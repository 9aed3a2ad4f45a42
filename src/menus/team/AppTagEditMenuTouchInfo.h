#pragma once

#include <vector>

#include "framework/input/AppInput.h"
#include "ui/button/AppMenuGuiInput.h"

/// Follows the finger over the team editor's pages and says which way it is paging: by the speed of its last frame, or
/// by how far it has been dragged from where it went down.
class AppTagEditMenuTouchInfo : public AppInput {
public:
    static constexpr float FLICK_VELOCITY = 500; ///< Screen pixels a second.
    static constexpr float DRAG_DISTANCE = 300;  ///< Screen pixels from where the finger went down.
    static constexpr float FLICK_DISTANCE = 100; ///< The shortest flick that counts.

    /// The side from which the next page comes: `Left` for a finger that moves towards larger x.
    enum class eMoveDir { None, Left, Right };

    struct stTouchInfo {
        void Clear() { *this = {}; }

        Vector2 touch_pos;
        Vector2 drag_pos; ///< Only its x follows a slow drag.
    };

    using OnTouch = Delegate<void(Vector2 position)>;
    using OnFlick = Delegate<void(Vector2 position, eMoveDir dir)>;

    AppTagEditMenuTouchInfo();
    void OnConstructed() override;

    /// Forgets the touch, as after a release.
    void Initialize() override;
    void PreExecution() override;
    void Release();

    /// The direction after a frame in which the finger went from `prev_x` to `x`, having gone down at `touch_x`.
    static eMoveDir DecideDirection(float prev_x, float x, float delta_time, float touch_x);

    void SetCallbacks(OnTouch on_start, OnTouch on_end) {
        m_on_touch_start_callback = std::move(on_start);
        m_on_touch_end_callback = std::move(on_end);
    }

    eMoveDir GetMoveDirection() const { return m_move_dir; }
    int GetTouchCount() const { return m_touch_count; }

    /// Whether a finger went down on an object, or below one, whose name holds `name`.
    bool IsPressObject(std::string_view name) const;
    bool IsPressButton() const;

    void OnFlickCallback(int touch_id, float flick_time, Vector2 position, Vector2 dir, float len);

private:
    void OnTouchStartCallback(int touch_id, Vector2 position, bool is_double);
    void OnTouchEndCallback(int touch_id, Vector2 position);
    void StartTouch();
    void EndTouch();

    bool m_initialized = false;
    eMoveDir m_move_dir = eMoveDir::None;
    stTouchInfo m_touch_info;
    int m_touch_count = 0;
    float m_velocity = 0;
    float m_prev_pos = 0;
    std::vector<AppMenuGuiInput::stInputInfo> m_input_info_list;
    OnTouch m_on_touch_start_callback;
    OnTouch m_on_touch_end_callback;
    OnFlick m_on_flick_callback;
};
