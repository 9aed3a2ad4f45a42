/*
 * Poses a tree of objects from one clip or a blend of two, and sends the events that a clip's
 * running time passes. Apply first binds each clip, which resolves its node and field names once
 * and records the rest pose of bones not met before. It then writes every known bone that still
 * exists, and lastly the field tracks, the back clip's before the front's. Bones and bindings stay
 * between calls and Bind ignores the root for a clip it knows, so later calls must pass the same
 * root.
 */
#include "engine/animation/ClipSampler.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr std::string_view ACTIVE = "active";
// The order counts: a name's place here is its axis, 0 for x to 2 for z, and ApplyTracks uses it
// to index the vector of angles.
constexpr std::string_view ANGLES[] = {"angles.x", "angles.y", "angles.z"};

/// A figure that rides on another (a partner on a shoulder) has bones of the same names, and animates them itself.
Ref<SceneObject> FindOwnDescendant(const SceneObject& parent, std::string_view name) {
    // Depth first, so a match anywhere below an earlier child wins over a later child.
    for (const Ref<SceneObject>& child : parent.GetChildren()) {
        if (child->GetComponent<Animator>()) continue;
        if (child->GetName() == name) return child;
        if (const Ref<SceneObject> found = FindOwnDescendant(*child, name)) return found;
    }
    return nullptr;
}

Ref<SceneObject> FindNode(SceneObject& root, std::string_view node) {
    const Ref<SceneObject> found = root.FindChild(node);
    return found ? found : FindOwnDescendant(root, node);
}

template <class Value>
Value SampleKeys(const std::vector<Clip::Key<Value>>& keys, float time, Value rest) {
    if (keys.empty()) return rest;
    // The first key later than `time`, so the two keys around it never share a time and
    // InverseLerp has a real span. Of keys at 0, 1, 1 and 2, a time of 1 starts from the second
    // key at 1, which is how a step jumps.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Clip::Key<Value>::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    return Lerp(next[-1].value, next->value, InverseLerp(next[-1].time, next->time, time));
}

} // namespace

void ClipSampler::Apply(SceneObject& root, ClipSample front, ClipSample back, float front_weight) {
    if (front_weight >= 1) back = {};
    if (!back.clip) front_weight = 1;
    // Both clips are bound before either is looked up, since Bind may move the elements of m_bound
    // and leave a pointer from FindBound dangling.
    Bind(root, front.clip);
    Bind(root, back.clip);

    const Bound* front_bound = FindBound(front.clip);
    const Bound* back_bound = FindBound(back.clip);
    for (size_t i = 0; i < m_bones.size(); ++i) {
        Transform* transform = m_bones[i].transform.Get();
        if (!transform) continue;
        Pose pose = SampleBone(i, front_bound, front.time);
        if (back_bound) {
            const Pose behind = SampleBone(i, back_bound, back.time);
            pose = {Lerp(behind.position, pose.position, front_weight),
                    Lerp(behind.rotation, pose.rotation, front_weight), Lerp(behind.scale, pose.scale, front_weight)};
        }
        transform->SetLocalPosition(pose.position);
        transform->SetLocalRotation(pose.rotation);
        transform->SetLocalScale(pose.scale);
    }

    // The back goes in at full weight and the front is blended over it: 10 behind and 20 in front
    // at a weight of 0.25 give 12.5.
    ApplyTracks(back, 1);
    ApplyTracks(front, front_weight);
}

void ClipSampler::SendEvents(Ref<SceneObject> root, Ref<Clip> clip, WrapMode wrap, float from, float to) {
    if (clip->events.empty() || to <= from) return;

    const bool repeats = wrap == WrapMode::Loop && clip->length > 0;
    const float length = clip->length;
    const int last_round = repeats ? int(to / length) : 0;
    // A copy, as a message may change or unload the clip while the loop runs. `root` is tested
    // before each message because the one before may have destroyed it.
    const std::vector<Clip::Event> events = clip->events;

    // From the round before, whose last moment is this round's first.
    for (int round = repeats ? std::max(int(from / length) - 1, 0) : 0; round <= last_round; ++round) {
        for (const Clip::Event& event : events) {
            // Times run on over the rounds instead of wrapping. With a length of 2, an event at 2
            // and a step from 2 to 2.5, round 0 gives 2 and sends it; beginning at round 1 would
            // give 4 and lose it.
            const float time = float(round) * length + event.time;
            if (root && time >= from && time < to) root->SendMessage(event.method, event.text);
        }
    }
}

void ClipSampler::Bind(SceneObject& root, Ref<Clip> clip) {
    if (!clip || FindBound(clip)) return;
    std::erase_if(m_bound, [](const Bound& bound) { return !bound.clip; });

    Bound& bound = m_bound.emplace_back(clip);
    for (const Clip::Track& track : clip->tracks) bound.targets.push_back(FindTarget(root, *clip, track));

    // Figures share clips, so a bone that this one lacks is no fault.
    for (size_t track = 0; track < clip->poses.size(); ++track) {
        const Ref<SceneObject> node = FindNode(root, clip->poses[track].node);
        if (!node) continue;
        const Ref<Transform> transform = node->GetTransform();
        const size_t bone = std::ranges::find(m_bones, transform, &Bone::transform) - m_bones.begin();
        // The first clip to name a bone records its rest pose, before Apply writes to it. Bones
        // are never removed, so their indices stay valid in every bone_tracks.
        if (bone == m_bones.size()) {
            m_bones.push_back(
                {transform,
                 {transform->GetLocalPosition(), transform->GetLocalRotation(), transform->GetLocalScale()}});
        }
        // Bones that only other clips move get -1. Those added after this binding lie beyond the
        // table's end, which SampleBone takes for rest as well.
        bound.bone_tracks.resize(m_bones.size(), -1);
        bound.bone_tracks[bone] = int(track);
    }
}

const ClipSampler::Bound* ClipSampler::FindBound(Ref<Clip> clip) const {
    const auto found = std::ranges::find(m_bound, clip, &Bound::clip);
    return clip && found != m_bound.end() ? &*found : nullptr;
}

ClipSampler::Target ClipSampler::FindTarget(SceneObject& root, const Clip& clip, const Clip::Track& track) {
    if (const Ref<SceneObject> node = FindNode(root, track.node)) {
        if (track.component.empty() && track.field == ACTIVE) return {node};
        if (const auto axis = std::ranges::find(ANGLES, track.field); axis != std::end(ANGLES)) {
            return {node, node->GetTransform(), int(axis - ANGLES)};
        }

        // Without a class name, or for a class derived from the named one, the field says which component is meant.
        Ref<Component> match;
        // The first component with a numeric field of that name is taken, until one whose class is
        // exactly the named one replaces it.
        for (const Ref<Component> component : node->GetAllComponents()) {
            const FieldRef field = component->FindField(track.field);
            if (!field || !field.type->GetNumber(field.address)) continue;
            if (!match || component->GetType().GetName() == track.component) match = component;
        }
        if (match) return {node, match};
    }
    Log::Fault(Format("the clip {0} animates {1} of \"{2}\", which {3} doesn't have", clip.GetName(), track.field,
                      track.node, root.GetPath()));
    // An empty target keeps `targets` in step with the clip's tracks, and ApplyTracks does nothing
    // for it.
    return {};
}

ClipSampler::Pose ClipSampler::SampleBone(size_t bone, const Bound* bound, float time) const {
    const Pose& rest = m_bones[bone].rest;
    if (!bound || bone >= bound->bone_tracks.size() || bound->bone_tracks[bone] < 0) return rest;
    const Clip::PoseTrack& track = bound->clip->poses[bound->bone_tracks[bone]];
    return {SampleKeys(track.positions, time, rest.position), SampleKeys(track.rotations, time, rest.rotation),
            SampleKeys(track.scales, time, rest.scale)};
}

void ClipSampler::ApplyTracks(ClipSample sample, float weight) const {
    // Switching an object runs its hooks, which may play another clip or unload this one.
    for (size_t i = 0; sample.clip && i < sample.clip->tracks.size(); ++i) {
        // Looked up anew and copied each time, since a hook that binds another clip may move
        // m_bound while this target is in use.
        const Target target = FindBound(sample.clip)->targets[i];
        const Clip::Track& track = sample.clip->tracks[i];
        const float value = track.curve.Evaluate(sample.time);

        if (target.angle_axis && target.component) {
            // Angles read back in another form than they were set in, so all three come from the clip.
            Vector3 angles;
            for (const Clip::Track& other : sample.clip->tracks) {
                const auto axis = std::ranges::find(ANGLES, other.field);
                if (other.node == track.node && axis != std::end(ANGLES))
                    angles[int(axis - ANGLES)] = other.curve.Evaluate(sample.time);
            }
            Transform& transform = *target.object->GetTransform();
            transform.SetLocalRotation(Lerp(transform.GetLocalRotation(), Quaternion::FromEuler(angles), weight));
        } else if (const FieldRef field = target.component ? target.component->FindField(track.field) : FieldRef()) {
            field.type->SetNumber(
                field.address,
                weight >= 1 ? value : Lerp(field.type->GetNumber(field.address).value_or(value), value, weight));
            target.component->OnFieldsChanged();
        } else if (target.object && track.field == ACTIVE) {
            // A switch can't be blended, so the weight plays no part and 0.5 or more means on. The
            // front clip is applied last and therefore decides.
            target.object->SetActive(value >= 0.5f);
        }
    }
}
