// What the announcer says from watching the battle: who leads, the time left, long silences and characters in
// danger. The battle calls the checks once a frame.

#include <algorithm>
#include <array>
#include <optional>

#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "framework/vqEngine.h"
#include "sound/director/SoundDirector.h"

namespace Vexa {

using namespace VoiceLabel;

namespace {

constexpr int TEAM_MAX = AppBattleManager::TEAM_MAX;

// Seconds of battle time, and a percent for the HP.
constexpr float NO_BROADCAST_CHECK_TIME = 10;
constexpr float NO_RING_OUT_CHECK_TIME = 40;
constexpr float NO_RING_OUT_BC_CHECK_TIME = 40;
constexpr float NO_ATTACK_HIT_CHECK_TIME = 20;
constexpr float NO_FIRST_ATTACK_CHECK_TIME = 15;
constexpr float PINCH_CHECK_INTERVAL = 10.0f;
constexpr int HP_CHECK = 80;

/// The last seconds of a timed battle are the count-down's.
constexpr float QUIET_BEFORE_END = 3;
constexpr float NO_PINCH_BEFORE_END = 5;
/// The extended stage is called this far into it.
constexpr float EXTEND_CALL_FROM = 5;
constexpr float EXTEND_CALL_UNTIL = 6;

// Takes a fresh snapshot of the stocks, one entry per slot, all 0 when there is no team manager.
std::array<int, TEAM_MAX> Stocks() {
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    std::array<int, TEAM_MAX> stocks{};
    for (int team = 0; team < TEAM_MAX; ++team) stocks[size_t(team)] = teams ? teams->GetTeamStock(team) : 0;
    return stocks;
}

/// The first slot that has exactly this stock; -1 for none.
int FirstSlotSoStock(int stock) {
    // With several matches the lowest slot wins, so the answer names a team clearly only if one
    // slot has that stock. CheckRingOutSituation makes sure of that before it asks.
    const std::array<int, TEAM_MAX> stocks = Stocks();
    const auto found = std::ranges::find(stocks, stock);
    return found == stocks.end() ? -1 : int(found - stocks.begin());
}

std::shared_ptr<AppCharacterBase> ActiveFighter(int team) {
    const std::shared_ptr<AppPlayer> player = team >= 0 ? AppBattleManager::GetActivePlayer(team) : nullptr;
    return player ? player->GetCharacter() : nullptr;
}

int ActiveCharaId(int team) {
    const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
    return fighter ? fighter->GetCharaId() : -1;
}

bool IsSuddenDeathRule() {
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    return setting && setting->m_IsUseSuddenDeath;
}

} // namespace

// The queries

int SoundDirector::GetTeamCount() const {
    return AppBattleManager::GetLiveStockTeamCount();
}

// Counts slots, so with a stock of 0 it includes each one the team manager reports as 0.
int SoundDirector::GetTeamCountSoStock(int stock) const {
    return int(std::ranges::count(Stocks(), stock));
}

int SoundDirector::GetTeamHpPerSoStock(int stock) const {
    const int team = FirstSlotSoStock(stock);
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    const std::shared_ptr<AppPlayer> player = team >= 0 ? AppBattleManager::GetActivePlayer(team) : nullptr;
    if (!teams || !player) return 0;
    const float hp_max = teams->GetPlayerHpMax(team, player->GetMemberIndex());
    // The percent is cut to a whole number: 161 of 200 HP is 80.5 and gives 80, which does not
    // pass a test for more than 80.
    return hp_max > 0 ? int(teams->GetPlayerHp(team, player->GetMemberIndex()) * 100 / hp_max) : 0;
}

int SoundDirector::GetTeamCharaIdSoStock(int stock) const {
    return ActiveCharaId(FirstSlotSoStock(stock));
}

int SoundDirector::GetLeadTeamIndex() const {
    const std::array<int, TEAM_MAX> stocks = Stocks();
    const auto best = std::ranges::max_element(stocks);
    // A lead needs at least one stock and no tie. Stocks of 2, 1 and 1 give the first team, while
    // 2, 2 and 1 give -1.
    if (*best < 1 || std::ranges::count(stocks, *best) > 1) return -1;
    return int(best - stocks.begin());
}

int SoundDirector::GetLeadTeamCharaID() const {
    return ActiveCharaId(GetLeadTeamIndex());
}

// The highest stock among the other teams, or 0 if none has any.
int SoundDirector::GetOtherMaxStock() const {
    const std::array<int, TEAM_MAX> stocks = Stocks();
    const int own = AppBattleManager::GetControlTeamIndex();
    int best = 0;
    for (int team = 0; team < TEAM_MAX; ++team) {
        if (team != own) best = std::max(best, stocks[size_t(team)]);
    }
    return best;
}

int SoundDirector::GetMyStock() const {
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    return teams ? teams->GetTeamStock(AppBattleManager::GetControlTeamIndex()) : 0;
}

bool SoundDirector::IsSameStock() const {
    std::optional<int> seen;
    for (const int stock : Stocks()) {
        // Teams that are out are ignored, so 2, 2 and 0 count as equal, and so does a battle with
        // nobody left.
        if (stock < 1) continue;
        if (seen && *seen != stock) return false;
        seen = stock;
    }
    return true;
}

// This is a shared ratio over all teams that still have stock, not the player's own. Teams at 50
// of 100 and 30 of 100 give 80 of 200, so 0.4.
float SoundDirector::GetHPPer() const {
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    if (!teams) return 0;
    float hp = 0;
    float hp_max = 0;
    for (int team = 0; team < TEAM_MAX; ++team) {
        if (teams->GetTeamStock(team) <= 0) continue;
        // One member stands for the team: member 0 if that player exists, otherwise member 1. A
        // team with neither is left out of both sums.
        const int member = AppBattleManager::GetPlayer(team, 0) ? 0 : AppBattleManager::GetPlayer(team, 1) ? 1 : -1;
        if (member < 0) continue;
        hp += teams->GetPlayerHp(team, member);
        hp_max += teams->GetPlayerHpMax(team, member);
    }
    return hp_max > 0 ? hp / hp_max : 0;
}

float SoundDirector::GetTimeMax() const {
    const std::shared_ptr<AppBattleTime> clock = AppBattleManager::GetTimeManager();
    return clock ? clock->GetTimeMax() : 0;
}

// Goes negative when the limit is 0, so callers test the limit or the sign before they trust a
// small value.
float SoundDirector::GetRemainingTime() const {
    return GetTimeMax() - GetElapsedTime();
}

// The checks

void SoundDirector::BattleAudioManagerExecution() {
    if (!m_is_battle || !m_battle_active || m_bc_end || m_pause_flag) return;
    const float delta = vqEngine::vqTime::GetDeltaTime();
    // Runs before the quiet period is tested, so a fall that is waiting for its call is still
    // announced in the last three seconds. The order below is also a priority, since the first
    // check to start a chain makes PlayConnect drop those after it in the same frame.
    CheckRingOutCall(delta);
    if (GetTimeMax() > 0 && GetRemainingTime() < QUIET_BEFORE_END) return;
    CheckRingOutSituation(delta);
    CheckNoBroadcast();
    CheckNoRingOut();
    CheckNoFirstAttack();
    CheckNoAttackHit();
    CheckTimeCalls();
    if (m_is_extend_stage) {
        CheckExtendStage();
    } else {
        CheckPinch();
    }
}

// Plays the chain that BattleRingOut left behind once the wait is over. The timer runs from the
// first fall and is not restarted by later ones. Timer and flag are reset even if PlayConnect
// refuses the chain, so an old fall is not announced late.
void SoundDirector::CheckRingOutCall(float delta) {
    if (!ringout_play_flag) return;
    m_sametime_ringout_wait_time += delta;
    if (m_sametime_ringout_wait_time <= SAMETIME_RINGOUT_WAIT_TIME) return;
    PlayConnect(m_ringout_play_list);
    m_sametime_ringout_wait_time = 0;
    ringout_play_flag = false;
}

void SoundDirector::CheckRingOutSituation(float delta) {
    // Counts down by frame time and then draws the next pause of 15 to 20 seconds, whether or not
    // there is something to say.
    m_next_ringout_situation_check_time -= delta;
    if (m_next_ringout_situation_check_time > 0) return;
    m_next_ringout_situation_check_time = float(Rand(15, 20));

    // With three or four teams left, a leader at two stocks is called unhurt or not; with two, only named.
    std::string name;
    std::string line;
    const int teams = GetTeamCount();
    const auto lead_with = [&](std::string_view players, int last_variant, bool by_hp) {
        const bool unhurt = by_hp && GetTeamHpPerSoStock(2) > HP_CHECK;
        name = NameCall(GetTeamCharaIdSoStock(2));
        line = "bc_ro_" + std::string(players) + "_lead_s2_s1_" + (unhurt ? "o80_" : "") + RandString(0, last_variant);
    };
    const auto no_lead = [&](std::string_view players, int last_variant) {
        line = "bc_ro_" + std::string(players) + "_nolead_s1_" + RandString(0, last_variant);
    };
    // With four teams, one of them at 2 stocks and 90 percent HP, the chain is that character's
    // name and a "bc_ro_p4_lead_s2_s1_o80_" line. Three teams at 1 stock each give a
    // "bc_ro_p3_nolead_s1_" line without a name. Other standings leave both strings empty.
    if (teams == 4 || teams == 3) {
        const std::string players = teams == 4 ? "p4" : "p3";
        if (GetTeamCountSoStock(2) == 1) {
            lead_with(players, 1, true);
        } else if (GetTeamCountSoStock(1) == teams) {
            no_lead(players, 3);
        }
    } else if (teams == 2) {
        if (GetTeamCountSoStock(2) == 1) {
            lead_with("p2", 2, false);
        } else if (GetTeamCountSoStock(1) == 2) {
            no_lead("p2", 2);
        }
    }
    if (!line.empty()) ClipLoad(line);
    // Even a chain of nothing counts as something said, for the silence remark.
    PlayConnect({name, line});
}

void SoundDirector::CheckNoBroadcast() {
    const float now = GetElapsedTime();
    if (now - m_last_broadcast_time <= NO_BROADCAST_CHECK_TIME) return;
    // Set before anything is spoken, so the check waits another ten seconds even when no remark
    // fits, as with stocks of 2, 2 and 1.
    m_last_broadcast_time = now;
    if (const int leader = GetLeadTeamCharaID(); leader != -1)
        PlayCall(NameCall(leader), "bc_stop_nobc_stock_read_" + RandString(0, 1));
    const int teams = GetTeamCount();
    // IsSameStock is also true for a single team, so the equal-stock line needs at least two live
    // teams.
    if (teams < 2) return;
    const std::string prefix = teams > 2 ? "bc_stop_nobc_stock_equal_o3p_" : "bc_stop_nobc_stock_equal_o2p_";
    if (IsSameStock()) LoadPlay(prefix + RandString(0, 1));
}

void SoundDirector::CheckNoRingOut() {
    const float now = GetElapsedTime();
    // Both the last fall and the last remark must be more than 40 seconds old. The remark has its
    // own time, so m_last_ringout_time keeps meaning a real fall.
    if (now - m_last_ringout_time <= NO_RING_OUT_CHECK_TIME ||
        now - m_last_ringout_bc_time <= NO_RING_OUT_BC_CHECK_TIME)
        return;
    LoadPlay("bc_stop_noringout_o40s_" + RandString(0, 2));
    m_last_ringout_bc_time = now;
}

void SoundDirector::CheckNoFirstAttack() {
    // Said at most once, and not at all after a hit, since both BattleAttackHit and the blow calls
    // set m_first_hit.
    if (m_first_hit || m_no_hit_bc_flag || GetElapsedTime() <= NO_FIRST_ATTACK_CHECK_TIME) return;
    m_no_hit_bc_flag = true;
    LoadPlay("bc_nofirstattack_o15s_" + RandString(0, 2));
}

void SoundDirector::CheckNoAttackHit() {
    const std::string line = "bc_stop_nohit_o20s_" + RandString(0, 1);
    const float now = GetElapsedTime();
    if (now - m_last_attack_hit_time <= NO_ATTACK_HIT_CHECK_TIME) return;
    LoadPlay(line);
    // The remark is stored as if it were a hit, which spaces the next one at least another 20
    // seconds away.
    m_last_attack_hit_time = now;
}

// Chooses the standing to announce: own stock 1 against 2 is behind, and 2 against 2 is equal. An
// own stock of 0 also ends at the equal line. The line is always last in the chain, which
// CheckTimeCalls relies on for loading.
SoundDirector::Chain SoundDirector::TwentyFiveSecondsCall() const {
    const int own = AppBattleManager::GetControlTeamIndex();
    const int mine = GetMyStock();
    const int others = GetOtherMaxStock();
    const bool sudden_death = IsSuddenDeathRule();
    if (GetLeadTeamIndex() == own) return {"bc_time_25s_lead_00"};
    if (others != mine && mine != 0) {
        if (others < mine) return {};
        return {NameCall(ActiveCharaId(own)),
                (sudden_death ? "bc_time_25s_inferior_ex_" : "bc_time_25s_inferior_no_ex_") + RandString(0, 1)};
    }
    return {sudden_death ? "bc_time_25s_equal_ex_00" : "bc_time_25s_equal_no_ex_00"};
}

void SoundDirector::CheckTimeCalls() {
    const float remaining = GetRemainingTime();
    // Also keeps a battle without a limit silent, because its remaining time is never above 0.
    if (remaining <= 0) return;
    // Each mark raises its flag before speaking, so it is tried once even if the line is dropped.
    // BattleStart raises this one in advance for a battle of 60 seconds.
    if (!m_60sec_check && remaining < 60) {
        m_60sec_check = true;
        LoadPlay("bc_time_60s_" + RandString(0, 1));
    }
    if (!m_30sec_check && remaining < 30) {
        m_30sec_check = true;
        LoadPlay("bc_time_30s_" + RandString(0, 2));
    }
    if (!m_25sec_check && remaining < 25) {
        m_25sec_check = true;
        // This one waits for what is being said, since who leads matters most now.
        Chain call = TwentyFiveSecondsCall();
        // An empty chain means there is nothing to announce, and calling back() on it would be
        // undefined.
        if (!call.empty()) {
            ClipLoad(call.back());
            VoicePlayOrStock(std::move(call));
        }
    }
    if (!m_5sec_check && remaining < 5) {
        m_5sec_check = true;
        LoadPlay("bc_time_5s_" + RandString(0, 1));
    }
}

void SoundDirector::CheckExtendStage() {
    const float now = GetElapsedTime();
    // The call fits only between 5 and 6 seconds, both ends excluded, and the flag keeps the many
    // frames in that second from repeating it.
    if (m_extendstage_break_broadcast_flag || now <= EXTEND_CALL_FROM || now >= EXTEND_CALL_UNTIL) return;
    m_extendstage_break_broadcast_flag = true;
    LoadPlay("bc_gimmick_06");
}

void SoundDirector::CheckPinch() {
    const float now = GetElapsedTime();
    if (now - m_last_pinch_check_time < PINCH_CHECK_INTERVAL) return;
    if (GetTimeMax() > 0 && GetRemainingTime() < NO_PINCH_BEFORE_END) return;
    // The time is stored before the search, so the teams are looked through once per interval and
    // not every frame, even when nobody is in danger.
    m_last_pinch_check_time = now;
    std::vector<int> in_danger;
    for (int team = 0; team < TEAM_MAX; ++team) {
        const std::shared_ptr<AppCharacterBase> fighter = ActiveFighter(team);
        if (fighter && fighter->IsDanger() && !fighter->IsGameOver()) in_danger.push_back(team);
    }
    if (in_danger.empty()) return;
    // One endangered team is picked at random. Three candidates give an index from 0 to 2, and the
    // empty list has already returned, since its upper bound would be -1.
    const int team = in_danger[size_t(Rand(0, int(in_danger.size()) - 1))];
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    // A team on its last stock gets the "s0" lines. Without a team manager the plain ones are
    // used.
    const bool last_stock = teams && teams->GetTeamStock(team) == 1;
    PlayCall(NameCall(ActiveCharaId(team)), (last_stock ? "bc_pinch_s0_" : "bc_pinch_") + RandString(0, 3));
}

} // namespace Vexa
