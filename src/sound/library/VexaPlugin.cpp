/*
 * Forwards free functions to two singletons, one with the device's sound pool and one with its
 * headset receiver. Initialize and Init create them, and until then the calls do nothing or give a
 * plain default. Plugin::Ask turns a missing receiver or an exception into an answer chosen by the
 * caller.
 */
#include "sound/library/VexaPlugin.h"

#include "base/Log.h"
#include "base/Singleton.h"
#include "engine/device/SoundServices.h"

namespace Vexa {
namespace {

struct NativePlayer {
    std::unique_ptr<SoundPool> pool;
};

struct Plugin {
    /// `fallback` is the answer without a receiver, and when the device fails.
    bool Ask(bool fallback, const auto& question) const {
        try {
            return receiver ? question(*receiver) : fallback;
        } catch (const std::exception& error) {
            Log::Warning(std::string("the headset receiver failed: ") + error.what());
            return fallback;
        }
    }

    // May be null, which Ask and SetAudioFocus check.
    std::unique_ptr<HeadsetReceiver> receiver;
};

// Looks without creating the player, and gives null also for a player that has no pool.
SoundPool* FindPool() {
    const NativePlayer* player = Singleton<NativePlayer>::Find();
    return player ? player->pool.get() : nullptr;
}

} // namespace

void VexaAndroidNativePlayer::Initialize(int max_streams) {
    // A second call keeps the first pool and its stream limit.
    if (!FindPool()) Singleton<NativePlayer>::Get().pool = SoundPool::Create(max_streams);
}

void VexaAndroidNativePlayer::Terminate() {
    Singleton<NativePlayer>::Drop();
}

int VexaAndroidNativePlayer::LoadData(const std::string& save_name, const std::string& class_name,
                                      const std::string& func_name) {
    // The pool takes the save name last, not first as here.
    return FindPool() ? FindPool()->LoadSound(class_name, func_name, save_name) : 0;
}

void VexaAndroidNativePlayer::Unload(int sound_id) {
    if (SoundPool* pool = FindPool()) pool->Unload(sound_id);
}

int VexaAndroidNativePlayer::Play(int sound_id, float volume, float rate) {
    return FindPool() ? FindPool()->Play(sound_id, volume, rate) : 0;
}

void VexaAndroidNativePlayer::Stop(int stream_id) {
    if (SoundPool* pool = FindPool()) pool->Stop(stream_id);
}

void VexaPlugin::Init(const std::string& object, const std::string& method) {
    // Checked here too, so that a repeated call doesn't create a receiver for nothing.
    if (!Singleton<Plugin>::Find()) Init(object, method, HeadsetReceiver::Create());
}

void VexaPlugin::Init(const std::string& object, const std::string& method, std::unique_ptr<HeadsetReceiver> receiver) {
    if (Singleton<Plugin>::Find()) return;
    Plugin& plugin = Singleton<Plugin>::Get();
    plugin.receiver = std::move(receiver);
    // The answer is ignored; Ask is used to keep an exception from ending the set-up.
    plugin.Ask(false, [&](HeadsetReceiver& device) {
        device.SetHeadsetPlugCallback(object, method);
        return true;
    });
    // Does nothing unless `isSetAudioFocus` was set before Init. If it is set later, SetAudioFocus
    // has to be called again.
    SetAudioFocus();
}

bool VexaPlugin::IsSpeaker() {
    const Plugin* plugin = Singleton<Plugin>::Find();
    return plugin && plugin->Ask(false, [](HeadsetReceiver& device) { return device.IsSpeakerOut(); });
}

bool VexaPlugin::IsMannerMode() {
    using enum HeadsetReceiver::RingerMode;
    const Plugin* plugin = Singleton<Plugin>::Find();
    // The fallback is true, so a missing or failing receiver counts as silenced, but without a
    // plugin the answer is false.
    return plugin && plugin->Ask(true, [](HeadsetReceiver& device) {
        const auto mode = device.GetRingerMode();
        return mode == Silent || mode == Vibrate;
    });
}

void VexaPlugin::SetAudioFocus() {
    const Plugin* plugin = Singleton<Plugin>::Find();
    if (plugin && plugin->receiver && isSetAudioFocus) plugin->receiver->SetAudioFocus();
}

} // namespace Vexa
