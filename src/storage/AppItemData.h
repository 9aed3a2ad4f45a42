#pragma once

#include "framework/vqBase.h"
#include "schema/AppDataConst.h"
#include "storage/rows/RowsFwd.h"

/// An amount of one item, as rewards, prices, fees and presents name it. It keeps the item's master row once asked.
class AppItemDataBase : public vqBase {
public:
    void Dispose() override;

    /// Like `Clear`, it leaves the cached master rows as they are.
    void InitItem(int item_kind, int id, int amount);
    void Clear() { InitItem(0, 0, 0); }

    AppDataConst::eItemKind GetItemKind() const { return static_cast<AppDataConst::eItemKind>(m_item_kind); }
    AppDataConst::eConsumeItemKind GetConsumeItemKind() const {
        return static_cast<AppDataConst::eConsumeItemKind>(m_item_kind);
    }
    int GetItemId() const { return m_item_id; }
    int GetItemAmount() const { return m_item_amount; }

    /// Reads the master row again.
    void CacheMaster();

    // Null if that table doesn't describe this kind of item, or lacks its row.
    virtual std::shared_ptr<AppDbTable::AppMasterItemData> GetItemMaster() { return nullptr; }
    virtual std::shared_ptr<AppDbTable::AppMasterSupportCardData> GetSupportCardMaster() { return nullptr; }

protected:
    std::shared_ptr<AppDbTable::AppMasterItemData> ReadItemMaster();
    std::shared_ptr<AppDbTable::AppMasterSupportCardData> ReadSupportCardMaster();

private:
    void DropMasters();

    int m_item_kind = 0;
    int m_item_id = 0;
    int m_item_amount = 0;
    std::shared_ptr<AppDbTable::AppMasterItemData> m_item_master_data;
    std::shared_ptr<AppDbTable::AppMasterSupportCardData> m_support_card_master_data;
};

/// Something that the player receives or owns.
class AppItemData : public AppItemDataBase {
public:
    AppItemData() = default;
    AppItemData(int item_kind, int id, int amount) { InitItem(item_kind, id, amount); }

    using AppItemDataBase::InitItem;
    void InitItem(AppDataConst::eItemKind item_kind, int id, int amount) {
        InitItem(static_cast<int>(item_kind), id, amount);
    }
    void CopyFrom(const AppItemData& src) { InitItem(src.GetItemKind(), src.GetItemId(), src.GetItemAmount()); }

    std::shared_ptr<AppDbTable::AppMasterItemData> GetItemMaster() override;
    std::shared_ptr<AppDbTable::AppMasterSupportCardData> GetSupportCardMaster() override;
};

/// What an action costs.
class AppConsumeItemData : public AppItemDataBase {
public:
    AppConsumeItemData() = default;
    AppConsumeItemData(int item_kind, int id, int amount) { InitItem(item_kind, id, amount); }

    using AppItemDataBase::InitItem;
    void InitItem(AppDataConst::eConsumeItemKind item_kind, int id, int amount) {
        InitItem(static_cast<int>(item_kind), id, amount);
    }
    void CopyFrom(const AppConsumeItemData& src) {
        InitItem(src.GetConsumeItemKind(), src.GetItemId(), src.GetItemAmount());
    }

    std::shared_ptr<AppDbTable::AppMasterItemData> GetItemMaster() override;
};

using AppItemList = Array<std::shared_ptr<AppItemData>>;
