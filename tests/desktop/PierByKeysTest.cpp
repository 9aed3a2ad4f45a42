// The fighter at the left end of Lantern Pier as a player at a keyboard taps it there: the Left arrow pressed and let
// go every few frames, hundreds of times, as key events that the window hears.

#include <gtest/gtest.h>

#include <functional>

#include "battle/stage/AppBattleStageManager.h"
#include "battle/stage/AppStageObject.h"
#include "desktop/TouchControls.h"
#include "support/FightTest.h"
#include "support/Keys.h"
#include "support/Roster.h"

namespace {

using r0 = AppCharacterBase::r0;
using eFallState = AppStageObject::eFallState;
using namespace Roster;

class PierByKeys : public FightTest {
protected:
    void Enter() {
        setting.m_StageID = 103;
        setting.m_Time = 300;
        Team(setting, 0, {.chara_1 = KAIRO});
        Team(setting, 1, {.chara_1 = SURI});
        EnterBattle();
        WaitForFight();
        me = Fighter(0);
        ASSERT_TRUE(me && Fighter(1));
        ASSERT_TRUE(Play([&] { return me->GetCurState() == r0::idle && me->IsLanding(); }, 120));
        // The rival stands still, out of the way on the far side.
        Fighter(1)->SetLocalPosition({3.5f, 0, 0}, true);
        for (const auto& [root, object] : AppBattleManager::GetStageManager()->GetStageObjectList()) {
            if (object->CheckGimmickType(AppStage::eGimmickType::Fall) && object->GetStartPos().x < 0) jetty = object;
        }
        ASSERT_TRUE(jetty);
    }

    /// Frames of the game, with what the keyboard sent heard before each.
    bool Play(const std::function<bool()>& done, int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            controls.Step();
            Step();
            if (done()) return true;
        }
        return false;
    }

    /// One tap of Left at a player's pace, about every 0.15 s: held from none to two frames, then let go for a few.
    void TapLeft() {
        seed = seed * 1103515245u + 12345u;
        const int held = int((seed >> 16) % 3);
        const int gap = 3 + int((seed >> 8) % 4);
        Keys::Push(SDL_SCANCODE_LEFT, true);
        for (int frame = 0; frame < gap; ++frame) {
            if (frame == held) Keys::Push(SDL_SCANCODE_LEFT, false);
            controls.Step();
            Step();
        }
    }

    /// Taps while `going`, each one held at `end` (as the floor stands then): the number of taps, or -1 once one
    /// walked past the end or off the floor. The tap in which `going` ends is not judged.
    int TapsHeldAt(const std::function<float()>& end, const std::function<bool()>& going, int most = 2000) {
        int taps = 0;
        for (int tap = 0; tap < most && going(); ++tap) {
            TapLeft();
            if (!going()) break;
            if (!me->IsLanding() || me->GetLocalPosition().x < end()) {
                ADD_FAILURE() << "tap " << tap << " walked off, at x " << me->GetLocalPosition().x << " past " << end();
                return -1;
            }
            ++taps;
        }
        return taps;
    }

    TouchControls controls;
    std::shared_ptr<AppCharacterBase> me;
    std::shared_ptr<AppStageObject> jetty;
    unsigned seed = 1;
};

TEST_F(PierByKeys, HundredsOfTapsAtTheLeftEndAreHeldOnTheShakingJettyAndOnThePlanksOnceItHasFallen) {
    Enter();
    // The planks end at x -4, where the left jetty carries on to -7; it shakes from the fight's 42nd second and
    // gives way in its 45th.
    int taps = 0;
    while (me->GetLocalPosition().x > -6.5f && taps++ < 100) TapLeft();
    ASSERT_LT(taps, 100) << "the taps walk the fighter onto the jetty's end";
    const auto jetty_end = [&] { return jetty->GetLeftPoint().x + jetty->GetShakeOffset().x; };
    ASSERT_GT(TapsHeldAt(jetty_end, [&] { return jetty->GetFallState() == eFallState::Wait; }), 200);
    // Shaking, the jetty carries the fighter to and fro, and it stays on until the jetty drops.
    ASSERT_GT(TapsHeldAt(jetty_end, [&] { return jetty->GetFallState() == eFallState::Quake; }), 15);
    ASSERT_TRUE(Play([&] { return me->GetLocalPosition().y < -5; }, 300)) << "it goes down with the jetty";

    // Back on the next stock, the planks' end is the pier's end now, and holds as well, through the other jetty's
    // fall in the 75th second and on.
    ASSERT_TRUE(Play(
        [&] {
            return jetty->GetFallState() == eFallState::End && me->GetCurState() == r0::idle && me->IsLanding() &&
                   me->GetLocalPosition().y < 1;
        },
        60 * 30));
    EXPECT_EQ(600, TapsHeldAt([] { return -4.0f; }, [] { return true; }, 600));
}

} // namespace
