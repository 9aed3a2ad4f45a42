#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace AppStage {
struct stBattleCameraParam;
}

/// What the battle camera sees of the battle that runs. The battle manager answers; teams are slots 0 to 3.
class AppBattleCameraView {
public:
    virtual ~AppBattleCameraView() = default;

    /// Nobody plays: the camera watches whoever is left.
    virtual bool IsAudienceMode() const = 0;
    /// -1 when this client controls no team.
    virtual int GetControlTeamIndex() const = 0;

    virtual bool HasActiveFighter(int team) const = 0;
    /// The team's active fighter has left the battle for good. False without one.
    virtual bool IsFighterOut(int team) const = 0;
    /// The team's active fighter has been ringed out long enough to leave the picture. False without one.
    virtual bool IsNoCameraInAction(int team) const = 0;
    virtual Vector3 GetFighterPosition(int team) const = 0;

    /// The slots of the projectile pool; 0 without one.
    virtual int GetBulletBufferNum() const = 0;
    /// The slot holds a projectile that wants to be kept in the picture.
    virtual bool IsBulletInView(int slot) const = 0;
    /// Corners 0 to 3 of the rectangle that such a projectile wants kept in the picture.
    virtual Vector3 GetBulletInViewRectCorner(int slot, int corner) const = 0;

    /// The camera record of the stage layout in force; null before a stage is built.
    virtual const AppStage::stBattleCameraParam* GetStageCameraParam() const = 0;

    /// The part of the screen that the battle HUD leaves to the fight, from (0, 0) at the bottom left to (1, 1) at the
    /// top right: the whole screen while there is no HUD.
    virtual Rect GetFightArea() const = 0;
    /// The screen position lies in the team's status panel of the battle HUD.
    virtual bool IsInStatusPanel(int team, Vector2 position) const = 0;

    /// Each team's active fighter model learns from its position whether it is outside the battle area.
    virtual void CheckBattleArea() = 0;
    /// The battle HUD catches up at once instead of on its next frame.
    virtual void UpdateHudImmediate() = 0;
};
