/*
 * Resets the battle rules to their defaults and drops the team array on disposal; the constructor
 * runs the same reset, so a new setting is usable at once.
 */
#include "battle/core/AppBattleSetting.h"

#include "engine/Clock.h"

namespace {

constexpr int64_t TICKS_PER_MILLISECOND = 10'000;

/// The millisecond within the second on the device's clock.
int GetClockMillisecond() {
    // Whole milliseconds first, then the remainder: 12,345,678 ticks give 1234 ms, and 1234 % 1000
    // is 234.
    return static_cast<int>(Clock::GetUtcNow().Ticks() / TICKS_PER_MILLISECOND % 1000);
}

} // namespace

void AppBattleSetting::Clear() {
    m_Rule = eBattleRule::Stock_Score;
    m_Time = DEFAULT_TIME;
    m_TeamSetting = Array<stTeamSetting>(TEAM_MAX);
    for (int team = 0; team < TEAM_MAX; ++team) m_TeamSetting[team].player_name = std::to_string(team);
    m_StageID = 0;
    m_ItemRateType = AppDataConst::eItemRule::Rule1;
    m_IsUseGimmick = true;
    m_IsUseSuddenDeath = true;
    m_LifeRate = 1;
    m_battle_mode = AppConst::eBattleMode::Training;
    m_battle_type = AppConst::eBattleType::Single;
    // The seed therefore lies between 0 and 999.
    m_RandomSeed = GetClockMillisecond();
    m_bBroadCast = true;
    m_RankStadiumId = -1;
    m_CompeId = -1;
}

void AppBattleSetting::Dispose() {
    vqBase::Dispose();
    m_TeamSetting = nullptr;
}
