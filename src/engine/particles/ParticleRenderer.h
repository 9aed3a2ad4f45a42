#pragma once

#include "engine/render/Renderer.h"

/// Draws the particles of the ParticleSystem beside it as quads.
class ParticleRenderer : public Renderer {
public:
    enum class Facing {
        Camera,
        Velocity, ///< Towards the camera, and drawn out along the particle's way.
        Object,   ///< In the object's own x-y plane, for rings on the ground.
        Own,      ///< Each in the object's plane turned by its own `rotation3d`, for flat pieces that turn in space.
    };

    static void Describe(Fields<ParticleRenderer>& fields);

    Facing facing = Facing::Camera;
    float stretch = 0.1f; ///< For Velocity: the seconds of travel that are added to a particle's length.

protected:
    void SubmitVisible(DrawList& list, const DrawList::Place& place) override;
};
