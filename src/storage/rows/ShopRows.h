/*
 * Declares the rows for items, sales, trades and gachas. The gacha row extends its base's
 * PostQuery and Dispose to keep a bonus item list in step with its columns.
 */
#pragma once

#include "schema/records/ShopRecords.h"
#include "storage/rows/ItemRows.h"

namespace AppDbTable {

class AppMasterItemData : public Row<ItemRecord> {};
class AppMasterSaleItemData : public Row<SaleItemRecord> {};
class AppMasterTradeData : public Row<TradeRecord> {};

class AppMasterGachaData : public ConsumingRow<Row<GachaRecord>> {
public:
    void PostQuery() override {
        ConsumingRow::PostQuery();
        // CreateBonusItemList only assigns, so the items of an earlier fill are disposed here.
        ClearBonusItemList();
        CreateBonusItemList();
    }
    void Dispose() override {
        ConsumingRow::Dispose();
        ClearBonusItemList();
    }

    const AppItemList& GetBonusItemList();
    void CreateBonusItemList();
    void ClearBonusItemList() { DisposeAll(m_bonus_item_list); }

private:
    AppItemList m_bonus_item_list;
};

class AppMasterTradeItemData : public ConsumingRow<ItemRow<TradeItemRecord>> {};

} // namespace AppDbTable
