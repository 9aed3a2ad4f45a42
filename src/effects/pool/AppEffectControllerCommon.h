#pragma once

#include <vector>

#include "app/AppConst.h"
#include "effects/AppEffectQualityConst.h"
#include "effects/components/AppEffectControllComponent.h"

namespace AppEffect {

/// What both effect pools share whatever their kind of object: the performance type in force, the emission that it
/// thins out, and the set-up of effect components, which stage objects use too.
class AppEffectControllerCommon : public vqBase {
public:
    static AppConst::ePerformanceType GetPerformanceType() { return m_performance_type; }

    /// Components listed by the object's control component, else every effect component on it and below it.
    static void SetupEffectComponents(Ref<SceneObject> obj);
    static void SetupEffectComponents(const std::vector<Ref<AppEffectComponentBase>>& components);

    /// Whether a system's emission may be thinned out: its name starts with "RC_" and goes on after it.
    static bool IsReducible(const ParticleSystem& particles);

    void RegistReducationParticle(const std::vector<Ref<ParticleSystem>>& parts);
    void ApplyEmitterReducation();

protected:
    static void StorePerformanceType(AppConst::ePerformanceType type) { m_performance_type = type; }

    void ForgetReducation() { m_emitters.clear(); }

private:
    /// A system's emission as the blueprint had it, so that any type can be applied again without compounding.
    struct Emitter {
        Ref<ParticleSystem> particles;
        float rate = 0;
        std::vector<float> burst_counts;
    };

    static inline AppConst::ePerformanceType m_performance_type = AppEffectQualityConst::PERFORMANCE_NONE;

    std::vector<Emitter> m_emitters;
};

} // namespace AppEffect
