/*
 * Parses the command line and runs the game in one process per profile at most when a link is
 * given: a link that a running game accepts ends this process early. Otherwise Play sets up the
 * device, clock, random numbers, screen and sound, in that order, then starts the game and stays
 * in the window loop. Exceptions derived from std::exception come back to main, which prints them
 * and sets the exit status.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>

#include "app/StartGame.h"
#include "base/ClientSettings.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Singleton.h"
#include "desktop/Profile.h"
#include "desktop/TouchControls.h"
#include "desktop/WindowLoop.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/audio/AudioOutput.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/LinkInbox.h"
#include "engine/render/Screen.h"

namespace {

struct Options {
    std::string profile = "default";
    std::string settings;
    std::optional<std::string> link;
};

void Play(const Options& options) {
    ClientSettings& settings = ClientSettings::Get();
    if (!options.settings.empty()) settings.Overlay(options.settings);
    // A name that FindProfileFolder refuses throws here, before a link is sent or a screen opened.
    Application::SetProfileFolder(FindProfileFolder(options.profile));

    // A link for a game that is already running goes to that one: to the one that opened the browser last, whose
    // answer it most likely is, or else to this profile's.
    if (options.link) {
        const std::filesystem::path own = Application::GetProfileFolder();
        const std::optional<std::filesystem::path> opener = LinkInbox::FindBrowserOpener(own);
        // Each Send tells whether the link was taken. If the opener doesn't take it, this
        // profile's game is tried, and if that fails too, this process becomes the game and keeps
        // the link for its own device.
        if (opener && LinkInbox::Send(*opener, *options.link)) return;
        if (LinkInbox::Send(own, *options.link)) return;
    }
    const auto device = Make<DesktopDevice>();
    device->ReceiveLinks(options.link);
    Device::Install(device);

    Clock::SetTimeSource(MakeWallClock());
    Random::Shared() = Random(std::random_device()());
    Screen::Open({.title = "Vorpa"});
    if (!AudioOutput::OpenDevice()) Log::Warning("There is no sound device, so the game is silent");

    StartGame();
    RunWindowLoop();
}

} // namespace

int main(int argc, char** argv) {
    int status = EXIT_SUCCESS;
    try {
        Options options;
        CLI::App command_line("Vorpa, a tag-team arena fighting game");
        command_line.footer(std::string(TouchControls::GetHelpText()));
        command_line.add_option("--profile", options.profile, "Whose account and saved files to use")
            ->type_name("NAME")
            ->capture_default_str();
        // Given twice, the last file wins instead of the parser refusing the repeat.
        command_line.add_option("--settings", options.settings, "Settings to lay over client-settings.json")
            ->type_name("FILE")
            ->take_last();
        command_line.add_option("link", options.link, "A link to the game, such as an invitation")->type_name("URL");
        // The macro returns from main itself on --help or a bad argument, so Play never begins
        // then.
        CLI11_PARSE(command_line, argc, argv);
        Play(options);
    } catch (const std::exception& error) {
        std::cerr << "vorpa: " << error.what() << '\n';
        status = EXIT_FAILURE;
    }
    // Placed after the catch, so it runs whether Play returned or threw.
    TearDownSingletons();
    return status;
}
