#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/ClientSettings.h"
#include "base/DateTime.h"
#include "base/Files.h"
#include "base/Json.h"
#include "server/ChildProcess.h"
#include "server/Store.h"
#include "server/api/Api.h"
#include "support/FreePorts.h"
#include "support/HelperPrograms.h"
#include "support/TestClock.h"

/// A player's account with that name in the store of a server's data folder, signed in, as a player is when it comes
/// to the rooms: its user id and its session's token.
struct SignedInAccount {
    int64_t user_id = 0;
    std::string token;
};
inline SignedInAccount AddSignedInAccount(const std::filesystem::path& data_folder, const std::string& name) {
    std::filesystem::create_directories(data_folder / "private");
    Store store(data_folder / "private" / "server.db");
    Store::Account account = store.CreateAccount();
    store.AddRow(account.user_id, "user_data",
                 Json::MakeObject({{"player_name", name},
                                   {"follow_num_max", Api::FOLLOWER_LIMIT},
                                   {"follower_num_max", Api::FOLLOWER_LIMIT}}));
    const std::string token = "session-of-" + name;
    account.token_digest = GetDigest(token);
    store.SaveAccount(account);
    return {account.user_id, token};
}

/// Where the tests' servers keep their files: in memory, where the system offers a folder of it, so that their stores'
/// commits wait for no disk that other work on the machine keeps busy. Beside a build, this machine's disk held a
/// commit's flush up to 0.6 s, and every call and every read of the rooms waited behind it: at 20 ms a flush, the
/// side-by-side ranked rooms' starts were answered 7 to 10 s late and links stalled past their 10 s. A server with its
/// stand-ins' games holds up to 0.1 GB there, and a round runs up to 14 tests at once: a folder of memory with less
/// room than 4 GB, as a container may give, is passed over.
inline std::filesystem::path GetServerFilesParent() {
    constexpr std::uintmax_t LEAST_ROOM = std::uintmax_t{4} << 30;
    const std::filesystem::path memory = "/dev/shm";
    std::error_code error;
    const bool roomy = std::filesystem::is_directory(memory, error) && access(memory.c_str(), W_OK) == 0 &&
                       std::filesystem::space(memory, error).available >= LEAST_ROOM && !error;
    return roomy ? memory : std::filesystem::temp_directory_path();
}

/// The real vorpa-server in a temporary folder, with accounts that have names. What it logs is kept, a file for each
/// start, and shown on the error output once it has gone.
class ServerProcess {
public:
    /// A `public_realtime_port` is the datagram port that clients are told in place of the server's own. A
    /// `quiet_seconds` above 0 drops a realtime client that sends nothing for that long, in place of the server's
    /// standard time. A `clock` starts the server's clock there, in UTC, in place of where the tests' clocks start,
    /// and it runs on from there in real time through restarts.
    explicit ServerProcess(const std::vector<std::string>& player_names, int realtime_port = 0,
                           int public_realtime_port = 0, double quiet_seconds = 0,
                           std::optional<DateTime> clock = std::nullopt)
        : m_public_realtime_port(public_realtime_port), m_quiet_seconds(quiet_seconds) {
        SetClock(clock.value_or(GetTestClockStart()));
        std::filesystem::create_directories(m_folder.GetPath() / "private");
        RememberPortsThatNoConnectionTakes();
        for (const std::string& name : player_names) {
            SignedInAccount account = AddSignedInAccount(m_folder.GetPath(), name);
            m_user_ids.push_back(account.user_id);
            m_tokens.push_back(std::move(account.token));
        }
        Start(realtime_port);
    }

    /// A server whose clock starts at `clock`, in UTC, and runs on from there in real time, through restarts too.
    ServerProcess(const std::vector<std::string>& player_names, DateTime clock)
        : ServerProcess(player_names, 0, 0, 0, clock) {}

    /// A server that plays the ranked modes' missing players with stand-ins, from the start at `clock` on.
    struct WithStandIns {
        explicit WithStandIns() = default;
    };
    ServerProcess(WithStandIns, DateTime clock) : m_has_stand_ins(true) {
        SetClock(clock);
        std::filesystem::create_directories(m_folder.GetPath() / "private");
        RememberPortsThatNoConnectionTakes();
        Start();
    }

    /// On `realtime_port` when it is given, and otherwise on the ports of the last start, which the server remembers.
    void Start(int realtime_port = 0) {
        const std::string port = std::to_string(realtime_port);
        // Its new accounts have finished the tutorial: the players of these tests come for the rooms.
        std::vector<std::string> arguments{(GetInstallFolder() / "bin" / "vorpa-server").string(),
                                           "--data",
                                           m_folder.GetPath().string(),
                                           "--realtime-port",
                                           port,
                                           "--skip-tutorial"};
        arguments.insert(arguments.end(), {"--clock", GetUtcNow().ToString()});
        if (m_public_realtime_port != 0) {
            arguments.insert(arguments.end(), {"--realtime-public-port", std::to_string(m_public_realtime_port)});
        }
        if (m_quiet_seconds > 0) {
            arguments.insert(arguments.end(), {"--realtime-quiet-timeout", std::to_string(m_quiet_seconds)});
        }
        if (m_has_stand_ins) arguments.emplace_back("--stand-ins");
        arguments.emplace_back("--verbose");
        m_process.emplace(ChildProcess::Options{
            .arguments = arguments, .error_file = GetLogFile(++m_start_count), .environment = GetHelperEnvironment()});
        m_ready = Json::Parse(m_process->WaitFor("realtime_port", 60)).value_or(Json::MakeObject());
        m_realtime_port = m_ready["realtime_port"].AsInt32();
    }
    void Kill() { m_process.reset(); }

    ~ServerProcess() {
        Kill();
        for (int start = 1; start <= m_start_count; ++start) {
            const std::optional<Bytes> log = ReadFile(GetLogFile(start));
            if (log && !log->empty()) std::cerr << "The server's log of its start " << start << ":\n" << *log;
        }
    }

    /// Waits until `count` stand-ins of the server's last start have been ready for the lonely rooms, as its log
    /// tells. A room calls them once, and a stand-in takes only a fresh call; one that signs in afresh downloads the
    /// whole game first, which on a busy machine under the sanitizers takes longer than a call stays fresh.
    ::testing::AssertionResult AwaitReadyStandIns(int count, double seconds = 600) {
        constexpr std::string_view READY = "waits in the rank stadium";
        const Patience patience = m_process->Wait(seconds);
        int ready = 0;
        while (!patience.IsOver()) {
            const std::string log = ReadFile(GetLogFile(m_start_count)).value_or("");
            ready = 0;
            for (size_t at = log.find(READY); at != std::string::npos; at = log.find(READY, at + 1)) ++ready;
            if (ready >= count) return ::testing::AssertionSuccess();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return ::testing::AssertionFailure() << ready << " of " << count << " stand-ins were ready";
    }

    /// What the server's last start has logged so far.
    std::string ReadLog() const { return ReadFile(GetLogFile(m_start_count)).value_or(""); }

    /// The server's time now, as its clock runs.
    DateTime GetUtcNow() const {
        const std::chrono::duration<double> passed = std::chrono::steady_clock::now() - m_clock_since;
        return m_clock + TimeSpan::FromSeconds(passed.count());
    }
    /// Sets the clock to `utc` from now on; a running server takes it at its next start.
    void SetClock(DateTime utc) {
        m_clock = utc;
        m_clock_since = std::chrono::steady_clock::now();
    }

    int GetRealtimePort() const { return m_realtime_port; }
    /// The process of its last start.
    pid_t GetProcessId() const { return m_process->GetId(); }
    /// Where its calls are answered, and the certificate that proves it there.
    std::string GetApiUrl() const { return m_ready["api_url"].AsString(); }
    std::string GetCaFile() const { return m_ready["ca_file"].AsString(); }
    /// With the client-settings.json that sends a game here.
    const std::filesystem::path& GetDataFolder() const { return m_folder.GetPath(); }
    int64_t GetUserId(size_t player) const { return m_user_ids.at(player); }
    /// The token of the player's session, which proves its account to the rooms.
    const std::string& GetToken(size_t player) const { return m_tokens.at(player); }

    /// What makes a peer connect here as the player.
    std::string GetConnectCommand(size_t player) const {
        return "connect 127.0.0.1 " + std::to_string(m_realtime_port) + " " + std::to_string(GetUserId(player)) + " " +
               GetToken(player);
    }

private:
    /// The server's listeners start on ports that the system gives no other program, and take them again at each
    /// start: its players go on calling where it was through a restart, and a port that the system gave it could be
    /// another test's by then. Where one is taken all the same, the server takes any other.
    void RememberPortsThatNoConnectionTakes() const {
        std::vector<int> ports;
        while (ports.size() < 3) {
            const int port = FindPortThatNoConnectionTakes();
            if (port == 0) return;
            if (std::ranges::find(ports, port) == ports.end()) ports.push_back(port);
        }
        const char* const files[] = {"port", "api-port", "realtime-port"};
        for (size_t i = 0; i < ports.size(); ++i) {
            if (!WriteFile(m_folder.GetPath() / files[i], std::to_string(ports[i])))
                ADD_FAILURE() << "the server's folder takes no " << files[i];
        }
    }

    std::filesystem::path GetLogFile(int start) const {
        return m_folder.GetPath() / ("server-" + std::to_string(start) + ".log");
    }

    TemporaryFolder m_folder{GetServerFilesParent()};
    std::vector<int64_t> m_user_ids;
    std::vector<std::string> m_tokens;
    std::optional<ChildProcess> m_process;
    /// What its last start said once it was ready.
    Json m_ready = Json::MakeObject();
    int m_realtime_port = 0;
    int m_public_realtime_port = 0;
    double m_quiet_seconds = 0;
    bool m_has_stand_ins = false;
    int m_start_count = 0;
    DateTime m_clock;
    std::chrono::steady_clock::time_point m_clock_since;
};

/// A player: the realtime layer of the game in a process of its own.
class PeerProcess : public ChildProcess {
public:
    PeerProcess()
        : ChildProcess({.arguments = {(GetInstallFolder() / "bin" / "realtime-peer").string()},
                        .environment = GetHelperEnvironment()}) {}

    /// Connects, for that kind of game when it is given, and gives the number of the room that the server made for it;
    /// empty if that failed. The room keeps that kind.
    std::string Connect(const ServerProcess& server, size_t player, const std::string& kind = "") {
        Send(server.GetConnectCommand(player) + (kind.empty() ? "" : " " + kind));
        const std::string room = WaitFor("^room [1-9]");
        return room.empty() ? room : room.substr(5);
    }

    /// The client id that the rooms gave the player, as it last told it; empty before its greeting.
    std::string GetClientId() const {
        const std::string transcript = "\n" + GetTranscript();
        const size_t at = transcript.rfind("\nme ");
        return at == std::string::npos ? "" : transcript.substr(at + 4, transcript.find(' ', at + 4) - at - 4);
    }
};
