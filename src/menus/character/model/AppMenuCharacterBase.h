#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "anim/model/AppCharacterCreater.h"
#include "anim/model/AppModelBase.h"
#include "engine/math/Quaternion.h"

class AppMenuCharacterBehaviour;
struct stSeqParam_Effect;

/// A fighter's model as the menus show it, with its partner beside it or on its head. Its own task keeps it where the
/// menu put it after every frame; the menu steps its animation and hears when an animation has ended.
class AppMenuCharacterBase : public AppModelBase {
public:
    using ePartnerType = AppCharacterCreater::ePartnerType;
    using EndAnimationCallback = Delegate<void(const std::shared_ptr<AppMenuCharacterBase>& model)>;

    static constexpr int END_ANIMATION_LIST_CAPACITY = 32;

    void Create(Ref<SceneObject> obj) override;
    void Dispose() override;
    /// The animation's step, once a frame, by the menu through its pair display.
    void Execution() override;
    void SetupSequenceCallBack() override { AppModelBase::SetupSequenceCallBack(); }

    /// The model hears one callback at a time: this one replaces those before it.
    void RegistEndAnimationCallback(const EndAnimationCallback& prg);
    void ReleaseEndAnimationCallback(const EndAnimationCallback& prg);

    /// Showing switches the effects on in the behaviour's next step, once the model stands at its place.
    void SetActiveCharacter(bool state);

    void SetLeader(const std::shared_ptr<AppMenuCharacterBase>& leader) { m_Leader = leader; }
    void SetPartner(const std::shared_ptr<AppMenuCharacterBase>& partner) { m_Partner = partner; }
    std::shared_ptr<AppMenuCharacterBase> GetLeader() const { return m_Leader.lock(); }
    std::shared_ptr<AppMenuCharacterBase> GetPartner() const { return m_Partner.lock(); }
    void SetPartnerType(ePartnerType type) { m_PartnerType = type; }
    ePartnerType GetPartnerType() const { return m_PartnerType; }
    bool IsPartner() const { return m_PartnerType != ePartnerType::None; }

    const std::shared_ptr<AppMenuCharacterBehaviour>& GetMenuCharacterBehaviour() const {
        return m_menu_chara_behaviour;
    }
    void SetOverWriteLocalPosition(Vector3 position);
    void SetOverWriteLocalRotation(Quaternion rot);
    void SetOverWriteLocalScale(Vector3 scale);

    // The effects that a state of the model shows, for loading them before it plays

    /// The state's effect commands; null for none.
    Array<App3DAnimationSequenceCommand> GetEffectSequenceCommand(std::string_view state) const;
    Array<int> GetEffectIDSequenceCommand(std::string_view state) const;
    std::vector<stSeqParam_Effect> GetEffectSequenceCommandParam(std::string_view state) const;
    /// The ids of the effects that the model wears of itself; null without effect components.
    Array<int> GetEffectIDOriginal() const;

    void ResetModel() { ResetModelDecoration(); }
    void ExecutionEffect() { ExecutionEffectComponents(); }
    void InitEffect();

private:
    void CheckAnimation();
    void OnEndAnimation();

    std::optional<std::vector<EndAnimationCallback>> m_end_animation_callback_list;
    bool m_is_anim_playing = false;
    std::shared_ptr<AppMenuCharacterBehaviour> m_menu_chara_behaviour;
    // The pair display owns both models; they only know each other.
    std::weak_ptr<AppMenuCharacterBase> m_Leader;
    std::weak_ptr<AppMenuCharacterBase> m_Partner;
    ePartnerType m_PartnerType = ePartnerType::None;
};
