/*
 * Shows characters in two ways: as cells of the battle-select grid, with a button, a lock and a
 * numbered badge, and as a bare icon built from stacked images. The grid's data object clones a
 * cell or is handed a cached one, and Fill gives it the list entry of its index; when the table
 * deletes a cell, the cell's button goes too. The bare icon makes its missing layers on creation
 * and then picks their sprites by MainIcon.
 */
#include "menus/character/AppCharacterIconComponent.h"

#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppCharacterIconComponent);
REGISTER_TYPE(AppCharacterIconObjectComponent);

using eReleaseStatus = AppCharacterIconComponent::eReleaseStatus;

void AppCharacterIconComponent::Describe(Fields<AppCharacterIconComponent>& fields) {
    fields.Inherit<AppIconObjectBaseComponent>();
    fields.Add("ICON_OBJ", &AppCharacterIconComponent::ICON_OBJ);
    fields.Add("FILTER_OBJ", &AppCharacterIconComponent::FILTER_OBJ);
    fields.Add("LOCKED_ICON_OBJ", &AppCharacterIconComponent::LOCKED_ICON_OBJ);
    fields.Add("BATCH_OBJ", &AppCharacterIconComponent::BATCH_OBJ);
}

void AppCharacterIconComponent::InitItem(const std::any& data) {
    // The pointer form of any_cast gives null for another type instead of throwing, and the cell
    // then keeps what it showed.
    const auto* info = std::any_cast<stSettingInfo>(&data);
    if (!info) return;
    m_info = *info;

    if (ICON_OBJ) {
        if (const auto image = ICON_OBJ->GetComponent<Image>()) image->SetSprite(m_info.sprite);
        // BUTTON_PRI is passed as the button's group and the index as its priority.
        // ReleaseButtonEvent finds the button by the index in m_info, so it has to run before the
        // cell is given another index.
        AppButtonEventManager::Instance().RegistButton(BUTTON_PRI, m_info.index, ICON_OBJ);
        ICON_OBJ->SetActive(true);
    }
    // A Clear character shows neither overlay. Both are set on every call, so a reused cell loses
    // the state of its former character.
    if (FILTER_OBJ) FILTER_OBJ->SetActive(m_info.release_state == eReleaseStatus::Unlock);
    if (LOCKED_ICON_OBJ) LOCKED_ICON_OBJ->SetActive(m_info.release_state == eReleaseStatus::Locked);
    // A reused cell may still show a badge. ShowBatch therefore has to come after InitItem, or its
    // badge is hidden again.
    HideBatch();
}

void AppCharacterIconComponent::ShowBatch(int index) {
    if (BATCH_OBJ) BATCH_OBJ->GetSceneObject()->SetActive(true);
    SetBatchNo(index);
}

void AppCharacterIconComponent::SetBatchNo(int no) {
    // The number counts from 0: 2 shows "③" and 9 shows "⑩". It is stored even when it has no text
    // in the table.
    m_batch_no = no;
    // Numbers past ten keep the text that the badge had.
    if (BATCH_OBJ && no >= 0 && no < std::ssize(m_batch_text_table))
        BATCH_OBJ->SetText(std::string(m_batch_text_table[no]));
}

void AppCharacterIconComponent::HideBatch() {
    if (BATCH_OBJ) BATCH_OBJ->GetSceneObject()->SetActive(false);
}

void AppCharacterIconComponent::ReleaseButtonEvent() {
    AppButtonEventManager::Instance().DeleteButtonPri(BUTTON_PRI, m_info.index);
}

// The battle-select grid's data

Ref<SceneObject> AppCharacterIconInterface::GetTableItemObject(int index, View) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>("Blueprints/BattleSelect/CharacterIcon");
    if (!blueprint) return nullptr;
    const Ref<SceneObject> item = Clone(blueprint);
    Fill(index, item);
    return item;
}

void AppCharacterIconInterface::InitTableItemCacheObject(int index, Ref<SceneObject> obj, View) {
    Fill(index, obj);
}

void AppCharacterIconInterface::OnDeleteTableItemObject(int, Ref<SceneObject> obj, View) {
    // The table may pass a null object or one without the icon component; there is no button to
    // delete then.
    if (const auto icon = obj ? obj->GetComponent<AppCharacterIconComponent>() : nullptr) icon->ReleaseButtonEvent();
}

void AppCharacterIconInterface::Fill(int index, Ref<SceneObject> obj) const {
    const auto icon = obj ? obj->GetComponent<AppCharacterIconComponent>() : nullptr;
    // The table's count is m_max_num, not the length of m_list, so an index can lie past the list:
    // with 10 cells and 6 characters, cells 6 to 9 are left as they are.
    if (icon && index >= 0 && index < std::ssize(m_list)) icon->InitItem(m_list[index]);
}

// The bare icon

void AppCharacterIconObjectComponent::Describe(Fields<AppCharacterIconObjectComponent>& fields) {
    fields.Inherit<AppIconObjectBaseComponent>();
    fields.Add("ICON_MAIN_BASE", &AppCharacterIconObjectComponent::ICON_MAIN_BASE);
    fields.Add("ICON_MAIN_GRADATION", &AppCharacterIconObjectComponent::ICON_MAIN_GRADATION);
    fields.Add("ICON_MAIN_FRAME", &AppCharacterIconObjectComponent::ICON_MAIN_FRAME);
    fields.Add("ICON_SUB_BASE", &AppCharacterIconObjectComponent::ICON_SUB_BASE);
    fields.Add("ICON_SUB_GRADATION", &AppCharacterIconObjectComponent::ICON_SUB_GRADATION);
    fields.Add("ICON_SUB_FRAME", &AppCharacterIconObjectComponent::ICON_SUB_FRAME);
    fields.Add("NONE_CHARACTER_SPRITE", &AppCharacterIconObjectComponent::NONE_CHARACTER_SPRITE);
    fields.Add("CharaIcon", &AppCharacterIconObjectComponent::CharaIcon);
    fields.Add("Gradation", &AppCharacterIconObjectComponent::Gradation);
    fields.Add("Filter", &AppCharacterIconObjectComponent::Filter);
    fields.Add("MainIcon", &AppCharacterIconObjectComponent::MainIcon);
}

void AppCharacterIconObjectComponent::OnCreate() {
    BackGroundImage = GetSceneObject()->GetComponent<Image>();
    if (const auto rect = RectTransform::Of(GetSceneObject())) Size = rect->GetRect().Size();

    // The character lies between the gradation and the frame.
    Gradation = MakeLayer(Gradation, "Gradation");
    CharaIcon = MakeLayer(CharaIcon, "CharaIcon");
    FrameImage = MakeLayer(FrameImage, "Frame");
    // Comes last, as it puts sprites only on images that exist by now.
    SetUpSprite();
}

Ref<Image> AppCharacterIconObjectComponent::MakeLayer(Ref<Image> existing, std::string name) {
    if (existing) return existing;
    const Ref<SceneObject> layer = GetSceneObject()->CreateChild(std::move(name));
    const Ref<Image> image = layer->AddComponent<Image>();
    const auto rect = RectTransform::Of(layer);
    // Anchors at opposite corners with zero offsets stretch the layer over its parent, so it
    // follows the icon's size.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5F, 0.5F});
    rect->SetOffsets({}, {});
    return image;
}

void AppCharacterIconObjectComponent::SetUpSprite() {
    const auto put = [](Ref<Image> image, Ref<Sprite> sprite) {
        if (image && sprite) image->SetSprite(sprite);
    };
    // MainIcon is read only here, so a change to it after creation shows once SetUpSprite is
    // called again. A sprite that isn't set leaves its image unchanged.
    put(Gradation, MainIcon ? ICON_MAIN_GRADATION : ICON_SUB_GRADATION);
    put(BackGroundImage, MainIcon ? ICON_MAIN_BASE : ICON_SUB_BASE);
    put(FrameImage, MainIcon ? ICON_MAIN_FRAME : ICON_SUB_FRAME);
    // A character given before the icon was first shown stays.
    if (CharaIcon && !CharaIcon->GetSprite()) CharaIcon->SetSprite(NONE_CHARACTER_SPRITE);
}

void AppCharacterIconObjectComponent::SetSprite(Ref<Sprite> sprite) {
    // A null sprite is ignored, so the former character or the placeholder stays.
    if (CharaIcon && sprite) CharaIcon->SetSprite(sprite);
}

Ref<Sprite> AppCharacterIconObjectComponent::GetSprite() const {
    return CharaIcon ? CharaIcon->GetSprite() : nullptr;
}

void AppCharacterIconObjectComponent::SetColor(Color color) {
    // Only the base and the frame are tinted; the character and the gradation keep their own
    // colours.
    for (const Ref<Image>& image : {BackGroundImage, FrameImage}) {
        if (image) image->color = color;
    }
}

void AppCharacterIconObjectComponent::SetSize(Vector2 size) {
    AppIconObjectBaseComponent::SetSize(size);
    if (!CharaIcon) return;
    // Axis 0 takes the width and axis 1 the height. Before the character layer exists, only the
    // base class gets the size.
    CharaIcon->GetRectTransform()->SetSize(0, size.x);
    CharaIcon->GetRectTransform()->SetSize(1, size.y);
}
