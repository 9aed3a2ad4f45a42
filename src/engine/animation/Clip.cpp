/*
 * Describes a clip's stored form and maps a running time into it. Loading checks the order of the
 * events and then stretches the length over all keys, so that no key or event lies beyond the end.
 */
#include "engine/animation/Clip.h"

#include "engine/scene/Fields.h"

REGISTER_TYPE(Clip);

void Clip::Track::Describe(Fields<Track>& fields) {
    fields.Add("node", &Track::node);
    fields.Add("component", &Track::component);
    fields.Add("field", &Track::field);
    fields.Add("keys", &Track::curve);
}

void Clip::Event::Describe(Fields<Event>& fields) {
    fields.Add("time", &Event::time);
    fields.Add("method", &Event::method);
    fields.Add("text", &Event::text);
}

void Clip::Describe(Fields<Clip>& fields) {
    fields.Add("length", &Clip::length);
    fields.Add("wrap", &Clip::wrap);
    fields.Add("tracks", &Clip::tracks);
    fields.Add("events", &Clip::events);
}

float Clip::Wrap(float time, WrapMode mode) const {
    switch (mode) {
        case WrapMode::Loop: return Repeat(time, length);
        case WrapMode::PingPong: return PingPong(time, length);
        // `Once` and `Hold` both stop at the ends here; they differ only for a player that asks
        // whether the clip is over.
        default: return Clamp(time, 0.0f, length);
    }
}

void Clip::FitLength() {
    const auto reach = [this](const auto& keys) {
        // Only ever grows: a length of 1 with a key at 1.5 becomes 1.5, while a length of 3 stays
        // 3 and leaves a rest after the last key.
        for (const auto& key : keys) length = std::max(length, key.time);
    };
    reach(events);
    for (const Track& track : tracks) reach(track.curve.keys);
    for (const PoseTrack& pose : poses) {
        reach(pose.positions);
        reach(pose.rotations);
        reach(pose.scales);
    }
}

void Clip::OnLoaded(FieldReader& reader) {
    // Events at equal times pass.
    if (!std::ranges::is_sorted(events, {}, &Event::time)) reader.Fail("the events are not in order of time");
    FitLength();
}
