// A ranked room that the matching made holds its players only a while if its host never begins a battle with them,
// whoever hosts it meanwhile: the room is closed, they search again and meet others, never again a host that let it
// lapse; nobody is seated beside a ranked battle that others fight; and an account waits in one such room at a time.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>

#include "RealtimeProcesses.h"
#include "server/realtime/RealtimeServer.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr int REGULAR = 11;
constexpr int TRANS_BATTLE_SCENE = 1001;
/// Shorter than the rooms' own, and still long for the honest players here, whose hosts begin as soon as they may.
constexpr std::chrono::seconds BOUND{8};
/// How long an honest host waits alone before it searches again, as a player whose game found nobody does.
constexpr std::chrono::seconds ALONE_PATIENCE{3};
/// The rules of a room that the search takes: four players, open to everyone.
const std::string ROOM_RULES = "rules 1 120 4 1 " + std::to_string(REGULAR);
const std::string SEARCH = "auto rules 1 1 1 kind " + std::to_string(REGULAR);
/// A search that takes no room, and so makes the searcher's own the matching's: a silent host's way to a room that
/// others are seated in.
const std::string SEARCH_FOR_NOBODY = "auto rules 0 0 0 kind " + std::to_string(REGULAR);

std::set<int64_t> SeatedIn(const Json& report) {
    std::set<int64_t> seated;
    for (const Json& member : report["members"].Items()) seated.insert(member["user_id"].AsInt64());
    return seated;
}

std::multiset<int64_t> SeatsOf(const Json& report) {
    std::multiset<int64_t> seats;
    for (const Json& member : report["members"].Items()) seats.insert(member["user_id"].AsInt64());
    return seats;
}

class RealtimeLapsedRoomTest : public testing::Test {
protected:
    /// Connects the player for the rank stadium as that account, 0 for none; the id of the room made for it.
    int64_t Connect(PeerProcess& player, int64_t user_id) {
        StartConnecting(player, user_id);
        return AwaitConnected(player);
    }
    void StartConnecting(PeerProcess& player, int64_t user_id) {
        player.Send("connect 127.0.0.1 " + std::to_string(rooms.GetPort()) + " " + std::to_string(user_id) +
                    (user_id == 0 ? " - " : " token ") + std::to_string(REGULAR));
    }
    static int64_t AwaitConnected(PeerProcess& player) {
        const std::string id = player.WaitFor("^room-id [1-9]");
        return id.empty() ? 0 : std::stoll(id.substr(8));
    }

    /// Makes the player's room one that the matching made and that others are seated in.
    void WaitAsHost(PeerProcess& player, const std::string& search = SEARCH_FOR_NOBODY) {
        player.Send(search);
        ASSERT_NE(player.WaitFor("^changeroom 6$"), "") << player.GetTranscript();
        player.Send(ROOM_RULES);
        ASSERT_NE(player.WaitFor("^result 0$"), "") << player.GetTranscript();
    }

    /// Connects the players as their accounts, the first waiting as a host and the others seated in its room in turn;
    /// when the last was seated.
    void SeatInTurn(std::initializer_list<std::pair<PeerProcess&, int64_t>> players,
                    SteadyClock::time_point& seated_at) {
        for (const auto& [player, user_id] : players) ASSERT_NE(Connect(player, user_id), 0) << player.GetTranscript();
        ASSERT_NO_FATAL_FAILURE(WaitAsHost(players.begin()->first));
        for (const auto& [player, user_id] : players) {
            if (&player == &players.begin()->first) continue;
            player.Send(SEARCH);
            ASSERT_NE(player.WaitFor("^changeroom 0$"), "") << player.GetTranscript();
        }
        seated_at = SteadyClock::now();
    }

    /// The host begins the room's battle, as a host does: the room is closed to newcomers, then the start.
    static void Begin(PeerProcess& host) {
        host.Send("open 0");
        ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();
        host.Send("sync " + std::to_string(TRANS_BATTLE_SCENE));
        ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();
    }

    /// The player's new room once a room it sat in was closed, which tells it as a removal.
    int64_t AwaitTakenOut(PeerProcess& player) {
        if (player.WaitFor("^kick " + player.GetClientId() + "$", BOUND.count() + 20.0).empty()) return 0;
        const std::string id = player.WaitFor("^room-id [1-9]");
        return id.empty() ? 0 : std::stoll(id.substr(8));
    }

    RealtimeServer rooms{RealtimeServer::Options{.check_account = [](int64_t, int, std::string_view) { return true; },
                                                 .matched_start_bound = BOUND}};
};

/// One player of the matching, as the test plays it: a silent one makes rooms and never begins a battle in them; an
/// honest one searches, begins a battle as soon as a second player is seated in its room, and searches again when its
/// room is closed or nobody came.
struct Searcher {
    enum class State { Searching, Hosting, Seated };

    int64_t user_id = 0;
    bool silent = false;
    std::unique_ptr<PeerProcess> peer = std::make_unique<PeerProcess>();
    std::string client_id;
    int64_t room_id = 0;
    State state = State::Searching;
    bool began = false;
    SteadyClock::time_point hosting_since;
    /// In a battle begun with it, as a room's host told, which the player itself may hear of later.
    bool fought = false;
    /// Seated, and not yet looked at where.
    bool unchecked_seat = false;
    /// The silent players of the room it sits in, and of those that were closed under it.
    std::set<int64_t> captors;
    std::set<int64_t> lapsed_on;
    int closed_rooms = 0;
};

TEST_F(RealtimeLapsedRoomTest, ThreeSilentHostsHoldTenHonestSearchersOnlyAWhileAndTheHonestOnesMeetEachOther) {
    constexpr int SILENT = 3;
    constexpr int HONEST = 10;
    std::vector<Searcher> searchers(SILENT + HONEST);
    std::set<int64_t> silent_ids;
    for (int i = 0; i < SILENT + HONEST; ++i) {
        Searcher& searcher = searchers[i];
        searcher.user_id = 100 + i;
        searcher.silent = i < SILENT;
        if (searcher.silent) silent_ids.insert(searcher.user_id);
        StartConnecting(*searcher.peer, searcher.user_id);
    }
    for (Searcher& searcher : searchers) {
        searcher.room_id = AwaitConnected(*searcher.peer);
        ASSERT_NE(searcher.room_id, 0) << searcher.peer->GetTranscript();
        searcher.client_id = searcher.peer->GetClientId();
    }
    // The silent ones wait first, each in a room of its own.
    for (int i = 0; i < SILENT; ++i) ASSERT_NO_FATAL_FAILURE(WaitAsHost(*searchers[i].peer));
    for (int i = SILENT; i < SILENT + HONEST; ++i) searchers[i].peer->Send(SEARCH);

    // Each silent host can hold an honest player once, for the bound and a little more; past that they meet.
    const auto start = SteadyClock::now();
    const auto deadline = start + (SILENT + 1) * BOUND + 30s;
    // Battles of two to four may leave one over, with nobody left to meet: it waits in a room of its own, held by
    // nobody, as the last to come would.
    const auto is_waiting_alone = [&](const Searcher& searcher) {
        return searcher.state == Searcher::State::Hosting &&
               SeatedIn(rooms.ReportRoom(searcher.room_id)) == std::set<int64_t>{searcher.user_id};
    };
    const auto settled = [&] {
        const auto unmet = std::ranges::count_if(searchers, [](const Searcher& s) { return !s.silent && !s.fought; });
        return unmet == 0 || (unmet == 1 && std::ranges::any_of(searchers, [&](const Searcher& s) {
                                  return !s.silent && !s.fought && is_waiting_alone(s);
                              }));
    };
    while (!settled() && SteadyClock::now() < deadline) {
        for (Searcher& searcher : searchers) {
            PeerProcess& peer = *searcher.peer;
            while (const std::optional<std::string> line = peer.ReadLine(2ms)) {
                if (line->starts_with("room-id ")) {
                    searcher.room_id = std::stoll(line->substr(8));
                } else if (line->starts_with("me ") && line->ends_with(" host") &&
                           searcher.state == Searcher::State::Seated) {
                    // Its host left: it hosts the room now, and begins the battle as a host does.
                    searcher.state = Searcher::State::Hosting;
                    searcher.hosting_since = SteadyClock::now();
                } else if (*line == "changeroom 6") {
                    searcher.state = Searcher::State::Hosting;
                    searcher.hosting_since = SteadyClock::now();
                    peer.Send(ROOM_RULES);
                } else if (*line == "changeroom 0") {
                    ASSERT_FALSE(searcher.silent) << "a search for nobody seated it: " << peer.GetTranscript();
                    searcher.state = Searcher::State::Seated;
                    searcher.unchecked_seat = true;
                } else if (*line == "kick " + searcher.client_id) {
                    ++searcher.closed_rooms;
                    searcher.lapsed_on.insert(searcher.captors.begin(), searcher.captors.end());
                    searcher.captors.clear();
                    searcher.state = Searcher::State::Searching;
                    searcher.began = false;
                    peer.Send(searcher.silent ? SEARCH_FOR_NOBODY : SEARCH);
                } else if (line->starts_with("changeroom ")) {
                    FAIL() << "a search failed: " << peer.GetTranscript();
                }
            }
            if (searcher.silent) continue;
            if (searcher.unchecked_seat) {
                // The room that it was seated in, once the player has heard which.
                const std::set<int64_t> seated = SeatedIn(rooms.ReportRoom(searcher.room_id));
                if (seated.contains(searcher.user_id)) {
                    searcher.unchecked_seat = false;
                    for (const int64_t id : seated) {
                        EXPECT_FALSE(searcher.lapsed_on.contains(id))
                            << searcher.user_id << " was seated again with " << id << ", whose room lapsed on it";
                        if (silent_ids.contains(id)) searcher.captors.insert(id);
                    }
                }
            }
            if (searcher.state != Searcher::State::Hosting) continue;
            const Json report = rooms.ReportRoom(searcher.room_id);
            if (!searcher.began && report["members"].Items().size() >= 2) {
                peer.Send("open 0");
                peer.Send("sync " + std::to_string(TRANS_BATTLE_SCENE));
                peer.Send("line-up");
                searcher.began = true;
            } else if (!searcher.began && SteadyClock::now() - searcher.hosting_since > ALONE_PATIENCE) {
                searcher.state = Searcher::State::Searching;
                peer.Send(SEARCH);
            }
            if (const Json* battle = report.Find("battle")) {
                for (const Json& member : (*battle)["members"].Items()) {
                    const int64_t id = member["user_id"].AsInt64();
                    EXPECT_FALSE(silent_ids.contains(id)) << "a silent player was seated with an honest host";
                    for (Searcher& each : searchers) {
                        if (each.user_id == id) each.fought = true;
                    }
                }
            }
        }
    }

    const bool all_settled = settled();
    int held = 0;
    int left_over = 0;
    for (const Searcher& searcher : searchers) {
        if (searcher.silent) continue;
        held += searcher.closed_rooms;
        if (searcher.fought) continue;
        ++left_over;
        EXPECT_TRUE(all_settled) << searcher.user_id << " met nobody in " << (deadline - start) / 1s << " s:\n"
                                 << searcher.peer->GetTranscript();
    }
    // The silent hosts did hold players: nine of the ten were seated with them at first.
    EXPECT_GE(held, HONEST - 1);
    std::cout << "Closed under honest players: " << held << " rooms; " << HONEST - left_over << " of " << HONEST
              << " met within " << std::chrono::duration<double>(SteadyClock::now() - start).count() << " s\n";
}

TEST_F(RealtimeLapsedRoomTest, AHostThatLetsItsRoomLapseIsNotSeatedAgainWithThoseItHeldButWithOthers) {
    constexpr int64_t SILENT = 1;
    constexpr int64_t HELD = 2;
    constexpr int64_t NEWCOMER = 3;
    PeerProcess silent;
    PeerProcess held;
    ASSERT_NE(Connect(silent, SILENT), 0) << silent.GetTranscript();
    ASSERT_NE(Connect(held, HELD), 0) << held.GetTranscript();
    ASSERT_NO_FATAL_FAILURE(WaitAsHost(silent));
    held.Send(SEARCH);
    ASSERT_NE(held.WaitFor("^changeroom 0$"), "") << held.GetTranscript();

    // Nobody begins the battle: the room is closed under both, each in a room of its own.
    const auto seated_at = SteadyClock::now();
    const int64_t held_room = AwaitTakenOut(held);
    ASSERT_NE(held_room, 0) << held.GetTranscript();
    EXPECT_GE(SteadyClock::now() - seated_at, BOUND - 1s) << "closed before its bound";
    const int64_t silent_room = AwaitTakenOut(silent);
    ASSERT_NE(silent_room, 0) << silent.GetTranscript();
    EXPECT_EQ(SeatedIn(rooms.ReportRoom(held_room)), std::set<int64_t>{HELD});

    // Its host waits again; the player it held finds no room that may seat it, waits in its own, and the host's next
    // search does not find that one either.
    ASSERT_NO_FATAL_FAILURE(WaitAsHost(silent));
    ASSERT_NO_FATAL_FAILURE(WaitAsHost(held, SEARCH));
    silent.Send(SEARCH);
    ASSERT_NE(silent.WaitFor("^changeroom 6$"), "") << silent.GetTranscript();
    EXPECT_EQ(SeatedIn(rooms.ReportRoom(silent_room)), std::set<int64_t>{SILENT});
    EXPECT_EQ(SeatedIn(rooms.ReportRoom(held_room)), std::set<int64_t>{HELD});

    // It is the pair that is remembered: another player is seated with it as ever.
    PeerProcess newcomer;
    ASSERT_NE(Connect(newcomer, NEWCOMER), 0) << newcomer.GetTranscript();
    newcomer.Send(SEARCH);
    ASSERT_NE(newcomer.WaitFor("^changeroom 0$"), "") << newcomer.GetTranscript();
    EXPECT_EQ(SeatedIn(rooms.ReportRoom(silent_room)), (std::set<int64_t>{SILENT, NEWCOMER}));
}

TEST_F(RealtimeLapsedRoomTest, AnAccountWaitsInOneMatchedRoomAtATimeItsNewestSearchTakingTheOlderOut) {
    constexpr int64_t TWICE = 5;
    constexpr int64_t HOST = 6;
    PeerProcess host;
    PeerProcess first;
    PeerProcess second;
    const int64_t room = Connect(host, HOST);
    ASSERT_NE(room, 0) << host.GetTranscript();
    ASSERT_NE(Connect(first, TWICE), 0) << first.GetTranscript();
    ASSERT_NE(Connect(second, TWICE), 0) << second.GetTranscript();
    ASSERT_NO_FATAL_FAILURE(WaitAsHost(host));
    first.Send(SEARCH);
    ASSERT_NE(first.WaitFor("^changeroom 0$"), "") << first.GetTranscript();

    // The account's other game searches: the first is taken out of the room and told so, the second takes its seat.
    second.Send(SEARCH);
    ASSERT_NE(first.WaitFor("^kick " + first.GetClientId() + "$"), "") << first.GetTranscript();
    ASSERT_NE(second.WaitFor("^changeroom 0$"), "") << second.GetTranscript();
    EXPECT_EQ(SeatsOf(rooms.ReportRoom(room)), (std::multiset<int64_t>{HOST, TWICE}));

    // A room of its own that waits counts as well: its newest search leaves none behind.
    first.Send(SEARCH_FOR_NOBODY);
    ASSERT_NE(first.WaitFor("^changeroom 6$"), "") << first.GetTranscript();
    ASSERT_NE(second.WaitFor("^kick " + second.GetClientId() + "$"), "") << second.GetTranscript();
    EXPECT_EQ(SeatsOf(rooms.ReportRoom(room)), std::multiset<int64_t>{HOST});

    // A battle that counts is matched only among accounts.
    PeerProcess nameless;
    ASSERT_NE(Connect(nameless, 0), 0) << nameless.GetTranscript();
    nameless.Send(SEARCH);
    EXPECT_NE(nameless.WaitFor("^changeroom 1$"), "") << nameless.GetTranscript();
    EXPECT_EQ(SeatsOf(rooms.ReportRoom(room)), std::multiset<int64_t>{HOST});
}

TEST_F(RealtimeLapsedRoomTest, NobodyIsSeatedBesideABattleThatOthersFightNorHeldPastTheBoundOnceItIsOver) {
    constexpr int64_t HOST = 11;
    constexpr int64_t ACCOMPLICE = 12;
    constexpr int64_t SEARCHER = 13;
    PeerProcess host;
    std::optional<PeerProcess> accomplice(std::in_place);
    PeerProcess searcher;
    const int64_t room = Connect(host, HOST);
    ASSERT_NE(room, 0) << host.GetTranscript();
    ASSERT_NE(Connect(*accomplice, ACCOMPLICE), 0) << accomplice->GetTranscript();
    ASSERT_NE(Connect(searcher, SEARCHER), 0) << searcher.GetTranscript();

    // A battle of two begins in a room of four that stays open.
    ASSERT_NO_FATAL_FAILURE(WaitAsHost(host));
    accomplice->Send(SEARCH);
    ASSERT_NE(accomplice->WaitFor("^changeroom 0$"), "") << accomplice->GetTranscript();
    host.Send("sync " + std::to_string(TRANS_BATTLE_SCENE));
    ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();
    host.Send("line-up");
    ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();
    ASSERT_NE(rooms.ReportRoom(room).Find("battle"), nullptr);
    searcher.Send(SEARCH);
    ASSERT_NE(searcher.WaitFor("^changeroom 6$"), "") << "seated beside the battle: " << searcher.GetTranscript();
    EXPECT_EQ(SeatedIn(rooms.ReportRoom(room)), (std::set<int64_t>{HOST, ACCOMPLICE}));

    // Once it is over the room may seat again, and its host begins nothing: the player seated there is told within
    // the bound, as in a room that never began.
    accomplice.reset();
    for (int look = 0; look < 200 && SeatedIn(rooms.ReportRoom(room)) != std::set<int64_t>{HOST}; ++look)
        std::this_thread::sleep_for(50ms);
    searcher.Send(SEARCH);
    ASSERT_NE(searcher.WaitFor("^changeroom 0$"), "") << searcher.GetTranscript();
    const auto seated_at = SteadyClock::now();
    EXPECT_EQ(SeatedIn(rooms.ReportRoom(room)), (std::set<int64_t>{HOST, SEARCHER}));
    ASSERT_NE(AwaitTakenOut(searcher), 0) << searcher.GetTranscript();
    EXPECT_GE(SteadyClock::now() - seated_at, BOUND - 1s) << "closed before its bound";
}

TEST_F(RealtimeLapsedRoomTest, AHostsHandOverGivesAPlayerWhoWaitsThereNoMoreTimeAndEachHostItHadIsRemembered) {
    constexpr int64_t FIRST_HOST = 21;
    constexpr int64_t NEXT_HOST = 22;
    constexpr int64_t HELD = 23;
    constexpr int64_t NEWCOMER = 24;
    std::optional<PeerProcess> first_host(std::in_place);
    PeerProcess next_host;
    PeerProcess held;
    SteadyClock::time_point seated_at;
    ASSERT_NO_FATAL_FAILURE(SeatInTurn({{*first_host, FIRST_HOST}, {next_host, NEXT_HOST}, {held, HELD}}, seated_at));

    // Well into the player's wait its host goes, and the next in the room hosts it, beginning nothing either.
    std::this_thread::sleep_until(seated_at + BOUND * 5 / 8);
    first_host.reset();
    ASSERT_NE(next_host.WaitFor("^me [0-9]+ slot [0-9]+ host$"), "") << next_host.GetTranscript();
    const int64_t own_room = AwaitTakenOut(held);
    ASSERT_NE(own_room, 0) << held.GetTranscript();
    const auto waited = SteadyClock::now() - seated_at;
    EXPECT_GE(waited, BOUND - 1s) << "closed before its bound";
    EXPECT_LT(waited, BOUND + 3s) << "the hand-over gave the room more time";

    // Neither host is seated with it again, nor the later with the first, which hosted it while it waited too; a
    // newcomer is seated with it as ever.
    ASSERT_NO_FATAL_FAILURE(WaitAsHost(held));
    PeerProcess first_again;
    ASSERT_NE(Connect(first_again, FIRST_HOST), 0) << first_again.GetTranscript();
    ASSERT_NO_FATAL_FAILURE(WaitAsHost(first_again, SEARCH));
    next_host.Send(SEARCH);
    ASSERT_NE(next_host.WaitFor("^changeroom 6$"), "") << next_host.GetTranscript();
    PeerProcess newcomer;
    ASSERT_NE(Connect(newcomer, NEWCOMER), 0) << newcomer.GetTranscript();
    newcomer.Send(SEARCH);
    ASSERT_NE(newcomer.WaitFor("^changeroom 0$"), "") << newcomer.GetTranscript();
    EXPECT_EQ(SeatedIn(rooms.ReportRoom(own_room)), (std::set<int64_t>{HELD, NEWCOMER}));
}

TEST_F(RealtimeLapsedRoomTest, AHostThatBeginsAndNeverSendsTheSettingHoldsItsGuestOnlyTheBoundAndIsRemembered) {
    constexpr int64_t HOST = 31;
    constexpr int64_t HELD = 32;
    constexpr int64_t NEWCOMER = 33;
    PeerProcess host;
    PeerProcess held;
    const int64_t room = Connect(host, HOST);
    ASSERT_NE(room, 0) << host.GetTranscript();
    ASSERT_NE(Connect(held, HELD), 0) << held.GetTranscript();
    ASSERT_NO_FATAL_FAILURE(WaitAsHost(host));
    held.Send(SEARCH);
    ASSERT_NE(held.WaitFor("^changeroom 0$"), "") << held.GetTranscript();
    const auto seated_at = SteadyClock::now();

    // The host begins, and its guest's game waits for the setting that would take it into the battle.
    ASSERT_NO_FATAL_FAILURE(Begin(host));
    ASSERT_NE(rooms.ReportRoom(room).Find("battle"), nullptr);
    ASSERT_NE(AwaitTakenOut(held), 0) << held.GetTranscript();
    const auto waited = SteadyClock::now() - seated_at;
    EXPECT_GE(waited, BOUND - 1s) << "closed before its bound";
    EXPECT_LT(waited, BOUND + 3s) << "the start gave the room more time";
    EXPECT_NE(rooms.ReportRoom(room)["battle"].Find("over_seconds"), nullptr) << "the battle that never came is over";

    // The two are not seated together again; a host that sends the setting keeps its players past the bound.
    ASSERT_NE(AwaitTakenOut(host), 0) << host.GetTranscript();
    ASSERT_NO_FATAL_FAILURE(WaitAsHost(held, SEARCH));
    ASSERT_NO_FATAL_FAILURE(WaitAsHost(host, SEARCH));
    PeerProcess newcomer;
    ASSERT_NE(Connect(newcomer, NEWCOMER), 0) << newcomer.GetTranscript();
    newcomer.Send(SEARCH + " avoid " + std::to_string(HELD));
    ASSERT_NE(newcomer.WaitFor("^changeroom 0$"), "") << newcomer.GetTranscript();
    ASSERT_NE(host.WaitFor("^joined " + newcomer.GetClientId() + " "), "") << host.GetTranscript();
    ASSERT_NO_FATAL_FAILURE(Begin(host));
    host.Send("line-up");
    ASSERT_NE(host.WaitFor("^result 0$"), "") << host.GetTranscript();
    for (PeerProcess* player : {&host, &newcomer}) player->Send("frame 1");
    EXPECT_EQ(newcomer.WaitFor("^kick ", BOUND.count() + 2.0), "") << newcomer.GetTranscript();
}

TEST_F(RealtimeLapsedRoomTest, AStartThatItsHostLeavesForAnotherThatSendsNothingGivesTheGuestNoMoreTime) {
    constexpr int64_t FIRST_HOST = 41;
    constexpr int64_t NEXT_HOST = 42;
    constexpr int64_t HELD = 43;
    std::optional<PeerProcess> first_host(std::in_place);
    PeerProcess next_host;
    PeerProcess held;
    SteadyClock::time_point seated_at;
    ASSERT_NO_FATAL_FAILURE(SeatInTurn({{*first_host, FIRST_HOST}, {next_host, NEXT_HOST}, {held, HELD}}, seated_at));

    // The host begins and goes in the middle of the start; the two left are still its battle's, and the one that
    // hosts the room now sends no setting either.
    ASSERT_NO_FATAL_FAILURE(Begin(*first_host));
    std::this_thread::sleep_until(seated_at + BOUND / 2);
    first_host.reset();
    ASSERT_NE(next_host.WaitFor("^me [0-9]+ slot [0-9]+ host$"), "") << next_host.GetTranscript();
    ASSERT_NE(AwaitTakenOut(held), 0) << held.GetTranscript();
    const auto waited = SteadyClock::now() - seated_at;
    EXPECT_GE(waited, BOUND - 1s) << "closed before its bound";
    EXPECT_LT(waited, BOUND + 3s) << "the start or the hand-over gave the room more time";
}

} // namespace
