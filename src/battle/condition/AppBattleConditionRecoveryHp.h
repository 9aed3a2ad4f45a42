#pragma once

#include <memory>

#include "battle/condition/AppBattleConditionBase.h"
#include "battle/condition/AppBattleConditionTeamView.h"

/// A condition that heals its fighter once, as it starts, up to the HP ceiling.
class AppBattleConditionRecoveryHp : public AppBattleConditionBase {
public:
    explicit AppBattleConditionRecoveryHp(std::weak_ptr<AppBattleConditionTeamView> teams)
        : m_teams(std::move(teams)) {}

protected:
    void OnInitialize() override;

private:
    std::weak_ptr<AppBattleConditionTeamView> m_teams;
};
