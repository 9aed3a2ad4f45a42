/*
 * Keeps the base points per scoring event in a table searched by id, so row order does not affect
 * a lookup.
 */
#include "battle/core/AppBattleScore.h"

#include <algorithm>

// The size comes from _MAX, so an id added without a row leaves a zero-filled entry at the end.
const std::array<AppBattleScore::stParam, static_cast<int>(AppBattleScore::eId::_MAX)> AppBattleScore::m_Param = {{
    {eId::DAMAGE, 50},
    {eId::ATK_N, 20},
    {eId::ATK_N_AIR, 20},
    {eId::ATK_BLOW, 20},
    {eId::ATK_BLOW_AIR, 20},
    {eId::ATK_SP, 20},
    {eId::ATK_SP_AIR, 20},
    {eId::RING_OUT, 500},
    {eId::RING_OUT_H, 500},
    {eId::RING_OUT_SP, 500},
    {eId::RING_OUT_OWN, 100},
    {eId::KIME_POSE, 100},
    {eId::REST_STOCK, 500},
}};

int AppBattleScore::GetScoreBaset(eId id) {
    const auto entry = std::ranges::find(m_Param, id, &stParam::id);
    return entry == m_Param.end() ? 0 : entry->score;
}
