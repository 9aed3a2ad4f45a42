/*
 * Takes the parts of one effect through its uses: they are gathered, restarted, stepped and put
 * back. Initialize fills the lists that the other methods walk, so it has to come before them, and
 * entries that have since gone null are skipped. A fade swaps in altered trail gradients, so
 * BeginFade saves the originals and RevertFadeAlpha restores them. The saved gradients and the
 * recorded trail times are both matched to their lists by index.
 */
#include "effects/components/AppEffectControllComponent.h"

#include <cmath>

#include "effects/trail/AppTrailRendererComponent.h"

REGISTER_TYPE(AppEffectControllComponent);

namespace {

/// The gradient with every key's alpha replaced; one white key when it had none.
Gradient WithAlpha(Gradient gradient, float alpha) {
    if (gradient.keys.empty()) gradient.keys.push_back({0, Color::WHITE});
    // The alpha is set, not multiplied, so laying it on again each frame does not compound: 0.5
    // applied twice is still 0.5.
    for (Gradient::Key& key : gradient.keys) key.color.a = alpha;
    return gradient;
}

/// Colours are stored in 8 bits a channel.
float ToByteAlpha(float alpha) {
    // For 0.5 this gives round(127.5) = 128, and 128 / 255 is about 0.502.
    return std::round(alpha * 255) / 255;
}

} // namespace

void AppEffectControllComponent::OnCreate() {
    // Trail times are recorded once, when the instance first comes alive, so that a pause that lengthened them is
    // undone at release.
    m_trail_render_first_times.clear();
    for (const Ref<TrailRenderer> trail : GetSceneObject()->GetComponentsInChildren<TrailRenderer>(true)) {
        m_trail_render_first_times.push_back(trail->time);
    }
}

void AppEffectControllComponent::Initialize() {
    const Ref<SceneObject> object = GetSceneObject();
    Particles = object->GetComponentsInChildren<ParticleSystem>(true);
    EffectComponents = object->GetComponentsInChildren<AppEffectComponentBase>(true);
    TrailRenderers = object->GetComponentsInChildren<TrailRenderer>(true);
    // Recorded times are kept while their number still matches, because reading them again could
    // take in what a pause added.
    if (m_trail_render_first_times.size() != TrailRenderers.size()) {
        m_trail_render_first_times.clear();
        for (const Ref<TrailRenderer> trail : TrailRenderers) m_trail_render_first_times.push_back(trail->time);
    }
    RevertFadeAlpha();
    Alpha = 1;
}

void AppEffectControllComponent::InitializeExecution(float trail_life_time, Ref<Transform> attach_object) {
    SetActive(true);
    for (const Ref<TrailRenderer> trail : TrailRenderers) {
        if (trail) trail->Clear();
    }
    for (const Ref<AppEffectComponentBase> component : EffectComponents) {
        if (!component) continue;
        if (trail_life_time > 0) {
            if (const auto trail = component.As<AppTrailRendererComponent>()) trail->Time = trail_life_time;
        }
        component->Clear();
        component->SetIsAttach(attach_object);
        component->Initialize();
    }
}

void AppEffectControllComponent::LateExecution(float delta_time) {
    for (const Ref<AppEffectComponentBase> component : EffectComponents) {
        if (component) component->LateExecution(delta_time);
    }
    if (m_is_now_fade) ApplyAlpha();
}

void AppEffectControllComponent::PostPauseExecution(float delta_time) {
    for (const Ref<TrailRenderer> trail : TrailRenderers) {
        // A trail of 0.5 seconds paused for 0.1 becomes 0.6, so its points do not age out
        // meanwhile.
        if (trail) trail->time += delta_time;
    }
}

void AppEffectControllComponent::OnRelease() {
    for (const Ref<ParticleSystem> particles : Particles) {
        if (particles) particles->Clear();
    }
    // A pause lengthened the trails; the next use starts from the blueprint's times.
    if (m_trail_render_first_times.size() == TrailRenderers.size()) {
        for (size_t n = 0; n < TrailRenderers.size(); ++n) {
            // A lost renderer is passed over but keeps its index, so the later times still meet
            // their own trails.
            if (!TrailRenderers[n]) continue;
            TrailRenderers[n]->time = m_trail_render_first_times[n];
            TrailRenderers[n]->Clear();
        }
    }
    RevertFadeAlpha();
}

void AppEffectControllComponent::BeginFade(float alpha) {
    m_is_now_fade = true;
    Alpha = alpha;
    ParticleTrailColorBeforeFade.clear();
    for (const Ref<ParticleSystem> particles : Particles) {
        // A null entry saves an empty gradient, which keeps the indexes aligned.
        ParticleTrailColorBeforeFade.push_back(particles ? particles->trails.color : Gradient());
    }
    ApplyAlpha();
}

void AppEffectControllComponent::RevertFadeAlpha() {
    // EndFade leaves the saved gradients alone, so they can still be restored after it. If the
    // counts differ they cannot be paired, and nothing is changed.
    if (ParticleTrailColorBeforeFade.empty() || ParticleTrailColorBeforeFade.size() != Particles.size()) return;
    for (size_t n = 0; n < Particles.size(); ++n) {
        if (Particles[n]) Particles[n]->trails.color = ParticleTrailColorBeforeFade[n];
    }
    ParticleTrailColorBeforeFade.clear();
    m_is_now_fade = false;
}

void AppEffectControllComponent::ApplyAlpha() {
    if (!m_is_now_fade) return;
    const float alpha = ToByteAlpha(Alpha);
    for (const Ref<ParticleSystem> particles : Particles) {
        if (!particles) continue;
        // Run at each step of a fade, this also reaches particles born since the last one.
        for (Particle& particle : particles->GetParticles()) particle.start_color.a = alpha;
        particles->trails.color = WithAlpha(particles->trails.color, Alpha);
    }
}
