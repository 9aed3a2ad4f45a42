#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "battle/fighter/AppCharacterBase.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/tag/AppCharChangeObjectManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "storage/AppLocalSetting.h"
#include "support/BattleTest.h"
#include "support/FightTest.h"
#include "support/Roster.h"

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

namespace {

/// Four pairs on one of the game's stages, as the lobby starts them, with the tag-change spot on its own schedule and
/// nobody at the pad.
class ReturnLanes : public FightTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        FightTest::SetUp();
        AppLocalSetting::SetAutoMode(false);
        setting.m_StageID = GetParam();
        setting.m_Time = 0;
        for (const int team : {0, 1, 2, 3})
            Team(setting, team, {.chara_1 = Roster::KAIRO, .chara_2 = Roster::SURI, .stock = 3});
        EnterBattle();
        WaitForFight();
    }
};

} // namespace

// A carrier lets its rider down above the floor, and the rider drops the rest of the way. That drop, from any of the
// four lanes, must pass the tag-change spot by: a partner who has just come in through the spot would otherwise be
// swapped straight back out, and a fighter back from a ring-out would be swapped without its player asking.
TEST_P(ReturnLanes, NoCarrierDropsItsRiderIntoTheTagSpot) {
    const auto stage = AppBattleManager::GetStageManager();
    const auto spot = AppBattleManager::GetCharChgObjManager();
    ASSERT_TRUE(spot);
    vqList<AppBattleStageManager::stPoint> points;
    ASSERT_TRUE(stage->GetStagePoint(AppStage::ePointType::Char_Change, points));
    // Each round of the spot's order visits every point once.
    std::set<std::pair<float, float>> visited;
    for (int shown = 0; shown < points.GetCount(); ++shown) {
        ASSERT_TRUE(StepUntil([&] { return spot->IsEnableChg(); }, 30 * 30)) << "the spot came";
        const Vector3 at = spot->GetAppearObjectPos();
        visited.emplace(at.x, at.y);
        SCOPED_TRACE("the spot at " + std::to_string(at.x) + ", " + std::to_string(at.y));
        // All four at once, as a pick-up of the spot brings a partner in, so that every lane is taken.
        std::array<std::shared_ptr<AppPlayer>, 4> riders;
        for (int team = 0; team < 4; ++team) {
            riders[size_t(team)] = AppBattleManager::GetActivePlayer(team);
            Fighter(team)->ChgState(r0::return_stage, true);
        }
        std::array<bool, 4> riding{};
        std::array<bool, 4> back{};
        std::array<std::optional<Vector3>, 4> swapped_at;
        StepUntil(
            [&] {
                for (int team = 0; team < 4; ++team) {
                    const std::shared_ptr<AppCharacterBase> rider = riders[size_t(team)]->GetCharacter();
                    if (AppBattleManager::GetActivePlayer(team) != riders[size_t(team)] && !swapped_at[size_t(team)])
                        swapped_at[size_t(team)] = rider->GetLocalPosition();
                    if (rider->GetCurState() == r0::return_stage)
                        riding[size_t(team)] = true;
                    else if (riding[size_t(team)] && rider->IsLanding())
                        back[size_t(team)] = true;
                }
                return std::ranges::all_of(back, [](bool each) { return each; });
            },
            30 * 8);
        for (int team = 0; team < 4; ++team) {
            EXPECT_TRUE(back[size_t(team)]) << "team " << team << " came down";
            if (const std::optional<Vector3> where = swapped_at[size_t(team)]) {
                ADD_FAILURE() << "team " << team << " was swapped on its way down, at " << where->x << ", " << where->y;
            }
        }
        EXPECT_TRUE(spot->IsEnableChg()) << "the spot was up until all four had come down";
        // Back where they started, clear of the spot and of any floor that gives way later.
        for (int team = 0; team < 4; ++team) Fighter(team)->SetLocalPosition(stage->GetInitPos(team), true);
        ASSERT_TRUE(StepUntil([&] { return !spot->IsEnableChg(); }, 30 * 10));
    }
    EXPECT_EQ(visited.size(), size_t(points.GetCount())) << "the spot stood at every point";
}

INSTANTIATE_TEST_SUITE_P(EveryStage, ReturnLanes, testing::Values(101, 102, 103));
