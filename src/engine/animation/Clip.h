#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/math/Curve.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Asset.h"

enum class WrapMode { Once, Loop, PingPong, Hold };

/// An animation: curves for fields, keyed poses for bones, and events. A `node` is a path below the animated object or
/// the name of any of its descendants; empty is the object itself.
class Clip : public Asset {
public:
    /// Drives one number of a component's described fields, such as "color.a". Two are no described fields: "active"
    /// with no component is the object's switch, and "angles.z" and the like are a transform's Euler angles.
    struct Track {
        static void Describe(Fields<Track>& fields);

        std::string node;
        std::string component;
        std::string field;
        Curve curve;
    };

    template <class Value>
    struct Key {
        float time = 0;
        Value value;
    };

    /// Each list is in order of time and is blended in straight lines. An empty one leaves that channel alone.
    struct PoseTrack {
        std::string node;
        std::vector<Key<Vector3>> positions;
        std::vector<Key<Quaternion>> rotations;
        std::vector<Key<Vector3>> scales;
    };

    /// Sends a message to the animated object, with the text if the method takes an argument.
    struct Event {
        static void Describe(Fields<Event>& fields);

        float time = 0;
        std::string method;
        std::string text;
    };

    static void Describe(Fields<Clip>& fields);

    /// The time within the clip that a running time stands for.
    float Wrap(float time, WrapMode mode) const;

    /// Makes `length` reach the last key or event.
    void FitLength();

    void OnLoaded(FieldReader& reader) override;

    float length = 0;
    WrapMode wrap = WrapMode::Once;
    std::vector<Track> tracks;
    std::vector<PoseTrack> poses;
    std::vector<Event> events;
};
