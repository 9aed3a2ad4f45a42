#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Asset.h"

/// A tree of volume groups that sources play through. Volumes are in decibels.
class AudioMixer : public Asset {
public:
    struct Group {
        static void Describe(Fields<Group>& fields);

        std::string parent;
        float volume = 0;
        std::string parameter; ///< The name under which the game may set the volume.
    };

    static void Describe(Fields<AudioMixer>& fields);

    bool HasGroup(std::string_view name) const { return m_groups.contains(name); }

    /// The factor that the group and those above it make; 1 for an unknown group.
    float GetGain(std::string_view group) const;

    /// A parameter that was set no longer follows the snapshots. False and empty for an unknown name.
    bool SetParameter(std::string_view name, float volume);
    std::optional<float> GetParameter(std::string_view name) const;

    /// Moves the groups to the volumes of a snapshot over that much unscaled time. False for an unknown name.
    bool FadeToSnapshot(std::string_view name, float seconds);

    void OnLoaded(FieldReader& reader) override;

private:
    float GetVolume(const std::string& name, const Group& group) const;

    NameMap<Group> m_groups;
    NameMap<NameMap<float>> m_snapshots;

    NameMap<float> m_parameters;
    NameMap<std::pair<float, float>> m_fades; ///< Per group, from and to.
    float m_fade_start = 0;
    float m_fade_end = 0;
};
