#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "battle/condition/AppBattleConditionParam.h"

/// The condition kinds that one battle knows: those built into the client, and the master table's rows, each read on
/// its first use and kept until the battle is released.
class AppBattleConditionParamList {
public:
    using eId = AppBattleConditionParam::eId;

    /// Entry 0, `None`, also answers for a kind that nobody knows.
    static const std::array<AppBattleConditionParam, static_cast<int>(eId::_Max)> PARAM_LIST;

    /// At battle set-up: the built-in kinds and nothing read yet.
    static void Initialize();
    /// At battle release.
    static void Terminate();

    /// The battle's record of a kind, shared. Built-in kinds come before master rows of the same id. Throws
    /// std::logic_error outside a battle, between `Terminate` and the next `Initialize`.
    static std::shared_ptr<const AppBattleConditionParam> Get(int id);
    static std::shared_ptr<const AppBattleConditionParam> Get(eId id) { return Get(static_cast<int>(id)); }

private:
    static inline std::optional<std::vector<std::shared_ptr<const AppBattleConditionParam>>> m_List;
};
