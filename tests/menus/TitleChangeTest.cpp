// The title under the player's name, chosen on its page as another sender than More's rows would open it, and sent to
// the real server; and More's name row, which slides out to the player name.

#include <algorithm>

#include "app/AppMenuHelper.h"
#include "app/room/AppRoomManager.h"
#include "menus/home/etc/AppEtcChangeUserTitleMenu.h"
#include "menus/home/etc/AppEtcMenu.h"
#include "net/http/AppHttpSequencer.h"
#include "net/http/requests/GachaRequests.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Player.h"
#include "storage/AppNetDataContainer.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"

namespace {

// Words of the shipped titles: two that begin one, and the middle and end word that every new player's title has.
constexpr int FRESH = 1;
constexpr int DARING = 2;
constexpr int ROOFTOP = 101;
constexpr int ROOKIE = 201;

// Every test starts at home with a new player. The tests then go to More with EnterMore and, for
// the chooser, on with OpenTitlePage, and the helpers below read either the open page or the
// client's stored rows.
class TitleChangeTest : public GameTest {
protected:
    TitleChangeTest() {
        StartGame();
        FirstStartToHome();
    }

    // Changes the room directly, with no tap on the home screen. The wait for the text has to come
    // before the fixed frames, which count from when More shows.
    void EnterMore() {
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Etc);
        driver.WaitText("Profile");
        driver.Frames(40);
    }

    /// A second first word, as a reward would grant it: on the server, and in the client through a reply's row change.
    void OwnDaring() {
        const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
        Json::List changes;
        // Insert notes the row change that TakeChanges hands over, so it is taken inside the
        // lambda, while the player and its store are at hand. The changes outlive it because they
        // are captured by reference.
        server.EditStore([&](Store& store, DateTime now) {
            Player player(store, user_id, now);
            player.Insert(AppTableNameDef::USER_RANKNAME, {{"rankname_id", DARING}, {"num", 1}});
            changes = player.TakeChanges();
        });
        // The gacha list request is only a carrier: its reply holds nothing but the row changes,
        // under op_logs. The answer has to be set before the request starts.
        Json reply = Json::MakeObject({{"result_code", "S0000"}});
        reply.Set("result", Json::MakeObject({{"op_logs", Json::MakeArray(std::move(changes))}}));
        server.Answer("GachaList", reply);
        AppHttpSequencer::GetInstance().RequestStart(nullptr, Make<AppHttpRequestGachaList>());
        driver.WaitUntil(
            [] {
                // Loads again on every poll, so that a row which arrives after the first look is
                // still found.
                AppUserDataHelper::LoadUserRanknameDataList();
                for (const auto& row : AppUserDataHelper::GetUserRanknameDataList()) {
                    if (row && row->rankname_id == DARING) return true;
                }
                return false;
            },
            "the row change");
    }

    /// As a sender other than the menu's own rows would: the chooser's user-title layout, then its title button.
    void OpenTitlePage() {
        ASSERT_TRUE(Driver::Find("Menu")->GetComponent<AppEtcMenu>()->ShowPopup(AppEtcPopup::eType::UserTitleChange));
        driver.Tap("Buttons/Title");
        driver.WaitText("Chosen");
        driver.Frames(30);
    }

    // Needs the title page to exist, so call this, ListedIds and Choose only after OpenTitlePage.
    static Ref<AppEtcChangeUserTitleMenu> GetPage() {
        return Driver::Find("UserTitleChangeMenu")->GetComponent<AppEtcChangeUserTitleMenu>();
    }

    static std::vector<int> OwnedIds() {
        AppUserDataHelper::LoadUserRanknameDataList();
        std::vector<int> ids;
        for (const auto& row : AppUserDataHelper::GetUserRanknameDataList()) ids.push_back(row->rankname_id);
        // Sorted here, while ListedIds keeps the page's own order, so comparing the two also
        // checks that the page lists by id.
        std::ranges::sort(ids);
        return ids;
    }

    static std::vector<int> ListedIds() {
        std::vector<int> ids;
        for (const auto& title : GetPage()->GetTitles(0)) ids.push_back(title->id);
        return ids;
    }

    // The list is tapped by text, so the id is first turned into its name. The id must be among
    // the page's titles, otherwise the name stays empty.
    void Choose(int id, const std::string& screenshot = {}) {
        std::string name;
        for (const auto& title : GetPage()->GetTitles(0)) {
            if (title->id == id) name = title->name;
        }
        driver.Tap("Slots/First");
        driver.WaitText("Your titles");
        driver.Frames(30);
        if (!screenshot.empty()) Screenshot(screenshot);
        driver.TapText(name);
        driver.WaitUntil(
            [] {
                const auto list = Driver::Find("SelectWindow/Window");
                return !list || !list->IsActiveInHierarchy();
            },
            "the list to close");
        driver.Frames(10);
    }

    // Built from the ids in the client's user data, not read off the screen: 1, 101 and 201 give
    // "Fresh Rooftop Rookie". A choice that is still pending therefore doesn't show here.
    static std::string ShownTitle() {
        const auto user = AppUserDataHelper::GetUserData();
        return AppMenuHelper::CombineRankName(user->rankname_id1, user->rankname_id2, user->rankname_id3);
    }

    // As a member it is constructed before the constructor's body runs, so the server exists by
    // the time StartGame is called.
    LocalServer server;
};

TEST_F(TitleChangeTest, TheSlotOffersEveryOwnedWordAndTheTitleTakesTheOneSentWithoutRepeatingAWord) {
    EXPECT_EQ(OwnedIds(), std::vector{FRESH}) << "a new player owns the word that begins its title, and no other";
    OwnDaring();
    EnterMore();
    OpenTitlePage();
    EXPECT_EQ(ListedIds(), OwnedIds()) << "every owned word, in the order of their ids";
    EXPECT_EQ(ListedIds(), (std::vector{FRESH, DARING}));
    // GetChosenIndex gives a position in GetTitles(0), not a title's id, hence the lookup.
    EXPECT_EQ(GetPage()->GetTitles(0)[GetPage()->GetChosenIndex(0)]->id, FRESH);
    EXPECT_FALSE(GetPage()->IsSendable());
    EXPECT_EQ(ShownTitle(), "Fresh Rooftop Rookie");

    // Choosing the shown word again sends nothing; another does, and only Send changes the title.
    Choose(FRESH, "title-list");
    EXPECT_FALSE(GetPage()->IsSendable());
    Choose(DARING);
    ASSERT_TRUE(GetPage()->IsSendable());
    EXPECT_TRUE(driver.ShowsText("Daring"));
    Screenshot("title-choice");
    EXPECT_EQ(ShownTitle(), "Fresh Rooftop Rookie");

    // The refusal holds for one call: the second press of OK below gets the server's real answer.
    server.AnswerCode("UserRanknameEdit", "E1241");
    // Drops the calls made so far, so that the wait after the tap can't end on an older one.
    server.TakeCalls();
    driver.Tap("Window/OK");
    driver.WaitUntil([&] { return !server.TakeCallNames().empty(); }, "the refused change");
    // The wait ends once the server has seen the call; these frames give the client time to handle
    // the reply.
    driver.Frames(30);
    EXPECT_TRUE(GetPage()->IsSendable()) << "a refusal leaves the choice pending";
    EXPECT_EQ(Driver::Find("MessageBox(Clone)/Shade"), nullptr);
    EXPECT_EQ(ShownTitle(), "Fresh Rooftop Rookie");

    driver.Tap("Window/OK");
    // The message quotes only the word that was sent, with a space after it, not the whole title.
    driver.WaitText("称号を\n「Daring 」\nに変更しました。");
    driver.Tap("Slot0");
    driver.WaitUntil([] { return !GetPage()->IsSendable(); }, "the send button to go off");
    const auto user = AppUserDataHelper::GetUserData();
    // Only the first id moves, from 1 to 2; the middle and end words stay as they were.
    EXPECT_EQ(std::tuple(user->rankname_id1, user->rankname_id2, user->rankname_id3),
              std::tuple(DARING, ROOFTOP, ROOKIE));
    EXPECT_EQ(ShownTitle(), "Daring Rooftop Rookie");

    AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Home);
    driver.WaitText("Daring Rooftop Rookie");
    driver.Frames(30);
    Screenshot("home-title-plate");
}

TEST_F(TitleChangeTest, AShownTitleThatIsNotOwnedLeavesNothingChosen) {
    OwnDaring();
    EnterMore();
    // Only the client's copy changes, and before the page opens. The owned ids are 1 and 2, so 999
    // matches no listed title.
    AppUserDataHelper::GetUserData()->rankname_id1 = 999;
    OpenTitlePage();
    EXPECT_EQ(GetPage()->GetChosenIndex(0), AppEtcChangeUserTitleMenu::NO_TITLE);
    EXPECT_FALSE(GetPage()->IsSendable());
    // In the test above this word was the shown one and choosing it left nothing to send. Here the
    // shown id is 999, so the same choice counts as a change.
    Choose(FRESH);
    EXPECT_TRUE(GetPage()->IsSendable());
}

TEST_F(TitleChangeTest, MoresNameRowSlidesOutToThePlayerNameAndTheBackKeyComesBack) {
    EnterMore();
    driver.TapText("Profile");
    driver.WaitObject("UserNameEditMenu");
    driver.Frames(30);
    // This is the button that OpenTitlePage taps in the chooser, so its absence shows that the row
    // went straight to the name page.
    EXPECT_FALSE(Driver::Find("Buttons/Title")) << "More leads to no chooser";
    driver.Key(Button::Escape);
    driver.WaitUntil(
        [] {
            // The page counts as left whether its object is gone or only inactive.
            const auto page = Driver::Find("UserNameEditMenu");
            return !page || !page->IsActiveInHierarchy();
        },
        "More again");
    driver.WaitText("Credits and licences");
}

} // namespace
