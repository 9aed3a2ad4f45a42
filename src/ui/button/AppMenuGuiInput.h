#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/input/Input.h"
#include "framework/gui/vqStandaloneInputModule.h"

/// Keeps one record per finger and mouse button for the menus: whether it is down, since when, and how far it strayed.
class AppMenuGuiInput {
public:
    using PointerInfo = vqGui::vqStandaloneInputModule::stEventInfo;

    enum class eTouchState { Down, Touching, Up };

    struct stInputInfo {
        /// Forgets the press, but not its pointer event.
        void Clear() { *this = {.event_info = event_info}; }

        PointerInfo event_info;
        eTouchState state = eTouchState::Up;
        TouchPhase touch_phase = TouchPhase::Ended;
        float press_st_time = 0;
        float press_time = 0;

        /// The largest distances from where the press began. Unbounded if its beginning was not seen.
        Vector2 blurred{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        bool is_dynamic_input = false; ///< No scroll view has taken the press away.
    };

    static AppMenuGuiInput& Instance();

    /// The button event manager calls it at the start of its step.
    static void Execution();

    /// In the order in which their ids were first seen. A released touch stays, as `Up`.
    static std::vector<stInputInfo> GetNowInfo();

    /// -1 if none has that id.
    static int GetTouchIdEventInfoIndex(std::span<const PointerInfo> events, int touch_id);

private:
    struct Entry {
        int id;
        stInputInfo info;
    };

    void Update();
    stInputInfo& GetRecord(int id);

    std::vector<Entry> m_input_data;
};
