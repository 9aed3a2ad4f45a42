// The server's rule for a client whose line goes quiet: a live one is kept however long it idles, a silent one is
// dropped and its room hears that it left.

#include <gtest/gtest.h>

#include <chrono>

#include "RealtimeProcesses.h"

namespace {

/// Short for the test, but twice the client's heart beat interval in a lobby.
constexpr double QUIET_SECONDS = 6;
/// The longest a live client in a lobby goes without a heart beat, with a frame's slack.
constexpr double HEART_BEAT_SECONDS = 3.2;
/// What the peer reports when its connection was lost.
constexpr char DISCONNECTED[] = "^status 3$";

TEST(RealtimeQuietTest, IdlePlayersAreKeptAndAFrozenHostIsDroppedAndItsGuestMadeTheHost) {
    ServerProcess server({"Aster", "Bramble"}, 0, 0, QUIET_SECONDS);
    PeerProcess host;
    PeerProcess guest;
    const std::string room = host.Connect(server, 0);
    ASSERT_NE(room, "") << host.GetTranscript();
    ASSERT_NE(guest.Connect(server, 1), "") << guest.GetTranscript();
    guest.Send("join " + room);
    const std::string host_id = host.GetClientId();
    const std::string guest_id = guest.GetClientId();
    ASSERT_NE(guest.WaitFor("^me " + guest_id + " slot 1 guest$"), "") << guest.GetTranscript();

    // Neither says a word for twice the time; their heart beats keep them in the room.
    EXPECT_EQ(guest.WaitFor("^(left|status) ", 2 * QUIET_SECONDS), "") << guest.GetTranscript();
    EXPECT_EQ(host.WaitFor("^(left|status) ", 0.1), "") << host.GetTranscript();

    host.Stop();
    const auto stopped = std::chrono::steady_clock::now();
    EXPECT_NE(guest.WaitFor("^left " + host_id + "$", QUIET_SECONDS + 5), "") << guest.GetTranscript();
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - stopped;
    // The host's last heart beat may have come up to an interval before it froze, and never less.
    EXPECT_GT(waited.count(), QUIET_SECONDS - HEART_BEAT_SECONDS);
    EXPECT_NE(guest.WaitFor("^me " + guest_id + " slot 1 host$"), "") << guest.GetTranscript();

    // Thawed, the old host finds its connection closed.
    host.Continue();
    EXPECT_NE(host.WaitFor(DISCONNECTED), "") << host.GetTranscript();
    EXPECT_EQ(guest.WaitFor("^status ", 1), "") << guest.GetTranscript();
}

} // namespace
