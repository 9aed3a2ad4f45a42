#pragma once

#include <vector>

#include "base/Random.h"
#include "engine/math/Gradient.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/particles/ParticleValue.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

struct Particle {
    /// From 0 at its birth to 1 at its death.
    float GetAge() const { return 1 - remaining_life / start_life; }

    Vector3 position; ///< In the system's simulation space.
    Vector3 velocity;
    float rotation = 0; ///< Degrees, clockwise.
    Vector3 rotation3d; ///< Euler degrees in the system's space, for a renderer that turns pieces in space.
    float remaining_life = 0;
    float start_life = 0;
    float start_size = 0;
    Color start_color;
    float chance = 0;           ///< Its own draw, which it keeps for the values that vary over its life.
    std::vector<Vector3> trail; ///< Where it has been, the newest last.
};

/// Emits and moves particles; a ParticleRenderer or a UI graphic shows them. It runs on the game's clock from `Play`
/// on, and only by hand from the first `Simulate` on.
class ParticleSystem : public Component {
public:
    enum class Space { Local, World };

    /// Whether the object's scale sizes the particles too, or only spreads where they are born.
    enum class Scaling { Hierarchy, Shape };

    struct Burst {
        static void Describe(Fields<Burst>& fields);

        float time = 0;
        ParticleValue count;
    };

    /// Where particles are born and which way they go. A cone and a box emit along +z, a circle outward in x and y,
    /// and a mesh from anywhere on its triangles, each along its face, scaled by `scale`.
    struct Emitter {
        enum class Shape { Point, Sphere, Circle, Cone, Box, Mesh };

        static void Describe(Fields<Emitter>& fields);

        Shape shape = Shape::Point;
        float radius = 0;
        float angle = 25;
        Vector3 box;
        Ref<::Mesh> mesh;
        Vector3 scale = Vector3::ONE;
    };

    /// The texture as a grid of frames, the first at the top left.
    struct Sheet {
        enum class Animation { WholeSheet, SingleRow };

        static void Describe(Fields<Sheet>& fields);

        bool IsEnabled() const { return tiles_x * tiles_y > 1; }

        int tiles_x = 1;
        int tiles_y = 1;
        Animation animation = Animation::WholeSheet;
        int row = 0;
        float cycles = 1;
        ParticleValue frame_over_time; ///< From 0 to 1.
    };

    /// A ribbon behind each particle, drawn with the renderer's second material.
    struct Trails {
        static void Describe(Fields<Trails>& fields);

        int points = 0;  ///< None turns them off.
        float width = 1; ///< Times the particle's size.
        Gradient color;
    };

    static void Describe(Fields<ParticleSystem>& fields);

    /// Advances those that run on the clock. The frame loop calls it.
    static void AdvanceAll();

    /// Starts emitting from the beginning, unless it is emitting already.
    void Play();

    /// Stops emitting; what is alive lives out its life.
    void Stop() { m_emitting = false; }
    void Clear() { m_particles.clear(); }

    /// Advances by that much, and takes the system off the clock.
    void Simulate(float seconds);

    /// Emitting, or with particles left.
    bool IsPlaying() const { return m_emitting || !m_particles.empty(); }

    std::vector<Particle>& GetParticles() { return m_particles; }
    Color GetColor(const Particle& particle) const;
    float GetSize(const Particle& particle) const;
    Rect GetSheetFrame(const Particle& particle) const;

    float duration = 1;
    bool looping = false;
    bool prewarm = false;
    bool play_on_activate = true;
    int max_particles = 200;
    Space space = Space::Local;
    Scaling scaling = Scaling::Hierarchy;

    ParticleValue start_life = 1;
    ParticleValue start_speed;
    ParticleValue start_size = 1;
    ParticleValue start_rotation;
    Gradient start_colors; ///< Each particle takes a colour from anywhere along it.

    ParticleValue rate; ///< Per second.
    std::vector<Burst> bursts;
    Emitter emitter;

    Vector3 acceleration; ///< In the world.
    float drag = 0;       ///< The share of its speed that a particle loses per second.
    ParticleValue spin;
    ParticleValue size_over_life = 1;
    Gradient color_over_life;
    Sheet sheet;
    Trails trails;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Advance(float seconds);
    void Move(float seconds);
    void Emit(float seconds);
    void Spawn(int count);
    float Chance() { return m_random.Range(0.0f, 1.0f); }

    std::vector<Particle> m_particles;
    float m_time = 0;
    float m_owed = 0; ///< The fraction of a particle that the rate has built up.
    bool m_emitting = false;
    bool m_on_clock = true;

    // Its own, so that the amount of effects never changes a battle.
    Random m_random;
};
