#pragma once

#include <vector>

#include "app/AppUIHelper.h"
#include "framework/object/vqScriptBase.h"

/// The root of the top-most popups. It keeps its object active exactly while one of them is.
class AppLayerControl : public vqScriptBase {
public:
    void Attach(Ref<SceneObject> obj, AppUIHelper::eRectTransformType rect_type);
    void Detach(Ref<SceneObject> obj);

    // Only the list changes. False for null.
    bool Regist(Ref<SceneObject> obj);
    bool UnRegist(Ref<SceneObject> obj);

    bool IsActiveChild() const;

    /// The root has no frames while it is inactive, so whoever activates a popup calls this.
    void UpdateVisible() { SetActive(IsActiveChild()); }

protected:
    void OnFrame() override { UpdateVisible(); }

private:
    std::vector<Ref<SceneObject>> m_regist_list;
};
