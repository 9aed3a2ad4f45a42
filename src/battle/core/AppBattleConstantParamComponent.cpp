/*
 * Finds the battle constants on a fresh scene copy of their asset.
 */
#include "battle/core/AppBattleConstantParamComponent.h"

#include "engine/scene/Fields.h"
#include "framework/object/vqResource.h"

REGISTER_TYPE(AppBattleConstantParamComponent);

Ref<AppBattleConstantParamComponent> AppBattleConstantParamComponent::LoadClone() {
    const Ref<SceneObject> clone = vqResource::Load<SceneObject>(std::string(BATTLE_CONSTANT_PARAM_PATH), true);
    if (!clone) return nullptr;
    const Ref<AppBattleConstantParamComponent> component =
        vqSceneObject::GetComponent<AppBattleConstantParamComponent>(clone);
    // Nobody receives a handle to the copy when the component is missing, so it has to be
    // destroyed here.
    if (!component) Destroy(clone);
    return component;
}
