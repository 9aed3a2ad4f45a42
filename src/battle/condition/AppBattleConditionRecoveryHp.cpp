/*
 * Heals from inside the base class's Initialize, once the kind's numbers have been copied.
 */
#include "battle/condition/AppBattleConditionRecoveryHp.h"

#include <algorithm>

void AppBattleConditionRecoveryHp::OnInitialize() {
    const auto teams = m_teams.lock();
    if (!teams) return;
    // With 90 HP, a heal of 30 and a ceiling of 100, the sum of 120 is cut to 100.
    const float hp = teams->GetPlayerHp(m_TeamId, m_MemberId) + m_Param.RecoveryHp;
    teams->SetPlayerHP(std::min(hp, teams->GetPlayerHpMax(m_TeamId, m_MemberId)), m_TeamId, m_MemberId);
}
