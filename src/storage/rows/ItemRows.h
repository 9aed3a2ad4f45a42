/*
 * Adds item objects to row classes through templates that work for any record with the right
 * columns. `PostQuery` builds the object from the columns, a getter builds it if it is absent, and
 * `Dispose` clears it. The object isn't updated when a column changes later; that takes another
 * create, with a clear before it.
 */
#pragma once

#include "storage/AppItemData.h"
#include "storage/rows/Row.h"

// The shapes of rows that name an item in three columns. A row owns the record that it builds from them.

namespace AppDbTable {

/// A row that gives one item.
template <class Columns>
class ItemRow : public Row<Columns> {
public:
    void PostQuery() override {
        // `CreateItemData` only overwrites the pointer, so the item of an earlier query has to be
        // cleared first.
        ClearItemData();
        CreateItemData();
    }
    void Dispose() override {
        Row<Columns>::Dispose();
        ClearItemData();
    }

    // Returns the member by reference, so a reference that is kept sees the change when the item
    // is cleared or rebuilt.
    const std::shared_ptr<AppItemData>& GetItemData() {
        if (!m_item_data) CreateItemData();
        return m_item_data;
    }
    void CreateItemData() { m_item_data = Make<AppItemData>(this->item_kind, this->item_id, this->item_amount); }
    void ClearItemData() { DisposeAndDrop(m_item_data); }

private:
    std::shared_ptr<AppItemData> m_item_data;
};

/// A present, whose one item is handed around as a list.
template <class Columns>
class ItemListRow : public Row<Columns> {
public:
    void PostQuery() override {
        ClearItemList();
        CreateItemList();
    }
    void Dispose() override {
        Row<Columns>::Dispose();
        ClearItemList();
    }

    const AppItemList& GetItemList() {
        if (!m_item_list) CreateItemList();
        return m_item_list;
    }
    // Makes a list of exactly one entry, whatever the columns hold.
    void CreateItemList() { m_item_list = {Make<AppItemData>(this->item_kind, this->item_id, this->item_amount)}; }
    void ClearItemList() { DisposeAll(m_item_list); }

private:
    AppItemList m_item_list;
};

/// A row with an entry fee.
template <class Columns>
class FeeRow : public Row<Columns> {
public:
    void PostQuery() override {
        ClearItemData();
        CreateItemData();
    }
    void Dispose() override {
        Row<Columns>::Dispose();
        ClearItemData();
    }

    const std::shared_ptr<AppItemData>& GetFeeItemData() {
        if (!m_fee_item_data) CreateItemData();
        return m_fee_item_data;
    }
    // Has the same name as the function in `ItemRow`, but reads the fee columns.
    void CreateItemData() {
        m_fee_item_data = Make<AppItemData>(this->fee_item_kind, this->fee_item_id, this->fee_item_amount);
    }
    void ClearItemData() { DisposeAndDrop(m_fee_item_data); }

private:
    std::shared_ptr<AppItemData> m_fee_item_data;
};

/// Adds a price to a row class.
template <class Base>
class ConsumingRow : public Base {
public:
    // The base runs first, so a row such as `ConsumingRow<ItemListRow<Columns>>` gets both its
    // list and its price. Without that call the list would be built only when its getter is used.
    void PostQuery() override {
        Base::PostQuery();
        ClearConsumeItemData();
        CreateConsumeItemData();
    }
    void Dispose() override {
        Base::Dispose();
        ClearConsumeItemData();
    }

    const std::shared_ptr<AppConsumeItemData>& GetConsumeItemData() {
        if (!m_consume_item_data) CreateConsumeItemData();
        return m_consume_item_data;
    }
    void CreateConsumeItemData() {
        m_consume_item_data =
            Make<AppConsumeItemData>(this->consume_item_kind, this->consume_item_id, this->consume_item_amount);
    }
    void ClearConsumeItemData() { DisposeAndDrop(m_consume_item_data); }

private:
    std::shared_ptr<AppConsumeItemData> m_consume_item_data;
};

} // namespace AppDbTable
