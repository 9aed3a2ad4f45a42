/*
 * Holds what effect components share, a flag store and a cached particle system, and drops both
 * with the object.
 */
#include "effects/components/AppEffectComponentBase.h"

void AppEffectComponentBase::OnCreate() {
    m_flag = std::make_shared<vqFlag>();
}

void AppEffectComponentBase::SetUp() {
    if (!m_flag) m_flag = std::make_shared<vqFlag>();
}

void AppEffectComponentBase::Initialize() {
    if (!m_particle_system) m_particle_system = GetComponentObject<ParticleSystem>();
}

void AppEffectComponentBase::SetIsAttach(Ref<Transform> attach_object) {
    // Makes sure the flag store exists, since the next line writes to it.
    SetUp();
    m_flag->Set(eFlag::IsAttach, attach_object != nullptr);
}

void AppEffectComponentBase::OnDeleted() {
    vqScriptBase::OnDeleted();
    m_particle_system = nullptr;
    if (m_flag) m_flag->Dispose();
    m_flag = nullptr;
}
