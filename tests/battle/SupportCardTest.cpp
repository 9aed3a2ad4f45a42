/*
 * Drives support-card skills through waiting, active and finished, and turns a team's deck into a
 * card list. The fixture only fills in `setting`, so a test can still change the time limit or a
 * deck before it calls StartBattle. After that the tests step the battle clock or set the stock,
 * and call the skill's Execution themselves before they read its new state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/core/AppBattleDeckSetData.h"
#include "battle/fighter/support/AppSkill.h"
#include "battle/fighter/support/AppSupportCardList.h"
#include "support/BattleTest.h"

namespace {

using eSkillCondition = AppSkill::eSkillCondition;
using eSkillType = AppSkill::eSkillType;

/// A skill that gives a timed condition (kind 1) when its condition holds.
AppSkillParam Skill(eSkillCondition condition, float value) {
    AppSkillParam param(99);
    param.condition = condition;
    // The value goes in as both an integer and a float, so a test need not know which one its
    // condition reads. The cast drops a fraction, so only whole values are the same in both.
    param.cond_prmi_1 = static_cast<int>(value);
    param.cond_prmf_1 = value;
    param.skill_type = eSkillType::Condition;
    param.skill_prmi_1 = 1;
    return param;
}

/// A 99-second stock battle of two teams, team 0 with two stock.
class SupportCards : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        PutFighters();
        Team(setting, 0, {.chara_1 = 1, .stock = 2});
        Team(setting, 1, {.chara_1 = 2, .stock = 2});
        setting.m_Time = 99;
    }

    /// Steps until the battle has `seconds` left.
    void StepTo(float seconds) {
        while (AppBattleManager::GetTimeManager()->GetTime() > seconds) Step();
    }
};

} // namespace

TEST_F(SupportCards, AnOpeningSkillLastsItsFirstSecondsAndEndsItself) {
    StartBattle();
    const auto skill = Make<AppSkill>();
    skill->Initialize(Skill(eSkillCondition::Time_Start, 10), 0, 0, 1);
    EXPECT_TRUE(skill->IsActive()) << "on from the first frame";

    // The skill runs out at 99 - 10 = 89 seconds left; the two checks stand 0.05 to either side of
    // that.
    StepTo(89.05f);
    skill->Execution();
    EXPECT_TRUE(skill->IsActive());
    StepTo(88.95f);
    skill->Execution();
    EXPECT_TRUE(skill->IsFinish());
    EXPECT_FALSE(skill->CheckAndActiveSkill(true)) << "a finished skill stays finished";
}

TEST_F(SupportCards, ALateSkillWaitsForItsLastSecondsAndStays) {
    StartBattle();
    const auto skill = Make<AppSkill>();
    skill->Initialize(Skill(eSkillCondition::Time_Remainder, 30), 0, 0, 1);
    StepTo(30.05f);
    skill->Execution();
    EXPECT_TRUE(skill->IsWait());
    StepTo(30.0f);
    skill->Execution();
    EXPECT_TRUE(skill->IsActive());
    Step(30);
    skill->Execution();
    EXPECT_TRUE(skill->IsActive()) << "nothing ends it";
}

TEST_F(SupportCards, WithoutATimeLimitTheTimedSkillsNeverStart) {
    // Zero means no limit here. Compared plainly, 0 seconds left would fall within the last 30 and
    // start the late skill.
    setting.m_Time = 0;
    StartBattle();
    for (const eSkillCondition condition : {eSkillCondition::Time_Start, eSkillCondition::Time_Remainder}) {
        const auto skill = Make<AppSkill>();
        skill->Initialize(Skill(condition, 30), 0, 0, 1);
        Step(5);
        skill->Execution();
        EXPECT_TRUE(skill->IsWait());
    }
}

TEST_F(SupportCards, ALastStockSkillStartsOnceTheTeamIsDownToItsLastStock) {
    StartBattle();
    const auto skill = Make<AppSkill>();
    skill->Initialize(Skill(eSkillCondition::Stock, 1), 0, 0, 1);
    EXPECT_TRUE(skill->IsWait());
    AppBattleManager::GetTeamManager()->SetTeamStock(1, 0);
    skill->Execution();
    EXPECT_TRUE(skill->IsActive());
    AppBattleManager::GetTeamManager()->SetTeamStock(2, 0);
    skill->Execution();
    EXPECT_TRUE(skill->IsActive()) << "it stays on whatever the stock does";
}

TEST_F(SupportCards, TheDeckGivesCardsByTheirSlotsAndSkillsToTheirOwnWorks) {
    // 20001 is of works 1 with a skill; 60001 of works 2.
    auto deck = std::make_shared<AppBattleDeckSetData>();
    // Slot 1 is not set, so the cards close up: slot 2's lands at index 0.
    deck->m_support_card_id2 = 20001;
    deck->m_support_card_id3 = 60001;
    setting.m_TeamSetting[0].deck_set_list[0] = deck;
    StartBattle();

    AppSupportCardList human;
    human.Initialize(0, 0, 1);
    const auto& cards = *human.GetSupportCardList();
    ASSERT_EQ(2, cards.GetCount());
    EXPECT_EQ(20001, cards[0]->GetId());
    EXPECT_EQ(60001, cards[1]->GetId());
    EXPECT_TRUE(cards[0]->GetSkill());
    EXPECT_FALSE(cards[1]->GetSkill()) << "another works' card brings no skill to a player";

    AppSupportCardList empty;
    empty.Initialize(1, 0, 1);
    EXPECT_EQ(0, empty.GetSupportCardList()->GetCount()) << "a member without a deck row has no cards";

    // `cards` refers to the list itself, so it sees these additions; the count must stop at
    // CARD_MAX.
    for (int n = 0; n < 3; ++n) human.Add(1, 1, 0, 0, 0);
    EXPECT_EQ(AppSupportCardList::CARD_MAX, cards.GetCount());
}
