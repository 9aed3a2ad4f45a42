#include "server/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace {

constexpr std::chrono::milliseconds EXIT_POLL{20};

/// The owner's environment with `changes` in place of its variables of the same names, for `execve`: it points into
/// `changes` and the owner's environment, which outlive the fork that takes it.
std::vector<char*> MakeEnvironment(const std::vector<std::string>& changes) {
    const auto name_of = [](std::string_view variable) { return variable.substr(0, variable.find('=')); };
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view name = name_of(*variable);
        if (std::ranges::none_of(changes, [&](const std::string& change) { return name_of(change) == name; }))
            environment.push_back(*variable);
    }
    for (const std::string& change : changes) environment.push_back(const_cast<char*>(change.c_str()));
    environment.push_back(nullptr);
    return environment;
}

/// Only calls that are safe between a fork and an exec in a program with threads. Never returns.
[[noreturn]] void BecomeChild(const std::vector<char*>& argv, const std::vector<char*>& environment, const char* folder,
                              const char* error_file, int input, int output) {
    // The child goes when the owner goes, even when the owner is killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // It meets a write to a closed connection as a program started from a shell does, whatever its owner ignores.
    struct sigaction default_action{};
    default_action.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &default_action, nullptr);
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    if (error_file) {
        const int error = open(error_file, O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (error >= 0) dup2(error, STDERR_FILENO);
    }
    // Nothing of the owner's, such as its listening sockets or the lock on its folder, outlives it in the child.
    close_range(STDERR_FILENO + 1, ~0U, 0);
    if (folder && chdir(folder) != 0) _exit(127);
    execve(argv[0], argv.data(), environment.data());
    _exit(127);
}

} // namespace

ChildProcess::ChildProcess(const Options& options) {
    if (options.arguments.empty()) throw std::runtime_error("no program to start");
    // Sockets rather than pipes, so that a line sent to a program that has ended is an error and not a signal.
    int input[2];
    int output[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0) throw std::runtime_error("no socket pair");
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, output) != 0) {
        close(input[0]);
        close(input[1]);
        throw std::runtime_error("no socket pair");
    }

    std::vector<char*> argv;
    for (const std::string& argument : options.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::vector<char*> environment = MakeEnvironment(options.environment);
    const std::string folder = options.folder.string();
    const std::string error_file = options.error_file.string();

    m_pid = fork();
    if (m_pid == 0) {
        BecomeChild(argv, environment, folder.empty() ? nullptr : folder.c_str(),
                    error_file.empty() ? nullptr : error_file.c_str(), input[1], output[1]);
    }
    close(input[1]);
    close(output[1]);
    m_input = input[0];
    m_output = output[0];
    if (m_pid < 0) {
        m_pid = 0;
        m_ended = true;
        throw std::runtime_error(options.arguments.front() + " could not be started");
    }
}

ChildProcess::~ChildProcess() {
    Kill();
    CloseInput();
    close(m_output);
}

bool ChildProcess::Send(std::string_view line) {
    if (m_input < 0) return false;
    const std::string text = std::string(line) + "\n";
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = send(m_input, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (const size_t end = m_partial.find('\n'); end != std::string::npos) {
            std::string line = m_partial.substr(0, end);
            m_partial.erase(0, end + 1);
            m_transcript.push_back(line);
            return line;
        }
        if (m_ended) return std::nullopt;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd readable{m_output, POLLIN, 0};
        const int ready = poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char buffer[4096];
        const ssize_t n = read(m_output, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_ended = true;
            continue;
        }
        m_partial.append(buffer, static_cast<size_t>(n));
    }
}

std::string ChildProcess::WaitFor(const std::string& pattern, double seconds) {
    const std::regex expression(pattern);
    const Patience patience = Wait(seconds);
    while (!patience.IsOver()) {
        const std::optional<std::string> line = ReadLine(patience.GetLeftOfTheClock());
        if (line && std::regex_search(*line, expression)) return *line;
        if (!line && m_ended) return {};
    }
    return {};
}

std::string ChildProcess::GetTranscript() const {
    std::string text;
    for (const std::string& line : m_transcript) text += line + "\n";
    return text;
}

bool ChildProcess::Finish(std::chrono::milliseconds patience) {
    CloseInput();
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (m_pid > 0 && std::chrono::steady_clock::now() < deadline) {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = 0;
            return true;
        }
        std::this_thread::sleep_for(EXIT_POLL);
    }
    const bool ended = m_pid <= 0;
    Kill();
    return ended;
}

void ChildProcess::Kill() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = 0;
}

std::optional<int> ChildProcess::EndBy(int signal, std::chrono::milliseconds patience) {
    if (m_pid <= 0) return std::nullopt;
    kill(m_pid, signal);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = 0;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(EXIT_POLL);
    }
}

void ChildProcess::Stop() {
    if (m_pid > 0) kill(m_pid, SIGSTOP);
}

void ChildProcess::Continue() {
    if (m_pid > 0) kill(m_pid, SIGCONT);
}

void ChildProcess::CloseInput() {
    if (m_input < 0) return;
    close(m_input);
    m_input = -1;
}

Patience::Patience(pid_t pid, double seconds)
    : m_pid(pid),
      m_patience(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds))),
      m_start(std::chrono::steady_clock::now()),
      m_kept_at_start(),
      m_kept_last() {
    m_kept_at_start = GetKeptWaiting();
}

std::chrono::nanoseconds Patience::GetLeft() const {
    const std::chrono::nanoseconds passed = std::chrono::steady_clock::now() - m_start;
    const std::chrono::nanoseconds own = passed - (GetKeptWaiting() - m_kept_at_start);
    return std::min(m_patience - own, STRETCH * m_patience - passed);
}

std::chrono::milliseconds Patience::GetLeftOfTheClock() const {
    // What is left of its own time is at most as much of the clock: it can only count slower.
    return std::max(std::chrono::milliseconds(1), std::chrono::ceil<std::chrono::milliseconds>(GetLeft()));
}

std::chrono::nanoseconds Patience::GetKeptWaiting() const {
    // The second number of the process's scheduler statistics: nanoseconds spent runnable, waiting for a processor.
    std::ifstream statistics("/proc/" + std::to_string(m_pid) + "/schedstat");
    long long running = 0;
    long long waiting = 0;
    if (m_pid > 0 && statistics >> running >> waiting) m_kept_last = std::chrono::nanoseconds(waiting);
    return m_kept_last;
}
