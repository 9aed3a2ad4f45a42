// A program on the players' machine that comes into a real game's room, by its number or by the ranked matching, and
// sends the room more key values at once than a frame of the game takes in, as a modified game may: the game stays in
// its room, in the lobby and in a fight, and the room's battle runs.

#include <chrono>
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

} // namespace
