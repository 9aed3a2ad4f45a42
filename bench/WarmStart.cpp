// The warm start figure: processor time of a second launch, from nothing to home, with every download in place. It
// runs the game's driver in a process of its own, undrawn, on a copy of the profile that the bench has been using.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "Bench.h"
#include "Figures.h"
#include "base/Files.h"

extern char** environ;

namespace {

/// The player taps the title, and the game logs in and goes home.
constexpr char TO_HOME[] = "wait-object TouchStart\ntap Start\nwait-room Home\n";

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

} // namespace

void BenchWarmStart(const std::filesystem::path& profile, const std::filesystem::path& server_data) {
    const TemporaryFolder folder;
    const std::filesystem::path copy = folder.GetPath() / "profile";
    std::filesystem::copy(profile, copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path script = folder.GetPath() / "to-home.txt";
    if (!WriteFile(script, std::string_view(TO_HOME), Durability::Cached)) {
        return NotMeasured("warm_start_cpu_s", "the bench's script cannot be written");
    }

    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vorpa-drive";
    std::vector<std::string> words = {program,    "--no-draw", "--profile",    copy.string(),
                                      "--server", server_data, script.string()};
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
        return NotMeasured("warm_start_cpu_s", "vorpa-drive cannot be launched");
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return NotMeasured("warm_start_cpu_s", "the second launch did not reach home");
    }
    Print("warm_start_cpu_s", Seconds(usage.ru_utime) + Seconds(usage.ru_stime));
}
