#pragma once

#include <string>
#include <vector>

#include "base/Delegate.h"
#include "engine/scene/Guard.h"
#include "engine/scene/SceneObject.h"

enum class SceneLoadMode { Replace, Additive };

/// All that is in the scene: the root objects, and the components that are active.
class World {
public:
    static World& Get();

    const std::vector<Ref<SceneObject>>& GetRoots() const { return m_roots; }

    /// Copies the children of `blueprint` into the scene as roots. To replace, it first destroys every root that is not
    /// kept across scenes.
    void OpenScene(const std::string& name, Ref<SceneObject> blueprint, SceneLoadMode mode);

    const std::string& GetSceneName() const { return m_scene_name; }
    float GetTimeOfSceneLoad() const { return m_time_of_scene_load; }

    /// Raised once the new objects have heard OnCreate and OnActivate.
    Event<void(const std::string&, SceneLoadMode)> on_scene_loaded;

    /// The active components that pass `test`, in the order of their activation. See `ActiveComponents`.
    std::vector<Ref<Component>> GetActive(bool (*test)(const Component&));

    // The steps of the frame loop.
    void RunFirstFrames();
    void RunFrame();
    void RunAfterFrame();
    void DestroyDueObjects();
    void SendAppPause(bool paused);

private:
    friend class Component;
    friend class SceneObject;
    friend void Destroy(Ref<Object> object, float delay);

    struct Activation {
        Component* Get() const;

        Ref<Component> component;
        uint64_t number;
    };
    struct Selection {
        bool (*test)(const Component&);
        uint64_t seen_up_to;
        std::vector<Activation> members;
    };
    struct Doomed {
        Ref<Object> object;
        double due;
    };

    void Activate(Component& component);
    void RunOnActive(void (Component::*hook)());

    std::vector<Ref<SceneObject>> m_roots;
    std::vector<Activation> m_active; ///< In order. Those that have ended stay until the end of the frame.
    std::vector<Selection> m_selections;
    std::vector<Ref<Component>> m_awaiting_first_frame;
    std::vector<Doomed> m_doomed;
    uint64_t m_activation_count = 0;
    std::string m_scene_name;
    float m_time_of_scene_load = 0;
};

/// The components of that class that are active and enabled now, in the order of their activation. The list is kept
/// up to date between calls, so this is how the engine's systems find their components in every frame.
template <std::derived_from<Component> T>
std::vector<Ref<T>> ActiveComponents() {
    const auto active = World::Get().GetActive([](const Component& each) { return !!dynamic_cast<const T*>(&each); });
    std::vector<Ref<T>> found;
    found.reserve(active.size());
    for (const Ref<Component> each : active) found.emplace_back(each.GetHandle());
    return found;
}

/// Calls `step` for each of them that is still active when its turn comes, guarded like a hook.
template <std::derived_from<Component> T, class Step>
void ForEachActive(const Step& step) {
    for (const Ref<T> component : ActiveComponents<T>()) {
        if (component && component->IsActiveAndEnabled()) RunGuarded(*component, [&] { step(*component); });
    }
}
