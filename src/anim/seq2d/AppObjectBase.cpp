/*
 * Holds what the display objects of a sequence share: loading a blueprint, making and parenting
 * its instance, applying requests, and reading or writing the pose. StartLoad fills load_obj and
 * later is_loaded; a derived class then calls Instantiate, which fills root_obj. Before that, pose
 * reads give defaults and activity reads give false. Requests are collected in a shared object and
 * carried out through the virtual playback and pose calls, so each derived class answers in its
 * own way.
 */
#include "anim/seq2d/AppObjectBase.h"

#include "base/Hash.h"
#include "engine/ui/RectTransform.h"
#include "framework/object/vqResource.h"
#include "framework/object/vqSceneObject.h"

namespace App2DAnimSeq {

namespace {

constexpr std::string_view CLONE_MARK = "(Clone)";

} // namespace

int32_t GetUniqueId(std::string_view s) {
    return StringHash(s);
}

std::string GetRootToObjectName(Ref<SceneObject> obj, Ref<SceneObject> root) {
    if (!obj) return {};
    std::string name = obj->GetName();
    // Puts parents in front until the root is reached: Icon under Panel under Menu gives
    // "Menu/Panel/Icon" when Menu is the root. If root is not an ancestor, the walk ends at the
    // topmost object.
    for (Ref<SceneObject> at = obj; at != root && at->GetParent();) {
        at = at->GetParent();
        name.insert(0, "/").insert(0, at->GetName());
    }
    return name;
}

void AppObjectBase::Dispose() {
    if (request) request->Dispose();
    // The instance has to be deleted before Clear, which would lose the reference to it. The
    // blueprint is dropped separately, because Clear keeps it.
    if (root_obj) vqSceneObject::Delete(root_obj);
    Clear();
    load_obj = nullptr;
}

void AppObjectBase::Clear() {
    parent_object = nullptr;
    root_obj = nullptr;
    root_obj_id = 0;
    is_loaded = false;
    is_init = false;
    // A new request rather than an emptied one, so whoever still holds the old one no longer
    // affects this object. The constructor runs this too, which is why request is used without a
    // null check.
    request = std::make_shared<AppObjectRequest>();
    is_play = false;
    time = 0;
    cur_anim_name.clear();
}

void AppObjectBase::StartLoad(std::string path) {
    vqRoutine::Execution(LoadRoutine(std::move(path)));
}

// The path is taken by value, so the coroutine owns its text however long it is suspended.
Routine AppObjectBase::LoadRoutine(std::string path) {
    if (const Ref<SceneObject> blueprint = vqResource::Load<SceneObject>(path)) load_obj = blueprint;
    co_yield NextFrame;
    is_loaded = load_obj != nullptr;
}

void AppObjectBase::Instantiate() {
    root_obj = Clone(load_obj);
    std::string name = root_obj->GetName();
    // Turns "Hero(Clone)" into "Hero"; names are hashed to find objects, so the mark must not
    // remain.
    if (const size_t mark = name.find(CLONE_MARK); mark != std::string::npos) name.erase(mark, CLONE_MARK.size());
    root_obj->SetName(std::move(name));
}

void AppObjectBase::SetParentObject(Ref<SceneObject> parent, bool keep_transform) {
    // Remembered even without an instance, so that a derived class can attach it after
    // Instantiate.
    parent_object = parent;
    if (!root_obj) return;
    // Read before the move, since attaching may change the local values. With keep_transform the
    // same local values are written back, so the place in the world follows the new parent.
    const Vector3 position = GetPosition();
    const Quaternion rotation = GetRotation();
    const Vector3 scale = GetScale();
    vqSceneObject::AddChild(parent, root_obj);
    if (keep_transform) {
        SetPosition(position);
        SetRotation(rotation);
        SetScale(scale);
    }
}

void AppObjectBase::SetForwardInHierarcy() {
    if (parent_object && root_obj) root_obj->SetAsLastSibling();
}

bool AppObjectBase::IsActiveObject(std::string_view /*name*/) const {
    return root_obj && root_obj->IsActive();
}

void AppObjectBase::SetActiveObject(std::string_view /*name*/, bool active) {
    vqSceneObject::SetActive(root_obj, active);
}

void AppObjectBase::CheckRequest(AppRootObject& /*root*/) {
    ApplyRequest(*request);
}

void AppObjectBase::ApplyRequest(AppObjectRequest& own) {
    if (!own.IsRequest()) return;
    // Applying may replay animations through this same request, so it works on a copy of the values.
    AppObjectRequest values;
    values.Copy(&own);
    const int32_t bits = own.is_request;
    own.Clear();
    // Each request type is the index of a bit: a type with value 2 is set when bits contains 4.
    const auto has = [bits](eRequestType type) { return (bits >> static_cast<int>(type)) & 1; };

    if (has(eRequestType::AnimReset)) {
        // Each listed animation is played and sampled at 0, so that whatever it moves returns to
        // its first pose, including parts the last animation does not touch.
        for (int i = 0; i < values.reset_animations.GetCount(); ++i) {
            Play(values.reset_animations[i], 0);
            Sampling(0);
        }
        Stop();
        Reset();
    }
    // Comes after the reset, which may hide the object or stop it; a request for both therefore
    // ends up playing.
    if (has(eRequestType::AnimPlay)) Play(values.animation, values.time);
    if (has(eRequestType::AnimStop)) Stop();
    if (has(eRequestType::Position)) SetPosition(values.pos);
    if (has(eRequestType::Rotation)) SetRotation(values.rot);
    if (has(eRequestType::Scale)) SetScale(values.scl);
    // Last, because Play may switch the object on, and an explicit switch has to prevail.
    if (has(eRequestType::Active)) SetActive(values.is_active);
}

namespace {

/// Puts a copy's tree back as its blueprint's, child by child and by name, so that what a holder added to the copy
/// since, and leaves there, neither takes an object's values nor shifts them onto the next.
void RevertTree(const SceneObject& original, SceneObject& copy) {
    const Ref<Transform> from = original.GetTransform();
    const Ref<Transform> to = copy.GetTransform();
    to->SetLocalPosition(from->GetLocalPosition());
    to->SetLocalRotation(from->GetLocalRotation());
    to->SetLocalScale(from->GetLocalScale());
    copy.SetActive(original.IsActive());
    int next = 0;
    for (int i = 0; i < original.GetChildCount(); ++i) {
        const Ref<SceneObject> child = original.GetChild(i);
        // The search starts after the last match, so equal names pair up in order. With A, B in
        // the blueprint and A, X, B in the copy, A takes the first, X is passed over and B takes
        // the third. A child that is not found leaves next where it was, so later ones can still
        // match.
        for (int k = next; k < copy.GetChildCount(); ++k) {
            const Ref<SceneObject> copied = copy.GetChild(k);
            if (copied->GetName() != child->GetName()) continue;
            RevertTree(*child, *copied);
            next = k + 1;
            break;
        }
    }
}

} // namespace

void AppObjectBase::Revert() {
    if (load_obj && root_obj) RevertTree(*load_obj, *root_obj);
    // Comes after the tree, which has just given the root the blueprint's own switch.
    vqSceneObject::SetActive(root_obj, false);
}

Vector3 AppObjectBase::GetBlueprintPosition() const {
    // An interface blueprint is placed by its anchored position, which has no z; other blueprints
    // use the local position.
    if (const Ref<RectTransform> rect = RectTransform::Of(load_obj)) {
        const Vector2 at = rect->GetAnchoredPosition();
        return {at.x, at.y, 0};
    }
    return vqSceneObject::GetLocalPosition(load_obj);
}

void AppObjectBase::SetPosition(Vector3 pos) {
    vqSceneObject::SetLocalPosition(root_obj, pos);
}

void AppObjectBase::SetRotation(Quaternion rot) {
    vqSceneObject::SetLocalRotation(root_obj, rot);
}

void AppObjectBase::SetScale(Vector3 scl) {
    vqSceneObject::SetLocalScale(root_obj, scl);
}

Vector3 AppObjectBase::GetPosition() const {
    return vqSceneObject::GetLocalPosition(root_obj);
}

Quaternion AppObjectBase::GetRotation() const {
    return root_obj ? root_obj->GetTransform()->GetLocalRotation() : Quaternion::IDENTITY;
}

Vector3 AppObjectBase::GetScale() const {
    return root_obj ? root_obj->GetTransform()->GetLocalScale() : Vector3::ONE;
}

Vector3 AppObjectBase::GetWorldPosition() const {
    return vqSceneObject::GetWorldPosition(root_obj);
}

Quaternion AppObjectBase::GetWorldRotation() const {
    return root_obj ? root_obj->GetTransform()->GetRotation() : Quaternion::IDENTITY;
}

Vector3 AppObjectBase::GetWorldScale() const {
    return root_obj ? root_obj->GetTransform()->GetWorldScale() : Vector3::ONE;
}

} // namespace App2DAnimSeq
