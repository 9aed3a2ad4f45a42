// vorpa-bench: the game's speed figures, measured on the game itself with its shipped content and a local server. It
// plays a first start to home, flings a long list, fights a battle and launches the game a second time.
#include <sys/resource.h>

#include <cstdlib>
#include <exception>

#include "Bench.h"
#include "Figures.h"
#include "app/StartGame.h"
#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Random.h"
#include "base/Singleton.h"
#include "drive/Driver.h"
#include "drive/GameProbe.h"
#include "engine/Application.h"
#include "engine/render/Screen.h"
#include "server/GameServer.h"

namespace {

constexpr uint64_t SEED = 20;

double PeakRssMb(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void Run() {
    const TemporaryFolder server_data;
    const TemporaryFolder profile;
    // A player past the tutorial, as the figures are of the download, the lists and the fight.
    GameServer::Options options{server_data.GetPath(), Application::GetContentFolder()};
    options.skip_tutorial = true;
    GameServer server(std::move(options));
    ClientSettings::Get().Overlay(server.GetClientSettingsFile());
    Application::SetProfileFolder(profile.GetPath());
    Random::Shared() = Random(SEED);
    Screen::Open({.title = "vorpa-bench", .width = 1280, .height = 720, .offscreen = true});

    Driver driver;
    driver.probe = MakeGameProbe();
    StartGame();
    BenchFirstStart(driver);
    ReportMemory("the first start");
    BenchTable(driver);
    ReportMemory("the list");
    BenchFight(driver);
    ReportMemory("the fight");
    BenchWarmStart(profile.GetPath(), server_data.GetPath());
    Print("peak_rss_mb", std::max(PeakRssMb(RUSAGE_SELF), PeakRssMb(RUSAGE_CHILDREN)));
}

} // namespace

int main() {
    int status = EXIT_SUCCESS;
    try {
        Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vorpa-bench: %s\n", error.what());
        status = EXIT_FAILURE;
    }
    TearDownSingletons();
    return status;
}
