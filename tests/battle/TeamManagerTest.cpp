/*
 * Checks how member and score values are packed into 32-bit words, and how the team manager keeps
 * scores, ranks, start slots, serials and HP. The packing tests compare static functions with
 * tables of expected bits; the others use a fresh manager with no battle setting. Argument order
 * differs between setters: score setters take the team first, stock and HP setters the value
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"

namespace {

using eRank = AppTeamManager::eRank;

// Member 0 fills the low 16 bits and member 1 the high 16. HP is kept in steps of 1/50 and SP in
// steps of 1/100, truncated: 1.01 HP is 50.5 steps and packs as 50. Negative values and NaN become
// 0, and 2000 HP, 100000 steps, stops at 65535.
TEST(FrameRecordPacking, TwoMembersShareAFieldInClampedSteps) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float member0;
        float member1;
        float scale;
        uint32_t packed;
    } cases[] = {
        {100, 20, AppPlayer::HP_SCALE, 5000u | 1000u << 16},      {1310, 0, AppPlayer::HP_SCALE, 65500u},
        {2000, 1311, AppPlayer::HP_SCALE, 65535u | 65535u << 16}, {-3, 1.01f, AppPlayer::HP_SCALE, 50u << 16},
        {nan, 655.35f, AppPlayer::SP_SCALE, 65534u << 16},        {0.019f, 7.5f, AppPlayer::SP_SCALE, 1u | 750u << 16},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(static_cast<uint32_t>(AppPlayer::PackMembers(each.member0, each.member1, each.scale)), each.packed)
            << each.member0 << ", " << each.member1;
    }
}

// The score has the low 24 bits and the stock the top 8, each clamped first. Unclamped, 0x1000000
// would put its bit into the stock's byte.
TEST(FrameRecordPacking, ScoreAndStockNeverSpillIntoEachOther) {
    const struct {
        int score;
        int stock;
        uint32_t packed;
    } cases[] = {{123, 2, 123u | 2u << 24},
                 {0xFFFFFF, 255, 0xFFFFFFu | 255u << 24},
                 {0x1000000, 1, 0xFFFFFFu | 1u << 24},
                 {-5, 300, 255u << 24},
                 {40, -1, 40u}};
    for (const auto& each : cases) {
        EXPECT_EQ(static_cast<uint32_t>(AppPlayer::PackScore(each.score, each.stock)), each.packed)
            << each.score << ", " << each.stock;
    }
}

TEST(FrameRecordPacking, OnlyThePeerStatesThatHurtAreForced) {
    for (int state = 0; state < 99; ++state) {
        const bool forced = (state >= 79 && state <= 85) || state == 89;
        EXPECT_EQ(AppPlayer::IsForceChgState(state), forced) << state;
    }
}

class TeamManager : public testing::Test {
protected:
    ~TeamManager() override { teams->Dispose(); }

    std::shared_ptr<AppTeamManager> teams = Make<AppTeamManager>();
};

// A rank is one more than the number of higher scores, so 10 behind two 20s is third and nobody is
// second.
TEST_F(TeamManager, EqualScoresShareTheBetterRank) {
    const int scores[] = {10, 20, 20, 0};
    for (int team = 0; team < 4; ++team) teams->SetTeamScore(team, scores[team]);
    teams->CalculateTeamScoreRank();
    const eRank ranks[] = {eRank::Third, eRank::First, eRank::First, eRank::Fourth};
    for (int team = 0; team < 4; ++team) EXPECT_EQ(teams->GetTeamScoreRank(team), ranks[team]) << team;
    EXPECT_EQ(teams->GetTeamScoreRank(4), eRank::None);
}

TEST_F(TeamManager, AddedScoreIsTimesTheRateTruncated) {
    teams->SetTeamScoreRate(0, 0.5f);
    teams->AddTeamScore(0, 3);
    EXPECT_EQ(teams->GetTeamScore(0), 1);
    EXPECT_EQ(teams->GetTeamScoreRank(0), eRank::First);
}

TEST_F(TeamManager, StartSlotsFollowTheSeedsPermutation) {
    // Without a battle setting all four slots count: 24 orders.
    EXPECT_EQ(teams->GetStageInitPos(2, 0), 2);
    EXPECT_EQ(teams->GetStageInitPos(0, 23), 3);
    // A negative seed counts by its magnitude; the smallest int has no positive counterpart, so it
    // is tried separately.
    EXPECT_EQ(teams->GetStageInitPos(1, -1), teams->GetStageInitPos(1, 1));
    EXPECT_EQ(teams->GetStageInitPos(3, std::numeric_limits<int>::min()), 3);
    EXPECT_EQ(teams->GetStageInitPos(5, 7), 5);
}

TEST_F(TeamManager, TheActionSerialWrapsAfterItsLastValue) {
    EXPECT_EQ(teams->GetNextActionCountID(3), 3 * 65536);
    // The serial is shared by the teams: team 3 took 0, this loop takes 1 to 65533, the next call
    // gets 65534, and team 1 starts again at 0.
    for (int i = 1; i < AppTeamManager::ACTIONCOUNT_UID_MAX - 1; ++i) teams->GetNextActionCountID(0);
    EXPECT_EQ(teams->GetNextActionCountID(0), 65534);
    EXPECT_EQ(teams->GetNextActionCountID(1), 65536);
}

TEST_F(TeamManager, BadIndexesAnswerDefaultsAndChangeNothing) {
    teams->SetPlayerHP(50, 0, 2);
    teams->SetTeamStock(3, -1);
    teams->AddActionCount(4, 0, AppTeamManager::eActionCount::UseItem);
    EXPECT_EQ(teams->GetPlayerHp(0, 2), 0);
    EXPECT_EQ(teams->GetTeamStock(-1), 0);
    EXPECT_EQ(teams->GetUIRefIndex(9), -1);
    EXPECT_EQ(teams->GetPlayer(0, -1), nullptr);
    EXPECT_EQ(teams->GetController(4), nullptr);
    EXPECT_NE(teams->GetController(3), nullptr);
    EXPECT_EQ(teams->GetTeamLoseTime(0), AppTeamManager::NOT_LOST_TIME);
}

TEST_F(TeamManager, HpNeverRisesAboveItsBaseMaximumButMayFallBelowZero) {
    teams->SetPlayerHPMax(100, 1, 0);
    teams->SetPlayerHP(90, 1, 0);
    teams->AddPlayerHP(30, 1, 0);
    EXPECT_EQ(teams->GetPlayerHp(1, 0), 100);
    // Counts from the capped 100, not from 120, hence -30.
    teams->AddPlayerHP(-130, 1, 0);
    EXPECT_EQ(teams->GetPlayerHp(1, 0), -30);
}

TEST_F(TeamManager, ADisqualificationHappensOnce) {
    EXPECT_FALSE(teams->IsDsq(2));
    teams->SetDsqCharactor(2);
    // A repeated call must leave the flag set, where a toggle would clear it.
    teams->SetDsqCharactor(2);
    EXPECT_TRUE(teams->IsDsq(2));
    teams->SetGiveup(2, true);
    EXPECT_TRUE(teams->IsGiveup(2));
}

} // namespace
