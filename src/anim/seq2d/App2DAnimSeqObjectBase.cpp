/*
 * Forwards a production's calls to a player borrowed from the cache. Create borrows it and notes
 * its lend count, and the operations then reach it through GetRootObject, which yields null once
 * that count no longer matches. Initialize follows when loading is done, then PlayAnimation and an
 * Execution per step, and Dispose gives the player back. State queries answer false when there is
 * no player.
 */
#include "anim/seq2d/App2DAnimSeqObjectBase.h"

#include "anim/seq2d/AppRootObjectCache.h"
#include "framework/object/vqSceneObject.h"

using App2DAnimSeq::AppRootObject;

// The shared pointer alone does not prove ownership, since the same player object can be lent
// again. If Create noted a count of 3 and the player now says 4, it belongs to a later lending and
// the result is null.
App2DAnimSeq::AppRootObject* App2DAnimSeqObjectBase::GetRootObject() const {
    const bool is_mine = m_2DAnimSeqObject && m_2DAnimSeqObject->GetLendCount() == m_lend_count;
    return is_mine ? m_2DAnimSeqObject.get() : nullptr;
}

void App2DAnimSeqObjectBase::Create(std::string path) {
    m_2DAnimSeqObject = App2DAnimSeq::AppRootObjectCache::GetRootObject(path);
    // Read straight after the borrowing, so that it is the count of this very lending. A count
    // read later could belong to another holder and would let this one act on that holder's
    // player.
    m_lend_count = m_2DAnimSeqObject->GetLendCount();
}

void App2DAnimSeqObjectBase::Dispose() {
    // Looked up once and used to the end, because the ownership check may no longer pass after the
    // player has been given back. The member still holds the shared pointer, which keeps this raw
    // one valid.
    AppRootObject* player = GetRootObject();
    if (!player) return;
    player->Reset();
    player->Revert();
    // The next holder binds its own callbacks; those of this one would otherwise stay bound to slots it leaves empty.
    player->ClearCommandTriggerFuncs();
    player->SetIsUsingInProduction(false);
}

void App2DAnimSeqObjectBase::Execution() {
    if (AppRootObject* player = GetRootObject()) player->Execution();
}

// A cached player may come already initialized. It is then left as it is, and create_back_parent
// has no effect.
void App2DAnimSeqObjectBase::Initialize(bool create_back_parent) {
    if (AppRootObject* player = GetRootObject(); player && !player->IsInitizlie())
        player->Initialize(create_back_parent);
}

bool App2DAnimSeqObjectBase::IsLoaded() const {
    const AppRootObject* player = GetRootObject();
    return player && player->IsLoaded();
}

// Without a player both this and IsLoaded are false, so a caller that waits for one of the two
// would wait on after Dispose.
bool App2DAnimSeqObjectBase::IsLoadFailed() const {
    const AppRootObject* player = GetRootObject();
    return player && player->IsLoadFailed();
}

bool App2DAnimSeqObjectBase::IsPlaying() const {
    const AppRootObject* player = GetRootObject();
    return player && player->IsPlaying();
}

void App2DAnimSeqObjectBase::PlayAnimation(std::string_view animation_name) {
    AppRootObject* player = GetRootObject();
    if (!player) return;
    player->Play(animation_name);
    // Steps the player directly, not through this class's virtual Execution, so an override in a
    // derived holder does not run for this first step.
    player->Execution();
}

void App2DAnimSeqObjectBase::Stop() {
    if (AppRootObject* player = GetRootObject()) player->Stop();
}

void App2DAnimSeqObjectBase::Reset() {
    if (AppRootObject* player = GetRootObject()) player->Reset();
}

void App2DAnimSeqObjectBase::Skip() {
    if (AppRootObject* player = GetRootObject()) player->Skip();
}

void App2DAnimSeqObjectBase::Clear() {
    if (AppRootObject* player = GetRootObject()) player->Clear();
}

// The binding lasts for this lending: Dispose clears it, so callbacks must be set again after the
// next Create. Without a player the function is simply dropped.
void App2DAnimSeqObjectBase::SetCommandTriggerFunc(std::string_view anim_name, int func_idx,
                                                   AppRootObject::CommandTriggerFunc func) {
    if (AppRootObject* player = GetRootObject()) player->SetCommandTriggerFunc(anim_name, func_idx, std::move(func));
}

Ref<SceneObject> App2DAnimSeqObjectBase::GetParentObject3D() const {
    const AppRootObject* player = GetRootObject();
    return player ? player->GetParentObject3DFront() : nullptr;
}

Ref<SceneObject> App2DAnimSeqObjectBase::GetParentObject2DBack() const {
    const AppRootObject* player = GetRootObject();
    return player ? player->GetParentObject2DBack() : nullptr;
}

Ref<SceneObject> App2DAnimSeqObjectBase::GetParentObject2DFront() const {
    const AppRootObject* player = GetRootObject();
    return player ? player->GetParentObject2DFront() : nullptr;
}

// With no player the parent is null and is passed on as it is, here and in the position methods
// below, which leave that case to vqSceneObject.
Vector3 App2DAnimSeqObjectBase::GetLocalPosition3D() const {
    return vqSceneObject::GetLocalPosition(GetParentObject3D());
}

Vector3 App2DAnimSeqObjectBase::GetPosition3D() const {
    return vqSceneObject::GetWorldPosition(GetParentObject3D());
}

void App2DAnimSeqObjectBase::SetLocalPosition3D(Vector3 position) {
    vqSceneObject::SetLocalPosition(GetParentObject3D(), position);
}

void App2DAnimSeqObjectBase::SetPosition3D(Vector3 position) {
    vqSceneObject::SetWorldPosition(GetParentObject3D(), position);
}

void App2DAnimSeqObjectBase::SetLodalPosition2DBack(Vector3 position) {
    vqSceneObject::SetLocalPosition(GetParentObject2DBack(), position);
}

void App2DAnimSeqObjectBase::SetPosition2DBack(Vector3 position) {
    vqSceneObject::SetWorldPosition(GetParentObject2DBack(), position);
}

void App2DAnimSeqObjectBase::SetLodalPosition2DFront(Vector3 position) {
    vqSceneObject::SetLocalPosition(GetParentObject2DFront(), position);
}

void App2DAnimSeqObjectBase::SetPosition2DFront(Vector3 position) {
    vqSceneObject::SetWorldPosition(GetParentObject2DFront(), position);
}

// The path comes without its prefix: "Title" is looked up as "2D/Title", the form in which
// App2DObject builds its root id. The prefix also keeps it apart from a 3D object of the same
// name.
Ref<SceneObject> App2DAnimSeqObjectBase::GetNameTo2DObject(std::string_view path) const {
    const AppRootObject* player = GetRootObject();
    const auto object = player ? player->GetNameToObject("2D/" + std::string(path)) : nullptr;
    return object ? object->root_obj : nullptr;
}

Ref<SceneObject> App2DAnimSeqObjectBase::GetNameTo3DObject(std::string_view path) const {
    const AppRootObject* player = GetRootObject();
    const auto object = player ? player->GetNameToObject("3D/" + std::string(path)) : nullptr;
    return object ? object->root_obj : nullptr;
}
