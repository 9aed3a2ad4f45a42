#pragma once

class AppBattleMenuControl;

/// What the battle menu control asks of each of its menus: the HUD and the pop-ups over it. The animated variants may
/// finish later, as a pop-up plays its clip; the immediate ones finish within the call.
class AppBattleMenuInterface {
public:
    virtual ~AppBattleMenuInterface() = default;

    virtual void AnimationHide() = 0;
    virtual void HideImmediate() = 0;
    virtual void AnimationDisp() = 0;
    virtual void DispImmediate() = 0;

    /// Before every display.
    virtual void Initialize() = 0;

    /// Once per battle.
    virtual void Create(AppBattleMenuControl& battle_menu) = 0;
};
