#include "base/Singleton.h"

#include <vector>

namespace {

constinit std::vector<void (*)()> g_tear_downs;

} // namespace

void AtTearDown(void (*tear_down)()) {
    g_tear_downs.push_back(tear_down);
}

void TearDownSingletons() {
    // A destructor may touch a singleton that is already gone, which then joins the list again.
    while (!g_tear_downs.empty()) {
        const auto tear_down = g_tear_downs.back();
        g_tear_downs.pop_back();
        tear_down();
    }
}
