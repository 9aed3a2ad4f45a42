#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "schema/BundleLayout.h"

class Asset;
class Bundle;
class SceneObject;
class Sprite;
class Texture;

/// Knows where every asset bundle is and what it is called, and makes objects and sprites out of bundles.
namespace AppAssetBundleHelper {

using BundleLayout::eCategory;
using BundleLayout::eIconSize;
using BundleLayout::GetCategoryName;
using BundleLayout::IsTextureType;

constexpr std::string_view DB_TABLE_NAME = "local_asset_bundle_version";

// Places

/// The variant for this device's GPU, or for a GPU of that name.
AppDataConst::eResourceVar GetResourceVar();
AppDataConst::eResourceVar GetResourceVar(std::string_view graphics_device_name);

/// `url` ends with its own separator.
std::string GetServerPath(std::string_view url, int version, eCategory category);
std::filesystem::path GetDirectoryPath(eCategory category);
std::filesystem::path GetStreamingAssetsDirectoryPath(eCategory category);
std::filesystem::path CreateDirectoryPath(const std::filesystem::path& base_dir, AppDataConst::eResourceVar type,
                                          eCategory category);

/// The root of all downloaded bundles.
std::filesystem::path GetTargetDirectoryPath();

/// Bundles are read from the package at first, and from the downloads once those are complete, until the game ends.
void SetPathPersistent();
void SetPathStreamingAssets();
bool IsReferPresistent();

// Names. An image's name is that of its bundle and of the asset in it.

std::string GetImageName(std::string_view resource_str, eCategory category, eIconSize size = eIconSize::S);
std::string_view GetCharacterIconPrefix(eIconSize size);
std::string_view GetItemIconPrefix(eIconSize size);
std::string_view GetRankStadiumTrophyPrefix(eIconSize size);
std::string_view GetConventionTrophyPrefix(eIconSize size);
std::string GetChampionshipBannerImageName(std::string_view resource_str, bool chapter_banner);
std::string GetChampionshipListImageName(std::string_view resource_str, bool chapter_list);
std::string GetLoginBonusBGImageName(std::string_view resource_str, bool is_left);
std::string GetLoginBonusBannerImageName(std::string_view resource_str, bool is_first);
std::string GetConventionImageName(std::string_view resource_str, bool list_image);

// Assets. What is missing gives null. Those that take a category hold one reference of the bundle for the caller.

/// `file_name` gets the category's prefix.
Ref<Object> CreateObject(std::string_view file_name, eCategory category);
Ref<Object> CreateObject(std::string_view file_name, const std::shared_ptr<Bundle>& asset_bundle);

/// A new sprite over the whole texture, for its owner to destroy. `file_name` is used as it is.
Ref<Sprite> CreateSprite(const std::string& file_name, eCategory category);
Ref<Sprite> CreateSprite(std::string_view file_name, const std::shared_ptr<Bundle>& asset_bundle);
Ref<Sprite> CreateSprite(Ref<Texture> texture);

/// The bundle's own sprite, which goes with the bundle.
Ref<Sprite> CreateSpriteForMultiple(const std::string& file_name, eCategory category);

/// The help menu takes it `As` its structure asset.
Ref<Asset> RequestHelpData(std::string_view file_name);
void ReleaseHelpData(std::string_view file_name);

/// The blueprint itself.
Ref<SceneObject> RequestTutorialData(std::string_view data_name);
void ReleaseTutorialData(std::string_view data_name);

/// A new copy in the scene.
Ref<SceneObject> RequestLoginBonusData(std::string_view data_name);
void ReleaseLoginBonusData(std::string_view data_name);

/// Gives back the reference that `CreateObject` took. While bundles are read from the package, they stay loaded.
void ReleaseData(std::string_view file_name, eCategory category, eIconSize size = eIconSize::S);

} // namespace AppAssetBundleHelper
