/*
 * Shows particle systems on a canvas and spawns effects at a place in the UI.
 * AppUIParticleSystemComponent switches off the system's own renderer and turns the particles into
 * quads in BuildQuads, while a routine invalidates the quads every frame as long as the system
 * plays. The parent component passes play and stop on to such components below it. The spawner
 * takes a separate path: it fills in a record for AppLocalEffectManager and keeps the handle of
 * the effect it gets back.
 */
#include "effects/ui/AppUIParticleSystemComponent.h"

#include <cmath>

#include "app/hierarchy/AppHierarchy.h"
#include "effects/local/AppLocalEffectManager.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

REGISTER_TYPE(AppUIParticleSystemComponent);
REGISTER_TYPE(AppUIParticleEffectParentComponent);
REGISTER_TYPE(AppUIEffectSpawnComponent);

namespace {

// Negative, so the sense of rotation is reversed: 90 degrees become about -1.57 radians.
constexpr float DEG_TO_REVERSED_RAD = -0.017453292f;
constexpr float QUARTER_TURN = 1.5707964f;

} // namespace

void AppUIParticleSystemComponent::Describe(Fields<AppUIParticleSystemComponent>& fields) {
    fields.Inherit<Graphic>();
}

void AppUIParticleSystemComponent::OnCreate() {
    Graphic::OnCreate();
    Initialize();
}

void AppUIParticleSystemComponent::Initialize() {
    // A system that was already found marks the set-up as done.
    if (m_particleSystem) return;
    m_particleSystem = GetSceneObject()->GetComponent<ParticleSystem>();
    if (const Ref<ParticleRenderer> renderer = GetSceneObject()->GetComponent<ParticleRenderer>()) {
        material = renderer->GetSharedMaterial();
        // The canvas draws the particles now.
        renderer->SetEnabled(false);
    }
    if (material && material->HasProperty(Material::MAIN_TEXTURE)) m_particleTexture = material->GetTexture();
    // Holds two corners, not a corner and a size: BuildQuads reads x, y as the minimum and z, w as
    // the maximum.
    if (m_particleTexture) m_uv = {0, 0, 1, 1};
}

void AppUIParticleSystemComponent::OnActivate() {
    Graphic::OnActivate();
    if (m_particleSystem && m_particleSystem->play_on_activate) Play();
}

void AppUIParticleSystemComponent::Play() {
    if (!GetSceneObject()->IsActiveInHierarchy() || !m_particleSystem) return;
    // Without this, playing again would leave two update routines running side by side.
    StopAllRoutines();
    m_particleSystem->Play();
    StartRoutine(UpdateRoutine());
}

void AppUIParticleSystemComponent::Stop() {
    // Ending the routine also ends the redraws it asks for. A caller that wants the picture to
    // change afterwards calls InvalidateQuads itself, as the parent component does.
    StopAllRoutines();
    if (m_particleSystem) m_particleSystem->Stop();
}

void AppUIParticleSystemComponent::Clear() {
    StopAllRoutines();
    if (m_particleSystem) m_particleSystem->Clear();
}

Routine AppUIParticleSystemComponent::UpdateRoutine() {
    while (IsPlaying()) {
        InvalidateQuads();
        co_yield NextFrame;
    }
    // One more redraw after the end, so that the quads of the last playing frame do not stay on
    // the canvas.
    InvalidateQuads();
}

void AppUIParticleSystemComponent::BuildQuads(std::vector<Vertex>& quads) {
    const Ref<Canvas> canvas = GetCanvas();
    if (!GetSceneObject()->IsActiveInHierarchy() || !canvas || !m_particleSystem) return;
    const std::vector<Particle>& particles = m_particleSystem->GetParticles();
    if (particles.empty()) return;

    const Rect& rect = GetRectTransform()->GetRect();
    // A rect of 200 x 100 gives 0.5, which scales the vertical part of each quad; a width of 0
    // gives 1 and avoids the division.
    const float aspect = rect.width > 0 ? rect.height / rect.width : 1;
    const float pixels_per_unit = Canvas::REFERENCE_PIXELS_PER_UNIT;
    const bool local = m_particleSystem->space == ParticleSystem::Space::Local;
    const bool shape_scaling = m_particleSystem->scaling == ParticleSystem::Scaling::Shape;
    const Rect plain_uv = Rect::FromCorners({m_uv.x, m_uv.y}, {m_uv.z, m_uv.w});

    for (const Particle& particle : particles) {
        // Particles simulated in world space are brought into this object's space; local ones are
        // there already.
        Vector3 position = local ? particle.position : GetTransform()->InverseTransformPoint(particle.position);
        // With shape scaling, a canvas scale factor of 2 turns a position of 100 into 50.
        if (shape_scaling) position = position / canvas->GetScaleFactor();
        const Vector2 center{position.x, position.y};
        const float angle = particle.rotation * DEG_TO_REVERSED_RAD;
        const Color color = m_particleSystem->GetColor(particle);
        const float size = pixels_per_unit * m_particleSystem->GetSize(particle);
        Rect uv = plain_uv;
        if (m_particleSystem->sheet.IsEnabled()) {
            const Rect frame = m_particleSystem->GetSheetFrame(particle);
            // The sheet frame is given within the plain rectangle, so its corners are mapped into
            // that one.
            uv = Rect::FromCorners(plain_uv.PointAt(frame.Min()), plain_uv.PointAt(frame.Max()));
        }

        // These are half extents: with no rotation, an aspect of 1 and a size of 10, right is (10,
        // 0) and up is (0, 10), so the quad is 20 wide.
        const Vector2 right{size * std::cos(angle), aspect * size * std::sin(angle)};
        const Vector2 up{size * std::cos(angle + QUARTER_TURN), aspect * size * std::sin(angle + QUARTER_TURN)};
        // The corners go round the quad, from -right -up by way of +up to +right, and the texture
        // corners must keep the same order.
        quads.push_back({ToVector3(center - right - up), {uv.Min().x, uv.Min().y}, color});
        quads.push_back({ToVector3(center - right + up), {uv.Min().x, uv.Max().y}, color});
        quads.push_back({ToVector3(center + right + up), {uv.Max().x, uv.Max().y}, color});
        quads.push_back({ToVector3(center + right - up), {uv.Max().x, uv.Min().y}, color});
    }
}

void AppUIParticleEffectParentComponent::OnCreate() {
    // Collected once, so components added below later are not played or stopped from here.
    m_particles = GetSceneObject()->GetComponentsInChildren<AppUIParticleSystemComponent>();
}

void AppUIParticleEffectParentComponent::Play() {
    for (const Ref<AppUIParticleSystemComponent> particles : m_particles) {
        if (!particles) continue;
        // Particles left from an earlier run go first, so each play starts empty.
        particles->Clear();
        particles->Play();
    }
}

void AppUIParticleEffectParentComponent::Stop() {
    for (const Ref<AppUIParticleSystemComponent> particles : m_particles) {
        if (!particles) continue;
        particles->Stop();
        particles->Clear();
        // So that what was cleared disappears.
        particles->InvalidateQuads();
    }
}

void AppUIEffectSpawnComponent::Describe(Fields<AppUIEffectSpawnComponent>& fields) {
    fields.Add("SpawnTransform", &AppUIEffectSpawnComponent::SpawnTransform);
    fields.Add("ObjectPath", &AppUIEffectSpawnComponent::ObjectPath);
    fields.Add("ObjectUniqID", &AppUIEffectSpawnComponent::ObjectUniqID);
    fields.Add("SpawnScale", &AppUIEffectSpawnComponent::SpawnScale);
    fields.Add("SpawnBack", &AppUIEffectSpawnComponent::SpawnBack);
    fields.Add("DeleteWhenDisabled", &AppUIEffectSpawnComponent::DeleteWhenDisabled);
    fields.Add("LifeTime", &AppUIEffectSpawnComponent::LifeTime);
}

void AppUIEffectSpawnComponent::Spawn() {
    // One spawner keeps one effect at a time: the handle remembers only the latest, so the one
    // before it must be deleted here.
    if (!m_handle_id.IsNone()) AppLocalEffectManager::Delete(m_handle_id);
    AppLocalEffectManager::Load(ObjectUniqID, ObjectPath);

    AppLocalEffectManager::stSeqParam_Effect record;
    record.path = ObjectPath;
    record.id = ObjectUniqID;
    record.localScle = SpawnScale;
    record.bone = GetSceneObject()->GetName();
    record.life = LifeTime;
    record.spawn_back = SpawnBack;
    record.speed_type = vqSpeedRate::eType::Anything;
    record.play_speed = 1;
    record.is_2d_object = true;
    record.is_attach = false;

    using eCanvasType = AppHierarchy::eCanvasType;
    const Ref<Canvas> canvas = GetSceneObject()->GetComponentInParent<Canvas>();
    const Ref<RectTransform> place = SpawnTransform ? SpawnTransform : RectTransform::Of(GetSceneObject());
    if (canvas && place) {
        // Writes the position and rotation straight into the record. Without a canvas or a place,
        // the record keeps its default ones.
        AppHierarchy::RectTransformToWorldPoint(RectTransform::Of(canvas->GetSceneObject()),
                                                SpawnBack ? eCanvasType::Middle : eCanvasType::Front,
                                                place->GetPosition(), {}, record.localPos, record.localRot);
    }
    m_handle_id = AppLocalEffectManager::Regist_R_O_D(nullptr, record, 0);
}

void AppUIEffectSpawnComponent::OnDeactivate() {
    // When the effect may outlive the deactivation, the handle is kept, so the next Spawn can
    // still delete it.
    if (m_handle_id.IsNone() || !DeleteWhenDisabled) return;
    AppLocalEffectManager::Delete(m_handle_id);
    // Forgotten once deleted, so that the next Spawn does not delete the same handle again.
    m_handle_id = NO_EFFECT;
}
