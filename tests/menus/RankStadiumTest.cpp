// The rank stadium's menus, played against the real server: the mode select, the home and the ways between them.

#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppRoomManager.h"
#include "drive/Driver.h"
#include "menus/rankstadium/AppMenuRankStadiumModeSelect.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "ui/screen/AppFadeControl.h"

namespace {

using ModeSelect = AppMenuRankStadiumModeSelect;
using eRoomId = AppRoomManager::eRoomId;

class RankStadiumTest : public GameTest {
protected:
    RankStadiumTest() { StartGame(); }

    static Ref<ModeSelect> GetModeSelect() {
        const auto object = Driver::Find("RankStudiumBaseMenu");
        return object ? object->GetComponent<ModeSelect>() : nullptr;
    }

    /// From home, as the side bar or the home's button leads there.
    void EnterModeSelect() {
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::RankStadium);
        driver.WaitUntil(
            [] {
                const auto menu = GetModeSelect();
                return menu && menu->GetStatus() == ModeSelect::eStatusID::Active && !AppFadeControl::IsNowFade();
            },
            "the mode select");
        driver.Frames(10);
    }

    LocalServer server{GetInstallFolder() / "content"};
};

TEST_F(RankStadiumTest, TheModeSelectListsTheHeldRankStadiumsWithTheirTimeAndBackLeadsHome) {
    FirstStartToHome();
    EnterModeSelect();
    EXPECT_EQ(GetModeSelect()->GetRowCount(), 2);
    driver.WaitText("Ends in");
    Screenshot("rank-stadium-mode-select");

    driver.Key(Button::Escape);
    driver.WaitRoom("Home");
}

TEST_F(RankStadiumTest, TheRegularHomeShowsTheLeagueTheStandingTheDailyRewardAndTheTeam) {
    FirstStartToHome();
    EnterModeSelect();
    driver.Tap("RankStudiumBaseMenuItem(Clone)/Face");
    driver.WaitText("Bronze I League");
    driver.WaitText("Play 1 more battle(s) today");
    driver.WaitText("League rewards");
    driver.Frames(30);
    Screenshot("rank-stadium-home");

    // Back on the mode select, its rows come again without a new list.
    server.TakeCalls();
    driver.Key(Button::Escape);
    driver.WaitUntil([] { return GetModeSelect() && GetModeSelect()->GetStatus() == ModeSelect::eStatusID::Active; },
                     "the mode select");
    EXPECT_TRUE(server.TakeCallNames().empty());
}

} // namespace
