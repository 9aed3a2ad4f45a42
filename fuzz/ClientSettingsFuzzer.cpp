// Lays whatever libFuzzer makes up over the shipped `client-settings.json`, as a file that a player or a server hands
// the client: it is taken whole or refused whole with a SettingsError, and a refusal changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/ClientSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<Json> values = Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!values) return 0;

    ClientSettings settings;
    const std::string before = settings.Text("network.api_url");
    try {
        settings.Overlay(*values, "fuzz");
    } catch (const SettingsError&) {
        if (settings.Text("network.api_url") != before) std::abort();
    }
    return 0;
}
