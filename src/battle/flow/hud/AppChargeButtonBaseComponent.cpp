/*
 * Runs a button with a charge gauge and glows in front of it and behind it. SetGaugeRate stores
 * the rate, and Execution, called every frame, turns it into charge states that start and stop the
 * glows. OnCreate clones the glows from their templates: the front ones become children of the
 * button, while the back ones go to a separate layer object. As that layer lies outside the
 * button, SetVisible has to switch both together and OnDismantled has to destroy it explicitly.
 */
#include "battle/flow/hud/AppChargeButtonBaseComponent.h"

#include "effects/ui/AppUIParticleSystemComponent.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

REGISTER_TYPE(AppChargeButtonBaseComponent);

void AppChargeButtonBaseComponent::stButtonEffect::Describe(Fields<stButtonEffect>& fields) {
    fields.Add("FrontEffect", &stButtonEffect::FrontEffect);
    fields.Add("BackEffect", &stButtonEffect::BackEffect);
}

// Either glow may be missing, since a template that is not set yields a null instance.
void AppChargeButtonBaseComponent::stButtonEffect::Play() const {
    for (const Ref<AppUIParticleEffectParentComponent>& instance : {m_front_effect, m_back_effect}) {
        if (instance) instance->Play();
    }
}

void AppChargeButtonBaseComponent::stButtonEffect::Stop() const {
    for (const Ref<AppUIParticleEffectParentComponent>& instance : {m_front_effect, m_back_effect}) {
        if (instance) instance->Stop();
    }
}

void AppChargeButtonBaseComponent::stButtonEffect::Dispose() {
    // Goes through pointers to the members so that the members themselves are cleared, which makes
    // a second Dispose harmless.
    for (Ref<AppUIParticleEffectParentComponent>* instance : {&m_front_effect, &m_back_effect}) {
        if (*instance) Destroy(Ref<SceneObject>((*instance)->GetSceneObject()));
        *instance = nullptr;
    }
}

void AppChargeButtonBaseComponent::Describe(Fields<AppChargeButtonBaseComponent>& fields) {
    fields.Inherit<AppButton>();
    fields.Add("Gauge", &AppChargeButtonBaseComponent::Gauge);
    fields.Add("EffectTrans", &AppChargeButtonBaseComponent::EffectTrans);
    fields.Add("PushEffect", &AppChargeButtonBaseComponent::PushEffect);
    fields.Add("ChargeEffect", &AppChargeButtonBaseComponent::ChargeEffect);
    fields.Add("ChargeLoopEffect", &AppChargeButtonBaseComponent::ChargeLoopEffect);
}

void AppChargeButtonBaseComponent::OnCreate() {
    // The base class is set up first and, in OnDismantled, torn down last.
    AppButton::OnCreate();
    m_ChargeState = eChargeState::None;
    m_fRate = 0;
    m_game_object = GetSceneObject();
    m_rect_transform = RectTransform::Of(m_game_object);

    // The layer for the glows behind the button. It follows the button's visibility, not its activity.
    m_effect_trans_obj = SceneObject::Create(m_game_object->GetName() + "_Effect");
    m_effect_trans_obj->SetActive(false);
    m_effect_trans = m_effect_trans_obj->GetOrAddComponent<RectTransform>();
    if (EffectTrans) m_effect_trans_obj->SetParent(EffectTrans->GetSceneObject(), false);
    // Anchors from corner to corner with no size difference make the layer cover its parent
    // exactly. Together with the zero position and unit scale, this lets a point in the space of
    // EffectTrans serve as a local position in the layer.
    m_effect_trans->SetAnchors({0, 0}, {1, 1});
    m_effect_trans->SetSizeDelta({});
    m_effect_trans->SetLocalPosition({});
    m_effect_trans->SetLocalScale(Vector3::ONE);

    // The clones come last because AddChildInstance needs the button's transform and the finished
    // layer.
    CreateButtonEffect(PushEffect);
    CreateButtonEffect(ChargeEffect);
    CreateButtonEffect(ChargeLoopEffect);
}

void AppChargeButtonBaseComponent::OnDismantled() {
    PushEffect.Dispose();
    ChargeEffect.Dispose();
    ChargeLoopEffect.Dispose();
    if (m_effect_trans_obj) Destroy(m_effect_trans_obj);
    m_effect_trans_obj = nullptr;
    m_effect_trans = nullptr;
    m_rect_transform = nullptr;
    AppButton::OnDismantled();
}

void AppChargeButtonBaseComponent::CreateButtonEffect(stButtonEffect& effect) {
    effect.m_front_effect = AddChildInstance(effect.FrontEffect, true);
    effect.m_back_effect = AddChildInstance(effect.BackEffect, false);
    effect.Stop(); // A glow starts silent.
}

Ref<AppUIParticleEffectParentComponent> AppChargeButtonBaseComponent::AddChildInstance(
    Ref<AppUIParticleEffectParentComponent> effect, bool is_forward) {
    if (!effect) return nullptr;

    const Ref<SceneObject> instance = Clone(effect->GetSceneObject());
    const Ref<RectTransform> rect = instance->GetOrAddComponent<RectTransform>();
    if (is_forward) {
        instance->SetParent(m_game_object, false);
        rect->SetLocalPosition({});
    } else {
        // Behind the button, on the spot where the button stands.
        instance->SetParent(m_effect_trans_obj, false);
        rect->SetAnchors(m_rect_transform->GetAnchorMin(), m_rect_transform->GetAnchorMax());
        rect->SetPivot(m_rect_transform->GetPivot());
        // Takes the button's origin to world space and from there into the space of EffectTrans.
        // With the origin at (300, 200) and an unscaled, unrotated EffectTrans at (100, 50), the
        // glow goes to (200, 150). Without EffectTrans the layer has no parent, so the world point
        // is used as it is. This is worked out once, when the glow is made.
        const Vector3 origin = m_rect_transform->TransformPoint({});
        rect->SetLocalPosition(EffectTrans ? EffectTrans->InverseTransformPoint(origin) : origin);
    }
    rect->SetLocalRotation(Quaternion::IDENTITY);
    rect->SetLocalScale(Vector3::ONE);
    return instance->GetComponent<AppUIParticleEffectParentComponent>();
}

// Changes the gauge at once, but the glows respond only at the next Execution.
void AppChargeButtonBaseComponent::SetGaugeRate(float rate) {
    m_fRate = rate;
    if (Gauge) Gauge->SetFill(rate);
}

void AppChargeButtonBaseComponent::OnMaxCharged() {
    ChargeEffect.Play();
    ChargeLoopEffect.Play();
}

// Only the looping glow needs stopping here; ChargeEffect is left to play out.
void AppChargeButtonBaseComponent::OnLost() {
    ChargeLoopEffect.Stop();
}

// Makes at most one change of state per call. With rates of 1, 0.9 and 1, the first call starts
// the glows, the second notes the loss, the third stops the loop whatever the rate, and a fourth
// at 1 starts them again.
void AppChargeButtonBaseComponent::Execution() {
    switch (m_ChargeState) {
        case eChargeState::None:
            if (m_fRate >= 1) {
                OnMaxCharged();
                m_ChargeState = eChargeState::MaxLoop;
            }
            break;
        case eChargeState::MaxLoop:
            if (m_fRate < 1) m_ChargeState = eChargeState::Lost;
            break;
        case eChargeState::Lost:
            OnLost();
            m_ChargeState = eChargeState::None;
            break;
    }
}

void AppChargeButtonBaseComponent::SetVisible(bool flag) {
    // Both states must be read before the SetActive calls below overwrite them.
    const bool was_active = m_game_object->IsActive();
    const bool was_layer_active = m_effect_trans_obj && m_effect_trans_obj->IsActive();
    m_game_object->SetActive(flag);
    if (m_effect_trans_obj) m_effect_trans_obj->SetActive(flag);
    // The charge state survives only if the button was active and stays so. Otherwise it restarts
    // from None, so a rate that is still full plays the glows again at the next Execution.
    if (!(was_active && flag)) m_ChargeState = eChargeState::None;
    // With the state already back at None, Execution would never reach the step that stops the
    // loop, so it is stopped here.
    if (!flag) OnLost();

    // Glows play as they come alive with the layer; a button that shows again shows no charge.
    if (flag && !(was_active && was_layer_active)) {
        for (const stButtonEffect* effect : {&PushEffect, &ChargeEffect, &ChargeLoopEffect}) effect->Stop();
    }
}
