/*
 * Runs the training and mission calls through Api::Answer on a store and catalog of the fixture's
 * own, as a newly signed-up player. The tests follow one chain: training raises a fighter's level
 * for gold and items, the level clears missions, and a cleared mission then unlocks another
 * fighter or pays a present, depending on its type. The mission calls take the id of the player's
 * own mission row, so the helpers first look that up by type and mission id. Replies are checked
 * by their codes, and the tables are read back to see what was really kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/ClientSettings.h"
#include "base/Enum.h"
#include "base/Files.h"
#include "base/Json.h"
#include "schema/AppDataConst.h"
#include "server/Catalog.h"
#include "server/Store.h"
#include "server/api/Api.h"
#include "support/Roster.h"

namespace {

using AppDataConst::eMissionState;
using AppDataConst::eMissionType;

// Lumi: unlocked by the first mission of a new player's road.
using namespace Roster;
// Kairo at Lv 5 clears the first. The second waits until the first has been entered, and then for
// Lumi to reach Lv 5.
constexpr int FIRST_ENTRY = 12001;
constexpr int SECOND_ENTRY = 12002;
/// Lv 1 to 5, in gold alone.
constexpr int64_t KAIRO_TO_FIVE = 220 + 480 + 780 + 1120;

/// The server's calls on its own store and the game's content, as a player signed in to a new account.
class FighterApi : public testing::Test {
protected:
    FighterApi()
        : store(folder.GetPath() / "server.db"),
          catalog(GetInstallFolder() / "content", folder.GetPath(), store, NOW, {}) {
        SignUp("device-1");
    }

    /// Signs in to a new account of that device, which is in the tutorial, before its tag select.
    void SignUp(const std::string& uuid) {
        const Json login = Call("Login", {{"uuid", uuid}, {"login_type", 2}}, false);
        user_id = login["user_id"].AsInt64();
        token = login["token"].AsString();
    }

    // Adds the id and token the fixture holds at that moment, so a test that changes either field
    // changes the calls after it. Login goes out without them, as it is what supplies them.
    Json Call(std::string_view api, Json::Map params, bool signed_in = true) {
        if (signed_in) {
            params.emplace_back("user_id", user_id);
            params.emplace_back("token", token);
            params.emplace_back("ignore_dl_chk", 1);
        }
        return Api::Answer(api, Json::MakeObject(params), store, catalog, NOW);
    }

    Json::List Rows(const std::string& table) { return store.GetRows(user_id, table); }

    // Reads the table anew on each use, so a test has to look again after a call that changes the
    // row. Gives the first match, or nothing where no row matches.
    std::optional<Json> Find(const std::string& table, std::string_view column, const Json& value) {
        for (const Json& row : Rows(table)) {
            if (row[column] == value) return row;
        }
        return std::nullopt;
    }

    int64_t Gold() { return Rows("user_data").at(0)["gold_num"].AsInt64(); }
    // A missing fighter makes value() throw, which fails the test here instead of sending a
    // made-up id to the server.
    int64_t CharaRow(int chara_id) { return Find("user_chara", "chara_id", chara_id).value()["id"].AsInt64(); }
    int64_t KairoRow() { return CharaRow(KAIRO); }
    // Both type and mission id have to match. Gives 0 where the player has no such row.
    int64_t MissionRow(eMissionType type, int mission_id) {
        for (const Json& row : Rows("user_mission")) {
            if (row["mission_type"] == ToInt(type) && row["mission_id"] == mission_id) return row["id"].AsInt64();
        }
        return 0;
    }

    Json Missions(std::vector<int> types) {
        Json list = Json::MakeArray();
        for (const int type : types) list.Append(type);
        return Call("UserMissionList", {{"mission_type_list", list}})["result"]["mission_list"];
    }

    // Sends one id, so the first item of the answer is its result. The tests expect 1 when the
    // entry goes through, 11 while its condition isn't met, 12 when it was entered before, and 91
    // for a mission of another type.
    int Enter(int64_t user_mission_id) {
        const Json entry = Call("UserMissionCharaEntry", {{"user_mission_ids", Json::MakeArray({user_mission_id})}});
        return entry["result"]["mission_chara_entry_list"].Items().at(0)["mission_chara_entry_result"].AsInt32();
    }

    static std::string Code(const Json& reply) { return reply["result_code"].AsString(); }

    static inline const DateTime NOW = DateTime::Parse("2026-06-01 12:00:00").value();

    // Declared before the store, so the folder is destroyed after it and outlives the database
    // file inside.
    TemporaryFolder folder;
    Store store;
    Catalog catalog;
    int64_t user_id = 0;
    std::string token;
};

} // namespace

TEST_F(FighterApi, TrainingChargesTheClientsPriceAndClearsTheEntryMissionThatUnlocksTheNextFighter) {
    EXPECT_FALSE(Find("user_chara", "chara_id", LUMI)) << "a new player meets Lumi through a mission";
    ASSERT_TRUE(Find("user_chara", "chara_id", KAIRO));
    const int64_t first = MissionRow(eMissionType::CharaEntry, FIRST_ENTRY);
    ASSERT_NE(first, 0) << "the missions start with the account";

    const int64_t gold = Gold();
    // `level` is the number of levels to gain, not the level to reach: 4 takes Kairo from Lv 1 to
    // Lv 5, for 220 + 480 + 780 + 1120 = 2600 gold.
    const Json reply = Call("UserCharaUpgrade", {{"user_chara_id", KairoRow()}, {"level", 4}});
    ASSERT_EQ(Code(reply), "S0000");
    EXPECT_EQ(Gold(), gold - KAIRO_TO_FIVE);
    const Json kairo = Find("user_chara", "chara_id", KAIRO).value();
    EXPECT_EQ(kairo["level"], 5);
    EXPECT_EQ(kairo["exp"], 0);
    // The reply lists the rows that training changed, and the mission's row has to be among them,
    // wherever it stands in the list.
    bool told_of_the_mission = false;
    for (const Json& change : reply["result"]["op_logs"].Items()) {
        const Json::List& parts = change.Items(); // operation, table, row
        told_of_the_mission |= parts[1].AsString() == "user_mission" && parts[2]["id"].AsInt64() == first;
    }
    EXPECT_TRUE(told_of_the_mission);

    // Without this flag the test would pass if the mission were missing from the list, as the
    // checks in the loop would then not run.
    bool listed = false;
    const Json entries = Missions({ToInt(eMissionType::CharaEntry)});
    for (const Json& mission : entries.Items()) {
        if (mission["user_mission_id"].AsInt64() != first) continue;
        listed = true;
        EXPECT_EQ(mission["mission_state"], ToInt(eMissionState::Cleared));
        // Progress is the level reached, 5, not the 4 levels gained.
        EXPECT_EQ(mission["mission_progress"], 5);
    }
    EXPECT_TRUE(listed);

    // The order of these entries matters: the second mission is tried before and after the first
    // is entered, and gives 11 both times for a different reason.
    const int64_t second = MissionRow(eMissionType::CharaEntry, SECOND_ENTRY);
    EXPECT_EQ(Enter(second), 11) << "waits for the first";
    EXPECT_EQ(Enter(first), 1);
    const Json lumi = Find("user_chara", "chara_id", LUMI).value();
    EXPECT_EQ(lumi["level"], 1);
    EXPECT_EQ(Enter(first), 12);
    EXPECT_EQ(Enter(second), 11) << "Lumi is at Lv 1 of 5";
    EXPECT_EQ(Enter(MissionRow(eMissionType::Character, 20001)), 91);
}

TEST_F(FighterApi, EachStartingTagHasARoadOfItsOwnWhoseFirstMissionUnlocksLumi) {
    struct Road {
        int tag;
        int first_fighter; ///< Whose level clears the road's first mission.
        std::vector<int> missions;
    };
    // The account begins on the first road, which the tag select then replaces. The third tag brings Pixa along.
    const Road roads[] = {{1, KAIRO, {12001, 12002}}, {2, BOLDER, {12101, 12102}}, {3, PIXA, {12201}}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.tag);
        // A device of its own for each road, so no training or entry from the round before carries
        // over.
        SignUp("device-tag-" + std::to_string(road.tag));
        ASSERT_EQ(Code(Call("UserTutorialCharaEntryRoot", {{"chara_entry_root_type", road.tag}})), "S0000");

        std::vector<int> listed;
        const Json missions = Missions({ToInt(eMissionType::CharaEntry)});
        for (const Json& mission : missions.Items()) listed.push_back(mission["mission_id"].AsInt32());
        // Sorted because the order isn't under test. Comparing whole lists then catches a mission
        // listed twice as well as one missing or from another road.
        std::ranges::sort(listed);
        EXPECT_EQ(listed, road.missions) << "the tag's own road, each mission once";
        std::vector<int> kept;
        // The table is checked besides the reply, as a list that merely left out the old road's
        // rows would look right.
        for (const Json& row : Rows("user_mission")) {
            if (row["mission_type"] == ToInt(eMissionType::CharaEntry)) kept.push_back(row["mission_id"].AsInt32());
        }
        std::ranges::sort(kept);
        EXPECT_EQ(kept, road.missions) << "no row of another road is left";

        ASSERT_EQ(Code(Call("UserCharaUpgrade", {{"user_chara_id", CharaRow(road.first_fighter)}, {"level", 4}})),
                  "S0000");
        EXPECT_EQ(Enter(MissionRow(eMissionType::CharaEntry, road.missions[0])), 1);
        EXPECT_TRUE(Find("user_chara", "chara_id", LUMI));
    }
}

TEST_F(FighterApi, AFightersMissionPaysItsPresentOnceAndOthersAreNotItsToPay) {
    ASSERT_EQ(Code(Call("UserCharaUpgrade", {{"user_chara_id", KairoRow()}, {"level", 4}})), "S0000");
    // A player without the item may have no row for it, which counts as 0, so the difference below
    // holds either way.
    const auto sparks = [&] {
        const std::optional<Json> row = Find("user_item", "item_id", 4001);
        return row ? (*row)["num"].AsInt64() : 0;
    };
    const int64_t sparks_before = sparks();
    const int64_t lv5 = MissionRow(eMissionType::Character, 20001);
    const int64_t lv10 = MissionRow(eMissionType::Character, 20002);
    const int64_t entry = MissionRow(eMissionType::CharaEntry, FIRST_ENTRY);
    // Results come in the order of the ids. At Lv 5, lv5 is paid (1), lv10 isn't cleared yet (94),
    // the entry mission isn't paid by this call (93), lv5 again was paid a moment ago in the same
    // request (95), and 999999 is no row of the player's (93).
    const Json reply =
        Call("UserMissionRewardReceive", {{"user_mission_ids", Json::MakeArray({lv5, lv10, entry, lv5, 999999})}});
    ASSERT_EQ(Code(reply), "S0000");
    std::vector<int> results;
    for (const Json& result : reply["result"]["receive_list"].Items()) {
        results.push_back(result["mission_receive_result"].AsInt32());
    }
    EXPECT_EQ(results, (std::vector<int>{1, 94, 93, 95, 93}));
    // Paying the repeated id a second time would make this 6.
    EXPECT_EQ(sparks(), sparks_before + 3) << "three small sparks";
}

TEST_F(FighterApi, ARefusedTrainingChangesNoRow) {
    struct Case {
        const char* what;
        Json::Map params;
        const char* code;
    };
    const int64_t kairo = KairoRow();
    // From Lv 1, 30 levels would end at 31 and are refused for the cap, while 29 end at 30 and are
    // refused only for the price. The distinct codes show which check stopped each call.
    const std::vector<Case> cases = {
        {"no levels", {{"user_chara_id", kairo}, {"level", 0}}, "E1073"},
        {"past the cap", {{"user_chara_id", kairo}, {"level", 30}}, "E1073"},
        {"levels as text", {{"user_chara_id", kairo}, {"level", "4"}}, "E0001"},
        {"no levels at all", {{"user_chara_id", kairo}}, "E0001"},
        {"someone else's fighter", {{"user_chara_id", kairo + 1000}, {"level", 1}}, "E1072"},
        {"more than the gold", {{"user_chara_id", kairo}, {"level", 29}}, "E1071"},
        {"without the sparks", {{"user_chara_id", kairo}, {"level", 9}}, "E1077"}, // 15 small sparks
    };
    // Taken once and compared after the last call, so a difference shows that some case changed a
    // row, but not which.
    const Json::List before = Rows("user_chara");
    const int64_t gold = Gold();
    for (const Case& each : cases) {
        EXPECT_EQ(Code(Call("UserCharaUpgrade", each.params)), each.code) << each.what;
    }
    // Comes last, since calls made after it would carry this token too. Rows and Gold still work,
    // as they read the store without signing in.
    token = "stale";
    EXPECT_NE(Code(Call("UserCharaUpgrade", {{"user_chara_id", kairo}, {"level", 1}})), "S0000");
    EXPECT_EQ(Rows("user_chara"), before);
    EXPECT_EQ(Gold(), gold);
}

// Covers a number in place of the list and a list that holds text. Either is answered with one
// code for the whole call, not with a result for each id.
TEST_F(FighterApi, MissionIdsThatAreNotAListAreRefusedWhole) {
    for (const char* api : {"UserMissionRewardReceive", "UserMissionCharaEntry"}) {
        EXPECT_EQ(Code(Call(api, {{"user_mission_ids", 5}})), "E0001") << api;
        EXPECT_EQ(Code(Call(api, {{"user_mission_ids", Json::MakeArray({Json("x")})}})), "E0001") << api;
    }
    EXPECT_EQ(Code(Call("UserMissionList", {{"mission_type_list", "2"}})), "E0001");
}
