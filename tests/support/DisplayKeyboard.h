#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

/// The virtual display's own keyboard, worked by xdotool: keys that reach the window as the display sends them, not
/// events put into its queue.
namespace DisplayKeyboard {

/// Runs xdotool with these arguments, calling `meanwhile` while it works (as the game goes on under a player's
/// hands), for at most `patience` of real time. Without `meanwhile` the game waits for it: keys sent so come to the
/// window together, before its next frame.
inline testing::AssertionResult Run(std::vector<std::string> arguments, const std::function<void()>& meanwhile = {},
                                    std::chrono::seconds patience = std::chrono::seconds(90)) {
    arguments.insert(arguments.begin(), "xdotool");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return testing::AssertionFailure() << "xdotool can't be started";

    const auto deadline = std::chrono::steady_clock::now() + patience;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) != child) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return testing::AssertionFailure() << "xdotool " << arguments[1] << " did not end";
        }
        if (meanwhile) {
            meanwhile();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return testing::AssertionFailure() << "xdotool " << arguments[1] << " failed";
    return testing::AssertionSuccess();
}

/// Gives the keyboard to the window of that title.
inline testing::AssertionResult Focus(const std::string& title, const std::function<void()>& meanwhile = {}) {
    return Run({"search", "--sync", "--name", title, "windowfocus", "--sync"}, meanwhile);
}

} // namespace DisplayKeyboard
