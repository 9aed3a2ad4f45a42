/*
 * Takes a snapshot of the input module's pointers, each with its present state and the state at
 * its press. List builds one stEventInfo per pointer, and Set fills both halves from the same
 * event.
 */
#include "framework/gui/vqStandaloneInputModule.h"

#include "framework/container/vqList.h"

REGISTER_TYPE(vqGui::vqStandaloneInputModule);

namespace vqGui {

void vqStandaloneInputModule::stEventInfo::Clear() {
    // Negative ids are in use for mouse buttons, so -1 could not stand for an empty entry.
    id = std::numeric_limits<int>::min();
    pointer_info.Clear();
    press_start_info.Clear();
    event_data = nullptr;
}

void vqStandaloneInputModule::stEventInfo::Set(int id_num, std::shared_ptr<PointerEvent> data) {
    id = id_num;
    // Both halves are read before data is moved away below.
    SetPointerInfo(*data);
    SetPressStartInfo(*data);
    event_data = std::move(data);
}

void vqStandaloneInputModule::stEventInfo::SetPointerInfo(const PointerEvent& data) {
    pointer_info = {data.can_click, data.dragging, data.hit.object, data.delta, data.hit.position, data.position};
}

void vqStandaloneInputModule::stEventInfo::SetPressStartInfo(const PointerEvent& data) {
    // Without a live press there is no start, and the position is the same far-off value that
    // Clear sets.
    const Vector2 start =
        data.can_click || data.dragging ? data.press_position : Vector2::ONE * -stPositionInfo::NOWHERE;
    press_start_info = {data.can_click, data.dragging, data.press_hit.object, {}, data.press_hit.position, start};
}

Array<vqStandaloneInputModule::stEventInfo> vqStandaloneInputModule::List(bool with_idle_buttons) const {
    vqList<stEventInfo> list;
    for (const std::shared_ptr<PointerEvent>& data : GetPointers()) {
        // Only negative ids are filtered; a touch stays in the list even when it neither can click
        // nor drags.
        if (!with_idle_buttons && data->id < 0 && !data->can_click && !data->dragging) continue;
        stEventInfo info;
        info.Set(data->id, data);
        list.Add(std::move(info));
    }
    return list.ToArray();
}

} // namespace vqGui
