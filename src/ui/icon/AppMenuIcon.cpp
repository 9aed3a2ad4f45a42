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

namespace {

template <class Row>
Ref<Sprite> GetIconOfRow(int id, eCategory category, BundleLayout::eIconSize size) {
    const std::shared_ptr<Row> row = AppLocalDbUtil::QueryData<Row>(id);
    return row ? AppAssetBundleSpriteCache::GetInstance().GetSprite(category, row->resource_idstr, size) : nullptr;
}

} // namespace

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
    if (m_sprite_atlas.contains(type)) return;
    if (const Ref<SpriteAtlas> atlas = vqResource::Load<SpriteAtlas>(path)) m_sprite_atlas.emplace(type, atlas);
}

void AppMenuIcon::ReleaseIcon(eIconType type) {
    const auto atlas = m_sprite_atlas.find(type);
    if (atlas == m_sprite_atlas.end()) return;
    vqResource::UnloadAsset(atlas->second);
    m_sprite_atlas.erase(atlas);
}

Ref<Sprite> AppMenuIcon::GetIcon(eIconType type, std::string_view name) const {
    if (type != eIconType::Common) return GetItemIcon(name, eIconSize::S);
    const auto atlas = m_sprite_atlas.find(type);
    return atlas != m_sprite_atlas.end() && atlas->second ? atlas->second->FindSprite(name) : nullptr;
}

Ref<Sprite> AppMenuIcon::GetFrameIcon(int rarity) const {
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

Ref<Sprite> AppMenuIcon::GetItemIcon(AppDataConst::eItemKind kind, int id, eIconSize size) {
    using AppDataConst::eItemKind;

    switch (kind) {
        case eItemKind::PaidGem:
        case eItemKind::FreeGem: return GetGemIcon(size);
        case eItemKind::Gold: return GetGoldIcon(size);
        case eItemKind::GachaTicket:
        case eItemKind::BattleTicket:
        case eItemKind::RareMedal: return GetIconOfRow<AppDbTable::AppMasterItemData>(id, eCategory::ItemImage, size);
        case eItemKind::ForUpgrade:
            return GetIconOfRow<AppDbTable::AppMasterItemData>(id, eCategory::ItemImage, eIconSize::M);
        case eItemKind::SupportCard:
            return GetIconOfRow<AppDbTable::AppMasterSupportCardData>(id, eCategory::SupportCardSS, eIconSize::M);
        case eItemKind::Rankname: return nullptr;
        default: return GetGemIcon(eIconSize::M);
    }
}
