/*
 * Keeps the list of popups and shows their root only while one of them is active. Attach and
 * Detach change the list first, then the hierarchy, then the visibility; a null object stops both
 * before the hierarchy is touched.
 */
#include "ui/screen/AppLayerControl.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

void AppLayerControl::Attach(Ref<SceneObject> obj, AppUIHelper::eRectTransformType rect_type) {
    if (!Regist(obj)) return;
    AppUIHelper::AttachSceneObject(GetSceneObject(), obj);
    AppUIHelper::SetRectTransformParam(RectTransform::Of(obj), rect_type);
    UpdateVisible();
}

void AppLayerControl::Detach(Ref<SceneObject> obj) {
    if (!UnRegist(obj)) return;
    obj->SetParent(nullptr, false);
    UpdateVisible();
}

bool AppLayerControl::Regist(Ref<SceneObject> obj) {
    // Unregistering first keeps an object from being listed twice; one that is known moves to the
    // end.
    if (!UnRegist(obj)) return false;
    m_regist_list.push_back(obj);
    return true;
}

bool AppLayerControl::UnRegist(Ref<SceneObject> obj) {
    std::erase_if(m_regist_list, [&](Ref<SceneObject> each) { return !each || each == obj; });
    return obj != nullptr;
}

bool AppLayerControl::IsActiveChild() const {
    return std::ranges::any_of(m_regist_list, [](Ref<SceneObject> each) { return each && each->IsActive(); });
}
