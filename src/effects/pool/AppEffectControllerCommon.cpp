/*
 * Scales down particle emission on lower performance types. Registering records the rate and burst
 * counts of each reducible system, and ApplyEmitterReducation later writes values worked out from
 * those records, so registration has to come first. Effect components are set up here too, apart
 * from that bookkeeping.
 */
#include "effects/pool/AppEffectControllerCommon.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace AppEffect {

namespace {

constexpr std::string_view REDUCIBLE_PREFIX = "RC_";
constexpr float MIN_EMITTER_COUNT = 1;

float ReductionRate(AppConst::ePerformanceType type) {
    switch (type) {
        case AppConst::ePerformanceType::Low: return AppEffectQualityConst::EMITTER_REDUCTION_RATE_LOW;
        case AppConst::ePerformanceType::Medium: return AppEffectQualityConst::EMITTER_REDUCTION_RATE_MID;
        default: return 1;
    }
}

} // namespace

void AppEffectControllerCommon::SetupEffectComponents(Ref<SceneObject> obj) {
    if (!obj) return;
    if (const Ref<AppEffectControllComponent> controll = obj->GetComponent<AppEffectControllComponent>()) {
        // The controller already holds its component list, so the child search below serves only
        // objects without one.
        return SetupEffectComponents(controll->EffectComponents);
    }
    SetupEffectComponents(obj->GetComponentsInChildren<AppEffectComponentBase>(true));
}

void AppEffectControllerCommon::SetupEffectComponents(const std::vector<Ref<AppEffectComponentBase>>& components) {
    for (const Ref<AppEffectComponentBase> component : components) {
        if (component) component->SetUp();
    }
}

bool AppEffectControllerCommon::IsReducible(const ParticleSystem& particles) {
    const std::string& name = particles.GetName();
    // The name must go on after the prefix: "RC_smoke" qualifies, a bare "RC_" does not.
    return name.size() > REDUCIBLE_PREFIX.size() && name.starts_with(REDUCIBLE_PREFIX);
}

void AppEffectControllerCommon::RegistReducationParticle(const std::vector<Ref<ParticleSystem>>& parts) {
    for (const Ref<ParticleSystem> particles : parts) {
        if (!particles || !IsReducible(*particles)) continue;
        Emitter emitter{.particles = particles, .rate = particles->rate.constant};
        for (const ParticleSystem::Burst& burst : particles->bursts)
            emitter.burst_counts.push_back(burst.count.constant);
        const auto known = std::ranges::find(m_emitters, particles, &Emitter::particles);
        // A system registered again has its record replaced, so the list holds one entry for it.
        known == m_emitters.end() ? m_emitters.push_back(std::move(emitter)) : void(*known = std::move(emitter));
    }
}

// Works from the recorded values, not the current ones, so repeated calls do not compound and a
// return to full rate restores them. At a rate of 0.5, a recorded 10 becomes 5 and 1.5 is held at
// 1.
void AppEffectControllerCommon::ApplyEmitterReducation() {
    const float rate = ReductionRate(m_performance_type);
    const auto reduce = [rate](float recorded) {
        // At full rate the minimum is skipped, so a recorded 0.4 stays 0.4.
        return rate < 1 ? std::max(MIN_EMITTER_COUNT, recorded * rate) : recorded;
    };
    for (const Emitter& emitter : m_emitters) {
        const Ref<ParticleSystem> particles = emitter.particles;
        if (!particles || !IsReducible(*particles)) continue;
        particles->rate = ParticleValue(reduce(emitter.rate));
        // Bounded by both sizes, since the system's bursts may have changed since they were
        // recorded.
        for (size_t n = 0; n < emitter.burst_counts.size() && n < particles->bursts.size(); ++n) {
            particles->bursts[n].count.constant = reduce(emitter.burst_counts[n]);
        }
    }
}

} // namespace AppEffect
