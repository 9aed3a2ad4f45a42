#pragma once

#include <string>

#include "framework/object/vqScriptBase.h"

class AppLabelStyleComponent;
class Image;
namespace vqGui {
class AppTextComponent;
}

/// One material that strengthening a card takes: what it costs in its picture, with what the player owns of it; or,
/// in icon form, the picture with a count.
class AppMenuSupportCardStrengthMaterialInfo : public vqScriptBaseExtend {
public:
    enum class eType { Parameter, Icon };
    enum class eCategory { Invalid, Material, Gold };

    static constexpr char GOLD_RESOURCE[] = "GD";

    /// One material line: the item, what the player owns of it and what the level takes (0 hides the slot).
    struct stCostMaterialParamInfo {
        int id = 0;
        int assets = 0;
        int total_cost = 0;
        std::string resource_str;
        std::string name;
    };

    static void Describe(Fields<AppMenuSupportCardStrengthMaterialInfo>& fields);

    bool Initialize(eType type, eCategory category, const stCostMaterialParamInfo& info);

    /// Gives back the picture that it took, if any.
    void Release();

    const stCostMaterialParamInfo& GetMaterialInfo() const { return m_material_info; }

private:
    void InitImage(const std::string& name);
    void InitValueText();

    Ref<Image> IMAGE;
    Ref<AppLabelStyleComponent> MATERIAL_PARAM_TEXT;
    Ref<vqGui::AppTextComponent> ICON_PARAM_TEXT;

    eType m_type = eType::Parameter;
    eCategory m_category = eCategory::Invalid;
    stCostMaterialParamInfo m_material_info;
    std::string m_image_name; ///< The picture whose reference is held.
};
