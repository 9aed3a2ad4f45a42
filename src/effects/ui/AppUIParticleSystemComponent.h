#pragma once

#include <vector>

#include "effects/AppEffectHandle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "framework/object/vqScriptBase.h"

/// Draws the particle system beside it as a graphic of its canvas: one quad per live particle, so that the particles
/// sort, mask and scale like the rest of the screen. A particle renderer beside it gives its material and is left to
/// the canvas.
class AppUIParticleSystemComponent : public Graphic {
public:
    static void Describe(Fields<AppUIParticleSystemComponent>& fields);

    /// Only on an active object.
    void Play();
    void Stop();
    void Clear();
    bool IsPlaying() const { return m_particleSystem && m_particleSystem->IsPlaying(); }
    Ref<ParticleSystem> GetParticleSystem() const { return m_particleSystem; }

    Ref<Texture> GetTexture() const override { return m_particleTexture; }

    /// The texture rectangle: lower-left corner, then upper-right.
    Vector4 GetUV() const { return m_uv; }

protected:
    void OnCreate() override;
    void OnActivate() override;
    void BuildQuads(std::vector<Vertex>& quads) override;

private:
    void Initialize();
    Routine UpdateRoutine();

    Ref<Texture> m_particleTexture;
    Ref<ParticleSystem> m_particleSystem;
    Vector4 m_uv;
};

/// Starts and stops together every UI particle graphic on its object and its active children, as the charge glow of
/// the battle's buttons does.
class AppUIParticleEffectParentComponent : public vqScriptBase {
public:
    void Play();
    void Stop();

protected:
    void OnCreate() override;

private:
    std::vector<Ref<AppUIParticleSystemComponent>> m_particles;
};

/// Places one menu effect where a UI element stands, in front of the menus or behind them. Spawning again replaces
/// the effect.
class AppUIEffectSpawnComponent : public vqScriptBase {
public:
    static void Describe(Fields<AppUIEffectSpawnComponent>& fields);

    void Spawn();
    AppEffectHandle GetHandle() const { return m_handle_id; }

    Ref<RectTransform> SpawnTransform;
    std::string ObjectPath;
    int ObjectUniqID = 0;
    Vector3 SpawnScale = Vector3::ONE;
    bool SpawnBack = false;
    bool DeleteWhenDisabled = true;
    float LifeTime = 0;

protected:
    void OnDeactivate() override;

private:
    AppEffectHandle m_handle_id;
};
