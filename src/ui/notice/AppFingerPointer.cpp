/*
 * Shows one shared hand, at a world position or on a given object, and plays the clip for the
 * wanted gesture. Both Show calls switch the object on, place it, and only then start the clip;
 * m_type tells Hide whether there is a parent to leave. Without a clip player the hand still
 * appears, but no clip is played.
 */
#include "ui/notice/AppFingerPointer.h"

#include "app/hierarchy/AppHierarchy.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "ui/ToolkitBlueprint.h"

REGISTER_TYPE(AppFingerPointer);

void AppFingerPointer::Describe(Fields<AppFingerPointer>& fields) {
    fields.Add("ANIMATION", &AppFingerPointer::ANIMATION);
}

AppFingerPointer& AppFingerPointer::GetInstance() {
    if (!m_instance) m_instance = CreateFromBlueprint<AppFingerPointer>("Common/ThumbPointer");
    return *m_instance;
}

void AppFingerPointer::Show(float pos_x, float pos_y, eAnimationType anim_type, eHierarchy hierarkey) {
    const Ref<RectTransform> rect = RectTransform::Of(GetSceneObject());
    if (!rect) return;

    m_type = eType::Default;
    SetActive(true);
    const auto regist =
        hierarkey == eHierarchy::Battle ? AppHierarchy::RegistTopMostMenuSafe : AppHierarchy::RegistMenu;
    // The layer comes first, since a world position set before a change of parent or layout may
    // not survive it.
    regist(GetSceneObject(), AppUIHelper::eRectTransformType::Center, true);
    SetWorldPosition({pos_x, pos_y, 0});
    if (ANIMATION) ANIMATION->Play(GetPlayAnimName(anim_type));
}

void AppFingerPointer::Show(Ref<SceneObject> parent, eAnimationType anim_type) {
    const Ref<RectTransform> rect = RectTransform::Of(GetSceneObject());
    if (!rect) return;

    m_type = eType::Attach;
    SetActive(true);
    vqSceneObject::AddChild(parent, GetSceneObject());
    // The position is relative to the parent's anchor, so the parent must be set before.
    rect->SetAnchoredPosition({});
    if (ANIMATION) ANIMATION->Play(GetPlayAnimName(anim_type));
}

void AppFingerPointer::Hide() {
    if (m_type == eType::Attach) vqSceneObject::RemoveParent(GetSceneObject());
    SetActive(false);
}

std::string_view AppFingerPointer::GetPlayAnimName(eAnimationType type) {
    switch (type) {
        case eAnimationType::Tap: return "TutorialTapAnimation";
        case eAnimationType::LongPress: return "TutorialLongTapAnimation";
        case eAnimationType::Flick: return "TutorialFlickAnimation";
        case eAnimationType::Swipe: return "TutorialSwipeAnimation";
        case eAnimationType::MultiTap: return "TutorialMultiTapAnimation";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new gesture is left out.
    return {};
}
