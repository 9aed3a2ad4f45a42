/*
 * Checks that a battle production plays through, reports its end by callback, and holds that
 * callback back while it is paused or once it is disposed. The tests get their productions from
 * Build, which also records them in `made`, so TearDown can dispose them after the test body. In
 * between, the tests advance frames with Run or driver.WaitUntil and look at what the callbacks
 * have recorded.
 */
#include "battle/flow/hud/AppBattleProduction.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/SceneObject.h"
#include "support/UiTest.h"

namespace {

using eBattleMode = AppConst::eBattleMode;
using eBattleType = AppConst::eBattleType;

class BattleProductionTest : public UiTest {
protected:
    template <class Production>
    std::shared_ptr<Production> Build() {
        auto production = Make<Production>();
        production->Create();
        production->SetParent(AppHierarchy::GetTopMostMenuRootFullRangeTrans());
        made.push_back(production);
        return production;
    }

    void TearDown() override {
        // Disposal comes before the base fixture is torn down. A production that a test has
        // already disposed is disposed again here, so Dispose has to bear a second call.
        for (const auto& production : made) production->Dispose();
        UiTest::TearDown();
    }

    std::vector<std::shared_ptr<AppBattleProductionBase>> made;
};

TEST_F(BattleProductionTest, TheEndCallbackComesOnceAfterTheClipAndNeverInTheFrameOfTheStart) {
    const auto production = Build<AppStartProduction>();
    ASSERT_TRUE(production->GetObject());
    EXPECT_FALSE(production->GetObject()->IsActive());

    int ended = 0;
    production->Production(Bind(owner, [&] { ++ended; }));
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(production->GetObject()->IsActive());
    Run(2);
    EXPECT_EQ(ended, 0);
    driver.WaitUntil([&] { return ended > 0; }, "the end of the ready-go");
    // The wait above stops at the first callback. These extra frames give a second one time to
    // arrive, which is why `ended` is a counter here.
    Run(30);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(production->GetObject()->IsActive());
}

TEST_F(BattleProductionTest, APausedProductionDoesNotEndUntilItGoesOn) {
    const auto production = Build<AppSuddenDeathProduction>();
    std::vector<float> timings;
    bool ended = false;
    production->Production(Bind(owner, [&] { ended = true; }));
    production->SetSeqTiming(Bind(owner, [&](float time) { timings.push_back(time); }));
    Run(5);
    production->Hidden();
    Run(200);
    EXPECT_FALSE(ended);

    // Timings heard before the pause are dropped, so the checks below judge only the resumed part:
    // rising, and within 0 to 1.
    timings.clear();
    production->Show();
    driver.WaitUntil([&] { return ended; }, "the end of the sudden death");
    ASSERT_FALSE(timings.empty());
    EXPECT_TRUE(std::ranges::is_sorted(timings));
    EXPECT_GE(timings.front(), 0);
    EXPECT_LE(timings.back(), 1);
    const size_t heard = timings.size();
    Run(10);
    EXPECT_EQ(timings.size(), heard);
}

TEST_F(BattleProductionTest, OnlyABattleAgainstTheComputerTellsWinOrLose) {
    const struct {
        eBattleMode mode;
        eBattleType type;
        bool is_win;
        const char* clip;
    } cases[] = {
        {eBattleMode::Training, eBattleType::Single, false, AppEndProduction::PRODUCTION_LOSE},
        {eBattleMode::Training, eBattleType::Single, true, AppEndProduction::PRODUCTION_WIN},
        {eBattleMode::ChanpionShip, eBattleType::Single, true, AppEndProduction::PRODUCTION_WIN},
        {eBattleMode::Training, eBattleType::Multi, true, AppEndProduction::PRODUCTION_GAME_SET},
        {eBattleMode::RankStadium, eBattleType::Single, true, AppEndProduction::PRODUCTION_GAME_SET},
        {eBattleMode::Convention, eBattleType::Regular, false, AppEndProduction::PRODUCTION_GAME_SET},
    };
    // One production plays all the cases in turn, so each run is waited out before the next one
    // starts.
    const auto production = Build<AppEndProduction>();
    for (const auto& each : cases) {
        bool ended = false;
        production->Production(Bind(owner, [&] { ended = true; }), each.mode, each.type, each.is_win);
        EXPECT_EQ(production->GetAnimationName(), each.clip);
        driver.WaitUntil([&] { return ended; }, each.clip);
    }
}

TEST_F(BattleProductionTest, DisposingARunStopsItWithoutItsCallback) {
    const auto production = Build<AppStartProduction>();
    bool ended = false;
    production->Production(Bind(owner, [&] { ended = true; }));
    Run(3);
    production->Dispose();
    Run(120);
    EXPECT_FALSE(ended);
}

} // namespace
