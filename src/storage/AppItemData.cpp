/*
 * Finds the database row that describes an item. The public getters decide by kind whether a table
 * applies, and the protected readers query by item id and keep the row in the object. A change of
 * id doesn't renew a kept row; CacheMaster does.
 */
#include "storage/AppItemData.h"

#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/ShopRows.h"

using namespace AppDbTable;
using AppDataConst::eItemKind;

void AppItemDataBase::Dispose() {
    Clear();
    DropMasters();
}

void AppItemDataBase::InitItem(int item_kind, int id, int amount) {
    m_item_kind = item_kind;
    m_item_id = id;
    m_item_amount = amount;
}

void AppItemDataBase::CacheMaster() {
    // Without this the readers would still have the old rows. The two getters below are virtual,
    // so a support card in AppItemData fills just the second row.
    DropMasters();
    GetItemMaster();
    GetSupportCardMaster();
}

void AppItemDataBase::DropMasters() {
    DisposeAndDrop(m_item_master_data);
    DisposeAndDrop(m_support_card_master_data);
}

std::shared_ptr<AppMasterItemData> AppItemDataBase::ReadItemMaster() {
    return AppLocalDbUtil::QueryOnce(m_item_master_data, m_item_id);
}

std::shared_ptr<AppMasterSupportCardData> AppItemDataBase::ReadSupportCardMaster() {
    return AppLocalDbUtil::QueryOnce(m_support_card_master_data, m_item_id);
}

std::shared_ptr<AppMasterItemData> AppItemData::GetItemMaster() {
    return GetItemKind() == eItemKind::None || GetItemKind() == eItemKind::SupportCard ? nullptr : ReadItemMaster();
}

std::shared_ptr<AppMasterSupportCardData> AppItemData::GetSupportCardMaster() {
    return GetItemKind() == eItemKind::SupportCard ? ReadSupportCardMaster() : nullptr;
}

// Consume kinds are a separate enum over the same int, so the kind isn't compared with eItemKind
// here.
std::shared_ptr<AppMasterItemData> AppConsumeItemData::GetItemMaster() {
    return GetConsumeItemKind() == AppDataConst::eConsumeItemKind::None ? nullptr : ReadItemMaster();
}
