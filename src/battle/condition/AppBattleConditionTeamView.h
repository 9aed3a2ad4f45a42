#pragma once

/// What the conditions ask of the battle's teams: who is on the stage, and the members' HP. The team manager answers;
/// while a battle has none, conditions don't run down and heal nobody.
class AppBattleConditionTeamView {
public:
    virtual ~AppBattleConditionTeamView() = default;

    /// The member is the one of its team on the stage.
    virtual bool IsActiveCharacter(int team, int member) const = 0;

    virtual float GetPlayerHp(int team, int member) const = 0;
    /// The ceiling with every bonus on it.
    virtual float GetPlayerHpMax(int team, int member) const = 0;
    virtual void SetPlayerHP(float hp, int team, int member) = 0;
};
