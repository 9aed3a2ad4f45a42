// A game that its machine holds up in the battle's opening, while the rival's game plays on into the fight: let go, it
// shows the fight with the rival's clock, never a "Ready" or "Go!" of its own once the rival fights, and its clock
// runs on from there without a jump.

#include <chrono>
#include <optional>
#include <thread>

#include "base/Format.h"
#include "engine/Clock.h"
#include "multi/MultiPlay.h"
#include "schema/realtime/AppNetFrameData.h"

namespace {

using namespace multi;
using WallClock = std::chrono::steady_clock;

/// How far one game may read another's battle clock from its newest record behind its own: the record is a frame or
/// two on its way, and the two presumed server times stand a few hundredths apart.
constexpr double RECORD_BEHIND_SECONDS = 0.3;
/// How many frames a game takes to act on the rival's newest record: it reads it in its next frame, and goes into the
/// fight in the frame after.
constexpr int ACTING_FRAMES = 2;
/// How long the held game is watched once it shows its fight, in seconds.
constexpr double WATCHED_FIGHT_SECONDS = 3;

/// What the held game showed at one moment.
struct Seen {
    double at = 0; ///< Wall-clock seconds since it was let go.
    int frame = 0;
    /// The game's own real time: its steps, and the seconds that it caught up on where the machine kept it from
    /// stepping, as its clock counts them.
    double own_time = 0;
    std::string section;
    bool banner = false;            ///< Its "Ready" or "Go!" shows.
    bool heard_what_waited = false; ///< It has heard what the rival sent while it was held.
    double clock = 0;
    double rivals_clock = 0; ///< As its newest record from the rival reads.
    std::string Describe() const {
        return Format("{5} {0:F2} s (its own {7:F2}): {1}{2}, clock {3:F2}, the rival's {4:F2}{6}", at, section,
                      banner ? " with its banner" : "", clock, rivals_clock, frame,
                      heard_what_waited ? "" : ", still hearing what waited", own_time);
    }
};

bool ShowsTheStartBanner(const Json& dump) {
    return std::ranges::any_of(dump["objects"].Items(), [](const Json& object) {
        const std::string& path = object["path"].AsString();
        return path.find("StartEffect") != std::string::npos && object["text"].IsString() &&
               (object["text"].AsString() == "Ready" || object["text"].AsString() == "Go!");
    });
}

/// The held game, from the moment it is let go until it has shown its fight for `WATCHED_FIGHT_SECONDS`, with
/// screenshots named after `shots`.
std::vector<Seen> Watch(PlayerProcess& held, int rival_team, const std::string& shots) {
    std::vector<Seen> seen;
    int fight_shots = 0;
    std::optional<double> fight_began;
    const auto let_go = WallClock::now();
    const Patience patience = held.Wait(60);
    while (!patience.IsOver()) {
        const Json dump = held.Dump();
        const Json* rival = FindTeam(dump, rival_team);
        Seen now{.at = std::chrono::duration<double>(WallClock::now() - let_go).count(),
                 .frame = dump["frame"].AsInt32(),
                 .own_time = dump["frame"].AsInt32() * Clock::STEP + dump["seconds_caught_up"].AsReal(),
                 .section = dump["battle"]["section"].AsString(),
                 .banner = ShowsTheStartBanner(dump),
                 .heard_what_waited = dump["battle"]["heard_what_waited"].AsBool(),
                 .clock = dump["battle"]["clock"].AsReal(),
                 .rivals_clock = rival ? (*rival)["received"]["clock"].AsReal() : 0};
        // The screen that it was held on, and its first two of the fight.
        const bool shot = seen.empty() || (now.section == "Main" && fight_shots < 2);
        if (shot) {
            const std::string name = seen.empty() ? "held" : Format("fight-{0}", ++fight_shots);
            EXPECT_TRUE(held.Do("screenshot " +
                                (GetInstallFolder() / "screenshots" / Format("{0}-{1}.png", shots, name)).string()));
        }
        seen.push_back(now);
        if (now.section == "Main" && !fight_began) fight_began = now.at;
        if (fight_began && now.at - *fight_began > WATCHED_FIGHT_SECONDS) break;
    }
    return seen;
}

/// Where in its opening the held game's machine holds it.
enum class eHeldIn {
    Tour,      ///< As its fighters' tour begins: let go, it plays on, and the rival's fight begins meanwhile.
    CountDown, ///< As its "Ready" shows: the rival's fight begins while it is held.
};

/// How long the guest's machine holds its game: `seconds`, or until the rival's fight clock reads `rivals_clock`, which
/// a busy machine may reach sooner or later in the hold than the seconds say.
struct Hold {
    double seconds = 0;
    std::optional<double> rivals_clock;
};

/// Two players in a training room of two; the guest's machine holds its game at that point of its opening. What the
/// guest's game showed from the moment it was let go.
std::vector<Seen> HoldTheGuestInItsOpening(eHeldIn where, Hold hold, const std::string& shots) {
    ServerProcess server({});
    PlayerProcess host(server, "host");
    PlayerProcess guest(server, "held");
    const auto started = [&]() -> ::testing::AssertionResult {
        if (auto met = MeetInRoom(host, {&guest}); !met) return met;
        if (auto rules = guest.WaitState(&HasShortRules, "the host's rules"); !rules) return rules;
        if (auto ready = host.WaitState([](const Json& state) { return state["network"]["ready"].AsInt32() == 2; },
                                        "everyone ready");
            !ready) {
            return ready;
        }
        return host.Do("tap Area/Start");
    }();
    EXPECT_TRUE(started);
    if (!started) return {};

    if (where == eHeldIn::Tour) {
        EXPECT_TRUE(guest.WaitState([](const Json& state) { return GetPhase(state) == "Begin"; }, "the tour", 120));
    } else {
        // The game answers in the frame that its count-down begins, some 2 s before its fight would: a look at its
        // objects from here, on a busy machine, may come only once the count-down is over.
        EXPECT_TRUE(guest.Do("wait-object StartEffect/Ready", 120));
    }
    // Held first, at the moment that it was waited for, and the rival asked after.
    guest.Stall();
    const auto held = WallClock::now();
    const int rival_team = GetOwnTeam(host.State());
    if (hold.rivals_clock) {
        EXPECT_TRUE(host.WaitState(
            [&](const Json& state) {
                return GetPhase(state) == "Main" && state["battle"]["clock"].AsReal() >= *hold.rivals_clock;
            },
            "the rival's clock", 60));
    } else {
        std::this_thread::sleep_until(
            held + std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(hold.seconds)));
    }
    guest.Resume();
    return Watch(guest, rival_team, shots);
}

/// The held game showed its fight, and only its fight, once the rival's fight had begun, its clock standing with the
/// rival's, or behind it by `behind_most` at most; and from its fight's first moment its clock ran on with its own
/// real time, which a look from here would read only as late as the machine lets the look's answer come.
void ExpectTheFightWithTheRivalsClock(const std::vector<Seen>& seen, double behind_most = RECORD_BEHIND_SECONDS) {
    std::string told;
    for (const Seen& each : seen) told += each.Describe() + "\n";
    ASSERT_FALSE(seen.empty());
    ASSERT_EQ(seen.back().section, "Main") << "the held game never fought:\n" << told;

    // It can't know of the rival's fight before the rival's records of it have come, nor, once let go, before it has
    // heard what they sent while it was held: a busy machine reads what piled up on its socket over several frames,
    // and may hold the game again once it had heard, which then hears anew what waited meanwhile. So it knows from
    // the last look before its fight at which it was still hearing.
    const auto heard = std::ranges::find_if(seen, [](const Seen& each) { return each.rivals_clock > 0; });
    ASSERT_NE(heard, seen.end()) << "no record of the rival's fight came:\n" << told;
    const auto fought = std::ranges::find_if(seen, [](const Seen& each) { return each.section == "Main"; });
    const auto still_hearing = std::find_if(std::make_reverse_iterator(fought), seen.rend(),
                                            [](const Seen& each) { return !each.heard_what_waited; });
    const auto caught_up = std::find_if(still_hearing.base(), seen.end(), [](const Seen& each) {
        return each.heard_what_waited || each.section == "Main";
    });
    ASSERT_NE(caught_up, seen.end()) << "it never heard what the rival sent while it was held:\n" << told;
    const int knows_from = std::max(heard->frame, caught_up->frame);
    for (const Seen& each : seen) {
        if (each.frame <= knows_from + ACTING_FRAMES) continue;
        EXPECT_EQ(each.section, "Main") << "still in its opening while the rival fights:\n" << told;
        EXPECT_FALSE(each.banner) << "its start banner shows while the rival fights:\n" << told;
        if (each.section != "Main") break;
        EXPECT_LE(each.clock, each.rivals_clock + RECORD_BEHIND_SECONDS) << told;
        EXPECT_GE(each.clock, each.rivals_clock - behind_most) << told;
    }
    const Seen* before = nullptr;
    for (const Seen& each : seen) {
        if (each.section != "Main") continue;
        if (before) EXPECT_NEAR(each.clock - before->clock, each.own_time - before->own_time, 0.2) << told;
        before = &each;
    }
}

TEST(HeldOpening, AGameHeld3SecondsInItsTourJoinsTheRivalsFightAsItBeginsWithItsClock) {
    ExpectTheFightWithTheRivalsClock(HoldTheGuestInItsOpening(eHeldIn::Tour, {.seconds = 3}, "held-3s-in-the-tour"));
}

TEST(HeldOpening, AGameHeldInItsCountDown4SecondsIntoTheRivalsFightJoinsItAtOnceWithItsClock) {
    // Some 6 s of a hold, well within the 5 s of the rival's fight that it takes back.
    ExpectTheFightWithTheRivalsClock(
        HoldTheGuestInItsOpening(eHeldIn::CountDown, {.rivals_clock = 4}, "held-4s-into-the-fight"));
}

TEST(HeldOpening, AGameHeldInItsCountDownLongerThanItTakesBackRunsItsOwnClockWithinTheJudgesTwoSeconds) {
    // Let go 5.5 s or a little more into the rival's fight, it takes 5 s back, and its clock runs the rest behind.
    ExpectTheFightWithTheRivalsClock(
        HoldTheGuestInItsOpening(eHeldIn::CountDown, {.rivals_clock = 5.5}, "held-5.5s-into-the-fight"),
        AppNetFrameData::CLOCKS_APART_SECONDS);
}

} // namespace
