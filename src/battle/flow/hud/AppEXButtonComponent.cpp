/*
 * Keeps the button's visibility tied to whether the fighter has a special attack. The flag for
 * this is compared with the fighter at each step, and it gates both outside requests to show the
 * button and the base's charge step.
 */
#include "battle/flow/hud/AppEXButtonComponent.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

REGISTER_TYPE(AppEXButtonComponent);

void AppEXButtonComponent::Describe(Fields<AppEXButtonComponent>& fields) {
    fields.Inherit<AppChargeButtonBaseComponent>();
}

void AppEXButtonComponent::Initialize(const stFighterInfo& fighter) {
    AppChargeButtonBaseComponent::Initialize(fighter);
    m_is_own_active = fighter.is_open_attack_sp;
    AppChargeButtonBaseComponent::SetVisible(m_is_own_active);
}

void AppEXButtonComponent::SetOwnVisible(bool flag) {
    m_is_own_active = flag;
    AppChargeButtonBaseComponent::SetVisible(flag);
}

void AppEXButtonComponent::SetGaugeRate(float rate) {
    m_fRate = rate;
    // The cover is what remains to recharge: a rate of 0.25 fills 0.75 of it.
    if (Gauge) Gauge->SetFill(1 - rate);
}

void AppEXButtonComponent::OnPush() {
    if (m_fRate == 1) PushEffect.Play();
}

void AppEXButtonComponent::SetVisible(bool flag) {
    if (m_is_own_active) AppChargeButtonBaseComponent::SetVisible(flag);
}

void AppEXButtonComponent::Execution(const stFighterInfo& fighter) {
    if (fighter.is_open_attack_sp != m_is_own_active) {
        m_is_own_active = fighter.is_open_attack_sp;
        // The override ignores calls while the flag is false, so only the base's version can hide
        // the button here.
        AppChargeButtonBaseComponent::SetVisible(m_is_own_active);
    }
    if (m_is_own_active) AppChargeButtonBaseComponent::Execution();
}
