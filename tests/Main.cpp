#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string_view>

#include "base/Log.h"
#include "base/Singleton.h"

namespace {

/// Ends each test as a program ends, so that the next one starts on nothing that this one made. It also fails a test
/// in which the game carried on past a fault; a test that expects one takes it with Log::TakeFaults.
class EndEachTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        TearDownSingletons();
        for (const std::string& fault : Log::TakeFaults()) ADD_FAILURE() << "Unexpected fault: " << fault;
    }
};

/// The tests that hold a "realtime" slot, which ctest tells them as their resource group, play games whose clocks run
/// in real time; the others compute. Those run at a lower priority, with what they start, so that a round of tests
/// that keeps every processor busy takes nothing from the games' clocks.
void YieldToTheGamesInRealTime() {
    const char* groups = std::getenv("CTEST_RESOURCE_GROUP_COUNT");
    if (groups && std::string_view(groups) != "0") return;
    // A priority that can't be lowered leaves the test as it was.
    [[maybe_unused]] const int niceness = nice(10);
}

} // namespace

/// In a real window the display's desktop bus keeps memory that only its shutdown frees, which this SDL never calls.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    YieldToTheGamesInRealTime();
    // A write to a connection that a server cut fails, and the test says what it was doing, rather than ending the
    // whole program with no word: the TLS calls that tests make as a game write with no flag that would keep the
    // signal away.
    std::signal(SIGPIPE, SIG_IGN);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<EndEachTest>().release());
    const int result = RUN_ALL_TESTS();
    TearDownSingletons();
    return result;
}
