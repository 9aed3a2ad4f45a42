#pragma once

#include <memory>
#include <string>

#include "app/AppConst.h"
#include "base/Array.h"
#include "battle/core/AppBattleDeckSetData.h"
#include "battle/cpu/AppCpuLevel.h"
#include "framework/vqBase.h"
#include "schema/AppDataConst.h"

/// The rules of one battle and who fights in it. The menus clear and fill it before a battle opens, and every part of
/// the battle reads it.
class AppBattleSetting : public vqBase {
public:
    /// How the battle is decided.
    enum class eBattleRule { ScoreOnly, StockOnly, ObjectOnly, Stock_Score };

    static constexpr int TEAM_MAX = 4;
    static constexpr int MEMBER_MAX = 2;
    static constexpr float DEFAULT_TIME = 120;

    /// One team slot. Member 0 starts on the stage, member 1 is the tag partner.
    struct stTeamSetting {
        /// Whether anybody plays in this slot.
        bool IsUsed() const { return characterId_1 != -1; }

        int characterId_1 = -1;
        int characterId_2 = -1; ///< -1 for a team of one.
        int color_1 = 1;
        int color_2 = 1;
        /// By member; null where none is set.
        Array<std::shared_ptr<AppBattleDeckSetData>> deck_set_list =
            Array<std::shared_ptr<AppBattleDeckSetData>>(MEMBER_MAX);
        std::string player_name;
        int group = 0; ///< Fighters that share a group other than 0 do not hit each other.
        int stock = 2;
        bool bcpu = false;
        AppCpu::eLevel cpu_level = AppCpu::eLevel::Normal;
    };

    AppBattleSetting() { Clear(); }

    /// Back to the rules of a training battle with four empty slots. The team array and the loadout arrays are new,
    /// so whoever kept the old ones keeps what they held.
    void Clear();

    void Dispose() override;

    /// A negative life rate means that nobody takes damage.
    bool IsNoDamageBattle() const { return m_LifeRate < 0; }

    eBattleRule m_Rule = eBattleRule::Stock_Score;
    float m_Time = DEFAULT_TIME;        ///< The limit in seconds; 0 or less means none.
    Array<stTeamSetting> m_TeamSetting; ///< By team index.
    int m_StageID = 0;
    AppDataConst::eItemRule m_ItemRateType = AppDataConst::eItemRule::Rule1; ///< None means no items.
    bool m_IsUseGimmick = true;
    bool m_IsUseSuddenDeath = true; ///< A drawn battle goes to sudden death.
    float m_LifeRate = 1;           ///< Every fighter starts with its maximum HP times this.
    AppConst::eBattleMode m_battle_mode = AppConst::eBattleMode::Training;
    AppConst::eBattleType m_battle_type = AppConst::eBattleType::Single;
    int master_id = 0;
    int m_RandomSeed = 0;     ///< For start positions, item drops and the set-up of sudden death.
    bool m_bBroadCast = true; ///< Commentary.
    int m_RankStadiumId = -1; ///< Sent with the result of a ranked battle.
    int m_CompeId = -1;       ///< Sent with the result of a convention battle.
};
