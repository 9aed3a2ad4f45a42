#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "base/Array.h"
#include "engine/scene/SceneObject.h"
#include "framework/container/vqList.h"

/// The framework's toolbox for scene objects. An object that is null or destroyed, or a name that finds none, is simply
/// absent: getters give null, false or zero, and everything else does nothing.
class vqSceneObject {
public:
    static constexpr const char* DEFAULT_TAG_NAME = "vqSceneObject";

    /// An argument that is a scene object, or the name of an active one.
    struct Target : Ref<SceneObject> {
        Target(std::nullptr_t) {}
        Target(Ref<SceneObject> object) : Ref(object) {}
        Target(const char* name) : Ref(SceneObject::Find(name)) {}
        Target(const std::string& name) : Ref(SceneObject::Find(name)) {}
    };

    /// An argument that is a transform, or a Target for its transform.
    struct Pose : Ref<Transform> {
        template <std::derived_from<Transform> T>
        Pose(Ref<T> transform) : Ref(transform) {}
        template <std::convertible_to<Target> Given>
        Pose(const Given& given) : Ref(Of(given)) {}

    private:
        static Ref<Transform> Of(Target object) { return object ? object->GetTransform() : nullptr; }
    };

    using Objects = std::vector<Ref<SceneObject>>;

    // Creating and finding

    static Ref<SceneObject> Create(std::string object_name, std::string tag_name = DEFAULT_TAG_NAME);

    /// The tag takes no part in the search.
    static Ref<SceneObject> GetObject(std::string_view object_name, std::string_view tag_name = {});
    static Ref<SceneObject> GetObject(std::string_view object_name, std::same_as<bool> auto is_create,
                                      std::string tag_name = DEFAULT_TAG_NAME) {
        const Ref<SceneObject> found = GetObject(object_name);
        return found || !is_create ? found : Create(std::string(object_name), std::move(tag_name));
    }
    static bool IsExistence(std::string_view object_name) { return GetObject(object_name) != nullptr; }

    static std::string GetName(Target object) { return object ? object->GetName() : ""; }
    static void SetName(Target object, std::string name);
    static void SetTagName(Target object, std::string tag_name);
    static Objects GetSceneObjectsWithTag(std::string_view tag_name) { return SceneObject::FindAllWithTag(tag_name); }
    static Objects GetSceneObjectsWithTag(const std::vector<std::string>& tag_names);

    template <class T>
    static Ref<T> Copy(Ref<T> original) {
        return Clone(original);
    }
    static Ref<SceneObject> Copy(const std::string& name) { return Clone(GetObject(name)); }

    // The tree. Searches go depth first, through inactive objects too.

    static Array<Ref<SceneObject>> GetChildObejcts(Target object);
    static Ref<SceneObject> GetObjectChild(Target object, std::string_view object_name);
    static Ref<SceneObject> GetRecursiveObjectChild(Target object, std::string_view object_name);
    static vqList<Ref<SceneObject>> GetAllChildObjects(Target object);
    static Ref<SceneObject> GetParentObject(Target object) { return object ? object->GetParent() : nullptr; }

    /// These take in the object itself.
    static vqList<Ref<SceneObject>> GetAllObjects(Target object);
    static Ref<SceneObject> GetObjectWithName(Target object, std::string_view name);
    static Objects GetObjectsWithName(Target object, std::string_view name);
    static Ref<SceneObject> GetObjectWithTag(Target object, std::string_view tag_name);
    static Objects GetObjectsWithTag(Target object, std::string_view tag_name);

    /// The child gets the neutral pose.
    static void AddChild(Target parent_object, Target child_object);
    static void RemoveParent(Target object);

    // Components

    template <class T>
    static Ref<T> AddComponent(Target object) {
        return object ? object->AddComponent<T>() : nullptr;
    }
    template <class T>
    static Ref<T> GetComponent(Target object) {
        return object ? object->GetComponent<T>() : nullptr;
    }
    template <class T>
    static Ref<T> GetParentComponent(Target object) {
        return object ? object->GetComponentInParent<T>() : nullptr;
    }

    /// Of the object and all below it.
    template <class T>
    static Array<Ref<T>> GetComponents(Target object, bool include_inactive = false) {
        return object ? Array<Ref<T>>(object->GetComponentsInChildren<T>(include_inactive)) : nullptr;
    }
    template <class T>
    static Array<Ref<SceneObject>> GetObjectsWithComponent(Target object) {
        Objects holders;
        for (const Ref<T> component : GetComponents<T>(object)) holders.push_back(component->GetSceneObject());
        return object ? Array<Ref<SceneObject>>(holders) : nullptr;
    }

    template <class T>
    static bool HasComponent(Target object) {
        return GetComponent<T>(object) != nullptr;
    }
    static bool HasComponent(Target object, std::string_view component);

    template <class T>
    static void DeleteComponent(Target object) {
        Destroy(GetComponent<T>(object));
    }
    template <class T>
    static void DeleteComponentImmediate(Target object, bool /*assets_destory*/ = false) {
        DestroyImmediate(GetComponent<T>(object));
    }

    // Life and state

    static void Delete(Target object, float time = 0) { Destroy(Ref<SceneObject>(object), time); }
    static void DeleteImmediate(Target object, bool /*assets_destory*/ = false) {
        DestroyImmediate(Ref<SceneObject>(object));
    }
    static void DontDeleteOnLoad(Target object);
    static void SetLayer(Target object, int layer_index);
    static bool IsActive(Target object) { return object && object->IsActive(); }
    static void SetActive(Target object, bool flag);

    // The pose. The rotation of what is absent is all zero, not the identity.

    static Vector3 GetWorldPosition(Pose target);
    static void SetWorldPosition(Pose target, Vector3 value);
    static Vector3 GetLocalPosition(Pose target);
    static void SetLocalPosition(Pose target, Vector3 value);
    static Quaternion GetWorldRotation(Pose target);
    static void SetWorldRotation(Pose target, Quaternion value);
    static Quaternion GetLocalRotation(Pose target);
    static void SetLocalRotation(Pose target, Quaternion value);
    static Vector3 GetWorldEulerAngles(Pose target);
    static void SetWorldEulerAngles(Pose target, Vector3 value);
    static Vector3 GetLocalEulerAngles(Pose target);
    static void SetLocalEulerAngles(Pose target, Vector3 value);
    static Vector3 GetLocalScale(Pose target);
    static void SetLocalScale(Pose target, Vector3 value);
};
