#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Json.h"
#include "base/Text.h"
#include "schema/AppDataConst.h"
#include "server/AccountIds.h"
#include "server/Catalog.h"
#include "server/Store.h"
#include "server/api/Api.h"
#include "server/api/Names.h"

namespace {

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

    AccountIds::Fields SignInForm(eEntry entry, std::string name, std::string password) {
        return {{"client_id", AccountIds::GetClientId(store)},
                {"redirect_uri",
                 std::string(AppDataConst::URL_SCHEME) + (entry == eEntry::GetUser ? "://takeover" : "://regist")},
                {"entry", std::to_string(static_cast<int>(entry))},
                {"name", std::move(name)},
                {"password", std::move(password)}};
    }

    /// The code that the browser brings back to the game.
    std::string SignIn(eEntry entry, std::string name = "mira", std::string password = "lantern") {
        const AccountIds::Page page =
            AccountIds::SignIn(store, guesses, now, SignInForm(entry, std::move(name), std::move(password)), caller);
        EXPECT_EQ(page.status, 303) << page.html;
        const size_t code = page.location.find("?code=");
        return code == std::string::npos ? std::string() : page.location.substr(code + 6);
    }

    std::string Attach(std::string_view device, const std::string& code, int conflict = 0) {
        return Call("QidAttach", device, {{"code", code}, {"conflict", conflict}})["result_code"].AsString();
    }

    Json Takeover(std::string_view device, const std::string& code) {
        return Call("QidDataTakeover", device, {{"code", code}});
    }

    std::string DeviceOf(int64_t user_id) { return store.FindAccount(user_id).value().device_digest; }

    TemporaryFolder folder;
    AccountIds::Guesses guesses;
    /// The browser of the player's phone.
    AccountIds::Caller caller{.address = "192.0.2.10", .device = "the-players-browser"};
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

    const Json attached = Call("QidAttach", "old-device", {{"code", SignIn(eEntry::NewUser)}, {"conflict", 0}});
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
    EXPECT_EQ(Attach("old-device", code, 1), "S0000");
    EXPECT_EQ(Attach("old-device", code, 1), "E1701") << "the code was used";
}

TEST_F(TransferApi, ATakeoverWantsALinkAndTellsOfTheSameAccount) {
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
    const Json::Map as_anyone{{"native_account_ident", "someone-elses-id"}, {"conflict", 1}};
    EXPECT_EQ(Call("NativeidAttach", "old-device", as_anyone)["result_code"], "E1806");
    EXPECT_EQ(Call("NativeidDataTakeover", "new-device", as_anyone)["result_code"], "E1806");
    EXPECT_EQ(DeviceOf(old_device_user), GetDigest("old-device"));
}

TEST_F(TransferApi, TheSignInPageServesOnlyTheGameAndKnowsItsNamesByTheirPasswords) {
    EXPECT_EQ(AccountIds::Show(store, SignInForm(eEntry::GetUser, "", "")).status, 200);

    const auto with = [&](AccountIds::Fields form, const char* key, std::string value) {
        form[key] = std::move(value);
        return AccountIds::SignIn(store, guesses, now, form, caller);
    };
    const AccountIds::Fields form = SignInForm(eEntry::NewUser, "mira", "lantern");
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
        EXPECT_EQ(with(form, stranger.key, stranger.value).status, 400) << stranger.what;
        EXPECT_EQ(AccountIds::Show(store,
                                   [&] {
                                       AccountIds::Fields query = form;
                                       query[stranger.key] = stranger.value;
                                       return query;
                                   }())
                      .status,
                  400)
            << stranger.what;
    }

    EXPECT_EQ(AccountIds::SignIn(store, guesses, now, form, caller).status, 303) << "a new name is made";
    const AccountIds::Page wrong = with(form, "password", "candle");
    EXPECT_EQ(wrong.status, 200);
    EXPECT_TRUE(wrong.location.empty());
    EXPECT_TRUE(Contains(wrong.html, "go together"));
    EXPECT_EQ(with(form, "name", " mira").status, 200) << "a name with a space at its start";
    EXPECT_EQ(with(form, "password", "").status, 200);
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
    EXPECT_EQ(
        AccountIds::SignIn(store, guesses, now, SignInForm(eEntry::GetUser, first.id_name, "first-password"), caller)
            .status,
        200)
        << "the form again, with what was wrong";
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
        // A title shows only words that the player owns.
        for (const int word : title) {
            const Json::List owned = store.GetRows(user_id, "user_rankname");
            EXPECT_TRUE(std::ranges::any_of(owned, [&](const Json& row) { return row["rankname_id"] == word; }));
        }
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
    const auto attempt = [&](const Caller& from, const std::string& password, const std::string& name = "mira") {
        return AccountIds::SignIn(store, guesses, now, SignInForm(eEntry::GetUser, name, password), from);
    };
    const auto is_refused = [](const AccountIds::Page& page) { return Contains(page.html, "Too many"); };

    const Caller guesser{.address = "198.51.100.7"};
    for (int wrong = 1; wrong < AccountIds::WRONG_PASSWORDS_TO_LIMIT; ++wrong)
        ASSERT_TRUE(Contains(attempt(guesser, "guess").html, "go together")) << wrong;
    // A right one starts the count again.
    ASSERT_EQ(attempt(guesser, "lantern").status, 303);
    for (int wrong = 1; wrong <= AccountIds::WRONG_PASSWORDS_TO_LIMIT; ++wrong)
        ASSERT_TRUE(Contains(attempt(guesser, "guess").html, "go together")) << wrong;

    // Past its count the guesser is refused before its password is stretched, with a new cookie too.
    const AccountIds::Attempt refused =
        AccountIds::BeginSignIn(store, guesses, now, SignInForm(eEntry::GetUser, "mira", "lantern"),
                                Caller{.address = guesser.address, .device = "a-fresh-cookie"});
    ASSERT_TRUE(refused.answer.has_value());
    EXPECT_TRUE(is_refused(*refused.answer)) << refused.answer->html;

    // The owner gets in from its own browser, even from the guesser's address, and from anywhere else.
    EXPECT_EQ(attempt(Caller{.address = guesser.address, .device = caller.device}, "lantern").status, 303);
    EXPECT_EQ(attempt(Caller{.address = "203.0.113.5"}, "lantern").status, 303);
    ASSERT_NE(SignIn(eEntry::NewUser, "orin", "kettle"), "");
    EXPECT_EQ(attempt(Caller{.address = "203.0.113.6"}, "kettle", "orin").status, 303) << "other names as ever";

    // Many addresses together are limited on the name's count, which keeps out none of the owner's devices.
    for (int wrong = 0; wrong < AccountIds::WRONG_PASSWORDS_TO_LIMIT_A_NAME; ++wrong)
        attempt(Caller{.address = "10.0.0." + std::to_string(wrong)}, "guess");
    EXPECT_TRUE(is_refused(attempt(Caller{.address = "10.1.0.1"}, "lantern")));
    EXPECT_EQ(attempt(caller, "lantern").status, 303);

    // The owner's device counts its own wrong passwords.
    for (int wrong = 1; wrong <= AccountIds::WRONG_PASSWORDS_TO_LIMIT; ++wrong) attempt(caller, "guess");
    EXPECT_TRUE(is_refused(attempt(caller, "lantern")));

    now = now + AccountIds::GUESS_TIME;
    EXPECT_EQ(attempt(guesser, "lantern").status, 303);
    EXPECT_EQ(attempt(caller, "lantern").status, 303);
}
