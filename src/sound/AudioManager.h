#pragma once

#include <string_view>

#include "base/NotBuiltYet.h"

namespace Vexa {

/// The game's sound director.
class AudioManager {
public:
    enum class eSE {
        None,
        Tap,
        LongTap,
        DecideLv1,
        DecideLv2,
        Cancel,
        MissionClear,
        Number,
        ExpUpLoop,
        CoinUpLoop,
        PlayerRankUp,
        ItemGet,
        RankChange,
        CahraGet,
        CahraGetAdd,
        LvUp,
        LimitBreak,
        RankUp,
        RankDown,
        Succes,
        PopupSlideIn,
        PopupSlideOut,
        LoginBonusFukidashi,
        LoginBonusNext,
        LoginBonusMedama,
    };

    static void PlaySE(eSE /*se*/, float /*delay*/ = -1) { NotBuiltYet("sound director: play a system sound"); }
    static void PlaySE(std::string_view /*label*/, float /*delay*/ = -1) {
        NotBuiltYet("sound director: play a sound by its label");
    }
};

} // namespace Vexa
