#pragma once

#include <vector>

#include "framework/object/vqScriptBase.h"

class Camera;
class ParticleSystem;

/// Keeps a card's star particles inside the card's edge: just before they are drawn, each one that drifted out is put
/// back on the rectangle round the edge.
class AppSupportCardStarEffectComponent : public vqScriptBase {
public:
    static void Describe(Fields<AppSupportCardStarEffectComponent>& fields);

    /// Clamps the live particles into the rectangle round `Edge`, in the system's own space.
    void ClampParticles();

    std::vector<Vector3> Edge;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDeleted() override;

private:
    void OnWillRenderObject(const Camera& camera);

    Ref<ParticleSystem> m_particle;
};
