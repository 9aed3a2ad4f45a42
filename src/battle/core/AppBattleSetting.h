#pragma once

#include <array>
#include <string>

#include "framework/vqBase.h"

namespace AppConst {
enum class eBattleMode;
enum class eBattleType;
} // namespace AppConst

/// The settings of the battle that is about to run or runs: its mode, its kind, its time and the four team slots.
class AppBattleSetting : public vqBase {
public:
    static constexpr int TEAM_MAX = 4;

    struct stTeamSetting {
        int characterId_1 = -1; ///< Master "chara" ids; -1 for none.
        int characterId_2 = -1;
        std::string player_name;
        int stock = 0;
    };

    AppConst::eBattleMode m_battle_mode{};
    AppConst::eBattleType m_battle_type{};
    std::array<stTeamSetting, TEAM_MAX> m_TeamSetting;
    float m_Time = 0; ///< The limit in seconds; 0 for none.
    bool m_IsUseSuddenDeath = false;
};
