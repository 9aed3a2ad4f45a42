/*
 * Each step turns the raw touches and the GUI input module's pointer events into one lasting
 * record per pointer id. Execution runs Update, which takes the touches first and then the events
 * with negative ids, and Advance moves each record to its next state by phase. Records are added
 * on first sight and dropped only all together, when there is no event list to read. GetNowInfo
 * hands out copies, so a reader sees the state that the last step left.
 */
#include "ui/button/AppMenuGuiInput.h"

#include <algorithm>

#include "base/Singleton.h"
#include "engine/Clock.h"

namespace {

using stInputInfo = AppMenuGuiInput::stInputInfo;
using eTouchState = AppMenuGuiInput::eTouchState;

void OnTouchDown(stInputInfo& info) {
    info.state = eTouchState::Down;
    info.blurred = {};
    info.press_st_time = Clock::GetTime();
    info.press_time = 0;
    info.is_dynamic_input = info.event_info.pointer_info.press;
}

void OnTouching(stInputInfo& info) {
    const auto& event = info.event_info;
    const Vector2 moved = event.pointer_info.ray_screen_position - event.press_start_info.ray_screen_position;
    info.state = eTouchState::Touching;
    // Each axis keeps its own maximum, so coming back does not lower it: 30 to the right and then
    // back to 5 still reads 30. A record that starts here, without OnTouchDown, keeps its
    // unbounded default.
    info.blurred = {std::max(info.blurred.x, std::abs(moved.x)), std::max(info.blurred.y, std::abs(moved.y))};
    info.press_time = Clock::GetTime() - info.press_st_time;
    info.is_dynamic_input = event.pointer_info.press;
}

void OnTouchUp(stInputInfo& info) {
    info.state = eTouchState::Up;
    info.event_info.Clear();
    info.press_st_time = info.press_time = 0;
    info.blurred = {};
}

void Advance(stInputInfo& info, TouchPhase phase) {
    info.touch_phase = phase;
    switch (phase) {
        case TouchPhase::Began: return OnTouchDown(info);
        case TouchPhase::Moved:
        case TouchPhase::Stationary: return OnTouching(info);
        case TouchPhase::Ended:
        case TouchPhase::Canceled: return OnTouchUp(info);
    }
}

/// A mouse button has no phase of its own.
TouchPhase GetMousePhase(const stInputInfo& info) {
    const auto& pointer = info.event_info.pointer_info;
    if (!pointer.press && !pointer.dragging) return TouchPhase::Ended;
    // A new record starts as `Up`, so the first held step gives Began and the later ones Moved.
    return info.state == eTouchState::Up ? TouchPhase::Began : TouchPhase::Moved;
}

} // namespace

AppMenuGuiInput& AppMenuGuiInput::Instance() {
    return Singleton<AppMenuGuiInput>::Get();
}

void AppMenuGuiInput::Execution() {
    Instance().Update();
}

std::vector<stInputInfo> AppMenuGuiInput::GetNowInfo() {
    std::vector<stInputInfo> records;
    for (const Entry& entry : Instance().m_input_data) records.push_back(entry.info);
    return records;
}

int AppMenuGuiInput::GetTouchIdEventInfoIndex(std::span<const PointerInfo> events, int touch_id) {
    const auto found = std::ranges::find(events, touch_id, &PointerInfo::id);
    return found == events.end() ? -1 : static_cast<int>(found - events.begin());
}

stInputInfo& AppMenuGuiInput::GetRecord(int id) {
    const auto found = std::ranges::find(m_input_data, id, &Entry::id);
    // Adding can move the whole vector, so a reference from one call must not be used after the
    // next.
    return (found != m_input_data.end() ? *found : m_input_data.emplace_back(id)).info;
}

void AppMenuGuiInput::Update() {
    const auto input_module = InputModule::GetCurrent().As<vqGui::vqStandaloneInputModule>();
    const auto events = input_module ? input_module->GetNowInfoList() : nullptr;
    if (!events) return m_input_data.clear();

    for (const Touch& touch : Input::GetTouches()) {
        stInputInfo& info = GetRecord(touch.finger_id);
        // Without this, a touch with no event in this step would go on with the event of an
        // earlier one.
        info.event_info.Clear();
        if (const int index = GetTouchIdEventInfoIndex(events.Span(), touch.finger_id); index >= 0)
            info.event_info = events[index];
        Advance(info, touch.phase);
    }
    for (const PointerInfo& event : events) {
        if (event.id >= 0) continue;
        stInputInfo& info = GetRecord(event.id);
        // GetMousePhase reads the event from the record, so the copy has to come first.
        info.event_info = event;
        Advance(info, GetMousePhase(info));
    }
}
