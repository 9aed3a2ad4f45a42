// A store damaged as a disk's fault damages a file, in place and with nothing in its status to tell: a start finds it
// before anything writes to it and goes on from the last sound copy, and a copy while the server runs finds it before
// it copies it, after which the server takes no change that the next start would throw away.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Text.h"
#include "net/HttpTest.h"
#include "net/ServerFiles.h"
#include "schema/sql/SqlDatabase.h"
#include "server/GameServer.h"
#include "server/Store.h"
#include "server/api/Api.h"

namespace {

namespace fs = std::filesystem;

class StoreDamage : public ServerFiles {
protected:
    /// A player whose progress fills many pages of the store, one of which a fault damages (`HELD`).
    int64_t AddPlayerWithProgress(const std::string& name) const {
        const int64_t player = AddPlayer(name);
        AddProgress(GetStoreFile(), player, 2000);
        return player;
    }
    /// What the page that the fault damages holds: some of the player's progress, which no call below touches.
    static constexpr std::string_view HELD = "\"card_id\":1000,";

    GameServer StartWith(const std::map<std::string, std::string>& constants = {},
                         std::chrono::milliseconds backup_interval = std::chrono::minutes(5)) const {
        return GameServer({.data_folder = folder.GetPath(),
                           .content_folder = content,
                           .constants = constants,
                           .backup_interval = backup_interval});
    }

    /// The server's reply to a call as the game sends it, through the calls' own port.
    static Json Call(const GameServer& server, std::string_view api, const Json& params) {
        ClientSettings::Get().Overlay(server.GetClientSettingsFile());
        const auto request = Fetch({.url = server.GetApiUrl() + "/" + std::string(api),
                                    .form = WebRequest::Pairs{{"param", Encrypt(params.Dump())}}});
        const std::optional<std::string> text = WireCipher::FromSettings().DecodeBody(request->GetBody());
        return text ? Json::Parse(*text).value_or(Json()) : Json();
    }

    /// Signs a new account in on the device.
    static Json SignUp(const GameServer& server, const std::string& uuid) {
        return Call(server, "Login", Json::MakeObject({{"uuid", uuid}, {"login_type", 2}}));
    }

    /// Signs the account in again on its device, which changes its session.
    static Json LogIn(const GameServer& server, const std::string& uuid, int64_t user_id) {
        return Call(server, "Login", Json::MakeObject({{"uuid", uuid}, {"login_type", 1}, {"user_id", user_id}}));
    }

    /// The player's cards, among which the damage lands, as the signed-in account of `login` downloads them.
    static Json DownloadCards(const GameServer& server, const Json& login) {
        return Call(
            server, "UserdataDownload",
            Json::MakeObject({{"user_id", login["user_id"]}, {"token", login["token"]}, {"table_name", "user_card"}}));
    }

    /// Aster's cards, asked for by Aster signed in, once a fault has damaged the page among them while the server
    /// runs: the reply's code.
    std::string DownloadCardsAfterDamage(const GameServer& server, int64_t aster) const {
        const Json login = LogIn(server, "device of Aster", aster);
        EXPECT_EQ(login["result_code"].AsString(), "S0000");
        DamageAsADiskFaultWould(GetStoreFile(), HELD);
        return DownloadCards(server, login)["result_code"].AsString();
    }

    /// A call that only reads, as the signed-in account of `login`.
    static Json CheckMaster(const GameServer& server, const Json& login) {
        return Call(server, "MasterCheck",
                    Json::MakeObject({{"user_id", login["user_id"]}, {"token", login["token"]}}));
    }
};

// A start after a clean stop trusts neither file by the records beside them alone: the store's pages are checked
// before anything writes to it, so that the day's play goes into a store that holds together, also where the start
// writes before its first copy (here a new edition of the content, as a new port of the rooms makes one).
TEST_F(StoreDamage, AStoreDamagedAfterACleanStopIsSetAsideAtTheStartWhichGoesOnFromTheBackupAndKeepsItsPlay) {
    const struct {
        const char* what;
        std::map<std::string, std::string> constants;
    } cases[] = {
        {"nothing written before the first copy", {}},
        {"a new edition of the content saved before the first copy", {{"mltcom_coninfo_training", "[]"}}},
    };
    for (const auto& [what, constants] : cases) {
        SCOPED_TRACE(what);
        fs::remove_all(folder.GetPath());
        fs::create_directories(folder.GetPath());
        const int64_t aster = AddPlayerWithProgress("Aster");
        StartWith();
        const int64_t rows = CountPlayerRows(GetStoreFile());
        DamageAsADiskFaultWould(GetStoreFile(), HELD);

        int64_t bramble = 0;
        {
            const GameServer server = StartWith(constants);
            const std::vector<std::string>& notices = server.GetStartNotices();
            ASSERT_EQ(notices.size(), 2u) << Join(notices, "\n");
            EXPECT_TRUE(notices[0].starts_with(GetStoreFile().string() + ": is damaged (")) << notices[0];
            EXPECT_TRUE(notices[0].ends_with("; it was set aside as " + GetStoreFile().string() + ".damaged"))
                << notices[0];
            EXPECT_EQ(notices[1], "the server starts from its last good copy, " + GetBackupFile().string());
            // A day's play: a new account, its logins and a follow.
            const Json login = SignUp(server, "device of Bramble");
            ASSERT_EQ(login["result_code"].AsString(), "S0000");
            bramble = login["user_id"].AsInt64();
            EXPECT_EQ(LogIn(server, "device of Bramble", bramble)["result_code"].AsString(), "S0000");
            EXPECT_EQ(LogIn(server, "device of Aster", aster)["result_code"].AsString(), "S0000");
            EXPECT_EQ(server.Follow(bramble, aster)["result_code"].AsString(), "S0000");
        }

        const GameServer server = StartWith(constants);
        EXPECT_EQ(server.GetStartNotices(), std::vector<std::string>{});
        EXPECT_TRUE(fs::exists(GetStoreFile().string() + ".damaged"));
        EXPECT_FALSE(fs::exists(GetBackupFile().string() + ".damaged"));
        EXPECT_EQ(CountAccounts(GetStoreFile()), 2);
        EXPECT_EQ(CountPlayerRows(GetStoreFile(), "owner = " + std::to_string(bramble) + " AND name = 'user_follow'"),
                  1);
        EXPECT_EQ(CountPlayerRows(GetStoreFile(), "owner = " + std::to_string(aster) + " AND name = 'user_card'"),
                  2000);
        EXPECT_GT(CountPlayerRows(GetStoreFile()), rows);
    }
}

/// A store of three players as a server left it on the third of March after a clean stop, beside its copies of the
/// first and the second: Aster (with the progress that the damage lands on) since the first, Bramble since the
/// second, and Clover, who came later on the second and is in the backup alone.
class StoreDamageBesideDays : public StoreDamage {
protected:
    void SetUp() override { MakeDays(); }

    void MakeDays() {
        fs::remove_all(GetStoreFile().parent_path());
        AddPlayerWithProgress("Aster");
        StartOn(DayOfMarch(1));
        AddPlayer("Bramble");
        StartOn(DayOfMarch(2));
        AddPlayer("Clover");
        StartOn(DayOfMarch(2));
        days = Store::FindDayCopies(GetStoreFile());
        ASSERT_EQ(days.size(), 2u);
    }

    /// The players of the store that a start made, by name.
    std::vector<std::string> GetPlayers() const {
        std::vector<std::string> names;
        for (const auto& [user_id, name] : GetPlayerNames(GetStoreFile())) names.push_back(name);
        return names;
    }

    /// What the start says it goes on from, where it goes on from a day's copy.
    std::string DescribeStartFromDay(int day, std::string_view lost) const {
        return "the server starts from its copy of the store as it first found it sound on " + DayOfMarch(day) + ", " +
               days[day - 1].string() + ": what the store took in after that" + std::string(lost) +
               " is lost, but for what " + GetStoreFile().string() + ".damaged and " + GetBackupFile().string() +
               ".damaged may still hold";
    }

    std::vector<fs::path> days;
};

// Where the store and its backup both fail their checks, as on a failing disk, the start goes on from the latest day's
// copy that passes its own, and says which and what is lost; only where none does is the store empty.
TEST_F(StoreDamageBesideDays, AStoreAndItsBackupDamagedAtRestGoOnFromTheLatestSoundDaysCopyAndSayWhatIsLost) {
    const struct {
        const char* what;
        int damaged_days;
        std::vector<std::string> players;
    } cases[] = {
        {"both days' copies sound", 0, {"Aster", "Bramble"}},
        {"the latest day's copy damaged too", 1, {"Aster"}},
        {"no day's copy sound", 2, {}},
    };
    for (const auto& [what, damaged_days, players] : cases) {
        SCOPED_TRACE(what);
        MakeDays();
        for (int day = 0; day < damaged_days; ++day) DamageAsADiskFaultWould(days[1 - day], HELD);
        DamageAsADiskFaultWould(GetStoreFile(), HELD);
        DamageAsADiskFaultWould(GetBackupFile(), HELD);

        std::vector<std::string> notices = StartOn(DayOfMarch(3)).GetStartNotices();
        ASSERT_EQ(notices.size(), 2u + damaged_days + (players.empty() ? 0 : 1)) << Join(notices, "\n");
        EXPECT_TRUE(notices[0].starts_with(GetStoreFile().string() + ": is damaged (")) << notices[0];
        for (int day = 0; day < damaged_days; ++day) {
            EXPECT_TRUE(notices[1 + day].starts_with(days[1 - day].string() + ": is damaged (it no longer holds the "
                                                                              "bytes that the server wrote to it)"))
                << notices[1 + day];
        }
        const std::string& backup = notices[1 + damaged_days];
        EXPECT_TRUE(backup.starts_with(GetBackupFile().string() + ": is damaged too (")) << backup;
        const std::string set_aside = "it was set aside as " + GetBackupFile().string() + ".damaged";
        if (players.empty()) {
            EXPECT_TRUE(backup.ends_with(set_aside + ", and no day's copy of it is sound either, so the server starts "
                                                     "with no accounts"))
                << backup;
        } else {
            EXPECT_TRUE(backup.ends_with(set_aside)) << backup;
            EXPECT_EQ(notices.back(),
                      DescribeStartFromDay(2 - damaged_days, ", from " + DayOfMarch(2 - damaged_days) +
                                                                 " to this start on " + DayOfMarch(3) + ","));
        }
        EXPECT_EQ(GetPlayers(), players);

        // Said once; the day's copy is made of the store that the start went on from.
        EXPECT_EQ(StartOn(DayOfMarch(3)).GetStartNotices(), std::vector<std::string>{});
        EXPECT_EQ(GetPlayers(), players);
        EXPECT_EQ(GetPlayerNames(FindCopyOfDay(GetStoreFile(), DayOfMarch(3))), GetPlayerNames(GetStoreFile()));
    }

    // Control: only the store damaged, and the start goes on from the backup with every player, as it always did.
    MakeDays();
    DamageAsADiskFaultWould(GetStoreFile(), HELD);
    const std::vector<std::string> notices = StartOn(DayOfMarch(3)).GetStartNotices();
    ASSERT_EQ(notices.size(), 2u) << Join(notices, "\n");
    EXPECT_EQ(notices[1], "the server starts from its last good copy, " + GetBackupFile().string());
    EXPECT_EQ(GetPlayers(), (std::vector<std::string>{"Aster", "Bramble", "Clover"}));
}

// A backup damaged at rest, found by nothing while the store serves, is checked as the store is found damaged while
// the server runs: the log names the day's copy, and the next start goes on from it, not from an empty store.
TEST_F(StoreDamageBesideDays, AStoreDamagedWhileItRunsBesideABackupDamagedAtRestGoesOnFromTheLatestSoundDaysCopy) {
    const int64_t aster = GetPlayerNames(GetStoreFile()).begin()->first;
    DamageAsADiskFaultWould(GetBackupFile(), HELD);
    std::string said;
    {
        // The same game day: the start neither judges the backup, which its record vouches for, nor copies the store.
        const GameServer server = StartOn(DayOfMarch(2));
        testing::internal::CaptureStderr();
        EXPECT_EQ(DownloadCardsAfterDamage(server, aster), "S0001");
        said = testing::internal::GetCapturedStderr();
    }
    EXPECT_TRUE(Contains(said, "as a call to UserdataDownload found: the server takes no more changes")) << said;
    EXPECT_TRUE(Contains(said, "; its copy " + GetBackupFile().string() + " is damaged (")) << said;
    EXPECT_TRUE(Contains(said, ", so the next start goes on from its latest sound day's copy " + days[1].string() +
                                   ", the store as the server first found it sound on " + DayOfMarch(2) + "\n"))
        << said;

    const std::vector<std::string> notices = StartOn(DayOfMarch(2)).GetStartNotices();
    ASSERT_EQ(notices.size(), 3u) << Join(notices, "\n");
    EXPECT_EQ(notices[2], DescribeStartFromDay(2, " on " + DayOfMarch(2)));
    EXPECT_EQ(GetPlayers(), (std::vector<std::string>{"Aster", "Bramble"}));
}

// Whatever the start found, a store that anything wrote to since the start checked it is checked again before it
// is copied: a fault that came meanwhile never reaches the backup.
TEST_F(StoreDamage, TheFirstCopyAfterAStartChecksTheStoreWhereAnythingWroteToItSinceTheStartCheckedIt) {
    const int64_t aster = AddPlayerWithProgress("Aster");
    StartWith();
    const Store::Recovery recovery = Store::Recover(GetStoreFile(), Api::HasMovedFrom);
    ASSERT_EQ(recovery.notices, std::vector<std::string>{});
    Store store(GetStoreFile());
    store.StartFrom(recovery);
    // As the catalogue saves a new edition of the content before the first copy.
    store.SaveEdition("master_constant", {.digest = "new", .version = 2, .timestamp = "2026-03-02 03:00:00"});
    const Bytes backup = ReadFile(GetBackupFile()).value();
    DamageAsADiskFaultWould(GetStoreFile(), HELD);

    testing::internal::CaptureStderr();
    store.BackUp();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Contains(said, GetStoreFile().string() + ": is damaged (")) << said;
    EXPECT_TRUE(ReadFile(GetBackupFile()) == backup);
    EXPECT_THROW(store.AddRow(aster, "user_card", Json::MakeObject({{"card_id", 1}})), Store::UnderMaintenance);
    EXPECT_EQ(store.GetRows(aster, "user_data").size(), 1u);
}

// A fault that comes while the server runs is found by the next copy, after which every call that would write is
// answered as by a server under maintenance, so that no more play goes into a file that the next start sets aside;
// calls that only read are answered as before, and the last good copy stays.
TEST_F(StoreDamage, AStoreDamagedWhileTheServerRunsTakesNoMoreChangesFromTheCopyThatFindsItAndStillAnswersReads) {
    const int64_t aster = AddPlayerWithProgress("Aster");
    Bytes backup;
    std::string said;
    int64_t bramble_id = 0;
    {
        // A copy every few milliseconds, of a store that changed since the last.
        const GameServer server = StartWith({}, std::chrono::milliseconds(20));
        const Json bramble = SignUp(server, "device of Bramble");
        ASSERT_EQ(bramble["result_code"].AsString(), "S0000");
        bramble_id = bramble["user_id"].AsInt64();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (CountAccounts(GetBackupFile()) < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(CountAccounts(GetBackupFile()), 2) << "no copy holds the new account";
        backup = ReadFile(GetBackupFile()).value();

        testing::internal::CaptureStderr();
        DamageAsADiskFaultWould(GetStoreFile(), HELD);
        // Each a change of the store, until a copy has found it damaged.
        Json session = bramble;
        std::string code;
        while (code != "S0001" && std::chrono::steady_clock::now() < deadline) {
            const Json login = LogIn(server, "device of Bramble", bramble_id);
            code = login["result_code"].AsString();
            if (code == "S0000") session = login;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(code, "S0001");
        EXPECT_EQ(SignUp(server, "device of Cedar")["result_code"].AsString(), "S0001");
        EXPECT_EQ(server.Follow(bramble_id, aster)["result_code"].AsString(), "S0001");
        const Json read = CheckMaster(server, session);
        EXPECT_EQ(read["result_code"].AsString(), "S0000");
        EXPECT_TRUE(read["result"]["master_list"].IsArray());
        EXPECT_TRUE(ReadFile(GetBackupFile()) == backup);
        said = testing::internal::GetCapturedStderr();
    }
    EXPECT_TRUE(Contains(said, GetStoreFile().string() + ": is damaged (")) << said;
    EXPECT_TRUE(Contains(said, "takes no more changes")) << said;
    EXPECT_TRUE(ReadFile(GetBackupFile()) == backup) << "the stop copied the damaged store";

    const GameServer server = StartWith();
    const std::vector<std::string>& notices = server.GetStartNotices();
    ASSERT_EQ(notices.size(), 2u) << Join(notices, "\n");
    EXPECT_TRUE(notices[0].starts_with(GetStoreFile().string() + ": is damaged (")) << notices[0];
    EXPECT_EQ(notices[1], "the server starts from its last good copy, " + GetBackupFile().string());
    EXPECT_EQ(CountAccounts(GetStoreFile()), 2);
    EXPECT_EQ(LogIn(server, "device of Bramble", bramble_id)["result_code"].AsString(), "S0000");
}

// A call that runs into a damaged page has found what the next copy would: from then on the server takes no more
// changes, as after such a copy, rather than letting play go on into a file that the next start sets aside.
TEST_F(StoreDamage, ACallThatRunsIntoADamagedPageTakesNoMoreChangesAsACopyThatFoundItWould) {
    const int64_t aster = AddPlayerWithProgress("Aster");
    StartWith();
    const Bytes backup = ReadFile(GetBackupFile()).value();
    std::string said;
    {
        const GameServer server = StartWith();
        testing::internal::CaptureStderr();
        EXPECT_EQ(DownloadCardsAfterDamage(server, aster), "S0001");
        EXPECT_EQ(SignUp(server, "device of Bramble")["result_code"].AsString(), "S0001");
        EXPECT_EQ(LogIn(server, "device of Aster", aster)["result_code"].AsString(), "S0001");
        said = testing::internal::GetCapturedStderr();
    }
    EXPECT_TRUE(Contains(said, "as a call to UserdataDownload found")) << said;
    EXPECT_TRUE(Contains(said, "takes no more changes")) << said;
    EXPECT_TRUE(ReadFile(GetBackupFile()) == backup) << "the stop copied the damaged store";
}

// The judge decides due battles on a thread of its own, between the calls: a page that it finds damaged takes the
// store out of service there, as a call's does, where it was told once per battle and the calls went on writing.
TEST_F(StoreDamage, ADamagedPageThatTheJudgesThreadMeetsFirstTakesNoMoreChangesAsACallThatMetItWould) {
    constexpr int ROOM = 4242;
    constexpr int REGULAR = 11;
    constexpr int BRONZE1_ROW = 7;
    // A Wednesday, in the server's time, on which the week's league is open.
    const DateTime league_open = DateTime::FromParts(2027, 3, 3, 10).value() - AppDataConst::SERVER_TIME_ZONE;
    std::atomic<int64_t> now_ticks = league_open.Ticks();
    const GameServer server({.data_folder = folder.GetPath(),
                             .content_folder = content,
                             .get_utc_now = [&] { return DateTime(now_ticks.load()); },
                             .skip_tutorial = true});
    std::vector<Json> players;
    for (const char* device : {"device of Aster", "device of Bramble"}) players.push_back(SignUp(server, device));
    const auto room_of = [&](const std::vector<Json>& members) {
        Json listed = Json::MakeArray();
        for (size_t i = 0; i < members.size(); ++i)
            listed.Append(Json::MakeObject({{"client_id", 10 + int(i)}, {"user_id", members[i]["user_id"]}}));
        return Json::MakeObject({{"ingame_type", REGULAR}, {"made_by_matching", true}, {"members", listed}});
    };
    server.SetRoomSource([&](int64_t room_id) { return room_id == ROOM ? room_of(players) : Json(); });
    for (size_t i = 0; i < players.size(); ++i) {
        const Json started = Call(server, "IngameStart",
                                  Json::MakeObject({{"user_id", players[i]["user_id"]},
                                                    {"token", players[i]["token"]},
                                                    {"ignore_dl_chk", 1},
                                                    {"ingame_type", REGULAR},
                                                    {"client_id", 10 + int(i)},
                                                    {"room_id", ROOM},
                                                    {"rankstadium_id", BRONZE1_ROW},
                                                    {"setting_param", Json::MakeObject()}}));
        ASSERT_EQ(started["result_code"].AsString(), "S0000") << started.Dump();
    }
    // Players who came after, so that the battle's page is not the one that the next account is written to.
    for (int i = 0; i < 3; ++i) SignUp(server, "device of a later player " + std::to_string(i));
    const Bytes backup = ReadFile(GetBackupFile()).value();
    const Json::List battle =
        SqlDatabase(GetStoreFile(), "").Query("SELECT json FROM player_row WHERE name = 'judged_battle'");
    ASSERT_EQ(battle.size(), 1u);

    testing::internal::CaptureStderr();
    DamageAsADiskFaultWould(GetStoreFile(), battle[0]["json"].AsString());
    // The server's connection keeps the pages that it read lately, where a larger store keeps most on the disk alone:
    // a change of the file's header, as another connection's write makes, has it read them from the disk again.
    SqlDatabase(GetStoreFile(), "").Execute("PRAGMA user_version = 1");
    // The room gone, the battle is due.
    server.SetRoomSource([](int64_t) { return Json(); });
    now_ticks += TimeSpan::FromMinutes(10).Ticks();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string code;
    while (code != "S0001" && std::chrono::steady_clock::now() < deadline) {
        code = SignUp(server, "device of Cedar")["result_code"].AsString();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, "S0001");
    EXPECT_TRUE(Contains(said, "as the judg")) << said;
    EXPECT_FALSE(Contains(said, "can't be decided, and is tried again")) << said;
    EXPECT_TRUE(ReadFile(GetBackupFile()) == backup);
}

// A fault inside a row leaves the pages whole, which their check passes: the row is damage all the same, met by the
// first call that reads it, which names it, and the store takes no more changes, rather than failing that player's
// every call while the others go on writing.
TEST_F(StoreDamage, ARowWhoseTextNoLongerParsesTakesNoMoreChangesAtTheFirstCallThatReadsItAndIsNamed) {
    const int64_t aster = AddPlayerWithProgress("Aster");
    StartWith();
    const Bytes backup = ReadFile(GetBackupFile()).value();
    const int64_t row = SqlDatabase(GetStoreFile(), "")
                            .Query("SELECT id FROM player_row WHERE json LIKE '%' || :held || '%'",
                                   {{":held", std::string(HELD)}})[0]["id"]
                            .AsInt64();
    FlipAsADiskFaultWould(GetStoreFile(), HELD, "\"card_id\":1000;");
    std::string said;
    {
        const GameServer server = StartWith();
        EXPECT_EQ(server.GetStartNotices(), std::vector<std::string>{});
        const Json login = LogIn(server, "device of Aster", aster);
        ASSERT_EQ(login["result_code"].AsString(), "S0000");
        testing::internal::CaptureStderr();
        const Json cards = DownloadCards(server, login);
        EXPECT_EQ(cards["result_code"].AsString(), "S0001");
        EXPECT_EQ(SignUp(server, "device of Bramble")["result_code"].AsString(), "S0001");
        said = testing::internal::GetCapturedStderr();
    }
    EXPECT_TRUE(Contains(said, GetStoreFile().string() + ": is damaged (row " + std::to_string(row) +
                                   " of user_card, of user id " + std::to_string(aster) +
                                   ", holds text that can't be read back as a row), as a call to UserdataDownload "
                                   "found: the server takes no more changes"))
        << said;
    const std::string way_back =
        "its pages hold together, so the next start serves it as it is: to go back to its "
        "last good copy " +
        GetBackupFile().string() + ", which stays as it was, stop the server and put it in place of " +
        GetStoreFile().string();
    EXPECT_TRUE(Contains(said, way_back)) << said;
    EXPECT_TRUE(ReadFile(GetBackupFile()) == backup) << "the stop copied the damaged store";
}

} // namespace
