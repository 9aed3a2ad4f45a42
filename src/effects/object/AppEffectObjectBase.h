#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Delegate.h"
#include "effects/components/AppEffectControllComponent.h"
#include "framework/vqFlag.h"
#include "framework/vqSpeedRate.h"

namespace AppEffect {

/// One live effect in a slot of an effect pool: it shows a blueprint instance, places it or makes it follow a
/// transform, counts its life, cuts its loops, detaches it after a time, runs its fades, scales its speed, pauses it,
/// and gives the instance back at release. Particle systems never run on the engine's clock here: each post step
/// advances them by the effect's own scaled time.
class AppEffectObjectBase : public vqBase {
public:
    using CallBack = Delegate<void()>;

    enum class eFlag {
        Active,
        LifeTimer,
        Pause,
        FadeIn,
        FadeOut,
        StartOrEnd,
        FadeOutOnDelete,
        Copy,
        LoopCut,
        AttackCancell,
        DoAttachCancell,
        Attached,
        DeleteOnPost,
        IgnoreSpeedRate,
        IgnoreAttachRot,
    };

    struct Fade {
        float Time = 0;
        float Timer = 0;
        float AlphaStart = 0;
        float AlphaEnd = 0;
    };

    /// What one start of an effect is given.
    struct Placement {
        Ref<SceneObject> root_object;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::ONE;
        CallBack release_call_back;
        float trail_life_time = -1;
        float delay = 0;
    };

    /// What the kinds take from their option records.
    struct Options {
        float loop_cut_time = 0;
        float attack_cancell = 0;
        float fade_time = 0;
        Vector3 localPos;
        Vector3 localRot;
        Vector3 localScale = Vector3::ONE;
        std::string bone;
        bool is_attach = false;
        vqSpeedRate::eType speed_type = vqSpeedRate::eType::Player;
        int pause_level = 0;
        bool ignore_speed_rate = false;
        bool ignore_attach_rot = false;
    };

    /// Makes it a sentinel of the pool's list.
    void Create();

    /// False only without a blueprint instance.
    bool Create(int64_t handle_id, Ref<AppEffectControllComponent> eft_object, bool is_copy, const Placement& placement,
                const Options& options);

    void CalcLifeTime(float life);

    /// True when the pool is to release it at once.
    virtual bool Execution(float delta_time);
    virtual bool PostExecution(float delta_time);
    virtual void Release();

    bool Pause();
    void Resume() { m_flag.Off(eFlag::Pause); }
    void PostPauseExecution(float delta_time);

    bool IsActive() const { return m_flag.Check(eFlag::Active) || m_flag.Check(eFlag::StartOrEnd); }
    int64_t GetHandleID() const { return m_handle_id; }
    int GetPrevID() const { return m_prev_id; }
    void SetPrevID(int id) { m_prev_id = id; }
    int GetNextID() const { return m_next_id; }
    void SetNextID(int id) { m_next_id = id; }
    bool CheckFlag(eFlag flag) const { return m_flag.Check(flag); }

    void SetSpeedRate(float rate) {
        if (rate >= 0) m_speed_rate = rate;
    }
    float GetSpeedRate() const { return m_speed_rate; }
    float GetPlaySpeed() const;

    void SetLifeTime(float life);
    float GetLifeTime() const { return m_life; }

    void FadeIn(float time, float start_alpha, float end_alpha) {
        BeginFade(eFlag::FadeIn, time, start_alpha, end_alpha);
    }
    void FadeOut(float time, float start_alpha, float end_alpha) {
        BeginFade(eFlag::FadeOut, time, start_alpha, end_alpha);
    }
    void FadeIn(float time) { FadeIn(time, GetAlpha(), 1); }
    void FadeOut(float time) { FadeOut(time, GetAlpha(), 0); }
    void FadeStop();
    bool IsFadeIn() const { return m_flag.Check(eFlag::FadeIn); }
    bool IsFadeOut() const { return m_flag.Check(eFlag::FadeOut); }

    void SetAlpha(float alpha);
    float GetAlpha() const;

    Vector3 GetLocalPosition() const;
    void SetLocalPosition(Vector3 position);
    Quaternion GetLocalQuaternion() const;
    void SetLocalQuaternion(Quaternion rotation);
    Vector3 GetLocalScale() const;
    void SetLocalScale(Vector3 scale);

    Ref<SceneObject> GetObject() const { return m_object ? m_object->GetSceneObject() : nullptr; }
    Ref<AppEffectControllComponent> GetControll() const { return m_object; }

    void UpdateParticles(float delta_time);

    float m_speed_rate = 1;

protected:
    /// Puts the shown object where effects without a root stand.
    virtual void RegistObjectOnNoAttach() {}

    /// What the kind gives back before the common part: the instance itself.
    virtual void ReleaseObject() {}

    void BeginFade(eFlag fade_flag, float time, float start_alpha, float end_alpha);

    Ref<AppEffectControllComponent> m_object;

private:
    void EndLife();
    void CutLoops();
    bool AdvanceFade(float delta_time);
    void PlaceAndStart();

    int m_prev_id = -1;
    int m_next_id = -1;
    int64_t m_handle_id = -1;
    vqFlag m_flag;
    Ref<Transform> m_transform;
    float m_life = 0;
    Fade m_fade;
    CallBack m_call_back_release;
    float m_loop_cut_time = 0;
    std::vector<Ref<ParticleSystem>> m_loop_cut_particles;
    float m_attack_cancell = 0;
    float m_fade_time = 0;
    Ref<Transform> m_attach_object;
    Vector3 m_attach_position;
    Quaternion m_attach_rotation;
    Vector3 m_attach_scale = Vector3::ONE;
    vqSpeedRate::eType m_speed_type = vqSpeedRate::eType::Player;
    float m_delay = 0;
    int m_pause_level = 0;
    float m_trail_life_time = 0;
};

} // namespace AppEffect
