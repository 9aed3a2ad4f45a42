/*
 * Plays the game from the title screen through consent, downloads, login and login bonus to home,
 * by taps and keys, and checks what the screen shows and which calls reached a local server. The
 * fixture starts the game and its helpers wait on menu states, so a test strings them together in
 * the order a player would meet the boxes. The server keeps a record of calls that is emptied when
 * taken, so a test takes it before the part it wants to count. Prepared answers must be set before
 * the tap that causes the call. A second fixture edits the stored account so that the title leads
 * into a tutorial battle instead of home.
 */
#include <algorithm>

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "app/StartGame.h"
#include "app/room/AppRoomManager.h"
#include "base/Format.h"
#include "base/Text.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/tag/AppCharChangeObjectManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/tutorial/AppBattleTutorial.h"
#include "battle/tutorial/AppBattleTutorialUIPopup.h"
#include "drive/Driver.h"
#include "drive/TutorialBattle.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "menus/home/AppMenuHome.h"
#include "menus/home/loginbonus/AppMenuLoginBonusWindow.h"
#include "menus/title/AppMenuTitle.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "net/http/requests/LoginBonusRequests.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Player.h"
#include "storage/AppNetDataContainer.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

namespace {

using Calls = std::vector<std::string>;

/// The title and the way home, against the real server.
class TitleTest : public GameTest {
protected:
    // Members are constructed before this body runs, so server already exists when the game
    // starts.
    TitleTest() { StartGame(); }

    // Polls the menu's own status rather than a text. While the title's panel doesn't exist yet
    // the status reads Invalid, so the wait may begin in another room.
    void WaitForTitle() {
        driver.WaitUntil([] { return GetTitleStatus() == AppMenuTitle::eStatus::Title; }, "the title");
    }

    // The agreement is saved between the wait and the tap: Start then goes on to the login without
    // stopping at the consent box. Tests that are about that box, or about what comes before it,
    // tap Start themselves.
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
        // This box follows the bonus on an account's first login of the day. A later login on the
        // same day shows neither, which is why tests that come back go straight to WaitForHome.
        driver.WaitText("The spring cup opens");
        driver.Tap("Close");
        WaitForHome();
    }

    /// What the download's size box says it fetches, in bytes as near as its figure tells, once it shows; the box
    /// stays.
    double TakeShownDownloadSize() {
        // The wait comes first because the value() below needs the text to be on screen already.
        driver.WaitText("データの更新");
        const std::string text = Driver::FindShownText("データの更新").value();
        // The figure must stand before the first K or M. In a text that begins with 1.5MB, unit is
        // 3, the figure is 1.5 and the result 1.5 * 1024 * 1024 = 1572864; 300KB gives 300 * 1024
        // = 307200. The shown figure is rounded, so two sizes should be compared with a margin.
        const size_t unit = text.find_first_of("KM");
        const std::optional<double> figure = ParseDouble(text.substr(0, unit));
        if (unit == std::string::npos || !figure) ADD_FAILURE() << "no size in " << text;
        return figure.value_or(0) * (text.compare(unit, 2, "MB") == 0 ? 1024 * 1024 : 1024);
    }

    // Takes the reward window and then the box that names what was received. The second tap gives
    // the path Window/Close, as a plain Close is also what the next box is closed by.
    void PassTheLoginBonus() {
        driver.WaitText("LOGIN BONUS");
        driver.Tap("Next");
        driver.WaitText("You received");
        driver.Tap("Window/Close");
    }

    // Home counts as reached only when its menu says so. Being in the room is not enough: boxes
    // such as the login bonus still come before that status.
    void WaitForHome() {
        driver.WaitUntil([] { return GetHomeStatus() == AppMenuHome::eStatus::Home; }, "the home screen");
    }

    /// Back to the title as the back key leads there, and in again.
    void ReturnToTitleAndLogIn() {
        // Needs a home screen that takes input, so WaitForHome or DownloadAndGoHome comes before
        // it.
        driver.Key(Button::Escape);
        WaitForTitle();
        // Empties the record of calls, so that what a test takes afterwards begins with this
        // login.
        server.TakeCalls();
        driver.Tap("Start");
    }

    // Gives Invalid while the panel isn't there, which lets a wait poll it across a change of
    // rooms.
    static AppMenuTitle::eStatus GetTitleStatus() {
        const auto panel = Driver::Find("TitleMenu/Panel");
        return panel ? panel->GetComponent<AppMenuTitle>()->GetStatus() : AppMenuTitle::eStatus::Invalid;
    }

    // The same for home: no panel reads as Invalid, not as a failure.
    static AppMenuHome::eStatus GetHomeStatus() {
        const auto panel = Driver::Find("HomeMenu/Home");
        return panel ? panel->GetComponent<AppMenuHome>()->GetStatus() : AppMenuHome::eStatus::Invalid;
    }

    /// The names of the calls, each repeat of one call left out.
    Calls TakeCallNames() {
        // Only neighbours are merged: A, A, B, A becomes A, B, A. A count on the result therefore
        // counts runs of a call, not calls. Tests that must notice the same call sent twice in a
        // row ask server.TakeCallNames() instead.
        Calls calls = server.TakeCallNames();
        // unique moves the kept names to the front and returns the leftover tail, whose begin is
        // where the erase starts.
        calls.erase(std::ranges::unique(calls).begin(), calls.end());
        return calls;
    }

    // Being a member of the derived class, it is destroyed before the GameTest base is.
    LocalServer server;
};

// The one test that goes through the consent box to the end, hence the plain taps in place of
// StartAsAgreed.
TEST_F(TitleTest, AFirstStartMakesTheCallsOfTheWayHomeInOrder) {
    WaitForTitle();
    driver.Tap("Start");
    driver.Tap("Agree");
    // Gives a wrongly accepted tap time to take effect; without these frames the check below could
    // pass too early.
    driver.Frames(10);
    EXPECT_FALSE(AppMenuHelper::HasTOSAgreeKey()) << "the box was not ticked";
    // Ticks the box, after which the same Agree button counts.
    driver.Tap("Consent");
    driver.Tap("Agree");
    DownloadAndGoHome();

    // Merged repeats make the list independent of how many pages a download takes. UserdataCheck
    // and UserdataDownload still stand here twice, because other calls lie between their two
    // turns. The constants come by MasterDownload before the login.
    EXPECT_EQ(TakeCallNames(), (Calls{"MasterDownload", "Login", "UserdataCheck", "UserdataDownload", "MasterCheck",
                                      "UserdataCheck", "AssetBundleVersionCheck", "AssetBundleUpdateList",
                                      "UserdataDownload", "IngameCheck", "UserLogboRewardReceive", "GachaList"}));
    EXPECT_TRUE(AppMenuHelper::HasTOSAgreeKey());
}

TEST_F(TitleTest, TheMissionBannerLeavesTheLoginBonusTitleAndTheCountersInSight) {
    // The steps of DownloadAndGoHome are written out in this test, because the banner has to be
    // measured while the bonus window is open.
    StartAsAgreed();
    driver.WaitText("データの更新");
    driver.Tap("Slot0");

    // The login bonus's reply completes a mission, whose banner slides in as the bonus opens.
    const auto banner_at_rest = [] {
        // The banner must exist, be active, show its text and have a positive y. That y tells only
        // that it has come in; the ten frames after the wait let it settle before its rectangle is
        // taken.
        const auto banner = Driver::Find("Notification/Banner");
        return banner && banner->IsActiveInHierarchy() && Driver::ShowsText("Missions completed") &&
               banner->GetComponent<RectTransform>()->GetAnchoredPosition().y > 0;
    };
    driver.WaitText("LOGIN BONUS");
    driver.WaitUntil(banner_at_rest, "the mission banner");
    driver.Frames(10);
    // Kept as a value and compared again with home's counters further down, so the banner itself
    // needn't be on screen by then.
    const Rect banner = Driver::GetScreenRect(Driver::Find("Notification/Banner"));
    Ref<SceneObject> title;
    // The rectangle of the title is needed, not just the fact that it shows, so the text is
    // searched for under the scene's roots to get at its object.
    for (const Ref<SceneObject>& root : World::Get().GetRoots()) {
        for (const auto& text : root->GetComponentsInChildren<Text>()) {
            if (text->GetText() == "LOGIN BONUS") title = text->GetSceneObject();
        }
    }
    // Stops here if no such text was found, since the next line measures the object.
    ASSERT_TRUE(title);
    EXPECT_FALSE(banner.Overlaps(Driver::GetScreenRect(title)));
    EXPECT_FALSE(banner.Overlaps(Driver::GetScreenRect(Driver::Find("Next"))));

    driver.Tap("Next");
    driver.WaitText("You received");
    driver.Tap("Window/Close");
    driver.WaitText("The spring cup opens");
    driver.Tap("Close");
    WaitForHome();
    for (const char* purse : {"SideMenu/Gold", "SideMenu/Gems"}) {
        // A missing counter ends the test with its name instead of being measured.
        ASSERT_TRUE(Driver::Find(purse)) << purse;
        EXPECT_FALSE(banner.Overlaps(Driver::GetScreenRect(Driver::Find(purse)))) << purse;
    }
}

TEST_F(TitleTest, HomeShowsAModeThatThePlayersLevelDoesntOpenYetClosedWithTheLevelThatDoes) {
    StartAsAgreed();
    DownloadAndGoHome();
    const auto closed_at = [](std::string_view mode) -> std::optional<std::string> {
        // No plate and a hidden plate both mean that the mode is open. For a closed one the result
        // is the level written on it, so Stadium gives "3" for the new player.
        const Ref<SceneObject> closed = Driver::Find(std::string(mode) + "/Closed");
        if (!closed || !closed->IsActiveInHierarchy()) return std::nullopt;
        return closed->FindChild("Plate/Level")->GetComponent<vqGui::AppTextComponent>()->GetText();
    };
    EXPECT_EQ(closed_at("Stadium"), "3");
    EXPECT_EQ(closed_at("Training"), std::nullopt);
    // A tap on the closed mode gives an explanation and leaves the player at home; Slot0 puts that
    // box away.
    driver.Tap("Stadium");
    driver.WaitText("The rank stadium opens at level 3.");
    driver.Tap("Slot0");

    // At that level the stadium's button is one like the others the next time home is built.
    AppUserDataHelper::GetUserData()->player_level = 3;
    // Going to the training room and back is what builds home anew. The new level was set in the
    // client's data alone.
    driver.Tap("Training");
    driver.WaitRoom("Training");
    driver.WaitText("Solo Training");
    driver.Tap("HomeButton");
    WaitForHome();
    EXPECT_EQ(closed_at("Stadium"), std::nullopt);
}

TEST_F(TitleTest, TheSameGameDayFetchesNothingAgainAndGrantsNoSecondBonus) {
    StartAsAgreed();
    DownloadAndGoHome();

    // Same day, same account: no size box and no bonus stand in the way, so home follows at once.
    ReturnToTitleAndLogIn();
    WaitForHome();
    const Calls calls = TakeCallNames();
    // These names must be missing altogether, so it doesn't matter here that neighbouring repeats
    // are merged.
    for (const char* download : {"MasterDownload", "UserdataDownload", "AssetBundleUpdateList"})
        EXPECT_EQ(std::ranges::count(calls, download), 0) << download;
    EXPECT_EQ(std::ranges::count(calls, "UserLogboRewardReceive"), 1) << "the title lets home ask again";
    EXPECT_EQ(Driver::Find("LPD_Daily(Clone)"), nullptr) << "but the server gives nothing twice a day";

    // Only the server's clock moves. One day later the same way in shows the bonus again, which
    // proves that the absence above came from the day and not from the second login.
    server.PassTime(TimeSpan::FromDays(1));
    ReturnToTitleAndLogIn();
    driver.WaitText("LOGIN BONUS");
    driver.Tap("Next");
    driver.WaitText("You received");
}

TEST_F(TitleTest, AfterMaintenanceThePlayerGetsOn) {
    // Prepared before Start, and used up by one login: the second Start further down gets the
    // server's normal answer.
    server.Answer("Login", Json::MakeObject({{"result_code", "S0001"}, {"maint_msg", "Back at noon"}}));
    StartAsAgreed();
    driver.WaitText("Back at noon");
    Screenshot("title-maintenance");
    // The long path picks the close button of the maintenance box, which leads back to a title
    // that still works.
    driver.Tap("Maintenance(Clone)/Window/Close");

    WaitForTitle();
    driver.Tap("Start");
    DownloadAndGoHome();
}

TEST_F(TitleTest, WithTheServerDownThePlayerGetsOnOnceItIsBack) {
    // Stopped before the login is sent; it has to be running again before Slot1 asks once more.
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
    // Counts on the server's own list, as the merged one would turn a row of repeated logins into
    // a single one.
    EXPECT_EQ(std::ranges::count(server.TakeCallNames(), "Login"), 1);
}

TEST_F(TitleTest, ADeviceWhoseAccountMovedAwaySaysSoAndMayStartAfreshWithANewAccount) {
    StartAsAgreed();
    // Reads the size and leaves the box open, so Slot0 still has to be tapped.
    const double first_download = TakeShownDownloadSize();
    driver.Tap("Slot0");
    PassTheLoginBonus();
    driver.WaitText("The spring cup opens");
    driver.Tap("Close");
    WaitForHome();
    // The user id is compared with the new account's at the end; the player id is the text that
    // the title shows.
    const int64_t moved_user = AppNetDataContainer::GetInstance().GetUserId();
    const std::string moved_player_id = AppNetDataContainer::GetInstance().GetPlayerId();
    driver.Key(Button::Escape);
    WaitForTitle();
    // The id is seen here first, which gives its later absence a meaning.
    driver.WaitText(moved_player_id);

    // The code alone leads to the box of a failed start, as in
    // ARefusedNewAccountIsNotAskedForAgainAndAgain. With this key set, the player is asked what to
    // do instead: Slot0 keeps things as they are, Slot1 starts afresh.
    const Json moved =
        Json::MakeObject({{"result_code", "S0011"}, {std::string(AppHttpResult::ACCOUNT_MOVED_KEY), true}});
    // Kept: the title waits, with the menu that takes an account over, and shows no id of the moved account.
    server.Answer("Login", moved);
    driver.Tap("Start");
    driver.WaitText("now lives on another device");
    driver.Frames(20);
    Screenshot("title-account-moved");
    EXPECT_FALSE(Driver::ShowsText("ゲームの起動に失敗しました"));
    driver.Tap("Slot0");
    WaitForTitle();
    // The checks below are for missing texts, so the title gets some frames in which a wrong one
    // could appear.
    driver.Frames(20);
    Screenshot("title-after-keeping-the-moved-account");
    EXPECT_FALSE(Driver::ShowsText(moved_player_id));
    EXPECT_FALSE(Driver::ShowsText("Player ID"));
    // Drops the login of the first answer, so that the list of login types below starts with the
    // fresh start.
    server.TakeCalls();

    // A fresh start asks for a new account, which the game then plays; as every new account's first row, it clears
    // the master tables and bundles too, so the whole download comes again.
    server.Answer("Login", moved);
    driver.Tap("Start");
    driver.WaitText("now lives on another device");
    driver.Tap("Slot1");
    const double fresh_download = TakeShownDownloadSize();
    driver.Frames(20);
    Screenshot("title-fresh-start-download");
    // Half leaves room for rounding and for small differences: if the first download showed 10 MB,
    // this one must show more than 5 MB. Fetching only a small remainder would fail.
    EXPECT_GT(fresh_download, first_download / 2) << "first " << first_download;
    DownloadAndGoHome();
    std::vector<int> login_types;
    // Two logins are expected in this order: the normal one, which is told that the account moved,
    // and the one that asks for a new account.
    for (const auto& call : server.TakeCalls()) {
        if (call.api == "Login") login_types.push_back(call.params["login_type"].AsInt32());
    }
    EXPECT_EQ(login_types,
              (std::vector{ToInt(AppDataConst::eLoginType::Normal), ToInt(AppDataConst::eLoginType::New)}));
    EXPECT_NE(AppNetDataContainer::GetInstance().GetUserId(), moved_user);
}

TEST_F(TitleTest, AnAccountTakenOverWhileItPlaysLeavesNoIdOnTheTitleAndItsNextStartIsAsked) {
    StartAsAgreed();
    DownloadAndGoHome();
    const std::string moved_player_id = AppNetDataContainer::GetInstance().GetPlayerId();
    ASSERT_FALSE(moved_player_id.empty());

    // Another device took the account over: this one's next call is told so.
    server.AnswerCode("UserMissionList", "E0011");
    driver.Tap("MissionButton");
    driver.WaitObject("MissionLauncherMenu");
    driver.Frames(30);
    driver.Tap("Buttons/Main");
    driver.WaitText("This account now lives on another device. (E0011)");
    driver.Frames(20);
    driver.Tap("Slot0");
    WaitForTitle();
    // Waits until the title's own labels are up; only then does a missing player id say anything.
    driver.WaitText("Version");
    driver.Frames(20);
    Screenshot("title-after-the-account-was-taken-over");
    EXPECT_FALSE(Driver::ShowsText(moved_player_id));
    EXPECT_FALSE(Driver::ShowsText("Player ID"));

    // Its next start is told where the account went, and asked whether to begin afresh.
    server.Answer("Login",
                  Json::MakeObject({{"result_code", "S0011"}, {std::string(AppHttpResult::ACCOUNT_MOVED_KEY), true}}));
    driver.Tap("Start");
    driver.WaitText("Start afresh here with a new account?");
}

TEST_F(TitleTest, AFailedDownloadOfTheConstantsLeavesTheButtonsWorking) {
    // The constants are fetched before the consent box, so this failure comes first. The agreement
    // isn't saved here, and the Consent object after the second Start shows that the title got
    // past the point that failed.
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
    // Slot0 was tapped, and the box must still be there a good while later.
    driver.Frames(60);
    EXPECT_TRUE(Driver::ShowsText("A new version is out"));
}

TEST_F(TitleTest, ClearingTheCacheKeepsTheAccountAndFetchesAgain) {
    StartAsAgreed();
    DownloadAndGoHome();
    // Remembered to show that clearing the cache doesn't make a new account.
    const std::string player_id = AppNetDataContainer::GetInstance().GetPlayerId();

    driver.Key(Button::Escape);
    WaitForTitle();
    driver.Tap("Menu");
    driver.Tap("ClearCache");
    driver.Tap("Slot1");
    // The menu's window is closed before Start, and the calls recorded so far are dropped right
    // after it.
    driver.Tap("TitleMenuWindow/Close");
    server.TakeCalls();
    driver.Tap("Start");
    // The size box comes up again, which is the proof of a new download. The bonus was already
    // given today, so home follows without it.
    driver.WaitText("データの更新");
    driver.Tap("Slot0");
    WaitForHome();
    EXPECT_EQ(AppNetDataContainer::GetInstance().GetPlayerId(), player_id);
    EXPECT_EQ(std::ranges::count(TakeCallNames(), "Login"), 1);
}

TEST_F(TitleTest, APageOfConstantsThatGetsNoFurtherEndsTheDownload) {
    // The page promises nine rows and brings none. A loop that asks until nine have come would
    // never end; the download has to give up after the one call.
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
    // Both waits are needed: the request must be under way and the room entered before home is
    // left.
    driver.WaitUntil([&] { return bonus->HasArrived(); }, "the login bonus asked for");
    driver.WaitRoom("Home");
    AppRoomManager::GetInstance().ChangeOrReenterRoom(AppRoomManager::eRoomId::Title, "TitleTest");
    // Released only after the room change was asked for, so the reply reaches a home that is being
    // left.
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
    // The callbacks are bound to this owner and write to answers by reference, so both must live
    // until the wait below is over.
    const auto owner = Make<Shared>();
    int answers = 0;
    for (const char* key : {"game.first", "game.second"})
        progress.PostEndStatus(key, 99, Bind(owner, [&](auto&&...) { ++answers; }));
    driver.WaitUntil([&] { return answers == 2; }, "both answers");
    // Uses the server's own list, since merging neighbours would make one of the two posts.
    EXPECT_EQ(std::ranges::count(server.TakeCallNames(), "UserTutorialDone"), 2) << "one after the other";
}

TEST_F(TitleTest, AWindowUsedForASecondCampaignTakesItsArtAnew) {
    StartAsAgreed();
    DownloadAndGoHome();

    // Two campaigns of one kind share a window.
    const auto campaigns = AppMenuLoginBonusWindow::Campaigns(2);
    // Both get the same data, so they need the same window, one after the other.
    for (auto& campaign : campaigns) {
        campaign = Make<AppUserLogboSummaryData>();
        campaign->DeserializeFrom(Json::Parse(R"({"logbo_id": 1, "frame_list": [
            {"logbo_reward_id": 101, "logbo_receive_status": 1}, {"logbo_reward_id": 102, "logbo_receive_status": 0}]})")
                                      .value());
    }
    const auto windows = Make<AppMenuLoginBonusWindow>();
    const auto owner = Make<Shared>();
    bool closed = false;
    // The callback is for the end of the whole series, not for a single campaign.
    ASSERT_TRUE(windows->Show(campaigns, Bind(owner, [&] { closed = true; })));
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Clear, AppFilterControl::eBackFilterFlgID::Normal);

    // The image and its window are held from here on, so they can still be looked at after the
    // close.
    const Ref<Image> art = driver.WaitObject("LPD_Daily/Left")->GetComponent<Image>();
    const Ref<SceneObject> window = art->GetSceneObject()->GetParent();
    // The first close goes on to the second campaign in the same window, which stays active and
    // has art again. The next close finds no campaign left: it reports the end and clears the
    // image.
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
        // The first visit creates the account on the server; its rows can be changed only after
        // that.
        StartAsAgreed();
        DownloadAndGoHome();
        const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
        // The clock moves on before the edit, so the time that Player is built with lies after the
        // first visit.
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
            // The row may be missing, so it is looked up before it is removed.
            if (whole) store.RemoveRow((*whole)["id"].AsInt64());
            for (const std::string_view step : done) put(step, AppDataConst::eTutorialDone::Cleared);
        });
        // The steps are read at the next login. The title then leads into a battle instead of
        // home, so the wait is for the battle's tutorial object.
        ReturnToTitleAndLogIn();
        driver.WaitUntil([] { return AppBattleManager::GetTutorial() != nullptr; }, "the tutorial battle");
    }

    static std::shared_ptr<AppBattleTutorial> Tutorial() { return TutorialBattlePlayer::Tutorial(); }

    /// The battle's end posts its key as cleared and asks for room Tutorial, which leads on to the next step.
    void ExpectClearedAndTheTutorialRoom(std::string_view key) {
        driver.WaitUntil(
            [] { return AppRoomManager::GetInstance().GetCurrentRoomId() == ToInt(AppRoomManager::eRoomId::Tutorial); },
            "room Tutorial", 60 * 30);
        // Name, step and status must all match, so a post for another step or with another status
        // doesn't count.
        const auto is_cleared = [&](const LocalServer::SeenCall& call) {
            return call.api == "UserTutorialDone" && call.params["tutorial_ident"].AsString() == key &&
                   call.params["tutorial_done"].AsInt32() == ToInt(AppDataConst::eTutorialDone::Cleared);
        };
        std::vector<LocalServer::SeenCall> calls;
        driver.WaitUntil(
            [&] {
                // Taking the calls empties the server's record, so each poll adds to the list;
                // otherwise a call seen in an earlier poll would be lost.
                std::ranges::move(server.TakeCalls(), std::back_inserter(calls));
                return std::ranges::any_of(calls, is_cleared);
            },
            "the post of the cleared battle");
        // The client's own record must agree with what it posted.
        EXPECT_EQ(AppUserTutorialProgDataContainer::GetInstance().GetEndStatus(key),
                  ToInt(AppDataConst::eTutorialDone::Cleared));
    }

    // Uses driver from the base fixture, which is constructed before this member, and takes its
    // pictures through the test.
    TutorialBattlePlayer battle_player{driver, [this](const std::string& name) { Screenshot(name); }};
};

TEST_F(TutorialBattleTest, TheFirstBattleIsFinishedByTouchAndLeadsBackToTheTutorial) {
    // With the tag selection done, the first battle is the next open step.
    EnterWithStepsDone({AppTutorialKey::KEY_C_TAG_SELECT});
    // An assertion that stops the test: playing the moves of one battle in the other would only
    // fail later and less clearly.
    ASSERT_EQ(Tutorial()->GetCurrentBattleKey(), AppTutorialKey::KEY_C_BATTLE1);

    battle_player.PlayFirst();
    ExpectClearedAndTheTutorialRoom(AppTutorialKey::KEY_C_BATTLE1);
}

TEST_F(TutorialBattleTest, TheSecondBattleIsFinishedByTouchAndLeadsBackToTheTutorial) {
    // The second battle comes after the tag selection, the first battle and the tag edit, so these
    // three are marked as cleared.
    EnterWithStepsDone(
        {AppTutorialKey::KEY_C_TAG_SELECT, AppTutorialKey::KEY_C_BATTLE1, AppTutorialKey::KEY_C_TAG_EDIT});
    ASSERT_EQ(Tutorial()->GetCurrentBattleKey(), AppTutorialKey::KEY_C_BATTLE2);

    battle_player.PlaySecond();
    ExpectClearedAndTheTutorialRoom(AppTutorialKey::KEY_C_BATTLE2);
}

} // namespace
