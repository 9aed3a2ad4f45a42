// Loaded before a program, it kills that program the moment a rename of its puts a file under a name that ends as
// VORPA_STOP_AFTER_RENAME_TO says, as a kill or a lost machine may stop it between two steps.
#include <dlfcn.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string_view>

extern "C" int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const auto next = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    const int renamed = next(from, to);
    const char* ending = std::getenv("VORPA_STOP_AFTER_RENAME_TO");
    if (renamed == 0 && ending && std::string_view(to).ends_with(ending)) kill(getpid(), SIGKILL);
    return renamed;
}
