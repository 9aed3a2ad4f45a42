/*
 * Lets the base button handle the click first, and spawns the effect only if IsClick then accepts
 * it and an effect is set.
 */
#include "battle/flow/hud/AppBattleStartButton.h"

#include "effects/ui/AppUIParticleSystemComponent.h"
#include "engine/scene/Fields.h"

REGISTER_TYPE(AppBattleStartButton);

void AppBattleStartButton::Describe(Fields<AppBattleStartButton>& fields) {
    fields.Inherit<AppButton>();
    fields.Add("Effect", &AppBattleStartButton::Effect);
}

void AppBattleStartButton::OnPointerClick(PointerEvent& event) {
    AppButton::OnPointerClick(event);
    if (Effect && IsClick()) Effect->Spawn();
}
