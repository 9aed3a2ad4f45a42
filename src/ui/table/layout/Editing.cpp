/*
 * Adds and removes rows while the table is on display, and runs the rounds in which items stretch.
 * An edit changes m_table_view_data and shifts the indices in m_shown to match, then OnRowsChanged
 * renumbers the objects and rebuilds the geometry. StartStretch and EndStretch keep a list and
 * flags, while UpdateStretch, called from the frame update, does the work.
 */
#include <algorithm>

#include "ui/table/AppTableViewLayout.h"

bool AppTableViewLayout::InsertItem(int insert_index) {
    if (!CanChangeRows() || insert_index < 0 || insert_index > GetTableViewItemLength()) return false;

    // The row must exist before its size can be initialised, so a failure takes it out again and
    // leaves the rows as they were.
    m_table_view_data.emplace(m_table_view_data.begin() + insert_index);
    if (!InitTableItemSize(insert_index)) {
        m_table_view_data.erase(m_table_view_data.begin() + insert_index);
        return false;
    }
    for (ShownItem& shown : m_shown) shown.index += shown.index >= insert_index;
    OnRowsChanged();
    return true;
}

bool AppTableViewLayout::DeleteItem(std::vector<int> del_index_list) {
    const auto is_row = [this](int index) { return IsRow(index); };
    if (!CanChangeRows() || del_index_list.empty() || !std::ranges::all_of(del_index_list, is_row)) return false;

    // From the end, so that the indices still to come stay right.
    std::ranges::sort(del_index_list, std::greater());
    // After sorting, duplicates are neighbours: {3, 1, 3} is refused whole, before any row is
    // touched.
    if (std::ranges::adjacent_find(del_index_list) != del_index_list.end()) return false;
    for (const int index : del_index_list) DeleteTableObject(index);

    OnRowsChanged();
    if (GetMaxOffset() <= 0 || GetOffset() < 0) SetOffset(0);
    return true;
}

void AppTableViewLayout::DeleteTableObject(int index) {
    if (STRETCH) {
        EndStretch(m_table_view_data[index].com);
        DestroyItem(m_table_view_data[index].com);
    } else {
        for (const ShownItem& shown : std::vector(m_shown)) {
            if (shown.index == index) HideItem(shown.com);
        }
    }
    // Hiding or destroying the object calls the data source, which may have changed the rows, so
    // the index is checked again.
    if (!IsRow(index)) return;

    m_table_view_data.erase(m_table_view_data.begin() + index);
    std::erase_if(m_shown, [&](const ShownItem& shown) { return shown.index == index; });
    for (ShownItem& shown : m_shown) shown.index -= shown.index > index;
}

/// The items that stay in view keep their objects; the next update adds and parks the difference.
void AppTableViewLayout::OnRowsChanged() {
    const int last = GetTableViewItemLength() - 1;
    for (int i = 0; i <= last; ++i) {
        if (const Item item = m_table_view_data[i].com) item->SetIndex(i, last);
    }
    // A wrapping view can show one row through several objects, while the row itself holds one;
    // this reaches the rest.
    for (const ShownItem& shown : m_shown) {
        if (shown.com) shown.com->SetIndex(shown.index, last);
    }

    StopMovement();
    UpdateGeometry();
    InitInRangeFixed();
}

bool AppTableViewLayout::StartStretch(Ref<AppTableViewLayoutItem> com) {
    if (!com || !CanStretch()) return false;
    if (std::ranges::count(m_stretch_item, com) == 0) m_stretch_item.push_back(com);
    m_req_stretch_work = true;
    SetMovement(false);
    return true;
}

void AppTableViewLayout::EndStretch(Ref<AppTableViewLayoutItem> com) {
    if (!com || !CanStretch() || std::erase(m_stretch_item, com) == 0 || !m_stretch_item.empty()) return;

    // One more round follows, to measure the rows and give scrolling back.
    m_req_stretch_work = false;
    m_is_stretch_work = true;
}

void AppTableViewLayout::UpdateStretch() {
    for (const Item item : std::vector(m_stretch_item)) {
        if (item) item->UpdateStretch();
    }
    // Before initialisation the flags stay as they are, so the closing round is still due later.
    if (!m_is_initialized) return;

    UpdateGeometry();
    m_is_stretch_work = m_req_stretch_work;
    m_is_stretch_work ? SetMovement(false) : InitInRangeFixed();
}
