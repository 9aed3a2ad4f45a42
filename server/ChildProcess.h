#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// A program in a process of its own, spoken to in lines over its standard input and output. It ends with its owner:
/// when this is destroyed, and when the owner's process ends however it ends. It inherits no other file of the owner.
class ChildProcess {
public:
    struct Options {
        /// The program first, then its arguments.
        std::vector<std::string> arguments;
        /// Where it runs; the owner's own folder when empty.
        std::filesystem::path folder;
        /// Its error output is appended here; the owner's own when empty.
        std::filesystem::path error_file;
    };

    /// Throws std::runtime_error when it can't be started.
    explicit ChildProcess(const Options& options);
    explicit ChildProcess(std::vector<std::string> arguments)
        : ChildProcess(Options{.arguments = std::move(arguments)}) {}
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    /// False when the line couldn't be given, as when the program has ended.
    bool Send(std::string_view line);

    /// The next line of its output; none when it has ended its output or none came in time.
    std::optional<std::string> ReadLine(std::chrono::milliseconds patience);

    /// The first line from now on that matches the pattern, waiting up to `seconds`; empty when none came.
    std::string WaitFor(const std::string& pattern, double seconds = 20);

    /// Every line that it wrote and that was read, for whoever looks into what went wrong.
    std::string GetTranscript() const;

    /// Whether its output has ended, which it does when the program ends.
    bool HasEnded() const { return m_ended; }

    /// Closes its input, which tells it to finish; then waits for it, and kills it once `patience` is over.
    void Finish(std::chrono::milliseconds patience);

    void Kill();

    /// Freezes it where it stands, and lets it go on.
    void Stop();
    void Continue();

private:
    void CloseInput();

    pid_t m_pid = 0;
    int m_input = -1;
    int m_output = -1;
    std::string m_partial;
    std::vector<std::string> m_transcript;
    bool m_ended = false;
};
