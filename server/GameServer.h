#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "base/DateTime.h"
#include "base/Json.h"
#include "server/api/Api.h"

class RealtimeServer;

/// The game's server, on loopback: the API, the table files, the bundles and the web pages, all over HTTPS.
/// It serves on threads of its own from construction to destruction.
class GameServer {
public:
    struct Options {
        std::filesystem::path data_folder;    ///< Accounts, certificate and the settings for clients.
        std::filesystem::path content_folder; ///< The compiled content.

        /// Of the files and pages: 0 takes the port of the last start if that is free, and otherwise any. The calls
        /// always take theirs so.
        int port = 0;
        std::function<DateTime()> get_utc_now = &DateTime::SystemUtcNow;

        /// Master constants that the server's own neighbours set, such as where its realtime rooms are.
        std::map<std::string, std::string> constants;

        /// Whether it keeps the test store that sells gems, and how its gachas' draws are seeded.
        bool has_store = true;
        uint64_t draw_seed = 0;

        /// New accounts start as players who have finished the tutorial, for tests about something else.
        bool skip_tutorial = false;

        /// Accounts that may make and watch the rooms of conventions' finals.
        std::vector<int64_t> convention_administrators;

        /// How often the store is copied to its backup, besides once at the start.
        std::chrono::milliseconds backup_interval = std::chrono::minutes(5);
        /// Called on the thread that copies the store, each time the copy has been taken from it and the calls go on
        /// while the copy is judged and kept: a test holds that thread there.
        std::function<void()> on_store_copied;
    };

    // What an interceptor can do with a call. A `Json` is sent as the reply.
    struct Proceed {};
    struct RawBody {
        std::string text;
    };
    struct Stall {}; ///< Until the server stops.
    struct Drop {};
    using Interception = std::variant<Proceed, Json, RawBody, Stall, Drop>;

    /// Sees each call that could be decoded, before its handler does. It runs on the server's threads, one at a time.
    using Interceptor = std::function<Interception(const std::string& api, const Json& params)>;

    /// A clock that starts at `start`, in UTC as "yyyy-MM-dd HH:mm:ss", and goes on at the pace of the wall clock: for
    /// dated and weekly events. Throws std::runtime_error for a time that can't be read.
    static std::function<DateTime()> MakeClockFrom(const std::string& start);

    /// A clock that runs ahead of `clock` by the seconds that `ahead` tells, and never goes back: for tests, whose
    /// driven games step faster than the wall clock and move it on with their frames, so that what the server checks
    /// against its own clock holds for their battles too.
    static std::function<DateTime()> MakeDrivenClock(std::function<DateTime()> clock, std::function<double()> ahead);
    /// How far a driven clock runs ahead at most, far past any driven run: more, or less than nothing, is taken as
    /// that bound or as nothing.
    static constexpr double MOST_SECONDS_AHEAD = 7 * 24 * 60 * 60;
    /// The seconds that a driven game writes in the file, as `MakeDrivenClock` takes them: read again at most every
    /// few milliseconds, and 0 while the file holds none.
    static std::function<double()> ReadSecondsAhead(std::filesystem::path file);

    /// Throws std::runtime_error, with a line for the user, if it can't start.
    explicit GameServer(Options options);
    ~GameServer();

    void SetInterceptor(Interceptor interceptor);

    /// What the server found wrong with its files as it started, and what it did about it, a line each, beginning
    /// with what the starts before it found that were stopped before they were whole.
    const std::vector<std::string>& GetStartNotices() const;
    /// Once the start's notices have been said: the next start no longer says them, as it does of a server that is
    /// stopped before this, or that never gets here. The server forgets them as it stops too, its notices taken.
    void ForgetStartNotices() const;

    /// Where the game's calls go. They have a port of their own, on which a call that waits holds no thread.
    std::string GetApiUrl() const;
    /// Where the table files, the bundles and the web pages are.
    std::string GetOrigin() const;
    std::filesystem::path GetCaFile() const;

    /// A player's public profile, as rooms show it; an empty object for one that doesn't exist.
    Json GetUserSummary(int64_t user_id) const;

    /// One player follows another; the game's answer, with its "result_code".
    Json Follow(int64_t user_id, int64_t follow_user_id) const;

    /// Whether a realtime connection's proof is that of the account's present session.
    bool ProvesAccount(int64_t user_id, int client_id, std::string_view proof) const;

    /// Whether the account may make a convention final's room: an administrator of a final that runs now.
    bool MayHostFinal(int64_t user_id) const;

    /// Whether the account may fight in a convention final's room: a player who went through to a final that runs.
    bool MayPlayFinal(int64_t user_id) const;

    /// Gives the rooms what they ask of the game server: the players' profiles, their follows, their sessions and who
    /// may host and who may fight in a final. The rooms must not outlive this server.
    void ServeRooms(RealtimeServer& rooms) const;

    /// The server's own accounts that stand in for missing players, made on first use (Api::KeepStandIns).
    std::vector<Api::StandIn> KeepStandIns(int count, std::span<const Api::StandInLook> looks = {}) const;

    /// Whether a stand-in may play in a room of that kind, for a convention's qualifier in the race that the room's
    /// player searched (any for 0), which ranks by that method.
    bool MayStandInPlay(const Api::StandIn& stand_in, int ingame_type, int compe_race_id, int ranking_method) const;

    /// Gives the stand-in's Vorpa ID a new password, made up now, for one sign-in: no password of theirs is kept.
    std::string RenewStandInPassword(const Api::StandIn& stand_in) const;

    /// What the rooms report of one of theirs, for the calls that check a room; without it no room is there.
    void SetRoomSource(Api::RoomSource rooms) const;

    /// What a client lays over its settings to play here.
    std::filesystem::path GetClientSettingsFile() const;

private:
    class Host;

    std::unique_ptr<Host> m_host;
};
