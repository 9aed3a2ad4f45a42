/*
 * Lays items out in rows on one scrolled content object and keeps scene objects just for the cells
 * near the view. Initialize measures the items, which gives the rows, the content's size and the
 * items' places. After that, each frame compares the cells in view with the last set, parks the
 * objects that left in the shared cache and fetches or creates those that came. Inserting and
 * deleting run the same layout again. FORWARD lets one set of formulas serve x, which falls as the
 * list advances, and y, which rises. After a drag, the nearest item can glide to the centre.
 */
#include "ui/table/AppTableViewComponent.h"

#include <algorithm>

#include "engine/scene/Fields.h"
#include "framework/object/vqSceneObjectCache.h"
#include "ui/screen/AppSpringRectTransform.h"

REGISTER_TYPE(AppTableViewComponent);

namespace {

/// A squared distance per frame below which the content is at rest.
constexpr float REST_DISTANCE = 0.01f;

/// Which way the content moves, along each axis, as later items come into view.
constexpr Vector2 FORWARD{-1, 1};

} // namespace

void AppTableViewComponent::Describe(Fields<AppTableViewComponent>& fields) {
    fields.Inherit<ScrollView>();
    fields.Add("MOVEMENT", &AppTableViewComponent::MOVEMENT);
    fields.Add("COLUMN_COUNT", &AppTableViewComponent::COLUMN_COUNT);
    fields.Add("ITEM_RECT_TYPE", &AppTableViewComponent::ITEM_RECT_TYPE);
    fields.Add("RECT_SIZE", &AppTableViewComponent::RECT_SIZE);
    fields.Add("TOP_DIFFERENCE", &AppTableViewComponent::TOP_DIFFERENCE);
    fields.Add("DOWN_DIFFERENCE", &AppTableViewComponent::DOWN_DIFFERENCE);
    fields.Add("RIGHT_DIFFERENCE", &AppTableViewComponent::RIGHT_DIFFERENCE);
    fields.Add("LEFT_DIFFERENCE", &AppTableViewComponent::LEFT_DIFFERENCE);
    fields.Add("SPACING_SIZE", &AppTableViewComponent::SPACING_SIZE);
    fields.Add("ITEM_ST_POS_LEFT_CLIPAREA", &AppTableViewComponent::ITEM_ST_POS_LEFT_CLIPAREA);
    fields.Add("ITEM_ST_POS_TOP_CLIPAREA", &AppTableViewComponent::ITEM_ST_POS_TOP_CLIPAREA);
    fields.Add("IN_RANGE_SCROLL_FIXED", &AppTableViewComponent::IN_RANGE_SCROLL_FIXED);
    fields.Add("USE_CLICK_ON_CENTER", &AppTableViewComponent::USE_CLICK_ON_CENTER);
    fields.Add("CENTER_POWER", &AppTableViewComponent::CENTER_POWER);
    fields.Add("CENTER_ADSORPTION_BOTH_END", &AppTableViewComponent::CENTER_ADSORPTION_BOTH_END);
}

bool AppTableViewComponent::Initialize(stSetting setting) {
    SetEnabled(setting.target != nullptr);
    // The old source is still set here, so it hears of its objects going before it is let go.
    DeleteAllTableViewData(false);
    m_source = {};
    if (!setting.target) return false;

    m_source = WeakSource(*setting.target);
    horizontal = MOVEMENT == eMovement::Horizontal;
    vertical = !horizontal;
    (vertical ? horizontal_bar : vertical_bar) = nullptr;

    m_table_view_data.resize(static_cast<size_t>(std::max(setting.target->GetTableItemCount(this), 0)));
    if (m_table_view_data.empty()) {
        // Clear drops the initialized flag along with the content and the source, so the flag can
        // only be set after it.
        Clear(true);
        return m_is_initialized = true;
    }

    // All sizes have to be known before the layout: a row is as high as its tallest item, and the
    // content's size depends on every row.
    for (int i = 0; IsItem(i); ++i) InitItemSize(i, *setting.target);
    InitTableArea();
    UpdateDrawAreaObject();
    InitInRangeFixed();
    m_before_scroll_pos = content->GetAnchoredPosition();
    m_is_check_center = false;
    return m_is_initialized = true;
}

void AppTableViewComponent::Clear(bool is_cache_clear) {
    m_is_initialized = false;
    if (horizontal_bar) horizontal_bar->Show(0, 0, 1);
    if (vertical_bar) vertical_bar->Show(1, 0, 1);
    if (content) Destroy(std::exchange(content, nullptr)->GetSceneObject());
    DeleteAllTableViewData(is_cache_clear);
    m_source = {};
}

void AppTableViewComponent::OnDeleted() {
    // The items go with the tree, unannounced.
    m_table_view_data.clear();
    // With the item data already emptied, this reaches neither the source nor the cache; it takes
    // down the content and resets the state.
    Clear(true);
    ScrollView::OnDeleted();
}

void AppTableViewComponent::OnAfterFrame() {
    ScrollView::OnAfterFrame();
    if (!m_is_initialized || !content) return;
    UpdateDrawAreaObject();
    UpdateCheckCenterMove();
}

// Geometry

int AppTableViewComponent::GetColumnCount() const {
    const int count = static_cast<int>(m_table_view_data.size());
    // With fewer items than columns the count shrinks to the items: 10 columns and 3 items give 3.
    // It is 0 for an empty table, so callers check for an item before they divide by it.
    return COLUMN_COUNT < 1 ? count : std::min(COLUMN_COUNT, count);
}

// The item's scale widens its cell only under BlueprintSize. Under AppointSize the cell stays
// RECT_SIZE, though AddObject still scales the object.
Vector2 AppTableViewComponent::GetCellSize(int index) const {
    const stTableViewData& item = m_table_view_data[index];
    return ITEM_RECT_TYPE == eItemRectType::AppointSize ? RECT_SIZE : Scale(item.size, item.scale);
}

void AppTableViewComponent::InitItemSize(int index, AppTableViewDataInterface& source) {
    m_table_view_data[index].size =
        ITEM_RECT_TYPE == eItemRectType::AppointSize ? RECT_SIZE : source.GetTableItemSize(index, this);
    m_table_view_data[index].scale = source.GetTableItemScale(index, this);
}

// Centres are measured from the first item's near edge, or from its centre if the axis doesn't
// start at the edge. Sizes 100 and 50 with a spacing of 10 give centres 50 and 135 in the first
// case, 0 and 85 in the second.
std::vector<AppTableViewComponent::Span> AppTableViewComponent::LineUp(int axis,
                                                                       const std::vector<float>& sizes) const {
    std::vector<Span> spans;
    float edge = StartsAtEdge(axis) || sizes.empty() ? 0 : -sizes.front() / 2;
    for (const float size : sizes) {
        spans.push_back({edge + size / 2, size});
        edge += size + SPACING_SIZE[axis];
    }
    return spans;
}

std::vector<AppTableViewComponent::Span> AppTableViewComponent::GetItemsOfRow(int row) const {
    const int first = row * GetColumnCount();
    std::vector<float> widths;
    // The last row may be short, so its spans can be fewer than the columns.
    for (int i = first; i < first + GetColumnCount() && IsItem(i); ++i) widths.push_back(GetCellSize(i).x);
    return LineUp(0, widths);
}

void AppTableViewComponent::InitTableArea() {
    std::vector<float> heights;
    for (int i = 0; IsItem(i); ++i) {
        if (i % GetColumnCount() == 0) heights.push_back(0);
        heights.back() = std::max(heights.back(), GetCellSize(i).y);
    }
    m_rows = LineUp(1, heights);

    const Vector2 size = CalculationScrollSize();
    // Content of unchanged size is kept together with its scroll position; CreateScrollObject
    // would set it back to zero.
    if (!m_is_initialized || !content || content->GetRect().Size() != size) CreateScrollObject(size);
    InitTableItemsPosition();
}

/// In whole units.
Vector2 AppTableViewComponent::CalculationScrollSize() const {
    const auto columns = float(GetColumnCount());
    const auto rows = float(m_rows.size());
    const Vector2 frame{float(LEFT_DIFFERENCE + RIGHT_DIFFERENCE),
                        float(TOP_DIFFERENCE + DOWN_DIFFERENCE) + (rows - 1) * std::trunc(SPACING_SIZE.y)};
    // Here the product is truncated, below each cell on its own: 3 columns of 33.5 make 100 here
    // but 99 there.
    if (ITEM_RECT_TYPE == eItemRectType::AppointSize) {
        return frame + Vector2{(columns - 1) * std::trunc(SPACING_SIZE.x) + std::trunc(columns * RECT_SIZE.x),
                               std::trunc(rows * RECT_SIZE.y)};
    }

    Vector2 cells;
    for (int row = 0; row < std::ssize(m_rows); ++row) {
        // A short row is charged the gaps of a full one as well.
        float width = std::trunc(SPACING_SIZE.x * (columns - 1));
        for (const Span& item : GetItemsOfRow(row)) width += std::trunc(item.size);
        cells = {std::max(cells.x, width), cells.y + std::trunc(m_rows[row].size)};
    }
    return frame + cells;
}

void AppTableViewComponent::CreateScrollObject(Vector2 size) {
    if (!content) content = GetView()->GetSceneObject()->CreateChild(SCROLL_OBJECT_NAME)->AddComponent<RectTransform>();

    // Anchor and pivot share this point, so an anchored position of zero puts the content's edge
    // on the view's edge, or centre on centre. GetRange counts on that.
    const Vector2 corner{ITEM_ST_POS_LEFT_CLIPAREA ? 0 : 0.5f, ITEM_ST_POS_TOP_CLIPAREA ? 1 : 0.5f};
    content->SetLocalScale(Vector3::ONE);
    content->SetAnchors(corner, corner);
    content->SetPivot(corner);
    content->SetAnchoredPosition(Vector2::ZERO);
    content->SetSizeDelta(size);
}

// Items are anchored at the content's centre, so a grid that starts at the edge first steps back
// by half the content: 400 wide with a left margin of 10 starts at -190, and a cell centred at 50
// lands at -140. Row centres count downwards while y grows upwards, hence the minus. Objects
// already shown move at once; the others get their place in AddObject.
void AppTableViewComponent::InitTableItemsPosition() {
    const Vector2 half = content->GetRect().Size() / 2;
    const Vector2 start{float(LEFT_DIFFERENCE) - (StartsAtEdge(0) ? half.x : 0),
                        (StartsAtEdge(1) ? half.y : 0) - float(TOP_DIFFERENCE)};

    auto item = m_table_view_data.begin();
    for (int row = 0; row < std::ssize(m_rows); ++row) {
        for (const Span& cell : GetItemsOfRow(row)) {
            item->local_position = start + Vector2{cell.center, -m_rows[row].center};
            if (item->instance) RectTransform::Of(item->instance)->SetAnchoredPosition(item->local_position);
            ++item;
        }
    }
}

// Works from MOVEMENT rather than from the current flags, so an axis that was switched off while
// the content fitted comes back once an insertion makes it overflow.
void AppTableViewComponent::InitInRangeFixed() {
    if (!IN_RANGE_SCROLL_FIXED) return;
    horizontal = MOVEMENT == eMovement::Horizontal && IsWithinRangeWidth();
    vertical = MOVEMENT == eMovement::Vertical && IsWithinRangeHeight();
}

float AppTableViewComponent::GetTotalXDistanceItemCenter(int index) const {
    return IsItem(index) ? GetItemsOfRow(index / GetColumnCount())[index % GetColumnCount()].center : 0;
}

float AppTableViewComponent::GetTotalYDistanceItemCenter(int index) const {
    return IsItem(index) ? m_rows[index / GetColumnCount()].center : 0;
}

// The cells in view

/// The first of the spans in view, and the one after the last.
std::pair<int, int> AppTableViewComponent::FindInView(int axis, const std::vector<Span>& spans) const {
    // `from` is where the view begins, in the measure of the spans. With the start at the edge, no
    // margin, a view of 300 and five touching spans of 100, a position of x = -150 gives 150: one
    // span ends before it and four end before 450, so the result is 1 to 5, that is, spans 1 to 4.
    const float length = GetView()->GetRect().Size()[axis];
    const auto margin = float(axis == 0 ? LEFT_DIFFERENCE : TOP_DIFFERENCE);
    const float from =
        content->GetAnchoredPosition()[axis] * FORWARD[axis] - margin - (StartsAtEdge(axis) ? 0 : length / 2);
    // The view lies wholly before the content. The added 1 below would otherwise still report the
    // first span.
    if (from + margin + length < 0 && StartsAtEdge(axis)) return {};

    const auto count_ending_before = [&](float place) {
        return static_cast<int>(
            std::ranges::count_if(spans, [&](const Span& span) { return span.center + span.size / 2 < place; }));
    };
    return {count_ending_before(from),
            std::min(count_ending_before(from + length) + 1, static_cast<int>(spans.size()))};
}

void AppTableViewComponent::UpdateDrawAreaObject() {
    std::vector<int> area;
    const auto [first_row, end_row] = FindInView(1, m_rows);
    for (int row = first_row; row < end_row; ++row) {
        const auto [first, end] = FindInView(0, GetItemsOfRow(row));
        // Rows and columns both rise, so the list comes out sorted, as the binary search below
        // requires.
        for (int column = first; column < end; ++column) area.push_back(row * GetColumnCount() + column);
    }
    if (area == m_draw_area) return;
    m_draw_area = area;

    // Those that leave go first, so that those that come can have their objects.
    for (int i = 0; IsItem(i); ++i) {
        if (!std::ranges::binary_search(area, i)) DeleteObject(i);
    }
    for (const int index : area) AddObject(index);
}

void AppTableViewComponent::AddObject(int index) {
    const auto source = m_source.Lock();
    if (!source || !IsItem(index) || m_table_view_data[index].instance) return;

    const int cache_type = source->GetTableItemCacheType(index, this);
    std::string cache_name = source->GetTableItemCacheName(index, this);
    if (cache_name.empty()) cache_name = DEF_CACHE_NAME;

    Ref<SceneObject> object = vqSceneObjectCache::GetSceneObject(cache_type, cache_name);
    if (object) {
        // A parked object still shows its former item and has to be refilled; a new one comes
        // filled.
        source->InitTableItemCacheObject(index, object, this);
    } else {
        object = source->GetTableItemObject(index, this);
    }
    const Ref<RectTransform> rect = RectTransform::Of(object);
    // The source's calls may have changed the table, so the index is checked again, and the
    // reference below is taken only now because a resized vector would leave an earlier one
    // dangling.
    if (!rect || !IsItem(index)) return Destroy(object);

    stTableViewData& item = m_table_view_data[index];
    item.instance = object;
    item.cache_type = cache_type;
    item.cache_name = std::move(cache_name);
    rect->SetParent(content, false);
    rect->SetLocalScale({item.scale.x, item.scale.y, 1});
    rect->SetAnchoredPosition(item.local_position);
    object->SetActive(true);
}

void AppTableViewComponent::DeleteObject(int index) {
    if (!IsItem(index) || !m_table_view_data[index].instance) return;

    // The data is copied and the entry emptied before the source is told, so a call back into the
    // table finds no object here and can't disturb what is being parked.
    const stTableViewData item = m_table_view_data[index];
    m_table_view_data[index].instance = nullptr;
    if (const auto source = m_source.Lock()) source->OnDeleteTableItemObject(index, item.instance, this);
    item.instance->SetActive(false);
    // Out of the content, the parked object survives when Clear destroys the content.
    item.instance->SetParent(GetSceneObject(), false);
    if (vqSceneObjectCache::Regist(item.cache_type, item.cache_name, item.instance) == vqSceneObjectCache::NO_HANDLE)
        Destroy(item.instance);
}

// Unlike DeleteObject, this destroys the shown objects instead of parking them. The table is
// swapped out first, so the source already sees it empty during its calls. With `is_cache_clear`,
// whatever is parked under each item's key is fetched and destroyed until nothing is left.
void AppTableViewComponent::DeleteAllTableViewData(bool is_cache_clear) {
    m_rows.clear();
    m_draw_area.clear();
    const auto source = m_source.Lock();
    for (int index = 0; const stTableViewData& item : std::exchange(m_table_view_data, {})) {
        if (item.instance && source) source->OnDeleteTableItemObject(index, item.instance, this);
        Destroy(item.instance);
        while (const auto parked =
                   is_cache_clear ? vqSceneObjectCache::GetSceneObject(item.cache_type, item.cache_name) : nullptr)
            Destroy(parked);
        ++index;
    }
}

// Changing items

bool AppTableViewComponent::DeleteItem(int index) {
    if (!m_is_initialized || !IsItem(index)) return false;
    if (m_table_view_data.size() == 1) {
        DeleteAllTableViewData(false);
        return true;
    }

    Vector2 move;
    // Has to be asked while the old rows still stand. The object goes before the entry is erased,
    // so that the source hears the item's old index.
    const int centered = GetNearCenterObjectIndex(move);
    DeleteObject(index);
    m_table_view_data.erase(m_table_view_data.begin() + index);
    // If the centred item was the last and is gone, the one before it takes over: with 5 items and
    // 4 centred, index 4 no longer exists after the deletion and 3 is used.
    OnItemsChanged(IsItem(centered) ? centered : centered - 1);
    return true;
}

// An index equal to the item count appends. The source is asked for the size and scale at `index`
// straight away, so its own data must already contain the new item.
bool AppTableViewComponent::InsertItem(int index) {
    const auto source = m_source.Lock();
    if (!source || index < 0 || index > std::ssize(m_table_view_data)) return false;

    Vector2 move;
    // A table without rows answers -1; the item being inserted then becomes the one to centre.
    const int centered = std::max(GetNearCenterObjectIndex(move), 0);
    m_table_view_data.emplace(m_table_view_data.begin() + index);
    InitItemSize(index, *source);
    OnItemsChanged(centered);
    return true;
}

void AppTableViewComponent::OnItemsChanged(int index_to_center) {
    InitTableArea();
    if (USE_CLICK_ON_CENTER) MoveToCenterIndex(index_to_center);
    // The same indices may now stand for other items, so the remembered set is dropped to keep
    // UpdateDrawAreaObject from stopping early.
    m_draw_area.clear();
    UpdateDrawAreaObject();
    InitInRangeFixed();
}

// Centring

float AppTableViewComponent::GetOverflow(int axis) const {
    return content ? (content->GetRect().Size() - GetView()->GetRect().Size())[axis] : 0;
}

// `start` can be the larger number. Content of 500 in a view of 300 runs from 0 to -200 in x if it
// starts at the edge, and from 100 to -100 if it is centred.
AppTableViewComponent::Range AppTableViewComponent::GetRange(int axis) const {
    const float travel = GetOverflow(axis) * FORWARD[axis];
    return StartsAtEdge(axis) ? Range{0, travel} : Range{-travel / 2, travel / 2};
}

bool AppTableViewComponent::CanMoveScroll(int axis, float position) const {
    eCenterPosType side{};
    return GetOverflow(axis) > 0 && CanMoveCenterScroll(axis, position, side);
}

// `gone` is the way travelled from the start, positive on both axes. In a range from 0 to -200, a
// position of 20 gives -20 and MinArea, -250 gives 250 and MaxArea; both ends still count as
// inside. `type` stays untouched if there is no content or it is smaller than the view.
bool AppTableViewComponent::CanMoveCenterScroll(int axis, float position, eCenterPosType& type) const {
    if (!content || GetOverflow(axis) < 0) return false;

    const float gone = (position - GetRange(axis).start) * FORWARD[axis];
    type = gone < 0                   ? eCenterPosType::MinArea
           : gone > GetOverflow(axis) ? eCenterPosType::MaxArea
                                      : eCenterPosType::CenterArea;
    return type == eCenterPosType::CenterArea;
}

/// The content's position, counted to the view's centre rather than to its corner.
Vector2 AppTableViewComponent::GetCenterPosition() const {
    if (!content) return Vector2::ZERO;
    Vector2 position = content->GetAnchoredPosition();
    for (const int axis : {0, 1}) {
        // A view of 300 at x = -150 gives -300: the point 300 into the content lies at the view's
        // centre.
        if (StartsAtEdge(axis)) position[axis] += GetView()->GetRect().Size()[axis] / 2 * FORWARD[axis];
    }
    return position;
}

int AppTableViewComponent::GetNearCenterObjectIndex(Vector2& move) const {
    if (!content || m_rows.empty()) return -1;

    // Of equally near ones, the later.
    const auto find_nearest = [&](int axis, const std::vector<Span>& spans) {
        // Signed, so it can be added to the content's position directly. From a centre position of
        // -300, items centred at 250 and 350 are 50 and -50 away; the later one wins and `move` is
        // -50.
        const auto way_to = [&](int i) { return spans[i].center * FORWARD[axis] - GetCenterPosition()[axis]; };
        int nearest = 0;
        for (int i = 1; i < std::ssize(spans); ++i) {
            if (std::abs(way_to(i)) <= std::abs(way_to(nearest))) nearest = i;
        }
        move[axis] = way_to(nearest);
        return nearest;
    };
    // The row is settled first, since items of different widths put the columns of each row
    // elsewhere.
    const int row = find_nearest(1, m_rows);
    return row * GetColumnCount() + find_nearest(0, GetItemsOfRow(row));
}

bool AppTableViewComponent::MoveToCenterIndex(int index) {
    if (!m_is_initialized || !content || !IsItem(index)) return false;
    StopMovement();

    Vector2 position{0, content->GetAnchoredPosition().y};
    for (const int axis : {0, 1}) {
        if (GetOverflow(axis) < 0 || !(axis == 0 ? horizontal : vertical)) continue;

        const Range range = GetRange(axis);
        // The middle of the range is where the content's centre meets the view's, and item places
        // count from the content's centre. With a range from 0 to -200, an item at -50 needs -100
        // + 50 = -50.
        position[axis] = (range.start + range.end) / 2 - m_table_view_data[index].local_position[axis];
        if (eCenterPosType side{}; !CanMoveCenterScroll(axis, position[axis], side))
            position[axis] = side == eCenterPosType::MinArea ? 0 : range.end;
    }
    content->SetAnchoredPosition(position);
    return true;
}

void AppTableViewComponent::OnBeginDrag(PointerEvent& event) {
    ScrollView::OnBeginDrag(event);
    if (!USE_CLICK_ON_CENTER || !content) return;

    // A new drag calls off both a pending centring and a glide under way, which would otherwise
    // pull against the pointer.
    m_is_check_center = false;
    if (const auto spring = content->GetSceneObject()->GetComponent<AppSpringRectTransform>())
        spring->SetEnabled(false);
}

void AppTableViewComponent::OnEndDrag(PointerEvent& event) {
    ScrollView::OnEndDrag(event);
    // This only arms the check; the glide waits in UpdateCheckCenterMove until the content has
    // come to rest.
    if (USE_CLICK_ON_CENTER && content) m_is_check_center = true;
}

void AppTableViewComponent::UpdateCheckCenterMove() {
    if (!m_is_check_center || !content || !(horizontal || vertical)) return;

    const int axis = GetAxis();
    const Vector2 position = content->GetAnchoredPosition();
    eCenterPosType side = eCenterPosType::CenterArea;
    // Outside its range the content isn't judged yet; the check stays armed for the next frame.
    if (!CanMoveCenterScroll(axis, position[axis], side)) return;
    // Each pass stores the position for the next one. The limit is squared: a step of 0.2 gives
    // 0.04 and counts as moving, one of 0.05 gives 0.0025 and counts as rest.
    if ((position - std::exchange(m_before_scroll_pos, position)).LengthSquared() >= REST_DISTANCE) return;
    m_is_check_center = false;

    Vector2 move;
    GetNearCenterObjectIndex(move);
    Vector2 target = position + move;
    if (!CanMoveScroll(axis, target[axis])) {
        // The first or last items may be unable to reach the centre. The content then glides to
        // that end of its range, or stays where it is without CENTER_ADSORPTION_BOTH_END. This
        // call also finds out which end it is.
        if (!CENTER_ADSORPTION_BOTH_END || CanMoveCenterScroll(axis, target[axis], side)) return;
        target[axis] = side == eCenterPosType::MinArea ? GetRange(axis).start : GetRange(axis).end;
    }
    using enum AppSpringRectTransform::eType;
    AppSpringRectTransform::Begin(content->GetSceneObject(), target, CENTER_POWER, axis == 0 ? X : Y);
}
