#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "battle/core/AppBattleConstantParam.h"
#include "battle/core/AppBattleDeckSetData.h"
#include "battle/core/AppBattleTime.h"
#include "battle/fighter/AppCharacterParam.h"
#include "battle/fighter/support/AppSkill.h"
#include "battle/fighter/support/AppSupportCardList.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/stage/AppStageObject.h"
#include "battle/team/AppTeamManager.h"
#include "support/FightTest.h"
#include "support/FloatingPad.h"
#include "support/Roster.h"

// The fighter played by touch on the real roster and stages, as a player plays it: the floating pad, the jump and
// special buttons and flicks, in a battle entered as the lobby enters it.

namespace {

using r0 = AppCharacterBase::r0;

using namespace Roster;

class FighterByTouch : public FightTest {
protected:
    /// The player's fighter against an idle rival, once the player's fighter stands ready.
    void Enter(int stage, int chara = KAIRO, int rival = SURI) {
        setting.m_StageID = stage;
        Team(setting, 0, {.chara_1 = chara});
        Team(setting, 1, {.chara_1 = rival});
        EnterBattle();
        WaitForFight();
        me = Fighter(0);
        rival_fighter = Fighter(1);
        ASSERT_TRUE(me && rival_fighter);
        ASSERT_TRUE(StepUntil([&] { return me->GetCurState() == r0::idle && me->IsLanding(); }, 120));
        // The rival stays out of the way unless a test says otherwise.
        rival_fighter->SetLocalPosition({-13, 0, 0}, true);
    }

    /// Puts the player's fighter there, standing and facing that way.
    void StandAt(Vector3 at, Vector3 facing = Vector3::RIGHT) {
        me->SetLocalPosition(at, true);
        me->ChangeCharacterDirection(facing, true);
        ASSERT_TRUE(StepUntil([&] { return me->GetCurState() == r0::idle && me->IsLanding(); }, 60));
    }

    // The left thumb on the floating pad, pushed along `direction` (length 1 at most, y up).
    void PushPad(Vector2 direction) { pad.Push(direction); }
    void ReleasePad() { pad.Release(); }

    /// A quick stroke of the right thumb, away from the buttons.
    void Flick(Vector2 direction) {
        driver.Down(FLICK, FLICK_FINGER);
        driver.Move(FLICK + direction * FLICK_LENGTH, FLICK_FINGER);
        driver.Up(FLICK_FINGER);
    }

    void Press(std::string_view button) { driver.Tap(button); }

    /// Steps until `done`, noting the player's states on the way.
    bool StepNoting(const std::function<bool()>& done, int limit) {
        return StepUntil(
            [&] {
                seen.insert(me->GetCurState());
                return done();
            },
            limit);
    }

    static constexpr Vector2 FLICK{760, 520};
    static constexpr float FLICK_LENGTH = 260;
    static constexpr int PAD_FINGER = 0;
    static constexpr int FLICK_FINGER = 2;

    std::shared_ptr<AppCharacterBase> me;
    std::shared_ptr<AppCharacterBase> rival_fighter;
    std::set<r0> seen;
    FloatingPad pad{driver, PAD_FINGER};
};

TEST_F(FighterByTouch, ThePadRunsAndTheJumpButtonJumpsTwiceButNotAThirdTime) {
    Enter(101);
    StandAt({-4, 0, 0});

    PushPad({1, 0});
    EXPECT_TRUE(StepNoting([&] { return me->GetLocalPosition().x > 0; }, 30)) << "four units in a second at most";
    EXPECT_TRUE(seen.contains(r0::dash));
    PushPad({-1, 0});
    EXPECT_TRUE(StepNoting([&] { return me->GetCharacterDir().x < 0; }, 10)) << "the pad turns the fighter";
    ReleasePad();
    ASSERT_TRUE(StepNoting([&] { return me->GetCurState() == r0::idle; }, 30));

    Press("ButtonJ");
    ASSERT_TRUE(StepNoting([&] { return me->GetCurState() == r0::jump; }, 5));
    Step(8);
    const float first = me->GetLocalPosition().y;
    EXPECT_GT(first, 1);
    Press("ButtonJ");
    ASSERT_TRUE(StepNoting([&] { return me->GetCurState() == r0::airjump; }, 5));
    Step(8);
    EXPECT_GT(me->GetLocalPosition().y, first) << "the air jump climbs again";
    ASSERT_TRUE(StepNoting([&] { return me->GetCurState() == r0::fall; }, 60));
    Press("ButtonJ");
    seen.clear();
    ASSERT_TRUE(StepNoting([&] { return me->IsLanding(); }, 150));
    EXPECT_FALSE(seen.contains(r0::jump) || seen.contains(r0::airjump)) << "the third jump is refused";

    ASSERT_TRUE(StepNoting([&] { return me->GetCurState() == r0::idle; }, 60));
    Press("ButtonJ");
    EXPECT_TRUE(StepNoting([&] { return me->GetCurState() == r0::jump; }, 5)) << "the landing gave the jumps back";
}

TEST_F(FighterByTouch, AJumpGoesUpThroughALedgeOntoItAndAFlickDownDropsThroughIt) {
    Enter(102);
    // The Great Anvil's left ledge stands 2.8 above the floor, from -6.5 to -3.5.
    StandAt({-5, 0, 0});
    Press("ButtonJ");
    Step(10);
    Press("ButtonJ");
    ASSERT_TRUE(StepNoting([&] { return me->GetCurState() == r0::airjump; }, 5));
    ASSERT_TRUE(StepNoting([&] { return me->IsLanding(); }, 150));
    EXPECT_NEAR(2.8f, me->GetLocalPosition().y, 0.05f) << "on the ledge, not back on the floor";
    ASSERT_TRUE(StepNoting([&] { return me->GetCurState() == r0::idle; }, 60));

    Flick({0, -1});
    ASSERT_TRUE(StepNoting([&] { return me->GetCurState() == r0::floor_getoff; }, 10));
    ASSERT_TRUE(StepNoting([&] { return me->IsLanding() && me->GetLocalPosition().y < 0.5f; }, 150));
    EXPECT_NEAR(0, me->GetLocalPosition().y, 0.05f) << "through the ledge, down on the floor";
}

TEST_F(FighterByTouch, AStepStopsAtTheEdgeButARunGoesOff) {
    Enter(101);
    // The plaza ends at x 7; a step goes 1.8.
    StandAt({6, 0, 0});
    Flick({1, 0});
    ASSERT_TRUE(StepNoting([&] { return me->GetCurState() == r0::step; }, 10));
    ASSERT_TRUE(StepNoting([&] { return me->GetCurState() == r0::idle; }, 60));
    EXPECT_LE(me->GetLocalPosition().x, 7);
    EXPECT_GT(me->GetLocalPosition().x, 6.5f) << "it went as far as the edge";
    EXPECT_TRUE(me->IsLanding());

    PushPad({1, 0});
    EXPECT_TRUE(StepNoting([&] { return !me->IsLanding() && me->GetLocalPosition().y < -0.5f; }, 60));
    EXPECT_GT(me->GetLocalPosition().x, 7);
    ReleasePad();
}

TEST_F(FighterByTouch, AWalkGoesOnFromThePierOntoAJettyAndIsHeldWhereNoFloorCarriesOn) {
    setting.m_Time = 120;
    Enter(103);
    // The planks end at x 4, where the right jetty carries on to 7; it falls in the fight's 75th second.
    StandAt({3, 0, 0});
    const auto walk_for = [&](int frames) {
        PushPad({0.5f, 0});
        Step(frames);
        ReleasePad();
        Step(10);
    };
    walk_for(40);
    EXPECT_GT(me->GetLocalPosition().x, 4.5f) << "onto the jetty";

    // Short walks, as taps of an arrow make them, again and again at the jetty's far end: each is held there.
    const auto taps_at_the_end = [&](float end) {
        for (int tap = 0; tap < 60 && me->IsLanding(); ++tap) {
            PushPad({0.5f, 0});
            Step(1 + tap % 3);
            ReleasePad();
            Step(4 + tap % 5);
            EXPECT_LE(me->GetLocalPosition().x, end) << "tap " << tap;
            EXPECT_GT(me->GetLocalPosition().x, end - 0.5f) << "tap " << tap << ": pulled back from the end";
            if (HasFailure()) return;
        }
        EXPECT_TRUE(me->IsLanding()) << "walked off";
    };
    taps_at_the_end(7);

    // Once the jetty has fallen, the planks' end is the pier's end, and holds as well.
    StandAt({3, 0, 0});
    const auto stage = AppBattleManager::GetStageManager();
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const auto& [root, object] : stage->GetStageObjectList()) {
                const bool jetty =
                    object->CheckGimmickType(AppStage::eGimmickType::Fall) && object->GetStartPos().x > 0;
                if (jetty && object->GetFallState() == AppStageObject::eFallState::End) return true;
            }
            return false;
        },
        90 * 30));
    me->SetLocalPosition({3, 0, 0}, true);
    ASSERT_TRUE(StepUntil([&] { return me->GetCurState() == r0::idle && me->IsLanding(); }, 60));
    walk_for(40);
    EXPECT_GT(me->GetLocalPosition().x, 3.5f) << "up to the end";
    taps_at_the_end(4);

    // A run still carries a fighter off the end.
    PushPad({1, 0});
    EXPECT_TRUE(StepNoting([&] { return !me->IsLanding() && me->GetLocalPosition().y < -0.5f; }, 60));
    ReleasePad();
}

TEST_F(FighterByTouch, AFloorThatPushesCarriesAStandingFighterOffItsEndWhereAStepStops) {
    Enter(103);
    // The pier's footbridge, from x -2.5 to 1.5 at 3.6, laid as a floor that pushes whoever stands on it to the
    // right, 0.05 a step.
    std::shared_ptr<AppStageObject> floor;
    for (const auto& [root, object] : AppBattleManager::GetStageManager()->GetStageObjectList()) {
        if (object->CheckAttribute(AppStage::eAttribute::GetOffFloor)) floor = object;
    }
    ASSERT_TRUE(floor);
    AppStage::stObjectComponentParam pushing = floor->GetComponentParam();
    pushing.OnAttribute(AppStage::eAttribute::ForceMove);
    pushing.At_ForceMove_Type = AppStage::eAt_ForceMoveType::Right;
    pushing.At_ForceMove_Spd = 0.05f;
    floor->Initialize(pushing, floor->GetGimmickParam());
    const float top = floor->GetLeftPoint().y;
    const float end = floor->GetRightPoint().x;

    // Standing, the fighter goes along with the floor, never faster than it.
    StandAt({-2, top, 0});
    const float from = me->GetLocalPosition().x;
    Step(30);
    EXPECT_GT(me->GetLocalPosition().x - from, 0.75f);
    EXPECT_LE(me->GetLocalPosition().x - from, 1.5f + 0.01f);
    EXPECT_TRUE(me->IsLanding());

    // A step toward the end stops there; standing again, the floor carries the fighter off it.
    StandAt({end - 0.6f, top, 0});
    Flick({1, 0});
    ASSERT_TRUE(StepNoting([&] { return me->GetCurState() == r0::step; }, 10));
    float furthest = me->GetLocalPosition().x;
    ASSERT_TRUE(StepNoting(
        [&] {
            if (me->GetCurState() != r0::step) return true;
            furthest = std::max(furthest, me->GetLocalPosition().x);
            return false;
        },
        60));
    EXPECT_LE(furthest, end) << "the step went past the end";
    EXPECT_GT(furthest, end - 0.05f) << "the step went as far as the end";
    EXPECT_TRUE(StepNoting([&] { return me->IsLanding() && me->GetLocalPosition().y < 0.5f; }, 120))
        << "carried off the end, down onto the planks";
    EXPECT_GT(me->GetLocalPosition().x, end);
}

TEST_F(FighterByTouch, TheGlowOfAFullChargeEndsSoonAfterTheSmash) {
    // The effects, as a finished download leaves them.
    InstallDownloaded(BundleLayout::eCategory::EffectData, "EffectData");
    InstallDownloaded(BundleLayout::eCategory::EffectBlueprint, "EffectBlueprint");
    Enter(101);
    StandAt({0, 0, 0});
    const auto& pool = AppEffectManager::GetController();
    const auto showing = [&] {
        std::set<int64_t> handles;
        for (int index = 0; index < pool.GetSlotCount(); ++index) {
            if (pool.GetSlot(index).IsActive()) handles.insert(pool.GetSlot(index).GetHandleID());
        }
        return handles;
    };
    // Twice over: a glow shows while the attack is held to the full, and nothing that the charge and its smash
    // started stays on once the fighter stands again.
    for (int charge = 0; charge < 2; ++charge) {
        SCOPED_TRACE(charge);
        const std::set<int64_t> before = showing();
        driver.Down(Driver::GetCenter(Driver::Find("Hud/ButtonA")), FLICK_FINGER);
        Step(25);
        std::set<int64_t> started;
        std::ranges::set_difference(showing(), before, std::inserter(started, started.end()));
        EXPECT_FALSE(started.empty()) << "the full charge glows";
        if (charge == 0) Screenshot("fight-charge-glow");
        driver.Up(FLICK_FINGER);
        ASSERT_TRUE(StepNoting([&] { return me->GetCurState() == r0::idle && me->IsLanding(); }, 150));
        Step(3 * 30);
        if (charge == 1) Screenshot("fight-charge-glow-gone");
        for (const int64_t handle : started) {
            EXPECT_FALSE(showing().contains(handle)) << "the charge's glow stayed on";
        }
    }
}

TEST_F(FighterByTouch, TorvoGrabsLiftsAndSlamsByTheSpecialButton) {
    Enter(101, TORVO, KAIRO);
    StandAt({0, 0, 0});
    rival_fighter->SetLocalPosition({1, 0, 0}, true);
    rival_fighter->ChangeCharacterDirection(Vector3::LEFT, true);
    // The special is ready once its cool-down has run.
    ASSERT_TRUE(StepUntil([&] { return me->IsRequestSpecialAttackOk(); }, 30 * 30));
    rival_fighter->SetLocalPosition({1, 0, 0}, true);
    Step(2);
    const float before = AppBattleManager::GetTeamManager()->GetPlayerHp(1, 0);

    Press("ButtonEX");
    ASSERT_TRUE(StepNoting([&] { return rival_fighter->GetCurState() == r0::external_mot; }, 30)) << "caught";
    EXPECT_TRUE(StepNoting([&] { return me->GetCurState() == r0::idle; }, 300));
    EXPECT_TRUE(seen.contains(r0::attack_special_zub00_1) && seen.contains(r0::attack_special_zub00_2) &&
                seen.contains(r0::attack_special_zub00_3));
    EXPECT_LT(AppBattleManager::GetTeamManager()->GetPlayerHp(1, 0), before) << "the slam hurts";
}

TEST_F(FighterByTouch, ASupportCardsSkillRunsWhileItsConditionHolds) {
    // Kairo's "Shortcut" brings "Flying Start": faster running for the first 30 seconds.
    auto deck = std::make_shared<AppBattleDeckSetData>();
    AppUserDataUtil::MakeCpuBattleDeckSetData(*deck, KAIRO);
    deck->m_support_card_id1 = 20002;
    setting.m_TeamSetting[0].deck_set_list[0] = deck;
    setting.m_Time = 60;
    Enter(101);
    const auto cards = me->GetSupportCardList()->GetSupportCardList();
    ASSERT_EQ(1, cards->GetCount());
    const auto skill = (*cards)[0]->GetSkill();
    ASSERT_TRUE(skill);
    EXPECT_TRUE(skill->IsActive()) << "from the start";

    const auto run_from = [&](float x) {
        StandAt({x, 0, 0});
        PushPad({1, 0});
        Step(20);
        ReleasePad();
        return me->GetLocalPosition().x - x;
    };
    const float fast = run_from(-6);
    ASSERT_TRUE(StepUntil([] { return AppBattleManager::GetTimeManager()->GetTime() < 29.5f; }, 40 * 30));
    EXPECT_TRUE(skill->IsFinish()) << "over once 30 seconds have gone";
    EXPECT_LT(run_from(-6), fast - 0.1f);
}

} // namespace
