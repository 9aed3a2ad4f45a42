/*
 * Gives one-call access to a scene object's name, tag, children and pose, where the object may
 * come as a reference or a name. A Target or Pose resolves itself while the argument is built, so
 * the functions here mostly test the result and forward. The searches by name or tag that take in
 * the object itself flatten the tree depth first, filter it into a vector, and keep the first
 * entry where one object is wanted. Nothing is remembered between calls, so a name is looked up
 * afresh each time.
 */
#include "framework/object/vqSceneObject.h"

#include <algorithm>

namespace {

// Not a valid rotation, as its length is 0, so a caller can tell an absent target from one at the
// identity.
constexpr Quaternion NO_ROTATION{0, 0, 0, 0};

// Parents go in before their children, and GetAllChildObjects relies on the root being at index 0.
// For a root A with children B and C, and D below B, the order is A, B, D, C.
void CollectTree(Ref<SceneObject> object, vqList<Ref<SceneObject>>& found) {
    found.Add(object);
    for (const Ref<SceneObject> child : object->GetChildren()) CollectTree(child, found);
}

// The property is a pointer to a getter, so names and tags share one loop. The match is exact, and
// a null root gives an empty vector because GetAllObjects then lists nothing.
vqSceneObject::Objects Select(Ref<SceneObject> root, const std::string& (SceneObject::*property)() const,
                              std::string_view wanted) {
    vqSceneObject::Objects found;
    for (const Ref<SceneObject> object : vqSceneObject::GetAllObjects(root)) {
        if (((*object).*property)() == wanted) found.push_back(object);
    }
    return found;
}

Ref<SceneObject> FirstOf(const vqSceneObject::Objects& objects) {
    return objects.empty() ? nullptr : objects.front();
}

} // namespace

Ref<SceneObject> vqSceneObject::Create(std::string object_name, std::string tag_name) {
    const Ref<SceneObject> object = SceneObject::Create(std::move(object_name));
    object->SetTag(std::move(tag_name));
    return object;
}

Ref<SceneObject> vqSceneObject::GetObject(std::string_view object_name, std::string_view) {
    return SceneObject::Find(object_name);
}

void vqSceneObject::SetName(Target object, std::string name) {
    if (object) object->SetName(std::move(name));
}

void vqSceneObject::SetTagName(Target object, std::string tag_name) {
    if (object) object->SetTag(std::move(tag_name));
}

// Results follow the order of the tags and are not merged: a tag listed twice brings its objects
// in twice.
vqSceneObject::Objects vqSceneObject::GetSceneObjectsWithTag(const std::vector<std::string>& tag_names) {
    Objects found;
    for (const std::string& tag : tag_names) std::ranges::copy(GetSceneObjectsWithTag(tag), std::back_inserter(found));
    return found;
}

Array<Ref<SceneObject>> vqSceneObject::GetChildObejcts(Target object) {
    return object ? Array<Ref<SceneObject>>(object->GetChildren()) : nullptr;
}

Ref<SceneObject> vqSceneObject::GetObjectChild(Target object, std::string_view object_name) {
    return object ? object->FindChild(object_name) : nullptr;
}

Ref<SceneObject> vqSceneObject::GetRecursiveObjectChild(Target object, std::string_view object_name) {
    return object ? object->FindDescendant(object_name) : nullptr;
}

vqList<Ref<SceneObject>> vqSceneObject::GetAllChildObjects(Target object) {
    vqList<Ref<SceneObject>> found = GetAllObjects(object);
    // The object itself, which CollectTree puts first.
    found.RemoveAt(0);
    return found;
}

vqList<Ref<SceneObject>> vqSceneObject::GetAllObjects(Target object) {
    vqList<Ref<SceneObject>> found;
    if (object) CollectTree(object, found);
    return found;
}

// The whole tree is searched before the first match is taken. Of several objects with the name,
// the earliest in depth-first order wins.
Ref<SceneObject> vqSceneObject::GetObjectWithName(Target object, std::string_view name) {
    return FirstOf(GetObjectsWithName(object, name));
}

vqSceneObject::Objects vqSceneObject::GetObjectsWithName(Target object, std::string_view name) {
    return Select(object, &SceneObject::GetName, name);
}

Ref<SceneObject> vqSceneObject::GetObjectWithTag(Target object, std::string_view tag_name) {
    return FirstOf(GetObjectsWithTag(object, tag_name));
}

vqSceneObject::Objects vqSceneObject::GetObjectsWithTag(Target object, std::string_view tag_name) {
    return Select(object, &SceneObject::GetTag, tag_name);
}

void vqSceneObject::AddChild(Target parent_object, Target child_object) {
    if (!parent_object || !child_object) return;
    // The parent has to be set first: local values count from the parent, so the three calls below
    // then put the child exactly on it.
    child_object->SetParent(parent_object, false);
    SetLocalPosition(child_object, Vector3::ZERO);
    SetLocalRotation(child_object, Quaternion::IDENTITY);
    SetLocalScale(child_object, Vector3::ONE);
}

void vqSceneObject::RemoveParent(Target object) {
    if (object) object->SetParent(nullptr);
}

bool vqSceneObject::HasComponent(Target object, std::string_view component) {
    return object && std::ranges::any_of(object->GetAllComponents(),
                                         [&](Ref<Component> each) { return each->GetType().GetName() == component; });
}

void vqSceneObject::DontDeleteOnLoad(Target object) {
    if (object) object->KeepAcrossScenes();
}

void vqSceneObject::SetLayer(Target object, int layer_index) {
    if (object) object->SetLayer(layer_index);
}

void vqSceneObject::SetActive(Target object, bool flag) {
    if (object) object->SetActive(flag);
}

// Zero is also a real position, so a caller who must know whether the target exists has to test
// that separately.
Vector3 vqSceneObject::GetWorldPosition(Pose target) {
    return target ? target->GetPosition() : Vector3::ZERO;
}

void vqSceneObject::SetWorldPosition(Pose target, Vector3 value) {
    if (target) target->SetPosition(value);
}

Vector3 vqSceneObject::GetLocalPosition(Pose target) {
    return target ? target->GetLocalPosition() : Vector3::ZERO;
}

void vqSceneObject::SetLocalPosition(Pose target, Vector3 value) {
    if (target) target->SetLocalPosition(value);
}

Quaternion vqSceneObject::GetWorldRotation(Pose target) {
    return target ? target->GetRotation() : NO_ROTATION;
}

void vqSceneObject::SetWorldRotation(Pose target, Quaternion value) {
    if (target) target->SetRotation(value);
}

Quaternion vqSceneObject::GetLocalRotation(Pose target) {
    return target ? target->GetLocalRotation() : NO_ROTATION;
}

void vqSceneObject::SetLocalRotation(Pose target, Quaternion value) {
    if (target) target->SetLocalRotation(value);
}

Vector3 vqSceneObject::GetWorldEulerAngles(Pose target) {
    return target ? target->GetEulerAngles() : Vector3::ZERO;
}

void vqSceneObject::SetWorldEulerAngles(Pose target, Vector3 value) {
    if (target) target->SetEulerAngles(value);
}

Vector3 vqSceneObject::GetLocalEulerAngles(Pose target) {
    return target ? target->GetLocalEulerAngles() : Vector3::ZERO;
}

void vqSceneObject::SetLocalEulerAngles(Pose target, Vector3 value) {
    if (target) target->SetLocalEulerAngles(value);
}

// An absent target gives 0, not the neutral 1 that AddChild sets, so multiplying by the result
// wipes out the value.
Vector3 vqSceneObject::GetLocalScale(Pose target) {
    return target ? target->GetLocalScale() : Vector3::ZERO;
}

void vqSceneObject::SetLocalScale(Pose target, Vector3 value) {
    if (target) target->SetLocalScale(value);
}
