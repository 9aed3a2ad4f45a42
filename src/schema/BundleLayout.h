#pragma once

#include <string>
#include <string_view>

#include "schema/AppDataConst.h"

/// Where each asset bundle lives, on the server, in the package and on the device. Every name in a path is the MD5
/// digest of the name that the game knows.
namespace BundleLayout {

enum class eCategory {
    Sound = 1,
    Model,
    Texture,
    Animation,
    Attack,
    Bullet,
    CharacterIcon,
    SupportCardSL,
    SupportCardSM,
    SupportCardSS,
    MatCapTexture = 13,
    HelpIcon,
    StageImage,
    Product,
    Gacha,
    ChampionshipBanner,
    ChampionshipType,
    BGTexture,
    BGModel,
    EffectData,
    EffectTexture,
    EffectBlueprint,
    RankStadiumBanner,
    GachaBanner,
    RankStadiumList,
    BattleItemTexture,
    BattleItemData,
    StageList,
    TutorialImage,
    TutorialData,
    ItemImage,
    ItemRate,
    CpuData,
    GemShop,
    LoginBonusBanner,
    LoginBonusData,
    LoginBonusBG,
    HelpData,
    RankStadiumTrophy,
    UIPlate,
    BGSprite,
    ConventionTrophy,
    ConventionImage,

    Invalid = 255,
};

enum class eIconSize { S, M };

/// The bundles that ship with the game lie in this folder of the package, and are of this variant on every device.
constexpr std::string_view PACKAGE_FOLDER = "AssetBundle";
constexpr AppDataConst::eResourceVar PACKAGE_VARIANT = AppDataConst::eResourceVar::Adreno;

/// Empty for a category without a folder of its own.
std::string_view GetCategoryName(eCategory category);

/// Whether each kind of GPU has its own copy of the category.
bool IsTextureType(eCategory category);

/// What stands before the resource id in the names of a category's images.
std::string_view GetImagePrefix(eCategory category, eIconSize size);

/// The folder that holds all bundles.
std::string GetRootFolder();

/// Below the root on a device, and below the content version on the server.
std::string GetCategoryFolder(eCategory category, AppDataConst::eResourceVar variant);

std::string GetFileName(std::string_view bundle_name);

} // namespace BundleLayout
