// The server's pages beside the game's calls: a gacha's detail page, which follows the gacha's sale, and the support
// desk's form, which keeps what a player writes.

#include <gtest/gtest.h>

#include "base/ClientSettings.h"
#include "base/Files.h"
#include "server/Catalog.h"
#include "server/Inquiries.h"
#include "server/Store.h"
#include "server/api/Api.h"

namespace {

// Runs the gacha page and the inquiry form straight through their functions, with no network
// between, on a database in a temporary folder and the installed content. GoogleTest builds a new
// fixture for each test, so rows, counts and the clock start afresh. Inquiries pass through Write,
// which shares the store, the counts and the hand-set time, so what one call spends is felt by the
// next.
class SupportPages : public testing::Test {
protected:
    SupportPages()
        : store(folder.GetPath() / "server.db"),
          catalog(GetInstallFolder() / "content", folder.GetPath(), store, At("2026-12-30 12:00:00"), {}) {}

    // The result is dereferenced unchecked, so the text must be a moment that Parse accepts.
    static DateTime At(std::string_view moment) { return *DateTime::Parse(moment); }

    // Take runs inside a transaction and its page is carried out by reference. The time passed is
    // the fixture's, so a test moves the clock by changing now between calls.
    AccountIds::Page Write(Inquiries::eTopic topic, std::string message, std::string player_id = "",
                           const AccountIds::Caller& from = PLAYER) {
        AccountIds::Page page;
        store.Transact([&] {
            page = Inquiries::Take(store, counts, now, topic,
                                   {{"message", std::move(message)}, {"player_id", std::move(player_id)}}, from);
        });
        return page;
    }

    /// A browser seen for the first time, at that address.
    static AccountIds::Caller Browser(std::string address) {
        // The count is static, so it runs on through the whole process and no two calls give the
        // same browser, even across tests.
        static int count = 0;
        const std::string browser = "a-browser-of-its-own-" + std::to_string(++count);
        return {.address = std::move(address), .device = browser, .browser = browser};
    }

    static inline const AccountIds::Caller PLAYER{
        .address = "192.0.2.10", .device = "the-players-browser", .browser = "the-players-browser"};

    // The order of these members matters: the store opens a file in the folder and the catalog
    // takes the store, so each must be built after the one it needs. Destruction runs backwards,
    // which closes the store before its folder goes.
    TemporaryFolder folder;
    Store store;
    Catalog catalog;
    AccountIds::Guesses counts;
    // The inquiry test expects this very moment as the row's written_at.
    DateTime now = At("2027-01-04 09:30:00");
};

TEST_F(SupportPages, AGachaPageTellsOfTheSaleOnlyWhileTheSaleOfItsGachaRuns) {
    const std::string page = "<p>One card for 200 gems.</p>\n<!-- sale --><p>One for 50 now.</p><!-- /sale -->\n";
    struct Case {
        // The cases stand on both edges: the first second of June is within the sale, while the
        // first second of July is already outside it.
        const char* at;
        bool tells;
    };
    // The Harbour Festival's sale runs from the first of June to the first of July.
    for (const auto& [at, tells] :
         {Case{"2027-01-04 12:00:00", false}, Case{"2027-05-31 23:59:59", false}, Case{"2027-06-01 00:00:00", true},
          Case{"2027-06-30 23:59:59", true}, Case{"2027-07-01 00:00:00", false}}) {
        const std::string shown = Api::ShowGachaPage(catalog, At(at), "gacha/harbour.html", page);
        EXPECT_EQ(shown.find("One for 50 now.") != std::string::npos, tells) << at;
        EXPECT_NE(shown.find("One card for 200 gems."), std::string::npos) << at;
        EXPECT_EQ(shown.find("<!--"), std::string::npos) << at << ": the marks go either way";
    }
    // In this page "50" occurs only between the marks, so its absence shows that the part was cut.
    EXPECT_EQ(Api::ShowGachaPage(catalog, At("2027-06-10 12:00:00"), "gacha/starlight.html", page).find("50"),
              std::string::npos)
        << "a gacha without a sale";
    EXPECT_EQ(Api::ShowGachaPage(catalog, At("2027-06-10 12:00:00"), "gacha/harbour.html", "<!-- sale -->open"),
              "<!-- sale -->open")
        << "a part left open is shown as it stands";
}

TEST_F(SupportPages, AnInquiryIsKeptWithItsTopicAndNumberAndABadOneKeepsWhatWasWritten) {
    ASSERT_EQ(Inquiries::FindTopic("account"), Inquiries::eTopic::Account);
    EXPECT_EQ(Inquiries::FindTopic("billing"), std::nullopt);
    EXPECT_NE(Inquiries::ShowForm(Inquiries::eTopic::Game).html.find("<textarea name=\"message\""), std::string::npos);

    // The spaces around the player id are there to be trimmed: the row below holds it without
    // them.
    const AccountIds::Page kept = Write(Inquiries::eTopic::Account, "My gems did not arrive.", " 100-000-001 ");
    EXPECT_EQ(kept.status, 200);
    const Json::List rows = store.GetRows(0, "inquiry");
    // An assertion that stops the test, since the lines after it read rows[0].
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0]["topic"], "account");
    EXPECT_EQ(rows[0]["player_id"], "100-000-001");
    EXPECT_EQ(rows[0]["message"], "My gems did not arrive.");
    EXPECT_EQ(rows[0]["written_at"], "2027-01-04 09:30:00");
    EXPECT_NE(kept.html.find("inquiry number " + std::to_string(rows[0]["id"].AsInt64())), std::string::npos);

    struct Case {
        const char* what;
        std::string message;
        std::string player_id;
    };
    // White space alone counts as nothing written, and one character over MAX_MESSAGE is already
    // too long. The byte e9 at the end of "caf" opens a longer UTF-8 sequence that never follows,
    // so the message is not valid text.
    for (const auto& [what, message, player_id] :
         {Case{"nothing written", " \n ", "<b>"}, Case{"too long", std::string(Inquiries::MAX_MESSAGE + 1, 'a'), ""},
          Case{"not text", "caf\xe9", ""}, Case{"a player id too long", "Hello", std::string(21, '1')}}) {
        const AccountIds::Page refused = Write(Inquiries::eTopic::Game, message, player_id);
        EXPECT_EQ(refused.status, 400) << what;
        EXPECT_NE(refused.html.find("<form method=\"post\">"), std::string::npos) << what << ": the form again";
        EXPECT_EQ(refused.html.find("<b>"), std::string::npos) << what << ": what was written stays text";
    }
    // The id comes back in its field with the angle brackets escaped, so the player can correct it
    // and the browser doesn't read it as a tag.
    EXPECT_NE(Write(Inquiries::eTopic::Game, "", "<b>").html.find("value=\"&lt;b&gt;\""), std::string::npos);
    EXPECT_EQ(store.GetRows(0, "inquiry").size(), 1U) << "nothing refused is kept";
}

TEST_F(SupportPages, InquiriesAreKeptAFewAtATimeFromABrowserAndAnAddressAndManyFromAll) {
    for (int i = 0; i < Inquiries::INQUIRIES_OF_A_BROWSER; ++i)
        ASSERT_EQ(Write(Inquiries::eTopic::Game, "Hello " + std::to_string(i)).status, 200) << i;
    const AccountIds::Page refused = Write(Inquiries::eTopic::Game, "One more");
    EXPECT_EQ(refused.status, 400);
    EXPECT_NE(refused.html.find("a little later"), std::string::npos);
    EXPECT_NE(refused.html.find(">One more</textarea>"), std::string::npos) << "what was written is kept";
    // One program on a machine whose players share an address spends its own browser's, not theirs.
    EXPECT_EQ(Write(Inquiries::eTopic::Game, "From the same machine", "", Browser(PLAYER.address)).status, 200);

    // Browsers made afresh, or without a cookie, count with their address, which allows a few browsers' worth.
    AccountIds::Caller without_cookie = Browser(PLAYER.address);
    // Only the device is emptied; address and browser name stay.
    without_cookie.device.clear();
    // The address has already spent a full browser's worth and one more from the second browser,
    // hence the start at that sum. Were the limits 3 and 10, i would run from 4 to 9 and bring the
    // address to exactly 10. The refused inquiry is not counted, or the last of these would fail.
    for (int i = Inquiries::INQUIRIES_OF_A_BROWSER + 1; i < Inquiries::INQUIRIES_OF_AN_ADDRESS; ++i)
        ASSERT_EQ(Write(Inquiries::eTopic::Game, "Hello", "", without_cookie).status, 200) << i;
    EXPECT_EQ(Write(Inquiries::eTopic::Game, "Hello", "", Browser(PLAYER.address)).status, 400);
    EXPECT_EQ(Write(Inquiries::eTopic::Game, "From elsewhere", "", Browser("203.0.113.5")).status, 200);

    // A few addresses at their most are far from the bound of all, which many addresses together reach.
    const auto from_address = [&](int address) {
        // Address 251 becomes 10.0.1.1. Each call also makes a new browser, so the limit of a
        // single browser never stops the filling below.
        return Browser("10.0." + std::to_string(address / 250) + "." + std::to_string(address % 250));
    };
    // Kept so far are the full share of the player's address and the one from elsewhere.
    int kept = Inquiries::INQUIRIES_OF_AN_ADDRESS + 1;
    for (int address = 0; kept < Inquiries::INQUIRIES_OF_ALL; ++address) {
        // Both loops watch kept, so filling ends exactly at the bound of all, even partway through
        // an address.
        for (int i = 0; i < Inquiries::INQUIRIES_OF_AN_ADDRESS && kept < Inquiries::INQUIRIES_OF_ALL; ++i, ++kept)
            ASSERT_EQ(Write(Inquiries::eTopic::Game, "Hello", "", from_address(address)).status, 200) << address;
    }
    EXPECT_EQ(Write(Inquiries::eTopic::Game, "Hello", "", from_address(9999)).status, 400);
    EXPECT_EQ(store.GetRows(0, "inquiry").size(), static_cast<size_t>(kept));

    // The player's browser, the address and the total were all at their limits, so this one
    // acceptance shows that each has lapsed after exactly GUESS_TIME.
    now = now + AccountIds::GUESS_TIME;
    EXPECT_EQ(Write(Inquiries::eTopic::Game, "One more").status, 200);
}

} // namespace
