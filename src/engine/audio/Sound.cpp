/*
 * Decodes sound files with libsndfile into 16-bit values, from memory through the callbacks of
 * MemoryFile. A decoded sound also keeps its file, so UnloadData can drop the values and GetValues
 * can bring them back through LoadData. A sound made straight from values has no file and never
 * gives them up.
 */
#include "engine/audio/Sound.h"

#include <sndfile.h>

#include <algorithm>
#include <memory>

#include "engine/scene/FieldReader.h"

namespace {

/// Twenty minutes at 48 kHz. A header that claims more is damaged.
constexpr sf_count_t MAX_SAMPLES = 20 * 60 * 48'000;

/// Lets the decoder read from memory.
struct MemoryFile {
    static MemoryFile& Of(void* file) { return *static_cast<MemoryFile*>(file); }
    static sf_count_t Length(void* file) { return std::ssize(Of(file).bytes); }
    static sf_count_t Tell(void* file) { return Of(file).position; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* file) {
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(file) : Length(file);
        // Clamped to the bytes, so Read never starts past the end. In a file of 100 bytes, 80 on
        // from position 40 ends at 100.
        return Of(file).position = base + std::clamp(offset, -base, Length(file) - base);
    }

    static sf_count_t Read(void* to, sf_count_t count, void* file) {
        const auto copied = sf_count_t(Of(file).bytes.copy(static_cast<char*>(to), count, Tell(file)));
        Of(file).position += copied;
        return copied;
    }

    ByteView bytes;
    sf_count_t position = 0;
};

} // namespace

Ref<Sound> Sound::Decode(ByteView file, const std::string& name) {
    MemoryFile memory{file};
    SF_VIRTUAL_IO access{&MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, nullptr, &MemoryFile::Tell};
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> decoder(sf_open_virtual(&access, SFM_READ, &info, &memory),
                                                              &sf_close);
    if (!decoder) throw ContentError(name + ": is no sound, or is damaged");
    if (info.channels > 2) throw ContentError(name + ": has more than two channels");
    // Checked before the allocation below, whose size comes from the header alone. At the limit,
    // stereo takes 57,600,000 * 2 values, about 230 MB.
    if (info.frames <= 0 || info.frames > MAX_SAMPLES) throw ContentError(name + ": is empty, cut off or too long");

    // Without this, decoded floats beyond full scale would wrap around to the opposite sign
    // instead of stopping at the limit.
    sf_command(decoder.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    std::vector<int16_t> values(info.frames * info.channels);
    if (sf_readf_short(decoder.get(), values.data(), info.frames) != info.frames)
        throw ContentError(name + ": is cut off");
    const Ref<Sound> sound = Create(std::move(values), info.channels, info.samplerate);
    sound->m_file = file;
    return sound;
}

Ref<Sound> Sound::Create(std::vector<int16_t> values, int channels, int sample_rate) {
    const Ref<Sound> sound = CreateAsset<Sound>();
    sound->m_values = std::move(values);
    sound->m_channels = std::clamp(channels, 1, 2);
    // Counted per channel: 9600 stereo values are 4800 samples. The limits on channels and rate
    // keep this division and those by the rate from dividing by zero.
    sound->m_sample_count = static_cast<int>(sound->m_values.size()) / sound->m_channels;
    sound->m_sample_rate = std::max(sample_rate, 1);
    return sound;
}

const std::vector<int16_t>& Sound::GetValues() {
    LoadData();
    return m_values;
}

void Sound::LoadData() {
    if (!m_values.empty() || m_file.empty()) return;
    // Decodes into a temporary sound, takes its values and destroys it. Channels, count and rate
    // remain from the first decoding.
    const Ref<Sound> decoded = Decode(m_file, GetName());
    m_values = std::move(decoded->m_values);
    DestroyImmediate(decoded);
}

void Sound::UnloadData() {
    // Assigning a new vector frees the memory, which clear would keep reserved.
    if (!m_file.empty()) m_values = std::vector<int16_t>();
}
