/*
 * Decides whether a label gets a voice, which voice has to give way for it, and which categories
 * are ducked meanwhile. A category attaches only a master that is already registered, and a label
 * needs a known category, so registration runs from masters down to labels. `PrepareInstance`
 * checks the limits, takes a voice from the label's player and enters its id in `playAudioDict`
 * and `playCategoryDict`; `PlayInstance` starts the voice by that id. `Update` steps volumes,
 * ducking and players, then drops the ids whose voices are gone.
 */
#include "sound/library/AudioLibrary.h"

#include <algorithm>

#include "sound/library/VexaPlugin.h"

namespace Vexa {

using namespace AudioDefine;

void AudioLibrary::AddMasterSettings(const MasterColumns& columns) {
    std::shared_ptr<AudioMasterSettings>& master = masterDict[columns.masterName];
    // A known record is changed in place and not replaced, because categories share it through
    // `attachMaster`.
    if (!master) master = std::make_shared<AudioMasterSettings>(columns);
    master->volume = columns.volume;
    // A master that is registered late has to take on the mute already in force.
    master->SetMute(m_is_on_mute);
    SetMannerMode();
}

void AudioLibrary::AddCategorySettings(const CategoryColumns& columns) {
    std::shared_ptr<AudioCategorySettings>& category = categoryDict[columns.categoryName];
    if (!category) {
        category = std::make_shared<AudioCategorySettings>(columns);
        // Both entries are made along with the category, and later code relies on that: it reaches
        // them with `at`, which throws for a missing key.
        playCategoryDict[columns.categoryName].reserve(LIST_CAPACITY);
        playDuckingTrigger.try_emplace(columns.categoryName);
        sourcePool.AddEmpty(columns.maxPlaybacksNum);
    }
    category->volume = columns.volume;
    category->maxPlaybacksNum = columns.maxPlaybacksNum;
    category->masterName = columns.masterName;
    // If the master is not registered yet, the category keeps the attachment it had.
    if (const auto master = masterDict.find(columns.masterName); master != masterDict.end())
        category->attachMaster = master->second;
}

void AudioLibrary::AddLabelSettings(const LabelColumns& columns, int load_id, Ref<Sound> clip) {
    const auto category = categoryDict.find(columns.categoryName);
    if (category == categoryDict.end()) return DropLabel(columns.name);

    AudioLabelSettings settings{columns, 0, load_id, category->second};
    AudioPlayer* player = FindPlayer(columns.name);
    if (player) {
        // The new settings come from the table and would lose the player's Android sound id, so it
        // is carried over. The passed clip is used only for a label that is new.
        settings.androidSoundId = player->GetLabelSettings().androidSoundId;
        player->SetLabelSettings(std::move(settings));
    } else {
        player = &sourceDict.try_emplace(columns.name, std::move(settings), clip).first->second;
    }
    if (auto group = mixerSettings.FindGroup(columns.engineMixerName)) player->SetAudioMixerGroup(std::move(*group));
}

void AudioLibrary::DropLabel(std::string_view name) {
    const auto found = sourceDict.find(name);
    if (found == sourceDict.end()) return;
    // `playAudioDict` holds plain pointers to players, so these entries must go before the player
    // is erased. Ids left in `playCategoryDict` no longer find a voice and go at the next
    // clean-up.
    for (const auto& voice : found->second.GetVoices()) playAudioDict.erase(voice->GetInstanceID());
    found->second.Reset();
    sourceDict.erase(found);
}

void AudioLibrary::UpdateRandomSourceInfoAll() {
    for (auto& [name, player] : sourceDict) player.UpdateRandomSourceInfo(sourceDict);
}

AudioMasterSettings* AudioLibrary::FindMaster(std::string_view name) const {
    const auto found = masterDict.find(name);
    return found == masterDict.end() ? nullptr : found->second.get();
}

AudioCategorySettings* AudioLibrary::FindCategory(std::string_view name) const {
    const auto found = categoryDict.find(name);
    return found == categoryDict.end() ? nullptr : found->second.get();
}

AudioPlayer* AudioLibrary::FindPlayer(std::string_view label) {
    const auto found = sourceDict.find(label);
    return found == sourceDict.end() ? nullptr : &found->second;
}

AudioInstance* AudioLibrary::FindVoice(int id) const {
    const auto found = playAudioDict.find(id);
    return found == playAudioDict.end() ? nullptr : found->second->FindVoice(id);
}

Ref<Sound> AudioLibrary::FindClip(std::string_view name) const {
    const auto found = audioClipDict.find(name);
    return found == audioClipDict.end() ? nullptr : found->second;
}

bool AudioLibrary::BindClip(AudioPlayer& player) const {
    const Ref<Sound> clip = FindClip(player.GetLabelSettings().clipName);
    if (clip) player.SetPlayClip(clip);
    return clip != nullptr;
}

void AudioLibrary::SetMute(bool on_mute) {
    m_is_on_mute = on_mute;
    for (const auto& [name, master] : masterDict) master->SetMute(on_mute);
}

void AudioLibrary::SetMannerMode() {
    if (ANDROID_MANNER_MODE_MUTE) SetMannerMode(VexaPlugin::IsMannerMode() && VexaPlugin::IsSpeaker());
}

void AudioLibrary::SetMannerMode(bool on_mute) {
    if (!ANDROID_MANNER_MODE_MUTE) return;
    for (const auto& [name, master] : masterDict) master->SetMannerMode(on_mute);
}

int AudioLibrary::Prepare(std::string_view label, const VoiceOptions& options) {
    return PrepareInstance(label, options).id;
}

int AudioLibrary::Play(std::string_view label, const VoiceOptions& options, float delay) {
    const Prepared prepared = PrepareInstance(label, options);
    // A queue time replaces the caller's delay: if the voice that gives way fades for 0.5, the new
    // one starts after 0.5 even when 0 was asked for. A failed preparation gives an id without a
    // voice, and `PlayInstance` then does nothing.
    PlayInstance(prepared.id, prepared.queue_time.value_or(delay));
    return prepared.id;
}

void AudioLibrary::PlayInstance(int id, float delay) {
    AudioInstance* voice = FindVoice(id);
    if (!voice) return;
    AudioPlayer& player = *playAudioDict.at(id);
    // Done here and not in `PrepareInstance`, so a voice that is only prepared does not yet
    // silence its single group or duck a category.
    StopSameSingleGroup(player.GetLabelSettings());
    StartDucking(player.GetLabelSettings());
    player.PlayInstance(*voice, delay);
}

AudioLibrary::Prepared AudioLibrary::PrepareInstance(std::string_view label, const VoiceOptions& options) {
    AudioPlayer* player = FindPlayer(label);
    if (!player || !player->IsPlayInterval()) return {};

    const AudioLabelSettings& settings = player->GetLabelSettings();
    // The clip may be registered after its label, so it is looked up at each attempt until the
    // player has one.
    if (!player->IsSetPlayClip() && BindClip(*player)) player->UpdateRandomSourceInfo(sourceDict);
    if (const auto spatial = audio3DSettings.find(settings.spatialGroup); spatial != audio3DSettings.end()) {
        if (!player->IsSetSpatialGroup()) player->SetAudio3DSettings(spatial->second);
    }

    Prepared prepared;
    RESULT result = CheckLabelPlaybacksNum(*player);
    // EXECUTE from the label check skips the category check: the label has just given up one of
    // its own voices, so the new one takes that place in the category.
    if (result == RESULT::CONTINUE) result = CheckCategoryPlaybacksNum(settings, prepared.queue_time);
    const AudioInstance* voice = result == RESULT::EXECUTE ? player->Prepare(options, sourcePool) : nullptr;
    if (!voice) return {};

    prepared.id = voice->GetInstanceID();
    playAudioDict.emplace(prepared.id, player);
    playCategoryDict.at(settings.categoryName).push_back(prepared.id);
    return prepared;
}

AudioLibrary::RESULT AudioLibrary::CheckLabelPlaybacksNum(AudioPlayer& player) {
    const AudioLabelSettings& label = player.GetLabelSettings();
    // A limit of 0 or less means no limit. With a limit of 2 and two voices playing, a label that
    // may steal stops its oldest voice, and another gets FINISH and no voice.
    if (label.maxPlaybacksNum <= 0 || player.GetPlayingNum() < label.maxPlaybacksNum) return RESULT::CONTINUE;
    if (!label.isStealOldest) return RESULT::FINISH;
    player.StopOldInstance();
    return RESULT::EXECUTE;
}

AudioLibrary::RESULT AudioLibrary::CheckCategoryPlaybacksNum(const AudioLabelSettings& label,
                                                             std::optional<float>& queue_time) {
    const int limit = label.attachCategory->maxPlaybacksNum;
    if (limit <= 0) return RESULT::EXECUTE;

    std::vector<int>& ids = playCategoryDict.at(label.categoryName);
    // Must come before the count and before `label_of`: it removes ids without a live voice, which
    // would take up places, and `at` would throw for one that has left `playAudioDict`.
    OrderCategoryInstanceList(ids);
    if (std::ssize(ids) < limit) return RESULT::EXECUTE;
    if (label.maxPlaybacksBehavior == BEHAVIOR::JUST_FAIL) return RESULT::FINISH;

    const auto label_of = [&](int id) -> const AudioLabelSettings& { return playAudioDict.at(id)->GetLabelSettings(); };
    // A voice of the same single group gives way first, whatever its priority, and sets no queue
    // time.
    auto victim = std::ranges::find_if(
        ids, [&](int id) { return !label.singleGroup.empty() && label_of(id).singleGroup == label.singleGroup; });
    if (victim == ids.end()) {
        // The list runs from oldest to newest, so the oldest voice whose number is not below the
        // new label's gives way. With priorities 1, 5 and 3 and a new label of 3, the voice with 5
        // is stopped; a new label of 6 gets no voice.
        victim = std::ranges::find_if(ids, [&](int id) { return label_of(id).priority >= label.priority; });
        if (victim == ids.end()) return RESULT::FINISH;
        if (label.maxPlaybacksBehavior == BEHAVIOR::QUEUE) queue_time = label_of(*victim).fadeOutTime;
    }
    FindVoice(*victim)->Stop(DEFAULT_FADE);
    return RESULT::EXECUTE;
}

void AudioLibrary::OrderCategoryInstanceList(std::vector<int>& ids) const {
    std::erase_if(ids, [&](int id) {
        const AudioInstance* voice = FindVoice(id);
        // Paused voices keep their place. Those that fade out to a stop lose it, though they stay
        // in `playAudioDict` until they are collected.
        return !voice || !voice->IsLive();
    });
}

void AudioLibrary::StopSameSingleGroup(const AudioLabelSettings& label) const {
    if (label.singleGroup.empty()) return;
    for (const auto& [id, player] : playAudioDict) {
        const AudioLabelSettings& other = player->GetLabelSettings();
        // Other voices of the same label are spared, so a label can overlap itself.
        if (other.name != label.name && other.singleGroup == label.singleGroup)
            player->FindVoice(id)->Stop(DEFAULT_FADE);
    }
}

void AudioLibrary::StartDucking(const AudioLabelSettings& label) {
    for (const std::string& name : label.duckingCategories) {
        AudioCategorySettings* category = FindCategory(name);
        if (!category) continue;
        std::vector<std::string>& triggers = playDuckingTrigger.at(name);
        // A label is entered once, however often it plays. Without `autoRestoreDucking` it is not
        // entered, so its end does not lift the ducking.
        if (label.autoRestoreDucking && std::ranges::count(triggers, label.name) == 0) triggers.push_back(label.name);
        category->Duck(label.duckingVolumeFactor, label.duckingStartTime);
    }
}

void AudioLibrary::EndDucking(AudioCategorySettings& category, std::vector<std::string>& triggers) {
    // The last trigger to go lifts the ducking, in its own time. One whose label was removed has none.
    std::optional<float> end_time;
    std::erase_if(triggers, [&](const std::string& name) {
        const AudioPlayer* player = FindPlayer(name);
        if (!player) {
            end_time = 0;
            return true;
        }
        const AudioLabelSettings& label = player->GetLabelSettings();
        // A negative `restoreTime` sets no time limit. With 2, the label lets go as soon as its
        // play time passes 2, even if it still sounds.
        const bool is_past_time =
            label.autoRestoreDucking && label.restoreTime >= 0 && player->GetPlayTime() > label.restoreTime;
        if (player->GetPlayingNum() > 0 && !is_past_time) return false;
        end_time = label.autoRestoreDucking ? std::optional(label.duckingEndTime) : std::nullopt;
        return true;
    });
    // While one of two triggers remains, the list is not empty and the category stays down. A list
    // that was empty from the start leaves `end_time` unset, so the restore is not started again
    // at each update.
    if (triggers.empty() && end_time) category.RestoreDucking(*end_time);
}

std::vector<AudioInstance*> AudioLibrary::GetVoices() const {
    std::vector<AudioInstance*> voices;
    for (const auto& [id, player] : playAudioDict) voices.push_back(player->FindVoice(id));
    return voices;
}

std::vector<AudioInstance*> AudioLibrary::GetVoicesOfCategory(std::string_view category) const {
    const auto ids = playCategoryDict.find(category);
    if (ids == playCategoryDict.end()) return {};

    std::vector<AudioInstance*> voices;
    for (const int id : ids->second) {
        // An id can outlive its voice until the next clean-up, so those that find nothing are
        // skipped.
        if (AudioInstance* voice = FindVoice(id)) voices.push_back(voice);
    }
    return voices;
}

std::vector<AudioInstance*> AudioLibrary::GetVoicesOfMaster(std::string_view master) const {
    std::vector<AudioInstance*> voices;
    for (const auto& [name, category] : categoryDict) {
        if (category->masterName == master) std::ranges::copy(GetVoicesOfCategory(name), std::back_inserter(voices));
    }
    return voices;
}

void AudioLibrary::Update() {
    for (const auto& [name, master] : masterDict) master->UpdateVolume();
    for (const auto& [name, category] : categoryDict) {
        // Runs before `UpdateDuckingVolume`, so that a restore that begins now already counts in
        // this step.
        EndDucking(*category, playDuckingTrigger.at(name));
        category->UpdateDuckingVolume();
        category->UpdateVolume();
    }
    for (auto& [name, ids] : playCategoryDict) OrderCategoryInstanceList(ids);

    // A player with several voices is stepped for each, which changes nothing after the first time.
    for (const auto& [id, player] : playAudioDict) player->Update();
    // Collected only after the loop, since erasing the entry being visited would break the
    // iteration.
    std::erase_if(playAudioDict, [](const auto& entry) { return !entry.second->FindVoice(entry.first); });
}

void AudioLibrary::ReleaseVoices() {
    // The map is emptied before the players are reset, so from then on `FindVoice` gives null for
    // the old ids. A player with several voices is reset once for each.
    for (const auto& [id, player] : std::exchange(playAudioDict, {})) player->Reset();
}

} // namespace Vexa
