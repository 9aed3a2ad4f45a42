#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "storage/bundles/AppAssetBundleHelper.h"

/// Hands out the interface's images that live in bundles, and keeps them for the next caller. A sprite is active while
/// it is in use: until its last user releases it or, in the categories that are not counted, until too many others
/// have been asked for since. Then it waits in the stock, still valid, until the stock is deleted.
class AppAssetBundleSpriteCache {
public:
    using eCategory = AppAssetBundleHelper::eCategory;
    using eIconSize = AppAssetBundleHelper::eIconSize;

    /// One request.
    struct stDataInfo {
        eCategory category = eCategory::Invalid;
        std::string asset_name; ///< The resource id.
        eIconSize size = eIconSize::S;
        bool data = false; ///< Picks between the two images that some categories have of each resource.
    };

    static AppAssetBundleSpriteCache& GetInstance();

    /// Loads the resident gem and gold icons, unless that has been done since the last `Release`.
    static void Initialize();
    static void Release();

    /// Drops every sprite, also those in use.
    void Clear();
    void DeleteStock();

    /// Null if it can't be made; the next request tries again.
    Ref<Sprite> GetSprite(const stDataInfo& data_info);
    Ref<Sprite> GetSprite(eCategory category, std::string asset_name, eIconSize size);
    Ref<Sprite> GetSpriteChamponshipBanner(std::string asset_name, bool chapter_banner);
    Ref<Sprite> GetSpriteChamponshipList(std::string asset_name, bool chapter_list);
    Ref<Sprite> GetSpriteLoginBonusBG(std::string asset_name, bool is_left);
    Ref<Sprite> GetSpriteLoginBonusBanner(std::string asset_name, bool is_first);

    /// Does nothing in a category that is not counted.
    void ReleaseSpriteRef(const stDataInfo& data_info);
    void ReleaseSpriteRef(eCategory category, std::string asset_name, eIconSize size);
    void ReleaseSpriteRefChampionshipBanner(std::string asset_name, bool chapter_banner);
    void ReleaseSpriteRefChampionshipList(std::string asset_name, bool chapter_list);
    void ReleaseSpriteRefLoginBonusBG(std::string asset_name, bool is_left);
    void ReleaseSpriteRefLoginBonusBanner(std::string asset_name, bool is_first);

    /// How many uses of a category's sprites are not released yet.
    int CountReferences(eCategory category) const;

    static std::string GetImageName(const stDataInfo& data_info);

    /// Whether a category's sprites are counted, and how many stay active if they are not.
    static bool IsRefControl(eCategory category);
    static int GetCacheMax(eCategory category);

private:
    /// While its sprite has a texture, it holds one reference of the bundle.
    struct stSpriteInfo {
        std::string name;
        Ref<Sprite> sp;
        int ref_counter = 0;
    };
    using Shelf = std::vector<stSpriteInfo>; ///< The one asked for last stands last.
    using Shelves = std::map<eCategory, Shelf>;

    static Ref<Sprite> GetAssetBundleSprite(eCategory category, const std::string& name);
    static void DeleteSprite(eCategory category, const stSpriteInfo& info);
    static void ClearCache(Shelves& shelves);

    void MoveToStock(eCategory category, Shelf::iterator active);
    void RemoveActiveLimit(eCategory category);

    Shelves m_asset_bundle_resident;
    Shelves m_asset_bundle_active;
    Shelves m_asset_bundle_cache; ///< The stock.
    bool m_initialized = false;
};
