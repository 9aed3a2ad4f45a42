#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "battle/control/AppController.h"
#include "battle/core/AppBattleCommand.h"
#include "battle/core/AppBattleConstantParam.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "support/BattleTest.h"

using r0 = AppCharacterBase::r0;
using eCommandID = AppBattleCommand::eCommandID;
using eScore = AppBattleScore::eId;

namespace {

constexpr int KAIRO = 2;
constexpr int TORVO = 58;

/// Two fighters of the roster on the plaza, a short step apart and facing each other, as the opening leaves them.
class Combat : public BattleTest {
protected:
    void Face(int attacker_chara, int victim_chara, float gap = 0.3f) {
        setting.m_StageID = 101;
        Team(setting, 0, {.chara_1 = attacker_chara});
        Team(setting, 1, {.chara_1 = victim_chara});
        StartBattle(0);
        attacker = Fighter(0);
        victim = Fighter(1);
        ASSERT_TRUE(attacker && victim);
        for (const auto& fighter : {attacker, victim}) fighter->ChgState(r0::idle, true);
        StepUntil([&] { return attacker->GetCurState() == r0::idle && victim->GetCurState() == r0::idle; });
        // The roster's HP, which a deck record would give.
        for (int team = 0; team < 2; ++team) {
            Teams().SetPlayerHPMax(1000, team, 0);
            Teams().SetPlayerHP(1000, team, 0);
        }
        Place(attacker->GetLocalPosition(), gap);
    }

    void Place(Vector3 at, float gap) {
        attacker->SetLocalPosition(at, true);
        victim->SetLocalPosition(at + Vector3{gap, 0, 0}, true);
        attacker->ChangeCharacterDirection(Vector3::RIGHT, true);
        victim->ChangeCharacterDirection(Vector3::LEFT, true);
        Step(5);
    }

    static std::shared_ptr<AppCharacterBase> Fighter(int team) {
        const auto player = AppBattleManager::GetActivePlayer(team);
        return player ? player->GetCharacter() : nullptr;
    }

    static void Press(int team, eCommandID button) {
        AppBattleManager::GetController(team)->GetBattleCommand()->SetcommandOnTrigger(button);
    }

    static AppTeamManager& Teams() { return *AppBattleManager::GetTeamManager(); }
    static float Hp(int team) { return Teams().GetPlayerHp(team, 0); }

    /// Steps until `done`, at most `limit` frames, noting the attacker's states on the way.
    template <class Done>
    void StepUntil(Done done, int limit = 300) {
        for (int i = 0; i < limit && !done(); ++i) {
            Step();
            if (attacker) seen.insert(attacker->GetCurState());
        }
    }

    void StepUntilIdle() {
        StepUntil([&] { return attacker->GetCurState() == r0::idle && victim->GetCurState() == r0::idle; });
    }

    std::shared_ptr<AppCharacterBase> attacker;
    std::shared_ptr<AppCharacterBase> victim;
    std::set<r0> seen;
};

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

    Place(attacker->GetLocalPosition(), 0.3f);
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
