// The copies of the store that the server keeps and names as ways back, after a disk's fault that no write made has
// damaged one of them: none that is damaged is copied or named, and the way back that a notice names holds the day
// before.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/Text.h"
#include "net/ServerFiles.h"
#include "schema/sql/SqlDatabase.h"
#include "server/ChildProcess.h"
#include "server/GameServer.h"
#include "server/Store.h"
#include "server/StoreReading.h"

namespace {

namespace fs = std::filesystem;

/// Whether every page of the file holds together, as the database's own check finds it, and the file is a store.
bool HoldsTogether(const fs::path& file) {
    return !StoreFiles::ReadAsStore(file, SqlDatabase::eAccess::ReadUnchanged, StoreFiles::Pages::Checked).fault;
}

/// The notice's way back to a day's copy: the file that it says to put in the store's place.
fs::path FindWayBack(const std::string& notice) {
    const size_t put = notice.rfind(", put ");
    if (put == std::string::npos || !notice.ends_with(" there")) return {};
    return notice.substr(put + 6, notice.size() - put - 6 - 6);
}

/// A careless tool's emptying of the player rows.
void EmptyPlayerRows(const fs::path& store) {
    SqlDatabase(store, "").Execute("DELETE FROM player_row");
}

TEST_F(ServerFiles, ABackupDamagedAfterACleanStopIsNeverTheDaysCopyAndTheWayBackAfterAMistakeHoldsTheDayBefore) {
    for (const bool while_running : {false, true}) {
        SCOPED_TRACE(while_running ? "the player rows emptied while the server runs" : "emptied while it is stopped");
        fs::remove_all(folder.GetPath() / "private");
        AddProgress(GetStoreFile(), AddPlayer("Aster"), 200);
        StartOn(DayOfMarch(1));
        AddPlayer("Bramble");
        StartOn(DayOfMarch(1));
        const std::map<int64_t, std::string> players = GetPlayerNames(GetStoreFile());
        ASSERT_EQ(players.size(), 2u);
        DamageAsADiskFaultWould(GetBackupFile(), "Bramble");
        const Bytes damaged = ReadFile(GetBackupFile()).value();

        // The next day's first start, after which a tool empties the player rows.
        {
            const GameServer server = StartOn(DayOfMarch(2));
            if (while_running) EmptyPlayerRows(GetStoreFile());
        }
        const fs::path today = FindCopyOfDay(GetStoreFile(), DayOfMarch(2));
        EXPECT_FALSE(ReadFile(today) == damaged) << "the day's copy is the damaged backup's bytes";
        EXPECT_TRUE(HoldsTogether(today));
        EXPECT_EQ(GetPlayerNames(today), players);
        EXPECT_FALSE(ReadFile(GetBackupFile()) == damaged) << "the backup is not made again";
        EXPECT_TRUE(HoldsTogether(GetBackupFile()));

        if (!while_running) EmptyPlayerRows(GetStoreFile());
        const std::vector<std::string> notices = StartOn(DayOfMarch(2)).GetStartNotices();
        ASSERT_EQ(notices.size(), 1u) << Join(notices, "\n");
        EXPECT_EQ(FindWayBack(notices[0]), today) << notices[0];
        const fs::path previous = fs::path(GetBackupFile()) += ".previous";
        EXPECT_TRUE(Contains(notices[0], "which was kept as " + previous.string())) << notices[0];
        EXPECT_TRUE(HoldsTogether(previous));
        EXPECT_EQ(GetPlayerNames(previous), players);

        // As the notice says: the server stopped, the named copy put in the store's place.
        fs::copy_file(FindWayBack(notices[0]), GetStoreFile(), fs::copy_options::overwrite_existing);
        StartOn(DayOfMarch(2));
        EXPECT_EQ(GetPlayerNames(GetStoreFile()), players);
        EXPECT_EQ(CountPlayerRows(GetStoreFile()), CountPlayerRows(today));
        EXPECT_GT(CountPlayerRows(today), 200);
    }
}

TEST_F(ServerFiles, ADamagedDaysCopyOrBackupIsSaidAndSetAsideAndNeverNamedAndTheNextSoundCopyIsNamedInstead) {
    const struct {
        const char* how;
        bool while_running;
        /// Whether the record beside the copy keeps the digest of its bytes, which one written before it did not.
        bool with_digest;
    } cases[] = {
        {"the player rows emptied while the server is stopped", false, true},
        {"emptied while it runs", true, true},
        {"emptied while it is stopped, beside a copy whose record keeps no digest", false, false},
    };
    for (const auto& [how, while_running, with_digest] : cases) {
        SCOPED_TRACE(how);
        fs::remove_all(folder.GetPath() / "private");
        AddProgress(GetStoreFile(), AddPlayer("Aster"), 200);
        StartOn(DayOfMarch(1));
        AddPlayer("Bramble");
        StartOn(DayOfMarch(2));
        const std::map<int64_t, std::string> day_before = GetPlayerNames(GetStoreFile());
        AddPlayer("Clover");
        StartOn(DayOfMarch(3));
        AddPlayer("Dahlia");
        // A clean stop: the backup holds Dahlia too.
        StartOn(DayOfMarch(3));
        const std::vector<fs::path> days = Store::FindDayCopies(GetStoreFile());
        ASSERT_EQ(days.size(), 3u);
        // The latest day's copy, which a notice would name, and the backup, which it would keep as the way back.
        Bytes damaged_backup;
        if (!with_digest) {
            Json record = Json::Parse(ReadFile(fs::path(days[2]) += ".read").value()).value();
            ASSERT_TRUE(record.Find("crc32"));
            Json without = Json::MakeObject();
            for (const auto& [name, value] : record.Members()) {
                if (name != "crc32") without.Set(name, value);
            }
            ASSERT_TRUE(WriteFile(fs::path(days[2]) += ".read", without.Dump()));
        }
        const auto damage = [&] {
            DamageAsADiskFaultWould(days[2], "Clover");
            DamageAsADiskFaultWould(GetBackupFile(), "Dahlia");
            damaged_backup = ReadFile(GetBackupFile()).value();
        };
        // What is said of the copy, whose damage the digest finds, or else the database's check of its pages.
        const auto is_copy_damaged = [&](const std::string& notice) {
            return notice.starts_with(days[2].string() + ": is damaged (" +
                                      (with_digest ? "it no longer holds the bytes that the server wrote to it)"
                                                   : "the file doesn't hold together")) &&
                   notice.ends_with("so it holds no state of the store to go back to; it was set aside as " +
                                    days[2].string() +
                                    ".damaged; the day's copy is made again by a start on that day that finds the "
                                    "store sound");
        };
        const std::string way_back = ", or, to start from the store as the server first found it sound on " +
                                     DayOfMarch(2) + ", put " + days[1].string() + " there";

        if (while_running) {
            const fs::path errors = folder.GetPath() / "running.txt";
            ChildProcess server({.arguments = {(GetInstallFolder() / "bin" / "vorpa-server").string(), "--data",
                                               folder.GetPath().string(), "--clock", DayOfMarch(3) + " 03:00:00"},
                                 .error_file = errors});
            ASSERT_NE(server.WaitFor("realtime_port", 60), "") << ReadFile(errors).value_or("");
            // After the start's own copy.
            damage();
            EmptyPlayerRows(GetStoreFile());
            ASSERT_EQ(server.EndBy(SIGTERM, std::chrono::seconds(60)), 0);
            const std::vector<std::string> logged = Split(ReadFile(errors).value_or(""), "\n");
            ASSERT_GE(logged.size(), 2u);
            EXPECT_EQ(std::ranges::count_if(logged,
                                            [&](const std::string& line) {
                                                return line.starts_with("error: ") && is_copy_damaged(line.substr(7));
                                            }),
                      1)
                << Join(logged, "\n");
            const auto change = std::ranges::find_if(
                logged, [&](const std::string& line) { return Contains(line, ": differs from its copy "); });
            ASSERT_NE(change, logged.end()) << Join(logged, "\n");
            EXPECT_TRUE(Contains(*change, ", and that copy is damaged (")) << *change;
            EXPECT_TRUE(
                change->ends_with(", so it is no way back: to go back, stop the server and put a sound copy in "
                                  "place of " +
                                  GetStoreFile().string() + way_back))
                << *change;
        } else {
            damage();
            EmptyPlayerRows(GetStoreFile());
        }
        const std::vector<std::string> notices = StartOn(DayOfMarch(3)).GetStartNotices();
        ASSERT_EQ(notices.size(), while_running ? 1u : 2u) << Join(notices, "\n");
        if (!while_running) EXPECT_TRUE(is_copy_damaged(notices[0])) << notices[0];
        EXPECT_TRUE(notices.back().starts_with(GetBackupFile().string() + ": is damaged (")) << notices.back();
        EXPECT_TRUE(Contains(notices.back(),
                             "it was set aside as " + GetBackupFile().string() + ".damaged, so it is no way back"))
            << notices.back();
        EXPECT_TRUE(notices.back().ends_with(way_back)) << notices.back();
        EXPECT_FALSE(fs::exists(days[2]));
        EXPECT_FALSE(fs::exists(fs::path(GetBackupFile()) += ".previous"));
        EXPECT_TRUE(ReadFile(fs::path(GetBackupFile()) += ".damaged") == damaged_backup)
            << "the damaged backup is not kept";

        // Said once: the next start finds them set aside.
        EXPECT_EQ(StartOn(DayOfMarch(3)).GetStartNotices(), std::vector<std::string>{});
        fs::copy_file(days[1], GetStoreFile(), fs::copy_options::overwrite_existing);
        StartOn(DayOfMarch(3));
        EXPECT_EQ(GetPlayerNames(GetStoreFile()), day_before);
    }
}

TEST_F(ServerFiles, EachStartSaysHowManyFilesSetAsideAsOthersLieInTheFolderAndTheRoomTheyTake) {
    AddPlayer("Aster");
    StartOn(DayOfMarch(1));
    EXPECT_EQ(StartOn(DayOfMarch(1)).GetStartNotices(), std::vector<std::string>{});
    // Another server's copies, under the names of this one's days.
    const TemporaryFolder elsewhere;
    const fs::path other = elsewhere.GetPath() / "server.db";
    AddProgress(other, AddPlayer(other, "Stranger"), 100);
    const fs::path put[] = {GetStoreFile().parent_path() / "server.db.day-2026-03-02.0a1b2c3d",
                            GetStoreFile().parent_path() / "server.db.day-2026-03-03.0a1b2c3d"};
    for (const fs::path& copy : put) fs::copy_file(other, copy);
    const std::string count =
        "2 files that were set aside as no copy of the server's own (server.db.day-….other) lie in " +
        GetStoreFile().parent_path().string() + ", taking " + std::to_string((2 * fs::file_size(other) + 1023) / 1024) +
        " KB: they are kept until they are removed by hand";

    std::vector<std::string> notices = StartOn(DayOfMarch(1)).GetStartNotices();
    ASSERT_EQ(notices.size(), 3u) << Join(notices, "\n");
    EXPECT_TRUE(notices[0].ends_with("set aside as " + put[0].string() + ".other")) << notices[0];
    EXPECT_EQ(notices[2], count);
    EXPECT_EQ(StartOn(DayOfMarch(1)).GetStartNotices(), std::vector<std::string>{count});
    fs::remove(fs::path(put[0]) += ".other");
    notices = StartOn(DayOfMarch(1)).GetStartNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].starts_with("1 file that was set aside as no copy of the server's own")) << notices[0];
    EXPECT_TRUE(notices[0].ends_with(": it is kept until it is removed by hand")) << notices[0];
    fs::remove(fs::path(put[1]) += ".other");
    EXPECT_EQ(StartOn(DayOfMarch(1)).GetStartNotices(), std::vector<std::string>{});
}

} // namespace
