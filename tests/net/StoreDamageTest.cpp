// A store damaged as a disk's fault damages a file, in place and with nothing in its status to tell: a start finds it
// before anything writes to it and goes on from the last sound copy, and a copy while the server runs finds it before
// it copies it, after which the server takes no change that the next start would throw away.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Text.h"
#include "net/HttpTest.h"
#include "net/ServerFiles.h"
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

// Where the store fails its check, the backup that its record vouched for is checked before the start goes on from it.
TEST_F(StoreDamage, AStoreAndItsBackupDamagedAfterACleanStopAreBothSaidAndSetAside) {
    AddPlayerWithProgress("Aster");
    StartWith();
    DamageAsADiskFaultWould(GetStoreFile(), HELD);
    DamageAsADiskFaultWould(GetBackupFile(), HELD);

    const GameServer server = StartWith();
    const std::vector<std::string>& notices = server.GetStartNotices();
    ASSERT_EQ(notices.size(), 2u) << Join(notices, "\n");
    EXPECT_TRUE(notices[0].starts_with(GetStoreFile().string() + ": is damaged (")) << notices[0];
    EXPECT_TRUE(notices[1].starts_with(GetBackupFile().string() + ": is damaged too (")) << notices[1];
    EXPECT_TRUE(fs::exists(GetStoreFile().string() + ".damaged"));
    EXPECT_TRUE(fs::exists(GetBackupFile().string() + ".damaged"));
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
        const Json login = LogIn(server, "device of Aster", aster);
        ASSERT_EQ(login["result_code"].AsString(), "S0000");
        testing::internal::CaptureStderr();
        DamageAsADiskFaultWould(GetStoreFile(), HELD);
        const Json cards = Call(
            server, "UserdataDownload",
            Json::MakeObject({{"user_id", login["user_id"]}, {"token", login["token"]}, {"table_name", "user_card"}}));
        EXPECT_EQ(cards["result_code"].AsString(), "S0001");
        EXPECT_EQ(SignUp(server, "device of Bramble")["result_code"].AsString(), "S0001");
        EXPECT_EQ(LogIn(server, "device of Aster", aster)["result_code"].AsString(), "S0001");
        said = testing::internal::GetCapturedStderr();
    }
    EXPECT_TRUE(Contains(said, "as a call to UserdataDownload found")) << said;
    EXPECT_TRUE(Contains(said, "takes no more changes")) << said;
    EXPECT_TRUE(ReadFile(GetBackupFile()) == backup) << "the stop copied the damaged store";
}

} // namespace
