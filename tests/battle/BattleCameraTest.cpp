/*
 * Places fighters and projectiles by hand and compares the camera's aim, pull-back and pose with
 * figures worked out from the stage record. Battle answers the camera's questions from plain
 * fields; BattleCameraTest joins it to the engine camera of the running screen. CalcCameraPos
 * computes the framing, and Execution also moves the engine camera, provided it is switched on.
 * The previous aim and pull-back carry over from one framing to the next, so tests that loop over
 * cases reset the battle and the aim first.
 */
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "app/hierarchy/AppHierarchy.h"
#include "battle/camera/AppBattleCamera.h"
#include "battle/camera/AppBattleCameraView.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/vqSpeedRate.h"
#include "support/UiTest.h"

namespace {

using stCameraValue = AppBattleCamera::stCameraValue;
using eCameraExecute = AppBattleCamera::eCameraExecute;

// Also covers expected values that are written with a few decimals.
constexpr float NEAR = 1e-3f;

/// A battle of up to four fighters and a few projectiles, each placed by hand.
class Battle : public AppBattleCameraView {
public:
    // The two flags are independent: an out fighter is passed over when a team to watch is chosen,
    // a lost one is left out of the framing.
    struct Fighter {
        Vector3 position;
        bool out = false;
        bool lost = false; ///< Ringed out for long enough to leave the picture.
    };
    struct Bullet {
        Vector3 position;
        Vector2 half_size;
    };

    bool IsAudienceMode() const override { return audience; }
    int GetControlTeamIndex() const override { return control; }
    // An empty entry is a team without a fighter. The queries below must accept one, while a team
    // index outside 0 to 3 is not checked.
    bool HasActiveFighter(int team) const override { return fighters[team].has_value(); }
    bool IsFighterOut(int team) const override { return fighters[team] && fighters[team]->out; }
    bool IsNoCameraInAction(int team) const override { return fighters[team] && fighters[team]->lost; }
    Vector3 GetFighterPosition(int team) const override {
        return fighters[team] ? fighters[team]->position : Vector3{};
    }
    int GetBulletBufferNum() const override { return static_cast<int>(bullets.size()); }
    bool IsBulletInView(int slot) const override { return bullets[slot].has_value(); }
    // Corners run clockwise from the upper right. For a projectile at (10, 0) with half size (1,
    // 1), corner 0 is (11, 1) and corner 2 is (9, -1). The slot must be filled, so ask
    // IsBulletInView first.
    Vector3 GetBulletInViewRectCorner(int slot, int corner) const override {
        const Bullet& bullet = *bullets[slot];
        const std::array<Vector2, 4> signs{{{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};
        return bullet.position + Vector3{signs[corner].x * bullet.half_size.x, signs[corner].y * bullet.half_size.y, 0};
    }
    // Points into this object. Tests reset a battle by assigning a new one over it, which keeps
    // the address valid and changes the values behind it.
    const AppStage::stBattleCameraParam* GetStageCameraParam() const override { return &stage; }
    Rect GetFightArea() const override { return fight_area; }
    bool IsInStatusPanel(int team, Vector2 position) const override { return panels[team].Contains(position); }
    void CheckBattleArea() override { ++area_checks; }
    void UpdateHudImmediate() override { ++hud_updates; }

    bool audience = false;
    int control = 0;
    std::array<std::optional<Fighter>, 4> fighters;
    std::vector<std::optional<Bullet>> bullets = std::vector<std::optional<Bullet>>(20);
    AppStage::stBattleCameraParam stage;
    std::array<Rect, 4> panels{};
    Rect fight_area{0, 0, 1, 1};
    int area_checks = 0;
    int hud_updates = 0;
};

/// The battle camera of the running game's screen, on a 16:9 screen with the default stage record.
class BattleCameraTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(AppHierarchy::GetBattleCamera());
    }
    void TearDown() override {
        // Comes first, while the screen whose camera it uses still exists.
        camera->Dispose();
        UiTest::TearDown();
    }

    /// With the field of view that the default stage gives the engine camera.
    AppBattleCamera& Framed(bool immediate = true) {
        camera->Initialize();
        camera->GetCamera()->field_of_view = 20;
        camera->CalcCameraPos(immediate);
        return *camera;
    }

    // Half the height seen at a distance, with 10 degrees being half the field of view of 20.
    // Depths are negative, hence the absolute value: -105 gives 18.51. Half the width is 16/9 of
    // that.
    static float HalfHeightAt(float depth) { return std::tan(10 * DEG_TO_RAD) * std::abs(depth); }

    std::shared_ptr<Battle> battle = std::make_shared<Battle>();
    // Declared after battle because it is built from it, and members are initialized in order of
    // declaration.
    std::shared_ptr<AppBattleCamera> camera = Make<AppBattleCamera>(battle);
};

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, NEAR) << what;
    EXPECT_NEAR(actual.y, expected.y, NEAR) << what;
    EXPECT_NEAR(actual.z, expected.z, NEAR) << what;
}

} // namespace

TEST_F(BattleCameraTest, AnImmediateFramingAimsPullsBackAndKeepsInsideTheFrame) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, Battle::Fighter>> fighters;
        std::optional<Battle::Bullet> bullet;
        float div_dist;
        Vector3 aim; // where the camera looks, before its height offset
        float dist;  // pull-back
        float depth;
    };
    // Depth is -30 - 75 * pull-back throughout, here -81.46.
    const float lost_depth = -30 - 75 * 0.68611679f;
    // Pull-back is the spread around the aim divided by DIV_DIST, at most 1. A lone fighter at the
    // origin is 3 below the aim, so 3 / 40 = 0.075. A fighter 40 away gives more than 1 and is cut
    // to 1; the view is then 18.51 high on each side, and the frame's top at 20 presses the aim
    // from 3 down to 1.49. In the case of the lost fighter the frame holds the aim at about (9.5,
    // 5.6).
    const std::vector<Case> cases{
        {"the other fighter far away",
         {{0, {{0, 0, 0}}}, {1, {{40, 0, 0}}}},
         {},
         40,
         {0, 20 - HalfHeightAt(105), 0},
         1,
         -105},
        {"a lone fighter", {{0, {{0, 0, 0}}}}, {}, 40, {0, 3, 0}, 0.075f, -35.625f},
        {"a projectile in view",
         {{0, {{0, 0, 0}}}},
         Battle::Bullet{{10, 0, 0}, {1, 1}},
         40,
         {0, 3, 0},
         0.29974249f,
         -30 - 75 * 0.29974249f},
        {"no spread for a full pull-back", {{0, {{0, 0, 0}}}}, {}, 0, {0, 3, 0}, 0.08485281f, -30 - 75 * 0.08485281f},
        {"the watched fighter out of the picture",
         {{0, {{0, -40, 0}, false, true}}, {1, {{10, 2, 0}}}, {2, {{30, 25, 0}}}},
         {},
         40,
         {35 - HalfHeightAt(lost_depth) * 16 / 9, 20 - HalfHeightAt(lost_depth), 0},
         0.68611679f,
         lost_depth},
        {"nobody left in the picture", {{0, {{0, -40, 0}, false, true}}}, {}, 40, {0, 3, 0}, 0, -30},
    };
    for (const Case& c : cases) {
        *battle = Battle();
        battle->stage.DIV_DIST = c.div_dist;
        for (const auto& [team, fighter] : c.fighters) battle->fighters[team] = fighter;
        battle->bullets[3] = c.bullet;
        // The aim of the previous case would otherwise be the starting point of this one.
        camera->SetPrevAtPos({});
        const AppBattleCamera& framed = Framed();
        EXPECT_NEAR(framed.GetPrevDist(), c.dist, NEAR) << c.name;
        ExpectNear(framed.GetPrevAtPos(), c.aim, c.name);
        const stCameraValue pose = framed.GetCameraValue();
        ExpectNear(pose.LookAt, c.aim + Vector3{0, 1, 0}, c.name);
        // The camera stands higher the further it pulls back. For the lone fighter the rise is 2 +
        // 13 * 0.075 = 2.975, which puts it at 3 + 2.975 + 1 = 6.975, the height that later tests
        // expect.
        const float rise = 2 + 13 * c.dist;
        ExpectNear(pose.LookFrom, {c.aim.x, c.aim.y + rise + 1, c.depth}, c.name);
        EXPECT_EQ(pose.FieldOfView, 20) << c.name;
    }
}

TEST_F(BattleCameraTest, AViewLargerThanTheFrameIsHeldAtItsRightAndTopEdges) {
    // A frame rectangle is given by its centre and size, so this one reaches from -5 to 5.
    battle->stage.FRAME_RECT = {0, 0, 10, 10};
    battle->fighters[0] = Battle::Fighter{{-8, 0, 0}};
    // The view is 6.28 high and 11.17 wide on each side and cannot fit. Right and top win, which
    // puts the aim at about (-6.17, -1.28).
    const float half_height = HalfHeightAt(35.625f);
    ExpectNear(Framed().GetPrevAtPos(), {5 - half_height * 16 / 9, 5 - half_height, 0}, "aim");
}

TEST_F(BattleCameraTest, TheAimShowsAtTheMiddleOfTheFightAreaWhichStaysInsideTheFrame) {
    // The HUD leaves the lower left to the fight, or, for a left hand, the lower right.
    const Rect areas[] = {{0, 0, 0.8f, 0.7f}, {0.2f, 0, 0.8f, 0.7f}, {0, 0, 1, 1}};
    for (const Rect& area : areas) {
        SCOPED_TRACE(area.x);
        *battle = Battle();
        battle->fight_area = area;
        battle->fighters[0] = Battle::Fighter{{0, 0, 0}};
        battle->fighters[1] = Battle::Fighter{{6, 0, 0}};
        camera->SetPrevAtPos({});
        Framed();
        // Framed has already settled the aim; this step is needed to place the engine camera,
        // whose projection is checked next.
        camera->SetExecute(true);
        camera->Execution();
        const Ref<Camera> lens = camera->GetCamera();
        const Vector3 aim = camera->GetPrevAtPos() + Vector3{0, 1, 0};
        const Vector3 shown = lens->WorldToViewportPoint(aim);
        EXPECT_NEAR(shown.x, area.Center().x, NEAR);
        EXPECT_NEAR(shown.y, area.Center().y, NEAR);
    }

    // Near the frame's right edge the area's right edge, not the screen's, meets it.
    *battle = Battle();
    battle->fight_area = {0, 0, 0.8f, 0.7f};
    battle->stage.FRAME_RECT = {0, 0, 40, 40};
    battle->fighters[0] = Battle::Fighter{{19, 0, 0}};
    camera->SetPrevAtPos({});
    // The area is 0.8 of the screen wide and centred on the aim, so 0.8 of half the view, 8.93,
    // lies to its right. The aim stops at 20 - 8.93 = 11.07.
    const float half_width = HalfHeightAt(35.625f) * 16 / 9 * 0.8f;
    EXPECT_NEAR(Framed().GetPrevAtPos().x, 20 - half_width, NEAR);
}

TEST_F(BattleCameraTest, TheAimRisesToTheLowestFighterWhenEveryoneIsTooHighForThePictureToShow) {
    // Fully pulled back with the aim at its area's top (9), the picture shows up to 9 + 18.51 above the aim: a
    // fighter shows there while its middle, a unit above its feet, does.
    struct Case {
        const char* name;
        std::vector<std::pair<int, Battle::Fighter>> fighters;
        float aim_y;
    };
    // The limit is 27.51. A lowest fighter at 26 has its middle at 27 and still shows, so the aim
    // stays at 9; one at 28 or 30 does not, and the aim rises to its feet. A watched fighter below
    // the frame or out of the picture does not count as the lowest.
    const std::vector<Case> cases{
        {"both high above", {{0, {{0, 30, 0}}}, {1, {{4, 34, 0}}}}, 30},
        {"the watched one above the other", {{0, {{0, 40, 0}}}, {1, {{4, 28, 0}}}}, 28},
        {"one on the floor", {{0, {{0, 30, 0}}}, {1, {{4, 0, 0}}}}, 9},
        {"the lowest still in the picture", {{0, {{0, 26, 0}}}, {1, {{4, 34, 0}}}}, 9},
        {"the watched one falling below the frame", {{0, {{0, -30, 0}}}, {1, {{4, 30, 0}}}, {2, {{-4, 40, 0}}}}, 30},
        {"the watched one out of the picture",
         {{0, {{0, -40, 0}, false, true}}, {1, {{10, 30, 0}}}, {2, {{-10, 36, 0}}}},
         30},
    };
    for (const Case& c : cases) {
        *battle = Battle();
        battle->stage.FRAME_RECT = {0, 20, 70, 80}; // from -20 to 60, so that it holds nothing back here
        for (const auto& [team, fighter] : c.fighters) battle->fighters[team] = fighter;
        camera->SetPrevAtPos({});
        EXPECT_NEAR(Framed().GetPrevAtPos().y, c.aim_y, NEAR) << c.name;
    }
}

TEST_F(BattleCameraTest, TheAimAndThePullBackFollowBeyondTheirDeadZones) {
    battle->fighters[0] = Battle::Fighter{{0, 0, 0}};
    // The other fighter is 3 below the aim and sqrt(64 - 9) beside it, which makes the distance 8
    // and the pull-back 8 / 40 = 0.2.
    battle->fighters[1] = Battle::Fighter{{std::sqrt(8.0f * 8 - 9), 0, 0}}; // spread 8: pull-back 0.2
    Framed();
    ASSERT_NEAR(camera->GetPrevDist(), 0.2f, NEAR);

    struct Step {
        Vector3 watched;
        float other_spread;
        float dist;
        float aim_x;
    };
    // The aim ignores the first 1.5 and covers a tenth of the rest: (11.5 - 1.5) / 10 = 1, then 1
    // + (10.5 - 1.5) / 10 = 1.9. The pull-back ignores 0.05 and covers a fifth of the rest: from
    // 0.2 toward 32 / 40 = 0.8 it moves 0.2 * 0.55 to 0.31. In the first step 9.6 / 40 = 0.24 is
    // just 0.04 away, so nothing moves.
    const std::vector<Step> steps{
        {{1.4f, 0, 0}, 9.6f, 0.2f, 0},                             // both inside their margins
        {{11.5f, 0, 0}, 32, 0.2f + 0.2f * 0.55f, 1},               // 10 beyond the aim's margin: a tenth
        {{11.5f, 0, 0}, 32, 0.31f + 0.2f * (0.49f - 0.05f), 1.9f}, // and again from where they came
    };
    for (const Step& step : steps) {
        battle->fighters[0]->position = step.watched;
        const float other_y = 0;
        // The spread is measured from where the aim is heading, not from where the slowed aim is
        // now, so the other fighter is placed relative to that target.
        const Vector3 aim{std::min(step.watched.x, 20.0f), 3, 0};
        const float reach = std::sqrt(step.other_spread * step.other_spread - 9);
        battle->fighters[1]->position = {aim.x + reach, other_y, 0};
        camera->CalcCameraPos(false);
        EXPECT_NEAR(camera->GetPrevDist(), step.dist, NEAR);
        EXPECT_NEAR(camera->GetPrevAtPos().x, step.aim_x, NEAR);
        EXPECT_NEAR(camera->GetPrevAtPos().y, 3, NEAR);
    }

    // An immediate framing skips margins and slowing. At depth 90 half the view is 28.21 wide, so
    // the frame holds the aim at 6.79, short of the watched 11.5.
    camera->CalcCameraPos(true);
    EXPECT_NEAR(camera->GetPrevDist(), 0.8f, NEAR);
    EXPECT_NEAR(camera->GetPrevAtPos().x, 35 - HalfHeightAt(90) * 16 / 9, NEAR)
        << "on the target, then held by the frame";
}

// The rate is 16:9 divided by the screen's aspect: 4:3 gives 4/3, and a wider screen gives less
// than 1. A screen without a size gives 1 instead of a division by zero.
TEST_F(BattleCameraTest, ANarrowerScreenPullsBackFurther) {
    EXPECT_FLOAT_EQ(AppBattleCamera::CalcAdjustRate({1920, 1080}), 1);
    EXPECT_FLOAT_EQ(AppBattleCamera::CalcAdjustRate({1024, 768}), 4.0f / 3);
    EXPECT_FLOAT_EQ(AppBattleCamera::CalcAdjustRate({2520, 1080}), (16.0f / 9) / (21.0f / 9));
    EXPECT_FLOAT_EQ(AppBattleCamera::CalcAdjustRate({0, 0}), 1);
}

TEST_F(BattleCameraTest, TheWatchedTeamIsTheControlledOneUnlessItIsOutOrNobodyPlays) {
    for (int team = 0; team < 4; ++team) battle->fighters[team] = Battle::Fighter{{team * 5.0f, 0, 0}};
    battle->control = 1;
    // Asks for team 3, but the controlled team 1 is still in and takes precedence.
    camera->SetTargetTeam(3);
    EXPECT_EQ(Framed().GetTargetTeam(), 1);

    battle->fighters[1]->out = true;
    battle->fighters[3]->out = true;
    // The controlled team is out, so the request for 3 counts; 3 is out as well, and the search
    // wraps around to 0.
    camera->SetTargetTeam(3);
    camera->CalcCameraPos(true);
    EXPECT_EQ(camera->GetTargetTeam(), 0) << "after 3 comes 0";

    battle->audience = true;
    battle->fighters[1]->out = false;
    // The watched team 0 drops out in audience mode and the search goes on to 1, whose fighter
    // stands at 1 * 5.
    battle->fighters[0]->out = true;
    camera->CalcCameraPos(true);
    EXPECT_EQ(camera->GetTargetTeam(), 1);
    EXPECT_NEAR(camera->GetPrevAtPos().x, 5, NEAR);

    for (auto& fighter : battle->fighters) fighter->out = true;
    camera->CalcCameraPos(true);
    EXPECT_EQ(camera->GetTargetTeam(), 1) << "nobody qualifies: the watched team stays";
}

TEST_F(BattleCameraTest, ATouchOnAStatusPanelWatchesThatTeam) {
    for (int team = 0; team < 3; ++team) battle->fighters[team] = Battle::Fighter{};
    battle->fighters[2]->out = true;
    // At (75, 50) the four panels overlap, but team 2 is out and team 3 has no fighter, which
    // leaves 1 as the last that qualifies. At (180, 180) just those two are hit, so the choice
    // stays.
    battle->panels = {Rect{0, 0, 100, 100}, Rect{50, 0, 100, 100}, Rect{0, 0, 200, 200}, Rect{0, 0, 200, 200}};
    camera->Initialize();
    camera->InputTapStart(0, {75, 50}, false);
    EXPECT_EQ(camera->GetTargetTeam(), 1) << "overlapping panels: the last team wins";
    camera->InputTapStart(0, {10, 50}, false);
    EXPECT_EQ(camera->GetTargetTeam(), 0);
    camera->InputTapStart(0, {180, 180}, false);
    EXPECT_EQ(camera->GetTargetTeam(), 0) << "an out fighter and an empty team are not watched";
}

TEST_F(BattleCameraTest, TheFrameStepPlacesTheCameraAndBlendsTowardTheOutsidePose) {
    battle->fighters[0] = Battle::Fighter{{0, 0, 0}};
    camera->Initialize();
    const Ref<Camera> engine_camera = camera->GetCamera();
    ASSERT_NEAR(engine_camera->GetAspect(), 16.0f / 9, 1e-4f);
    const Ref<Transform> transform = camera->GetCameraTransform();
    // An arbitrary place, to show that a step of a camera that is switched off leaves it alone.
    transform->SetPosition({1, 2, 3});
    camera->Execution();
    ExpectNear(transform->GetPosition(), {1, 2, 3}, "switched off");

    camera->SetExecute(true);
    camera->Execution();
    ExpectNear(transform->GetPosition(), {0, 6.975f, -35.625f}, "framed");
    EXPECT_EQ(engine_camera->field_of_view, 20);

    // At a rate of 0.5 each value ends half way: x from 0 to 10 gives 5, the field of view from 20
    // to 40 gives 30, and the look-at depth from 0 to 10 gives 5.
    camera->SetOutSideCameraParam({.LookAt = {0, 4, 10}, .LookFrom = {10, 6.975f, -35.625f}, .FieldOfView = 40}, 0.5f);
    camera->SwitchCameraExecute(eCameraExecute::OutSide, true);
    camera->Execution();
    ExpectNear(transform->GetPosition(), {5, 6.975f, -35.625f}, "half way out");
    EXPECT_NEAR(engine_camera->field_of_view, 30, NEAR);
    ExpectNear(camera->GetCameraValue().LookAt, {0, 4, 5}, "the pose kept");
    // Blending from the last result would give 35 here. The framing is computed afresh in each
    // step, so a constant rate holds a constant pose.
    camera->Execution();
    EXPECT_NEAR(engine_camera->field_of_view, 30, NEAR) << "the blend starts from the framing, not from itself";

    camera->SwitchCameraExecute(eCameraExecute::Normal, false);
    camera->SwitchCameraExecute(eCameraExecute::OutSide, false);
    battle->fighters[0]->position = {10, 0, 0};
    // With both modes off the moved fighter does not move the camera, but the area check and the
    // HUD update still run once each.
    camera->ExecutionWithCheckBattleArea();
    ExpectNear(transform->GetPosition(), {5, 6.975f, -35.625f}, "no framing: the pose stays");
    EXPECT_EQ(battle->area_checks, 1);
    EXPECT_EQ(battle->hud_updates, 1);
}

TEST_F(BattleCameraTest, AShakeWaitsForItsDelayAndEndsByTakingBackItsLastOffset) {
    camera->Initialize();
    const Ref<Transform> transform = camera->GetCameraTransform();
    const Vector3 rest{0, 10, -50};
    transform->SetLocalPosition(rest);
    const float frame = vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Player);
    ASSERT_NEAR(frame, 1.0f / 30, 1e-6f);

    // Lasts 0.45 seconds with up to 0.3 on each axis, after a delay of 0.05, which is 1.5 frames
    // of 1/30 and so takes two.
    camera->SetCameraShake(0.45f, 0.3f, 0.3f, 0.05f, false);
    std::vector<int> moved_frames;
    for (int n = 1; n <= 20; ++n) {
        const Vector3 before = transform->GetLocalPosition();
        camera->ApplyCameraShake();
        const Vector3 now = transform->GetLocalPosition();
        if (now != before) moved_frames.push_back(n);
        // Each frame has to take back the offset before it. Offsets that piled up would leave this
        // range and miss the rest position at the end.
        EXPECT_LE(std::abs(now.x - rest.x), 0.3f + 1e-5f);
        EXPECT_LE(std::abs(now.y - rest.y), 0.3f + 1e-5f);
        EXPECT_EQ(now.z, rest.z);
    }
    // Two frames of delay, thirteen of shaking, one that takes the offset back.
    ASSERT_FALSE(moved_frames.empty());
    EXPECT_EQ(moved_frames.front(), 3);
    EXPECT_LE(moved_frames.back(), 16);
    ExpectNear(transform->GetLocalPosition(), rest, "after the shake");

    camera->SetCameraShake(0.45f, 0.3f, 0.3f, 0, true);
    // Six frames are 0.2 of the 0.45 seconds, by which time less than half of the power may be
    // left.
    for (int n = 0; n < 6; ++n) camera->ApplyCameraShake();
    EXPECT_LT(camera->GetShake().shake_power.x, 0.3f * 0.5f) << "an attenuating shake fades";

    camera->SetCameraShake(0, 0.3f, 0.3f, 0, false);
    // The fading shake was broken off with an offset still applied, so the rest position is set by
    // hand.
    transform->SetLocalPosition(rest);
    for (int n = 0; n < 5; ++n) camera->ApplyCameraShake();
    ExpectNear(transform->GetLocalPosition(), rest, "a shake of no time never runs");
}

TEST_F(BattleCameraTest, ASequenceZoomTakesOverTheFramingUntilItIsCancelled) {
    battle->fighters[0] = Battle::Fighter{{0, 0, 0}};
    camera->Initialize();
    camera->SetExecute(true);
    const Ref<Transform> bone = SceneObject::Create("bn_null")->GetTransform();
    bone->SetPosition({2, 0, 0});
    stSeqParam_CameraZoomIn param;
    // The pose is relative to the bone: with the bone at (2, 0, 0), LookAt (0, 1, 0) becomes (2,
    // 1, 0) and LookFrom (1, 1, -3) becomes (3, 1, -3).
    param.camera_value = {.LookAt = {0, 1, 0}, .LookFrom = {1, 1, -3}, .FieldOfView = 30};
    param.zoom_in_time = 0.5f;
    param.zoom_time = 1;
    param.zoom_out_time = 0.5f;
    camera->StartZoomIn(param, bone, bone, 7);
    // Zooming in takes 0.5 seconds, or 15 frames of 1/30. The sixteenth lies in the second of
    // holding that follows, where the pose is fully reached.
    for (int n = 0; n < 16; ++n) camera->Execution();
    const stCameraValue held = camera->GetCameraValue();
    ExpectNear(held.LookAt, {2, 1, 0}, "zoomed in");
    ExpectNear(held.LookFrom, {3, 1, -3}, "zoomed in");
    EXPECT_NEAR(camera->GetCamera()->field_of_view, 30, NEAR);

    // The cancel skips zooming out: the very next step must show the framing's own pose and field
    // of view, with nothing of the zoom left in them.
    camera->CancelZoomInImmediate();
    camera->Execution();
    ExpectNear(camera->GetCameraValue().LookAt, {0, 4, 0}, "back to the framing");
    EXPECT_EQ(camera->GetCamera()->field_of_view, 20) << "and to its width";
    ExpectNear(camera->GetCameraTransform()->GetPosition(), {0, 6.975f, -35.625f}, "back to the framing");
}
