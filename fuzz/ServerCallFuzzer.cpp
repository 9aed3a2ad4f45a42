// Sends whatever libFuzzer makes up to the local server's API, as its HTTP handler would pass it on: the first line
// names the call, and the rest is its body, either the form field that the client sends or the parameters already
// decoded. One store and one catalog serve every input, as one running server serves every call, and a call that names
// no account acts for the one that the fuzzer signed in with. A call may be refused; the server itself may not fail.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/ClientSettings.h"
#include "base/Url.h"
#include "schema/WireCipher.h"
#include "server/Catalog.h"
#include "server/Store.h"
#include "server/api/Api.h"

namespace {

struct Server {
    Server()
        : folder(MakeFolder()),
          store(folder / "server.db"),
          catalog(GetInstallFolder() / "content", folder, store, now, {}) {}

    static std::filesystem::path MakeFolder() {
        std::string path = (std::filesystem::temp_directory_path() / "vorpa-server-fuzz-XXXXXX").string();
        if (!mkdtemp(path.data())) std::abort();
        return path;
    }

    const DateTime now = DateTime::Parse("2026-12-28 12:00:00").value();
    Json Answer(std::string_view api, const Json& params) { return Api::Answer(api, params, store, catalog, now); }

    /// Signs a new account in, whose id and token fill in for calls that lack them.
    void SignIn() {
        const Json reply = Answer("Login", Json::MakeObject({{"uuid", "fuzz-device"}, {"login_type", 2}}));
        session = Json::MakeObject({{"user_id", reply["user_id"]}, {"token", reply["token"]}});
    }

    const WireCipher cipher = WireCipher::FromSettings();
    std::filesystem::path folder;
    Store store;
    Catalog catalog;
    Json session;
};

std::unique_ptr<Server> g_server;

std::optional<Json> DecodeBody(const Server& server, std::string_view body) {
    constexpr std::string_view FIELD = "param=";
    if (!body.starts_with(FIELD)) return Json::Parse(body);
    const std::optional<std::string> text = server.cipher.DecodeBody(UnescapeUrl(body.substr(FIELD.size())));
    return text ? Json::Parse(*text) : std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_server = std::make_unique<Server>();
    g_server->SignIn();
    if (!g_server->session["token"].IsString()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first line names the call, in at most 64 bytes; an input without a line end (npos) is passed over too.
    const size_t line_end = input.find('\n');
    if (line_end > 64) return 0;

    const std::optional<Json> params = DecodeBody(*g_server, input.substr(line_end + 1));
    if (!params || !params->IsObject()) return 0;
    const Json reply =
        Api::Answer(input.substr(0, line_end), *params, g_server->store, g_server->catalog, g_server->now);
    if (!reply.Find("result_code")) std::abort();
    return 0;
}
