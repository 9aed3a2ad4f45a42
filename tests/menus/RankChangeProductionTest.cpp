// What a changed league plays: the sequence and the colours of the leagues' names.

#include "menus/rankstadium/AppRankChangeProductionController.h"

#include <gtest/gtest.h>

namespace {

using Loading = AppRankChangeProductionSectionLoading;

// Grades count down as the leagues go up: 21 to 11 must choose the rank-up sequence, 51 to 61 the
// rank-down one, and an unchanged grade, 41 to 41, the keep one.
TEST(RankChangeProduction, TheSequenceFollowsTheGradesWhereASmallerOneIsAHigherLeague) {
    const struct {
        int pre;
        int now;
        const char* sequence;
    } cases[] = {{21, 11, Loading::SEQ_RANK_UP}, {51, 61, Loading::SEQ_RANK_DOWN}, {41, 41, Loading::SEQ_RANK_KEEP}};
    for (const auto& [pre, now, sequence] : cases) {
        EXPECT_STREQ(Loading::ChooseSequence(pre, now), sequence) << pre << " to " << now;
    }
}

TEST(RankChangeProduction, GoldSilverAndBronzeNamesHaveTheirOwnColours) {
    // Grade 11 alone has style 2, while 0 has the same style as 51 to 71.
    const std::pair<int, int> styles[] = {{11, 2}, {21, 1}, {31, 1}, {41, 1}, {51, 0}, {61, 0}, {71, 0}, {0, 0}};
    for (const auto& [grade, style] : styles) EXPECT_EQ(Loading::RankToStyleIndex(grade), style) << grade;
}

} // namespace
