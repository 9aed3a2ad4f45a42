#include "battle/flow/hud/AppBattleStartButton.h"

#include "base/NotBuiltYet.h"
#include "engine/scene/Fields.h"

REGISTER_TYPE(AppBattleStartButton);

void AppBattleStartButton::Describe(Fields<AppBattleStartButton>& fields) {
    fields.Inherit<AppButton>();
    fields.Add("Effect", &AppBattleStartButton::Effect);
}

void AppBattleStartButton::OnPointerClick(PointerEvent& event) {
    AppButton::OnPointerClick(event);
    if (Effect && IsClick()) NotBuiltYet("effects: AppUIEffectSpawnComponent Spawn for the start button");
}
