/*
 * Plays an account transfer from both ends against a local server: a device that takes an account
 * over, and one that sets its account up to be moved. The takeover tests bring in a link with a
 * code, either before the game starts or while a sign-in is awaited at the title, and then read
 * which QidDataTakeover calls reached the server. The set-up tests sign in through a browser
 * installed as the device and read the conflict flag of the QidAttach calls. Reading the calls
 * also empties the record, so a check covers only what came after the one before it.
 */
#include "app/AppMenuHelper.h"
#include "app/StartGame.h"
#include "base/Text.h"
#include "drive/Browser.h"
#include "drive/Driver.h"
#include "menus/title/transfer/AppDataMigrationByQIDController.h"
#include "platform/AppUrlReceiver.h"
#include "schema/AppDataConst.h"
#include "server/AccountIds.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"

namespace {

using Qid = AppDataMigrationByQIDController;

/// A game started by the account-id service's link back, which takes the account over at the title.
class TransferTest : public GameTest {
protected:
    // The link is handed to the device before the game starts, so the title finds it waiting and
    // asks its question without a tap from the player.
    void StartWithLink(std::string_view code) {
        device->ReceiveLinks(std::string(AppDataConst::URL_SCHEME) + "://takeover?code=" + std::string(code));
        StartGame();
        driver.WaitText("Do you want to move your account to this device?");
        driver.Frames(20);
    }

    /// The takeover, answered by the server as the test says.
    void AgreeAndAnswer(std::string_view code, std::string_view result) {
        // The answer is set before the tap, because agreeing is what sends the call. The code
        // chooses the outcome, and the result is the JSON body that goes with it.
        server.AnswerCode("QidDataTakeover", code, result);
        driver.Tap("Slot0");
    }

    void WaitForTitle() {
        // The touch prompt alone isn't enough, since the limit window may still lie over the
        // title.
        driver.WaitUntil([] { return Driver::Find("TouchStart") && !Driver::Find("UpperLimitInherit(Clone)"); },
                         "the title");
    }

    // The whole record is taken and the other calls are dropped from it, so a test can't look for
    // them afterwards.
    std::vector<LocalServer::SeenCall> TakeTakeovers() {
        std::vector<LocalServer::SeenCall> calls = server.TakeCalls();
        std::erase_if(calls, [](const auto& call) { return call.api != "QidDataTakeover"; });
        return calls;
    }

    LocalServer server;
};

} // namespace

TEST_F(TransferTest, TheLinksCodeIsSentOnlyWhenThePlayerAgrees) {
    StartWithLink("c0ffee");
    Screenshot("transfer-question");
    // In this question Slot1 declines and Slot0 agrees.
    driver.Tap("Slot1");
    WaitForTitle();
    EXPECT_TRUE(TakeTakeovers().empty());
    EXPECT_EQ(Qid::GetQidEntryType(), Qid::eEntryType::GetUser);
}

TEST_F(TransferTest, TheMonthsLimitOpensTheLimitWindowWithTheGamesMaximum) {
    StartWithLink("c0ffee");
    // The body gives three transfers used out of a maximum of three. This code opens a window of
    // its own, whereas E1701 is shown as a message with the code in it.
    AgreeAndAnswer("E1706", R"({"transit_cnt_per_month": 3, "transit_cnt_per_month_max": 3})");
    driver.WaitText("This month's transfers are used up.");
    driver.Frames(30);
    Screenshot("transfer-limit");
    const std::vector<LocalServer::SeenCall> takeovers = TakeTakeovers();
    ASSERT_EQ(takeovers.size(), 1u);
    // The code from the link must reach the server unchanged.
    EXPECT_EQ(takeovers[0].params["code"], "c0ffee");

    driver.Tap("Window/Close");
    WaitForTitle();
}

TEST_F(TransferTest, ABadCodeSaysSoWithTheServersCode) {
    StartWithLink("stale");
    AgreeAndAnswer("E1701", "{}");
    driver.WaitText("The transfer failed. (E1701)");
    driver.Tap("Slot0");
    WaitForTitle();
}

TEST_F(TransferTest, TheTitlesWindowSignsInInTheBrowserAndShowsTheLimitOrSendsNothingWhenCancelled) {
    StartGame();
    driver.WaitUntil([] { return Driver::Find("TouchStart") != nullptr; }, "the title");
    AppMenuHelper::SaveTOSAgreeKey();
    driver.Tap("Menu");
    driver.Tap("Transfer");
    driver.WaitText("Take over an account");
    driver.Frames(30);
    Screenshot("transfer-get-window");

    // Cancelled while the browser is open: the link that comes later is no longer awaited.
    driver.Tap("Qid");
    // The list of opened pages grows through the test, so the count is 1 here and 2 at the second
    // sign-in. An extra page would make the wait fail.
    driver.WaitUntil([&] { return device->opened_pages.size() == 1; }, "the sign-in page");
    EXPECT_TRUE(Contains(device->opened_pages[0], "entry=0"));
    // The part %3A%2F%2F is the encoded form of "://", so the page is told to come back by the
    // same kind of takeover link that the test delivers itself below.
    EXPECT_TRUE(Contains(device->opened_pages[0], "redirect_uri=jp.quenzo.vorpa%3A%2F%2Ftakeover"));
    driver.Tap("Slot0");
    driver.WaitText("Nothing was taken over");
    // The link arrives after the cancel, and its code must not be sent. The frames that follow
    // leave time for a wrong call to go out before the record is read.
    AppUrlReceiverManager::GetInstance().UrlReceive(std::string(AppDataConst::URL_SCHEME) + "://takeover?code=late");
    driver.Tap("Slot0");
    driver.Frames(30);
    EXPECT_TRUE(TakeTakeovers().empty());

    // Signed in when the month is used up.
    driver.Tap("Transfer");
    driver.WaitText("Take over an account");
    driver.Tap("Qid");
    driver.WaitUntil([&] { return device->opened_pages.size() == 2; }, "the sign-in page");
    // Receiving the link is what sends the takeover this time, so the answer has to be in place
    // before it.
    server.AnswerCode("QidDataTakeover", "E1706", R"({"transit_cnt_per_month": 3, "transit_cnt_per_month_max": 3})");
    AppUrlReceiverManager::GetInstance().UrlReceive(std::string(AppDataConst::URL_SCHEME) + "://takeover?code=fresh");
    driver.WaitText("This month's transfers are used up.");
    const std::vector<LocalServer::SeenCall> takeovers = TakeTakeovers();
    ASSERT_EQ(takeovers.size(), 1u);
    EXPECT_EQ(takeovers[0].params["code"], "fresh");
    driver.Tap("UpperLimitInherit(Clone)/Window/Close");
    // Closing the limit window must also end the takeover window beneath it.
    driver.WaitGone("ExecutionInherit(Clone)/Window");
}

namespace {

/// A player at home who sets up the move of its account in the More menu, signing in on the account-id service's
/// real page with a browser of the test's own.
class SetUpTheMoveTest : public GameTest {
protected:
    // The browser is installed before any test starts the game. The game isn't started here, so
    // that a test can first put accounts into the server's store.
    SetUpTheMoveTest() {
        browser->ReceiveLinks();
        Device::Install(browser);
    }

    /// The More menu's list, scrolled to its end.
    void OpenTheMoreMenu() {
        driver.Tap("MoreButton");
        driver.WaitText("Profile");
        driver.Frames(40);
        driver.Drag({900, 300}, {900, 900}, 6);
    }

    // The list entry opens a box that explains the move, and its Start button leads on to the
    // window with the sign-in.
    void OpenTheSetWindow() {
        driver.TapText("Transfer account");
        driver.WaitText("Set up the move");
        driver.Tap("Start");
        driver.WaitText("Transfers left this month:");
        driver.Frames(30);
    }

    /// Through the waiting box and the page, signed in to a Vorpa ID that is there.
    void SignInOnThePage(std::string_view name, std::string_view password) {
        driver.Tap("Qid");
        // The sign-in can only be given once the game has opened the page and is waiting for it.
        driver.WaitUntil([&] { return browser->HasUnanswered(); }, "the sign-in page");
        browser->SignIn(name, password, false);
    }

    // Gives the flags in the order they were sent: "0" for a first attempt and "1" once the player
    // has agreed to replace the account kept under the ID. The record is emptied, so the next call
    // starts from nothing.
    std::vector<std::string> TakeConflictFlags() {
        std::vector<std::string> flags;
        for (const LocalServer::SeenCall& call : server.TakeCalls()) {
            if (call.api == "QidAttach") flags.push_back(call.params["conflict"].AsString());
        }
        return flags;
    }

    LocalServer server;
    // The test keeps its own share of the installed browser in order to answer the pages that the
    // game opens.
    std::shared_ptr<DriveBrowser> browser = Make<DriveBrowser>();
};

} // namespace

TEST_F(SetUpTheMoveTest, AVorpaIdThatKeepsAnotherAccountIsTakenForThisOneOnlyWhenThePlayerAgrees) {
    // The ID is tied to a newly created account before the game starts, so the player's own
    // account can't be the one it keeps. The secret is made from the same password that the test
    // signs in with.
    server.EditStore([](Store& store, DateTime) {
        AccountIds::Keep(store, "mira", AccountIds::MakeSecret("lantern"), store.CreateAccount().user_id);
    });
    StartGame();
    FirstStartToHome();
    OpenTheMoreMenu();

    // No: nothing moves, and the More menu is there again.
    OpenTheSetWindow();
    SignInOnThePage("mira", "lantern");
    driver.WaitText("This Vorpa ID already keeps another account.");
    driver.Frames(20);
    Screenshot("transfer-id-keeps-another");
    EXPECT_FALSE(Driver::ShowsText("An error occurred"));
    // Slot0 is the refusal here and Slot1 the consent, the other way round from the takeover
    // question at the title.
    driver.Tap("Slot0");
    driver.WaitGone("HowInherit(Clone)/Window");
    EXPECT_EQ(TakeConflictFlags(), std::vector<std::string>{"0"});
    EXPECT_FALSE(Driver::ShowsText("Your account is ready to move."));

    // Yes: the same sign-in is sent again, agreed, and the account is kept under the name.
    OpenTheSetWindow();
    SignInOnThePage("mira", "lantern");
    driver.WaitText("This Vorpa ID already keeps another account.");
    driver.Tap("Slot1");
    driver.WaitText("Your account is ready to move.");
    driver.Frames(20);
    Screenshot("transfer-id-kept-for-this-account");
    // The "0" of the refused round was already taken, so both flags belong to the second round:
    // the first attempt, then the repeat after consent.
    EXPECT_EQ(TakeConflictFlags(), (std::vector<std::string>{"0", "1"}));
}

TEST_F(SetUpTheMoveTest, TheBoxesCountTransfersInOneWordAndSayThatTheOldDeviceAsksBeforeItStartsAfresh) {
    StartGame();
    FirstStartToHome();
    OpenTheMoreMenu();
    driver.TapText("Transfer account");
    driver.WaitText("Set up the move");
    driver.Frames(30);
    Screenshot("transfer-more-box");
    // A fragment finds the text, but the whole of it is compared, so a change anywhere in the
    // wording fails.
    EXPECT_EQ(Driver::FindShownText("a month"),
              "An account has a few transfers a month. After a transfer, this device "
              "tells you so at its next start and asks whether to begin afresh with a "
              "new account.");

    driver.Tap("Start");
    driver.WaitText("Transfers left this month:");
    driver.Frames(30);
    Screenshot("transfer-set-window");
    EXPECT_TRUE(Driver::ShowsText("An account has"));
    EXPECT_TRUE(Driver::ShowsText("transfers a month."));
    EXPECT_FALSE(Driver::ShowsText("can move"));
}
