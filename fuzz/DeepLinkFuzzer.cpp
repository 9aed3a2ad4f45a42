// Hands whatever libFuzzer makes up to the game as a link that opened it, and reads its host and values as the flows
// that wait for a link do. Nothing may crash, and a value holds no more than the link did, unless it still shows the
// stand-in of a quoted part: a link may spell one out, or quote across another's, and then gets what it wrote.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/AppUrlReceiver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view link(reinterpret_cast<const char*>(data), size);
    AppUrlReceiverManager& links = AppUrlReceiverManager::GetInstance();
    links.UrlReceive(link);
    if (links.GetCurRecUrlHost().size() > link.size()) std::abort();
    const bool spells_stand_ins = link.find("replace_param") != std::string_view::npos;
    for (const std::string_view key : {"room_id", "room_no", "code", "user_id", "friend_id", "token", ""}) {
        const std::string value = links.GetResultDictValue(key);
        const bool shows_stand_in = value.find("replace_param") != std::string::npos;
        if (!spells_stand_ins && !shows_stand_in && value.size() > link.size()) std::abort();
    }
    links.Clear();
    return 0;
}
