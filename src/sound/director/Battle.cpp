// The battle's sound mode, and the sound effects of the battle's events.

#include "app/AppApplicationManager.h"
#include "app/hierarchy/AppHierarchy.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppLoadBattleSeScriptable.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "framework/object/vqResource.h"
#include "framework/vqRoutine.h"
#include "sound/director/SoundDirector.h"
#include "storage/master/AppMasterCharaDataHelper.h"

namespace Vexa {
namespace {

using namespace AudioDefine;

constexpr std::string_view SE_LIST_PATH = "SoundData/se_list";
constexpr std::string_view SE_LIST_TUTORIAL_PATH = "SoundData/se_list_tutorial";
constexpr int SE_LIST_CACHE_TAG = 3;

/// The categories that a battle pause holds, in order; the music plays on.
constexpr std::string_view PAUSED_CATEGORIES[] = {"SE_BATTLE", "SE_BATTLE_SYSTEM", "VOICE"};

// Gives 0 when there is no master record, which the caller's `partner >= 1` test treats as no
// partner. The id is copied out before the record is handed back to the helper.
int PartnerOf(int chara_id) {
    const auto master = AppMasterCharaDataHelper::Get(chara_id);
    if (!master) return 0;
    const int partner = master->partner_chara_id;
    AppMasterCharaDataHelper::Delete(master);
    return partner;
}

std::string_view FloorDamageLabel(AudioManager::eFloorDamageType type) {
    switch (type) {
        case AudioManager::eFloorDamageType::Needle: return "se_b_hit_gimmick_02_needle";
        case AudioManager::eFloorDamageType::Fire: return "se_b_hit_gimmick_03_fire";
        case AudioManager::eFloorDamageType::Spark: return "se_b_hit_gimmick_04_spark";
    }
    // Reached only by a value outside the enumeration. The empty label makes playFloorDamageSE
    // give INSTANCE_ID_ERROR instead of trying to play.
    return {};
}

} // namespace

// The director's side

int SoundDirector::PlayLoaded3D(const std::string& label, Vector3 pos) const {
    // ClipLoad has to come before playing, so that a label outside the battle's effect list can
    // get its clip on demand.
    ClipLoad(label);
    return AudioManager::Play3D(label, pos);
}

// Plays without a position, and uses a different label from the overload that takes one:
// "se_b_hit" here, "se_b_i_dmg" there.
void SoundDirector::PlaySE_Damage() const {
    AudioManager::Play("se_b_hit");
}

void SoundDirector::PlaySE_RingOut() const {
    // Only the referee's line is loaded on demand. Both sounds are then requested in the same
    // call, so neither waits for the other.
    ClipLoad("vo_referee_ringout");
    AudioManager::Play("se_b_ringout");
    AudioManager::Play("vo_referee_ringout");
}

void SoundDirector::PlaySE_Heal(Vector3 pos) const {
    PlayLoaded3D("se_b_i_hp_recover", pos);
}
void SoundDirector::PlaySE_Damage(Vector3 pos) const {
    PlayLoaded3D("se_b_i_dmg", pos);
}
void SoundDirector::PlaySE_SPHeal(Vector3 pos) const {
    PlayLoaded3D("se_b_i_sp_recover", pos);
}
void SoundDirector::PlaySE_Invincible(Vector3 pos) const {
    PlayLoaded3D("se_b_i_invincible", pos);
}
// Jump and step skip ClipLoad, unlike the effects around them, so their labels need to have their
// clips beforehand.
void SoundDirector::PlaySE_Jump(Vector3 pos) const {
    AudioManager::Play3D("se_b_jump", pos);
}
void SoundDirector::PlaySE_Step(Vector3 pos) const {
    AudioManager::Play3D("se_b_step", pos);
}
void SoundDirector::battleSP_SE(Vector3 pos) const {
    PlayLoaded3D("se_b_sp_eff", pos);
}

int SoundDirector::playFloorDamageSE(AudioManager::eFloorDamageType floor_type, Vector3 pos) const {
    const std::string_view label = FloorDamageLabel(floor_type);
    return label.empty() ? INSTANCE_ID_ERROR : PlayLoaded3D(std::string(label), pos);
}

// Runs as a routine over several frames. `loaded` is taken by value and `setting` is a shared
// pointer, so both stay alive across the yields.
Routine SoundDirector::LoadAudioData(Delegate<void()> loaded) {
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    // Without a setting or a team list there are 0 slots; the loop is skipped, and the effect list
    // and the callback still follow.
    const int slots = setting && setting->m_TeamSetting ? setting->m_TeamSetting.Length() : 0;
    // One team slot a frame keeps the loading from stalling a single frame.
    for (int slot = 0; slot < slots; ++slot) {
        const AppBattleSetting::stTeamSetting& team = setting->m_TeamSetting[slot];
        // A first id of -1 marks an empty slot, and the second id is then not looked at. A second
        // id of -1 just means that the slot has one character.
        if (team.characterId_1 != -1) {
            for (const int chara_id : {team.characterId_1, team.characterId_2}) {
                if (chara_id == -1) continue;
                LoadFileMainChara(chara_id);
                // For a slot with characters 10 and 20, where only 20 has a partner, 30, this
                // loads 10, 20 and 30, and then the pair 10 with 30.
                if (const int partner = PartnerOf(chara_id); partner >= 1) {
                    LoadFileMainChara(partner);
                    // The pair is always named with the slot's first character.
                    LoadFilePartnerSet(team.characterId_1, partner);
                }
            }
        }
        // Empty slots yield as well, so four slots always take four yields before the effect list
        // is loaded.
        co_yield NextFrame;
    }
    AudioManager::LoadSE();
    // Set before the callback runs, so that a callback asking IsLoadBattleCompleted already gets
    // true.
    m_load_completed = true;
    if (loaded) loaded();
}

void SoundDirector::ResetBattleState() {
    // Whether the fight runs or is paused is the battle's to say, and a chain that plays runs to its end.
    m_load_completed = m_battle_active = false;
    m_first_hit = m_first_ringout = false;
    m_is_Playing = false;
    m_is_extend_stage = m_extendstage_break_broadcast_flag = m_extendstage_break_start_flag = false;
    m_60sec_check = m_30sec_check = m_25sec_check = m_5sec_check = false;
    m_no_hit_bc_flag = m_giviup_flag = ringout_play_flag = m_bc_end = false;
    m_last_pinch_check_time = m_last_broadcast_time = m_last_ringout_time = m_last_ringout_bc_time =
        m_last_attack_hit_time = 0;
    // Ring-outs and stock lines still queued belong to the old battle and must not be carried into
    // the next one.
    m_ringout_play_list.clear();
    m_stock_file_list.clear();
    // Commentary goes back to on, not off; LoadBattleAudioData and BattleAudioStart overwrite this
    // with the choice for the next battle.
    m_bc_on = true;
}

// The manager's operations

void AudioManager::LoadBattleAudioData(Delegate<void()> loaded, bool use_bc) {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    // Puts the listener on the battle camera. Without a camera it stays where it was, and loading
    // goes on.
    if (const Ref<Camera> camera = AppHierarchy::GetBattleCamera()) Set3DSoundObject(camera->GetSceneObject());
    director->m_bc_on = use_bc;
    // With commentary, `loaded` is called from the routine, after one yield per team slot. Without
    // it, `loaded` runs before this method returns, so the caller must have its own state ready
    // before calling.
    if (use_bc) {
        director->SetCharaDataFuncLists();
        vqRoutine::Execution(director->LoadAudioData(std::move(loaded)));
        return;
    }
    LoadSE();
    director->m_load_completed = true;
    if (loaded) loaded();
}

// Stays true after loading until BattleAudioEnd resets the battle state; without a director it is
// false.
bool AudioManager::IsLoadBattleCompleted() {
    const SoundDirector* const director = GetDirector();
    return director && director->m_load_completed;
}

void AudioManager::LoadSE() {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    // Until the tutorial is finished its own list is used. The choice is made anew at each call.
    const std::string_view path = AppApplicationManager::IsEndTutorial() ? SE_LIST_PATH : SE_LIST_TUTORIAL_PATH;
    const Ref<AppLoadBattleSeScriptable> list =
        vqResource::Load<AppLoadBattleSeScriptable>(std::string(path), false, SE_LIST_CACHE_TAG);
    if (!list) return;
    for (const std::string& label : list->SE_LIST) {
        // The clip is loaded first, because the next call attaches a clip to the label.
        director->ClipLoad(label);
        SetAudioClipToLabel(label);
    }
}

// The pause flag is cleared here because ResetBattleState leaves it alone, and a pause left from
// the last battle would otherwise carry over. `m_battle_active` covers the whole sound mode, while
// `m_is_battle` is set by BattleReadyGo or BattleJoinLate and cleared by BattleGameSet.
void AudioManager::BattleAudioStart(bool broadcast) {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    director->m_bc_on = broadcast;
    director->m_battle_active = true;
    director->m_pause_flag = false;
}

void AudioManager::BattleAudioEnd() {
    if (SoundDirector* const director = GetDirector()) director->ResetBattleState();
}

void AudioManager::BattleReadyGo(eBGM bgm_type) {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    director->m_is_battle = true;
    director->ClipLoad("se_bs_start");
    Play("se_bs_start");
    // The music is given a delay of 2 seconds, which leaves room for the start sound requested
    // just before it.
    PlayBGM(bgm_type, 2.0f);
}

void AudioManager::BattleJoinLate(eBGM bgm_type) {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    director->m_is_battle = true;
    // The delay is an explicit 0, since the default of -1 would fall back to the label's own
    // delay.
    PlayBGM(bgm_type, 0);
}

// Ends the fight but not the sound mode: `m_battle_active` stays as it is until BattleAudioEnd,
// and the music is not stopped here.
void AudioManager::BattleGameSet() {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    director->m_is_battle = false;
    director->ClipLoad("se_bs_end");
    Play("se_bs_end");
}

void AudioManager::BattleCountDown() {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    director->ClipLoad("se_bs_cntdown");
    Play("se_bs_cntdown");
}

// Sets the flag as well as the categories, so GetPauseFlag agrees with what is heard. No fade is
// passed, so each label uses its own.
void AudioManager::PauseBattle(bool pause_flag) {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    director->m_pause_flag = pause_flag;
    for (const std::string_view category : PAUSED_CATEGORIES) {
        if (pause_flag) {
            OnPauseCategory(category);
        } else {
            OffPauseCategory(category);
        }
    }
}

void AudioManager::PauseBattleExecution(bool pause_flag) {
    if (SoundDirector* const director = GetDirector()) director->m_pause_flag = pause_flag;
}

bool AudioManager::GetPauseFlag() {
    const SoundDirector* const director = GetDirector();
    // Without a director the battle counts as paused.
    return !director || director->m_pause_flag;
}

void AudioManager::BattleCharacterEntry(int team_index) {
    const SoundDirector* const director = GetDirector();
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    // The index must lie within the team list: with two teams, 0 and 1 pass, while 2 returns
    // before any sound is played.
    if (!director || !setting || !setting->m_TeamSetting || team_index < 0 ||
        team_index >= setting->m_TeamSetting.Length()) {
        return;
    }
    Play("se_bs_appear");
    // Only the slot's first character is announced, even when it has a second.
    const std::string code = VoiceLabel::GetCharaIDString(setting->m_TeamSetting[team_index].characterId_1);
    GetDirector()->PlayConnect({VoiceLabel::GetFileNameCharaEntry(code)});
}

void AudioManager::BattleJump(Vector3 pos) {
    if (const SoundDirector* const director = GetDirector()) director->battleJump(pos);
}

void AudioManager::BattleStep(Vector3 pos) {
    if (const SoundDirector* const director = GetDirector()) director->battleStep(pos);
}

void AudioManager::BattleFly(int level, Vector3 pos) {
    if (const SoundDirector* const director = GetDirector()) {
        // Levels count from 0 but labels from 1, so level 0 plays "se_b_fly_1" and level 2 plays
        // "se_b_fly_3". The level is not clamped, so it has to match a registered label.
        director->PlayLoaded3D("se_b_fly_" + std::to_string(level + 1), pos);
    }
}

void AudioManager::BattleFlyDown(Vector3 pos) {
    if (const SoundDirector* const director = GetDirector()) director->PlayLoaded3D("se_b_fly_down", pos);
}

void AudioManager::BattleSP_SE(Vector3 pos) {
    if (const SoundDirector* const director = GetDirector()) director->battleSP_SE(pos);
}

void AudioManager::BattleSPCoolTimeEnd(Vector3 pos) {
    if (const SoundDirector* const director = GetDirector()) director->PlayLoaded3D("se_b_sp_comp", pos);
}

void AudioManager::BlowAttackChageOK(Vector3 pos) {
    if (const SoundDirector* const director = GetDirector()) director->PlayLoaded3D("se_b_charge_comp", pos);
}

// The voice id that playFloorDamageSE returns is dropped, so a caller cannot stop or move this
// sound by id.
void AudioManager::FloorDamage(eFloorDamageType floor_type, Vector3 pos) {
    if (const SoundDirector* const director = GetDirector()) director->playFloorDamageSE(floor_type, pos);
}

void AudioManager::BattleAudioManagerExecution() {
    if (SoundDirector* const director = GetDirector()) director->BattleAudioManagerExecution();
}

} // namespace Vexa
