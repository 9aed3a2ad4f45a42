// A program on the players' machine that comes into a real game's room, by its number or by the ranked matching, and
// floods it as a modified game may: more key values at once than a frame of the game takes in, frames as fast as it
// can send them, or joins and leaves over and over. The game stays in its room, in the lobby and in a fight, and the
// room's battle runs.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>

#include "multi/RankedPlay.h"
#include "net/HandMadeClient.h"
#include "schema/realtime/AccountProof.h"

namespace {

using namespace multi;

constexpr int TRAINING = 3;
constexpr int RANK_STADIUM = 11;
constexpr int SEATED = 0;
/// A Sunday of the week's league, on which the rank stadium is open.
const DateTime LEAGUE_OPEN = ServerLocal("2027-03-07 10:00:00");

/// The two floods: 20 words of 65,000 B, and 3 of 600,000 B, each all at once.
struct Flood {
    int words;
    size_t bytes;
};
constexpr Flood FLOODS[] = {{20, 65'000}, {3, 600'000}};

/// A connection of the server's account `account` to the rooms, made by hand, in a room of its own of that kind of
/// game; null when the rooms never took it.
std::unique_ptr<HandMadeClient> ConnectFlooder(const ServerProcess& server, size_t account, int ingame_type) {
    auto flooder = std::make_unique<HandMadeClient>(server.GetRealtimePort());
    const std::string id = Greeting(*flooder);
    if (id.empty()) return nullptr;
    const int64_t user_id = server.GetUserId(account);
    const std::string proof =
        AccountProof::Make(AccountProof::GetTokenDigest(server.GetToken(account)), std::stoi(id), user_id);
    const std::string setting = R"({"ingame_type":)" + std::to_string(ingame_type) +
                                R"(,"public_rule":1,"btl_rule":1,")" + std::string(AccountProof::FIELD) + R"(":")" +
                                proof + R"("})";
    flooder->Say("UPLOADSETTING," + id + "," + std::to_string(user_id) + ",0,0,0," + Bin(setting));
    if (flooder->WaitFor("BROADMEMBER|").empty()) return nullptr;
    return flooder;
}

/// Sends both floods to the flooder's room, a key value to every member in each word. The rooms may refuse the words
/// or cut the flooder: only what becomes of the others counts.
void SendFloods(HandMadeClient& flooder) {
    const std::string id = Greeting(flooder);
    for (const Flood& flood : FLOODS) {
        const std::vector<std::string> words(
            flood.words, "KEYVALUE," + id + ",-1," + Bin("flood") + "," + Bin(Bytes(flood.bytes, 'f')));
        if (!flooder.TrySayAtOnce(words)) return;
    }
}

/// For `seconds` of real time after a flood, every state of the player holds `condition`.
::testing::AssertionResult HoldsFor(PlayerProcess& player, const PlayerProcess::Condition& condition,
                                    const std::string& what, double seconds = 3) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        const Json state = player.State();
        if (!condition(state))
            return ::testing::AssertionFailure()
                   << player.GetName() << " was no longer " << what << ": " << state.Dump() << "\n"
                   << player.GetTranscript();
    }
    return ::testing::AssertionSuccess();
}

PlayerProcess::Condition IsInRoomNumbered(int number) {
    return [number](const Json& state) { return state["network"]["room_number"].AsInt32() == number; };
}

TEST(FloodedRoom, AStrangerWhoFloodsATrainingRoomPutsNobodyOutInTheLobbyNorInTheFight) {
    ServerProcess server{{"flooder"}};
    PlayerProcess host(server, "host");
    PlayerProcess guest(server, "guest");
    ASSERT_TRUE(GoToTraining({&host, &guest}));
    const int number = MakeRoom(host);
    ASSERT_GT(number, 0);
    ASSERT_TRUE(SetShortRules(host));

    // In the lobby, from the room's other seat.
    {
        const std::unique_ptr<HandMadeClient> flooder = ConnectFlooder(server, 0, TRAINING);
        ASSERT_TRUE(flooder);
        flooder->Say("CHGROOM," + std::to_string(number) + ",0");
        ASSERT_EQ(flooder->WaitFor("CHGROOMRES|"), "CHGROOMRES|" + std::to_string(SEATED));
        SendFloods(*flooder);
        ASSERT_TRUE(HoldsFor(host, IsInRoomNumbered(number), "in its room"));
    }
    ASSERT_TRUE(host.WaitState([](const Json& state) { return state["network"]["members"].AsInt32() == 1; },
                               "the flooder gone"));

    // The room's next battle runs, and in its fight, from the audience.
    ASSERT_TRUE(JoinByNumber(guest, number));
    ASSERT_TRUE(GetReady(host));
    ASSERT_TRUE(GetReady(guest));
    ASSERT_TRUE(StartBattle(host, {&host, &guest}));
    const std::unique_ptr<HandMadeClient> flooder = ConnectFlooder(server, 0, TRAINING);
    ASSERT_TRUE(flooder);
    flooder->Say("CHGROOM," + std::to_string(number) + ",1");
    ASSERT_EQ(flooder->WaitFor("CHGROOMRES|"), "CHGROOMRES|" + std::to_string(SEATED));
    const double clock = host.State()["battle"]["clock"].AsReal();
    SendFloods(*flooder);
    const auto fighting = [number](const Json& state) {
        return IsInRoomNumbered(number)(state) && GetPhase(state) == "Main" &&
               state["network"]["members"].AsInt32() == 2;
    };
    for (PlayerProcess* player : {&host, &guest}) ASSERT_TRUE(HoldsFor(*player, fighting, "in the fight"));
    EXPECT_GT(host.State()["battle"]["clock"].AsReal(), clock + 2) << "the fight's clock stood still";
}

TEST(FloodedRoom, AProgramSeatedByTheRankedMatchingWhoFloodsTheRoomLeavesTheGameInIt) {
    ServerProcess server({"flooder"}, LEAGUE_OPEN);
    RankedPlayers players(server, {"player"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    PlayerProcess& player = players[0];
    ASSERT_TRUE(EnterRegularHome(player));
    ASSERT_TRUE(player.Do("tap Buttons/Battle"));
    ASSERT_TRUE(player.WaitState(
        [](const Json& state) {
            return state["menus"]["matching"]["status"].AsString() == "Matching" &&
                   state["network"]["members"].AsInt32() == 1;
        },
        "a room alone"));
    const int number = player.GetLastState()["network"]["room_number"].AsInt32();

    const std::unique_ptr<HandMadeClient> flooder = ConnectFlooder(server, 0, RANK_STADIUM);
    ASSERT_TRUE(flooder);
    flooder->Say("CHGROOM,0,0," +
                 Bin(R"({"btl_rule_stock_score_on":1,"btl_rule_stock_on":1,"btl_rule_score_on":1,"ingame_type":)" +
                     std::to_string(RANK_STADIUM) + "}"));
    ASSERT_EQ(flooder->WaitFor("CHGROOMRES|"), "CHGROOMRES|" + std::to_string(SEATED));
    ASSERT_TRUE(player.WaitState([](const Json& state) { return state["network"]["members"].AsInt32() == 2; },
                                 "the flooder in the room"));
    SendFloods(*flooder);
    EXPECT_TRUE(HoldsFor(player, IsInRoomNumbered(number), "in the ranked room"));
}

/// The processor time that a process has taken so far, in seconds.
double ProcessorSecondsOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the program's name, from its state on: the user and system times are the 12th and 13th.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    const std::vector<std::string> field{std::istream_iterator<std::string>(fields),
                                         std::istream_iterator<std::string>()};
    if (field.size() < 13) return 0;
    return (std::stod(field[11]) + std::stod(field[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// What a player's game shows of its fight in the room of that number: its clock, and the newest frame that came from
/// the other team; none once it is out of the room, of the fight or without its opponent.
struct FightSeen {
    double clock = 0;
    int others_frame = 0;
};
std::optional<FightSeen> SeeFight(PlayerProcess& player, int number) {
    const Json state = player.State();
    if (!IsInRoomNumbered(number)(state) || GetPhase(state) != "Main" || state["network"]["members"].AsInt32() != 2)
        return std::nullopt;
    const Json* other = FindTeam(state, 1 - GetOwnTeam(state));
    return FightSeen{state["battle"]["clock"].AsReal(), other ? (*other)["received"]["frame"].AsInt32() : 0};
}

/// The ids of the others in the room, as its announcement of the client's join named them.
std::vector<int> OthersAnnounced(HandMadeClient& client, const std::string& own_id) {
    std::vector<int> others;
    for (const std::string& heard : client.GetHeard()) {
        if (!heard.starts_with("BROADMEMBER|")) continue;
        others.clear();
        const std::vector<std::string> fields = Split(heard, "|");
        for (size_t i = 1; i + 3 < fields.size(); i += 4) {
            if (fields[i] != own_id) others.push_back(std::stoi(fields[i]));
        }
    }
    return others;
}

// A game sends a frame a step, 31 a second at most: programs in a fight's audience that send frames as fast as they
// can, their own and more in each fighter's name, are dropped, and the fighters stay, their clocks run on and each
// hears the other's frames at its pace and none of the forged ones. Before, the rooms passed on every frame of the
// flood, and a game heard 4 of the other's frames in its 2 s, 28 in the second before.
TEST(FloodedRoom, AMemberThatSendsFramesAsFastAsItCanIsDroppedWhileTheFightersHearEachOtherOn) {
    constexpr int FORGED_FRAME = 7'777'777;
    constexpr std::chrono::milliseconds FLOOD_TIME{2'000};
    constexpr size_t FLOODERS = 3;
    ServerProcess server{{"flooder", "second flooder", "third flooder"}};
    PlayerProcess host(server, "host");
    PlayerProcess guest(server, "guest");
    StartTwoPlayerFight(host, guest);
    ASSERT_FALSE(HasFatalFailure());
    const int number = host.GetLastState()["network"]["room_number"].AsInt32();

    // Each in the audience, with frames of its own and in the name of each other member.
    struct Flooder {
        std::unique_ptr<HandMadeClient> client;
        std::vector<Bytes> frames;
    };
    std::vector<Flooder> flooders;
    for (size_t account = 0; account < FLOODERS; ++account) {
        Flooder& flooder = flooders.emplace_back(Flooder{ConnectFlooder(server, account, TRAINING), {}});
        ASSERT_TRUE(flooder.client);
        flooder.client->GreetOverDatagrams();
        ASSERT_NE(flooder.client->WaitFor("INITUDPRES|0"), "");
        flooder.client->Say("CHGROOM," + std::to_string(number) + ",1");
        ASSERT_EQ(flooder.client->WaitFor("CHGROOMRES|"), "CHGROOMRES|" + std::to_string(SEATED));
        const std::string own_id = Greeting(*flooder.client);
        for (int i = 0; i < 32; ++i) flooder.frames.push_back(MakeFrame(std::stoi(own_id), 1'000 + i));
        const std::vector<int> others = OthersAnnounced(*flooder.client, own_id);
        ASSERT_EQ(others.size(), 2 + account);
        for (const int other : others) flooder.frames.push_back(MakeFrame(other, FORGED_FRAME));
    }

    // Each game's pace first, which a busy machine may slow, looked at every tenth of a second as in the flood: a look
    // at the game is a step's work for it.
    PlayerProcess* const players[] = {&host, &guest};
    const auto watch = [&](std::chrono::milliseconds time, FightSeen(&seen)[2]) -> ::testing::AssertionResult {
        const auto until = std::chrono::steady_clock::now() + time;
        do {
            for (int i = 0; i < 2; ++i) {
                const std::optional<FightSeen> now = SeeFight(*players[i], number);
                if (!now) {
                    return ::testing::AssertionFailure()
                           << players[i]->GetName() << " left the fight: " << players[i]->GetLastState().Dump();
                }
                if (now->others_frame >= FORGED_FRAME)
                    return ::testing::AssertionFailure() << players[i]->GetName() << " took a forged frame";
                seen[i] = *now;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } while (std::chrono::steady_clock::now() < until);
        return ::testing::AssertionSuccess();
    };
    FightSeen paced_from[2];
    FightSeen flood_from[2];
    FightSeen seen[2];
    ASSERT_TRUE(watch(std::chrono::milliseconds(0), paced_from));
    ASSERT_TRUE(watch(std::chrono::seconds(1), flood_from));

    // Each floods for as long as it is a member, and at most until a while after the fight was watched. What it would
    // send to the rooms' port after they dropped it is no member's, as any program here may send datagrams there, and
    // costs their thread what taking them in costs.
    std::atomic<bool> flooding = true;
    std::atomic<size_t> dropped = 0;
    std::vector<std::jthread> floods;
    for (Flooder& flooder : flooders) {
        floods.emplace_back([&flooding, &dropped, &flooder] {
            const int port = flooder.client->GetRoomsDatagramPort();
            for (int round = 0; flooding; ++round) {
                if (round % 32 == 0 && !flooder.client->DiscardWaiting()) {
                    ++dropped;
                    return;
                }
                for (const Bytes& frame : flooder.frames) flooder.client->TrySendDatagram(port, frame);
            }
        });
    }
    const ::testing::AssertionResult watched = watch(FLOOD_TIME, seen);
    // A busy machine may take the rooms' thread a while through what the flood has sent so far.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (dropped < FLOODERS && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    flooding = false;
    floods.clear();
    ASSERT_TRUE(watched);
    EXPECT_EQ(dropped, FLOODERS) << "flooders still in the room";

    for (int i = 0; i < 2; ++i) {
        const std::string name = players[i]->GetName();
        const int paced = flood_from[i].others_frame - paced_from[i].others_frame;
        std::cout << name << " heard " << paced << " of the other's frames in the second before the flood, "
                  << seen[i].others_frame - flood_from[i].others_frame << " in its 2 s\n";
        EXPECT_GT(paced, 0) << name << " heard no frames of the other before the flood";
        // Under the sanitizers beside busy loops a game's pace wanders: from 0.86 to twice as many in the 2 s as in
        // the second before, where the flood left one with a seventh as many.
        EXPECT_GT(seen[i].others_frame - flood_from[i].others_frame, paced / 2)
            << name << " heard fewer frames of the other in 2 s of the flood than in half a second before it";
        EXPECT_GT(seen[i].clock, flood_from[i].clock + 1) << name << "'s clock stood still";
    }
}

// A game joins a room as its player does, a few times a minute at most: a program that joins a game's training room
// and leaves it for another over and over, its records as large as the rooms pass on, is refused and then dropped,
// and the game stays in its room. Before, each join had the game ask again for the program's records, and the loop
// took a whole processor of the server.
TEST(FloodedRoom, AProgramThatJoinsAndLeavesARoomInALoopIsRefusedAndDroppedAndTakesLittleOfTheServer) {
    constexpr auto LOOP_TIME = std::chrono::seconds(2);
    constexpr double MOST_OF_A_PROCESSOR = 0.25;
    ServerProcess server{{"flooder"}};
    PlayerProcess host(server, "host");
    ASSERT_TRUE(GoToTraining({&host}));
    const int number = MakeRoom(host);
    ASSERT_GT(number, 0);

    HandMadePlayer other_room = ConnectByHand(server.GetRealtimePort());
    ASSERT_NE(other_room.number, "");
    other_room.client->Say("SETROOMJOINOK,1");
    ASSERT_NE(other_room.client->WaitFor("SETROOMJOINOKRES|0"), "");
    const std::unique_ptr<HandMadeClient> flooder = ConnectFlooder(server, 0, TRAINING);
    ASSERT_TRUE(flooder);
    const std::string own_id = Greeting(*flooder);
    flooder->Say("MEMBEROBJDATA," + own_id + "," + Bin(R"({"decks":")" + std::string(15'000, 'd') + R"("})"));
    ASSERT_EQ(flooder->WaitFor("MEMBEROBJDATARES|").substr(0, 19), "MEMBEROBJDATARES|0|");

    const double processor_before = ProcessorSecondsOf(server.GetProcessId());
    const auto began = std::chrono::steady_clock::now();
    const std::vector<std::string> join_and_leave{"CHGROOM," + std::to_string(number) + ",0",
                                                  "CHGROOM," + other_room.number + ",0"};
    int answered = 0;
    while (std::chrono::steady_clock::now() - began < LOOP_TIME && flooder->TrySayAtOnce(join_and_leave)) {
        for (size_t i = 0; i < join_and_leave.size() && !flooder->WaitFor("CHGROOMRES|", 1).empty(); ++i) ++answered;
        other_room.client->DiscardWaiting();
    }
    // What the server did for the loop, over all of its time, however soon the loop ended.
    std::this_thread::sleep_until(began + LOOP_TIME);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const double processor = (ProcessorSecondsOf(server.GetProcessId()) - processor_before) / seconds;
    std::cout << answered << " joins and leaves answered in " << seconds << " s, the server busy for " << processor
              << " of a processor\n";

    EXPECT_LT(processor, MOST_OF_A_PROCESSOR);
    EXPECT_NE(std::ranges::find(flooder->GetHeard(), "CHGROOMRES|3"), flooder->GetHeard().end())
        << "no join was refused";
    EXPECT_TRUE(flooder->IsClosedWithin(1)) << "the flooder is still connected";
    EXPECT_TRUE(host.WaitState(
        [number](const Json& state) {
            return IsInRoomNumbered(number)(state) && state["network"]["members"].AsInt32() == 1;
        },
        "its room, alone"));
}

} // namespace
