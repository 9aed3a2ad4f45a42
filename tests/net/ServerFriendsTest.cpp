// The server's friend lists, follows, profiles and titles, called as the client calls them: what each answers, and that
// a refused call changes nothing.

#include <gtest/gtest.h>

#include "base/Enum.h"
#include "base/Files.h"
#include "schema/AppDataConst.h"
#include "schema/AppTableNameDef.h"
#include "server/Catalog.h"
#include "server/Store.h"
#include "server/api/Api.h"
#include "server/api/Call.h"
#include "server/api/Player.h"
#include "server/api/Winnings.h"
#include "support/DrivenTest.h"

namespace {

using namespace AppDataConst;
using namespace AppTableNameDef;

// Requests go straight to Api::Answer, with no network between. Google Test builds a new fixture
// for each test, so every test starts from its own temporary folder, its own store and two freshly
// logged-in accounts, and nothing one test saves reaches another.
class ServerFriendsTest : public testing::Test {
protected:
    ServerFriendsTest() : store(folder.GetPath() / "server.db"), catalog(Content(), folder.GetPath(), store, now, {}) {
        first = LogIn("first-device");
        second = LogIn("second-device");
    }

    static std::filesystem::path Content() { return GetInstallFolder() / "content"; }

    struct Account {
        int64_t user_id = 0;
        std::string token;
        std::string player_id;
    };

    // The login reply carries its fields at the top level, not under "result" as the other calls
    // here do. The uuid is the device's name, which TransitInfo later looks up by itself.
    Account LogIn(const std::string& uuid) {
        const Json reply = Api::Answer(
            "Login", Json::MakeObject({{"uuid", uuid}, {"login_type", ToInt(eLoginType::New)}}), store, catalog, now);
        return {reply["user_id"].AsInt64(), reply["token"].AsString(), reply["player_id"].AsString()};
    }

    // Takes params by value so the account's credentials can be appended to the caller's list.
    // They come from the account passed in, so a test can send a wrong token by building an
    // Account by hand.
    Json Call(std::string_view api, Json::Map params, const Account& as) {
        params.emplace_back("user_id", as.user_id);
        params.emplace_back("token", as.token);
        params.emplace_back("ignore_dl_chk", 1);
        return Api::Answer(api, Json::MakeObject(std::move(params)), store, catalog, now);
    }

    static std::string Code(const Json& reply) { return reply["result_code"].AsString(); }

    Json Follow(const Account& who, const Account& whom) {
        return Call("FriendRequest", {{"follow_player_id", whom.player_id}}, who);
    }

    // Gives only the "result" part, so a test that needs the result code must use Call. The type
    // picks which lists come back: Follower leaves out "follow_list", while the default, Mutual,
    // includes it.
    Json Lists(const Account& of, eFollowType type = eFollowType::Mutual) {
        return Call("FriendList", {{"follow_type", ToInt(type)}}, of)["result"];
    }

    static std::vector<std::string> PlayerIds(const Json& list) {
        std::vector<std::string> ids;
        for (const Json& player : list.Items()) ids.push_back(player["player_id"].AsString());
        return ids;
    }

    // A row edited by a test reaches the store only through SaveRow, done here inside Transact.
    // Read it again after a call, since a row fetched earlier keeps its old figures.
    Json UserData(const Account& of) { return store.GetRows(of.user_id, USER_DATA).at(0); }

    /// Everything that a refused call must leave as it was.
    std::vector<Json::List> Snapshot() {
        // The order is fixed, the first account's three tables and then the second's, so two
        // snapshots compare table by table. Other accounts and other tables are outside it.
        std::vector<Json::List> tables;
        for (const Account* account : {&first, &second}) {
            for (const char* table : {USER_DATA, USER_FOLLOW, USER_MISSION}) {
                tables.push_back(store.GetRows(account->user_id, table));
            }
        }
        return tables;
    }

    // Members are built in the order declared, whatever the constructor's list says. The store
    // needs the folder, and the catalog needs the folder, the clock and the store, so these must
    // stay above what uses them. Destruction runs backwards, so the store goes before its folder.
    TemporaryFolder folder;
    // The clock stands still, so a date written by a call can be compared exactly with now.
    DateTime now = DateTime::Parse("2027-03-03 12:00:00").value();
    Store store;
    Catalog catalog;
    Account first;
    Account second;
};

TEST_F(ServerFriendsTest, AFollowShowsInBothPlayersListsWithWhatEachSees) {
    const Json reply = Follow(second, first);
    ASSERT_EQ(Code(reply), "S0000");
    EXPECT_EQ(reply["result"]["follow_num"].AsInt32(), 1);
    EXPECT_EQ(PlayerIds(reply["result"]["follow_list"]), std::vector{first.player_id});
    // Nobody follows the second player yet, but the list must still be there as an array.
    EXPECT_TRUE(reply["result"]["follower_list"].IsArray());
    // One follow moves two counters, follow_num on the one who follows and follower_num on the one
    // followed.
    EXPECT_EQ(UserData(second)["follow_num"].AsInt32(), 1);
    EXPECT_EQ(UserData(first)["follower_num"].AsInt32(), 1);

    // Every key of a summary, with the team's two fighters and the last login.
    const Json followed = reply["result"]["follow_list"].Items().at(0);
    for (const char* key : {"user_id", "player_id", "follow_type", "player_name", "profile", "player_level",
                            "rankname_id1", "rankname_id2", "rankname_id3", "rank_grade", "rank_no", "rating", "point",
                            "chara_id", "chara_id2", "login_date"}) {
        EXPECT_NE(followed.Find(key), nullptr) << key;
    }
    // The type is told from the asker's side: the second player sees Follow here, and for the same
    // follow the first sees Follower below.
    EXPECT_EQ(followed["follow_type"].AsInt32(), ToInt(eFollowType::Follow));
    EXPECT_NE(followed["chara_id"].AsInt32(), 0);
    EXPECT_NE(followed["chara_id2"].AsInt32(), 0);
    EXPECT_EQ(followed["login_date"].AsString(), now.ToString());

    // The followed player sees a follower, and each list only when asked for it.
    const Json theirs = Lists(first, eFollowType::Follower);
    EXPECT_EQ(theirs["follower_num"].AsInt32(), 1);
    // Find tells a missing key from an empty list, which a look at the items would not.
    EXPECT_EQ(theirs.Find("follow_list"), nullptr);
    ASSERT_EQ(PlayerIds(theirs["follower_list"]), std::vector{second.player_id});
    EXPECT_EQ(theirs["follower_list"].Items()[0]["follow_type"].AsInt32(), ToInt(eFollowType::Follower));

    // Following back makes both mutual.
    ASSERT_EQ(Code(Follow(first, second)), "S0000");
    EXPECT_EQ(Lists(first)["follow_list"].Items().at(0)["follow_type"].AsInt32(), ToInt(eFollowType::Mutual));
    EXPECT_EQ(Call("UserDetail", {{"target_player_id", second.player_id}},
                   first)["result"]["user_summary_data"]["follow_type"]
                  .AsInt32(),
              ToInt(eFollowType::Mutual));
}

TEST_F(ServerFriendsTest, RefusedFollowsSayWhyAndChangeNothing) {
    ASSERT_EQ(Code(Follow(second, first)), "S0000");
    const Account third = LogIn("third-device");

    // The second's own list full, and then the first's followers.
    Json second_data = UserData(second);
    second_data.Set("follow_num_max", 1);
    Json first_data = UserData(first);
    first_data.Set("follower_num_max", 1);
    store.Transact([&] {
        store.SaveRow(second_data);
        store.SaveRow(first_data);
    });

    // Taken after the limits are saved, so that only the refused calls lie between the two
    // snapshots.
    const auto before = Snapshot();
    EXPECT_EQ(Code(Call("FriendRequest", {{"follow_player_id", second.player_id}}, second)), "E0005");
    EXPECT_EQ(Code(Call("FriendRequest", {{"follow_player_id", "999-999-999"}}, second)), "E1041");
    EXPECT_EQ(Code(Call("FriendRequest", {{"follow_player_id", "100000001"}}, second)), "E1041");
    // The second's list is also full by now, so this code shows that an existing follow is noticed
    // before the limit.
    EXPECT_EQ(Code(Follow(second, first)), "E1042");
    // The third has no followers, so only the second's own full list can refuse this one.
    EXPECT_EQ(Code(Follow(second, third)), "E1044");
    // The third follows nobody, so here only the first's full follower list can refuse.
    EXPECT_EQ(Code(Follow(third, first)), "E1043");
    // A number where a string belongs is a malformed request, not an unknown player.
    EXPECT_EQ(Code(Call("FriendRequest", {{"follow_player_id", 100000001}}, second)), "E0001");
    EXPECT_EQ(Code(Call("FriendRequest", {}, second)), "E0001");
    EXPECT_EQ(Code(Call("FriendList", {{"follow_type", 4}}, second)), "E0001");
    EXPECT_NE(Code(Call("FriendRequest", {{"follow_player_id", third.player_id}}, {second.user_id, "wrong"})), "S0000");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ServerFriendsTest, HowManyOneMayFollowIsTheRanksAsItsRankUpAnnouncesIt) {
    // The rank-up box announces the figure of the rank's row, so the list's limit is that row's too.
    const int first_rank = Api::GetFollowLimit(catalog, 1);
    ASSERT_GT(first_rank, 0);
    EXPECT_EQ(UserData(first)["follow_num_max"].AsInt32(), first_rank);

    constexpr int RAISING_RANK = 5;
    // Without a rise at this rank, the last check could pass with the limit never updated.
    ASSERT_GT(Api::GetFollowLimit(catalog, RAISING_RANK), first_rank) << "the content raises the limit at rank 5";
    // A rank's total_exp is the experience that completes it, so a new player given rank 4's total
    // arrives at rank 5.
    const Json* last_before = Api::FindRankRow(catalog, RAISING_RANK - 1);
    ASSERT_NE(last_before, nullptr);
    // An account made when everyone might follow fifty comes to the rank's figure with its next rank.
    Json made_before = UserData(first);
    made_before.Set("follow_num_max", 50);
    store.Transact([&] { store.SaveRow(made_before); });
    ::Call call(Json::MakeObject(), store, catalog, now, {}, {});
    // The call was made with no parameters, so it has to be told whose account it works on.
    call.ActFor(first.user_id);
    store.Transact([&] { Api::AddExperience(call, (*last_before)["total_exp"].AsInt32()); });

    const Json user = UserData(first);
    EXPECT_EQ(user["player_level"].AsInt32(), RAISING_RANK);
    // The rank's figure replaces the stored 50; it is not added to it.
    EXPECT_EQ(user["follow_num_max"].AsInt32(), Api::GetFollowLimit(catalog, RAISING_RANK));
}

TEST_F(ServerFriendsTest, AFollowEndsByEitherSide) {
    ASSERT_EQ(Code(Follow(second, first)), "S0000");
    ASSERT_EQ(Code(Follow(first, second)), "S0000");

    // The type says whose follow ends: Follow ends who's follow of whom, and Follower ends whom's
    // follow of who.
    const auto divorce = [&](const Account& who, const Account& whom, eFollowType type) {
        return Call("FriendDivorce", {{"follow_player_id", whom.player_id}, {"follow_type", ToInt(type)}}, who);
    };
    const Json unfollowed = divorce(first, second, eFollowType::Follow);
    ASSERT_EQ(Code(unfollowed), "S0000");
    EXPECT_EQ(unfollowed["result"]["follow_num"].AsInt32(), 0);
    // Only the first's own follow has ended, so the second is still listed as a follower.
    EXPECT_EQ(PlayerIds(unfollowed["result"]["follower_list"]), std::vector{second.player_id});

    // Removing the follower takes away the follower's own row and count; a second time there is none.
    const std::string before = store.GetTableDates(second.user_id)[USER_FOLLOW];
    ASSERT_EQ(Code(divorce(first, second, eFollowType::Follower)), "S0000");
    EXPECT_TRUE(store.GetRows(second.user_id, USER_FOLLOW).empty());
    // The table's date must move on though no row is left in it to carry one.
    EXPECT_GT(store.GetTableDates(second.user_id)[USER_FOLLOW], before);
    EXPECT_EQ(UserData(second)["follow_num"].AsInt32(), 0);
    EXPECT_EQ(UserData(first)["follower_num"].AsInt32(), 0);

    const auto snapshot = Snapshot();
    EXPECT_EQ(Code(divorce(first, second, eFollowType::Follower)), "E1047");
    EXPECT_EQ(Code(divorce(first, second, eFollowType::Follow)), "E1046");
    // Only the player id of the other account is sent, so the rest can be left blank.
    EXPECT_EQ(Code(divorce(first, {0, "", "999-999-999"}, eFollowType::Follow)), "E1041");
    // Mutual is accepted when asking for lists, but a removal must name one side.
    EXPECT_EQ(Code(divorce(first, second, eFollowType::Mutual)), "E0001");
    EXPECT_EQ(Snapshot(), snapshot);
}

TEST_F(ServerFriendsTest, AProfileIsFoundOnlyByItsPlayerId) {
    const Json found = Call("UserDetail", {{"target_player_id", first.player_id}}, second);
    ASSERT_EQ(Code(found), "S0000");
    EXPECT_EQ(found["result"]["user_summary_data"]["user_id"].AsInt64(), first.user_id);
    EXPECT_EQ(found["result"]["user_summary_data"]["follow_type"].AsInt32(), ToInt(eFollowType::None));
    // An unknown id, an empty one, a letter among the digits and misplaced dashes all answer as
    // not found; only leaving the parameter out is a malformed request.
    for (const char* nobody : {"999-999-999", "", "100-000-00x", "1000-00-001"}) {
        EXPECT_EQ(Code(Call("UserDetail", {{"target_player_id", nobody}}, second)), "E1051") << nobody;
    }
    EXPECT_EQ(Code(Call("UserDetail", {}, second)), "E0001");
}

TEST_F(ServerFriendsTest, ATitleIsShownOnlyWhenOwned) {
    // Titles go as an array of objects, each with the place as a string key and the title's id as
    // its value. Place "0" is stored in rankname_id1.
    const auto edit = [&](Json titles) {
        return Call("UserRanknameEdit", {{"rankname_ids", std::move(titles)}}, first);
    };
    // A new player owns the word that begins its title, and only that; a second one, as a reward grants it.
    const Json::List owned = store.GetRows(first.user_id, USER_RANKNAME);
    ASSERT_EQ(owned.size(), 1U);
    EXPECT_EQ(owned[0]["rankname_id"], UserData(first)["rankname_id1"]);
    constexpr int64_t other_title = 2;
    Player(store, first.user_id, now).Insert(USER_RANKNAME, {{"rankname_id", other_title}, {"num", 1}});

    ASSERT_EQ(Code(edit(Json::MakeArray({Json::MakeObject({{"0", other_title}})}))), "S0000");
    EXPECT_EQ(UserData(first)["rankname_id1"].AsInt64(), other_title);

    const auto before = Snapshot();
    // The request is well formed, so what refuses it is that the player does not own the title.
    EXPECT_EQ(Code(edit(Json::MakeArray({Json::MakeObject({{"0", 999999}})}))), "E1241");
    // The title is owned, so it is the place "3" that is refused.
    EXPECT_EQ(Code(edit(Json::MakeArray({Json::MakeObject({{"3", other_title}})}))), "E0001");
    EXPECT_EQ(Code(edit(Json::MakeArray({Json::MakeObject({{"0", "x"}})}))), "E0001");
    EXPECT_EQ(Code(edit(Json::MakeArray())), "E0001");
    EXPECT_EQ(Code(edit(Json::MakeObject({{"0", other_title}}))), "E0001");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ServerFriendsTest, TheMonthsMovesAreToldToTheDeviceAloneWithoutSigningIn) {
    // Goes round Call, which would add the user id and token; the uuid is all that is sent.
    const auto transit = [&](std::string_view uuid) {
        return Api::Answer("TransitInfo", Json::MakeObject({{"uuid", uuid}}), store, catalog, now);
    };
    const Json reply = transit("second-device");
    ASSERT_EQ(Code(reply), "S0000");
    EXPECT_EQ(reply["result"]["transit_cnt_per_month"].AsInt32(), 0);
    EXPECT_EQ(reply["result"]["transit_cnt_per_month_max"].AsInt32(), 3);
    EXPECT_EQ(Code(transit("a-device-never-seen")), ToString(AppHttpResult::USER_NOT_FOUND));
    EXPECT_EQ(Code(transit("")), ToString(AppHttpResult::USER_NOT_FOUND));
    EXPECT_EQ(Code(Api::Answer("TransitInfo", Json::MakeObject(), store, catalog, now)), "E0001");
}

} // namespace
