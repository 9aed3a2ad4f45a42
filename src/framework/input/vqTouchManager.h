#pragma once

#include <memory>
#include <vector>

#include "framework/input/vqInput.h"
#include "framework/vqBase.h"

namespace vqInput {
class vqTouchData;
}

/// Samples the touches into five slots at the start of every frame.
class vqTouchManager : public vqBase {
public:
    enum class eTouchState { None, Start, Stay, Drag, End, Cancel };

    struct TouchData {
        int touch_id = -1;
        eTouchState status = eTouchState::None;
        Vector2 position;
    };

    static vqTouchManager& GetInstance();

    vqTouchManager();

    /// The next GetInstance makes a new one.
    void Dispose() override;

    void Execution();
    const std::vector<TouchData>& GetTouchData() const;
    int GetTouchCount() const;

private:
    std::shared_ptr<vqInput::vqTouchData> m_touch_data;
};

/// Slot i holds the i-th touch, whatever its finger.
class vqInput::vqTouchData : public vqBase {
public:
    static constexpr int MAX_DATA_COUNT = 5;

    /// A touch that moves more pixels than this in a frame is dragging.
    static constexpr float MOVE_DISTANCE = 2;

    explicit vqTouchData(int max_count = MAX_DATA_COUNT) { Initialize(max_count); }

    void Initialize(int max_count);
    void Dispose() override { Initialize(0); }

    void Execution();
    const std::vector<vqTouchManager::TouchData>& GetTouchData() const { return m_touch_data; }
    int GetTouchCount() const { return m_touch_data_count; }

private:
    std::vector<vqTouchManager::TouchData> m_touch_data;
    int m_touch_data_count = 0;
};
