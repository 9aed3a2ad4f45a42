/*
 * Puts one fighter through its state changes, parameters, timers and movement and checks the
 * results. The fixture builds what the fighter needs: a figure with clips, a floor and a battle in
 * its main phase. ChgState only leaves a request behind; the change itself comes in a later step.
 * Some tests call ExecuteState to look at a single change step, while the movement tests run whole
 * frames. A fighter subclass notes calls of two handlers, so that their order can be checked as
 * well as the resulting state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/seq3d/App3DAnimationComponent.h"
#include "anim/seq3d/App3DAnimationListComponent.h"
#include "anim/seq3d/App3DAnimationSequenceScriptable.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Transform.h"
#include "support/DrivenTest.h"

using vqAnimationEngine::App3DAnimationListScriptable;
using r0 = AppCharacterBase::r0;
using r1 = AppCharacterBase::r1;
using ePlState = AppCharacterBase::ePlState;
using ePlSeqState = AppCharacterBase::ePlSeqState;
using eStateCategory = AppCharacterBase::eStateCategory;
using eTimer = AppCharacterBase::eTimer;
using Command = App3DAnimationSequenceCommand;

namespace {

// Only the length is set. That is enough here, since the checks rest on how long a motion lasts
// and not on the pose it gives.
Ref<Clip> MakeClip(float length) {
    const Ref<Clip> clip = CreateAsset<Clip>();
    clip->length = length;
    return clip;
}

// Returns the child, so that calls nest into a chain of bones: the innermost call makes the
// topmost one.
Ref<SceneObject> AddChild(Ref<SceneObject> parent, const std::string& name) {
    const Ref<SceneObject> child = SceneObject::Create(name);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child;
}

/// A fighter that notes the phases its idle and fall handlers are called in, and otherwise is the game's own.
class NotingFighter : public AppCharacterBase {
public:
    // The note is taken before the base handler runs, so the notes keep the order in which the
    // calls began. As the tests below show, a state gets 2 when it is left, and 0 and then 1 in
    // the step that enters it.
    void r0_idle(r1 chg) override {
        phases.push_back("idle " + std::to_string(static_cast<int>(chg)));
        AppCharacterBase::r0_idle(chg);
    }
    void r0_fall(r1 chg) override {
        phases.push_back("fall " + std::to_string(static_cast<int>(chg)));
        AppCharacterBase::r0_fall(chg);
    }

    using AppCharacterBase::m_rf2;
    using AppCharacterBase::m_ri0;
    using AppCharacterBase::m_vGravity;

    // Setting the fighter up may add notes too, so a test that reads them clears them just before
    // the step it examines.
    std::vector<std::string> phases;
};

/// A fighter on a figure's skeleton with the movement clips, alone on a floor, outside any battle; each frame runs
/// its three steps as its player slot does.
class FighterTest : public DrivenTest {
protected:
    // The members declared below are built before this body runs, so it may use them all. The
    // components, the animation list and the bones are on the root before Create receives it, and
    // Initialize follows Create.
    FighterTest() {
        Command step_move;
        step_move.COMMAND = eCommand::Move;
        step_move.f_prm1 = 6;    // units a second
        step_move.f_prm2 = 0.3f; // seconds
        const auto step = CreateAsset<App3DAnimationSequenceScriptable>();
        step->SEQUENCES = {step_move};

        // These lists run in parallel by index: entry 6 is Step_Front, with the clip of length 0.4
        // and the one sequence. LOOPS ends after Fall and SEQUENCES after Step_Front, so the
        // states behind them have no entry there.
        list->STATE = {"Idle", "Run", "Jump", "JumpAir", "Fall", "Landing", "Step_Front", "EntryStage"};
        list->LOOPS = {true, true, false, false, true};
        list->ANIMATIONS = {MakeClip(1.8f), MakeClip(0.6f), MakeClip(0.5f), MakeClip(0.5f),
                            MakeClip(1),    MakeClip(0.3f), MakeClip(0.4f), MakeClip(1)};
        list->SEQUENCES = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, step};
        root->AddComponent<Animator>();
        root->AddComponent<App3DAnimationListComponent>()->SetAnimationList(list);
        root->AddComponent<vqAnimationEngine::App3DAnimationComponent>();
        AddChild(AddChild(AddChild(AddChild(root, "bn_null"), "bn_hip"), "bn_spine00"), "bn_spine01");

        floor->SetLayer(Layer::FromName("Ground"));
        // Centred at y = -0.5 and 1 high, the box has its top at y = 0, and it spans x from -20 to
        // 20. The landing and falling tests rely on both.
        floor->AddComponent<BoxCollider>()->size = {40, 1, 4};
        floor->GetTransform()->SetPosition({0, -0.5f, 0});

        // A battle in its fight, with nothing else in it.
        AppBattleManager::GetInstance();
        AppBattleManager::SetPhase(AppBattleManager::ePhase::Main);
        fighter->Create(root);
        fighter->Initialize(0, 0, 2, 0, AppCharacterBase::ePartnerType::None);
    }
    // The battle manager is one shared instance, so it is deleted for the next test to start with
    // a new one. This body runs before the members are destroyed, so the manager goes before the
    // fighter does.
    ~FighterTest() override { AppBattleManager::DeleteInstance(); }

    void Frame() {
        driver.Frames(1);
        fighter->PreStep(true);
        fighter->MainStep(true);
        fighter->AfterStep(true);
    }

    void Frames(int count) {
        for (int n = 0; n < count; ++n) Frame();
    }

    Ref<App3DAnimationListScriptable> list = CreateAsset<App3DAnimationListScriptable>();
    Ref<SceneObject> root = SceneObject::Create("kairo");
    Ref<SceneObject> floor = SceneObject::Create("floor");
    std::shared_ptr<NotingFighter> fighter = Make<NotingFighter>();
};

} // namespace

// ---- The change step ------------------------------------------------------------------------------------------------

TEST_F(FighterTest, ARequestTakesEffectAtTheNextChangeStepAndTheLastOneWins) {
    const int id = fighter->GetStateChgId();
    fighter->ChgState(r0::idle, false);
    EXPECT_EQ(fighter->GetStateChgId(), id) << "the state it is in, unforced, is no request";
    EXPECT_FALSE(fighter->IsCgState());

    fighter->ChgState(r0::dash, false);
    fighter->ChgState(r0::fall, false);
    // The id counts accepted requests, not changes made: dash and fall add one each, although only
    // fall will be entered.
    EXPECT_EQ(fighter->GetStateChgId(), id + 2);
    EXPECT_EQ(fighter->GetCurState(), r0::idle);
    fighter->phases.clear();
    fighter->ExecuteState();
    EXPECT_EQ(fighter->GetCurState(), r0::fall);
    // A previous state of idle shows that dash was never entered. The notes could not show it,
    // since they cover only idle and fall.
    EXPECT_EQ(fighter->GetPrevState(), r0::idle);
    EXPECT_EQ(fighter->phases, (std::vector<std::string>{"idle 2", "fall 0", "fall 1"}));
}

TEST_F(FighterTest, AForcedRequestReentersTheStateAndResetsItsWork) {
    // Everything set here differs from its resting value, so that the reset in the change step can
    // be seen.
    fighter->m_ri0 = 7;
    fighter->m_rf2 = 3;
    fighter->OnPlSeqFlag(ePlSeqState::CancelActGrdAtkSeq);
    fighter->OnPlSeqFlag(ePlSeqState::ReqStiffTimeSeq);
    fighter->OnPlFlag(ePlState::CancelGravity);
    const int id = fighter->GetStateChgId();
    fighter->phases.clear();

    fighter->ChgState(r0::idle, true);
    // Forced, the change leaves idle and enters it again, so both ends of the handler run. The
    // work values and the cancel flags are cleared, but the request for stiff time is carried over
    // into the running flag.
    fighter->ExecuteState();
    EXPECT_EQ(fighter->GetStateChgId(), id + 1);
    EXPECT_EQ(fighter->phases, (std::vector<std::string>{"idle 2", "idle 0", "idle 1"}));
    EXPECT_EQ(fighter->m_ri0, 0);
    EXPECT_EQ(fighter->m_rf2, 0);
    EXPECT_FALSE(fighter->CheckPlSeqFlag(ePlSeqState::CancelActGrdAtkSeq));
    EXPECT_FALSE(fighter->CheckPlFlag(ePlState::CancelGravity));
    EXPECT_TRUE(fighter->CheckPlSeqFlag(ePlSeqState::StiffTimeSeq)) << "the stiff time asked for starts";
    EXPECT_TRUE(fighter->IsForbidReqAction());
}

TEST_F(FighterTest, TheGrapplersSpecialIsItsOwnOnTheGroundAndInTheAir) {
    // An id of 1 replaces either special with the grappler's first stage, while 0 lets the request
    // stand as asked. GetChgState reads the pending request, so no change step is needed in
    // between.
    for (const r0 asked : {r0::attack_special, r0::attack_special_air}) {
        fighter->GetParam()->UniqueProc_Id = 1;
        fighter->ChgState(asked, false);
        EXPECT_EQ(fighter->GetChgState(), r0::attack_special_zub00_1);
        fighter->GetParam()->UniqueProc_Id = 0;
        fighter->ChgState(asked, false);
        EXPECT_EQ(fighter->GetChgState(), asked);
    }
}

TEST_F(FighterTest, LeavingTheDamageCategoryLiftsTheNoRecoveryMark) {
    fighter->ChgState(r0::damage, false);
    fighter->ExecuteState();
    fighter->OnPlFlag(ePlState::NoRecavaryDamage);
    fighter->ChgState(r0::damage_blow, false);
    fighter->ExecuteState();
    // From damage to damage_blow the fighter stays within the category, so the mark outlives that
    // change; only the change to idle lifts it.
    EXPECT_TRUE(fighter->CheckPlFlag(ePlState::NoRecavaryDamage));
    fighter->ChgState(r0::idle, false);
    fighter->ExecuteState();
    EXPECT_FALSE(fighter->CheckPlFlag(ePlState::NoRecavaryDamage));
}

TEST_F(FighterTest, CategoriesAndPredicatesFollowTheStateTable) {
    EXPECT_EQ(fighter->GetStateCategory(r0::brake), eStateCategory::Others);
    EXPECT_EQ(fighter->GetStateCategory(r0::down2up), eStateCategory::Others);
    EXPECT_EQ(fighter->GetStateCategory(r0::attack_smash_air7), eStateCategory::AttackAirSmash);
    // Max is no real state, yet it has an answer. As a failed hash lookup gives Max too, its
    // result can be passed on to GetStateCategory.
    EXPECT_EQ(fighter->GetStateCategory(r0::Max), eStateCategory::Others);
    EXPECT_EQ(fighter->GetStateCategory(r0::external_mot), eStateCategory::Others) << "a leader has no leader";
    EXPECT_TRUE(fighter->IsSpecialAttack(true, false, r0::attack_special_zub00_3));
    EXPECT_FALSE(fighter->IsSpecialAttack(true, false, r0::attack_special_air));

    // No change step runs in this test, so the hit stays pending and the current state is still
    // idle. That is why the two calls of IsDamaged differ.
    fighter->ChgState(r0::damage, false);
    EXPECT_TRUE(fighter->IsDamaged(true)) << "a pending hit counts when asked to";
    EXPECT_FALSE(fighter->IsDamaged(false));
    EXPECT_EQ(fighter->GetStateIndexByHash(fighter->GetHashByStateIndex(r0::attack_special_zub00_1)),
              r0::attack_special_zub00_1);
    EXPECT_EQ(fighter->GetStateIndexByHash(12345), r0::Max);
}

// ---- Parameters and timers ------------------------------------------------------------------------------------------

TEST_F(FighterTest, AMemberWithoutADeckRecordFightsWithANeutralStatus) {
    const auto param = fighter->GetParam();
    EXPECT_EQ(param->HpMax, 100);
    EXPECT_EQ(param->UniqueProc_Id, -1);
    // An all-zero status would put the HP ceiling at 0 and every HP ratio at NaN.
    EXPECT_EQ(param->CalcStatus.MaxHp_Rate, 1);
    EXPECT_EQ(param->CalcStatus.Attack_Rate, 1);
    EXPECT_EQ(param->CalcStatus.Sp_CoolTime_Max, 9999);
}

TEST_F(FighterTest, ARateOfZeroCanBeTakenBackWithoutDividingByIt) {
    AppCharacterParam::AppCalculateStatus status;
    // The rate goes 1, 1.5, 0, 1.5, 1. A bare product could not be undone, since dividing 0 by 0
    // does not bring back the 1.5, so a factor of zero has to be remembered apart from the others.
    status.Clear();
    status.ApplyAttackRate(1.5f, true);
    status.ApplyAttackRate(0, true);
    EXPECT_EQ(status.Attack_Rate, 0);
    status.ApplyAttackRate(0, false);
    EXPECT_FLOAT_EQ(status.Attack_Rate, 1.5f);
    status.ApplyAttackRate(1.5f, false);
    EXPECT_FLOAT_EQ(status.Attack_Rate, 1);
    status.ApplyDefenseRate(-2, true);
    EXPECT_EQ(status.Defense_Rate, 0) << "never below 0";
}

TEST_F(FighterTest, TheSpecialCoolDownShrinksWithItsBonusesDownToNothing) {
    const auto param = fighter->GetParam();
    param->CoolDownTime_Sp = 20;
    param->CalcStatus.Sp_CoolTime_Max = 999;
    // The reduction is a percentage: 20 * (1 - 0.30) = 14. At 130 the same sum would give -6, so
    // the reduction is held at 100 and the time ends at 0.
    param->CalcStatus.Sp_CoolTime_Dec = 30;
    EXPECT_FLOAT_EQ(fighter->GetMaxTimeParam(eTimer::CoolTime_Sp), 14);
    param->CalcStatus.Sp_CoolTime_Dec = 130;
    EXPECT_FLOAT_EQ(fighter->GetMaxTimeParam(eTimer::CoolTime_Sp), 0) << "the reduction stops at the whole";
    EXPECT_EQ(fighter->GetMaxTimeParam(eTimer::HitStop), 1);
}

// ---- Movement -------------------------------------------------------------------------------------------------------

TEST_F(FighterTest, AJumpRisesFallsAndLandsOnTheFloor) {
    // Two frames let the fighter settle on the floor. Without that footing the rest would prove
    // nothing, hence the assertion.
    Frames(2);
    ASSERT_TRUE(fighter->IsLanding());
    fighter->ChgState(r0::jump, false);
    float top = 0;
    // The limit of 90 frames makes a fighter that never lands fail the test instead of hanging it.
    // The highest point is gathered on the way, as the fighter is back at y = 0 when the loop
    // ends.
    for (int n = 0; n < 90 && fighter->GetCurState() != r0::landing; ++n) {
        Frame();
        top = std::max(top, fighter->GetLocalPosition().y);
    }
    EXPECT_EQ(fighter->GetCurState(), r0::landing);
    EXPECT_GT(top, 0.5f);
    EXPECT_NEAR(fighter->GetLocalPosition().y, 0, 1e-4f);
}

TEST_F(FighterTest, AStepMovesOnlyByItsMoveCommand) {
    Frames(2);
    // Facing +x, the fighter's whole travel can be read from x alone.
    fighter->ChangeCharacterDirection({1, 0, 0}, true);
    const float start = fighter->GetLocalPosition().x;
    fighter->ChgState(r0::step, false);
    // At 30 frames a second, nine frames are the 0.3 seconds of the command, which makes 1.8
    // units. One frame more or less would be 0.2 units off, well beyond the tolerance.
    Frames(9);
    EXPECT_NEAR(fighter->GetLocalPosition().x - start, 6 * 0.3f, 0.02f) << "speed times time, along the facing";
    // After 20 frames in all, the clip of 0.4 seconds has run out too, and the fighter has gone
    // back to idle by itself.
    Frames(11);
    EXPECT_NEAR(fighter->GetLocalPosition().x - start, 6 * 0.3f, 0.1f) << "then only a little inertia";
    EXPECT_EQ(fighter->GetCurState(), r0::idle);
}

TEST_F(FighterTest, OffTheFloorAFighterFallsAndCountsNoLanding) {
    Frames(2);
    // The floor ends at x = 20, so nothing lies below this point. The test makes no request: the
    // fighter finds the fall by itself.
    fighter->SetLocalPosition({30, 0, 0}, true);
    Frames(3);
    EXPECT_FALSE(fighter->IsLanding());
    EXPECT_EQ(fighter->GetCurState(), r0::fall);
    EXPECT_LT(fighter->m_vGravity.y, 0);
}

TEST_F(FighterTest, ATagChangeHandsOverStateMotionAndPlace) {
    Frames(2);
    fighter->ChgState(r0::jump, false);
    // Four frames into the jump, the state, the vertical speed and the height all differ from
    // those of a newly set up fighter, so a value that is not handed over shows.
    Frames(4);
    const auto info = fighter->GetCopyStatusInfo();

    const Ref<SceneObject> other_root = SceneObject::Create("suri");
    other_root->AddComponent<Animator>();
    other_root->AddComponent<App3DAnimationListComponent>()->SetAnimationList(list);
    other_root->AddComponent<vqAnimationEngine::App3DAnimationComponent>();
    const auto other = Make<NotingFighter>();
    other->Create(other_root);
    other->Initialize(0, 1, 6, 0, AppCharacterBase::ePartnerType::None);
    // Cleared after Initialize, so that a note found later can only come from the handover.
    other->phases.clear();
    other->CopyStatus_ActiveChange(info);

    EXPECT_EQ(other->GetCurState(), r0::jump);
    EXPECT_FALSE(other->IsCgState()) << "taken over without a change step";
    EXPECT_EQ(other->GetLocalPosition(), fighter->GetLocalPosition());
    EXPECT_EQ(other->m_vGravity, fighter->m_vGravity);
    EXPECT_EQ(other->GetCurrentAnimationName(), "Jump");
    // The other fighter was idle before. An empty list shows that the handover did not call the
    // idle handler to leave that state.
    EXPECT_TRUE(other->phases.empty());
}
