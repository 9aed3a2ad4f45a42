#pragma once

#include "ui/button/AppButton.h"

class AppUIEffectSpawnComponent;

/// A button that throws a UI effect out when it is clicked.
class AppBattleStartButton : public AppButton {
public:
    static void Describe(Fields<AppBattleStartButton>& fields);

    void OnPointerClick(PointerEvent& event) override;
    using AppButton::OnPointerClick;

    Ref<AppUIEffectSpawnComponent> Effect;
};
