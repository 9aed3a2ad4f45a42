#pragma once

#include <memory>
#include <string_view>

#include "anim/model/AppCharacterCreater.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

class AppBattleSetting;
class SceneObject;

/// What projectiles see of the battle that runs: the teams, and the part their fighters play in a shot. The battle
/// answers; teams are slots 0 to 3. Every question about a team's fighter concerns the one on the stage, and answers
/// zero, false or null when the team has none.
class AppBulletBattleView {
public:
    virtual ~AppBulletBattleView() = default;

    /// A networked battle: each client judges only the hits on its own team.
    virtual bool IsActiveNet() const = 0;
    /// -1 when this client controls no team.
    virtual int GetControlTeamIndex() const = 0;
    virtual bool IsActiveTeam(int team) const = 0;

    virtual bool HasActiveFighter(int team) const = 0;
    /// The member of the team on the stage; 0 without a team manager.
    virtual int GetActiveMember(int team) const = 0;
    /// Where the team's player stands.
    virtual Vector3 GetPlayerPosition(int team) const = 0;
    virtual int GetCurState(int team) const = 0;
    virtual int GetGroupId(int team) const = 0;
    /// The way the fighter faces.
    virtual Vector3 GetPlFront(int team) const = 0;
    virtual Vector3 GetPrevPos(int team) const = 0;
    /// This frame's move that did not come from the fighter's animation.
    virtual Vector3 GetNoSeqMove(int team) const = 0;
    virtual float GetCharacterAtkRate(int team) const = 0;
    virtual float CalculateAttackDamage(int team, int atk_type) const = 0;
    virtual float CalculateAttackBlow(int team, int atk_type) const = 0;
    /// Waiting for the end of its battle, or rung out: no longer a target.
    virtual bool IsOutOfPlay(int team) const = 0;
    virtual Ref<SceneObject> GetFighterBone(int team, std::string_view bone) const = 0;
    /// The team that the fighter would aim at anywhere on the stage, or -1.
    virtual int SearchTarget(int team) const = 0;
    /// Tells the other clients that this team's fighter was hit by the projectile of that sequence command.
    virtual void SendHitBullet(int team, int hit_owner, int seq_idx, int mot_hash, int mot_chg_id) = 0;

    /// The member is its team's fighter on the stage and still fights: not out of the battle, not rung out, not held
    /// in a grapple, and not in the special attack that leaves its projectiles behind.
    virtual bool CanCarryBullet(int team, int member) const = 0;

    // What the loading needs

    /// Null between battles.
    virtual std::shared_ptr<const AppBattleSetting> GetSetting() const = 0;
    /// The models of the member's request, the character first; empty without one.
    virtual AppCharacterCreater::Models GetRequestedCharacter(int team, int member) const = 0;
};
