// The gem shop against the real server and its test store: the month's limit by age band, a shop that may not sell,
// a server without a store, a product's own limit, and the purchase history's pages; and card slots without a price.

#include "app/AppMenuHelper.h"
#include "engine/scene/SceneObject.h"
#include "menus/shop/AppCardSlotShop.h"
#include "menus/shop/gem/AppGemShopPopup.h"
#include "menus/shop/gem/AppGemShopPurchaseHistory.h"
#include "net/realtime/AppNetContainer.h"
#include "storage/AppConstantContainer.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"

namespace {

using AppDataConst::eAgeConfirmType;
using Shop::AppGemShop;
using Shop::AppGemShopPopup;
using ePayStep = AppGemShopPopup::ePayStep;

// The total includes the purchase about to be made. Up to 5000 the band doesn't matter. Above
// that, no band means asking for the age, Under16 is refused from 5001, and AndOver20 has no limit
// even near the largest int. Under20 may reach 19999 but not 20000, so its limit is itself
// refused, while 5000 still passes.
TEST(GemShopLimit, PastFiveThousandTheBandDecidesAndATotalAtItsLimitIsRefused) {
    const Ref<SceneObject> object = SceneObject::Create("GemShop");
    // GetPayStep works from its two arguments alone here, so a bare component will do, without a
    // game, a server or an opened window.
    const auto shop = object->AddComponent<AppGemShopPopup>();
    struct Case {
        int total;
        eAgeConfirmType band;
        ePayStep step;
    };
    for (const Case& each : std::vector<Case>{
             {5000, eAgeConfirmType::None, ePayStep::Confirm}, // 4,880 paid and 120 more: exactly the limit
             {5120, eAgeConfirmType::None, ePayStep::AskAge},
             {5000, eAgeConfirmType::Under16, ePayStep::Confirm},
             {5001, eAgeConfirmType::Under16, ePayStep::Refuse},
             {9800, eAgeConfirmType::Under16, ePayStep::Refuse}, // the band just chosen holds too
             {19999, eAgeConfirmType::Under20, ePayStep::Confirm},
             {20000, eAgeConfirmType::Under20, ePayStep::Refuse},
             {2147483646, eAgeConfirmType::AndOver20, ePayStep::Confirm},
         }) {
        EXPECT_EQ(shop->GetPayStep(each.total, each.band), each.step) << each.total << " in band " << ToInt(each.band);
    }
    Destroy(object);
}

/// A new player at home, with the shop over it.
class GemShopTest : public GameTest {
protected:
    GemShopTest() {
        StartGame();
        FirstStartToHome();
    }

    // The product's name tells that the list has arrived. Taking the calls at the end drops the
    // fetch made by the opening itself, so a later count of PurchaseSaleItemList sees only a new
    // fetch.
    void OpenShop() {
        AppGemShop::Show();
        driver.WaitText("A Pouch of 60 Gems");
        driver.Frames(20);
        server.TakeCalls();
    }

    /// Buys the product whose price the buy button shows, with no question of age.
    void Buy(std::string_view price) {
        // A new player has paid nothing yet, so a price of 120 or 480 stays far below 5000 and the
        // shop goes straight to the confirmation.
        driver.TapText(price);
        driver.WaitText("This is a test purchase: no money moves.");
        driver.Frames(20);
        driver.TapText("Buy");
    }

    // This empties the server's record, calls to other APIs included, so a second count starts
    // from zero. Polled in a wait, it sees only what came since the last poll: enough to notice a
    // call, not to add up several.
    int CountCalls(std::string_view api) {
        int count = 0;
        for (const auto& call : server.TakeCalls()) count += call.api == api;
        return count;
    }

    // Gives null when the window isn't found, so the tests assert the result before they use it.
    Ref<Shop::AppGemShopPurchaseHistoryWindow> OpenHistory() {
        driver.TapText("History");
        driver.WaitText("Purchase history");
        const Ref<SceneObject> object = Driver::Find("HistoryWindow");
        return object ? object->GetComponent<Shop::AppGemShopPurchaseHistoryWindow>() : nullptr;
    }

    LocalServer server;
};

TEST_F(GemShopTest, WhilePurchasesAreClosedTheShopSaysSoAndClosesItself) {
    // The status has to be set before Show, as the shop goes by it on opening and then asks for no
    // list.
    AppNetContainer::GetInstance().SetPurchaseApiStatus(AppDataConst::ePurchaseApiStatus::Maintenance);
    AppGemShop::Show();
    driver.WaitText("Gems can't be bought now. Please try again later.");
    EXPECT_EQ(CountCalls("PurchaseSaleItemList"), 0) << "nothing is asked of the server";
    driver.Frames(20);
    driver.Tap("Slot0");
    driver.WaitUntil([] { return !AppGemShop::IsShow(); }, "the shop to close");
}

TEST_F(GemShopTest, WithoutAStoreABuyFailsAndTheListIsFetchedAgain) {
    // The list of products comes even without a store, which is why OpenShop still works here;
    // only the purchase fails.
    server.RemoveStore();
    OpenShop();
    Buy("120");
    driver.WaitText("Gems can't be bought on this computer.");
    driver.Frames(20);
    driver.Tap("Slot0");
    driver.WaitUntil([&] { return CountCalls("PurchaseSaleItemList") > 0; }, "the list again");
    EXPECT_TRUE(AppGemShop::IsShow());
}

TEST_F(GemShopTest, AProductBoughtUpToItsLimitLeavesTheListAndTheHeaderCountsTheGemsBought) {
    OpenShop();
    EXPECT_TRUE(driver.ShowsText("Welcome Pack of 300 Gems"));
    // Read before the purchase, so that the check holds whatever number of gems a new player
    // starts with.
    const int gems = AppMenuHelper::GetTotalGemValue();
    Buy("480");
    driver.WaitText("Thank you!");
    driver.Frames(20);
    driver.TapText("OK");
    // The missing pack means something only once the new list is in. The wait for the other
    // product then shows that the list has been filled again, so the pack isn't absent just
    // because the list is empty.
    driver.WaitUntil([&] { return CountCalls("PurchaseSaleItemList") > 0; }, "the list again");
    driver.WaitText("A Pouch of 60 Gems");
    driver.Frames(30);
    Screenshot("gem-shop-after-purchase");

    // Bought once, as often as a player may: sold out, it is no longer offered.
    EXPECT_FALSE(driver.ShowsText("Welcome Pack of 300 Gems"));
    EXPECT_EQ(AppMenuHelper::GetTotalGemValue(), gems + 300);
    EXPECT_TRUE(driver.ShowsText(AppMenuHelper::NumFormatItem(AppDataConst::eItemKind::FreeGem, gems + 300)))
        << "the header's count";
}

// With 50 records to a page, 300 make 6 pages. The first answer carries 250 of them, enough for
// pages 1 to 5, and page 6 begins at record (6 - 1) * 50 = 250, which needs a second request.
TEST_F(GemShopTest, AHistoryOfThreeHundredHasSixPagesAndTheSixthIsLoadedFromTwoHundredAndFifty) {
    Json::List records;
    for (int i = 0; i < 250; ++i) {
        records.push_back(Json::MakeObject(
            {{"gain_date", "2026-12-01 10:00:00"}, {"gain_gem_num", i}, {"remain_gem_num", i}, {"gem_kind", 1}}));
    }
    // The records are taken from the start of the list whatever the offset, because the test
    // checks only offsets and counts, not which records a page shows.
    const auto load = [&](int offset, int count) {
        Json page = Json::MakeArray();
        for (int i = 0; i < count; ++i) page.Append(records[size_t(i)]);
        return Json::MakeObject({{"result_code", "S0000"},
                                 {"result", Json::MakeObject({{"offset", offset},
                                                              {"total_count", 300},
                                                              {"current_count", count},
                                                              {"records", std::move(page)}})}});
    };
    OpenShop();
    server.Answer("PurchaseGemsHistory", load(0, 250));
    const auto history = OpenHistory();
    ASSERT_TRUE(history);
    driver.WaitUntil([&] { return history->GetPageMax() == 6; }, "six pages");
    EXPECT_EQ(history->GetHistoryData()->GetHistoryDataCount(), 50);

    // Replaced only after the six pages are known, that is, after the first answer was used; any
    // sooner and the opening request could get this one. The page number is awaited after each
    // tap, so that five taps reach page 6 one by one.
    server.Answer("PurchaseGemsHistory", load(250, 50));
    for (int page = 2; page <= 6; ++page) {
        driver.Frames(20);
        driver.Tap("Pager/Next");
        driver.WaitText(std::to_string(page) + " / 6");
    }
    // The opening request, with offset 0, is in the record as well, so the loop keeps the last one
    // found. The -1 would stay if there had been no request at all.
    int sixth_offset = -1;
    for (const auto& call : server.TakeCalls()) {
        if (call.api == "PurchaseGemsHistory") sixth_offset = call.params["offset"].AsInt32();
    }
    EXPECT_EQ(sixth_offset, 250) << "pages 2 to 5 came from the first load";
    EXPECT_EQ(history->GetHistoryData()->GetHistoryDataCount(), 50);
}

TEST_F(GemShopTest, AnEmptyHistorySaysSoAndAsksOnceMoreFromTheStart) {
    OpenShop();
    const auto history = OpenHistory();
    driver.WaitText("There are no purchases in this time.");
    // Gathered across polls, since each TakeCalls empties the record and the two requests may come
    // in different frames.
    std::vector<int> offsets;
    driver.WaitUntil(
        [&] {
            for (const auto& call : server.TakeCalls()) {
                if (call.api == "PurchaseGemsHistory") offsets.push_back(call.params["offset"].AsInt32());
            }
            return offsets.size() >= 2;
        },
        "the second request");
    // These frames give a third request time to show up; stopping at the second would not prove
    // that the asking ends.
    driver.Frames(20);
    for (const auto& call : server.TakeCalls()) EXPECT_NE(call.api, "PurchaseGemsHistory") << "only two";
    EXPECT_EQ(offsets, (std::vector<int>{0, 0}));
    ASSERT_TRUE(history);
    EXPECT_EQ(history->GetPageMax(), 0);

    // The month filter lists every month, this one and the eleven before it.
    EXPECT_EQ(history->GetHistoryData()->GetFilterDataCount(), 13);
}

} // namespace

namespace {

/// A new player at home, on a server whose card slots have no price.
class CardSlotsWithoutAPrice : public GameTest {
protected:
    CardSlotsWithoutAPrice() {
        StartGame();
        FirstStartToHome();
    }

    // The price is overridden where the server is built, before the constructor's body starts the
    // game, so the client gets 0 with its constants from the start.
    LocalServer server{GetInstallFolder() / "content", {{"sc_num_expansion_need_gem", "0"}}};
};

} // namespace

// How many slots a player's gems can buy has no answer at a price of 0. Max must get by without
// that division, and Buy must neither ask for a confirmation, nor complain of too few gems, nor
// send a request.
TEST_F(CardSlotsWithoutAPrice, NeitherMaxNorBuyReckonsWithThem) {
    // Makes sure that the override reached the client; with an ordinary price the checks below
    // would say nothing about this case.
    ASSERT_EQ(AppConstantContainer::GetInstance().GetConstIntValue("sc_num_expansion_need_gem"), 0);
    Shop::AppCardSlotShop::Show();
    driver.WaitText("Card slots now:");
    driver.Frames(30);
    // Drops the calls made until now, so that the empty record further down speaks only of the
    // taps on Max and Buy.
    server.TakeCalls();

    driver.Tap("Window/Count/Max");
    driver.Frames(10);
    driver.Tap("Window/Buy");
    driver.Frames(30);
    EXPECT_FALSE(Driver::ShowsText("Spend Gems?")) << "no confirmation of a purchase at no price";
    EXPECT_FALSE(Driver::ShowsText("don't have enough gems"));
    EXPECT_TRUE(server.TakeCalls().empty());
    EXPECT_TRUE(Shop::AppCardSlotShop::IsShow()) << "the window is still usable, and closes";
    driver.Tap("Window/Close");
    driver.WaitUntil([] { return !Shop::AppCardSlotShop::IsShow(); }, "the window to close");
}
