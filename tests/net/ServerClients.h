#pragma once

#include <httplib.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "base/Json.h"
#include "base/Url.h"
#include "schema/ServerPaths.h"
#include "schema/WireCipher.h"

/// What the tests of the server's connections do as a player's game or a program beside it would.
namespace server_clients {

/// The port of an address that the server wrote, "https://127.0.0.1:PORT/...".
inline int GetPort(const std::string& url) {
    const size_t colon = url.rfind(':');
    return std::stoi(url.substr(colon + 1, url.find('/', colon) - colon - 1));
}

/// Lets the process hold that many files, within what the system allows it.
inline bool AllowFiles(rlim_t count) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    if (limit.rlim_cur >= count) return true;
    if (limit.rlim_max < count) return false;
    limit.rlim_cur = count;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

/// A new device's Login on the call port, as the game sends it; its reply's code, or why there is none.
inline std::string LogIn(int port, const std::filesystem::path& ca_file, std::chrono::seconds patience) {
    httplib::SSLClient client("127.0.0.1", port);
    client.set_ca_cert_path(ca_file.c_str());
    client.enable_server_certificate_verification(true);
    client.set_connection_timeout(patience);
    client.set_read_timeout(patience);
    client.set_write_timeout(patience);
    const std::string login = R"({"uuid": "honest device", "login_type": 2})";
    const httplib::Result reply = client.Post(std::string(ServerPaths::API) + "/Login",
                                              "param=" + EscapeUrl(WireCipher::FromSettings().EncodeBody(login)),
                                              "application/x-www-form-urlencoded");
    if (!reply) return httplib::to_string(reply.error());
    const std::optional<std::string> text = WireCipher::FromSettings().DecodeBody(reply->body);
    const std::optional<Json> json = text ? Json::Parse(*text) : std::nullopt;
    return json ? (*json)["result_code"].AsString() : "HTTP " + std::to_string(reply->status);
}

} // namespace server_clients
