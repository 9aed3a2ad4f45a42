#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Json.h"
#include "base/Text.h"
#include "schema/AppDataConst.h"
#include "schema/AppHttpResult.h"
#include "server/AccountIds.h"
#include "server/Catalog.h"
#include "server/Store.h"
#include "server/api/Api.h"
#include "server/api/Names.h"

namespace {

using AccountIds::eAction;
using AccountIds::eEntry;

/// Two devices, each with its account, moving accounts through the account-id service's stand-in.
class TransferApi : public testing::Test {
protected:
    TransferApi()
        : store(folder.GetPath() / "server.db"),
          catalog(GetInstallFolder() / "content", folder.GetPath(), store, now, {}) {
        old_device_user = LogIn("old-device", 2)["user_id"].AsInt64();
        new_device_user = LogIn("new-device", 2)["user_id"].AsInt64();
    }

    Json LogIn(std::string_view device, int type, int64_t user_id = 0) {
        Json::Map params{{"uuid", device}, {"login_type", type}};
        if (user_id != 0) params.emplace_back("user_id", user_id);
        return Api::Answer("Login", Json::MakeObject(params), store, catalog, now);
    }

    Json Call(std::string_view api, std::string_view device, Json::Map params = {}) {
        params.emplace_back("uuid", device);
        return Api::Answer(api, Json::MakeObject(params), store, catalog, now);
    }

    /// What the page posts back for the form it showed: its query, with what the player typed.
    AccountIds::Fields SignInForm(eEntry entry, std::string name, std::string password,
                                  eAction action = eAction::SignIn) {
        AccountIds::Fields form = {{"client_id", AccountIds::GetClientId(store)},
                                   {"redirect_uri", std::string(AppDataConst::URL_SCHEME) +
                                                        (entry == eEntry::GetUser ? "://takeover" : "://regist")},
                                   {"entry", std::to_string(static_cast<int>(entry))},
                                   {"name", std::move(name)},
                                   {"password", password},
                                   {"action", action == eAction::SignUp ? "sign_up" : "sign_in"}};
        if (action == eAction::SignUp) form["password_again"] = std::move(password);
        return form;
    }

    /// The page that the browser shows, with its form.
    std::string Open(eEntry entry, const AccountIds::Caller& from) {
        const AccountIds::Page page = AccountIds::Show(store, desk, now, SignInForm(entry, "", ""), from);
        EXPECT_FALSE(page.form.empty()) << page.html;
        return page.form;
    }

    /// The form, opened and sent from that browser.
    AccountIds::Page Post(AccountIds::Fields form, const AccountIds::Caller& from) {
        form["form"] = Open(static_cast<eEntry>(std::stoi(form["entry"])), from);
        return AccountIds::SignIn(store, desk, now, form, from);
    }

    /// The code that the browser brings back to the game, after it made the name on the page if it wasn't there.
    std::string SignIn(eEntry entry, std::string name = "mira", std::string password = "lantern") {
        AccountIds::Page page = Post(SignInForm(entry, name, password), caller);
        if (entry == eEntry::NewUser && Contains(page.html, "There is no Vorpa ID"))
            page = Post(SignInForm(entry, name, password, eAction::SignUp), caller);
        EXPECT_FALSE(page.link.empty()) << page.html;
        const size_t code = page.link.find("?code=");
        return code == std::string::npos ? std::string() : page.link.substr(code + 6);
    }

    /// A browser seen for the first time, at that address.
    static AccountIds::Caller Stranger(std::string address) {
        static int count = 0;
        const std::string browser = "a-browser-of-its-own-" + std::to_string(++count);
        return {.address = std::move(address), .device = browser, .browser = browser};
    }

    /// As the game sends it: "conflict" is "1" once the player agreed to take the identity from another account.
    std::string Attach(std::string_view device, const std::string& code, bool agreed = false) {
        return Call("QidAttach", device, {{"code", code}, {"conflict", agreed ? "1" : "0"}})["result_code"].AsString();
    }

    Json Takeover(std::string_view device, const std::string& code) {
        return Call("QidDataTakeover", device, {{"code", code}});
    }

    std::string DeviceOf(int64_t user_id) { return store.FindAccount(user_id).value().device_digest; }

    TemporaryFolder folder;
    AccountIds::Desk desk;
    /// The browser of the player's phone.
    AccountIds::Caller caller{
        .address = "192.0.2.10", .device = "the-players-browser", .browser = "the-players-browser"};
    DateTime now = DateTime::Parse("2026-06-10 12:00:00").value();
    Store store;
    Catalog catalog;
    int64_t old_device_user = 0;
    int64_t new_device_user = 0;
};

} // namespace

TEST_F(TransferApi, AnAccountLinkedOnTheOldDeviceMovesToTheNewOneWhoseLoginThenHasIt) {
    const Json info = Call("TransitInfo", "old-device");
    EXPECT_EQ(info["result"]["transit_cnt_per_month"], 0);
    EXPECT_EQ(info["result"]["transit_cnt_per_month_max"], 3);

    const Json attached = Call("QidAttach", "old-device", {{"code", SignIn(eEntry::NewUser)}, {"conflict", "0"}});
    ASSERT_EQ(attached["result_code"], "S0000");
    EXPECT_EQ(attached["result"]["transit_cnt_per_month"], 0);

    const Json taken = Takeover("new-device", SignIn(eEntry::GetUser));
    ASSERT_EQ(taken["result_code"], "S0000");
    EXPECT_EQ(taken["result"]["user_id"], old_device_user);
    EXPECT_EQ(taken["result"]["player_id"], Api::MakePlayerId(old_device_user));
    EXPECT_EQ(taken["result"]["table_name"], "user_data");
    EXPECT_EQ(taken["result"]["record"]["player_name"],
              store.GetRows(old_device_user, "user_data").at(0)["player_name"]);
    EXPECT_EQ(taken["result"]["transit_cnt_per_month"], 1);

    EXPECT_EQ(LogIn("new-device", 1, old_device_user)["result_code"], "S0000");
    EXPECT_EQ(LogIn("old-device", 1, old_device_user)["result_code"], "S0011");
    // The new device's calls speak of the account it took over, not of the one it had.
    EXPECT_EQ(Call("TransitInfo", "new-device")["result"]["transit_cnt_per_month"], 1);
    EXPECT_EQ(Call("TransitInfo", "old-device")["result_code"], "S0011");
}

TEST_F(TransferApi, TheDeviceThatAnAccountLeftIsToldItMovedAndMayStartAfresh) {
    const std::string old_token = LogIn("old-device", 1, old_device_user)["token"].AsString();
    ASSERT_EQ(Attach("old-device", SignIn(eEntry::NewUser)), "S0000");
    ASSERT_EQ(Takeover("new-device", SignIn(eEntry::GetUser))["result_code"], "S0000");

    // A call of the session that the old device still has: its box says where the account went.
    const auto call_with_old_token = [&](std::string_view device) {
        return Call("IngameCheck", device, {{"user_id", old_device_user}, {"token", old_token}})["result_code"];
    };
    EXPECT_EQ(call_with_old_token("old-device"), ToString(AppHttpResult::ACCOUNT_MOVED));
    // Anyone else with a stale token hears only that the session is over.
    EXPECT_EQ(call_with_old_token("a-device-never-seen"), "S0002");

    // Its login finds no account, and says why; another device that names the account hears only the first.
    const Json refused = LogIn("old-device", 1, old_device_user);
    EXPECT_EQ(refused["result_code"], "S0011");
    EXPECT_EQ(refused[AppHttpResult::ACCOUNT_MOVED_KEY], true);
    const Json stranger = LogIn("a-device-never-seen", 1, old_device_user);
    EXPECT_EQ(stranger["result_code"], "S0011");
    EXPECT_EQ(stranger.Find(AppHttpResult::ACCOUNT_MOVED_KEY), nullptr);

    // A fresh start on the old device is an account of its own, and the moved one plays on where it went.
    const Json fresh = LogIn("old-device", 2, old_device_user);
    ASSERT_EQ(fresh["result_code"], "S0000");
    EXPECT_NE(fresh["user_id"], old_device_user);
    EXPECT_EQ(LogIn("old-device", 1, fresh["user_id"].AsInt64())["result_code"], "S0000");
    EXPECT_EQ(LogIn("new-device", 1, old_device_user)["result_code"], "S0000");

    // Taken back, the account is the old device's again, and the device that gave it back is the one told.
    ASSERT_EQ(Attach("new-device", SignIn(eEntry::NewUser)), "S0000");
    ASSERT_EQ(Takeover("old-device", SignIn(eEntry::GetUser))["result_code"], "S0000");
    EXPECT_EQ(LogIn("old-device", 1, old_device_user)["result_code"], "S0000");
    EXPECT_EQ(LogIn("new-device", 1, old_device_user)[AppHttpResult::ACCOUNT_MOVED_KEY], true);
}

TEST_F(TransferApi, AnAccountTakenOverByAnotherDeviceIsStillTheOneThatTheStoresCopyHolds) {
    // The copy that the next start compares the store with, made before the move.
    store.BackUp();
    ASSERT_EQ(Attach("old-device", SignIn(eEntry::NewUser)), "S0000");
    ASSERT_EQ(Takeover("new-device", SignIn(eEntry::GetUser))["result_code"], "S0000");
    // The moved account has another device, and the account that the new device had has none.
    ASSERT_NE(DeviceOf(old_device_user), DeviceOf(new_device_user));
    ASSERT_EQ(DeviceOf(new_device_user), "");

    EXPECT_EQ(Store::Recover(folder.GetPath() / "server.db", Api::HasMovedFrom).notices, std::vector<std::string>{});
}

TEST_F(TransferApi, ACodeIsRefusedUsedStaleForAnotherEntryOrUnknownAndChangesNothing) {
    ASSERT_EQ(Attach("old-device", SignIn(eEntry::NewUser)), "S0000");
    const std::string used = SignIn(eEntry::GetUser);
    ASSERT_EQ(Takeover("new-device", used)["result_code"], "S0000");
    const std::string device = DeviceOf(old_device_user);

    const std::string stale = SignIn(eEntry::GetUser);
    const std::string for_registering = SignIn(eEntry::NewUser);
    const std::string fresh = SignIn(eEntry::GetUser);
    now = now + AccountIds::CODE_LIFETIME + TimeSpan::FromSeconds(1);
    const std::string late_but_fresh = SignIn(eEntry::GetUser);
    const struct {
        const char* what;
        std::string code;
    } refused[] = {{"used", used},
                   {"stale", stale},
                   {"for the other entry", for_registering},
                   {"unknown", "0123456789abcdef0123456789abcdef"},
                   {"empty", ""},
                   {"late", fresh}};
    for (const auto& each : refused) {
        EXPECT_EQ(Takeover("old-device", each.code)["result_code"], "E1701") << each.what;
        EXPECT_EQ(DeviceOf(old_device_user), device) << each.what;
    }
    EXPECT_EQ(Attach("new-device", SignIn(eEntry::GetUser)), "E1701");
    EXPECT_EQ(Takeover("old-device", late_but_fresh)["result_code"], "S0000");
}

TEST_F(TransferApi, AnIdentityLinkedElsewhereMovesOnlyWhenThePlayerAgrees) {
    ASSERT_EQ(Attach("old-device", SignIn(eEntry::NewUser)), "S0000");

    const std::string code = SignIn(eEntry::NewUser);
    EXPECT_EQ(Attach("new-device", code), "E1703");
    EXPECT_EQ(Takeover("new-device", SignIn(eEntry::GetUser))["result"]["user_id"], old_device_user);
    // That took the old device's account over, so the old device signs in again and takes its link back.
    ASSERT_EQ(LogIn("old-device", 2)["result_code"], "S0000");
    EXPECT_EQ(Attach("old-device", code), "E1703");
    EXPECT_EQ(Attach("old-device", code, true), "S0000");
    EXPECT_EQ(Attach("old-device", code, true), "E1701") << "the code was used";
}

TEST_F(TransferApi, ATakeoverWantsALinkAndTellsOfTheSameAccount) {
    // A name made but never linked to an account.
    ASSERT_TRUE(Post(SignInForm(eEntry::NewUser, "nobody", "lantern", eAction::SignUp), caller).link.size());
    EXPECT_EQ(Takeover("new-device", SignIn(eEntry::GetUser, "nobody"))["result_code"], "E1702");

    ASSERT_EQ(Attach("old-device", SignIn(eEntry::NewUser)), "S0000");
    const Json again = Takeover("old-device", SignIn(eEntry::GetUser));
    EXPECT_EQ(again["result_code"], "E1707");
    EXPECT_EQ(again["result"]["user_id"], old_device_user);
    EXPECT_EQ(again["result"]["transit_cnt_per_month"], 0);
}

TEST_F(TransferApi, AMonthAllowsItsTakeoversIntoAnAccountAndTheNextMonthMore) {
    ASSERT_EQ(Attach("old-device", SignIn(eEntry::NewUser)), "S0000");
    const char* devices[] = {"new-device", "old-device", "new-device"};
    for (const char* device : devices) ASSERT_EQ(Takeover(device, SignIn(eEntry::GetUser))["result_code"], "S0000");

    const std::string device = DeviceOf(old_device_user);
    const Json refused = Takeover("old-device", SignIn(eEntry::GetUser));
    EXPECT_EQ(refused["result_code"], "E1706");
    EXPECT_EQ(refused["result"]["transit_cnt_per_month"], 3);
    EXPECT_EQ(refused["result"]["transit_cnt_per_month_max"], 3);
    EXPECT_EQ(DeviceOf(old_device_user), device);

    now = DateTime::Parse("2026-07-01 00:00:00").value();
    const Json next_month = Takeover("old-device", SignIn(eEntry::GetUser));
    EXPECT_EQ(next_month["result_code"], "S0000");
    EXPECT_EQ(next_month["result"]["transit_cnt_per_month"], 1);
}

TEST_F(TransferApi, TheGamesServiceWayIsRefusedSinceItsIdComesUnsigned) {
    const Json::Map as_anyone{{"native_account_ident", "someone-elses-id"}, {"conflict", "1"}};
    EXPECT_EQ(Call("NativeidAttach", "old-device", as_anyone)["result_code"], "E1806");
    EXPECT_EQ(Call("NativeidDataTakeover", "new-device", as_anyone)["result_code"], "E1806");
    EXPECT_EQ(DeviceOf(old_device_user), GetDigest("old-device"));
}

TEST_F(TransferApi, TheSignInPageServesOnlyTheGame) {
    const AccountIds::Fields form = SignInForm(eEntry::NewUser, "mira", "lantern", eAction::SignUp);
    const struct {
        const char* what;
        const char* key;
        std::string value;
    } strangers[] = {
        {"another client", "client_id", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
        {"another scheme", "redirect_uri", "https://regist"},
        {"another host", "redirect_uri", std::string(AppDataConst::URL_SCHEME) + "://elsewhere"},
        {"a query of its own", "redirect_uri", std::string(AppDataConst::URL_SCHEME) + "://regist?code=x"},
        {"the host of the other entry", "entry", "0"},
        {"no entry", "entry", "two"},
    };
    for (const auto& stranger : strangers) {
        AccountIds::Fields changed = form;
        changed[stranger.key] = stranger.value;
        changed["form"] = Open(eEntry::NewUser, caller);
        const AccountIds::Page refused = AccountIds::SignIn(store, desk, now, changed, caller);
        EXPECT_EQ(refused.status, 400) << stranger.what;
        EXPECT_TRUE(refused.link.empty()) << stranger.what;
        EXPECT_EQ(AccountIds::Show(store, desk, now, changed, caller).status, 400) << stranger.what;
    }
    EXPECT_FALSE(Post(form, caller).link.empty());
}

TEST_F(TransferApi, TakingOverSignsInToANameThatIsThereAndKeepingOneMakesItWithThePasswordTwice) {
    const auto post = [&](eEntry entry, std::string name, std::string password, eAction action,
                          std::string again = "") {
        AccountIds::Fields form = SignInForm(entry, std::move(name), std::move(password), action);
        if (!again.empty()) form["password_again"] = std::move(again);
        return Post(std::move(form), caller);
    };
    // The take-over page signs in only: an unknown name, or one typed wrong, makes nothing.
    const AccountIds::Page open = AccountIds::Show(store, desk, now, SignInForm(eEntry::GetUser, "", ""), caller);
    EXPECT_FALSE(Contains(open.html, "password_again"));
    const AccountIds::Page unknown = post(eEntry::GetUser, "mira", "lantern", eAction::SignUp);
    EXPECT_TRUE(unknown.link.empty());
    EXPECT_TRUE(Contains(unknown.html, "There is no Vorpa ID named mira")) << unknown.html;
    EXPECT_TRUE(Contains(unknown.html, "role=\"alert\""));
    EXPECT_TRUE(Contains(unknown.html, R"(value="mira")")) << "the name is kept";

    // Making one: what would be cut or lost is refused, with the name kept and nothing made.
    const std::string long_name(AccountIds::MAX_NAME + 1, 'm');
    const struct {
        const char* what;
        std::string name;
        std::string password;
        std::string again;
        const char* says;
    } refused[] = {
        {"passwords that differ", "mira", "lantern", "lanterm", "not the same"},
        {"a name too long", long_name, "lantern", "", "33 characters"},
        {"a password too long", "mira", std::string(AccountIds::MAX_PASSWORD + 1, 'p'), "", "65 characters"},
        {"a name with a space at its start", " mira", "lantern", "", "begins with a space"},
        {"a name with a space at its end", "mira ", "lantern", "", "ends with a space"},
        {"a name with an ideographic space at its end", "みら\u3000", "lantern", "", "ends with a space"},
        {"a name with a tab", "mi\tra", "lantern", "", "a tab or a line break"},
        {"no name", "", "lantern", "", "Type a name"},
        {"no password", "mira", "", "", "1 to 64"},
        {"a name with markup", "<b>mira", "lantern", "lanterm", "not the same"},
    };
    for (const auto& each : refused) {
        const AccountIds::Page page = post(eEntry::NewUser, each.name, each.password, eAction::SignUp, each.again);
        EXPECT_TRUE(page.link.empty()) << each.what;
        EXPECT_TRUE(Contains(page.html, each.says)) << each.what << page.html;
        EXPECT_FALSE(Contains(page.html, "<b>mira")) << each.what;
    }
    EXPECT_TRUE(Contains(post(eEntry::GetUser, "mira", "lantern", eAction::SignIn).html, "There is no Vorpa ID"));

    const AccountIds::Page made = post(eEntry::NewUser, "みら", "lantern", eAction::SignUp);
    EXPECT_EQ(made.link.substr(0, made.link.find('?')), std::string(AppDataConst::URL_SCHEME) + "://regist");
    // The done page sends the browser on and says so; it has no form with the password left in it. It can't know
    // whether the game still waits, so it leads with what holds either way and gives both cases the same weight.
    const size_t lead = made.html.find("<p>The game takes this sign-in only while it shows its Vorpa ID box.</p>");
    const size_t waiting = made.html.find("<p id=\"waiting\"><b>If the game shows that box</b>, choose <b>Open Vorpa");
    const size_t cancelled =
        made.html.find("<p id=\"cancelled\"><b>If you chose Cancel in the game</b>, it no longer waits for this page");
    EXPECT_LT(made.html.find("You are signed in to Vorpa ID as"), lead);
    EXPECT_LT(lead, waiting);
    EXPECT_LT(waiting, cancelled);
    EXPECT_NE(cancelled, std::string::npos) << made.html;
    EXPECT_FALSE(Contains(made.html, "class=\"muted\"")) << "no case is told in small print";
    EXPECT_TRUE(Contains(made.html, "http-equiv=\"refresh\""));
    EXPECT_FALSE(Contains(made.html, "password"));
    EXPECT_TRUE(Contains(post(eEntry::NewUser, "みら", "candle", eAction::SignUp).html, "is taken"));
    EXPECT_TRUE(Contains(post(eEntry::NewUser, "みら", "candle", eAction::SignIn).html, "go together"));
    const AccountIds::Page taken = post(eEntry::GetUser, "みら", "lantern", eAction::SignIn);
    EXPECT_EQ(taken.link.substr(0, taken.link.find('?')), std::string(AppDataConst::URL_SCHEME) + "://takeover");
}

TEST_F(TransferApi, OnlyTheNewestFormOfABrowserSignsInAndOnlyOnce) {
    ASSERT_NE(SignIn(eEntry::NewUser), "");
    AccountIds::Fields form = SignInForm(eEntry::GetUser, "mira", "lantern");
    const auto send = [&](const std::string& token, const AccountIds::Caller& from) {
        form["form"] = token;
        return AccountIds::SignIn(store, desk, now, form, from);
    };
    const std::string older = Open(eEntry::GetUser, caller);
    const std::string newer = Open(eEntry::GetUser, caller);
    const AccountIds::Page stale = send(older, caller);
    EXPECT_EQ(stale.status, 409);
    EXPECT_TRUE(Contains(stale.html, "out of date")) << stale.html;
    EXPECT_FALSE(Contains(stale.html, "<form")) << "nothing to sign in with";

    EXPECT_TRUE(Contains(send(newer, Stranger("192.0.2.10")).html, "expired")) << "another browser's form";
    AccountIds::Caller without_cookie = caller;
    without_cookie.device.clear();
    EXPECT_TRUE(Contains(send(newer, without_cookie).html, "no cookie"));
    EXPECT_TRUE(Contains(send("", caller).html, "expired"));

    ASSERT_FALSE(send(newer, caller).link.empty());
    EXPECT_TRUE(Contains(send(newer, caller).html, "signed in on this page already"));
    EXPECT_FALSE(send(Open(eEntry::GetUser, caller), caller).link.empty());

    const std::string late = Open(eEntry::GetUser, caller);
    now = now + AccountIds::Forms::LIFETIME;
    EXPECT_TRUE(Contains(send(late, caller).html, "expired"));
}

TEST_F(TransferApi, NoNumberOfPagesOpenedByOthersMakesAPlayersOpenPageExpire) {
    using State = AccountIds::Forms::eState;
    ASSERT_NE(SignIn(eEntry::NewUser), "");
    const std::string open = Open(eEntry::GetUser, caller);
    // A loop that opens the page as fast as it can, from the player's own address and from everywhere.
    for (size_t i = 0; i < AccountIds::Forms::MOST_BROWSERS + 100; ++i)
        Open(eEntry::GetUser, Stranger(i % 2 == 0 ? caller.address : "198.51.100." + std::to_string(i % 250)));
    EXPECT_EQ(desk.forms.Check(open, caller, now), State::Live);
    EXPECT_LE(desk.forms.GetUsedCount(), 1U) << "only the form that made the name may be kept, as it was used";

    // A token is the browser's own, as the server signed it: another browser's, or one changed, is no form.
    EXPECT_EQ(desk.forms.Check(open, Stranger(caller.address), now), State::Gone);
    std::string changed = open;
    changed[0] = changed[0] == '6' ? '5' : '6';
    EXPECT_EQ(desk.forms.Check(changed, caller, now), State::Gone) << "its time moved";
    EXPECT_EQ(desk.forms.Check("1." + open.substr(open.find('.') + 1), caller, now), State::Gone);

    // The key is the service's, kept in the store: the page that a server showed before it started again signs in.
    AccountIds::Desk after_restart;
    AccountIds::Fields form = SignInForm(eEntry::GetUser, "mira", "lantern");
    form["form"] = open;
    EXPECT_FALSE(AccountIds::SignIn(store, after_restart, now, form, caller).link.empty());
    EXPECT_EQ(after_restart.forms.GetUsedCount(), 1U);
    EXPECT_TRUE(Contains(AccountIds::SignIn(store, after_restart, now, form, caller).html, "signed in on this page"));
}

TEST_F(TransferApi, NoNumberOfSignInsKeepsMoreThanAFewCodesANameOrCodesPastTheirTimeOrMoreUsedFormsThanBrowsers) {
    const auto codes = [&] { return store.GetRows(Store::SERVER_ROWS, "account_id_code").size(); };
    const auto code_of = [](const AccountIds::Page& page) { return page.link.substr(page.link.find("?code=") + 6); };
    ASSERT_NE(SignIn(eEntry::NewUser), "");
    // A loop that signs in to its name again and again, from a browser of its own each time.
    std::vector<std::string> given;
    for (int i = 0; i < 20; ++i) {
        const AccountIds::Page page =
            Post(SignInForm(eEntry::GetUser, "mira", "lantern"), Stranger("192.0.2." + std::to_string(i)));
        ASSERT_FALSE(page.link.empty()) << page.html;
        given.push_back(code_of(page));
    }
    EXPECT_EQ(codes(), AccountIds::CODES_OF_A_NAME);
    EXPECT_FALSE(AccountIds::FindCodeIdentity(store, now, given.front(), eEntry::GetUser)) << "the oldest went";
    for (size_t i = given.size() - AccountIds::CODES_OF_A_NAME; i < given.size(); ++i)
        EXPECT_TRUE(AccountIds::FindCodeIdentity(store, now, given[i], eEntry::GetUser)) << "the newest stay";

    // Past their time, the codes go with the next sign-in, whatever its name.
    now = now + AccountIds::CODE_LIFETIME;
    const std::string other = SignIn(eEntry::NewUser, "orla", "candle");
    EXPECT_EQ(codes(), 1u);
    EXPECT_TRUE(AccountIds::FindCodeIdentity(store, now, other, eEntry::NewUser));

    // A used form is known with its browser, and the browsers known are bounded.
    AccountIds::Desk many;
    std::string token;
    AccountIds::Caller browser;
    for (size_t i = 0; i < AccountIds::Forms::MOST_BROWSERS + 100; ++i) {
        browser = Stranger("198.51.100." + std::to_string(i % 250));
        token = AccountIds::Show(store, many, now, SignInForm(eEntry::GetUser, "", ""), browser).form;
        many.forms.Use(token, browser, now);
    }
    EXPECT_EQ(many.forms.GetUsedCount(), AccountIds::Forms::MOST_BROWSERS);
    // One browser's own uses are bounded too: its older ones read as out of date.
    std::vector<std::string> used;
    for (size_t i = 0; i <= AccountIds::Forms::USED_OF_A_BROWSER; ++i) {
        used.push_back(many.forms.Open(browser, now));
        many.forms.Use(used.back(), browser, now);
    }
    EXPECT_EQ(many.forms.GetUsedCount(), AccountIds::Forms::MOST_BROWSERS - 1 + AccountIds::Forms::USED_OF_A_BROWSER);
    EXPECT_EQ(many.forms.Check(token, browser, now), AccountIds::Forms::eState::Stale);
    EXPECT_EQ(many.forms.Check(used[1], browser, now), AccountIds::Forms::eState::Used);
    const std::string newer = many.forms.Open(browser, now);
    EXPECT_EQ(many.forms.Check(used.back(), browser, now), AccountIds::Forms::eState::Used);
    EXPECT_EQ(many.forms.Check(newer, browser, now), AccountIds::Forms::eState::Live);
}

TEST(Guesses, AreBoundedInNumberAndLetTheOldestGoFirst) {
    AccountIds::Guesses guesses;
    const DateTime start = DateTime::Parse("2026-06-10 12:00:00").value();
    const auto at = [&](size_t i) {
        return start + TimeSpan(static_cast<int64_t>(i) * TimeSpan::TICKS_PER_MILLISECOND);
    };
    const size_t COUNTED = AccountIds::Guesses::MOST + 10;
    for (size_t i = 0; i < COUNTED; ++i) guesses.Count("address " + std::to_string(i), at(i));
    EXPECT_EQ(guesses.GetCount(), AccountIds::Guesses::MOST);
    const DateTime end = at(COUNTED);
    EXPECT_FALSE(guesses.IsOver("address 0", 1, end)) << "the first went";
    EXPECT_TRUE(guesses.IsOver("address " + std::to_string(COUNTED - 1), 1, end)) << "the newest stays";
    // Counting one that is there again takes no room.
    guesses.Count("address " + std::to_string(COUNTED - 1), end);
    EXPECT_TRUE(guesses.IsOver("address 10", 1, end));
}

TEST_F(TransferApi, APostsPageIsKeptForItsBrowserAloneAndOnlyForItsTime) {
    const AccountIds::Page done{.link = "vorpa://regist?code=1", .html = "done"};
    const AccountIds::Page again{.html = "again"};
    const auto show = [&](const std::string& id, const AccountIds::Caller& from) {
        return AccountIds::ShowAnswer(desk, now, {{"answer", id}}, from);
    };
    const std::string done_id = desk.answers.Keep(caller, done, now);
    const std::string again_id = desk.answers.Keep(caller, again, now);
    EXPECT_EQ(show(done_id, caller).link, done.link);
    EXPECT_EQ(show(done_id, caller).html, "done") << "shown again on a reload";
    EXPECT_EQ(show(again_id, caller).html, "again") << "the Back to the page before";
    const AccountIds::Page other = show(done_id, Stranger(caller.address));
    EXPECT_EQ(other.status, 410);
    EXPECT_TRUE(other.link.empty());
    EXPECT_EQ(show("", caller).status, 410);

    // The game's link lasts as long as its code, a form as long as itself.
    now = now + AccountIds::CODE_LIFETIME;
    EXPECT_EQ(show(done_id, caller).status, 410);
    EXPECT_EQ(show(again_id, caller).html, "again");
    now = now + AccountIds::Forms::LIFETIME;
    EXPECT_TRUE(Contains(show(again_id, caller).html, "no longer kept"));
}

/// How the shipped stand-ins look.
std::vector<Api::StandInLook> ShippedLooks() {
    return Api::ReadStandInLooks(GetInstallFolder() / "stand-ins" / "stand-ins.json");
}

TEST_F(TransferApi, TheServersStandInsAreMadeOnceAtTheConventionsRankAndTakenOverWithAPasswordMadeForOneSignIn) {
    // As many as there are looks, so that each name is seen.
    const std::vector<Api::StandInLook> looks = ShippedLooks();
    const int COUNT = static_cast<int>(looks.size());
    const std::vector<Api::StandIn> stand_ins = Api::KeepStandIns(store, catalog, now, COUNT, looks);
    ASSERT_EQ(stand_ins.size(), looks.size());
    std::set<std::string> names;
    for (const Api::StandIn& stand_in : stand_ins) {
        const Json user = store.GetRows(stand_in.user_id, "user_data").at(0);
        EXPECT_EQ(user["player_level"], 5) << "the rank at which the convention opens, the last of the ranked modes";
        names.insert(user["player_name"].AsString());
        EXPECT_EQ(Names::CheckPlayerName(user["player_name"].AsString()), Names::PlayerNameFault::None)
            << user["player_name"].AsString() << ": a name that a player could take";
        const Json::List steps = store.GetRows(stand_in.user_id, "user_tutorial_prog");
        EXPECT_TRUE(std::ranges::any_of(steps, [](const Json& step) {
            return step["tutorial_ident"] == "tutorial" && step["tutorial_done"] == 99;
        }));
    }
    EXPECT_EQ(names.size(), looks.size());

    // One kept from the days when the stand-ins played the rank stadium alone is brought up to the convention's rank.
    // One named when the names were longer takes a name that fits.
    const std::string kept_name = store.GetRows(stand_ins[1].user_id, "user_data").at(0)["player_name"].AsString();
    Json kept_low = store.GetRows(stand_ins[1].user_id, "user_data").at(0);
    kept_low.Set("player_level", 3);
    kept_low.Set("player_name", "Misty Tanager");
    store.SaveRow(kept_low);
    const std::vector<Api::StandIn> again = Api::KeepStandIns(store, catalog, now, COUNT, looks);
    for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].user_id, stand_ins[i].user_id);
    EXPECT_EQ(store.GetRows(stand_ins[1].user_id, "user_data").at(0)["player_level"], 5);
    EXPECT_EQ(store.GetRows(stand_ins[1].user_id, "user_data").at(0)["player_name"], kept_name);

    // Each sign-in gets a password of its own, and the one before no longer opens the identity.
    const Api::StandIn& first = stand_ins[0];
    AccountIds::Keep(store, first.id_name, AccountIds::MakeSecret("first-password"), first.user_id);
    AccountIds::Keep(store, first.id_name, AccountIds::MakeSecret("second-password"), first.user_id);
    const AccountIds::Page wrong = Post(SignInForm(eEntry::GetUser, first.id_name, "first-password"), caller);
    EXPECT_TRUE(wrong.link.empty());
    EXPECT_TRUE(Contains(wrong.html, "go together")) << "the form again, with what was wrong";
    const Json taken = Takeover("stand-in-profile", SignIn(eEntry::GetUser, first.id_name, "second-password"));
    ASSERT_EQ(taken["result_code"], "S0000");
    EXPECT_EQ(taken["result"]["user_id"], first.user_id);
}

TEST_F(TransferApi, EachStandInShowsTheTitleAndTheTeamOfItsLookAndNoneThoseOfANewPlayer) {
    const std::vector<Api::StandInLook> looks = ShippedLooks();
    ASSERT_GE(looks.size(), 4u) << "a player avoids the opponents of its last three battles";
    // A device's new account, as a new player's.
    const int64_t rookie_id = old_device_user;
    const auto title_of = [&](int64_t user_id) {
        const Json user = store.GetRows(user_id, "user_data").at(0);
        return std::vector<int>{user["rankname_id1"].AsInt32(), user["rankname_id2"].AsInt32(),
                                user["rankname_id3"].AsInt32()};
    };
    const auto place_of = [&](int word) {
        for (const Json& row : catalog.GetRows("rankname")) {
            if (row["id"].AsInt32() == word) return AppDataConst::eRanknamePos(row["rankname_pos"].AsInt32());
        }
        return AppDataConst::eRanknamePos{};
    };
    // The characters of the current team, by slot.
    const auto team_of = [&](int64_t user_id) {
        const int deck = store.GetRows(user_id, "user_data").at(0)["cur_deck_idx"].AsInt32();
        std::map<int64_t, int> charas;
        for (const Json& chara : store.GetRows(user_id, "user_chara"))
            charas[chara["id"].AsInt64()] = chara["chara_id"].AsInt32();
        std::vector<int> team(2);
        for (const Json& slot : store.GetRows(user_id, "user_deck_set")) {
            if (slot["deck_idx"].AsInt32() == deck && slot["deck_slot_idx"].AsInt32() < 2)
                team[slot["deck_slot_idx"].AsInt32()] = charas[slot["user_chara_id"].AsInt64()];
        }
        return team;
    };
    const auto team_name_of = [&](int64_t user_id) {
        const int deck = store.GetRows(user_id, "user_data").at(0)["cur_deck_idx"].AsInt32();
        for (const Json& row : store.GetRows(user_id, "user_deck"))
            if (row["deck_idx"].AsInt32() == deck) return row["deck_name"].AsString();
        return std::string();
    };

    const std::vector<Api::StandIn> stand_ins =
        Api::KeepStandIns(store, catalog, now, static_cast<int>(looks.size()), looks);
    std::set<std::vector<int>> teams;
    std::set<std::vector<int>> titles;
    for (size_t i = 0; i < looks.size(); ++i) {
        const int64_t user_id = stand_ins[i].user_id;
        SCOPED_TRACE(looks[i].name);
        const std::vector<int> title = title_of(user_id);
        EXPECT_EQ(title, std::vector<int>(looks[i].title.begin(), looks[i].title.end()))
            << "every word is the content's, at its place in a title";
        // As a player's, its title begins with a word that it owns, and it owns no word of another place.
        const Json::List owned = store.GetRows(user_id, "user_rankname");
        EXPECT_TRUE(std::ranges::any_of(owned, [&](const Json& row) { return row["rankname_id"] == title[0]; }));
        for (const Json& row : owned)
            EXPECT_EQ(place_of(row["rankname_id"].AsInt32()), AppDataConst::eRanknamePos::First);
        EXPECT_EQ(team_of(user_id), std::vector<int>(looks[i].fighters.begin(), looks[i].fighters.end()));
        EXPECT_EQ(team_name_of(user_id), looks[i].team_name);
        teams.insert(team_of(user_id));
        titles.insert(title);
    }
    EXPECT_EQ(teams.size(), looks.size()) << "each its own team";
    EXPECT_EQ(titles.size(), looks.size()) << "each its own title";
    EXPECT_FALSE(teams.contains(team_of(rookie_id)));
    EXPECT_FALSE(titles.contains(title_of(rookie_id)));

    // Those kept from before take the looks too, when the file changes.
    std::vector<Api::StandInLook> changed = looks;
    std::swap(changed[0].fighters, changed[1].fighters);
    std::swap(changed[0].title, changed[1].title);
    Api::KeepStandIns(store, catalog, now, static_cast<int>(changed.size()), changed);
    EXPECT_EQ(team_of(stand_ins[0].user_id), std::vector<int>(looks[1].fighters.begin(), looks[1].fighters.end()));
    EXPECT_EQ(title_of(stand_ins[0].user_id), std::vector<int>(looks[1].title.begin(), looks[1].title.end()));
}

TEST(StandInLooks, AFileThatLacksAPartOfALookIsRefusedWithItsName) {
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.GetPath() / "stand-ins.json";
    const std::pair<const char*, const char*> cases[] = {
        {"[{\"name\": \"Ada\", \"title\": [1, 101], \"team\": \"T\", \"fighters\": [2, 6]}]", "two words"},
        {"[{\"name\": \"Ada\", \"title\": [1, 101, 201], \"fighters\": [2, 6]}]", "no team"},
        {"{\"name\": \"Ada\"}", "no list"},
        {"[{", "no JSON"},
    };
    for (const auto& [text, what] : cases) {
        ASSERT_TRUE(WriteFile(file, ByteView(text)));
        try {
            Api::ReadStandInLooks(file);
            ADD_FAILURE() << what << " was taken";
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(Contains(error.what(), file.string())) << what << ": " << error.what();
        }
    }
    EXPECT_THROW(Api::ReadStandInLooks(folder.GetPath() / "none.json"), std::runtime_error);
}

TEST_F(TransferApi, GuessesAreLimitedByTheirAddressAndDeviceAndKeepNeitherTheNamesOwnerNorAnyoneElseOut) {
    using AccountIds::Caller;
    ASSERT_NE(SignIn(eEntry::NewUser, "mira", "lantern"), "") << "made on the owner's browser";
    // A guesser's browser brings a new cookie each time.
    const auto attempt = [&](const std::string& address, const std::string& password,
                             const std::string& name = "mira") {
        return Post(SignInForm(eEntry::GetUser, name, password), Stranger(address));
    };
    const auto attempt_from = [&](const Caller& from, const std::string& password) {
        return Post(SignInForm(eEntry::GetUser, "mira", password), from);
    };
    const auto is_refused = [](const AccountIds::Page& page) { return Contains(page.html, "Too many"); };
    const auto is_in = [](const AccountIds::Page& page) { return !page.link.empty(); };

    const std::string guesser = "198.51.100.7";
    for (int wrong = 1; wrong < AccountIds::WRONG_PASSWORDS_TO_LIMIT; ++wrong)
        ASSERT_TRUE(Contains(attempt(guesser, "guess").html, "go together")) << wrong;
    // A right one starts the count again.
    ASSERT_TRUE(is_in(attempt(guesser, "lantern")));
    for (int wrong = 1; wrong <= AccountIds::WRONG_PASSWORDS_TO_LIMIT; ++wrong)
        ASSERT_TRUE(Contains(attempt(guesser, "guess").html, "go together")) << wrong;

    // Past its count the guesser is refused before its password is stretched.
    const Caller fresh = Stranger(guesser);
    AccountIds::Fields form = SignInForm(eEntry::GetUser, "mira", "lantern");
    form["form"] = Open(eEntry::GetUser, fresh);
    const AccountIds::Attempt refused = AccountIds::BeginSignIn(store, desk, now, form, fresh);
    ASSERT_TRUE(refused.answer.has_value());
    EXPECT_TRUE(is_refused(*refused.answer)) << refused.answer->html;

    // The owner gets in from its own browser, even from the guesser's address, and from anywhere else.
    EXPECT_TRUE(
        is_in(attempt_from({.address = guesser, .device = caller.device, .browser = caller.browser}, "lantern")));
    EXPECT_TRUE(is_in(attempt("203.0.113.5", "lantern")));
    ASSERT_NE(SignIn(eEntry::NewUser, "orin", "kettle"), "");
    EXPECT_TRUE(is_in(attempt("203.0.113.6", "kettle", "orin"))) << "other names as ever";

    // Many addresses together are limited on the name's count, which keeps out none of the owner's devices.
    for (int wrong = 0; wrong < AccountIds::WRONG_PASSWORDS_TO_LIMIT_A_NAME; ++wrong)
        attempt("10.0.0." + std::to_string(wrong), "guess");
    EXPECT_TRUE(is_refused(attempt("10.1.0.1", "lantern")));
    EXPECT_TRUE(is_in(attempt_from(caller, "lantern")));

    // The owner's device counts its own wrong passwords.
    for (int wrong = 1; wrong <= AccountIds::WRONG_PASSWORDS_TO_LIMIT; ++wrong) attempt_from(caller, "guess");
    EXPECT_TRUE(is_refused(attempt_from(caller, "lantern")));

    now = now + AccountIds::GUESS_TIME;
    EXPECT_TRUE(is_in(attempt(guesser, "lantern")));
    EXPECT_TRUE(is_in(attempt_from(caller, "lantern")));
}

TEST_F(TransferApi, NamesMadeByOneBrowserOrAddressAreLimitedAsItsGuessesAreAndAnIdentityKeepsOnlyItsNewestDevices) {
    const auto make_from = [&](const AccountIds::Caller& from, const std::string& name) {
        return Post(SignInForm(eEntry::NewUser, name, "lantern", eAction::SignUp), from);
    };
    int made = 0;
    const auto make = [&](const std::string& address) {
        return make_from(Stranger(address), "made" + std::to_string(++made));
    };
    // One program on a machine whose players share an address spends its browser's names, not theirs.
    const AccountIds::Caller program = Stranger("127.0.0.1");
    for (int i = 0; i < AccountIds::SIGN_UPS_OF_A_BROWSER; ++i)
        ASSERT_FALSE(make_from(program, "name" + std::to_string(i)).link.empty()) << i;
    const AccountIds::Page refused = make_from(program, "one-more");
    EXPECT_TRUE(refused.link.empty());
    EXPECT_TRUE(Contains(refused.html, "Too many Vorpa IDs")) << refused.html;
    EXPECT_TRUE(Contains(Post(SignInForm(eEntry::GetUser, "one-more", "lantern"), caller).html, "no Vorpa ID"))
        << "nothing was made";
    EXPECT_FALSE(make("127.0.0.1").link.empty()) << "another player at the same address";

    // Browsers made afresh each time are limited by their address, which allows a few browsers' worth.
    for (int i = AccountIds::SIGN_UPS_OF_A_BROWSER + 1; i < AccountIds::SIGN_UPS_OF_AN_ADDRESS; ++i)
        ASSERT_FALSE(make("127.0.0.1").link.empty()) << i;
    EXPECT_TRUE(Contains(make("127.0.0.1").html, "Too many Vorpa IDs"));
    EXPECT_FALSE(make("203.0.113.5").link.empty()) << "another address";
    // Signing in to a name that is there is no sign-up.
    EXPECT_FALSE(Post(SignInForm(eEntry::NewUser, "name0", "lantern"), program).link.empty());
    now = now + AccountIds::GUESS_TIME;
    EXPECT_FALSE(make_from(program, "later").link.empty());

    // Each new browser that signs in to the name is one of its devices, of which it keeps the newest only.
    const AccountIds::Caller first = Stranger("198.51.100.8");
    ASSERT_FALSE(Post(SignInForm(eEntry::GetUser, "name0", "lantern"), first).link.empty());
    for (size_t i = 0; i < 2 * AccountIds::DEVICES_OF_A_NAME; ++i)
        ASSERT_FALSE(Post(SignInForm(eEntry::GetUser, "name0", "lantern"), Stranger("198.51.100.9")).link.empty());
    const Json identity = store.FindKeyedRow("account_identity_name", "name0").value();
    EXPECT_EQ(identity["devices"].Items().size(), AccountIds::DEVICES_OF_A_NAME);
    // Its guesses now count with the address again.
    for (int wrong = 0; wrong < AccountIds::WRONG_PASSWORDS_TO_LIMIT; ++wrong)
        Post(SignInForm(eEntry::GetUser, "name0", "guess"), Stranger("198.51.100.8"));
    EXPECT_TRUE(Contains(Post(SignInForm(eEntry::GetUser, "name0", "lantern"), first).html, "Too many"));
}

TEST_F(TransferApi, AnOlderStoresDeviceClaimsJoinTheNewestDevicesOfTheirNameAndGo) {
    ASSERT_NE(SignIn(eEntry::NewUser), "");
    for (int i = 0; i < 10; ++i)
        store.Claim("account_id_device", "mira\n" + GetDigest("old-browser-" + std::to_string(i)));
    store.Claim("account_id_device", "nobody\n" + GetDigest("old-browser-0"));
    AccountIds::Prepare(store, now);

    EXPECT_FALSE(store.HasClaims("account_id_device"));
    const Json::List devices = store.FindKeyedRow("account_identity_name", "mira").value()["devices"].Items();
    ASSERT_EQ(devices.size(), AccountIds::DEVICES_OF_A_NAME);
    EXPECT_EQ(devices.back().AsString(), GetDigest(caller.device)) << "the newest device stays the newest";
    // A folded device counts its own guesses, as it did when it was a claim.
    std::string kept;
    for (int i = 0; i < 10 && kept.empty(); ++i) {
        const std::string device = "old-browser-" + std::to_string(i);
        if (std::ranges::any_of(devices, [&](const Json& each) { return each.AsString() == GetDigest(device); }))
            kept = device;
    }
    ASSERT_FALSE(kept.empty());
    const AccountIds::Caller old{.address = "198.51.100.7", .device = kept, .browser = kept};
    for (int wrong = 0; wrong < AccountIds::WRONG_PASSWORDS_TO_LIMIT; ++wrong)
        Post(SignInForm(eEntry::GetUser, "mira", "guess"), Stranger(old.address));
    EXPECT_FALSE(Post(SignInForm(eEntry::GetUser, "mira", "lantern"), old).link.empty());
}
