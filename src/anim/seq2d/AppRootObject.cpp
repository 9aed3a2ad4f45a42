/*
 * Loads a sequence asset, builds its 2D and 3D objects, and drives them from one clock. The calls
 * go in order: Load, Initialize once IsLoaded holds, Play, then an Execution per frame. An
 * Execution moves the clock, steps the objects by the distance between m_PreTime and the clock,
 * and then lets CheckSequenceCommand look at the commands. Look-ups turn a name into an id and
 * scan the object lists in order, so the first match wins. Clear and Dispose both take the player
 * back to before Load, but only Dispose gives up the parents.
 */
#include "anim/seq2d/AppRootObject.h"

#include <cmath>

#include "anim/seq2d/App2DObjectAnimation.h"
#include "anim/seq2d/App3DObject.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/time/AppTimer.h"
#include "effects/local/AppLocalEffectManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/object/vqResource.h"
#include "framework/object/vqSceneObject.h"
#include "sound/AudioManager.h"

namespace App2DAnimSeq {

namespace {

constexpr int OBJECT_LIST_CAPACITY = 32;
constexpr float OBJECT_DISTANCE = 5;

std::shared_ptr<AppTimer> MakeClock() {
    auto clock = std::make_shared<AppTimer>();
    clock->Initialize(vqSpeedRate::eType::Player);
    return clock;
}

// The list keeps plain int64_t handles, so the handle is wrapped again here for the effect
// manager.
void DeleteLocalEffect(int64_t handle) {
    AppLocalEffectManager::Delete(AppEffectHandle(handle));
}

void StopSound(int handle) {
    Vexa::AudioManager::Stop(handle, -1);
}

template <class List, class Visit>
void ForEach(const std::shared_ptr<List>& list, const Visit& visit) {
    // The object and trigger lists are null until they are first built, and again after Dispose,
    // so callers can visit them at any stage without a test of their own.
    if (!list) return;
    for (int i = 0; i < list->GetCount(); ++i) {
        if (const auto& each = (*list)[i]) visit(*each);
    }
}

} // namespace

// The clock, the fired flags and the two playing lists exist from construction on, which is why
// Clear, IsEnd and GetAnimationTime use them without a null test. The object lists and trigger
// tables come later and do need one.
AppRootObject::AppRootObject()
    : m_Time(MakeClock()),
      m_CommandFlag(std::make_shared<vqFlag>()),
      m_EffectList(std::make_shared<AppEffectList>(&DeleteLocalEffect)),
      m_AudioList(std::make_shared<AppAudioList>(&StopSound)) {}

// Life

void AppRootObject::Load(std::string path) {
    // The flag stays up after a failed load too, so a retry needs Clear or Dispose first.
    if (m_IsCallLoad) return;
    m_IsCallLoad = true;
    m_IsLoadFailed = false;
    vqRoutine::Execution(LoadRoutine(std::move(path)));
}

Routine AppRootObject::LoadRoutine(std::string path) {
    // A player that is cleared or disposed meanwhile loads nothing more.
    if (!m_IsCallLoad) co_return;
    m_Param = vqResource::Load<App2DAnimSeqRootObjectScriptable>(path);
    m_IsLoadFailed = !m_Param;
    co_yield NextFrame;
    // The player may have been cleared or disposed during the yielded frame, so the flag is tested
    // again before anything is built.
    if (!m_Param || !m_IsCallLoad) co_return;

    m_2DObjectList = std::make_shared<vqList<std::shared_ptr<App2DObject>>>(OBJECT_LIST_CAPACITY);
    m_3DObjectList = std::make_shared<vqList<std::shared_ptr<App3DObject>>>(OBJECT_LIST_CAPACITY);
    for (const auto& entry : m_Param->obj_2d) {
        if (!entry) continue;
        auto object = Make<App2DObject>();
        object->Clear();
        object->Load(entry);
        m_2DObjectList->Add(std::move(object));
    }
    for (const auto& entry : m_Param->obj_3d) {
        if (!entry) continue;
        auto object = Make<App3DObject>();
        object->Clear();
        object->Load(entry);
        m_3DObjectList->Add(std::move(object));
    }
    PreloadCommands();
}

void AppRootObject::PreloadCommands() {
    for (const auto& animation : m_Param->animation) {
        if (!animation || !animation->command) continue;
        for (const CommandRef& command : animation->command->command) {
            if (!command) continue;
            switch (command->id) {
                case eCmdId::Effect: AppLocalEffectManager::Load(*command); break;
                case eCmdId::SE:
                case eCmdId::Voice:
                case eCmdId::BGM:
                case eCmdId::Boradcasting:
                    // Labels sit in slots 1 up to the count held in Idx1, with CMD_LABEL_MAX as
                    // the upper limit. A count of 3 reads slots 1, 2 and 3, if the limit allows,
                    // and a count of 0 reads none.
                    for (int k = 1; k <= command->Int(eCmdPrmIdx::Idx1) && k <= CMD_LABEL_MAX; ++k) {
                        if (!command->prm_s[k].empty()) Vexa::AudioManager::LoadClip(command->prm_s[k]);
                    }
                    break;
                default: break;
            }
        }
    }
}

bool AppRootObject::IsLoaded() const {
    // Nothing was asked for, so nothing is pending. True therefore doesn't prove that there is an
    // asset, and Initialize tests m_Param as well. After a failed load the answer stays false,
    // because m_Param is null. Only the objects are waited for, not the effects and clips that
    // PreloadCommands requests.
    if (!m_IsCallLoad) return true;
    if (!m_Param || !m_2DObjectList || !m_3DObjectList) return false;
    for (int i = 0; i < m_2DObjectList->GetCount(); ++i) {
        if (!(*m_2DObjectList)[i]->IsLoaded()) return false;
    }
    for (int i = 0; i < m_3DObjectList->GetCount(); ++i) {
        if (!(*m_3DObjectList)[i]->IsLoaded()) return false;
    }
    return true;
}

void AppRootObject::Initialize(bool create_back_parent) {
    // Calling this every frame until the load is done is harmless: it returns early before that,
    // and again once m_IsInit is set.
    if (m_IsInit || !m_Param || !IsLoaded()) return;
    CreateParentObject();
    const Ref<SceneObject> parent_2d = create_back_parent ? m_2DBackParentObject : m_2DFrontParentObject;
    ForEach(m_2DObjectList, [&](App2DObject& object) {
        // The parent is set before the object's own Initialize, so that set-up runs with the
        // object already in its place in the hierarchy.
        object.SetParentObject(parent_2d, true);
        object.Initialize();
    });
    ForEach(m_3DObjectList, [&](App3DObject& object) {
        object.SetParentObject(m_3DFrontParentObject, false);
        object.Initialize();
    });

    m_CurAnimationName.clear();
    m_CurAnimationIndex = -1;
    m_CurAnimationParam = nullptr;
    m_CurAnimationEndTime = 0;
    m_IsPlay = false;
    // A new clock, not a cleared one: a player that was disposed and loaded again still holds the
    // clock that Dispose shut down.
    m_Time = MakeClock();
    m_CommandFlag = std::make_shared<vqFlag>();
    ++m_PlayCount;
    m_PreTime = 0;
    m_SpeedRate = 1;
    m_LoopCount = 0;
    m_IsInit = true;

    m_EffectList->Clear();
    m_AudioList->Clear();

    if (!m_ComandTrigger)
        m_ComandTrigger = std::make_shared<vqList<std::shared_ptr<AppCmdTrgFunc>>>(m_Param->AnimationNum());
    // The tables are rebuilt from the asset, so callbacks bound before this point are lost. Bind
    // them after Initialize.
    m_ComandTrigger->Clear();
    for (const auto& animation : m_Param->animation) {
        if (!animation) continue;
        auto table = Make<AppCmdTrgFunc>();
        table->anm_name = animation->name;
        table->anm_id = GetUniqueId(animation->name);
        m_ComandTrigger->Add(std::move(table));
    }
}

void AppRootObject::CreateParentObject() {
    const std::string name = m_Param ? m_Param->GetName() : std::string();
    using RectType = AppUIHelper::eRectTransformType;
    // Each parent is made only when missing. Clear keeps the parents, so a player initialized
    // again after it reuses them, under the names they were first given.
    if (!m_2DFrontParentObject) {
        m_2DFrontParentObject = vqSceneObject::Create("2DFrontObjectRoot_" + name);
        m_2DFrontParentObject->AddComponent<RectTransform>();
        AppHierarchy::RegistMenuSafe(m_2DFrontParentObject, RectType::StretchFill, false);
        m_2DFrontParentObject->SetAsLastSibling();
    }
    if (!m_2DBackParentObject) {
        m_2DBackParentObject = vqSceneObject::Create("2DBackObjectRoot_" + name);
        m_2DBackParentObject->AddComponent<RectTransform>();
        AppHierarchy::RegistBackCanvasMenu(m_2DBackParentObject, RectType::StretchFill);
    }
    // Dividing by the stretch scale cancels the scale of the hierarchy above. At a scale of 2 the
    // local offset is 2.5, which a parent scaled by 2 turns back into a distance of 5.
    const Vector3 offset = Vector3::FORWARD * OBJECT_DISTANCE / AppHierarchy::GetStrechObjectScale();
    if (!m_3DFrontParentObject) {
        m_3DFrontParentObject = vqSceneObject::Create("3DFrontObjectRoot_" + name);
        AppHierarchy::RegistStretch3DObject(m_3DFrontParentObject, AppHierarchy::eCanvasType::Front);
        vqSceneObject::SetLocalPosition(m_3DFrontParentObject, offset);
    }
    if (!m_3DBackParentObject) {
        m_3DBackParentObject = vqSceneObject::Create("3DBackObjectRoot_" + name);
        AppHierarchy::RegistStretch3DObject(m_3DBackParentObject, AppHierarchy::eCanvasType::Middle);
        vqSceneObject::SetLocalPosition(m_3DBackParentObject, offset);
    }
}

void AppRootObject::DestroyParentObject() {
    if (m_2DFrontParentObject) {
        // The front parent leaves the menu layer while it still exists; the other three are just
        // deleted.
        AppHierarchy::UnRegistMenuTopLayer(m_2DFrontParentObject);
        vqSceneObject::Delete(m_2DFrontParentObject);
    }
    vqSceneObject::Delete(m_2DBackParentObject);
    vqSceneObject::Delete(m_3DFrontParentObject);
    vqSceneObject::Delete(m_3DBackParentObject);
    // CreateParentObject tests these for null, so they must be reset for a later Initialize to
    // build new parents.
    m_2DFrontParentObject = m_2DBackParentObject = m_3DFrontParentObject = m_3DBackParentObject = nullptr;
}

void AppRootObject::Clear() {
    ++m_PlayCount;
    // Objects are disposed while the lists still hold them. The lists themselves stay, emptied,
    // whereas Dispose drops them.
    ForEach(m_2DObjectList, [](App2DObject& object) { object.Dispose(); });
    ForEach(m_3DObjectList, [](App3DObject& object) { object.Dispose(); });
    if (m_2DObjectList) m_2DObjectList->Clear();
    if (m_3DObjectList) m_3DObjectList->Clear();
    m_CurAnimationName.clear();
    m_CurAnimationIndex = -1;
    m_CurAnimationParam = nullptr;
    m_CurAnimationEndTime = 0;
    m_Time->Clear(true);
    m_PreTime = 0;
    m_SpeedRate = 1;
    m_LoopCount = 0;
    m_CommandFlag->Clear();
    m_IsCallLoad = false;
    m_IsInit = false;
    m_Param = nullptr;
    // This runs the delete callback for every recorded handle, so effects and sounds stop whatever
    // their flags say.
    m_EffectList->Clear();
    m_AudioList->Clear();
    if (m_ComandTrigger) m_ComandTrigger->Clear();
}

void AppRootObject::Dispose() {
    ++m_PlayCount;
    // A holder that kept the earlier count can now tell that the player is no longer its own.
    ++m_LendCount;
    DestroyParentObject();
    ForEach(m_2DObjectList, [](App2DObject& object) { object.Dispose(); });
    ForEach(m_3DObjectList, [](App3DObject& object) { object.Dispose(); });
    m_2DObjectList = nullptr;
    m_3DObjectList = nullptr;
    // The clock stays readable: a holder may still ask a disposed player for its time.
    m_Time->Dispose();
    m_IsCallLoad = false;
    m_IsInit = false;
    ClearTriggers();
    m_ComandTrigger = nullptr;
    // Clear, not Dispose, on both lists: their Dispose would forget the handles without stopping
    // them and would drop the delete callback, which a player loaded again still needs.
    m_EffectList->Clear();
    m_AudioList->Clear();
    m_Param = nullptr;
}

void AppRootObject::SetIsUsingInProduction(bool flag) {
    m_is_using_in_production = flag;
    ++m_LendCount;
}

void AppRootObject::ClearCommandTriggerFuncs() {
    // Only the callbacks go. The tables stay in the list with their name and id, so the next
    // holder can bind its own without another Initialize.
    ForEach(m_ComandTrigger, [](AppCmdTrgFunc& table) { table.func_list = nullptr; });
}

void AppRootObject::ClearTriggers() {
    ForEach(m_ComandTrigger, [](AppCmdTrgFunc& table) { table.Dispose(); });
}

// Playing

bool AppRootObject::Play(std::string_view anim_name) {
    ++m_PlayCount;
    m_Time->Clear(true);
    // Only handles flagged OnPlay stop here; others that the previous animation started play on.
    m_EffectList->ClearOnPlay();
    m_AudioList->ClearOnPlay();
    m_PreTime = 0;
    m_LoopCount = 0;
    m_IsPlay = false;
    m_CommandFlag->Clear();

    // The name is looked up after the reset above, so an unknown name still stops playback and
    // rewinds the clock, even though the earlier animation stays selected.
    const int idx = m_Param ? m_Param->GetAnimationIndex(anim_name) : -1;
    if (idx < 0) return false;
    m_CurAnimationIndex = idx;
    m_CurAnimationParam = m_Param->GetAnimation(idx);
    m_CurAnimationName = m_CurAnimationParam->name;
    // The length is worked out once per Play, and both Execution and IsEnd compare the clock with
    // this stored value.
    m_CurAnimationEndTime = GetAnimationLength(idx);
    m_IsPlay = true;
    return true;
}

void AppRootObject::Execution() {
    if (m_CurAnimationIndex < 0) return;
    if (m_IsPlay) {
        m_PreTime = m_Time->GetTime();
        m_Time->Execution(m_SpeedRate);
        if (m_Time->GetTime() >= m_CurAnimationEndTime) {
            // Counted before the loop test, so an animation that doesn't loop ends with a count of
            // 1. It isn't counted again, because m_IsPlay drops below.
            ++m_LoopCount;
            if (IsLoop()) {
                // After a wrap the objects step only by the part beyond the end. With a length of
                // 2, a clock going from 1.9 to 2.2 wraps to 0.2, and the delta is 0.2, not 0.3.
                m_PreTime = 0;
                // An animation of no length has nowhere to wrap to.
                m_Time->SetTime(m_CurAnimationEndTime > 0 ? std::fmod(m_Time->GetTime(), m_CurAnimationEndTime) : 0);
            } else {
                m_IsPlay = false;
            }
        }
    }
    ExecutionObjects(m_Time->GetTime() - m_PreTime);
    CheckSequenceCommand();
}

void AppRootObject::Execution(float time) {
    if (m_CurAnimationIndex < 0) return;
    // The clock can't simply be set back, because commands passed on the way have to be undone,
    // and Sampling does that. An equal time goes on below with a delta of 0.
    if (time < m_Time->GetTime()) return Sampling(time);
    // The caller owns the time here: the speed rate isn't applied, and reaching the end neither
    // wraps, counts a loop nor stops. While stopped, a later time leaves the clock where it is.
    if (m_IsPlay) {
        m_PreTime = m_Time->GetTime();
        m_Time->SetTime(time);
    }
    ExecutionObjects(m_Time->GetTime() - m_PreTime);
    CheckSequenceCommand();
}

void AppRootObject::ExecutionObjects(float delta) {
    // A stopped player keeps stepping its objects at the pace of its last running step.
    ForEach(m_2DObjectList, [delta](App2DObject& object) {
        object.Execution(delta);
        for (int i = 0; i < object.anim_list.GetCount(); ++i) object.anim_list[i]->Execution(delta);
    });
    ForEach(m_3DObjectList, [delta](App3DObject& object) { object.Execution(delta); });
}

void AppRootObject::Reset() {
    ++m_PlayCount;
    m_Time->Clear(true);
    // With the clock and m_PreTime both at 0, an Execution after this steps the objects by 0, so
    // they hold their set-up state until Play.
    m_PreTime = 0;
    m_IsPlay = false;
    m_CommandFlag->Clear();
    ForEach(m_2DObjectList, [](App2DObject& object) {
        object.Reset();
        for (int i = 0; i < object.anim_list.GetCount(); ++i) object.anim_list[i]->Reset();
    });
    ForEach(m_3DObjectList, [](App3DObject& object) { object.Reset(); });
}

void AppRootObject::Revert() {
    ++m_PlayCount;
    for (const Ref<SceneObject> parent :
         {m_2DFrontParentObject, m_2DBackParentObject, m_3DFrontParentObject, m_3DBackParentObject}) {
        vqSceneObject::SetActive(parent, true);
    }
    ForEach(m_2DObjectList, [](App2DObject& object) { object.Revert(); });
    ForEach(m_3DObjectList, [](App3DObject& object) { object.Revert(); });
    m_CurAnimationName.clear();
    // The clock, the fired flags and m_IsPlay are left alone. The index of -1 is what makes both
    // forms of Execution return at once until the next Play.
    m_CurAnimationIndex = -1;
    m_CurAnimationParam = nullptr;
    m_CurAnimationEndTime = 0;
}

bool AppRootObject::IsEnd() const {
    // With no animation selected the end time is 0, so this is true. A looping animation of some
    // length reads false after a frame's Execution, which has wrapped the clock below the end.
    return m_Time->GetTime() >= m_CurAnimationEndTime;
}

float AppRootObject::GetAnimationTime() const {
    return m_Time->GetTime();
}

const App2DAnimSeqCommandScriptable* AppRootObject::GetCommandList(int anim_idx) const {
    const auto animation = m_Param ? m_Param->GetAnimation(anim_idx) : nullptr;
    return animation ? animation->command.Get() : nullptr;
}

float AppRootObject::GetAnimationLength(int idx) const {
    const App2DAnimSeqCommandScriptable* commands = GetCommandList(idx);
    if (!commands) return 0;
    const std::string& name = m_Param->GetAnimation(idx)->name;
    // One frame is the floor, even for an empty command list; only an animation without a command
    // asset gives 0.
    float length = DEFAULT_COMMAND_TIME;
    for (const CommandRef& command : commands->command) {
        // GetCommandEndTime counts from the command's start, so the two are added. A command at
        // 1.5 that gives 0.5 ends at 2.0, and the latest such end is the length.
        if (command) length = std::max(length, command->time + GetCommandEndTime(name, command.get()));
    }
    return length;
}

float AppRootObject::GetAnimationLength(std::string_view name) const {
    return m_Param ? GetAnimationLength(m_Param->GetAnimationIndex(name)) : 0;
}

// Look-ups

int32_t AppRootObject::GetUniqueId(std::string_view s) {
    return App2DAnimSeq::GetUniqueId(s);
}

std::string AppRootObject::GetRootToObjectName(Ref<SceneObject> obj, Ref<SceneObject> root) {
    return App2DAnimSeq::GetRootToObjectName(obj, root);
}

const std::string& AppRootObject::GetCommandObjectName(const AppCommandParam* cmd) {
    // The result is a reference, so a rejected command needs a string that outlives the call.
    static const std::string NONE;
    if (!cmd || cmd->id <= eCmdId::None || cmd->id >= eCmdId::MAX) return NONE;
    return cmd->Str(eCmdStrIdx::Object);
}

int32_t AppRootObject::GetCommandObjectId(const AppCommandParam* cmd) {
    return cmd ? GetUniqueId(GetCommandObjectName(cmd)) : 0;
}

std::shared_ptr<App2DObjectAnimation> AppRootObject::GetNameTo2DObjectAnimation(std::string_view name) const {
    if (!Is2DObjectName(name) || !m_2DObjectList) return nullptr;
    const int32_t id = GetUniqueId(name);
    for (int i = 0; i < m_2DObjectList->GetCount(); ++i) {
        const auto& parts = (*m_2DObjectList)[i]->anim_list;
        for (int k = 0; k < parts.GetCount(); ++k) {
            // Matches animated parts only. The name of an object's root or of an image gives null
            // here, but GetNameTo2DObject finds it.
            if (parts[k]->anim_obj_id == id) return parts[k];
        }
    }
    return nullptr;
}

std::shared_ptr<App2DObject> AppRootObject::GetNameTo2DObject(std::string_view name) const {
    if (!Is2DObjectName(name) || !m_2DObjectList) return nullptr;
    const int32_t id = GetUniqueId(name);
    for (int i = 0; i < m_2DObjectList->GetCount(); ++i) {
        const std::shared_ptr<App2DObject>& object = (*m_2DObjectList)[i];
        // An image or a part answers with the object that owns it, so several names can lead to
        // the same object.
        if (object->root_obj_id == id || object->image->Contains(id)) return object;
        for (int k = 0; k < object->anim_list.GetCount(); ++k) {
            if (object->anim_list[k]->anim_obj_id == id) return object;
        }
    }
    return nullptr;
}

std::shared_ptr<App3DObject> AppRootObject::GetNameTo3DObject(std::string_view name) const {
    if (!Is3DObjectName(name) || !m_3DObjectList) return nullptr;
    const int32_t id = GetUniqueId(name);
    for (int i = 0; i < m_3DObjectList->GetCount(); ++i) {
        if ((*m_3DObjectList)[i]->root_obj_id == id) return (*m_3DObjectList)[i];
    }
    return nullptr;
}

std::shared_ptr<AppObjectBase> AppRootObject::GetNameToObject(std::string_view name) const {
    // Parts must be asked first: GetNameTo2DObject also accepts a part's name but returns the
    // owner, which would hide the part.
    if (auto part = GetNameTo2DObjectAnimation(name)) return part;
    if (auto object = GetNameTo2DObject(name)) return object;
    return GetNameTo3DObject(name);
}

App2DObjectImage::Param* AppRootObject::GetNameToImageParam(std::string_view name) const {
    if (!Is2DObjectName(name) || !m_2DObjectList) return nullptr;
    const int32_t id = GetUniqueId(name);
    for (int i = 0; i < m_2DObjectList->GetCount(); ++i) {
        // The caller gets a bare pointer and owns nothing. It shouldn't be kept past Clear or
        // Dispose, which dispose the objects.
        if (App2DObjectImage::Param* entry = (*m_2DObjectList)[i]->image->Find(id)) return entry;
    }
    return nullptr;
}

Ref<Graphic> AppRootObject::GetNameToImage(std::string_view name) const {
    const App2DObjectImage::Param* entry = GetNameToImageParam(name);
    return entry ? entry->image : nullptr;
}

Ref<SceneObject> AppRootObject::GetNameToRootObject(std::string_view name) const {
    const int32_t id = GetUniqueId(name);
    if (Is2DObjectName(name) && m_2DObjectList) {
        for (int i = 0; i < m_2DObjectList->GetCount(); ++i) {
            const std::shared_ptr<App2DObject>& object = (*m_2DObjectList)[i];
            // Whatever the name stands for, the root of the whole object is returned, not the
            // scene object of the image or part.
            if (object->root_obj_id == id || object->image->Contains(id)) return object->root_obj;
            for (int k = 0; k < object->anim_list.GetCount(); ++k) {
                if (object->anim_list[k]->anim_obj_id == id) return object->root_obj;
            }
        }
    } else if (const auto object = GetNameTo3DObject(name)) {
        return object->root_obj;
    }
    return nullptr;
}

bool AppRootObject::IsFront2DObject(std::string_view name) const {
    const auto object = GetNameTo2DObject(name);
    // An unknown name is false here and in IsBack2DObject alike, so not being in front doesn't
    // mean being at the back. The name of an image or part is judged by its owner's parent.
    return object && object->GetParentObject() == m_2DFrontParentObject;
}

bool AppRootObject::IsBack2DObject(std::string_view name) const {
    const auto object = GetNameTo2DObject(name);
    return object && object->GetParentObject() == m_2DBackParentObject;
}

} // namespace App2DAnimSeq
