#include <gtest/gtest.h>

#include "battle/core/AppBattleDeckSetData.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/team/AppPlayer.h"
#include "schema/AppDataConst.h"
#include "storage/user/AppUserDataUtil.h"
#include "support/BattleTest.h"

namespace {

using AppCpu::eLevel;
using AppDataConst::eAbleEnableFlg;

/// A computer Kairo who has unlocked nothing himself: what he may do comes from the condition table, by his
/// character type and his level.
class CpuConditionTest : public BattleTest, public testing::WithParamInterface<std::tuple<eLevel, int>> {};

TEST_P(CpuConditionTest, TheLevelsPatternOpensActionsToAComputerFighter) {
    const eLevel level = std::get<0>(GetParam());
    const int open_flags = std::get<1>(GetParam());
    Team(setting, 0, {.chara_1 = 6});
    Team(setting, 1, {.chara_1 = 2, .cpu = true, .level = level});
    for (int team = 0; team < 2; ++team) {
        auto deck = std::make_shared<AppBattleDeckSetData>();
        AppUserDataUtil::MakeCpuBattleDeckSetData(*deck, setting.m_TeamSetting[team].characterId_1);
        deck->m_btl_init_abl_flg = 0;
        setting.m_TeamSetting[team].deck_set_list[0] = deck;
    }
    StartBattle();
    const auto kairo = AppBattleManager::GetActivePlayer(1)->GetCharacter();
    const auto suri = AppBattleManager::GetActivePlayer(0)->GetCharacter();
    ASSERT_TRUE(kairo && suri);
    const auto opened = [&](eAbleEnableFlg action) { return ((open_flags >> ToInt(action)) & 1) != 0; };
    EXPECT_EQ(kairo->IsOpenStep(), opened(eAbleEnableFlg::Step));
    EXPECT_EQ(kairo->IsOpenAttackHard(), opened(eAbleEnableFlg::AttackHard));
    EXPECT_EQ(kairo->IsOpenAttackSp(), opened(eAbleEnableFlg::AttackSp));
    // The player's own fighter has only her own unlocks.
    EXPECT_FALSE(suri->IsOpenStep() || suri->IsOpenAttackHard() || suri->IsOpenAttackSp());
}

// Kairo is of the balanced type: nothing very easy, the step easy, the hard attack too at normal, all when hard.
INSTANTIATE_TEST_SUITE_P(Levels, CpuConditionTest,
                         testing::Values(std::tuple{eLevel::VeryEasy, 0}, std::tuple{eLevel::Easy, 1},
                                         std::tuple{eLevel::Normal, 3}, std::tuple{eLevel::Hard, 7}));

} // namespace
