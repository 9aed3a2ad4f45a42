#pragma once

#include <vector>

#include "battle/core/AppBattleSettingData.h"

/// The computer teams of a championship section.
class AppChampionshipBattleSettingData : public AppBattleSettingData {
public:
    struct stSupportCardData {
        int m_support_card_id = 0;
        int m_support_card_lv = 0;
    };

    struct stCPUData {
        int m_cpu_id = 0;   ///< The character.
        int m_cpu_lv = 0;   ///< The character's level.
        int m_cpu_mode = 0; ///< How well it plays, as AppCpu::eLevel.
        std::vector<stSupportCardData> m_support_card_data_list;
    };

    struct stTagData {
        std::vector<stCPUData> m_cpu_data_list;
        int m_team_id = 0;
    };

    void Dispose() override { m_tag_data_list.clear(); }

    /// A text that is no JSON gives no teams.
    void InitData(std::string_view btl_setting) override;

    std::vector<stTagData> m_tag_data_list;
};
