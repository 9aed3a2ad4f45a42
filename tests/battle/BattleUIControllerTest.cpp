/*
 * Drives the battle HUD's controller through its static calls, with no battle running. Build
 * creates the controller and initialises its controls, which brings up the HUD and its task; after
 * that the tests compare the fight area, the clamping of positions, the give-up and exit flags and
 * the list of character icons with expected values. Positions are worked out from the top-most
 * canvas's full-range rectangle, so they don't depend on the screen's size. Settings that shape
 * the HUD, such as handedness, have to be stored before Build.
 */
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/hud/AppInvisibleObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/task/vqObjectTaskManager.h"
#include "storage/AppLocalDataContainer.h"
#include "storage/master/AppMasterCharaDataHelper.h"
#include "support/UiTest.h"

namespace {

using Controller = AppBattleUIController;
using stTeamSetting = AppBattleSetting::stTeamSetting;

/// The size of the HUD's fight area, as the theme gives it.
constexpr Vector2 FIGHT_AREA{1590, 760};

class BattleUIControllerTest : public UiTest {
protected:
    // The controller is shared static state, so it is dropped before the base fixture goes and the
    // next test starts without one.
    void TearDown() override {
        Controller::DeleteInstance();
        UiTest::TearDown();
    }

    static void Build() {
        Controller::CreateInstance();
        Controller::InitializeControlls(false);
    }

    /// The full-range root of the top-most canvas, which the area is cut from.
    static Rect FullRange() { return AppHierarchy::GetTopMostMenuRootFullRangeTrans()->GetRect(); }
};

// Build is left out on purpose: the static calls must cope with there being no controller. Queries
// answer false or null, even for points far off any screen, and the calls that would change
// something do nothing.
TEST_F(BattleUIControllerTest, WithoutABattleEveryQueryAnswersNoAndNothingMoves) {
    Controller::OnGiveUpSelect();
    Controller::OnSelectExitToResult();
    EXPECT_FALSE(Controller::IsSelectGiveUp());
    EXPECT_FALSE(Controller::IsSelectExitToResult());
    EXPECT_FALSE(Controller::IsMenuActive());
    EXPECT_FALSE(Controller::IsPressingButton());
    EXPECT_FALSE(Controller::IsAnalogPadShow());
    EXPECT_FALSE(Controller::JudgeOutBattleAreaFromWorldPosition({1000, 1000, 0}));
    EXPECT_FALSE(Controller::JudgeOutBattleAreaFromScreenPosition({5000, 5000, 0}, {5000, 5000, 0}));
    EXPECT_EQ(Controller::GetIconSprite(2), nullptr);
    EXPECT_EQ(Controller::GetBattleAreaRect(), nullptr);

    Vector3 position{5000, -5000, 7};
    Controller::CalclatePositionInBattleArea(position, {});
    // The position is passed by reference, so it must come back unchanged in all three components.
    EXPECT_EQ(position, (Vector3{5000, -5000, 7}));

    bool called = false;
    Controller::LoadIconSprite({}, Bind(owner, [&] { called = true; }));
    // Without a controller the callback is dropped, not called with an empty result. A caller
    // waiting on it would wait for good.
    EXPECT_FALSE(called);
}

TEST_F(BattleUIControllerTest, ANewControllerDropsTheOldOneWithItsHudAndTask) {
    // The baseline for the later counts, taken before any controller exists.
    const int tasks = vqObjectTaskManager::GetInstance().GetNowTaskCount();
    // A controller that never had its controls initialised must also be deletable.
    Controller::CreateInstance();
    Controller::DeleteInstance();
    EXPECT_FALSE(Controller::Exists());

    Build();
    // The count is read after a frame, once the new task has been taken in.
    Run(1);
    EXPECT_EQ(vqObjectTaskManager::GetInstance().GetNowTaskCount(), tasks + 1);
    const Ref<SceneObject> first_hud = Driver::Find("BattleMenu");
    ASSERT_TRUE(first_hud);
    Controller::Hidden();
    EXPECT_FALSE(first_hud->IsActive());
    Controller::Show();
    EXPECT_TRUE(first_hud->IsActive());

    // Creating again without initialising removes the old HUD and its task but adds none of its
    // own, so the count falls back to the baseline. The Ref to the old HUD reads as false once its
    // object is destroyed, which is given two frames.
    Controller::CreateInstance();
    Run(2);
    EXPECT_FALSE(first_hud);
    EXPECT_EQ(vqObjectTaskManager::GetInstance().GetNowTaskCount(), tasks);
}

TEST_F(BattleUIControllerTest, GivingUpAndLeavingHoldUntilTheHudIsBuiltAgain) {
    Build();
    EXPECT_FALSE(Controller::IsSelectGiveUp());
    EXPECT_FALSE(Controller::IsSelectExitToResult());

    Controller::OnGiveUpSelect();
    EXPECT_TRUE(Controller::IsSelectGiveUp());
    EXPECT_FALSE(Controller::IsSelectExitToResult());
    Controller::OnSelectExitToResult();
    // The frames show that both choices persist and are not signals that last a single frame.
    Run(3);
    EXPECT_TRUE(Controller::IsSelectGiveUp());
    EXPECT_TRUE(Controller::IsSelectExitToResult());

    Controller::InitializeControlls(false);
    EXPECT_FALSE(Controller::IsSelectGiveUp());
    EXPECT_FALSE(Controller::IsSelectExitToResult());
}

TEST_F(BattleUIControllerTest, TheAreaIsTheHudsFightAreaAndABoxIsOutOnlyWithBothCorners) {
    Build();
    const Rect full = FullRange();
    ASSERT_FALSE(full.IsEmpty());
    // The HUD leaves the lower left to the fight: right of it stand the buttons, above it the time and the panels.
    const Rect area{full.x, full.y, FIGHT_AREA.x, FIGHT_AREA.y};
    EXPECT_EQ(*Controller::GetBattleAreaRect(), area);

    const float left = area.x;
    const float right = area.Max().x;
    const float bottom = area.y;
    const float top = area.Max().y;
    // Only the two given corners are looked at, and a box is out when both lie outside. In the
    // left edge case one corner is 40 outside and the other 10 inside, so the box is still in. A
    // point exactly on the border counts as inside, which keeps the last case in although its
    // lower right corner is well out. Y grows upwards, so the upper left corner has the larger y.
    const struct {
        const char* what;
        Vector3 upper_left;
        Vector3 lower_right;
        bool out;
    } cases[] = {
        {"inside", {left + 10, top - 10, 0}, {left + 50, top - 60, 0}, false},
        {"over the left edge", {left - 40, top - 10, 0}, {left + 10, top - 60, 0}, false},
        {"under the time", {left + 10, top + 80, 0}, {left + 50, top + 20, 0}, true},
        {"below the screen", {left + 10, bottom - 10, 0}, {left + 50, bottom - 60, 0}, true},
        {"under the buttons", {right + 10, top - 10, 0}, {right + 50, top - 60, 0}, true},
        {"on the corners", {left, bottom, 0}, {right + 50, bottom - 60, 0}, false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(Controller::JudgeOutBattleAreaFromScreenPosition(each.upper_left, each.lower_right), each.out)
            << each.what;
    }
}

TEST_F(BattleUIControllerTest, ALeftHandGetsTheFightAreaOnTheOtherSideOfTheButtons) {
    // Stored before Build, since the HUD is laid out for the hand while it is built. The area then
    // ends at the right edge: in a range from 0 to 1920 it would start at 1920 - 1590 = 330.
    AppLocalDataContainer::GetInstance().SetHandednessPosType(ToInt(AppDataConst::eHandednessPosType::Left));
    Build();
    const Rect full = FullRange();
    EXPECT_EQ(*Controller::GetBattleAreaRect(),
              (Rect{full.Max().x - FIGHT_AREA.x, full.y, FIGHT_AREA.x, FIGHT_AREA.y}));
}

TEST_F(BattleUIControllerTest, ClampingKeepsIndicatorsInsideTheFightAreaClearOfTheTimeAndTheButtons) {
    Build();
    const Rect full = FullRange();
    const Rect area{full.x, full.y, FIGHT_AREA.x, FIGHT_AREA.y};
    const float left = area.x;
    const float right = area.Max().x;
    // Each axis is held between the area's minimum plus the extent and its maximum minus the
    // extent; z passes through, as the 3 in the first case shows. In the last two cases, counting
    // from the left edge, an extent of 1590 makes the lower bound 1590 and the upper 0. A position
    // at 0 is below the lower bound and lands on 1590, while one at 1600 is above the upper and
    // lands on 0.
    const struct {
        Vector3 position;
        Vector2 extends;
        Vector3 clamped;
    } cases[] = {
        {{left + 300, full.y + 200, 3}, {0, 0}, {left + 300, full.y + 200, 3}},
        {{full.Max().x + 500, full.Max().y, 0}, {0, 0}, {right, area.Max().y, 0}},
        {{left - 500, full.y - 500, 0}, {0, 0}, {left, full.y, 0}},
        {{right, full.y, 0}, {60, 40}, {right - 60, full.y + 40, 0}},
        // Extents wider than half the area: the bounds cross, and the lower one wins below, the upper one above.
        {{left, full.y + 100, 0}, {area.width, 0}, {left + area.width, full.y + 100, 0}},
        {{right + 10, full.y + 100, 0}, {area.width, 0}, {right - area.width, full.y + 100, 0}},
    };
    for (const auto& each : cases) {
        // Clamping writes into its argument, so it gets a copy and the table stays as it is.
        Vector3 position = each.position;
        Controller::CalclatePositionInBattleArea(position, each.extends);
        EXPECT_EQ(position, each.clamped) << each.position.x << ", " << each.position.y;
    }
}

TEST_F(BattleUIControllerTest, AnItemIndicatorsIconComesAndGoesWithItsCircle) {
    Build();
    const Ref<SceneObject> indicator = Clone(Resources::Load<SceneObject>("Blueprints/Battle/InvisibleItemIcon"));
    // The clone gets a frame before its component is used.
    Run(1);
    const Ref<AppItemInvisibleObjectComponent> item = indicator->GetComponent<AppItemInvisibleObjectComponent>();
    ASSERT_TRUE(item);
    item->SetItemType(7);
    const Ref<Image> icon = indicator->FindChild("Circle/Icon")->GetComponent<Image>();
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->IsEnabled()) << "hidden from the start, as an item in view";
    item->Show();
    EXPECT_TRUE(icon->IsEnabled());
    item->Hide();
    EXPECT_FALSE(icon->IsEnabled()) << "not left where the indicator stood";
}

TEST_F(BattleUIControllerTest, IconsAreTakenOncePerCharacterBeforeTheCallbackReturns) {
    Build();
    ASSERT_TRUE(AppMasterCharaDataHelper::Get(2));
    // With the master record of character 2 dropped, the load must still come up with its name.
    AppMasterCharaDataHelper::Delete(2);

    stTeamSetting kairo_and_suri;
    kairo_and_suri.characterId_1 = 2;
    kairo_and_suri.characterId_2 = 6;
    stTeamSetting kairo_alone;
    kairo_alone.characterId_1 = 2;
    stTeamSetting zephi;
    zephi.characterId_1 = 10;
    zephi.characterId_2 = 0;
    // Character 2 appears in two teams but is listed once, and names keep the order in which they
    // first appear. A second character of 0, or one left at its default, adds nothing.
    const stTeamSetting teams[] = {kairo_and_suri, kairo_alone, zephi};

    std::vector<std::string> heard;
    Controller::LoadIconSprite(teams, Bind(owner, [&] { heard = Controller::GetUseSpriteList(); }));
    // No frame runs between the load and this check, so the callback must have been called inside
    // LoadIconSprite, with the list already filled.
    EXPECT_EQ(heard, (std::vector<std::string>{"kairo", "suri", "zephi"}));
    EXPECT_EQ(Controller::GetIconSprite(-1), nullptr);
    EXPECT_EQ(Controller::GetIconSprite(0), nullptr);

    // No teams and an empty callback are both accepted, and the earlier list is cleared, not added
    // to.
    Controller::LoadIconSprite({}, {});
    EXPECT_TRUE(Controller::GetUseSpriteList().empty());
}

} // namespace
