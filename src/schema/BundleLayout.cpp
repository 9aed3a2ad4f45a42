/*
 * Turns a bundle category into the digested folder and file names it is stored under. One constant
 * table holds each category's folder, whether it is kept once or per GPU variant, and its image
 * prefixes; the public functions that take a category read it through a single lookup. Nothing
 * here keeps state, and the root, the category folder and the file name come back as separate
 * pieces.
 */
#include "schema/BundleLayout.h"

#include <algorithm>

#include "base/Digest.h"
#include "base/Enum.h"

namespace BundleLayout {
namespace {

using enum eCategory;

enum Copies { COMMON, PER_GPU };

struct Category {
    eCategory id = Invalid;
    std::string_view folder = {};
    Copies copies = COMMON;
    std::string_view prefix = {};
    // Takes over `prefix` when a row gives no fifth value: HelpIcon has "HP_" for both sizes,
    // while CharacterIcon has "CS_" and "CM_".
    std::string_view medium_prefix = prefix;
};

constexpr Category CATEGORIES[] = {
    {Sound, "sound", COMMON},
    {Model, "CModel", COMMON},
    {Texture, "CTex", PER_GPU},
    {Animation, "CAnim", COMMON},
    {Attack, "CAttack", COMMON},
    {Bullet, "Bullet", COMMON},
    {CharacterIcon, "CCharacterIcon", PER_GPU, "CS_", "CM_"},
    {SupportCardSL, "CSC", PER_GPU, "SL_"},
    {SupportCardSM, "", COMMON},
    {SupportCardSS, "CSC", PER_GPU, "SS_"},
    {MatCapTexture, "matcap", PER_GPU},
    {HelpIcon, "CHelp", PER_GPU, "HP_"},
    {StageImage, "CStageImage", PER_GPU, "BS_"},
    {Product, "CProduct", PER_GPU, "pt_"},
    {Gacha, "CGacha", PER_GPU, "GL_"},
    {ChampionshipBanner, "ChBanner", PER_GPU, "CB_"},
    {ChampionshipType, "ChType", PER_GPU, "CT_"},
    {BGTexture, "BTex", PER_GPU},
    {BGModel, "BModel", COMMON},
    {EffectData, "EData", COMMON},
    {EffectTexture, "ETex", PER_GPU},
    {EffectBlueprint, "EBlueprint", COMMON},
    {RankStadiumBanner, "RkBanner", PER_GPU, "RB_"},
    {GachaBanner, "GhBanner", PER_GPU, "GB_"},
    {RankStadiumList, "RLT", PER_GPU, "RL_"},
    {BattleItemTexture, "BIT", PER_GPU},
    {BattleItemData, "BIP", COMMON},
    {StageList, "SLD", COMMON},
    {TutorialImage, "TTT", PER_GPU},
    {TutorialData, "TTP", COMMON},
    {ItemImage, "ILT", PER_GPU, "IS_", "IM_"},
    {ItemRate, "IRD", COMMON},
    {CpuData, "CPU", COMMON},
    {GemShop, "CGem", PER_GPU, "GS_"},
    {LoginBonusBanner, "LBBanner", PER_GPU},
    {LoginBonusData, "LBData", COMMON, "LPD_"},
    {LoginBonusBG, "LBBG", PER_GPU},
    {HelpData, "CHelpData", COMMON},
    {RankStadiumTrophy, "RTT", PER_GPU, "RTS_", "RTD_"},
    {UIPlate, "UPT", PER_GPU, "UP_"},
    {BGSprite, "BGS", PER_GPU, "BG_"},
    {ConventionTrophy, "CVTrophy", PER_GPU, "CPTS_", "CPTD_"},
    {ConventionImage, "CVImage", PER_GPU},
};

Category Describe(eCategory id) {
    const auto found = std::ranges::find(CATEGORIES, id, &Category::id);
    // An id without a row, such as Invalid, gives the defaults: no folder, one common copy and no
    // prefixes. Callers may keep the views after this copy is gone, since they point at string
    // literals.
    return found != std::end(CATEGORIES) ? *found : Category();
}

std::string Digest(std::string_view name) {
    return ToHex(Md5(name));
}

} // namespace

std::string_view GetCategoryName(eCategory category) {
    return Describe(category).folder;
}

bool IsTextureType(eCategory category) {
    return Describe(category).copies == PER_GPU;
}

std::string_view GetImagePrefix(eCategory category, eIconSize size) {
    return size == eIconSize::S ? Describe(category).prefix : Describe(category).medium_prefix;
}

std::string GetRootFolder() {
    return Digest("a");
}

std::string GetCategoryFolder(eCategory category, AppDataConst::eResourceVar variant) {
    std::string folder = Digest(GetCategoryName(category));
    if (!IsTextureType(category)) return folder;

    // A variant goes by the last letter of its name.
    const std::string_view name = EnumName(variant);
    // The variant's folder comes first, then the category's, each digested on its own. The name
    // must not be empty: its size less one would wrap around and substr would throw.
    return Digest(name.substr(name.size() - 1)) + "/" + folder;
}

std::string GetFileName(std::string_view bundle_name) {
    return Digest(bundle_name);
}

} // namespace BundleLayout
