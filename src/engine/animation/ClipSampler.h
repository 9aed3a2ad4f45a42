#pragma once

#include <optional>
#include <vector>

#include "engine/animation/Clip.h"

class Component;
class SceneObject;
class Transform;

/// A clip at one of its moments.
struct ClipSample {
    Ref<Clip> clip;
    float time = 0;
};

/// Writes clips into one tree of objects. It finds a clip's targets when it first meets the clip.
class ClipSampler {
public:
    /// Shows `front` with that weight and `back` with the rest. A bone that another clip has moved, and that one of
    /// these does not, counts there as being at rest.
    void Apply(SceneObject& root, ClipSample front, ClipSample back = {}, float front_weight = 1);

    /// Sends the events that a running time passes on its way from `from`, included, to `to`.
    static void SendEvents(Ref<SceneObject> root, Ref<Clip> clip, WrapMode wrap, float from, float to);

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    struct Bone {
        Ref<Transform> transform;
        Pose rest;
    };
    struct Target {
        Ref<SceneObject> object;
        Ref<Component> component;
        std::optional<int> angle_axis;
    };
    struct Bound {
        Ref<Clip> clip;
        std::vector<Target> targets;  ///< One per track.
        std::vector<int> bone_tracks; ///< Per bone known at the time, its pose track or -1.
    };

    void Bind(SceneObject& root, Ref<Clip> clip);
    const Bound* FindBound(Ref<Clip> clip) const;
    static Target FindTarget(SceneObject& root, const Clip& clip, const Clip::Track& track);
    Pose SampleBone(size_t bone, const Bound* bound, float time) const;
    void ApplyTracks(ClipSample sample, float weight) const;

    std::vector<Bone> m_bones;
    std::vector<Bound> m_bound;
};
