/*
 * Fills, sizes and switches the images that make up an icon, for icons that stand alone and for
 * those that are cells of a table view. Both bases load a picture by passing the result of
 * LoadSprite to the matching setter; these are virtual, so a derived icon can replace the source
 * or the target alone. A third component asks AppMenuIcon for a currency's picture, and a fourth
 * marks the current page in a row of dots. Images are checked for null before use, so a blueprint
 * may leave some out.
 */
#include "ui/icon/AppIconComponents.h"

#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

REGISTER_TYPE(AppIconObjectBaseComponent);
REGISTER_TYPE(AppIconObjectBaseTableViewLayout);
REGISTER_TYPE(AppBuiltinIconImageComponent);
REGISTER_TYPE(AppPageIconComponent);

void AppIconObjectBaseComponent::Describe(Fields<AppIconObjectBaseComponent>& fields) {
    fields.Add("FrameImage", &AppIconObjectBaseComponent::FrameImage);
    fields.Add("BackGroundImage", &AppIconObjectBaseComponent::BackGroundImage);
    fields.Add("Size", &AppIconObjectBaseComponent::Size);
}

void AppIconObjectBaseComponent::SetSize(Vector2 size) {
    // Stored even if there is no image to resize, so that ApplySize can repeat it later.
    Size = size;
    for (const Ref<Image> image : {BackGroundImage, FrameImage}) {
        if (!image) continue;
        // Axis 0 takes the width and axis 1 the height.
        image->GetRectTransform()->SetSize(0, size.x);
        image->GetRectTransform()->SetSize(1, size.y);
    }
}

Ref<Sprite> AppIconObjectBaseComponent::LoadSprite(const std::string& path) {
    return Resources::Find<Sprite>(path);
}

void AppIconObjectBaseComponent::SetBackGroundImage(Ref<Sprite> sprite) {
    // Only the image is checked; a null sprite is handed on to it.
    if (BackGroundImage) BackGroundImage->SetSprite(sprite);
}

void AppIconObjectBaseComponent::SetFrameImage(Ref<Sprite> sprite) {
    if (FrameImage) FrameImage->SetSprite(sprite);
}

void AppIconObjectBaseComponent::SetActiveBackGroundImage(bool active) {
    // Switches the image's whole object and leaves its sprite alone.
    if (BackGroundImage) BackGroundImage->GetSceneObject()->SetActive(active);
}

void AppIconObjectBaseComponent::SetActiveFrameImage(bool active) {
    if (FrameImage) FrameImage->GetSceneObject()->SetActive(active);
}

namespace {

// These two spare the table view icon's setters their null checks; its three layers differ only in
// the image they pass.
void SetSpriteIfAny(const Ref<Image>& image, Ref<Sprite> sprite) {
    if (image) image->SetSprite(sprite);
}

void SetActiveIfAny(const Ref<Image>& image, bool active) {
    if (image) image->GetSceneObject()->SetActive(active);
}

} // namespace

void AppIconObjectBaseTableViewLayout::Describe(Fields<AppIconObjectBaseTableViewLayout>& fields) {
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("FRAME_IMAGE", &AppIconObjectBaseTableViewLayout::FRAME_IMAGE);
    fields.Add("BACKGROUND_IMAGE", &AppIconObjectBaseTableViewLayout::BACKGROUND_IMAGE);
    fields.Add("FILTER_IMAGE", &AppIconObjectBaseTableViewLayout::FILTER_IMAGE);
    fields.Add("Size", &AppIconObjectBaseTableViewLayout::Size);
    fields.Add("USE_SIZE_SET", &AppIconObjectBaseTableViewLayout::USE_SIZE_SET);
}

bool AppIconObjectBaseTableViewLayout::SetSize(Vector2 size) {
    // The base class sizes the cell first, and its answer is returned whether or not the images
    // follow. With USE_SIZE_SET off, the images keep their own sizes but Size still records the
    // cell's.
    const bool is_sized = AppTableViewLayoutItem::SetSize(size);
    Size = size;
    if (!USE_SIZE_SET) return is_sized;
    // The size itself, whatever the anchors: a layer that fills the cell would grow by it again.
    for (const Ref<Image> image : {FRAME_IMAGE, BACKGROUND_IMAGE, FILTER_IMAGE}) {
        if (!image) continue;
        image->GetRectTransform()->SetSize(0, size.x);
        image->GetRectTransform()->SetSize(1, size.y);
    }
    return is_sized;
}

Ref<Sprite> AppIconObjectBaseTableViewLayout::LoadSprite(const std::string& path) {
    return Resources::Find<Sprite>(path);
}

void AppIconObjectBaseTableViewLayout::SetBackGroundImage(Ref<Sprite> sprite) {
    SetSpriteIfAny(BACKGROUND_IMAGE, sprite);
}

void AppIconObjectBaseTableViewLayout::SetFrameImage(Ref<Sprite> sprite) {
    SetSpriteIfAny(FRAME_IMAGE, sprite);
}

void AppIconObjectBaseTableViewLayout::SetFilterImage(Ref<Sprite> sprite) {
    SetSpriteIfAny(FILTER_IMAGE, sprite);
}

void AppIconObjectBaseTableViewLayout::SetActiveBackGroundImage(bool active) {
    SetActiveIfAny(BACKGROUND_IMAGE, active);
}

void AppIconObjectBaseTableViewLayout::SetActiveFrameImage(bool active) {
    SetActiveIfAny(FRAME_IMAGE, active);
}

void AppIconObjectBaseTableViewLayout::SetActiveFilterImage(bool active) {
    SetActiveIfAny(FILTER_IMAGE, active);
}

void AppBuiltinIconImageComponent::Describe(Fields<AppBuiltinIconImageComponent>& fields) {
    fields.Add("icon", &AppBuiltinIconImageComponent::type); // In a blueprint, "type" names the component.
    fields.Add("size", &AppBuiltinIconImageComponent::size);
}

void AppBuiltinIconImageComponent::SetImage() {
    // The sprite is looked up only when there is an image to take it.
    if (const Ref<Image> image = GetComponentObject<Image>()) image->SetSprite(GetSprite());
}

Ref<Sprite> AppBuiltinIconImageComponent::GetSprite() const {
    // AppMenuIcon has names of its own for gold and gem but takes the rare medal's as an argument,
    // so it is fixed here.
    constexpr std::string_view RARE_MEDAL_RESOURCE_STR = "6001";

    switch (type) {
        case eBuiltinIconType::Gold: return AppMenuIcon::GetGoldIcon(size);
        case eBuiltinIconType::Gem: return AppMenuIcon::GetGemIcon(size);
        case eBuiltinIconType::RareMedal: return AppMenuIcon::GetRareMedalIcon(RARE_MEDAL_RESOURCE_STR, size);
    }
    // Reached only by a value outside the enum. With no default case above, a compiler can warn
    // when a new currency is left out of the switch.
    return nullptr;
}

void AppPageIconComponent::Describe(Fields<AppPageIconComponent>& fields) {
    fields.Add("PAGE_ITEM_LIST_OBJ", &AppPageIconComponent::PAGE_ITEM_LIST_OBJ);
    fields.Add("ACTIVE_PAGE_IMAGE", &AppPageIconComponent::ACTIVE_PAGE_IMAGE);
    fields.Add("NEGATIVE_PAGE_IMAGE", &AppPageIconComponent::NEGATIVE_PAGE_IMAGE);
}

void AppPageIconComponent::ChangePage(int page) {
    // std::ssize is signed, so the comparison with an int page is too. With 5 dots, page 4 is
    // taken, and page 5 returns before m_page changes.
    if (page >= std::ssize(PAGE_ITEM_LIST_OBJ)) return;
    m_page = page;
    ChangeImage(page);
}

// Rewrites every dot, not just the two that differ, so it needs no knowledge of the page shown
// before. A negative page matches no index and leaves no dot marked.
void AppPageIconComponent::ChangeImage(int page) {
    if (page >= std::ssize(PAGE_ITEM_LIST_OBJ)) return;
    for (int index = 0; const Ref<Image> dot : PAGE_ITEM_LIST_OBJ) {
        // The index advances before the null check below, so an empty entry still uses up its page
        // number. In a list of 4 with entry 1 empty, page 2 marks entry 2, not the one after it.
        const Ref<Sprite> sprite = index++ == page ? ACTIVE_PAGE_IMAGE : NEGATIVE_PAGE_IMAGE;
        // If the blueprint lacks one of the two sprites, the dots due to get it keep the picture
        // they have.
        if (dot && sprite) dot->SetSprite(sprite);
    }
}
