#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "battle/item/AppBattleItemType.h"
#include "framework/util/vqUtillity.h"

/// The stage's rules for dropping items: per rule, when the first item comes, how often the next ones follow, how
/// long each stays and how likely each kind is.
class AppBattleItemRateScriptable : public vqScriptableBase {
public:
    static constexpr std::string_view DATA_PATH = "BackGround/BattleItem/BattleItemRate";

    /// One spawn rule.
    struct stBattelItemRate {
        static void Describe(Fields<stBattelItemRate>& fields);

        stBattelItemRate() = default;
        explicit stBattelItemRate(std::string name) : m_name(std::move(name)) {}

        std::string m_name;
        float m_first_time = 30;
        float m_interval_time = 20;
        /// The item's life: it is usable for this minus five seconds.
        float m_appear_time = 15;
        /// Weights by kind, `HpRecoveryS` to `None`.
        std::array<float, static_cast<int>(AppBattleItemType::MaxNum)> m_rate = {30, 30, 10, 10, 20, 20, 5, 2, 0};
    };

    static const stBattelItemRate Default;

    static void Describe(Fields<AppBattleItemRateScriptable>& fields);

    /// -1 without such a rule.
    int GetParamIndex(std::string_view name) const;
    bool IsEnableParam(int index) const;
    bool IsEnableParam(std::string_view name) const { return IsEnableParam(GetParamIndex(name)); }
    /// A copy of the rule, or the default rule.
    stBattelItemRate GetParam(int index) const;
    stBattelItemRate GetParam(std::string_view name) const { return GetParam(GetParamIndex(name)); }

    // For the rules' editors

    void Clear();
    /// A rule named "New Data" with the default numbers; its index.
    int Add();
    /// Copies of `param`'s rules when its count is that of its list; none otherwise.
    void Copy(const AppBattleItemRateScriptable& param);

    int m_data_num = 0;
    std::vector<stBattelItemRate> m_rate_data;
};
