// The title under the player's name, chosen on its page, which More's profile chooser leads to, and sent to the real
// server.

#include "app/room/AppRoomManager.h"
#include "menus/home/etc/AppEtcChangeUserTitleMenu.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"

namespace {

class TitleChangeTest : public GameTest {
protected:
    TitleChangeTest() {
        StartGame();
        FirstStartToHome();
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Etc);
        driver.WaitText("Profile");
        driver.Frames(40);
    }

    /// As a player gets there: More's Profile row, then the chooser's title button.
    void OpenTitlePage() {
        driver.TapText("Profile");
        driver.Frames(30);
        Screenshot("etc-profile-chooser");
        driver.Tap("Buttons/Title");
        driver.WaitText("Shown now");
        driver.Frames(30);
    }

    static Ref<AppEtcChangeUserTitleMenu> GetPage() {
        return Driver::Find("UserTitleChangeMenu")->GetComponent<AppEtcChangeUserTitleMenu>();
    }

    void Choose(const std::string& name) {
        driver.Tap("Slots/First");
        driver.WaitText("Your titles");
        driver.Frames(30);
        driver.TapText(name);
        driver.WaitUntil(
            [] {
                const auto list = Driver::Find("SelectWindow/Window");
                return !list || !list->IsActiveInHierarchy();
            },
            "the list to close");
        driver.Frames(10);
    }

    static int ShownTitle() { return AppUserDataHelper::GetUserData()->rankname_id1; }

    LocalServer server;
};

TEST_F(TitleChangeTest, OnlyAnotherTitleCanBeSentAndARefusalLeavesTheChoicePending) {
    OpenTitlePage();
    const auto& titles = GetPage()->GetTitles(0);
    ASSERT_EQ(titles.size(), 3U);
    EXPECT_EQ(titles[GetPage()->GetChosenIndex(0)]->id, ShownTitle());
    EXPECT_FALSE(GetPage()->IsSendable());
    Screenshot("title-choice");

    // Choosing the shown title again sends nothing; another does.
    Choose(titles[0]->name);
    EXPECT_FALSE(GetPage()->IsSendable());
    Choose("Rookie");
    ASSERT_TRUE(GetPage()->IsSendable());

    server.AnswerCode("UserRanknameEdit", "E1241");
    server.TakeCalls();
    driver.Tap("Window/OK");
    driver.WaitUntil([&] { return !server.TakeCallNames().empty(); }, "the refused change");
    driver.Frames(30);
    EXPECT_TRUE(GetPage()->IsSendable());
    EXPECT_EQ(Driver::Find("MessageBox(Clone)/Shade"), nullptr);
    EXPECT_NE(ShownTitle(), titles[2]->id);

    driver.WaitUntil([] { return GetPage()->IsSendable(); }, "the page after the refusal");
    driver.Tap("Window/OK");
    driver.WaitText("称号変更");
    driver.WaitText("称号を\n「Rookie」\nに変更しました。");
    driver.Tap("Slot0");
    driver.WaitUntil([] { return !GetPage()->IsSendable(); }, "the send button to go off");
    EXPECT_EQ(ShownTitle(), titles[2]->id);
}

TEST_F(TitleChangeTest, TheProfileChooserClosesOnTheBackKeyAndLeavesMoreAsItWas) {
    driver.TapText("Profile");
    driver.WaitObject("Buttons/Title");
    driver.Frames(30);
    driver.Key(Button::Escape);
    driver.WaitGone("Buttons/Title");
    driver.Frames(30);
    // The list takes its rows' taps again.
    driver.TapText("Profile");
    driver.WaitObject("Buttons/Title");
}

TEST_F(TitleChangeTest, AShownTitleThatIsNotOwnedLeavesNothingChosen) {
    AppUserDataHelper::GetUserData()->rankname_id1 = 999;
    OpenTitlePage();
    EXPECT_EQ(GetPage()->GetChosenIndex(0), AppEtcChangeUserTitleMenu::NO_TITLE);
    EXPECT_FALSE(GetPage()->IsSendable());
    Choose(GetPage()->GetTitles(0)[0]->name);
    EXPECT_TRUE(GetPage()->IsSendable());
}

} // namespace
