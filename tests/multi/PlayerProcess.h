#pragma once

// Players of the whole game, each in a process of its own against one real server, for tests of what players do
// together. A test starts a ServerProcess, then a PlayerProcess for each player, and plays each of them by the lines
// of a vorpa-drive script, one at a time:
//
//     ServerProcess server({});
//     PlayerProcess host(server, "host");
//     ASSERT_TRUE(host.Do("tap CreateRoom"));
//     ASSERT_TRUE(host.WaitState([](const Json& state) { return state["battle"]["phase"] == "Main"; }, "the fight"));
//
// multi/MultiPlay.h has the common steps: a new account to the training menu, a room, the rules, ready, the start.
// `Do` waits for the line's answer, so a wait in the script ("wait-text Ready") is a wait of the test; `WaitState`
// asks for the game's state until it holds. Between lines the game goes on in real time. The processes run without
// drawing, and a player who is killed is gone at once, as a pulled cable would leave it.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

#include "base/Files.h"
#include "base/Json.h"
#include "net/RealtimeProcesses.h"

/// One player: the game under vorpa-drive, with a profile of its own, sent to a running server.
class PlayerProcess {
public:
    using Condition = std::function<bool(const Json& state)>;

    /// How long a step waits unless it is told otherwise, in seconds of the game's own time (`Wait`).
    static constexpr double DEFAULT_PATIENCE = 90;

    PlayerProcess(const ServerProcess& server, std::string name)
        : PlayerProcess(server, std::move(name), std::filesystem::path()) {}

    /// The game started again by a player whose game has gone (`Kill`), on that player's profile.
    PlayerProcess(const ServerProcess& server, std::string name, const PlayerProcess& same_player)
        : PlayerProcess(server, std::move(name), same_player.m_profile_folder) {}

    /// Plays one script line and waits for its answer.
    ::testing::AssertionResult Do(const std::string& line, double seconds = DEFAULT_PATIENCE) {
        Send(line);
        return Await(line, seconds);
    }

    /// Sends a line without waiting, so that players can go at once; `Await` then waits for its answer.
    void Send(const std::string& line) { m_process.Send(line); }
    ::testing::AssertionResult Await(const std::string& line, double seconds = DEFAULT_PATIENCE) {
        const std::string answer = m_process.WaitFor("^(ok|failed: .*)$", seconds);
        if (answer == "ok") return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << m_name << ": " << line << ": " << (answer.empty() ? "no answer" : answer) << "\n"
               << m_process.GetTranscript();
    }

    /// Plays lines one after the other, up to the first that fails.
    ::testing::AssertionResult Do(std::initializer_list<std::string> lines, double seconds = DEFAULT_PATIENCE) {
        for (const std::string& line : lines) {
            if (::testing::AssertionResult done = Do(line, seconds); !done) return done;
        }
        return ::testing::AssertionSuccess();
    }

    /// The room, the battle and the realtime room, as the drive's "state" line gives them; null if none came.
    Json State(double seconds = DEFAULT_PATIENCE) {
        m_process.Send("state");
        const std::string line = m_process.WaitFor("^state ", seconds);
        m_process.WaitFor("^ok$", seconds);
        const std::optional<Json> state = line.empty() ? std::nullopt : Json::Parse(line.substr(6));
        return state ? *state : Json();
    }

    /// The state with every object that shows, each with its path and, for a text, what it reads.
    Json Dump(double seconds = DEFAULT_PATIENCE) {
        m_process.Send("dump");
        const std::string line = m_process.WaitFor("^\\{", seconds);
        m_process.WaitFor("^ok$", seconds);
        const std::optional<Json> dump = line.empty() ? std::nullopt : Json::Parse(line);
        if (!dump) ADD_FAILURE() << m_name << ": no dump could be read from " << line;
        return dump ? *dump : Json();
    }

    /// Taps `button` until an object whose path ends in `shown` shows: a button may take taps only once its page has
    /// finished showing what it counts, and a message over it is closed first. `seen` has each dump of the objects in
    /// which the button shows, and `heard` the text of each message closed.
    ::testing::AssertionResult TapUntil(const std::string& button, std::string_view shown,
                                        const std::function<void(const Json& dump)>& seen = nullptr,
                                        double seconds = DEFAULT_PATIENCE,
                                        const std::function<void(const std::string& text)>& heard = nullptr) {
        const Patience patience = Wait(seconds);
        while (!patience.IsOver()) {
            const Json dump = Dump();
            if (Shows(dump, shown)) return ::testing::AssertionSuccess();
            const Json& message = dump["menus"]["message"];
            if (message["ready"].AsBool()) {
                // A message over the page, such as a reward it tells of, is read and closed first; one still opening
                // covers the button already, and is waited for.
                if (heard) heard(message["text"].AsString());
                if (::testing::AssertionResult closed = Do("tap Slot0"); !closed) return closed;
            } else if (message.IsNull() && Shows(dump, button)) {
                if (seen) seen(dump);
                if (::testing::AssertionResult tapped = Do("tap " + button); !tapped) return tapped;
            }
            // Between the pages neither shows for a while.
            if (::testing::AssertionResult waited = Do("frames 15"); !waited) return waited;
        }
        return ::testing::AssertionFailure() << m_name << ": " << button << " never led to " << shown << "\n"
                                             << m_process.GetTranscript();
    }

    /// Whether an object whose path ends in `path` shows in a dump.
    static bool Shows(const Json& dump, std::string_view path) {
        return std::ranges::any_of(dump["objects"].Items(),
                                   [&](const Json& object) { return object["path"].AsString().ends_with(path); });
    }

    /// What the shown text whose path ends in `path` reads in a dump; empty when none shows.
    static std::string GetShownText(const Json& dump, std::string_view path) {
        for (const Json& object : dump["objects"].Items()) {
            const std::string& shown = object["path"].AsString();
            if (shown.ends_with(path) && object["text"].IsString()) return object["text"].AsString();
        }
        return {};
    }

    /// Asks for the state until `condition` holds for it; `what` names it in the failure.
    ::testing::AssertionResult WaitState(const Condition& condition, const std::string& what,
                                         double seconds = DEFAULT_PATIENCE) {
        const Patience patience = Wait(seconds);
        Json state;
        while (!patience.IsOver()) {
            state = State();
            if (!state.IsNull() && condition(state)) {
                m_last_state = state;
                return ::testing::AssertionSuccess();
            }
            std::this_thread::sleep_for(POLL_INTERVAL);
        }
        return ::testing::AssertionFailure()
               << m_name << " waited in vain for " << what << "; the last state was " << state.Dump() << "\n"
               << m_process.GetTranscript();
    }

    /// A wait of `seconds` of the game's own time, which a busy machine stretches as it slows the game.
    Patience Wait(double seconds) const { return m_process.Wait(seconds); }

    /// The state in which the last `WaitState` ended.
    const Json& GetLastState() const { return m_last_state; }

    void Kill() { m_process.Kill(); }
    /// Holds the game where it is, sending nothing and answering nothing, as a machine too busy to run it does, until
    /// `Resume`; its state can't be asked meanwhile.
    void Stall() { ::kill(m_process.GetId(), SIGSTOP); }
    void Resume() { ::kill(m_process.GetId(), SIGCONT); }
    /// Ends the game as a player who closes its window does, and gives how long it took to end; none when it had not
    /// ended within `seconds`, and was killed then.
    std::optional<double> Close(double seconds) {
        const auto asked = std::chrono::steady_clock::now();
        if (!m_process.Finish(std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000)))) return std::nullopt;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    }
    /// Freezes the player with its connection open and silent; `Continue` lets it go on.
    void Stop() { m_process.Stop(); }
    void Continue() { m_process.Continue(); }
    const std::string& GetName() const { return m_name; }
    const std::filesystem::path& GetProfileFolder() const { return m_profile_folder; }
    std::string GetTranscript() const { return m_process.GetTranscript(); }

private:
    /// Without a folder, on a profile of its own.
    PlayerProcess(const ServerProcess& server, std::string name, std::filesystem::path profile_folder)
        : m_name(std::move(name)),
          m_profile_folder(profile_folder.empty() ? m_profile.GetPath() / "profile" : std::move(profile_folder)),
          m_process(MakeCommand(server, m_profile_folder)) {}

    /// The game draws, so that a test's screenshots are taken, when VORPA_DRAW_PLAYERS is set: in a window on the
    /// display where it is "window", as under Xvfb, and otherwise in memory.
    static std::vector<std::string> MakeCommand(const ServerProcess& server, const std::filesystem::path& profile) {
        std::vector<std::string> command{(GetInstallFolder() / "bin" / "vorpa-drive").string(),
                                         "--commands",
                                         "--server",
                                         server.GetDataFolder().string(),
                                         "--profile",
                                         profile.string()};
        const char* draw = std::getenv("VORPA_DRAW_PLAYERS");
        if (!draw) command.insert(command.begin() + 1, "--no-draw");
        if (draw && std::string_view(draw) == "window") command.insert(command.begin() + 1, "--window");
        return command;
    }

    static constexpr std::chrono::milliseconds POLL_INTERVAL{100};

    std::string m_name;
    TemporaryFolder m_profile;
    std::filesystem::path m_profile_folder;
    ChildProcess m_process;
    Json m_last_state;
};
