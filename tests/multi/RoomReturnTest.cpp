// A training room of two whose member's game went, closed, killed or silent, and came back by the room's number: the
// room's next battle is under way as soon as its first was.

#include <chrono>

#include "multi/MultiPlay.h"

namespace {

using namespace multi;
using SteadyClock = std::chrono::steady_clock;

/// The fight is under way on that player's side: the clock has run.
bool IsFighting(const Json& state) {
    return GetPhase(state) == "Main" && state["battle"]["time_left"].AsReal() < SHORT_TIME;
}

/// The host starts the battle of a room whose players are ready, and every player waits for its fight to be under way:
/// the seconds from the start to the last of them, or none where one never got there.
std::optional<double> TimeTheStart(PlayerProcess& host, const std::vector<PlayerProcess*>& players) {
    const auto ready = host.WaitState(
        [](const Json& state) {
            return state["network"]["ready"].AsInt32() == 2 && state["network"]["members"].AsInt32() == 2;
        },
        "both ready");
    if (!ready) {
        ADD_FAILURE() << ready.message();
        return std::nullopt;
    }
    const SteadyClock::time_point start = SteadyClock::now();
    if (const auto started = host.Do("tap Area/Start"); !started) {
        ADD_FAILURE() << started.message();
        return std::nullopt;
    }
    for (PlayerProcess* player : players) {
        if (!player->WaitState(&IsFighting, "the fight under way", 150)) {
            for (PlayerProcess* each : players) ADD_FAILURE() << each->GetName() << ": " << each->State().Dump();
            return std::nullopt;
        }
    }
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

/// From the title of a game started again to the training menu: the same day's start shows the news and no bonus.
::testing::AssertionResult BackToTraining(PlayerProcess& game) {
    return game.Do({"wait-object TouchStart", "tap Start", "wait-text spring cup", "tap Close",
                    "wait-text Rank Stadium", "tap Training", "wait-text Solo Training"},
                   180);
}

/// How a member's game goes, and when: in the fight, or on the "Game set" of a fight fought to its end.
enum class eGoes { Closed, Killed, Silent };
enum class eWhen { InTheFight, OnGameSet };

struct Going {
    const char* name;
    bool host_goes;
    eGoes goes;
    eWhen when = eWhen::InTheFight;
};

void PrintTo(const Going& going, std::ostream* out) {
    *out << going.name;
}

const Going GOINGS[] = {
    {"GuestClosedInTheFight", false, eGoes::Closed}, {"GuestKilledInTheFight", false, eGoes::Killed},
    {"GuestSilentInTheFight", false, eGoes::Silent}, {"HostClosedInTheFight", true, eGoes::Closed},
    {"HostKilledInTheFight", true, eGoes::Killed},   {"HostClosedOnGameSet", true, eGoes::Closed, eWhen::OnGameSet},
};

class RoomReturn : public testing::TestWithParam<Going> {};

INSTANTIATE_TEST_SUITE_P(Goings, RoomReturn, testing::ValuesIn(GOINGS),
                         [](const testing::TestParamInfo<Going>& info) { return std::string(info.param.name); });

TEST_P(RoomReturn, TheRoomsNextBattleAfterAMemberCameBackStartsAsItsFirstDid) {
    const Going& going = GetParam();
    ServerProcess server({});
    PlayerProcess first_host(server, "host");
    PlayerProcess first_guest(server, "guest");
    ASSERT_TRUE(GoToTraining({&first_host, &first_guest}));
    const int number = MakeRoom(first_host);
    ASSERT_GT(number, 0);
    ASSERT_TRUE(SetShortRules(first_host));
    ASSERT_TRUE(JoinByNumber(first_guest, number));
    ASSERT_TRUE(first_guest.WaitState(&HasShortRules, "the host's rules"));
    ASSERT_TRUE(GetReady(first_host));
    ASSERT_TRUE(GetReady(first_guest));
    const std::optional<double> first = TimeTheStart(first_host, {&first_host, &first_guest});
    ASSERT_TRUE(first);

    PlayerProcess& gone = going.host_goes ? first_host : first_guest;
    PlayerProcess& stays = going.host_goes ? first_guest : first_host;
    const int gone_team = GetOwnTeam(gone.GetLastState());
    if (going.when == eWhen::OnGameSet) {
        // The computer fights for both, to the end; whoever gave up would have left the room.
        for (PlayerProcess* player : {&gone, &stays}) ASSERT_TRUE(player->Do("tap ButtonAuto"));
        ASSERT_TRUE(gone.WaitState([](const Json& state) { return GetPhase(state) == "End"; }, "Game set", 180));
    }
    switch (going.goes) {
        case eGoes::Closed: ASSERT_TRUE(gone.Close(10)); break;
        case eGoes::Killed: gone.Kill(); break;
        // Its connection stays open and says nothing, as a pulled cable's does, until the rooms drop it.
        case eGoes::Silent: gone.Stop(); break;
    }
    if (going.when == eWhen::OnGameSet) {
        ASSERT_TRUE(stays.WaitState(&IsInResult, "the result", 90));
    } else {
        ASSERT_TRUE(WinsAlone(stays, gone_team));
    }
    ASSERT_TRUE(stays.Do({"tap Next", "wait-object MultiRoom"}));
    if (going.host_goes) {
        ASSERT_TRUE(stays.Do({"wait-text " + std::string(BECAME_HOST), "tap Buttons/Slot0"}));
    }
    ASSERT_TRUE(stays.WaitState(
        [](const Json& state) {
            return state["network"]["is_host"].AsBool() && state["network"]["members"].AsInt32() == 1;
        },
        "the room alone"));
    if (going.goes == eGoes::Silent) gone.Kill();

    // The player starts its game again and comes back to the room by its number, as a guest.
    PlayerProcess back(server, "back", gone);
    ASSERT_TRUE(BackToTraining(back));
    ASSERT_TRUE(JoinByNumber(back, number));
    ASSERT_TRUE(GetReady(back));
    ASSERT_TRUE(GetReady(stays));
    const std::optional<double> next = TimeTheStart(stays, {&stays, &back});
    ASSERT_TRUE(next);
    RecordProperty("first_seconds", std::to_string(*first));
    RecordProperty("next_seconds", std::to_string(*next));
    // The returning game loads the battle for the first time, as both did for the first battle: the next one takes
    // about as long, and nothing it waits for takes longer.
    EXPECT_LT(*next, 2 * *first + 5) << "the first battle was under way " << *first << " s after the start";
}

} // namespace
