/*
 * Turns the engine's touches into a fixed row of slots that can be read at any time in the frame.
 * vqTouchManager is the shared access point and passes its calls to vqTouchData, whose Execution
 * rewrites all slots. GetNextState needs the slot's previous content to tell a drag from a small
 * movement.
 */
#include "framework/input/vqTouchManager.h"

#include "base/Singleton.h"

namespace {

using State = vqTouchManager::eTouchState;

State GetNextState(const vqTouchManager::TouchData& slot, const Touch& touch) {
    switch (touch.phase) {
        case TouchPhase::Began: return State::Start;
        case TouchPhase::Stationary: return State::Stay;
        case TouchPhase::Ended: return State::End;
        case TouchPhase::Canceled: return State::Cancel;
        case TouchPhase::Moved: break;
    }
    // A small move keeps the old state. From x = 100 to 103 is 3 pixels and a drag; from 103 to
    // 104 it remains a drag.
    return Distance(slot.position, touch.position) > vqInput::vqTouchData::MOVE_DISTANCE ? State::Drag : slot.status;
}

} // namespace

vqTouchManager& vqTouchManager::GetInstance() {
    return Singleton<vqTouchManager>::Get();
}

vqTouchManager::vqTouchManager() : m_touch_data(Make<vqInput::vqTouchData>()) {}

void vqTouchManager::Dispose() {
    m_touch_data->Dispose();
    Singleton<vqTouchManager>::Drop();
}

void vqTouchManager::Execution() {
    m_touch_data->Execution();
}

const std::vector<vqTouchManager::TouchData>& vqTouchManager::GetTouchData() const {
    return m_touch_data->GetTouchData();
}

int vqTouchManager::GetTouchCount() const {
    return m_touch_data->GetTouchCount();
}

void vqInput::vqTouchData::Initialize(int max_count) {
    m_touch_data.assign(max_count, {});
    m_touch_data_count = 0;
}

void vqInput::vqTouchData::Execution() {
    const std::span touches = vqTouch::GetTouches();
    // Touches beyond the slots are left out: seven touches in five slots count as 5.
    m_touch_data_count = static_cast<int>(std::min(touches.size(), m_touch_data.size()));
    for (size_t i = 0; i < m_touch_data.size(); ++i) {
        vqTouchManager::TouchData& slot = m_touch_data[i];
        if (i < touches.size()) {
            // The new value is built before it is assigned, so GetNextState still sees the last
            // frame. A touch that is over gives up its id but shows its final state and position
            // for this frame.
            slot = {touches[i].IsOver() ? -1 : touches[i].finger_id, GetNextState(slot, touches[i]),
                    touches[i].position};
        } else {
            slot = {};
        }
    }
}
