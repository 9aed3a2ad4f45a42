/*
 * Gives the rows in view their objects and reuses these as the content scrolls. UpdateVisibleItem
 * asks FindItemsInView what should be seen, keeps the objects of rows that stay, and uses HideItem
 * and ShowItem for the rest. Objects that leave are parked, in the row itself when STRETCH is set
 * and otherwise in m_cache, and TakeParkedItem looks there before CreateItemObject asks the data
 * source for a new one. The data source is called along the way and may change the table, so row
 * indices are checked again after such calls.
 */
#include <algorithm>
#include <ranges>

#include "engine/ui/layout/Layout.h"
#include "ui/table/AppTableViewLayout.h"

namespace {

/// A wrapping view of tiny items would repeat them without end.
constexpr size_t MAX_REPEATED_ITEMS = 1000;

} // namespace

/// What touches the view's edge counts as in view. `first_start` gets where the first line in view begins.
std::vector<AppTableViewLayout::ShownItem> AppTableViewLayout::FindItemsInView(float& first_start) const {
    const int axis = GetAxis();
    const int per_line = axis == 0 ? 1 : GetColumnCount();
    std::vector<ShownItem> items;
    const auto add = [&](int index, float shift) {
        Vector2 center{GetLineOf(index, 0).Center(), GetLineOf(index, 1).Center()};
        center[axis] += shift;
        if (items.empty()) first_start = GetLineOf(index, axis).start + shift;
        items.push_back({index, center});
    };

    if (!IsRealtimeViewItem()) {
        for (int i = 0; IsRow(i); ++i) add(i, 0);
        return items;
    }

    const float from = GetOffset();
    const float to = from + GetViewLength();
    const float period = content->GetSizeDelta()[axis] + m_spacing[axis];
    const bool repeats = WRAPS && period > 0 && !m_table_view_data.empty();
    const std::vector<Line>& lines = m_lines[axis];

    // The start of the round that holds the view's leading edge: with a period of 1010 and from at
    // -50, shift is -1010, so a row at 980 appears at -30.
    float shift = repeats ? std::floor(from / period) * period : 0;
    do {
        // This binary search needs the lines in ascending order; it finds the first one that ends
        // at or after the view's start.
        auto line = std::ranges::partition_point(
            lines, [&](const Line& each) { return each.start + each.size + shift < from; });
        for (; line != lines.end() && line->start + shift <= to; ++line) {
            const int first = static_cast<int>(line - lines.begin()) * per_line;
            for (int i = first; i < first + per_line && IsRow(i); ++i) add(i, shift);
        }
        shift += period;
    } while (repeats && shift <= to && items.size() < MAX_REPEATED_ITEMS);
    return items;
}

void AppTableViewLayout::UpdateVisibleItem() {
    float first_start = 0;
    std::vector<ShownItem> wanted = FindItemsInView(first_start);
    std::vector<ShownItem> leaving = std::exchange(m_shown, {});
    const bool is_changed = !std::ranges::equal(wanted, leaving, {}, &ShownItem::index, &ShownItem::index);

    for (ShownItem& item : wanted) {
        const auto shown = std::ranges::find(leaving, item.index, &ShownItem::index);
        if (shown == leaving.end()) continue;
        item.com = shown->com;
        // Taken out so that a row seen twice in a wrapping view cannot claim the same object
        // twice.
        leaving.erase(shown);
    }

    // Those that leave go first, so that those that come can have their objects. The menu may clear the view from any
    // of its callbacks.
    const Ref<RectTransform> layout = m_layout_rect_transform;
    for (const ShownItem& item : leaving) {
        if (m_layout_rect_transform == layout) HideItem(item.com);
    }
    for (ShownItem& item : wanted) {
        if (m_layout_rect_transform != layout) return;
        if (!item.com) item.com = ShowItem(item.index);
        if (!item.com) break;
        if (is_changed) item.com->GetSceneObject()->SetSiblingIndex(static_cast<int>(m_shown.size()));
        m_table_view_data[item.index].com = item.com;
        m_shown.push_back(item);
    }
    // When a row could not be shown, the rows after it are dropped too, and objects already
    // matched to them are hidden here.
    for (const ShownItem& stranded : wanted | std::views::drop(m_shown.size())) HideItem(stranded.com);
    if (m_shown.empty()) return;

    Vector2 corner{PADDING.left, PADDING.top};
    corner[GetAxis()] = first_start;
    layout->SetAnchoredPosition({corner.x, -corner.y});
    if (is_changed) LayoutDriver::ApplyTo(*layout->GetSceneObject());
}

AppTableViewLayout::Item AppTableViewLayout::TakeParkedItem(int index) {
    if (STRETCH) return m_table_view_data[index].com;
    return vqSceneObject::GetComponent<AppTableViewLayoutItem>(m_cache.Get(GetCacheItemName(index)));
}

AppTableViewLayout::Item AppTableViewLayout::CreateItemObject(int index) {
    const auto source = m_data_interface.Lock();
    const Ref<SceneObject> object = source ? source->GetTableItemObject(index, this) : nullptr;
    const Item item = vqSceneObject::GetComponent<AppTableViewLayoutItem>(object);
    if (!item || !item->GetRectTransform()) {
        Destroy(object);
        return nullptr;
    }
    item->SetOperatingTableViewLayout(this);
    return item;
}

AppTableViewLayout::Item AppTableViewLayout::ShowItem(int index) {
    const auto source = m_data_interface.Lock();
    if (!source) return nullptr;

    const Item parked = TakeParkedItem(index);
    const Item item = parked ? parked : CreateItemObject(index);
    if (!item) return nullptr;

    const Ref<SceneObject> object = item->GetSceneObject();
    // Set before the data source is called, so that the object already knows its row.
    item->SetIndex(index, GetTableViewItemLength() - 1);
    parked ? source->InitTableItemCacheObject(index, object, this) : source->InitTableItemObject(index, object, this);
    // The data source may have removed rows in that call, and the code below looks up the row's
    // size by index.
    if (!IsRow(index)) {
        Destroy(object);
        return nullptr;
    }

    object->SetActive(true);
    SizeItem(item, STRETCH ? item->GetSize() : GetItemSize(index));
    item->SetParent(m_layout_rect_transform);
    item->SetClipItem(true);
    return item;
}

void AppTableViewLayout::HideItem(Item item) {
    if (!item) return;
    // Read before the data source is called; the row may be gone afterwards, and ParkItem indexes
    // the row data.
    const int index = item->GetIndex();
    if (const auto source = m_data_interface.Lock())
        source->OnDeleteTableItemObjectToCache(index, item->GetSceneObject(), this);
    if (IsRow(index)) ParkItem(item, index);
}

void AppTableViewLayout::ParkItem(Item item, int index) {
    item->GetSceneObject()->SetActive(false);
    // Moved out of the layout object, so that it no longer takes part in arranging the items.
    item->SetParent(GetView());
    if (STRETCH) {
        m_table_view_data[index].com = item;
        return;
    }

    // In a wrapping view the row may point at another of its objects, which is still shown.
    if (m_table_view_data[index].com == item) m_table_view_data[index].com = nullptr;
    // Removal by the cache goes through DestroyItem, so the data source hears of it before the
    // object is destroyed.
    const auto on_delete = [this](const std::string&, Ref<SceneObject> object) {
        DestroyItem(vqSceneObject::GetComponent<AppTableViewLayoutItem>(object));
    };
    m_cache.Regist(GetCacheItemName(index), item->GetSceneObject(), Bind(this, on_delete), CACHE_SIZE_NORMAL);
}

void AppTableViewLayout::DestroyItem(Item item) {
    if (!item) return;
    const Ref<SceneObject> object = item->GetSceneObject();
    if (const auto source = m_data_interface.Lock()) source->OnDeleteTableItemObject(item->GetIndex(), object, this);
    vqSceneObject::SetActive(object, false);
    Destroy(object);
}

void AppTableViewLayout::SizeItem(Item item, Vector2 size) const {
    item->SetSize(size);
    item->m_is_sized = true;
}

void AppTableViewLayout::UpdateClipAlpha() {
    if (!m_layout_rect_transform) return;
    // The corners read below must be current, and UpdateVisibleItem arranges the items only when
    // the rows in view change.
    LayoutDriver::ApplyTo(*m_layout_rect_transform->GetSceneObject());

    const int axis = GetAxis();
    const RectTransform& view = *GetView();
    for (const ShownItem& shown : std::vector(m_shown)) {
        if (!shown.com) continue;
        const auto corners = shown.com->GetRectTransform()->GetWorldCorners();
        const float low =
            std::trunc(view.InverseTransformPoint(corners[0]).XY()[axis]) - std::trunc(view.GetRect().Min()[axis]);
        const float high =
            std::trunc(view.GetRect().Max()[axis]) - std::trunc(view.InverseTransformPoint(corners[2]).XY()[axis]);
        // A negative distance sticks out of the view: at -30 an allowance of 20 is exceeded and
        // one of 30 is not. Truncating first keeps fractions of a unit from tipping the result.
        const bool is_clipped =
            low < float(-shown.com->GetClipAllowBottom()) || high < float(-shown.com->GetClipAllowTop());
        shown.com->UpdateClipStyle(is_clipped, is_clipped ? CLIP_ALPHA_VALUE : 1);
    }
}
