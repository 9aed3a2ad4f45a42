/*
 * Checks the touch controls of the battle HUD from the finger down to the command that a fighter
 * reads. The fixture builds the HUD on the top-most canvas and ties it to a controller; touches on
 * its buttons then change that controller's command, which the tests query. EndFrame stands in for
 * the battle's post step and has to be called by hand, since without it the triggers and releases
 * of one frame would last into the next. The later tests go the other way: they set held times,
 * gauge rates and pulls directly and look at what the gauges, glows and stick show.
 */
#include <cmath>

#include "app/hierarchy/AppHierarchy.h"
#include "battle/control/AppController.h"
#include "battle/core/AppBattleCommand.h"
#include "battle/flow/hud/AppBattleMenu.h"
#include "battle/flow/hud/AppChargeButtonComponent.h"
#include "battle/flow/hud/AppEXButtonComponent.h"
#include "battle/flow/hud/AppMoveCircleUIController.h"
#include "effects/ui/AppUIParticleSystemComponent.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "storage/AppLocalDataContainer.h"
#include "support/UiTest.h"
#include "ui/text/AppGraphicStyleComponent.h"

namespace {

using eCommandID = AppBattleCommand::eCommandID;
using eChargeState = AppChargeButtonBaseComponent::eChargeState;
using stFighterInfo = AppChargeButtonBaseComponent::stFighterInfo;

// Has both the charged and the special attack, so neither button is held back by the fighter.
// Tests that need one of them missing make their own.
constexpr stFighterInfo FULL_FIGHTER{.is_open_attack_hard = true, .is_open_attack_sp = true};

/// The HUD on the top-most canvas, working the command of a controlled team.
class BattlePadTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Build();
    }

    // Kept apart from SetUp so that a test can build the HUD again after changing what is stored.
    // The new HUD gets the same controller, so `command` stays valid throughout.
    void Build() {
        hud_object = Clone(Resources::Load<SceneObject>("Blueprints/Battle/BattleMenu"));
        AppHierarchy::RegistTopMostMenuSafe(hud_object, AppUIHelper::eRectTransformType::StretchFill, false);
        Run(1);
        hud = hud_object->FindChild("Hud")->GetComponent<AppBattleMenu>();
        hud->InitButtonEvent();
        hud->SetTargetController(controller, FULL_FIGHTER);
        Run(1);
    }

    Vector2 CenterOf(Ref<SceneObject> object) const { return Driver::GetCenter(object); }

    /// What the battle's post step does at the end of every frame.
    void EndFrame() { hud->ClearTrigger(); }

    // Needs a finger on the screen: front() of an empty list is undefined.
    static int FirstTouchId() { return Input::GetTouches().front().finger_id; }

    /// The controlled team's, whose command charges A fully in 0.6 s.
    std::shared_ptr<AppController> controller = Make<AppController>(0);
    // Members are initialized in the order of their declaration, so this has to stay below
    // `controller`.
    std::shared_ptr<AppBattleCommand> command = controller->GetBattleCommand();
    Ref<SceneObject> hud_object;
    Ref<AppBattleMenu> hud;
};

TEST_F(BattlePadTest, ATapOnAttackTriggersForOneFrameHoldsAndReleasesForOneFrame) {
    driver.Down(CenterOf(hud->m_button_a_obj));
    const int touch_id = FirstTouchId();
    EXPECT_TRUE(command->IsTriggerA());
    EXPECT_TRUE(command->IsOnA());
    EXPECT_TRUE(command->IsUsingTouchID(touch_id));
    EXPECT_TRUE(hud->IsPressingButton());

    // The end of the frame drops the trigger and the touch id it came with, but not the hold,
    // which lasts until the finger lifts.
    EndFrame();
    EXPECT_FALSE(command->IsTriggerA());
    EXPECT_TRUE(command->IsOnA());
    EXPECT_FALSE(command->IsUsingTouchID(touch_id));

    Run(5);
    driver.Up();
    // The release shows once a frame has run after the finger lifts, and it too is gone after the
    // next EndFrame.
    Run(1);
    EXPECT_TRUE(command->IsReleaseA());
    EXPECT_FALSE(command->IsOnA());
    EXPECT_FALSE(hud->IsPressingButton());
    EndFrame();
    EXPECT_FALSE(command->IsReleaseA());
    EXPECT_FALSE(command->IsTriggerAnithing() || command->IsOnAnithing() || command->IsReleaseAnithing());
}

TEST_F(BattlePadTest, AFingerThatSlidesOffEndsTheHoldWithoutARelease) {
    driver.Down(CenterOf(hud->m_button_a_obj));
    EndFrame();
    // The finger leaves the button while still down, which ends the hold. It then lifts over
    // another place, so the button has no release to report.
    driver.Move({960, 540});
    driver.Up();
    Run(2);
    EXPECT_FALSE(command->IsOnA());
    EXPECT_FALSE(command->IsReleaseA());
    EXPECT_FALSE(hud->IsPressingButton());
}

TEST_F(BattlePadTest, AttackAndJumpAreHeldAtOnceByTwoFingers) {
    // Each finger needs an id of its own, which the driver's Down doesn't take, so the touches are
    // injected by number.
    InjectEvent::FingerDown(0, CenterOf(hud->m_button_a_obj));
    Run(1);
    // Clears the trigger of the attack before the second finger lands, so that only the jump's is
    // new in the checks below.
    EndFrame();
    InjectEvent::FingerDown(1, CenterOf(hud->m_button_j_obj));
    Run(1);
    EXPECT_TRUE(command->IsOnA());
    EXPECT_TRUE(command->IsOnJ());
    EXPECT_TRUE(command->IsTriggerJ());
    EXPECT_FALSE(command->IsTriggerA());

    // The second finger lifts first: its release must not end the hold of the other button.
    InjectEvent::FingerUp(1, CenterOf(hud->m_button_j_obj));
    Run(1);
    EXPECT_TRUE(command->IsReleaseJ());
    EXPECT_TRUE(command->IsOnA());
    InjectEvent::FingerUp(0, CenterOf(hud->m_button_a_obj));
    Run(1);
    EXPECT_TRUE(command->IsReleaseA());
}

TEST_F(BattlePadTest, DisablingTheButtonsKeepsTheCommandWhileTheTutorialSwitchClearsIt) {
    driver.Down(CenterOf(hud->m_button_j_obj));
    hud->DisableCommandButtons();
    // Disabling stops new presses only; the finger that is already down keeps its hold.
    EXPECT_TRUE(command->IsOnJ());
    // The finger is still on the jump button here, so it is the switch that empties the command
    // and not a release.
    hud->SwitchEnableCommandButtons(false, false, false, false, true);
    EXPECT_FALSE(command->IsOnAnithing() || command->IsTriggerAnithing());
    driver.Up();

    // A disabled button gives no command, and shows half transparent.
    Tap(hud->m_button_a_obj);
    EXPECT_FALSE(command->IsOnAnithing() || command->IsTriggerAnithing() || command->IsReleaseAnithing());
    EXPECT_FLOAT_EQ(hud->m_button_a_obj->GetComponent<Image>()->color.a, 0.5f);

    hud->EnableCommandButtons();
    EXPECT_FLOAT_EQ(hud->m_button_a_obj->GetComponent<Image>()->color.a, 1);
    driver.Down(CenterOf(hud->m_button_a_obj));
    EXPECT_TRUE(command->IsTriggerA());
    driver.Up();
}

TEST_F(BattlePadTest, TheMenuButtonCountsAsHeldOnlyWhileEnabled) {
    hud->DisableMenuButton();
    // A press on the disabled button is not counted, so the finger has to lift and come down again
    // once the button is enabled.
    driver.Down(CenterOf(hud->m_button_menu_obj));
    EXPECT_FALSE(hud->IsPressingMenuButton());
    driver.Up();
    Run(2);

    hud->EnableMenuButton();
    driver.Down(CenterOf(hud->m_button_menu_obj));
    EXPECT_TRUE(hud->IsPressingMenuButton());
    // The menu button counts among the pressed buttons of the HUD but gives the fighter no
    // command.
    EXPECT_TRUE(hud->IsPressingButton());
    EXPECT_FALSE(command->IsOnAnithing());
}

TEST_F(BattlePadTest, ALeftHandGetsTheButtonsMirroredAndTheNoPadCircleFollowsAttack) {
    hud->SetupButtonsFromHandednessPosType();
    // The right-handed figures are read first, because the HUD they come from is destroyed before
    // the left-handed one is built.
    const Vector3 right = hud->GetNoPadArea();
    const Vector2 right_a = RectTransform::Of(hud->m_button_a_obj)->GetAnchoredPosition();

    // Build overwrites `hud_object`, so the old HUD has to go first, or it would stay on the
    // canvas with nothing here pointing to it.
    Destroy(hud_object);
    AppLocalDataContainer::GetInstance().SetHandednessPosType(ToInt(AppDataConst::eHandednessPosType::Left));
    Build();
    hud->SetupButtonsFromHandednessPosType();
    Run(1);
    const Vector3 left = hud->GetNoPadArea();

    // The three command buttons and the menu button hang from the left edge, x 0, and the auto
    // button from the right one, x 1. Equal minimum and maximum anchors tie a button to a single
    // point.
    const struct {
        Ref<SceneObject> button;
        Vector2 anchor;
    } cases[] = {{hud->m_button_a_obj, {0, 0}},
                 {hud->m_button_j_obj, {0, 0}},
                 {hud->m_button_ex_obj, {0, 0}},
                 {hud->m_button_menu_obj, {0, 1}},
                 {hud->m_button_auto_obj, {1, 1}}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.button->GetName());
        EXPECT_EQ(RectTransform::Of(each.button)->GetAnchorMin(), each.anchor);
        EXPECT_EQ(RectTransform::Of(each.button)->GetAnchorMax(), each.anchor);
    }
    // With the anchor on the opposite edge, the negated x keeps the same distance from that edge;
    // the height stays as it was.
    EXPECT_EQ(RectTransform::Of(hud->m_button_a_obj)->GetAnchoredPosition(), (Vector2{-right_a.x, right_a.y}));

    // The circle lies on the attack button, on its side of the screen, as large as the cluster is wide.
    EXPECT_GT(right.x, 1.0f);
    EXPECT_LT(left.x, 0.8f);
    EXPECT_NEAR(left.y, right.y, 1e-4f);
    EXPECT_NEAR(left.z, right.z, 1e-4f);
    // CalculateNormalizedPosition changes its argument in place, so the centres are copied into
    // variables first.
    Vector2 a = CenterOf(hud->m_button_a_obj);
    Vector2 j = CenterOf(hud->m_button_j_obj);
    AppUIHelper::CalculateNormalizedPosition(a);
    AppUIHelper::CalculateNormalizedPosition(j);
    EXPECT_NEAR(left.x, a.x, 1e-4f);
    // The size is 1.4 times the distance between the attack and jump buttons: if they were 0.2
    // apart, it would be 0.28.
    EXPECT_NEAR(left.z, (a - j).Length() * 1.4f, 1e-4f);
}

TEST_F(BattlePadTest, TheAttackGaugeFillsWithTheHoldAndGlowsOnlyWhenExactlyFull) {
    const Ref<AppChargeButtonComponent> a = hud->GetButtonA();
    const Ref<AppImageStyleComponent> style = a->Gauge->GetSceneObject()->GetComponent<AppImageStyleComponent>();
    a->SetVisible(true);
    Run(1);
    // The loop glow stands behind the button, in the layer of the glows.
    ASSERT_TRUE(a->ChargeLoopEffect.m_back_effect);
    EXPECT_EQ(a->ChargeLoopEffect.m_back_effect->GetSceneObject()->GetParent(), a->GetEffectLayer());
    const Ref<AppUIParticleSystemComponent> glow =
        a->ChargeLoopEffect.m_back_effect->GetSceneObject()->GetComponentInChildren<AppUIParticleSystemComponent>();
    ASSERT_TRUE(glow);
    // The order of the steps matters, since the state depends on the one before. A full charge
    // takes 0.6 s, so 0.3 s fills half, and 0.5994 s, at 0.999, is not full yet. Falling to 0.54 s
    // after being full gives Lost, while a partial charge that was never full stays at None.
    // Reaching 0.6 s again after the reset to 0 starts the glow anew.
    const struct {
        float held;
        float fill;
        eChargeState state;
        int color_style;
    } steps[] = {{0.3f, 0.5f, eChargeState::None, 1},  {0.5994f, 0.999f, eChargeState::None, 1},
                 {0.6f, 1, eChargeState::MaxLoop, 0},  {0.6f, 1, eChargeState::MaxLoop, 0},
                 {0.54f, 0.9f, eChargeState::Lost, 1}, {0, 0, eChargeState::None, 1},
                 {0.6f, 1, eChargeState::MaxLoop, 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.held);
        // No button is pressed: the held time goes straight into the command, and the next call
        // carries it over to the gauge.
        command->SetLongPressTime(eCommandID::A, step.held);
        hud->ExecutionOwnCharacter();
        EXPECT_NEAR(a->Gauge->GetFill(), step.fill, 1e-4f);
        EXPECT_EQ(a->GetChargeState(), step.state);
        EXPECT_EQ(a->Gauge->color, style->GetColorList()[static_cast<size_t>(step.color_style)]);
        // The glow still plays in the Lost state and stops only when the state is back at None.
        EXPECT_EQ(glow->IsPlaying(), step.state != eChargeState::None);
    }

    // Hidden while full, it starts over.
    a->SetVisible(false);
    // The command still holds 0.6 s at this point, so it is the hiding that resets the state.
    EXPECT_EQ(a->GetChargeState(), eChargeState::None);
    EXPECT_FALSE(hud->m_button_a_obj->IsActive());
    a->SetVisible(true);

    // A fighter that cannot charge shows no gauge and never glows.
    hud->SetTargetController(controller, {.is_open_attack_hard = false, .is_open_attack_sp = true});
    // The held time is still that of a full charge. Only the fighter's missing charged attack
    // keeps the gauge hidden and the state at None.
    hud->ExecutionOwnCharacter();
    EXPECT_FALSE(a->IsGaugeVisible());
    EXPECT_FALSE(a->GaugeParent->IsActive());
    EXPECT_EQ(a->GetChargeState(), eChargeState::None);
}

TEST_F(BattlePadTest, TheSpecialCoverShrinksAsItRechargesAndAFighterWithoutOneNeverShowsIt) {
    const Ref<AppEXButtonComponent> ex = hud->GetButtonEX();
    // The gauge shows what is still missing: the cover is 1 minus the rate, so a quarter recharged
    // leaves 0.75 covered.
    for (const auto [rate, cover] : {std::pair{0.0f, 1.0f}, {0.25f, 0.75f}, {1.0f, 0.0f}}) {
        ex->SetGaugeRate(rate);
        EXPECT_FLOAT_EQ(ex->Gauge->GetFill(), cover);
    }
    // Relies on the rate of 1 that the loop set last: a full recharge puts the button into its
    // glowing state.
    ex->Execution(FULL_FIGHTER);
    EXPECT_EQ(ex->GetChargeState(), eChargeState::MaxLoop);

    const stFighterInfo without{.is_open_attack_hard = true, .is_open_attack_sp = false};
    ex->Execution(without);
    EXPECT_FALSE(hud->m_button_ex_obj->IsActive());
    // The fighter without a special attack has the last word: asking for the button to be shown
    // doesn't bring it back.
    ex->SetVisible(true);
    EXPECT_FALSE(hud->m_button_ex_obj->IsActive());

    // The hiding isn't final: once the fighter has a special attack, the same button and its
    // effect layer appear again.
    ex->Execution(FULL_FIGHTER);
    EXPECT_TRUE(hud->m_button_ex_obj->IsActive());
    EXPECT_TRUE(ex->GetEffectLayer()->IsActive());
}

TEST_F(BattlePadTest, ThePadStickFollowsThePullUpToItsRim) {
    const Ref<AppMoveCircleUIController> circle = hud->m_move_circle;
    const Vector2 tap = Driver::GetCenter(hud->m_button_a_obj);
    // The stick moves 75 units for a pull of 0.092 and in proportion below that: 0.046 gives 37.5.
    // A pull of 0.2 is held at the rim, 75. The slanted pull (0.03, 0.04) is 0.05 long and points
    // along (0.6, 0.8), so the stick goes about 40.8 units out, to about (24.5, 32.6).
    const struct {
        Vector2 pull;
        Vector2 stick;
    } cases[] = {{{0.046f, 0}, {37.5f, 0}},
                 {{0.2f, 0}, {75, 0}},
                 {{0, -0.092f}, {0, -75}},
                 {{0.03f, 0.04f}, {0.6f * 75 * 0.05f / 0.092f, 0.8f * 75 * 0.05f / 0.092f}},
                 {{0, 0}, {0, 0}}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.pull.x + each.pull.y);
        circle->UpdatePosition(tap, each.pull);
        // Holds for the zero pull as well: a thumb that rests without pulling still shows the
        // circle, with the stick in its middle.
        EXPECT_TRUE(circle->IsActive());
        const Vector3 stick = circle->m_stick->GetLocalPosition();
        EXPECT_NEAR(stick.x, each.stick.x, 1e-3f);
        EXPECT_NEAR(stick.y, each.stick.y, 1e-3f);
    }
    EXPECT_EQ(circle->GetBaseSize(), (Vector2{300, 300}));

    // A thumb on the pad, a half charge and a special attack that is ready, for a look.
    circle->UpdatePosition({330, 300}, {0.06f, 0.03f});
    // Half of the 0.6 s that a full charge takes.
    command->SetLongPressTime(eCommandID::A, 0.3f);
    hud->ExecutionOwnCharacter();
    hud->GetButtonEX()->SetGaugeRate(1);
    hud->GetButtonEX()->Execution(FULL_FIGHTER);
    // Some frames pass so that the effects have begun to play when the picture is taken; nothing
    // is checked on it.
    Run(15);
    Screenshot("battle-pad");

    // Once disabled, the circle stays hidden whatever asks for it: neither a new position nor Show
    // makes it active.
    circle->SetEnable(false);
    circle->UpdatePosition(tap, {0.05f, 0});
    EXPECT_FALSE(circle->IsActive());
    circle->Show();
    EXPECT_FALSE(circle->IsActive());
}

} // namespace
