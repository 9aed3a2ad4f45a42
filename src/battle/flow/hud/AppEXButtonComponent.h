#pragma once

#include "battle/flow/hud/AppChargeButtonBaseComponent.h"

/// The special-attack button. Its gauge is a cover that shrinks while the special attack recharges; the glows play
/// once it is ready. A fighter without a special attack never shows it.
class AppEXButtonComponent : public AppChargeButtonBaseComponent {
public:
    static void Describe(Fields<AppEXButtonComponent>& fields);

    void Initialize(const stFighterInfo& fighter) override;
    void SetOwnVisible(bool flag);
    bool IsOwnActive() const { return m_is_own_active; }

    /// `rate` is 1 when the special attack is ready.
    void SetGaugeRate(float rate) override;
    void OnPush() override;

    /// Only for a button that the fighter has.
    void SetVisible(bool flag) override;

    void Execution(const stFighterInfo& fighter);
    using AppChargeButtonBaseComponent::Execution;

private:
    bool m_is_own_active = false;
};
