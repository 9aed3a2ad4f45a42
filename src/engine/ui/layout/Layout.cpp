/*
 * Measures what objects want and runs the components that size or place them. MeasureLayout merges
 * the wishes of an object's sources and lets a LayoutElement override them; SizeFitter and the
 * groups build on it. ApplyAll and ApplyTo gather drivers, and ApplyInOrder sorts them by depth
 * and runs them one axis at a time, so that sizes are known before places are given.
 */
#include "engine/ui/layout/Layout.h"

#include <algorithm>

#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

REGISTER_TYPE(LayoutElement);
REGISTER_TYPE(SizeFitter);

namespace {

int GetDepth(Ref<SceneObject> object) {
    return object ? 1 + GetDepth(object->GetParent()) : 0;
}

} // namespace

LayoutSize MeasureLayout(const SceneObject& object, int axis) {
    LayoutSize size;
    for (const Ref<Component> component : object.GetAllComponents()) {
        auto* source = component->IsEnabled() ? dynamic_cast<LayoutSource*>(component.Get()) : nullptr;
        if (!source) continue;
        const LayoutSize wanted = source->GetLayoutSize(axis);
        // Each part is the largest on its own: wishes of 10 to 50 and 30 to 40 join to a minimum
        // of 30 and a preferred size of 50.
        size = {std::max(size.min, wanted.min), std::max(size.preferred, wanted.preferred),
                std::max(size.flexible, wanted.flexible)};
    }
    if (const auto element = object.GetComponent<LayoutElement>(); element && element->IsEnabled()) {
        if (element->min[axis] >= 0) size.min = element->min[axis];
        if (element->preferred[axis] >= 0) size.preferred = element->preferred[axis];
        if (element->flexible[axis] >= 0) size.flexible = element->flexible[axis];
    }
    // An overriding minimum may exceed the preferred size: 80 against 50 makes both 80.
    size.preferred = std::max(size.preferred, size.min);
    return size;
}

void LayoutElement::Describe(Fields<LayoutElement>& fields) {
    fields.Add("min", &LayoutElement::min);
    fields.Add("preferred", &LayoutElement::preferred);
    fields.Add("flexible", &LayoutElement::flexible);
    fields.Add("ignored", &LayoutElement::ignored);
}

void LayoutDriver::ApplyAll() {
    ApplyInOrder(ActiveComponents<LayoutDriver>());
}

void LayoutDriver::ApplyTo(const SceneObject& root) {
    std::vector<Ref<LayoutDriver>> drivers = root.GetComponentsInChildren<LayoutDriver>();
    std::erase_if(drivers, [](Ref<LayoutDriver> driver) { return !driver->IsEnabled(); });
    ApplyInOrder(std::move(drivers));
}

void LayoutDriver::ApplyInOrder(std::vector<Ref<LayoutDriver>> drivers) {
    std::ranges::stable_sort(drivers, {}, [](Ref<LayoutDriver> driver) {
        // Shallow objects come first. On one object false sorts before true, so the driver that
        // sizes itself precedes the group that places children.
        return std::pair(GetDepth(driver->GetSceneObject()), !driver->SizesItself());
    });

    // Widths first, since the height of a text depends on them. Within an axis, the groups above need the sizes that
    // objects give themselves, from the leaves up; then everything is placed from the root down.
    for (const int axis : {0, 1}) {
        for (size_t i = drivers.size(); i-- > 0;) {
            if (drivers[i]->SizesItself()) drivers[i]->Apply(axis);
        }
        // Fitters run again here, now that the drivers above them have been applied.
        for (const Ref<LayoutDriver> driver : drivers) driver->Apply(axis);
    }
}

void SizeFitter::Describe(Fields<SizeFitter>& fields) {
    fields.Add("horizontal", &SizeFitter::horizontal);
    fields.Add("vertical", &SizeFitter::vertical);
}

void SizeFitter::Apply(int axis) {
    const Fit fit = axis == 0 ? horizontal : vertical;
    if (fit == Fit::None) return;
    const LayoutSize size = MeasureLayout(*GetSceneObject(), axis);
    GetRectTransform()->SetSize(axis, fit == Fit::Min ? size.min : size.preferred);
}
