// Jumps of the player: forward it fires what it passes, back it undoes what it passes through requests.

#include <algorithm>

#include "anim/seq2d/App2DObjectAnimation.h"
#include "anim/seq2d/App3DObject.h"
#include "anim/seq2d/AppRootObject.h"
#include "app/time/AppTimer.h"

namespace App2DAnimSeq {

namespace {

/// An earlier `StartAnim` that places its object, or an earlier `SetPosition`: where the object stood.
Vector3 StartPosition(const AppCommandParam& start) {
    return start.Vec(eCmdVecIdx::Pos);
}

} // namespace

// Moves the player to `time`, limited to the current animation's length: with a length of 5,
// asking for 7 goes to 5. A backward jump undoes fired commands through requests; a forward one,
// or one to the same time, advances the running clips and fires what was passed. Both then set the
// clock and run an ordinary check.
void AppRootObject::Sampling(float time) {
    const App2DAnimSeqCommandScriptable* list = GetCurrentCommandList();
    if (!list) return;
    const auto keep = SharedFrom(this);
    const Array<CommandRef> commands = list->command;
    const int anim_idx = m_CurAnimationIndex;
    const float t = std::clamp(time, 0.0f, GetAnimationLength(anim_idx));
    const float diff = t - m_Time->GetTime();

    if (diff < 0) {
        for (int k = 0; k < commands.Length(); ++k) {
            const CommandRef& command = commands[k];
            if (!command || !IsFired(k)) continue;
            AppObjectRequest* request = FindRequest(*command);
            // A command after the target is undone and unmarked, so that it fires again when play
            // reaches it. One that still spans the target stays fired and is only moved: with a
            // target of 2.0, a clip started at 1.0 and lasting 3.0 is asked for at 1.0 into it.
            if (command->time > t) {
                if (request) PreviousSequenceCommand(request, command, t, anim_idx);
                SetFired(k, false);
            } else if (request && t < command->time + GetCommandEndTime(anim_idx, command.get())) {
                InterimSequenceCommand(request, command, t, anim_idx);
            }
        }
        // Requests are applied only after every command has written to them, so an object touched
        // by several commands changes once, to the combined result.
        if (m_2DObjectList) {
            for (int i = 0; i < m_2DObjectList->GetCount(); ++i) {
                App2DObject& object = *(*m_2DObjectList)[i];
                object.CheckRequest(*this);
                for (int p = 0; p < object.anim_list.GetCount(); ++p) object.anim_list[p]->CheckRequest(*this);
            }
        }
        if (m_3DObjectList) {
            for (int i = 0; i < m_3DObjectList->GetCount(); ++i) (*m_3DObjectList)[i]->CheckRequest(*this);
        }
    } else {
        // Clips already running are advanced before any command fires. Those started below are
        // given their own lateness by `StartSequenceCommand`, and would be moved twice if this
        // came afterwards.
        const auto forward = [diff](AppObjectBase& object) {
            if (object.is_play) object.Sampling(diff + object.GetAnimationTime());
        };
        if (m_2DObjectList) {
            for (int i = 0; i < m_2DObjectList->GetCount(); ++i) {
                App2DObject& object = *(*m_2DObjectList)[i];
                forward(object);
                for (int p = 0; p < object.anim_list.GetCount(); ++p) forward(*object.anim_list[p]);
            }
        }
        if (m_3DObjectList) {
            for (int i = 0; i < m_3DObjectList->GetCount(); ++i) forward(*(*m_3DObjectList)[i]);
        }
        // The clock moves only afterwards, so that callbacks here see where the jump began.
        const int play = m_PlayCount;
        for (int k = 0; k < commands.Length(); ++k) {
            const CommandRef& command = commands[k];
            if (!command || IsFired(k) || command->time > t) continue;
            // Marked before the call, so a callback that makes the player check its commands again
            // does not fire this one a second time.
            SetFired(k, true);
            StartSequenceCommand(command, t);
            // The clock and `m_PreTime` now belong to the play that the callback began, so they
            // must not be overwritten with this jump's target.
            if (play != m_PlayCount) return;
        }
    }

    // Both times become `t`, so the check in `CheckSequenceCommand` does not take the jump for a
    // clock running backwards.
    m_PreTime = t;
    m_Time->SetTime(t);
    ExecutionObjects(0);
    CheckSequenceCommand();
}

// The jump comes first because it fires the commands that remain; the effects and sounds they
// start are then in the lists when those are cleared.
void AppRootObject::Skip() {
    Sampling(GetAnimationLength(m_CurAnimationIndex));
    m_EffectList->ClearOnSkip();
    m_AudioList->ClearOnSkip();
}

// Picks the request that an undo should write to. In a 2D object, a name other than the root's may
// belong to an image with its own request; otherwise the object's request is used. Null means the
// name found no object.
AppObjectRequest* AppRootObject::FindRequest(const AppCommandParam& cmd_prm) const {
    const std::string& name = GetCommandObjectName(&cmd_prm);
    const std::shared_ptr<AppObjectBase> object = GetNameToObject(name);
    if (!object) return nullptr;
    if (object->Is2DObject() && object->root_obj_id != GetCommandObjectId(&cmd_prm)) {
        if (const App2DObjectImage::Param* entry = GetNameToImageParam(name); entry && entry->request) {
            return entry->request.get();
        }
    }
    return object->request.get();
}

// Writes into `req` the state from before the command, worked out from earlier commands for the
// same object. False means there was nothing to work on; a command that is not after `time` needs
// no undoing and gives true.
bool AppRootObject::PreviousSequenceCommand(AppObjectRequest* req, const CommandRef& cmd_prm, float time,
                                            int anim_idx) {
    if (!req || !cmd_prm) return false;
    const AppCommandParam& cmd = *cmd_prm;
    if (time >= cmd.time) return true;
    if (cmd.id >= eCmdId::MAX) return false;

    const std::string& name = GetCommandObjectName(&cmd);
    const auto earlier = [&](eCmdId id) { return GetPreCommandParam(anim_idx, id, cmd.time, name); };

    // The clip that ran before the undone command, resumed at the target time, and where it placed the object.
    const auto resume = [&](const CommandRef& start, const CommandRef& placed) {
        // The clip resumes as far in as it would have run: started at 1.0 with a target of 2.5, it
        // is set to 1.5.
        req->SetPlayAnimation(start->Str(eCmdStrIdx::Animation), time - start->time);
        if (start->CheckFlag(eCmdFlag::StartAnim_SetPos)) req->SetPosition(StartPosition(*start));
        if (placed && placed->time < start->time) req->SetPosition(placed->Vec(eCmdVecIdx::Pos));
    };

    switch (cmd.id) {
        case eCmdId::Active: req->SetActive(false); break;
        case eCmdId::Deactive: req->SetActive(true); break;
        case eCmdId::StartAnim: {
            req->SetResetAnimation(cmd.Str(eCmdStrIdx::Animation));
            const CommandRef start = earlier(eCmdId::StartAnim);
            const CommandRef placed = earlier(eCmdId::SetPosition);
            // The earlier clip comes back only if its span still covers the target; if it had
            // ended by then, only the object's position is restored.
            if (start && time < start->time + GetCommandEndTime(anim_idx, start.get())) {
                resume(start, placed);
            } else if (placed) {
                req->SetPosition(placed->Vec(eCmdVecIdx::Pos));
            }
            break;
        }
        case eCmdId::StopAnim: {
            const CommandRef start = earlier(eCmdId::StartAnim);
            const CommandRef placed = earlier(eCmdId::SetPosition);
            // It is enough that the clip had begun by the target. With a start at 1.0, a stop at
            // 4.0 and a jump to 3.0, it resumes at 2.0.
            if (start && start->time <= time) {
                resume(start, placed);
            } else if (placed) {
                req->SetPosition(placed->Vec(eCmdVecIdx::Pos));
            }
            break;
        }
        case eCmdId::SetPosition: {
            const CommandRef start = earlier(eCmdId::StartAnim);
            const CommandRef placed = earlier(eCmdId::SetPosition);
            const bool start_places = start && start->CheckFlag(eCmdFlag::StartAnim_SetPos);
            if (start && placed) {
                // The later of the two placements holds. With a `SetPosition` at 1.0 and a placing
                // `StartAnim` at 2.0, undoing a `SetPosition` at 3.0 returns the object to the
                // clip's position.
                req->SetPosition(start_places && start->time > placed->time ? StartPosition(*start)
                                                                            : placed->Vec(eCmdVecIdx::Pos));
            } else if (start) {
                req->SetPosition(start_places ? StartPosition(*start) : Vector3::ZERO);
            } else if (placed) {
                req->SetPosition(placed->Vec(eCmdVecIdx::Pos));
            } else {
                // Nothing placed it before: back to where its blueprint has it.
                req->SetPosition(GetSetUpPosition(name, *req));
            }
            break;
        }
        case eCmdId::SetRotation: {
            const CommandRef turned = earlier(eCmdId::SetRotation);
            // With no earlier turn the object goes back to no rotation, and likewise `SetScale`
            // below goes back to a scale of one.
            req->SetRotation(turned ? Quaternion::FromEuler(turned->Vec(eCmdVecIdx::Rot)) : Quaternion::IDENTITY);
            break;
        }
        case eCmdId::SetScale: {
            const CommandRef scaled = earlier(eCmdId::SetScale);
            req->SetScale(scaled ? scaled->Vec(eCmdVecIdx::Scl) : Vector3::ONE);
            break;
        }
        case eCmdId::TriggerFunc:
        case eCmdId::EtcBoradcasting:
        // What a trigger's callback did is not known here; only the audio it listed under this
        // command can be taken back.
        case eCmdId::EtcSE: m_AudioList->ClearRevertFromCommand(cmd_prm); break;
        case eCmdId::Effect: m_EffectList->ClearRevertFromCommand(cmd_prm); break;
        case eCmdId::ChangeImageStyle: ChangeImageStyle(cmd, true); break;
        default: break;
    }
    return true;
}

// Comparing the request's address repeats the choice made in `FindRequest`: an image's own request
// gets the image's reset position, and an object's request gets the object's blueprint position.
Vector3 AppRootObject::GetSetUpPosition(std::string_view name, const AppObjectRequest& req) const {
    if (const App2DObjectImage::Param* entry = GetNameToImageParam(name); entry && entry->request.get() == &req) {
        return entry->reset_position;
    }
    const auto object = GetNameToObject(name);
    return object ? object->GetBlueprintPosition() : Vector3::ZERO;
}

// Sets a clip to the point it would have reached at `time`. The span excludes its end, so a clip
// from 1.0 lasting 2.0 is over at exactly 3.0. Other kinds of command need nothing and also return
// true.
bool AppRootObject::InterimSequenceCommand(AppObjectRequest* req, const CommandRef& cmd_prm, float time,
                                           int anim_idx) const {
    if (!req || !cmd_prm) return false;
    const AppCommandParam& cmd = *cmd_prm;
    if (!(cmd.time <= time && time < cmd.time + GetCommandEndTime(anim_idx, &cmd))) return true;
    if (cmd.id >= eCmdId::MAX) return false;
    if (cmd.id == eCmdId::StartAnim) {
        req->SetPlayAnimation(cmd.Str(eCmdStrIdx::Animation), time - cmd.time);
        if (cmd.CheckFlag(eCmdFlag::StartAnim_SetPos)) req->SetPosition(StartPosition(cmd));
    }
    return true;
}

// Finds the object's latest command of this kind strictly before `time`, whatever the list's
// order. With commands at 1.0, 3.0 and 2.0 and a `time` of 3.0, it returns the one at 2.0. Of two
// at the same time, the first in the list is kept.
CommandRef AppRootObject::GetPreCommandParam(int anim_idx, eCmdId cmd_id, float time, std::string_view obj_name) const {
    const App2DAnimSeqCommandScriptable* list = GetCommandList(anim_idx);
    if (!list) return nullptr;
    const int32_t object_id = GetUniqueId(obj_name);
    CommandRef found;
    for (const CommandRef& each : list->command) {
        if (!each || each->time >= time || each->id != cmd_id || GetCommandObjectId(each.get()) != object_id) continue;
        if (!found || each->time > found->time) found = each;
    }
    return found;
}

// The strict comparison on time keeps `prm` from finding itself.
CommandRef AppRootObject::GetPreCommandParam(int anim_idx, const AppCommandParam* prm) const {
    return prm ? GetPreCommandParam(anim_idx, prm->id, prm->time, GetCommandObjectName(prm)) : nullptr;
}

// Gives the earliest command, or the latest when `is_first` is false. Null entries are passed
// over, ties go to the first in the list, and a list with nothing in it gives null.
CommandRef AppRootObject::CheckTimeCommandParam(const vqList<CommandRef>* prm_list, bool is_first) {
    if (!prm_list) return nullptr;
    CommandRef found;
    for (int i = 0; i < prm_list->GetCount(); ++i) {
        const CommandRef& each = (*prm_list)[i];
        if (!each) continue;
        if (!found || (is_first ? each->time < found->time : each->time > found->time)) found = each;
    }
    return found;
}

} // namespace App2DAnimSeq
