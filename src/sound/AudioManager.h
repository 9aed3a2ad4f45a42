#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/Array.h"
#include "base/Files.h"
#include "engine/audio/Spectrum.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "schema/AppDataConst.h"
#include "sound/AudioDefine.h"

class AudioMixer;
class Sound;

namespace Vexa {

class Audio3DSettings;
class AudioLibrary;
class SoundDirector;
class TableLoader;

/// All of the game's sound, as static operations: first the library's, which knows labels, categories and masters, then
/// the director's, which knows the game.
///
/// Before `Initialize`, and for a name or id that is unknown, an operation does nothing and gives a neutral value.
/// Times are unscaled seconds, and a negative delay or fade means the label's own.
class AudioManager final : public Component {
public:
    enum class eBGM {
        None,
        BattleJungle,
        BattleDesert,
        BattleSnow,
        BattleStadium,
        BattleNightView,
        BattleVolcano,
        BattleSky,
        BattleSportsStadium,
        BattleTrainingRoom,
        BattleBoss,
        BattleSuddenDeath,
        BattleWin,
        BattleLose,
        BattleVictory,
        BattleBeforeNormal,
        BattleBeforeBoss,
        Title,
        Home,
        RankStadium,
        Championship,
        Result,
        Gacha,
    };

    enum class eSE {
        None,
        Tap,
        LongTap,
        DecideLv1,
        DecideLv2,
        Cancel,
        MissionClear,
        Number,
        ExpUpLoop,
        CoinUpLoop,
        PlayerRankUp,
        ItemGet,
        RankChange,
        CahraGet,
        CahraGetAdd,
        LvUp,
        LimitBreak,
        RankUp,
        RankDown,
        Succes,
        PopupSlideIn,
        PopupSlideOut,
        LoginBonusFukidashi,
        LoginBonusNext,
        LoginBonusMedama,
    };

    enum class eTutorialType {
        BATTLE1_START,
        BATTLE2_START,
        TARGET_S_DISP_1,
        TARGET_S_DISP_2,
        TARGET_S_DISP_3,
        TARGET_S_DISP_4_SP,
        TARGET_S_DISP_5,
        TARGET_S_SUCCESS_1,
        TARGET_S_SUCCESS_2,
        TARGET_S_SUCCESS_3,
        TARGET_S_SUCCESS_4_SP_HIT,
        TARGET_S_SUCCESS_5,
        TARGET_S_SP_MISS,
        RING_OUT,
        DETH_RETRY,
        STAGE_CLEAR,
    };

    static void Describe(Fields<AudioManager>& fields);

    AudioManager();
    ~AudioManager() override;

    // Life cycle and global state

    /// The output mixes at its own rate and converts each clip, so the rate that is asked for changes nothing.
    static void Initialize(int default_sample_rate = 0);
    static bool IsInitialized();
    static void Terminate();

    /// Null before `Initialize`.
    static AudioLibrary* GetLibrary();
    static SoundDirector* GetDirector();

    /// Labels that were playing stay, since their voices are collected only by the next frame.
    static void RemoveAll();
    static void SetMute(bool on_mute);
    static bool GetMuteStatus();

    /// A label finds its mixer group when it is loaded, so the mixer comes before the tables.
    static void SetAudioMixer(Ref<AudioMixer> mixer);
    static void UnsetAudioMixer();
    static void SetSnapshot(std::string_view snapshot, float time);
    static void SetAudioMixerExposedParam(std::string_view parameter, float value);

    // Playing. Each gives the voice's id, or INSTANCE_ID_ERROR if it is refused.

    static int Play(std::string_view label, float delay = -1);
    static int PlayOption(std::string_view label, float volume, float fade_time, float pan, int pitch, float delay);
    static int Play2D(std::string_view label, float delay = -1);
    static int Play3D(std::string_view label, Ref<SceneObject> target, float delay = -1);
    static int Play3D(std::string_view label, Ref<Transform> target, float delay = -1);
    static int Play3D(std::string_view label, Vector3 position, float delay = -1);

    /// The voice waits for `PlayInstance`.
    static int Prepare(std::string_view label);
    static int PrepareOption(std::string_view label, float volume, float fade_time, float pan, int pitch);
    static void PlayInstance(int id, float delay = -1);

    // Stopping, pausing and resuming

    static void Stop(int id, float fade_time = -1);
    static void StopAll(float fade_time = -1);
    static void StopLabel(std::string_view label, float fade_time = -1);
    static void StopCategory(std::string_view category, float fade_time = -1);
    static void StopMaster(std::string_view master, float fade_time = -1);
    static void OnPause(int id, float fade_time = -1);
    static void OnPauseAll(float fade_time = -1);
    static void OnPauseLabel(std::string_view label, float fade_time = -1);
    static void OnPauseCategory(std::string_view category, float fade_time = -1);
    static void OnPauseMaster(std::string_view master, float fade_time = -1);
    static void OffPause(int id, float fade_time = -1);
    static void OffPauseAll(float fade_time = -1);
    static void OffPauseLabel(std::string_view label, float fade_time = -1);
    static void OffPauseCategory(std::string_view category, float fade_time = -1);
    static void OffPauseMaster(std::string_view master, float fade_time = -1);

    // One voice, or every voice of a label

    static void SetVolume(int id, float volume, float move_time);
    static void SetVolume(std::string_view label, float volume, float move_time);
    static void SetPitch(int id, int pitch, float move_time);
    static void SetPitch(std::string_view label, int pitch, float move_time);
    static void SetPan(int id, float pan, float move_time);
    static void SetPan(std::string_view label, float pan, float move_time);
    static void SetPosition(int id, Vector3 position);
    static void SetPosition(std::string_view label, Vector3 position);
    static void SetTrackingObject(int id, Ref<SceneObject> target);
    static void SetTrackingObject(int id, Ref<Transform> target);
    static void SetTime(int id, float time);
    static void SetTimeSamples(int id, int samples);
    static void ResetPlayPosition(std::string_view label);
    static void ResetPlayPositionAll();

    static AudioDefine::INSTANCE_STATUS GetInstanceStatus(int id);
    static bool IsPlayingLabel(std::string_view label);
    static float GetInstanceVolume(int id);
    static float GetInstanceCalcVolume(int id); ///< With the label, category, master and fades applied.
    static float GetPlayTime(int id);           ///< -1 for a voice that has ended.
    static int GetPlaySamples(int id);
    static bool GetSpectrumData(int id, std::span<float> bands, int channel, SpectrumWindow window);

    // Volumes and ducking

    /// Takes effect at once, whatever the time.
    static void SetMasterVolume(std::string_view master, float volume, float move_time = 0);
    static void MoveMasterVolume(std::string_view master, float volume, float move_time);
    static float GetMasterVolume(std::string_view master);
    static void SetCategoryVolume(std::string_view category, float volume, float move_time);
    static float GetCategoryVolume(std::string_view category);
    static float GetLabelVolume(std::string_view label);
    static void SetDucking(std::string_view category, float factor, float fade_time);
    static void ResetDucking(std::string_view category, float fade_time);
    static void ResetDuckingAll(float fade_time);

    // What is registered

    static bool FindLabel(std::string_view name);
    static bool FindCategory(std::string_view name);
    static bool FindMaster(std::string_view name);
    static int GetLabelNum();
    static int GetCategoryNum();
    static int GetMasterNum();
    static int GetAudio3DSettingsNum();
    static Array<std::string> GetLabelNameList();
    static Array<std::string> GetCategoryNameList();
    static Array<std::string> GetMasterNameList();
    static Array<std::string> GetAudio3DSettingsNameList();
    static std::optional<std::string> GetCategoryNameSettingOfLabel(std::string_view label);
    static std::optional<std::string> GetMasterNameSettingOfCategory(std::string_view category);

    // Settings tables. Masters come before categories, and those before labels.

    static bool LoadBinaryTable(ByteView table, int load_id);

    /// These start a load, unless one of that form is running. Its status tells how it ends.
    static bool LoadMasterXml(std::string_view xml, std::string_view xsd = {});
    static bool LoadCategoryXml(std::string_view xml, std::string_view xsd = {});
    static bool LoadLabelXml(int load_id, std::string_view xml, std::string_view xsd = {});
    static bool LoadJson(std::string table, int load_id);
    static AudioDefine::LOAD_XML_STATUS GetLoadXmlStatus();
    static AudioDefine::LOAD_JSON_STATUS GetLoadJsonStatus();

    /// False for a name that is taken; a list stops there.
    static bool SetAudio3DSettings(Ref<Audio3DSettings> settings);
    static bool SetAudio3DSettings(std::span<const Ref<Audio3DSettings>> list);
    static bool SetAudio3DSettingsFromJson(std::string_view json);

    // Clips, and the labels of a load id. A label that has voices is neither unset nor removed.

    static void AddAudioClip(Ref<Sound> clip);
    static void AddAudioClip(std::span<const Ref<Sound>> clips);
    static bool IsExistAudioClip(std::string_view clip);
    static void RemoveAudioClip(std::string_view clip);
    static void RemoveAudioClipAll();
    static void SetAudioClipToLabel(std::string_view label);
    static void SetAudioClipToLabelLoadId(int load_id);
    static void SetAudioClipToLabelAll();
    static bool UnsetAudioClipToLabel(std::string_view label);
    static void UnsetAudioClipToLabelLoadId(int load_id);
    static void UnsetAudioClipToLabelAll(); ///< Also those that have voices, which play on.
    static bool CanRemoveLabel(std::string_view label);
    static bool RemoveLabel(std::string_view label);
    static void RemoveLabelLoadId(int load_id);
    static void RemoveLabelAll();
    static void UpdateRandomSourceInfo(std::string_view label);
    static void UpdateRandomSourceInfoAll();
    static void LoadAudioData(std::string_view label);
    static void LoadAudioDataLoadId(int load_id);
    static void UnloadAudioData(std::string_view label);
    static void UnloadAudioDataLoadId(int load_id);
    static void UnloadAudioDataAll();
    static std::optional<std::string> GetAudioClipName(std::string_view label);
    static Array<std::string> GetAudioClipNameLoadId(int load_id);
    static Array<std::string> GetAudioClipNameAll();
    static float GetLabelLength(std::string_view label);
    static int GetLabelSamples(std::string_view label);
    static void ClearObjectPool();
    static void SetAndroidNativeToLabel(std::string_view label, const std::string& file_path,
                                        const std::string& class_name, const std::string& func_name);

    // The director: start-up and loading

    static void CreateListener();
    static void LoadSettingData();
    static void LoadSettingDataAssetbundle();
    static void LoadSettingDataLocal();

    /// These keep the player's volumes and mutes.
    static void ReLoadSettingDataAssetbundle();
    static void ReLoadSettingDataLocal();

    static std::string Get3DSettingFileName();
    static void Set3DSettingAssetBundle(const std::string& path);
    static void Set3DSetting(const std::string& path);

    /// The listener rides on `object` until it is taken off again.
    static void Set3DSoundObject(Ref<SceneObject> object);
    static void Delete3DSoundObject();

    static void LoadClip(std::string_view label);
    static bool LoadClipAssetbundle(const std::string& clip);
    static bool LoadClipLocal(const std::string& clip);
    static void ClearCache();

    // The director: the player's volumes. "Broadcast" is the commentary.

    static void LoadVolume();
    static void SetVolumeBGM(float volume);
    static void SetVolumeSE(float volume);
    static void SetVolumeBroadcast(float volume);
    static float GetVolumeBGM();
    static float GetVolumeSE();
    static float GetVolumeBroadcast();
    static void SetMuteFlagBGM(bool flag);
    static void SetMuteFlagSE(bool flag);
    static void SetMuteFlagBroadcast(bool flag);
    static bool GetMuteFlagBGM();
    static bool GetMuteFlagSE();
    static bool GetMuteFlagBroadcast();
    static bool IsEtcAppPlayMusic();
    static void PlaySampleSE();
    static void StopSampleSE();
    static void PlaySampleBroadcast();
    static void StopSampleBroadcast();

    // The director: music and system sounds

    /// Does nothing if that music is playing. Other music gives way by the limit of its category.
    static void PlayBGM(eBGM bgm, float delay = -1);
    static void StopBGM();
    static int GetNowBGMID();
    static eBGM GetBGMIdFromName(std::string_view label);
    static void PlaySE(eSE se, float delay = -1);
    static void PlaySE(std::string_view label, float delay = -1);
    static void StopSE(eSE se);

    // The director: the cues of animation sequences

    static int PlayAtSequence(std::string_view label, Ref<SceneObject> object);
    static int PlaySEAtSequence(std::string_view label, Ref<SceneObject> object);
    static int PlaySEAtSequence(std::string_view label, Ref<Transform> transform);
    static int PlaySEAtSequence(std::string_view label, Vector3 position);
    static int PlayVoiceAtSequence(std::string_view label, Ref<SceneObject> object);
    static int PlayBroadcastAtSequence(std::string_view label, Ref<SceneObject> object = nullptr);
    static void PlayBGMAtSequence(std::string_view label, float fade_time);
    static void PlaySEAtSequenceEditor(std::string_view label);
    static void PlayVoiceAtSequenceEditor(std::string_view label);
    static void PlayBroadcastAtSequenceEditor(std::string_view label);
    static void PlayBGMAtSequenceEditor(std::string_view label, float fade_time);

    // The director: sounds of battle objects

    /// The item kind of the tag-change spot, which has sounds of its own.
    static constexpr int GIMMICK_KIND_CHAR_CHANGE = 7;

    /// A projectile's sound in 3D at `pos`; its instance id, or the error id without a manager.
    static int PlayBulletSE(std::string_view label, Vector3 pos);
    /// An item or the tag-change spot shows up at `pos`, by its item kind.
    static void BattleGimmickAppear(int kind, Vector3 pos);
    /// The tag-change spot can be used; other kinds make no sound.
    static void BattleGimmickValid(int kind, Vector3 pos);
    /// A blast item went off for the taker: a line on it and the blast's sound. Other kinds make none.
    static void BattleItemTouchDamage(int chara_id, int kind, Vector3 pos);
    /// A shield item has dropped onto the stage.
    static void BattleItemDropInvincible(Vector3 pos);

    // The director: moments of the menus and the tutorial

    static void PlayTitle();
    static void RankUp();
    static void RankDown();
    static void RankKeep();
    static void CharacterStrengthen();
    static void SportCardStrengthen();
    static void SportCardLimitBreak();
    static void GachaStart(int card_count);
    static void GachaHopeS();
    static void GachaHopeL();
    static void GachaReversal();
    static void GachaGet(AppDataConst::eRarity rarity);
    static void PlayerExpAdd();
    static void AchieveRewardEffect();
    static void PlayerRankUp();
    static void ItemGetPopup();
    static void LoginBonus();
    static void MissionClear();
    static void CharacterEntry(int chara_id);

    /// The voice's id, or -1 for a type that has no line.
    static int PlayTutorialBroadCast(eTutorialType type);

    /// Whether a chain of commentary is playing.
    static bool IsBroadCastPlay();

    // The director: the battle's sound mode and effects

    enum class eFloorDamageType { Needle, Fire, Spark };
    enum class eBroadCastType { Normal, Primary, PrimarySecond, Final, League, LeagueTop, Championship };

    /// Loads the voices of the battle's characters (with commentary) and its effect list; `loaded` runs when done.
    static void LoadBattleAudioData(Delegate<void()> loaded, bool use_bc);
    static bool IsLoadBattleCompleted();
    /// The effect list of the battle, or of the tutorial while that is not finished.
    static void LoadSE();
    static void BattleAudioStart(bool broadcast);
    /// Leaves battle mode and forgets the commentary of the battle; a chain that plays runs to its end.
    static void BattleAudioEnd();
    static void BattleReadyGo(eBGM bgm_type);
    /// A fight that this game joins late, its opening cut short: the fight's music at once, with no start sound.
    static void BattleJoinLate(eBGM bgm_type);
    static void BattleGameSet();
    static void BattleCountDown();
    /// Pauses or resumes the battle's effects, system sounds and voices, not the music.
    static void PauseBattle(bool pause_flag);
    /// Only the flag, without touching what plays.
    static void PauseBattleExecution(bool pause_flag);
    static bool GetPauseFlag();
    /// The commentary's checks, once per battle frame.
    static void BattleAudioManagerExecution();
    static void BattleCharacterEntry(int team_index);
    static void BattleEntry(eBroadCastType /*type*/) {}
    static void BattleBossWarning() {}
    static void BlowAttackChageStart(Vector3 /*pos*/) {}
    /// A tag change by item has no sound of its own.
    static void BattleCharacterChangeItem(int /*old_chara_id*/, int /*new_chara_id*/, Vector3 /*pos*/) {}

    static void BattleJump(Vector3 pos);
    static void BattleStep(Vector3 pos);
    /// `level` counts from 0 for the lowest knock-back.
    static void BattleFly(int level, Vector3 pos);
    static void BattleFlyDown(Vector3 pos);
    static void BattleSP_SE(Vector3 pos);
    static void PlaySE_SP(Vector3 pos) { BattleSP_SE(pos); }
    static void BattleSPCoolTimeEnd(Vector3 pos);
    static void BlowAttackChageOK(Vector3 pos);
    static void FloorDamage(eFloorDamageType floor_type, Vector3 pos);

    // The director: commentary on the battle's events. Most lines name the character concerned, and are dropped while
    // another chain plays.

    /// What the announcer says of the stage in the opening.
    enum class eBroadcastStageType {
        None,
        Jungle,
        Desert,
        Snow,
        Stadium,
        NightView,
        Volcano,
        Sky,
        Sunset,
        Virtual,
        Stadium1,
        Stadium2,
        Stadium3,
        Stadium4,
        Stadium5,
        Stadium6,
        Stadium7,
        Stadium8,
        Stadium9,
        Stadium10,
        Stadium11,
        Stadium12,
    };

    /// The opening: a greeting, the stage, the time limit, the stock, and the call to begin.
    static void BattleStart();
    /// A hit; the battle's first is called out. Also the hit sound.
    static void BattleAttackHit();
    /// The last hit of a combo of `count` steps; the shorter the combo, the likelier it goes unmentioned.
    static void BattleComboLastHit(int chara_id, int count);
    static void BattleComboLastHit(int chara_id);
    static void BattleComboAllHit(int chara_id);
    /// A blow that sends the other flying, and the hit sound.
    static void BattleBlowAttack(int chara_id, bool is_air);
    static void BattleBlowAttack(int /*attack_chara_id*/, int /*damage_chara_id*/, bool /*is_air*/) {}
    /// The special attack's call cuts whatever the announcer was saying.
    static void BattleSP(int chara_id, Vector3 pos);
    /// A hit without a sound of its own.
    static void BattleSPDamage(Vector3 pos);
    /// `heel_per` is the HP that the item gave; none, and the announcer says nothing.
    static void BattleItemTouchHeel(int chara_id, int kind, float heel_per, Vector3 pos);
    static void BattleItemTouchSpHeel(int chara_id, int kind, bool before_sp_full, bool after_sp_full, Vector3 pos);
    static void BattleItemTouchInvincible(int chara_id, Vector3 pos);
    static void BattleCharacterChangeGimmick(int old_chara_id, int new_chara_id, Vector3 pos);
    static void BattleCharacterChangeGimmickDrop();
    /// A fall off the stage, with the stock that the team has left. The line waits a second, so that falls close
    /// together are called as one.
    static void BattleRingOut(int team_id, int chara_id, int stock, bool is_attack);
    static void BattleRingOutReturn(int chara_id);
    /// Time is up; the extended stage's line cuts whatever the announcer was saying.
    static void BattleFinish(bool is_extend_stage);
    /// Once a battle.
    static void BattleExtendStageBreakStart();
    /// The result lines close the commentary for the rest of the battle. A team of -1 is the player's.
    static void BattleWinLose(bool is_win, int team_id);
    static void BattleWin(int team_id);
    static void BattleLose();
    /// The player gave up: the last words of the battle.
    static void BattleGiveup(int chara_id);

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnDeleted() override;

    void OnHeadsetPlug(std::string status);

    static Ref<AudioManager> manager;

    std::unique_ptr<AudioLibrary> m_library;
    std::shared_ptr<TableLoader> m_tables;
    std::shared_ptr<SoundDirector> m_director;
};

} // namespace Vexa
