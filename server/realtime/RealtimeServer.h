#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Json.h"

/// The realtime rooms on loopback: it gives each client an id, keeps the rooms and their records, passes the
/// room's words and frames on to its members, and echoes each frame to its sender with the server's time.
/// It simulates nothing. It serves on a thread of its own from construction to destruction.
///
/// A client whose line goes quiet is dropped as if its socket had closed. A live client is never quiet for long: in a
/// lobby it sends a heart beat at least every 3 s (every 0.5 s while its line is in trouble), in a battle a frame
/// every step, and it waits about 3 s after its greeting before its first measurement. Five heart beats missed in a
/// row, longer than the client's own 10 s of trouble before it gives up, is a line that is gone.
/// A client that reads nothing while a bound of output waits for it has stopped reading, as a frozen game does
/// whatever its room says to it meanwhile: it takes no more words, so that no flood holds more of the rooms' memory
/// than that, and it goes as a client whose line went quiet, when its line does or as soon as it speaks again, having
/// missed them. What waits for all clients together has a bound too: past it, the one that has read nothing for
/// longest goes first, as a client whose line went quiet.
///
/// What one member has the rooms pass on to the others, its key values, its records and its room's, its joins and its
/// frames, has the bounds of `RelayAllowance`, each with room over what a game sends: a word or a join past them is
/// refused with its answer's failure, a frame is lost as a datagram may be, and a member that keeps on is dropped. Its
/// listeners are never blamed for it.
///
/// A client sends its settings, saying which account it speaks for if any, once it has measured its line: a few
/// seconds after its greeting, later only while its line is in trouble, and it gives up on a line that stays in
/// trouble for 10 s. One that has not sent them within `DEFAULT_SETTINGS_DEADLINE` is dropped, however often it sends
/// a byte. An account holds `DEFAULT_CLIENTS_OF_AN_ACCOUNT` connections at most: the newest that proves it cuts its
/// oldest. The rooms hold so many connections at most: a new one past that bound cuts the oldest that has had its
/// first seconds and sent no settings yet, else the older connection of an account that holds two, else the oldest
/// without an account that is not fighting in a battle that has begun, else the oldest without an account, else the
/// oldest still in its first seconds (first one that has not greeted from its datagram socket within a quarter of a
/// second, as a game does at once), and is itself refused when each connection is an account's only one.
///
/// A join by number that names no room counts against the connection, its account and its address
/// (`RoomNumberGuard`); one that has tried too many such numbers is refused every join by number for a while, as a
/// room that can't be joined, so that nobody finds a room made by number only by trying them all.
class RealtimeServer {
public:
    static constexpr std::chrono::milliseconds DEFAULT_QUIET_TIMEOUT{15'000};
    static constexpr std::chrono::milliseconds DEFAULT_SETTINGS_DEADLINE{30'000};
    /// A new connection's first seconds, in which a game measures its line before it sends its settings: about 3 s,
    /// and up to its 10 s of trouble on a troubled line.
    static constexpr std::chrono::milliseconds DEFAULT_FIRST_SECONDS{10'000};
    /// Every player of this machine, its stand-ins and spectators of a final, many times over.
    static constexpr size_t DEFAULT_MOST_CLIENTS = 192;
    /// A game needs one; a second is that of a game that started again before its last connection was dropped, and
    /// gives way to a newcomer past the bound of all connections.
    static constexpr size_t DEFAULT_CLIENTS_OF_AN_ACCOUNT = 2;

    /// A player's public profile, by user id; an empty object for one that isn't known.
    using ProfileSource = std::function<Json(int64_t user_id)>;

    /// Makes one player follow another, and gives the game server's answer: its "result_code" and "result".
    using FollowSink = std::function<Json(int64_t user_id, int64_t follow_user_id)>;

    /// Whether the proof that a connection gave for an account is that of the account's session.
    using AccountCheck = std::function<bool(int64_t user_id, int client_id, std::string_view proof)>;

    /// Whether the account may make a convention final's room: an administrator of a final that runs now.
    using FinalHostCheck = std::function<bool(int64_t user_id)>;

    /// Whether the account may fight in a convention final's room: a player with a place in a final that runs now.
    using FinalPlayerCheck = std::function<bool(int64_t user_id)>;

    /// A room of a ranked kind that automatic matching made for a player who found nobody, and in which that player
    /// still waits alone a while later: what it was searched with, for whoever might join it.
    struct LonelyRoom {
        int64_t room_id = 0;
        int64_t user_id = 0; ///< Of the player who waits in it.
        int ingame_type = 0;
        int compe_race_id = 0;
        int compe_ranking_method = 0;
        std::vector<int64_t> avoid_user_ids; ///< The player's recent opponents.
    };
    using LonelyRoomSink = std::function<void(const LonelyRoom& room)>;
    static constexpr std::chrono::milliseconds DEFAULT_LONELY_WAIT{5'000};

    /// How long a player in a ranked room that the matching made, seated there with another, may wait for a battle
    /// that it plays in. The room's host begins its battle at once when the room is full and otherwise at the game's
    /// own deadline, 30 s after its wait began, and a player that becomes host does so at once where its own wait is
    /// that old; a game that loads slowly on a busy machine is still well within twice that. Each member's wait counts
    /// from its seat, whoever hosts the room meanwhile and whatever battle others fight there; a battle that its host
    /// begins is one that it plays in once the host has sent it the battle setting, which an honest host does in the
    /// step after the start. A room in which one has waited so long is closed, and its members search again.
    static constexpr std::chrono::milliseconds DEFAULT_MATCHED_START_BOUND{60'000};

    /// How long the host of another room, but a convention final's, may take to send the battle setting after it
    /// began a battle, before it is taken out of the room; a player that takes the room over meanwhile has a quarter
    /// of it at least. An honest host sends it in the step after the start.
    static constexpr std::chrono::milliseconds DEFAULT_BATTLE_SETTING_BOUND{15'000};

    /// How long a player of a battle may take from the battle setting to its first frame of the battle, which a game
    /// sends once it has loaded it, before it is dropped: the others' games wait for it before their fight begins. A
    /// game loading on a busy machine takes a fraction of it.
    static constexpr std::chrono::milliseconds DEFAULT_LOAD_BOUND{60'000};

    struct Options {
        /// 0 takes any free port.
        int port = 0;
        /// The datagram port that clients are told to send to, when a relay stands in front of the server's own;
        /// 0 for its own.
        int public_datagram_port = 0;
        /// How long a client may send nothing, neither a word nor a datagram, before it is dropped.
        std::chrono::milliseconds quiet_timeout = DEFAULT_QUIET_TIMEOUT;
        /// How long a client may take to send its settings after its greeting before it is dropped.
        std::chrono::milliseconds settings_deadline = DEFAULT_SETTINGS_DEADLINE;
        /// How long a new connection that has not sent its settings yet is still taken for a game in its first
        /// seconds.
        std::chrono::milliseconds first_seconds = DEFAULT_FIRST_SECONDS;
        /// The most connections that the rooms hold at once.
        size_t most_clients = DEFAULT_MOST_CLIENTS;
        /// The most connections that prove one account at once.
        size_t clients_of_an_account = DEFAULT_CLIENTS_OF_AN_ACCOUNT;
        ProfileSource get_profile;
        FollowSink follow;
        AccountCheck check_account;
        FinalHostCheck may_host_final;
        FinalPlayerCheck may_play_final;
        LonelyRoomSink on_lonely_room;
        /// How long a player waits alone in a ranked room before the room is told of.
        std::chrono::milliseconds lonely_wait = DEFAULT_LONELY_WAIT;
        /// How long a player may wait in a matched room with another for a battle that it plays in.
        std::chrono::milliseconds matched_start_bound = DEFAULT_MATCHED_START_BOUND;
        /// How long the host of a room that the matching did not make may owe the setting of a battle that it began.
        std::chrono::milliseconds battle_setting_bound = DEFAULT_BATTLE_SETTING_BOUND;
        /// How long a player of a battle may take from its setting to its first frame.
        std::chrono::milliseconds load_bound = DEFAULT_LOAD_BOUND;
    };

    /// What the start throws when another program listens on the port asked for.
    struct PortTaken : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    /// Throws PortTaken, or std::runtime_error if it can't listen for another reason.
    explicit RealtimeServer(Options options);
    ~RealtimeServer();

    int GetPort() const;

    /// The master constants that send clients here, for every kind of game.
    std::map<std::string, std::string> GetServerListConstants() const;

    /// What a room is and who plays in it: its "ingame_type", fixed when it was made, whether it is
    /// "made_by_matching" for a ranked kind, and its battle "members", each with its "client_id" and "user_id" (0 for
    /// a player without an account). Once its host has started a battle, also that "battle": the "members" of its
    /// battle slots then (with the "left_seconds" after its start at which each that has gone left, "went_quiet" where
    /// the rooms dropped it for its silence, or for the words that it left unread, rather than its connection closing,
    /// and the "frames" of the battle that each sent: the "first_seconds" and "last_seconds" after its start, the
    /// "pauses" of a second or more between, each a pair of seconds, in which it sent none, the "stock" that its team
    /// had left by its frames, the least that they said, since a team's stock never comes back, where that was none the
    /// "out_seconds" at which they first said so, whatever they said after, and, from its first frame whose battle
    /// clock stood at the limit that the room's settings gave, the "clock_out": the "seconds" of that frame and the
    /// "stocks" that every member still in the room had left by its frames then,
    /// each with its "user_id"), the "seconds" since it began, the "over_seconds" since no more than one of them was
    /// left in the room, while it is over, and those "removed" from it by a final's administrator. A convention final's
    /// room also has those members as "final_battle_members". A battle is reported for a while after its room has gone.
    /// Null for a room that this run of the rooms does not know. A client that has heard the rooms answer a word finds
    /// here what the word changed. Safe from any thread.
    Json ReportRoom(int64_t room_id) const;

    /// Until this is set, players have empty profiles. The source is called on the server's thread.
    void SetProfileSource(ProfileSource source);

    /// Until this is set, a follow is refused. The sink is called on the server's thread.
    void SetFollowSink(FollowSink sink);

    /// Until this is set, no connection speaks for an account. The check is called on the server's thread.
    void SetAccountCheck(AccountCheck check);

    /// Until this is set, nobody makes a final's room. The check is called on the server's thread.
    void SetFinalHostCheck(FinalHostCheck check);

    /// Until this is set, nobody takes a battle seat in a final's room, which is refused as a room that can't be
    /// joined; anyone may watch one. The check is called on the server's thread.
    void SetFinalPlayerCheck(FinalPlayerCheck check);

    /// Until this is set, nobody hears of lonely rooms. The sink is called on the server's thread, and must not wait.
    void SetLonelyRoomSink(LonelyRoomSink sink);

    /// The account's next automatic matching, if it comes within `HELD_SEAT_TIME`, seats it in that room as long as
    /// the room may still take it, in place of the room that waits longest: for whoever answers a lonely room's call,
    /// who would otherwise join another lonely room that waits longer. Safe from any thread.
    void HoldSeat(int64_t user_id, int64_t room_id);
    static constexpr std::chrono::seconds HELD_SEAT_TIME{60};

private:
    class Host;

    std::unique_ptr<Host> m_host;
};
