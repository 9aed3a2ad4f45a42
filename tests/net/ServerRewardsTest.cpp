// The server's missions and present box, called as the client calls them: what each answers, and that a refused call
// changes nothing.

#include <gtest/gtest.h>

#include "base/Enum.h"
#include "base/Files.h"
#include "schema/AppDataConst.h"
#include "schema/AppTableNameDef.h"
#include "server/Catalog.h"
#include "server/Store.h"
#include "server/api/Api.h"
#include "support/DrivenTest.h"

namespace {

using namespace AppDataConst;
using namespace AppTableNameDef;

constexpr int DAY_MISSION = 1001;  // Come to the arena once.
constexpr int NAME_MISSION = 1003; // Not counted by these calls.
// Only its presence is checked, so it has to be open at the fixture's starting time.
constexpr int LIMITED_MISSION = 4001;
constexpr int WEEKLY_PRESENTS_MISSION = 3002; // Open two presents this week: twenty gems.

// Calls go straight to Api::Answer with the fixture's own store, catalog and time, with no running
// server, so time moves only when a test changes now. Each test gets a fresh folder, database and
// first account and shares nothing with the others.
class ServerRewardsTest : public testing::Test {
protected:
    // The login in the body needs the store, the catalog and now, which are all built by then
    // because player is assigned here and not in the initialiser list.
    ServerRewardsTest() : store(folder.GetPath() / "server.db"), catalog(Content(), folder.GetPath(), store, now, {}) {
        player = LogIn("first-device");
    }

    static std::filesystem::path Content() { return GetInstallFolder() / "content"; }

    struct Account {
        int64_t user_id = 0;
        std::string token;
    };

    // A uuid not used before gives an account of its own, which is how tests get a second player
    // whose rows must stay out of the first one's reach.
    Account LogIn(const std::string& uuid) {
        const Json reply = Api::Answer(
            "Login", Json::MakeObject({{"uuid", uuid}, {"login_type", ToInt(eLoginType::New)}}), store, catalog, now);
        return {reply["user_id"].AsInt64(), reply["token"].AsString()};
    }

    // The parameters are taken by value because the account's credentials are appended to them.
    // Passing another Account makes the same call as somebody else, or with a token that does not
    // match.
    Json Call(std::string_view api, Json::Map params, const Account& as) {
        params.emplace_back("user_id", as.user_id);
        params.emplace_back("token", as.token);
        params.emplace_back("ignore_dl_chk", 1);
        return Api::Answer(api, Json::MakeObject(std::move(params)), store, catalog, now);
    }
    Json Call(std::string_view api, Json::Map params) { return Call(api, std::move(params), player); }

    // Reads the store directly, so a test sees what was really saved and not only what a reply
    // claimed. The list is a copy and can be kept as a snapshot to compare with later.
    Json::List Rows(const std::string& table, const Account& of) { return store.GetRows(of.user_id, table); }
    Json::List Rows(const std::string& table) { return Rows(table, player); }

    // Looks a row up by its mission_id, the number in the constants above. The receive calls take
    // the row's own id instead, so tests read that from the row returned here. A mission the
    // account does not have gives a null Json.
    Json Mission(int mission_id) {
        for (const Json& row : Rows(USER_MISSION)) {
            if (row["mission_id"].AsInt32() == mission_id) return row;
        }
        return Json();
    }

    int Gold() { return Rows(USER_DATA).at(0)["gold_num"].AsInt32(); }

    // Changes one field of a copy of the whole row and saves that, so the account's other values
    // stay as they were.
    void SetGold(int64_t gold) {
        Json data = Rows(USER_DATA).at(0);
        data.Set("gold_num", gold);
        store.Transact([&] { store.SaveRow(data); });
    }

    /// What a mission or present call answered, one result for each id.
    static std::vector<int> Results(const Json& reply, std::string_view key) {
        // The results keep the order of the reply, so a test can match each one to the id it sent
        // by position. The key differs: mission_receive_result for missions, receive_result for
        // presents.
        std::vector<int> results;
        for (const Json& item : reply["result"]["receive_list"].Items()) results.push_back(item[key].AsInt32());
        return results;
    }

    // The order of these members matters: the store opens a file in the folder, and the catalog is
    // built from the folder, the store and now. Destruction runs the other way, so the store is
    // gone before its folder is.
    TemporaryFolder folder;
    DateTime now = DateTime::Parse("2027-03-03 12:00:00").value();
    Store store;
    Catalog catalog;
    Account player;
};

TEST_F(ServerRewardsTest, ANewAccountHasEveryOpenMissionAndTheWelcomePresents) {
    // Logging in does not count the day by itself; the login bonus call below does.
    EXPECT_EQ(Mission(DAY_MISSION)["mission_state"].AsInt32(), ToInt(eMissionState::NotCleared));
    EXPECT_FALSE(Mission(LIMITED_MISSION).IsNull());
    EXPECT_EQ(Rows(USER_PRESENT).size(), catalog.GetRows(MASTER_PRESENT_REG).size());

    // The day's first login bonus counts the day, and its second neither the day nor the presents again.
    for (int call = 0; call < 2; ++call)
        ASSERT_EQ(Call("UserLogboRewardReceive", {})["result_code"].AsString(), "S0000");
    EXPECT_EQ(Mission(DAY_MISSION)["mission_state"].AsInt32(), ToInt(eMissionState::Cleared));
    EXPECT_EQ(Rows(USER_PRESENT).size(), catalog.GetRows(MASTER_PRESENT_REG).size());

    const Json list = Call("UserMissionList", {{"mission_type_list", Json::MakeArray({ToInt(eMissionType::Main)})}});
    const auto& missions = list["result"]["mission_list"].Items();
    ASSERT_FALSE(missions.empty());
    for (const Json& mission : missions) EXPECT_EQ(mission["mission_type"].AsInt32(), ToInt(eMissionType::Main));
    const auto day =
        std::ranges::find(missions, DAY_MISSION, [](const Json& row) { return row["mission_id"].AsInt32(); });
    ASSERT_NE(day, missions.end());
    // Still 1 after two bonus calls, as the second came on the same day.
    EXPECT_EQ((*day)["mission_progress"].AsInt32(), 1);
}

TEST_F(ServerRewardsTest, ACollectedRewardIsGivenOnceAndRefusalsSayWhy) {
    Call("UserLogboRewardReceive", {});
    const Account other = LogIn("second-device");
    const int64_t cleared = Mission(DAY_MISSION)["id"].AsInt64();
    const int64_t open = Mission(NAME_MISSION)["id"].AsInt64();
    // A row that does exist but belongs to the other account: asking for it has to look the same
    // as asking for one that does not exist.
    const int64_t theirs = Rows(USER_MISSION, other).at(0)["id"].AsInt64();
    const int gold = Gold();

    // One call mixes four cases, and each id gets its own result instead of the whole call
    // failing. The cleared id is sent twice: the first is paid and the second finds it already
    // received, so the gold below rises by 1000 and not 2000.
    const Json reply =
        Call("UserMissionRewardReceive", {{"user_mission_ids", Json::MakeArray({theirs, open, cleared, cleared})}});
    using enum eMissionReceiveResult;
    EXPECT_EQ(Results(reply, "mission_receive_result"),
              (std::vector{ToInt(UserMissionIdNotFound), ToInt(UserMissionIdNotCleared), ToInt(Success),
                           ToInt(UserMissionIdReceivesAlready)}));
    EXPECT_EQ(Gold(), gold + 1000);
    EXPECT_EQ(Mission(DAY_MISSION)["mission_state"].AsInt32(), ToInt(eMissionState::ReceivesAlready));
}

TEST_F(ServerRewardsTest, ARewardPastTheCapGoesToTheBoxAndAFullBoxTakesNothing) {
    Call("UserLogboRewardReceive", {});
    // Ten below the cap, so the mission's 1000 gold would pass it by 990.
    SetGold(RETAIN_LIMIT_GOLD - 10);
    const size_t presents = Rows(USER_PRESENT).size();
    const int64_t cleared = Mission(DAY_MISSION)["id"].AsInt64();

    // A full box first: nothing changes.
    store.Transact([&] {
        // Tops the box up to exactly its limit, counting the presents the account already had.
        for (size_t i = presents; i < RETAIN_LIMIT_PRESENT; ++i)
            store.AddRow(player.user_id, USER_PRESENT, Json::MakeObject({{"item_kind", 3}, {"item_amount", 1}}));
    });
    Json reply = Call("UserMissionRewardReceive", {{"user_mission_ids", Json::MakeArray({cleared})}});
    EXPECT_EQ(Results(reply, "mission_receive_result"), std::vector{ToInt(eMissionReceiveResult::Over)});
    // The mission stays cleared after the refusal, so the same id can be collected again further
    // down.
    EXPECT_EQ(Mission(DAY_MISSION)["mission_state"].AsInt32(), ToInt(eMissionState::Cleared));

    // With room in the box the reward waits there.
    const Json last = Rows(USER_PRESENT).back();
    // Frees a single place, which the reward then takes, bringing the box back to its limit.
    store.Transact([&] { store.RemoveRow(last["id"].AsInt64()); });
    reply = Call("UserMissionRewardReceive", {{"user_mission_ids", Json::MakeArray({cleared})}});
    EXPECT_EQ(Results(reply, "mission_receive_result"),
              std::vector{ToInt(eMissionReceiveResult::SuccessReceiveAsPresent)});
    // The reward is not split: the ten gold that would still fit are not paid out, and the present
    // holds the full 1000.
    EXPECT_EQ(Gold(), RETAIN_LIMIT_GOLD - 10);
    EXPECT_EQ(Rows(USER_PRESENT).size(), RETAIN_LIMIT_PRESENT);
    EXPECT_EQ(Rows(USER_PRESENT).back()["item_amount"].AsInt32(), 1000);
}

TEST_F(ServerRewardsTest, APresentIsGivenOnceAnExpiredOneGoesAndOneTooManyStays) {
    const Json::List presents = Rows(USER_PRESENT);
    const auto with_message = [&](std::string_view start) {
        const auto found = std::ranges::find_if(
            presents, [&](const Json& present) { return present["message"].AsString().starts_with(start); });
        // Zero stands for no such present, and the assertions below stop the test on it before the
        // id is used.
        return found == presents.end() ? int64_t{0} : (*found)["id"].AsInt64();
    };
    const int64_t gold_present = with_message("Gold to train");
    const int64_t soon_present = with_message("Collect it soon");
    ASSERT_NE(gold_present, 0);
    ASSERT_NE(soon_present, 0);
    const Account other = LogIn("second-device");
    const int64_t theirs = Rows(USER_PRESENT, other).at(0)["id"].AsInt64();
    const int gold = Gold();

    Json reply = Call("UserPresentReceive", {{"user_present_id", gold_present}});
    EXPECT_EQ(reply["result"]["receive_result"].AsInt32(), ToInt(eReceiveResult::Success));
    EXPECT_EQ(reply["result"]["user_present_id"].AsInt64(), gold_present);
    EXPECT_EQ(Gold(), gold + 5000);

    // Both ids read as not found, one because it is another account's and the other because a
    // collected present's row is gone. A collected mission keeps its row and can therefore answer
    // that it was already received.
    reply = Call("UserPresentCollectivelyReceive", {{"user_present_ids", Json::MakeArray({theirs, gold_present})}});
    using enum eReceiveResult;
    EXPECT_EQ(Results(reply, "receive_result"),
              (std::vector{ToInt(UserPresentIdNotFound), ToInt(UserPresentIdNotFound)}));
    // The first player's starting count serves for the other account too, since both begin with
    // the same welcome presents.
    EXPECT_EQ(Rows(USER_PRESENT, other).size(), presents.size());

    // Past the holding limit the present stays; two days on, it has expired and goes.
    SetGold(RETAIN_LIMIT_GOLD);
    reply = Call("UserPresentReceive", {{"user_present_id", soon_present}});
    EXPECT_EQ(reply["result"]["receive_result"].AsInt32(), ToInt(Over));
    // One fewer for the gold present collected earlier; the refused one is still there.
    EXPECT_EQ(Rows(USER_PRESENT).size(), presents.size() - 1);
    now = now + TimeSpan::FromDays(2);
    reply = Call("UserPresentReceive", {{"user_present_id", soon_present}});
    // The gold is still at the cap, yet the answer is Expired and not Over, so expiry takes
    // precedence over the holding limit.
    EXPECT_EQ(reply["result"]["receive_result"].AsInt32(), ToInt(Expired));
    EXPECT_EQ(Rows(USER_PRESENT).size(), presents.size() - 2);
}

TEST_F(ServerRewardsTest, AWeeklyRewardNotCollectedWhenItsWeekEndsWaitsInTheBoxAndTheMissionStartsAgain) {
    const auto presents_titled = [&](std::string_view title) {
        Json::List found = Rows(USER_PRESENT);
        std::erase_if(found, [&](const Json& present) { return present["title"].AsString() != title; });
        return found;
    };
    // Adding the rows straight to the store opens nothing; the mission counts the receive calls.
    // The id is set inside the transaction and used after it, so the call finds a saved row.
    const auto open_two_presents = [&] {
        for (int i = 0; i < 2; ++i) {
            int64_t id = 0;
            store.Transact([&] {
                id = store.AddRow(player.user_id, USER_PRESENT,
                                  Json::MakeObject({{"item_kind", ToInt(eItemKind::Gold)}, {"item_amount", 1}}));
            });
            Call("UserPresentReceive", {{"user_present_id", id}});
        }
    };
    open_two_presents();
    ASSERT_EQ(Mission(WEEKLY_PRESENTS_MISSION)["mission_state"].AsInt32(), ToInt(eMissionState::Cleared));

    // A week on, the first call of the new week starts it again and boxes its reward, once.
    now = now + TimeSpan::FromDays(7);
    // The second call in the same new week must not box the reward again, which the single boxed
    // present below confirms.
    for (int call = 0; call < 2; ++call)
        Call("UserMissionList", {{"mission_type_list", Json::MakeArray({ToInt(eMissionType::Weekly)})}});
    EXPECT_EQ(Mission(WEEKLY_PRESENTS_MISSION)["mission_state"].AsInt32(), ToInt(eMissionState::NotCleared));
    const Json::List boxed = presents_titled("Weekly mission");
    ASSERT_EQ(boxed.size(), 1u);
    EXPECT_EQ(boxed[0]["message"].AsString(), "Weekly mission not collected: Open 2 presents this week.");
    EXPECT_EQ(boxed[0]["item_kind"].AsInt32(), ToInt(eItemKind::FreeGem));
    EXPECT_EQ(boxed[0]["item_amount"].AsInt32(), 20);
    EXPECT_EQ(boxed[0]["expiration_type"].AsInt32(), ToInt(eExpirationType::None));

    // Collected in its week, it leaves nothing more behind at the next.
    open_two_presents();
    const int64_t cleared = Mission(WEEKLY_PRESENTS_MISSION)["id"].AsInt64();
    const Json reply = Call("UserMissionRewardReceive", {{"user_mission_ids", Json::MakeArray({cleared})}});
    ASSERT_EQ(Results(reply, "mission_receive_result"), std::vector{ToInt(eMissionReceiveResult::Success)});
    now = now + TimeSpan::FromDays(7);
    Call("UserMissionList", {{"mission_type_list", Json::MakeArray({ToInt(eMissionType::Weekly)})}});
    EXPECT_EQ(Mission(WEEKLY_PRESENTS_MISSION)["mission_state"].AsInt32(), ToInt(eMissionState::NotCleared));
    // Compares whole rows: the present from the first week is unchanged and no second one has
    // joined it.
    EXPECT_EQ(presents_titled("Weekly mission"), boxed);
}

TEST_F(ServerRewardsTest, BadCallsAreRefusedAndChangeNothing) {
    Call("UserLogboRewardReceive", {});
    const int64_t cleared = Mission(DAY_MISSION)["id"].AsInt64();
    // The id itself is good, and repeats are accepted in shorter lists, so only the length of 51
    // can get the mission call refused.
    std::vector<Json> too_many(51, Json(cleared));
    struct Case {
        std::string_view api;
        Json::Map params;
        std::string code;
    };
    // Covers a missing list, a value that is not a list, an unknown mission type, an empty list,
    // one that is too long, and ids given as text instead of numbers.
    const Case cases[] = {
        {"UserMissionList", {}, "E0001"},
        {"UserMissionList", {{"mission_type_list", "1"}}, "E0001"},
        {"UserMissionList", {{"mission_type_list", Json::MakeArray({99})}}, "E0001"},
        {"UserMissionRewardReceive", {{"user_mission_ids", Json::MakeArray()}}, "E0001"},
        {"UserMissionRewardReceive", {{"user_mission_ids", Json::MakeArray(too_many)}}, "E0001"},
        {"UserMissionRewardReceive", {{"user_mission_ids", Json::MakeArray({"1"})}}, "E0001"},
        {"UserPresentReceive", {{"user_present_id", "1"}}, "E0001"},
        {"UserPresentCollectivelyReceive", {{"user_present_ids", Json::MakeArray(too_many)}}, "E0001"},
    };
    // Taken while the day mission is cleared but not collected, so a refused call that still paid
    // out would show as a changed row at the end.
    const Json::List missions = Rows(USER_MISSION);
    for (const Case& each : cases) {
        EXPECT_EQ(Call(each.api, each.params)["result_code"].AsString(), each.code) << each.api;
    }
    // A wrong token, even with a good list.
    Account stranger = player;
    // The user id stays the real one, so the token alone is what makes this call fail.
    stranger.token = "not-the-token";
    EXPECT_NE(
        Call("UserMissionRewardReceive", {{"user_mission_ids", Json::MakeArray({cleared})}}, stranger)["result_code"]
            .AsString(),
        "S0000");
    EXPECT_EQ(Rows(USER_MISSION), missions);
}

TEST_F(ServerRewardsTest, ANameIsTakenOnlyWithinItsRulesAndClearsTheNameMission) {
    const Json mission = Mission(NAME_MISSION);
    struct Case {
        std::string name;
        std::string code;
    };
    // A letter with a combining mark counts as one of the ten.
    const Case refused[] = {{"", "E1221"},          {"ElevenChars", "E1221"}, {" Kestrel", "E1221"},
                            {"Kes\ttrel", "E1221"}, {"admin", "E1223"},       {"The Admin", "E1223"}};
    // The codes tell two kinds of refusal apart: E1221 for a name that is empty, eleven letters
    // long, starts with a space or holds a tab, and E1223 for a reserved word, found in any case
    // and inside a longer name.
    for (const Case& each : refused) {
        EXPECT_EQ(Call("UserPlayerNameEdit", {{"player_name", each.name}})["result_code"].AsString(), each.code)
            << each.name;
    }
    // A number in place of text is a malformed call, not a bad name, and gets the general code.
    EXPECT_EQ(Call("UserPlayerNameEdit", {{"player_name", 1}})["result_code"].AsString(), "E0001");
    EXPECT_EQ(Mission(NAME_MISSION), mission);

    // This name is ten code points and thirteen bytes in UTF-8, but nine characters once the
    // accent is counted with its letter. A space inside the name is allowed, unlike one at its
    // start.
    EXPECT_EQ(Call("UserPlayerNameEdit", {{"player_name", "Ke\u0301strel \u3042"}})["result_code"].AsString(), "S0000");
    // The name is stored just as it was sent, with the accent still a separate code point.
    EXPECT_EQ(Rows(USER_DATA).at(0)["player_name"].AsString(), "Ke\u0301strel \u3042");
    EXPECT_EQ(Mission(NAME_MISSION)["mission_state"].AsInt32(), ToInt(eMissionState::Cleared));
}

} // namespace
