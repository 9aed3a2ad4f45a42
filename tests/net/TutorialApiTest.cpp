/*
 * Plays the tutorial's calls through `Api::Answer` against a store and a catalog kept in a
 * temporary folder, and checks both the reply codes and the rows left in the player's tables.
 * GoogleTest builds the fixture anew for each test, so each begins with a new account that has
 * just logged in. The helpers send the calls as that account, while the checks read the store
 * directly and do not depend on what a reply says of itself. Most tests take a snapshot of the
 * tables, repeat or misuse a call, and compare. A step can be repeated until `EndStep` closes it,
 * so the order of the calls within a test is part of what it checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Json.h"
#include "schema/TutorialGifts.h"
#include "server/Catalog.h"
#include "server/Store.h"
#include "server/api/Api.h"

namespace {

/// A new player in the tutorial, before its first step.
class TutorialApi : public testing::Test {
protected:
    // The initializers use one another: the store's file lies in the folder, and the catalog takes
    // both. The login comes last because it needs the store and the catalog, and `Call` needs the
    // id and the token that it returns.
    TutorialApi()
        : store(folder.GetPath() / "server.db"),
          catalog(GetInstallFolder() / "content", folder.GetPath(), store, NOW, {}) {
        const Json login =
            Api::Answer("Login", Json::MakeObject({{"uuid", "device"}, {"login_type", 2}}), store, catalog, NOW);
        user_id = login["user_id"].AsInt64();
        token = login["token"].AsString();
    }

    // The parameters are taken by value, so that the player's id and token can be added to the
    // caller's list. Both are read at the time of the call: a test that replaces the two members
    // speaks for another player from then on.
    Json Call(std::string_view api, Json::Map params) {
        params.emplace_back("user_id", user_id);
        params.emplace_back("token", token);
        params.emplace_back("ignore_dl_chk", 1);
        return Api::Answer(api, Json::MakeObject(params), store, catalog, NOW);
    }

    std::string SelectTag(int type) {
        return Call("UserTutorialCharaEntryRoot", {{"chara_entry_root_type", type}})["result_code"].AsString();
    }

    Json Draw(int card_id) { return Call("UserTutorialRetryGachaExecute", {{"retry_gacha_card_id", card_id}}); }

    // A failed ASSERT returns from this helper only, so the test that called it goes on. This is
    // also why it returns void, which the fatal assertions require.
    void EndStep(std::string_view step) {
        ASSERT_EQ(Call("UserTutorialDone", {{"tutorial_ident", step}, {"tutorial_done", 99}})["result_code"], "S0000");
    }

    Json::List Rows(const std::string& table) { return store.GetRows(user_id, table); }

    // Counts rows, not strength: a card raised by a limit break is still one row.
    long Owned(std::string_view column, const std::string& table, int id) {
        return std::ranges::count_if(Rows(table), [&](const Json& row) { return row[column] == id; });
    }

    /// All of the player's tables that the calls could change.
    std::string Everything() {
        // One string holds every column of the four tables, so a single comparison shows a changed
        // value as well as an added or a missing row. The teams in `user_deck_set` are not part of
        // it.
        Json all = Json::MakeObject();
        for (const char* table : {"user_data", "user_chara", "user_support_card", "user_tutorial_prog"})
            all.Set(table, Json::MakeArray(Rows(table)));
        return all.Dump();
    }

    // One fixed moment for the login and all calls, so that no difference between two snapshots
    // can come from the clock.
    static inline const DateTime NOW = DateTime::Parse("2026-06-01 12:00:00").value();

    // The order of declaration matters: members are built from top to bottom and destroyed in
    // reverse, so the folder is there before the store opens its file and is removed only after
    // the catalog and the store are gone.
    TemporaryFolder folder;
    Store store;
    Catalog catalog;
    int64_t user_id = 0;
    std::string token;
};

} // namespace

TEST_F(TutorialApi, TheTagSelectKeepsTheTypeAndGivesTheTagsFightersAndCardsOnceAndOnlyOnce) {
    const std::string before = Everything();
    // The values next to the valid range of 1 to 3 on either side, and a negative one. A refusal
    // must also leave no trace in the tables.
    for (const int type : {0, 4, -1}) {
        EXPECT_EQ(SelectTag(type), "E0001") << type;
        EXPECT_EQ(Everything(), before) << type;
    }

    ASSERT_EQ(SelectTag(3), "S0000");
    EXPECT_EQ(Rows("user_data").at(0)["chara_entry_root_type"], 3);
    for (const int chara : {52, 58}) EXPECT_EQ(Owned("chara_id", "user_chara", chara), 1) << chara;
    for (const int card : {480006, 530005}) EXPECT_EQ(Owned("support_card_id", "user_support_card", card), 1) << card;

    // Until the step ends the player may choose again, and what it has is not given twice.
    ASSERT_EQ(SelectTag(3), "S0000");
    EXPECT_EQ(Owned("support_card_id", "user_support_card", 480006), 1);

    EndStep("tutorial.tag_select");
    // Taken after the step's end, so that the progress which that call records does not count as a
    // change made by the refused choice.
    const std::string chosen = Everything();
    EXPECT_EQ(SelectTag(1), "E0001");
    EXPECT_EQ(Everything(), chosen);
}

TEST_F(TutorialApi, TheGachaKeepsOnlyTheLastCardItGaveAndAnswersTheWholeCardTable) {
    const std::string before = Everything();
    for (const int card : {0, 60006, 999999}) {
        EXPECT_EQ(Draw(card)["result_code"], "E0001") << card;
        EXPECT_EQ(Everything(), before) << card;
    }

    // If the gift list loses one of these ids, the test stops here and names the cause, before a
    // refused draw could mislead.
    ASSERT_TRUE(TutorialGifts::IsGachaCard(100005) && TutorialGifts::IsGachaCard(20001));
    const Json first = Draw(100005);
    ASSERT_EQ(first["result_code"], "S0000");
    // Counted after the first draw, so the drawn copy is included. For a player who had none it is
    // 1, and the second draw must bring it to 0.
    const long held_before = Owned("support_card_id", "user_support_card", 100005);

    const Json second = Draw(20001);
    ASSERT_EQ(second["result_code"], "S0000");
    EXPECT_EQ(Owned("support_card_id", "user_support_card", 100005), held_before - 1);
    // The starting count comes from the snapshot made before any draw: a copy that the player
    // already had must survive, with the drawn one added to it.
    EXPECT_EQ(Owned("support_card_id", "user_support_card", 20001),
              1 + std::ranges::count_if(Json::Parse(before).value()["user_support_card"].Items(),
                                        [](const Json& row) { return row["support_card_id"] == 20001; }));

    // The reply names a single table but carries all of its rows, not just the new card, so its
    // size is compared with the whole table in the store.
    const auto& tables = second["result"]["user_table_list"].Items();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables.front()["table_name"], "user_support_card");
    EXPECT_FALSE(tables.front()["time_stamp"].AsString().empty());
    EXPECT_EQ(tables.front()["records"].Items().size(), Rows("user_support_card").size());

    EndStep("tutorial.gacha");
    const std::string drawn = Everything();
    EXPECT_EQ(Draw(100005)["result_code"], "E0001");
    EXPECT_EQ(Everything(), drawn);
}

TEST_F(TutorialApi, ANewAccountStartsTheTutorialUnlessTheServerSkipsItForTests) {
    // A new player has no progress rows at all, and their absence must leave the steps open.
    EXPECT_TRUE(Rows("user_tutorial_prog").empty());
    EXPECT_EQ(SelectTag(1), "S0000") << "the tag select is open to a new player";

    const Json login = Api::Answer("Login", Json::MakeObject({{"uuid", "other device"}, {"login_type", 2}}), store,
                                   catalog, NOW, {}, Api::House{.skip_tutorial = true});
    // The vectors are compared in order, so the two rows must also come from the store in this
    // sequence.
    std::vector<std::pair<std::string, int>> steps;
    for (const Json& row : store.GetRows(login["user_id"].AsInt64(), "user_tutorial_prog"))
        steps.emplace_back(row["tutorial_ident"].AsString(), row["tutorial_done"].AsInt32());
    EXPECT_EQ(steps, (std::vector<std::pair<std::string, int>>{{"tutorial", 99}, {"help", 99}}));
}

TEST_F(TutorialApi, AnEndedTutorialEndsEveryStepBelowIt) {
    // Only the parent is ended here. The steps named with a dot after it, `tutorial.tag_select`
    // and `tutorial.gacha`, never get a call of their own, yet both must refuse.
    EndStep("tutorial");
    EXPECT_EQ(SelectTag(2), "E0001");
    EXPECT_EQ(Draw(100005)["result_code"], "E0001");
}

TEST_F(TutorialApi, EachTagChoiceTakesThePlaceOfTheLastWithItsGiftsAsARestartedTutorialMakesIt) {
    // The key holds the kind beside the id, so a fighter and a card with the same number stay
    // apart. The fighters and the cards are parallel lists: one index gives a fighter and the card
    // that comes with it.
    const auto held = [&] {
        std::map<std::pair<std::string, int>, long> counts;
        for (size_t i = 0; i < TutorialGifts::TAG_CHARA_IDS.size(); ++i) {
            const int chara = TutorialGifts::TAG_CHARA_IDS[i];
            const int card = TutorialGifts::MEMORY_IDS[i];
            counts[{"chara", chara}] = Owned("chara_id", "user_chara", chara);
            counts[{"card", card}] = Owned("support_card_id", "user_support_card", card);
        }
        return counts;
    };
    // Starts from what the account holds before any choice. The third tag's entries are then
    // raised to at least 1: a count of 0 becomes 1, while a gift already held stays as it is,
    // since it is not given twice.
    std::map<std::pair<std::string, int>, long> expected = held();
    for (int slot = 0; slot < TutorialGifts::TAG_PAIR_NUM; ++slot) {
        const int index = 2 * TutorialGifts::TAG_PAIR_NUM + slot; // The third tag's.
        for (const auto& key : {std::pair<std::string, int>{"chara", TutorialGifts::TAG_CHARA_IDS[index]},
                                std::pair<std::string, int>{"card", TutorialGifts::MEMORY_IDS[index]}})
            expected[key] = std::max(expected[key], 1L);
    }

    // The game is killed after each answer, before the step ends, and the player chooses another tag each time.
    for (const int type : {1, 2, 3}) ASSERT_EQ(SelectTag(type), "S0000") << type;
    EXPECT_EQ(Rows("user_data").at(0)["chara_entry_root_type"], 3);
    EXPECT_EQ(held(), expected) << "the third tag's gifts, and no other's";

    // The restarted tutorial goes on from the last choice to its end.
    EndStep("tutorial.tag_select");
    EXPECT_EQ(SelectTag(1), "E0001");
    ASSERT_EQ(Draw(100005)["result_code"], "S0000");
    EndStep("tutorial");
}

TEST_F(TutorialApi, TagGiftsThatWereSoldAreNotGivenAgainByAnotherChoice) {
    // Sells every row of that card. `Rows` returns a list of its own, so the loop is not disturbed
    // by the rows that the sales remove.
    const auto sell_cards_of = [&](int support_card_id) {
        for (const Json& card : Rows("user_support_card")) {
            if (card["support_card_id"] == support_card_id)
                Call("UserSupportCardSell", {{"user_support_card_ids", Json::MakeArray({card["id"]})}});
        }
    };
    // Each round chooses the next tag and sells the cards that it gave: only the first round's are the player's.
    std::string after_first;
    // Six rounds go through the three tags twice: round 4 has tag 1, which is sent as type 2. From
    // round 3 on, the first tag is chosen again after its cards were sold.
    for (int round = 0; round < 6; ++round) {
        const int tag = round % 3;
        ASSERT_EQ(SelectTag(tag + 1), "S0000") << round;
        for (int slot = 0; slot < TutorialGifts::TAG_PAIR_NUM; ++slot)
            sell_cards_of(TutorialGifts::MEMORY_IDS[tag * TutorialGifts::TAG_PAIR_NUM + slot]);
        if (round == 0) after_first = Everything();
        // Selling the cards could not hide a second gift: the fighters given with them would
        // remain in `user_chara` and change the snapshot.
        EXPECT_EQ(Everything(), after_first) << round;
    }
    EXPECT_EQ(Rows("user_data").at(0)["chara_entry_root_type"], 1) << "the choice whose gifts were sold stays";
}

TEST_F(TutorialApi, TheGachasCardSoldOrSpentOnALimitBreakIsNotDrawnAgain) {
    constexpr int CARD = 100005;
    // Two passes, each with its own player: in the first the drawn card is sold, in the second it
    // is spent on a limit break.
    for (const bool sells : {true, false}) {
        // Another copy, for the limit break to spend the drawn one on.
        const int64_t base = store.AddRow(user_id, "user_support_card",
                                          Json::MakeObject({{"support_card_id", CARD}, {"level", 1}, {"lb_num", 1}}));
        std::string after_first;
        for (int round = 0; round < 4; ++round) {
            ASSERT_EQ(Draw(CARD)["result_code"], "S0000") << round;
            for (const Json& card : Rows("user_support_card")) {
                // The base copy is passed over, so only the drawn card is used up. When a later
                // draw gives nothing, no row gets past this line and the round changes nothing.
                if (card["support_card_id"] != CARD || card["id"] == base) continue;
                if (sells) {
                    Call("UserSupportCardSell", {{"user_support_card_ids", Json::MakeArray({card["id"]})}});
                } else {
                    Call("UserSupportCardLimitBreak",
                         {{"base_user_support_card_id", base}, {"consumption_user_support_card_id", card["id"]}});
                }
            }
            if (round == 0) after_first = Everything();
            EXPECT_EQ(Everything(), after_first) << sells << " " << round;
        }
        EXPECT_EQ(Owned("support_card_id", "user_support_card", CARD), 1) << sells;
        // Kept in a named list because the iterator found below points into it.
        const Json::List cards = Rows("user_support_card");
        const auto kept = std::ranges::find(cards, Json(base), [](const Json& row) { return row["id"]; });
        ASSERT_NE(kept, cards.end());
        // The base starts at 1 and the one drawn card makes it 2. If each of the four draws gave a
        // card to spend, it would reach 5.
        EXPECT_EQ((*kept)["lb_num"], sells ? 1 : 2) << "one limit break, with the one card drawn";
        // The next pass is a new player's.
        const Json login = Api::Answer(
            "Login", Json::MakeObject({{"uuid", sells ? "second device" : "third device"}, {"login_type", 2}}), store,
            catalog, NOW);
        user_id = login["user_id"].AsInt64();
        token = login["token"].AsString();
    }
}

TEST_F(TutorialApi, AGiftPutInATeamIsKeptSoThatNoSlotNamesARowThatIsGone) {
    // Gives the id of the first matching row, or 0 if there is none. The 0 is an `int64_t` because
    // both returns must have the same type for the lambda's to be deduced.
    const auto row_of = [&](const std::string& table, std::string_view column, int id) {
        for (const Json& row : Rows(table)) {
            if (row[column] == id) return row["id"].AsInt64();
        }
        return int64_t{0};
    };
    // Writes a single slot of the first team, with one card and the other two places empty, and
    // returns the reply's code.
    const auto put_in_team = [&](int64_t user_chara_id, int64_t user_support_card_id) {
        const Json slot = Json::MakeObject({{"deck_slot_idx", 0},
                                            {"user_chara_id", user_chara_id},
                                            {"user_support_card_id1", user_support_card_id},
                                            {"user_support_card_id2", 0},
                                            {"user_support_card_id3", 0}});
        const Json deck = Json::MakeObject({{"deck_idx", 0}, {"deck_slot_list", Json::MakeArray({slot})}});
        return Call("UserDeckEdit", {{"userdeck_list", Json::MakeArray({deck})}, {"cur_deck_idx", 0}})["result_code"];
    };
    // Looks up each id that a slot names among the rows that exist now. A card id of 0 is an empty
    // place and is skipped, but a slot must always name a fighter. The result carries the slot's
    // content, so a failure shows which one is wrong.
    const auto slots_name_rows = [&] {
        for (const Json& slot : Rows("user_deck_set")) {
            const Json::List fighters = Rows("user_chara");
            if (std::ranges::find(fighters, slot["user_chara_id"], [](const Json& row) { return row["id"]; }) ==
                fighters.end())
                return ::testing::AssertionFailure() << "a slot names the fighter " << slot.Dump();
            for (const char* column : {"user_support_card_id1", "user_support_card_id2", "user_support_card_id3"}) {
                const Json::List cards = Rows("user_support_card");
                if (slot[column] != 0 &&
                    std::ranges::find(cards, slot[column], [](const Json& row) { return row["id"]; }) == cards.end())
                    return ::testing::AssertionFailure() << "a slot names the card " << slot.Dump();
            }
        }
        return ::testing::AssertionSuccess();
    };

    // The third tag's fighter and card in the first team, and the tutorial restarted: the other tag chosen then keeps
    // the third, whose gifts the team holds.
    ASSERT_EQ(SelectTag(3), "S0000");
    const int index = 2 * TutorialGifts::TAG_PAIR_NUM;
    ASSERT_EQ(put_in_team(row_of("user_chara", "chara_id", TutorialGifts::TAG_CHARA_IDS[index]),
                          row_of("user_support_card", "support_card_id", TutorialGifts::MEMORY_IDS[index])),
              "S0000");
    // The call succeeds even though the choice stays as it was, so the code alone does not tell;
    // the stored type below does.
    ASSERT_EQ(SelectTag(1), "S0000");
    EXPECT_EQ(Rows("user_data").at(0)["chara_entry_root_type"], 3) << "the choice whose gifts are in a team stays";
    EXPECT_TRUE(slots_name_rows());

    // The gacha's card in a team is the player's too: drawn again, the draw keeps it.
    EndStep("tutorial.tag_select");
    constexpr int CARD = 100005;
    ASSERT_EQ(Draw(CARD)["result_code"], "S0000");
    const int64_t drawn = row_of("user_support_card", "support_card_id", CARD);
    // The same slot is written again, so the drawn card takes the place of the third tag's card in
    // the team.
    ASSERT_EQ(put_in_team(row_of("user_chara", "chara_id", TutorialGifts::TAG_CHARA_IDS[index]), drawn), "S0000");
    ASSERT_EQ(Draw(CARD)["result_code"], "S0000");
    EXPECT_EQ(Owned("support_card_id", "user_support_card", CARD), 1);
    // The count would also be 1 if the card had been removed and given anew. The unchanged row id
    // shows that it is the same row, which the slot still names.
    EXPECT_EQ(row_of("user_support_card", "support_card_id", CARD), drawn);
    EXPECT_TRUE(slots_name_rows());
}
