#include <gtest/gtest.h>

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

} // namespace

/// In a real window the display's desktop bus keeps memory that only its shutdown frees, which this SDL never calls.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<EndEachTest>().release());
    const int result = RUN_ALL_TESTS();
    TearDownSingletons();
    return result;
}
