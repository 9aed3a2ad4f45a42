// Music, system sounds, and the cues of sequences and menus.

#include <algorithm>

#include "sound/director/SoundDirector.h"

namespace Vexa {
namespace {

using namespace AudioDefine;
using namespace VoiceLabel;
using eBGM = AudioManager::eBGM;
using eSE = AudioManager::eSE;
using eTutorialType = AudioManager::eTutorialType;

// Turns requests for music, system sounds, sequence sounds and announcer lines into sound labels
// and plays them. A request by enum goes through FindCue to a table row, while other methods name
// the label themselves or get it from the caller. The clip is loaded before the label is played,
// except in PlayBGMAtSequence, which loads nothing. PlayBGM records the track and its instance id
// in the shared director, where StopBGM and GetNowBGMID find them. CharacterEntry hands its labels
// to the director as a chain; the other lines go straight to the manager's play functions.
template <class Key>
struct Cue {
    Key key;
    std::string_view label;
    int last_variant = 0; ///< Where the label is a prefix.
};

// Read in both directions: PlayBGM and StopBGM search by key, GetBGMIdFromName by label. Keys and
// labels must therefore both stay unique, as a search stops at the first match.
constexpr Cue<eBGM> BGM_LABELS[] = {
    {eBGM::BattleJungle, "bgm_battle_nomal_1"},
    {eBGM::BattleDesert, "bgm_battle_nomal_2"},
    {eBGM::BattleSnow, "bgm_battle_nomal_3"},
    {eBGM::BattleStadium, "bgm_battle_nomal_4"},
    {eBGM::BattleNightView, "bgm_battle_nomal_5"},
    {eBGM::BattleVolcano, "bgm_battle_nomal_6"},
    {eBGM::BattleSky, "bgm_battle_nomal_7"},
    {eBGM::BattleSportsStadium, "bgm_battle_nomal_8"},
    {eBGM::BattleTrainingRoom, "bgm_battle_nomal_9"},
    {eBGM::BattleBoss, "bgm_battle_boss"},
    {eBGM::BattleSuddenDeath, "bgm_battle_sudden"},
    {eBGM::BattleWin, "bgm_win"},
    {eBGM::BattleLose, "bgm_lose"},
    {eBGM::BattleVictory, "bgm_victory"},
    {eBGM::BattleBeforeNormal, "bgm_before_normal"},
    {eBGM::BattleBeforeBoss, "bgm_before_boss"},
    {eBGM::Title, "bgm_title"},
    {eBGM::Home, "bgm_home"},
    {eBGM::RankStadium, "bgm_rank"},
    {eBGM::Championship, "bgm_champion"},
    {eBGM::Result, "bgm_battle_end"},
    {eBGM::Gacha, "bgm_gacha"},
};

// The "se_s_" start matters: ClipLoad loads an "se" label only if its second part is "b", "bs" or
// "s".
constexpr Cue<eSE> SE_LABELS[] = {
    {eSE::Tap, "se_s_tap"},
    {eSE::LongTap, "se_s_long"},
    {eSE::DecideLv1, "se_s_decide_01"},
    {eSE::DecideLv2, "se_s_decide_02"},
    {eSE::Cancel, "se_s_cancel_01"},
    {eSE::MissionClear, "se_s_mission_clear"},
    {eSE::Number, "se_s_number"},
    {eSE::ExpUpLoop, "se_s_r_gauge_u"},
    {eSE::CoinUpLoop, "se_s_r_gauge_coin_u"},
    {eSE::PlayerRankUp, "se_s_r_rankup"},
    {eSE::ItemGet, "se_s_r_itemget"},
    {eSE::RankChange, "se_s_r_rank_change"},
    {eSE::CahraGet, "se_s_u_charaget"},
    {eSE::CahraGetAdd, "se_s_u_charaget_add"},
    {eSE::LvUp, "se_s_u_lvup"},
    {eSE::LimitBreak, "se_s_u_limitbreak"},
    {eSE::RankUp, "se_s_u_rank_up"},
    {eSE::RankDown, "se_s_u_rank_down"},
    {eSE::Succes, "se_s_success1"},
    {eSE::PopupSlideIn, "se_s_slide2"},
    {eSE::PopupSlideOut, "se_s_slide2_out"},
    {eSE::LoginBonusFukidashi, "se_s_login_fukidashi1"},
    {eSE::LoginBonusNext, "se_s_login_next1"},
    {eSE::LoginBonusMedama, "se_s_login_medama1"},
};

// These labels are prefixes, to which PlayTutorialBroadCast adds a two-digit variant. A row
// without a number has the single variant "00"; the 2 for TARGET_S_SP_MISS allows "00", "01" and
// "02".
constexpr Cue<eTutorialType> TUTORIAL_FILE_TABLE[] = {
    {eTutorialType::BATTLE1_START, "bc_tutorial_start1_"},
    {eTutorialType::BATTLE2_START, "bc_tutorial_start2_"},
    {eTutorialType::TARGET_S_DISP_1, "bc_tutorial_task1_"},
    {eTutorialType::TARGET_S_DISP_2, "bc_tutorial_task2_"},
    {eTutorialType::TARGET_S_DISP_3, "bc_tutorial_task3_"},
    {eTutorialType::TARGET_S_DISP_4_SP, "bc_tutorial_task4_"},
    {eTutorialType::TARGET_S_DISP_5, "bc_tutorial_task5_"},
    {eTutorialType::TARGET_S_SUCCESS_1, "bc_tutorial_success1_"},
    {eTutorialType::TARGET_S_SUCCESS_2, "bc_tutorial_success2_"},
    {eTutorialType::TARGET_S_SUCCESS_3, "bc_tutorial_success3_"},
    {eTutorialType::TARGET_S_SUCCESS_5, "bc_tutorial_success5_"},
    {eTutorialType::TARGET_S_SP_MISS, "bc_tutorial_not_hit_", 2},
    {eTutorialType::RING_OUT, "bc_tutorial_fall_"},
    {eTutorialType::DETH_RETRY, "bc_tutorial_again_"},
    {eTutorialType::STAGE_CLEAR, "bc_tutorial_clear_"},
};

/// Lets the stage's fanfare go first.
constexpr float STAGE_CLEAR_DELAY = 1;
// Returned for a type that has no row in the table; without a manager the result is
// INSTANCE_ID_ERROR instead.
constexpr int NO_TUTORIAL_LINE = -1;

// Unlike the tutorial prefixes, these labels are complete, with their "00" included, so GachaGet
// adds nothing.
constexpr Cue<AppDataConst::eRarity> GACHA_GET_LABELS[] = {
    {AppDataConst::eRarity::N, "bc_gacha_get_1_00"},
    {AppDataConst::eRarity::R, "bc_gacha_get_2_00"},
    {AppDataConst::eRarity::SR, "bc_gacha_get_3_00"},
};

/// With an empty label, which plays nothing, if the table lacks the key.
template <class Key, size_t SIZE>
Cue<Key> FindCue(const Cue<Key> (&table)[SIZE], Key key) {
    const auto found = std::ranges::find(table, key, &Cue<Key>::key);
    return found == std::end(table) ? Cue<Key>{key} : *found;
}

// The type of `place` selects the Play3D overload, so one body serves scene objects, transforms
// and fixed positions.
int LoadAndPlayAt(std::string_view label, auto place) {
    AudioManager::LoadClip(label);
    return AudioManager::Play3D(label, place);
}

/// It plays over a chain of commentary.
void LoadPlaySE(std::string_view label) {
    // ClipLoad skips a "bc_" label while commentary is off, unless it is a tutorial line, so the
    // announcer calls below get no clip loaded then.
    AudioManager::LoadClip(label);
    AudioManager::Play2D(label);
}

} // namespace

// Asking for the track that is already playing does nothing, so a screen can request its music
// again without restarting it.
void AudioManager::PlayBGM(eBGM bgm, float delay) {
    SoundDirector* director = GetDirector();
    const std::string_view label = FindCue(BGM_LABELS, bgm).label;
    // The recorded track alone does not prove that it still sounds, hence the second test by
    // label: if Home is recorded but has ended, a request for Home starts it again. A track
    // without a label returns here too, and leaves the record as it was.
    if (!director || label.empty() || (bgm == director->m_now_play_bgm && IsPlayingLabel(label))) return;
    director->m_now_play_bgm = bgm;
    LoadClip(label);
    director->m_bgm_id = Play(label, delay);
}

// The exchange fetches the recorded track and resets the record to None in one step, so the next
// PlayBGM is not taken for a repeat. The instance id is left alone, and GetNowBGMID goes on
// returning the last one.
void AudioManager::StopBGM() {
    if (manager) StopLabel(FindCue(BGM_LABELS, std::exchange(GetDirector()->m_now_play_bgm, eBGM::None)).label);
}

// The id comes from the last start through PlayBGM and is INSTANCE_ID_ERROR before the first one.
// Music started by a sequence is not recorded here.
int AudioManager::GetNowBGMID() {
    return manager ? GetDirector()->m_bgm_id : INSTANCE_ID_ERROR;
}

// The reverse of the lookup in PlayBGM: "bgm_home" gives Home. An unknown label gives None, and so
// does any label while there is no manager.
eBGM AudioManager::GetBGMIdFromName(std::string_view label) {
    const auto found = std::ranges::find(BGM_LABELS, label, &Cue<eBGM>::label);
    return manager && found != std::end(BGM_LABELS) ? found->key : eBGM::None;
}

void AudioManager::PlaySE(eSE se, float delay) {
    PlaySE(FindCue(SE_LABELS, se).label, delay);
}

void AudioManager::PlaySE(std::string_view label, float delay) {
    LoadClip(label);
    Play(label, delay);
}

// Stops by label because PlaySE returns no instance id that a caller could keep.
void AudioManager::StopSE(eSE se) {
    StopLabel(FindCue(SE_LABELS, se).label);
}

// The sequence methods that take a place return the instance id from Play3D, so the caller can
// refer to that one sound later.
int AudioManager::PlayAtSequence(std::string_view label, Ref<SceneObject> object) {
    return LoadAndPlayAt(label, object);
}
int AudioManager::PlaySEAtSequence(std::string_view label, Ref<SceneObject> object) {
    return LoadAndPlayAt(label, object);
}
int AudioManager::PlaySEAtSequence(std::string_view label, Ref<Transform> transform) {
    return LoadAndPlayAt(label, transform);
}
int AudioManager::PlaySEAtSequence(std::string_view label, Vector3 position) {
    return LoadAndPlayAt(label, position);
}
int AudioManager::PlayVoiceAtSequence(std::string_view label, Ref<SceneObject> object) {
    return LoadAndPlayAt(label, object);
}

// The object is ignored: an announcer's line has no place in the scene, so it goes to Play and not
// to Play3D. It also bypasses the director's chains, and neither waits for one nor cuts it.
int AudioManager::PlayBroadcastAtSequence(std::string_view label, Ref<SceneObject> /*object*/) {
    LoadClip(label);
    return Play(label);
}

// Starts music by label with a fade and leaves the director's record untouched. StopBGM and
// GetNowBGMID therefore still refer to the last track started by PlayBGM.
void AudioManager::PlayBGMAtSequence(std::string_view label, float fade_time) {
    PlayOption(label, DEFAULT_VOLUME, fade_time, DEFAULT_PAN, DEFAULT_PITCH, DEFAULT_DELAY);
}

// Goes through PlayAtSequence because a null place would fit both the SceneObject and the
// Transform overload of PlaySEAtSequence.
void AudioManager::PlaySEAtSequenceEditor(std::string_view label) {
    PlayAtSequence(label, nullptr);
}
void AudioManager::PlayVoiceAtSequenceEditor(std::string_view label) {
    PlayVoiceAtSequence(label, nullptr);
}
void AudioManager::PlayBroadcastAtSequenceEditor(std::string_view label) {
    PlayBroadcastAtSequence(label);
}
void AudioManager::PlayBGMAtSequenceEditor(std::string_view label, float fade_time) {
    PlayBGMAtSequence(label, fade_time);
}

void AudioManager::PlayTitle() {
    LoadPlaySE("bc_titlecall");
}
void AudioManager::RankUp() {
    // Both ends of the range count, so the label ends in "00" or "01" at random. A further
    // recording needs a higher upper end here.
    LoadPlaySE("bc_league_rank_up_" + RandString(0, 1));
}
void AudioManager::RankDown() {
    LoadPlaySE("bc_league_rank_down_" + RandString(0, 1));
}
void AudioManager::RankKeep() {
    LoadPlaySE("bc_league_rank_keep_00");
}
void AudioManager::CharacterStrengthen() {
    LoadPlaySE("bc_strengthen_end_" + RandString(0, 1));
}
void AudioManager::SportCardStrengthen() {
    CharacterStrengthen();
}
void AudioManager::SportCardLimitBreak() {
    LoadPlaySE("bc_strengthen_limitbreak_00");
}
// Exactly one card gets the first line; any other count gets the second.
void AudioManager::GachaStart(int card_count) {
    LoadPlaySE(card_count == 1 ? "bc_gacha_start_00" : "bc_gacha_start_01");
}
void AudioManager::GachaHopeS() {
    LoadPlaySE("bc_gacha_hope_s_" + RandString(0, 1));
}
void AudioManager::GachaHopeL() {
    LoadPlaySE("bc_gacha_hope_l_" + RandString(0, 1));
}
void AudioManager::GachaReversal() {
    LoadPlaySE("bc_gacha_reversal_" + RandString(0, 1));
}
void AudioManager::PlayerExpAdd() {
    LoadPlaySE("se_s_r_gauge_u");
}
void AudioManager::AchieveRewardEffect() {
    LoadPlaySE("se_s_r_achieve_flash1");
}
void AudioManager::PlayerRankUp() {
    LoadPlaySE("se_s_r_rankup");
}
void AudioManager::ItemGetPopup() {
    LoadPlaySE("se_s_r_itemget");
}
void AudioManager::LoginBonus() {
    LoadPlaySE("se_s_login_get1");
}
void AudioManager::MissionClear() {
    LoadPlaySE("se_s_mission_clear");
}

// A rarity without a row yields an empty label, for which ClipLoad loads nothing.
void AudioManager::GachaGet(AppDataConst::eRarity rarity) {
    LoadPlaySE(FindCue(GACHA_GET_LABELS, rarity).label);
}

// Announces a character with two labels in a row: the entry call made from its code, then
// "bc_new_entry_00" or "bc_new_entry_01".
void AudioManager::CharacterEntry(int chara_id) {
    if (!manager) return;
    const SoundDirector::Chain chain{GetFileNameCharaEntry(GetCharaIDString(chara_id)),
                                     "bc_new_entry_" + RandString(0, 1)};
    // PlayConnect loads nothing itself and starts on the next frame, so both clips are fetched
    // first. If another chain is playing, this one is dropped, although its clips are loaded.
    for (const std::string& label : chain) LoadClip(label);
    GetDirector()->PlayConnect(chain);
}

int AudioManager::PlayTutorialBroadCast(eTutorialType type) {
    if (!manager) return INSTANCE_ID_ERROR;
    const Cue<eTutorialType> cue = FindCue(TUTORIAL_FILE_TABLE, type);
    // Must come before the variant is added, since "00" would turn the empty label into one that
    // looks valid.
    if (cue.label.empty()) return NO_TUTORIAL_LINE;

    // For TARGET_S_SP_MISS this gives "bc_tutorial_not_hit_00" to "bc_tutorial_not_hit_02". The
    // label is stored because the variant is random: loading and playing must use the same one.
    const std::string label = std::string(cue.label) + RandString(0, cue.last_variant);
    LoadClip(label);
    return Play(label, type == eTutorialType::STAGE_CLEAR ? STAGE_CLEAR_DELAY : DEFAULT_DELAY);
}

} // namespace Vexa
