/*
 * Works out the names, details, icons and owned amounts that menus show for items. The helper
 * functions answer for one record and work the answer out anew on each call, while the manager
 * reads the rows of a whole list together and keeps names and sprites under a numbered handle.
 * Currencies are answered from a fixed table before any master row is considered. A set holds
 * references in the sprite cache, so what CreateSet made must be given back through DestroySprites
 * or Destroy.
 */
#include "ui/icon/AppMenuItemManager.h"

#include "base/Singleton.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/ShopRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataContainer.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/icon/AppMenuIcon.h"

using namespace AppDbTable;
using AppDataConst::eItemKind;
using BundleLayout::eCategory;
using BundleLayout::eIconSize;

namespace {

/// The currencies have no master rows.
struct Currency {
    eItemKind kind;
    int name_text;
    int detail_text;
    const char* resource_str;
};

constexpr Currency CURRENCIES[] = {
    {eItemKind::FreeGem, 3800, 3804, AppMenuIcon::GEM_RESOURCE_STR},
    {eItemKind::PaidGem, 3801, 3805, AppMenuIcon::GEM_RESOURCE_STR},
    {eItemKind::Gold, 3802, 3806, AppMenuIcon::GOLD_RESOURCE_STR},
};

// The pointer leads into the constant table, so it stays valid for the whole run. A null result
// doubles as the test for a kind that is not a currency, which MakeKey and ReadMasters rely on.
const Currency* FindCurrency(eItemKind kind) {
    const auto found = std::ranges::find(CURRENCIES, kind, &Currency::kind);
    return found != std::end(CURRENCIES) ? found : nullptr;
}

struct Description {
    std::string name;
    std::string detail;
    std::string resource_str;
};

template <class Row>
Description Describe(const std::shared_ptr<Row>& row) {
    return row ? Description{row->name, row->description, row->resource_idstr} : Description();
}

// Being no template, this overload wins over the one above for rank name rows. Their picture
// depends only on the row's position, which picks one of two fixed resources.
Description Describe(const std::shared_ptr<AppMasterRanknameData>& row) {
    constexpr int FRONT_POSITION = 1;

    if (!row) return {};
    return {row->name, row->description,
            row->rankname_pos == FRONT_POSITION ? AppMenuIcon::RANKNAME_FRONT_RESOURCE_STR
                                                : AppMenuIcon::RANKNAME_BACK_RESOURCE_STR};
}

Description Describe(const Currency& currency) {
    return {AppLocalize::GetMsg(currency.name_text), AppLocalize::GetMsg(currency.detail_text), currency.resource_str};
}

Description DescribeItem(const AppMenuItemHelper::Item& item) {
    if (!item) return {};
    // This must come before the switch, whose default case would ask a currency for a master row
    // that it does not have.
    if (const Currency* currency = FindCurrency(item->GetItemKind())) return Describe(*currency);

    switch (item->GetItemKind()) {
        case eItemKind::SupportCard: return Describe(item->GetSupportCardMaster());
        case eItemKind::Rankname: return Describe(AppLocalDbUtil::QueryData<AppMasterRanknameData>(item->GetItemId()));
        default: return Describe(item->GetItemMaster());
    }
}

/// `Invalid` for a kind that has no icon in a list.
eCategory GetIconCategory(eItemKind kind) {
    switch (kind) {
        case eItemKind::PaidGem:
        case eItemKind::FreeGem:
        case eItemKind::Gold:
        case eItemKind::GachaTicket:
        case eItemKind::BattleTicket:
        case eItemKind::RareMedal:
        case eItemKind::ForUpgrade: return eCategory::ItemImage;
        case eItemKind::SupportCard: return eCategory::SupportCardSS;
        default: return eCategory::Invalid;
    }
}

} // namespace

namespace AppMenuItemHelper {

std::string GetItemName(const Item& item) {
    return DescribeItem(item).name;
}

std::string GetItemDetail(const Item& item) {
    return DescribeItem(item).detail;
}

std::string GetItemResourceStr(const Item& item) {
    return DescribeItem(item).resource_str;
}

int GetItemNum(const Item& item) {
    return item ? item->GetItemAmount() : 0;
}

int GetPossessionItemNum(const Item& item) {
    return item ? GetPossessionItemNum(item->GetItemKind(), item->GetItemId()) : 0;
}

int GetPossessionItemNum(eItemKind kind, int item_id) {
    const auto player = AppUserDataHelper::GetUserData();
    if (!player) return 0;

    switch (kind) {
        case eItemKind::PaidGem: return player->paid_gem_num;
        case eItemKind::FreeGem: return player->free_gem_num;
        case eItemKind::Gold: return player->gold_num;
        case eItemKind::SupportCard: return AppUserDataHelper::GetUserSupportCardDataList().Length();
        case eItemKind::Rankname: return AppUserDataHelper::GetUserRanknameDataList().Length();
        default: return GetPossessionItemNum(item_id);
    }
}

int GetPossessionItemNum(int item_id) {
    const auto row =
        FindRow(AppUserDataContainer::GetInstance().GetUserItemDataList(), &AppUserItemData::item_id, item_id);
    return row ? row->num : 0;
}

} // namespace AppMenuItemHelper

AppMenuItemManager& AppMenuItemManager::GetInstance() {
    return Singleton<AppMenuItemManager>::Get();
}

// Currencies are told apart by kind alone, so their id is dropped: (Gold, 5) and (Gold, 9) both
// become (Gold, 0). Storing and looking up must use the same rule, or a currency's sprite would
// not be found.
AppMenuItemManager::Key AppMenuItemManager::MakeKey(eItemKind kind, int id) {
    return {kind, FindCurrency(kind) ? 0 : id};
}

// Sorts the ids by table first, so that a long list takes three list queries and not one for each
// item. The sprites are left null for CreateSet to fill in.
AppMenuItemManager::AppItemSpriteList AppMenuItemManager::ReadMasters(const std::vector<Key>& keys) {
    std::vector<int64_t> card_ids, rankname_ids, item_ids;
    for (const auto& [kind, id] : keys) {
        if (FindCurrency(kind)) continue;
        (kind == eItemKind::SupportCard ? card_ids
         : kind == eItemKind::Rankname  ? rankname_ids
                                        : item_ids)
            .push_back(id);
    }

    using AppLocalDbUtil::QueryDataList;
    const auto cards = QueryDataList<AppMasterSupportCardData>(AppMasterSupportCardData::TABLE_NAME, card_ids);
    const auto ranknames = QueryDataList<AppMasterRanknameData>(AppMasterRanknameData::TABLE_NAME, rankname_ids);
    const auto items = QueryDataList<AppMasterItemData>(AppMasterItemData::TABLE_NAME, item_ids);
    const auto describe = [&](eItemKind kind, int id) {
        if (const Currency* currency = FindCurrency(kind)) return Describe(*currency);
        if (kind == eItemKind::SupportCard) return Describe(FindRow(cards, &AppMasterSupportCardData::id, id));
        if (kind == eItemKind::Rankname) return Describe(FindRow(ranknames, &AppMasterRanknameData::id, id));
        return Describe(FindRow(items, &AppMasterItemData::id, id));
    };

    AppItemSpriteList set;
    for (const Key& key : keys) {
        const Description description = describe(key.first, key.second);
        // A key that occurs twice writes the same entry again, so the set has one entry, and later
        // one sprite request, for each distinct item.
        set[key] = {description.name, description.resource_str, nullptr};
    }
    return set;
}

int AppMenuItemManager::CreateSet(const std::vector<Key>& keys) {
    AppItemSpriteList& set = m_item_image_list[++m_managed_handle] = ReadMasters(keys);
    for (auto& [key, info] : set) {
        const eCategory category = GetIconCategory(key.first);
        // Clearing the resource marks the entry as holding no sprite. DestroySprites tests the
        // same string, so it releases just what was requested here; a rank name, for example,
        // keeps its name but gets no icon.
        if (category == eCategory::Invalid) info.resource_str.clear();
        if (info.resource_str.empty()) continue;
        info.sprite = AppAssetBundleSpriteCache::GetInstance().GetSprite(category, info.resource_str, eIconSize::M);
    }
    return m_managed_handle;
}

Ref<Sprite> AppMenuItemManager::GetSprite(int handle, eItemKind kind, int id) const {
    const auto set = m_item_image_list.find(handle);
    if (set == m_item_image_list.end()) return nullptr;
    const auto info = set->second.find(MakeKey(kind, id));
    return info != set->second.end() ? info->second.sprite : nullptr;
}

std::optional<std::string> AppMenuItemManager::GetName(int handle, eItemKind kind, int id) const {
    const auto set = m_item_image_list.find(handle);
    if (set == m_item_image_list.end()) return std::nullopt;
    // A currency's text does not depend on the set, so any existing handle gives it, even if the
    // list had no such currency.
    if (const Currency* currency = FindCurrency(kind)) return AppLocalize::GetMsg(currency->name_text);
    // The plain pair equals what MakeKey would give, as currencies have been dealt with above.
    const auto info = set->second.find({kind, id});
    return info != set->second.end() ? info->second.name : "";
}

void AppMenuItemManager::DestroySprites(int handle) {
    // Taking the set out of the map first means that a second call with the same handle finds
    // nothing and cannot release the references twice.
    const auto set = m_item_image_list.extract(handle);
    if (!set) return;
    for (const auto& [key, info] : set.mapped()) {
        if (info.resource_str.empty()) continue;
        // Category, resource and size must match those that CreateSet asked for.
        AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(GetIconCategory(key.first), info.resource_str,
                                                                  eIconSize::M);
    }
}

void AppMenuItemManager::Destroy() {
    while (!m_item_image_list.empty()) DestroySprites(m_item_image_list.begin()->first);
    // Numbering starts again at 1, so handles from before this call must be dropped: they would
    // come to stand for new sets.
    m_managed_handle = 0;
}
