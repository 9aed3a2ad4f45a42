#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// A wait on a program that counts the time in which it could run: what a busy machine kept it waiting for a
/// processor is left out, so that a wait ends in vain only when the program had its time and gave no answer. Time that
/// it sleeps through, as a program waiting for another does, counts in full. However busy the machine, a wait lasts
/// at most `STRETCH` times its seconds of the clock. Where the system doesn't tell a process's waits, it is the clock.
class Patience {
public:
    static constexpr int STRETCH = 4;

    Patience(pid_t pid, double seconds);

    bool IsOver() const { return GetLeft() <= std::chrono::nanoseconds::zero(); }
    /// At most this much of the clock is left before it can be over; never less than a millisecond while it isn't.
    std::chrono::milliseconds GetLeftOfTheClock() const;

private:
    std::chrono::nanoseconds GetLeft() const;
    /// How long the process has waited, runnable, for a processor since it started; zero when that can't be read.
    std::chrono::nanoseconds GetKeptWaiting() const;

    pid_t m_pid;
    std::chrono::nanoseconds m_patience;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::nanoseconds m_kept_at_start;
    /// What was last read, which a process that has ended keeps.
    mutable std::chrono::nanoseconds m_kept_last;
};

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
        /// Variables of its environment, as "NAME=value", in place of the owner's of that name; it has the owner's
        /// others.
        std::vector<std::string> environment;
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

    /// The first line from now on that matches the pattern, waiting up to `seconds` of its time (`Patience`); empty
    /// when none came.
    std::string WaitFor(const std::string& pattern, double seconds = 20);

    /// A wait of `seconds` of its time, for whoever waits on it otherwise than for a line.
    Patience Wait(double seconds) const { return Patience(m_pid, seconds); }

    /// Every line that it wrote and that was read, for whoever looks into what went wrong.
    std::string GetTranscript() const;

    pid_t GetId() const { return m_pid; }

    /// Whether its output has ended, which it does when the program ends.
    bool HasEnded() const { return m_ended; }

    /// Closes its input, which tells it to finish; then waits for it, and kills it once `patience` is over. Whether it
    /// ended by itself in that time.
    bool Finish(std::chrono::milliseconds patience);

    void Kill();

    /// Sends it the signal, and waits up to `patience` for it to end: its exit status, or 128 and the signal that
    /// ended it; none while it still runs.
    std::optional<int> EndBy(int signal, std::chrono::milliseconds patience);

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
