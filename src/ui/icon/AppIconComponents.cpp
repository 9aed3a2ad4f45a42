#include "ui/icon/AppIconComponents.h"

#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

REGISTER_TYPE(AppIconObjectBaseComponent);
REGISTER_TYPE(AppBuiltinIconImageComponent);
REGISTER_TYPE(AppPageIconComponent);

void AppIconObjectBaseComponent::Describe(Fields<AppIconObjectBaseComponent>& fields) {
    fields.Add("FrameImage", &AppIconObjectBaseComponent::FrameImage);
    fields.Add("BackGroundImage", &AppIconObjectBaseComponent::BackGroundImage);
    fields.Add("Size", &AppIconObjectBaseComponent::Size);
}

void AppIconObjectBaseComponent::SetSize(Vector2 size) {
    Size = size;
    for (const Ref<Image> image : {BackGroundImage, FrameImage}) {
        if (!image) continue;
        image->GetRectTransform()->SetSize(0, size.x);
        image->GetRectTransform()->SetSize(1, size.y);
    }
}

Ref<Sprite> AppIconObjectBaseComponent::LoadSprite(const std::string& path) {
    return Resources::Find<Sprite>(path);
}

void AppIconObjectBaseComponent::SetBackGroundImage(Ref<Sprite> sprite) {
    if (BackGroundImage) BackGroundImage->SetSprite(sprite);
}

void AppIconObjectBaseComponent::SetFrameImage(Ref<Sprite> sprite) {
    if (FrameImage) FrameImage->SetSprite(sprite);
}

void AppIconObjectBaseComponent::SetActiveBackGroundImage(bool active) {
    if (BackGroundImage) BackGroundImage->GetSceneObject()->SetActive(active);
}

void AppIconObjectBaseComponent::SetActiveFrameImage(bool active) {
    if (FrameImage) FrameImage->GetSceneObject()->SetActive(active);
}

void AppBuiltinIconImageComponent::Describe(Fields<AppBuiltinIconImageComponent>& fields) {
    fields.Add("icon", &AppBuiltinIconImageComponent::type); // In a blueprint, "type" names the component.
    fields.Add("size", &AppBuiltinIconImageComponent::size);
}

void AppBuiltinIconImageComponent::Reset() {
    if (const Ref<Image> image = GetComponentObject<Image>()) image->SetSprite(GetSprite());
}

Ref<Sprite> AppBuiltinIconImageComponent::GetSprite() const {
    constexpr std::string_view RARE_MEDAL_RESOURCE_STR = "6001";

    switch (type) {
        case eBuiltinIconType::Gold: return AppMenuIcon::GetGoldIcon(size);
        case eBuiltinIconType::Gem: return AppMenuIcon::GetGemIcon(size);
        case eBuiltinIconType::RareMedal: return AppMenuIcon::GetRareMedalIcon(RARE_MEDAL_RESOURCE_STR, size);
    }
    return nullptr;
}

void AppPageIconComponent::Describe(Fields<AppPageIconComponent>& fields) {
    fields.Add("PAGE_ITEM_LIST_OBJ", &AppPageIconComponent::PAGE_ITEM_LIST_OBJ);
    fields.Add("ACTIVE_PAGE_IMAGE", &AppPageIconComponent::ACTIVE_PAGE_IMAGE);
    fields.Add("NEGATIVE_PAGE_IMAGE", &AppPageIconComponent::NEGATIVE_PAGE_IMAGE);
}

void AppPageIconComponent::ChangePage(int page) {
    if (page >= std::ssize(PAGE_ITEM_LIST_OBJ)) return;

    m_page = page;
    for (int index = 0; const Ref<Image> dot : PAGE_ITEM_LIST_OBJ) {
        const Ref<Sprite> sprite = index++ == page ? ACTIVE_PAGE_IMAGE : NEGATIVE_PAGE_IMAGE;
        if (dot && sprite) dot->SetSprite(sprite);
    }
}
