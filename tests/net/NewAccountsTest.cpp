// New accounts under a flood: an address makes a household's worth in an hour and is then refused, while its players'
// own accounts sign in as ever, and the calls that read across every player's rows cost the same beside thousands of
// accounts as beside a few.
#include <gtest/gtest.h>

#include <chrono>

#include "base/Files.h"
#include "net/HttpTest.h"
#include "server/Store.h"
#include "server/api/Api.h"

namespace {

Json Login(LocalServer& server, const Json& params) {
    const auto request =
        Fetch({.url = server->GetApiUrl() + "/Login", .form = WebRequest::Pairs{{"param", Encrypt(params.Dump())}}});
    const std::optional<std::string> text = WireCipher::FromSettings().DecodeBody(request->GetBody());
    return text ? Json::Parse(*text).value_or(Json()) : Json();
}

Json NewDevice(LocalServer& server, const std::string& uuid) {
    return Login(server, Json::MakeObject({{"uuid", uuid}, {"login_type", 2}}));
}

TEST(NewAccounts, AnAddressMakesItsMostInAnHourAndItsAccountsStillSignIn) {
    LocalServer server;
    Json first;
    for (int i = 0; i < Api::NewAccounts::MOST; ++i) {
        const Json reply = NewDevice(server, "device-" + std::to_string(i));
        ASSERT_EQ(reply["result_code"].AsString(), "S0000") << i;
        if (i == 0) first = reply;
    }
    EXPECT_EQ(NewDevice(server, "one-too-many")["result_code"].AsString(), "E0001");

    // The accounts made are the players' as before.
    const Json again =
        Login(server,
              Json::MakeObject(
                  {{"uuid", "device-0"}, {"login_type", 1}, {"user_id", first["user_id"]}, {"token", first["token"]}}));
    EXPECT_EQ(again["result_code"].AsString(), "S0000") << again.Dump();

    // The count is of the last hour: the oldest of them goes out of it first.
    server.PassTime(Api::NewAccounts::TIME - TimeSpan::FromMinutes(1));
    EXPECT_EQ(NewDevice(server, "still-too-many")["result_code"].AsString(), "E0001");
    server.PassTime(TimeSpan::FromMinutes(2));
    EXPECT_EQ(NewDevice(server, "an-hour-later")["result_code"].AsString(), "S0000");
    EXPECT_EQ(NewDevice(server, "and-one-more")["result_code"].AsString(), "S0000");
}

TEST(NewAccounts, AddressesAreCountedApartAndTheBoundedMemoryForgetsTheLongestQuiet) {
    Api::NewAccounts made;
    const DateTime now = DateTime::FromParts(2027, 3, 3, 10).value();
    for (int i = 0; i < Api::NewAccounts::MOST; ++i) made.Count("10.0.0.1", now);
    EXPECT_FALSE(made.MayMake("10.0.0.1", now));
    EXPECT_TRUE(made.MayMake("10.0.0.2", now));

    // A crowd of other addresses pushes out those whose last account is oldest, never the newest.
    for (size_t i = 0; i < Api::NewAccounts::MOST_ADDRESSES; ++i)
        made.Count("crowd-" + std::to_string(i), now + TimeSpan::FromSeconds(1));
    EXPECT_TRUE(made.MayMake("10.0.0.1", now)) << "the oldest was forgotten to keep the memory bounded";
    for (int i = 0; i < Api::NewAccounts::MOST - 1; ++i) made.Count("crowd-1", now + TimeSpan::FromSeconds(2));
    EXPECT_FALSE(made.MayMake("crowd-1", now + TimeSpan::FromSeconds(2)));
}

/// The fastest of a few runs of `work`, in seconds.
double Fastest(const std::function<void()>& work) {
    double fastest = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        fastest = std::min(fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return fastest;
}

TEST(NewAccounts, EveryPlayersRowsOfATableAndADevicesAccountAreFoundWithoutReadingTheOthers) {
    TemporaryFolder folder;
    Store store(folder.GetPath() / "server.db");
    const auto add_accounts = [&](int count) {
        store.Transact([&] {
            for (int i = 0; i < count; ++i) {
                const Store::Account account = store.CreateAccount();
                for (int row = 0; row < 10; ++row)
                    store.AddRow(account.user_id, "user_data", Json::MakeObject({{"player_name", "Rookie"}}));
            }
        });
    };
    add_accounts(10);
    store.Transact([&] {
        for (int64_t owner = 1; owner <= 10; ++owner)
            store.AddRow(owner, "rank_standing", Json::MakeObject({{"score", 1000}}));
    });
    Store::Account device = store.CreateAccount();
    device.device_digest = GetDigest("device");
    store.SaveAccount(device);

    const auto read = [&] {
        store.Transact([&] {
            for (int i = 0; i < 20; ++i) {
                EXPECT_EQ(store.GetAllRows("rank_standing").size(), 10u);
                EXPECT_EQ(store.FindAccountOfDevice(device.device_digest)->user_id, device.user_id);
            }
        });
    };
    const double beside_few = Fastest(read);
    add_accounts(10'000);
    const double beside_many = Fastest(read);
    // Read through every row, they took a hundred times as long.
    EXPECT_LT(beside_many, 5 * beside_few + 0.002)
        << beside_few << " s beside 10 accounts, " << beside_many << " s beside 10,000";
}

} // namespace
