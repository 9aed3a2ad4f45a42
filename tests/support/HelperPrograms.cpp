/*
 * Joins the helpers' sanitizer options and this process's own, if any, into one variable.
 */
#include "support/HelperPrograms.h"

#include <cstdlib>

std::vector<std::string> GetHelperEnvironment() {
    const char* own = std::getenv("ASAN_OPTIONS");
    std::string options = HELPER_ASAN_OPTIONS;
    if (own && *own) options += std::string(":") + own;
    return {"ASAN_OPTIONS=" + options};
}
