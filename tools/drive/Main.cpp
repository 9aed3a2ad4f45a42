/*
 * Plays the game in one process from script files, from lines on the standard input, or from both
 * in that order. The options go to Drive, which sets up the server, the client settings, the
 * browser, the random numbers and the screen before it starts the game, since starting already
 * builds on them. Failures travel as exceptions: Drive turns a DriveError or a FightLost into an
 * exit code, and main reports other standard exceptions. The singletons are torn down last, once
 * Drive's own driver and server are gone.
 */
#include <poll.h>
#include <sysexits.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/StartGame.h"
#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Random.h"
#include "base/Singleton.h"
#include "base/Text.h"
#include "drive/Browser.h"
#include "drive/GameProbe.h"
#include "drive/Script.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/render/Screen.h"
#include "server/GameServer.h"

namespace {

constexpr char FAILURE_SCREENSHOT[] = "drive-failure.png";
constexpr char FAILURE_DUMP[] = "drive-failure.json";
/// A fight of chance lost: no fault, and the play may well go otherwise another time, with another seed.
constexpr int EXIT_FIGHT_LOST = EX_TEMPFAIL;

// An empty path or clock means that the option was not given. The seed feeds both the game's
// random numbers and the own server's draws, while server_clock and skip_tutorial reach the own
// server alone.
struct Options {
    uint64_t seed = 0;
    bool no_draw = false;
    bool window = false;
    bool commands = false;
    bool skip_tutorial = false;
    std::filesystem::path profile;
    std::filesystem::path server;
    std::string server_clock;
    std::filesystem::path driven_clock;
    std::vector<std::filesystem::path> scripts;
};

/// Leaves what was on the screen in the current folder.
void LeaveEvidence(Driver& driver) {
    // The dump needs no screen, so it comes before the check that ends a run without drawing.
    if (WriteFile(FAILURE_DUMP, driver.Dump().Dump(2))) std::cerr << "see " << FAILURE_DUMP << '\n';
    if (!Screen::IsOpen()) return;

    driver.Screenshot(FAILURE_SCREENSHOT);
    std::cerr << "see " << FAILURE_SCREENSHOT << '\n';
}

/// One line of output for each answer, whatever the reason held.
std::string OneLine(std::string_view text) {
    // A reason "a\nb" becomes "a | b", so a reader can take one line per answer.
    return ReplaceAll(text, "\n", " | ");
}

/// Plays the lines of the standard input as they come, and answers each with "ok" or "failed: REASON" once it has run.
/// In between, the game goes on at the pace of the wall clock, and a fault in it is told as "fault: REASON". Ends
/// with the input; false if anything failed.
bool Converse(Driver& driver) {
    bool succeeded = true;
    std::string pending;
    auto next_step = std::chrono::steady_clock::now();
    for (;;) {
        // Plays each complete line that is buffered before the next poll. With "key Enter\nta"
        // pending, the first line runs and "ta" stays until its rest arrives.
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            try {
                RunLine(driver, line, std::filesystem::current_path());
                std::cout << "ok\n" << std::flush;
            } catch (const DriveError& error) {
                // A failed line does not end the conversation, it only turns the final result
                // false. A lost fight lands here too, as FightLost is a DriveError, and so counts
                // as a plain failure.
                succeeded = false;
                std::cout << "failed: " << OneLine(error.what()) << '\n' << std::flush;
            }
            // The line may have run long. Counting afresh from now keeps the loop from rushing
            // through frames to make up for that time.
            next_step = std::chrono::steady_clock::now();
        }

        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(next_step - std::chrono::steady_clock::now());
        pollfd input{STDIN_FILENO, POLLIN, 0};
        // When the frame is overdue, say by 30 ms, the wait is -30 and becomes 0: poll would take
        // a negative time-out as waiting without end.
        if (poll(&input, 1, std::max(0, static_cast<int>(wait.count()))) > 0) {
            char buffer[4096];
            const ssize_t read_count = read(STDIN_FILENO, buffer, sizeof buffer);
            if (read_count <= 0) return succeeded;
            pending.append(buffer, static_cast<size_t>(read_count));
            continue;
        }
        // Counts from when the last frame was due, not from now, so that small delays don't add
        // up.
        next_step +=
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(Clock::STEP));
        try {
            driver.Frames(1);
        } catch (const DriveError& error) {
            succeeded = false;
            std::cout << "fault: " << OneLine(error.what()) << '\n' << std::flush;
        }
    }
}

/// The exit code.
int Drive(const Options& options) {
    // Declared ahead of the own server, whose clock holds a reference to it. Locals go in reverse
    // order, so the server ends first, then its data folder, then the driver.
    Driver driver;
    const TemporaryFolder own_server_data;
    std::optional<GameServer> own_server;
    if (options.server.empty()) {
        GameServer::Options server{own_server_data.GetPath(), Application::GetContentFolder()};
        if (!options.server_clock.empty()) server.get_utc_now = GameServer::MakeClockFrom(options.server_clock);
        // The game steps faster than the wall clock: the own server's clock keeps up with its frames.
        server.get_utc_now =
            GameServer::MakeDrivenClock(server.get_utc_now, [&driver] { return driver.GetSecondsAhead(); });
        server.draw_seed = options.seed;
        server.skip_tutorial = options.skip_tutorial;
        own_server.emplace(std::move(server));
    }
    ClientSettings::Get().Overlay(own_server ? own_server->GetClientSettingsFile()
                                             : options.server / "client-settings.json");

    if (!options.profile.empty()) Application::SetProfileFolder(options.profile);
    const auto browser = Make<DriveBrowser>();
    browser->ReceiveLinks();
    Device::Install(browser);
    // Seeded before StartGame, so that numbers drawn while the game starts follow the seed too.
    Random::Shared() = Random(options.seed);
    if (!options.no_draw) Screen::Open({.title = "vorpa-drive", .offscreen = !options.window});

    if (!options.driven_clock.empty()) driver.WriteSecondsAheadTo(options.driven_clock);
    driver.probe = MakeGameProbe();
    StartGame();
    // The handler of FightLost has to precede that of its base DriveError, or a lost fight would
    // leave evidence and end with EXIT_FAILURE.
    try {
        for (const std::filesystem::path& script : options.scripts) RunScript(driver, script);
        return (!options.commands || Converse(driver)) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const FightLost& lost) {
        // The game did nothing wrong: there is nothing on the screen to look into.
        std::cerr << lost.what() << '\n';
        return EXIT_FIGHT_LOST;
    } catch (const DriveError& error) {
        std::cerr << error.what() << '\n';
        LeaveEvidence(driver);
        return EXIT_FAILURE;
    }
}

} // namespace

int main(int argc, char** argv) {
    // Holds when an exception leaves Drive before it can give a code.
    int status = EXIT_FAILURE;
    try {
        Options options;
        CLI::App command("Plays the game offscreen, from scripts of input events");
        command.add_option("--seed", options.seed, "Of the game's random numbers");
        command.add_flag("--no-draw", options.no_draw, "Run without OpenGL, and pass over screenshots");
        command.add_flag("--window", options.window, "Draw in a window on the display, in place of memory")
            ->excludes("--no-draw");
        command.add_option("--profile", options.profile, "The player's folder, in place of a fresh one")
            ->type_name("DIR");
        command
            .add_option("--server", options.server, "The data folder of a running server, in place of a fresh server")
            ->type_name("DIR");
        command.add_option("--server-clock", options.server_clock,
                           "Starts the own server's clock, in UTC, at this time (\"yyyy-MM-dd HH:mm:ss\")");
        command.add_option("--driven-clock", options.driven_clock,
                           "Writes how far the game's frames ran ahead of the wall clock to this file, which the "
                           "--server's own --driven-clock reads, so that its clock keeps up with the game");
        command.add_flag("--skip-tutorial", options.skip_tutorial,
                         "The own server's new accounts start as players who have finished the tutorial");
        command.add_flag("--commands", options.commands,
                         "After the scripts, play the lines of the standard input and answer each on the output");
        command.add_option("scripts", options.scripts, "Played one after the other")->check(CLI::ExistingFile);
        command.footer(
            Format("Ends with {0} where a wait-win saw its fight lost, so that a runner may play the "
                   "scripts again from their start.",
                   EXIT_FIGHT_LOST));
        // On --help or a bad option, this macro returns from main itself, before anything of the
        // game has started.
        CLI11_PARSE(command, argc, argv);
        if (options.scripts.empty() && !options.commands) {
            std::cerr << "vorpa-drive: give a script, or --commands\n";
            return EXIT_FAILURE;
        }
        status = Drive(options);
    } catch (const std::exception& error) {
        std::cerr << "vorpa-drive: " << error.what() << '\n';
    }
    TearDownSingletons();
    return status;
}
