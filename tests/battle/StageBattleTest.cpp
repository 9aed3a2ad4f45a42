#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "battle/fighter/AppCharacterBase.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "support/BattleTest.h"

using r0 = AppCharacterBase::r0;

namespace {

constexpr float ON_FLOOR = 0.05f;

/// Real fighters on the game's own stages.
class StageBattle : public BattleTest {
protected:
    /// Two fighters on the stage, without a time limit.
    void Start(int stage_id) {
        setting.m_StageID = stage_id;
        setting.m_Time = 0;
        Team(setting, 0, {.chara_1 = 2, .stock = 3});  // Kairo
        Team(setting, 1, {.chara_1 = 58, .stock = 3}); // Torvo
        StartBattle();
    }

    /// Steps until `done`, at most `patience` frames; the frames it took.
    int FramesUntil(const std::function<bool()>& done, int patience) {
        int frames = 0;
        while (!done() && frames < patience) {
            Step();
            ++frames;
        }
        return frames;
    }
};

} // namespace

TEST_F(StageBattle, AFighterStandsOnTheTiledFloorRingsOutAndRidesBack) {
    Start(101);
    const std::shared_ptr<AppCharacterBase> fighter = Fighter(0);
    ASSERT_TRUE(fighter);
    Step(60);
    EXPECT_TRUE(fighter->IsLanding());
    EXPECT_NEAR(fighter->GetLocalPosition().y, 0, ON_FLOOR) << "on the plaza's paving";
    EXPECT_NEAR(fighter->GetLocalPosition().x, -5.5f, 0.5f) << "where the stage starts its first team";

    // Thrown far beyond the left of the ring.
    fighter->SetLocalPosition({-40, 6, 0}, true);
    FramesUntil([&] { return fighter->IsRingOut(); }, 10);
    ASSERT_TRUE(fighter->IsRingOut());
    ASSERT_LT(FramesUntil([&] { return fighter->GetCurState() == r0::return_stage; }, 300), 300);
    EXPECT_EQ(AppBattleManager::GetTeamManager()->GetTeamStock(0), 2);

    // It rides down the first free return lane onto the floor.
    Step();
    const Vector3 riding = fighter->GetLocalPosition();
    EXPECT_NEAR(riding.x, 1.5f, 0.5f);
    EXPECT_GT(riding.y, 10);
    ASSERT_LT(FramesUntil([&] { return fighter->IsLanding() && fighter->GetCurState() != r0::return_stage; }, 900),
              900);
    EXPECT_NEAR(fighter->GetLocalPosition().y, 0, ON_FLOOR) << "back on the floor";
    EXPECT_LT(std::abs(fighter->GetLocalPosition().x), 7);
}

TEST_F(StageBattle, AFallingJettyQuakesAndThenDropsItsRider) {
    Start(103);
    const std::shared_ptr<AppCharacterBase> fighter = Fighter(0);
    ASSERT_TRUE(fighter);
    // On the left jetty, which falls at 45 s.
    fighter->SetLocalPosition({-5.5f, 0, 0}, true);
    const std::shared_ptr<AppStageObject> jetty = AppBattleManager::GetStageManager()->GetStageObject(0x10005);
    ASSERT_TRUE(jetty);
    const AppTimer* clock = AppBattleManager::GetStageManager()->GetStageClock();

    FramesUntil([&] { return clock->GetTime() > 42.1f; }, 1400);
    EXPECT_EQ(jetty->GetFallState(), AppStageObject::eFallState::Quake);
    EXPECT_TRUE(fighter->IsLanding()) << "it stands while the jetty quakes";
    EXPECT_NEAR(fighter->GetLocalPosition().y, 0, ON_FLOOR);

    FramesUntil([&] { return jetty->GetFallState() == AppStageObject::eFallState::Now; }, 120);
    ASSERT_EQ(jetty->GetFallState(), AppStageObject::eFallState::Now);
    Step(30);
    EXPECT_FALSE(fighter->IsLanding() && fighter->GetLocalPosition().y > -ON_FLOOR) << "the floor went from under it";
    EXPECT_LT(fighter->GetLocalPosition().y, -2);
    EXPECT_TRUE(Fighter(1)->IsLanding()) << "the other fighter stands on the pier";
}

namespace {

/// Four fighters on the pier, the computer playing three of them, with a seed of the test's.
class PierReturns : public StageBattle, public testing::WithParamInterface<int> {};

} // namespace

TEST_P(PierReturns, OnceAJettyHasFallenNoCarrierSetsAFighterDownOverIt) {
    setting.m_StageID = 103;
    setting.m_Time = 0;
    setting.m_RandomSeed = GetParam();
    for (const int team : {0, 1, 2, 3}) Team(setting, team, {.chara_1 = 2, .stock = 3, .cpu = team != 0});
    StartBattle();
    const std::shared_ptr<AppStageObject> jetty = AppBattleManager::GetStageManager()->GetStageObject(0x10005);
    ASSERT_TRUE(jetty && jetty->CheckGimmickType(AppStage::eGimmickType::Fall));
    ASSERT_LT(FramesUntil([&] { return jetty->GetFallState() == AppStageObject::eFallState::End; }, 60 * 30), 60 * 30);

    // All four go out at once, so that every lane is taken, the one that ends where the jetty stood too.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int team = 0; team < 4; ++team) Fighter(team)->SetLocalPosition({float(team) - 1.5f, -30, 0}, true);
        Step();
        std::array<bool, 4> returning{};
        std::array<bool, 4> back{};
        FramesUntil(
            [&] {
                for (int team = 0; team < 4; ++team) {
                    const std::shared_ptr<AppCharacterBase> fighter = Fighter(team);
                    if (back[size_t(team)]) continue;
                    if (fighter->GetCurState() == r0::return_stage) returning[size_t(team)] = true;
                    if (!returning[size_t(team)] || fighter->GetCurState() == r0::return_stage) continue;
                    if (fighter->IsLanding()) {
                        back[size_t(team)] = true;
                        EXPECT_TRUE(fighter->GetHitStageObj() && fighter->GetHitStageObj()->IsStandingFloor())
                            << team << " came down at x " << fighter->GetLocalPosition().x;
                    }
                    EXPECT_GT(fighter->GetLocalPosition().y, -1)
                        << team << " was let down into the water, at x " << fighter->GetLocalPosition().x;
                    if (fighter->GetLocalPosition().y < -1) back[size_t(team)] = true;
                }
                return std::ranges::all_of(back, [](bool each) { return each; });
            },
            30 * 20);
        EXPECT_TRUE(std::ranges::all_of(back, [](bool each) { return each; })) << "every fighter is back";
        Step(30);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PierReturns, testing::Values(1, 2, 3));
