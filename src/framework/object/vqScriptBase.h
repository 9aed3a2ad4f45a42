/*
 * Lets a component reach its own scene object through the null-tolerant helpers of vqSceneObject,
 * and adds three step counters for components written as step machines. Calls about children,
 * components and activity go to the component's own object, while calls about position, rotation
 * and scale go to GetTransform. The two can differ: once SetTransform has been given another
 * transform, only the pose calls follow it.
 */
#pragma once

#include "framework/object/vqSceneObject.h"

/// The base of the components of the framework and the game, with short ways to its own object. They are all safe to
/// use after that object is gone.
class vqScriptBase : public Component {
public:
    /// Its object's transform, unless it was given another.
    Ref<Transform> GetTransform() const { return m_transform ? m_transform : Component::GetTransform(); }
    // Passing null goes back to the object's own transform.
    void SetTransform(Ref<Transform> transform) { m_transform = transform; }

    bool IsActive() const { return vqSceneObject::IsActive(GetSceneObject()); }
    void SetActive(bool flag) { vqSceneObject::SetActive(GetSceneObject(), flag); }

    Array<Ref<SceneObject>> GetChildObejcts() const { return vqSceneObject::GetChildObejcts(GetSceneObject()); }
    vqList<Ref<SceneObject>> GetAllChildObjects() const { return vqSceneObject::GetAllChildObjects(GetSceneObject()); }
    Ref<SceneObject> GetRecursiveObjectChild(std::string_view object_name) const {
        return vqSceneObject::GetRecursiveObjectChild(GetSceneObject(), object_name);
    }

    template <class T>
    Ref<T> AddComponent() {
        return vqSceneObject::AddComponent<T>(GetSceneObject());
    }
    template <class T>
    Ref<T> GetComponentObject() const {
        return vqSceneObject::GetComponent<T>(GetSceneObject());
    }
    // Inactive objects are left out, as include_inactive is false by default in GetComponents;
    // GetAllChildObjects does list them.
    template <class T>
    Array<Ref<T>> GetComponentObjects() const {
        return vqSceneObject::GetComponents<T>(GetSceneObject());
    }
    template <class T>
    bool HasComponent() const {
        return vqSceneObject::HasComponent<T>(GetSceneObject());
    }
    // Removes one component per call, the one GetComponent finds, even if the object holds several
    // of the type.
    template <class T>
    void DeleteComponent() {
        vqSceneObject::DeleteComponent<T>(GetSceneObject());
    }

    Vector3 GetWorldPosition() const { return vqSceneObject::GetWorldPosition(GetTransform()); }
    void SetWorldPosition(Vector3 position) { vqSceneObject::SetWorldPosition(GetTransform(), position); }
    Vector3 GetLocalPosition() const { return vqSceneObject::GetLocalPosition(GetTransform()); }
    void SetLocalPosition(Vector3 position) { vqSceneObject::SetLocalPosition(GetTransform(), position); }
    Quaternion GetLocalRotation() const { return vqSceneObject::GetLocalRotation(GetTransform()); }
    Vector3 GetWorldEulerAngles() const { return vqSceneObject::GetWorldEulerAngles(GetTransform()); }
    void SetWorldEulerAngles(Vector3 rotate) { vqSceneObject::SetWorldEulerAngles(GetTransform(), rotate); }
    void SetLocalEulerAngles(Vector3 rotate) { vqSceneObject::SetLocalEulerAngles(GetTransform(), rotate); }
    Vector3 GetLocalScale() const { return vqSceneObject::GetLocalScale(GetTransform()); }
    void SetLocalScale(Vector3 scale) { vqSceneObject::SetLocalScale(GetTransform(), scale); }

protected:
    // An override has to call this one, or the transform given to SetTransform stays referenced.
    void OnDeleted() override { m_transform = nullptr; }

private:
    Ref<Transform> m_transform;
};

/// A component that is written as a step machine, with an outer, an inner and an innermost step number.
class vqScriptBaseExtend : public vqScriptBase {
public:
    // Moves all three numbers at once. SetRno0 leaves the inner ones as they are: from 1, 2, 3,
    // SetRno0(2) gives 2, 2, 3, while SetRno(2, 0, 0) enters the new step from its beginning.
    void SetRno(int rno0, int rno1, int rno2) {
        m_rno0 = rno0;
        m_rno1 = rno1;
        m_rno2 = rno2;
    }
    void SetRno0(int rno0) { m_rno0 = rno0; }
    void SetRno1(int rno1) { m_rno1 = rno1; }
    void SetRno2(int rno2) { m_rno2 = rno2; }

protected:
    int m_rno0 = 0;
    int m_rno1 = 0;
    int m_rno2 = 0;
};
