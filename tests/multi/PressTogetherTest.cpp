// Players who press Battle together in a qualifier, again and again, with their games started anew before each
// press: two pairs on one server, so that four games start, connect and search at once. Each time, every pair is
// seated together, and no press leaves a player on the home with nothing to press.

#include "multi/RankedPlay.h"

namespace {

using namespace multi;

constexpr int PRESSES = 4;
/// The players, pair by pair.
const std::vector<std::string> PLAYERS{"first", "first-friend", "second", "second-friend"};

/// Where one press led a player: the fight, in a room, or a message.
struct Outcome {
    bool fighting = false;
    int room = 0;
    std::string message;

    static Outcome Of(const Json& state) {
        Outcome outcome{.fighting = GetPhase(state) == "Main", .room = state["network"]["room_number"].AsInt32()};
        if (state["menus"]["message"].IsObject()) outcome.message = state["menus"]["message"]["text"].AsString();
        return outcome;
    }
    bool IsOver() const { return fighting || !message.empty(); }
};

TEST(PressTogether, PairsWhoPressBattleTogetherInAQualifierAreSeatedTogetherEveryTime) {
    ServerProcess server({}, ServerLocal(FIRST_QUALIFIER_MORNING));
    RankedPlayers players(server, PLAYERS);
    ASSERT_TRUE(players.ReachRank(CONVENTION_RANK));
    int together = 0;
    std::string apart;
    for (int press = 0; press < PRESSES; ++press) {
        if (press > 0) {
            for (size_t i = 0; i < players.size(); ++i) players.StartAgain(i);
            for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(players.AwaitHome(i));
        }
        ASSERT_TRUE(PressBattleTogether(players, FIRST_QUALIFIER_NAME));

        std::vector<Outcome> outcomes;
        for (size_t i = 0; i < players.size(); ++i) {
            ASSERT_TRUE(players[i].WaitState([](const Json& state) { return Outcome::Of(state).IsOver(); },
                                             "the fight or a message", 180));
            outcomes.push_back(Outcome::Of(players[i].GetLastState()));
        }
        for (size_t first = 0; first < players.size(); first += 2) {
            const Outcome& one = outcomes[first];
            const Outcome& other = outcomes[first + 1];
            if (one.fighting && other.fighting && one.room == other.room) {
                ++together;
                continue;
            }
            for (const size_t i : {first, first + 1}) {
                apart += "press " + std::to_string(press) + ", " + players[i].GetName() + ": room " +
                         std::to_string(outcomes[i].room) + (outcomes[i].fighting ? ", fighting" : "") +
                         (outcomes[i].message.empty() ? "" : ", told \"" + outcomes[i].message + "\"") + "\n";
            }
        }
    }
    RecordProperty("pairs_seated_together", together);
    EXPECT_EQ(together, PRESSES * static_cast<int>(players.size() / 2)) << apart;
}

} // namespace
