// Reads whatever libFuzzer makes up as a web page, as the in-game web view does, and follows each of its links from a
// page of the game's server. Neither may crash or read out of bounds.
#include <cstdint>
#include <string_view>

#include "engine/device/WebPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const WebPage page = WebPage::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const WebPage::Line& line : page.lines) {
        if (line.kind != WebPage::Line::eKind::Link) continue;
        const std::string url = ResolveUrl("https://localhost:8443/web/1/news/index.html", line.href);
        GetUrlScheme(url);
    }
    return 0;
}
