#pragma once

#include "battle/flow/hud/AppBattleMenuInterface.h"
#include "ui/dialog/AppPopupBase.h"

/// The base of the pop-ups over the battle HUD. They stay where the HUD's blueprint placed them, and open and close by
/// the pop-up clips.
class AppBattlePopupWindowBase : public AppPopupBase, public AppBattleMenuInterface {
public:
    void AnimationHide() override;
    void HideImmediate() override {}
    void AnimationDisp() override;
    void DispImmediate() override {}
    void Initialize() override {}
    void Create(AppBattleMenuControl& battle_menu) override;

protected:
    Ref<AppBattleMenuControl> m_battle_menu;
};
