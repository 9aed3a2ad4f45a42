#include "base/NotBuiltYet.h"

#include <set>
#include <string>

#include "base/Log.h"

void NotBuiltYet(std::string_view what, AskedBy asked_by) {
    // Some of these stand in per-frame code, so each is logged once.
    static std::set<std::string, std::less<>> logged;
    if (!logged.contains(what)) Log::Info("not built yet: " + *logged.emplace(what).first);

    if (asked_by == AskedBy::Player) OnPlayerAskedForUnbuilt()(what);
}

Event<void(std::string_view)>& OnPlayerAskedForUnbuilt() {
    static Event<void(std::string_view)> event;
    return event;
}
