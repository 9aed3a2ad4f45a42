#include "battle/item/AppPickupIndicator.h"

#include "base/NotBuiltYet.h"
#include "engine/scene/SceneObject.h"

Ref<SceneObject> AppPickupIndicator::LoadBlueprint() {
    NotBuiltYet("battle HUD: the off-screen indicator of a pick-up");
    return nullptr;
}

void AppPickupIndicator::Take(Ref<SceneObject> icon, AppBattleItemType /*kind*/) {
    if (!icon) return;
    NotBuiltYet("battle HUD: the off-screen indicator of a pick-up");
    ::Destroy(icon);
}

void AppPickupIndicator::SetDisp(bool /*flag*/) {}

void AppPickupIndicator::SetDispNow(bool /*flag*/) {}

void AppPickupIndicator::Follow(Vector3 /*world*/) {}

void AppPickupIndicator::Destroy() {
    m_icon = nullptr;
}
