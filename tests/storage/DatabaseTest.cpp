/*
 * Runs the local database, and the account, settings, text and constant containers that keep their
 * data on disk, against real files in the profile folder. JSON records go through the database
 * manager into tables, and the query functions turn them back into typed rows. Damage is staged by
 * closing the connections, spoiling a file and using it again, because an open connection could go
 * on answering from what it holds. InnerClear() empties the account in memory, so that what
 * LoadDbNetData() finds afterwards must have come from disk.
 */
#include <sys/wait.h>
#include <unistd.h>

#include "base/Files.h"
#include "base/Singleton.h"
#include "storage/AppConfigDataContainer.h"
#include "storage/AppConstantContainer.h"
#include "storage/AppLocalSetting.h"
#include "storage/AppLocalize.h"
#include "storage/AppNetDataContainer.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/ChampionshipRows.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/GeneralRows.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/UserRows.h"
#include "support/TestTables.h"

using namespace AppDbTable;
using namespace AppLocalDbUtil;
namespace fs = std::filesystem;

namespace {

AppLocalDbManager& Db() {
    return AppLocalDbManager::GetInstance();
}

// Text that does not parse throws here, so a slip in a test's JSON cannot pass for a refusal by
// the database.
Json Records(std::string_view text) {
    return Json::Parse(text).value();
}

fs::path InProfile(std::string_view file) {
    return Application::GetProfileFolder() / file;
}

// Linux lists each open descriptor of the process as a link to its file. A handle that closes
// during the walk sets the error code and gives an empty path, so it is left out of the count
// without an exception.
int CountOpenDatabases() {
    int count = 0;
    std::error_code gone;
    for (const fs::path& handle : fs::directory_iterator("/proc/self/fd"))
        count += fs::read_symlink(handle, gone).extension() == ".db";
    return count;
}

TEST(Database, SeedsAreCopiedEncryptedAndAnswer) {
    Db().DownloadMinDbIfNeed();

    // A seed has to bring rows, not just an empty table.
    for (const char* table : AppTableNameDef::SEED_TABLES)
        EXPECT_GT(Db().CountData(table, {}, {}, {}, true), 0) << table;
    EXPECT_THROW(SqlDatabase(InProfile("chara.db"), "").Query("select * from chara"), SqlError);
    EXPECT_EQ(AppLocalize::GetMsg(2046), "Free matches open at level {0}.");
    EXPECT_EQ(AppConstantContainer::GetInstance().GetConstIntValue(AppConstDef::DAY_ORIGIN_HOUR), 4);
}

TEST(Database, AllMasterTablesImportByTheirSchemeThroughThePool) {
    InstallMasterTables();
    ASSERT_EQ(GetMasterLayouts().size(), 44u);

    for (const TableLayout* layout : GetMasterLayouts()) {
        const std::string& table = layout->GetTableName();
        if (table == AppTableNameDef::MASTER_SCHEME) continue;
        // The surplus value has no column in the scheme. It must be dropped without failing the
        // import, and the column count below shows that it did not widen the table.
        ASSERT_TRUE(Db().ImportJsonData(table, Records(R"([{"id": 7, "surplus": 1}])"))) << table;
        EXPECT_EQ(Db().GetConnectionWithOpenIfNotOpend(table, false)->GetColumnNames(table).size(),
                  layout->GetScheme().Members().size());
    }
    // Over forty tables have been imported by now, yet 30 database files are open, so the pool has
    // to close some to open others. The next line must get its answer whether or not its file is
    // still among them.
    EXPECT_EQ(CountOpenDatabases(), 30);
    EXPECT_EQ(Db().CountData(AppTableNameDef::MASTER_SUPPORT_CARD, "id=:id", {}, {{":id", 7}}, true), 1);
}

TEST(Database, ValuesAreCoercedAndDeletedUserRowsHidden) {
    // Before the first import there is no table, and the answer is a null list rather than an
    // empty one.
    EXPECT_FALSE(QueryAll<AppUserItemData>());
    // The first id does not fit in 32 bits, its num is text that has to become 12, and the second
    // row has no num, which reads as 0.
    ASSERT_TRUE(Db().ImportJsonData("user_item", Records(R"([{"id": 5000000000, "num": "12", "delete_flg": 0},
        {"id": 2, "delete_flg": 0}, {"id": 3, "num": "1", "delete_flg": 1}])")));

    EXPECT_EQ(QueryData<AppUserItemData>(5'000'000'000)->num, 12);
    EXPECT_EQ(QueryData<AppUserItemData>(2)->num, 0);
    EXPECT_FALSE(QueryData<AppUserItemData>(3));

    // Row 3 is marked as deleted and row 4 does not exist. The table does, so the list is empty
    // but not null.
    const auto none = QueryDataList<AppUserItemData>("user_item", {3, 4});
    EXPECT_TRUE(none && none.Length() == 0);
}

TEST(Database, ABatchThatFailsHalfwayChangesNothing) {
    PutRows<UserItemRecord>({{.id = 1, .num = 5}});

    ASSERT_TRUE(Db().BeginTransaction("user_data"));
    // The user_item table lies in the file user_data, where a transaction is already running, so a
    // second one is refused.
    EXPECT_FALSE(Db().BeginTransaction("user_item"));
    EXPECT_TRUE(Db().UpdateJsonData("user_item", Records(R"([{"id": 1, "num": 6}])")));
    // Id 1 is taken, so this insert fails and spoils the batch. The delete after it is then
    // refused as well, though the same call succeeds once the transaction is over.
    EXPECT_FALSE(Db().InsertJsonData("user_item", Records(R"([{"id": 1}])"), false));
    EXPECT_FALSE(Db().DeleteJsonData("user_item", Records(R"([{"id": 1}])")));
    // Ending a spoilt batch answers false and rolls it back, which returns num from 6 to 5.
    EXPECT_FALSE(Db().EndTransaction("user_data"));

    EXPECT_EQ(QueryData<AppUserItemData>(1)->num, 5);
    EXPECT_TRUE(Db().DeleteJsonData("user_item", Records(R"([{"id": 1}])")));
    EXPECT_EQ(QueryAll<AppUserItemData>().Length(), 0);
}

TEST(Database, BadRecordsAndNamesAreRefusedAndOnlyAnEmptyListEmpties) {
    PutRows<TipsRecord>({{.id = 1, .title = "Kept"}});

    // In turn: an object in place of a list, no list at all, a record that is no object, one
    // without values, the same id twice, and a column name that is not a plain name. In the fifth,
    // the first record is good by itself but must not stay behind when the second fails.
    for (const char* records :
         {R"({"id": 2})", "null", "[3]", "[{}]", R"([{"id": 2}, {"id": 2}])", R"([{"id": 2, "a) --": 1}])"}) {
        EXPECT_FALSE(Db().ImportJsonData("tips", Records(records))) << records;
        EXPECT_FALSE(Db().InsertJsonData("tips", Records(records), false)) << records;
        EXPECT_FALSE(Db().ImportJsonData("news", Records(records))) << records;
    }
    for (const char* table : {"../tips", "tips; drop table tips", ""}) {
        EXPECT_FALSE(Db().ImportJsonData(table, Records(R"([{"id": 2}])"))) << table;
        EXPECT_FALSE(Db().ReplaceDBFile(table, "bytes")) << table;
    }
    // The refused calls must not have left a file for a table that did not exist before.
    EXPECT_FALSE(Db().IsExistDBFile("news"));
    ASSERT_EQ(QueryAll<AppMasterTipsData>().Length(), 1);
    EXPECT_EQ(QueryData<AppMasterTipsData>(1)->title, "Kept");

    // An empty list is valid input that says the table has no rows, so it clears the table that
    // the malformed lists left alone.
    EXPECT_TRUE(Db().InsertJsonData("tips", Json::MakeArray(), false));
    EXPECT_EQ(QueryAll<AppMasterTipsData>().Length(), 0);
}

TEST(Database, ADateWindowIncludesItsStartButNotItsEnd) {
    // The types differ in the dates they heed: 0 heeds neither, 1 the start, 2 the end and 3 both,
    // while 4 is listed at none of the three times below.
    std::vector<ChampionshipTypeRecord> rows;
    for (int type = 0; type <= 4; ++type)
        rows.push_back({.id = type,
                        .start_end_date_type = type,
                        .start_date = "2030-01-01 00:00:00",
                        .end_date = "2030-02-01 00:00:00"});
    PutRows(rows);

    // Joins the ids in the order of the answer, so the expected text checks that order as well.
    const auto open_at = [](std::string_view now) {
        std::string types;
        for (const auto& row : QueryChampionshipTypeMasterDataList(now)) types += std::to_string(row->id);
        return types;
    };
    EXPECT_EQ(open_at("2029-12-31 23:59:59"), "02");
    EXPECT_EQ(open_at("2030-01-01 00:00:00"), "0123");
    // At the exact end, 2 and 3 are already closed, while 0 and 1 do not look at the end and stay
    // open.
    EXPECT_EQ(open_at("2030-02-01 00:00:00"), "01");
}

TEST(Database, OneBadExpiryLeavesTheOtherMissions) {
    PutRows<MissionRecord>({
        {.id = 1, .end_date = "2030-01-01 00:00:00", .reward_expiration_type = 2, .reward_expiration_val = "1.5"},
        {.id = 2, .end_date = "2030-01-01 00:00:00", .reward_expiration_type = 2, .reward_expiration_val = "soon"},
    });
    // The second value is no number, but reading it must not cost the list either row.
    const auto missions = QueryAll<AppMasterMissionData>();
    ASSERT_EQ(missions.Length(), 2);
    // The value counts days from the end date and may be a fraction: 1.5 days after midnight on 1
    // January is noon on 2 January.
    EXPECT_EQ(missions[0]->GetRewardExpirationDate().ToString(), "2030-01-02 12:00:00");
}

TEST(Database, TextsTellEmptyFromMissingAndConstantsRememberMisses) {
    // Text 1 is there but empty, and text 2 is null. The found flag is what tells a caller the
    // difference.
    PutRows<LocalizeRecord>({{1, ""}, {2, std::nullopt}});
    bool found = false;
    AppLocalize::GetMsg(1, found);
    EXPECT_TRUE(found);
    AppLocalize::GetMsg(2, found);
    EXPECT_FALSE(found);

    AppConstantContainer& constants = AppConstantContainer::GetInstance();
    // Asked for before its row exists, the name is remembered as missing, so the row put in next
    // is not seen until ClearCache().
    EXPECT_EQ(constants.GetConstIntValue("late"), 0);
    PutRows<ConstantRecord>({{1, "late", "1,250.5"}});
    EXPECT_EQ(constants.GetConstStringValue("late"), "");
    constants.ClearCache();
    // The comma only groups digits and is skipped, which gives 1250.5. As that is no whole number,
    // the integer reader answers 0.
    EXPECT_EQ(constants.GetConstFloatValue("late"), 1250.5f);
    EXPECT_EQ(constants.GetConstIntValue("late"), 0);
}

TEST(Database, ATextReadFromADamagedFileComesFromThePackagedOneThatReplacesIt) {
    Db().DownloadMinDbIfNeed();
    Db().CloseAllDB();
    ASSERT_TRUE(WriteFile(InProfile("localize.db"), std::string(4096, 'x')));
    // One call does the whole repair: it meets the damage, has the file renamed and the packaged
    // one put in its place, and still returns the text.
    EXPECT_EQ(AppLocalize::GetMsg(2046), "Free matches open at level {0}.");
    EXPECT_TRUE(fs::exists(InProfile("localize.db.damaged")));
    EXPECT_EQ(Db().TakeSetAsideFiles(), std::vector<std::string>{"localize"});
}

TEST(Account, ASecondProcessFindsAllButTheToken) {
    constexpr auto KEY = AppConfigDataContainer::eConfigKey::Ogcmn_unconfirmed_mission_ids;
    ASSERT_FALSE(Application::GetProfileFolder().empty()); // Both processes have the same.
    // The child has its own copy of the memory, so what it sets in the singletons can reach the
    // parent only through the files it saves.
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        AppNetDataContainer& account = AppNetDataContainer::GetInstance();
        account.SetUserId(9'000'000'001);
        account.SetPlayerId("007");
        account.SetToken("secret");
        // The later date is set first, so GetLastTableDate() has to compare dates and cannot just
        // return the one set last. The still later date of the user table does not count there.
        account.SetTableDate("chara", "2030-02-01 00:00:00");
        account.SetTableDate("tips", "2030-01-01 00:00:00");
        account.SetUserTableDate("user_item", "2030-03-01 00:00:00");
        account.SaveDbNetData();
        AppConfigDataContainer::GetInstance().SetConfig(KEY, "4,5");
        AppConfigDataContainer::GetInstance().SaveDbConfigData();
        AppLocalSetting::CreateInstance();
        AppLocalSetting::SetBgmVolume(33);
        AppLocalSetting::GetInstance().SaveLocalSetting();
        // _exit() skips static destructors and exit handlers, so the explicit saves above must
        // have done the writing. It also keeps the child from going on to run further tests.
        _exit(0); // As a crash would, without tidying up.
    }
    int status = -1;
    // Reading starts only after the child has ended. A status of 0 means that it reached _exit(0)
    // and was not stopped by a signal or a failed call.
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_EQ(status, 0);

    AppNetDataContainer& account = AppNetDataContainer::GetInstance();
    EXPECT_TRUE(account.LoadDbNetData());
    EXPECT_EQ(account.GetUserId(), 9'000'000'001);
    EXPECT_EQ(account.GetPlayerId(), "007");
    EXPECT_EQ(account.GetToken(), "");
    EXPECT_EQ(account.GetLastTableDate(), "2030-02-01 00:00:00");
    EXPECT_EQ(account.GetUserTableDate("user_item"), "2030-03-01 00:00:00");
    AppConfigDataContainer::GetInstance().LoadDbConfigData();
    EXPECT_EQ(AppConfigDataContainer::GetInstance().GetConfig<std::string>(KEY), "4,5");
    AppLocalSetting::CreateInstance();
    EXPECT_EQ(AppLocalSetting::GetBgmVolume(), 33);
}

TEST(Account, EveryDatabaseFileOfTheProfileIsForThePlayerAlone) {
    // One that an earlier version left readable by all is narrowed when it is opened again.
    PutRows<UserItemRecord>({{.id = 1}});
    // The mode is put right when a file is opened, so the connection has to be closed for the
    // change below to be met.
    Db().CloseAllDB();
    fs::permissions(InProfile("user_data.db"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

    AppNetDataContainer& account = AppNetDataContainer::GetInstance();
    account.SetUserId(42);
    account.SaveDbNetData();
    // Opens user_data.db again. The news table and the seeds then add further files, so the loop
    // meets reopened, created and copied ones.
    PutRows<UserItemRecord>({{.id = 2}});
    PutRows<NewsRecord>({{.id = 1}});
    Db().DownloadMinDbIfNeed();

    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(Application::GetProfileFolder())) {
        if (entry.path().extension() != ".db") continue;
        ++files;
        // The mask keeps the nine bits for reading, writing and running; 0600 is reading and
        // writing for the owner alone.
        const auto mode = static_cast<unsigned>(entry.status().permissions() & fs::perms::all);
        EXPECT_EQ(mode, 0600u) << entry.path() << " has the mode " << std::oct << mode;
    }
    // Without this, the loop would also pass on a folder with no databases in it.
    EXPECT_GT(files, 3);
}

TEST(Account, AFailedSaveIsMadeUpFor) {
    AppNetDataContainer& account = AppNetDataContainer::GetInstance();
    account.SetUserId(42);
    ASSERT_TRUE(WriteFile(InProfile("local_data.db"), std::string(4096, 'x')));
    // The file is unusable, so this save fails. The account must go on treating its data as
    // unsaved, or the second save, with no change in between, would have nothing to write.
    account.SaveDbNetData();

    Db().DeleteAllDb();
    account.SaveDbNetData();
    account.InnerClear();
    account.LoadDbNetData();
    EXPECT_EQ(account.GetUserId(), 42);
}

TEST(Account, ClearingTheCacheKeepsThePlayerAndRestoresTheSeeds) {
    PutRows<UserItemRecord>({{.id = 1}});
    PutRows<NewsRecord>({{.id = 1}});
    AppNetDataContainer& account = AppNetDataContainer::GetInstance();
    account.SetUserId(42);
    account.SetTableDate("news", "2030-01-01 00:00:00");
    account.SaveDbNetData();

    // The date of news has to go together with its file, or the table would pass for up to date
    // while its rows are gone.
    Db().CacheClear(true, true);
    account.LoadDbNetData();
    EXPECT_EQ(account.GetUserId(), 42);
    EXPECT_FALSE(account.GetTableDate("news"));
    EXPECT_TRUE(QueryData<AppUserItemData>(1));
    EXPECT_FALSE(Db().IsExistDBFile("news"));
    // Nothing in this test put chara in, so it comes from the seeds.
    EXPECT_TRUE(Db().IsTableExists("chara"));
}

TEST(Account, DamagedFilesAreSetAsideAndWhatSaysTheirTablesAreFreshIsForgotten) {
    // The user_id in this row is what gives the account its 42 back at the first load below.
    PutRows<UserCharaRecord>({{.id = 1, .user_id = 42, .chara_id = 3}});
    Db().DownloadMinDbIfNeed();
    AppNetDataContainer& account = AppNetDataContainer::GetInstance();
    account.SetUserId(42);
    account.SetTableDate("chara", "2030-01-01 00:00:00");
    account.SetUserTableDate("user_chara", "2030-01-01 00:00:00");
    account.SaveDbNetData();
    Db().CloseAllDB();

    // The local file goes first: the account comes back from the player's own rows, and the dates are written anew.
    ASSERT_TRUE(WriteFile(InProfile("local_data.db"), std::string(4096, 'x')));
    account.InnerClear();
    Db().CheckDBFile(AppTableNameDef::LOCAL_NET);
    EXPECT_TRUE(fs::exists(InProfile("local_data.db.damaged")));
    account.LoadDbNetData();
    EXPECT_EQ(account.GetUserId(), 42);
    // Taking the list also empties it, which is why local_data is not in the answer further down.
    EXPECT_EQ(Db().TakeSetAsideFiles(), std::vector<std::string>{"local_data"});

    // A damaged master file is fetched again, and a seed stands in for it meanwhile.
    account.SetTableDate("chara", "2030-01-01 00:00:00");
    account.SaveDbNetData();
    Db().CloseAllDB();
    // Half a file still begins like a good database, so this damage cannot be seen from the first
    // bytes.
    fs::resize_file(InProfile("chara.db"), fs::file_size(InProfile("chara.db")) / 2);
    // The query that meets the damage answers null and sets the table's date back to the epoch.
    // The next query then reads the seed.
    EXPECT_FALSE(QueryAll<AppMasterCharaData>());
    EXPECT_EQ(account.GetTableDate("chara"), AppDataConst::UNIX_EPOCH);
    EXPECT_TRUE(QueryAll<AppMasterCharaData>());

    // The user file takes the player's rows with it, so they are all fetched again.
    Db().CloseAllDB();
    ASSERT_TRUE(WriteFile(InProfile("user_data.db"), std::string(4096, '\0')));
    EXPECT_FALSE(QueryAll<AppUserCharaData>());
    // The dates of the player's tables are removed altogether, not set back to the epoch as for
    // chara.
    EXPECT_TRUE(account.GetUserTableDateDict().empty());
    EXPECT_EQ(account.GetUserId(), 42);
    EXPECT_EQ(Db().TakeSetAsideFiles(), (std::vector<std::string>{"chara", "user_data"}));
    // The dates must be forgotten on disk too, or the lost tables would pass for fresh again after
    // a restart.
    account.InnerClear();
    account.LoadDbNetData();
    EXPECT_EQ(account.GetUserId(), 42);
    EXPECT_TRUE(account.GetUserTableDateDict().empty());
    EXPECT_EQ(account.GetTableDate("chara"), AppDataConst::UNIX_EPOCH);
}

} // namespace
