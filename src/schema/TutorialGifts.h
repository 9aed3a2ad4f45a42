#pragma once

#include <algorithm>
#include <array>

/// What the first-run tutorial hands out, which the client shows and the server gives: the three tags to start with,
/// their cards, and the cards that the tutorial's gacha draws from.
namespace TutorialGifts {

constexpr int TAG_TYPE_NUM = 3;
constexpr int TAG_PAIR_NUM = 2;

/// Two of each per tag: the main fighter's, then the partner's.
constexpr std::array TAG_CHARA_IDS = {6, 10, 28, 31, 52, 58};

/// Tag t owns the cards at 2t and 2t + 1.
constexpr std::array MEMORY_IDS = {60006, 100005, 270006, 300005, 480006, 530005};

/// Four draws in five come from the first table.
constexpr std::array GACHA_RARE2_TABLE = {
    20005,  40005,  50005,  60005,  70005,  80005,  90005,  100005, 120005, 130005, 160005, 170005, 180005,
    200005, 210026, 240005, 250005, 260005, 270005, 280005, 300005, 310005, 330005, 340005, 350005, 360005,
    370005, 380005, 400005, 410005, 450005, 460005, 470005, 480005, 490005, 500005, 520005, 530005, 540005,
};
constexpr std::array GACHA_RARE3_TABLE = {
    20001,  40001,  50001,  60001,  70001,  80001,  90001,  100001, 120001, 130001, 160001, 170001, 180001,
    200001, 210001, 240001, 250001, 260001, 270001, 280001, 300001, 310001, 330001, 340001, 350001, 360001,
    370001, 380001, 400001, 410001, 450001, 460001, 470001, 480001, 490001, 500001, 520001, 530001, 540015,
};

/// Whether the tutorial's gacha can give that card.
constexpr bool IsGachaCard(int support_card_id) {
    return std::ranges::find(GACHA_RARE2_TABLE, support_card_id) != GACHA_RARE2_TABLE.end() ||
           std::ranges::find(GACHA_RARE3_TABLE, support_card_id) != GACHA_RARE3_TABLE.end();
}

} // namespace TutorialGifts
