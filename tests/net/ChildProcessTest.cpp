// The server's child programs, spoken to in lines: the stand-ins' games and the tests' players.

#include <gtest/gtest.h>

#include <thread>

#include "server/ChildProcess.h"

using namespace std::chrono_literals;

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

TEST(ChildProcessTest, AProgramThatCannotStartEndsAtOnce) {
    ChildProcess missing({"/nonexistent/program"});
    EXPECT_EQ(missing.ReadLine(10s), std::nullopt);
    EXPECT_TRUE(missing.HasEnded());
}
