#pragma once

#include <string>
#include <vector>

#include "base/Delegate.h"
#include "base/Routine.h"
#include "engine/scene/Object.h"

class SceneObject;
class Transform;

/// One piece of a scene object's behaviour. The engine calls its hooks; an exception that leaves one is logged as a
/// fault, and the frame goes on. Include SceneObject.h to reach the object and its other components.
class Component : public Object {
public:
    const std::string& GetName() const final;
    void SetName(std::string name) final;

    Ref<SceneObject> GetSceneObject() const { return m_scene_object; }
    Ref<Transform> GetTransform() const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    /// Enabled, on an object that is active in the hierarchy: between `OnActivate` and `OnDeactivate`.
    bool IsActiveAndEnabled() const { return m_activation != 0; }

    /// Takes the routine's first step now and the next in a later frame. It stops when the scene object is deactivated
    /// or this component is destroyed, and does not start on an inactive object.
    Routine StartRoutine(Routine routine);
    void StopAllRoutines();

    /// Calls back in the routine phase after `delay` seconds of game time, active or not, unless destroyed by then.
    void CallLater(Delegate<void()> callback, float delay);
    void CancelCall(const Delegate<void()>& callback);
    void CancelAllCalls();

protected:
    /// It was added to its scene object, also in a blueprint but not by copying, and has no field values yet. For
    /// engine components that need another beside them.
    virtual void OnAttached() {}

    /// In place of OnAttached for a copy, once it has the described fields of `original`.
    virtual void OnCloned(const Component& /*original*/) {}

    /// The counterpart of OnAttached: it is being destroyed, whether or not it was ever active.
    virtual void OnDismantled() {}

    /// Once, when its object is first active in the hierarchy, enabled or not. The blueprint's values are set.
    virtual void OnCreate() {}

    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

    /// Once, before the first `OnFrame` or `OnAfterFrame`.
    virtual void OnFirstFrame() {}

    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnAppPause(bool /*paused*/) {}

    /// The object or one of its ancestors has another parent now.
    virtual void OnParentChanged() {}

    /// A direct child came, went or changed its place in the order.
    virtual void OnChildrenChanged() {}

private:
    friend class SceneObject;
    friend class Scheduler;
    friend class TreeCopier;
    friend class World;

    void Dismantle() final;

    /// Runs whichever of OnCreate, OnActivate and OnDeactivate is due.
    void Refresh();
    void Call(void (Component::*hook)());

    Ref<SceneObject> m_scene_object;
    uint64_t m_activation = 0; ///< Counts up over all activations of all components; 0 while not active.
    bool m_enabled = true;
    bool m_created = false;
    bool m_had_first_frame = false;
    bool m_has_routines = false;
};
