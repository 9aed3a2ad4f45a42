#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>

#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/Singleton.h"
#include "base/Text.h"
#include "server/GameServer.h"
#include "server/Ports.h"
#include "server/StandIns.h"
#include "server/realtime/RealtimeServer.h"

namespace {

/// Stand-ins for players who find nobody to play with, when they are wanted and the drive that plays them is there.
std::shared_ptr<StandIns> StartStandIns(const GameServer& server, RealtimeServer& rooms,
                                        const std::filesystem::path& data_folder) {
    // Their games run in a folder of their own.
    const std::filesystem::path data = std::filesystem::absolute(data_folder);
    const StandIns::Options options{.folder = data / "stand-ins",
                                    .server_data = data,
                                    .drive = GetInstallFolder() / "bin" / "vorpa-drive",
                                    .scripts = GetInstallFolder() / "stand-ins"};
    if (!std::filesystem::exists(options.drive)) {
        std::cerr << "vorpa-server: there are no stand-ins without " << options.drive.string() << '\n';
        return nullptr;
    }
    auto stand_ins = std::make_shared<StandIns>(options, server);
    // The rooms may call while the stand-ins end.
    rooms.SetLonelyRoomSink([weak = std::weak_ptr(stand_ins)](const RealtimeServer::LonelyRoom& room) {
        if (const std::shared_ptr<StandIns> held = weak.lock()) held->Call(room);
    });
    stand_ins->SetSeatHolder([&rooms](int64_t user_id, int64_t room_id) { rooms.HoldSeat(user_id, room_id); });
    return stand_ins;
}

/// The rooms on the port of their last start if it is free, and otherwise on any: the master constants name it, and
/// a new port would make every player download them again.
std::unique_ptr<RealtimeServer> StartRooms(RealtimeServer::Options options, const std::filesystem::path& data_folder) {
    const std::filesystem::path port_file = data_folder / "realtime-port";
    std::unique_ptr<RealtimeServer> rooms;
    if (options.port == 0) {
        const int remembered = ParseInt(ReadFile(port_file).value_or("")).value_or(0);
        if (Ports::IsUserPort(remembered)) {
            RealtimeServer::Options on_remembered = options;
            on_remembered.port = remembered;
            try {
                rooms = std::make_unique<RealtimeServer>(std::move(on_remembered));
            } catch (const RealtimeServer::PortTaken&) {
                // Another program has it now. Any other failure stops the start: a new port would cost as much.
            }
        }
    }
    if (!rooms) rooms = std::make_unique<RealtimeServer>(std::move(options));
    std::filesystem::create_directories(data_folder);
    if (!WriteFile(port_file, std::to_string(rooms->GetPort())))
        throw std::runtime_error(port_file.string() + ": cannot be written");
    return rooms;
}

/// Makes the file of a driven clock, for the server's user alone; throws std::runtime_error for one that is there.
void MakeDrivenClockFile(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        const std::string why = errno == EEXIST ? "is there already: without --clock, the server runs its clock "
                                                  "ahead only by a file that it makes itself"
                                                : std::strerror(errno);
        throw std::runtime_error("--driven-clock " + file.string() + ": " + why);
    }
    close(descriptor);
}

/// Lets the server hold as many files as the system lets it: each connection is one, and the common first limit of
/// 1,024 is less than its ports may take at once. The server bounds its connections within what it has.
void RaiseFileLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur >= files.rlim_max) return;
    const rlim_t was = files.rlim_cur;
    files.rlim_cur = files.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &files) == 0) return;
    // No limit at all is more than a process may have.
    files.rlim_cur = std::max<rlim_t>(was, 1 << 20);
    if (setrlimit(RLIMIT_NOFILE, &files) != 0) {
        std::cerr << "vorpa-server: it may hold only " << was
                  << " files at once, which bounds its connections: " << std::strerror(errno) << '\n';
    }
}

void Serve(GameServer::Options options, RealtimeServer::Options realtime, bool has_stand_ins) {
    // Blocked before the server's threads start, so that only the wait below hears them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stop_signals, signal);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    // The rooms listen first, so that the master data can name their port.
    const std::filesystem::path data_folder = options.data_folder;
    std::unique_ptr<RealtimeServer> listening = StartRooms(std::move(realtime), data_folder);
    RealtimeServer& rooms = *listening;
    options.constants = rooms.GetServerListConstants();
    const GameServer server(std::move(options));
    server.ServeRooms(rooms);
    const std::shared_ptr<StandIns> stand_ins = has_stand_ins ? StartStandIns(server, rooms, data_folder) : nullptr;
    for (const std::string& notice : server.GetStartNotices()) std::cerr << "vorpa-server: " << notice << '\n';
    try {
        server.ForgetStartNotices();
    } catch (const std::exception& error) {
        std::cerr << "vorpa-server: " << error.what() << '\n';
    }
    std::cout << Json::MakeObject({{"api_url", server.GetApiUrl()},
                                   {"origin", server.GetOrigin()},
                                   {"ca_file", server.GetCaFile().string()},
                                   {"realtime_port", rooms.GetPort()}})
                     .Dump()
              << '\n'
              << std::flush;

    int signal = 0;
    sigwait(&stop_signals, &signal);
    // The rooms take nobody from now on, and go before the server that they ask: calls that look for a room find none.
    server.SetRoomSource({});
    if (stand_ins) stand_ins->SetSeatHolder({});
    listening.reset();
}

int Run(int argc, char** argv) {
    GameServer::Options options{.content_folder = GetInstallFolder() / "content"};

    CLI::App command("Vorpa's server, for clients on this machine. It prints a line of JSON when it is ready.");
    command
        .add_option("--data", options.data_folder, "The folder for accounts, the certificate and client-settings.json")
        ->required();
    command
        .add_option("--port", options.port,
                    "Of the files and pages; 0 takes the port of the last start if it is free, otherwise any")
        ->check(CLI::Range(0, Ports::LAST));
    std::string clock;
    command.add_option("--clock", clock, "Starts the server's clock, in UTC, at this time (\"yyyy-MM-dd HH:mm:ss\")");
    std::filesystem::path driven_clock;
    command.add_option("--driven-clock", driven_clock,
                       "For tests: runs the server's clock ahead by the seconds in this file, which vorpa-drive's "
                       "--driven-clock writes as its game steps faster than the wall clock; without --clock, the "
                       "server makes the file itself, and refuses one that is there");
    RealtimeServer::Options realtime;
    command
        .add_option("--realtime-port", realtime.port,
                    "The port of the realtime rooms; 0 takes that of the last start if it is free, otherwise any")
        ->check(CLI::Range(0, Ports::LAST));
    command
        .add_option("--realtime-public-port", realtime.public_datagram_port,
                    "The datagram port that clients are told in place of the rooms' own, that of a relay in front")
        ->check(CLI::Range(0, Ports::LAST));
    double quiet_seconds = std::chrono::duration<double>(RealtimeServer::DEFAULT_QUIET_TIMEOUT).count();
    command
        .add_option("--realtime-quiet-timeout", quiet_seconds,
                    "Seconds a realtime client may send nothing before it is dropped and its room told it left")
        ->check(CLI::PositiveNumber);
    bool no_store = false;
    command.add_flag("--no-store", no_store, "Sells no gems: there is no test store, and every purchase fails");
    command.add_option("--draw-seed", options.draw_seed, "Seeds the gachas' draws, so that they give the same cards");
    command.add_flag("--skip-tutorial", options.skip_tutorial,
                     "New accounts start as players who have finished the tutorial and seen the help pop-ups");
    command.add_option("--convention-admin", options.convention_administrators,
                       "Lets the account with this user id make and watch the rooms of conventions' finals");
    bool has_stand_ins = false;
    command.add_flag("--stand-ins", has_stand_ins,
                     "Lets the server's own players, the game under vorpa-drive, join ranked rooms that find nobody");
    bool verbose = false;
    command.add_flag("--verbose", verbose,
                     "Also logs what goes as it should, such as each stand-in that is ready and each room it joins");
    CLI11_PARSE(command, argc, argv);
    RaiseFileLimit();
    if (verbose) Log::SetThreshold(Log::Level::Info);
    if (!clock.empty()) options.get_utc_now = GameServer::MakeClockFrom(clock);
    if (!driven_clock.empty()) {
        // Beside a clock of its own the server is a test's, whose file may be any; on the wall clock it runs ahead
        // only by a file that it makes itself, so that none left there by others moves its clock on.
        if (clock.empty()) MakeDrivenClockFile(driven_clock);
        options.get_utc_now =
            GameServer::MakeDrivenClock(options.get_utc_now, GameServer::ReadSecondsAhead(driven_clock));
    }
    options.has_store = !no_store;
    realtime.quiet_timeout =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(quiet_seconds));

    Serve(std::move(options), std::move(realtime), has_stand_ins);
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    // The store, the key, the list of administrators' devices and the stand-ins' profiles each let whoever reads them
    // play as a player, or be the server: all that the server and its stand-ins' games make is its user's alone.
    umask(S_IRWXG | S_IRWXO);
    int status = EXIT_FAILURE;
    try {
        status = Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "vorpa-server: " << error.what() << '\n';
    }
    TearDownSingletons();
    return status;
}
