#pragma once

#include <any>
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Transform.h"

/// A named node of the scene's tree. It has a transform, and does what its components do.
class SceneObject final : public Object {
public:
    /// A new, active object at the scene's root.
    static Ref<SceneObject> Create(std::string name = {});

    /// A new object outside the scene, as the root of a blueprint that the program builds.
    static Ref<SceneObject> CreateBlueprint(std::string name);

    /// The first active object of that name, or at that path ("Window/Label"; a leading "/" starts at a root).
    static Ref<SceneObject> Find(std::string_view name_or_path);
    static std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);

    const std::string& GetTag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    int GetLayer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    /// Its own switch, whatever its ancestors say.
    bool IsActive() const { return m_active; }
    bool IsActiveInHierarchy() const { return m_active_in_hierarchy; }
    void SetActive(bool active);

    bool IsBlueprint() const;

    /// Lets a root object, with all below it, outlast scene loads.
    void KeepAcrossScenes() { m_kept_across_scenes = true; }

    Ref<Transform> GetTransform() const { return m_transform; }

    // The tree

    Ref<SceneObject> GetParent() const { return m_parent; }
    Ref<SceneObject> GetRoot();

    /// Becomes the last child of `parent`, or a root for null. Throws if `parent` is itself or lies below it.
    void SetParent(Ref<SceneObject> parent, bool keep_world_pose = true);

    /// A new last child with the neutral pose, on this object's layer.
    Ref<SceneObject> CreateChild(std::string name);

    /// Copy the list before a walk that may move, add or at once destroy children.
    const std::vector<Ref<SceneObject>>& GetChildren() const { return m_children; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    Ref<SceneObject> GetChild(int index) const { return m_children.at(static_cast<size_t>(index)); }

    /// The child of that name or the descendant at that path, active or not. The empty path is the object itself.
    Ref<SceneObject> FindChild(std::string_view path);

    /// The first descendant of that name, depth first, active or not.
    Ref<SceneObject> FindDescendant(std::string_view name) const;

    /// True also for the object itself.
    bool IsWithin(Ref<SceneObject> ancestor) const;

    int GetSiblingIndex() const;

    /// An index outside the siblings means the last place.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    /// "Canvas/Window/Label", from its root.
    std::string GetPath() const;

    // Components. Lookups go by base class, in the order of adding. `T` may also be an interface; see FindInterface.

    /// On an active object, OnCreate and OnActivate have run when it returns. A kind of Transform takes the place of
    /// the present one, with its pose and the references to it.
    template <std::derived_from<Component> T>
    Ref<T> AddComponent() {
        return Ref<T>(AddComponent(ObjectType::Of<T>()).GetHandle());
    }
    Ref<Component> AddComponent(const ObjectType& type);

    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> present = GetComponent<T>();
        return present ? present : AddComponent<T>();
    }

    const std::vector<Ref<Component>>& GetAllComponents() const { return m_components; }

    template <class T>
    Ref<T> GetComponent() const {
        return First<T>(Reach::Self, true);
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return All<T>(Reach::Self, true);
    }

    /// On this object or below it, depth first. Inactive descendants are passed over unless asked for.
    template <class T>
    Ref<T> GetComponentInChildren(bool include_inactive = false) const {
        return First<T>(Reach::Children, include_inactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool include_inactive = false) const {
        return All<T>(Reach::Children, include_inactive);
    }

    /// On this object or above it, the nearest first. Inactive ancestors are passed over unless asked for.
    template <class T>
    Ref<T> GetComponentInParent(bool include_inactive = false) const {
        return First<T>(Reach::Parents, include_inactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInParent(bool include_inactive = false) const {
        return All<T>(Reach::Parents, include_inactive);
    }

    /// The first component that implements an interface which is no Object. Don't keep the pointer beyond the frame.
    template <class Interface>
    Interface* FindInterface() const {
        return dynamic_cast<Interface*>(FindFirst(&Is<Interface>, Reach::Self, true).Get());
    }

    /// Calls the described method of that name on every component that has one, with `argument` if it takes one.
    /// False if none has, or the object is inactive.
    bool SendMessage(std::string_view method, const std::any& argument = {});

private:
    friend class Component;
    friend class Transform;
    friend class TreeCopier;
    friend class World;

    enum class Reach { Self, Children, Parents };
    using Test = bool (*)(const Component&);

    template <class T>
    static bool Is(const Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    }
    template <class T>
    Ref<T> First(Reach reach, bool include_inactive) const {
        return Ref<T>(FindFirst(&Is<T>, reach, include_inactive).GetHandle());
    }
    template <class T>
    std::vector<Ref<T>> All(Reach reach, bool include_inactive) const {
        std::vector<Ref<T>> found;
        for (const Ref<Component> each : FindAll(&Is<T>, reach, include_inactive)) found.emplace_back(each.GetHandle());
        return found;
    }
    Ref<Component> FindFirst(Test test, Reach reach, bool include_inactive) const;
    std::vector<Ref<Component>> FindAll(Test test, Reach reach, bool include_inactive) const;
    template <class Visit>
    bool Search(Reach reach, bool include_inactive, const Visit& visit) const;

    void Dismantle() override;

    Ref<Component> Attach(const ObjectType& type);
    void ReplaceTransform(Transform& replacement);
    std::vector<Ref<SceneObject>>* GetSiblings() const;
    void Unlink();
    void Link(Ref<SceneObject> parent);
    void RefreshActivity();
    void CollectActivityChanges(std::vector<Ref<Component>>& changed);
    void TellComponents(void (Component::*hook)());
    void TellOfNewParent();

    std::string m_tag;
    int m_layer = Layer::DEFAULT;
    bool m_active = true;
    bool m_active_in_hierarchy = false;
    bool m_is_scene_root = false;
    bool m_kept_across_scenes = false;
    Ref<Transform> m_transform;
    Ref<SceneObject> m_parent;
    std::vector<Ref<SceneObject>> m_children;
    std::vector<Ref<Component>> m_components;
};

/// Like `Clone`, as the last child of `parent` with its local pose kept. It is there before any hook runs.
Ref<SceneObject> Clone(Ref<SceneObject> original, Ref<SceneObject> parent);
