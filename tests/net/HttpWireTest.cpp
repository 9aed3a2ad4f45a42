/*
 * Checks the HTTP layer from both ends. The `HttpWire` tests run the game's client against its
 * local server and look at certificates, unreadable replies, common parameters and cookies. The
 * `LocalGameServer` tests start only the server and call it through `Fetch` or `PostParam`, which
 * can send bodies and paths that the client would not. There, refusals are paired with a request
 * that must succeed.
 */
#include "base/Text.h"
#include "engine/net/WebRequest.h"
#include "net/HttpTest.h"
#include "net/http/AppHttpRequestManager.h"
#include "net/http/requests/GachaRequests.h"
#include "schema/AppTableNameDef.h"
#include "schema/ServerPaths.h"
#include "schema/WireCipher.h"
#include "server/Catalog.h"
#include "server/Store.h"

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class HttpWire : public HttpTest {};

} // namespace

TEST_F(HttpWire, AServerWithAnUntrustedCertificateIsRefused) {
    const TemporaryFolder other_folder;
    // This second server gets no calls. It has the same content but its own folder, and only its
    // CA file is used: the client is told to trust that one, so the certificate of the fixture's
    // `server` no longer checks out.
    const GameServer other({other_folder.GetPath(), GetInstallFolder() / "content"});
    ClientSettings::Get().Overlay(
        Json::MakeObject({{"network", Json::MakeObject({{"ca_file", other.GetCaFile().string()}})}}), "test");

    const auto request = Make<AppHttpRequestGachaList>();
    EXPECT_EQ(SendAlone(*request).code, "I0101");
    // The connection fails before any request is sent, so the server has no call to record.
    EXPECT_TRUE(server.TakeCalls().empty());
}

TEST_F(HttpWire, RepliesThatCantBeReadEndWithTheirOwnCode) {
    // The first four bodies fail on the way to JSON: not Base64, Base64 that does not decrypt,
    // JSON cut short, and an empty text. They share I0201 and leave no data. The last two parse,
    // so the caller gets the reply too: I0202 where `result_code` is missing, otherwise the
    // server's own code.
    const struct {
        std::string body;
        const char* code;
        bool has_data;
    } cases[] = {
        {"<html>oops</html>", "I0201", false},           {EncodeBase64("fifteen bytes!!"), "I0201", false},
        {Encrypt("{\"result_code\": "), "I0201", false}, {Encrypt(""), "I0201", false},
        {Encrypt("{\"result\": {}}"), "I0202", true},    {Encrypt("{\"result_code\": \"E1092\"}"), "E1092", true},
    };
    const auto request = Make<AppHttpRequestGachaList>();
    for (const auto& reply : cases) {
        // `RawBody` goes out as it stands, which is why the readable cases are encrypted by the
        // test itself.
        server.Answer("GachaList", GameServer::RawBody{reply.body});
        const Listener listener = SendAlone(*request);
        EXPECT_EQ(listener.code, reply.code) << reply.body;
        EXPECT_EQ(GetReplyJson(listener.data).IsObject(), reply.has_data) << reply.body;
    }
}

TEST_F(HttpWire, SendsTheCommonKeysAndKeepsOnlyTheServersCookie) {
    const auto request = Make<AppHttpRequestGachaList>();
    SendAlone(*request);
    const Json params = server.TakeCalls().at(0).params;
    for (const char* key : {"app_ver", "client_date", "dev_type", "uuid", "mac_addr", "android_id",
                            "native_account_ident", "idfa", "adj_app_token", "adj_env_type", "adj_adid", "user_id",
                            "token", "last_master_timestamp", "last_userdata_timestamp", "ignore_dl_chk"}) {
        EXPECT_TRUE(params.Find(key)) << key;
    }
    EXPECT_EQ(params["app_ver"], "1.0.3");
    EXPECT_EQ(params["dev_type"], 2);
    // The session cookie came with the reply to the one call above.
    EXPECT_EQ(AppHttpRequestManager::GetInstance().GetSustainHeader(),
              (AppHttpRequestManager::Headers{{"Cookie", "vorpa_session=local"}}));

    // Header names match in any case, and just the part before the first semicolon is kept, so the
    // comma in the expiry date splits nothing. The two cookies join as "a=1; b=2" and replace the
    // session cookie, while Content-Type is not carried along.
    AppHttpRequestManager::GetInstance().CopySustainHeaderFrom({
        {"Content-Type", "text/plain"},
        {"Set-Cookie", "a=1; path=/"},
        {"set-cookie", "b=2; expires=Wed, 01 Jan 2031 00:00:00 GMT; HttpOnly; domain=vorpa.test"},
    });
    EXPECT_EQ(AppHttpRequestManager::GetInstance().GetSustainHeader(),
              (AppHttpRequestManager::Headers{{"Cookie", "a=1; b=2"}}));
}

TEST(LocalGameServer, RefusesBadBodiesWithoutChangingAnything) {
    LocalServer server;
    const Json new_player = Json::MakeObject({{"uuid", "device-1"}, {"login_type", 2}});
    // Each body gets one step further than the one before: Base64, decryption, JSON, an object,
    // then the type of each field. The last is well formed but too large, and is refused with an
    // HTTP status, which `PostParam` gives in place of a result code.
    const struct {
        std::string param;
        const char* answer;
    } cases[] = {
        {"not Base64 at all!", "E0001"},
        {EncodeBase64("seventeen bytes!!"), "E0001"},
        {Encrypt("{\"uuid\": "), "E0001"},
        {Encrypt("[1, 2, 3]"), "E0001"},
        {Encrypt("{\"uuid\": 12, \"login_type\": 2}"), "E0001"},
        {Encrypt("{\"uuid\": \"device-1\", \"login_type\": \"New\"}"), "E0001"},
        {Encrypt("{\"uuid\": \"device-1\", \"login_type\": 2, \"pad\": \"" + std::string(300'000, 'x') + "\"}"),
         "HTTP 413"},
    };
    for (const auto& call : cases) EXPECT_EQ(PostParam(server, "Login", call.param), call.answer) << call.param;
    // The body is a valid login, so the unknown name alone causes this answer.
    EXPECT_EQ(PostParam(server, "NoSuchCall", Encrypt(new_player.Dump())), "E0002");

    // Nothing above made an account, so the first one now gets the first id.
    const auto request = Fetch(
        {.url = server->GetApiUrl() + "/Login", .form = WebRequest::Pairs{{"param", Encrypt(new_player.Dump())}}});
    // `PostParam` would give only the result code, and the user id is needed here.
    const Json reply = Json::Parse(*WireCipher::FromSettings().DecodeBody(request->GetBody())).value();
    EXPECT_EQ(reply["result_code"].AsString(), "S0000");
    EXPECT_EQ(reply["user_id"].AsInt64(), 1);
}

TEST(LocalGameServer, ServesNothingOutsideItsContent) {
    LocalServer server;
    const std::string origin = Origin(server);
    // A page that must load comes first; without it, a server that refused everything would pass.
    EXPECT_TRUE(Fetch({.url = origin + "/web/1/terms/privacy.html"})->GetError().empty());
    for (const std::string& path :
         std::vector<std::string>{"/web/1/../../private/server.db", "/web/1/%2e%2e/%2e%2e/private/server.db",
                                  "/web/1/..%2f..%2fprivate%2fserver.db", "/bundles/../private/server.db",
                                  std::string(ServerPaths::TABLE_FILES) + "/1/..%2fprivate%2fserver.db",
                                  std::string(ServerPaths::TABLE_FILES) + "/1/nosuchtable.db", "/private/server.db"}) {
        const auto request = Fetch({.url = origin + path});
        EXPECT_FALSE(request->GetError().empty()) << path;
        // An error page may have a body, but a body with a status below 400 would mean that
        // something was served.
        EXPECT_TRUE(request->GetBody().empty() || request->GetStatus() >= 400) << path;
    }
}

TEST(LocalGameServer, ServesThePageOfEveryBannerAndDetailThatTheTablesLink) {
    LocalServer server;
    const TemporaryFolder folder;
    // The test reads the tables through a catalog of its own, on a separate store but the same
    // installed content, to learn which addresses to ask the server for.
    Store store(folder.GetPath() / "server.db");
    Catalog catalog(GetInstallFolder() / "content", folder.GetPath(), store, DateTime::SystemUtcNow(), {});
    const std::string version = catalog.GetConstant("web_ver");
    ASSERT_FALSE(version.empty());

    // As the game writes a table's address out, with the server's own origin and the pages' version.
    int pages = 0;
    for (const char* table :
         {AppTableNameDef::MASTER_GACHA, "championship_type", "championship_ch", "compe_league_type", "rankstadium"}) {
        for (const Json& row : catalog.GetRows(table)) {
            std::string url = row["url"].AsString();
            // A row without an address links no page.
            if (url.empty()) continue;
            // The origin is given a closing slash here, so the table's text goes straight on with
            // the path after the placeholder.
            url = ReplaceAll(ReplaceAll(url, "[web_base_url]", Origin(server) + "/"), "[web_ver]", version);
            const auto request = Fetch({.url = url});
            EXPECT_TRUE(request->GetError().empty() && request->GetStatus() == 200)
                << table << " " << row["id"].Dump() << ": " << url << " gave " << request->GetStatus();
            ++pages;
        }
    }
    // Guards against a pass with nothing checked, as when no row has an address.
    EXPECT_GT(pages, 0);
}
