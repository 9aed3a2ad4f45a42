/*
 * Builds a 2D display object from its loaded blueprint and lets callers move, show and reset it or
 * its graphics by name. Load clears the old state and starts loading; Initialize then makes the
 * instance, records each graphic with its starting values and wraps the clip players. Names go
 * through FindTarget, which picks the root or one recorded graphic. Changes arrive either directly
 * through the setters or as requests that CheckRequest applies later. Reset writes the recorded
 * starting values back and leaves the object hidden.
 */
#include "anim/seq2d/App2DObject.h"

#include "anim/seq2d/App2DObjectAnimation.h"
#include "app/hierarchy/AppHierarchy.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/object/vqSceneObject.h"

namespace App2DAnimSeq {

namespace {

Vector3 AnchoredOf(const Ref<RectTransform>& rect) {
    const Vector2 at = rect->GetAnchoredPosition();
    return {at.x, at.y, 0};
}

} // namespace

void App2DObjectImage::Param::Copy(const Param* data) {
    if (!data || data == this) return;
    image = data->image;
    id = data->id;
    rect_trans = data->rect_trans;
    // The contents are copied and not the pointer, so the two entries keep separate requests and
    // clearing one does not clear the other.
    request->Copy(data->request.get());
    reset_position = data->reset_position;
    reset_rotation = data->reset_rotation;
    reset_scale = data->reset_scale;
    reset_enable = data->reset_enable;
    reset_color = data->reset_color;
    reset_active = data->reset_active;
}

void App2DObjectImage::Param::Clear() {
    *this = Param();
}

// Records the graphic as it is at this moment, and Reset returns to these values, so this must run
// before anything moves, tints or hides the graphic. Without a rect transform the three transform
// values stay at their defaults, and Reset skips them by the same check.
void App2DObjectImage::Add(Ref<SceneObject> root_obj, Ref<Graphic> img) {
    if (!img) return;
    auto entry = std::make_shared<Param>();
    const Ref<SceneObject> holder = img->GetSceneObject();
    entry->image = img;
    entry->id = GetUniqueId("2D/" + GetRootToObjectName(holder, root_obj) + "/" + holder->GetName());
    entry->rect_trans = RectTransform::Of(holder);
    entry->reset_color = img->color;
    entry->reset_enable = img->IsEnabled();
    entry->reset_active = holder->IsActive();
    if (entry->rect_trans) {
        entry->reset_position = AnchoredOf(entry->rect_trans);
        entry->reset_rotation = entry->rect_trans->GetLocalRotation();
        entry->reset_scale = entry->rect_trans->GetLocalScale();
    }
    list.Add(std::move(entry));
}

App2DObjectImage::Param* App2DObjectImage::GetParam(int index) {
    return index >= 0 && index < list.GetCount() ? list[index].get() : nullptr;
}

// The first match wins. If two graphics get the same id, the later one cannot be reached by name,
// though Reset still restores it because it walks the list by index.
App2DObjectImage::Param* App2DObjectImage::Find(int32_t id) const {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list[i]->id == id) return list[i].get();
    }
    return nullptr;
}

// Copy takes the id along with the rest, so if value holds a different id the entry is found under
// that one afterwards.
void App2DObjectImage::Set(int32_t id, const Param& value) {
    if (Param* entry = Find(id)) entry->Copy(&value);
}

void App2DObjectImage::Dispose() {
    // Entries are held by shared pointers, so emptying them first releases the scene references
    // even if someone still holds an entry.
    for (int i = 0; i < list.GetCount(); ++i) list[i]->Clear();
    list.Clear();
    list.Dispose();
}

void App2DObject::Dispose() {
    image->Dispose();
    DisposeParts();
    AppObjectBase::Dispose();
}

void App2DObject::Clear() {
    AppObjectBase::Clear();
    param = nullptr;
    root_rect_trans = nullptr;
    image->Dispose();
    // The old list has been disposed, so a fresh one is made for the graphics of the next
    // Initialize.
    image = std::make_shared<App2DObjectImage>();
    DisposeParts();
}

void App2DObject::DisposeParts() {
    for (int i = 0; i < anim_list.GetCount(); ++i) anim_list[i]->Dispose();
    // Starting over with an empty list means that a Dispose after a Clear finds no part to dispose
    // a second time.
    anim_list = vqList<std::shared_ptr<App2DObjectAnimation>>();
}

void App2DObject::Load(std::shared_ptr<App2DObjectParam> prm) {
    if (!prm) return;
    // Clear sets param to null, so it must come before the assignment. Because prm is taken by
    // value, the entry survives even when the caller passes this object's own param to load it
    // again.
    Clear();
    param = prm;
    StartLoad(prm->path);
}

void App2DObject::Initialize() {
    // Does nothing until the load has delivered an object, and nothing once initialized, so it can
    // be called repeatedly while waiting.
    if (is_init || !is_loaded || !load_obj) return;
    Instantiate();
    // A parent may have been chosen before there was an instance to attach, so it is applied now.
    SetParentObject(parent_object, false);
    root_obj_id = GetUniqueId("2D/" + root_obj->GetName());
    root_rect_trans = RectTransform::Of(root_obj);
    for (const Ref<Graphic> graphic : root_obj->GetComponentsInChildren<Graphic>(true)) image->Add(root_obj, graphic);
    for (const Ref<ClipPlayer> clips : root_obj->GetComponentsInChildren<ClipPlayer>(true)) {
        auto part = Make<App2DObjectAnimation>();
        part->Clear();
        part->Initialize(clips, *this);
        anim_list.Add(std::move(part));
    }
    // Hidden only after the graphics are recorded. Otherwise a graphic on the root itself would
    // record the root as inactive, and Reset would restore that.
    root_obj->SetActive(false);
    is_init = true;
}

// An empty name means the root, and the root's id is tested before the graphics. For an unknown
// name the part is null: setters then do nothing and getters return zero, identity or one.
App2DObject::Target App2DObject::FindTarget(std::string_view name) const {
    const int32_t id = GetUniqueId(name);
    if (name.empty() || id == root_obj_id) return {.is_root = true};
    return {.part = image->Find(id)};
}

bool App2DObject::IsActiveObject(std::string_view name) const {
    const Target target = FindTarget(name);
    if (target.is_root) return root_obj && root_obj->IsActive();
    // For a graphic this reports its own enabled flag, which can be true while the root is
    // inactive and nothing shows.
    return target.part && target.part->image && target.part->image->IsEnabled();
}

void App2DObject::SetActiveObject(std::string_view name, bool active) {
    const Target target = FindTarget(name);
    if (target.is_root) {
        vqSceneObject::SetActive(root_obj, active);
    } else if (target.part && target.part->image) {
        target.part->image->SetEnabled(active);
        // Initialize and Reset leave the root inactive, so an enabled graphic would stay unseen
        // without this. Disabling a graphic does not hide the root in turn.
        if (active) SetActive(true);
    }
}

// The root's request is handled by the base class, then those of the graphics. Only the asked
// kinds are written: a request for position and active state leaves rotation and scale alone.
// Clearing it afterwards makes it apply once, so later direct changes are not overwritten on the
// next call.
void App2DObject::CheckRequest(AppRootObject& root) {
    AppObjectBase::CheckRequest(root);
    for (int i = 0; i < image->GetCount(); ++i) {
        App2DObjectImage::Param& part = *image->GetParam(i);
        AppObjectRequest& asked = *part.request;
        if (!part.image || !part.rect_trans || !asked.IsRequest()) continue;
        if (asked.IsRequest(eRequestType::Position)) part.rect_trans->SetAnchoredPosition({asked.pos.x, asked.pos.y});
        if (asked.IsRequest(eRequestType::Rotation)) part.rect_trans->SetLocalRotation(asked.rot);
        if (asked.IsRequest(eRequestType::Scale)) part.rect_trans->SetLocalScale(asked.scl);
        if (asked.IsRequest(eRequestType::Active)) part.image->SetEnabled(asked.is_active);
        asked.Clear();
    }
}

// Drops pending requests without applying them, for the same graphics that CheckRequest serves.
void App2DObject::ClearRequest() {
    AppObjectBase::ClearRequest();
    for (int i = 0; i < image->GetCount(); ++i) {
        const App2DObjectImage::Param& part = *image->GetParam(i);
        if (part.image && part.rect_trans) part.request->Clear();
    }
}

void App2DObject::Reset() {
    SetActive(true);
    for (int i = 0; i < image->GetCount(); ++i) {
        const App2DObjectImage::Param& part = *image->GetParam(i);
        if (part.rect_trans) {
            part.rect_trans->SetAnchoredPosition({part.reset_position.x, part.reset_position.y});
            part.rect_trans->SetLocalRotation(part.reset_rotation);
            part.rect_trans->SetLocalScale(part.reset_scale);
        }
        if (part.image) {
            part.image->SetEnabled(part.reset_enable);
            part.image->color = part.reset_color;
            // The color was written straight into the field, so the graphic has to be told of the
            // change.
            part.image->OnFieldsChanged();
            part.image->GetSceneObject()->SetActive(part.reset_active);
        }
    }
    // The object ends hidden whatever its state was before, so it must be activated again to be
    // seen.
    SetActive(false);
}

// The z value is dropped: setting (10, 20, 5) places the root at (10, 20), and GetPosition then
// returns (10, 20, 0). Before Initialize there is no rect transform and the call has no effect.
void App2DObject::SetPosition(Vector3 pos) {
    if (root_rect_trans) root_rect_trans->SetAnchoredPosition({pos.x, pos.y});
}

void App2DObject::SetRotation(Quaternion rot) {
    if (root_rect_trans) root_rect_trans->SetLocalRotation(rot);
}

void App2DObject::SetScale(Vector3 scl) {
    if (root_rect_trans) root_rect_trans->SetLocalScale(scl);
}

Vector3 App2DObject::GetPosition() const {
    return root_rect_trans ? AnchoredOf(root_rect_trans) : Vector3::ZERO;
}

Quaternion App2DObject::GetRotation() const {
    return root_rect_trans ? root_rect_trans->GetLocalRotation() : Quaternion::IDENTITY;
}

Vector3 App2DObject::GetScale() const {
    return root_rect_trans ? root_rect_trans->GetLocalScale() : Vector3::ONE;
}

void App2DObject::SetPositionObject(std::string_view name, Vector3 pos) {
    const Target target = FindTarget(name);
    if (target.is_root) SetPosition(pos);
    if (target.part && target.part->rect_trans) target.part->rect_trans->SetAnchoredPosition({pos.x, pos.y});
}

void App2DObject::SetRotationObject(std::string_view name, Quaternion rot) {
    const Target target = FindTarget(name);
    if (target.is_root) SetRotation(rot);
    if (target.part && target.part->rect_trans) target.part->rect_trans->SetLocalRotation(rot);
}

void App2DObject::SetScaleObject(std::string_view name, Vector3 scl) {
    const Target target = FindTarget(name);
    if (target.is_root) SetScale(scl);
    if (target.part && target.part->rect_trans) target.part->rect_trans->SetLocalScale(scl);
}

// Zero is also the answer for an unknown name, so the result cannot tell a missing graphic from
// one at its anchor.
Vector3 App2DObject::GetPositionObject(std::string_view name) const {
    const Target target = FindTarget(name);
    if (target.is_root) return GetPosition();
    return target.part && target.part->rect_trans ? AnchoredOf(target.part->rect_trans) : Vector3::ZERO;
}

Quaternion App2DObject::GetRotationObject(std::string_view name) const {
    const Target target = FindTarget(name);
    if (target.is_root) return GetRotation();
    return target.part && target.part->rect_trans ? target.part->rect_trans->GetLocalRotation() : Quaternion::IDENTITY;
}

Vector3 App2DObject::GetScaleObject(std::string_view name) const {
    const Target target = FindTarget(name);
    if (target.is_root) return GetScale();
    return target.part && target.part->rect_trans ? target.part->rect_trans->GetLocalScale() : Vector3::ONE;
}

Vector3 App2DObject::GetWorldPositionObject(std::string_view name) const {
    const Target target = FindTarget(name);
    if (target.is_root) return GetWorldPosition();
    // The world position comes from the transform itself and keeps its z, unlike the anchored
    // position above.
    return target.part && target.part->rect_trans ? target.part->rect_trans->GetPosition() : Vector3::ZERO;
}

Quaternion App2DObject::GetWorldRotationObject(std::string_view name) const {
    const Target target = FindTarget(name);
    if (target.is_root) return GetWorldRotation();
    return target.part && target.part->rect_trans ? target.part->rect_trans->GetRotation() : Quaternion::IDENTITY;
}

Vector3 App2DObject::GetWorldScaleObject(std::string_view name) const {
    const Target target = FindTarget(name);
    if (target.is_root) return GetWorldScale();
    return target.part && target.part->rect_trans ? target.part->rect_trans->GetWorldScale() : Vector3::ONE;
}

// Asks the image list directly and not FindTarget, so an empty name does not stand for the root
// here.
void App2DObject::SetUIObjectForward(std::string_view name, bool is_forward) {
    if (const App2DObjectImage::Param* part = image->Find(name); part && part->image) {
        AppHierarchy::SetUIObjectForward(part->image, is_forward);
    }
}

} // namespace App2DAnimSeq
