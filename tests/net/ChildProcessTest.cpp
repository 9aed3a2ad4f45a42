// The server's child programs, spoken to in lines: the stand-ins' games and the tests' players.

#include <gtest/gtest.h>

#include <sched.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "server/ChildProcess.h"

using namespace std::chrono_literals;

namespace {

/// How the tests' program handles a write to a closed connection, for as long as it stands: the tests ignore it.
class BrokenPipeHandling {
public:
    explicit BrokenPipeHandling(void (*handling)(int)) : m_was(std::signal(SIGPIPE, handling)) {}
    BrokenPipeHandling(const BrokenPipeHandling&) = delete;
    BrokenPipeHandling& operator=(const BrokenPipeHandling&) = delete;
    ~BrokenPipeHandling() { std::signal(SIGPIPE, m_was); }

private:
    void (*m_was)(int);
};

} // namespace

TEST(ChildProcessTest, LinesGoInAndComeBackAndClosingTheInputEndsTheProgram) {
    ChildProcess cat({"/bin/cat"});
    ASSERT_TRUE(cat.Send("one"));
    ASSERT_TRUE(cat.Send("two"));
    EXPECT_EQ(cat.ReadLine(10s), "one");
    EXPECT_EQ(cat.WaitFor("^tw", 10), "two");
    EXPECT_EQ(cat.ReadLine(50ms), std::nullopt) << "nothing more came";
    EXPECT_EQ(cat.GetTranscript(), "one\ntwo\n");
    cat.Finish(10s);
    EXPECT_EQ(cat.ReadLine(10s), std::nullopt);
    EXPECT_TRUE(cat.HasEnded());
}

TEST(ChildProcessTest, ALineForAProgramThatEndedIsRefusedAndTheOwnerGoesOn) {
    // The signal of a write to a closed connection would end the owner here, as it would a server that owns children.
    const BrokenPipeHandling ends_the_owner(SIG_DFL);
    ChildProcess done({"/bin/true"});
    EXPECT_EQ(done.ReadLine(10s), std::nullopt);
    ASSERT_TRUE(done.HasEnded());
    // Its output may close a moment before its input does. Then a line is an error, never a signal that ends the owner.
    bool refused = false;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!refused && std::chrono::steady_clock::now() < deadline) {
        refused = !done.Send("anyone there?");
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(refused);
}

TEST(ChildProcessTest, AProgramMeetsAWriteToAClosedConnectionAsFromAShellThoughItsOwnerIgnoresIt) {
    const BrokenPipeHandling ignored_by_the_owner(SIG_IGN);
    // The signals that it ignores, as a mask in hexadecimal: that signal is 13, its bit 0x1000.
    ChildProcess shell({"/bin/sh", "-c", "sed -n 's/^SigIgn:[[:space:]]*//p' /proc/self/status"});
    const std::optional<std::string> ignored = shell.ReadLine(10s);
    ASSERT_TRUE(ignored);
    EXPECT_EQ(std::stoull(*ignored, nullptr, 16) & 0x1000, 0U) << *ignored;
}

TEST(ChildProcessTest, AProgramHasItsOwnersEnvironmentWithTheVariablesItIsGivenInPlaceOfThoseNamedSo) {
    ASSERT_EQ(setenv("CHILD_PROCESS_KEPT", "the owner's", 1), 0);
    ASSERT_EQ(setenv("CHILD_PROCESS_REPLACED", "the owner's", 1), 0);
    ChildProcess shell(
        {.arguments = {"/bin/sh", "-c",
                       "echo \"$CHILD_PROCESS_KEPT|$CHILD_PROCESS_REPLACED|$CHILD_PROCESS_ADDED\"; env | "
                       "grep -c '^CHILD_PROCESS_REPLACED='"},
         .environment = {"CHILD_PROCESS_REPLACED=its own", "CHILD_PROCESS_ADDED=new"}});
    EXPECT_EQ(shell.ReadLine(10s), "the owner's|its own|new");
    EXPECT_EQ(shell.ReadLine(10s), "1") << "the variable is there once";
    unsetenv("CHILD_PROCESS_KEPT");
    unsetenv("CHILD_PROCESS_REPLACED");
}

TEST(ChildProcessTest, AProgramThatCannotStartEndsAtOnce) {
    ChildProcess missing({"/nonexistent/program"});
    EXPECT_EQ(missing.ReadLine(10s), std::nullopt);
    EXPECT_TRUE(missing.HasEnded());
}

namespace {

/// The first processor that this test may run on.
int GetOwnProcessor() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (CPU_ISSET(processor, &allowed)) return processor;
    }
    return 0;
}

double SecondsUntilOver(const Patience& patience) {
    const auto start = std::chrono::steady_clock::now();
    while (!patience.IsOver()) std::this_thread::sleep_for(10ms);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

TEST(ChildProcessTest, AWaitLeavesOutWhatABusyMachineKeptTheProgramFromRunningUpToItsStretch) {
    // Two programs that never rest, on one processor: each runs half the time at the most, and waits the rest.
    const std::string processor = std::to_string(GetOwnProcessor());
    const std::vector<std::string> busy{"/usr/bin/taskset", "-c", processor, "/bin/sh", "-c", "while :; do :; done"};
    ChildProcess first(busy);
    ChildProcess second(busy);
    std::this_thread::sleep_for(100ms);
    const double waited = SecondsUntilOver(first.Wait(1));
    EXPECT_GE(waited, 1.5) << "half of its time went to the other";
    EXPECT_LE(waited, Patience::STRETCH + 2.0) << "however busy, a wait ends";

    // A program that sleeps is kept from nothing: its wait is the clock's.
    ChildProcess sleeper({"/bin/sleep", "30"});
    EXPECT_GE(SecondsUntilOver(sleeper.Wait(0.5)), 0.5);
}
