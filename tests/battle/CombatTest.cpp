#include <gtest/gtest.h>

#include "battle/core/AppBattleConstantParam.h"
#include "support/DuelTest.h"

using eScore = AppBattleScore::eId;

namespace {

using Combat = DuelTest;

} // namespace

TEST_F(Combat, OneTapGivesOneAttackAndThreeGiveTheChain) {
    Face(KAIRO, KAIRO);
    // The master row's chain length; a battle without a deck record would allow two.
    attacker->GetParam()->ComboCount = 3;
    // Equal attack and defence: each of the three steps deals a third of the curve's value there.
    const float per_hit = AppBattleManager::GetConstantParam()->dmg_add / 3;

    float before = Hp(1);
    attacker->DecideAttack();
    Step();
    StepUntilIdle();
    EXPECT_NEAR(per_hit, before - Hp(1), 1e-3f);
    EXPECT_TRUE(seen.contains(r0::attack));
    EXPECT_FALSE(seen.contains(r0::attack2)) << "without another tap the chain ends with its first hit";

    Place(attacker->GetLocalPosition(), 1.0f);
    seen.clear();
    before = Hp(1);
    attacker->DecideAttack();
    for (int frame = 0; frame < 40; ++frame) {
        if (frame == 4 || frame == 14) Press(0, eCommandID::A);
        Step();
        seen.insert(attacker->GetCurState());
    }
    StepUntilIdle();
    EXPECT_TRUE(seen.contains(r0::attack2) && seen.contains(r0::attack3));
    EXPECT_NEAR(3 * per_hit, before - Hp(1), 1e-3f);
}

TEST_F(Combat, ASmashAtLowHpRingsOutCostsAStockAndScoresAndTheFighterReturns) {
    Face(KAIRO, KAIRO);
    Teams().SetPlayerHP(10, 1, 0);
    const AppBattleScore& scores = *AppBattleManager::GetScore();
    attacker->DecideSmash();
    Step();
    StepUntil([&] { return victim->GetCurState() == r0::ringout; });
    EXPECT_TRUE(seen.contains(r0::attack_smash));
    EXPECT_EQ(1, Teams().GetTeamStock(1));
    EXPECT_EQ(scores.GetScore(eScore::ATK_BLOW) + scores.GetScore(eScore::RING_OUT), Teams().GetTeamScore(0));
    EXPECT_EQ(0, Teams().GetTeamScore(1));

    StepUntil([&] { return victim->GetCurState() == r0::idle; });
    EXPECT_EQ(r0::idle, victim->GetCurState()) << "back on the stage";
    EXPECT_EQ(1000, Hp(1));
}

TEST_F(Combat, TheGrapplerCatchesLiftsThrowsAndSlams) {
    Face(TORVO, KAIRO);
    // The grappler's master row gives its special the grab.
    attacker->GetParam()->UniqueProc_Id = 1;
    const float before = Hp(1);
    attacker->DecideSpecial();
    Step();
    EXPECT_EQ(r0::attack_special_zub00_1, attacker->GetCurState());
    StepUntil([&] { return victim->GetCurState() == r0::external_mot; }, 30);
    EXPECT_EQ(0, attacker->GetGrappleAttackId());
    EXPECT_EQ(1, victim->GetGrappleDeffenceId());
    StepUntilIdle();
    EXPECT_TRUE(seen.contains(r0::attack_special_zub00_2) && seen.contains(r0::attack_special_zub00_3));
    // The slam is the special's one hit: the whole special rate at equal attack and defence.
    EXPECT_NEAR(AppBattleManager::GetConstantParam()->dmg_add * attacker->GetParam()->AtkSpRate, before - Hp(1), 1e-2f);
    EXPECT_EQ(-1, attacker->GetGrappleDeffenceId());
    EXPECT_EQ(-1, victim->GetGrappleAttackId());
}

TEST_F(Combat, AGrabThatFindsNobodyInFrontEndsInAPose) {
    Face(TORVO, KAIRO, -1); // near, but behind the grabber
    attacker->GetParam()->UniqueProc_Id = 1;
    attacker->DecideSpecial();
    Step();
    StepUntilIdle();
    EXPECT_TRUE(seen.contains(r0::attack_special_zub00_4));
    EXPECT_FALSE(seen.contains(r0::attack_special_zub00_2));
    EXPECT_EQ(AppBattleManager::GetScore()->GetScore(eScore::KIME_POSE), Teams().GetTeamScore(0));
}

TEST_F(Combat, OfTwoOverlappingFightersThatMayNotBeMovedTheSecondStillGivesWay) {
    Face(KAIRO, KAIRO);
    using eSeq = AppCharacterBase::ePlSeqState;
    // Each frame pushes by where the shapes stood after the last one, so the overlap is set up a frame early.
    const float gap = 0.2f;
    Place(attacker->GetLocalPosition(), gap);
    attacker->SetLocalPosition(attacker->GetLocalPosition(), true);
    victim->SetLocalPosition(attacker->GetLocalPosition() + Vector3{gap, 0, 0}, true);
    for (const auto& fighter : {attacker, victim}) fighter->OnPlSeqFlag(eSeq::ImmovableSeq);
    Step();

    const float first = attacker->GetLocalPosition().x;
    const float second = victim->GetLocalPosition().x;
    const float overlap =
        attacker->GetExtructionPrim()->GetRange() + victim->GetExtructionPrim()->GetRange() - std::fabs(second - first);
    ASSERT_GT(overlap, 0);
    Step();
    EXPECT_FLOAT_EQ(attacker->GetLocalPosition().x, first);
    // Two that stand waiting: the second gives way by its share of the table.
    EXPECT_NEAR(victim->GetLocalPosition().x, second + 0.15f * overlap, 1e-4f);
}
