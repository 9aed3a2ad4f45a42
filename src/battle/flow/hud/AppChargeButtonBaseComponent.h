#pragma once

#include <vector>

#include "ui/button/AppButton.h"

class AppUIParticleEffectParentComponent;
class Image;
class RectTransform;

/// A HUD button with a gauge that fills, and glows that play when it is full: a push glow, a charge burst and a loop
/// that lasts while it stays full. Each glow has a part in front of the button and one behind it. The button only
/// shows; which command a touch gives is the HUD's business.
class AppChargeButtonBaseComponent : public AppButton {
public:
    enum class eChargeState { None, MaxLoop, Lost };

    /// What the buttons need to know of the fighter that they serve.
    struct stFighterInfo {
        bool is_open_attack_hard = false; ///< It can charge its attack.
        bool is_open_attack_sp = false;   ///< It has a special attack.
    };

    /// A glow made of a template in front and one behind; either may be empty.
    struct stButtonEffect {
        static void Describe(Fields<stButtonEffect>& fields);

        /// Both instances, or whichever there is.
        void Play() const;
        void Stop() const;
        void Dispose();

        Ref<AppUIParticleEffectParentComponent> FrontEffect;
        Ref<AppUIParticleEffectParentComponent> BackEffect;
        Ref<AppUIParticleEffectParentComponent> m_front_effect;
        Ref<AppUIParticleEffectParentComponent> m_back_effect;
    };

    static void Describe(Fields<AppChargeButtonBaseComponent>& fields);

    virtual void Initialize(const stFighterInfo& /*fighter*/) {}
    virtual void SetGaugeRate(float rate);
    virtual void OnPush() {}
    virtual void OnRelease() {}
    virtual void OnMaxCharged();
    virtual void OnLost();

    /// One step of the charge: full starts the glows, and the step after it is no longer full stops the loop.
    virtual void Execution();

    virtual void SetVisible(bool flag);

    eChargeState GetChargeState() const { return m_ChargeState; }
    float GetRate() const { return m_fRate; }
    Ref<SceneObject> GetEffectLayer() const { return m_effect_trans_obj; }

    Ref<Image> Gauge;
    Ref<Transform> EffectTrans;
    stButtonEffect PushEffect;
    stButtonEffect ChargeEffect;
    stButtonEffect ChargeLoopEffect;

protected:
    void OnCreate() override;
    void OnDismantled() override;

    eChargeState m_ChargeState = eChargeState::None;
    float m_fRate = 0;

private:
    void CreateButtonEffect(stButtonEffect& effect);
    Ref<AppUIParticleEffectParentComponent> AddChildInstance(Ref<AppUIParticleEffectParentComponent> effect,
                                                             bool is_forward);

    Ref<SceneObject> m_effect_trans_obj;
    Ref<RectTransform> m_effect_trans;
    Ref<RectTransform> m_rect_transform;
    Ref<SceneObject> m_game_object;
};
