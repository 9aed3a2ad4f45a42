// The manager's operations on what is registered: names, 3D settings, clips and labels.

#include <algorithm>

#include "base/Log.h"
#include "engine/audio/Sound.h"
#include "sound/AudioManager.h"
#include "sound/library/AudioLibrary.h"
#include "sound/library/VexaPlugin.h"

namespace Vexa {
namespace {

using Players = std::vector<AudioPlayer*>;

// The member pointer selects which of the library's dictionaries to list. Without a library the
// result is null, while an empty dictionary gives an array of length 0.
template <class Value>
Array<std::string> GetNames(NameMap<Value> AudioLibrary::* registry) {
    const AudioLibrary* library = AudioManager::GetLibrary();
    if (!library) return nullptr;
    Array<std::string> names(int((library->*registry).size()));
    std::ranges::transform(library->*registry, names.begin(), [](const auto& entry) { return entry.first; });
    return names;
}

// Null covers both a missing library and an unknown label, so callers need a single check.
AudioPlayer* Player(std::string_view label) {
    AudioLibrary* library = AudioManager::GetLibrary();
    return library ? library->FindPlayer(label) : nullptr;
}

Ref<Sound> BoundClip(std::string_view label) {
    return Player(label) ? Player(label)->GetPlayClip() : nullptr;
}

// Collects pointers first, so that a caller can drop labels while it walks the list; walking the
// dictionary itself would break when an entry is erased. It relies on the remaining players
// keeping their addresses.
Players AllPlayers() {
    Players players;
    if (AudioLibrary* library = AudioManager::GetLibrary()) {
        for (auto& [name, player] : library->sourceDict) players.push_back(&player);
    }
    return players;
}

// A label belongs to one load at a time: written by load 3 and again by load 5, it is found under
// 5 alone.
Players OfLoad(int load_id) {
    Players players = AllPlayers();
    std::erase_if(players, [&](const AudioPlayer* player) { return player->GetLabelSettings().loadId != load_id; });
    return players;
}

// Binds all clips before refreshing the borrowed ones, because a lender without a clip is skipped
// in that refresh. Without a library the list is empty, so the loop doesn't dereference null.
void BindClips(const Players& players) {
    for (AudioPlayer* player : players) AudioManager::GetLibrary()->BindClip(*player);
    AudioManager::UpdateRandomSourceInfoAll();
}

/// The clip leaves the registry too.
void Unbind(AudioPlayer& player) {
    // The clip's name is needed to remove it from the registry, so this comes before the reset
    // that clears the clip.
    if (const Ref<Sound> clip = player.GetPlayClip()) AudioManager::RemoveAudioClip(clip->GetName());
    player.ResetPlayClip();
}

bool UnbindIfIdle(AudioPlayer& player) {
    const AudioLabelSettings& label = player.GetLabelSettings();
    if (label.isAndroidNative) VexaAndroidNativePlayer::Unload(label.androidSoundId);
    // A stopped voice still counts until the player's next update collects it, so the clip can
    // stay bound a little longer than the sound is heard.
    if (!player.GetVoices().empty()) return false;
    Unbind(player);
    return true;
}

bool RemoveIfIdle(AudioPlayer& player) {
    if (!player.GetVoices().empty()) return false;
    Unbind(player);
    // Dropping the label has to be the last step: `player` lives in the library's dictionary and
    // must not be used afterwards.
    AudioManager::GetLibrary()->DropLabel(player.GetLabelSettings().name);
    return true;
}

Array<std::string> GetClipNames(const Players& players) {
    // Tells a missing manager, which gives null, from a selection without labels, which gives an
    // empty array.
    if (!AudioManager::IsInitialized()) return nullptr;
    Array<std::string> names(int(players.size()));
    std::ranges::transform(players, names.begin(),
                           [](const AudioPlayer* each) { return each->GetLabelSettings().clipName; });
    return names;
}

} // namespace

bool AudioManager::FindLabel(std::string_view name) {
    return Player(name) != nullptr;
}
bool AudioManager::FindCategory(std::string_view name) {
    return manager && GetLibrary()->FindCategory(name);
}
bool AudioManager::FindMaster(std::string_view name) {
    return manager && GetLibrary()->FindMaster(name);
}
int AudioManager::GetLabelNum() {
    // Counts by building the whole name list, so the cost grows with the number of labels; the
    // three counts below work the same way.
    return GetLabelNameList().Length();
}
int AudioManager::GetCategoryNum() {
    return GetCategoryNameList().Length();
}
int AudioManager::GetMasterNum() {
    return GetMasterNameList().Length();
}
int AudioManager::GetAudio3DSettingsNum() {
    return GetAudio3DSettingsNameList().Length();
}
Array<std::string> AudioManager::GetLabelNameList() {
    return GetNames(&AudioLibrary::sourceDict);
}
Array<std::string> AudioManager::GetCategoryNameList() {
    return GetNames(&AudioLibrary::categoryDict);
}
Array<std::string> AudioManager::GetMasterNameList() {
    return GetNames(&AudioLibrary::masterDict);
}
Array<std::string> AudioManager::GetAudio3DSettingsNameList() {
    return GetNames(&AudioLibrary::audio3DSettings);
}

std::optional<std::string> AudioManager::GetCategoryNameSettingOfLabel(std::string_view label) {
    // An unknown label gives nothing, which keeps it apart from a label whose category name is
    // empty.
    if (!FindLabel(label)) return std::nullopt;
    return Player(label)->GetLabelSettings().categoryName;
}

std::optional<std::string> AudioManager::GetMasterNameSettingOfCategory(std::string_view category) {
    if (!FindCategory(category)) return std::nullopt;
    return GetLibrary()->FindCategory(category)->masterName;
}

bool AudioManager::SetAudio3DSettings(Ref<Audio3DSettings> settings) {
    if (!manager || !settings) return false;
    // Settings without a name are accepted but not registered, so the result is true though no
    // lookup by name will find them.
    if (settings->spatialName.empty()) return true;

    // Settings whose bundle was closed have left their name free.
    Ref<Audio3DSettings>& registered = GetLibrary()->audio3DSettings[settings->spatialName];
    // The first settings to take a name keep it, and later ones are refused instead of replacing
    // them.
    if (registered) {
        Log::Error("there are 3D sound settings named " + settings->spatialName + " already");
        return false;
    }
    registered = settings;
    return true;
}

bool AudioManager::SetAudio3DSettings(std::span<const Ref<Audio3DSettings>> list) {
    // Stops at the first refusal and undoes nothing: if the second of three is refused, the first
    // stays registered and the third isn't tried.
    return std::ranges::all_of(list, [](Ref<Audio3DSettings> settings) { return SetAudio3DSettings(settings); });
}

void AudioManager::AddAudioClip(Ref<Sound> clip) {
    // A clip with a name already in the registry replaces the earlier entry. Labels bound to the
    // earlier clip keep it until they are bound again.
    if (manager && clip) GetLibrary()->audioClipDict[clip->GetName()] = clip;
}

void AudioManager::AddAudioClip(std::span<const Ref<Sound>> clips) {
    for (const Ref<Sound> clip : clips) AddAudioClip(clip);
}

bool AudioManager::IsExistAudioClip(std::string_view clip) {
    return manager && GetLibrary()->FindClip(clip);
}

void AudioManager::RemoveAudioClip(std::string_view clip) {
    // Removes just the registry's entry. A player that is bound to the clip holds its own
    // reference and can go on using it.
    if (manager) GetLibrary()->audioClipDict.erase(std::string(clip));
}

void AudioManager::RemoveAudioClipAll() {
    if (manager) GetLibrary()->audioClipDict.clear();
}

void AudioManager::SetAudioClipToLabel(std::string_view label) {
    // Refreshes the borrowed clips of this label alone, and just when a clip was bound. The bulk
    // forms below refresh those of all labels.
    if (FindLabel(label) && GetLibrary()->BindClip(*Player(label))) UpdateRandomSourceInfo(label);
}

void AudioManager::SetAudioClipToLabelLoadId(int load_id) {
    BindClips(OfLoad(load_id));
}
void AudioManager::SetAudioClipToLabelAll() {
    BindClips(AllPlayers());
}

bool AudioManager::UnsetAudioClipToLabel(std::string_view label) {
    // An unknown label counts as done and gives true. False means that there is no manager or that
    // the label still has voices.
    return manager && (!FindLabel(label) || UnbindIfIdle(*Player(label)));
}

void AudioManager::UnsetAudioClipToLabelLoadId(int load_id) {
    // Labels that still have voices are passed over without notice, so a caller who needs to know
    // has to ask label by label.
    for (AudioPlayer* player : OfLoad(load_id)) UnbindIfIdle(*player);
}

void AudioManager::UnsetAudioClipToLabelAll() {
    // Unlike the two forms above, this one doesn't check for voices, so labels that are playing
    // lose their clip as well.
    for (AudioPlayer* player : AllPlayers()) Unbind(*player);
}

bool AudioManager::CanRemoveLabel(std::string_view label) {
    // Answers by the same conditions as RemoveLabel but changes nothing. Right after a stop it can
    // still be false, until an update has collected the voices.
    return manager && (!FindLabel(label) || Player(label)->GetVoices().empty());
}

bool AudioManager::RemoveLabel(std::string_view label) {
    return manager && (!FindLabel(label) || RemoveIfIdle(*Player(label)));
}

void AudioManager::RemoveLabelLoadId(int load_id) {
    for (AudioPlayer* player : OfLoad(load_id)) RemoveIfIdle(*player);
}

void AudioManager::RemoveLabelAll() {
    StopAll(AudioDefine::DEFAULT_FADE);
    // RemoveIfIdle passes over labels that still hold voices after the stop request, such as
    // fading ones. They stay registered, and a later call can remove them.
    for (AudioPlayer* player : AllPlayers()) RemoveIfIdle(*player);
}

void AudioManager::UpdateRandomSourceInfo(std::string_view label) {
    // Hands over the whole label dictionary because the lenders are looked up there by name,
    // whichever load they came from.
    if (AudioPlayer* player = Player(label)) player->UpdateRandomSourceInfo(GetLibrary()->sourceDict);
}

void AudioManager::UpdateRandomSourceInfoAll() {
    if (manager) GetLibrary()->UpdateRandomSourceInfoAll();
}

void AudioManager::LoadAudioData(std::string_view label) {
    // Loads the borrowed clips along with the label's own, so a random draw finds its data
    // requested too.
    if (AudioPlayer* player = Player(label)) player->LoadAudioData();
}

void AudioManager::LoadAudioDataLoadId(int load_id) {
    for (AudioPlayer* player : OfLoad(load_id)) player->LoadAudioData();
}

void AudioManager::UnloadAudioData(std::string_view label) {
    // Reaches the borrowed clips as well. These are the same sound objects that the lending labels
    // use, so their data is unloaded for the lenders too.
    if (AudioPlayer* player = Player(label)) player->UnloadAudioData();
}

void AudioManager::UnloadAudioDataLoadId(int load_id) {
    for (AudioPlayer* player : OfLoad(load_id)) player->UnloadAudioData();
}

void AudioManager::UnloadAudioDataAll() {
    for (AudioPlayer* player : AllPlayers()) player->UnloadAudioData();
}

std::optional<std::string> AudioManager::GetAudioClipName(std::string_view label) {
    if (!FindLabel(label)) return std::nullopt;
    return Player(label)->GetLabelSettings().clipName;
}

Array<std::string> AudioManager::GetAudioClipNameLoadId(int load_id) {
    return GetClipNames(OfLoad(load_id));
}
Array<std::string> AudioManager::GetAudioClipNameAll() {
    return GetClipNames(AllPlayers());
}
float AudioManager::GetLabelLength(std::string_view label) {
    // Measures the label's own clip, and gives 0 for an unknown label or one without a clip. With
    // random play, the clip drawn may have another length.
    return BoundClip(label) ? BoundClip(label)->GetLength() : 0;
}
int AudioManager::GetLabelSamples(std::string_view label) {
    return BoundClip(label) ? BoundClip(label)->GetSampleCount() : 0;
}

void AudioManager::ClearObjectPool() {
    // Sources in use are left alone, and the pool grows again on demand. The spare voices are in a
    // separate pool that isn't touched.
    if (manager) GetLibrary()->sourcePool.Clear();
}

void AudioManager::SetAndroidNativeToLabel(std::string_view label, const std::string& file_path,
                                           const std::string& class_name, const std::string& func_name) {
    if (const AudioPlayer* player = Player(label)) {
        // The file is loaded only for a known label. The id is kept in the label's settings, where
        // UnbindIfIdle later reads it to unload the sound.
        player->GetLabelSettings().androidSoundId = VexaAndroidNativePlayer::LoadData(file_path, class_name, func_name);
    }
}

} // namespace Vexa
