/*
 * Builds a plate's resource name from its type and picture number, and swaps the sprite taken from
 * the cache. m_held names the resource whose reference is held, and an empty string means none;
 * ResetImage fills it and ReleaseSprite empties it, so a reference is not released twice.
 */
#include "ui/icon/AppUIPlateImageComponent.h"

#include "base/Format.h"
#include "engine/scene/Fields.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"

REGISTER_TYPE(AppUIPlateImageComponent);

using BundleLayout::eCategory;
using BundleLayout::eIconSize;

void AppUIPlateImageComponent::Describe(Fields<AppUIPlateImageComponent>& fields) {
    fields.Inherit<Image>();
    fields.Add("PLATE_TYPE", &AppUIPlateImageComponent::PLATE_TYPE);
    fields.Add("IMAGE_NUM", &AppUIPlateImageComponent::IMAGE_NUM);
}

std::string AppUIPlateImageComponent::GetUIPlateResourceStr(eUIPlateType plate_type) {
    // A value outside the enum has no name, which serves as the validity test. CharaEntry, the
    // eleventh, gives "10".
    return EnumName(plate_type).empty() ? "" : FormatNumber(ToInt(plate_type), "D2");
}

std::string AppUIPlateImageComponent::GetResourceStr(eUIPlateType type, int num) {
    const std::string code = GetUIPlateResourceStr(type);
    return code.empty() ? "" : Format("{0}_{1:D2}", code, num);
}

void AppUIPlateImageComponent::ResetImage() {
    // The old reference goes back first, while m_held still names it.
    ReleaseSprite();
    m_held = GetResourceStr(PLATE_TYPE, IMAGE_NUM);
    SetSprite(AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::UIPlate, m_held, eIconSize::M));
}

void AppUIPlateImageComponent::ReleaseSprite() {
    if (m_held.empty()) return;
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::UIPlate, std::exchange(m_held, {}),
                                                              eIconSize::M);
    SetSprite(nullptr);
}

void AppUIPlateImageComponent::OnActivate() {
    // A sprite that is already set is kept.
    if (!GetSprite()) ResetImage();
    vqImageComponent::OnActivate();
}

void AppUIPlateImageComponent::OnDeactivate() {
    ReleaseSprite();
    vqImageComponent::OnDeactivate();
}
