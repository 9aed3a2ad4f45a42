#include <gtest/gtest.h>

#include "RealtimeProcesses.h"

namespace {

/// A host and a guest, each in its own process, on a real server.
class RealtimeRoomsTest : public testing::Test {
protected:
    void Join(PeerProcess& guest, const std::string& room) {
        guest.Send("join " + room);
        ASSERT_NE(guest.WaitFor("^changeroom 0$"), "") << guest.GetTranscript();
    }

    ServerProcess server{{"Aster", "Bramble", "Cobalt", "Dune", "Ember"}};
    PeerProcess host;
    PeerProcess guest;
};

TEST_F(RealtimeRoomsTest, AGuestFindsTheHostByItsRoomAndTheyExchangeWordsAndFrames) {
    const std::string room = host.Connect(server, 0);
    ASSERT_NE(room, "") << host.GetTranscript();
    host.Send("rules 2 180");
    host.Send("deck 12");
    ASSERT_NE(host.WaitFor("^deck 1 12$"), "") << host.GetTranscript();

    ASSERT_NE(guest.Connect(server, 1), "") << guest.GetTranscript();
    guest.Send("search");
    EXPECT_NE(guest.WaitFor("^found " + room + " Aster rule 2$"), "") << guest.GetTranscript();

    Join(guest, room);
    EXPECT_NE(guest.WaitFor("^me 2 slot 1 guest$"), "") << guest.GetTranscript();
    EXPECT_NE(host.WaitFor("^joined 2 Bramble$"), "") << host.GetTranscript();
    const std::string seen = guest.GetTranscript();
    EXPECT_NE(seen.find("joined 1 Aster\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("rules 2 180\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("deck 1 12\n"), std::string::npos) << seen;

    host.Send("keyvalue start now");
    EXPECT_NE(guest.WaitFor("^keyvalue 1 start now$"), "") << guest.GetTranscript();
    guest.Send("keyvalue ready yes");
    EXPECT_NE(host.WaitFor("^keyvalue 2 ready yes$"), "") << host.GetTranscript();

    host.Send("frame 5");
    EXPECT_NE(guest.WaitFor("^frame-of-1 5$"), "") << guest.GetTranscript();
    guest.Send("frame 7");
    EXPECT_NE(host.WaitFor("^frame-of-2 7$"), "") << host.GetTranscript();
}

TEST_F(RealtimeRoomsTest, KillingTheHostMakesTheGuestTheHost) {
    const std::string room = host.Connect(server, 0);
    ASSERT_NE(guest.Connect(server, 1), "");
    Join(guest, room);
    ASSERT_NE(guest.WaitFor("^me 2 slot 1 guest$"), "") << guest.GetTranscript();

    host.Kill();
    EXPECT_NE(guest.WaitFor("^left 1$"), "") << guest.GetTranscript();
    EXPECT_NE(guest.WaitFor("^me 2 slot 1 host$"), "") << guest.GetTranscript();
}

TEST_F(RealtimeRoomsTest, AKickedGuestAndAFullRoomAreToldSo) {
    const std::string room = host.Connect(server, 0);
    ASSERT_NE(guest.Connect(server, 1), "");
    Join(guest, room);
    PeerProcess third;
    PeerProcess fourth;
    PeerProcess fifth;
    for (auto [peer, player] : {std::pair{&third, 2}, {&fourth, 3}}) {
        ASSERT_NE(peer->Connect(server, player), "");
        Join(*peer, room);
    }
    ASSERT_NE(fifth.Connect(server, 4), "");
    fifth.Send("join " + room);
    EXPECT_NE(fifth.WaitFor("^changeroom 4$"), "") << fifth.GetTranscript();

    host.Send("kick 2");
    EXPECT_NE(host.WaitFor("^kick-result 0$"), "") << host.GetTranscript();
    EXPECT_NE(guest.WaitFor("^kick 2$"), "") << guest.GetTranscript();
    EXPECT_NE(guest.WaitFor("^me 2 slot 0 host$"), "") << guest.GetTranscript();
    EXPECT_NE(third.WaitFor("^left 2$"), "") << third.GetTranscript();

    // A guest may not remove anyone.
    third.Send("kick 4");
    EXPECT_NE(third.WaitFor("^kick-result 1$"), "") << third.GetTranscript();
}

TEST_F(RealtimeRoomsTest, ARoomTakesNoMorePlayersThanItsHostMadeItFor) {
    const std::string room = host.Connect(server, 0);
    host.Send("rules 1 120 2");
    ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();
    ASSERT_NE(guest.Connect(server, 1), "");
    Join(guest, room);

    PeerProcess third;
    ASSERT_NE(third.Connect(server, 2), "");
    third.Send("join " + room);
    EXPECT_NE(third.WaitFor("^changeroom 4$"), "") << third.GetTranscript();

    // A seat that is given up can be taken.
    guest.Send("quit");
    EXPECT_NE(host.WaitFor("^left 2$"), "") << host.GetTranscript();
    Join(third, room);
}

TEST_F(RealtimeRoomsTest, AStoppedServerIsSeenOnceAndTheClientConnectsAgain) {
    ASSERT_NE(host.Connect(server, 0), "");
    const int port = server.GetRealtimePort();
    server.Kill();
    EXPECT_NE(host.WaitFor("^status 3$"), "") << host.GetTranscript();

    server.Start(port);
    ASSERT_EQ(server.GetRealtimePort(), port);
    host.Send("connect 127.0.0.1 " + std::to_string(port) + " " + std::to_string(server.GetUserId(0)));
    EXPECT_NE(host.WaitFor("^status 1$"), "") << host.GetTranscript();
    EXPECT_NE(host.WaitFor("^me 1 slot 0 host$"), "") << host.GetTranscript();
    const std::string seen = host.GetTranscript();
    EXPECT_EQ(seen.find("status 3"), seen.rfind("status 3")) << seen;
}

TEST_F(RealtimeRoomsTest, APlayerFollowsAnotherOnceAndOnlyAsItself) {
    ASSERT_NE(host.Connect(server, 0), "") << host.GetTranscript();
    const std::string other = std::to_string(server.GetUserId(1));
    host.Send("follow " + other);
    EXPECT_NE(host.WaitFor("^friend S0000$"), "") << host.GetTranscript();
    host.Send("follow " + other);
    EXPECT_NE(host.WaitFor("^friend E1044$"), "") << "already followed\n" << host.GetTranscript();
    host.Send("follow " + std::to_string(server.GetUserId(0)));
    EXPECT_NE(host.WaitFor("^friend E0005$"), "") << "not oneself\n" << host.GetTranscript();
    host.Send("follow 999999");
    EXPECT_NE(host.WaitFor("^friend E1041$"), "") << "nobody\n" << host.GetTranscript();
}

} // namespace
