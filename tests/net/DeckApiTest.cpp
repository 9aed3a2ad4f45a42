/*
 * Drives the team calls through Api::Answer on a store and catalog in a temporary folder, with no
 * socket in between. The fixture logs in two devices: the first account makes the calls, the
 * second lends a card that isn't the first's and shows that its own decks stay untouched. Call
 * returns just the result code, so what a call did is read back from the store's tables. Each test
 * dumps those tables, makes the calls that must be refused and compares the dump after each one,
 * then makes the calls that must pass and checks the rows they wrote.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Json.h"
#include "server/Catalog.h"
#include "server/Store.h"
#include "server/api/Api.h"

namespace {

/// The team calls on the server's own store, for two new players.
class DeckApi : public testing::Test {
protected:
    struct Account {
        int64_t user_id = 0;
        std::string token;
    };

    DeckApi()
        : store(folder.GetPath() / "server.db"),
          catalog(GetInstallFolder() / "content", folder.GetPath(), store, NOW, {}),
          player(LogIn("device-1")),
          other(LogIn("device-2")) {}

    // Runs while the fixture is still being initialised, so it may use only the store, the catalog
    // and NOW.
    Account LogIn(std::string_view device) {
        const Json login =
            Api::Answer("Login", Json::MakeObject({{"uuid", device}, {"login_type", 2}}), store, catalog, NOW);
        return {login["user_id"].AsInt64(), login["token"].AsString()};
    }

    // Takes the parameters by value, so the sign-in fields added here don't reach the caller's
    // map.
    std::string Call(std::string_view api, Json::Map params) {
        params.emplace_back("user_id", player.user_id);
        params.emplace_back("token", player.token);
        params.emplace_back("ignore_dl_chk", 1);
        return Api::Answer(api, Json::MakeObject(params), store, catalog, NOW)["result_code"].AsString();
    }

    Json::List Rows(const std::string& table, const Account& account) { return store.GetRows(account.user_id, table); }

    /// Deck 0 with its two fighters as they are, and the main fighter's cards given.
    static Json DeckWithCards(const Json& main, const Json& partner, int64_t card1, int64_t card2) {
        // Slot and fighter come from the stored row, so a request differs from it in its cards
        // alone. The partner gets 0 in all three card places, so a clash can come only from the
        // two cards given.
        const auto slot = [](const Json& row, int64_t first, int64_t second) {
            return Json::MakeObject({{"deck_slot_idx", row["deck_slot_idx"]},
                                     {"user_chara_id", row["user_chara_id"]},
                                     {"user_support_card_id1", first},
                                     {"user_support_card_id2", second},
                                     {"user_support_card_id3", 0}});
        };
        return Json::MakeArray({Json::MakeObject(
            {{"deck_idx", 0}, {"deck_slot_list", Json::MakeArray({slot(main, card1, card2), slot(partner, 0, 0)})}})});
    }

    Json DeckSlot(int deck, int place) {
        for (const Json& row : Rows("user_deck_set", player)) {
            if (row["deck_idx"] == deck && row["deck_slot_idx"] == place) return row;
        }
        // An ASSERT can't be used in a function that returns a value; this marks the test as
        // failed and goes on with an empty row.
        ADD_FAILURE() << "no slot " << place << " of deck " << deck;
        return {};
    }

    /// What the calls may change, to see that a refused one changed nothing.
    std::string Teams() {
        Json all = Json::MakeObject({});
        for (const char* table : {"user_deck", "user_deck_set", "user_data"}) {
            all.Set(table, Json::MakeArray(Rows(table, player)));
        }
        return all.Dump();
    }

    static inline const DateTime NOW = DateTime::Parse("2026-06-01 12:00:00").value();

    // Members are initialised in this order: the store lies in the folder, the catalog is built on
    // the store, and both accounts log in through the two of them.
    TemporaryFolder folder;
    Store store;
    Catalog catalog;
    Account player;
    Account other;
};

} // namespace

TEST_F(DeckApi, RefusesCardsAndDecksThatAreNotThePlayersOrTwiceInATeamAndChangesNothing) {
    const Json main = DeckSlot(0, 0);
    const Json partner = DeckSlot(0, 1);

    // Two copies of one kind, and a card of another kind.
    std::map<int64_t, std::vector<int64_t>> by_kind;
    for (const Json& card : Rows("user_support_card", player)) {
        by_kind[card["support_card_id"].AsInt64()].push_back(card["id"].AsInt64());
    }
    std::vector<int64_t> copies;
    std::optional<int64_t> single;
    for (const auto& [kind, cards] : by_kind) {
        // For kinds 10: {1}, 20: {2, 3} and 30: {4}, single becomes 1 and copies {2, 3}. One kind
        // can't fill both, so single is of another kind than copies.
        if (cards.size() >= 2 && copies.empty()) {
            copies = cards;
        } else if (!single) {
            single = cards.front();
        }
    }
    // Has to end the test on failure, as copies[1] and *single are read below.
    ASSERT_GE(copies.size(), 2u) << "a new player has a spare copy of some card";
    ASSERT_TRUE(single);
    const int64_t strangers_card = Rows("user_support_card", other).at(0)["id"].AsInt64();

    const std::string before = Teams();
    // Each case breaks one rule. The last sends no decks at all, so only the current deck's number
    // is left to refuse.
    const struct {
        const char* what;
        Json decks;
        int current;
    } refused[] = {
        {"another player's card", DeckWithCards(main, partner, strangers_card, 0), 0},
        {"a kind twice", DeckWithCards(main, partner, copies[0], copies[1]), 0},
        {"one card twice", DeckWithCards(main, partner, *single, *single), 0},
        {"deck 9 as the current one", Json::MakeArray(), 9},
    };
    for (const auto& call : refused) {
        EXPECT_EQ(Call("UserDeckEdit", {{"userdeck_list", call.decks}, {"cur_deck_idx", call.current}}), "E1034")
            << call.what;
        // Compared after each call, so that a change is reported with the case that made it.
        EXPECT_EQ(Teams(), before) << call.what;
    }

    ASSERT_EQ(Call("UserDeckEdit",
                   {{"userdeck_list", DeckWithCards(main, partner, copies[0], *single)}, {"cur_deck_idx", 3}}),
              "S0000");
    EXPECT_EQ(DeckSlot(0, 0)["user_support_card_id1"].AsInt64(), copies[0]);
    EXPECT_EQ(DeckSlot(0, 0)["user_support_card_id2"].AsInt64(), *single);
    EXPECT_EQ(Rows("user_data", player).at(0)["cur_deck_idx"], 3);

    // An empty list only moves the current deck.
    const std::string teams = Json::MakeArray(Rows("user_deck_set", player)).Dump();
    ASSERT_EQ(Call("UserDeckEdit", {{"userdeck_list", Json::MakeArray()}, {"cur_deck_idx", 5}}), "S0000");
    EXPECT_EQ(Json::MakeArray(Rows("user_deck_set", player)).Dump(), teams);
    EXPECT_EQ(Rows("user_data", player).at(0)["cur_deck_idx"], 5);
}

TEST_F(DeckApi, RenamesADeckOfThePlayersWithinTenCharactersAndNoControlCharacters) {
    const std::string before = Teams();
    const struct {
        const char* what;
        // Deck 9 comes with a name that would pass, so its number alone is at fault.
        int deck;
        std::string name;
    } refused[] = {
        {"eleven characters", 0, "Elevenchars"}, {"empty", 0, ""},       {"only spaces", 0, "   "},
        {"a control character", 0, "Tag\tTeam"}, {"deck 9", 9, "Ninth"},
    };
    for (const auto& call : refused) {
        EXPECT_EQ(Call("UserDeckNameEdit", {{"deck_idx", call.deck}, {"deck_name", call.name}}), "E1035") << call.what;
        EXPECT_EQ(Teams(), before) << call.what;
    }

    // Both names have exactly ten characters, the most allowed: two spaces and eight more here, 4
    // + 1 + 5 in the next. Leading spaces count and are kept.
    ASSERT_EQ(Call("UserDeckNameEdit", {{"deck_idx", 2}, {"deck_name", "  Tag*Team"}}), "S0000");
    ASSERT_EQ(Call("UserDeckNameEdit", {{"deck_idx", 4}, {"deck_name", "Zehn Zeich"}}), "S0000");
    std::map<int, std::string> names;
    for (const Json& deck : Rows("user_deck", player)) names[deck["deck_idx"].AsInt32()] = deck["deck_name"].AsString();
    EXPECT_EQ(names[2], "  Tag*Team");
    EXPECT_EQ(names[4], "Zehn Zeich");
    // The other account has decks too, so a rename that wasn't limited to the caller's rows would
    // show here.
    for (const Json& deck : Rows("user_deck", other)) EXPECT_NE(deck["deck_name"].AsString(), "  Tag*Team");
}
