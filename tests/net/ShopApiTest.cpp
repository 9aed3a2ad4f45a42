// The server's gachas, gem shop, card slots and medal exchanges, called as the client calls them: what each answers,
// and that a refused call changes nothing.

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "base/ClientSettings.h"
#include "base/Enum.h"
#include "base/Files.h"
#include "schema/AppDataConst.h"
#include "schema/AppTableNameDef.h"
#include "server/Catalog.h"
#include "server/Store.h"
#include "server/api/Api.h"
#include "server/api/Player.h"

namespace {

using namespace AppDataConst;
using namespace AppTableNameDef;

// These ids and prices must agree with the content folder that the fixture hands to its Catalog.
// The expected balances below are worked out from them, so a changed price there means new numbers
// here.
constexpr int GEM_DRAW = 101;      // One card for 100 gems.
constexpr int TEN_DRAW = 102;      // Ten cards for 300 gems, with 30 Star Medals.
constexpr int TICKET_DRAW = 201;   // One card for a Draw Ticket.
constexpr int NEWCOMER_DRAW = 301; // Once only, for 1,000 gold.
constexpr int FESTIVAL_DRAW = 401; // 200 gems, or 50 on its sale.
constexpr int STAR_MEDAL = 6001;
constexpr int CROWN_MEDAL = 6002;

/// The tables that a refused call must leave as they were.
const char* const WATCHED[] = {USER_DATA, USER_SUPPORT_CARD, USER_ITEM, "gacha_draws", "gem_purchase", "trade_counts"};

// GoogleTest builds a new fixture for every test, so each one starts with an empty folder, its own
// store and a newly logged-in player. Rows, order numbers and clock changes don't carry over from
// one test to the next.
class ShopApi : public testing::Test {
protected:
    ShopApi()
        : store(folder.GetPath() / "server.db"),
          catalog(GetInstallFolder() / "content", folder.GetPath(), store, NOW, {}) {
        // The store is empty at this point, so this login is what brings the player into being.
        // Call sends the id and token it returns with every request, and Rows and Edit use the
        // same id to reach the store directly.
        const Json login =
            Api::Answer("Login", Json::MakeObject({{"uuid", "device-1"}, {"login_type", 2}}), store, catalog, NOW);
        user_id = login["user_id"].AsInt64();
        token = login["token"].AsString();
    }

    // Takes the parameters by value so that it can append the player's own to them. The request is
    // answered with the members now and house as they stand at that moment, so a test moves the
    // clock or closes the store by assigning to them before the next call.
    Json Call(std::string_view api, Json::Map params = {}) {
        params.emplace_back("user_id", user_id);
        params.emplace_back("token", token);
        params.emplace_back("ignore_dl_chk", 1);
        return Api::Answer(api, Json::MakeObject(params), store, catalog, now, {}, house);
    }
    static std::string Code(const Json& reply) { return reply["result_code"].AsString(); }

    // A sale_flag of 1 asks for the sale price. exectimes stays at 1 because the server refuses 2
    // with E0001.
    Json Draw(int gacha_id, int sale_flag = 0) {
        return Call("GachaExecute", {{"gacha_id", gacha_id}, {"limsale_flag", sale_flag}, {"exectimes", 1}});
    }
    // Builds a receipt that matches the request, under a new order id. The counter goes up before
    // the call, so a refused purchase uses up a number too: the first Buy of a test is order-1 and
    // the second is order-2, whatever the first one's answer was. Some tests name order-1 in a
    // receipt of their own and rely on this.
    Json Buy(std::string_view product, AppDataConst::eAgeConfirmType band = eAgeConfirmType::None) {
        const std::string order = "order-" + std::to_string(++orders);
        const Json receipt = Json::MakeObject({{"store", "test"}, {"order_id", order}, {"product_id", product}});
        return Call("PurchaseGems",
                    {{"product_id", product}, {"age_confirm_type", ToInt(band)}, {"receipt", receipt.Dump()}});
    }

    Json::List Rows(const std::string& table) { return store.GetRows(user_id, table); }
    // Throws when the player has no row, which fails the test at once instead of comparing against
    // nothing.
    Json UserData() { return Rows(USER_DATA).at(0); }
    int64_t Column(std::string_view column) { return UserData()[column].AsInt64(); }
    // A player without a row for the item holds none of it, so a missing row counts as 0.
    int64_t Items(int item_id) {
        for (const Json& row : Rows(USER_ITEM)) {
            if (row["item_id"] == item_id) return row["num"].AsInt64();
        }
        return 0;
    }

    /// Changes the player's rows as the server itself would.
    void Edit(const std::function<void(Player&)>& edit) {
        // The Player is made inside the transaction and takes the current now, so a test that has
        // moved the clock edits the rows at that time.
        store.Transact([&] {
            Player player(store, user_id, now);
            edit(player);
        });
    }
    // Sets both balances outright, so a test that calls it needn't know what a new player starts
    // with.
    void SetGems(int free, int paid) {
        Edit([&](Player& player) {
            player.Update(USER_DATA, player.GetUserData(), {{"free_gem_num", free}, {"paid_gem_num", paid}});
        });
    }
    void Give(int item_kind, int item_id, int amount) {
        Edit([&](Player& player) {
            player.Grant(Json::MakeObject({{"item_kind", item_kind}, {"item_id", item_id}, {"item_amount", amount}}));
        });
    }

    // Copies whole rows, so a changed value shows up as well as an added or removed row. It covers
    // this player alone; a test that cares about another player has to read that one's tables
    // itself.
    std::map<std::string, Json::List> Watched() {
        std::map<std::string, Json::List> tables;
        for (const char* table : WATCHED) tables[table] = Rows(table);
        return tables;
    }

    // The call is held as a function so that it doesn't run while the list is being built, but
    // when ExpectRefused reaches it.
    struct Refused {
        const char* what;
        std::function<Json()> call;
        const char* code;
    };
    // Takes a new snapshot before each case, so a case that does change something is reported
    // under its own name and doesn't make the later ones fail too. The cases run in the order
    // listed, against the same player. A refusal still carries a purchase_api_status of 1, just as
    // a successful draw does.
    void ExpectRefused(const std::vector<Refused>& cases) {
        for (const Refused& each : cases) {
            const auto before = Watched();
            const Json reply = each.call();
            EXPECT_EQ(Code(reply), each.code) << each.what;
            EXPECT_EQ(reply["purchase_api_status"], 1) << each.what;
            EXPECT_EQ(Watched(), before) << each.what;
        }
    }

    // The moment at which each test begins. It lies in the middle of June 2027, while the
    // festival's sale runs, and the purchase tests count their monthly totals from that month.
    static inline const DateTime NOW = DateTime::Parse("2027-06-15 12:00:00").value();

    // The order of these three matters. The store's file lies in the folder and the catalog takes
    // the store, so each must be built after the one above it; they are destroyed in reverse,
    // which closes the store before the folder goes.
    TemporaryFolder folder;
    Store store;
    Catalog catalog;
    DateTime now = NOW;
    // A fixed seed makes the draws repeatable. The seeded draw test repeats this 7 on a second
    // server, so the two must change together.
    Api::House house{.has_store = true, .draw_seed = 7};
    int64_t user_id = 0;
    std::string token;
    int orders = 0;
};

// Keeps the cards in the order drawn, with repeats, so comparing two lists compares the draws card
// by card.
std::vector<int> CardIds(const Json& reply) {
    std::vector<int> ids;
    for (const Json& card : reply["result"]["gacha_result"].Items()) ids.push_back(card["item_id"].AsInt32());
    return ids;
}

} // namespace

TEST_F(ShopApi, AGemDrawPaysFreeGemsBeforePaidOnesAndGivesTheCard) {
    // The sale price of 50 takes all 30 free gems and then 20 paid ones, which leaves 100 - 20 =
    // 80.
    SetGems(30, 100);
    // The player may hold cards from the start, so the test compares with this count instead of a
    // fixed number.
    const size_t cards = Rows(USER_SUPPORT_CARD).size();
    const Json reply = Draw(FESTIVAL_DRAW, 1);
    ASSERT_EQ(Code(reply), "S0000");
    EXPECT_EQ(reply["purchase_api_status"], 1);
    EXPECT_EQ(Column("free_gem_num"), 0);
    EXPECT_EQ(Column("paid_gem_num"), 80) << "the sale's 50 gems";
    ASSERT_EQ(CardIds(reply).size(), 1u);
    EXPECT_EQ(Rows(USER_SUPPORT_CARD).size(), cards + 1);
    const Json card = reply["result"]["gacha_result"].Items().at(0);
    EXPECT_EQ(card["item_kind"], 301);
    EXPECT_EQ(card["item_amount"], 1);

    // With 80 free gems the 50 come out of those alone, leaving 30, and the paid balance stays at
    // 0.
    SetGems(80, 0);
    ASSERT_EQ(Code(Draw(FESTIVAL_DRAW, 1)), "S0000");
    EXPECT_EQ(Column("free_gem_num"), 30);
    EXPECT_EQ(Column("paid_gem_num"), 0);
}

TEST_F(ShopApi, ASeededDrawGivesKnownCardsTellsWhichAreNewAndCountsItself) {
    std::set<int> held;
    // Starts from the cards the player had before the draw. This has to be read first, since
    // afterwards they couldn't be told from the drawn ones.
    for (const Json& card : Rows(USER_SUPPORT_CARD)) held.insert(card["support_card_id"].AsInt32());
    const Json first = Draw(TEN_DRAW);
    ASSERT_EQ(Code(first), "S0000");
    const std::vector<int> ids = CardIds(first);
    ASSERT_EQ(ids.size(), 10u);

    // A second server with the same seed gives a new player the same cards; another seed gives others.
    const auto draw_elsewhere = [](uint64_t seed) {
        // Each run has its own folder and store, so the login makes a new player whose first draw
        // this is. That matters because a second draw with the same seed gives other cards.
        const TemporaryFolder other;
        Store other_store(other.GetPath() / "server.db");
        Catalog other_catalog(GetInstallFolder() / "content", other.GetPath(), other_store, NOW, {});
        const Json login = Api::Answer("Login", Json::MakeObject({{"uuid", "device-1"}, {"login_type", 2}}),
                                       other_store, other_catalog, NOW);
        const Json params = Json::MakeObject({{"user_id", login["user_id"]},
                                              {"token", login["token"]},
                                              {"ignore_dl_chk", 1},
                                              {"gacha_id", TEN_DRAW},
                                              {"limsale_flag", 0},
                                              {"exectimes", 1}});
        return CardIds(Api::Answer("GachaExecute", params, other_store, other_catalog, NOW, {}, {.draw_seed = seed}));
    };
    EXPECT_EQ(draw_elsewhere(7), ids);
    EXPECT_NE(draw_elsewhere(8), ids);

    // New is what the player held no copy of before the card, the draw's own earlier cards counted.
    for (const Json& card : first["result"]["gacha_result"].Items()) {
        const int id = card["item_id"].AsInt32();
        // insert reports true the first time an id is seen and adds it in the same step. If the
        // ten hold the same unheld card twice, the first copy must be marked new and the second
        // must not.
        EXPECT_EQ(card["is_new"].AsInt32() == 1, held.insert(id).second) << id;
    }

    const Json bonus = first["result"]["gacha_bonus"];
    ASSERT_EQ(bonus.Items().size(), 1u);
    EXPECT_EQ(bonus.Items()[0]["item_id"], STAR_MEDAL);
    EXPECT_EQ(Items(STAR_MEDAL), 30);

    // Without this flag the test would pass if the gacha were missing from the list, since the
    // loop would then compare nothing.
    bool listed = false;
    const Json list = Call("GachaList");
    for (const Json& gacha : list["result"]["gacha_list"].Items()) {
        if (gacha["gacha_id"] != TEN_DRAW) continue;
        listed = true;
        // One draw of ten cards counts once, not ten times.
        EXPECT_EQ(gacha["user_executed_times"], 1);
    }
    EXPECT_TRUE(listed);
    EXPECT_NE(CardIds(Draw(TEN_DRAW)), ids) << "the next draw is another";
}

TEST_F(ShopApi, ARefusedDrawChangesNothing) {
    // Uses up the one draw this gacha allows, so that the same draw below is refused with E1530.
    ASSERT_EQ(Code(Draw(NEWCOMER_DRAW)), "S0000");
    ExpectRefused({
        {"two at once",
         [&] { return Call("GachaExecute", {{"gacha_id", GEM_DRAW}, {"limsale_flag", 0}, {"exectimes", 2}}); },
         "E0001"},
        {"no id", [&] { return Call("GachaExecute", {{"limsale_flag", 0}, {"exectimes", 1}}); }, "E0001"},
        {"the flag as text",
         [&] { return Call("GachaExecute", {{"gacha_id", GEM_DRAW}, {"limsale_flag", "0"}, {"exectimes", 1}}); },
         "E0001"},
        {"no such gacha", [&] { return Draw(999); }, "E1525"},
        {"drawn as often as it may be", [&] { return Draw(NEWCOMER_DRAW); }, "E1530"},
        {"a sale that doesn't run", [&] { return Draw(GEM_DRAW, 1); }, "E1531"},
        {"no ticket", [&] { return Draw(TICKET_DRAW); }, "E1526"},
    });

    // One gem short of the price of 100.
    SetGems(99, 0);
    ExpectRefused({{"99 gems", [&] { return Draw(GEM_DRAW); }, "E1526"}});

    // Past the sale's end, and before a gacha's start.
    now = DateTime::Parse("2027-07-01 00:00:00").value();
    // The same call with the sale flag succeeds at NOW, so the date is what turns it into E1531.
    ExpectRefused({{"the sale has ended", [&] { return Draw(FESTIVAL_DRAW, 1); }, "E1531"}});
    now = DateTime::Parse("2025-12-31 23:59:59").value();
    // A gacha that hasn't started gets the same code as an id that doesn't exist.
    ExpectRefused({{"not yet open", [&] { return Draw(NEWCOMER_DRAW); }, "E1525"}});
    now = NOW;

    // A gem draw may take cards past the limit by the extra room; a ticket draw may not.
    SetGems(1000, 0);
    // With a ticket in hand, the refusal below can't be the E1526 of a player who has none.
    Give(ToInt(eItemKind::GachaTicket), 1001, 1);
    const int64_t held = std::ssize(Rows(USER_SUPPORT_CARD));
    // The player now holds one card more than the limit. The ticket draw is refused for it, while
    // the gem draw passes and ends two cards over.
    Edit([&](Player& player) { player.Update(USER_DATA, player.GetUserData(), {{"support_card_num_max", held - 1}}); });
    ExpectRefused({{"a ticket draw over the limit", [&] { return Draw(TICKET_DRAW); }, "E1532"}});
    ASSERT_EQ(Code(Draw(GEM_DRAW)), "S0000");
    Edit(
        [&](Player& player) { player.Update(USER_DATA, player.GetUserData(), {{"support_card_num_max", held - 10}}); });
    // The gem draw above added a card, so the player holds held + 1 against a limit of held - 10,
    // which is 11 over. One more would make 12, beyond the extra room.
    ExpectRefused({{"a gem draw past the extra room", [&] { return Draw(GEM_DRAW); }, "E1532"}});

    // Comes last because every later Call would send this token and be refused. The snapshots
    // still work, as they read the store without it.
    token = "stale";
    ExpectRefused({{"a wrong token", [&] { return Draw(GEM_DRAW); }, "S0002"}});
}

TEST_F(ShopApi, APurchaseGrantsItsGemsAndBonusAndIsListedAndCounted) {
    const Json before = Call("PurchaseSaleItemList");
    ASSERT_EQ(Code(before), "S0000");
    EXPECT_EQ(before["result"]["sale_item_list"].Items().size(), 7u);
    EXPECT_EQ(before["result"]["month_paid_total"], 0);
    EXPECT_EQ(before["result"]["age_confirm_type"], 0);

    // A new player may already have free gems, so the bonus is measured against this balance. The
    // paid gems are compared outright, as they start at 0.
    const int64_t free = Column("free_gem_num");
    ASSERT_EQ(Code(Buy("vorpa.gems.welcome")), "S0000");
    ASSERT_EQ(Code(Buy("vorpa.gems.980")), "S0000");
    EXPECT_EQ(Column("paid_gem_num"), 300 + 520);
    EXPECT_EQ(Column("free_gem_num"), free + 30);
    EXPECT_EQ(Items(STAR_MEDAL), 30) << "the welcome pack's medals";

    // The welcome pack, once for each player, is sold out and leaves the list; the others stay, counted.
    const Json after = Call("PurchaseSaleItemList")["result"];
    // The prices of the two purchases, 1,460 in all. The total counts money, not gems.
    EXPECT_EQ(after["month_paid_total"], 480 + 980);
    EXPECT_EQ(after["sale_item_list"].Items().size(), 6u);
    for (const Json& product : after["sale_item_list"].Items()) {
        const std::string& id = product["sale_item_info"]["product_id"].AsString();
        EXPECT_NE(id, "vorpa.gems.welcome");
        EXPECT_EQ(product["user_purchased_times"], id == "vorpa.gems.980" ? 1 : 0) << id;
    }

    ExpectRefused({{"past its limit for each player", [&] { return Buy("vorpa.gems.welcome"); }, "E2002"},
                   {"not on sale", [&] { return Buy("vorpa.gems.1"); }, "E2002"}});

    // The history lists the gems of each purchase, newest first.
    now = now + TimeSpan::FromHours(1);
    // Bought an hour after the other two, so it is clearly the newest and has a gain_date of
    // 13:00.
    ASSERT_EQ(Code(Buy("vorpa.gems.120")), "S0000");
    // A month is named by a date within it. 250 is the largest count the server takes; 251 is
    // refused.
    const Json history = Call("PurchaseGemsHistory", {{"target_date_list", Json::MakeArray({"2027-06-01 00:00:00"})},
                                                      {"offset", 0},
                                                      {"request_count", 250}})["result"];
    // Three purchases give four records, because the 30 free gems have one of their own beside the
    // paid amounts of 300, 520 and 60.
    EXPECT_EQ(history["total_count"], 4);
    ASSERT_EQ(history["records"].Items().size(), 4u);
    const Json& newest = history["records"].Items()[0];
    EXPECT_EQ(newest["gain_gem_num"], 60);
    // The balance after this purchase counts paid gems alone: 880, without the 30 free ones.
    EXPECT_EQ(newest["remain_gem_num"], 300 + 520 + 60);
    EXPECT_EQ(newest["gem_kind"], ToInt(eGemKind::PaidGem));
    EXPECT_EQ(newest["gain_date"], "2027-06-15 13:00:00");
    EXPECT_EQ(history["records"].Items()[3]["gem_kind"], ToInt(eGemKind::FreeGem)) << "the box's 30 spare gems";

    // A month without purchases is an empty list, not an error.
    const Json other_month =
        Call("PurchaseGemsHistory", {{"target_date_list", Json::MakeArray({"2027-05-01 00:00:00"})},
                                     {"offset", 0},
                                     {"request_count", 250}})["result"];
    EXPECT_EQ(other_month["total_count"], 0);
    const Json page = Call("PurchaseGemsHistory", {{"target_date_list", Json::MakeArray({"2027-06-01 00:00:00"})},
                                                   {"offset", 3},
                                                   {"request_count", 2}})["result"];
    // Two records were asked for from offset 3, but of the four only the last is left, so
    // current_count is 1.
    EXPECT_EQ(page["offset"], 3);
    EXPECT_EQ(page["current_count"], 1);
}

TEST_F(ShopApi, TheMonthsLimitFollowsTheAgeBandAndAStorelessServerSellsNothing) {
    // 4,880 so far: a total of exactly 5,000 passes without a band, and past it only a band that allows it.
    for (const char* product :
         {"vorpa.gems.980", "vorpa.gems.980", "vorpa.gems.980", "vorpa.gems.980", "vorpa.gems.480", "vorpa.gems.480"}) {
        ASSERT_EQ(Code(Buy(product)), "S0000") << product;
    }
    // Brings the month to exactly 5,000, which is still allowed. The next 120 would make 5,120 and
    // is refused in the first two cases below.
    ASSERT_EQ(Code(Buy("vorpa.gems.120")), "S0000");
    ExpectRefused({
        {"no band", [&] { return Buy("vorpa.gems.120"); }, "E2003"},
        {"under 16", [&] { return Buy("vorpa.gems.120", eAgeConfirmType::Under16); }, "E2003"},
        {"a band past its range",
         [&] {
             // 4 is one past the highest band, so the request itself is malformed and gets E0001
             // rather than the limit's E2003.
             return Call("PurchaseGems",
                         {{"product_id", "vorpa.gems.120"}, {"age_confirm_type", 4}, {"receipt", "{}"}});
         },
         "E0001"},
        {"another store's receipt",
         [&] {
             return Call("PurchaseGems",
                         {{"product_id", "vorpa.gems.120"},
                          {"age_confirm_type", 3},
                          {"receipt", R"({"store":"else","order_id":"x","product_id":"vorpa.gems.120"})"}});
         },
         "E2004"},
        {"a receipt used before",
         [&] {
             // order-1 was the first Buy of this test, for another product. The receipt agrees
             // with this request in store and product, so the used order id is what refuses it.
             return Call("PurchaseGems",
                         {{"product_id", "vorpa.gems.120"},
                          {"age_confirm_type", 3},
                          {"receipt", R"({"store":"test","order_id":"order-1","product_id":"vorpa.gems.120"})"}});
         },
         "E2004"},
        {"another product's receipt",
         [&] {
             // The receipt is for a dearer product than the one asked for. Even so the two must be
             // the same.
             return Call("PurchaseGems",
                         {{"product_id", "vorpa.gems.120"},
                          {"age_confirm_type", 3},
                          {"receipt", R"({"store":"test","order_id":"y","product_id":"vorpa.gems.9800"})"}});
         },
         "E2004"},
    });
    // Nor does another player's receipt buy anything again.
    const Json other =
        Api::Answer("Login", Json::MakeObject({{"uuid", "device-2"}, {"login_type", 2}}), store, catalog, now);
    const int64_t other_id = other["user_id"].AsInt64();
    const Json other_before = store.GetRows(other_id, USER_DATA).at(0);
    // Call would send the fixture's own player, so the request is written out in full for the
    // other one. Order ids are used up across all players, not for each separately.
    const Json reused = Api::Answer(
        "PurchaseGems",
        Json::MakeObject({{"user_id", other_id},
                          {"token", other["token"]},
                          {"ignore_dl_chk", 1},
                          {"product_id", "vorpa.gems.120"},
                          {"age_confirm_type", 3},
                          {"receipt", R"({"store":"test","order_id":"order-1","product_id":"vorpa.gems.120"})"}}),
        store, catalog, now, {}, house);
    EXPECT_EQ(Code(reused), "E2004");
    EXPECT_EQ(store.GetRows(other_id, USER_DATA).at(0), other_before);

    // 120 + 9,800 + 4,900 on top of the 5,000 stays below the 20,000 of this band. The next 480
    // would make 20,300, which only the highest band lets through.
    for (const char* product : {"vorpa.gems.120", "vorpa.gems.9800", "vorpa.gems.4900"}) {
        ASSERT_EQ(Code(Buy(product, eAgeConfirmType::Under20)), "S0000") << product; // 19,820 in all
    }
    ExpectRefused(
        {{"under 20, past 20,000", [&] { return Buy("vorpa.gems.480", eAgeConfirmType::Under20); }, "E2003"}});
    ASSERT_EQ(Code(Buy("vorpa.gems.480", eAgeConfirmType::AndOver20)), "S0000");

    // A new month starts from nothing.
    now = DateTime::Parse("2027-07-01 00:00:00").value();
    // 4,900 passes without a band because June's total no longer counts; added to it, the purchase
    // would be far past 5,000.
    ASSERT_EQ(Code(Buy("vorpa.gems.4900")), "S0000");

    // Kept for last, since every purchase after it would get E2001.
    house.has_store = false;
    ExpectRefused({{"no store", [&] { return Buy("vorpa.gems.120"); }, "E2001"}});
}

TEST_F(ShopApi, AnOrderIdThatAnEarlierServerRecordedIsUsed) {
    // A store of an earlier server, which kept the order ids only in each player's purchases.
    store.AddRow(user_id + 1000, "gem_purchase", Json::MakeObject({{"order_id", "order-1"}}));
    EXPECT_EQ(Code(Buy("vorpa.gems.980")), "E2004");
    EXPECT_EQ(Column("paid_gem_num"), 0);
    // The refused Buy used up order-1, so this one sends order-2 and goes through.
    ASSERT_EQ(Code(Buy("vorpa.gems.980")), "S0000") << "order-2";
}

TEST_F(ShopApi, TheHistoryRefusesWhatItCantRead) {
    // A valid list of months, so that in the last three cases the offset or the count is what's
    // refused.
    const Json months = Json::MakeArray({"2027-06-01 00:00:00"});
    ExpectRefused({
        {"no months", [&] { return Call("PurchaseGemsHistory", {{"offset", 0}, {"request_count", 1}}); }, "E0001"},
        {"a month that isn't a date",
         [&] {
             return Call("PurchaseGemsHistory",
                         {{"target_date_list", Json::MakeArray({"June"})}, {"offset", 0}, {"request_count", 1}});
         },
         "E0001"},
        {"before the start",
         [&] {
             return Call("PurchaseGemsHistory", {{"target_date_list", months}, {"offset", -1}, {"request_count", 1}});
         },
         "E0001"},
        {"none asked for",
         [&] {
             return Call("PurchaseGemsHistory", {{"target_date_list", months}, {"offset", 0}, {"request_count", 0}});
         },
         "E0001"},
        {"too many",
         [&] {
             return Call("PurchaseGemsHistory", {{"target_date_list", months}, {"offset", 0}, {"request_count", 251}});
         },
         "E0001"},
    });
}

TEST_F(ShopApi, CardSlotsCostGemsFreeOnesFirstUpToTheirMaximum) {
    // A slot costs 5 gems, so three cost 15: all 12 free gems and 3 paid ones, leaving 97.
    SetGems(12, 100);
    const int64_t limit = Column("support_card_num_max");
    ASSERT_EQ(Code(Call("PurchaseScNumExpansion", {{"expansion_num", 3}})), "S0000");
    EXPECT_EQ(Column("free_gem_num"), 0);
    EXPECT_EQ(Column("paid_gem_num"), 97);
    EXPECT_EQ(Column("support_card_num_max"), limit + 3);
    EXPECT_EQ(Column("sc_num_expansion_cnt"), 3);

    // Too few gems gives E0001 here, not a code of its own as with the gachas. 20 slots would cost
    // 100, three more than the player has.
    ExpectRefused({
        {"none", [&] { return Call("PurchaseScNumExpansion", {{"expansion_num", 0}}); }, "E0001"},
        {"past the maximum", [&] { return Call("PurchaseScNumExpansion", {{"expansion_num", 28}}); }, "E0001"},
        {"more than the gems", [&] { return Call("PurchaseScNumExpansion", {{"expansion_num", 20}}); }, "E0001"},
        {"as text", [&] { return Call("PurchaseScNumExpansion", {{"expansion_num", "1"}}); }, "E0001"},
    });
    // 19 slots cost 95 of the 97 paid gems, the most this balance can buy.
    ASSERT_EQ(Code(Call("PurchaseScNumExpansion", {{"expansion_num", 19}})), "S0000");
    EXPECT_EQ(Column("paid_gem_num"), 2);
}

TEST_F(ShopApi, AnExchangePaysItsMedalsAndCountsUpToTheGoodsLimit) {
    // A second player in the same store, whose tables must come through all the exchanges below
    // unchanged.
    const int64_t other = Api::Answer("Login", Json::MakeObject({{"uuid", "device-2"}, {"login_type", 2}}), store,
                                      catalog, NOW)["user_id"]
                              .AsInt64();
    const auto others_tables = [&] {
        std::map<std::string, Json::List> tables;
        for (const char* table : WATCHED) tables[table] = store.GetRows(other, table);
        return tables;
    };
    const auto others_before = others_tables();
    // Maps each good in the lists of one trade type to the times this player has traded it. The
    // type and the good's id are separate numbers that can look alike: goods(101)[101] is good 101
    // in the lists of type 101.
    const auto goods = [&](int type) {
        std::map<int, int> traded;
        const Json reply = Call("TradeItemList", {{"trade_type", type}});
        for (const Json& trade : reply["result"]["trade_list"].Items()) {
            for (const Json& good : trade["trade_item_list"].Items())
                traded[good["trade_item_id"].AsInt32()] = good["user_traded_times"].AsInt32();
        }
        return traded;
    };
    EXPECT_EQ(goods(101), (std::map<int, int>{{101, 0}, {102, 0}, {103, 0}, {104, 0}, {105, 0}}));
    EXPECT_EQ(goods(301).size(), 5u);
    EXPECT_TRUE(goods(201).empty());

    Give(ToInt(eItemKind::RareMedal), STAR_MEDAL, 30);
    const int64_t sparks = Items(4002);
    // Good 101 costs 10 medals, so two leave 10 of the 30 and add two of item 4002.
    ASSERT_EQ(Code(Call("TradeExecute", {{"trade_id", 1}, {"trade_item_id", 101}, {"trade_num", 2}})), "S0000");
    EXPECT_EQ(Items(STAR_MEDAL), 10);
    EXPECT_EQ(Items(4002), sparks + 2);
    EXPECT_EQ(goods(101)[101], 2);

    // Returns a call to be run later, as ExpectRefused needs. The numbers are captured by copy
    // because these parameters are gone by the time it runs.
    const auto trade = [&](int trade_id, int good, int times) {
        return [=, this] {
            return Call("TradeExecute", {{"trade_id", trade_id}, {"trade_item_id", good}, {"trade_num", times}});
        };
    };
    constexpr int64_t HUGE_COUNT = std::numeric_limits<int64_t>::max();
    // Two more of good 101 would cost 20 medals with 10 held, yet the answer is the limit's E1130
    // and not E1128, so the limit is checked before the medals.
    ExpectRefused({
        {"past its limit", trade(1, 101, 2), "E1130"},
        {"a count whose price would wrap",
         [&] { return Call("TradeExecute", {{"trade_id", 1}, {"trade_item_id", 101}, {"trade_num", HUGE_COUNT}}); },
         "E1130"},
        {"a count below nothing",
         [&] { return Call("TradeExecute", {{"trade_id", 1}, {"trade_item_id", 105}, {"trade_num", -HUGE_COUNT}}); },
         "E0001"},
        {"a card past its limit", trade(2, 201, 2), "E1130"},
        {"a card a huge count of times",
         [&] { return Call("TradeExecute", {{"trade_id", 2}, {"trade_item_id", 201}, {"trade_num", HUGE_COUNT}}); },
         "E1130"},
        {"a good of another list", trade(1, 201, 1), "E1130"},
        {"no such list", trade(9, 101, 1), "E1130"},
        {"none", trade(1, 101, 0), "E0001"},
        {"Star Medals short", trade(1, 102, 1), "E1128"},
        {"Star Medals for the premium exchange", trade(2, 205, 1), "E1128"},
    });

    // Enough for two exchanges at 100 each. After the first, 100 are left, so the refusals that
    // follow come from the limit and not from a lack of medals.
    Give(ToInt(eItemKind::RareMedal), CROWN_MEDAL, 200);
    const size_t cards = Rows(USER_SUPPORT_CARD).size();
    ASSERT_EQ(Code(trade(2, 201, 1)()), "S0000");
    EXPECT_EQ(Rows(USER_SUPPORT_CARD).size(), cards + 1) << "an SSR card";
    EXPECT_EQ(Items(CROWN_MEDAL), 100);
    EXPECT_EQ(Items(STAR_MEDAL), 10);
    // Its one exchange is used, whatever the count asked for.
    ExpectRefused(
        {{"a card again", trade(2, 201, 1), "E1130"},
         {"a card a huge count of times more",
          [&] { return Call("TradeExecute", {{"trade_id", 2}, {"trade_item_id", 201}, {"trade_num", HUGE_COUNT}}); },
          "E1130"}});
    // Still 1, so the refused attempts weren't counted.
    EXPECT_EQ(goods(301)[201], 1);
    EXPECT_EQ(others_tables(), others_before);
}
