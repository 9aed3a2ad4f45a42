/*
 * Fills one material slot with a picture, the cost and, in parameter form, the amount owned.
 * Initialize stores the values, swaps the picture through InitImage and then writes the texts. The
 * slot holds at most one sprite reference, recorded by m_image_name, and Release gives it back.
 */
#include "menus/supportcard/strength/AppMenuSupportCardStrengthMaterialInfo.h"

#include "app/AppMenuHelper.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuSupportCardStrengthMaterialInfo);

namespace {

using M = AppMenuSupportCardStrengthMaterialInfo;
using eSpriteCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;
using AppDataConst::eItemKind;

template <class Part>
void Show(const Ref<Part>& part, bool shown) {
    if (part) part->GetSceneObject()->SetActive(shown);
}

} // namespace

void M::Describe(Fields<M>& fields) {
    fields.Add("IMAGE", &M::IMAGE);
    fields.Add("MATERIAL_PARAM_TEXT", &M::MATERIAL_PARAM_TEXT);
    fields.Add("ICON_PARAM_TEXT", &M::ICON_PARAM_TEXT);
}

bool M::Initialize(eType type, eCategory category, const stCostMaterialParamInfo& info) {
    m_type = type;
    m_material_info = info;
    // Must run before m_category is set: changing the picture calls Release, which resets the
    // category to Invalid.
    InitImage(category == eCategory::Material ? info.resource_str : GOLD_RESOURCE);
    m_category = category;
    InitValueText();
    return true;
}

void M::InitImage(const std::string& name) {
    // An empty name keeps the picture already shown, and the same name takes no second reference.
    if (!IMAGE || name.empty() || name == m_image_name) return;
    Release();
    if (const Ref<Sprite> sprite =
            AppAssetBundleSpriteCache::GetInstance().GetSprite(eSpriteCategory::ItemImage, name, eIconSize::M)) {
        IMAGE->SetSprite(sprite);
        // Recorded only once the sprite has arrived. After a failed load the name stays empty, so
        // the next call tries again.
        m_image_name = name;
    }
}

void M::InitValueText() {
    const bool parameter = m_type == eType::Parameter;
    Show(MATERIAL_PARAM_TEXT, parameter);
    if (parameter && MATERIAL_PARAM_TEXT) {
        MATERIAL_PARAM_TEXT->SetText(AppMenuHelper::NumFormatItem(eItemKind::ForUpgrade, m_material_info.assets));
        // Style 1 marks a shortage: owning 5 of 8 gives 1, owning 8 of 8 gives 0.
        MATERIAL_PARAM_TEXT->SetColorStyle(m_material_info.assets < m_material_info.total_cost ? 1 : 0);
    }
    Show(ICON_PARAM_TEXT, true);
    if (ICON_PARAM_TEXT) {
        ICON_PARAM_TEXT->SetText(AppMenuHelper::NumFormatItem(eItemKind::ForUpgrade, m_material_info.total_cost));
    }
}

void M::Release() {
    // Only a reference that this slot took goes back.
    if (!m_image_name.empty()) {
        // The exchange empties the name as it is passed on, so a second Release gives nothing back
        // twice.
        AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eSpriteCategory::ItemImage,
                                                                  std::exchange(m_image_name, {}), eIconSize::M);
    }
    m_category = eCategory::Invalid;
}
