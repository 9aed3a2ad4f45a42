/*
 * Fills one entry of the material row with a picture and either an owned-over-needed pair of
 * numbers or a single count. Initialize stores the cost record first, because the picture and text
 * steps read it from the members. The picture comes from the shared sprite cache by reference, and
 * m_image_name remembers which reference is held, so that a repeated Initialize takes no second
 * one and Release gives back just what was taken.
 */
#include "menus/character/strength/AppMenuCharacterStrengthMaterialInfo.h"

#include "app/AppMenuHelper.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuCharacterStrengthMaterialInfo);

namespace {

using M = AppMenuCharacterStrengthMaterialInfo;
using eSpriteCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;

void Show(const Ref<vqGui::AppTextComponent>& label, bool shown) {
    if (label) label->GetSceneObject()->SetActive(shown);
}

} // namespace

void M::Describe(Fields<M>& fields) {
    fields.Add("IMAGE", &M::IMAGE);
    fields.Add("MATERIAL_PARAM_NUME_TEXT", &M::MATERIAL_PARAM_NUME_TEXT);
    fields.Add("MATERIAL_PARAM_DENOMI_TEXT", &M::MATERIAL_PARAM_DENOMI_TEXT);
    fields.Add("ICON_PARAM_TEXT", &M::ICON_PARAM_TEXT);
}

bool M::Initialize(eType type, eCategory category, const AppMenuCharacterStrength::stCostMaterialParamInfo& info) {
    m_type = type;
    m_category = category;
    m_material_info = info;
    category == eCategory::Material ? InitImage() : InitGoldImage();
    InitValueText();
    return true;
}

void M::InitImage() {
    const std::string& name = m_material_info.icon_resource_str;
    // A picture already shown keeps its reference; going on would only give it back and fetch it
    // again.
    if (!IMAGE || name.empty() || name == m_image_name) return;
    Release();
    // Release has just set the category to Invalid, so it has to be written again after that call.
    m_category = eCategory::Material;
    if (const Ref<Sprite> sprite =
            AppAssetBundleSpriteCache::GetInstance().GetSprite(eSpriteCategory::ItemImage, name, eIconSize::M)) {
        IMAGE->SetSprite(sprite);
        // The name is kept only once a sprite has arrived, or Release would give back a reference
        // that was never taken.
        m_image_name = name;
    }
}

void M::InitGoldImage() {
    if (!IMAGE || m_image_name == GOLD_RESOURCE) return;
    Release();
    m_category = eCategory::Gold;
    if (const Ref<Sprite> sprite = AppAssetBundleSpriteCache::GetInstance().GetSprite(eSpriteCategory::ItemImage,
                                                                                      GOLD_RESOURCE, eIconSize::M)) {
        IMAGE->SetSprite(sprite);
        m_image_name = GOLD_RESOURCE;
    }
}

void M::InitValueText() {
    using AppDataConst::eItemKind;
    if (m_type == eType::Parameter) {
        if (MATERIAL_PARAM_NUME_TEXT && MATERIAL_PARAM_DENOMI_TEXT) {
            Show(MATERIAL_PARAM_NUME_TEXT, true);
            Show(MATERIAL_PARAM_DENOMI_TEXT, true);
            if (const auto style = MATERIAL_PARAM_NUME_TEXT->GetSceneObject()->GetComponent<AppLabelStyleComponent>()) {
                // Style 1 marks a shortage and 0 enough: 30 owned of 50 gives 1, while 50 of 50
                // gives 0.
                style->SetColorStyle(m_material_info.assets < m_material_info.total_cost ? 1 : 0);
            }
            MATERIAL_PARAM_DENOMI_TEXT->SetText(
                AppMenuHelper::NumFormatItem(eItemKind::ForUpgrade, m_material_info.total_cost));
            MATERIAL_PARAM_NUME_TEXT->SetText(
                AppMenuHelper::NumFormatItem(eItemKind::ForUpgrade, m_material_info.assets));
        }
        Show(ICON_PARAM_TEXT, false);
        return;
    }
    if (ICON_PARAM_TEXT) {
        Show(ICON_PARAM_TEXT, true);
        ICON_PARAM_TEXT->SetText(std::to_string(m_material_info.total_cost));
    }
    Show(MATERIAL_PARAM_NUME_TEXT, false);
    Show(MATERIAL_PARAM_DENOMI_TEXT, false);
}

void M::Release() {
    // Only a reference that this entry took goes back.
    if (!m_image_name.empty()) {
        // The exchange empties the name as it is passed on, so a second Release finds nothing to
        // give back.
        AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eSpriteCategory::ItemImage,
                                                                  std::exchange(m_image_name, {}), eIconSize::M);
    }
    m_category = eCategory::Invalid;
}
