#pragma once

#include <string>

#include "anim/model/AppCharacterEffectInterface.h"
#include "effects/AppEffectHandle.h"
#include "framework/object/vqScriptBase.h"

class AppModelBase;

/// Keeps one effect on a bone of a character's model while the model's character effects are on. The character
/// creator adds it with the character's effect id and bone; the effect starts as if it had run for a second already.
class AppAttachEffectComponent : public vqScriptBase, public AppCharacterEffectInterface {
public:
    static constexpr const char* DEFAULT_BONE = "bn_head_eff";
    static constexpr float START_OFFSET = 1;

    static void Describe(Fields<AppAttachEffectComponent>& fields);

    void Initialize() override {}
    void OnUpdate(float /*delta_time*/) override {}
    void SetEffectActive(bool active) override;
    void OnDispose() override { DeleteEffect(); }

    void SetEffectLocalPosition(Vector3 pos);
    void SetOwner(std::weak_ptr<AppModelBase> owner) { ownerobject = std::move(owner); }

    AppEffectHandle GetCurrentEffId() const { return CurrentEffId; }

    int EffectId = 0;
    std::string AttachBoneName = DEFAULT_BONE;

protected:
    void OnDeleted() override;

private:
    void DeleteEffect();

    Ref<SceneObject> AttachBone;
    std::weak_ptr<AppModelBase> ownerobject;
    AppEffectHandle CurrentEffId;
    Vector3 m_create_offset;
};
