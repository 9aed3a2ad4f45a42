#pragma once

#include <string_view>

#include "battle/core/AppBattleConstantParam.h"
#include "framework/object/vqScriptBase.h"

/// Where the battle constant asset is.
inline constexpr std::string_view BATTLE_CONSTANT_PARAM_PATH = "Blueprints/Battle/BattleConstantParam";

/// The battle constants as the designers set them, on the battle constant asset. A field that the asset leaves out
/// keeps its default here, and this shield radius is the one meant for play.
class AppBattleConstantParamComponent : public vqScriptBase, public AppBattleConstantParam {
public:
    static constexpr float DESIGNED_SHIELD_RANGE = 1.7f;

    AppBattleConstantParamComponent() { ItemMuteki_Range = DESIGNED_SHIELD_RANGE; }

    /// A new copy of the asset, or null when the asset or its component is missing. The copy stays in the scene for
    /// the one who asked to keep or destroy.
    static Ref<AppBattleConstantParamComponent> LoadClone();

    /// Every field into `param`, which stays the same object for those who hold it.
    void copyparam(AppBattleConstantParam& param) const { param = *this; }
};
