/*
 * Sends messages to standard error and to listeners, and collects faults for `TakeFaults`. One
 * mutex guards the threshold and the fault list; the event is raised outside it and only on the
 * main thread.
 */
#include "base/Log.h"

#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>

namespace Log {
namespace {

/// A fault in a per-frame callback repeats thirty times a second, and nobody takes them from a running game.
constexpr size_t KEPT_FAULTS = 100;

// Set during static initialization, which runs on the thread that goes on to main().
const std::thread::id MAIN_THREAD = std::this_thread::get_id();

constinit std::mutex g_mutex;
constinit Level g_threshold = Level::Warning;
constinit std::vector<std::string> g_faults;
constinit Event<void(Level, std::string_view)> g_on_line;

void Write(Level level, const char* label, std::string_view message) {
    // The lock ends with this `if`, so a listener below may log or change the threshold without a
    // deadlock.
    if (const std::scoped_lock lock(g_mutex); level >= g_threshold) {
        std::fprintf(stderr, "%s: %.*s\n", label, static_cast<int>(message.size()), message.data());
    }
    if (std::this_thread::get_id() == MAIN_THREAD) g_on_line(level, message);
}

} // namespace

void Info(std::string_view message) {
    Write(Level::Info, "info", message);
}

void Warning(std::string_view message) {
    Write(Level::Warning, "warning", message);
}

void Error(std::string_view message) {
    Write(Level::Error, "error", message);
}

void Fault(std::string_view message) {
    Write(Level::Error, "fault", message);
    const std::scoped_lock lock(g_mutex);
    // Once the list is full, later faults are still written but not kept, until `TakeFaults`
    // empties it.
    if (g_faults.size() < KEPT_FAULTS) g_faults.emplace_back(message);
}

std::vector<std::string> TakeFaults() {
    const std::scoped_lock lock(g_mutex);
    return std::exchange(g_faults, {});
}

void SetThreshold(Level level) {
    const std::scoped_lock lock(g_mutex);
    g_threshold = level;
}

Event<void(Level, std::string_view)>& OnLine() {
    return g_on_line;
}

} // namespace Log
