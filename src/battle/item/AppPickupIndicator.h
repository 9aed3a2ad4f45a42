#pragma once

#include "battle/item/AppBattleItemType.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

class AppItemInvisibleObjectComponent;
class SceneObject;

/// The off-screen indicator of a pick-up as its object drives it: it may show or not, follows the point above the
/// object, and goes with it. Every operation does nothing while there is no indicator.
class AppPickupIndicator {
public:
    /// The blueprint of which each indicator is a copy; not cloned.
    static Ref<SceneObject> LoadBlueprint();

    /// The indicator of the scene object `icon`, styled for `kind`.
    void Take(Ref<SceneObject> icon, AppBattleItemType kind);
    bool IsPresent() const { return m_icon != nullptr; }

    /// Whether it may show; it follows at its next update.
    void SetDisp(bool flag);
    /// The same, shown or hidden at once.
    void SetDispNow(bool flag);
    /// Shows it at the screen's edge towards `world` while that point is out of view and it may show.
    void Follow(Vector3 world);
    /// Destroys the indicator's object.
    void Destroy();

private:
    Ref<AppItemInvisibleObjectComponent> m_icon;
};
