#pragma once

#include <optional>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

class Canvas;
class Graphic;

/// What the objects above a graphic make of it, on the way down a canvas's tree.
struct UiContext {
    const Camera* camera = nullptr;
    float alpha = 1;
    bool takes_pointer = true;
    std::optional<Rect> clip; ///< On the screen.
};

/// The base of what stands on a UI object. Adding one gives the object a RectTransform.
class UiComponent : public Component {
public:
    Ref<RectTransform> GetRectTransform() const { return RectTransform::Of(GetSceneObject()); }

    /// The outermost canvas that it is on, or null.
    Ref<Canvas> GetCanvas() const;

    /// Changes the context for this object and all below it.
    virtual void Affect(UiContext& /*context*/) const {}

    virtual Graphic* AsGraphic() { return nullptr; }

protected:
    void OnAttached() override { GetSceneObject()->AddComponent<RectTransform>(); }
};

/// Fades all below it, or lets the pointer through it.
class CanvasGroup : public UiComponent {
public:
    static void Describe(Fields<CanvasGroup>& fields);

    void Affect(UiContext& context) const override;

    float alpha = 1;
    bool takes_pointer = true;
};

/// Cuts what is below it to its own rectangle, for drawing and for the pointer. A graphic can opt out.
class RectMask : public UiComponent {
public:
    void Affect(UiContext& context) const override;
};
