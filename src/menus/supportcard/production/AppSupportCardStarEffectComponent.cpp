/*
 * Holds particles within the bounding rectangle of Edge by correcting their positions before each
 * camera draw. The component subscribes to the camera event while active and unsubscribes when
 * deactivated or deleted.
 */
#include "menus/supportcard/production/AppSupportCardStarEffectComponent.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(AppSupportCardStarEffectComponent);

using Stars = AppSupportCardStarEffectComponent;

void Stars::Describe(Fields<Stars>& fields) {
    fields.Add("Edge", &Stars::Edge);
}

void Stars::OnCreate() {
    m_particle = GetSceneObject()->GetComponent<ParticleSystem>();
}

void Stars::OnActivate() {
    Camera::OnBeforeDraw().Add(Bind(this, &Stars::OnWillRenderObject));
}

void Stars::OnDeactivate() {
    // Names the same object and method as OnActivate, which is how the subscription is identified.
    Camera::OnBeforeDraw().Remove(Bind(this, &Stars::OnWillRenderObject));
}

void Stars::OnWillRenderObject(const Camera&) {
    ClampParticles();
}

void Stars::ClampParticles() {
    // An empty Edge must stop here, since front() on an empty vector is undefined.
    if (Edge.empty() || !m_particle) return;
    Vector2 low = Edge.front().XY();
    Vector2 high = low;
    for (const Vector3 point : Edge) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    for (Particle& particle : m_particle->GetParticles()) {
        // Edge points (0,0), (4,1) and (2,6) give the range (0,0) to (4,6), so a particle at
        // (5,-1) moves to (4,0). Its z is left alone.
        particle.position.x = std::clamp(particle.position.x, low.x, high.x);
        particle.position.y = std::clamp(particle.position.y, low.y, high.y);
    }
}

void Stars::OnDeleted() {
    Camera::OnBeforeDraw().Remove(Bind(this, &Stars::OnWillRenderObject));
    m_particle = nullptr;
    Edge.clear();
    vqScriptBase::OnDeleted();
}
