// The fighter at the ends of Lantern Pier and of its footbridge as a player at a keyboard taps it there, or holds the
// arrow on: the arrow pressed and let go every few frames, hundreds of times, as key events that the window hears.
// And the down arrow, tapped or held on the footbridge, from the display's own keyboard in a real window.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "battle/stage/AppBattleStageManager.h"
#include "battle/stage/AppStageObject.h"
#include "desktop/TouchControls.h"
#include "engine/input/Input.h"
#include "support/DisplayKeyboard.h"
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
        Team(setting, 0, {.chara_1 = KAIRO, .stock = 4});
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

    /// One tap of an arrow at a player's pace, about every 0.15 s: held from none to two frames, then let go for a few.
    void Tap(SDL_Scancode key) {
        seed = seed * 1103515245u + 12345u;
        const int held = int((seed >> 16) % 3);
        const int gap = 3 + int((seed >> 8) % 4);
        Keys::Push(key, true);
        for (int frame = 0; frame < gap; ++frame) {
            if (frame == held) Keys::Push(key, false);
            controls.Step();
            Step();
        }
    }
    void TapLeft() { Tap(SDL_SCANCODE_LEFT); }

    /// The fighter falls out of the ring and comes back on the carrier, with the arrow that `steer` holds down, if
    /// any, each frame until it stands again: on the carrier and, as a player's hand stays on it, on down after the
    /// carrier has let it go. With `let_go` false the arrow stays held as the fighter stands.
    void RingOutAndReturn(
        const std::function<SDL_Scancode()>& steer = [] { return SDL_SCANCODE_UNKNOWN; }, bool let_go = true) {
        me->SetLocalPosition({0, -30, 0}, true);
        ASSERT_TRUE(Play([&] { return me->GetCurState() == r0::return_stage; }, 200));
        SDL_Scancode held = SDL_SCANCODE_UNKNOWN;
        const bool back = Play(
            [&] {
                const SDL_Scancode key = steer();
                if (key != held) {
                    if (held != SDL_SCANCODE_UNKNOWN) Keys::Push(held, false);
                    if (key != SDL_SCANCODE_UNKNOWN) Keys::Push(key, true);
                    held = key;
                }
                return me->GetCurState() != r0::return_stage && me->IsLanding();
            },
            400);
        if (let_go && held != SDL_SCANCODE_UNKNOWN) Keys::Push(held, false);
        ASSERT_TRUE(back) << "it stands again, at x " << me->GetLocalPosition().x << ", y " << me->GetLocalPosition().y;
    }

    /// The left jetty and, when `both`, the right one have fallen.
    void WaitForTheJettiesToFall(bool both) {
        for (const auto& [root, object] : AppBattleManager::GetStageManager()->GetStageObjectList()) {
            if (object->CheckGimmickType(AppStage::eGimmickType::Fall) && (both || object == jetty))
                ASSERT_TRUE(Play([&] { return object->GetFallState() == eFallState::End; }, 90 * 30));
        }
    }

    /// The footbridge above the planks, where the carrier sets fighters down.
    static std::shared_ptr<AppStageObject> Bridge() {
        for (const auto& [root, object] : AppBattleManager::GetStageManager()->GetStageObjectList()) {
            if (object->CheckAttribute(AppStage::eAttribute::GetOffFloor)) return object;
        }
        return nullptr;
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

    /// The key held for so many frames from the first that sees it; none is a tap, pressed and let go between two
    /// frames. In a real window the keys come from the virtual display's own keyboard.
    void PressFor(SDL_Scancode key, int frames) {
        const bool real = IsWindowReal();
        const std::string name = SDL_GetKeyName(SDL_GetKeyFromScancode(key));
        if (real && !focused) ASSERT_TRUE(focused = DisplayKeyboard::Focus("test"));
        const auto press = [&](bool down) {
            if (!real) return Keys::Push(key, down);
            ASSERT_TRUE(DisplayKeyboard::Run({down ? "keydown" : "keyup", name}));
        };
        if (frames == 0) {
            if (!real) return Keys::Tap(key);
            ASSERT_TRUE(DisplayKeyboard::Run({"key", name}));
            return;
        }
        press(true);
        // The pad's finger goes down in the frame that hears the key.
        ASSERT_TRUE(Play([] { return !Input::GetTouches().empty(); }, 30)) << name << " was never heard";
        for (int frame = 1; frame < frames; ++frame) {
            controls.Step();
            Step();
        }
        press(false);
    }

    TouchControls controls;
    bool focused = false;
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

    // Back on the next stock, set down on the footbridge, the fighter drops through it onto the planks, whose end
    // is the pier's end now, and holds as well, through the other jetty's fall in the 75th second and on.
    ASSERT_TRUE(Play(
        [&] { return jetty->GetFallState() == eFallState::End && me->GetCurState() == r0::idle && me->IsLanding(); },
        60 * 30));
    for (int drop = 0; drop < 5 && me->GetLocalPosition().y > 1; ++drop) {
        Tap(SDL_SCANCODE_F);
        Play([&] { return me->GetCurState() == r0::idle && me->IsLanding(); }, 120);
    }
    ASSERT_LT(me->GetLocalPosition().y, 1) << "down on the planks";
    EXPECT_EQ(600, TapsHeldAt([] { return -4.0f; }, [] { return true; }, 600));
}

TEST_F(PierByKeys, TheFootbridgeHoldsTheHeldArrowAndEveryTapAtItsEndsOnceTheJettiesHaveFallen) {
    Enter();
    const std::shared_ptr<AppStageObject> bridge = Bridge();
    ASSERT_TRUE(bridge);
    const float left_end = bridge->GetLeftPoint().x;
    const float right_end = bridge->GetRightPoint().x;
    const float top = bridge->GetLeftPoint().y;
    const auto on_bridge = [&] {
        return me->IsLanding() && me->GetHitStageObj() == bridge && std::abs(me->GetLocalPosition().y - top) < 0.05f;
    };

    // While the right jetty stands, a run off the bridge's end goes on, and comes down on it.
    me->SetLocalPosition({0, top, 0}, true);
    ASSERT_TRUE(Play(on_bridge, 60));
    Keys::Push(SDL_SCANCODE_RIGHT, true);
    ASSERT_TRUE(Play([&] { return !me->IsLanding(); }, 120)) << "held at x " << me->GetLocalPosition().x;
    ASSERT_TRUE(Play([&] { return me->IsLanding(); }, 120));
    Keys::Push(SDL_SCANCODE_RIGHT, false);
    EXPECT_GT(me->GetLocalPosition().x, 4) << "on the jetty, at y " << me->GetLocalPosition().y;
    EXPECT_NEAR(me->GetLocalPosition().y, 0, 0.05f);

    // With the sea beyond both ends of the planks, the carrier sets the fighter down on the bridge, the arrow
    // toward the water held from the ride on. Run off the bridge's end with it, the fighter would be carried past
    // the planks into the sea; it stands at the end as long as the arrow is held, then taps its way to the other
    // end and back, each tap taking it on the way it taps, and each held at the end.
    WaitForTheJettiesToFall(true);
    for (const SDL_Scancode toward : {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}) {
        const bool left = toward == SDL_SCANCODE_LEFT;
        SCOPED_TRACE(left ? "left" : "right");
        RingOutAndReturn([&] { return toward; }, false);
        const float end = left ? left_end : right_end;
        for (int frame = 0; frame < 300; ++frame) {
            controls.Step();
            Step();
            ASSERT_TRUE(on_bridge()) << "frame " << frame << " of the held arrow, at x " << me->GetLocalPosition().x
                                     << ", y " << me->GetLocalPosition().y;
        }
        EXPECT_NEAR(me->GetLocalPosition().x, end, 0.05f) << "held at the bridge's end";
        Screenshot(left ? "pier-arrow-held-at-the-bridges-left-end" : "pier-arrow-held-at-the-bridges-right-end");
        Keys::Push(toward, false);
        ASSERT_TRUE(Play([&] { return me->GetCurState() == r0::idle; }, 60));
        ASSERT_TRUE(on_bridge()) << "let go, it stays, at x " << me->GetLocalPosition().x;

        for (const SDL_Scancode tap : {left ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT, toward}) {
            const float way = tap == SDL_SCANCODE_RIGHT ? 1.0f : -1.0f;
            const float to = way > 0 ? right_end : left_end;
            int at_the_end = 0;
            for (int each = 0; each < 400 && at_the_end < 60; ++each) {
                const float before = me->GetLocalPosition().x;
                Tap(tap);
                const float x = me->GetLocalPosition().x;
                ASSERT_TRUE(on_bridge()) << "tap " << each << " took it off, at x " << x << ", y "
                                         << me->GetLocalPosition().y;
                ASSERT_GE((x - before) * way, -0.001f)
                    << "tap " << each << " moved it back, from " << before << " to " << x;
                if (std::abs(x - to) < 0.05f) ++at_the_end;
            }
            EXPECT_EQ(at_the_end, 60) << "the taps reach the end, at x " << me->GetLocalPosition().x;
        }
    }
}

TEST_F(PierByKeys, ADownArrowTappedOnTheFootbridgeDropsTheFighterThroughItWhereOneHeldLeavesItStanding) {
    Enter();
    const std::shared_ptr<AppStageObject> bridge = Bridge();
    ASSERT_TRUE(bridge);
    const float top = bridge->GetLeftPoint().y;
    const auto on_bridge = [&] {
        return me->IsLanding() && me->GetHitStageObj() == bridge && std::abs(me->GetLocalPosition().y - top) < 0.05f;
    };
    const auto on_the_planks = [&] { return me->IsLanding() && me->GetLocalPosition().y < 0.05f; };

    // The game steps 30 frames a second: a tap lasts up to a fifth of a second, a flick's time, and down held past
    // that only pulls the pad, as a thumb that stays on it.
    struct Press {
        std::string_view what;
        SDL_Scancode key;
        int frames;
        bool drops;
    };
    const Press presses[] = {
        {"down tapped between two frames", SDL_SCANCODE_DOWN, 0, true},
        {"down tapped for 0.1 s", SDL_SCANCODE_DOWN, 3, true},
        {"down tapped for 0.2 s", SDL_SCANCODE_DOWN, 6, true},
        {"S tapped", SDL_SCANCODE_S, 2, true},
        {"down held for 0.35 s", SDL_SCANCODE_DOWN, 11, false},
        {"down held for a second", SDL_SCANCODE_DOWN, 30, false},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.what);
        me->SetLocalPosition({-0.5f, top, 0}, true);
        ASSERT_TRUE(Play([&] { return on_bridge() && me->GetCurState() == r0::idle; }, 90));
        const bool first = &press == presses;
        if (first) Screenshot("pier-down-tapped-1-on-the-footbridge");
        PressFor(press.key, press.frames);
        bool got_off = false;
        bool shot = !first;
        const bool landed = Play(
            [&] {
                got_off |= me->GetCurState() == r0::floor_getoff;
                if (!shot && !me->IsLanding() && me->GetLocalPosition().y < top - 0.8f) {
                    Screenshot("pier-down-tapped-2-through-the-footbridge");
                    shot = true;
                }
                return on_the_planks();
            },
            60);
        if (press.drops) {
            EXPECT_TRUE(landed) << "at x " << me->GetLocalPosition().x << ", y " << me->GetLocalPosition().y;
            EXPECT_TRUE(got_off);
            if (first) Screenshot("pier-down-tapped-3-on-the-planks");
        } else {
            EXPECT_FALSE(landed || got_off) << "it dropped";
            EXPECT_TRUE(on_bridge()) << "at x " << me->GetLocalPosition().x << ", y " << me->GetLocalPosition().y;
        }
    }
}

TEST_F(PierByKeys, ACarrierSteeredTowardAFallenJettyWaitsAtThePlanksEndAndSetsTheFighterDownOnThem) {
    Enter();
    // The fighter comes back after the left jetty has fallen, then, twice more, after both have: with the arrow
    // toward the sea held all the way down and on after the carrier lets go, until it stands. Let go as high up as
    // the lanes over the footbridge end, the arrow carries the fighter a long way on as it falls; the carrier keeps
    // it far enough in that it still comes down on the planks, or on the bridge above them.
    struct Return {
        bool both_fallen;
        SDL_Scancode toward;
        const char* shot;
    };
    for (const Return& each : {Return{false, SDL_SCANCODE_LEFT, "pier-carrier-waits-short-of-the-end"},
                               Return{true, SDL_SCANCODE_LEFT, "pier-carrier-steered-left-held-on"},
                               Return{true, SDL_SCANCODE_RIGHT, "pier-carrier-steered-right-held-on"}}) {
        const bool left = each.toward == SDL_SCANCODE_LEFT;
        SCOPED_TRACE(std::string(each.both_fallen ? "both jetties fallen, " : "the left jetty fallen, ") +
                     (left ? "left" : "right"));
        WaitForTheJettiesToFall(each.both_fallen);
        bool shot = false;
        Vector3 let_go_at;
        RingOutAndReturn([&] {
            if (me->GetCurState() == r0::return_stage) let_go_at = me->GetLocalPosition();
            if (!shot && me->GetLocalPosition().y < 7) {
                Screenshot(each.shot);
                shot = true;
            }
            return each.toward;
        });
        const float x = me->GetLocalPosition().x;
        ASSERT_GT(me->GetLocalPosition().y, -0.05f)
            << "at x " << x << ", let go at x " << let_go_at.x << ", y " << let_go_at.y;
        ASSERT_LT(std::abs(x), 4) << "within the planks, let go at x " << let_go_at.x << ", y " << let_go_at.y;
        EXPECT_TRUE(me->GetHitStageObj() && me->GetHitStageObj()->IsStandingFloor());
        EXPECT_GT(std::abs(x - let_go_at.x), 1) << "the arrow, held on, carried it on from where it was let go";
        Screenshot(std::string(each.shot) + "-landed");
    }
}

} // namespace
