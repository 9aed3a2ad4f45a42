// The friend menu as a player uses it, against the real server: lists longer than a page, the mutual tab, and a
// follower that went away meanwhile.

#include "app/room/AppRoomManager.h"
#include "menus/home/friend/AppFriendMenu.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Api.h"
#include "storage/AppNetDataContainer.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"

namespace {

using namespace AppTableNameDef;
using eTabID = AppFriendMenu::eTabID;

class FriendMenuTest : public GameTest {
protected:
    FriendMenuTest() {
        StartGame();
        FirstStartToHome();
        // Read once the first start has reached home, because the rows that the tests add to the
        // store are keyed by this id.
        own_id = AppNetDataContainer::GetInstance().GetUserId();
    }

    /// Players of the server's own making, whom the player follows; the first `mutual` of them follow back.
    void AddFollowed(int count, int mutual) {
        // This changes the server's store and not the lists the client already holds, so it has to
        // run before EnterFriends for the menu to show the new rows.
        server.EditStore([&](Store& store, DateTime) {
            Json own = store.GetRows(own_id, USER_DATA).at(0);
            own.Set("follow_num_max", 100);
            store.SaveRow(own);
            for (int i = 0; i < count; ++i) {
                const int64_t other = AddPlayer(store, "Friend " + std::to_string(i));
                store.AddRow(own_id, USER_FOLLOW, Json::MakeObject({{"follow_user_id", other}}));
                // A follow is one row, held by the follower and naming the followed. A mutual pair
                // therefore needs two rows: with 60 and 10, players 0 to 9 get both and the other
                // 50 only the player's own.
                if (i < mutual) store.AddRow(other, USER_FOLLOW, Json::MakeObject({{"follow_user_id", own_id}}));
            }
        });
    }

    static int64_t AddPlayer(Store& store, const std::string& name) {
        const Store::Account account = store.CreateAccount();
        store.AddRow(account.user_id, USER_DATA,
                     Json::MakeObject({{"player_name", name},
                                       {"player_level", 1},
                                       {"follow_num_max", Api::FOLLOWER_LIMIT},
                                       {"follower_num_max", Api::FOLLOWER_LIMIT}}));
        return account.user_id;
    }

    // Null until the menu is there, which lets EnterFriends poll it from the moment the room
    // changes.
    static Ref<AppFriendMenu> GetMenu() {
        const auto object = Driver::Find("FriendMenu");
        return object ? object->GetComponent<AppFriendMenu>() : nullptr;
    }

    void EnterFriends() {
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Friend);
        driver.WaitUntil([] { return GetMenu() && GetMenu()->HasAnswer(); }, "the friend lists");
        driver.Frames(20);
    }

    // Waits for the tab, its first page and its row count together, so that the caller's checks
    // can't read the rows of the tab before. The count is that of the rows on the first page, not
    // of the whole list.
    void ShowTab(const std::string& tab, eTabID id, int rows) {
        driver.Tap("Tabs/" + tab);
        driver.WaitUntil(
            [&] {
                return GetMenu()->GetCurrentTab() == id && GetMenu()->GetCurrentPage() == 1 &&
                       GetMenu()->GetRows()->GetCount() == rows;
            },
            tab);
        driver.Frames(20);
    }

    // As a member it is constructed before the constructor's body runs, so the server is there
    // when StartGame is called.
    LocalServer server;
    int64_t own_id = 0;
};

TEST_F(FriendMenuTest, ListsArePagedByTheirOwnRowsAndTheMutualTabByTheMutualOnes) {
    AddFollowed(60, 10);
    EnterFriends();

    // Following: 60 on two pages, cut from the one answer.
    EXPECT_EQ(GetMenu()->GetMaxPage(), 2);
    EXPECT_EQ(GetMenu()->GetRows()->GetCount(), 50);
    // Drops the calls made on entering, so that the empty list checked after the page turn speaks
    // of the turn alone.
    server.TakeCalls();
    driver.Tap("Pager/Next");
    driver.WaitUntil([] { return GetMenu()->GetCurrentPage() == 2; }, "the second page");
    EXPECT_EQ(GetMenu()->GetRows()->GetCount(), 10);
    EXPECT_TRUE(server.TakeCalls().empty());

    // Mutual: the ten who follow back, on one page, against the smaller of the two limits that the game has.
    ShowTab("Mutual", eTabID::FollowExchange, 10);
    EXPECT_EQ(GetMenu()->GetCurrentPage(), 1);
    EXPECT_EQ(GetMenu()->GetMaxPage(), 1);
    EXPECT_EQ(GetMenu()->GetFriendNum(), 10);
    const auto user = AppUserDataHelper::GetUserData();
    ASSERT_TRUE(user);
    // Were the two limits equal, the next check couldn't tell which of them the menu had taken.
    ASSERT_LT(user->follow_num_max, user->follower_num_max) << "a new player may follow fewer than may follow it";
    EXPECT_EQ(GetMenu()->GetFriendMax(), user->follow_num_max);
    driver.WaitText("10 / " + std::to_string(user->follow_num_max));

    // Followers: the ten, each already followed back.
    ShowTab("Follower", eTabID::Follower, 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(GetMenu()->GetRows()->Item(i).disp_type, AppFriendItem::eFollowerDispPattern::FollowMutual);
    }
}

TEST_F(FriendMenuTest, AFollowerThatLeftMeanwhileLeavesTheListOnceTheRefusalIsRead) {
    int64_t follower = 0;
    server.EditStore([&](Store& store, DateTime) {
        follower = AddPlayer(store, "Passer-by");
        store.AddRow(follower, USER_FOLLOW, Json::MakeObject({{"follow_user_id", own_id}}));
    });
    EnterFriends();
    ShowTab("Follower", eTabID::Follower, 1);
    // Only the follower's own row exists, so the pattern is Default and not the FollowMutual of a
    // player who is followed back.
    EXPECT_EQ(GetMenu()->GetRows()->Item(0).disp_type, AppFriendItem::eFollowerDispPattern::Default);

    // It stops following while the list is on view.
    server.EditStore([&](Store& store, DateTime) {
        for (const Json& row : store.GetRows(follower, USER_FOLLOW)) store.RemoveRow(row["id"].AsInt64());
    });
    driver.Tap("Remove");
    driver.WaitText("Stop following this player?");
    driver.Tap("Slot1");
    driver.WaitText("This player no longer follows you.");
    // The row is still there while the message is up. It goes only after the tap on Slot0 that
    // answers the message.
    EXPECT_EQ(GetMenu()->GetRows()->GetCount(), 1);
    driver.Tap("Slot0");
    driver.WaitUntil([] { return GetMenu()->GetRows()->GetCount() == 0; }, "the row to go");
    driver.WaitText("Nobody follows you yet.");
}

TEST_F(FriendMenuTest, ASearchForOnesOwnIdSaysItIsOnesOwnWithoutAskingTheServerAndAnotherSaysNobodyHasIt) {
    EnterFriends();
    server.TakeCalls();
    const auto search = [&](const std::string& digits) {
        driver.Tap("Search");
        driver.Frames(20);
        driver.Tap("Edit");
        driver.Type(digits);
        driver.Key(Button::Enter);
        driver.Frames(5);
        driver.Tap("Window/Search");
    };
    std::string own_digits = AppNetDataContainer::GetInstance().GetPlayerId();
    // The client holds the id with dashes between its groups, and the search is typed without
    // them.
    std::erase(own_digits, '-');
    search(own_digits);
    driver.WaitText("That is your own player id.");
    // Gives a second message or a late call time to turn up before the checks that there is none.
    driver.Frames(20);
    Screenshot("friends-own-id");
    EXPECT_FALSE(Driver::ShowsText("No player has that id"));
    EXPECT_TRUE(server.TakeCalls().empty());
    driver.Tap("Window/Close");
    driver.Frames(30);

    search("999999999");
    driver.WaitText("No player has that id.");
    EXPECT_FALSE(Driver::ShowsText("your own player id"));
}

// The last group takes what is left, so eight characters end in a pair, and three get no dash at
// all. An absent id stays absent and does not become an empty one.
TEST(FriendSearchTest, AnIdIsGroupedInThreesAsPlayersAreShownIt) {
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {"abcdefghi", "abc-def-ghi"}, {"abcdefgh", "abc-def-gh"}, {"abcde", "abc-de"}, {"abc", "abc"}, {"", ""},
        {std::nullopt, std::nullopt}};
    for (const auto& [typed, shown] : cases) EXPECT_EQ(AppFriendSearchWindow::ConvertPlayerID(typed), shown);
}

} // namespace
