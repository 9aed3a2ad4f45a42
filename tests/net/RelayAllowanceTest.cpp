// The bounds of what one member has the rooms pass on, on the rooms' own clock: a game's words and frames at their
// busiest are never refused, a word or a frame past a bound is, and a member that keeps on goes, as soon as it sends
// as fast as it can and later the nearer its pace is to a game's.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "server/realtime/RelayAllowance.h"

namespace {

using Allowance = RelayAllowance;
using Verdict = RelayAllowance::Verdict;
using Clock = RelayAllowance::Clock;

/// A member that sends so much each time, so many times a second, after a first burst of so many at once.
struct Pace {
    std::string what;
    Allowance::Bounds bounds;
    double amount = 1;
    double per_second = 0;
    int burst = 0;
};

/// What became of the member over so many seconds of its pace: how much of it was refused, and when it went.
struct Outcome {
    int refused = 0;
    std::optional<double> dropped_after;
};

Outcome Send(const Pace& pace, double seconds) {
    Allowance allowance(pace.bounds);
    const Clock::time_point start = Clock::now();
    Outcome outcome;
    const auto take = [&](double at) {
        switch (allowance.Take(
            pace.amount, start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(at)))) {
            case Verdict::PASS: return true;
            case Verdict::REFUSE: ++outcome.refused; return true;
            case Verdict::DROP: outcome.dropped_after = at; return false;
        }
        return false;
    };
    for (int i = 0; i < pace.burst; ++i) {
        if (!take(0)) return outcome;
    }
    for (double at = 1 / pace.per_second; at <= seconds; at += 1 / pace.per_second) {
        if (!take(at)) return outcome;
    }
    return outcome;
}

TEST(RelayAllowance, AGamesFramesAndWordsPassWhileAMemberThatKeepsOnPastThemGoesTheSoonerTheFasterItSends) {
    constexpr Allowance::Bounds FRAMES = Allowance::FRAMES;
    constexpr Allowance::Bounds WORDS = Allowance::WORDS;
    struct Case {
        Pace pace;
        double seconds;
        /// None refused where there is no bound of the time of its drop; else dropped within these seconds.
        std::optional<std::pair<double, double>> dropped_within;
    };
    const Case cases[] = {
        // A game sends a frame a step, and after a stall of its thread or of the rooms' the frames of three seconds
        // come at once.
        {{"a game's frames", FRAMES, 1, 31}, 300, std::nullopt},
        {{"a game's frames after a stall", FRAMES, 1, 31, 90}, 300, std::nullopt},
        {{"twice a game's frames", FRAMES, 1, 60}, 300, std::nullopt},
        {{"four times a game's frames", FRAMES, 1, 120}, 300, std::pair{15.0, 18.0}},
        {{"frames as fast as a program sends them", FRAMES, 1, 250'000}, 1, std::pair{0.0, 0.005}},
        // A game's busiest second passes on 11 KB in 8 words, as it enters a room, and then a few dozen bytes a
        // second; a join counts as a word of its records.
        {{"a game's busiest second, and its key values after", WORDS, 1'405, 0.02, 8}, 3'600, std::nullopt},
        {{"a word of the most bytes, over and over at the bound", WORDS, 16 << 10, 1, 4}, 3'600, std::nullopt},
        {{"joins of a game's records into full rooms", WORDS, 2'852 + 42 * 32, 3, 15}, 3'600, std::nullopt},
        {{"joins twice as often", WORDS, 2'852 + 42 * 32, 8}, 3'600, std::pair{3.0, 7.0}},
        {{"a word a byte too long", WORDS, (16 << 10) + 1, 0.001, 5}, 1, std::pair{0.0, 0.0}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.pace.what);
        const Outcome outcome = Send(each.pace, each.seconds);
        if (!each.dropped_within) {
            EXPECT_EQ(outcome.refused, 0);
            EXPECT_FALSE(outcome.dropped_after);
            continue;
        }
        ASSERT_TRUE(outcome.dropped_after);
        EXPECT_GE(*outcome.dropped_after, each.dropped_within->first);
        EXPECT_LE(*outcome.dropped_after, each.dropped_within->second);
    }
}

TEST(RelayAllowance, AWordOrAFramePastItsBoundIsRefusedAndOnePassesOnceItsAllowanceCameBack) {
    const Clock::time_point now = Clock::now();
    Allowance frames(Allowance::FRAMES);
    for (int i = 0; i < 90; ++i) ASSERT_EQ(frames.Take(1, now), Verdict::PASS) << i;
    EXPECT_EQ(frames.Take(1, now), Verdict::REFUSE);
    for (int i = 0; i < 60; ++i) ASSERT_EQ(frames.Take(1, now + std::chrono::seconds(1)), Verdict::PASS) << i;
    EXPECT_EQ(frames.Take(1, now + std::chrono::seconds(1)), Verdict::REFUSE);

    Allowance words;
    EXPECT_EQ(words.Take((16 << 10) + 1, now), Verdict::REFUSE);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(words.Take(16 << 10, now), Verdict::PASS) << i;
    EXPECT_EQ(words.Take(1, now), Verdict::REFUSE);
    EXPECT_EQ(words.Take(16 << 10, now + std::chrono::seconds(1)), Verdict::PASS);
    EXPECT_EQ(words.Take(16, now + std::chrono::seconds(1)), Verdict::REFUSE);
    // Its fourth refusal, a second after its first, was its last.
    EXPECT_EQ(words.Take(16, now + std::chrono::seconds(1)), Verdict::REFUSE);
    EXPECT_EQ(words.Take(16, now + std::chrono::seconds(1)), Verdict::DROP);
}

} // namespace
