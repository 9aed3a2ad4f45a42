/*
 * Each request becomes an image name, which is looked up on per-category shelves before anything
 * is loaded. `GetSprite` tries the resident shelf, then the active one and the stock, and puts
 * what it finds or makes at the end of the active shelf. Entries leave that shelf for the stock
 * through `MoveToStock`, either when `ReleaseSpriteRef` brings their count to zero or when
 * `RemoveActiveLimit` finds too many of them. Stocked sprites keep their bundle reference until
 * `DeleteStock` or `Clear` passes them to `DeleteSprite`.
 */
#include "storage/bundles/AppAssetBundleSpriteCache.h"

#include <algorithm>

#include "base/Singleton.h"
#include "engine/ui/Sprite.h"
#include "storage/bundles/AppAssetBundleLoad.h"

using BundleLayout::eCategory;
using enum BundleLayout::eCategory;

namespace {

// `GetSprite` compares these with the result of `GetImageName`, so they must be spelled as that
// returns them for `ItemImage`.
constexpr const char* RESIDENT_ITEM_IMAGES[] = {"IS_GE", "IS_GD"};

bool IsOneOf(eCategory category, std::initializer_list<eCategory> categories) {
    return std::ranges::count(categories, category) > 0;
}

/// Such a sprite is the cache's own, to destroy.
bool IsMadeOverTexture(eCategory category) {
    return IsOneOf(category, {CharacterIcon, SupportCardSS, Product, ItemImage, GemShop, RankStadiumTrophy, UIPlate,
                              ConventionTrophy});
}

// These sprites belong to their bundle, so `DeleteSprite` doesn't destroy them and only releases
// the bundle.
bool IsPackedInBundle(eCategory category) {
    return IsOneOf(category,
                   {HelpIcon, StageImage, Gacha, ChampionshipBanner, ChampionshipType, RankStadiumBanner, GachaBanner,
                    RankStadiumList, TutorialImage, LoginBonusBanner, LoginBonusBG, BGSprite, ConventionImage});
}

/// A sprite loses its texture when its bundle is unloaded from under the cache.
bool IsUsable(Ref<Sprite> sprite) {
    return sprite && sprite->texture;
}

} // namespace

AppAssetBundleSpriteCache& AppAssetBundleSpriteCache::GetInstance() {
    return Singleton<AppAssetBundleSpriteCache>::Get();
}

void AppAssetBundleSpriteCache::Initialize() {
    AppAssetBundleSpriteCache& cache = GetInstance();
    // The exchange sets the flag and yields its old value, so a repeated call leaves here and
    // doesn't shelve the icons twice.
    if (std::exchange(cache.m_initialized, true)) return;

    for (const char* name : RESIDENT_ITEM_IMAGES) {
        cache.m_asset_bundle_resident[ItemImage].push_back({name, GetAssetBundleSprite(ItemImage, name)});
    }
}

void AppAssetBundleSpriteCache::Release() {
    GetInstance().Clear();
    // `Clear` leaves this flag as it is. Without the reset the next `Initialize` would return
    // early and load no resident icons.
    GetInstance().m_initialized = false;
}

void AppAssetBundleSpriteCache::Clear() {
    for (Shelves* shelves : {&m_asset_bundle_resident, &m_asset_bundle_active, &m_asset_bundle_cache}) {
        ClearCache(*shelves);
    }
}

void AppAssetBundleSpriteCache::DeleteStock() {
    ClearCache(m_asset_bundle_cache);
}

Ref<Sprite> AppAssetBundleSpriteCache::GetSprite(const stDataInfo& data_info) {
    const eCategory category = data_info.category;
    stSpriteInfo info{GetImageName(data_info), nullptr};

    // A resident sprite is returned without being counted or moved, so it never ages into the
    // stock. One that has lost its texture is passed over, and the name is served from the other
    // shelves.
    for (const stSpriteInfo& resident : m_asset_bundle_resident[category]) {
        if (resident.name == info.name && IsUsable(resident.sp)) return resident.sp;
    }

    // The entry is taken off its shelf and added again below. This keeps a name at most once
    // across the active shelf and the stock, and makes the order on the active shelf that of the
    // last request.
    for (Shelf* shelf : {&m_asset_bundle_active[category], &m_asset_bundle_cache[category]}) {
        const auto known = std::ranges::find(*shelf, info.name, &stSpriteInfo::name);
        if (known == shelf->end()) continue;
        info = *known;
        shelf->erase(known);
    }

    // True for a name that is new, whose last load failed, or whose texture has gone. What remains
    // of the old sprite is cleared away before a new one is made under the same name.
    if (!IsUsable(info.sp)) {
        DeleteSprite(category, info);
        info = {info.name, GetAssetBundleSprite(category, info.name)};
    }
    // An entry from the stock arrives with a count of 0, so its first new user brings it to 1.
    if (IsRefControl(category)) ++info.ref_counter;

    // The entry is shelved even if its sprite is null. As it stands last and the limit is at least
    // 5, the trimming that follows can't take the entry just added.
    m_asset_bundle_active[category].push_back(info);
    RemoveActiveLimit(category);
    return info.sp;
}

Ref<Sprite> AppAssetBundleSpriteCache::GetSprite(eCategory category, std::string asset_name, eIconSize size) {
    return GetSprite({category, std::move(asset_name), size});
}

// For the banner, list and login bonus images `GetImageName` looks at the flag and ignores the
// size, so the size M here and in the similar methods below has no effect.
Ref<Sprite> AppAssetBundleSpriteCache::GetSpriteChamponshipBanner(std::string asset_name, bool chapter_banner) {
    return GetSprite({ChampionshipBanner, std::move(asset_name), eIconSize::M, chapter_banner});
}

Ref<Sprite> AppAssetBundleSpriteCache::GetSpriteChamponshipList(std::string asset_name, bool chapter_list) {
    return GetSprite({ChampionshipType, std::move(asset_name), eIconSize::M, chapter_list});
}

Ref<Sprite> AppAssetBundleSpriteCache::GetSpriteLoginBonusBG(std::string asset_name, bool is_left) {
    return GetSprite({LoginBonusBG, std::move(asset_name), eIconSize::M, is_left});
}

Ref<Sprite> AppAssetBundleSpriteCache::GetSpriteLoginBonusBanner(std::string asset_name, bool is_first) {
    return GetSprite({LoginBonusBanner, std::move(asset_name), eIconSize::M, is_first});
}

// The request must lead to the same image name as the one given to `GetSprite`, or no entry is
// found and the count stays up.
void AppAssetBundleSpriteCache::ReleaseSpriteRef(const stDataInfo& data_info) {
    if (!IsRefControl(data_info.category)) return;

    Shelf& active = m_asset_bundle_active[data_info.category];
    const auto info = std::ranges::find(active, GetImageName(data_info), &stSpriteInfo::name);
    // After two calls of `GetSprite` the count is 2: the first release leaves 1, the second
    // reaches 0 and moves the entry to the stock. A further release no longer finds it among the
    // active ones and changes nothing.
    if (info != active.end() && --info->ref_counter <= 0) MoveToStock(data_info.category, info);
}

void AppAssetBundleSpriteCache::ReleaseSpriteRef(eCategory category, std::string asset_name, eIconSize size) {
    ReleaseSpriteRef({category, std::move(asset_name), size});
}

void AppAssetBundleSpriteCache::ReleaseSpriteRefChampionshipBanner(std::string asset_name, bool chapter_banner) {
    ReleaseSpriteRef({ChampionshipBanner, std::move(asset_name), eIconSize::M, chapter_banner});
}

void AppAssetBundleSpriteCache::ReleaseSpriteRefChampionshipList(std::string asset_name, bool chapter_list) {
    ReleaseSpriteRef({ChampionshipType, std::move(asset_name), eIconSize::M, chapter_list});
}

void AppAssetBundleSpriteCache::ReleaseSpriteRefLoginBonusBG(std::string asset_name, bool is_left) {
    ReleaseSpriteRef({LoginBonusBG, std::move(asset_name), eIconSize::M, is_left});
}

void AppAssetBundleSpriteCache::ReleaseSpriteRefLoginBonusBanner(std::string asset_name, bool is_first) {
    ReleaseSpriteRef({LoginBonusBanner, std::move(asset_name), eIconSize::M, is_first});
}

int AppAssetBundleSpriteCache::CountReferences(eCategory category) const {
    // `find` is used because `operator[]` would add a shelf, which a const method can't do.
    // Stocked entries needn't be summed, as their count is 0, and a category that is not counted
    // gives 0 as well.
    const auto shelf = m_asset_bundle_active.find(category);
    if (shelf == m_asset_bundle_active.end()) return 0;
    int count = 0;
    for (const stSpriteInfo& info : shelf->second) count += info.ref_counter;
    return count;
}

// The result is the key on every shelf and also the name under which the bundle is released, so
// requests and releases must both come through here.
std::string AppAssetBundleSpriteCache::GetImageName(const stDataInfo& data_info) {
    namespace Helper = AppAssetBundleHelper;

    const auto& [category, id, size, flag] = data_info;
    switch (category) {
        case ChampionshipBanner: return Helper::GetChampionshipBannerImageName(id, flag);
        case ChampionshipType: return Helper::GetChampionshipListImageName(id, flag);
        case LoginBonusBanner: return Helper::GetLoginBonusBannerImageName(id, flag);
        case LoginBonusBG: return Helper::GetLoginBonusBGImageName(id, flag);
        case ConventionImage: return Helper::GetConventionImageName(id, flag);
        default: return Helper::GetImageName(id, category, size);
    }
}

// The list names the exceptions: a category that is missing from it is counted, and its callers
// must then release each sprite that they get.
bool AppAssetBundleSpriteCache::IsRefControl(eCategory category) {
    return !IsOneOf(category, {HelpIcon, Product, Gacha, ChampionshipBanner, ChampionshipType, GachaBanner,
                               TutorialImage, ItemImage, GemShop, RankStadiumTrophy, BGSprite, ConventionTrophy});
}

// Only `RemoveActiveLimit` asks for this, and only for categories that are not counted. Counted
// ones may have any number active.
int AppAssetBundleSpriteCache::GetCacheMax(eCategory category) {
    switch (category) {
        case BGSprite: return 5;
        case Product: return 20;
        case ItemImage: return 30;
        default: return 10;
    }
}

// A category in neither list gives null and touches no bundle.
Ref<Sprite> AppAssetBundleSpriteCache::GetAssetBundleSprite(eCategory category, const std::string& name) {
    if (IsMadeOverTexture(category)) return AppAssetBundleHelper::CreateSprite(name, category);
    if (IsPackedInBundle(category)) return AppAssetBundleHelper::CreateSpriteForMultiple(name, category);
    return nullptr;
}

void AppAssetBundleSpriteCache::DeleteSprite(eCategory category, const stSpriteInfo& info) {
    // This has to be read before the sprite is destroyed, as its texture can't be asked for
    // afterwards. A sprite without a texture has no bundle reference to return.
    const bool holds_bundle = IsUsable(info.sp);
    if (IsMadeOverTexture(category)) DestroyImmediate(info.sp);
    if (holds_bundle) AppAssetBundleLoad::Manager::GetInstance().Release(info.name, category);
}

void AppAssetBundleSpriteCache::ClearCache(Shelves& shelves) {
    // The shelves are emptied before the first sprite is deleted, so no entry stays behind that
    // refers to a destroyed one.
    for (const auto& [category, shelf] : std::exchange(shelves, {})) {
        for (const stSpriteInfo& info : shelf) DeleteSprite(category, info);
    }
}

void AppAssetBundleSpriteCache::MoveToStock(eCategory category, Shelf::iterator active) {
    // The count is left out and so starts at 0 in the stock. The copy must come before the erase,
    // which invalidates the iterator.
    m_asset_bundle_cache[category].push_back({active->name, active->sp});
    m_asset_bundle_active[category].erase(active);
}

// With a limit of 5 for `BGSprite`, a sixth different image sends the one asked for longest ago,
// at the front, to the stock. Asking again for one of the five only moves it to the end.
void AppAssetBundleSpriteCache::RemoveActiveLimit(eCategory category) {
    if (IsRefControl(category)) return;

    Shelf& active = m_asset_bundle_active[category];
    while (std::ssize(active) > GetCacheMax(category)) MoveToStock(category, active.begin());
}
