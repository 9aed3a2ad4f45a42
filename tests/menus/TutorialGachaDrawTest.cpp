// The tutorial's own draw, made on the device from its two tables.

#include <gtest/gtest.h>

#include "menus/title/tutorial/AppMenuTutorialGacha.h"
#include "net/http/requests/GachaRequests.h"
#include "storage/AppItemData.h"

namespace {

using Draw = AppMenuTutorialGacha;

// The item id of a result is the card's number in the table, which lets the test use it as an
// index.
int CardOf(const std::shared_ptr<AppGachaResultData>& result) {
    return result->m_item_data->GetItemId();
}

} // namespace

TEST(TutorialGachaDraw, FourDrawsInFiveComeFromTheFirstTableAndEachCardOfATableAlike) {
    // The two tables share no card, so the number alone tells which table a draw came from. Index
    // 0 of the counts stays unused.
    const Draw::DrawTable rare2 = {{1}, {2}};
    const Draw::DrawTable rare3 = {{3}, {4}};
    std::vector<int> drawn;
    std::array<int, 5> counts{};
    constexpr int DRAWS = 4000;
    for (int i = 0; i < DRAWS; ++i) {
        const auto result = Draw::DrawsGachaResult(rare2, rare3, drawn);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->m_item_data->GetItemKind(), AppDataConst::eItemKind::SupportCard);
        EXPECT_EQ(result->m_item_data->GetItemAmount(), 1);
        ++counts[size_t(CardOf(result))];
    }
    const double first = double(counts[1] + counts[2]) / DRAWS;
    EXPECT_NEAR(first, 0.8, 0.04);
    EXPECT_NEAR(double(counts[1]) / (counts[1] + counts[2]), 0.5, 0.05);
    // Only about 800 of the 4000 draws reach the second table, against about 3200 for the first,
    // so chance moves this share further and the margin is wider.
    EXPECT_NEAR(double(counts[3]) / (counts[3] + counts[4]), 0.5, 0.08);
    EXPECT_EQ(drawn.size(), 4u) << "each card is kept once";
}

TEST(TutorialGachaDraw, ACardIsNewOnlyTheFirstTimeAndAnEmptyTableDrawsNothing) {
    const Draw::DrawTable one = {{7}};
    std::vector<int> drawn;
    // With the same table on both sides, card 7 comes out whichever table is chosen.
    EXPECT_TRUE(Draw::DrawsGachaResult(one, one, drawn)->m_is_new);
    EXPECT_FALSE(Draw::DrawsGachaResult(one, one, drawn)->m_is_new);
    EXPECT_EQ(drawn, std::vector<int>{7});

    // One empty table is enough for no result, whichever side it is on, so these checks don't
    // depend on chance.
    EXPECT_FALSE(Draw::DrawsGachaResult({}, one, drawn));
    EXPECT_FALSE(Draw::DrawsGachaResult(one, {}, drawn));
}
