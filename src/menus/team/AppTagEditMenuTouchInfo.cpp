/*
 * Turns touches into a paging direction. A touch start records the pressed objects and the
 * starting position, each frame with a finger down works the direction out afresh, and a touch end
 * clears it. The owner's callbacks run inside the start and end handlers, before the touch
 * position is reset. The press queries answer from the list taken at the latest touch start, so
 * they still hold after the finger has lifted.
 */
#include "menus/team/AppTagEditMenuTouchInfo.h"

#include <algorithm>

#include "base/Text.h"
#include "engine/Clock.h"
#include "engine/scene/SceneObject.h"
#include "ui/button/AppButton.h"

namespace {

constexpr int TASK_PRIORITY = 100;
constexpr int PAUSE_LEVEL = 100;

using eMoveDir = AppTagEditMenuTouchInfo::eMoveDir;

Ref<SceneObject> PressedObject(const AppMenuGuiInput::stInputInfo& touch) {
    return touch.event_info.press_start_info.game_object;
}

} // namespace

AppTagEditMenuTouchInfo::AppTagEditMenuTouchInfo() : AppInput(TASK_PRIORITY, PAUSE_LEVEL) {}

void AppTagEditMenuTouchInfo::OnConstructed() {
    AppInput::OnConstructed();
    if (m_initialized) return;
    m_initialized = true;
    OnTouchStart = Bind(this, &AppTagEditMenuTouchInfo::OnTouchStartCallback);
    OnTouchEnd = Bind(this, &AppTagEditMenuTouchInfo::OnTouchEndCallback);
}

void AppTagEditMenuTouchInfo::Initialize() {
    AppInput::Initialize();
    m_touch_info.Clear();
    m_move_dir = eMoveDir::None;
    m_touch_count = 0;
}

eMoveDir AppTagEditMenuTouchInfo::DecideDirection(float prev_x, float x, float delta_time, float touch_x) {
    // A fast last frame decides by its speed, a slow drag by how far it has come.
    const float velocity = delta_time > 0 ? (prev_x - x) / delta_time : 0;
    // Moving from x 100 to 112 in 0.02 s gives -600, hence Left. Speed outranks distance, so a
    // finger dragged far one way and flicked back pages the way of the flick.
    if (velocity <= -FLICK_VELOCITY) return eMoveDir::Left;
    if (velocity >= FLICK_VELOCITY) return eMoveDir::Right;
    // Also decides when no time has passed, as the speed is then 0. Down at 400 and now at 90
    // gives 310, hence Right.
    const float distance = touch_x - x;
    if (distance <= -DRAG_DISTANCE) return eMoveDir::Left;
    if (distance >= DRAG_DISTANCE) return eMoveDir::Right;
    return eMoveDir::None;
}

void AppTagEditMenuTouchInfo::PreExecution() {
    AppInput::PreExecution();
    if (m_touch_count <= 0) return;

    const float dt = Clock::GetDeltaTime();
    const float x = GetCurrentMousePosition().x;
    m_velocity = dt > 0 ? (m_prev_pos - x) / dt : 0;
    m_move_dir = DecideDirection(m_prev_pos, x, dt, m_touch_info.touch_pos.x);
    if (m_velocity > -FLICK_VELOCITY && m_velocity < FLICK_VELOCITY) m_touch_info.drag_pos.x = x;
    // Must come last, since the speed and the direction above both need the previous frame's
    // position.
    m_prev_pos = x;
}

void AppTagEditMenuTouchInfo::Release() {
    if (!m_initialized) return;
    UnRegist();
    Dispose();
    m_initialized = false;
}

void AppTagEditMenuTouchInfo::OnTouchStartCallback(int, Vector2 position, bool) {
    m_input_info_list = AppMenuGuiInput::GetNowInfo();
    ++m_touch_count;
    m_on_touch_start_callback(position);
    StartTouch();
}

void AppTagEditMenuTouchInfo::OnTouchEndCallback(int, Vector2 position) {
    // An end that arrives after Initialize has zeroed the count must not make it negative.
    m_touch_count = std::max(0, m_touch_count - 1);
    // Runs before EndTouch, so the callback can still read the direction of the finished drag.
    m_on_touch_end_callback(position);
    EndTouch();
}

void AppTagEditMenuTouchInfo::StartTouch() {
    m_velocity = 0;
    m_touch_info.touch_pos = GetCurrentMousePosition();
    m_prev_pos = m_touch_info.touch_pos.x;
}

void AppTagEditMenuTouchInfo::EndTouch() {
    m_move_dir = eMoveDir::None;
    // If another finger is still down, PreExecution measures its drag from here.
    m_touch_info.touch_pos = GetCurrentMousePosition();
}

void AppTagEditMenuTouchInfo::OnFlickCallback(int, float, Vector2 position, Vector2 dir, float len) {
    if (len < FLICK_DISTANCE || !m_on_flick_callback) return;
    m_on_flick_callback(position, dir.x >= 0 ? eMoveDir::Left : eMoveDir::Right);
}

bool AppTagEditMenuTouchInfo::IsPressObject(std::string_view name) const {
    return std::ranges::any_of(m_input_info_list, [&](const AppMenuGuiInput::stInputInfo& touch) {
        for (Ref<SceneObject> object = PressedObject(touch); object; object = object->GetParent()) {
            if (Contains(object->GetName(), name)) return true;
        }
        return false;
    });
}

bool AppTagEditMenuTouchInfo::IsPressButton() const {
    return std::ranges::any_of(m_input_info_list, [](const AppMenuGuiInput::stInputInfo& touch) {
        const Ref<SceneObject> object = PressedObject(touch);
        return object && object->GetComponentInParent<AppButton>();
    });
}
