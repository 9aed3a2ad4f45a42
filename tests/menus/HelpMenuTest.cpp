// The help as the More menu's control opens it: a tree of topics three levels deep that open in place, and the window
// of a topic's pictures.

#include "app/room/AppRoomManager.h"
#include "menus/home/etc/AppEtcMenu.h"
#include "menus/home/etc/AppEtcMenuControl.h"
#include "menus/home/etc/help/AppHelpMenu.h"
#include "menus/home/etc/help/AppHelpMenuWindow.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"

namespace {

class HelpMenuTest : public GameTest {
protected:
    HelpMenuTest() {
        StartGame();
        FirstStartToHome();
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Etc);
        driver.WaitText("Profile");
        driver.Frames(40);
        // As another sender than the menu's own rows would.
        const auto etc = Driver::Find("Menu")->GetComponent<AppEtcMenu>();
        Driver::Find("EtcMenu")->GetComponent<AppEtcMenuControl>()->OnReceiveMessage(
            etc, ToInt(AppEtcMenu::eSendMessageID::SelectHelp), {});
        driver.WaitText("Fighting");
        driver.Frames(30);
    }

    /// The height of the row that shows that topic.
    static float HeightOf(const std::string& topic) {
        for (const auto& row : GetMenu()->GetSceneObject()->GetComponentsInChildren<AppHelpMenuItem>()) {
            if (row->GetSettingInfo().help_data.button_text == topic) return row->GetRectTransform()->GetSizeDelta().y;
        }
        return 0;
    }

    void Open(const std::string& topic) {
        driver.TapText(topic);
        driver.Frames(30);
    }

    static Ref<AppHelpMenu> GetMenu() { return Driver::Find("HelpMenu")->GetComponent<AppHelpMenu>(); }

    LocalServer server;
};

TEST_F(HelpMenuTest, ATopicOpensInPlaceAndAChangeDeepDownGrowsEveryRowAroundIt) {
    const float closed = HeightOf("Fighting");
    Open("Fighting");
    const float open = HeightOf("Fighting");
    EXPECT_GT(open, closed + 2 * AppHelpMenuItem::BUTTON_SIZE);

    // The third level: its parent grows by its list, and so does the top row around them.
    const float middle = HeightOf("Scores and stock");
    Open("Scores and stock");
    const float grown = HeightOf("Scores and stock") - middle;
    EXPECT_GT(grown, AppHelpMenuItem::BUTTON_SIZE);
    EXPECT_FLOAT_EQ(HeightOf("Fighting"), open + grown);

    // Closing gives both back.
    Open("Scores and stock");
    EXPECT_FLOAT_EQ(HeightOf("Fighting"), open);
    Open("Fighting");
    EXPECT_FLOAT_EQ(HeightOf("Fighting"), closed);
}

TEST_F(HelpMenuTest, APictureTopicPagesThroughItsPairsAndTheBackKeyClosesTheWindowFirst) {
    Open("Fighting");
    Open("Moving and attacking");
    const auto window = GetMenu()->GetHelpWindow();
    driver.WaitUntil([&] { return window->GetPageCount() == 2; }, "the window's pages");
    driver.Frames(30);
    driver.Tap("Pager/Prev");
    driver.Frames(5);
    EXPECT_EQ(window->GetCurrentPage(), 0);
    driver.Tap("Pager/Next");
    driver.Frames(5);
    driver.Tap("Pager/Next");
    driver.Frames(5);
    EXPECT_EQ(window->GetCurrentPage(), 1);

    driver.Key(Button::Escape);
    driver.WaitUntil([] { return GetMenu()->GetStatus() == AppHelpMenu::eStatusID::Active; }, "the window to close");
    driver.Frames(30);
    EXPECT_EQ(window->GetPageCount(), 0);
    driver.Key(Button::Escape);
    driver.WaitText("Profile");
}

} // namespace
