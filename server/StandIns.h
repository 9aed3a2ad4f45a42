#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "server/api/Api.h"
#include "server/realtime/RealtimeServer.h"

class ChildProcess;
class GameServer;

/// Players for the ranked modes when no other player is there. Two stand-ins are kept warm: the game itself, under the
/// drive without drawing, on one of the server's own profiles, signed in to one of the server's own accounts and
/// waiting in the rank stadium's mode select. A ranked room in which a player has waited alone for a while calls one
/// in: the drive plays the shipped script of the room's kind, the rank stadium's or a convention's qualifier, which
/// takes it into the matching, hands its fight to the computer and quits after the result. The rooms hold it a seat
/// in the room that called, so that two lonely rooms that call together are each joined by their own. A stand-in
/// answers only a room whose race its account may play. While it plays, the next free profile is warmed for the next
/// lonely room, so that as many play at once as rooms call, up to the number of profiles, and a player, who avoids the
/// opponents of its last three battles, meets another. Each looks as the file of looks beside the scripts says.
///
/// The stand-ins never stand in a player's way: what goes wrong with them is logged and tried again later, and the
/// server goes on. Their games end with the server.
class StandIns {
public:
    static constexpr int PROFILE_COUNT = 6;

    struct Options {
        std::filesystem::path folder;      ///< The stand-ins' profiles, and what their games log.
        std::filesystem::path server_data; ///< The server's data folder, whose client settings send a game here.
        std::filesystem::path drive;       ///< The drive that plays the game from a script.
        std::filesystem::path scripts;     ///< What a stand-in plays: "ranked-KIND.txt", the way into the
                                           ///< home of each kind of room, "ranked-battle.txt", the battle from
                                           ///< there, and "stand-ins.json", how each looks.
    };

    /// The server must outlive the stand-ins.
    StandIns(Options options, const GameServer& server);
    ~StandIns();

    /// A room that a stand-in may fill. From any thread, and at once.
    void Call(const RealtimeServer::LonelyRoom& room);

    /// Holds a seat for the account in the room, for its next automatic matching (RealtimeServer::HoldSeat).
    using SeatHolder = std::function<void(int64_t user_id, int64_t room_id)>;
    /// Until this is set, a stand-in that takes a room's call is seated wherever its matching finds a room, which
    /// may be another lonely room that waits longer. From any thread.
    void SetSeatHolder(SeatHolder holder);

private:
    class Game;
    struct Request {
        RealtimeServer::LonelyRoom room;
        std::chrono::steady_clock::time_point made;
    };

    /// The server's accounts for the stand-ins, and then a second thread that keeps one warm; false once stopped.
    bool KeepAccounts(const std::stop_token& stop);
    /// Keeps a stand-in warm, and hands each that is called to a thread of its own.
    void Run(const std::stop_token& stop);
    /// Warms the stand-in of a free slot, waits for a call it may take and starts it playing; throws what went wrong.
    void Serve(int slot, const std::stop_token& stop);
    /// The called stand-in's battle, on its own thread, to its end; the slot is free again afterwards.
    void Play(int slot, Game& game, const Request& request);
    /// The first free slot from `slot` on, once there is one, taken for a stand-in to warm.
    int AwaitFreeSlot(int slot, const std::stop_token& stop);
    /// The slot is free again for the next stand-in to warm.
    void Release(int slot);
    /// From the title to the rank stadium's mode select; a new profile signs in to the stand-in's account first.
    void WarmUp(Game& game, int slot, bool is_new);
    void SignIn(Game& game, int slot);
    /// From a ranked mode's home into its matching, until the stand-in is seated in a battle: false when it is told
    /// that no opponent came.
    bool AwaitBattle(Game& game);
    /// Past what the home of a ranked mode shows over its battle button, such as a league's change.
    void PassHomeBoxes(Game& game, int slot);
    /// From the rewards of its result back to the rank stadium's home.
    void LeaveResult(Game& game, int slot);
    /// The freshest call that the stand-in may answer, once one comes; none when the game ended meanwhile.
    std::optional<Request> AwaitCall(Game& game, int slot, const std::stop_token& stop);
    bool IsStandIn(int64_t user_id) const;
    /// Whether the stand-in of the slot may take the room's call.
    bool MayAnswer(int slot, const RealtimeServer::LonelyRoom& room) const;
    /// The stand-in to warm after that of the slot.
    int GetNextSlot(int slot) const;

    std::filesystem::path GetProfile(int slot) const;
    std::filesystem::path GetScript(int ingame_type) const;

    const Options m_options;
    const GameServer& m_server;
    std::vector<Api::StandIn> m_accounts;
    /// Under the lock, as the calls are.
    SeatHolder m_hold_seat;
    std::vector<Api::StandInLook> m_looks;

    mutable std::mutex m_mutex;
    /// Told of each call, and of each slot that comes free.
    std::condition_variable_any m_called;
    std::deque<Request> m_requests;
    /// The slots whose stand-ins are warmed, wait for a call or play.
    std::vector<bool> m_taken = std::vector<bool>(PROFILE_COUNT);

    /// The games that play, one thread a slot; each ends with the server, whose stop its game hears.
    std::vector<std::jthread> m_players = std::vector<std::jthread>(PROFILE_COUNT);
    /// Started by the first once the accounts are there, and joined after it.
    std::jthread m_second_warm;
    std::jthread m_thread;
};
