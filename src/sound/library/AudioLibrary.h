#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sound/library/AudioPlayer.h"
#include "sound/library/AudioPools.h"

namespace Vexa {

/// What lies behind the manager: the registries, and the rules by which labels get voices, give way and duck.
class AudioLibrary {
public:
    explicit AudioLibrary(Ref<SceneObject> owner) : sourcePool(owner) {}

    // Registering. A name that is known keeps its record, which takes the table's values.

    void AddMasterSettings(const MasterColumns& columns);
    void AddCategorySettings(const CategoryColumns& columns);

    /// A label whose category is unknown is left out, and takes a registered one of its name along.
    void AddLabelSettings(const LabelColumns& columns, int load_id, Ref<Sound> clip);

    /// Its voices end at once.
    void DropLabel(std::string_view name);
    void UpdateRandomSourceInfoAll();

    // Null for what is unknown.
    AudioMasterSettings* FindMaster(std::string_view name) const;
    AudioCategorySettings* FindCategory(std::string_view name) const;
    AudioPlayer* FindPlayer(std::string_view label);
    AudioInstance* FindVoice(int id) const;
    Ref<Sound> FindClip(std::string_view name) const;

    /// False if the label's clip is not registered.
    bool BindClip(AudioPlayer& player) const;

    void SetMute(bool on_mute);
    bool IsOnMute() const { return m_is_on_mute; }

    /// Mutes if the phone is in silent mode and on its speaker.
    void SetMannerMode();
    void SetMannerMode(bool on_mute);

    // Playing

    int Prepare(std::string_view label, const VoiceOptions& options);
    int Play(std::string_view label, const VoiceOptions& options, float delay);
    void PlayInstance(int id, float delay);

    std::vector<AudioInstance*> GetVoices() const;
    std::vector<AudioInstance*> GetVoicesOfCategory(std::string_view category) const;
    std::vector<AudioInstance*> GetVoicesOfMaster(std::string_view master) const;

    void Update();
    void ReleaseVoices();

    NameMap<std::shared_ptr<AudioMasterSettings>> masterDict;
    NameMap<std::shared_ptr<AudioCategorySettings>> categoryDict;
    NameMap<AudioPlayer> sourceDict; ///< By label. Only `DropLabel` erases from it.
    NameMap<Ref<Sound>> audioClipDict;
    NameMap<Ref<Audio3DSettings>> audio3DSettings;
    AudioMixerSettings mixerSettings;
    AudioMainPool sourcePool;

private:
    enum class RESULT { CONTINUE, EXECUTE, FINISH };

    struct Prepared {
        int id = AudioDefine::INSTANCE_ID_ERROR;
        std::optional<float> queue_time; ///< How long the voice that it replaces takes to fade out.
    };

    Prepared PrepareInstance(std::string_view label, const VoiceOptions& options);
    static RESULT CheckLabelPlaybacksNum(AudioPlayer& player);
    RESULT CheckCategoryPlaybacksNum(const AudioLabelSettings& label, std::optional<float>& queue_time);
    void OrderCategoryInstanceList(std::vector<int>& ids) const;
    void StopSameSingleGroup(const AudioLabelSettings& label) const;
    void StartDucking(const AudioLabelSettings& label);
    void EndDucking(AudioCategorySettings& category, std::vector<std::string>& triggers);

    std::map<int, AudioPlayer*> playAudioDict;            ///< Every voice that is not yet collected.
    NameMap<std::vector<int>> playCategoryDict;           ///< The live voices of each category, oldest first.
    NameMap<std::vector<std::string>> playDuckingTrigger; ///< The labels that hold each category down.
    bool m_is_on_mute = false;
};

} // namespace Vexa
