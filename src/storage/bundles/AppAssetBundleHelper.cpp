/*
 * Turns a category, a resource name and the device's GPU into bundle names and paths, then makes
 * objects and sprites from the bundles so named. Folders, prefixes and file names come from
 * `BundleLayout`, while opening and counting references is left to `AppAssetBundleLoad::Manager`.
 * That manager in turn calls back here for its directories and for the flag that chooses between
 * package and downloads. A typical request builds the name, asks the manager for the bundle, and
 * looks up the asset of the same name in it. Each successful request by category has to be matched
 * by a release.
 */
#include "storage/bundles/AppAssetBundleHelper.h"

#include "base/Format.h"
#include "base/Singleton.h"
#include "base/Text.h"
#include "engine/Application.h"
#include "engine/assets/Bundle.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "storage/bundles/AppAssetBundleLoad.h"

using AppDataConst::eResourceVar;

namespace AppAssetBundleHelper {
namespace {

// One flag for the whole process. The load manager looks at it whenever it works out a path, so a
// switch affects the bundles opened afterwards, while those already in its cache are still handed
// out from there.
bool g_reference_path_persistent = false;

AppAssetBundleLoad::Manager& Bundles() {
    return AppAssetBundleLoad::Manager::GetInstance();
}

} // namespace

eResourceVar GetResourceVar() {
    return GetResourceVar(Screen::GetGraphicsDeviceName());
}

eResourceVar GetResourceVar(std::string_view graphics_device_name) {
    if (Contains(graphics_device_name, "Tegra")) return eResourceVar::Tegra;
    // Has to be asked before the plain "Mali", which a name containing "MaliT624" contains as
    // well. In the other order such a device would get the Mali variant. A name that matches
    // nothing here falls through to Adreno.
    if (Contains(graphics_device_name, "MaliT624")) return eResourceVar::MaliT624;
    if (Contains(graphics_device_name, "Mali")) return eResourceVar::Mali;
    return eResourceVar::Adreno;
}

// With the url "base/" and version 12 this gives "base/", the root folder, "/12/" and the
// category's folder. The version is part of the server's path only; the directories on the device
// have none.
std::string GetServerPath(std::string_view url, int version, eCategory category) {
    return Format("{0}{1}/{2}/{3}", url, BundleLayout::GetRootFolder(), version,
                  BundleLayout::GetCategoryFolder(category, GetResourceVar()));
}

std::filesystem::path GetDirectoryPath(eCategory category) {
    return CreateDirectoryPath(Application::GetProfileFolder(), GetResourceVar(), category);
}

std::filesystem::path GetStreamingAssetsDirectoryPath(eCategory category) {
    // The package has one fixed variant, so the device's GPU plays no part here, unlike in
    // `GetDirectoryPath`.
    return CreateDirectoryPath(Application::GetPackageFolder() / BundleLayout::PACKAGE_FOLDER,
                               BundleLayout::PACKAGE_VARIANT, category);
}

std::filesystem::path CreateDirectoryPath(const std::filesystem::path& base_dir, eResourceVar type,
                                          eCategory category) {
    return base_dir / BundleLayout::GetRootFolder() / BundleLayout::GetCategoryFolder(category, type);
}

std::filesystem::path GetTargetDirectoryPath() {
    return Application::GetProfileFolder() / BundleLayout::GetRootFolder();
}

void SetPathPersistent() {
    g_reference_path_persistent = true;
    // A game started after this one begins on the package again, as a new process does.
    AtTearDownOnce<&SetPathStreamingAssets>();
}

void SetPathStreamingAssets() {
    g_reference_path_persistent = false;
}

bool IsReferPresistent() {
    return g_reference_path_persistent;
}

// The size counts only through the prefix that `BundleLayout` picks for it. Request and release
// must use the same size, or they name different bundles.
std::string GetImageName(std::string_view resource_str, eCategory category, eIconSize size) {
    return std::string(BundleLayout::GetImagePrefix(category, size)).append(resource_str);
}

std::string_view GetCharacterIconPrefix(eIconSize size) {
    return BundleLayout::GetImagePrefix(eCategory::CharacterIcon, size);
}

std::string_view GetItemIconPrefix(eIconSize size) {
    return BundleLayout::GetImagePrefix(eCategory::ItemImage, size);
}

std::string_view GetRankStadiumTrophyPrefix(eIconSize size) {
    return BundleLayout::GetImagePrefix(eCategory::RankStadiumTrophy, size);
}

std::string_view GetConventionTrophyPrefix(eIconSize size) {
    return BundleLayout::GetImagePrefix(eCategory::ConventionTrophy, size);
}

// The flag picks the prefix: "12" becomes "CC_12" for a chapter banner and "CB_12" otherwise.
std::string GetChampionshipBannerImageName(std::string_view resource_str, bool chapter_banner) {
    return Format(chapter_banner ? "CC_{0}" : "CB_{0}", resource_str);
}

std::string GetChampionshipListImageName(std::string_view resource_str, bool chapter_list) {
    return Format(chapter_list ? "CL_{0}" : "CT_{0}", resource_str);
}

// The side goes at the end here, not into the prefix: "7" becomes "LBG_7_A" on the left and
// "LBG_7_B" on the right.
std::string GetLoginBonusBGImageName(std::string_view resource_str, bool is_left) {
    return Format(is_left ? "LBG_{0}_A" : "LBG_{0}_B", resource_str);
}

std::string GetLoginBonusBannerImageName(std::string_view resource_str, bool is_first) {
    return Format(is_first ? "LBC_{0}" : "LBB_{0}", resource_str);
}

std::string GetConventionImageName(std::string_view resource_str, bool list_image) {
    return Format(list_image ? "CPL_{0}" : "CPB_{0}", resource_str);
}

Ref<Object> CreateObject(std::string_view file_name, eCategory category) {
    // No size is given, so the name is built with `eIconSize::S`. The same string then serves as
    // the bundle's name and as that of the asset inside.
    const std::string name = GetImageName(file_name, category);
    return CreateObject(name, Bundles().Request(name, category));
}

Ref<Object> CreateObject(std::string_view file_name, const std::shared_ptr<Bundle>& asset_bundle) {
    return asset_bundle ? asset_bundle->Find<Object>(file_name) : nullptr;
}

Ref<Sprite> CreateSprite(const std::string& file_name, eCategory category) {
    const std::shared_ptr<Bundle> bundle = Bundles().Request(file_name, category);
    const Ref<Sprite> sprite = CreateSprite(file_name, bundle);
    // Without a sprite the caller has nothing to show that it holds a reference, so it is given
    // back here. If the bundle itself was missing, this does nothing, because the cache never
    // holds a null bundle.
    if (!sprite) Bundles().Release(bundle, category);
    return sprite;
}

Ref<Sprite> CreateSprite(std::string_view file_name, const std::shared_ptr<Bundle>& asset_bundle) {
    return CreateSprite(CreateObject(file_name, asset_bundle).As<Texture>());
}

Ref<Sprite> CreateSprite(Ref<Texture> texture) {
    return texture ? Sprite::Create(texture, Rect::FromCorners({}, texture->GetSize())) : nullptr;
}

Ref<Sprite> CreateSpriteForMultiple(const std::string& file_name, eCategory category) {
    const std::shared_ptr<Bundle> bundle = Bundles().Request(file_name, category);
    const std::vector<Ref<Sprite>> sprites = bundle ? bundle->LoadAll<Sprite>() : std::vector<Ref<Sprite>>();
    // Only the first sprite is returned, in whatever order the bundle lists them. The reference
    // taken by `Request` stays with the caller, since unloading the bundle would destroy the
    // sprite.
    if (!sprites.empty()) return sprites.front();

    // Reached for a missing bundle as well as for one without sprites; only the second has a
    // reference to give back.
    Bundles().Release(bundle, category);
    return nullptr;
}

Ref<Asset> RequestHelpData(std::string_view file_name) {
    return CreateObject(file_name, eCategory::HelpData).As<Asset>();
}

void ReleaseHelpData(std::string_view file_name) {
    ReleaseData(file_name, eCategory::HelpData);
}

Ref<SceneObject> RequestTutorialData(std::string_view data_name) {
    return CreateObject(data_name, eCategory::TutorialData).As<SceneObject>();
}

void ReleaseTutorialData(std::string_view data_name) {
    ReleaseData(data_name, eCategory::TutorialData);
}

Ref<SceneObject> RequestLoginBonusData(std::string_view data_name) {
    // The reference belongs to the bundle, not to the copy. Two calls make two copies and take two
    // references, so each needs its own `ReleaseLoginBonusData`.
    return Clone(CreateObject(data_name, eCategory::LoginBonusData).As<SceneObject>());
}

void ReleaseLoginBonusData(std::string_view data_name) {
    ReleaseData(data_name, eCategory::LoginBonusData);
}

void ReleaseData(std::string_view file_name, eCategory category, eIconSize size) {
    // The name is built again just as `CreateObject` built it, which is why the default size is
    // the same. The caller passes the bare resource name; one that already has its prefix would
    // get a second one and match nothing.
    if (IsReferPresistent()) Bundles().Release(GetImageName(file_name, category, size), category);
}

} // namespace AppAssetBundleHelper
