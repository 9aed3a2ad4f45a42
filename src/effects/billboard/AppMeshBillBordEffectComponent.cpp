/*
 * Before each camera draw, rewrites the particles' rotations so that each piece looks along the
 * line from the target to itself. The draw hook is in place only between activation and
 * deactivation, and does nothing while there is no target.
 */
#include "effects/billboard/AppMeshBillBordEffectComponent.h"

#include "app/hierarchy/AppHierarchy.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(AppMeshBillBordEffectComponent);

void AppMeshBillBordEffectComponent::Describe(Fields<AppMeshBillBordEffectComponent>& fields) {
    fields.Add("ModelAngle", &AppMeshBillBordEffectComponent::ModelAngle);
}

void AppMeshBillBordEffectComponent::Initialize() {
    AppEffectComponentBase::Initialize();
    // A target given before this call wins over the battle camera.
    if (m_billbord_target) return;
    if (const Ref<Camera> camera = AppHierarchy::GetBattleCamera()) m_billbord_target = camera->GetTransform();
}

void AppMeshBillBordEffectComponent::OnActivate() {
    Camera::OnBeforeDraw().Add(Bind(this, &AppMeshBillBordEffectComponent::OnWillRenderObject));
}

void AppMeshBillBordEffectComponent::OnDeactivate() {
    Camera::OnBeforeDraw().Remove(Bind(this, &AppMeshBillBordEffectComponent::OnWillRenderObject));
}

void AppMeshBillBordEffectComponent::OnWillRenderObject(const Camera& /*camera*/) {
    // The pieces face the configured target, whichever camera draws.
    if (m_billbord_target) BillBordToCamera(m_billbord_target);
}

void AppMeshBillBordEffectComponent::BillBordToCamera(Ref<Transform> target_transform) {
    if (!m_billbord_enable || !target_transform || !m_particle_system) return;
    const Vector3 eye = target_transform->GetPosition();
    const Vector3 up = target_transform->GetUp();
    // Takes this object's own world rotation out of the look rotation, which is worked out in
    // world space.
    const Quaternion inverse = GetTransform()->GetRotation().Inverse();
    const bool local = m_particle_system->space == ParticleSystem::Space::Local;
    for (Particle& particle : m_particle_system->GetParticles()) {
        // The eye is a world position, so local particles have to be brought into world space
        // before the two are subtracted.
        const Vector3 position = local ? GetTransform()->TransformPoint(particle.position) : particle.position;
        const Vector3 away = (position - eye).Normalized();
        const Vector3 turn = (inverse * Quaternion::LookRotation(away, up)).ToEuler();
        // The turn is written afresh, not added to the last one, so several cameras in a frame
        // don't pile it up: a turn of 20 with a ModelAngle.y of 90 gives 110 after every draw. The
        // roll in z keeps its value.
        particle.rotation3d = {turn.x + ModelAngle.x, turn.y + ModelAngle.y, particle.rotation3d.z};
    }
}

void AppMeshBillBordEffectComponent::OnDeleted() {
    AppEffectComponentBase::OnDeleted();
    m_billbord_target = nullptr;
}
