/*
 * Builds a table from its data source and takes it down again. `Initialize` drops the old table,
 * brings the settings into a consistent state, measures the rows, and from their sizes lays out
 * the content before the first items are shown. The row sizes feed the column and row lines, which
 * place the items, and the content size, which decides whether the view scrolls. The steps depend
 * on one another in that order. `Clear` and a new `Initialize` share `DropItems`, so a table can
 * be rebuilt at will.
 */
#include <ranges>

#include "engine/scene/Fields.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "ui/table/AppTableViewLayout.h"

REGISTER_TYPE(AppTableViewLayout);

namespace {

/// The layout object only marks the corner from which the items are stacked.
constexpr float LAYOUT_THICKNESS = 10;

// With both anchors and the pivot on one corner, the size delta is the plain size, a position of
// zero lies on that corner, and the rect grows away from it.
void PinTo(RectTransform& rect, Vector2 corner) {
    rect.SetAnchors(corner, corner);
    rect.SetPivot(corner);
    rect.SetLocalScale(Vector3::ONE);
    rect.SetAnchoredPosition(Vector2::ZERO);
}

} // namespace

void AppTableViewLayout::Describe(Fields<AppTableViewLayout>& fields) {
    fields.Inherit<ScrollView>();
    fields.Add("MOVEMENT", &AppTableViewLayout::MOVEMENT);
    fields.Add("LAYOUT_TYPE", &AppTableViewLayout::LAYOUT_TYPE);
    fields.Add("STRETCH", &AppTableViewLayout::STRETCH);
    fields.Add("PADDING", &AppTableViewLayout::PADDING);
    fields.Add("SPACING", &AppTableViewLayout::SPACING);
    fields.Add("SPACING_GRID", &AppTableViewLayout::SPACING_GRID);
    fields.Add("CELL_SIZE", &AppTableViewLayout::CELL_SIZE);
    fields.Add("CONSTRAINT_COUNT", &AppTableViewLayout::CONSTRAINT_COUNT);
    fields.Add("SCALE", &AppTableViewLayout::SCALE);
    fields.Add("IN_RANGE_SCROLL_FIXED", &AppTableViewLayout::IN_RANGE_SCROLL_FIXED);
    fields.Add("MOVE_CENTER", &AppTableViewLayout::MOVE_CENTER);
    fields.Add("CENTER_POWER", &AppTableViewLayout::CENTER_POWER);
    fields.Add("CENTER_ADSORPTION_BOTH_END", &AppTableViewLayout::CENTER_ADSORPTION_BOTH_END);
    fields.Add("INFINITY", &AppTableViewLayout::WRAPS);
    fields.Add("ROUND_VALUE", &AppTableViewLayout::ROUND_VALUE);
    fields.Add("SPRING_TIME", &AppTableViewLayout::SPRING_TIME);
    fields.Add("CLIP_ALPHA", &AppTableViewLayout::CLIP_ALPHA);
    fields.Add("CLIP_ALPHA_VALUE", &AppTableViewLayout::CLIP_ALPHA_VALUE);
}

bool AppTableViewLayout::Initialize(AppTableViewLayoutDataInterface* data_interface, OnTouch on_touch) {
    if (!data_interface) return false;

    m_data_interface = WeakSource(*data_interface);
    DropItems();
    NormalizeSettings();

    // The list gets its full length before the rows are measured, since `InitTableItemSize` writes
    // into it and takes the last index from it. A negative count is treated as no rows.
    m_table_view_data.resize(static_cast<size_t>(std::max(data_interface->GetTableItemCount(this), 0)));
    bool is_measured = true;
    for (int i = 0; IsRow(i) && is_measured; ++i) is_measured = InitTableItemSize(i);
    if (!is_measured || m_table_view_data.empty()) {
        // `Clear` resets `m_is_initialized`, so the result is stored after it. An empty table
        // counts as measured and gives true, a failed row gives false; in both cases the data
        // source is let go.
        Clear(true);
        return m_is_initialized = is_measured;
    }

    // The layout takes its pivot from the content, the visible items need the lines from
    // `UpdateGeometry`, and the check for content that fits needs the content's size.
    CreateScrollObject();
    CreateLayoutObject();
    UpdateGeometry();
    UpdateVisibleItem();
    InitInRangeFixed();
    if (MOVE_CENTER) SetCenterPositionNowObject();
    if (CLIP_ALPHA) UpdateClipAlpha();

    m_is_touch = false;
    m_on_touch = std::move(on_touch);
    m_can_input = true;
    return m_is_initialized = true;
}

void AppTableViewLayout::Clear(bool) {
    m_is_initialized = false;
    if (content) content->SetSizeDelta(Vector2::ZERO);
    if (horizontal_bar) {
        horizontal_bar->Clear();
        horizontal = false;
    }
    if (vertical_bar) {
        vertical_bar->Clear();
        vertical = false;
    }

    // The items in view are destroyed, last first, before `DropItems` empties the list and while
    // the data source is still set. The list is swapped out first, so the loop doesn't run over a
    // member that may change.
    for (const ShownItem& shown : std::exchange(m_shown, {}) | std::views::reverse) DestroyItem(shown.com);
    DropItems();
    m_data_interface = {};
    m_on_touch = nullptr;
}

void AppTableViewLayout::OnDeleted() {
    // The items in view go with the tree, unannounced.
    m_shown.clear();
    Clear(true);
    ScrollView::OnDeleted();
}

/// Ends all that the last table had going. Only the parked items are announced.
void AppTableViewLayout::DropItems() {
    StopMovement();
    SetInActiveSpring();
    m_request.clear();
    m_stretch_item.clear();
    m_is_stretch_work = m_req_stretch_work = false;

    m_shown.clear();
    m_cache.Release();
    for (const stTableViewData& row : std::exchange(m_table_view_data, {})) {
        // An object that hangs directly below the view is outside the layout's tree and has to be
        // destroyed by itself; those below the layout go with it further down.
        if (row.com && row.com->GetSceneObject()->GetParent() == GetView()->GetSceneObject()) DestroyItem(row.com);
    }
    m_lines = {};

    if (const Ref<RectTransform> layout = std::exchange(m_layout_rect_transform, nullptr)) {
        layout->GetSceneObject()->SetActive(false);
        Destroy(layout->GetSceneObject());
    }
}

// The results are written over the blueprint's settings, and a later `Initialize` starts from
// them: padding cleared for a wrapping view stays cleared.
void AppTableViewLayout::NormalizeSettings() {
    SetMovement(true);
    (MOVEMENT == eMovement::Vertical ? horizontal_bar : vertical_bar) = nullptr;

    const bool is_grid = LAYOUT_TYPE == eLayout::Grid;
    // At least 1, because `GetLineOf` divides by the column count. A line gets 1, which makes a
    // vertical line a grid of one column.
    CONSTRAINT_COUNT = is_grid ? std::max(CONSTRAINT_COUNT, 1) : 1;
    m_spacing = is_grid ? SPACING_GRID : Vector2{SPACING, SPACING};
    STRETCH = STRETCH && !is_grid;
    // `STRETCH` has to be settled first: a line with both set stretches and doesn't wrap, and a
    // grid with both set loses both.
    WRAPS = WRAPS && !is_grid && !STRETCH;

    movement = WRAPS ? Movement::Unrestricted : Movement::Clamped;
    if (WRAPS) {
        horizontal_bar = vertical_bar = nullptr;
        PADDING = {};
        CENTER_ADSORPTION_BOTH_END = false;
    }
}

/// Measures a row on a parked object, so that one object does for all rows of its kind.
bool AppTableViewLayout::InitTableItemSize(int index) {
    const auto source = m_data_interface.Lock();
    if (!source) return false;
    // The name is stored before an object is looked for, because the name of the cache is made
    // from it.
    m_table_view_data[index] = {.resource_name = source->GetTableItemResourceName(index, this)};

    Item item = TakeParkedItem(index);
    if (!item) item = CreateItemObject(index);
    if (!item) return false;

    const bool is_grid = LAYOUT_TYPE == eLayout::Grid;
    // A grid ignores the object's own size. In a line, an object that the view has sized carries
    // the scale already: at a scale of 0.5, an item of 100 gives 50 for its first row, and scaling
    // it again would give 25 for the next.
    const Vector2 size = is_grid            ? Scale(CELL_SIZE, SCALE)
                         : item->m_is_sized ? item->GetSize()
                                            : Scale(item->GetSize(), SCALE);
    m_table_view_data[index].size = size;
    SizeItem(item, size);
    if (STRETCH) item->SetIndex(index, GetTableViewItemLength() - 1);
    ParkItem(item, index);
    return true;
}

void AppTableViewLayout::CreateScrollObject() {
    // Content from the blueprint or an earlier table is used again. Pinning it also puts it back
    // to the start.
    if (!content) content = GetView()->GetSceneObject()->CreateChild(SCROLL_OBJECT_NAME)->AddComponent<RectTransform>();

    const bool is_vertical = MOVEMENT == eMovement::Vertical;
    PinTo(*content, LAYOUT_TYPE == eLayout::Grid ? Vector2{0, 1} : is_vertical ? Vector2{0.5f, 1} : Vector2{0, 0.5f});
}

void AppTableViewLayout::CreateLayoutObject() {
    const Ref<SceneObject> layout = content->GetSceneObject()->CreateChild(LAYOUT_OBJECT_NAME);
    if (LAYOUT_TYPE == eLayout::Grid) {
        const Ref<GridLayout> grid = layout->AddComponent<GridLayout>();
        grid->cell_size = CELL_SIZE;
        grid->spacing = SPACING_GRID;
        grid->constraint = GridLayout::Constraint::Columns;
        grid->count = CONSTRAINT_COUNT;
    } else {
        const Ref<LineLayout> line = layout->AddComponent<LineLayout>();
        const bool is_vertical = MOVEMENT == eMovement::Vertical;
        line->direction = is_vertical ? LineLayout::Direction::Vertical : LineLayout::Direction::Horizontal;
        line->alignment = is_vertical ? Alignment::Top : Alignment::Left;
        line->spacing = SPACING;
    }

    m_layout_rect_transform = RectTransform::Of(layout);
    PinTo(*m_layout_rect_transform, content->GetPivot());
    // Across the scrolling axis the layout is as large as the first item, so there must be at
    // least one row; `Initialize` has returned by now if there is none.
    Vector2 size = GetItemSize(0);
    size[GetAxis()] = LAYOUT_THICKNESS;
    m_layout_rect_transform->SetSizeDelta(size);
}

int AppTableViewLayout::GetColumnCount() const {
    // A horizontal line is one row with a column for each item. Elsewhere the count is capped by
    // the items: two items in a grid of three columns give 2. With no rows it is 0, so `GetLineOf`
    // must not be called then.
    if (LAYOUT_TYPE == eLayout::Line && MOVEMENT == eMovement::Horizontal) return GetTableViewItemLength();
    return std::min(CONSTRAINT_COUNT, GetTableViewItemLength());
}

const AppTableViewLayout::Line& AppTableViewLayout::GetLineOf(int index, int axis) const {
    // With three columns, item 5 is in column 2 and row 1, both counted from 0.
    return m_lines[axis][axis == 0 ? index % GetColumnCount() : index / GetColumnCount()];
}

Vector2 AppTableViewLayout::GetItemSize(int index) const {
    const stTableViewData& row = m_table_view_data[index];
    if (!STRETCH) return row.size;
    // A stretching item changes size after it was measured, so its object is asked and not the
    // stored size.
    return row.com ? row.com->GetSize() : Vector2::ZERO;
}

/// In whole units: each term is cut before it is added.
Vector2 AppTableViewLayout::CalculationScrollSize() const {
    // Three items of 100.6 by 50.9 in two columns, with a spacing of 10.5 and no padding: the
    // first row is 10 + 100 + 100 = 210 wide, the second 110, and the height is 50 + 10 + 50 =
    // 110. The size is 210 by 110.
    const int columns = GetColumnCount();
    Vector2 size{0, PADDING.Total().y};
    for (int first = 0; IsRow(first); first += columns) {
        Vector2 row{PADDING.Total().x + std::trunc(m_spacing.x * float(columns - 1)), 0};
        for (int i = first; i < first + columns && IsRow(i); ++i) {
            row = {row.x + std::trunc(GetItemSize(i).x), std::max(row.y, std::trunc(GetItemSize(i).y))};
        }
        size = {std::max(size.x, row.x), size.y + row.y + (first > 0 ? std::trunc(m_spacing.y) : 0)};
    }
    return size;
}

/// A column is as wide as its item in the first row, and a row as high as its first item.
void AppTableViewLayout::UpdateGeometry() {
    m_lines = {};
    Vector2 start{PADDING.left, PADDING.top};
    // `start` runs along both axes. With a left padding of 10, a spacing of 5 and widths of 100
    // and 80, the columns start at 10 and 115. Unlike the content's size, these places keep their
    // fractions.
    const auto add_line = [&](int axis, int index) {
        m_lines[axis].push_back({start[axis], GetItemSize(index)[axis]});
        start[axis] += m_lines[axis].back().size + m_spacing[axis];
    };
    const int columns = GetColumnCount();
    for (int i = 0; i < columns; ++i) add_line(0, i);
    for (int i = 0; IsRow(i); i += columns) add_line(1, i);
    content->SetSizeDelta(CalculationScrollSize());
}

void AppTableViewLayout::InitInRangeFixed() {
    // Content of 300 in a view of 500 has a maximum offset of -200 and is held still, as is
    // content that fits exactly, at 0.
    SetMovement(!IN_RANGE_SCROLL_FIXED || GetMaxOffset() > 0);
}

void AppTableViewLayout::SetMovement(bool active) {
    // Both flags are written, so the axis across the movement is switched off whatever it was
    // before.
    horizontal = active && MOVEMENT == eMovement::Horizontal;
    vertical = active && MOVEMENT == eMovement::Vertical;
}
