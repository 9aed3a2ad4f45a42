/*
 * Places child rectangles in a row, a column or a grid. Both layouts take their children from
 * GetItems, work out sizes and starts along one axis, and hand each child to Place. As sources
 * they also report their own wanted size, so nested groups and fitters can measure them. Apply
 * handles one axis per call, and widths must come first because a grid may derive its rows from
 * its present width.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/scene/Fields.h"

REGISTER_TYPE(LineLayout);
REGISTER_TYPE(GridLayout);

void LayoutGroup::Describe(Fields<LayoutGroup>& fields) {
    fields.Add("padding", &LayoutGroup::padding);
    fields.Add("alignment", &LayoutGroup::alignment);
}

std::vector<Ref<RectTransform>> LayoutGroup::GetItems() const {
    std::vector<Ref<RectTransform>> items;
    for (const Ref<SceneObject> child : GetSceneObject()->GetChildren()) {
        const Ref<LayoutElement> element = child->GetComponent<LayoutElement>();
        const Ref<RectTransform> item = RectTransform::Of(child);
        if (item && child->IsActive() && !(element && element->ignored)) items.push_back(item);
    }
    return items;
}

float LayoutGroup::GetInnerSize(int axis) const {
    return (GetRectTransform()->GetRect().Size() - padding.Total())[axis];
}

float LayoutGroup::GetStart(int axis, float content_size) const {
    // Content that is too large leaves no spare room, so it begins at the padding whatever the
    // alignment. With 300 inside, 200 of content and a leading share of 0.5, it begins 50 past the
    // padding.
    const float spare = std::max(GetInnerSize(axis) - content_size, 0.0f);
    return (axis == 0 ? padding.left : padding.top) + spare * GetLeadingShare(alignment)[axis];
}

void LayoutGroup::Place(RectTransform& item, int axis, float start, float size) {
    constexpr Vector2 TOP_LEFT{0, 1};
    // The size is read before the anchors move. Once both anchors share a point, the size delta is
    // the size itself, so writing it back keeps the other axis as large as it was.
    Vector2 sizes = item.GetRect().Size();
    Vector2 position = item.GetAnchoredPosition();
    sizes[axis] = size;
    // Y grows upwards from the top edge, hence the minus signs: a start of 10, a size of 40 and a
    // pivot of 0.5 give -30.
    position[axis] = axis == 0 ? start + size * item.GetPivot().x : -start - size * (1 - item.GetPivot().y);
    item.SetAnchors(TOP_LEFT, TOP_LEFT);
    item.SetSizeDelta(sizes);
    item.SetAnchoredPosition(position);
}

void LineLayout::Describe(Fields<LineLayout>& fields) {
    fields.Inherit<LayoutGroup>();
    fields.Add("direction", &LineLayout::direction);
    fields.Add("spacing", &LineLayout::spacing);
    fields.Add("sets_width", &LineLayout::sets_width);
    fields.Add("sets_height", &LineLayout::sets_height);
    fields.Add("expands_width", &LineLayout::expands_width);
    fields.Add("expands_height", &LineLayout::expands_height);
}

LayoutSize LineLayout::MeasureItem(const RectTransform& item, int axis) const {
    const float own = item.GetRect().Size()[axis];
    // An item that keeps its size counts it as both minimum and preferred, so it is never
    // squeezed.
    LayoutSize size = SetsSize(axis) ? MeasureLayout(*item.GetSceneObject(), axis) : LayoutSize{own, own};
    if (axis == 0 ? expands_width : expands_height) size.flexible = std::max(size.flexible, 1.0f);
    return size;
}

LayoutSize LineLayout::GetLayoutSize(int axis) {
    const bool along = axis == ToInt(direction);
    // Sizes add up along the line, while across it the largest item decides.
    const auto join = [&](float total, float item) { return along ? total + item : std::max(total, item); };
    const std::vector<Ref<RectTransform>> items = GetItems();

    LayoutSize total;
    for (const Ref<RectTransform> item : items) {
        const LayoutSize size = MeasureItem(*item, axis);
        total = {join(total.min, size.min), join(total.preferred, size.preferred), join(total.flexible, size.flexible)};
    }
    // Three items have two gaps. Flexible gets none of this, being a weight and not a length.
    const float gaps = padding.Total()[axis] + (along && !items.empty() ? spacing * float(items.size() - 1) : 0);
    return {total.min + gaps, total.preferred + gaps, total.flexible};
}

void LineLayout::Apply(int axis) {
    if (axis != ToInt(direction)) {
        for (const Ref<RectTransform> item : GetItems()) {
            const LayoutSize wanted = MeasureItem(*item, axis);
            // With 100 inside and a wish of 20 to 60, the item gets 60, or all 100 if it is
            // flexible.
            const float room =
                Clamp(GetInnerSize(axis), wanted.min, wanted.flexible > 0 ? GetInnerSize(axis) : wanted.preferred);
            const float size = SetsSize(axis) ? room : wanted.preferred;
            Place(*item, axis, GetStart(axis, size), size);
        }
        return;
    }

    const LayoutSize total = GetLayoutSize(axis);
    const float available = GetRectTransform()->GetRect().Size()[axis];
    // Tells how far all items lie between minimum and preferred: totals of 100 and 200 in a room
    // of 150 give 0.5, so each item gets half of its own range.
    const float comfort = InverseLerp(total.min, total.preferred, available);
    // The surplus for one unit of flexible: 300 available, 200 preferred and a total of 2 give 50.
    const float bonus = total.flexible > 0 ? std::max(available - total.preferred, 0.0f) / total.flexible : 0;

    // Flexible items use up the spare room, so passing the whole size leaves none and the line
    // begins at the padding. Otherwise the padding is taken off, since GetInnerSize leaves it out
    // as well.
    float start = GetStart(axis, total.flexible > 0 ? available : total.preferred - padding.Total()[axis]);
    for (const Ref<RectTransform> item : GetItems()) {
        const LayoutSize wanted = MeasureItem(*item, axis);
        const float room = Lerp(wanted.min, wanted.preferred, comfort) + wanted.flexible * bonus;
        const float size = SetsSize(axis) ? room : wanted.preferred;
        // An item that keeps its size is aligned inside its room, and the next one starts after
        // the room, not after the item.
        Place(*item, axis, start + (room - size) * GetLeadingShare(alignment)[axis], size);
        start += room + spacing;
    }
}

void GridLayout::Describe(Fields<GridLayout>& fields) {
    fields.Inherit<LayoutGroup>();
    fields.Add("cell_size", &GridLayout::cell_size);
    fields.Add("spacing", &GridLayout::spacing);
    fields.Add("fills_columns_first", &GridLayout::fills_columns_first);
    fields.Add("constraint", &GridLayout::constraint);
    fields.Add("count", &GridLayout::count);
}

std::array<int, 2> GridLayout::GetShape(int items) const {
    // The axis whose number of cells is known first: 0 for columns, 1 for rows. The other number
    // follows from it.
    const int fixed = constraint == Constraint::Fit ? fills_columns_first : constraint == Constraint::Rows;

    // A hair's breadth, so that cells which fit exactly do.
    constexpr float SLACK = 0.001f;
    const float pitch = std::max((cell_size + spacing)[fixed], SLACK);
    // One spacing is added because the last cell has no gap after it: 320 inside with cells of 100
    // and gaps of 10 gives 330 / 110, which is 3.
    const float fitting = std::min((GetInnerSize(fixed) + spacing[fixed] + SLACK) / pitch, float(items));

    std::array<int, 2> shape{};
    // At least one, even for an empty grid or a count of 0, because the next line divides by it.
    shape[fixed] = std::max(constraint == Constraint::Fit ? int(fitting) : count, 1);
    // Rounds up: 7 items in 3 columns need 3 rows.
    shape[1 - fixed] = (items + shape[fixed] - 1) / shape[fixed];
    return shape;
}

float GridLayout::GetExtent(int axis, int cells) const {
    return cells > 0 ? (cell_size + spacing)[axis] * float(cells) - spacing[axis] : 0;
}

LayoutSize GridLayout::GetLayoutSize(int axis) {
    const float size = padding.Total()[axis] + GetExtent(axis, GetShape(int(GetItems().size()))[axis]);
    return {size, size};
}

void GridLayout::Apply(int axis) {
    const std::vector<Ref<RectTransform>> items = GetItems();
    const int total = int(items.size());
    const std::array<int, 2> shape = GetShape(total);
    // A constraint may ask for more cells than there are items; two items in five columns are
    // aligned as two cells.
    const float start = GetStart(axis, GetExtent(axis, std::min(shape[axis], total)));

    const int first_axis = fills_columns_first ? 1 : 0;
    for (int i = 0; i < total; ++i) {
        // The remainder runs along a line and the quotient counts the lines: with 3 columns filled
        // row by row, item 4 lands in column 1 of row 1.
        const int cell = axis == first_axis ? i % shape[first_axis] : i / shape[first_axis];
        Place(*items[i], axis, start + (cell_size + spacing)[axis] * float(cell), cell_size[axis]);
    }
}
