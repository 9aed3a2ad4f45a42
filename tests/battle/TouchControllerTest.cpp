#include <gtest/gtest.h>

#include <cmath>

#include "app/hierarchy/AppHierarchy.h"
#include "battle/control/AppController.h"
#include "battle/flow/hud/AppBattleMenu.h"
#include "battle/flow/hud/AppMoveCircleUIController.h"
#include "framework/task/vqObjectTaskManager.h"
#include "support/UiTest.h"

namespace {

using eCommandID = AppBattleCommand::eCommandID;

/// The logical screen is 1080 high, and the touch area's normalized units run from 0 to 1 over its height.
constexpr float UNIT = 1080;

/// Away from the HUD's buttons, on the left of the screen.
constexpr Vector2 PAD_START{400, 500};

Vector2 Units(float x, float y) {
    return {x * UNIT, y * UNIT};
}

/// What the fighter would see of its controller in its pre-step.
struct Seen {
    bool pad = false;
    bool from_user = false;
    bool flick = false;
    bool jump = false;
    bool drop = false;
    bool step = false;
    bool double_tap = false;
    bool tap_start = false;
    bool tapping = false;
    bool charge_release = false;
    float charge = 0;
    Vector2 pad_vector;
};

/// Plays the battle's frame for one team: the controller's pre-step in the battle's place, then what the fighter
/// reads, and after the frame the controller's after-step and the HUD's clean-up.
class TeamFrame : public vqObjectTask {
public:
    static constexpr int BATTLE_PRIORITY = 20;

    TeamFrame(std::shared_ptr<AppController> controller, Ref<AppBattleMenu> hud)
        : m_controller(std::move(controller)), m_hud(hud) {}

    void OnConstructed() override { vqObjectTaskManager::GetInstance().RegistTask(this, BATTLE_PRIORITY); }

    void Execution() override {
        AppController& c = *m_controller;
        c.Execution();
        const auto& command = c.GetBattleCommand();
        seen.push_back({.pad = c.CheckInputPad(),
                        .from_user = c.CheckInputFromUser(),
                        .flick = c.CheckInputFlick(),
                        .jump = c.CheckInputPad_Jump(),
                        .drop = c.CheckInputPad_Drop(),
                        .step = c.CheckInputPad_Step(true),
                        .double_tap = command && command->IsDoubleTap(),
                        .tap_start = c.IsTapStart(),
                        .tapping = c.IsTapping(),
                        .charge_release = c.CheckChargeAttackButton(),
                        .charge = command ? command->GetLongPressTimeNormalize(eCommandID::A) : 0,
                        .pad_vector = c.GetInputPadVector()});
        if (runs_hud) m_hud->ExecutionOwnCharacter();
    }

    void PostExecution() override {
        m_controller->UpdateInput();
        if (m_hud) m_hud->ClearTrigger();
    }

    std::vector<Seen> seen;

    /// The HUD's own step comes after the battle's in the frame.
    bool runs_hud = false;

private:
    std::shared_ptr<AppController> m_controller;
    Ref<AppBattleMenu> m_hud;
};

/// The controlled team's controller under the battle HUD, with real touches on the screen.
class TouchControllerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        hud_object = Clone(Resources::Load<SceneObject>("Blueprints/Battle/BattleMenu"));
        AppHierarchy::RegistTopMostMenuSafe(hud_object, AppUIHelper::eRectTransformType::StretchFill, false);
        Run(1);
        hud = hud_object->FindChild("Hud")->GetComponent<AppBattleMenu>();
        hud->InitButtonEvent();
        hud->SetTargetController(controller, {.is_open_attack_hard = true});
        hud->SetupButtonsFromHandednessPosType();
        controller->CreateMockInput();
        frame = Make<TeamFrame>(controller, hud);
        Run(1);
    }

    void TearDown() override { frame->UnRegistFromManager(); }

    const Seen& Last() const { return frame->seen.back(); }

    /// Presses at `from` and moves by `step` in each of `moves` frames, keeping the finger down.
    void Pull(Vector2 from, Vector2 step, int moves) {
        driver.Down(from);
        for (int i = 1; i <= moves; ++i) driver.Move(from + step * float(i));
    }

    std::shared_ptr<AppController> controller = Make<AppController>(0);
    std::shared_ptr<TeamFrame> frame;
    Ref<SceneObject> hud_object;
    Ref<AppBattleMenu> hud;
};

TEST_F(TouchControllerTest, APadTouchPullsFromWhereItWentDownUntilItIsLifted) {
    frame->runs_hud = true;
    Pull(PAD_START, Units(0.01f, 0.02f), 3);
    EXPECT_TRUE(Last().pad && Last().from_user);
    EXPECT_NEAR(Last().pad_vector.x, 0.03f, 1e-5);
    EXPECT_NEAR(Last().pad_vector.y, 0.06f, 1e-5);
    EXPECT_NEAR(controller->GetTapPosition().x, PAD_START.x / UNIT, 1e-5);
    EXPECT_NEAR(Distance(controller->GetTapScreenPosition(), PAD_START), 0, 1e-3);
    // The first sample goes with the frame in which the touch went down, which moved nothing.
    ASSERT_TRUE(controller->GetContinuousInputVectorArray());
    EXPECT_EQ(controller->GetContinuousInputVectorArray()->size(), 3u);

    // Held still, the pad still counts as held in every frame, and the HUD's circle stands where the thumb went down.
    Run(3);
    EXPECT_TRUE(Last().pad);
    EXPECT_NEAR(Last().pad_vector.y, 0.06f, 1e-5);
    const Ref<AppMoveCircleUIController> circle = hud->m_move_circle;
    EXPECT_TRUE(circle->IsActive());
    EXPECT_NEAR(Distance(circle->GetWorldPosition().XY(), PAD_START), 0, 1e-2);
    const Vector3 stick = circle->m_stick->GetLocalPosition();
    EXPECT_NEAR(stick.Length(), AppMoveCircleUIController::ORIGINAL_MOVE_LENGTH * std::hypot(0.03f, 0.06f) / 0.092f,
                1e-2);
    Run(10);
    Screenshot("battle-touch-pad");

    // A second finger while the pad is held moves nothing.
    driver.Down(PAD_START + Units(0.3f, 0), 1);
    driver.Move(PAD_START + Units(0.3f, 0.2f), 1);
    EXPECT_NEAR(Last().pad_vector.y, 0.06f, 1e-5);
    driver.Up(1);

    driver.Up();
    EXPECT_FALSE(Last().pad);
    EXPECT_EQ(Last().pad_vector, Vector2{});
    EXPECT_FALSE(controller->GetContinuousInputVectorArray());
    EXPECT_FALSE(circle->IsActive());
}

TEST_F(TouchControllerTest, ThePadKeepsItsLastNineSamples) {
    Pull(PAD_START, Units(0, 0.001f), 12);
    const auto samples = controller->GetContinuousInputVectorArray();
    ASSERT_TRUE(samples);
    ASSERT_EQ(samples->size(), 9u);
    EXPECT_NEAR(samples->front().y - PAD_START.y / UNIT, 0.004f, 1e-5);
    EXPECT_NEAR(samples->back().y - PAD_START.y / UNIT, 0.012f, 1e-5);

    // Counts beyond the queue, either way, reach only as far as it does.
    const struct {
        int count;
        float end_to_start, start_to_end;
    } cases[] = {{2, 0.002f, 0.002f}, {8, 0.008f, 0.008f}, {20, 0.008f, 0.008f}, {0, 0, 0}, {-5, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(controller->GetContiuousInputVector_EndToStart(c.count).y, c.end_to_start, 1e-5) << c.count;
        EXPECT_NEAR(controller->GetContiuousInputVector_StartToEnd(c.count).y, c.start_to_end, 1e-5) << c.count;
    }
}

TEST_F(TouchControllerTest, ATouchNearTheNoPadCentreCancelsInsteadOfStartingThePad) {
    controller->SetNoPadArea({PAD_START.x / UNIT, PAD_START.y / UNIT, 0.25f});
    const struct {
        float distance;
        bool starts;
    } cases[] = {{0.2f, false}, {0.3f, true}};
    for (const auto& c : cases) {
        controller->ClearInputEvent();
        driver.Down(PAD_START + Units(0, c.distance));
        driver.Move(PAD_START + Units(0.02f, c.distance));
        EXPECT_EQ(Last().pad, c.starts) << c.distance;
        EXPECT_EQ(controller->GetInputEvent().flag->Check(AppController::eInputEventFlag::Cancel), !c.starts);
        driver.Up();
    }
}

TEST_F(TouchControllerTest, OnAVeryWideScreenOnlyATouchInTheSafeAreaStartsThePad) {
    const Vector2 beside{-40, 500};
    const struct {
        Vector2 screen;
        Vector2 touch;
        bool starts;
    } cases[] = {{{2436, 1125}, beside, false}, {{2436, 1125}, PAD_START, true}, {{1920, 1080}, beside, true}};
    for (const auto& c : cases) {
        AppUIHelper::CalculateAspectType(c.screen.x, c.screen.y);
        controller->InputTapStart(0, c.touch, false);
        controller->InputMove(0, c.touch + Units(0.02f, 0));
        EXPECT_EQ(controller->CheckInputPad(), c.starts) << c.screen.x << " " << c.touch.x;
        controller->InputTapEnd(0, c.touch);
        controller->UpdateInput();
    }
}

TEST_F(TouchControllerTest, TheAttackButtonsTouchNeverBecomesThePad) {
    controller->SetNoPadArea({});
    driver.Down(Driver::GetCenter(hud->m_button_a_obj));
    driver.Move(Driver::GetCenter(hud->m_button_a_obj) + Units(0.02f, 0.02f));
    EXPECT_TRUE(controller->GetBattleCommand()->IsOnA());
    EXPECT_FALSE(Last().pad);
    driver.Up();
}

TEST_F(TouchControllerTest, ASwitchedOffButtonOwnsNoTouchButTheButtonClusterStillStartsNoPad) {
    // As before the fight begins: the HUD hears no press on its buttons.
    hud->DisableCommandButtons();
    const auto cancelled = [&] {
        return controller->GetInputEvent().flag->Check(AppController::eInputEventFlag::Cancel);
    };
    const struct {
        std::string_view button;
        Ref<SceneObject> object;
        bool pad;
    } cases[] = {
        {"A", hud->m_button_a_obj, false}, {"J", hud->m_button_j_obj, false}, {"Auto", hud->m_button_auto_obj, true}};
    for (const auto& c : cases) {
        controller->ClearInputEvent();
        const Vector2 center = Driver::GetCenter(c.object);
        driver.Down(center);
        driver.Move(center + Units(0.02f, 0));
        EXPECT_EQ(Last().pad, c.pad) << c.button;
        EXPECT_EQ(cancelled(), !c.pad) << c.button << ": a touch in the buttons' circle cancels this frame's moves";
        driver.Up();
        // The second of two quick taps is a double tap, on a button as anywhere.
        driver.Down(center);
        EXPECT_TRUE(Last().double_tap) << c.button;
        driver.Up();
        Run(8);
    }
}

TEST_F(TouchControllerTest, TapsReportTheirFramesAndTheSecondQuickOneIsADoubleTap) {
    driver.Down(PAD_START);
    EXPECT_TRUE(Last().tap_start);
    EXPECT_FALSE(Last().double_tap);
    driver.Up();
    EXPECT_TRUE(Last().tapping);
    driver.Down(PAD_START);
    EXPECT_TRUE(Last().double_tap);
    Run(1);
    EXPECT_FALSE(Last().tap_start || Last().tapping || Last().double_tap);
    driver.Up();
}

TEST_F(TouchControllerTest, AQuickUpwardPullOverTheLastFourSamplesIsAJump) {
    const struct {
        Vector2 step;
        bool jump;
    } cases[] = {
        {{0, 0.02f}, true},      // 0.08 up, at least 70 % of a full pull
        {{0.06f, 0.02f}, false}, // more than 60 degrees from straight up
        {{0, 0.015f}, false},    // 0.06 up is too little
        {{0, -0.02f}, false},    // down
    };
    for (const auto& c : cases) {
        // Still at first, so that only the last four samples travel.
        driver.Down(PAD_START);
        Run(3);
        for (int i = 1; i <= 4; ++i) driver.Move(PAD_START + Units(c.step.x, c.step.y) * float(i));
        EXPECT_EQ(Last().jump, c.jump) << c.step.x << " " << c.step.y;
        driver.Up();
        Run(10);
    }
}

TEST_F(TouchControllerTest, AFlickDropsWithinAQuarterOfDownAndStepsToTheSide) {
    const struct {
        Vector2 dir;
        bool drop, step;
    } cases[] = {
        {{0.5f, -0.866f}, false, true}, // 30 degrees from down: too far for a drop, far enough from level for a step
        {{0.3f, -0.954f}, true, false}, {{-1, 0}, false, true},
        {{0.5f, 0.866f}, false, false}, // an upward step must stay within 30 degrees of level
        {{0.9f, 0.436f}, false, true},
    };
    for (const auto& c : cases) {
        driver.Drag(PAD_START, PAD_START + Units(c.dir.x, c.dir.y) * 0.2f, 3);
        const Seen& flicked = Last();
        EXPECT_TRUE(flicked.flick) << c.dir.x;
        EXPECT_EQ(flicked.drop, c.drop) << c.dir.x << " " << c.dir.y;
        EXPECT_EQ(flicked.step, c.step) << c.dir.x << " " << c.dir.y;
        EXPECT_NEAR(controller->GetInputFlickVector().Normalized().x, c.dir.x, 1e-3);
        Run(1);
        EXPECT_FALSE(Last().flick);
        Run(10);
    }

    // A touch that set off level and then flicks down steps by the way it set off, and drops by its flick.
    Pull(PAD_START, Units(0.03f, 0), 4);
    driver.Move(PAD_START + Units(0.12f, -0.15f));
    driver.Up();
    EXPECT_TRUE(Last().flick);
    EXPECT_TRUE(Last().step);
    EXPECT_TRUE(Last().drop);
}

TEST_F(TouchControllerTest, AHeldAttackChargesAndAFullChargeLetGoIsOneFrameOfRelease) {
    const Vector2 attack = Driver::GetCenter(hud->m_button_a_obj);
    driver.Down(attack);
    Run(8);
    EXPECT_NEAR(Last().charge, 0.5f, 1e-4);
    EXPECT_FALSE(controller->IsChargingA());
    Run(20);
    EXPECT_EQ(controller->GetTime_ChargeA(), AppController::fINPUT_CHARGE_A);
    EXPECT_TRUE(controller->IsChargingA());

    const size_t before = frame->seen.size();
    driver.Up();
    Run(5);
    int releases = 0;
    for (size_t i = before; i < frame->seen.size(); ++i) releases += frame->seen[i].charge_release;
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(Last().charge, 0);

    // Let go early, nothing.
    driver.Down(attack);
    Run(10);
    driver.Up();
    Run(3);
    EXPECT_EQ(frame->seen.back().charge, 0);
    for (size_t i = before + 6; i < frame->seen.size(); ++i) EXPECT_FALSE(frame->seen[i].charge_release);
}

TEST_F(TouchControllerTest, ARestrictedAttackNeverCharges) {
    controller->SetRestrictionCharging(eCommandID::A, true);
    driver.Down(Driver::GetCenter(hud->m_button_a_obj));
    Run(30);
    EXPECT_EQ(Last().charge, 0);
    driver.Up();
    Run(2);
    for (const Seen& seen : frame->seen) EXPECT_FALSE(seen.charge_release);
}

TEST_F(TouchControllerTest, TheComputerPullsThePadWithItsOwnTouchAndIsNoUser) {
    controller->InputTapStart(AppBattleCommand::CPU_TOUCH_ID, PAD_START, false);
    controller->InputMove(AppBattleCommand::CPU_TOUCH_ID, PAD_START + Units(AppController::fINPUTMOVE_MAX, 0));
    EXPECT_TRUE(controller->CheckInputPad());
    EXPECT_FALSE(controller->CheckInputFromUser());
    EXPECT_NEAR(controller->GetInputPadVector().x, AppController::fINPUTMOVE_MAX, 1e-5);
    frame->runs_hud = true;
    Run(1);
    EXPECT_FALSE(hud->m_move_circle->IsActive());

    // Its pad goes on being the pad: a finger now does not take it over.
    driver.Down(PAD_START + Units(0.1f, 0));
    driver.Move(PAD_START + Units(0.1f, 0.1f));
    EXPECT_NEAR(controller->GetInputPadVector().y, 0, 1e-5);
    driver.Up();
    controller->InputTapEnd(AppBattleCommand::CPU_TOUCH_ID, {});
    EXPECT_EQ(controller->GetInputPadVector(), Vector2{});
}

TEST_F(TouchControllerTest, WithoutItsInputOrItsCommandTheControllerHearsAndAnswersNothing) {
    controller->RemoveMockInput();
    Pull(PAD_START, Units(0, 0.05f), 3);
    EXPECT_FALSE(Last().pad);
    driver.Up();

    controller->CreateMockInput();
    controller->GetBattleCommand()->SetCommandOn(eCommandID::A);
    hud->SetTargetController(nullptr, {});
    controller->Dispose();
    EXPECT_FALSE(controller->GetBattleCommand());
    EXPECT_FALSE(controller->HasMockInput());
    EXPECT_FALSE(controller->CheckInputAttackButton(false) || controller->CheckInputPad() || controller->IsChargingA());
    EXPECT_EQ(controller->GetTime_ChargeA(), 0);
    Pull(PAD_START, Units(0, 0.05f), 3);
    EXPECT_FALSE(Last().pad);
    driver.Up();
}

TEST(AppController, ItsLimitsAreTheCosinesOfItsAngles) {
    AppController controller(2);
    EXPECT_EQ(controller.GetId(), 2);
    EXPECT_NEAR(controller.GetMoveCheckAngle(), 0.5f, 1e-6);
    EXPECT_NEAR(controller.GetFlickCheckAngle(), 0.4226f, 1e-4);
    EXPECT_EQ(controller.GetBattleCommand()->GetLongPressTimeMax(eCommandID::A), AppController::fINPUT_CHARGE_A);
    EXPECT_EQ(controller.GetBattleCommand()->GetLongPressTimeMax(eCommandID::J), 1.0f);
    controller.SetMoveCheckAngle(30);
    EXPECT_NEAR(controller.GetMoveCheckAngle(), 0.5f, 1e-6);
    controller.SetFlickCheckAngle(60);
    EXPECT_NEAR(controller.GetFlickCheckAngle(), 0.5f, 1e-6);
}

} // namespace
