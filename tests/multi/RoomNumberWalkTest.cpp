// A program on the players' machine that walks the room numbers beside a host and the friend whom the host made a room
// for: the walk takes no seat, and the friend, who mistypes the number first, comes in.

#include <chrono>
#include <map>

#include "multi/MultiPlay.h"
#include "net/HandMadeClient.h"
#include "schema/realtime/AccountProof.h"
#include "server/realtime/RoomNumberGuard.h"

namespace {

using namespace multi;
using Guard = RoomNumberGuard;

constexpr char NO_SUCH_ROOM[] = "No room has that number.";
constexpr int FIRST_NUMBER = 10'000;
constexpr int NUMBERS = 90'000;
constexpr int SEATED = 0;
constexpr int NOT_FOUND = 1;
constexpr int JOIN_FAILED = 3;
/// How many words the walker sends before it reads their answers, as a program that pipelines them does.
constexpr int PIPELINED = 500;
/// How long the rooms keep a connection that sends nothing, in place of their standard time.
constexpr double KEPT_FOR_SECONDS = 900;

/// A walker's connection, in a training room of its own that nobody may join, for the account of the server's player
/// at `player`, or without one.
std::unique_ptr<HandMadeClient> ConnectWalker(const ServerProcess& server, std::optional<size_t> player) {
    auto walker = std::make_unique<HandMadeClient>(server.GetRealtimePort());
    const std::string id = Greeting(*walker);
    if (id.empty()) return nullptr;
    const int64_t user_id = player ? server.GetUserId(*player) : 0;
    std::string setting = R"({"ingame_type":3)";
    if (player) {
        setting += R"(,")" + std::string(AccountProof::FIELD) + R"(":")" +
                   AccountProof::Make(AccountProof::GetTokenDigest(server.GetToken(*player)), std::stoi(id), user_id) +
                   R"(")";
    }
    walker->Say("UPLOADSETTING," + id + "," + std::to_string(user_id) + ",0,0,0," + Bin(setting + "}"));
    if (walker->WaitFor("BROADMEMBER|").empty()) return nullptr;
    return walker;
}

/// Tries `count` numbers in turn from `from`, round the five digits: how often each answer came.
std::map<int, int> Walk(HandMadeClient& walker, int from, int count) {
    std::map<int, int> answers;
    for (int done = 0; done < count;) {
        const int batch = std::min(PIPELINED, count - done);
        for (int i = 0; i < batch; ++i) {
            const int number = FIRST_NUMBER + (from - FIRST_NUMBER + done + i + NUMBERS) % NUMBERS;
            walker.Say("CHGROOM," + std::to_string(number) + ",0");
        }
        for (int i = 0; i < batch; ++i) {
            const std::string answer = walker.WaitFor("CHGROOMRES|", 60);
            if (answer.empty()) {
                ADD_FAILURE() << "the rooms answered " << done + i << " of " << count;
                return answers;
            }
            ++answers[std::stoi(answer.substr(answer.find('|') + 1))];
        }
        done += batch;
    }
    return answers;
}

/// The most misses that a bound lets through in the time since `since`: its allowance at once, and what came back of it
/// meanwhile, however slowly the machine went.
int MostMisses(const Guard::Bound& bound, std::chrono::steady_clock::time_point since) {
    const double minutes =
        std::chrono::duration<double, std::ratio<60>>(std::chrono::steady_clock::now() - since).count();
    return bound.at_once + static_cast<int>(minutes * bound.per_minute);
}

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(RoomNumberWalkTest, AWalkOfTheNumbersTakesNoSeatAndTheFriendWhoMistypesComesIn) {
    // The walker keeps its seat, where it finds one, for as long as the test runs: as a program that sends a keep-alive
    // now and then would, and a hand-made connection sends none.
    ServerProcess server{{"walker"}, 0, 0, KEPT_FOR_SECONDS};
    PlayerProcess host(server, "host");
    PlayerProcess friend_of_host(server, "friend");
    ASSERT_TRUE(GoToTraining({&host, &friend_of_host}));
    ASSERT_TRUE(host.Do({"tap CreateRoom", "wait-object Decision", "tap Member2", "tap Closed", "tap Decision",
                         "wait-object MultiRoom"}));
    ASSERT_TRUE(host.WaitState([](const Json& state) { return state["network"]["room_number"].AsInt32() > 0; },
                               "the room's number"));
    const int room = host.GetLastState()["network"]["room_number"].AsInt32();

    // One account's connection walks thousands of numbers across the host's, and is never seated.
    const std::unique_ptr<HandMadeClient> walker = ConnectWalker(server, 0);
    ASSERT_TRUE(walker);
    const auto walk_began = std::chrono::steady_clock::now();
    std::map<int, int> answers = Walk(*walker, room - 2'000, 3'000);
    EXPECT_EQ(answers[SEATED], 0);
    EXPECT_GE(answers[NOT_FOUND], Guard::CONNECTION.at_once);
    EXPECT_LE(answers[NOT_FOUND], MostMisses(Guard::CONNECTION, walk_began));
    int misses = answers[NOT_FOUND];

    // Then connections without an account, each new, each walking the numbers after the host's, until the machine's
    // address is refused before a new one has missed at all.
    bool address_refused = false;
    for (int walkers = 0; walkers < 10 && !address_refused; ++walkers) {
        const std::unique_ptr<HandMadeClient> nameless = ConnectWalker(server, std::nullopt);
        ASSERT_TRUE(nameless);
        answers = Walk(*nameless, room + 1, 50);
        address_refused = answers[JOIN_FAILED] == 50;
        misses += answers[NOT_FOUND];
    }
    EXPECT_TRUE(address_refused);
    EXPECT_GE(misses, Guard::ADDRESS.at_once);
    EXPECT_LE(misses, MostMisses(Guard::ADDRESS, walk_began));

    // The friend types two wrong numbers and is told so each time, then the host's, and is seated.
    const std::string digits = AppMenuHelper::BattleRoomIDToString(room);
    ASSERT_TRUE(friend_of_host.Do({"tap SearchRoomNumber", "wait-object SearchRoomNum"}));
    for (const char* wrong : {"99999", "99998"}) {
        ASSERT_TRUE(TypeAndJoin(friend_of_host, digits == wrong ? "99997" : wrong));
        ASSERT_TRUE(Answer(friend_of_host, NO_SUCH_ROOM));
        ASSERT_TRUE(ByNumberIsUsable(friend_of_host));
    }
    ASSERT_TRUE(TypeAndJoin(friend_of_host, digits));
    ASSERT_TRUE(friend_of_host.Do("wait-object MultiRoom"));
    EXPECT_TRUE(host.WaitState(
        [](const Json& state) {
            const Json& slots = state["menus"]["lobby"]["slots"];
            return slots.IsArray() && slots.Items().size() == 2;
        },
        "the friend in the lobby"));

    // The log tells once of each that was refused, however often it asked on.
    const std::string log = server.ReadLog();
    EXPECT_EQ(CountOf(log, "the account " + std::to_string(server.GetUserId(0)) + " used up"), 1) << log;
    EXPECT_EQ(CountOf(log, "the address 127.0.0.0/8 used up"), 1) << log;
}

} // namespace
