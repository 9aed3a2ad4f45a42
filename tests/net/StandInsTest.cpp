// The server's stand-ins against a game that answers as no real one should: whatever their game says, the server
// goes on.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "base/ClientSettings.h"
#include "base/Files.h"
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

TEST(StandIns, AGameThatSaysItSawWhatItWasNotAskedForIsAnErrorOfItsOwnAndTheServerGoesOn) {
    const TemporaryFolder folder;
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
        // A moment for the answer to be taken, which a read past the list of sights would not survive.
        std::this_thread::sleep_for(500ms);
    }
    std::ifstream in(lines);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("sign-in "), std::string::npos) << "a new profile signs in to the stand-in's account";
    EXPECT_NE(all.find("tap Start"), std::string::npos);
}

} // namespace
