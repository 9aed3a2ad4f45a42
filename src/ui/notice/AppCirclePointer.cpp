/*
 * Shows one shared ring, either at a position on a menu layer or as the child of a given object.
 * m_type records which of the two Show calls ran last, and Hide uses it to decide whether to take
 * the ring off its parent.
 */
#include "ui/notice/AppCirclePointer.h"

#include "app/hierarchy/AppHierarchy.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "ui/ToolkitBlueprint.h"

REGISTER_TYPE(AppCirclePointer);

void AppCirclePointer::Describe(Fields<AppCirclePointer>& fields) {
    fields.Add("ANIMATOR", &AppCirclePointer::ANIMATOR);
}

AppCirclePointer& AppCirclePointer::GetInstance() {
    if (!m_instance) m_instance = CreateFromBlueprint<AppCirclePointer>("Common/CirclePointer");
    return *m_instance;
}

void AppCirclePointer::Show(float pos_x, float pos_y, eAnimationType /*anim_type*/, eHierarchy hierarkey) {
    const Ref<RectTransform> rect = RectTransform::Of(GetSceneObject());
    if (!ANIMATOR || !rect) return;

    m_type = eType::Default;
    if (hierarkey == eHierarchy::Battle) {
        AppHierarchy::RegistTopMostMenuSafe(GetSceneObject(), AppUIHelper::eRectTransformType::StretchFill, true);
    } else {
        AppHierarchy::RegistMenu(GetSceneObject(), AppUIHelper::eRectTransformType::Center, true);
    }
    // Comes after the registering, which is handed a layout type for the same object and could
    // move it.
    rect->SetAnchoredPosition({pos_x, pos_y});
    SetActive(true);
}

void AppCirclePointer::Show(Ref<SceneObject> parent, eAnimationType /*anim_type*/) {
    const Ref<RectTransform> rect = RectTransform::Of(GetSceneObject());
    if (!ANIMATOR || !rect) return;

    m_type = eType::Attach;
    if (parent) vqSceneObject::AddChild(parent, GetSceneObject());
    rect->SetAnchoredPosition({});
    SetActive(true);
}

void AppCirclePointer::Hide() {
    // A ring on a menu layer is only switched off. An attached one also leaves its parent, so that
    // it is not destroyed along with it later.
    if (m_type == eType::Attach) vqSceneObject::RemoveParent(GetSceneObject());
    SetActive(false);
}
