/*
 * Finds menu icons in two ways. Common icons are looked up by name in an atlas that must be loaded
 * first and is held in m_sprite_atlas until it is released. Item pictures need no loading here:
 * they are asked of AppAssetBundleSpriteCache under a key of category, name and size. For an
 * item's kind and id, FindItemIcon builds that key for both getting and releasing, so that the two
 * agree.
 */
#include "ui/icon/AppMenuIcon.h"

#include "base/Singleton.h"
#include "engine/ui/Sprite.h"
#include "framework/object/vqResource.h"
#include "storage/AppItemData.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/ShopRows.h"

using BundleLayout::eCategory;

AppMenuIcon& AppMenuIcon::GetInstance() {
    return Singleton<AppMenuIcon>::Get();
}

void AppMenuIcon::Load() {
    for (const auto& [type, path] : m_file_path_table) LoadIcon(type, path);
}

void AppMenuIcon::Release() {
    for (const auto& [type, path] : m_file_path_table) ReleaseIcon(type);
    m_sprite_atlas.clear();
}

void AppMenuIcon::LoadCommonIcon() {
    if (const auto path = m_file_path_table.find(eIconType::Common); path != m_file_path_table.end())
        LoadIcon(eIconType::Common, path->second);
}

void AppMenuIcon::LoadIcon(eIconType type, const std::string& path) {
    // Loads are not counted: a second one does nothing, even with another path, and a single
    // ReleaseIcon drops the atlas for all who loaded it.
    if (m_sprite_atlas.contains(type)) return;
    if (const Ref<SpriteAtlas> atlas = vqResource::Load<SpriteAtlas>(path)) m_sprite_atlas.emplace(type, atlas);
}

void AppMenuIcon::ReleaseIcon(eIconType type) {
    const auto atlas = m_sprite_atlas.find(type);
    if (atlas == m_sprite_atlas.end()) return;
    // Unloaded before the erase, which destroys the entry that holds the reference and invalidates
    // the iterator.
    vqResource::UnloadAsset(atlas->second);
    m_sprite_atlas.erase(atlas);
}

Ref<Sprite> AppMenuIcon::GetIcon(eIconType type, std::string_view name) const {
    // The name of any other type is taken as an item picture's and looked up in size S.
    if (type != eIconType::Common) return GetItemIcon(name, eIconSize::S);
    const auto atlas = m_sprite_atlas.find(type);
    // Null if the atlas was not loaded or its reference has become empty.
    return atlas != m_sprite_atlas.end() && atlas->second ? atlas->second->FindSprite(name) : nullptr;
}

Ref<Sprite> AppMenuIcon::GetFrameIcon(int rarity) const {
    // A rarity without a frame, or a number outside the enum, ends in the default and gives null.
    switch (static_cast<AppDataConst::eRarity>(rarity)) {
        case AppDataConst::eRarity::N: return GetIcon(eIconType::Common, "SupportIconFrame1");
        case AppDataConst::eRarity::R: return GetIcon(eIconType::Common, "SupportIconFrame2");
        case AppDataConst::eRarity::SR: return GetIcon(eIconType::Common, "SupportIconFrame3");
        default: return nullptr;
    }
}

Ref<Sprite> AppMenuIcon::GetItemIcon(std::string_view resource_str, eIconSize size) {
    return AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::ItemImage, std::string(resource_str),
                                                              GetAssetBundleSize(size));
}

Ref<Sprite> AppMenuIcon::GetItemIcon(const AppItemDataBase& item, eIconSize size) {
    return GetItemIcon(item.GetItemKind(), item.GetItemId(), size);
}

std::optional<AppAssetBundleSpriteCache::stDataInfo> AppMenuIcon::FindItemIcon(AppDataConst::eItemKind kind, int id,
                                                                               eIconSize size) {
    using AppDataConst::eItemKind;

    // The empty std::type_identity argument only carries the row type, so the lambda can be called
    // without naming its template parameter. An id without a row gives no key.
    const auto of_row = [id]<class Row>(std::type_identity<Row>, eCategory category, eIconSize row_size) {
        const std::shared_ptr<Row> row = AppLocalDbUtil::QueryData<Row>(id);
        return row ? std::optional<AppAssetBundleSpriteCache::stDataInfo>({category, row->resource_idstr, row_size})
                   : std::nullopt;
    };
    const auto item_image = [&](std::string_view name, eIconSize item_size) {
        return std::optional<AppAssetBundleSpriteCache::stDataInfo>(
            {eCategory::ItemImage, std::string(name), GetAssetBundleSize(item_size)});
    };
    using ItemRow = std::type_identity<AppDbTable::AppMasterItemData>;
    // Gold and gems have fixed names, so their id is ignored: gold in size S gives ItemImage,
    // "GD", S. For upgrade materials and support cards the requested size is ignored, and S
    // becomes M.
    switch (kind) {
        case eItemKind::PaidGem:
        case eItemKind::FreeGem: return item_image(GEM_RESOURCE_STR, size);
        case eItemKind::Gold: return item_image(GOLD_RESOURCE_STR, size);
        case eItemKind::GachaTicket:
        case eItemKind::BattleTicket:
        case eItemKind::RareMedal: return of_row(ItemRow(), eCategory::ItemImage, size);
        case eItemKind::ForUpgrade: return of_row(ItemRow(), eCategory::ItemImage, eIconSize::M);
        case eItemKind::SupportCard:
            return of_row(std::type_identity<AppDbTable::AppMasterSupportCardData>(), eCategory::SupportCardSS,
                          eIconSize::M);
        case eItemKind::Rankname: return std::nullopt;
        // An unlisted kind shows the gem in size M, so an empty result means a rank name or a
        // missing row.
        default: return item_image(GEM_RESOURCE_STR, eIconSize::M);
    }
}

Ref<Sprite> AppMenuIcon::GetItemIcon(AppDataConst::eItemKind kind, int id, eIconSize size) {
    const auto icon = FindItemIcon(kind, id, size);
    return icon ? AppAssetBundleSpriteCache::GetInstance().GetSprite(*icon) : nullptr;
}

void AppMenuIcon::ReleaseItemIcon(AppDataConst::eItemKind kind, int id, eIconSize size) {
    // The key is built anew, so the size must lead to the one used for getting. Gold taken in S
    // has to be released with S, as the default argument is M; for a support card any size will
    // do.
    if (const auto icon = FindItemIcon(kind, id, size))
        AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(*icon);
}
