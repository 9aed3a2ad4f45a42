/*
 * Checks the side menu and the return button by what the screen shows and which callbacks run. The
 * side menu tests store a player's row, show the menu and then change the row, tap buttons or put
 * a filter over it. A room button asks the current room first, so these tests let the fixture's
 * room delay its answer. The return button tests collect one letter for each callback that runs,
 * so a string gives both the choice and the order.
 */
#include "app/AppMenuHelper.h"
#include "app/ShellTest.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "net/http/AppHttpSequencer.h"
#include "net/http/requests/GachaRequests.h"
#include "storage/db/AppLocalDbManager.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataContainer.h"
#include "support/LocalServer.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/screen/AppProgressAnimation.h"

namespace {

using AppBackKey::eProcessPriId;

class SideMenu : public ShellTest {
protected:
    // The player's row is stored before the menu is created, so the header has values to show from
    // the start.
    void SetUp() override {
        ShellTest::SetUp();
        StorePlayer(1200);
        ASSERT_TRUE(AppSideMenu::Create());
        AppSideMenu::ShowMenu(AppSideMenu::eDispMode::OpenLock, false, true);
        AppSideMenu::SetActivePresentButton(true);
    }

    /// As a reply of the server does.
    static void StorePlayer(int gold) {
        AppDbTable::UserRecord player;
        player.id = 1;
        player.player_name = "Juniper";
        player.player_level = 12;
        player.gold_num = gold;
        // The header shows free and paid gems as one sum: 300 + 45 = 345.
        player.free_gem_num = 300;
        player.paid_gem_num = 45;
        ASSERT_TRUE(AppLocalDb::AppLocalDbManager::GetInstance().ImportJsonData(
            "user_data", Json::MakeArray({RecordToJson(player)})));
        // The import fills the database; naming the table here makes the user data container read
        // it again. A failed assertion above returns from StorePlayer alone, so the caller goes
        // on.
        AppUserDataContainer::ReloadChangedTables({"user_data"});
    }
};

/// With a server whose replies change the player's row.
class SideMenuAndServer : public SideMenu {
protected:
    // Being a member, it is constructed before SetUp starts the game.
    LocalServer server;
};

class ReturnButton : public ShellTest {
protected:
    // Gives a callback that appends its mark and reports whether it handled the press. It is bound
    // to the fixture's room, so it stays alive for the whole test.
    AppMenuReturnButton::Callback Note(char mark, bool handles = true) {
        return Bind(room, [this, mark, handles] {
            pressed += mark;
            return handles;
        });
    }

    void PressBackKey() {
        driver.Key(Button::Escape);
        driver.Frames(20);
    }

    std::string pressed;
};

} // namespace

TEST_F(SideMenu, TheHeaderFollowsThePlayersRow) {
    driver.WaitText("1,200");
    EXPECT_TRUE(Driver::ShowsText("345"));

    StorePlayer(987'654);
    // One frame is enough for the header to take up the new row.
    driver.Frames(1);
    EXPECT_TRUE(Driver::ShowsText("987,654"));

    // Nothing is expected of these three calls; they fill the badges and the background for the
    // picture.
    AppSideMenu::SetMissionBatch(7);
    AppSideMenu::SetGachaBatch(true);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Home, AppBGComponent::eImageType::BlueSky);
    Screenshot("side-menu");
}

TEST_F(SideMenuAndServer, TheHeaderFollowsARowChangeFromTheServer) {
    driver.WaitText("1,200");
    // Holds just the id, the changed gold and the update date: the reply need not repeat the rest
    // of the row.
    const Json row = Json::MakeObject({{"id", 1}, {"gold_num", 4321}, {"update_date", "2030-01-02 03:04:05"}});
    // An entry of op_logs is an array of operation, table and row. The raw string stops right
    // before the row, and "]]}}" closes the entry, op_logs, result and the reply in that order.
    server.Answer(
        "GachaList",
        Json::Parse(R"({"result_code": "S0000", "result": {"op_logs": [["update", "user_data", )" + row.Dump() + "]]}}")
            .value());
    // The request is for the gacha list, and still the gold follows: a row change can ride on a
    // reply that is about something else.
    AppHttpSequencer::GetInstance().RequestStart(nullptr, Make<AppHttpRequestGachaList>());
    driver.WaitText("4,321");
}

TEST_F(SideMenu, TheWaitingMarkOfALoadingListLeavesTheSideBarInSight) {
    using AppFilterControl::eBackFilterFlgID::Http;
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, Http, "", true);
    driver.Frames(5);
    const Ref<SceneObject> mark = AppProgressAnimation::GetObject()->FindChild("Mark");
    // A hidden mark would make the overlap checks below say nothing, so it has to be showing
    // first.
    ASSERT_TRUE(mark && mark->IsActiveInHierarchy()) << "the list's wait turns the mark";
    for (const char* button : {"PresentButton", "UpgradeButton", "GachaButton", "MissionButton", "MoreButton"}) {
        ASSERT_TRUE(Driver::Find(button)) << button;
        EXPECT_FALSE(Driver::GetScreenRect(mark).Overlaps(Driver::GetScreenRect(Driver::Find(button)))) << button;
    }
    Screenshot("side-menu-waiting");
}

// The tap only puts the question to the room, which holds its answer back. A no ends the wait
// without a change and leaves the menu able to ask again; a yes starts the change to the room of
// the button tapped.
TEST_F(SideMenu, ARoomButtonWaitsForTheRoomsAnswer) {
    room->lets_go = false;
    driver.Tap("GachaButton");
    driver.WaitUntil(AppSideMenu::IsWaitExternalTransitionRoom, "the question");
    room->m_on_ex_transition(false, {});
    EXPECT_FALSE(AppSideMenu::IsWaitExternalTransitionRoom());
    EXPECT_FALSE(Rooms().IsNowChangeRoom());

    driver.Frames(20);
    driver.Tap("MissionButton");
    driver.WaitUntil(AppSideMenu::IsWaitExternalTransitionRoom, "the second question");
    room->m_on_ex_transition(true, {});
    EXPECT_EQ(Rooms().GetNextRoomId(), ToInt(eRoomId::MissionMenu));
}

// Restoring must bring back the state from before SetEnableAllButton(false), not turn everything
// on: the gacha button was off by then and stays off, while the More button works again.
TEST_F(SideMenu, RestoringTheButtonsKeepsThoseOffThatWereOff) {
    AppSideMenu::SetEnableGachaButton(false);
    AppSideMenu::SetEnableAllButton(false);
    AppSideMenu::RestoreAllButton();

    driver.Tap(Driver::GetCenter(Driver::Find("GachaButton")));
    // Gives a wrongly started change time to show before its absence is checked.
    driver.Frames(20);
    EXPECT_FALSE(Rooms().IsNowChangeRoom());
    EXPECT_EQ(Rooms().GetCurrentRoom(), room);

    driver.Tap("MoreButton");
    WaitForChangeTo(eRoomId::Etc);
}

TEST_F(ReturnButton, APressRunsOnlyTheCallbacksOfThePriorityShown) {
    AppMenuReturnButton::Show(Note('m'), eProcessPriId::Menu);
    driver.Tap("ReturnButton/Back");
    driver.Frames(20);
    EXPECT_EQ(pressed, "m");
    Screenshot("return-button");

    AppMenuReturnButton::RegistCallback(Note('p'), eProcessPriId::MiddlePopup);
    // Two callbacks now stand at MiddlePopup and one at Menu, but the back key adds only 'p', the
    // first registered at MiddlePopup. That press counts as handled, so no toast appears.
    AppMenuReturnButton::Show(Note('x'), eProcessPriId::MiddlePopup);
    PressBackKey();
    EXPECT_EQ(pressed, "mp");
    EXPECT_TRUE(device->toasts.empty());
}

TEST_F(ReturnButton, TheBackKeyGoesToTheLowestIdAndIsNeverIgnoredSilently) {
    // This callback reports that it did not handle the press, which matters once the popup's
    // callback is gone.
    AppMenuReturnButton::Show(Note('m', false), eProcessPriId::Menu);
    AppApplicationManager::RegistBackKeyCallback(eProcessPriId::Popup, Note('p'));
    PressBackKey();
    EXPECT_EQ(pressed, "p");

    AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::Popup);
    // With Popup released the key falls through to Menu, which runs and declines, and the player
    // gets a toast. The count of 1 also shows that the press handled by the popup gave none.
    PressBackKey();
    EXPECT_EQ(pressed, "pm");
    EXPECT_EQ(device->toasts.size(), 1u);
}
