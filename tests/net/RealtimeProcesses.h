#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Json.h"
#include "server/Store.h"
#include "server/api/Api.h"

/// A program of ours in a process of its own, with its input and output on pipes.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& arguments) {
        int input[2];
        int output[2];
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("no pipes");
        m_pid = fork();
        if (m_pid == 0) {
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            std::vector<char*> argv;
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        m_input = input[1];
        m_output = output[0];
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        Kill();
        close(m_input);
        close(m_output);
    }

    void Send(const std::string& line) {
        const std::string text = line + "\n";
        if (write(m_input, text.data(), text.size()) != std::ssize(text)) m_lines.push_back("(input lost)");
    }

    /// The first line from now on that matches, waiting up to `seconds`; empty when none came.
    std::string WaitFor(const std::string& pattern, double seconds = 20) {
        const std::regex expression(pattern);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            while (m_next < m_lines.size()) {
                const std::string& line = m_lines[m_next++];
                if (std::regex_search(line, expression)) return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return {};
        }
    }

    /// Every line so far, for a failure's message.
    std::string GetTranscript() const {
        std::string text;
        for (const std::string& line : m_lines) text += line + "\n";
        return text;
    }

    void Kill() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }

    /// Freezes the process where it stands, its sockets open and silent, as a hung program or a lost signal would.
    void Stop() {
        if (m_pid > 0) kill(m_pid, SIGSTOP);
    }
    /// Lets a stopped process go on.
    void Continue() {
        if (m_pid > 0) kill(m_pid, SIGCONT);
    }

private:
    bool ReadSome(int milliseconds) {
        pollfd readable{m_output, POLLIN, 0};
        if (poll(&readable, 1, milliseconds) <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(m_output, buffer, sizeof buffer);
        if (n <= 0) return false;
        m_partial.append(buffer, n);
        for (size_t end; (end = m_partial.find('\n')) != std::string::npos; m_partial.erase(0, end + 1))
            m_lines.push_back(m_partial.substr(0, end));
        return true;
    }

    pid_t m_pid = 0;
    int m_input = -1;
    int m_output = -1;
    std::string m_partial;
    std::vector<std::string> m_lines;
    size_t m_next = 0;
};

/// The real vorpa-server in a temporary folder, with accounts that have names.
class ServerProcess {
public:
    /// A `public_realtime_port` is the datagram port that clients are told in place of the server's own. A
    /// `quiet_seconds` above 0 drops a realtime client that sends nothing for that long, in place of the server's
    /// standard time.
    explicit ServerProcess(const std::vector<std::string>& player_names, int realtime_port = 0,
                           int public_realtime_port = 0, double quiet_seconds = 0)
        : m_public_realtime_port(public_realtime_port), m_quiet_seconds(quiet_seconds) {
        std::filesystem::create_directories(m_folder.GetPath() / "private");
        Store store(m_folder.GetPath() / "private" / "server.db");
        for (const std::string& name : player_names) {
            Store::Account account = store.CreateAccount();
            store.AddRow(account.user_id, "user_data",
                         Json::MakeObject({{"player_name", name},
                                           {"follow_num_max", Api::FOLLOW_LIMIT},
                                           {"follower_num_max", Api::FOLLOW_LIMIT}}));
            // Signed in, as a player is when it comes to the rooms.
            const std::string token = "session-of-" + name;
            account.token_digest = GetDigest(token);
            store.SaveAccount(account);
            m_user_ids.push_back(account.user_id);
            m_tokens.push_back(token);
        }
        Start(realtime_port);
    }

    void Start(int realtime_port = 0) {
        const std::string port = std::to_string(realtime_port != 0 ? realtime_port : m_realtime_port);
        // Its new accounts have finished the tutorial: the players of these tests come for the rooms.
        std::vector<std::string> arguments{(GetInstallFolder() / "bin" / "vorpa-server").string(),
                                           "--data",
                                           m_folder.GetPath().string(),
                                           "--realtime-port",
                                           port,
                                           "--skip-tutorial"};
        if (m_public_realtime_port != 0) {
            arguments.insert(arguments.end(), {"--realtime-public-port", std::to_string(m_public_realtime_port)});
        }
        if (m_quiet_seconds > 0) {
            arguments.insert(arguments.end(), {"--realtime-quiet-timeout", std::to_string(m_quiet_seconds)});
        }
        m_process.emplace(arguments);
        const std::optional<Json> ready = Json::Parse(m_process->WaitFor("realtime_port", 60));
        m_realtime_port = ready ? (*ready)["realtime_port"].AsInt32() : 0;
    }
    void Kill() { m_process.reset(); }

    int GetRealtimePort() const { return m_realtime_port; }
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
    TemporaryFolder m_folder;
    std::vector<int64_t> m_user_ids;
    std::vector<std::string> m_tokens;
    std::optional<ChildProcess> m_process;
    int m_realtime_port = 0;
    int m_public_realtime_port = 0;
    double m_quiet_seconds = 0;
};

/// A player: the realtime layer of the game in a process of its own.
class PeerProcess : public ChildProcess {
public:
    PeerProcess() : ChildProcess({(GetInstallFolder() / "bin" / "realtime-peer").string()}) {}

    /// Connects, and gives the number of the room that the server made for it; empty if that failed.
    std::string Connect(const ServerProcess& server, size_t player) {
        Send(server.GetConnectCommand(player));
        const std::string room = WaitFor("^room [1-9]");
        return room.empty() ? room : room.substr(5);
    }
};
