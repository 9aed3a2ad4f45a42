/*
 * Works out a group's gain by multiplying its own factor with those of its parents up to the root.
 * GetVolume supplies each volume: a set parameter wins over a snapshot fade, and a fade over the
 * volume from the asset. Fades keep only their end points and times and are evaluated against the
 * unscaled clock on request, so they need no update call.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/Clock.h"
#include "engine/scene/Fields.h"

REGISTER_TYPE(AudioMixer);

namespace {

constexpr float SILENCE = -80;

} // namespace

void AudioMixer::Group::Describe(Fields<Group>& fields) {
    fields.Add("parent", &Group::parent);
    fields.Add("volume", &Group::volume);
    fields.Add("parameter", &Group::parameter);
}

void AudioMixer::Describe(Fields<AudioMixer>& fields) {
    fields.Add("groups", &AudioMixer::m_groups);
    fields.Add("snapshots", &AudioMixer::m_snapshots);
}

void AudioMixer::OnLoaded(FieldReader& reader) {
    for (const auto& [name, group] : m_groups) {
        size_t depth = 0;
        // The body checks each parent before the loop steps to it. A chain that ends takes fewer
        // steps than there are groups, so a higher count means a circle, in which GetGain would
        // recurse without end.
        for (const Group* above = &group; !above->parent.empty(); above = &m_groups.at(above->parent)) {
            if (!HasGroup(above->parent) || ++depth > m_groups.size())
                reader.Fail("the parents of " + name + " lead to no root");
        }
    }
}

float AudioMixer::GetGain(std::string_view group) const {
    const auto found = m_groups.find(group);
    if (found == m_groups.end()) return 1;
    const float volume = GetVolume(found->first, found->second);
    // At -20 dB below a parent at -6 dB this gives 0.1 * 0.5, about 0.05. A parent that names no
    // group, like the empty one of a root, ends the recursion with 1.
    return volume <= SILENCE ? 0 : std::pow(10.0f, volume / 20) * GetGain(found->second.parent);
}

bool AudioMixer::SetParameter(std::string_view name, float volume) {
    if (!GetParameter(name)) return false;
    m_parameters[std::string(name)] = volume;
    return true;
}

std::optional<float> AudioMixer::GetParameter(std::string_view name) const {
    for (const auto& [group_name, group] : m_groups) {
        if (!name.empty() && group.parameter == name) return GetVolume(group_name, group);
    }
    return std::nullopt;
}

bool AudioMixer::FadeToSnapshot(std::string_view name, float seconds) {
    const auto snapshot = m_snapshots.find(name);
    if (snapshot == m_snapshots.end()) return false;

    for (const auto& [group_name, group] : m_groups) {
        const auto wanted = snapshot->second.find(group_name);
        // Still evaluated with the times of the previous fade, so a new fade starts from the
        // current volume. The times may change only after this loop.
        const float from = GetVolume(group_name, group);
        m_fades[group_name] = {from, wanted == snapshot->second.end() ? group.volume : wanted->second};
    }
    m_fade_start = Clock::GetUnscaledTime();
    m_fade_end = m_fade_start + seconds;
    return true;
}

float AudioMixer::GetVolume(const std::string& name, const Group& group) const {
    if (const auto set = m_parameters.find(group.parameter); set != m_parameters.end()) return set->second;
    const auto fade = m_fades.find(name);
    if (fade == m_fades.end()) return group.volume;
    const float now = Clock::GetUnscaledTime();
    // A fade of 0 seconds reaches its target here without interpolating. One from 0 to -20 dB over
    // 2 seconds is at -5 dB after 0.5.
    return now >= m_fade_end
               ? fade->second.second
               : Lerp(fade->second.first, fade->second.second, InverseLerp(m_fade_start, m_fade_end, now));
}
