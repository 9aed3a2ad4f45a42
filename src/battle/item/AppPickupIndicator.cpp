/*
 * Wraps an icon's component so that an item can show, move and destroy it. Without an icon, or
 * with one lacking the component, m_icon is null and the other calls do nothing.
 */
#include "battle/item/AppPickupIndicator.h"

#include <string>

#include "battle/flow/hud/AppInvisibleObject.h"
#include "engine/scene/SceneObject.h"
#include "framework/object/vqResource.h"

Ref<SceneObject> AppPickupIndicator::LoadBlueprint() {
    return vqResource::Load<SceneObject>(std::string(AppItemInvisibleObjectComponent::BLUEPRINT), false);
}

void AppPickupIndicator::Take(Ref<SceneObject> icon, AppBattleItemType kind) {
    m_icon = icon ? icon->GetComponent<AppItemInvisibleObjectComponent>() : nullptr;
    if (m_icon) m_icon->SetItemType(static_cast<int>(kind));
}

void AppPickupIndicator::SetDisp(bool flag) {
    if (m_icon) m_icon->SetDisp(flag);
}

// Besides setting the flag, this calls Show or Hide directly, which SetDisp does not.
void AppPickupIndicator::SetDispNow(bool flag) {
    if (!m_icon) return;
    m_icon->SetDisp(flag);
    if (flag) {
        m_icon->Show();
    } else {
        m_icon->Hide();
    }
}

void AppPickupIndicator::Follow(Vector3 world) {
    if (m_icon) m_icon->Execution(world);
}

void AppPickupIndicator::Destroy() {
    // The `::` is needed because this method's own name hides the free function.
    if (m_icon) ::Destroy(m_icon->GetSceneObject());
    m_icon = nullptr;
}
