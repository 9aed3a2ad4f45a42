/*
 * Runs a pool slot from start to release, with m_flag deciding what each step does. The Create
 * that takes an instance only works out a pose and stores settings; the first PostExecution after
 * it places the instance and plays its particles, and Execution does no timing before that. From
 * then on Execution counts life, loop cut, detach time and fades, while PostExecution advances the
 * particles. A step that returns true makes the pool unlink the slot and call Release, which
 * clears the flags the next Create expects to be off.
 */
#include "effects/object/AppEffectObjectBase.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "framework/object/vqSceneObject.h"
#include "framework/task/vqObjectTaskManager.h"

namespace AppEffect {

namespace {

bool IsOne(Vector3 scale) {
    return scale == Vector3::ONE;
}

Vector3 Multiply(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

/// How long a system goes on once it stops looping: its last particle's life after its last birth.
float RunOutTime(const ParticleSystem& particles) {
    return particles.start_life.constant + particles.duration;
}

} // namespace

// The flags are replaced whole, leaving StartOrEnd alone. Both steps and Pause return early on it,
// so the pool can walk over a sentinel without touching an instance.
void AppEffectObjectBase::Create() {
    m_flag = vqFlag();
    m_flag.On(eFlag::StartOrEnd);
}

// Active, Copy and the option flags are only switched on here, so one left from an earlier use
// would carry over. Release must have run on the slot first.
bool AppEffectObjectBase::Create(int64_t handle_id, Ref<AppEffectControllComponent> eft_object, bool is_copy,
                                 const Placement& placement, const Options& options) {
    m_object = eft_object;
    m_speed_type = options.speed_type;
    // Leaves before Active is set, so a failed start does not make the slot count as live.
    if (!eft_object) return false;

    m_transform = eft_object->GetTransform();
    m_handle_id = handle_id;
    m_flag.On(eFlag::Active);
    if (is_copy) m_flag.On(eFlag::Copy);

    m_delay = placement.delay;
    m_trail_life_time = placement.trail_life_time - placement.delay;

    if (options.loop_cut_time > 0) {
        m_flag.On(eFlag::LoopCut);
        m_loop_cut_time = options.loop_cut_time;
    }
    if (options.attack_cancell > 0) {
        m_flag.On(eFlag::AttackCancell);
        m_attack_cancell = options.attack_cancell;
    }
    if (options.fade_time > 0) {
        m_flag.On(eFlag::FadeOutOnDelete);
        m_fade_time = options.fade_time;
    }

    // The offset is added as it is, unturned.
    Vector3 position = placement.position + options.localPos;
    Quaternion rotation = placement.rotation * Quaternion::FromEuler(options.localRot);
    Vector3 scale = IsOne(options.localScale) ? placement.scale : Multiply(placement.scale, options.localScale);

    m_attach_object = nullptr;
    if (Ref<SceneObject> root = placement.root_object) {
        // A bone that is not found leaves the root itself as the anchor.
        if (!options.bone.empty() && options.bone != root->GetName()) {
            if (const Ref<SceneObject> bone = root->FindDescendant(options.bone)) root = bone;
        }
        if (options.is_attach) {
            m_attach_object = root->GetTransform();
            RegistObjectOnNoAttach();
        } else {
            // Without attaching, the anchor's pose is read once and folded in, so its later moves
            // do not carry the effect along.
            const Ref<Transform> pose = root->GetTransform();
            position = pose->GetLocalPosition() + position;
            rotation = rotation * pose->GetLocalRotation();
            if (!IsOne(pose->GetLocalScale())) scale = Multiply(scale, pose->GetLocalScale());
        }
    } else {
        RegistObjectOnNoAttach();
    }

    m_attach_position = position;
    m_attach_rotation = rotation;
    m_attach_scale = scale;
    // With Attached off, the next PostExecution goes through PlaceAndStart.
    m_flag.Off(eFlag::Attached);
    m_flag.Off(eFlag::DoAttachCancell);
    m_call_back_release = placement.release_call_back;
    m_pause_level = options.pause_level;
    if (options.ignore_speed_rate) m_flag.On(eFlag::IgnoreSpeedRate);
    if (options.ignore_attach_rot) m_flag.On(eFlag::IgnoreAttachRot);
    return true;
}

// Needs Create first, since it reads the instance and the delay. A negative life sets no timer and
// a positive one is taken as given. Zero asks the particles: the longest run-out wins, but one
// looping system turns the timer off. A single system of duration 2 and start life 1.5 gives 3.5,
// and a delay of 0.5 leaves 3.
void AppEffectObjectBase::CalcLifeTime(float life) {
    m_life = life;
    if (life >= 0) {
        m_flag.On(eFlag::LifeTimer);
        if (life == 0 && m_object) {
            for (const Ref<ParticleSystem> particles : m_object->Particles) {
                if (!particles) continue;
                if (particles->looping) {
                    m_life = -1;
                    m_flag.Off(eFlag::LifeTimer);
                    break;
                }
                m_life = std::max(m_life, RunOutTime(*particles));
            }
        }
    }
    // PlaceAndStart begins the effect already advanced by the delay, so that part of its life is
    // spent.
    m_life -= m_delay;
}

float AppEffectObjectBase::GetPlaySpeed() const {
    return m_flag.Check(eFlag::IgnoreSpeedRate) ? 1 : vqSpeedRate::GetRate(m_speed_type) * m_speed_rate;
}

bool AppEffectObjectBase::Execution(float delta_time) {
    if (m_flag.Check(eFlag::StartOrEnd)) return false;
    // Its instance went with whatever it hung on.
    if (!GetObject()) return true;

    const float dt = GetPlaySpeed() * delta_time;
    if (!m_flag.Check(eFlag::Attached)) return false;
    if (m_flag.Check(eFlag::Pause)) {
        m_object->PostPauseExecution(dt);
        return false;
    }

    if (m_flag.Check(eFlag::LifeTimer)) {
        // Tested before the subtraction, so the step that brings life to zero still completes and
        // the next one ends the effect.
        if (m_life <= 0) {
            EndLife();
            return false;
        }
        m_life -= dt;
    } else if (m_flag.Check(eFlag::LoopCut)) {
        // Counts only while no life timer runs; CutLoops then hands over to that timer.
        m_loop_cut_time -= dt;
        if (m_loop_cut_time <= 0) CutLoops();
    }

    if (m_flag.Check(eFlag::AttackCancell)) {
        if (m_attack_cancell <= 0) {
            m_flag.Off(eFlag::AttackCancell);
            m_flag.On(eFlag::DoAttachCancell);
        }
        m_attack_cancell -= dt;
    }

    if (m_flag.Check(eFlag::FadeOut) && AdvanceFade(dt)) {
        m_flag.Off(eFlag::FadeOut);
        // Release waits for PostExecution, which returns true on this flag.
        m_flag.On(eFlag::DeleteOnPost);
        m_object->EndFade();
        return false;
    }
    if (m_flag.Check(eFlag::FadeIn) && AdvanceFade(dt)) {
        m_flag.Off(eFlag::FadeIn);
        m_object->EndFade();
    }
    return false;
}

void AppEffectObjectBase::EndLife() {
    if (m_flag.Check(eFlag::FadeOutOnDelete)) {
        m_flag.Off(eFlag::FadeOutOnDelete);
        // The timer must stop as well: the next step would otherwise find life still spent, take
        // the other branch and delete the effect before its fade had run.
        m_flag.Off(eFlag::LifeTimer);
        BeginFade(eFlag::FadeOut, m_fade_time, 1, 0);
    } else {
        m_flag.On(eFlag::DeleteOnPost);
    }
}

// Turns an endless effect into a timed one that lasts until its slowest system has run out. Only
// systems that were looping are remembered, because Release sets looping back on for everything in
// that list.
void AppEffectObjectBase::CutLoops() {
    m_flag.Off(eFlag::LoopCut);
    m_flag.On(eFlag::LifeTimer);
    m_loop_cut_particles.clear();
    for (const Ref<ParticleSystem> particles : m_object->Particles) {
        if (!particles) continue;
        if (particles->looping) m_loop_cut_particles.push_back(particles);
        particles->looping = false;
        m_life = std::max(m_life, RunOutTime(*particles));
    }
}

// Returns true once the fade is over. For a fade from 1 to 0 over 2 seconds, a timer of 0.5 gives
// t 0.25 and alpha 0.75. A time of zero goes straight to the end alpha and avoids the division.
bool AppEffectObjectBase::AdvanceFade(float delta_time) {
    m_fade.Timer += delta_time;
    const float t = m_fade.Time > 0 ? m_fade.Timer / m_fade.Time : 1;
    SetAlpha(Lerp(m_fade.AlphaStart, m_fade.AlphaEnd, Clamp01(t)));
    return m_fade.Timer >= m_fade.Time;
}

bool AppEffectObjectBase::PostExecution(float delta_time) {
    if (m_flag.Check(eFlag::StartOrEnd)) return false;
    if (!GetObject()) return true;

    if (m_flag.Check(eFlag::Attached)) {
        const float dt = GetPlaySpeed() * delta_time;
        UpdateParticles(dt);
        m_object->LateExecution(dt);
        // The parent may have turned since the last step, so the stored rotation is set again.
        if (m_flag.Check(eFlag::IgnoreAttachRot) && m_attach_object) m_transform->SetRotation(m_attach_rotation);
    } else {
        PlaceAndStart();
    }

    // Execution only raises this flag; detaching here lets the placing or particle step of the
    // same frame finish first.
    if (m_flag.Check(eFlag::DoAttachCancell)) {
        m_transform->SetParent(nullptr, true);
        m_flag.Off(eFlag::DoAttachCancell);
    }
    return m_flag.Check(eFlag::DeleteOnPost);
}

void AppEffectObjectBase::PlaceAndStart() {
    if (m_attach_object) {
        m_transform->SetParent(m_attach_object, false);
        m_transform->SetLocalPosition(m_attach_position);
        m_transform->SetLocalScale(m_attach_scale);
        if (m_flag.Check(eFlag::IgnoreAttachRot)) {
            m_transform->SetRotation(m_attach_rotation);
        } else {
            m_transform->SetLocalRotation(m_attach_rotation);
        }
    } else {
        m_transform->SetPosition(m_attach_position);
        m_transform->SetRotation(m_attach_rotation);
        m_transform->SetLocalScale(m_attach_scale);
    }
    m_object->InitializeExecution(m_trail_life_time, m_attach_object);

    m_flag.On(eFlag::Attached);
    // A delay of 0.3 starts the effect 0.3 into its course rather than 0.3 late; a negative delay
    // adds no offset.
    const float offset = m_delay >= 0 ? m_delay : 0;
    if (m_delay >= 0) m_object->LateExecution(m_delay);
    for (const Ref<ParticleSystem> particles : m_object->Particles) {
        if (!particles) continue;
        // A reused original may still hold old particles, while a prewarmed system keeps what it
        // has.
        if (!particles->prewarm) particles->Clear();
        particles->Play();
        particles->Simulate(offset);
    }
}

// An effect pauses only when the manager's pause is above its own level: level 1 runs on under
// pause 1 and stops under pause 2.
bool AppEffectObjectBase::Pause() {
    if (m_flag.Check(eFlag::StartOrEnd)) return false;
    if (m_pause_level >= vqObjectTaskManager::GetInstance().GetPause()) return false;
    m_flag.On(eFlag::Pause);
    return true;
}

void AppEffectObjectBase::PostPauseExecution(float delta_time) {
    if (m_object) m_object->PostPauseExecution(delta_time);
}

// ReleaseObject comes first, while the instance and transform are still set. The list links are
// reset here, so the pool has to unlink the slot beforehand, as DeleteList does.
void AppEffectObjectBase::Release() {
    ReleaseObject();

    m_prev_id = m_next_id = -1;
    // Emptied before the call, so the callback cannot run a second time for the same start.
    if (const CallBack call_back = std::exchange(m_call_back_release, nullptr)) call_back();
    if (m_transform) {
        m_transform->SetParent(nullptr, false);
        m_transform->SetLocalPosition({});
    }
    m_transform = nullptr;
    m_flag.Clear();
    m_handle_id = -1;
    m_life = 0;
    // The original is used again by later starts, so loops cut for this one are restored.
    for (const Ref<ParticleSystem> particles : std::exchange(m_loop_cut_particles, {})) {
        if (particles) particles->looping = true;
    }
    m_attach_object = nullptr;
    if (m_object) m_object->OnRelease();
    m_object = nullptr;
}

// Unlike CalcLifeTime, zero is not looked up from the particles and no delay is taken off.
void AppEffectObjectBase::SetLifeTime(float life) {
    m_life = life;
    if (life >= 0) m_flag.On(eFlag::LifeTimer);
}

void AppEffectObjectBase::FadeStop() {
    m_flag.Off(eFlag::FadeIn);
    m_flag.Off(eFlag::FadeOut);
}

// Both fades share m_fade, so starting one overwrites the progress of the other.
void AppEffectObjectBase::BeginFade(eFlag fade_flag, float time, float start_alpha, float end_alpha) {
    m_flag.On(fade_flag);
    m_fade = {.Time = time, .Timer = 0, .AlphaStart = Clamp01(start_alpha), .AlphaEnd = Clamp01(end_alpha)};
    if (m_object) m_object->BeginFade(m_fade.AlphaStart);
}

void AppEffectObjectBase::SetAlpha(float alpha) {
    if (m_object) m_object->Alpha = Clamp01(alpha);
}

float AppEffectObjectBase::GetAlpha() const {
    return m_object ? m_object->Alpha : 0;
}

Vector3 AppEffectObjectBase::GetLocalPosition() const {
    return vqSceneObject::GetLocalPosition(m_transform);
}

void AppEffectObjectBase::SetLocalPosition(Vector3 position) {
    vqSceneObject::SetLocalPosition(m_transform, position);
}

Quaternion AppEffectObjectBase::GetLocalQuaternion() const {
    return m_transform ? m_transform->GetLocalRotation() : Quaternion::IDENTITY;
}

void AppEffectObjectBase::SetLocalQuaternion(Quaternion rotation) {
    vqSceneObject::SetLocalRotation(m_transform, rotation);
}

Vector3 AppEffectObjectBase::GetLocalScale() const {
    return vqSceneObject::GetLocalScale(m_transform);
}

void AppEffectObjectBase::SetLocalScale(Vector3 scale) {
    vqSceneObject::SetLocalScale(m_transform, scale);
}

void AppEffectObjectBase::UpdateParticles(float delta_time) {
    if (!m_object) return;
    for (const Ref<ParticleSystem> particles : m_object->Particles) {
        if (particles) particles->Simulate(delta_time);
    }
}

} // namespace AppEffect
