#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/events/PointerEvent.h"

/// Turns touches, and the mouse while there are none, into pointer events for the UI. A scene needs one to be usable.
class InputModule : public Component {
public:
    static void Describe(Fields<InputModule>& fields);

    /// The first active one, or null.
    static Ref<InputModule> GetCurrent();

    /// Runs the current one. The frame loop calls it.
    static void Update();

    static PointerHit HitTest(Vector2 position);

    /// A finger's event is here until the frame after its release, and the mouse's three always.
    const std::vector<std::shared_ptr<PointerEvent>>& GetPointers() const { return m_pointers; }

    float drag_threshold = 14; ///< In pixels of the logical screen.

protected:
    void OnDeactivate() override { m_pointers.clear(); }

private:
    enum class Change { None, Press, Release, Cancel };

    void Process();
    void Track(int id, Vector2 position, Change change);
    void Drag(PointerEvent& event) const;

    std::vector<std::shared_ptr<PointerEvent>> m_pointers;
    std::vector<int> m_lifted_fingers;
};
