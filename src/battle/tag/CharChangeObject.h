#pragma once

#include <vector>

#include "battle/item/AppPickupIndicator.h"
#include "framework/object/vqScriptBase.h"

class MeshRenderer;

/// The tag-change spot's object: the times that its manager reads from the blueprint, the meshes that show and hide
/// together, and the off-screen indicator that points at the spot while the battle view does not show it.
class CharChangeObject : public vqScriptBase {
public:
    static void Describe(Fields<CharChangeObject>& fields);

    /// Shows or hides the meshes, and lets the indicator show or not.
    void SetDisp(bool flag);
    /// The indicator made from `icon`, styled as the tag-change kind.
    void SetIcon(Ref<SceneObject> icon);
    /// Whether the indicator may show; it follows at its next update.
    void SetIconDisp(bool flag);
    /// The same, and it shows or hides at once.
    void SetIconDispImd(bool flag);

    bool HasIcon() const { return m_item_invi_icon.IsPresent(); }
    const std::vector<Ref<MeshRenderer>>& GetMeshes() const { return m_skn_mesh; }

    float m_first_time_sec = 20;
    float m_disp_time_sec = 5;
    float m_interval_time_sec = 10;
    /// Filled at creation when the blueprint lists none.
    std::vector<Ref<MeshRenderer>> m_skn_mesh;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDeleted() override;

private:
    AppPickupIndicator m_item_invi_icon;
};
