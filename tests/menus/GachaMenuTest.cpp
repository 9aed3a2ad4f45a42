// The gacha room's own reckoning: which gachas it lists, when one has changed since it was shown, and what the
// draw's confirmation and shortage windows say it costs; and against the real server, where a refused draw leaves the
// player and what a full card storage offers.

#include <algorithm>

#include "app/AppMenuHelper.h"
#include "app/room/AppRoomManager.h"
#include "engine/Clock.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "menus/gacha/AppMenuGacha.h"
#include "menus/gacha/AppMenuGachaBase.h"
#include "menus/gacha/AppMenuGachaControl.h"
#include "menus/gacha/AppMenuGachaDetailWindow.h"
#include "menus/gacha/AppMenuGachaList.h"
#include "net/http/requests/GachaRequests.h"
#include "net/realtime/AppNetContainer.h"
#include "storage/AppConstantContainer.h"
#include "storage/rows/ShopRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "support/TestTables.h"
#include "ui/icon/AppIconComponents.h"
#include "ui/screen/AppBGComponent.h"
#include "ui/text/AppTextComponent.h"

using namespace AppDbTable;
using AppDataConst::eItemKind;

namespace {

/// Hours from the server's now, before it for a negative number.
std::string At(double hours) {
    // Gives text because the gacha rows hold their dates as strings. Fractions work too: -0.02
    // hours is 72 seconds ago.
    return (AppMenuHelper::GetServerNow() + TimeSpan::FromSeconds(hours * 3600)).ToString();
}

// Builds the server's answer from pairs of gacha id and the number of draws the player has made on
// it.
Rows<AppGachaListData> Reply(std::vector<std::pair<int, int>> draws) {
    std::vector<std::shared_ptr<AppGachaListData>> rows;
    for (const auto& [id, times] : draws) {
        auto row = std::make_shared<AppGachaListData>();
        row->m_gacha_id = id;
        row->m_user_executed_times = times;
        rows.push_back(row);
    }
    return Rows<AppGachaListData>(rows);
}

// A null list gives no ids, so a category that isn't listed compares equal to an empty vector.
std::vector<int> Ids(const std::shared_ptr<AppMenuGachaList::GachaRows>& rows) {
    std::vector<int> ids;
    if (rows) {
        for (const auto& row : *rows) ids.push_back(row->id);
    }
    return ids;
}

/// The draw menu with the player's holdings given by the test, as the tutorial's screen gives its own.
class HeldGachaMenu : public AppMenuGacha {
public:
    using AppMenuGacha::GetGachaWindowSettingInfo;

    // A test sets these before it asks for the window's contents. The overrides below return them
    // in place of the player's own holdings, so no player has to be signed in.
    int free = 0;
    int paid = 0;
    int held = 0;

protected:
    int GetFreeGemNum() override { return free; }
    int GetPaidGemNum() override { return paid; }
    int GetPossessionItemNum(const Gacha*) override { return held; }
    // Puts the item's id in the name, so that a title shows whether it was made from the regular
    // ticket or from the sale's.
    std::string GetItemName(const Gacha* row) override {
        return row ? "Ticket " + std::to_string(row->consume_item_id) : "";
    }
};

class GachaMenu : public testing::Test {
protected:
    // The server's time is set to this machine's UTC now, and the client's moment is taken right
    // after it. This comes before a test asks for dates relative to the server's now.
    GachaMenu() {
        InstallMasterTables();
        AppNetContainer::GetInstance().SetSnapshotServerTime(Clock::GetUtcNow().Ticks());
        AppNetContainer::GetInstance().SetSnapshotClientTime();
    }
};

} // namespace

TEST_F(GachaMenu, TheListKeepsGachasWithDrawsLeftByCategoryInTheOrderOfTheirBestRow) {
    // Categories are ordered by the lowest priority among the rows they have left. Category 3
    // keeps only row 22 with priority 1, and category 7 has 5, so 3 comes first. Categories 5 and
    // 6 have no row left and drop out.
    PutRows(std::vector<GachaRecord>{
        {.id = 11, .gacha_cat_1 = 7, .priority = 5},
        {.id = 12, .gacha_cat_1 = 7, .priority = 5},                           // equal priority: by id
        {.id = 21, .gacha_cat_1 = 3, .priority = 9, .exectimes_each_user = 2}, // used up
        {.id = 22, .gacha_cat_1 = 3, .priority = 1, .exectimes_each_user = 2}, // one left: its category leads
        {.id = 31, .gacha_cat_1 = 5, .priority = 2, .exectimes_each_user = 1}, // used up, alone
        {.id = 41, .gacha_cat_1 = 6, .priority = 3},                           // not in the reply
    });
    AppMenuGachaList& list = AppMenuGachaList::GetInstance();
    // Row 12 is named before 11 here, so the order expected below can't come from the reply. Its
    // four draws don't use it up, as the record sets no limit for it.
    list.Initialize(Reply({{12, 4}, {11, 0}, {21, 2}, {22, 1}, {31, 1}}));

    ASSERT_EQ(list.GetGachaCount(), 2);
    EXPECT_EQ(Ids(list.GetGachaListIndex(0)), std::vector<int>{22});
    EXPECT_EQ(Ids(list.GetGachaListIndex(1)), (std::vector<int>{11, 12}));
    // GetGachaList takes a category, where GetGachaListIndex takes a position in the list.
    // Category 5 had only row 31, whose single draw is spent.
    EXPECT_EQ(Ids(list.GetGachaList(5)), std::vector<int>{});
    EXPECT_EQ(list.GetGachaExecuteTimes(12), 4);
    EXPECT_EQ(list.GetGachaExecuteTimesMax(22), 2);
    EXPECT_EQ(list.GetGachaExecuteTimes(21), -1) << "left out, so not counted";
    // Gives the category's position in the list, so 7 is at 1 behind category 3, and -1 stands for
    // a category that isn't listed.
    EXPECT_EQ(AppMenuGachaControl::CheckGroupID(7), 1);
    EXPECT_EQ(AppMenuGachaControl::CheckGroupID(5), -1);

    // Adds to the count from the reply without asking for a new one: 1 and 1 make 2, which is the
    // row's limit.
    list.AddGachaExecuteTimes(22, 1);
    EXPECT_EQ(list.GetGachaExecuteTimes(22), 2);

    list.Initialize(Reply({}));
    // An empty list counts as -1 and not 0, so a caller that tests for zero would miss it.
    EXPECT_EQ(list.GetGachaCount(), -1);
    // Needs no reply: it lists a single category, 999, that holds the gacha 9999.
    list.InitializeForTutorial();
    ASSERT_EQ(list.GetGachaCount(), 1);
    EXPECT_EQ(Ids(list.GetGachaList(999)), std::vector<int>{9999});
    // The list is one shared instance, so it is released here to keep the tutorial's gacha out of
    // the tests that follow.
    list.Release();
}

TEST_F(GachaMenu, AGachaHasChangedWhenItEndedOrItsSaleBeganOrEndedSinceItWasShown) {
    const double hour = 1;
    struct Case {
        const char* what;
        GachaRecord gacha;
        // What the screen showed when it was put up. For a gacha with a sale, the answer is
        // whether this differs from the sale's state now.
        bool shown_on_sale;
        bool changed;
    };
    // Two cases fix what is left out of account. Dates that can't be read count as no sale
    // running, which agrees with a screen that showed none. With limsale_type 0 the sale is not
    // compared at all: its dates would cover the present, and the screen is said to have shown a
    // sale, yet nothing has changed.
    const std::vector<Case> cases = {
        {"ended", {.start_end_date_type = 2, .end_date = At(-hour)}, false, true},
        {"still open", {.start_end_date_type = 3, .end_date = At(hour)}, false, false},
        {"an end it doesn't have", {.start_end_date_type = 1, .end_date = At(-hour)}, false, false},
        {"a sale that began",
         {.limsale_type = 1, .limsale_start_date = At(-hour), .limsale_end_date = At(hour)},
         false,
         true},
        {"a sale shown as it runs",
         {.limsale_type = 1, .limsale_start_date = At(-hour), .limsale_end_date = At(hour)},
         true,
         false},
        {"a sale that ended",
         {.limsale_type = 1, .limsale_start_date = At(-2 * hour), .limsale_end_date = At(-hour)},
         true,
         true},
        {"a sale's unreadable dates",
         {.limsale_type = 1, .limsale_start_date = "soon", .limsale_end_date = "later"},
         false,
         false},
        {"no sale at all",
         {.limsale_type = 0, .limsale_start_date = At(-hour), .limsale_end_date = At(hour)},
         true,
         false},
    };
    for (const Case& each : cases) {
        AppMasterGachaData row;
        // The cases hold the plain record, which can be written with named fields. Assigning
        // through a reference to the base fills that part of the row; a cast to a value would fill
        // a temporary and leave the row untouched.
        static_cast<GachaRecord&>(row) = each.gacha;
        EXPECT_EQ(AppMenuGachaBase::IsChangeGachaState(row, each.shown_on_sale), each.changed) << each.what;
    }
}

TEST_F(GachaMenu, TheConfirmationTellsWhatADrawCostsFreeGemsFirstAndASaleItsOwnCost) {
    const Ref<SceneObject> object = SceneObject::Create("GachaMenu");
    // The menu is a component and needs a scene object to live on, which is destroyed at the end
    // of the test.
    const auto menu = object->AddComponent<HeldGachaMenu>();

    const auto gems = [](int amount) {
        AppMasterGachaData row;
        row.consume_item_kind = ToInt(eItemKind::FreeGem);
        row.consume_item_amount = amount;
        return row;
    };
    struct Case {
        int free, paid, cost;
        std::vector<std::string> amounts; // paid before, paid after, free before, free after
    };
    // With 30 free and 100 paid gems, a cost of 50 takes all 30 free ones and 20 paid ones,
    // leaving 80 and 0. In the second case the free gems cover the cost exactly, and in the third
    // they more than cover it, so the 7 paid ones stay as they were.
    for (const Case& each : std::vector<Case>{{30, 100, 50, {"100", "80", "30", "0"}},
                                              {50, 0, 50, {"0", "0", "50", "0"}},
                                              {80, 7, 50, {"7", "7", "80", "30"}}}) {
        menu->free = each.free;
        menu->paid = each.paid;
        const AppMasterGachaData row = gems(each.cost);
        const auto info = menu->GetGachaWindowSettingInfo(&row, nullptr, false);
        EXPECT_EQ(info.cost_text_list, each.amounts) << each.free << " free, " << each.paid << " paid";
        // Gems need two titles, for the paid and the free ones, while the ticket draw below has
        // one title and sets hide.
        EXPECT_EQ(info.title_list.size(), 2u);
        EXPECT_FALSE(info.hide);
    }

    // A ticket draw on its sale asks for the sale's tickets, and still names the regular cost.
    AppMasterGachaData ticket;
    ticket.consume_item_kind = ToInt(eItemKind::GachaTicket);
    ticket.consume_item_id = 1001;
    ticket.consume_item_amount = 3;
    ticket.limsale_type = 1;
    ticket.limsale_start_date = At(-1);
    ticket.limsale_end_date = At(1);
    ticket.limsale_consume_item_kind = ToInt(eItemKind::GachaTicket);
    ticket.limsale_consume_item_id = 1002;
    ticket.limsale_consume_item_amount = 1;
    // Four tickets less the sale's one leave 3. The regular cost of three would leave 1, so the
    // amounts show which cost was taken.
    menu->held = 4;
    const auto info = menu->GetGachaWindowSettingInfo(&ticket, nullptr, false);
    EXPECT_EQ(info.cost_text_list, (std::vector<std::string>{"4", "3"}));
    EXPECT_EQ(info.title_list, std::vector<std::string>{"Ticket 1001"});
    EXPECT_TRUE(info.hide);
    // The item to be spent follows the sale, although the title above still names ticket 1001.
    EXPECT_EQ(AppMenuGacha::GetItemId(&ticket), 1002);

    // The sale's start stays an hour back and its end moves to 72 seconds ago, so the end alone
    // takes the draw back to 3 tickets.
    ticket.limsale_end_date = At(-0.02);
    EXPECT_EQ(AppMenuGacha::GetItemAmount(&ticket), 3) << "after the sale, the regular cost";
    Destroy(object);
}

TEST(GachaLayout, ElevenObjectsStandFourThreeAndFourAtTheBackAndOneAloneInFront) {
    std::vector<Vector3> places;
    AppMenuGachaRayout::GetObjectPositions(11, places);
    ASSERT_EQ(places.size(), 11u);
    // The places run row by row from the top: the upper four start at 0, the middle three at 4 and
    // the lower four at 7, so 10 is the last of them.
    EXPECT_EQ(places[0], (Vector3{-1.2f, 0.6f, 2.8f}));
    EXPECT_EQ(places[4], (Vector3{-0.8f, 0, 2.8f}));
    EXPECT_EQ(places[10], (Vector3{1.2f, -0.6f, 2.8f}));
    // The vector still holds eleven places here, so a size of 3 shows that the call replaces them
    // and doesn't add to them.
    AppMenuGachaRayout::GetObjectPositions(3, places);
    EXPECT_EQ(places.size(), 3u);

    AppMenuGachaRayout::GetObjectPositions(1, places);
    ASSERT_EQ(places, (std::vector<Vector3>{{0, 0, 1.4f}}));
    // Sizes outside 1 to 11 write nothing. The call for one object has to come first, since its
    // place is what both passes expect to find again.
    for (const int size : {0, 12}) {
        AppMenuGachaRayout::GetObjectPositions(size, places);
        EXPECT_EQ(places, (std::vector<Vector3>{{0, 0, 1.4f}})) << size << " leaves the places as they were";
    }
}

namespace {

/// A new player at the Starlight Draw, against the real server.
class GachaDrawMenu : public GameTest {
protected:
    GachaDrawMenu() {
        StartGame();
        FirstStartToHome();
        driver.Tap("GachaButton");
        driver.WaitRoom("Gacha");
        driver.WaitText("Draw cards");
        driver.Frames(60);
        driver.Tap("Face");
        driver.WaitText("Draw a card");
        driver.Frames(40);
        // Forgets the calls made on the way here, so that each test sees only those it causes
        // itself.
        server.TakeCalls();
    }

    // Stops at the tap on Go and doesn't wait for an outcome, because the callers expect different
    // ones: a refusal's message or the draw itself.
    void ConfirmADraw() {
        driver.TapText("Draw a card");
        driver.WaitText("Spend Gems?");
        driver.Frames(30);
        driver.Tap("Go");
    }

    /// Whether each page mark under the banner is lit.
    static std::vector<bool> PageMarks() {
        std::vector<bool> lit;
        const Ref<SceneObject> pages = Driver::Find("Pages");
        if (!pages) return lit;
        const auto row = pages->GetComponent<AppPageIconComponent>();
        // A mark is lit only when it is active in the scene and also shows the active page's
        // picture. If the object isn't found, the list stays empty, and a comparison with one lit
        // mark fails.
        for (const Ref<Image>& mark : row->PAGE_ITEM_LIST_OBJ)
            lit.push_back(mark->GetSceneObject()->IsActiveInHierarchy() && mark->GetSprite() == row->ACTIVE_PAGE_IMAGE);
        return lit;
    }

    // Looking also takes the calls away, so one request for the list is reported once, and the
    // next look sees only what came after it.
    bool AsksForTheList() {
        const auto calls = server.TakeCallNames();
        return std::ranges::find(calls, "GachaList") != calls.end();
    }

    LocalServer server;
};

} // namespace

TEST_F(GachaDrawMenu, ADrawThatCantBePaidKeepsTheMenuAndOneUsedUpOrEndedEntersTheRoomAnew) {
    server.AnswerCode("GachaExecute", "E1526");
    ConfirmADraw();
    driver.WaitText("You can't afford this draw.");
    driver.Frames(20);
    driver.Tap("Slot0");
    // Long enough for a room that was entered anew to ask for its list, which the check below says
    // did not happen.
    driver.Frames(60);
    EXPECT_TRUE(Driver::ShowsText("Draw a card"));
    EXPECT_FALSE(AsksForTheList()) << "the menu stays as it is";

    for (const auto& [code, message] :
         {std::pair{"E1530", "You have used up all your draws here."}, std::pair{"E1531", "This offer has ended."}}) {
        server.AnswerCode("GachaExecute", code);
        ConfirmADraw();
        driver.WaitText(message);
        driver.Frames(20);
        driver.Tap("Slot0");
        // The room is already Gacha when the message closes, so WaitRoom alone could pass before
        // anything had happened. The request for the list is what shows that the room was entered
        // again.
        driver.WaitUntil([&] { return AsksForTheList(); }, "the room to ask for its list again");
        driver.WaitRoom("Gacha");
        // Entering anew ends at the choice of gachas, so the way to the draw menu is walked again.
        // The next code then meets the same screen as the first.
        driver.WaitText("Draw cards");
        driver.Frames(60);
        driver.Tap("Face");
        driver.WaitText("Draw a card");
        driver.Frames(40);
    }
}

TEST_F(GachaDrawMenu, AFullCardStorageOpensTheMemoryLimitWindowWhoseExpandOpensTheSlotPurchase) {
    // A draw for gems may go past the storage by the extra room; one card more than that is too many.
    const int cards = AppUserDataHelper::GetUserSupportCardDataList().Length();
    const int extra = AppConstantContainer::GetInstance().GetConstIntValue("support_card_ext_num");
    // Lowers the limit in the client's own data so that the limit and the extra room together come
    // to one less than the cards held. With 20 cards and 5 extra it would be 14, and 14 + 5 = 19.
    AppUserDataHelper::GetUserData()->support_card_num_max = cards - extra - 1;

    driver.TapText("Draw a card");
    driver.WaitObject("Expand");
    driver.Frames(30);
    // The storage is checked before the confirmation, so the question about gems never comes up.
    EXPECT_FALSE(Driver::ShowsText("Spend Gems?"));
    driver.Tap("Expand");
    driver.WaitText("Card slots now:");
    EXPECT_TRUE(server.TakeCallNames().empty()) << "nothing is drawn";
}

TEST_F(GachaDrawMenu, TheMenuComesBackAfterADrawWithItsOwnBackgroundAndItsOnePageMarkLit) {
    const AppBGComponent::eBgId background = AppBGComponent::GetActiveBgId();
    const AppBGComponent::eImageType picture = AppBGComponent::GetActiveBgImageType();
    // Makes sure that the menu starts from its own picture, as the comparison after the draw is
    // made with what is read here.
    ASSERT_EQ(picture, AppBGComponent::eImageType::TronDiffer);
    EXPECT_EQ(PageMarks(), std::vector{true}) << "the one page's mark, lit";

    ConfirmADraw();
    driver.WaitText("Tap to continue");
    driver.Frames(15);
    driver.Tap(Vector2{700, 300});
    driver.WaitText("Draw a card");
    driver.Frames(10);
    EXPECT_EQ(AppBGComponent::GetActiveBgId(), background);
    EXPECT_EQ(AppBGComponent::GetActiveBgImageType(), picture) << "the neon grid, not home's sky";
    EXPECT_EQ(PageMarks(), std::vector{true});
}

TEST_F(GachaDrawMenu, ADrawOfTenEndsOnItsCardsNamedUnderTheirPicturesAndSaysHowToGoOn) {
    driver.TapText("Draw 10 cards");
    driver.WaitText("Spend Gems?");
    driver.Frames(30);
    driver.Tap("Go");
    const auto hint_shown = [] {
        const auto hint = Driver::Find("GachaResultHint(Clone)");
        // The object may be found while it is still inactive, so being found isn't enough.
        return hint && hint->IsActiveInHierarchy();
    };
    // Taps hurry the cards on; an SR card opens in full all the same.
    for (int tries = 0; tries < 40 && !hint_shown(); ++tries) {
        // The hint is looked for before each tap, so the tapping stops once it shows and doesn't
        // close the result. After 40 tries without it, the check below fails.
        driver.Tap(Vector2{100, 100});
        driver.Frames(45);
    }
    ASSERT_TRUE(hint_shown());
    EXPECT_TRUE(Driver::ShowsText("Tap to continue"));

    std::vector<std::string> names;
    for (const auto& icon : Driver::Find("_ThumbnailCanvas")->GetChildren()) {
        // Places of the grid that aren't in use are left out, so the count of ten below is that of
        // the cards on view.
        if (!icon->IsActiveInHierarchy()) continue;
        const auto name = icon->FindDescendant("GachaThumbnailName(Clone)");
        ASSERT_TRUE(name) << "every card of the grid is named";
        names.push_back(name->GetComponent<vqGui::AppTextComponent>()->GetText());
        EXPECT_FALSE(names.back().empty());
    }
    EXPECT_EQ(names.size(), 10u);
    Screenshot("gacha-ten-drawn");

    driver.Frames(15);
    driver.Tap(Vector2{700, 300});
    // The draw of ten brings a bonus window, which has to be closed before the draw menu is back.
    driver.WaitText("A bonus came with your draw");
    driver.TapText("OK");
    driver.WaitText("Draw a card");
    EXPECT_FALSE(Driver::Find("GachaResultHint(Clone)")) << "the grid goes with the production";
}

TEST_F(GachaDrawMenu, TheNewcomersDrawTellsOfItsOneDrawLeftAsOneDraw) {
    driver.Key(Button::Escape);
    driver.WaitText("Draw cards");
    driver.Frames(40);
    driver.Tap(Vector2{668, 300});
    driver.WaitText("First Light");
    driver.WaitText(" draw");
    EXPECT_TRUE(Driver::ShowsText("Ends in "));
    // Both the plural and the bracketed form are ruled out, so a single draw left has to read as
    // one.
    EXPECT_FALSE(Driver::ShowsText(" draws"));
    EXPECT_FALSE(Driver::ShowsText("draw(s)"));
}

TEST_F(GachaDrawMenu, TheHarbourFestivalsDrawAndDetailsTellOfItsSalePriceOnlyWhileTheSaleRuns) {
    // From home, as the news' links lead to a gacha.
    const auto open_festival = [&] {
        // The second visit starts from the gacha room itself. Going by way of home makes sure the
        // room is entered again and its price read afresh.
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Home);
        driver.WaitRoom("Home");
        driver.Frames(30);
        AppMenuHelper::TransGachaMenu(ToInt(AppMenuGachaControl::eMenuID::GachaMain), 4);
        driver.WaitRoom("Gacha");
        driver.WaitText("Harbour Festival");
        driver.Frames(40);
    };
    const auto price = [] {
        // Looked up at each call, since the room is built again between the two visits. It must be
        // asked only once the draw menu is on view, as the object found isn't checked for null.
        return Driver::Find("Single/Button/Cost/Amount")->GetComponent<vqGui::AppTextComponent>();
    };
    // The caller names a line of the page to wait for, because the page opens with other words
    // while the sale runs.
    const auto open_details = [&](std::string_view line) {
        driver.Tap("Detail");
        driver.WaitText(line);
        driver.Frames(20);
    };

    // No sale runs in the test's days: the full price, and nothing on the screen or the page offers another.
    open_festival();
    EXPECT_EQ(price()->GetText(), "200");
    EXPECT_FALSE(Driver::ShowsText("Sale ends"));
    EXPECT_FALSE(Driver::ShowsText("Festival price"));
    Screenshot("gacha-harbour-draw");
    open_details("One card for 200 gems.");
    EXPECT_FALSE(Driver::ShowsText("50 gems"));
    Screenshot("gacha-harbour-details");
    // Closes the details before the clock is moved and the room is left.
    driver.Key(Button::Escape);
    driver.Frames(30);

    // In the festival's June the draw asks the sale's price, under its end, and the page says so too.
    server.PassTime(*DateTime::Parse("2027-06-10 12:00:00") - AppMenuHelper::GetServerNow());
    // The time passed is the gap from the server's now to that noon, so it ends there whatever day
    // the test's clock began on. The menu is opened again after the change, so that its price is
    // worked out at the new time.
    open_festival();
    EXPECT_EQ(price()->GetText(), "50");
    EXPECT_TRUE(Driver::ShowsText("Sale ends"));
    Screenshot("gacha-harbour-draw-sale");
    open_details("The festival's sale runs: one card for 50 gems until the lanterns go out on 30 June.");
    // The regular price stays on the page beside the sale's, so this line alone doesn't tell that
    // no sale is running.
    EXPECT_TRUE(Driver::ShowsText("One card for 200 gems."));
    Screenshot("gacha-harbour-details-sale");
}
