/*
 * Decides which life-cycle hooks of a component are due, and passes its routines and delayed calls
 * to the Scheduler under its name. Refresh is the centre: it compares what the component should be
 * with what it is, and SetEnabled and Dismantle both go through it. Hooks may change that state
 * themselves, so flags are set before the hook they belong to.
 */
#include "engine/scene/Component.h"

#include "base/Log.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"

void ReportEscapedException(const Component& component, const std::exception& exception) {
    const Ref<SceneObject> object = component.GetSceneObject();
    const std::string place = object ? object->GetPath() : "a destroyed object";
    Log::Fault(component.GetType().GetName() + " on " + place + ": " + exception.what());
}

const std::string& Component::GetName() const {
    return m_scene_object ? m_scene_object->GetName() : Object::GetName();
}

void Component::SetName(std::string name) {
    m_scene_object->SetName(std::move(name));
}

Ref<Transform> Component::GetTransform() const {
    return m_scene_object ? m_scene_object->GetTransform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    Refresh();
}

// Asks whether the object is active, not whether this component is enabled. A refused routine is
// stopped and still returned, so the caller gets a handle either way.
Routine Component::StartRoutine(Routine routine) {
    if (IsAlive() && !IsBeingDestroyed() && m_scene_object->IsActiveInHierarchy()) {
        Scheduler::Get().Start(*this, routine);
    } else {
        routine.Stop();
    }
    return routine;
}

void Component::StopAllRoutines() {
    if (m_has_routines) Scheduler::Get().StopRoutinesOf(*this);
}

void Component::CallLater(Delegate<void()> callback, float delay) {
    Scheduler::Get().CallLater(*this, std::move(callback), delay);
}

void Component::CancelCall(const Delegate<void()>& callback) {
    // CancelAllCalls passes null to the same function to mean every call, so an unset callback
    // must not get through.
    if (callback.IsSet()) Scheduler::Get().CancelCalls(*this, callback);
}

void Component::CancelAllCalls() {
    Scheduler::Get().CancelCalls(*this, nullptr);
}

// Refresh comes first, so an active component is deactivated before OnDeleted, which runs only if
// OnCreate was due before. It leaves the object's list last, after its hooks.
void Component::Dismantle() {
    Refresh();
    if (m_created) RunGuarded(*this, [this] { OnDeleted(); });
    OnDismantled();
    if (m_scene_object) std::erase(m_scene_object->m_components, this);
}

void Component::Refresh() {
    // Every hook may switch or destroy anything, so the state is read anew after each.
    const auto is_in_play = [this] {
        return !IsBeingDestroyed() && m_scene_object && m_scene_object->IsActiveInHierarchy();
    };

    if (!m_created && is_in_play()) {
        // Set before the hook, so that a Refresh caused from within OnCreate doesn't call it
        // again.
        m_created = true;
        Call(&Component::OnCreate);
    }
    if (!is_in_play()) StopAllRoutines();

    const bool should_be_active = m_enabled && is_in_play();
    // A disabled component on an active object ends here: OnCreate has run, but it neither should
    // be active nor is. It also ends here if a nested Refresh has already done the switch.
    if (should_be_active == IsActiveAndEnabled()) return;
    if (should_be_active) {
        World::Get().Activate(*this);
        Call(&Component::OnActivate);
    } else {
        // Cleared first, so that a Refresh from within OnDeactivate finds it inactive and doesn't
        // repeat the hook.
        m_activation = 0;
        Call(&Component::OnDeactivate);
    }
}

void Component::Call(void (Component::*hook)()) {
    RunGuarded(*this, [&] { (this->*hook)(); });
}
