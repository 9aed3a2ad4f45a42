/*
 * Runs the timed commands that belong to an animation state. Play looks up the state's commands
 * and sets up a checklist; Execution, Skip and Sampling then move the time, FireCommands picks the
 * commands that are due, and CarryOut turns each into a callback or an engine call. Effects and
 * some sounds that are started are remembered, to be ended at the next Play or state change.
 * Callbacks may re-enter this object, so Play, DeletePlay and Dispose raise a serial number by
 * which a running loop sees that its animation is no longer current.
 */
#include "anim/seq3d/App3DAnimationSequence.h"

#include <cmath>

#include "anim/trail/AppFixTrailRendererComponent.h"
#include "battle/camera/AppBattleCamera.h"
#include "battle/core/AppBattleManager.h"
#include "effects/AppEffectManager.h"
#include "framework/object/vqSceneObject.h"
#include "framework/vqEngine.h"
#include "sound/AudioManager.h"

using vqAnimationEngine::App3DAnimationSequence;

namespace {

using Command = App3DAnimationSequenceCommand;

constexpr int HANDLE_CAPACITY = 32;
// The top bit of a Flag command's number says on or off; the remaining bits are the flag's number.
constexpr uint32_t FLAG_SWITCH_ON = 0x80000000u;

bool IsSound(eCommand kind) {
    return kind == eCommand::Bgm || kind == eCommand::Se || kind == eCommand::Voice || kind == eCommand::Boradcasting;
}

// Clearing the list after stopping keeps a later call from stopping the same ids again.
void StopSounds(vqList<int>& ids) {
    for (const int id : ids) Vexa::AudioManager::Stop(id, -1);
    ids.Clear();
}

AppEffectHandle HandleOf(int64_t id) {
    return AppEffectHandle(id);
}

// Empties only the list it is given. The same handle also stands in m_effect_handles, which the
// caller has to deal with.
template <class Handles>
void DeleteEffects(Handles& handles) {
    for (const auto& effect : handles) AppEffectManager::Delete(HandleOf(effect.handle));
    handles.Clear();
}

} // namespace

App3DAnimationSequence::App3DAnimationSequence()
    : m_effect_handles(HANDLE_CAPACITY),
      m_effect_handles_delete_on_motchange(HANDLE_CAPACITY),
      m_effect_handles_delete_on_statechange(HANDLE_CAPACITY),
      m_se_handles_delete_on_motchange(HANDLE_CAPACITY),
      m_se_handles_delete_on_statechange(HANDLE_CAPACITY) {}

// The first commands added under a key stay; adding the same key again changes nothing. Use
// ReplaceSequence to overwrite.
void App3DAnimationSequence::AddSequence(const std::string& key, Commands commands) {
    m_commands.try_emplace(key, std::move(commands));
}

// Overwrites the key or adds it when new. An empty handle is ignored, so this cannot remove a
// state's commands.
void App3DAnimationSequence::ReplaceSequence(const std::string& key, Commands commands) {
    if (commands) m_commands.insert_or_assign(key, std::move(commands));
}

// The Slot functions tie a command kind to the callback that receives it. For the B and C groups
// CarryOut uses the same mapping, so a new case there is enough to make a kind fire. A kind added
// to this group, the F group or the S group also needs its own case in CarryOut's switch.
App3DAnimationSequence::SequenceDelegate* App3DAnimationSequence::SlotFor(eCommand kind) {
    return kind == eCommand::MoveZero ? &m_callbacks.OnMoveZero : nullptr;
}

App3DAnimationSequence::SequenceDelegateF* App3DAnimationSequence::SlotFFor(eCommand kind) {
    return kind == eCommand::StiffTime ? &m_callbacks.OnStiffTime : nullptr;
}

// Kinds whose callback receives one bool, taken from whether i_prm1 is nonzero.
App3DAnimationSequence::SequenceDelegateB* App3DAnimationSequence::SlotBFor(eCommand kind) {
    switch (kind) {
        case eCommand::SwitchInvincible: return &m_callbacks.OnSwitchInvincivle;
        case eCommand::SwitchSuperArmor: return &m_callbacks.OnSwitchSuperArmor;
        case eCommand::SwitchGravity: return &m_callbacks.OnSwitchGravity;
        case eCommand::ChkGroundCliff: return &m_callbacks.OnChkGroundGliff;
        case eCommand::NAInvincible: return &m_callbacks.OnNAInvincible;
        case eCommand::Immovable: return &m_callbacks.OnImmovable;
        case eCommand::NoExtruction: return &m_callbacks.OnNoExtruction;
        case eCommand::ShadowOff: return &m_callbacks.OnShadowOff;
        case eCommand::CancelChgAnimPos: return &m_callbacks.OnCancelChgAnimPos;
        case eCommand::StartBC_SP: return &m_callbacks.OnStartBC_SP;
        case eCommand::DontCatch: return &m_callbacks.OnDontCatch;
        default: return nullptr;
    }
}

// Kinds whose callback receives the whole command and picks out the parameters it needs.
App3DAnimationSequence::SequenceDelegateC* App3DAnimationSequence::SlotCFor(eCommand kind) {
    switch (kind) {
        case eCommand::Move: return &m_callbacks.OnCtrlMove;
        case eCommand::Homing: return &m_callbacks.OnCtrlHoming;
        case eCommand::RotateFront: return &m_callbacks.OnRotateFront;
        case eCommand::SwitchLanding: return &m_callbacks.OnSwitchLanding;
        case eCommand::RegistPosRot: return &m_callbacks.OnRegistPosRot;
        case eCommand::FaceChange: return &m_callbacks.OnFaceChange;
        case eCommand::RotateReverse: return &m_callbacks.OnRotateReverse;
        case eCommand::SetInertiaVec: return &m_callbacks.OnSetInertiaVec;
        case eCommand::GravityRate: return &m_callbacks.OnGravityRate;
        case eCommand::CancelGimmick: return &m_callbacks.OnCancelGimmick;
        case eCommand::ChaceLeader: return &m_callbacks.OnChaseLeader;
        default: return nullptr;
    }
}

// Kinds whose command is first converted to a parameter struct. Each has a different conversion,
// so CarryOut handles them one by one.
App3DAnimationSequence::SequenceDelegateS* App3DAnimationSequence::SlotSFor(eCommand kind) {
    switch (kind) {
        case eCommand::Invincible: return &m_callbacks.OnInvicible;
        case eCommand::SuperArmor: return &m_callbacks.OnSuperArmor;
        case eCommand::CancelTimming: return &m_callbacks.OnCancelTimming;
        default: return nullptr;
    }
}

// A kind that has no slot of this signature is ignored without notice; the same holds for the F,
// B, C and S setters below.
void App3DAnimationSequence::SetSequenceDelegate(SequenceDelegate callback, eCommand kind) {
    if (SequenceDelegate* slot = SlotFor(kind)) *slot = std::move(callback);
}

void App3DAnimationSequence::SetSequenceDelegateI(SequenceDelegateI /*callback*/, eCommand /*kind*/) {
    // No kind takes a number alone.
}

void App3DAnimationSequence::SetSequenceDelegateF(SequenceDelegateF callback, eCommand kind) {
    if (SequenceDelegateF* slot = SlotFFor(kind)) *slot = std::move(callback);
}

void App3DAnimationSequence::SetSequenceDelegateB(SequenceDelegateB callback, eCommand kind) {
    if (SequenceDelegateB* slot = SlotBFor(kind)) *slot = std::move(callback);
}

void App3DAnimationSequence::SetSequenceDelegateC(SequenceDelegateC callback, eCommand kind) {
    if (SequenceDelegateC* slot = SlotCFor(kind)) *slot = std::move(callback);
}

void App3DAnimationSequence::SetSequenceDelegateS(SequenceDelegateS callback, eCommand kind) {
    if (SequenceDelegateS* slot = SlotSFor(kind)) *slot = std::move(callback);
}

// NaN and an unchanged rate are dropped. The new rate goes to the effects in m_effect_handles,
// which is the list that RegisterEffect fills for every effect; effects started later take
// m_speed_rate when they are created.
void App3DAnimationSequence::SetSpeedRate(float rate) {
    if (std::isnan(rate) || std::isnan(m_speed_rate) || rate == m_speed_rate) return;
    m_speed_rate = rate;
    for (const stEffectHandle& effect : m_effect_handles) AppEffectManager::SetSpeedRate(HandleOf(effect.handle), rate);
}

// Gives an empty handle for an unknown name, which callers treat as a state without commands.
App3DAnimationSequence::Commands App3DAnimationSequence::FindCommands(std::string_view name) const {
    const auto found = m_commands.find(name);
    return found == m_commands.end() ? Commands() : found->second;
}

void App3DAnimationSequence::CleanUpMotion() {
    // Effects that have ended leave the list; those that still run stay.
    for (int n = m_effect_handles.GetCount() - 1; n >= 0; --n) {
        // The loop goes from back to front, so that removing an entry does not shift those still
        // to be visited.
        const AppEffectHandle handle = HandleOf(m_effect_handles[n].handle);
        if (AppEffectManager::IsActive(handle)) continue;
        AppEffectManager::Delete(handle);
        m_effect_handles.RemoveAt(n);
    }
    // These are ended even if they still run, because their command tied them to the motion that
    // is now being replaced.
    DeleteEffects(m_effect_handles_delete_on_motchange);
    StopSounds(m_se_handles_delete_on_motchange);
}

// Starts a state from time 0 with nothing fired. The serial is raised first, so that if a
// command's callback called this, the loop that fired the command stops instead of going on with
// the old state.
void App3DAnimationSequence::Play(const std::string& name) {
    ++m_play_serial;
    CleanUpMotion();
    m_time = 0;
    m_animation_name = name;
    m_current_param = {};
    m_state_flag.Clear();
    m_command_flag.Clear();
    m_flag.Clear();
    // Dispose drops the checklist, so it may have to be made again.
    if (!m_checklist) m_checklist.emplace(HANDLE_CAPACITY);
    m_checklist->Clear();
    if (const Commands commands = FindCommands(name)) {
        // One unfired mark for each command. FireCommands depends on this count matching the
        // array. A state without commands leaves the checklist empty.
        for (int i = 0; i < commands.Length(); ++i) m_checklist->Add(false);
    }
}

// Forgets the current state, so Skip and Sampling return at once. Effects and sounds already
// started are left alone until the next Play or OnStateCategoryChanged.
void App3DAnimationSequence::DeletePlay() {
    ++m_play_serial;
    m_animation_name.clear();
}

// Moves the state on by one frame. Once every command has fired, IsPlayEnd turns true and the time
// no longer advances.
void App3DAnimationSequence::Execution(float frame_time) {
    const Commands commands = FindCommands(m_animation_name);
    if (IsPlayEnd() || !commands) return;
    // Keeps this object alive until the method returns, since a callback may give up the last
    // other reference to it.
    const auto hold = Retain(*this);
    m_time += m_speed_rate * frame_time;
    // A frame is long when it takes more than two target frames: at 60 frames per second, more
    // than about 0.033 s.
    const float long_frame = 2.0f / float(vqEngine::vqApplication::GetTargetFrameRate());
    const uint64_t serial = m_play_serial;
    FireCommands(false, frame_time > long_frame);
    // The end is reached when as many commands have fired as the array holds, whatever the clip's
    // length; an empty array ends on its first step. The serial is compared first, because a
    // callback may have called Play, and the old state's result must not be written over the new
    // one's flags.
    if (serial == m_play_serial) m_state_flag.Set(eState::PlayEnd, m_current_param.index >= commands.Length());
}

// Jumps to a time and fires what is due by then without its sounds. Returns the time, or -1 when
// the current state has no commands. Going back in time does not fire a command again, as the
// checklist is only reset by Play.
float App3DAnimationSequence::Skip(float time) {
    const Commands commands = FindCommands(m_animation_name);
    if (m_animation_name.empty() || !commands) return -1;
    const auto hold = Retain(*this);
    m_time = time;
    const uint64_t serial = m_play_serial;
    FireCommands(true, false);
    if (serial == m_play_serial) m_state_flag.Set(eState::PlayEnd, m_current_param.index >= commands.Length());
    return time;
}

// Like Skip, but leaves the PlayEnd mark as it was.
void App3DAnimationSequence::Sampling(float time) {
    if (m_animation_name.empty() || !FindCommands(m_animation_name)) return;
    const auto hold = Retain(*this);
    m_time = time;
    FireCommands(true, false);
}

// Fires each due command that has not fired yet. The whole array is scanned every time, so it need
// not be sorted by time; commands due in the same step run in array order, not in order of
// BEGIN_TIME.
void App3DAnimationSequence::FireCommands(bool mute, bool long_frame) {
    // The array is held here, so a callback that replaces it or releases the sequence leaves this loop intact.
    const Commands commands = FindCommands(m_animation_name);
    if (!commands || commands.Length() == 0) return;
    // Lets a command fire slightly before its time, by a margin that grows with the speed rate.
    // With a margin of 0.01, a command at 1.00 already fires when m_time is 0.99.
    const float early = 0.5f * vqEngine::vqApplication::GetTargetFrameRate_R() * m_speed_rate;
    const uint64_t serial = m_play_serial;
    for (int i = 0; i < commands.Length(); ++i) {
        // Nothing fires while the checklist is shorter than the array, as happens when
        // ReplaceSequence puts a longer array under the current state. The next Play sizes the
        // checklist again. The test also keeps the index below within range.
        if (!m_checklist || m_checklist->GetCount() < commands.Length() || (*m_checklist)[i]) continue;
        const Command& command = commands[i];
        if (m_time + early < command.BEGIN_TIME) continue;
        // A hit box that is due in a long frame stays on for one more frame, so that it can still hit.
        if (long_frame && command.COMMAND == eCommand::AthitOff) continue;
        // Marked before it runs, so that a callback that steps the sequence again cannot fire it twice.
        MarkFired(i);
        CarryOut(commands, i, mute);
        // The callback has started another state, cleared this one or disposed the sequence, so
        // the remaining commands no longer apply.
        if (serial != m_play_serial) return;
    }
}

void App3DAnimationSequence::MarkFired(int index) {
    m_command_flag.On(m_current_param.flag_point, index % 32);
    // Counts the commands fired so far and is not a position in the array. Execution and Skip
    // compare it with the array's length to find the end.
    ++m_current_param.index;
    if (++m_current_param.command_count == FLAG_BIT_MAX) {
        m_current_param.command_count = 0;
        ++m_current_param.flag_point;
    }
    (*m_checklist)[index] = true;
}

// Tells whether no other hit command comes later, with array order deciding between equal times.
// For hits at 0.2, 0.5 and 0.5 only the third is final. All entries are compared, since the array
// need not be sorted.
bool App3DAnimationSequence::IsFinalHit(const Commands& commands, int index) {
    const Command& hit = commands[index];
    for (int j = 0; j < commands.Length(); ++j) {
        const Command& other = commands[j];
        if (j == index || other.COMMAND != eCommand::Athit) continue;
        if (other.BEGIN_TIME > hit.BEGIN_TIME || (other.BEGIN_TIME == hit.BEGIN_TIME && j > index)) return false;
    }
    return true;
}

// Performs one command that FireCommands has already marked. Kinds with a B or C slot are settled
// first, and the switch takes the rest.
void App3DAnimationSequence::CarryOut(const Commands& commands, int index, bool mute) {
    const Command& command = commands[index];
    const eCommand kind = command.COMMAND;
    // How late the command runs: a command at 1.00 carried out at 1.02 gets 0.02. It can be
    // slightly negative, because FireCommands lets commands run a little early.
    const float delay = m_time - command.BEGIN_TIME;
    // The command counts as fired all the same, so a sound passed over by Skip or Sampling is not
    // played later in the same run.
    if (mute && IsSound(kind)) return;
    if (SequenceDelegateB* slot = SlotBFor(kind)) {
        if (slot->IsAlive()) (*slot)(command.i_prm1 != 0);
        // Returns even when no callback is set, since a kind with a slot has no other handling.
        return;
    }
    if (SequenceDelegateC* slot = SlotCFor(kind)) {
        if (slot->IsAlive()) (*slot)(command);
        return;
    }
    switch (kind) {
        case eCommand::Bgm: {
            const stSeqParam_BGM bgm = Command::Convert_BGM(command);
            // The callback set for this sequence takes the place of the default one; the two are
            // never both called.
            if (m_callbacks.OnBGMPlay) {
                m_callbacks.OnBGMPlay(bgm.bgm_name, bgm.fade_time);
            } else if (OnDefaultBGMPlay) {
                OnDefaultBGMPlay(bgm.bgm_name, bgm.fade_time);
            }
            break;
        }
        case eCommand::Se:
        case eCommand::Voice:
        case eCommand::Boradcasting: PlaySound(command); break;
        case eCommand::CameraShake: ShakeBattleCamera(Command::Convert_CameraShake(command)); break;
        case eCommand::Invincible:
            if (m_callbacks.OnInvicible) m_callbacks.OnInvicible(Command::Convert_Invincible(command));
            break;
        case eCommand::SuperArmor:
            if (m_callbacks.OnSuperArmor) m_callbacks.OnSuperArmor(Command::Convert_SuperArmor(command));
            break;
        case eCommand::CancelTimming:
            if (m_callbacks.OnCancelTimming) m_callbacks.OnCancelTimming(Command::Convert_CancelTimming(command));
            break;
        case eCommand::StiffTime:
            if (m_callbacks.OnStiffTime) m_callbacks.OnStiffTime(command.f_prm1);
            break;
        case eCommand::Active: vqSceneObject::SetActive(m_object, Command::Convert_Active(command)); break;
        case eCommand::Flag: {
            const auto value = static_cast<uint32_t>(command.i_prm1);
            // The value is handled as unsigned so that the top bit can be masked off cleanly.
            // 0x80000023 gives number 35, which is bit 3 of word 1, switched on; 0x00000023
            // switches the same flag off. IsFlagOn splits its index in the same way.
            const int number = static_cast<int>(value & ~FLAG_SWITCH_ON);
            m_flag.Set(number / 32, number % 32, (value & FLAG_SWITCH_ON) != 0);
            break;
        }
        case eCommand::Athit:
            if (m_callbacks.OnAthitControl) {
                stSeqParam_AtHit hit = Command::Convert_AtHit(command);
                // Worked out here because it depends on the other commands of the state, which the
                // conversion of a single command cannot see.
                hit.bFinish = IsFinalHit(commands, index);
                m_callbacks.OnAthitControl(hit);
            }
            break;
        case eCommand::AthitOff:
            if (m_callbacks.OnAthitOff) m_callbacks.OnAthitOff(Command::Convert_AtHitOff(command));
            break;
        case eCommand::Effect:
            // StartEffect calls OnEffectCreate without testing it, so the test has to stay here.
            if (m_callbacks.OnEffectCreate) StartEffect(command, delay);
            break;
        case eCommand::ComboEvent:
            if (m_callbacks.OnComboEventControl) m_callbacks.OnComboEventControl(Command::Convert_ComboEvent(command));
            break;
        case eCommand::CreateBullet:
            if (m_callbacks.OnCreateBulletControl)
                m_callbacks.OnCreateBulletControl(Command::Convert_CreateBullet(command, index));
            break;
        case eCommand::ControllBullet:
            if (m_callbacks.OnCtrlBulletControl)
                m_callbacks.OnCtrlBulletControl(Command::Convert_ControllBullet(command));
            break;
        case eCommand::RequestPartner:
            if (m_callbacks.OnRequestPartner) m_callbacks.OnRequestPartner(Command::Convert_RequestPartner(command));
            break;
        case eCommand::Jump:
            if (m_callbacks.OnCtrlJump) m_callbacks.OnCtrlJump();
            break;
        case eCommand::MoveZero:
            if (m_callbacks.OnMoveZero) m_callbacks.OnMoveZero();
            break;
        case eCommand::MeshDraw:
            if (m_callbacks.OnMeshDraw) m_callbacks.OnMeshDraw(command.mesh_name, command.i_prm1 != 0);
            break;
        case eCommand::InertiaRate:
            if (m_callbacks.OnInertiaRate) m_callbacks.OnInertiaRate(command.f_prm1, command.f_prm2);
            break;
        case eCommand::EffectDelete: DeleteEffect(command); break;
        case eCommand::FixTrail: StartFixTrail(command, delay); break;
        case eCommand::CameraZoomIn:
            // The camera callbacks also receive the delay, so that a zoom that starts late can
            // make up for it.
            if (m_callbacks.OnCameraZoomIn) m_callbacks.OnCameraZoomIn(Command::Convert_CameraZoomIn(command), delay);
            break;
        case eCommand::CameraZoomOut:
            if (m_callbacks.OnCameraZoomOut)
                m_callbacks.OnCameraZoomOut(Command::Convert_CameraZoomOut(command), delay);
            break;
        // A kind without handling does nothing, but it was marked as fired and so does not keep
        // the state from ending.
        default: break;
    }
}

// Turns the shake type into power along two axes. Vertical with a power of 0.3 gives 0 for x and
// 0.3 for y, and Both gives 0.3 for each. Without a battle camera nothing happens.
void App3DAnimationSequence::ShakeBattleCamera(const stSeqParam_CameraShake& shake) {
    using eShakeType = stSeqParam_CameraShake::eShakeType;
    const std::shared_ptr<AppBattleCamera> camera = AppBattleManager::GetBattleCamera();
    if (!camera) return;
    const bool x = shake.type == eShakeType::Horizon || shake.type == eShakeType::Both;
    const bool y = shake.type == eShakeType::Vertical || shake.type == eShakeType::Both;
    camera->SetCameraShake(shake.time, x ? shake.power : 0, y ? shake.power : 0, 0, shake.Attenuation);
}

// Plays an effect, voice or broadcast sound. Only the ids of effect sounds are kept, so voices and
// broadcasts are not stopped by the cleanup here.
void App3DAnimationSequence::PlaySound(const Command& command) {
    const stSeqParam_SE sound = Command::Convert_SE(command);
    switch (command.COMMAND) {
        case eCommand::Se: {
            const SoundPlay& play = m_callbacks.OnSEPlay ? m_callbacks.OnSEPlay : OnDefaultSEPlay;
            if (!play) return;
            const int id = play(sound.se_name, m_object);
            // -1 means that no sound was started, so there is no id to stop later.
            if (id == -1) return;
            // Both marks may be set; the id then stands in both lists, and whichever change comes
            // first stops it.
            if (sound.del_mot) m_se_handles_delete_on_motchange.Add(id);
            if (sound.del_stt) m_se_handles_delete_on_statechange.Add(id);
            return;
        }
        case eCommand::Voice: {
            const SoundPlay& play = m_callbacks.OnVoicePlay ? m_callbacks.OnVoicePlay : OnDefaultVoicePlay;
            if (play) play(Command::Convert_Voice(command).se_name, m_object);
            return;
        }
        // Only Boradcasting gets here, as CarryOut sends no other kind. It has no default function
        // to fall back on.
        default:
            if (m_callbacks.OnBoardcasting) m_callbacks.OnBoardcasting(sound.se_name, m_object);
            return;
    }
}

// Every effect enters m_effect_handles, which serves speed changes and deletion by type. A second
// list decides when it is ended: del_none keeps it out of both and outweighs del_mot, del_mot ends
// it at the next Play, and with neither set it lasts until the state category changes.
void App3DAnimationSequence::RegisterEffect(int type, int64_t handle, bool del_mot, bool del_none) {
    m_effect_handles.Add({type, handle});
    if (del_none) return;
    (del_mot ? m_effect_handles_delete_on_motchange : m_effect_handles_delete_on_statechange).Add({type, handle});
}

void App3DAnimationSequence::StartEffect(const Command& command, float delay) {
    stSeqParam_Effect effect = Command::Convert_Effect(command);
    // Set at creation, because SetSpeedRate only reaches effects that are already registered.
    effect.play_speed = m_speed_rate;
    // Handle 0 names a live effect, so a callback that makes none must leave none behind.
    int64_t handle = AppEffectHandle::NONE_ID;
    m_callbacks.OnEffectCreate(effect, handle, delay);
    RegisterEffect(effect.EffectType, handle, effect.del_mot, effect.del_none);
}

void App3DAnimationSequence::StartFixTrail(const Command& command, float delay) {
    // Both callbacks must be set, although only OnEffectCreate is called; OnCreateFixTrail serves
    // here as a switch that allows trails.
    if (!m_callbacks.OnCreateFixTrail || !m_callbacks.OnEffectCreate) return;
    const stSeqParam_CreateFixTrail trail = Command::Convert_FixTrail(command);
    stSeqParam_Effect effect = Command::Convert_FixTrailEffect(trail);
    effect.play_speed = m_speed_rate;
    int64_t handle = AppEffectHandle::NONE_ID;
    m_callbacks.OnEffectCreate(effect, handle, delay);
    // Without trail components the effect has no ribbon to draw, and goes at once.
    const Array<Ref<AppFixTrailRendererComponent>> trails =
        AppEffectManager::GetComponents<AppFixTrailRendererComponent>(HandleOf(handle));
    if (!trails || trails.Length() == 0) return AppEffectManager::Delete(HandleOf(handle));
    // Each trail component gets the delay as well as the parameters, so a trail that starts late
    // knows by how much.
    for (const Ref<AppFixTrailRendererComponent> component : trails) component->SetParam(trail, delay);
    // The rules for ending come from the trail's parameters, not from the effect converted from
    // them.
    RegisterEffect(effect.EffectType, handle, trail.del_mot, trail.del_none);
}

// Ends the first registered effect of the given type by setting its lifetime to 0; others of that
// type run on. The entry stays in the list, and CleanUpMotion takes it out once the effect is no
// longer active.
void App3DAnimationSequence::DeleteEffect(const Command& command) {
    const int type = Command::Convert_Effect(command).EffectType;
    for (const stEffectHandle& effect : m_effect_handles) {
        if (effect.type != type) continue;
        AppEffectManager::SetLifeTime(HandleOf(effect.handle), 0);
        return;
    }
}

void App3DAnimationSequence::OnStateCategoryChanged() {
    // Only forgets these handles. An effect in neither of the delete lists runs on, but no longer
    // follows speed changes and can no longer be found by DeleteEffect.
    m_effect_handles.Clear();
    // A change of state category also ends what was tied to the motion, so both pairs of lists are
    // emptied.
    DeleteEffects(m_effect_handles_delete_on_motchange);
    StopSounds(m_se_handles_delete_on_motchange);
    DeleteEffects(m_effect_handles_delete_on_statechange);
    StopSounds(m_se_handles_delete_on_statechange);
}

// A state that has no commands counts as ended, which also makes Execution return at once for it.
bool App3DAnimationSequence::IsPlayEnd() const {
    if (!FindCommands(m_animation_name)) return true;
    return m_state_flag.Check(eState::PlayEnd);
}

// The test for a negative index comes first, because division and remainder would otherwise give a
// negative word and bit.
bool App3DAnimationSequence::IsFlagOn(int index) const {
    return index >= 0 && m_flag.Check(index / 32, index % 32);
}

// Collects the commands of one kind that begin at or after the given time, in array order. Without
// a name it searches the current state. With no current state it finds nothing, even if a name is
// given.
App3DAnimationSequence::Commands App3DAnimationSequence::GetSeqList(eCommand kind,
                                                                    std::optional<std::string_view> state_name,
                                                                    float time) const {
    if (m_commands.empty() || m_animation_name.empty()) return {};
    const Commands commands = FindCommands(state_name ? *state_name : std::string_view(m_animation_name));
    if (!commands) return {};
    std::vector<Command> found;
    for (const Command& command : commands) {
        if (command.COMMAND == kind && command.BEGIN_TIME >= time) found.push_back(command);
    }
    // No match gives an empty handle instead of an array of length 0. GetSeqFirst relies on this
    // when it reads entry 0 after testing only the handle.
    return found.empty() ? Commands() : Commands(found);
}

std::optional<App3DAnimationSequenceCommand> App3DAnimationSequence::GetSeqFirst(
    eCommand kind, std::optional<std::string_view> state_name, float time) const {
    const Commands found = GetSeqList(kind, state_name, time);
    // First in the array, which is the earliest in time only if the array is sorted that way.
    return found ? std::optional(found[0]) : std::nullopt;
}

bool App3DAnimationSequence::IsExistSeqCommand(eCommand kind, std::optional<std::string_view> state_name,
                                               float time) const {
    return GetSeqFirst(kind, state_name, time).has_value();
}

void App3DAnimationSequence::Dispose() {
    // If a callback disposes the sequence while commands are being fired, the changed serial makes
    // FireCommands return before it looks at the checklist again.
    ++m_play_serial;
    m_commands.clear();
    m_checklist.reset();
    m_state_flag.Dispose();
    m_command_flag.Dispose();
    m_flag.Dispose();
    m_effect_handles.Dispose();
    m_effect_handles_delete_on_motchange.Dispose();
    m_effect_handles_delete_on_statechange.Dispose();
    m_se_handles_delete_on_motchange.Dispose();
    m_se_handles_delete_on_statechange.Dispose();
    // Drops the callbacks together with whatever they captured.
    m_callbacks = {};
}
