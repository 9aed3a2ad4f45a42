#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "schema/AppDataConst.h"
#include "schema/BundleLayout.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"

class AppItemDataBase;
class Sprite;
class SpriteAtlas;

/// The menus' source of small icons: the common atlas, and the item images of the sprite cache. What is missing is
/// null.
class AppMenuIcon {
public:
    enum class eIconType { Common };
    using eIconSize = BundleLayout::eIconSize;

    static constexpr char GOLD_RESOURCE_STR[] = "GD";
    static constexpr char GEM_RESOURCE_STR[] = "GE";
    static constexpr char RANKNAME_FRONT_RESOURCE_STR[] = "RewardIcon_Front";
    static constexpr char RANKNAME_BACK_RESOURCE_STR[] = "RewardIcon_Back";

    static AppMenuIcon& GetInstance();

    // A screen that shows common icons loads them when it begins, and releases them when it ends.
    void Load();
    void Release();
    void LoadCommonIcon();
    void ReleaseCommonIcon() { ReleaseIcon(eIconType::Common); }

    /// An atlas that is missing is not kept, so that the next `Load` tries again.
    void LoadIcon(eIconType type, const std::string& path);
    void ReleaseIcon(eIconType type);

    Ref<Sprite> GetIcon(eIconType type, std::string_view name) const;
    Ref<Sprite> GetFrameIcon(int rarity) const;
    Ref<Sprite> GetEmptySlotIcon() const { return GetIcon(eIconType::Common, "EmptySlotIcon"); }

    static Ref<Sprite> GetItemIcon(std::string_view resource_str, eIconSize size);
    static Ref<Sprite> GetGemIcon(eIconSize size) { return GetItemIcon(GEM_RESOURCE_STR, size); }
    static Ref<Sprite> GetGoldIcon(eIconSize size) { return GetItemIcon(GOLD_RESOURCE_STR, size); }
    static Ref<Sprite> GetMaterialIcon(std::string_view resource_str, eIconSize size) {
        return GetItemIcon(resource_str, size);
    }
    static Ref<Sprite> GetRareMedalIcon(std::string_view resource_str, eIconSize size) {
        return GetItemIcon(resource_str, size);
    }

    /// Support cards and materials come only in size M, and a rank name has no icon.
    static Ref<Sprite> GetItemIcon(AppDataConst::eItemKind kind, int id, eIconSize size);
    static Ref<Sprite> GetItemIcon(const AppItemDataBase& item, eIconSize size);

    /// Gives back what `GetItemIcon` took of a picture whose category is counted.
    static void ReleaseItemIcon(AppDataConst::eItemKind kind, int id, eIconSize size = eIconSize::M);

    /// The sprite cache's size for ours: anything but `M` is `S`.
    static eIconSize GetAssetBundleSize(eIconSize size) { return size == eIconSize::M ? eIconSize::M : eIconSize::S; }

private:
    /// Where an item's picture is kept; none for an item without one.
    static std::optional<AppAssetBundleSpriteCache::stDataInfo> FindItemIcon(AppDataConst::eItemKind kind, int id,
                                                                             eIconSize size);

    std::map<eIconType, Ref<SpriteAtlas>> m_sprite_atlas;
    const std::map<eIconType, std::string> m_file_path_table{{eIconType::Common, "Sprite/menu/Common/Icon"}};
};
