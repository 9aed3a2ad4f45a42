#pragma once

#include "battle/flow/hud/AppChargeButtonBaseComponent.h"

class AppImageStyleComponent;

/// The attack button. Its gauge fills while the attack is held, and a full charge that is let go bursts.
class AppChargeButtonComponent : public AppChargeButtonBaseComponent {
public:
    /// The gauge's colour styles.
    enum eGaugeStyle { GAUGE_STYLE_FULL, GAUGE_STYLE_CHARGING };

    static void Describe(Fields<AppChargeButtonComponent>& fields);

    /// The gauge shows only for a fighter that can charge its attack.
    void Initialize(const stFighterInfo& fighter) override;
    void SetGaugeVisible(bool flag);
    bool IsGaugeVisible() const { return m_gauge_active; }
    void SetGaugeRate(float rate) override;
    void OnRelease() override;

    void Execution(const stFighterInfo& fighter);
    using AppChargeButtonBaseComponent::Execution;

    Ref<SceneObject> GaugeParent;

protected:
    void OnCreate() override;
    void OnDismantled() override;

private:
    Ref<AppImageStyleComponent> m_style;
    bool m_gauge_active = false;
};
