#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/StartGame.h"
#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Random.h"
#include "base/Singleton.h"
#include "drive/GameProbe.h"
#include "drive/Script.h"
#include "engine/Application.h"
#include "engine/render/Screen.h"
#include "server/GameServer.h"

namespace {

constexpr char FAILURE_SCREENSHOT[] = "drive-failure.png";
constexpr char FAILURE_DUMP[] = "drive-failure.json";

struct Options {
    uint64_t seed = 0;
    bool no_draw = false;
    std::filesystem::path profile;
    std::filesystem::path server;
    std::vector<std::filesystem::path> scripts;
};

/// Leaves what was on the screen in the current folder.
void LeaveEvidence(Driver& driver) {
    if (WriteFile(FAILURE_DUMP, driver.Dump().Dump(2))) std::cerr << "see " << FAILURE_DUMP << '\n';
    if (!Screen::IsOpen()) return;

    driver.Screenshot(FAILURE_SCREENSHOT);
    std::cerr << "see " << FAILURE_SCREENSHOT << '\n';
}

bool Drive(const Options& options) {
    const TemporaryFolder own_server_data;
    std::optional<GameServer> own_server;
    if (options.server.empty()) {
        own_server.emplace(GameServer::Options{own_server_data.GetPath(), Application::GetContentFolder()});
    }
    ClientSettings::Get().Overlay(own_server ? own_server->GetClientSettingsFile()
                                             : options.server / "client-settings.json");

    if (!options.profile.empty()) Application::SetProfileFolder(options.profile);
    Random::Shared() = Random(options.seed);
    if (!options.no_draw) Screen::Open({.title = "vorpa-drive", .offscreen = true});

    Driver driver;
    driver.probe = MakeGameProbe();
    StartGame();
    try {
        for (const std::filesystem::path& script : options.scripts) RunScript(driver, script);
        return true;
    } catch (const DriveError& error) {
        std::cerr << error.what() << '\n';
        LeaveEvidence(driver);
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    bool succeeded = false;
    try {
        Options options;
        CLI::App command("Plays the game offscreen, from scripts of input events");
        command.add_option("--seed", options.seed, "Of the game's random numbers");
        command.add_flag("--no-draw", options.no_draw, "Run without OpenGL, and pass over screenshots");
        command.add_option("--profile", options.profile, "The player's folder, in place of a fresh one")
            ->type_name("DIR");
        command
            .add_option("--server", options.server, "The data folder of a running server, in place of a fresh server")
            ->type_name("DIR");
        command.add_option("scripts", options.scripts, "Played one after the other")
            ->required()
            ->check(CLI::ExistingFile);
        CLI11_PARSE(command, argc, argv);
        succeeded = Drive(options);
    } catch (const std::exception& error) {
        std::cerr << "vorpa-drive: " << error.what() << '\n';
    }
    TearDownSingletons();
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}
