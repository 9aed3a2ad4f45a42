#include "engine/scene/World.h"

#include <algorithm>

#include "base/Singleton.h"
#include "engine/Clock.h"
#include "engine/scene/Guard.h"
#include "engine/scene/ObjectTable.h"
#include "engine/scene/TreeCopier.h"

World& World::Get() {
    return Singleton<World>::Get();
}

void World::OpenScene(const std::string& name, Ref<SceneObject> blueprint, SceneLoadMode mode) {
    if (mode == SceneLoadMode::Replace) {
        for (const Ref<SceneObject> root : std::vector(m_roots)) {
            if (root && !root->m_kept_across_scenes) DestroyImmediate(root);
        }
        m_scene_name = name;
        m_time_of_scene_load = Clock::GetTime();
    }

    // All are in the scene before the first one wakes, since they look for each other.
    const Ref<SceneObject> holder = TreeCopier().Copy(*blueprint);
    const std::vector<Ref<SceneObject>> roots = holder->GetChildren();
    std::vector<Ref<Component>> waking;
    for (const Ref<SceneObject> root : roots) {
        root->Unlink();
        root->Link(nullptr);
        root->CollectActivityChanges(waking);
    }
    DestroyImmediate(holder);
    for (const Ref<Component> component : waking) {
        if (component) component->Refresh();
    }

    on_scene_loaded(name, mode);
}

Component* World::Activation::Get() const {
    Component* found = component.Get();
    return found && found->m_activation == number ? found : nullptr;
}

void World::Activate(Component& component) {
    component.m_activation = ++m_activation_count;

    // A transform has no per-frame hooks, and every object has one.
    if (&component == component.GetTransform().Get()) return;
    m_active.push_back({&component, component.m_activation});
    if (!component.m_had_first_frame) m_awaiting_first_frame.emplace_back(&component);
}

std::vector<Ref<Component>> World::GetActive(bool (*test)(const Component&)) {
    auto selection = std::ranges::find(m_selections, test, &Selection::test);
    if (selection == m_selections.end()) selection = m_selections.insert(selection, {test, 0, {}});

    const auto unseen = std::ranges::upper_bound(m_active, selection->seen_up_to, {}, &Activation::number);
    for (const Activation& activation : std::ranges::subrange(unseen, m_active.end())) {
        const Component* component = activation.Get();
        if (component && test(*component)) selection->members.push_back(activation);
    }
    selection->seen_up_to = m_activation_count;
    std::erase_if(selection->members, [](const Activation& activation) { return !activation.Get(); });

    std::vector<Ref<Component>> active;
    active.reserve(selection->members.size());
    for (const Activation& activation : selection->members) active.push_back(activation.component);
    return active;
}

void World::RunFirstFrames() {
    for (size_t i = 0; i < m_awaiting_first_frame.size(); ++i) {
        Component* component = m_awaiting_first_frame[i].Get();
        if (!component || !component->IsActiveAndEnabled() || component->m_had_first_frame) continue;
        component->m_had_first_frame = true;
        component->Call(&Component::OnFirstFrame);
    }
    m_awaiting_first_frame.clear();
}

void World::RunFrame() {
    RunOnActive(&Component::OnFrame);
}

void World::RunAfterFrame() {
    RunOnActive(&Component::OnAfterFrame);
}

void World::RunOnActive(void (Component::*hook)()) {
    RunFirstFrames();

    // What wakes during the pass joins the next one, so nothing is called twice or before its OnFirstFrame.
    const size_t count = m_active.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* component = m_active[i].Get()) component->Call(hook);
    }
}

void World::SendAppPause(bool paused) {
    for (const Activation& activation : std::vector(m_active)) {
        if (Component* component = activation.Get()) RunGuarded(*component, [&] { component->OnAppPause(paused); });
    }
}

void World::DestroyDueObjects() {
    // Destroying one object may doom others, which go in the same frame.
    for (size_t i = 0; i < m_doomed.size(); ++i) {
        if (Clock::HasReached(m_doomed[i].due)) DestroyImmediate(m_doomed[i].object);
    }
    std::erase_if(m_doomed, [](const Doomed& doomed) { return !doomed.object; });
    std::erase_if(m_active, [](const Activation& activation) { return !activation.Get(); });
    ObjectTable::Get().FreeRetired();
}

void Destroy(Ref<Object> object, float delay) {
    if (object) World::Get().m_doomed.push_back({object, Clock::GetPreciseTime() + delay});
}
