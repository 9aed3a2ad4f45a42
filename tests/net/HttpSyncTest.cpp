/*
 * Drives the client's real flows against a local server and compares the local database with what
 * the server accepted. The base fixture logs in and syncs the tables, each download taking its
 * list from the check before it. The card fixture repeats this for a new player before each test
 * and keeps a request body, so that tests can post changed bodies directly; the fighter fixture
 * builds on that. Agreement between the two sides is mostly shown by logging in once more and
 * finding that no user table needs fetching.
 */
#include <gmock/gmock.h>

#include "engine/Clock.h"
#include "net/HttpTest.h"
#include "net/http/requests/DeckRequests.h"
#include "net/http/requests/MasterDataRequests.h"
#include "net/http/requests/UpgradeRequests.h"
#include "net/http/requests/UserDataRequests.h"
#include "schema/AppTableNameDef.h"
#include "storage/AppNetDataContainer.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/UserRows.h"
#include "support/Roster.h"

namespace {

class HttpSync : public HttpTest {
protected:
    /// What the title does: the constants for a new player, the login, then every table that the checks select.
    void LogInAndSync(AppDataConst::eLoginType login_type) {
        if (login_type == AppDataConst::eLoginType::New) {
            const auto constants = Make<AppMenuTitleMasterDownload>();
            Await("the constants", [&](AppHttpCallback done, AppHttpCallback) {
                // A failed ASSERT leaves only this lambda, not the sync, so Await still goes on to
                // its wait. The same holds for the login below.
                ASSERT_TRUE(constants->RequestMasterDownload(AppTableNameDef::MASTER_CONSTANT, done));
            });
        }

        const auto login = Make<AppHttpRequestLogin>();
        login->SetLoginType(login_type);
        Await("the login", [&](AppHttpCallback done, AppHttpCallback) {
            ASSERT_TRUE(AppHttpSequencer::GetInstance().RequestStart(done, login, eSequenceType::Default));
        });

        // The check flow is kept until the download has been started, because it holds both the
        // table list and the data that the download is given.
        const auto master_check = Make<AppMenuHttpReqMasterDataCheckFlow>(false);
        Await("the master check",
              [&](AppHttpCallback done, AppHttpCallback failed) { master_check->Request(done, failed, true); });
        // Counts the tables selected for download, before any is fetched; zero means that the
        // check found the client up to date.
        fetched_masters = master_check->GetDownloadMasterTableList().size();
        const auto master_download = Make<AppMenuHttpReqMasterDataDownloadFlow>(false);
        Await("the master download", [&](AppHttpCallback done, AppHttpCallback failed) {
            master_download->Request(done, failed, nullptr, master_check->GetDownloadMasterTableList(),
                                     master_check->GetMasterTableDataList());
        });

        const auto user_check = Make<AppMenuHttpReqUserDataCheckFlow>(false);
        Await("the user data check",
              [&](AppHttpCallback done, AppHttpCallback failed) { user_check->Request(done, failed, true); });
        // Taken from the check as well, so it measures how far the client was behind and not how
        // the download went.
        fetched_user_tables = user_check->GetDownloadUserDataTableList().size();
        const auto user_download = Make<AppMenuHttpReqUserDataDownloadFlow>();
        Await("the user data download", [&](AppHttpCallback done, AppHttpCallback failed) {
            user_download->Request(done, failed, nullptr, user_check->GetDownloadUserDataTableList(),
                                   user_check->GetTimeStampList(), true);
        });
    }

    /// Starts a call, and waits for its success. A call with one callback reports to `done` either way.
    void Await(std::string_view what, const std::function<void(AppHttpCallback done, AppHttpCallback failed)>& start) {
        // Two separate endings show which callback was used. Only `done` is waited for, so a flow
        // that reports to `failed` does not satisfy the wait.
        const auto done = Make<Ending>();
        const auto failed = Make<Ending>();
        start(done->Callback(), failed->Callback());
        WaitFor(*done, what);
        EXPECT_EQ(failed->count, 0) << what;
        // A download with nothing to fetch sends nothing, and so has no code.
        EXPECT_THAT(done->code, testing::AnyOf("S0000", "")) << what;
    }

    /// Until the tutorial's screens exist, a new player has been through it, with six different teams.
    static void ExpectANewAccountReadyToPlay() {
        const auto progress = AppLocalDbUtil::QueryAll<AppDbTable::AppUserTutorialProgData>();
        ASSERT_EQ(progress.Length(), 2);
        for (const auto& step : progress) EXPECT_EQ(step->tutorial_done, 99) << step->tutorial_ident;

        // Sets ignore the order of the members, so teams {A, B} and {B, A} count as the same pair.
        // Six decks with one such repeat would leave five entries in `pairs`.
        std::map<int, std::set<int64_t>> teams;
        std::string last_change;
        for (const auto& slot : AppLocalDbUtil::QueryAll<AppDbTable::AppUserDeckSetData>()) {
            EXPECT_NE(slot->user_chara_id, 0);
            teams[slot->deck_idx].insert(slot->user_chara_id);
            // The dates are text running from year to second with fixed widths, so the greatest
            // string is also the latest time.
            last_change = std::max(last_change, slot->update_date);
        }
        EXPECT_EQ(teams.size(), 6u);
        std::set<std::set<int64_t>> pairs;
        for (const auto& [deck, members] : teams) pairs.insert(members);
        EXPECT_EQ(pairs.size(), 6u) << "the teams differ";
        // The table's date must equal that of its newest row, or the next check would compare the
        // wrong age.
        EXPECT_EQ(AppNetDataContainer::GetInstance().GetUserTableDate("user_deck_set"), last_change);
    }

    // Both counts are overwritten by each LogInAndSync, so they describe the latest one only.
    size_t fetched_masters = 0;
    size_t fetched_user_tables = 0;
};

} // namespace

TEST_F(HttpSync, AnEmptyProfileLogsInAndSyncsAndARestartFetchesNothing) {
    LogInAndSync(AppDataConst::eLoginType::New);
    EXPECT_GT(fetched_masters, 10u);
    EXPECT_GT(fetched_user_tables, 3u);
    ASSERT_TRUE(AppLocalDbUtil::QueryData<AppDbTable::AppUserData>(1));
    EXPECT_GT(AppLocalDbUtil::QueryAll<AppDbTable::AppUserCharaData>().Length(), 1);
    ExpectANewAccountReadyToPlay();
    EXPECT_FALSE(AppMessageBox::IsNowActiveWindow());
    // This empties the record, so the list compared at the end holds only the calls of the second
    // login.
    const std::vector<std::string> first = server.TakeCallNames();
    EXPECT_EQ(first.front(), "MasterDownload") << "the constants come before the login";
    EXPECT_EQ(first[1], "Login");

    // Both sides start again: the client with what it stored, the server on the same folder and port.
    server.Stop();
    server.Start();
    // The token is cleared and the stored net data read back, while the database stays as it was.
    // The second login therefore works from the stored table dates.
    AppNetDataContainer::GetInstance().SetToken("");
    ASSERT_TRUE(AppNetDataContainer::GetInstance().LoadDbNetData());
    LogInAndSync(AppDataConst::eLoginType::Normal);

    EXPECT_EQ(fetched_masters, 0u);
    EXPECT_EQ(fetched_user_tables, 0u);
    // No download call appears, because a flow that is given an empty table list sends nothing.
    EXPECT_EQ(server.TakeCallNames(), (std::vector<std::string>{"Login", "MasterCheck", "UserdataCheck"}));
}

// Each step of a call takes the sequencer a frame, and the download adds none of its own: the next table is asked for
// in the frame after the last one was stored, when the request that the flow hands on reaches the sequencer.
TEST_F(HttpSync, EachTableIsAskedForTheFrameAfterTheOneBeforeItWasStored) {
    // The full sync leaves the client logged in, so the flow below can fetch a list of its own,
    // whatever the checks would have selected.
    LogInAndSync(AppDataConst::eLoginType::New);
    const AppDownloadInfo::TableList tables = {{"chara", 1, 0}, {"chara_param", 1, 0}, {"works", 1, 0}};
    const AppDownloadInfo::DateList dates = {{"chara", "2026-01-01 00:00:00"}};

    std::vector<int> stored_in;
    const auto note = Make<Ending>();
    const auto flow = Make<AppMenuHttpReqMasterDataDownloadFlow>(false);
    const auto done = Make<Ending>();
    const auto failed = Make<Ending>();
    // The third callback runs once for each stored table and notes the frame; three tables must
    // give three entries.
    flow->Request(done->Callback(), failed->Callback(),
                  Bind(note.get(), [&] { stored_in.push_back(Clock::GetFrameCount()); }), tables, dates);

    std::vector<int> asked_in;
    bool was_queued = false;
    driver.WaitUntil(
        [&] {
            const bool is_queued = AppHttpSequencer::GetInstance().HaveNonNoWaitRequest();
            // Only the change from no waiting request to one counts as a new request. Readings of
            // no, yes, yes, no, yes give two entries, at the second and fifth frame. This needs
            // the queue to be seen empty between two tables.
            if (is_queued && !was_queued) asked_in.push_back(Clock::GetFrameCount());
            was_queued = is_queued;
            // Either outcome ends the wait, so a failed download is reported by the check on
            // `done` and not by running out of frames.
            return done->count + failed->count > 0;
        },
        "the download");

    EXPECT_EQ(done->count, 1);
    ASSERT_EQ(stored_in.size(), 3u);
    ASSERT_EQ(asked_in.size(), 3u);
    // If the first table is stored in frame 100, the second must be asked for in frame 101. A flow
    // that waits a frame of its own would give 102.
    EXPECT_EQ(asked_in[1], stored_in[0] + 1);
    EXPECT_EQ(asked_in[2], stored_in[1] + 1);
}

TEST_F(HttpSync, ATeamChangeIsStoredOnBothSidesAndABadOneNowhere) {
    LogInAndSync(AppDataConst::eLoginType::New);
    // A snapshot from before the change; the ids taken from it stay valid as the "old" order after
    // the swap.
    const auto slots = AppLocalDbUtil::QueryAll<AppDbTable::AppUserDeckSetData>();
    // The result is dereferenced straight away, so the deck and place asked for must exist. The
    // test uses only places 0 and 1 of deck 0.
    const auto slot_of = [&](int deck, int place) {
        return *std::ranges::find_if(
            slots, [&](const auto& slot) { return slot->deck_idx == deck && slot->deck_slot_idx == place; });
    };
    const int64_t first = slot_of(0, 0)->user_chara_id;
    const int64_t second = slot_of(0, 1)->user_chara_id;
    const auto team = [&](int64_t main, int64_t partner) {
        AppHttpRequestUserDeckEdit::stDeckInfo deck;
        deck.deck_slot_list = Array<AppHttpRequestUserDeckEdit::stDeckSlotInfo>(
            {{.deck_slot_idx = 0, .user_chara_id = main}, {.deck_slot_idx = 1, .user_chara_id = partner}});
        return std::vector{deck};
    };
    // Queries the database on each call, so it sees the current row where `slots` would still show
    // the old one.
    const auto stored_main = [] {
        return AppLocalDbUtil::Select<AppDbTable::AppUserDeckSetData>("user_deck_set", {},
                                                                      "deck_idx = 0 AND deck_slot_idx = 0")[0]
            ->user_chara_id;
    };

    const auto flow = Make<AppMenuHttpReqUserDeckEdit>();
    // The members trade places, so the former partner becomes the main fighter. The 2 passed along
    // must end up as the player's current deck.
    Await("the swap",
          [&](AppHttpCallback done, AppHttpCallback failed) { flow->Request(done, failed, team(second, first), 2); });
    EXPECT_EQ(stored_main(), second);
    EXPECT_EQ(AppLocalDbUtil::QueryData<AppDbTable::AppUserData>(1)->cur_deck_idx, 2);

    // The same fighter twice: the server keeps what it had, and so does the player.
    const auto failed = Make<Ending>();
    flow->Request(nullptr, failed->Callback(), team(first, first), 0);
    // The box has to be answered before the wait, since nothing else in the test would close it.
    Press("can't be used");
    WaitFor(*failed);
    EXPECT_EQ(failed->code, "E1034");
    EXPECT_EQ(stored_main(), second);
    EXPECT_EQ(flow->GetErrorType(), AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom);
}

namespace {

using AppDbTable::AppUserSupportCardData;

/// The card calls of a new player, against the server that made it.
class HttpCards : public HttpSync {
protected:
    void SetUp() override {
        HttpSync::SetUp();
        // Each test gets a fresh player, so spending cards or gold in one can't affect another.
        // The sync must come before the next step, which copies the body of the last call it sent.
        LogInAndSync(AppDataConst::eLoginType::New);
        // A body of the player's own, to change into ones that the client would never send.
        body = server.TakeCalls().back().params;
        body.Set("ignore_dl_chk", 1);
    }

    // Reads all rows anew, so a list taken before a call does not show what the call changed.
    static std::vector<std::shared_ptr<AppUserSupportCardData>> Cards() {
        return AppLocalDbUtil::QueryAll<AppUserSupportCardData>().ToVector();
    }

    // A slot id of 0 means no card and is left out. Being a set, the result also hides a card used
    // in several slots, so its size counts distinct cards.
    static std::set<int64_t> DeckCards() {
        std::set<int64_t> ids;
        for (const auto& slot : AppLocalDbUtil::QueryAll<AppDbTable::AppUserDeckSetData>()) {
            for (const int64_t id :
                 {slot->user_support_card_id1, slot->user_support_card_id2, slot->user_support_card_id3})
                if (id != 0) ids.insert(id);
        }
        return ids;
    }

    /// The cards outside the decks, of one kind.
    static std::vector<std::shared_ptr<AppUserSupportCardData>> Spares(int support_card_id) {
        // The list shrinks as spares are used up or sold, so an index refers to the state at the
        // time of the call. Tests read it with at(), which throws if too few are left.
        std::vector<std::shared_ptr<AppUserSupportCardData>> spares;
        for (const auto& card : Cards()) {
            if (card->support_card_id == support_card_id && !DeckCards().contains(card->id)) spares.push_back(card);
        }
        return spares;
    }

    // Gives null once the row is gone, which is how the tests recognise a consumed or sold card.
    static std::shared_ptr<AppUserSupportCardData> Card(int64_t id) {
        return AppLocalDbUtil::QueryData<AppUserSupportCardData>(id);
    }

    static int Gold() { return AppLocalDbUtil::QueryData<AppDbTable::AppUserData>(1)->gold_num; }

    // A missing row counts as owning none, so callers need not tell it from a row with zero.
    static int Owned(int item_id) {
        for (const auto& item : AppLocalDbUtil::QueryAll<AppDbTable::AppUserItemData>()) {
            if (item->item_id == item_id) return item->num;
        }
        return 0;
    }

    // Passes the flow's own arguments on after the two callbacks, so one helper serves requests
    // with different parameters. Request must also return true, which shows that the call was
    // accepted for sending.
    template <class Flow, class... Arguments>
    void Succeed(std::string_view what, const std::shared_ptr<Flow>& flow, const Arguments&... arguments) {
        Await(what, [&](AppHttpCallback done, AppHttpCallback failed) {
            ASSERT_TRUE(flow->Request(done, failed, arguments...));
        });
    }

    /// The player's own body for the call, changed.
    std::string Post(std::string_view api, const Json::Map& changes, const std::vector<std::string>& removed = {}) {
        // Works on a copy, so no case sees the changes of an earlier one. Removals come last: a
        // key that is both changed and removed is absent from the body.
        Json params = body;
        for (const auto& [key, value] : changes) params.Set(key, value);
        for (const std::string& key : removed) params.Remove(key);
        // Goes to the server directly and not through a client flow, so values that a flow might
        // hold back still arrive. The answer is compared as a result code.
        return PostParam(server, api, Encrypt(params.Dump()));
    }

    Json body;
};

constexpr int N_CARD = 20001;
constexpr int R_CARD = 20002;
constexpr int SR_CARD = 60002;
constexpr int SMALL_SPARK = 4001;
constexpr int BRIGHT_SPARK = 4002;
constexpr int STAR_MEDAL = 6001;

} // namespace

TEST_F(HttpCards, ANewPlayerHasItsDeckCardsOnceEachAndSparesAndSparksBeside) {
    std::map<int, int> deck_kinds;
    for (const auto& card : Cards()) {
        if (DeckCards().contains(card->id)) ++deck_kinds[card->support_card_id];
    }
    // Twelve deck cards and 3 + 1 + 1 spares make the 17 checked below, so the player has no spare
    // of any other kind.
    EXPECT_EQ(DeckCards().size(), 12u);
    EXPECT_TRUE(std::ranges::all_of(deck_kinds, [](const auto& kind) { return kind.second == 1; }));
    EXPECT_EQ(Spares(N_CARD).size(), 3u);
    EXPECT_EQ(Spares(R_CARD).size(), 1u);
    EXPECT_EQ(Spares(SR_CARD).size(), 1u);
    EXPECT_EQ(Cards().size(), 17u);
    EXPECT_EQ(Owned(SMALL_SPARK), 10);
    EXPECT_EQ(Owned(BRIGHT_SPARK), 5);
}

TEST_F(HttpCards, TheServerStrengthensBreaksAndSellsCardsForWhatTheyCostAndBothSidesKeepIt) {
    // The id is kept and not the row, because each check has to read the row again after the
    // server's change is stored.
    const int64_t card = Spares(N_CARD).at(0)->id;
    const auto favorite = Make<AppMenuHttpReqUserSupportCardFavoriteFlow>();
    Succeed("the favourite", favorite, card, AppDataConst::eFavoriteFlg::Favorite);
    EXPECT_EQ(Card(card)->favorite_flg, 1);
    Succeed("the favourite's end", favorite, card, AppDataConst::eFavoriteFlg::None);
    EXPECT_EQ(Card(card)->favorite_flg, 0);

    // Levels 1 to 4 cost 104, 216, 336 and 464 gold; level 5 two small sparks besides.
    const int gold = Gold();
    const auto upgrade = Make<AppMenuHttpReqUserSupportCardUpgradeFlow>();
    // From level 1, four levels lead to 5 and cost 104 + 216 + 336 + 464 = 1120 gold.
    Succeed("four levels", upgrade, card, 4);
    EXPECT_EQ(Card(card)->level, 5);
    EXPECT_EQ(Gold(), gold - 1120);
    // The fifth level costs 600 gold, 1720 in all, and takes two of the ten small sparks.
    Succeed("the fifth", upgrade, card, 1);
    EXPECT_EQ(Card(card)->level, 6);
    EXPECT_EQ(Gold(), gold - 1120 - 600);
    EXPECT_EQ(Owned(SMALL_SPARK), 8);

    // The strengthened card is still a spare, so the second entry is taken to get a different card
    // of the same kind.
    const int64_t copy = Spares(N_CARD).at(1)->id;
    const auto limit_break = Make<AppMenuHttpReqUserSupportCardLimitBreakFlow>();
    Succeed("the limit break", limit_break, card, copy);
    // One limit break gives 2, so the count starts at 1. The sale price below depends on this.
    EXPECT_EQ(Card(card)->lb_num, 2);
    EXPECT_EQ(Card(card)->level, 6) << "the level is kept";
    EXPECT_FALSE(Card(copy)) << "the copy is gone";
    EXPECT_EQ(Gold(), gold - 1720 - 1000);

    // The SR brings 1000 gold a limit break and 100 a level, and a Star Medal; the N 100 and 10.
    const int64_t rare = Spares(SR_CARD).at(0)->id;
    const int before_sale = Gold();
    const auto sale = Make<AppMenuHttpReqUserSupportCardSellFlow>();
    // The SR at one limit break and level 1 brings 1000 + 100 = 1100. The N at two and level 6
    // brings 200 + 60 = 260. Together that is the 1360 in the result data.
    Succeed("the sale", sale, std::vector{rare, card});
    EXPECT_FALSE(Card(rare));
    EXPECT_FALSE(Card(card));
    EXPECT_EQ(Gold(), before_sale + 1100 + 260);
    EXPECT_EQ(Owned(STAR_MEDAL), 1);
    EXPECT_EQ(sale->GetResultData().gold_num, 1360);
    EXPECT_EQ(sale->GetResultData().medal_num, 1);

    // The rows that went are dated by their removal, so the client's tables are as new as the server's.
    LogInAndSync(AppDataConst::eLoginType::Normal);
    EXPECT_EQ(fetched_user_tables, 0u);
}

TEST_F(HttpCards, RefusedCardCallsChangeNothingOnEitherSide) {
    const int64_t spare = Spares(N_CARD).at(0)->id;
    const int64_t copy = Spares(N_CARD).at(1)->id;
    const int64_t other_kind = Spares(R_CARD).at(0)->id;
    // Any card in a deck will do; the set is ordered, so this is the one with the lowest id.
    const int64_t in_deck = *DeckCards().begin();
    const auto ids = [](std::initializer_list<int64_t> list) {
        Json::List items;
        for (const int64_t id : list) items.push_back(id);
        return Json::MakeArray(std::move(items));
    };
    Json::List too_many;
    // The 21 ids all differ, so this case can't be mistaken for the one that repeats an id.
    for (int i = 0; i < 21; ++i) too_many.push_back(spare + i);

    // The codes tell the reasons apart. E0001 answers a missing field, a wrong type or a flag of
    // 2; E1072 a card that isn't there or a number of levels that can't be had; S0002 a stale
    // token. Limit breaks with the same card, another kind or a deck card give E1101. Sales of
    // none, too many, repeated or deck cards give E1121.
    const struct {
        std::string_view api;
        Json::Map changes;
        std::vector<std::string> removed;
        const char* code;
    } cases[] = {
        {"UserSupportCardFavorite", {{"user_support_card_id", spare}, {"favorite_flg", 2}}, {}, "E0001"},
        {"UserSupportCardFavorite", {{"user_support_card_id", "one"}, {"favorite_flg", 1}}, {}, "E0001"},
        {"UserSupportCardFavorite", {{"favorite_flg", 1}}, {}, "E0001"},
        {"UserSupportCardFavorite", {{"user_support_card_id", 999'999}, {"favorite_flg", 1}}, {}, "E1072"},
        {"UserSupportCardUpgrade", {{"user_support_card_id", spare}, {"level", 0}}, {}, "E1072"},
        {"UserSupportCardUpgrade", {{"user_support_card_id", spare}, {"level", 15}}, {}, "E1072"},
        {"UserSupportCardUpgrade", {{"user_support_card_id", spare}}, {"level"}, "E0001"},
        {"UserSupportCardUpgrade", {{"user_support_card_id", spare}, {"level", 1}, {"token", "stale"}}, {}, "S0002"},
        {"UserSupportCardLimitBreak",
         {{"base_user_support_card_id", spare}, {"consumption_user_support_card_id", spare}},
         {},
         "E1101"},
        {"UserSupportCardLimitBreak",
         {{"base_user_support_card_id", spare}, {"consumption_user_support_card_id", other_kind}},
         {},
         "E1101"},
        {"UserSupportCardLimitBreak",
         {{"base_user_support_card_id", spare}, {"consumption_user_support_card_id", in_deck}},
         {},
         "E1101"},
        {"UserSupportCardLimitBreak", {{"base_user_support_card_id", spare}}, {}, "E0001"},
        {"UserSupportCardSell", {{"user_support_card_ids", ids({})}}, {}, "E1121"},
        {"UserSupportCardSell", {{"user_support_card_ids", Json::MakeArray(too_many)}}, {}, "E1121"},
        {"UserSupportCardSell", {{"user_support_card_ids", ids({spare, spare})}}, {}, "E1121"},
        {"UserSupportCardSell", {{"user_support_card_ids", ids({spare, in_deck})}}, {}, "E1121"},
        {"UserSupportCardSell", {{"user_support_card_ids", spare}}, {}, "E0001"},
    };
    for (const auto& call : cases) {
        // The message carries the call and its changes, since many cases share the same code and
        // line.
        EXPECT_EQ(Post(call.api, call.changes, call.removed), call.code)
            << call.api << " " << Json::MakeObject(call.changes).Dump();
    }

    // Through the client's own flow: the box, and back to the title.
    const auto upgrade = Make<AppMenuHttpReqUserSupportCardUpgradeFlow>();
    const auto failed = Make<Ending>();
    upgrade->Request(nullptr, failed->Callback(), spare, 20);
    // This box is recognised by being open and not by its text. It must be tapped before the
    // failure callback is waited for.
    driver.WaitUntil([] { return AppMessageBox::IsNowActiveWindow(); }, "the error box");
    driver.Frames(20);
    driver.Tap("Buttons/Slot0");
    WaitFor(*failed);
    EXPECT_EQ(failed->code, "I0001") << "the player was told that the title comes next";
    EXPECT_EQ(upgrade->GetErrorType(), AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom);

    // A new login finds every table as the client left it.
    const int copy_level = Card(copy)->level;
    LogInAndSync(AppDataConst::eLoginType::Normal);
    EXPECT_EQ(fetched_user_tables, 0u);
    EXPECT_EQ(Card(spare)->level, 1);
    EXPECT_EQ(Card(copy)->level, copy_level);
}

namespace {

/// The same player's fighters, trained through the client's flow.
class HttpFighters : public HttpCards {
protected:
    // Returns null if the player lacks the fighter. The tests dereference the result directly, so
    // they may ask only for fighters that a new player has.
    static std::shared_ptr<AppDbTable::AppUserCharaData> Fighter(int chara_id) {
        for (const auto& row : AppLocalDbUtil::QueryAll<AppDbTable::AppUserCharaData>()) {
            if (row->chara_id == chara_id) return row;
        }
        return nullptr;
    }
};

using namespace Roster;

} // namespace

TEST_F(HttpFighters, RefusedTrainingAndMissionCallsChangeNothingOnEitherSide) {
    const int64_t kairo = Fighter(KAIRO)->id;
    // The server makes the players it seeds before a new one, so the store's first row is one of theirs.
    const int64_t someone_elses = 1;
    // Guards the premise of the first case: if the ids were equal, it would train the player's own
    // fighter and prove nothing about other players' rows.
    ASSERT_NE(kairo, someone_elses);
    // Another player's row gives E1072, while the player's own row with 0 or 30 levels gives
    // E1073. A level sent as text is refused with E0001, even if it reads as a number. A missing
    // token is a malformed body, E0001, whereas a stale one is a session matter, S0002. The
    // mission ids are refused both as a bare number and as text.
    const struct {
        std::string_view api;
        Json::Map changes;
        std::vector<std::string> removed;
        const char* code;
    } cases[] = {
        {"UserCharaUpgrade", {{"user_chara_id", someone_elses}, {"level", 1}}, {}, "E1072"},
        {"UserCharaUpgrade", {{"user_chara_id", kairo}, {"level", 0}}, {}, "E1073"},
        {"UserCharaUpgrade", {{"user_chara_id", kairo}, {"level", 30}}, {}, "E1073"},
        {"UserCharaUpgrade", {{"user_chara_id", kairo}, {"level", "4"}}, {}, "E0001"},
        {"UserCharaUpgrade", {{"user_chara_id", kairo}}, {"level"}, "E0001"},
        {"UserCharaUpgrade", {{"user_chara_id", kairo}, {"level", 1}, {"token", "stale"}}, {}, "S0002"},
        {"UserCharaUpgrade", {{"user_chara_id", kairo}, {"level", 1}}, {"token"}, "E0001"},
        {"UserMissionRewardReceive", {{"user_mission_ids", 5}}, {}, "E0001"},
        {"UserMissionCharaEntry", {{"user_mission_ids", "5"}}, {}, "E0001"},
    };
    for (const auto& call : cases) {
        EXPECT_EQ(Post(call.api, call.changes, call.removed), call.code)
            << call.api << " " << Json::MakeObject(call.changes).Dump();
    }

    // Taken after the refused calls but before the login, so a difference that only the server
    // held would show up as a fetched table or as changed gold.
    const int gold = Gold();
    LogInAndSync(AppDataConst::eLoginType::Normal);
    EXPECT_EQ(fetched_user_tables, 0u);
    EXPECT_EQ(Fighter(KAIRO)->level, 1);
    EXPECT_EQ(Gold(), gold);
}
