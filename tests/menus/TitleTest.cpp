#include <algorithm>

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "app/StartGame.h"
#include "app/room/AppRoomManager.h"
#include "base/Format.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/tag/AppCharChangeObjectManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/tutorial/AppBattleTutorial.h"
#include "battle/tutorial/AppBattleTutorialUIPopup.h"
#include "drive/Driver.h"
#include "engine/ui/Image.h"
#include "menus/home/AppMenuHome.h"
#include "menus/home/loginbonus/AppMenuLoginBonusWindow.h"
#include "menus/title/AppMenuTitle.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "net/http/requests/LoginBonusRequests.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Player.h"
#include "storage/AppNetDataContainer.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "ui/screen/AppFilterControl.h"

namespace {

using Calls = std::vector<std::string>;

/// The title and the way home, against the real server.
class TitleTest : public GameTest {
protected:
    TitleTest() { StartGame(); }

    void WaitForTitle() {
        driver.WaitUntil([] { return GetTitleStatus() == AppMenuTitle::eStatus::Title; }, "the title");
    }

    void StartAsAgreed() {
        WaitForTitle();
        AppMenuHelper::SaveTOSAgreeKey();
        driver.Tap("Start");
    }

    /// Through the size box and the download, the login bonus and its confirm box, to the working home screen.
    void DownloadAndGoHome() {
        driver.WaitText("データの更新");
        driver.Tap("Slot0");
        PassTheLoginBonus();
        driver.WaitText("The spring cup opens");
        driver.Tap("Close");
        WaitForHome();
    }

    void PassTheLoginBonus() {
        driver.WaitText("LOGIN BONUS");
        driver.Tap("Next");
        driver.WaitText("You received");
        driver.Tap("Window/Close");
    }

    void WaitForHome() {
        driver.WaitUntil([] { return GetHomeStatus() == AppMenuHome::eStatus::Home; }, "the home screen");
    }

    /// Back to the title as the back key leads there, and in again.
    void ReturnToTitleAndLogIn() {
        driver.Key(Button::Escape);
        WaitForTitle();
        server.TakeCalls();
        driver.Tap("Start");
    }

    static AppMenuTitle::eStatus GetTitleStatus() {
        const auto panel = Driver::Find("TitleMenu/Panel");
        return panel ? panel->GetComponent<AppMenuTitle>()->GetStatus() : AppMenuTitle::eStatus::Invalid;
    }

    static AppMenuHome::eStatus GetHomeStatus() {
        const auto panel = Driver::Find("HomeMenu/Home");
        return panel ? panel->GetComponent<AppMenuHome>()->GetStatus() : AppMenuHome::eStatus::Invalid;
    }

    /// The names of the calls, each repeat of one call left out.
    Calls TakeCallNames() {
        Calls calls = server.TakeCallNames();
        calls.erase(std::ranges::unique(calls).begin(), calls.end());
        return calls;
    }

    LocalServer server;
};

TEST_F(TitleTest, AFirstStartMakesTheCallsOfTheWayHomeInOrder) {
    WaitForTitle();
    driver.Tap("Start");
    driver.Tap("Agree");
    driver.Frames(10);
    EXPECT_FALSE(AppMenuHelper::HasTOSAgreeKey()) << "the box was not ticked";
    driver.Tap("Consent");
    driver.Tap("Agree");
    DownloadAndGoHome();

    EXPECT_EQ(TakeCallNames(), (Calls{"MasterDownload", "Login", "UserdataCheck", "UserdataDownload", "MasterCheck",
                                      "UserdataCheck", "AssetBundleVersionCheck", "AssetBundleUpdateList",
                                      "UserdataDownload", "IngameCheck", "UserLogboRewardReceive", "GachaList"}));
    EXPECT_TRUE(AppMenuHelper::HasTOSAgreeKey());
}

TEST_F(TitleTest, TheSameGameDayFetchesNothingAgainAndGrantsNoSecondBonus) {
    StartAsAgreed();
    DownloadAndGoHome();

    ReturnToTitleAndLogIn();
    WaitForHome();
    const Calls calls = TakeCallNames();
    for (const char* download : {"MasterDownload", "UserdataDownload", "AssetBundleUpdateList"})
        EXPECT_EQ(std::ranges::count(calls, download), 0) << download;
    EXPECT_EQ(std::ranges::count(calls, "UserLogboRewardReceive"), 1) << "the title lets home ask again";
    EXPECT_EQ(Driver::Find("LPD_Daily(Clone)"), nullptr) << "but the server gives nothing twice a day";

    server.PassTime(TimeSpan::FromDays(1));
    ReturnToTitleAndLogIn();
    driver.WaitText("LOGIN BONUS");
    driver.Tap("Next");
    driver.WaitText("You received");
}

TEST_F(TitleTest, AfterMaintenanceThePlayerGetsOn) {
    server.Answer("Login", Json::MakeObject({{"result_code", "S0001"}, {"maint_msg", "Back at noon"}}));
    StartAsAgreed();
    driver.WaitText("Back at noon");
    Screenshot("title-maintenance");
    driver.Tap("Maintenance(Clone)/Window/Close");

    WaitForTitle();
    driver.Tap("Start");
    DownloadAndGoHome();
}

TEST_F(TitleTest, WithTheServerDownThePlayerGetsOnOnceItIsBack) {
    server.Stop();
    StartAsAgreed();
    driver.WaitText("Can't reach the server");
    server.Start();
    driver.Tap("Slot1");
    DownloadAndGoHome();
}

TEST_F(TitleTest, ARefusedNewAccountIsNotAskedForAgainAndAgain) {
    // A new account that the server does not know: asking for another would be answered so for ever.
    server.AnswerCode("Login", "S0011");
    StartAsAgreed();
    driver.WaitText("ゲームの起動に失敗しました");
    driver.Tap("Slot0");
    WaitForTitle();
    EXPECT_EQ(std::ranges::count(server.TakeCallNames(), "Login"), 1);
}

TEST_F(TitleTest, AFailedDownloadOfTheConstantsLeavesTheButtonsWorking) {
    server.AnswerCode("MasterDownload", "E0001");
    WaitForTitle();
    driver.Tap("Start");
    driver.Tap("Slot0");
    WaitForTitle();
    driver.Tap("Start");
    driver.WaitObject("Consent");
}

TEST_F(TitleTest, TheVersionUpBoxStaysUntilTheGameIsStartedAgain) {
    server.AnswerCode("Login", "S0003");
    StartAsAgreed();
    driver.WaitText("A new version is out");
    driver.Tap("Slot0");
    driver.Frames(60);
    EXPECT_TRUE(Driver::ShowsText("A new version is out"));
}

TEST_F(TitleTest, ClearingTheCacheKeepsTheAccountAndFetchesAgain) {
    StartAsAgreed();
    DownloadAndGoHome();
    const std::string player_id = AppNetDataContainer::GetInstance().GetPlayerId();

    driver.Key(Button::Escape);
    WaitForTitle();
    driver.Tap("Menu");
    driver.Tap("ClearCache");
    driver.Tap("Slot1");
    driver.Tap("TitleMenuWindow/Close");
    server.TakeCalls();
    driver.Tap("Start");
    driver.WaitText("データの更新");
    driver.Tap("Slot0");
    WaitForHome();
    EXPECT_EQ(AppNetDataContainer::GetInstance().GetPlayerId(), player_id);
    EXPECT_EQ(std::ranges::count(TakeCallNames(), "Login"), 1);
}

TEST_F(TitleTest, APageOfConstantsThatGetsNoFurtherEndsTheDownload) {
    server.AnswerCode("MasterDownload", "S0000",
                      R"({"total_count": 9, "return_total_count": 0, "table_name": "constant", "records": []})");
    WaitForTitle();
    driver.Tap("Start");
    driver.Tap("Slot0");
    WaitForTitle();
    EXPECT_EQ(server.TakeCallNames(), Calls{"MasterDownload"}) << "it would ask for the same page for ever";
}

TEST_F(TitleTest, AHomeLeftForTheTitleBeforeItsLoginBonusCameStillLeadsThere) {
    StartAsAgreed();
    DownloadAndGoHome();
    driver.Key(Button::Escape);
    WaitForTitle();

    // The home is left, as a box that sends the player to the title does, while a slow server has still to answer
    // the login bonus: the music that its answer starts must not keep the title waiting.
    const auto bonus = server.Hold("UserLogboRewardReceive");
    driver.Tap("Start");
    driver.WaitUntil([&] { return bonus->HasArrived(); }, "the login bonus asked for");
    driver.WaitRoom("Home");
    AppRoomManager::GetInstance().ChangeOrReenterRoom(AppRoomManager::eRoomId::Title, "TitleTest");
    bonus->Release();
    WaitForTitle();
    driver.Tap("Start");
    WaitForHome();
}

TEST_F(TitleTest, TwoAwaitedTutorialPostsAreBothAnswered) {
    StartAsAgreed();
    DownloadAndGoHome();

    // The sequencer takes one call of a class at a time; the second waits for its turn.
    AppUserTutorialProgDataContainer& progress = AppUserTutorialProgDataContainer::GetInstance();
    const auto owner = Make<Shared>();
    int answers = 0;
    for (const char* key : {"game.first", "game.second"})
        progress.PostEndStatus(key, 99, Bind(owner, [&](auto&&...) { ++answers; }));
    driver.WaitUntil([&] { return answers == 2; }, "both answers");
    EXPECT_EQ(std::ranges::count(server.TakeCallNames(), "UserTutorialDone"), 2) << "one after the other";
}

TEST_F(TitleTest, AWindowUsedForASecondCampaignTakesItsArtAnew) {
    StartAsAgreed();
    DownloadAndGoHome();

    // Two campaigns of one kind share a window.
    const auto campaigns = AppMenuLoginBonusWindow::Campaigns(2);
    for (auto& campaign : campaigns) {
        campaign = Make<AppUserLogboSummaryData>();
        campaign->DeserializeFrom(Json::Parse(R"({"logbo_id": 1, "frame_list": [
            {"logbo_reward_id": 101, "logbo_receive_status": 1}, {"logbo_reward_id": 102, "logbo_receive_status": 0}]})")
                                      .value());
    }
    const auto windows = Make<AppMenuLoginBonusWindow>();
    const auto owner = Make<Shared>();
    bool closed = false;
    ASSERT_TRUE(windows->Show(campaigns, Bind(owner, [&] { closed = true; })));
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Clear, AppFilterControl::eBackFilterFlgID::Normal);

    const Ref<Image> art = driver.WaitObject("LPD_Daily/Left")->GetComponent<Image>();
    const Ref<SceneObject> window = art->GetSceneObject()->GetParent();
    windows->OnCloseWindow(window);
    EXPECT_TRUE(window->IsActive()) << "the second campaign";
    EXPECT_NE(art->GetSprite(), nullptr);
    windows->OnCloseWindow(window);
    EXPECT_TRUE(closed);
    EXPECT_EQ(art->GetSprite(), nullptr) << "the art that went back to the cache is not left on the window";
    windows->Release();
}

/// A player whose account, in the server's store, stands before one of the two tutorial battles. The title sends
/// them into it, and they finish it by touch alone.
class TutorialBattleTest : public TitleTest {
protected:
    using r0 = AppCharacterBase::r0;

    /// Home as a new player; then the store says which of the tutorial's steps are done, and the title is entered
    /// again.
    void EnterWithStepsDone(std::initializer_list<std::string_view> done) {
        StartAsAgreed();
        DownloadAndGoHome();
        const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
        server.PassTime(TimeSpan::FromMinutes(1));
        server.EditStore([&](Store& store, DateTime now) {
            Player player(store, user_id, now);
            const auto put = [&](std::string_view step, AppDataConst::eTutorialDone status) {
                player.Put(AppTableNameDef::USER_TUTORIAL_PROG, {{"tutorial_ident", std::string(step)}},
                           {{"tutorial_done", ToInt(status)}});
            };
            // An account in the middle of the tutorial has no row for the whole of it, which would decide every step.
            const auto whole = player.FindRow(AppTableNameDef::USER_TUTORIAL_PROG,
                                              {{"tutorial_ident", std::string(AppTutorialKey::KEY_C_TUTORIAL)}});
            if (whole) store.RemoveRow((*whole)["id"].AsInt64());
            for (const std::string_view step : done) put(step, AppDataConst::eTutorialDone::Cleared);
        });
        ReturnToTitleAndLogIn();
        driver.WaitUntil([] { return AppBattleManager::GetTutorial() != nullptr; }, "the tutorial battle");
    }

    static std::shared_ptr<AppBattleTutorial> Tutorial() { return AppBattleManager::GetTutorial(); }
    static std::shared_ptr<AppCharacterBase> Fighter(int team) {
        const auto player = AppBattleManager::GetActivePlayer(team);
        return player ? player->GetCharacter() : nullptr;
    }
    /// From the player's fighter to the target, along the stage; 0 while either is off it.
    static float Gap() {
        const auto fighter = Fighter(0);
        const auto target = Fighter(1);
        return fighter && target ? target->GetLocalPosition().x - fighter->GetLocalPosition().x : 0;
    }

    /// Until the tutorial has moved past `step`, doing `act` each frame. Past the last step, the battle ends.
    void UntilPast(int step, const std::function<void()>& act, int patience = 30 * 60) {
        driver.WaitUntil(
            [&] {
                if (!Tutorial() || Tutorial()->GetStep() > step) return true;
                act();
                return false;
            },
            Format("tutorial step {0}", step), patience);
    }

    /// Turns the pop-up's pages and closes it, leaving a screenshot of its first page and of the battle after it.
    void ReadPopup(const std::string& screenshot) {
        driver.WaitUntil([] { return AppBattleTutorialUIPopup::Find() && AppBattleTutorialUIPopup::Find()->IsShow(); },
                         "the explanation");
        const Ref<SceneObject> popup = AppBattleTutorialUIPopup::Find()->GetSceneObject();
        driver.Frames(30);
        Screenshot(screenshot + "-explanation");
        // Only the last page lets the player go.
        for (int page = 0; page < 4; ++page) {
            driver.Tap(Driver::GetCenter(popup->FindChild("Window/Pager/Next")));
            driver.Frames(10);
        }
        driver.Tap(Driver::GetCenter(popup->FindChild("Window/Exit")));
        driver.WaitUntil([] { return !AppBattleTutorialUIPopup::Find()->IsShow(); }, "the end of the explanation");
        driver.Frames(45);
        Screenshot(screenshot + "-battle");
    }

    /// The left thumb pushes the pad that way, or lets go.
    void Push(float direction) {
        if (direction == 0) {
            if (m_pad_down) driver.Up(0);
            m_pad_down = false;
            return;
        }
        if (!m_pad_down) driver.Down(PAD, 0);
        m_pad_down = true;
        driver.Move(PAD + Vector2{direction > 0 ? 150.0f : -150.0f, 0}, 0);
    }

    /// Walks up to the target, and stands facing it.
    void Approach(float distance) {
        driver.WaitUntil(
            [&] {
                if (std::abs(Gap()) <= distance) return true;
                Push(Gap());
                return false;
            },
            "the target", 20 * 30);
        Push(0);
    }

    /// Holds a button of the HUD for so many frames, once the HUD shows it.
    void Press(std::string_view button, int frames) {
        const Ref<SceneObject> object = Driver::Find(button);
        if (!object || !object->IsActiveInHierarchy()) return driver.Frames(1);
        driver.Down(Driver::GetCenter(object), 1);
        driver.Frames(frames);
        driver.Up(1);
    }

    /// The battle's end posts its key as cleared and asks for room Tutorial, which leads on to the next step.
    void ExpectClearedAndTheTutorialRoom(std::string_view key) {
        driver.WaitUntil(
            [] { return AppRoomManager::GetInstance().GetCurrentRoomId() == ToInt(AppRoomManager::eRoomId::Tutorial); },
            "room Tutorial", 60 * 30);
        const auto is_cleared = [&](const LocalServer::SeenCall& call) {
            return call.api == "UserTutorialDone" && call.params["tutorial_ident"].AsString() == key &&
                   call.params["tutorial_done"].AsInt32() == ToInt(AppDataConst::eTutorialDone::Cleared);
        };
        std::vector<LocalServer::SeenCall> calls;
        driver.WaitUntil(
            [&] {
                std::ranges::move(server.TakeCalls(), std::back_inserter(calls));
                return std::ranges::any_of(calls, is_cleared);
            },
            "the post of the cleared battle");
        EXPECT_EQ(AppUserTutorialProgDataContainer::GetInstance().GetEndStatus(key),
                  ToInt(AppDataConst::eTutorialDone::Cleared));
    }

    static constexpr Vector2 PAD{400, 300};
    bool m_pad_down = false;
};

TEST_F(TutorialBattleTest, TheFirstBattleIsFinishedByTouchAndLeadsBackToTheTutorial) {
    EnterWithStepsDone({AppTutorialKey::KEY_C_TAG_SELECT});
    ASSERT_EQ(Tutorial()->GetCurrentBattleKey(), AppTutorialKey::KEY_C_BATTLE1);

    ReadPopup("tutorial-first-moves");
    // Close in on the target with the pad, dash with a flick, and hit it.
    UntilPast(1, [&] { Push(Gap()); });
    Push(0);
    UntilPast(2, [&] { driver.Drag(PAD, PAD + Vector2{Gap() > 0 ? 300.0f : -300.0f, 0}, 2); });
    UntilPast(3, [&] {
        if (std::abs(Gap()) > 2) return Approach(1.5f);
        Press("ButtonA", 1);
    });
    ReadPopup("tutorial-first-smash");
    // Smash it: the attack held for the whole charge.
    UntilPast(5, [&] {
        if (std::abs(Gap()) > 2) return Approach(1.5f);
        Press("ButtonA", 20);
        driver.Frames(20);
    });

    ExpectClearedAndTheTutorialRoom(AppTutorialKey::KEY_C_BATTLE1);
}

TEST_F(TutorialBattleTest, TheSecondBattleIsFinishedByTouchAndLeadsBackToTheTutorial) {
    EnterWithStepsDone(
        {AppTutorialKey::KEY_C_TAG_SELECT, AppTutorialKey::KEY_C_BATTLE1, AppTutorialKey::KEY_C_TAG_EDIT});
    ASSERT_EQ(Tutorial()->GetCurrentBattleKey(), AppTutorialKey::KEY_C_BATTLE2);

    UntilPast(0, [&] { Press("ButtonJ", 1); });
    ReadPopup("tutorial-second-tag");
    // Off to the spot where the partner takes over, jumping when it stands higher.
    UntilPast(2, [&] {
        const auto spot = AppBattleManager::GetCharChgObjManager();
        const auto fighter = Fighter(0);
        if (!spot || !spot->IsEnableChg() || !fighter) return Push(0);
        const Vector3 gap = spot->GetAppearObjectPos() - fighter->GetLocalPosition();
        Push(std::abs(gap.x) > 0.3f ? gap.x : 0);
        if (gap.y > 1 && fighter->IsLanding()) Press("ButtonJ", 1);
    });
    Push(0);
    ReadPopup("tutorial-second-special");
    // The special, once close to the target.
    UntilPast(4, [&] {
        if (std::abs(Gap()) > 2.5f) return Approach(2);
        Press("ButtonEX", 1);
        driver.Frames(10);
    });
    ExpectClearedAndTheTutorialRoom(AppTutorialKey::KEY_C_BATTLE2);
}

} // namespace
