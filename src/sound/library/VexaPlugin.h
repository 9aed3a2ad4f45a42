#pragma once

#include <memory>
#include <string>

class HeadsetReceiver;

namespace Vexa {

/// Plays the labels marked `isAndroidNative` through the device's sound pool. Before `Initialize` it gives 0.
namespace VexaAndroidNativePlayer {

void Initialize(int max_streams);
void Terminate();

/// The sound's id.
int LoadData(const std::string& save_name, const std::string& class_name, const std::string& func_name);
void Unload(int sound_id);

/// The stream's id.
int Play(int sound_id, float volume, float rate);
void Stop(int stream_id);

} // namespace VexaAndroidNativePlayer

/// What the device says about its sound. Before `Init` every answer is false.
namespace VexaPlugin {

/// Whether the game takes the audio focus from other applications.
inline bool isSetAudioFocus = false;

/// Headset changes go to that method of that scene object. Only the first call counts.
void Init(const std::string& object, const std::string& method);
void Init(const std::string& object, const std::string& method, std::unique_ptr<HeadsetReceiver> receiver);

/// No device that the game runs on tells what other applications play.
constexpr bool IsMusicPlaying() {
    return false;
}
constexpr bool IsOtherAudioPlaying() {
    return false;
}

/// Where the device can't tell, it counts as silenced and not on its speaker.
bool IsSpeaker();
bool IsMannerMode();
void SetAudioFocus();

} // namespace VexaPlugin
} // namespace Vexa
