#pragma once

#include "framework/object/vqScriptBase.h"
#include "menus/character/strength/AppMenuCharacterStrength.h"

class Image;
namespace vqGui {
class AppTextComponent;
}

/// One material of training's row: its picture, with what the player owns over what the level takes, or the count
/// alone.
class AppMenuCharacterStrengthMaterialInfo : public vqScriptBaseExtend {
public:
    enum class eType { Parameter, Icon };
    enum class eCategory { Invalid, Material, Gold };

    static constexpr char GOLD_RESOURCE[] = "GD";

    static void Describe(Fields<AppMenuCharacterStrengthMaterialInfo>& fields);

    bool Initialize(eType type, eCategory category, const AppMenuCharacterStrength::stCostMaterialParamInfo& info);
    /// Gives back the picture that it took, if any.
    void Release();

    const AppMenuCharacterStrength::stCostMaterialParamInfo& GetMaterialInfo() const { return m_material_info; }

private:
    void InitImage();
    void InitGoldImage();
    void InitValueText();

    Ref<Image> IMAGE;
    Ref<vqGui::AppTextComponent> MATERIAL_PARAM_NUME_TEXT;
    Ref<vqGui::AppTextComponent> MATERIAL_PARAM_DENOMI_TEXT;
    Ref<vqGui::AppTextComponent> ICON_PARAM_TEXT;

    eType m_type = eType::Parameter;
    eCategory m_category = eCategory::Invalid;
    AppMenuCharacterStrength::stCostMaterialParamInfo m_material_info;
    std::string m_image_name; ///< The picture whose reference is held.
};
