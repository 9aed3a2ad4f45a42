#include <deque>
#include <map>

#include "base/Files.h"
#include "base/Log.h"
#include "engine/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sound.h"
#include "engine/device/SoundServices.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneObject.h"

namespace {

/// A desktop has no quicker way than the engine's own sources. Files are named from the profile folder.
class DesktopSoundPool final : public SoundPool {
public:
    explicit DesktopSoundPool(int max_streams) : m_max_streams(max_streams) {}

    ~DesktopSoundPool() override {
        for (const Stream& stream : m_streams) Destroy(stream.object);
        for (const auto& [id, sound] : m_sounds) Destroy(sound);
    }

    int LoadSound(const std::string&, const std::string&, const std::string& file) override {
        try {
            const std::optional<Bytes> bytes = ReadFile(Application::GetProfileFolder() / file);
            if (!bytes) throw ContentError(file + ": can't be read");
            m_sounds.emplace(m_next_id, Sound::Decode(*bytes, file));
            return m_next_id++;
        } catch (const ContentError& error) {
            Log::Error(error.what());
            return 0;
        }
    }

    void Unload(int sound_id) override {
        if (const auto entry = m_sounds.extract(sound_id)) Destroy(entry.mapped());
    }

    int Play(int sound_id, float volume, float rate) override {
        const auto sound = m_sounds.find(sound_id);
        if (sound == m_sounds.end()) return 0;

        EndStreams([](const Stream& stream) { return !stream.source || !stream.source->IsPlaying(); });
        if (!m_streams.empty() && std::ssize(m_streams) >= m_max_streams) Stop(m_streams.front().id);

        const Ref<SceneObject> object = SceneObject::Create("SoundPoolStream");
        object->KeepAcrossScenes();
        const Ref<AudioSource> source = object->AddComponent<AudioSource>();
        source->sound = sound->second;
        source->volume = volume;
        source->pitch = rate;
        source->Play();
        return m_streams.emplace_back(m_next_id++, object, source).id;
    }

    void Stop(int stream_id) override {
        EndStreams([&](const Stream& stream) { return stream.id == stream_id; });
    }

private:
    struct Stream {
        int id;
        Ref<SceneObject> object;
        Ref<AudioSource> source;
    };

    void EndStreams(const auto& is_due) {
        std::erase_if(m_streams, [&](const Stream& stream) {
            if (!is_due(stream)) return false;
            DestroyImmediate(stream.object);
            return true;
        });
    }

    int m_max_streams;
    int m_next_id = 1;
    std::map<int, Ref<Sound>> m_sounds;
    std::deque<Stream> m_streams;
};

} // namespace

std::unique_ptr<SoundPool> SoundPool::Create(int max_streams) {
    return std::make_unique<DesktopSoundPool>(max_streams);
}

std::unique_ptr<HeadsetReceiver> HeadsetReceiver::Create() {
    return nullptr;
}
