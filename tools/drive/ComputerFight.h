#pragma once

#include <memory>

#include "battle/core/AppBattleSetting.h"
#include "storage/user/AppUserDataUtil.h"

/// What the solo lobby would hand the battle if all four teams were the computer's: eight fighters with their cards, on
/// one stage with items, and no time limit. The same seed gives the same fight, for programs that measure or try it.
inline void SetUpComputerFight(AppBattleSetting& setting, int seed) {
    constexpr int STAGE = 101;
    constexpr int STOCK = 9;
    constexpr int ROSTER[AppBattleSetting::TEAM_MAX][AppBattleSetting::MEMBER_MAX] = {
        {2, 6}, {10, 28}, {31, 52}, {58, 61}};

    setting.Clear();
    setting.m_StageID = STAGE;
    setting.m_RandomSeed = seed;
    setting.m_ItemRateType = AppDataConst::eItemRule::Rule1;
    setting.m_Time = 0;
    setting.m_IsUseSuddenDeath = false;
    for (int index = 0; index < AppBattleSetting::TEAM_MAX; ++index) {
        AppBattleSetting::stTeamSetting& team = setting.m_TeamSetting[index];
        team.characterId_1 = ROSTER[index][0];
        team.characterId_2 = ROSTER[index][1];
        team.stock = STOCK;
        team.bcpu = true;
        team.cpu_level = AppCpu::eLevel::Hard;
        for (int member = 0; member < AppBattleSetting::MEMBER_MAX; ++member) {
            team.deck_set_list[member] = std::make_shared<AppBattleDeckSetData>();
            AppUserDataUtil::MakeCpuBattleDeckSetData(*team.deck_set_list[member], ROSTER[index][member]);
        }
    }
}
