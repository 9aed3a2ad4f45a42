/*
 * Runs two fighters through a real battle step by step and checks how a fighter's state, jumps and
 * position follow one another. The fixture only fills the battle settings, so each test starts the
 * battle itself and can still change the teams first. The tests then drive the fighters by direct
 * calls instead of touch input, and step the battle between calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "battle/core/AppBattleDeckSetData.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/team/AppPlayer.h"
#include "support/BattleTest.h"

namespace {

using r0 = AppCharacterBase::r0;
using ePlState = AppCharacterBase::ePlState;

/// Kairo against Suri in a real battle frame, each with the loadout of its master row.
class FighterBattle : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Team(setting, 0, {.chara_1 = 2});
        Team(setting, 1, {.chara_1 = 6});
        // Fills the first slot of each team only; a test that adds a second fighter has to give it
        // a loadout too.
        for (int team = 0; team < 2; ++team) setting.m_TeamSetting[team].deck_set_list[0] = Loadout();
    }

    /// The numbers of a fighter as the lobby hands them out: two jumps, the ground one among them.
    static std::shared_ptr<AppBattleDeckSetData> Loadout() {
        auto deck = std::make_shared<AppBattleDeckSetData>();
        deck->m_btl_hp_max = 1000;
        deck->m_btl_attack = 500;
        deck->m_btl_defence = 500;
        deck->m_btl_init_abl_flg = 7;
        deck->m_btl_init_air_jump_num = 2;
        deck->m_btl_air_jump_max = 2;
        deck->m_btl_init_move_speed = 0.34f;
        deck->m_btl_move_speed = 0.34f;
        deck->m_btl_jump_init_ground = 0.58f;
        deck->m_btl_jump_init_air = 0.58f;
        deck->m_btl_gravity_acc = 0.038f;
        deck->m_btl_gravity_max = 0.6f;
        deck->m_btl_drop_speed = 1;
        deck->m_btl_ground_move_check = 1.5f;
        deck->m_btl_init_atk_num = 3;
        deck->m_btl_atk_num = 3;
        deck->m_btl_cool_down_time_sp = 18;
        return deck;
    }
};

} // namespace

TEST_F(FighterBattle, AFighterComesOnJumpsTwiceIsRefusedAThirdAndLands) {
    StartBattle();
    const auto kairo = Fighter(0);
    ASSERT_TRUE(kairo);
    Step(2);
    EXPECT_EQ(kairo->GetCurState(), r0::entry_stage_wait);

    // Two steps leave the fighter waiting, so the test starts the entrance by hand.
    kairo->ChgState(r0::entry_stage, false);
    ASSERT_TRUE(StepUntil([&] { return kairo->GetCurState() == r0::idle; }, 120)) << "the entrance plays to its end";
    ASSERT_TRUE(StepUntil([&] { return kairo->IsLanding(); }, 60));

    kairo->DecideJump();
    Step(6);
    EXPECT_EQ(kairo->GetCurState(), r0::jump);
    EXPECT_FALSE(kairo->IsLanding());
    // Taken after six steps of the first jump, as the mark that six steps of the air jump must
    // rise above.
    const float first_height = kairo->GetLocalPosition().y;

    kairo->OffPlFlag(ePlState::JumpInput); // the button let go
    ASSERT_TRUE(kairo->IsRequestJumpOK()) << "one air jump is left";
    kairo->DecideJump();
    Step(6);
    EXPECT_EQ(kairo->GetCurState(), r0::airjump);
    EXPECT_GT(kairo->GetLocalPosition().y, first_height);

    // Cleared again before asking, so that a button still held cannot be the reason for the
    // refusal.
    kairo->OffPlFlag(ePlState::JumpInput);
    EXPECT_FALSE(kairo->IsRequestJumpOK()) << "both jumps are spent";

    ASSERT_TRUE(StepUntil([&] { return kairo->GetCurState() == r0::landing; }, 240));
    ASSERT_TRUE(StepUntil([&] { return kairo->GetCurState() == r0::idle; }, 60));
    EXPECT_TRUE(kairo->IsRequestJumpOK()) << "a landing gives the jumps back";
}

TEST_F(FighterBattle, ATagChangeKeepsPlaceAndState) {
    Team(setting, 0, {.chara_1 = 2, .chara_2 = 6});
    setting.m_TeamSetting[0].deck_set_list[1] = Loadout();
    StartBattle();
    const auto kairo = Fighter(0);
    ASSERT_TRUE(kairo);
    Step(2);
    kairo->ChgState(r0::fall, true);
    // A place in mid-air that the incoming fighter would not hold by chance, so equal positions
    // show a real copy.
    kairo->SetLocalPosition({2, 4, 0}, true);
    Step(3);

    // Taken after the last step; with no step between here and the checks, the positions can be
    // compared exactly and the animation must already have switched within the copy.
    const AppCharacterBase::stCopyStatusInfo info = kairo->GetCopyStatusInfo();
    const auto suri = AppBattleManager::GetPlayer(0, 1)->GetCharacter();
    ASSERT_TRUE(suri);
    suri->CopyStatus_ActiveChange(info);
    EXPECT_EQ(suri->GetCurState(), r0::fall);
    EXPECT_EQ(suri->GetLocalPosition(), kairo->GetLocalPosition());
    EXPECT_EQ(suri->GetCurrentAnimationName(), "Fall");
}
