#pragma once

#include <limits>
#include <memory>

#include "base/Array.h"
#include "engine/ui/events/InputModule.h"

namespace vqGui {

/// The scenes' input module. It lets the game read all pointers at once, instead of waiting for their events.
class vqStandaloneInputModule : public InputModule {
public:
    struct stPositionInfo {
        static constexpr float NOWHERE = std::numeric_limits<float>::max();

        void Clear() { *this = {.ray_screen_position = {NOWHERE, NOWHERE}, .screen_position = {-NOWHERE, -NOWHERE}}; }

        bool press = false; ///< It can still become a click.
        bool dragging = false;
        Ref<SceneObject> game_object;
        Vector2 delta;
        Vector2 ray_screen_position;
        Vector2 screen_position;
    };

    struct stEventInfo {
        void Clear();
        void Set(int id_num, std::shared_ptr<PointerEvent> data);
        void SetPointerInfo(const PointerEvent& data);
        void SetPressStartInfo(const PointerEvent& data);

        int id = 0;
        stPositionInfo pointer_info;
        stPositionInfo press_start_info;
        std::shared_ptr<PointerEvent> event_data;
    };

    /// Null if there are no pointers.
    Array<stEventInfo> GetNowInfoList() const { return List(true); }

    /// Without the mouse buttons that are up.
    Array<stEventInfo> GetNowPressInfoList() const { return List(false); }

private:
    Array<stEventInfo> List(bool with_idle_buttons) const;
};

} // namespace vqGui
