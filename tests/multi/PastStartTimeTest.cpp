// A ranked battle whose host, a modified one, sends its guest a start time that was already past when the guest's game
// heard it, and then fights as an honest game does, its clock from its own opening's start. The guest's fight takes
// nothing off for the past start: its clock shows the whole fight's time as the fight begins, with the host's, and a
// guest a stock behind at time up whose window closes on its own "Game set", or as its own time up shows, is paid its
// place, not taken for a leaver.

#include <chrono>
#include <thread>

#include "battle/fighter/AppCharacterBase.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "multi/RankedPlay.h"
#include "net/RankedRooms.h"

namespace {

using namespace multi;
using ePlNetworkState = AppCharacterBase::ePlNetworkState;

/// The fight's time that the host gives its room, in seconds.
constexpr int FIGHT_SECONDS = 60;
/// What the host of a room of the first league decides for its battle: the league's stage, each team's stock, and
/// full life.
constexpr int LEAGUE_STAGE = 101;
constexpr int TEAM_STOCK = 2;
constexpr int FULL_LIFE = 2;
/// Where the host's fighter stands: the stage's start point on the far left, so that the guest's runs off the right
/// edge away from it.
constexpr char HOST_SPOT[] = "-5.5 0";
/// How far apart the two clocks may read in the guest's game: the host's in its newest record, some frames on its way
/// beside a busy machine, and the guest's own. A past start that the guest read as a hold put them 3 s or more apart.
constexpr double CLOCKS_READ_APART_SECONDS = 1;

std::string ToString(ePlNetworkState state) {
    return std::to_string(static_cast<int>(state));
}

/// A modified host of a ranked room, in a program of its own: it speaks to the rooms and to the game server as a
/// host's game does, but sends a start time that many seconds in the past.
class PastStartHost {
public:
    PastStartHost(ServerProcess& server, double start_past) : m_server(server), m_start_past(start_past) {}

    /// Waits alone in a ranked room of its own, which the matching fills, with the fight's time that it gives.
    ::testing::AssertionResult WaitAsHost() {
        m_peer.Send(m_server.GetConnectCommand(0) + " " + std::to_string(ranked_rooms::REGULAR));
        if (m_peer.WaitFor("^room-id [1-9]", 60).empty()) return Failed("no room of its own");
        m_peer.Send("auto rules 1 1 1 kind " + std::to_string(ranked_rooms::REGULAR));
        if (m_peer.WaitFor("^changeroom 6$", 60).empty()) return Failed("no room to host");
        m_peer.Send("rules 1 " + std::to_string(FIGHT_SECONDS) + " 4 1 " + std::to_string(ranked_rooms::REGULAR));
        if (m_peer.WaitFor("^result 0$", 60).empty()) return Failed("no rules");
        return ::testing::AssertionSuccess();
    }

    /// Once a guest's game has joined, closes the room and takes everyone into the battle, as a host's game does when
    /// its wait ends, with the guest's decks for its own; then fights it as far as its start.
    ::testing::AssertionResult BeginTheBattle() {
        const std::string joined = m_peer.WaitFor("^joined [0-9]+", 120);
        if (joined.empty()) return Failed("nobody joined");
        m_guest_client_id = std::stoi(joined.substr(7));
        const std::string guest = std::to_string(m_guest_client_id);
        if (m_peer.WaitFor("^deck " + guest + " ", 60).empty()) return Failed("the guest sent no decks");
        // Its tag pair comes beside its decks.
        for (int attempt = 0;; ++attempt) {
            m_peer.Send("copy-team " + guest);
            if (m_peer.WaitFor("^result ", 10) == "result 0") break;
            if (attempt == 20) return Failed("the guest's team never came");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        m_peer.WaitFor("^result ", 10);
        for (const std::string& step :
             {std::string("open 0"), "sync " + std::to_string(ranked_rooms::TRANS_BATTLE_SCENE),
              "line-up " + std::to_string(LEAGUE_STAGE) + " " + std::to_string(TEAM_STOCK) + " " +
                  std::to_string(FULL_LIFE)}) {
            m_peer.Send(step);
            if (m_peer.WaitFor("^result 0$", 60).empty()) return Failed(step);
        }
        m_room_id = ranked_rooms::LastNumberAfter(m_peer, "room-id ");
        m_client_id = std::stoi(m_peer.GetClientId());
        const Json started = Call("IngameStart", Json::MakeObject({{"ingame_type", ranked_rooms::REGULAR},
                                                                   {"client_id", m_client_id},
                                                                   {"room_id", m_room_id},
                                                                   {"rankstadium_id", ranked_rooms::BRONZE1_ROW},
                                                                   {"setting_param", Json::MakeObject()}}));
        if (started["result_code"].AsString() != "S0000") return Failed("its start: " + started.Dump());
        // Its game presumes the server's time from the game server's replies.
        m_peer.Send("server-date " + started["server_date"].AsString());

        // Its game loads, and its fighter stands ready for the battle and sends its frames from then on; as the
        // guest's game has loaded, which it tells by its own readiness, it has the tag-change spots' order, which a
        // host sends again until then.
        m_peer.Send(std::string("fighter ") + HOST_SPOT + " " + ToString(ePlNetworkState::ReadyToBattle));
        m_peer.Send("stream " + std::to_string(TEAM_STOCK));
        const std::string ready = "^states-of-" + guest + " [0-9]*[13579]$";
        for (const Patience patience = m_peer.Wait(120);;) {
            m_peer.Send("keybytes " + std::string(AppBattleNetworkManager::KEY_CHANGE_OBJECT_ORDER) + " 00");
            if (!m_peer.WaitFor(ready, 1).empty()) break;
            if (patience.IsOver()) return Failed("the guest never got ready");
        }
        // The test reads its lines again only at its time up.
        m_peer.Send("quiet");
        m_peer.Send("start " + std::to_string(m_start_past) + " " + std::to_string(FIGHT_SECONDS));
        if (m_peer.WaitFor("^keyvalue [0-9]+ " + std::string(AppBattleNetworkManager::KEY_START_TIME) + " ", 10)
                .empty())
            return Failed("no start time sent");
        return ::testing::AssertionSuccess();
    }

    /// Once its fight's clock has run out, and no sudden death follows, goes on to its result and ends the battle
    /// naming itself first and the guest second, as a game does.
    ::testing::AssertionResult EndAtItsTimeUp(int64_t guest_user_id) {
        if (m_peer.WaitFor("^fight time-up$", FIGHT_SECONDS + 60).empty()) return Failed("its clock never ran out");
        m_peer.Send(std::string("fighter ") + HOST_SPOT + " " + ToString(ePlNetworkState::ReadyToBattle) + " " +
                    ToString(ePlNetworkState::ReadyToChkSuddenDeath) + " " +
                    ToString(ePlNetworkState::ReadyToCalcScore) + " " + ToString(ePlNetworkState::ReadyToResult));
        const Json ended = Call("IngameEnd", ranked_rooms::MakeEnd(ranked_rooms::RANK_STADIUM, m_client_id, m_room_id,
                                                                   {{m_server.GetUserId(0), m_client_id, 1},
                                                                    {guest_user_id, m_guest_client_id, 2}}));
        // An end still undecided when its hold is over is answered as a battle still open.
        if (ended["result_code"].AsString() != "S0000" && ended["result_code"].AsString() != "E1092")
            return Failed("its end was refused: " + ended.Dump());
        return ::testing::AssertionSuccess();
    }

    /// Waits until the judge has decided the battle, and then for its home, which counts what it gained.
    ::testing::AssertionResult AwaitTheDecision() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!ranked_rooms::IsJudged(m_server, m_room_id, m_record)) {
            if (std::chrono::steady_clock::now() > deadline) return Failed("the battle was never decided");
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        const Json list = Call("RankstadiumList", Json::MakeObject());
        if (list["result_code"].AsString() != "S0000") return Failed("its home: " + list.Dump());
        return ::testing::AssertionSuccess();
    }

    /// What the judge recorded and what the program said but for the others' frames, for whoever looks into a fault.
    std::string GetRecord() const {
        std::string said;
        for (const std::string& line : Split(m_peer.GetTranscript(), "\n")) {
            if (!line.starts_with("frame-of-") && !line.starts_with("states-of-")) said += line + "\n";
        }
        return m_record + "The host said:\n" + said;
    }

private:
    Json Call(const std::string& api, Json params) const {
        return ranked_rooms::CallGameServer(m_server, m_server.GetUserId(0), m_server.GetToken(0), api,
                                            std::move(params));
    }

    ::testing::AssertionResult Failed(const std::string& why) const {
        return ::testing::AssertionFailure() << "the host: " << why << "\n" << m_peer.GetTranscript();
    }

    ServerProcess& m_server;
    double m_start_past = 0;
    PeerProcess m_peer;
    int m_client_id = 0;
    int m_guest_client_id = 0;
    int64_t m_room_id = 0;
    std::string m_record;
};

/// The guest's fighter runs off the right edge of the stage, away from the host's, and loses a stock.
::testing::AssertionResult RingOutOnce(PlayerProcess& guest) {
    const int stock = GetOwnStock(guest.State());
    const auto beyond_the_edge = [](const Json& state) -> std::optional<float> {
        const Json* own = FindTeam(state, GetOwnTeam(state));
        if (!own) return std::nullopt;
        return GetFighterX(*own) + 100;
    };
    const auto lost = [stock](const Json& state) { return GetOwnStock(state) == stock - 1; };
    return Steer(guest, beyond_the_edge, lost, "out of the ring", 15, ePush::Run);
}

/// When the guest's window is closed, a stock behind as its clock runs out.
enum class eClosed {
    GameSet, ///< On its own "Game set", which it shows once the host's game has come to the time up's check too.
    TimeUp,  ///< 0.2 s after its own time up, as its time-up banner shows: before the host's clock has run out.
};

struct Case {
    double start_past = 0; ///< How long before the moment that the host sends it its start time was.
    eClosed closed = eClosed::GameSet;
};

class PastStartTime : public testing::TestWithParam<Case> {};

TEST_P(PastStartTime, TakesNothingOffTheGuestsFightAndAGuestAStockBehindClosedAtItsEndIsPaidItsPlace) {
    ServerProcess server({"host"}, ranked_rooms::LEAGUE_OPEN);
    RankedPlayers players(server, {"guest"});
    ASSERT_TRUE(players.ReachRank(RANK_STADIUM_RANK));
    PlayerProcess& guest = players[0];
    const int64_t host_user_id = server.GetUserId(0);
    const int64_t guest_user_id = players.GetUserId(0);
    const std::pair<int, int> host_before = ranked_rooms::ReadHoldings(server, host_user_id);
    const std::pair<int, int> guest_before = ranked_rooms::ReadHoldings(server, guest_user_id);

    PastStartHost host(server, GetParam().start_past);
    ASSERT_TRUE(host.WaitAsHost());
    ASSERT_TRUE(EnterRegularHome(guest));
    ASSERT_TRUE(guest.Do("tap Buttons/Battle"));
    ASSERT_TRUE(host.BeginTheBattle());

    // The guest's fight begins with the whole of its time on the clock, which runs with the host's.
    ASSERT_TRUE(guest.WaitState([](const Json& state) { return GetPhase(state) == "Main"; }, "the fight", 120))
        << host.GetRecord();
    // How far its clock had run when first seen hangs on how soon the test could look, so only the host's clock beside
    // it tells whether anything was taken off.
    const Json first = guest.GetLastState();
    const int host_team = 1 - GetOwnTeam(first);
    ASSERT_TRUE(guest.WaitState(
        [&](const Json& state) {
            const Json* hosts = FindTeam(state, host_team);
            return hosts && (*hosts)["received"]["clock"].AsReal() > 0;
        },
        "the host's clock", 10));
    const Json& both = guest.GetLastState();
    const double apart = both["battle"]["clock"].AsReal() - (*FindTeam(both, host_team))["received"]["clock"].AsReal();
    RecordProperty("clock_at_first_sight", std::to_string(first["battle"]["clock"].AsReal()));
    RecordProperty("clocks_apart", std::to_string(apart));
    EXPECT_LE(std::abs(apart), CLOCKS_READ_APART_SECONDS) << both.Dump();

    // A stock behind, the guest's fight ends at its time up, and its window is closed.
    ASSERT_TRUE(RingOutOnce(guest));
    const auto time_up = [](const Json& state) {
        return GetPhase(state) != "Main" || state["battle"]["time_left"].AsReal() <= 0;
    };
    ASSERT_TRUE(guest.WaitState(time_up, "the time up", FIGHT_SECONDS + 30));
    if (GetParam().closed == eClosed::GameSet) {
        ASSERT_TRUE(guest.WaitState([](const Json& state) { return GetPhase(state) != "Main"; }, "the Game set", 30));
        ASSERT_EQ(GetPhase(guest.GetLastState()), "End") << guest.GetLastState().Dump();
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const Json& ended = guest.GetLastState();
    ASSERT_EQ(GetOwnStock(ended), TEAM_STOCK - 1) << ended.Dump();
    ASSERT_LE(ended["battle"]["time_left"].AsReal(), 0) << "the clock, not a knock-out, ends the fight";
    ASSERT_TRUE(guest.Close(20));

    // The host ends as its own clock runs out; the judge pays each its place.
    ASSERT_TRUE(host.EndAtItsTimeUp(guest_user_id));
    ASSERT_TRUE(host.AwaitTheDecision());
    ASSERT_TRUE(players.Restart(0));
    ASSERT_TRUE(EnterRegularHome(players[0]));
    const std::pair<int, int> host_after = ranked_rooms::ReadHoldings(server, host_user_id);
    const std::pair<int, int> guest_after = ranked_rooms::ReadHoldings(server, guest_user_id);
    EXPECT_EQ(host_after.first - host_before.first, 30) << host.GetRecord();
    EXPECT_EQ(host_after.second - host_before.second, 300) << host.GetRecord();
    EXPECT_EQ(guest_after.first - guest_before.first, -20) << host.GetRecord();
    EXPECT_EQ(guest_after.second - guest_before.second, 200) << host.GetRecord();
}

// 3 s past, and 8 s, more than the 5 s of a hold that a game takes back.
INSTANTIATE_TEST_SUITE_P(Cases, PastStartTime,
                         testing::Values(Case{3, eClosed::GameSet}, Case{8, eClosed::GameSet}, Case{3, eClosed::TimeUp},
                                         Case{8, eClosed::TimeUp}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::to_string(static_cast<int>(info.param.start_past)) + "SecondsPastClosedOn" +
                                    (info.param.closed == eClosed::GameSet ? "GameSet" : "TimeUp");
                         });

} // namespace
