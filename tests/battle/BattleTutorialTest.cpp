/*
 * Runs battles with the tutorial progress set to unfinished, finished or first battle cleared, and
 * checks which tutorial battle comes of it and which rules it puts on HP, damage and stock. Begin
 * builds the HUD and the battle, starts the tutorial and hands it back; the tests then tap through
 * the pop-up and step frames until the effect shows. Progress has to be set before the battle
 * starts. One table at the end checks the area computed from two start positions and needs no
 * battle.
 */
#include <gtest/gtest.h>

#include "app/hierarchy/AppHierarchy.h"
#include "battle/camera/AppBattleCamera.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/hud/AppInvisibleObject.h"
#include "battle/tutorial/AppBattleTutorial.h"
#include "battle/tutorial/AppBattleTutorialUIPopup.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "support/BattleTest.h"
#include "support/Roster.h"

namespace {

using Tutorial = AppBattleTutorial;
using Controller = AppBattleUIController;

/// A tutorial battle of a player who has not finished the tutorial: the first tag's Pixa against a computer Kairo, as
/// the tutorial fights it, with the HUD, set up as the begin section sets it up.
class BattleTutorialTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        SetTutorialFinished(false);
        Team(setting, 0, {.chara_1 = Roster::PIXA});
        Team(setting, 1, {.chara_1 = Roster::KAIRO, .cpu = true, .level = AppCpu::eLevel::None});
        setting.m_StageID = 101;
        setting.m_Rule = AppBattleSetting::eBattleRule::StockOnly;
        setting.m_Time = 0;
    }

    // The controller is reached through static calls and would outlive the test, so it goes first,
    // while the base fixture still stands.
    void TearDown() override {
        Controller::DeleteInstance();
        BattleTest::TearDown();
    }

    // The controller is created and initialised before the battle starts, and the tutorial only
    // gets its execution set up once the battle exists. Returns null when the battle has no
    // tutorial, so callers assert on the result before using it.
    std::shared_ptr<Tutorial> Begin() {
        Controller::CreateInstance();
        Controller::InitializeControlls(false);
        StartBattle();
        const auto tutorial = AppBattleManager::GetTutorial();
        if (tutorial) tutorial->InitializeExecution();
        Step(2);
        return tutorial;
    }

    // Looks the path up below the pop-up's own object. Find() is dereferenced unchecked, so the
    // pop-up must exist by then.
    static Ref<SceneObject> PopupButton(std::string_view path) {
        return AppBattleTutorialUIPopup::Find()->GetSceneObject()->FindChild(path);
    }
};

TEST_F(BattleTutorialTest, AFinishedTutorialHasNoTutorialBattle) {
    // Overrides what SetUp stored, which works because the battle has not started yet.
    SetTutorialFinished(true);
    StartBattle();
    EXPECT_FALSE(AppBattleManager::GetTutorial());
    EXPECT_EQ(AppBattleManager::GetTutorialDmgDecreaseRate(), 1.0f);
}

TEST_F(BattleTutorialTest, TheFirstBattleWaitsForItsExplanationAndKeepsHpAboveNinetyPercent) {
    const auto tutorial = Begin();
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->GetCurrentBattleKey(), "tutorial.Battle1");
    EXPECT_EQ(tutorial->GetStep(), 0);
    EXPECT_TRUE(AppBattleManager::IsBattleBeginWait()) << "the opening waits for the pop-up";
    ASSERT_TRUE(AppBattleTutorialUIPopup::Find());
    EXPECT_TRUE(AppBattleTutorialUIPopup::Find()->IsShow());
    EXPECT_FALSE(AppBattleManager::IsTutrialDecreaseStock(1)) << "nobody loses stock in the first battle";
    EXPECT_FALSE(AppBattleManager::IsAllowed_AppearChangeObject());
    EXPECT_EQ(AppBattleManager::GetTutorialDmgDecreaseRate(), 1.2f);

    EXPECT_FLOAT_EQ(tutorial->GetHpLimitRate(), 0.9f);

    // The explanation has two pages, and only the last lets the player go.
    Tap(PopupButton("Window/Pager/Next"));
    EXPECT_TRUE(AppBattleManager::IsBattleBeginWait()) << "Back and Next only turn pages";
    Tap(PopupButton("Window/Exit"));
    Step(3);
    EXPECT_FALSE(AppBattleManager::IsBattleBeginWait());
    // The stored progress and the tutorial's step are separate: closing the explanation moves the
    // step from 0 to 1 and leaves the progress at 0.
    EXPECT_EQ(AppUserTutorialProgDataContainer::GetInstance().GetProgress("tutorial.Battle1"), 0);
    EXPECT_EQ(tutorial->GetStep(), 1) << "on to the first window, as the battle has started";
}

TEST_F(BattleTutorialTest, TheArrowOverTheRivalPointsDownFromAboveItsHead) {
    ASSERT_TRUE(Begin());
    // Both pages have to be tapped away first, or the battle stays in its opening wait.
    Tap(PopupButton("Window/Pager/Next"));
    Tap(PopupButton("Window/Exit"));
    const Ref<RectTransform> arrow = AppArrowPointer::GetInstance().arrowrect;
    ASSERT_TRUE(arrow);
    ASSERT_TRUE(StepUntil([&] { return arrow->GetSceneObject()->IsActiveInHierarchy(); }, 120));
    // The fight's camera, as the begin section lets it run.
    AppBattleManager::GetBattleCamera()->SetExecute(true);
    const auto me = Fighter(0);
    const auto rival = Fighter(1);
    // Where they start, and once the player has come up to the rival, as the window asks, when the camera frames the
    // two closest.
    for (const float apart : {0.0f, 1.2f}) {
        SCOPED_TRACE(apart);
        // On the first pass, with 0, both stay where the battle put them; on the second the player
        // is set 1.2 units from the rival on the negative x side.
        if (apart > 0) me->SetLocalPosition(rival->GetLocalPosition() - Vector3{apart, 0, 0}, true);
        Step(60); // the camera settles on the two

        const Ref<Camera> camera = AppHierarchy::GetBattleCamera();
        const Rect screen = camera->GetPixelRect();
        // The arrow is measured in screen pixels, while WorldToViewportPoint gives fractions of
        // the camera's view. The checks below therefore take the camera's origin off the arrow and
        // multiply the fractions by the camera's size: a head at 0.5 in a view 1000 wide is
        // compared at 500.
        const Rect drawn = Driver::GetScreenRect(arrow->GetSceneObject());
        const Vector3 head = camera->WorldToViewportPoint(rival->GetBoneTransHead()->GetTransform()->GetPosition());
        // The top of the rival's hair: the highest of its own meshes.
        float top = 0;
        for (const auto& mesh : rival->GetSceneObject()->GetComponentsInChildren<SkinnedMeshRenderer>()) {
            // Keeps only meshes directly under the fighter's object; those nested deeper don't
            // count towards its height.
            if (mesh->GetSceneObject()->GetParent() != rival->GetSceneObject()) continue;
            const Bounds part = mesh->GetBounds();
            top = std::max(top, camera->WorldToViewportPoint({part.Center().x, part.max.y, part.Center().z}).y);
        }
        // Over the rival, and clear above its hair.
        EXPECT_LT(drawn.x - screen.x, head.x * screen.width);
        // Together with the check before, this puts the head's x strictly between the arrow's left
        // and right edges. The arrow need not be centred on it.
        EXPECT_GT(drawn.x + drawn.width - screen.x, head.x * screen.width);
        // The arrow's lower edge has to clear the hair by more than 3% of the view's height, which
        // is 30 pixels in a view 1000 high.
        EXPECT_GT(drawn.y - screen.y, (top + 0.03f) * screen.height);
    }
    Screenshot("tutorial-arrow-over-the-rival");
}

TEST_F(BattleTutorialTest, AClearedFirstBattleMakesItTheSecondWithItsOwnRules) {
    // Posted before Begin, as the choice between the first and second battle has been made by the
    // time Begin returns.
    AppUserTutorialProgDataContainer::GetInstance().PostEndStatus("tutorial.Battle1",
                                                                  ToInt(AppDataConst::eTutorialDone::Cleared));
    const auto tutorial = Begin();
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->GetCurrentBattleKey(), "tutorial.Battle2");
    EXPECT_FALSE(AppBattleManager::IsBattleBeginWait());
    EXPECT_EQ(tutorial->GetHpLimitRate(), 0) << "no HP floor in the second battle";
    EXPECT_FALSE(AppBattleManager::IsTutrialDecreaseStock(1)) << "stock only from step 5, which is not in the table";
}

TEST(BattleTutorialArea, IsNarrowerTheFurtherApartTheStartsAre) {
    struct Case {
        Vector3 p1, p2;
        Rect area;
    };
    // The expected values follow one pattern. In x the area runs from the larger start minus 47 to
    // the smaller start plus 47, so starts at -5 and 5 give -42 to 42, a width of 84. In y it
    // grows instead, from the lower start minus 20 to the higher plus 20: -20 to 22. Starts 100
    // apart give 94 - 100 = -6, and that negative width is returned as it is, not clamped to 0.
    for (const Case& c : {
             Case{{0, 0, 0}, {0, 0, 0}, {-47, -20, 94, 40}},
             Case{{-5, 0, 0}, {5, 2, 0}, {-42, -20, 84, 42}},
             Case{{30, 0, 0}, {-70, 0, 0}, {-17, -20, -6, 40}},
         }) {
        const Rect area = Tutorial::CreateFrameOutRect(c.p1, c.p2, 47, 20);
        EXPECT_EQ(area.x, c.area.x);
        EXPECT_EQ(area.y, c.area.y);
        EXPECT_EQ(area.width, c.area.width);
        EXPECT_EQ(area.height, c.area.height);
    }
}

} // namespace
