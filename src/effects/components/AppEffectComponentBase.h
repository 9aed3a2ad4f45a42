#pragma once

#include "engine/particles/ParticleSystem.h"
#include "framework/object/vqScriptBase.h"
#include "framework/vqFlag.h"

/// The base of the small behaviours that sit anywhere in an effect blueprint: trails, material animators and
/// billboards. The effect pool sets each up once when it registers a blueprint, and the effect object starts and steps
/// them with the effect's own scaled time.
class AppEffectComponentBase : public vqScriptBase {
public:
    enum class eFlag { IsAttach };

    virtual void SetUp();
    virtual void Initialize();

    bool IsAttach() const { return m_flag && m_flag->Check(eFlag::IsAttach); }
    virtual void SetIsAttach(Ref<Transform> attach_object);

    virtual void LateExecution(float /*delta_time*/) {}
    virtual void Clear() {}

    Ref<ParticleSystem> GetParticleSystem() const { return m_particle_system; }

protected:
    void OnCreate() override;
    void OnDeleted() override;

    Ref<ParticleSystem> m_particle_system;
    std::shared_ptr<vqFlag> m_flag;
    Ref<Transform> m_bn_null;
};

/// An effect component with enable and disable hooks, for those that act when they are switched.
class AppEffectTaskComponentBase : public AppEffectComponentBase {
protected:
    void OnActivate() override {}
    void OnDeactivate() override {}
};
