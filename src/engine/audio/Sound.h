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
    int GetSampleCount() const { return m_sample_count; }
    float GetLength() const { return float(GetSampleCount()) / float(m_sample_rate); }

    /// Loads them if need be.
    const std::vector<int16_t>& GetValues();

    /// A sound that came from a file can give up its values, and decode them again. Any other keeps them.
    void LoadData();
    void UnloadData();

private:
    Bytes m_file;
    std::vector<int16_t> m_values;
    int m_sample_count = 0;
    int m_channels = 1;
    int m_sample_rate = 1;
};
