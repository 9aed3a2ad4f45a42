/*
 * Runs the client's user table downloads and the tutorial gacha's table replacement against a
 * local server, and checks what reaches the local database. Each test signs in to a new account,
 * queues replies with `server.Answer`, lets the client make its calls and then looks at the stored
 * rows and the date kept for a table. Queued replies are used up in order, one for each call, so
 * the order of the `Answer` lines matters.
 */
#include "net/HttpTest.h"
#include "net/http/requests/TutorialRequests.h"
#include "net/http/requests/UserDataRequests.h"
#include "storage/AppNetDataContainer.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/UserRows.h"

namespace {

using AppDbTable::AppUserData;
using AppDbTable::AppUserDeckData;

// `returned` is the running count up to and including this page, not the number of its records:
// three decks sent as two and then one carry 2 and then 3. The download goes on until it reaches
// `total`.
Json Page(int total, int returned, Json::List records) {
    return Json::MakeObject({{"result_code", "S0000"},
                             {"result", Json::MakeObject({{"total_count", total},
                                                          {"return_total_count", returned},
                                                          {"records", Json::MakeArray(std::move(records))}})}});
}

Json Deck(int id, std::string_view name) {
    return Json::MakeObject({{"id", id}, {"deck_idx", id - 1}, {"deck_name", name}, {"delete_flg", 0}});
}

class HttpUserTables : public HttpTest {
protected:
    /// Fetches one table as the title does, and gives the code that the menu heard; empty for a success.
    std::string Download(const std::string& table, const std::string& date) {
        const auto flow = Make<AppMenuHttpReqUserDataDownloadFlow>();
        const auto done = Make<Ending>();
        const auto failed = Make<Ending>();
        flow->Request(done->Callback(), failed->Callback(), nullptr, {{table}}, {{table, date}}, true);
        // Either callback ends the wait, so a failed download comes back as its code and not as a
        // timeout.
        driver.WaitUntil([&] { return done->count + failed->count > 0; }, "the download");
        return failed->count > 0 ? failed->code : "";
    }

    static int CountDecks() { return AppLocalDbUtil::QueryAll<AppUserDeckData>().Length(); }
};

} // namespace

TEST_F(HttpUserTables, ATableComesPageByPageAndOneTheServerEmptiedIsEmptiedHereToo) {
    SignIn();
    server.Answer("UserdataDownload", Page(3, 2, {Deck(1, "Red"), Deck(2, "Blue")}));
    server.Answer("UserdataDownload", Page(3, 3, {Deck(3, "Gold")}));
    EXPECT_EQ(Download("user_deck", "2030-01-01 00:00:00"), "");
    EXPECT_EQ(CountDecks(), 3);
    const std::vector<LocalServer::SeenCall> pages = server.TakeCalls();
    ASSERT_EQ(pages.size(), 2u);
    // The second call starts at 2, the running count that the first page gave.
    EXPECT_EQ(pages[1].params["offset"].AsInt32(), 2);

    // A total of 0 is a success that removes the three decks stored above, and the table still
    // takes the new date.
    server.Answer("UserdataDownload", Page(0, 0, {}));
    EXPECT_EQ(Download("user_deck", "2030-01-02 00:00:00"), "");
    EXPECT_EQ(CountDecks(), 0);
    EXPECT_EQ(AppNetDataContainer::GetInstance().GetUserTableDate("user_deck"), "2030-01-02 00:00:00");
}

TEST_F(HttpUserTables, APageThatDoesNotAdvanceEndsTheDownload) {
    SignIn();
    server.Answer("UserdataDownload", Page(3, 2, {Deck(1, "Red"), Deck(2, "Blue")}));
    // A record comes, but the running count stays at 2, so going on would ask for the same offset
    // again. The third reply is bait: a client that went on would take it and make three calls.
    server.Answer("UserdataDownload", Page(3, 2, {Deck(3, "Gold")}));
    server.Answer("UserdataDownload", Page(3, 3, {}));
    const auto flow = Make<AppMenuHttpReqUserDataDownloadFlow>();
    const auto failed = Make<Ending>();
    flow->Request(nullptr, failed->Callback(), nullptr, {{"user_deck"}}, {{"user_deck", "2030-01-01 00:00:00"}}, true);
    Press("(I0201)");
    WaitFor(*failed);

    EXPECT_EQ(failed->code, "I0001");
    EXPECT_EQ(server.TakeCallNames().size(), 2u);
    EXPECT_EQ(AppNetDataContainer::GetInstance().GetUserTableDate("user_deck"), std::nullopt);
}

TEST_F(HttpUserTables, TheTutorialGachaReplacesWholeTablesOrNoneIfOneIsNamedWrongly) {
    SignIn();
    const auto table = [](std::string_view name, Json::List records) {
        return Json::MakeObject(
            {{"table_name", name}, {"time_stamp", "2030-03-01 00:00:00"}, {"records", Json::MakeArray(records)}});
    };
    const auto reply = [](Json::List tables) {
        return Json::MakeObject(
            {{"result_code", "S0000"}, {"result", Json::MakeObject({{"user_table_list", Json::MakeArray(tables)}})}});
    };
    const auto retry = [&] {
        const auto request = Make<AppHttpRequestUserTutorialRetryGachaExecute>();
        const auto ending = Make<Ending>();
        EXPECT_TRUE(request->RequestStart(ending->Callback()));
        WaitFor(*ending);
        return ending->code;
    };
    // Nothing is queued here, so the server answers with the new account's own decks.
    ASSERT_EQ(Download("user_deck", "2030-01-01 00:00:00"), "");
    server.TakeCalls();
    const int decks = CountDecks();
    // The replies below hold a single deck, so only a larger count at the start can tell kept rows
    // from replaced ones.
    ASSERT_GT(decks, 1);

    // The valid table comes first: a client that wrote each table as it read it would have
    // replaced the decks before it met the wrong name.
    server.Answer("UserTutorialRetryGachaExecute",
                  reply({table("user_deck", {Deck(1, "Red")}), table("user_data; DROP TABLE user_deck", {})}));
    EXPECT_EQ(retry(), "I0301");
    EXPECT_EQ(CountDecks(), decks);

    const Json player = Json::MakeObject({{"id", 99}, {"player_name", "Juniper"}, {"delete_flg", 0}});
    server.Answer("UserTutorialRetryGachaExecute",
                  reply({table("user_deck", {Deck(1, "Red")}), table("user_data", {player})}));
    EXPECT_EQ(retry(), "S0000");
    EXPECT_EQ(CountDecks(), 1);
    // The player was sent with id 99 but is read with 1, so the id in the reply is not what finds
    // the row.
    EXPECT_EQ(AppLocalDbUtil::QueryData<AppUserData>(1)->player_name, "Juniper");
    EXPECT_EQ(AppNetDataContainer::GetInstance().GetUserTableDate("user_data"), "2030-03-01 00:00:00");
}
