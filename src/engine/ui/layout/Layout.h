#pragma once

#include "engine/ui/UiComponent.h"

/// The room that something wants along one axis.
struct LayoutSize {
    float min = 0;
    float preferred = 0;
    float flexible = 0; ///< Its share of what is left over.
};

/// A component that knows how large its object would like to be. Heights may depend on the present width.
class LayoutSource {
public:
    virtual LayoutSize GetLayoutSize(int axis) = 0;

protected:
    ~LayoutSource() = default;
};

/// The most that any enabled source on the object wants, unless a LayoutElement says otherwise.
LayoutSize MeasureLayout(const SceneObject& object, int axis);

/// Overrides what its object wants; a negative value leaves it.
class LayoutElement : public UiComponent {
public:
    static void Describe(Fields<LayoutElement>& fields);

    Vector2 min{-1, -1};
    Vector2 preferred{-1, -1};
    Vector2 flexible{-1, -1};
    bool ignored = false; ///< The parent's group leaves it where it is.
};

/// A component that sizes or places rectangles. That happens at the end of the frame, unless it is forced.
class LayoutDriver : public UiComponent {
public:
    static void ApplyAll();

    /// Lays out the object and all that is active below it, now.
    static void ApplyTo(const SceneObject& root);

protected:
    virtual void Apply(int axis) = 0;

    /// On one object, its own size comes before the places of its children.
    virtual bool SizesItself() const { return false; }

private:
    static void ApplyInOrder(std::vector<Ref<LayoutDriver>> drivers);
};

/// Gives its object the size that it wants.
class SizeFitter : public LayoutDriver {
public:
    enum class Fit { None, Min, Preferred };

    static void Describe(Fields<SizeFitter>& fields);

    Fit horizontal = Fit::None;
    Fit vertical = Fit::None;

protected:
    void Apply(int axis) override;
    bool SizesItself() const override { return true; }
};
