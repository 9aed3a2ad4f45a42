#include <algorithm>

#include "drive/Driver.h"
#include "menus/home/AppMenuHome.h"
#include "menus/title/tutorial/AppMenuTutorialControl.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Player.h"
#include "storage/AppNetDataContainer.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"

namespace {

using namespace AppTableNameDef;

/// A player whose tutorial the server has set back to where a test wants it, entering the game again from the title.
class TutorialStepsTest : public GameTest {
protected:
    TutorialStepsTest() { StartGame(); }

    /// Home as a new player, then back at the title with only `done` of the tutorial ended, and in again.
    void ReenterWithStepsDone(std::initializer_list<const char*> done) {
        FirstStartToHome();
        const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
        server.EditStore([&](Store& store, DateTime now) {
            Player player(store, user_id, now);
            for (const Json& row : player.GetRows(USER_TUTORIAL_PROG)) player.Delete(USER_TUTORIAL_PROG, row);
            for (const char* step : done)
                player.Insert(USER_TUTORIAL_PROG, {{"tutorial_ident", step}, {"tutorial_done", 99}});
        });
        driver.WaitUntil(
            [] {
                const auto panel = Driver::Find("HomeMenu/Home");
                return panel && panel->GetComponent<AppMenuHome>()->GetStatus() == AppMenuHome::eStatus::Home;
            },
            "the home screen");
        driver.Key(Button::Escape);
        driver.WaitUntil([] { return Driver::Find("TouchStart") != nullptr; }, "the title");
        server.TakeCalls();
        driver.Tap("Start");
    }

    void WaitForStep(AppMenuTutorialControl::eMenuID step) {
        driver.WaitUntil(
            [step] {
                const auto control = Driver::Find("TutorialControl");
                return control && control->GetComponent<AppMenuTutorialControl>()->GetCreateMenuId() == step;
            },
            "the tutorial's step");
    }

    std::vector<LocalServer::SeenCall> TakeCalls(std::string_view api) {
        std::vector<LocalServer::SeenCall> calls = server.TakeCalls();
        std::erase_if(calls, [&](const auto& call) { return call.api != api; });
        return calls;
    }

    LocalServer server;
};

} // namespace

TEST_F(TutorialStepsTest, ATagIsChosenAfterAQuestionAndTheFirstBattleStarts) {
    ReenterWithStepsDone({});
    WaitForStep(AppMenuTutorialControl::eMenuID::TagSelect);
    driver.WaitText("Choose your first tag");
    driver.Frames(30);
    Screenshot("tutorial-tag-select");

    driver.Tap("Tag3");
    driver.WaitText("Pixa Popgun ／ Torvo the Tremendous");
    driver.Frames(30);
    Screenshot("tutorial-tag-question");
    driver.Tap("Slot0");
    driver.Frames(20);
    EXPECT_TRUE(TakeCalls("UserTutorialCharaEntryRoot").empty()) << "No sends nothing";

    driver.Tap("Tag3");
    driver.WaitText("Pixa Popgun ／ Torvo the Tremendous");
    driver.Tap("Slot1");
    driver.WaitRoom("Battle");
    const std::vector<LocalServer::SeenCall> choices = TakeCalls("UserTutorialCharaEntryRoot");
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].params["chara_entry_root_type"], 3);
    EXPECT_NE(AppUserTutorialProgDataContainer::GetInstance().GetEndStatus("tutorial.tag_select"), 0);
}

TEST_F(TutorialStepsTest, AfterTheGachaTheDownloadAndANameEndTheTutorialOnTheWayHome) {
    ReenterWithStepsDone(
        {"tutorial.tag_select", "tutorial.Battle1", "tutorial.tag_edit", "tutorial.Battle2", "tutorial.gacha"});
    WaitForStep(AppMenuTutorialControl::eMenuID::PlayerNameSet);
    driver.WaitText("最後に");
    driver.Frames(30);
    Screenshot("tutorial-name-popup");
    driver.Tap("Window/Exit");
    driver.WaitText("プレイヤー名入力");
    driver.Frames(30);
    Screenshot("tutorial-name");

    driver.Tap("Edit");
    for (int i = 0; i < 8; ++i) driver.Key(Button::Backspace);
    driver.Type("Kestrel");
    driver.Key(Button::Enter);
    driver.Frames(5);
    driver.Tap("OK");
    driver.WaitRoom("Home");
    const std::vector<LocalServer::SeenCall> calls = server.TakeCalls();
    const auto sent = [&](std::string_view api, std::string_view step) {
        return std::ranges::count_if(
            calls, [&](const auto& call) { return call.api == api && call.params["tutorial_ident"] == step; });
    };
    EXPECT_EQ(sent("UserTutorialDone", "tutorial.download"), 1);
    EXPECT_EQ(sent("UserTutorialDone", "tutorial"), 1);
    EXPECT_EQ(sent("UserTutorialDone", "tutorial.player_name"), 0);
    EXPECT_TRUE(std::ranges::any_of(calls, [](const auto& call) { return call.api == "UserPlayerNameEdit"; }));
}
