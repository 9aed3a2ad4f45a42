// The announcer's lines on what happens in a battle.

#include "base/Format.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/item/AppBattleItemType.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "sound/director/SoundDirector.h"

namespace Vexa {

using namespace VoiceLabel;
using eBroadcastStageType = AudioManager::eBroadcastStageType;

namespace {

/// Until then the first hit is called early.
constexpr float FIRST_ATTACK_CHECK_TIME = 15;
/// The heal that is called a big one.
constexpr float HEEL_LARGE = 20;

/// The line that names the time limit; none for a limit that has no line.
std::string TimeRuleLine(float limit) {
    // The comparisons are exact, so only limits of precisely 60, 120 or 180 get a timed line. A
    // limit of 90 returns an empty string, and BattleStart then leaves the time out of its chain.
    if (limit <= 0) return "bc_rule_time_limitless";
    if (limit == 60) return "bc_rule_time_60";
    if (limit == 120) return "bc_rule_time_120";
    if (limit == 180) return "bc_rule_time_180";
    return {};
}

/// The character that a team slot has on the stage; -1 for none.
int ActiveCharaId(int team) {
    // Both the player and its character can be absent, so both are checked before the id is read.
    const std::shared_ptr<AppPlayer> player = AppBattleManager::GetActivePlayer(team);
    return player && player->GetCharacter() ? player->GetCharacter()->GetCharaId() : -1;
}

bool IsDamageKind(int kind) {
    return kind == int(AppBattleItemType::DamageS) || kind == int(AppBattleItemType::DamageL);
}

} // namespace

// The director's side

std::string SoundDirector::NameCall(int chara_id) {
    // The label is made in two steps: the id becomes the short code from the master data, and the
    // code becomes the name label.
    return GetFileNameCharaName(GetCharaIDString(chara_id));
}

// Loads the line's clip but not the name's, because the name label is among those that
// LoadFileMainChara loads. PlayConnect drops the whole chain while another one is running, so a
// call made at a busy moment is lost, not delayed.
void SoundDirector::PlayCall(const std::string& name, const std::string& line, bool line_first) {
    ClipLoad(line);
    PlayConnect(line_first ? Chain{line, name} : Chain{name, line});
}

// Ends the commentary with one last chain. The labels are loaded before the chain is moved away,
// and m_bc_end is raised last because PlayConnect refuses everything once it is set. Lines still
// waiting in m_stock_file_list are dropped for the same reason when this chain ends.
void SoundDirector::PlayLastWords(Chain chain, std::string_view sound) {
    for (const std::string& line : chain) ClipLoad(line);
    VoicePlayForcibly(std::move(chain));
    AudioManager::Play(sound);
    m_bc_end = true;
}

// Falls back to None when there is no stage manager or no stage parameter, and
// GetStageTypeFileName turns None into an empty label.
eBroadcastStageType SoundDirector::GetBroadcastStageType() const {
    const std::shared_ptr<AppBattleStageManager> stages = AppBattleManager::GetStageManager();
    const Ref<AppStageObjectParamScriptable> layout = stages ? stages->GetStageParam() : nullptr;
    return layout ? eBroadcastStageType(layout->sound_prm.bc_type) : eBroadcastStageType::None;
}

std::string SoundDirector::GetStageTypeFileName(eBroadcastStageType bc_type) {
    switch (bc_type) {
        case eBroadcastStageType::None: return {};
        case eBroadcastStageType::Jungle: return "bc_stage_01";
        case eBroadcastStageType::Desert: return "bc_stage_02";
        case eBroadcastStageType::Snow: return "bc_stage_03";
        case eBroadcastStageType::Stadium: return "bc_stage_04";
        case eBroadcastStageType::NightView: return "bc_stage_05";
        case eBroadcastStageType::Volcano: return "bc_stage_06";
        case eBroadcastStageType::Sky: return "bc_stage_07";
        case eBroadcastStageType::Sunset: return "bc_stage_07_2";
        case eBroadcastStageType::Virtual: return "bc_stage_09";
        default: break;
    }
    // The twelve stadiums share a line, numbered by the stadium.
    const int stadium = int(bc_type) - int(eBroadcastStageType::Stadium1) + 1;
    // The first stadium gives 1 and the twelfth 12. A type outside that range gets an empty label,
    // which BattleStart skips.
    return stadium >= 1 && stadium <= 12 ? "bc_stage_08_" + NumToString(stadium) : std::string();
}

// The opening and the hits

void AudioManager::BattleStart() {
    SoundDirector* const director = GetDirector();
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    if (!director || !setting) return;
    // Both bounds of RandString can come up, so there are three opening lines here, 0 to 2. The
    // chain is then built in the order it is spoken: opening, stage, time limit, stock, closing
    // line.
    SoundDirector::Chain chain{"bc_battle_start_" + RandString(0, 2)};
    if (std::string stage = SoundDirector::GetStageTypeFileName(director->GetBroadcastStageType()); !stage.empty())
        chain.push_back(std::move(stage));
    if (std::string time = TimeRuleLine(setting->m_Time); !time.empty()) {
        // A battle of a minute needs no call when a minute is left.
        if (setting->m_Time == 60) director->m_60sec_check = true;
        chain.push_back(std::move(time));
    }
    // The first team's stock is announced for the whole battle. Without team settings the number
    // is 0.
    const int stock =
        setting->m_TeamSetting && setting->m_TeamSetting.Length() > 0 ? setting->m_TeamSetting[0].stock : 0;
    chain.push_back("bc_rule_stock_" + NumToString(stock));
    chain.push_back("bc_rule_remain_00");
    // None of these labels is a character name, so the whole chain is loaded here, and it must be
    // done before the chain is moved into PlayConnect.
    for (const std::string& line : chain) director->ClipLoad(line);
    director->PlayConnect(std::move(chain));
}

// Takes note of a normal hit. The stored time restarts the silence that CheckNoAttackHit measures,
// and m_first_hit also keeps CheckNoFirstAttack quiet from then on.
void AudioManager::BattleAttackHit() {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    const float now = SoundDirector::GetElapsedTime();
    director->m_last_attack_hit_time = now;
    if (!director->m_first_hit) {
        director->m_first_hit = true;
        // A first hit at 12 seconds takes one of three early lines, one at 16 seconds one of two
        // late lines, and exactly 15 still counts as early. The flag is already set, so the call
        // is not tried again if another line is running.
        director->LoadPlay(now > FIRST_ATTACK_CHECK_TIME ? "bc_firstattack_o15s_" + RandString(0, 1)
                                                         : "bc_firstattack_u15s_" + RandString(0, 2));
    }
    director->PlaySE_Damage();
}

void AudioManager::BattleComboLastHit(int chara_id, int count) {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    // Short combos are common, so they are mentioned less often.
    const int roll = Rand(0, 100);
    // The roll runs from 0 to 100 with both ends included. Three hits are therefore mentioned for
    // 51 of the 101 values, two hits for 34 and one hit for 26, while any other count always
    // passes.
    const bool unmentioned = (count == 3 && roll > 50) || (count == 2 && roll > 33) || (count == 1 && roll > 25);
    if (unmentioned) return;
    const std::string code = GetCharaIDString(chara_id);
    director->PlayCall(GetFileNameCharaName(code),
                       "bc_attack_light" + std::to_string(count) + "_" + code + "_" + RandString(0, 1));
}

// This overload has no hit count and speaks the character's closing line alone, without the name
// in front and without a roll that could skip it.
void AudioManager::BattleComboLastHit(int chara_id) {
    if (SoundDirector* const director = GetDirector())
        director->LoadPlay("bc_attack_last_" + GetCharaIDString(chara_id) + "_" + RandString(0, 1));
}

void AudioManager::BattleComboAllHit(int chara_id) {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    const std::string code = GetCharaIDString(chara_id);
    // Rolls of 76 to 100 take a general line, 25 of the 101 values. The rest share the closing
    // lines that the overload without a count uses.
    const std::string line =
        Rand(0, 100) > 75 ? "bc_attack_allhit_" + RandString(0, 2) : "bc_attack_last_" + code + "_" + RandString(0, 1);
    director->PlayCall(GetFileNameCharaName(code), line);
}

// A blow counts as a hit for both silence checks. Since it sets m_first_hit without a first-attack
// line, a normal hit that follows is no longer called as the first.
void AudioManager::BattleBlowAttack(int chara_id, bool is_air) {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    const float now = SoundDirector::GetElapsedTime();
    director->m_first_hit = true;
    director->m_last_attack_hit_time = now;
    const std::string code = GetCharaIDString(chara_id);
    // The tenths of the clock pick between a general line and the character's own.
    if ((int(now * 10) & 15) >= 11) {
        const int variant = Rand(0, 3);
        const std::string line = "bc_fly_normal_" + NumToString(variant);
        // Variants 2 and 3 are spoken alone, while 0 and 1 follow the character's name.
        if (variant >= 2) {
            director->LoadPlay(line);
        } else {
            director->PlayCall(GetFileNameCharaName(code), line);
        }
    } else {
        director->PlayCall(GetFileNameCharaName(code),
                           (is_air ? "bc_fly_air_" : "bc_fly_") + code + "_" + RandString(0, 1));
    }
    director->PlaySE_Damage();
}

// A special move cuts off whatever is being said. A plain PlayConnect would drop this line if the
// announcer were already talking.
void AudioManager::BattleSP(int chara_id, Vector3 /*pos*/) {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    const std::string line = "bc_sp_" + GetCharaIDString(chara_id) + "_" + RandString(0, 2);
    director->ClipLoad(line);
    director->VoicePlayForcibly({line});
}

// Only the damage sound plays here, but the hit still resets the silence and uses up the
// first-attack call.
void AudioManager::BattleSPDamage(Vector3 /*pos*/) {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    director->m_first_hit = true;
    director->m_last_attack_hit_time = SoundDirector::GetElapsedTime();
    director->PlaySE_Damage();
}

// Items

void AudioManager::BattleItemTouchHeel(int chara_id, int /*kind*/, float heel_per, Vector3 pos) {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    // The sound comes before the test, so a heal of 0 is heard but not commented on. A heal of
    // exactly 20 already takes the large line.
    director->PlaySE_Heal(pos);
    if (heel_per == 0) return;
    director->PlayCall(SoundDirector::NameCall(chara_id),
                       (heel_per >= HEEL_LARGE ? "bc_heel_o20_" : "bc_heel_u20_") + RandString(0, 1));
}

void AudioManager::BattleItemTouchSpHeel(int chara_id, int /*kind*/, bool before_sp_full, bool after_sp_full,
                                         Vector3 pos) {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    director->PlaySE_SPHeal(pos);
    // A gauge that was full before the pickup gains nothing worth calling, so only the sound
    // plays. Otherwise the line depends on whether this pickup filled it.
    if (before_sp_full) return;
    director->PlayCall(SoundDirector::NameCall(chara_id),
                       (after_sp_full ? "bc_spheel_o100_" : "bc_spheel_u100_") + RandString(0, 1));
}

void AudioManager::BattleItemTouchInvincible(int chara_id, Vector3 pos) {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    director->PlaySE_Invincible(pos);
    // The line has its own version for two live teams, the same split that
    // BattleItemDropInvincible makes.
    director->PlayCall(SoundDirector::NameCall(chara_id),
                       director->GetTeamCount() == 2 ? "bc_nodamage_u2t_00" : "bc_nodamage_00");
}

void AudioManager::BattleItemTouchDamage(int chara_id, int kind, Vector3 pos) {
    SoundDirector* const director = GetDirector();
    // Any kind other than the two damage items leaves here with neither a line nor a sound.
    if (!director || !IsDamageKind(kind)) return;
    director->PlayCall(SoundDirector::NameCall(chara_id),
                       (kind == int(AppBattleItemType::DamageL) ? "bc_damage_l_" : "bc_damage_s_") + RandString(0, 1));
    director->PlaySE_Damage(pos);
}

// Tag changes

void AudioManager::BattleCharacterChangeGimmick(int old_chara_id, int new_chara_id, Vector3 pos) {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    const std::string old_name = SoundDirector::NameCall(old_chara_id);
    // With equal ids one name is enough. Otherwise three labels follow each other: the old
    // character's name, the new one's change label and a closing line.
    if (old_chara_id == new_chara_id) {
        director->PlayCall(old_name, "bc_change_npc_" + RandString(0, 1));
    } else {
        const std::string line = "bc_change_" + RandString(0, 2);
        // Only the closing line is loaded, since the name and change labels both belong to the set
        // that LoadFileMainChara loads.
        director->ClipLoad(line);
        director->PlayConnect({old_name, GetFileNameCharaChange(GetCharaIDString(new_chara_id)), line});
    }
    Play3D("se_b_change", pos);
}

void AudioManager::BattleCharacterChangeGimmickDrop() {
    if (SoundDirector* const director = GetDirector()) director->LoadPlay("bc_change_gimmick_" + RandString(0, 1));
}

// Falls

void AudioManager::BattleRingOut(int team_id, int chara_id, int stock, bool is_attack) {
    // Most falls are not spoken here. The chain is left in m_ringout_play_list with
    // ringout_play_flag raised, and CheckRingOutCall plays it after a short wait, so that another
    // fall in the meantime can replace it.
    SoundDirector* const director = GetDirector();
    if (!director) return;
    const bool own = team_id == AppBattleManager::GetControlTeamIndex();
    // The tutorial speaks only of the player's own fall and returns before any of the ring-out
    // state is touched.
    if (AppBattleManager::IsTutorialNow()) {
        if (own) PlayTutorialBroadCast(eTutorialType::RING_OUT);
        director->PlaySE_RingOut();
        return;
    }
    // The player's own last fall needs no words: the result says it.
    if (stock == 0 && own) return director->PlaySE_RingOut();

    const float now = SoundDirector::GetElapsedTime();
    SoundDirector::Chain& list = director->m_ringout_play_list;
    // A second fall inside the window raises the count to 2 and swaps the waiting chain for a "2p"
    // line, a third makes it "3p". m_last_ringout_time stays as it is, so later falls cannot
    // stretch the window.
    if (now - director->m_last_ringout_time < SoundDirector::SAMETIME_RINGOUT_WAIT_TIME) {
        // The window counts from its first fall, and one line calls them all.
        const std::string line =
            "bc_ringout_" + std::to_string(++director->m_sametime_ringout_count) + "p_" + RandString(0, 1);
        director->ClipLoad(line);
        list = {line};
        director->ringout_play_flag = true;
        return director->PlaySE_RingOut();
    }
    // This fall opens a new window and counts as its first, which is why the count starts at 1 and
    // not 0.
    director->m_last_ringout_time = now;
    director->m_sametime_ringout_count = 1;
    list.clear();

    const bool by_stock = AppBattleManager::IsGameSetByStock();
    // Speaks at once instead of waiting for CheckRingOutCall, and does not raise
    // ringout_play_flag.
    const auto close_with = [&](const std::string& line) {
        director->LoadPlay(line);
        director->PlaySE_RingOut();
    };
    // A last fall without an attack has its own lines, with the extended stage tested first. If
    // neither condition holds, it goes on to the general lines for a stock of 0 below.
    if (stock == 0 && !is_attack) {
        if (director->m_is_extend_stage) return close_with("bc_ringout_s1_last_noattack_ex_" + RandString(0, 1));
        if (by_stock) return close_with("bc_ringout_s1_last_noattack_" + RandString(0, 1));
    }
    std::string line;
    bool line_first = false;
    if (stock >= 1) {
        line = "bc_ringout_normal_" + RandString(0, 2);
    } else if (stock == 0) {
        if (by_stock) return close_with("bc_ringout_s1_last_" + RandString(0, 2));
        // The first team to lose its last stock gets a special set once per battle, and later ones
        // the plain set. In that special set only variant 0 is spoken before the name.
        if (director->m_first_ringout) {
            line = "bc_ringout_s1_" + RandString(0, 2);
        } else {
            const int variant = Rand(0, 2);
            line = "bc_ringout_s1_first_" + NumToString(variant);
            director->m_first_ringout = true;
            line_first = variant == 0;
        }
    }
    const std::string name = SoundDirector::NameCall(chara_id);
    // A stock below 0 matches no branch above and leaves the line empty, so the name is called
    // alone.
    if (line.empty()) {
        list = {name};
    } else {
        list = line_first ? SoundDirector::Chain{line, name} : SoundDirector::Chain{name, line};
    }
    // The place is added from the number of teams still live at this moment. With three left, the
    // chain becomes name, line and a "bc_ro_first_" label; with four or with one, nothing is
    // added.
    if (stock == 0) {
        const int teams = director->GetTeamCount();
        if (teams == 3) list.push_back("bc_ro_first_" + RandString(0, 2));
        if (teams == 2) list.push_back("bc_ro_second_" + RandString(0, 2));
    }
    for (const std::string& label : list) {
        if (label != name) director->ClipLoad(label);
    }
    director->ringout_play_flag = true;
    director->PlaySE_RingOut();
}

void AudioManager::BattleRingOutReturn(int chara_id) {
    if (SoundDirector* const director = GetDirector())
        director->PlayCall(SoundDirector::NameCall(chara_id), "bc_return_" + RandString(0, 2));
}

// The end of time and the result

void AudioManager::BattleFinish(bool is_extend_stage) {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    // Stored before the branch because the ring-out, win and lose calls and the per-frame checks
    // all choose by this flag.
    director->m_is_extend_stage = is_extend_stage;
    if (!is_extend_stage) return director->LoadPlay("bc_time_end_" + RandString(0, 1));
    // BattleRingOut then no longer measures its window from a fall that happened before the
    // extension.
    director->m_last_ringout_time = 0;
    const std::string line = "bc_time_extend_" + RandString(0, 1);
    director->ClipLoad(line);
    director->VoicePlayForcibly({line});
}

void AudioManager::BattleExtendStageBreakStart() {
    SoundDirector* const director = GetDirector();
    // The flag lets this be called repeatedly while the line is tried only once.
    if (!director || director->m_extendstage_break_start_flag) return;
    director->m_extendstage_break_start_flag = true;
    director->LoadPlay("bc_extend_break_start_00");
}

void AudioManager::BattleWinLose(bool is_win, int team_id) {
    if (is_win) {
        BattleWin(team_id);
    } else {
        BattleLose();
    }
}

// Picks the winner's line from how much stock and HP are left, and closes the commentary. A
// team_id of -1 stands for the team under the player's control.
void AudioManager::BattleWin(int team_id) {
    SoundDirector* const director = GetDirector();
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    if (!director) return;
    const int team = team_id == -1 ? AppBattleManager::GetControlTeamIndex() : team_id;
    const std::string entry = GetFileNameCharaEntry(GetCharaIDString(ActiveCharaId(team)));
    // The index is checked against the settings' length before it is used, and an unknown team
    // counts as having started with 0 stock.
    const bool known = setting && setting->m_TeamSetting && team >= 0 && team < setting->m_TeamSetting.Length();
    const int first_stock = known ? setting->m_TeamSetting[team].stock : 0;
    const int stock = teams ? teams->GetTeamStock(team) : 0;
    const float hp = teams ? teams->GetPlayerHp(team) : 0;
    const float hp_max = teams ? teams->GetPlayerHpMax(team) : 0;

    SoundDirector::Chain chain;
    // The order of the tests matters. From a starting stock of 3, ending with 3 and full HP takes
    // "nd", 3 with 40 of 100 HP "sfull", 1 with 40 of 100 "ns", and 2 a normal line. If the battle
    // started with 1 stock, 1 with 40 of 100 is "sfull", since that test comes first.
    if (director->m_is_extend_stage) {
        chain =
            Rand(0, 1) == 1 ? SoundDirector::Chain{"bc_win_ex_01", entry} : SoundDirector::Chain{entry, "bc_win_ex_00"};
    } else if (stock == first_stock && hp == hp_max) {
        chain = {entry, "bc_win_nd_" + RandString(0, 1)};
    } else if (stock == first_stock) {
        chain = Rand(0, 1) == 1 ? SoundDirector::Chain{"bc_win_sfull_01", entry}
                                : SoundDirector::Chain{entry, "bc_win_sfull_00"};
    } else if (stock == 1 && hp_max > 0 && hp / hp_max <= 0.5f) {
        chain = {entry, "bc_win_ns_" + RandString(0, 1)};
    } else {
        // Each variant has a fixed order: the name leads in variant 1 and follows in 0 and 2.
        const int variant = Rand(0, 2);
        const std::string line = "bc_win_normal_" + NumToString(variant);
        chain = variant == 1 ? SoundDirector::Chain{entry, line} : SoundDirector::Chain{line, entry};
    }
    director->PlayLastWords(std::move(chain), "se_bs_win");
}

void AudioManager::BattleLose() {
    SoundDirector* const director = GetDirector();
    // After BattleGiveup the loss has already been spoken, so nothing more is said.
    if (!director || director->m_giviup_flag) return;
    const int teams_left = director->GetTeamCount();
    std::string line;
    // The first match wins. When one team is left, GetHPPer covers only that team, because it
    // skips teams without stock, so the "ns" line means the survivor ended below half HP. With two
    // or more left, a stock equal to the best of the others picks from a separate pair.
    if (director->m_is_extend_stage) {
        line = "bc_lose_ex_" + RandString(0, 1);
    } else if (director->GetTeamCountSoStock(0) == 1) {
        line = "bc_lose_first_" + RandString(0, 1);
    } else if (teams_left == 1 && director->GetHPPer() < 0.5f) {
        line = "bc_lose_ns_" + RandString(0, 1);
    } else if (teams_left >= 2 && director->GetOtherMaxStock() == director->GetMyStock()) {
        line = Rand(0, 1) == 1 ? "bc_lose_ex_01" : "bc_lose_normal_00";
    } else {
        line = "bc_lose_normal_" + RandString(0, 2);
    }
    const int own_chara = ActiveCharaId(AppBattleManager::GetControlTeamIndex());
    director->PlayLastWords({SoundDirector::NameCall(own_chara), line}, "se_bs_lose");
}

void AudioManager::BattleGiveup(int chara_id) {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    const std::string line = "bc_lose_giv_00";
    director->ClipLoad(line);
    // This flag silences a later BattleLose. m_bc_end has to wait until the chain has started, or
    // PlayConnect would refuse it.
    director->m_giviup_flag = true;
    director->VoicePlayForcibly({SoundDirector::NameCall(chara_id), line});
    director->m_bc_end = true;
}

} // namespace Vexa
