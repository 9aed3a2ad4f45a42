#include <gtest/gtest.h>

#include "app/hierarchy/AppHierarchy.h"
#include "engine/render/Camera.h"
#include "support/FightTest.h"

namespace {

/// The player's Kairo and an idle Suri on the plaza, framed by the battle camera as the fight runs.
class FightFraming : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        Team(setting, 0, {.chara_1 = 2});
        Team(setting, 1, {.chara_1 = 6});
        EnterBattle();
        WaitForFight();
    }

    /// Where a point shows, from (0, 0) at the bottom left to (1, 1) at the top right.
    static Vector3 OnScreen(Vector3 world) { return AppHierarchy::GetBattleCamera()->WorldToViewportPoint(world); }
};

TEST_F(FightFraming, TheWatchedFighterStandsLargeAndARivalCloseByStaysInView) {
    const auto kairo = Fighter(0);
    const auto suri = Fighter(1);
    ASSERT_TRUE(kairo && suri);
    // How far apart they stand, and how tall the watched fighter shows up to its neck at the least: the camera comes
    // in close and pulls back only as far as it must to hold the rival.
    const struct {
        float apart;
        float height;
    } cases[] = {{2, 0.15f}, {8, 0.1f}, {11, 0.09f}};
    for (const auto [apart, height] : cases) {
        SCOPED_TRACE(apart);
        kairo->SetLocalPosition({-4, 0, 0}, true);
        suri->SetLocalPosition({-4 + apart, 0, 0}, true);
        Step(90); // the framing eases in

        const Vector3 feet = OnScreen(kairo->GetLocalPosition());
        const Vector3 head = OnScreen(kairo->GetBoneTransHead()->GetTransform()->GetPosition());
        EXPECT_GT(head.y - feet.y, height);
        for (const Vector3 at : {feet, head, OnScreen(suri->GetLocalPosition())}) {
            EXPECT_GT(at.x, 0.02f);
            EXPECT_LT(at.x, 0.98f);
            EXPECT_GT(at.y, 0.02f);
            EXPECT_LT(at.y, 0.85f) << "below the team panels";
        }
    }
}

} // namespace
