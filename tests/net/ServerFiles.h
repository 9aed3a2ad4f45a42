#pragma once

// What the tests of the local server's own files share: a data folder of its own, a store to fill as the server fills
// it, servers started on it in this process or as a program of their own, and what a disk's fault does to a file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Text.h"
#include "schema/sql/SqlDatabase.h"
#include "server/ChildProcess.h"
#include "server/GameServer.h"
#include "server/Store.h"
#include "server/StoreFiles.h"
#include "server/api/Api.h"

/// Rows enough to fill many pages of a database.
inline constexpr std::string_view COUNT_TO_200 =
    "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) SELECT i FROM n)";

class ServerFiles : public testing::Test {
protected:
    GameServer Start() const { return GameServer({.data_folder = folder.GetPath(), .content_folder = content}); }

    /// The message with which the server refuses to start; empty if it starts.
    std::string StartFailure() const {
        try {
            Start();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return {};
    }

    std::filesystem::path GetStoreFile() const { return folder.GetPath() / "private" / "server.db"; }

    /// A player in the store, as a server left it when it stopped.
    int64_t AddPlayer(const std::string& name) const { return AddPlayer(GetStoreFile(), name); }

    static int64_t AddPlayer(const std::filesystem::path& file, const std::string& name) {
        std::filesystem::create_directories(file.parent_path());
        Store store(file);
        Store::Account account = store.CreateAccount();
        account.device_digest = GetDigest("device of " + name);
        store.SaveAccount(account);
        store.AddRow(account.user_id, "user_data",
                     Json::MakeObject({{"player_name", name},
                                       {"gold_num", 1234},
                                       {"follow_num_max", Api::FOLLOWER_LIMIT},
                                       {"follower_num_max", Api::FOLLOWER_LIMIT}}));
        return account.user_id;
    }

    /// On the game day `day` ("yyyy-MM-dd") of the server's clock, by which it keeps its days' copies.
    GameServer StartOn(const std::string& day, const std::filesystem::path& data_folder = {}) const {
        return GameServer({.data_folder = data_folder.empty() ? folder.GetPath() : data_folder,
                           .content_folder = content,
                           .get_utc_now = GameServer::MakeClockFrom(day + " " + MIDDAY_UTC)});
    }
    static constexpr const char* MIDDAY_UTC = "03:00:00";

    /// What `vorpa-server` said on its error output as it started on the folder, or failed to; `wrapper` is a shell
    /// command that runs it as "$@". It is killed once it is ready.
    std::string StartServerProcess(const std::string& wrapper = "exec \"$@\"",
                                   const std::vector<std::string>& arguments = {}) const {
        const std::filesystem::path errors = folder.GetPath() / "errors.txt";
        std::filesystem::remove(errors);
        std::vector<std::string> command{"/bin/sh",
                                         "-c",
                                         wrapper,
                                         "sh",
                                         (GetInstallFolder() / "bin" / "vorpa-server").string(),
                                         "--data",
                                         folder.GetPath().string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        ChildProcess server({.arguments = command, .error_file = errors});
        server.WaitFor("realtime_port", 60);
        return ReadFile(errors).value_or("");
    }

    /// A game day of March 2026, as "yyyy-MM-dd".
    static std::string DayOfMarch(int day) {
        return std::string("2026-03-") + (day < 10 ? "0" : "") + std::to_string(day);
    }

    /// The arguments of a server whose clock shows the game day `day`.
    static std::vector<std::string> OnDay(const std::string& day) { return {"--clock", day + " " + MIDDAY_UTC}; }

    /// What `vorpa-server` said as it started on the store that `change` made of `copy`, beside `copy` as its backup.
    /// The store starts as it is, whatever it lacks, since it may be what its operator meant to serve.
    std::string StartChangedBeside(const Bytes& copy,
                                   const std::function<void(const std::filesystem::path&)>& change) const {
        EXPECT_TRUE(WriteFile(GetStoreFile(), copy));
        EXPECT_TRUE(WriteFile(GetBackupFile(), copy));
        change(GetStoreFile());
        const std::map<int64_t, std::string> players = GetPlayerNames(GetStoreFile());
        std::string said = StartServerProcess();
        EXPECT_EQ(GetPlayerNames(GetStoreFile()), players);
        return said;
    }

    /// What `vorpa-server` said as it started with its private folder on a small disk of its own, in a mount of the
    /// server's alone, which its files fill but for `room` bytes; none where the machine gives no such mount.
    std::optional<std::string> StartServerProcessOnAFullDisk(uintmax_t room) const {
        const std::filesystem::path secrets = GetStoreFile().parent_path();
        const std::filesystem::path staged = folder.GetPath() / "staged";
        std::filesystem::remove_all(staged);
        std::filesystem::copy(secrets, staged, std::filesystem::copy_options::recursive);
        std::string said = StartServerProcess(
            "export secrets='" + secrets.string() + "' staged='" + staged.string() + "' room=" + std::to_string(room) +
            "; exec unshare -m sh -c 'mount -t tmpfs -o size=4m,mode=700 tmpfs \"$secrets\" && "
            "cp -a \"$staged\"/. \"$secrets\" && { dd if=/dev/zero of=\"$secrets\"/filler bs=4k 2>/dev/null; "
            "truncate -s -\"$room\" \"$secrets\"/filler && exec \"$@\"; }' sh \"$@\"");
        if (Contains(said, "mount:") || Contains(said, "unshare:")) return std::nullopt;
        return said;
    }

    /// Rows of a player's progress, added as the server adds them.
    static void AddProgress(const std::filesystem::path& file, int64_t user_id, int count) {
        Store store(file);
        store.Transact([&] {
            for (int card = 0; card < count; ++card)
                store.AddRow(user_id, "user_card", Json::MakeObject({{"card_id", card}, {"level", 1}}));
        });
    }

    /// The bytes that the process has read from files so far, by its own count.
    static int64_t CountBytesRead() {
        std::ifstream counts("/proc/self/io");
        std::string name;
        int64_t count = 0;
        while (counts >> name >> count) {
            if (name == "rchar:") return count;
        }
        ADD_FAILURE() << "the process's count of bytes read is not in /proc/self/io";
        return 0;
    }

    /// The rows of a store's file that the server has changed since it made the store.
    static int64_t CountChanges(const std::filesystem::path& file) {
        return SqlDatabase(file, "").Query("SELECT count FROM change_count")[0]["count"].AsInt64();
    }

    static int64_t CountPlayerRows(const std::filesystem::path& file, const std::string& where = "1") {
        SqlDatabase database(file, "");
        return database.Query("SELECT count(*) AS count FROM player_row WHERE " + where)[0]["count"].AsInt64();
    }

    /// The accounts in a store's file.
    static int64_t CountAccounts(const std::filesystem::path& file) {
        SqlDatabase database(file, "");
        return database.Query("SELECT count(*) AS count FROM account")[0]["count"].AsInt64();
    }

    std::filesystem::path GetBackupFile() const { return Store::GetBackupFile(GetStoreFile()); }

    /// The first copy of the store of the game day `day` ("yyyy-MM-dd"), by name.
    static std::filesystem::path FindCopyOfDay(const std::filesystem::path& store, const std::string& day) {
        for (const std::filesystem::path& copy : Store::FindDayCopies(store)) {
            if (copy.filename().string().starts_with(store.filename().string() + ".day-" + day + ".")) return copy;
        }
        ADD_FAILURE() << "no copy of " << day;
        return {};
    }

    /// Removes the days' copies of the store, and what the server keeps beside them, so that a start finds no copy of
    /// the store but its backup.
    void RemoveDayCopies() const {
        for (const std::filesystem::path& copy : Store::FindDayCopies(GetStoreFile())) {
            std::filesystem::remove(copy);
            std::filesystem::remove(std::filesystem::path(copy) += StoreFiles::RECORD_EXTENSION);
        }
    }

    /// The names of the players in a store's file, by their accounts' ids.
    static std::map<int64_t, std::string> GetPlayerNames(const std::filesystem::path& file) {
        std::map<int64_t, std::string> names;
        for (const auto& [user_id, row] : Store(file).GetAllRows("user_data"))
            names[user_id] = row["player_name"].AsString();
        return names;
    }

    /// Another program's database, of one table of notes.
    static void WriteOtherProgram(const std::filesystem::path& file) {
        std::filesystem::remove(file);
        SqlDatabase other(file, "");
        other.Execute("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)");
        other.Execute("INSERT INTO notes (text) VALUES ('buy milk')");
    }

    /// What a program that was stopped in the middle of a write leaves beside its database: `changes` run in a
    /// transaction large enough that pages reach the file before its end, and the journal, with the file where
    /// `with_file`, is copied to the names of `to` then. The database itself stays as it was.
    static void CopyInTheMiddleOfAWrite(const std::filesystem::path& database_file,
                                        std::initializer_list<std::string_view> changes,
                                        const std::filesystem::path& to, bool with_file) {
        SqlDatabase database(database_file, "");
        database.Execute("PRAGMA cache_size = 1");
        database.Execute("BEGIN");
        for (const std::string_view change : changes) database.Execute(change);
        if (with_file) std::filesystem::copy_file(database_file, to, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(std::filesystem::path(database_file) += "-journal",
                                   std::filesystem::path(to) += "-journal",
                                   std::filesystem::copy_options::overwrite_existing);
        database.Execute("ROLLBACK");
    }

    /// Writes over the page of the database file that holds `held` (the middle page where it is empty), never its
    /// first, as a fault of the disk or of its controller does, or a restore of blocks under the file system: in place,
    /// the file keeping its inode, size, times and first 4 KB. Such a fault leaves nothing in the file's status that a
    /// program could see, so the records that the server keeps beside its files are made true to the file as it now is,
    /// as though the fault had come before the status last changed.
    static void DamageAsADiskFaultWould(const std::filesystem::path& file, std::string_view held = {}) {
        constexpr size_t PAGE_BYTES = 4096;
        const Bytes bytes = ReadFile(file).value();
        ASSERT_GE(bytes.size(), 3 * PAGE_BYTES) << file << " has too few pages to damage one in the middle";
        size_t page = bytes.size() / PAGE_BYTES / 2;
        if (!held.empty()) {
            const size_t at = std::string_view(bytes).find(held, PAGE_BYTES);
            ASSERT_NE(at, std::string_view::npos) << file << " holds no page with " << held;
            page = at / PAGE_BYTES;
        }
        WriteOverAsADiskFaultWould(file, page * PAGE_BYTES, std::string(PAGE_BYTES, '\xA5'));
    }

    /// Writes `flipped` over the first `held` of the database file past its first page, as a fault of the disk does
    /// (`DamageAsADiskFaultWould`): inside a row, the file's pages still hold together.
    static void FlipAsADiskFaultWould(const std::filesystem::path& file, std::string_view held,
                                      std::string_view flipped) {
        ASSERT_EQ(held.size(), flipped.size());
        const size_t at = std::string_view(ReadFile(file).value()).find(held, 4096);
        ASSERT_NE(at, std::string_view::npos) << file << " holds no " << held;
        WriteOverAsADiskFaultWould(file, at, flipped);
    }

    /// Writes `bytes` at `offset` of the file in place, leaving its status and the records beside it as a fault of the
    /// disk leaves them.
    static void WriteOverAsADiskFaultWould(const std::filesystem::path& file, size_t offset, std::string_view bytes) {
        const std::optional<StoreFiles::FileKey> before = StoreFiles::ReadFileKey(file);
        ASSERT_TRUE(before) << file << " is no file to damage";
        struct stat status{};
        ASSERT_EQ(stat(file.c_str(), &status), 0);
        const int descriptor = open(file.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(descriptor, 0);
        const ssize_t written = pwrite(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        fsync(descriptor);
        close(descriptor);
        ASSERT_EQ(written, static_cast<ssize_t>(bytes.size()));
        const timespec times[] = {status.st_atim, status.st_mtim};
        ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

        const std::optional<StoreFiles::FileKey> after = StoreFiles::ReadFileKey(file);
        ASSERT_TRUE(after);
        ASSERT_EQ(after->head, before->head);
        const Json was = before->ToJson();
        const Json now = after->ToJson();
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
            if (entry.path().extension() != StoreFiles::RECORD_EXTENSION) continue;
            std::optional<Json> record = Json::Parse(ReadFile(entry.path()).value_or(""));
            if (!record || !record->IsObject()) continue;
            // A key of the file is any object of the record that holds the file's key as it was, whatever else.
            std::vector<std::string> keys;
            for (const auto& [name, value] : record->Members()) {
                const bool is_key = value.IsObject() && std::ranges::all_of(was.Members(), [&](const auto& field) {
                                        const Json* held_field = value.Find(field.first);
                                        return held_field && *held_field == field.second;
                                    });
                if (is_key) keys.push_back(name);
            }
            for (const std::string& name : keys) {
                for (const auto& [field, value] : now.Members()) record->Find(name)->Set(field, value);
            }
            if (!keys.empty()) ASSERT_TRUE(WriteFile(entry.path(), record->Dump()));
        }
    }

    TemporaryFolder folder;
    std::filesystem::path content = GetInstallFolder() / "content";
};
