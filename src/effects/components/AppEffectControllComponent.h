#pragma once

#include <vector>

#include "effects/components/AppEffectComponentBase.h"
#include "engine/particles/TrailRenderer.h"

/// Sits on the top object of every registered effect blueprint. It knows the blueprint's particle systems, trail
/// renderers and effect components, starts and steps the components for the effect object, lays the effect's alpha
/// over the particles while a fade runs, keeps trails from shrinking while the effect is paused, and puts everything
/// back when the effect ends.
class AppEffectControllComponent : public vqScriptBase {
public:
    /// Gathers the parts of the blueprint, inactive ones included.
    void Initialize();

    /// The start of one use.
    void InitializeExecution(float trail_life_time, Ref<Transform> attach_object);
    void LateExecution(float delta_time);
    void PostPauseExecution(float delta_time);

    /// The end of one use.
    void OnRelease();

    void BeginFade(float alpha);
    void EndFade() { m_is_now_fade = false; }
    void RevertFadeAlpha();
    void ApplyAlpha();

    float Alpha = 1;
    std::vector<Ref<ParticleSystem>> Particles;
    std::vector<Ref<AppEffectComponentBase>> EffectComponents;
    std::vector<Ref<TrailRenderer>> TrailRenderers;

protected:
    void OnCreate() override;

private:
    std::vector<float> m_trail_render_first_times;
    std::vector<Gradient> ParticleTrailColorBeforeFade;
    bool m_is_now_fade = false;
};
