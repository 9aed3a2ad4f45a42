// The battle clock of the ranked rooms, which the tests' servers set short: the rooms of the ranked matching fight on
// it whatever their hosts set, and every other room on its host's.

#include <gtest/gtest.h>

#include "RealtimeProcesses.h"
#include "server/realtime/RealtimeServer.h"

namespace {

constexpr int RANKED_SECONDS = 45;

class RealtimeRankedClockTest : public testing::Test {
protected:
    /// The players' accounts are taken at their word: the matching of a ranked battle seats only players with one.
    RealtimeServer rooms{RealtimeServer::Options{.check_account = [](int64_t, int, std::string_view) { return true; },
                                                 .ranked_battle_seconds = RANKED_SECONDS}};

    /// A player with that account, in a room of its own for that kind of game, seated by the matching of its kind.
    void Match(PeerProcess& player, int kind, int64_t user_id, const std::string& result) {
        const std::string of_kind = std::to_string(kind);
        player.Send("connect 127.0.0.1 " + std::to_string(rooms.GetPort()) + " " + std::to_string(user_id) + " token " +
                    of_kind);
        ASSERT_NE(player.WaitFor("^room [1-9]"), "") << player.GetTranscript();
        player.Send("auto rules 1 0 0 kind " + of_kind);
        ASSERT_NE(player.WaitFor("^changeroom " + result + "$"), "") << player.GetTranscript();
    }

    /// The host sets a clock of 120 s, as the game does, and is told the clock that its room fights on.
    static void SetTheGamesClock(PeerProcess& host, int kind, int told_seconds) {
        host.Send("rules 1 120 4 1 " + std::to_string(kind));
        ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();
        ASSERT_NE(host.WaitFor("^rules 1 " + std::to_string(told_seconds) + "$"), "") << host.GetTranscript();
    }
};

TEST_F(RealtimeRankedClockTest, ARoomOfTheRankedMatchingFightsOnTheServersClockAndATrainingRoomOnItsHosts) {
    for (const auto [kind, told_seconds] :
         {std::pair{11, RANKED_SECONDS}, {21, RANKED_SECONDS}, {31, RANKED_SECONDS}, {3, 120}}) {
        SCOPED_TRACE("the kind " + std::to_string(kind));
        PeerProcess host;
        Match(host, kind, 1, "6");
        SetTheGamesClock(host, kind, told_seconds);
    }
}

} // namespace
