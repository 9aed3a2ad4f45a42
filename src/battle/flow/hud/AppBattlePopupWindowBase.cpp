/*
 * Stores the menu control for derived windows, and opens and closes through the base pop-up's Show
 * and Hide, which gets HideImmediate as its callback.
 */
#include "battle/flow/hud/AppBattlePopupWindowBase.h"

#include "battle/flow/hud/AppBattleMenuControl.h"

void AppBattlePopupWindowBase::Create(AppBattleMenuControl& battle_menu) {
    m_battle_menu = &battle_menu;
    m_needless_attach = true;
}

void AppBattlePopupWindowBase::AnimationDisp() {
    DispImmediate();
    Show(eFilterType::None, eRectTransformType::Center);
}

void AppBattlePopupWindowBase::AnimationHide() {
    Hide(Bind(this, &AppBattlePopupWindowBase::HideImmediate));
}
