#pragma once

#include <array>

#include "framework/vqBase.h"

/// The points of each scoring event, under one rate that the battle may raise.
class AppBattleScore : public vqBase {
public:
    enum class eId {
        DAMAGE,
        ATK_N,
        ATK_N_AIR,
        ATK_BLOW,
        ATK_BLOW_AIR,
        ATK_SP,
        ATK_SP_AIR,
        RING_OUT,
        RING_OUT_H,
        RING_OUT_SP,
        RING_OUT_OWN,
        KIME_POSE,
        REST_STOCK,
        _MAX
    };

    struct stParam {
        eId id;
        int score;
    };

    static const std::array<stParam, static_cast<int>(eId::_MAX)> m_Param;

    /// The points before the rate; 0 for an id without any.
    static int GetScoreBaset(eId id);

    /// The points times the rate, cut toward zero.
    int GetScore(eId id) const { return static_cast<int>(static_cast<float>(GetScoreBaset(id)) * m_Rate); }

    float GetScoreRate() const { return m_Rate; }
    void SetScoreRate(float rate) { m_Rate = rate; }

private:
    float m_Rate = 1;
};
