#pragma once

#include "menus/DatedEventManager.h"
#include "storage/rows/ShopRows.h"

/// The limited-time sales of the gem shop that run, for the sale badges.
class AppMenuShopEventManager
    : public AppMenuDatedEventManager<AppMenuShopEventManager, AppDbTable::AppMasterSaleItemData> {
public:
    /// Only a limited-time sale with an end counts.
    bool HasLimit(const AppDbTable::AppMasterSaleItemData& row) const override {
        return row.limsale_type >= 1 && AppMenuDatedEventManager::HasLimit(row);
    }
};
