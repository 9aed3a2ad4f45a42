// What the medal exchange lists of the server's answer: the goods by their order, each with its row, and none that
// has been had as often as it may be; and what its windows do with a refused exchange.

#include "app/room/AppRoomManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "menus/shop/AppMedalExchangeWindows.h"
#include "menus/shop/AppMenuMedalExchangeRoomControl.h"
#include "net/http/requests/ShopRequests.h"
#include "server/api/Player.h"
#include "storage/AppNetDataContainer.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/ShopRows.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "support/TestTables.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/text/AppTextComponent.h"

using namespace AppDbTable;

namespace {

std::shared_ptr<AppTradeListData> Trade(int trade_id, std::vector<std::pair<int, int>> goods) {
    auto trade = std::make_shared<AppTradeListData>();
    trade->m_trade_id = trade_id;
    std::vector<std::shared_ptr<AppTradeItemListData>> rows;
    for (const auto& [id, traded] : goods) {
        auto good = std::make_shared<AppTradeItemListData>();
        good->m_trade_item_id = id;
        good->m_user_traded_times = traded;
        rows.push_back(good);
    }
    trade->m_trade_item_list = Rows<AppTradeItemListData>(rows);
    return trade;
}

} // namespace

TEST(MedalExchange, TheListLeavesOutGoodsAtTheirLimitAndPutsTheHighestOrderFirst) {
    InstallMasterTables();
    PutRows(std::vector<TradeItemRecord>{
        {.id = 1,
         .sort_no = 10,
         .item_kind = 401,
         .item_id = 4001,
         .item_amount = 5,
         .trade_item_num_max = 3,
         .consume_item_amount = 7},
        {.id = 2, .sort_no = 30, .item_kind = 301, .item_id = 20002, .item_amount = 1, .trade_item_num_max = 1},
        {.id = 3, .sort_no = 20, .item_kind = 101, .item_id = 1001, .item_amount = 1, .trade_item_num_max = 2},
        {.id = 4, .sort_no = 40, .item_kind = 401, .item_id = 4002, .item_amount = 1, .trade_item_num_max = 0},
        {.id = 5, .sort_no = 50, .item_kind = 401, .item_id = 999999, .item_amount = 1, .trade_item_num_max = 9},
    });
    const Rows<AppTradeListData> trades(std::vector<std::shared_ptr<AppTradeListData>>{
        Trade(1, {{1, 1}, {2, 0}, {3, 2}, {4, 0}, {5, 0}}), Trade(2, {}), Trade(3, {{77, 0}})});

    const auto rows = Shop::AppMenuMedalExchangeRoomControl::CreateData(trades);
    std::vector<int> ids;
    for (const auto& row : rows) ids.push_back(row.GetTradeItemID());
    // 3 is at its limit, 4 has a limit of none, 5's item and 77's good are not in the tables.
    ASSERT_EQ(ids, (std::vector<int>{2, 1}));

    EXPECT_TRUE(rows[0].IsCard());
    ASSERT_TRUE(rows[0].GetCard());
    EXPECT_EQ(rows[0].GetItemText(), rows[0].GetCard()->name);
    EXPECT_FALSE(rows[1].IsCard());
    ASSERT_TRUE(rows[1].GetItem());
    EXPECT_EQ(rows[1].GetItemText(), "Small Spark");
    EXPECT_EQ(rows[1].GetRemainingExchangeCount(), 2);
    EXPECT_EQ(rows[1].GetItemAmount(), 5);
    EXPECT_EQ(rows[1].GetItemPrice(), 7);
    EXPECT_EQ(rows[1].GetTradeID(), 1);

    EXPECT_EQ(Shop::AppMenuMedalExchangeRoomControl::GetCurrencyItemId(AppDataConst::eTradeType::Normal), 6001);
    EXPECT_EQ(Shop::AppMenuMedalExchangeRoomControl::GetCurrencyItemId(AppDataConst::eTradeType::Limit), 6002);
}

namespace {

/// A new player in the Star Medal exchange, against the real server, with as many Star Medals as it is given.
class MedalExchangeRoom : public GameTest {
protected:
    explicit MedalExchangeRoom(int star_medals = 0) {
        StartGame();
        FirstStartToHome();
        if (star_medals > 0) {
            GiveMedals(star_medals);
            // The way a player takes: More, Shop, Star Medals.
            driver.Frames(60);
            driver.Tap("MoreButton");
            driver.WaitText("Profile");
            driver.Frames(40);
            driver.TapText("Shop");
            driver.WaitRoom("Shop");
            driver.WaitText("Card slots");
            driver.Frames(40);
            driver.Tap("Medal");
        } else {
            AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::MedalExchange);
        }
        driver.WaitRoom("MedalExchange");
        driver.WaitText("Bright Spark");
        driver.Frames(20);
    }

    template <class Window>
    static Ref<Window> FindWindow() {
        for (const Ref<SceneObject>& root : World::Get().GetRoots()) {
            if (const auto found = root->GetComponentInChildren<Window>(true)) return found;
        }
        return nullptr;
    }

    /// A spark that costs nothing, so that the count window lets it go on to the confirmation.
    static Shop::AppMedalExchangeListData FreeSpark() {
        Shop::AppMedalExchangeListData good;
        good.m_trade_id = 1;
        good.m_trade_item_id = 101;
        good.m_item_id = 4002;
        good.m_item_kind = ToInt(AppDataConst::eItemKind::ForUpgrade);
        good.m_item_amount = 1;
        good.m_exchange_count_max = 3;
        good.m_item = AppLocalDbUtil::QueryData<AppMasterItemData>(4002);
        return good;
    }

    /// A part of the count window's.
    static Ref<SceneObject> Part(std::string_view path) {
        const auto count = FindWindow<Shop::AppMedalExchangeChoiceCountWindow>();
        const Ref<SceneObject> part =
            count ? count->GetSceneObject()->FindChild("Window/" + std::string(path)) : nullptr;
        if (!part) throw std::runtime_error("the count window has no " + std::string(path));
        return part;
    }

    static Ref<vqGui::AppTextComponent> Held() { return Part("Held/Number")->GetComponent<vqGui::AppTextComponent>(); }

    /// Star Medals granted on the server, which the game reads at its next start, from the title.
    void GiveMedals(int amount) {
        const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
        server.EditStore([&](Store& store, DateTime now) {
            Player(store, user_id, now)
                .Grant(Json::MakeObject({{"item_kind", ToInt(AppDataConst::eItemKind::RareMedal)},
                                         {"item_id", STAR_MEDAL},
                                         {"item_amount", amount}}));
        });
        BackFromHomeToTheTitle();
        driver.Tap("Start");
        driver.WaitText("データの更新");
        driver.Tap("Slot0");
        driver.WaitText("Rank Stadium");
    }

    static constexpr int STAR_MEDAL = 6001;
    LocalServer server;
};

class MedalExchangeRoomWithMedals : public MedalExchangeRoom {
protected:
    MedalExchangeRoomWithMedals() : MedalExchangeRoom(40) {}
};

} // namespace

TEST_F(MedalExchangeRoomWithMedals, MaxTakesAllThatTheGoodHasLeftAndAShortageHoldsChangeUntilTheCountIsLowered) {
    // Five exchanges left of 40 medals each: the player's 40 pay for one.
    const auto count = FindWindow<Shop::AppMedalExchangeChoiceCountWindow>();
    ASSERT_TRUE(count);
    ASSERT_EQ(count->GetUserRareMedal(), 40);
    driver.Tap(driver.WaitReachable("Exchange", 2)); // the third good's
    driver.WaitText("Left after this: 4");
    driver.Frames(20);
    const Color held = Held()->color;
    EXPECT_FALSE(Part("Alert")->IsActiveInHierarchy());

    // All five, which the medals don't pay for: told, and Change leads nowhere.
    driver.Tap("Count/Max");
    driver.Frames(10);
    EXPECT_EQ(count->GetCount(), 5);
    EXPECT_TRUE(driver.ShowsText("Left after this: 0"));
    EXPECT_EQ(Part("Cost/Number")->GetComponent<vqGui::AppTextComponent>()->GetText(), "200");
    EXPECT_TRUE(Part("Alert")->IsActiveInHierarchy());
    const Color short_of_medals = Held()->color;
    EXPECT_NE(short_of_medals, held);
    Screenshot("medal-exchange-max");
    driver.Tap("Change");
    driver.Frames(20);
    EXPECT_FALSE(driver.ShowsText("Pay with Star Medal?"));

    // Down to one, which they do.
    for (int step = 0; step < 4; ++step) {
        driver.Tap("Count/Minus");
        driver.Frames(5);
    }
    EXPECT_EQ(count->GetCount(), 1);
    EXPECT_FALSE(Part("Alert")->IsActiveInHierarchy());
    EXPECT_NE(Held()->color, short_of_medals);
    driver.Tap("Change");
    driver.WaitText("Pay with Star Medal?");
}

TEST_F(MedalExchangeRoom, AShortageOrAGoodGoneIsToldAnotherRefusalIsNotAndBothWindowsStay) {
    const auto count = FindWindow<Shop::AppMedalExchangeChoiceCountWindow>();
    const auto confirm = FindWindow<Shop::AppMedalExchangeConfirmWindow>();
    ASSERT_TRUE(count && confirm);
    count->Show(FreeSpark());
    driver.WaitText("Left after this: 2");
    driver.Frames(20);
    driver.Tap("Change");
    driver.WaitText("Pay with Star Medal?");
    driver.Frames(20);

    for (const auto& [code, message] : {std::pair{"E1128", "You don't have enough medals for this exchange."},
                                        std::pair{"E1130", "This good can no longer be had."}}) {
        server.AnswerCode("TradeExecute", code);
        driver.Tap("OK");
        driver.WaitText(message);
        driver.Frames(20);
        driver.Tap("Slot0");
        driver.Frames(20);
        EXPECT_TRUE(count->GetSceneObject()->IsActive()) << code;
        EXPECT_TRUE(confirm->GetSceneObject()->IsActive()) << code;
        EXPECT_EQ(driver.probe.room(), "MedalExchange") << code;
    }

    // A refusal left to the exchange that it has no words for shows nothing: both windows stay, and take taps.
    server.AnswerCode("TradeExecute", "E1401");
    server.TakeCalls();
    driver.Tap("OK");
    bool sent = false;
    driver.WaitUntil(
        [&] {
            for (const std::string& api : server.TakeCallNames()) sent = sent || api == "TradeExecute";
            return sent && !AppMenuReqHttpFlowBase::IsNowRequestFlow();
        },
        "the exchange's answer");
    driver.Frames(20);
    EXPECT_FALSE(AppMessageBox::IsNowActiveWindow());
    EXPECT_TRUE(count->GetSceneObject()->IsActive());
    EXPECT_TRUE(confirm->GetSceneObject()->IsActive());
    EXPECT_EQ(driver.probe.room(), "MedalExchange");

    // One that the server means to end the visit shows its code, and goes where the code leads.
    server.AnswerCode("TradeExecute", "E1131");
    driver.Tap("OK");
    driver.WaitText("(E1131)");
    driver.Frames(20);
    driver.Tap("Slot0");
    driver.WaitRoom("Title");
}
