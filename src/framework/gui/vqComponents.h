#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/object/vqScriptBase.h"

namespace vqGui {

/// Stands at the root of a UI object that is registered on a canvas.
class vqRootComponent : public vqScriptBase {
public:
    /// The object is leaving its canvas.
    virtual void Release() {}
};

class vqObjectComponent : public vqScriptBase {};

/// One of the engine's graphics, with the framework's ways to its position.
template <class EngineGraphic>
class vqPlacedGraphic : public EngineGraphic {
public:
    Ref<RectTransform> GetTransform() const { return this->GetRectTransform(); }
    Vector3 GetLocalPosition() const { return vqSceneObject::GetLocalPosition(GetTransform()); }
    void SetLocalPosition(Vector3 position) { vqSceneObject::SetLocalPosition(GetTransform(), position); }
};

class vqImageComponent : public vqPlacedGraphic<Image> {};
class vqTextComponent : public vqPlacedGraphic<Text> {};

} // namespace vqGui
