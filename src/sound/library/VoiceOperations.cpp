// The manager's operations on voices and volumes.

#include "sound/AudioManager.h"
#include "sound/library/AudioLibrary.h"

namespace Vexa {
namespace {

using namespace AudioDefine;
using Voices = std::vector<AudioInstance*>;
using Control = void (AudioInstance::*)(float fade_time);

/// Calls a method of the library if there is one.
template <class Result, class... Parameters, class... Arguments>
Result Ask(Result (AudioLibrary::*method)(Parameters...) const, Arguments... arguments) {
    // Without a library the result is an empty value: a null pointer or an empty list. It takes
    // const methods only, so Player and PrepareVoice check for the library themselves.
    const AudioLibrary* library = AudioManager::GetLibrary();
    return library ? (library->*method)(arguments...) : Result();
}

// Null means that there is nothing to act on, and the operations below check for it, so a call
// with the id of no voice does nothing.
AudioInstance* Voice(int id) {
    return Ask(&AudioLibrary::FindVoice, id);
}
AudioMasterSettings* Master(std::string_view name) {
    return Ask(&AudioLibrary::FindMaster, name);
}
AudioCategorySettings* Category(std::string_view name) {
    return Ask(&AudioLibrary::FindCategory, name);
}

AudioPlayer* Player(std::string_view label) {
    AudioLibrary* library = AudioManager::GetLibrary();
    return library ? library->FindPlayer(label) : nullptr;
}

Voices All() {
    return Ask(&AudioLibrary::GetVoices);
}
// Gives a list of one or none, so that Tell serves a single voice as it does a group.
Voices OfId(int id) {
    return Voice(id) ? Voices{Voice(id)} : Voices();
}
Voices OfCategory(std::string_view name) {
    return Ask(&AudioLibrary::GetVoicesOfCategory, name);
}
Voices OfMaster(std::string_view name) {
    return Ask(&AudioLibrary::GetVoicesOfMaster, name);
}

// The pointers don't own the voices, so the list is for use at once and not for keeping. Callers
// walk this copy and not the player's own list.
Voices OfLabel(std::string_view label) {
    Voices voices;
    if (const AudioPlayer* player = Player(label)) {
        for (const auto& voice : player->GetVoices()) voices.push_back(voice.get());
    }
    return voices;
}

// Stopping, pausing and resuming share one signature, so the method itself can be passed. Setters
// that take a value loop for themselves.
void Tell(const Voices& voices, Control control, float fade_time) {
    for (AudioInstance* voice : voices) (voice->*control)(fade_time);
}

int PrepareVoice(std::string_view label, const VoiceOptions& options) {
    AudioLibrary* library = AudioManager::GetLibrary();
    return library ? library->Prepare(label, options) : INSTANCE_ID_ERROR;
}

// Hands the id back unchanged, even INSTANCE_ID_ERROR, so the caller of a Play method can see that
// preparing failed.
int Start(int id, float delay) {
    AudioManager::PlayInstance(id, delay);
    return id;
}

} // namespace

int AudioManager::Play(std::string_view label, float delay) {
    // The defaults are spelled out because the delay comes last.
    return PlayOption(label, DEFAULT_VOLUME, DEFAULT_FADE, DEFAULT_PAN, DEFAULT_PITCH, delay);
}

int AudioManager::PlayOption(std::string_view label, float volume, float fade_time, float pan, int pitch, float delay) {
    // Relies on a manager having its library, and so tests only the manager. The braces follow the
    // order of the fields in VoiceOptions.
    return manager ? GetLibrary()->Play(label, {volume, fade_time, pan, pitch}, delay) : INSTANCE_ID_ERROR;
}

int AudioManager::Play2D(std::string_view label, float delay) {
    // Only `force_2d` is given, and the other options keep their defaults.
    return Start(PrepareVoice(label, {.force_2d = true}), delay);
}

int AudioManager::Play3D(std::string_view label, Ref<SceneObject> target, float delay) {
    const int id = Prepare(label);
    // The target is set between preparing and starting, so the voice already has it when it
    // begins. If preparing failed, this finds no voice and does nothing.
    SetTrackingObject(id, target);
    return Start(id, delay);
}

int AudioManager::Play3D(std::string_view label, Ref<Transform> target, float delay) {
    const int id = Prepare(label);
    SetTrackingObject(id, target);
    return Start(id, delay);
}

int AudioManager::Play3D(std::string_view label, Vector3 position, float delay) {
    const int id = Prepare(label);
    // Set before the start for the same reason, but as a point that follows no object.
    SetPosition(id, position);
    return Start(id, delay);
}

// Gives an id without starting the voice. The caller can set it up by that id and then start it
// with PlayInstance.
int AudioManager::Prepare(std::string_view label) {
    return PrepareVoice(label, {});
}

// Takes the options of PlayOption but no delay, which is given to PlayInstance later.
int AudioManager::PrepareOption(std::string_view label, float volume, float fade_time, float pan, int pitch) {
    return PrepareVoice(label, {volume, fade_time, pan, pitch});
}

void AudioManager::PlayInstance(int id, float delay) {
    // The id goes on unchecked, so the library also gets INSTANCE_ID_ERROR when a Play method
    // couldn't prepare its voice.
    if (manager) GetLibrary()->PlayInstance(id, delay);
}

void AudioManager::Stop(int id, float fade_time) {
    // An id without a voice gives an empty list, and nothing happens.
    Tell(OfId(id), &AudioInstance::Stop, fade_time);
}

void AudioManager::StopAll(float fade_time) {
    Tell(All(), &AudioInstance::Stop, fade_time);
}

void AudioManager::StopLabel(std::string_view label, float fade_time) {
    // Reaches the voices that the label's player holds at this moment. A label without a player
    // has none.
    Tell(OfLabel(label), &AudioInstance::Stop, fade_time);
}

void AudioManager::StopCategory(std::string_view category, float fade_time) {
    // The library picks the voices by category, so the caller needs no labels.
    Tell(OfCategory(category), &AudioInstance::Stop, fade_time);
}

void AudioManager::StopMaster(std::string_view master, float fade_time) {
    Tell(OfMaster(master), &AudioInstance::Stop, fade_time);
}

void AudioManager::OnPause(int id, float fade_time) {
    // The pause methods choose their voices with the same helpers as the stop methods. A change to
    // one of these helpers therefore changes both.
    Tell(OfId(id), &AudioInstance::OnPause, fade_time);
}

void AudioManager::OnPauseAll(float fade_time) {
    Tell(All(), &AudioInstance::OnPause, fade_time);
}

void AudioManager::OnPauseLabel(std::string_view label, float fade_time) {
    Tell(OfLabel(label), &AudioInstance::OnPause, fade_time);
}

void AudioManager::OnPauseCategory(std::string_view category, float fade_time) {
    Tell(OfCategory(category), &AudioInstance::OnPause, fade_time);
}

void AudioManager::OnPauseMaster(std::string_view master, float fade_time) {
    Tell(OfMaster(master), &AudioInstance::OnPause, fade_time);
}

void AudioManager::OffPause(int id, float fade_time) {
    // Chooses voices as OnPause does, at the time of the call. Voices that joined the group since
    // the pause are told too.
    Tell(OfId(id), &AudioInstance::OffPause, fade_time);
}

void AudioManager::OffPauseAll(float fade_time) {
    Tell(All(), &AudioInstance::OffPause, fade_time);
}

void AudioManager::OffPauseLabel(std::string_view label, float fade_time) {
    Tell(OfLabel(label), &AudioInstance::OffPause, fade_time);
}

void AudioManager::OffPauseCategory(std::string_view category, float fade_time) {
    Tell(OfCategory(category), &AudioInstance::OffPause, fade_time);
}

void AudioManager::OffPauseMaster(std::string_view master, float fade_time) {
    Tell(OfMaster(master), &AudioInstance::OffPause, fade_time);
}

// The id reaches one voice, while the overload with a label reaches all that the label has. Pitch,
// pan and position are split the same way.
void AudioManager::SetVolume(int id, float volume, float move_time) {
    if (AudioInstance* voice = Voice(id)) voice->SetVolume(volume, move_time);
}

void AudioManager::SetVolume(std::string_view label, float volume, float move_time) {
    // Goes to the present voices and doesn't write the label's settings here, so GetLabelVolume is
    // not the way to read it back.
    for (AudioInstance* voice : OfLabel(label)) voice->SetVolume(volume, move_time);
}

void AudioManager::SetPitch(int id, int pitch, float move_time) {
    if (AudioInstance* voice = Voice(id)) voice->SetPitch(pitch, move_time);
}

void AudioManager::SetPitch(std::string_view label, int pitch, float move_time) {
    for (AudioInstance* voice : OfLabel(label)) voice->SetPitch(pitch, move_time);
}

void AudioManager::SetPan(int id, float pan, float move_time) {
    if (AudioInstance* voice = Voice(id)) voice->SetPan(pan, move_time);
}

void AudioManager::SetPan(std::string_view label, float pan, float move_time) {
    for (AudioInstance* voice : OfLabel(label)) voice->SetPan(pan, move_time);
}

void AudioManager::SetPosition(int id, Vector3 position) {
    if (AudioInstance* voice = Voice(id)) voice->SetPosition(position);
}

void AudioManager::SetPosition(std::string_view label, Vector3 position) {
    // Puts all voices of the label at the same point.
    for (AudioInstance* voice : OfLabel(label)) voice->SetPosition(position);
}

void AudioManager::SetTrackingObject(int id, Ref<SceneObject> target) {
    // Tracking goes by id only. Both overloads serve the matching Play3D as well as outside
    // callers.
    if (AudioInstance* voice = Voice(id)) voice->SetTrackingObject(target);
}

void AudioManager::SetTrackingObject(int id, Ref<Transform> target) {
    if (AudioInstance* voice = Voice(id)) voice->SetTrackingObject(target);
}

void AudioManager::SetTime(int id, float time) {
    if (AudioInstance* voice = Voice(id)) voice->SetTime(time);
}

void AudioManager::SetTimeSamples(int id, int samples) {
    if (AudioInstance* voice = Voice(id)) voice->SetTimeSamples(samples);
}

void AudioManager::ResetPlayPosition(std::string_view label) {
    // Acts on the player, not on its voices, so it needs no voice to be playing.
    if (AudioPlayer* player = Player(label)) player->ResetPlayPosition();
}

void AudioManager::ResetPlayPositionAll() {
    // Goes by name and looks each player up again, so a listed label without a player is passed
    // over.
    for (const std::string& label : GetLabelNameList()) ResetPlayPosition(label);
}

INSTANCE_STATUS AudioManager::GetInstanceStatus(int id) {
    // A voice that is gone reads as stopped, so the caller can't tell a finished id from one that
    // never existed.
    return Voice(id) ? Voice(id)->GetStatus() : INSTANCE_STATUS::STOP;
}
bool AudioManager::IsPlayingLabel(std::string_view label) {
    // Asks the player for its count, so a label without a player is simply not playing.
    return Player(label) && Player(label)->GetPlayingNum() > 0;
}
float AudioManager::GetInstanceVolume(int id) {
    // 0 also stands for no voice, so it doesn't prove that a voice exists and is silent.
    // GetInstanceStatus doesn't settle that either, since it gives STOP for both a stopped and a
    // missing voice.
    return Voice(id) ? Voice(id)->GetCurrentVolume() : 0;
}
float AudioManager::GetInstanceCalcVolume(int id) {
    return Voice(id) ? Voice(id)->GetCalcVolume() : 0;
}
float AudioManager::GetPlayTime(int id) {
    // -1 marks a missing voice, because 0 is a real position at the start of a clip.
    // GetPlaySamples does the same.
    return Voice(id) ? Voice(id)->GetPlayTime() : -1;
}
int AudioManager::GetPlaySamples(int id) {
    return Voice(id) ? Voice(id)->GetPlaySamples() : -1;
}

bool AudioManager::GetSpectrumData(int id, std::span<float> bands, int channel, SpectrumWindow window) {
    const AudioInstance* voice = Voice(id);
    if (voice) voice->GetSpectrumData(bands, channel, window);
    // False means that there was no voice and that `bands` was left as it came.
    return voice != nullptr;
}

void AudioManager::SetMasterVolume(std::string_view master, float volume, float /*move_time*/) {
    // Takes effect at once, whatever move time is passed. MoveMasterVolume is the one that hands
    // the time on.
    if (AudioMasterSettings* settings = Master(master)) settings->programVolume = volume;
}

void AudioManager::MoveMasterVolume(std::string_view master, float volume, float move_time) {
    if (AudioMasterSettings* settings = Master(master)) settings->SetVolumeUpdater(volume, move_time);
}

float AudioManager::GetMasterVolume(std::string_view master) {
    // An unknown master gives 1, which changes nothing when used as a factor. So does a missing
    // library.
    return Master(master) ? Master(master)->programVolume : 1;
}

void AudioManager::SetCategoryVolume(std::string_view category, float volume, float move_time) {
    // Hands the time to the updater, as MoveMasterVolume does and SetMasterVolume doesn't.
    if (AudioCategorySettings* settings = Category(category)) settings->SetVolumeUpdater(volume, move_time);
}

float AudioManager::GetCategoryVolume(std::string_view category) {
    // Without a manager the answer is 0, but with one an unknown category gives 1. GetMasterVolume
    // gives 1 in both cases.
    if (!manager) return 0;
    return Category(category) ? Category(category)->programVolume : 1;
}

float AudioManager::GetLabelVolume(std::string_view label) {
    // Reads the volume in the label's settings, not that of a playing voice. An unknown label
    // gives 0, not 1 as a category does.
    return Player(label) ? Player(label)->GetLabelSettings().volume : 0;
}

void AudioManager::SetDucking(std::string_view category, float factor, float fade_time) {
    // Ducking has a call of its own beside the volume updater. ResetDucking undoes it by category
    // name, so the caller keeps no old volume.
    if (AudioCategorySettings* settings = Category(category)) settings->Duck(factor, fade_time);
}

void AudioManager::ResetDucking(std::string_view category, float fade_time) {
    if (AudioCategorySettings* settings = Category(category)) settings->RestoreDucking(fade_time);
}

void AudioManager::ResetDuckingAll(float fade_time) {
    // Runs over all listed categories, whether or not they were ducked, with the same fade time.
    for (const std::string& category : GetCategoryNameList()) ResetDucking(category, fade_time);
}

} // namespace Vexa
