// The player's commands: firing, what each does, how long each lasts, and the trigger callbacks.

#include "anim/seq2d/App2DObjectAnimation.h"
#include "anim/seq2d/App3DObject.h"
#include "anim/seq2d/AppRootObject.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/time/AppTimer.h"
#include "effects/AppEffectManager.h"
#include "effects/local/AppLocalEffectManager.h"
#include "framework/object/vqSceneObject.h"
#include "framework/util/vqRandom.h"
#include "sound/AudioManager.h"
#include "ui/text/AppGraphicStyleComponent.h"

namespace App2DAnimSeq {

namespace {

constexpr int FRONT_BIT = static_cast<int>(eCmdFlag::Active_2D_Front);
constexpr int MOST_FRONT_BIT = static_cast<int>(eCmdFlag::Active_2D_MostFront);
constexpr int BACK_3D_BIT = static_cast<int>(eCmdFlag::Active_3D_Back);

// Valid slots run from 0 to `CMD_FUNC_COUNT - 1`. Callers drop an index outside that range
// silently.
bool IsFuncIndex(int func_idx) {
    return func_idx >= 0 && func_idx < CMD_FUNC_COUNT;
}

} // namespace

// Fires, in list order, each unfired command whose time has come. With the clock at 1.0, an
// unfired command at 0.5 starts now and is told the time is 1.0, so it can make up the half
// second; one at 1.2 waits for a later call.
void AppRootObject::CheckSequenceCommand() {
    const App2DAnimSeqCommandScriptable* list = GetCurrentCommandList();
    if (!list) return;
    // A trigger callback may play again, reset, or give the player back to its cache.
    const auto keep = SharedFrom(this);
    // Held in a local because a callback may change which list is current while the loop is still
    // running.
    const Array<CommandRef> commands = list->command;
    const int play = m_PlayCount;
    const float now = m_Time->GetTime();
    const float pre = m_PreTime;
    for (int k = 0; k < commands.Length(); ++k) {
        const CommandRef& command = commands[k];
        // A clock that stands before `m_PreTime` has gone backwards, and then nothing fires. Both
        // times are read once before the loop, so every command in this pass is judged by the same
        // moment.
        if (now - pre < 0 || !command || IsFired(k) || now < command->time) continue;
        StartSequenceCommand(command, now);
        // After a callback began another play, the rest are that play's to fire.
        if (play != m_PlayCount) return;
        // Set after the play check, since `k` would otherwise mark a command of the play that the
        // callback began.
        SetFired(k, true);
    }
}

// Carries out one command. `now_time` may lie past the command's own time, and the difference is
// how late it starts, which clips and effects use to catch up. Commands that act on an object do
// nothing when its name finds none.
void AppRootObject::StartSequenceCommand(const CommandRef& cmd_prm, float now_time) {
    if (!cmd_prm) return;
    const AppCommandParam& cmd = *cmd_prm;
    const std::string name = GetCommandObjectName(&cmd);
    const std::shared_ptr<AppObjectBase> object = GetNameToObject(name);

    switch (cmd.id) {
        case eCmdId::Active:
            if (!object) return;
            object->SetActiveObject(name, true);
            return Place(cmd_prm, *object, false);
        case eCmdId::Deactive:
            if (object) object->SetActiveObject(name, false);
            return;
        case eCmdId::StartAnim: {
            if (!object) return;
            const float late = now_time - cmd.time;
            // A delay shorter than `DEFAULT_COMMAND_TIME` counts as on time and the clip plays
            // from its beginning. Beyond that it joins midway: a command at 2.0 fired at 2.5
            // starts its clip at 0.5, provided the constant is no larger than that.
            object->Play(cmd.Str(eCmdStrIdx::Animation), late < DEFAULT_COMMAND_TIME ? 0 : late);
            if (cmd.CheckFlag(eCmdFlag::StartAnim_SetPos)) {
                vqSceneObject::SetLocalPosition(object->root_obj, cmd.Vec(eCmdVecIdx::Pos));
            }
            return;
        }
        case eCmdId::StopAnim:
            if (object) object->Stop();
            return;
        case eCmdId::ChangeLayer:
            // Passing true also brings an object forward when it is already under the front
            // parent, which `Active` does not do.
            if (object) Place(cmd_prm, *object, true);
            return;
        case eCmdId::SetPosition: {
            if (!object) return;
            Vector3 position = cmd.Vec(eCmdVecIdx::Pos);
            // Only the depth is divided by the stretch scale: with a scale of 2, a z of 10 becomes
            // 5, while x and y stay as written.
            position.z /= AppHierarchy::GetStrechObjectScale();
            return object->SetPositionObject(name, position);
        }
        case eCmdId::SetRotation:
            if (object) object->SetRotationObject(name, Quaternion::FromEuler(cmd.Vec(eCmdVecIdx::Rot)));
            return;
        case eCmdId::SetScale:
            if (object) object->SetScaleObject(name, cmd.Vec(eCmdVecIdx::Scl));
            return;
        case eCmdId::TriggerFunc:
        case eCmdId::EtcBoradcasting:
        case eCmdId::EtcSE:
            // The callback is looked up under the current animation. It gets the clock's time and
            // not `now_time`: during a forward jump `now_time` is already the target, while the
            // clock still holds the start.
            return CallCommandTrigger(m_CurAnimationName, cmd.Int(eCmdPrmIdx::Idx1), m_Time->GetTime(), cmd_prm);
        case eCmdId::Effect: return StartEffect(cmd_prm, now_time);
        case eCmdId::SE:
        case eCmdId::Voice:
        case eCmdId::Boradcasting: return StartSound(cmd_prm);
        case eCmdId::BGM: {
            const std::string label = GetSoundLabel(cmd.prm_s, cmd.Int(eCmdPrmIdx::Idx1));
            // Unlike the sounds of `StartSound`, music is not entered in `m_AudioList`, so
            // clearing that list on a skip does not reach it.
            if (!label.empty()) Vexa::AudioManager::PlayBGMAtSequence(label, cmd.Float(eCmdPrmIdx::Idx1));
            return;
        }
        case eCmdId::ChangeImageStyle: return ChangeImageStyle(cmd, false);
        case eCmdId::EffectDelete: {
            // Effects are matched by the id of their path alone, so this removes those that other
            // objects started from the same path too.
            const int32_t path = GetUniqueId(cmd.Str(eCmdStrIdx::Path));
            m_EffectList->DeleteAll(
                [path](const CommandRef& each) { return each && GetUniqueId(each->Str(eCmdStrIdx::Path)) == path; });
            return;
        }
        default: return;
    }
}

// Puts the object under the parent its flags ask for, changing the parent only when it differs.
// The defaults are opposite: a 2D object goes to the back unless flagged front, a 3D object to the
// front unless flagged back.
void AppRootObject::Place(const CommandRef& cmd_prm, AppObjectBase& object, bool is_change_layer) {
    const std::string& name = GetCommandObjectName(cmd_prm.get());
    if (object.Is2DObject()) {
        if (cmd_prm->CheckFlag(FRONT_BIT)) {
            if (object.GetParentObject() != m_2DFrontParentObject) {
                object.SetParentObject(m_2DFrontParentObject, true);
            } else if (is_change_layer) {
                // Reached only when the parent was already right, so a layer change still has a
                // visible result among objects that share the front parent.
                object.SetForwardInHierarcy();
            }
            // The most-front flag counts only together with the front flag; an object sent to the
            // back never gets here.
            if (const auto owner = GetNameTo2DObject(name))
                owner->SetUIObjectForward(name, cmd_prm->CheckFlag(MOST_FRONT_BIT));
        } else if (object.GetParentObject() != m_2DBackParentObject) {
            object.SetParentObject(m_2DBackParentObject, true);
        }
        return;
    }
    const Ref<SceneObject> parent = cmd_prm->CheckFlag(BACK_3D_BIT) ? m_3DBackParentObject : m_3DFrontParentObject;
    if (object.GetParentObject() != parent) object.SetParentObject(parent, true);
}

// Starts an effect at its object and lists it under the command, so that it can later be cleared
// or reverted. For a 2D object the place is worked out once as a world point; for a 3D object the
// effect is registered with the object's root.
void AppRootObject::StartEffect(const CommandRef& cmd_prm, float now_time) {
    using Canvas = AppHierarchy::eCanvasType;
    const AppCommandParam& cmd = *cmd_prm;
    const std::string& name = GetCommandObjectName(&cmd);
    // An effect needs a place; without its object there is none.
    const auto object = GetNameToObject(name);
    if (!object || !object->root_obj) return;

    AppLocalEffectManager::stSeqParam_Effect options = AppLocalEffectManager::ConvertCommandToSeqParam(cmd);
    options.is_2d_object = Is2DObjectName(name);
    Ref<SceneObject> root_object;
    if (options.is_2d_object) {
        // Seen by the camera of the canvas it is to appear on, over the point where the 2D object stands.
        const Canvas from = IsBack2DObject(name) ? Canvas::Back : Canvas::Front;
        const bool is_gacha = AppHierarchy::GetCurrentCameraMode() == AppHierarchy::eCameraMode::Gacha;
        // The target canvas depends on the camera mode. Outside `Gacha`, `spawn_back` picks
        // `Middle` and its absence `Front`; in `Gacha` the same choice is between `Front` and
        // `Back`.
        const Canvas to = is_gacha ? (options.spawn_back ? Canvas::Front : Canvas::Back)
                                   : (options.spawn_back ? Canvas::Middle : Canvas::Front);
        Vector3 world;
        Vector3 angles;
        // The command's own `localPos` goes in here and is replaced by the result just below, so
        // the conversion has to come before those assignments.
        AppHierarchy::RectTransformToWorldPoint(from, to, object->GetWorldPositionObject(name), options.localPos, world,
                                                angles);
        options.localPos = world;
        options.localRot = angles;
        // The position is now a world point and `root_object` stays null, so there is nothing for
        // the effect to be attached to.
        options.is_attach = false;
    } else {
        Ref<SceneObject> bone;
        // The first transform with the bone's name wins. When none matches, the bone setup is
        // skipped and the effect is still registered with the object's root.
        for (const Ref<Transform> each : object->root_obj->GetComponentsInChildren<Transform>()) {
            if (each->GetSceneObject()->GetName() != options.bone) continue;
            bone = each->GetSceneObject();
            break;
        }
        if (bone) AppEffectManager::SetupFixParam(options, bone, object->root_obj, options.bone);
        if (options.is_attach) options.localPos.z /= AppHierarchy::GetStrechObjectScale();
        root_object = object->root_obj;
    }

    // The last argument is how late the effect starts: a command at 1.0 reached by a jump to 1.5
    // passes 0.5.
    const AppEffectHandle handle = AppLocalEffectManager::Regist_R_O_D(root_object, options, now_time - cmd.time);
    // Added with no clear flags first, because the calls below find the entry by its handle id.
    // Each flag is then set unless the command opts out of it.
    m_EffectList->Add(cmd_prm, handle.GetID(), {});
    if (!cmd.CheckFlag(eCmdFlag::DontClearOnPlay))
        m_EffectList->ChangeClearFlag(handle.GetID(), eClearFlag::OnPlay, true);
    if (!cmd.CheckFlag(eCmdFlag::DontClearOnSkip))
        m_EffectList->ChangeClearFlag(handle.GetID(), eClearFlag::OnSkip, true);
}

// Plays one of the command's labels and lists the handle under the command. Only `SE` and `Voice`
// are given a place; the remaining kind plays without one.
void AppRootObject::StartSound(const CommandRef& cmd_prm) {
    const AppCommandParam& cmd = *cmd_prm;
    const std::string label = GetSoundLabel(cmd.prm_s, cmd.Int(eCmdPrmIdx::Idx1));
    if (label.empty()) return;
    // Without its object a sound plays where the listener is.
    const auto object = GetNameToObject(GetCommandObjectName(&cmd));
    const Ref<SceneObject> place = object ? object->root_obj : nullptr;
    int id = -1;
    switch (cmd.id) {
        case eCmdId::SE: id = Vexa::AudioManager::PlaySEAtSequence(label, place); break;
        case eCmdId::Voice: id = Vexa::AudioManager::PlayVoiceAtSequence(label, place); break;
        default: id = Vexa::AudioManager::PlayBroadcastAtSequence(label); break;
    }
    // A sound meant to outlast a skip is listed without `OnSkip`, the flag that marks entries for
    // `ClearOnSkip`.
    if (cmd.CheckFlag(eCmdFlag::PlayOnSkip)) {
        m_AudioList->Add(cmd_prm, id, {});
    } else {
        m_AudioList->Add(cmd_prm, id, {eClearFlag::OnSkip});
    }
}

// Draws one label at random from slots 1 to `label_max`, that last slot included; slot 0 is never
// drawn. `CMD_LABEL_MAX` and the array's length also bound the range: with `label_max` 3 and an
// array of length 3, only slots 1 and 2 count, and if slot 1 is empty the draw is always slot 2.
// No label at all gives an empty string, which callers take as nothing to play.
std::string AppRootObject::GetSoundLabel(const Array<std::string>& labels, int label_max) {
    // Drawing until a label is found never ends when all are empty, so the draw is among those that are there.
    std::vector<const std::string*> present;
    for (int k = 1; k <= label_max && k <= CMD_LABEL_MAX && k < labels.Length(); ++k) {
        if (!labels[k].empty()) present.push_back(&labels[k]);
    }
    if (present.empty()) return {};
    return *present[vqRandom::vqEngineGenerator::Next(0, static_cast<int>(present.size()))];
}

// A negative index leaves that half of the style alone: `Idx1` 2 with `Idx2` -1 changes the sprite
// style and keeps the colour style. `to_first` ignores both indices and is what a backward jump
// uses.
void AppRootObject::ChangeImageStyle(const AppCommandParam& cmd_prm, bool to_first) const {
    const App2DObjectImage::Param* entry = GetNameToImageParam(GetCommandObjectName(&cmd_prm));
    if (!entry || !entry->image) return;
    const Ref<AppImageStyleComponent> style = entry->image->GetSceneObject()->GetComponent<AppImageStyleComponent>();
    if (!style) return;
    if (to_first) return style->SetFirstStyle();
    if (cmd_prm.Int(eCmdPrmIdx::Idx1) >= 0) style->SetSpriteStyle(cmd_prm.Int(eCmdPrmIdx::Idx1));
    if (cmd_prm.Int(eCmdPrmIdx::Idx2) >= 0) style->SetColorStyle(cmd_prm.Int(eCmdPrmIdx::Idx2));
}

// Returns a duration counted from the command's start, not a point in time; callers add
// `prm->time` themselves. A null command lasts 0, and kinds without a length of their own last
// `DEFAULT_COMMAND_TIME`.
float AppRootObject::GetCommandEndTime(int anim_idx, const AppCommandParam* prm) const {
    if (!prm) return 0;
    float base = DEFAULT_COMMAND_TIME;
    if (prm->id == eCmdId::Effect) {
        base = prm->Float(eCmdPrmIdx::Idx1) != 0 ? prm->Float(eCmdPrmIdx::Idx1) : DEFAULT_COMMAND_TIME;
    } else if (prm->id == eCmdId::StartAnim) {
        const auto object = GetNameToObject(GetCommandObjectName(prm));
        base = object ? object->GetAnimationLength(prm->Str(eCmdStrIdx::Animation)) : DEFAULT_COMMAND_TIME;
    }
    const App2DAnimSeqCommandScriptable* list = GetCommandList(anim_idx);
    if (!list || prm->id != eCmdId::StartAnim) return base;

    // A clip's span ends at its length, or at the first later start, stop or hiding of the same object.
    const int32_t object_id = GetCommandObjectId(prm);
    // `end` only ever shrinks, so the list need not be sorted. Take a clip at 1.0 with length 3.0,
    // so `end` is 4.0: a stop at 3.0 lowers it to 3.0, a start at 2.0 found afterwards lowers it
    // to 2.0, and the span is 1.0.
    float end = prm->time + base;
    for (const CommandRef& other : list->command) {
        if (!other || other.get() == prm || other->time < prm->time || other->time >= end) continue;
        if (other->id != eCmdId::StartAnim && other->id != eCmdId::StopAnim && other->id != eCmdId::Deactive) continue;
        if (GetCommandObjectId(other.get()) == object_id) end = other->time;
    }
    // Another command for the object at the very same time would leave a span of zero; the lower
    // bound keeps it at `DEFAULT_COMMAND_TIME`.
    return std::max(end - prm->time, DEFAULT_COMMAND_TIME);
}

float AppRootObject::GetCommandEndTime(std::string_view anim_name, const AppCommandParam* prm) const {
    if (!prm || !m_Param) return 0;
    return GetCommandEndTime(m_Param->GetAnimationIndex(anim_name), prm);
}

// Triggers

void AppRootObject::AppCmdTrgFunc::Set(int func_idx, CommandTriggerFunc func) {
    if (!IsFuncIndex(func_idx)) return;
    // A list that is too short is replaced by one of full size with the callbacks already set
    // carried over, so each valid index has a slot to write to.
    if (func_list.Length() < CMD_FUNC_COUNT) {
        Array<CommandTriggerFunc> slots(CMD_FUNC_COUNT);
        std::copy(func_list.begin(), func_list.end(), slots.begin());
        func_list = slots;
    }
    func_list[func_idx] = std::move(func);
}

void AppRootObject::AppCmdTrgFunc::Call(int func_idx, AppRootObject& root_obj, float time,
                                        const CommandRef& cmd_prm) const {
    // Checked against the list's real length and not `CMD_FUNC_COUNT`, because the list may be
    // shorter until `Set` has first grown it.
    if (func_idx < 0 || func_idx >= func_list.Length()) return;
    const CommandTriggerFunc func = func_list[func_idx]; // The callback may rebind its own slot.
    func(root_obj, time, cmd_prm);
}

void AppRootObject::AppCmdTrgFunc::Clear() {
    anm_name.clear();
    func_list = nullptr;
}

// Finds the table by the id of the animation's name, or null. The pointer is only borrowed from
// `m_ComandTrigger`, so a caller that runs callbacks has to keep the table alive itself.
AppRootObject::AppCmdTrgFunc* AppRootObject::GetCommandTrigger(std::string_view anim_name) const {
    if (!m_ComandTrigger) return nullptr;
    const int32_t id = GetUniqueId(anim_name);
    for (int i = 0; i < m_ComandTrigger->GetCount(); ++i) {
        if ((*m_ComandTrigger)[i]->anm_id == id) return (*m_ComandTrigger)[i].get();
    }
    return nullptr;
}

// Binds only into a table that already exists; for an animation without one the callback is
// dropped silently.
void AppRootObject::SetCommandTriggerFunc(std::string_view anim_name, int func_idx, CommandTriggerFunc func) {
    if (!IsFuncIndex(func_idx)) return;
    if (AppCmdTrgFunc* table = GetCommandTrigger(anim_name)) table->Set(func_idx, std::move(func));
}

void AppRootObject::CallCommandTrigger(std::string_view anim_name, int func_idx, float time,
                                       const CommandRef& cmd_prm) {
    if (!IsFuncIndex(func_idx)) return;
    const AppCmdTrgFunc* table = GetCommandTrigger(anim_name);
    if (!table) return;
    // The callback may drop or replace the trigger tables, so this holds the one being called
    // until it returns.
    const auto keep = SharedFrom(table);
    table->Call(func_idx, *this, time, cmd_prm);
}

// Lists an effect that was started elsewhere. The clear flags are just those given, with none of
// the defaults that `StartEffect` takes from its command.
void AppRootObject::AddPlayingEffect(const CommandRef& command, int64_t handle,
                                     std::initializer_list<eClearFlag> flag) {
    m_EffectList->Add(command, handle, flag);
}

// Audio listed under a trigger command is what a backward jump drops when it undoes that trigger,
// so `command` should be the one the callback received.
void AppRootObject::AddPlayingAudio(const CommandRef& command, int handle, std::initializer_list<eClearFlag> flag) {
    m_AudioList->Add(command, handle, flag);
}

} // namespace App2DAnimSeq
