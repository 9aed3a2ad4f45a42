/*
 * Ties a charge gauge to whether the fighter can charge its attack: each step compares that
 * ability with the state last shown, switches the gauge on a change, and runs the base's charge
 * step only while the gauge is on. A release at a full rate plays the push glow and ends the loop.
 */
#include "battle/flow/hud/AppChargeButtonComponent.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "ui/text/AppGraphicStyleComponent.h"

REGISTER_TYPE(AppChargeButtonComponent);

void AppChargeButtonComponent::Describe(Fields<AppChargeButtonComponent>& fields) {
    fields.Inherit<AppChargeButtonBaseComponent>();
    fields.Add("GaugeParent", &AppChargeButtonComponent::GaugeParent);
}

void AppChargeButtonComponent::OnCreate() {
    AppChargeButtonBaseComponent::OnCreate();
    if (Gauge) m_style = Gauge->GetSceneObject()->GetComponent<AppImageStyleComponent>();
}

void AppChargeButtonComponent::OnDismantled() {
    m_style = nullptr;
    AppChargeButtonBaseComponent::OnDismantled();
}

void AppChargeButtonComponent::Initialize(const stFighterInfo& fighter) {
    SetGaugeVisible(fighter.is_open_attack_hard);
}

void AppChargeButtonComponent::SetGaugeVisible(bool flag) {
    m_gauge_active = flag;
    if (GaugeParent) GaugeParent->SetActive(flag);
    // With the gauge off, Execution skips the base's step, which would otherwise end a loop that
    // still plays.
    if (!flag) ChargeLoopEffect.Stop();
}

void AppChargeButtonComponent::SetGaugeRate(float rate) {
    AppChargeButtonBaseComponent::SetGaugeRate(rate);
    // The comparison is exact: 0.99 still takes the charging style, so a full gauge needs a rate
    // of exactly 1.
    if (m_style) m_style->SetColorStyle(rate == 1 ? GAUGE_STYLE_FULL : GAUGE_STYLE_CHARGING);
}

void AppChargeButtonComponent::OnRelease() {
    if (m_fRate == 1) {
        PushEffect.Play();
        ChargeLoopEffect.Stop();
    }
}

void AppChargeButtonComponent::Execution(const stFighterInfo& fighter) {
    if (fighter.is_open_attack_hard != m_gauge_active) SetGaugeVisible(fighter.is_open_attack_hard);
    if (m_gauge_active) AppChargeButtonBaseComponent::Execution();
}
