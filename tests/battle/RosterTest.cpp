#include <gtest/gtest.h>

#include "battle/fighter/AppCharacterBase.h"
#include "battle/team/AppPlayer.h"
#include "support/BattleTest.h"

namespace {

/// The shipped fighters, four at a time on the first stage, as the master tables name them.
class Roster : public BattleTest {
protected:
    /// Every team's fighter has its model and stands on the floor once the entry is over.
    void ExpectAllStand(std::initializer_list<int> chara_ids) {
        int team = 0;
        for (const int id : chara_ids) {
            Team(setting, team, {.chara_1 = id, .cpu = team > 0});
            ++team;
        }
        setting.m_StageID = 101;
        StartBattle();
        Step(150);
        for (int index = 0; index < team; ++index) {
            const auto player = AppBattleManager::GetActivePlayer(index);
            ASSERT_TRUE(player) << "team " << index;
            const auto& fighter = player->GetCharacter();
            ASSERT_TRUE(fighter) << "team " << index;
            EXPECT_EQ(fighter->GetCharaId(), *(chara_ids.begin() + index));
            EXPECT_TRUE(fighter->IsLanding()) << "chara " << fighter->GetCharaId() << " stands on the floor";
            EXPECT_FALSE(fighter->IsRingOut());
        }
    }
};

TEST_F(Roster, TheFirstFourStandOnTheStage) {
    ExpectAllStand({2, 6, 10, 28});
}

TEST_F(Roster, TheOtherFourStandOnTheStage) {
    ExpectAllStand({31, 52, 58, 61});
}

} // namespace
