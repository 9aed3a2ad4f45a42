// The server's stand-ins against a game that answers as no real one should: whatever their game says, the server
// goes on.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Text.h"
#include "server/GameServer.h"
#include "server/StandIns.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// A drive that makes its profile's folder as the real one does, answers "ok" to every line, writes each into a
/// file beside it, and says of every wait for a sight that it saw one that nobody asked for.
constexpr char FAKE_DRIVE[] = R"(#!/bin/bash
profile=
while [[ $# -gt 0 ]]; do
    [[ $1 == --profile ]] && profile=$2
    shift
done
mkdir -p "$profile"
while IFS= read -r line; do
    echo "$line" >> "$profile.lines"
    [[ $line == wait-any* ]] && echo "seen a sight that was not asked for"
    echo ok
done
)";

/// What the process writes to its error output meanwhile, which goes to a file that the test reads.
class ErrorOutput {
public:
    explicit ErrorOutput(fs::path file) : m_file(std::move(file)), m_kept(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        const int descriptor = open(m_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        dup2(descriptor, STDERR_FILENO);
        close(descriptor);
    }
    ErrorOutput(const ErrorOutput&) = delete;
    ErrorOutput& operator=(const ErrorOutput&) = delete;
    ~ErrorOutput() {
        std::fflush(stderr);
        dup2(m_kept, STDERR_FILENO);
        close(m_kept);
    }

    std::string Read() const { return ReadFile(m_file).value_or(""); }

private:
    fs::path m_file;
    int m_kept;
};

TEST(StandIns, AGameThatSaysItSawWhatItWasNotAskedForIsAnErrorOfItsOwnAndTheServerGoesOn) {
    const TemporaryFolder folder;
    const ErrorOutput log(folder.GetPath() / "log.txt");
    const fs::path drive = folder.GetPath() / "fake-drive";
    ASSERT_TRUE(WriteFile(drive, FAKE_DRIVE));
    fs::permissions(drive, fs::perms::owner_all);
    const fs::path scripts = folder.GetPath() / "scripts";
    fs::create_directories(scripts);
    fs::copy_file(GetInstallFolder() / "stand-ins" / "stand-ins.json", scripts / "stand-ins.json");

    const GameServer server(
        {.data_folder = folder.GetPath() / "server", .content_folder = GetInstallFolder() / "content"});
    const fs::path stand_ins = folder.GetPath() / "stand-ins";
    const fs::path lines = stand_ins / "profile-0.lines";
    {
        const StandIns kept(
            {.folder = stand_ins, .server_data = folder.GetPath() / "server", .drive = drive, .scripts = scripts},
            server);
        // The game was signed in afresh, started, and asked what it shows, which it answered out of the list.
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        const auto asked = [&] {
            std::ifstream in(lines);
            std::string line;
            while (std::getline(in, line)) {
                if (line.starts_with("wait-any")) return true;
            }
            return false;
        };
        while (!asked() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(asked()) << "the stand-in never asked its game what it shows";
        // The answer is an error of the stand-in's own, which it logs, rather than a read past the list of sights.
        const std::string logged =
            "stand-in 0: the game said it saw \"a sight that was not asked for\", which it was not asked for; "
            "it tries again";
        while (!Contains(log.Read(), logged) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(100ms);
        EXPECT_TRUE(Contains(log.Read(), logged)) << log.Read();

        // The server still answers a call that takes its lock and its store: the sign-in page, here for a stranger.
        const std::string origin = server.GetOrigin();
        httplib::SSLClient client("127.0.0.1", std::stoi(origin.substr(origin.rfind(':') + 1)));
        client.set_ca_cert_path(server.GetCaFile().c_str());
        client.set_read_timeout(std::chrono::seconds(60));
        const httplib::Result page = client.Get("/qid");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 400);
        EXPECT_TRUE(Contains(page->body, "This page was not opened by the game.")) << page->body;
    }
    std::ifstream in(lines);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("sign-in "), std::string::npos) << "a new profile signs in to the stand-in's account";
    EXPECT_NE(all.find("tap Start"), std::string::npos);
    // Their profiles hold their accounts' sessions.
    EXPECT_EQ(fs::status(stand_ins).permissions(), fs::perms::owner_all);
}

/// A drive whose game reaches every home it is sent to, and whose matching then says that no opponent came, as it does
/// when the player whose room called has stopped waiting: its battle never comes.
constexpr char ALONE_DRIVE[] = R"(#!/bin/bash
profile=
while [[ $# -gt 0 ]]; do
    [[ $1 == --profile ]] && profile=$2
    shift
done
mkdir -p "$profile"
while IFS= read -r line; do
    echo "$line" >> "$profile.lines"
    case $line in
        "wait-any"*"Climb the ranks against rivals"*) echo "seen Climb the ranks against rivals" ;;
        "wait-any"*"Battle!"*) echo "seen Battle!" ;;
        state) echo 'state {"room":"RankStadium","menus":{"matching":{"status":"TimeOut"}}}' ;;
        *ranked-battle.txt) echo "failed: wait-object ButtonAuto: waited 1800 frames in vain"; continue ;;
    esac
    echo ok
done
)";

TEST(StandIns, OneWhoseRoomNoLongerWaitsClosesTheMatchingsBoxAndLogsNoError) {
    const TemporaryFolder folder;
    const fs::path drive = folder.GetPath() / "alone-drive";
    ASSERT_TRUE(WriteFile(drive, ALONE_DRIVE));
    fs::permissions(drive, fs::perms::owner_all);
    const fs::path scripts = folder.GetPath() / "scripts";
    fs::copy(GetInstallFolder() / "stand-ins", scripts);

    const GameServer server(
        {.data_folder = folder.GetPath() / "server", .content_folder = GetInstallFolder() / "content"});
    // Until a stand-in's game has played one of the lines: what the game that played it played. Two are kept warm,
    // and either may take the call.
    const auto wait_for = [&](std::initializer_list<std::string_view> wanted) {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        for (;;) {
            for (int slot = 0; slot < StandIns::PROFILE_COUNT; ++slot) {
                const fs::path lines = folder.GetPath() / "stand-ins" / Format("profile-{0}.lines", slot);
                const std::string all = ReadFile(lines).value_or("");
                if (std::ranges::any_of(wanted,
                                        [&](std::string_view line) { return all.find(line) != std::string::npos; }))
                    return all;
            }
            if (std::chrono::steady_clock::now() > deadline) return std::string();
            std::this_thread::sleep_for(100ms);
        }
    };
    Log::SetThreshold(Log::Level::Info);
    const ErrorOutput log(folder.GetPath() / "log.txt");
    std::string played;
    {
        StandIns kept({.folder = folder.GetPath() / "stand-ins",
                       .server_data = folder.GetPath() / "server",
                       .drive = drive,
                       .scripts = scripts},
                      server);
        wait_for({"wait-text Ends in"});
        kept.Call({.room_id = 7, .user_id = 1'000'000, .ingame_type = 11});
        played = wait_for({"state\ntap Slot0", "ranked-battle.txt"});
        // A moment for what comes after, which an error would be.
        std::this_thread::sleep_for(500ms);
    }
    const std::string logged = log.Read();
    Log::SetThreshold(Log::Level::Warning);

    EXPECT_NE(played.find("state\ntap Slot0"), std::string::npos) << "the box that no opponent came is closed";
    EXPECT_EQ(played.find("ranked-battle.txt"), std::string::npos) << "no battle is played";
    EXPECT_EQ(logged.find("error"), std::string::npos) << logged;
    EXPECT_NE(logged.find("found nobody waiting in the room of 1000000"), std::string::npos) << logged;
}

} // namespace
