#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "HandMadeClient.h"
#include "RealtimeProcesses.h"
#include "base/Enum.h"
#include "schema/AppDataConst.h"
#include "schema/AppTableNameDef.h"
#include "server/realtime/RoomNumberGuard.h"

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
    const std::string host_id = host.GetClientId();
    host.Send("deck 12");
    ASSERT_NE(host.WaitFor("^deck " + host_id + " 12$"), "") << host.GetTranscript();

    ASSERT_NE(guest.Connect(server, 1), "") << guest.GetTranscript();
    const std::string guest_id = guest.GetClientId();
    guest.Send("search");
    EXPECT_NE(guest.WaitFor("^found " + room + " Aster rule 2$"), "") << guest.GetTranscript();

    Join(guest, room);
    EXPECT_NE(guest.WaitFor("^me " + guest_id + " slot 1 guest$"), "") << guest.GetTranscript();
    EXPECT_NE(host.WaitFor("^joined " + guest_id + " Bramble$"), "") << host.GetTranscript();
    const std::string seen = guest.GetTranscript();
    EXPECT_NE(seen.find("joined " + host_id + " Aster\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("rules 2 180\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("deck " + host_id + " 12\n"), std::string::npos) << seen;

    host.Send("keyvalue start now");
    EXPECT_NE(guest.WaitFor("^keyvalue " + host_id + " start now$"), "") << guest.GetTranscript();
    guest.Send("keyvalue ready yes");
    EXPECT_NE(host.WaitFor("^keyvalue " + guest_id + " ready yes$"), "") << host.GetTranscript();

    host.Send("frame 5");
    EXPECT_NE(guest.WaitFor("^frame-of-" + host_id + " 5$"), "") << guest.GetTranscript();
    guest.Send("frame 7");
    EXPECT_NE(host.WaitFor("^frame-of-" + guest_id + " 7$"), "") << host.GetTranscript();
}

TEST_F(RealtimeRoomsTest, KillingTheHostMakesTheGuestTheHost) {
    const std::string room = host.Connect(server, 0);
    ASSERT_NE(guest.Connect(server, 1), "");
    const std::string host_id = host.GetClientId();
    const std::string guest_id = guest.GetClientId();
    Join(guest, room);
    ASSERT_NE(guest.WaitFor("^me " + guest_id + " slot 1 guest$"), "") << guest.GetTranscript();

    host.Kill();
    EXPECT_NE(guest.WaitFor("^left " + host_id + "$"), "") << guest.GetTranscript();
    EXPECT_NE(guest.WaitFor("^me " + guest_id + " slot 1 host$"), "") << guest.GetTranscript();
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

    const std::string guest_id = guest.GetClientId();
    host.Send("kick " + guest_id);
    EXPECT_NE(host.WaitFor("^kick-result 0$"), "") << host.GetTranscript();
    EXPECT_NE(guest.WaitFor("^kick " + guest_id + "$"), "") << guest.GetTranscript();
    EXPECT_NE(guest.WaitFor("^me " + guest_id + " slot 0 host$"), "") << guest.GetTranscript();
    EXPECT_NE(third.WaitFor("^left " + guest_id + "$"), "") << third.GetTranscript();

    // A guest may not remove anyone.
    third.Send("kick " + fourth.GetClientId());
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
    const std::string guest_id = guest.GetClientId();
    guest.Send("quit");
    EXPECT_NE(host.WaitFor("^left " + guest_id + "$"), "") << host.GetTranscript();
    Join(third, room);
}

TEST_F(RealtimeRoomsTest, NoRoomHasTheNumberZeroAndAWalkFromItIsRefusedAsAnyOther) {
    // An open public training room, which automatic matching would seat anyone in.
    const std::string training = std::to_string(ToInt(AppDataConst::eIngameType::Training));
    const std::string room = host.Connect(server, 0, training);
    ASSERT_NE(room, "") << host.GetTranscript();
    host.Send("rules 1 120 4 1 " + training);
    ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();

    // The number field's 00000 is sent as 0, and is a number that no room has.
    ASSERT_NE(guest.Connect(server, 1, training), "") << guest.GetTranscript();
    guest.Send("join 0");
    EXPECT_NE(guest.WaitFor("^changeroom [0-9]+$"), "") << guest.GetTranscript();
    EXPECT_EQ(guest.GetTranscript().find("changeroom 0\n"), std::string::npos) << guest.GetTranscript();
    EXPECT_NE(guest.GetTranscript().find("changeroom 1\n"), std::string::npos) << guest.GetTranscript();

    // A room that exists and may not be entered now is refused as such.
    host.Send("open 0");
    ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();
    guest.Send("join " + room);
    EXPECT_NE(guest.WaitFor("^changeroom 3$"), "") << guest.GetTranscript();
    host.Send("open 1");
    ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();

    // A program that walks the numbers from 00000 misses as often as a connection may, 00000 among them, and is then
    // refused every number, the host's too.
    HandMadeClient walker(server.GetRealtimePort());
    const std::string id = Greeting(walker);
    ASSERT_NE(id, "");
    walker.Say("UPLOADSETTING," + id + ",0,0,0,0," + Bin(R"({"ingame_type":)" + training + "}"));
    ASSERT_NE(walker.WaitFor("BROADMEMBER|"), "");
    std::vector<std::string> answers;
    for (int number = 0; number < RoomNumberGuard::CONNECTION.at_once + 2; ++number) {
        walker.Say("CHGROOM," + std::to_string(number) + ",0");
        answers.push_back(walker.WaitFor("CHGROOMRES|"));
    }
    walker.Say("CHGROOM," + room + ",0");
    answers.push_back(walker.WaitFor("CHGROOMRES|"));
    std::vector<std::string> expected(RoomNumberGuard::CONNECTION.at_once, "CHGROOMRES|1");
    expected.resize(answers.size(), "CHGROOMRES|3");
    EXPECT_EQ(answers, expected);

    // The player who mistyped is still seated by the host's number.
    Join(guest, room);
}

/// The rooms that one search lists, by number.
std::set<std::string> Search(PeerProcess& searcher, const std::string& options) {
    const size_t before = searcher.GetTranscript().size();
    searcher.Send("search " + options);
    if (searcher.WaitFor("^searched ").empty()) return {"(no answer)"};
    std::istringstream lines(searcher.GetTranscript().substr(before));
    std::set<std::string> found;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("found ")) found.insert(line.substr(6, line.find(' ', 6) - 6));
    }
    return found;
}

TEST(RealtimeRoomSearchTest, ASearchListsOnlyTheOpenPublicRoomsThatMatchItsOptions) {
    ServerProcess server{{"Aster", "Bramble", "Cobalt", "Dune", "Ember", "Fennel", "Garnet", "Heath", "Iris"}};
    // rule, seconds, players, public, kind of game: training is 3, the championship 1.
    struct Made {
        const char* name;
        const char* rules;
    };
    const Made made[] = {{"stock-score", "1 120 4 1 3"}, {"stock", "2 120 4 1 3"},        {"score", "3 120 4 1 3"},
                         {"private", "1 120 4 0 3"},     {"championship", "1 120 4 1 1"}, {"full", "1 120 2 1 3"},
                         {"started", "1 120 4 1 3"}};
    std::map<std::string, std::string> room;
    std::vector<std::unique_ptr<PeerProcess>> hosts;
    for (const Made& each : made) {
        PeerProcess& host = *hosts.emplace_back(std::make_unique<PeerProcess>());
        const std::string rules = each.rules;
        room[each.name] = host.Connect(server, hosts.size() - 1, rules.substr(rules.rfind(' ') + 1));
        ASSERT_NE(room[each.name], "") << host.GetTranscript();
        host.Send(std::string("rules ") + each.rules);
        ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();
    }
    hosts.back()->Send("open 0");
    ASSERT_NE(hosts.back()->WaitFor("^result 0$"), "") << hosts.back()->GetTranscript();
    // A room is joined by its number for its own kind of game.
    PeerProcess guest;
    guest.Send(server.GetConnectCommand(hosts.size()) + " 3");
    ASSERT_NE(guest.WaitFor("^room [1-9]"), "") << guest.GetTranscript();
    guest.Send("join " + room["full"]);
    ASSERT_NE(guest.WaitFor("^changeroom 0$"), "") << guest.GetTranscript();
    PeerProcess searcher;
    ASSERT_NE(searcher.Connect(server, hosts.size() + 1), "");

    const std::string stock_score_host = std::to_string(server.GetUserId(0));
    const struct {
        std::string options;
        std::vector<const char*> listed;
    } cases[] = {
        // Without options every room that may be joined and is public; never the searcher's own.
        {"", {"stock-score", "stock", "score", "championship", "full"}},
        // What the room search sends with no rule left out.
        {"rules 1 1 1 full 1 kind 3", {"stock-score", "stock", "score"}},
        {"rules 1 0 0 full 1 kind 3", {"stock-score"}},
        {"rules 0 1 1 full 1 kind 3", {"stock", "score"}},
        {"rules 0 0 0 full 1 kind 3", {}},
        {"rules 1 1 1 full 0 kind 3", {"stock-score", "stock", "score", "full"}},
        {"rules 1 1 1 full 2 kind 3", {"stock-score", "stock", "score", "full"}},
        {"rules 1 1 1 full 1 kind 1", {"championship"}},
        {"rules 1 1 1 full 1 kind 3 avoid " + stock_score_host + " avoid 1", {"stock", "score"}},
    };
    for (const auto& [options, listed] : cases) {
        std::set<std::string> expected;
        for (const char* name : listed) expected.insert(room[name]);
        EXPECT_EQ(Search(searcher, options), expected) << "search " << options << "\n" << searcher.GetTranscript();
    }
}

/// Connects every player at once, the first as player `first` of the server, for that kind of game when it is given,
/// and gives the numbers of their own rooms.
std::vector<std::string> ConnectAll(const ServerProcess& server, size_t first,
                                    const std::vector<std::unique_ptr<PeerProcess>>& players,
                                    const std::string& kind = "") {
    for (size_t i = 0; i < players.size(); ++i) {
        players[i]->Send(server.GetConnectCommand(first + i) + (kind.empty() ? "" : " " + kind));
    }
    std::vector<std::string> rooms;
    for (const auto& player : players) {
        const std::string room = player->WaitFor("^room [1-9]");
        rooms.push_back(room.empty() ? room : room.substr(5));
    }
    return rooms;
}

std::vector<std::unique_ptr<PeerProcess>> MakePlayers(size_t count) {
    std::vector<std::unique_ptr<PeerProcess>> players;
    for (size_t i = 0; i < count; ++i) players.push_back(std::make_unique<PeerProcess>());
    return players;
}

TEST(RealtimeRoomSearchTest, AutomaticMatchingSeatsAPlayerOnlyInARoomThatItsOptionsTake) {
    ServerProcess server{{"Aster", "Bramble", "Cobalt", "Dune", "Ember", "Fennel", "Garnet", "Heath", "Iris", "Jasper",
                          "Kestrel", "Lumen", "Moss", "Nettle", "Onyx", "Pike", "Quill", "Rue"}};
    // rule, seconds, players, public, kind of game: training is 3, the regular rank stadium 11.
    struct Made {
        const char* name;
        const char* rules;
    };
    // A room of the rank stadium's kind that no matching made is one that the matching never seats anyone in.
    const Made made[] = {{"score", "3 120 4 1 3"}, {"ranked", "2 120 4 1 11"}, {"private", "2 120 4 0 3"},
                         {"full", "2 120 2 1 3"},  {"crowded", "2 120 4 1 3"}, {"plain", "2 120 4 1 3"}};
    const auto hosts = MakePlayers(std::size(made));
    std::vector<std::string> numbers;
    for (size_t i = 0; i < hosts.size(); ++i) {
        const std::string rules = made[i].rules;
        numbers.push_back(hosts[i]->Connect(server, i, rules.substr(rules.rfind(' ') + 1)));
    }
    std::map<std::string, std::string> room;
    std::map<std::string, std::string> host_of;
    for (size_t i = 0; i < hosts.size(); ++i) {
        ASSERT_NE(numbers[i], "") << hosts[i]->GetTranscript();
        room[made[i].name] = numbers[i];
        host_of[made[i].name] = "avoid " + std::to_string(server.GetUserId(i));
        hosts[i]->Send(std::string("rules ") + made[i].rules);
    }
    for (const auto& host : hosts) ASSERT_NE(host->WaitFor("^result 0$"), "") << host->GetTranscript();
    // A guest in each of two rooms.
    const auto guests = MakePlayers(2);
    ASSERT_EQ(ConnectAll(server, hosts.size(), guests, "3").size(), 2u);
    guests[0]->Send("join " + room["full"]);
    guests[1]->Send("join " + room["crowded"]);
    for (const auto& guest : guests) ASSERT_NE(guest->WaitFor("^changeroom 0$"), "") << guest->GetTranscript();
    const std::string avoid_crowded_guest = "avoid " + std::to_string(server.GetUserId(hosts.size() + 1));

    // Each case has one room that it may take, or none, whatever the order in which the rooms were made.
    const struct {
        std::string options;
        const char* seated; ///< Null: no room takes the player, who keeps a room of its own.
    } cases[] = {
        // The players of the last battles are left out, be they guests or hosts.
        {"rules 0 1 0 kind 3 " + avoid_crowded_guest, "plain"},
        {"rules 0 1 0 kind 3 " + host_of["plain"], "crowded"},
        {"rules 1 1 1 kind 3 " + host_of["score"] + " " + host_of["plain"], "crowded"},
        {"rules 0 0 1 kind 3", "score"},
        {"rules 1 1 1 kind 11", nullptr},
        {"rules 1 0 0 kind 3", nullptr},
        {"rules 0 0 1 kind 3 " + host_of["score"], nullptr},
    };
    // A player of its own for each, whose room no case takes; it leaves the room it was seated in after its case.
    auto matchers = MakePlayers(std::size(cases));
    const std::vector<std::string> own = ConnectAll(server, hosts.size() + guests.size(), matchers);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& [options, seated] = cases[i];
        PeerProcess& matcher = *matchers[i];
        ASSERT_NE(own[i], "") << matcher.GetTranscript();
        matcher.Send("auto " + options);
        if (seated) {
            EXPECT_NE(matcher.WaitFor("^changeroom 0$"), "") << "auto " << options << "\n" << matcher.GetTranscript();
            // The room may be told before or after the result.
            const std::string line = "room " + room[seated];
            const bool moved = ("\n" + matcher.GetTranscript()).find("\n" + line + "\n") != std::string::npos ||
                               !matcher.WaitFor("^" + line + "$", 5).empty();
            EXPECT_TRUE(moved) << "auto " << options << " should take " << seated << "\n" << matcher.GetTranscript();
        } else {
            EXPECT_NE(matcher.WaitFor("^changeroom 6$"), "") << "auto " << options << "\n" << matcher.GetTranscript();
        }
        matchers[i].reset();
    }

    // The first to ask for a ranked room of its rules keeps its own, opened for the next, who is seated in it.
    PeerProcess first;
    PeerProcess second;
    const size_t ranked_player = hosts.size() + guests.size() + std::size(cases);
    const auto connect_ranked = [&](PeerProcess& player, size_t index) {
        player.Send(server.GetConnectCommand(index) + " 11");
        return player.WaitFor("^room [1-9]");
    };
    const std::string ranked_room = connect_ranked(first, ranked_player);
    ASSERT_NE(ranked_room, "") << first.GetTranscript();
    first.Send("open 0");
    ASSERT_NE(first.WaitFor("^result 0$"), "") << first.GetTranscript();
    first.Send("auto rules 1 0 0 kind 11");
    ASSERT_NE(first.WaitFor("^changeroom 6$"), "") << first.GetTranscript();
    ASSERT_NE(connect_ranked(second, ranked_player + 1), "") << second.GetTranscript();
    second.Send("auto rules 1 0 0 kind 11");
    EXPECT_NE(second.WaitFor("^changeroom 0$"), "") << second.GetTranscript();
    EXPECT_NE(first.WaitFor("^joined "), "") << first.GetTranscript();

    // Nobody comes into a ranked room by its number, which would let a player pick its opponent.
    PeerProcess third;
    ASSERT_NE(connect_ranked(third, ranked_player + 2), "") << third.GetTranscript();
    third.Send("join " + ranked_room.substr(5));
    EXPECT_NE(third.WaitFor("^changeroom 3$"), "") << third.GetTranscript();
}

TEST(RealtimeRoomSearchTest, TwoWhoAvoidEachOtherAreNotSeatedTogetherWhicheverAsksFirst) {
    ServerProcess server{{"Aster", "Bramble", "Cobalt"}};
    const auto players = MakePlayers(3);
    // One after the other, so that their rooms stand in that order, the first waiting longest.
    for (size_t i = 0; i < players.size(); ++i) {
        players[i]->Send(server.GetConnectCommand(i) + " 11");
        ASSERT_NE(players[i]->WaitFor("^room [1-9]"), "") << players[i]->GetTranscript();
    }
    // Their rooms are open only once automatic matching leaves them there.
    for (const auto& player : players) {
        player->Send("open 0");
        ASSERT_NE(player->WaitFor("^result 0$"), "") << player->GetTranscript();
    }

    // The one who waits has just met the one who asks, whose own list has forgotten it (its game started anew).
    PeerProcess& waiting = *players[0];
    waiting.Send("auto rules 1 0 0 kind 11 avoid " + std::to_string(server.GetUserId(1)));
    ASSERT_NE(waiting.WaitFor("^changeroom 6$"), "") << waiting.GetTranscript();
    PeerProcess& forgetful = *players[1];
    forgetful.Send("auto rules 1 0 0 kind 11");
    EXPECT_NE(forgetful.WaitFor("^changeroom 6$"), "") << forgetful.GetTranscript();

    // Anyone else is seated with the one who waits longest.
    PeerProcess& stranger = *players[2];
    stranger.Send("auto rules 1 0 0 kind 11");
    EXPECT_NE(stranger.WaitFor("^changeroom 0$"), "") << stranger.GetTranscript();
    EXPECT_NE(waiting.WaitFor("^joined [0-9]+ Cobalt$"), "") << waiting.GetTranscript();
}

TEST_F(RealtimeRoomsTest, AStoppedServerIsSeenOnceAndTheClientConnectsAgain) {
    ASSERT_NE(host.Connect(server, 0), "");
    const int port = server.GetRealtimePort();
    server.Kill();
    EXPECT_NE(host.WaitFor("^status 3$"), "") << host.GetTranscript();

    server.Start(port);
    ASSERT_EQ(server.GetRealtimePort(), port);
    host.Send(server.GetConnectCommand(0));
    EXPECT_NE(host.WaitFor("^status 1$"), "") << host.GetTranscript();
    EXPECT_NE(host.WaitFor("^me [1-9][0-9]* slot 0 host$"), "") << host.GetTranscript();
    const std::string seen = host.GetTranscript();
    EXPECT_EQ(seen.find("status 3"), seen.rfind("status 3")) << seen;
}

TEST_F(RealtimeRoomsTest, APlayerFollowsAnotherOnceAndOnlyAsItself) {
    ASSERT_NE(host.Connect(server, 0), "") << host.GetTranscript();
    const std::string other = std::to_string(server.GetUserId(1));
    host.Send("follow " + other);
    EXPECT_NE(host.WaitFor("^friend S0000$"), "") << host.GetTranscript();
    host.Send("follow " + other);
    EXPECT_NE(host.WaitFor("^friend E1042$"), "") << "already followed\n" << host.GetTranscript();
    host.Send("follow " + std::to_string(server.GetUserId(0)));
    EXPECT_NE(host.WaitFor("^friend E0005$"), "") << "not oneself\n" << host.GetTranscript();
    host.Send("follow 999999");
    EXPECT_NE(host.WaitFor("^friend E1041$"), "") << "nobody\n" << host.GetTranscript();
}

} // namespace

namespace {

TEST(RealtimeRoomSearchTest, AFinalsRoomIsHostedFromTheAudienceAndFoundByItsOwnKindOfGameAlone) {
    // A Saturday of the convention: its final runs, and the first player administers it.
    ServerProcess server{{"Aster", "Bramble", "Cobalt", "Dune"}, DateTime::FromParts(2027, 1, 9, 3).value()};
    server.Kill();
    {
        Store store(server.GetDataFolder() / "private" / "server.db");
        Api::MarkConventionAdministrator(store, server.GetUserId(0));
    }
    server.Start();
    constexpr int COMPE = 31;

    // Another player's room for a convention's game is an ordinary one: it plays in it.
    PeerProcess pretender;
    pretender.Send(server.GetConnectCommand(1) + " " + std::to_string(COMPE));
    ASSERT_NE(pretender.WaitFor("^room [1-9]"), "") << pretender.GetTranscript();
    EXPECT_NE(pretender.WaitFor("^me [0-9]+ slot 0 host$"), "") << pretender.GetTranscript();
    pretender.Kill();

    // A host that administers the final makes the final's room, and watches it from the first audience slot.
    PeerProcess administrator;
    administrator.Send(server.GetConnectCommand(0) + " " + std::to_string(COMPE));
    const std::string found_room = administrator.WaitFor("^room [1-9]");
    ASSERT_NE(found_room, "") << administrator.GetTranscript();
    const std::string final_room = found_room.substr(5);
    EXPECT_NE(administrator.WaitFor("^me [0-9]+ slot 4 host$"), "") << administrator.GetTranscript();
    administrator.Send("rules 1 120 2 1 31");
    ASSERT_NE(administrator.WaitFor("^result 0$"), "") << administrator.GetTranscript();

    PeerProcess trainer;
    const std::string training_room = trainer.Connect(server, 1, "3");
    trainer.Send("rules 1 120 4 1 3");
    ASSERT_NE(trainer.WaitFor("^result 0$"), "") << trainer.GetTranscript();

    // The final's search, by a searcher whose own game is the convention's, lists the final's room alone, whatever its
    // options ask for; any other search leaves it out.
    PeerProcess spectator;
    spectator.Send(server.GetConnectCommand(2) + " " + std::to_string(COMPE));
    ASSERT_NE(spectator.WaitFor("^room [1-9]"), "") << spectator.GetTranscript();
    EXPECT_EQ(Search(spectator, "rules 1 1 1 full 1 kind 3"), std::set<std::string>{final_room});
    PeerProcess player;
    ASSERT_NE(player.Connect(server, 3), "");
    EXPECT_EQ(Search(player, "rules 1 1 1 full 1 kind 3"), std::set<std::string>{training_room});

    // A join by number needs the room's own kind of game, and automatic matching never seats anyone there.
    player.Send("join " + final_room);
    EXPECT_NE(player.WaitFor("^changeroom 3$"), "") << player.GetTranscript();
    spectator.Send("auto rules 1 1 1 full 1 kind 31");
    EXPECT_NE(spectator.WaitFor("^changeroom 6$"), "") << spectator.GetTranscript();
}

TEST(RealtimeRoomSearchTest, AFinalsRoomSeatsOnlyThePlayersWhoWentThroughTheSecondQualifier) {
    // A Saturday: the first player administers the final, the second went through the second qualifier, the third
    // played the first qualifier alone.
    ServerProcess server{{"Aster", "Bramble", "Cobalt"}, DateTime::FromParts(2027, 1, 9, 3).value()};
    server.Kill();
    {
        Store store(server.GetDataFolder() / "private" / "server.db");
        Api::MarkConventionAdministrator(store, server.GetUserId(0));
        for (const auto& [player, qualified] : {std::pair{1, 1}, {2, 0}}) {
            store.AddRow(
                server.GetUserId(player), AppTableNameDef::USER_COMPE_REG,
                Json::MakeObject(
                    {{"compe_type_id", 1}, {"join_qual_compe_race1", 1}, {"join_qual_compe_race2", qualified}}));
        }
    }
    server.Start();
    constexpr int COMPE = 31;
    constexpr char JOIN_FAILED[] = "^changeroom 3$";
    PeerProcess administrator;
    const std::string final_room = administrator.Connect(server, 0, std::to_string(COMPE));
    ASSERT_NE(final_room, "") << administrator.GetTranscript();

    // The one without a place is refused at once, as a room that can't be entered, and is seated nowhere.
    PeerProcess unqualified;
    ASSERT_NE(unqualified.Connect(server, 2, std::to_string(COMPE)), "") << unqualified.GetTranscript();
    unqualified.Send("join " + final_room);
    EXPECT_NE(unqualified.WaitFor(JOIN_FAILED), "") << unqualified.GetTranscript();
    PeerProcess finalist;
    ASSERT_NE(finalist.Connect(server, 1, std::to_string(COMPE)), "") << finalist.GetTranscript();
    finalist.Send("join " + final_room);
    EXPECT_NE(finalist.WaitFor("^changeroom 0$"), "") << finalist.GetTranscript();
    EXPECT_NE(finalist.WaitFor("^me [0-9]+ slot 0 guest$"), "") << finalist.GetTranscript();
    const std::string seen = administrator.GetTranscript();
    EXPECT_EQ(seen.find(" Cobalt\n"), std::string::npos) << seen;

    // Nor does a game without an account take a seat.
    PeerProcess nameless;
    nameless.Send("connect 127.0.0.1 " + std::to_string(server.GetRealtimePort()) + " 0 - " + std::to_string(COMPE));
    ASSERT_NE(nameless.WaitFor("^room [1-9]"), "") << nameless.GetTranscript();
    nameless.Send("join " + final_room);
    EXPECT_NE(nameless.WaitFor(JOIN_FAILED), "") << nameless.GetTranscript();
}

} // namespace
