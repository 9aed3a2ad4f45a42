#pragma once

#include <cstdint>
#include <vector>

#include "base/Files.h"
#include "engine/scene/Asset.h"

/// A recording, decoded. A "sample" is one moment, of all channels.
class Sound : public Asset {
public:
    /// From WAV, FLAC or Ogg. Throws ContentError for damaged data, and for more than two channels.
    static Ref<Sound> Decode(ByteView file, const std::string& name);

    /// `values` holds the channels of each sample in turn.
    static Ref<Sound> Create(std::vector<int16_t> values, int channels, int sample_rate);

    int GetChannels() const { return m_channels; }
    int GetSampleRate() const { return m_sample_rate; }
    int GetSampleCount() const { return static_cast<int>(m_values.size()) / m_channels; }
    float GetLength() const { return float(GetSampleCount()) / float(m_sample_rate); }
    const std::vector<int16_t>& GetValues() const { return m_values; }

private:
    std::vector<int16_t> m_values;
    int m_channels = 1;
    int m_sample_rate = 1;
};
