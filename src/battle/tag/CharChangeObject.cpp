/*
 * Switches the meshes of a tag-change spot together with its indicator. OnFrame keeps the
 * indicator aimed at a point Vector3::UP above the object, and OnDeleted destroys it along with
 * the object. SetDisp reaches both the meshes and the indicator, while the two icon methods leave
 * the meshes as they are.
 */
#include "battle/tag/CharChangeObject.h"

#include "battle/item/AppBattleItemType.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

REGISTER_TYPE(CharChangeObject);

void CharChangeObject::Describe(Fields<CharChangeObject>& fields) {
    fields.Add("m_first_time_sec", &CharChangeObject::m_first_time_sec);
    fields.Add("m_disp_time_sec", &CharChangeObject::m_disp_time_sec);
    fields.Add("m_interval_time_sec", &CharChangeObject::m_interval_time_sec);
    fields.Add("m_skn_mesh", &CharChangeObject::m_skn_mesh);
}

void CharChangeObject::OnCreate() {
    if (m_skn_mesh.empty()) m_skn_mesh = GetSceneObject()->GetComponentsInChildren<MeshRenderer>(true);
}

void CharChangeObject::OnFrame() {
    m_item_invi_icon.Follow(GetTransform()->GetPosition() + Vector3::UP);
}

void CharChangeObject::OnDeleted() {
    m_item_invi_icon.Destroy();
}

void CharChangeObject::SetIcon(Ref<SceneObject> icon) {
    m_item_invi_icon.Take(icon, AppBattleItemType::CharChange);
}

void CharChangeObject::SetDisp(bool flag) {
    for (const Ref<MeshRenderer>& mesh : m_skn_mesh) {
        // Tested one by one, since the list can come from the blueprint and an entry may be null.
        if (mesh) mesh->SetEnabled(flag);
    }
    SetIconDisp(flag);
}

void CharChangeObject::SetIconDisp(bool flag) {
    m_item_invi_icon.SetDisp(flag);
}

void CharChangeObject::SetIconDispImd(bool flag) {
    m_item_invi_icon.SetDispNow(flag);
}
