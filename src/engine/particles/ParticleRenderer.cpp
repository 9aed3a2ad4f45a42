/*
 * Builds one quad for each particle of the ParticleSystem on the same object, and a ribbon through
 * its past positions if it has any. The simulation is only read here, at the moment of submission,
 * and no geometry is kept between calls. Local particles are carried into the world by the
 * object's matrix, while world ones are taken as they are. Quads go to the shared material and
 * ribbons to the second one.
 */
#include "engine/particles/ParticleRenderer.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/Ribbon.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(ParticleRenderer);

namespace {

// Runs from the oldest noted position to the particle itself, which is the extra point past the
// end of the trail. With four noted positions `nearness` is 0, 0.25, 0.5, 0.75 and 1, so the band
// widens towards the particle. The trail must not be empty, or that division is 0 by 0.
void AppendTrail(const Particle& particle, const ParticleSystem& system, const Matrix4& to_world, float size,
                 Vector3 view, std::vector<Vertex>& quads) {
    std::vector<RibbonPoint> points;
    for (size_t i = 0; i <= particle.trail.size(); ++i) {
        const Vector3 position = i < particle.trail.size() ? particle.trail[i] : particle.position;
        const float nearness = float(i) / float(particle.trail.size());
        points.push_back({to_world.TransformPoint(position), size * system.trails.width * nearness,
                          system.GetColor(particle) * system.trails.color.Evaluate(1 - nearness)});
    }
    AppendRibbon(points, view, quads);
}

} // namespace

void ParticleRenderer::Describe(Fields<ParticleRenderer>& fields) {
    fields.Inherit<Renderer>();
    fields.Add("facing", &ParticleRenderer::facing);
    fields.Add("stretch", &ParticleRenderer::stretch);
}

void ParticleRenderer::SubmitVisible(DrawList& list, const DrawList::Place& place) {
    const Ref<ParticleSystem> system = GetSceneObject()->GetComponent<ParticleSystem>();
    if (!system || system->GetParticles().empty()) return;

    const Transform& transform = *GetTransform();
    const Matrix4 to_world = system->space == ParticleSystem::Space::Local ? transform.GetLocalToWorld() : Matrix4();
    const float scale =
        system->scaling == ParticleSystem::Scaling::Hierarchy ? std::abs(transform.GetWorldScale().y) : 1;
    const bool own_plane = facing == Facing::Object || facing == Facing::Own;
    const Quaternion common_plane = (own_plane ? transform : *list.GetCamera()->GetTransform()).GetRotation();

    std::vector<Vertex> quads;
    std::vector<Vertex> trail_quads;
    for (const Particle& particle : system->GetParticles()) {
        const Quaternion plane =
            facing == Facing::Own ? common_plane * Quaternion::FromEuler(particle.rotation3d) : common_plane;
        const Vector3 view = plane * Vector3::FORWARD;
        const float size = system->GetSize(particle) * scale;
        const float angle = -particle.rotation * DEG_TO_RAD;
        Vector3 right = plane * Vector3{std::cos(angle), std::sin(angle), 0};
        float length = size;
        if (const Vector3 velocity = to_world.TransformVector(particle.velocity); facing == Facing::Velocity) {
            // Only motion across the view lengthens the quad, so the part along it is taken off.
            // If nothing is left, `right` keeps the particle's own rotation. At 5 units per second
            // and a `stretch` of 0.1, the length grows by 0.5.
            const Vector3 seen = velocity - view * Dot(velocity, view);
            if (seen.Normalized() != Vector3::ZERO) right = seen.Normalized();
            length += seen.Length() * stretch;
        }

        const Vector3 middle = to_world.TransformPoint(particle.position);
        const Vector3 up = Cross(view, right);
        const Rect frame = system->GetSheetFrame(particle);
        const Color color = system->GetColor(particle);
        for (const Vector2 corner : QUAD_CORNERS) {
            quads.push_back({middle + right * ((corner.x - 0.5f) * length) + up * ((corner.y - 0.5f) * size),
                             frame.PointAt(corner), color});
        }
        if (!particle.trail.empty()) AppendTrail(particle, *system, to_world, size, view, trail_quads);
    }

    // Without a second material the ribbons are not drawn.
    if (GetSharedMaterials().size() > 1) list.AddQuads(place, {GetSharedMaterials()[1]}, trail_quads);
    list.AddQuads(place, {GetSharedMaterial()}, quads);
}
