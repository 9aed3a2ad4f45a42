#pragma once

#include <memory>
#include <string>

/// The device's own player of short sounds, which on a phone answers sooner than the game's mixer.
class SoundPool {
public:
    /// This device's pool, for that many sounds at once.
    static std::unique_ptr<SoundPool> Create(int max_streams);

    virtual ~SoundPool() = default;

    /// The sound's id, or 0 if it can't be read. A phone tells the named method of the named object when it is ready.
    virtual int LoadSound(const std::string& object, const std::string& method, const std::string& file) = 0;
    virtual void Unload(int sound_id) = 0;

    /// The stream's id, or 0 for an unknown sound. When all streams are busy, the oldest gives way.
    virtual int Play(int sound_id, float volume, float rate) = 0;
    virtual void Stop(int stream_id) = 0;
};

/// Knows where the device's sound goes. A call that the device can't answer throws.
class HeadsetReceiver {
public:
    enum class RingerMode { Silent, Vibrate, Normal };

    /// This device's receiver, or null on one that has no ringer switch and reports no headsets.
    static std::unique_ptr<HeadsetReceiver> Create();

    virtual ~HeadsetReceiver() = default;

    /// Changes are sent as a text to that method of that scene object.
    virtual void SetHeadsetPlugCallback(const std::string& object, const std::string& method) = 0;
    virtual bool IsSpeakerOut() = 0;
    virtual RingerMode GetRingerMode() = 0;
    virtual void SetAudioFocus() = 0;
};
