#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "base/Json.h"

/// The realtime rooms on loopback: it gives each client an id, keeps the rooms and their records, passes the
/// room's words and frames on to its members, and echoes each frame to its sender with the server's time.
/// It simulates nothing. It serves on a thread of its own from construction to destruction.
class RealtimeServer {
public:
    /// A player's public profile, by user id; an empty object for one that isn't known.
    using ProfileSource = std::function<Json(int64_t user_id)>;

    /// Makes one player follow another, and gives the game server's answer: its "result_code" and "result".
    using FollowSink = std::function<Json(int64_t user_id, int64_t follow_user_id)>;

    struct Options {
        /// 0 takes any free port.
        int port = 0;
        /// The datagram port that clients are told to send to, when a relay stands in front of the server's own;
        /// 0 for its own.
        int public_datagram_port = 0;
        ProfileSource get_profile;
        FollowSink follow;
    };

    /// Throws std::runtime_error if it can't listen.
    explicit RealtimeServer(Options options);
    ~RealtimeServer();

    int GetPort() const;

    /// The master constants that send clients here, for every kind of game.
    std::map<std::string, std::string> GetServerListConstants() const;

    /// Until this is set, players have empty profiles. The source is called on the server's thread.
    void SetProfileSource(ProfileSource source);

    /// Until this is set, a follow is refused. The sink is called on the server's thread.
    void SetFollowSink(FollowSink sink);

private:
    class Host;

    std::unique_ptr<Host> m_host;
};
