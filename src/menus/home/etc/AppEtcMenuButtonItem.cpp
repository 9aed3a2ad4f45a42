/*
 * Fills and recycles the rows of the list. The table view asks the interface for a cloned row, has
 * it filled from the list by index, and hands it back when the row is cached or deleted. Filling a
 * row registers its button in the menu's group and releasing it removes that registration, so the
 * two must stay paired.
 */
#include "menus/home/etc/AppEtcMenuButtonItem.h"

#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponent.h"
#include "menus/home/etc/AppEtcMenu.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppEtcMenuButtonItem);

void AppEtcMenuButtonItem::Describe(Fields<AppEtcMenuButtonItem>& fields) {
    using W = AppEtcMenuButtonItem;
    fields.Inherit<AppSlideAnimationItemComponent>();
    fields.Add("ITEM_RECT", &W::ITEM_RECT);
    fields.Add("BUTTON_OBJ", &W::BUTTON_OBJ);
    fields.Add("TEXT_COM", &W::TEXT_COM);
    fields.Add("BATCH_IMAGE", &W::BATCH_IMAGE);
}

void AppEtcMenuButtonItem::InitItem(const stSettingInfo& info) {
    // A reused row may still hold the registration of its former entry; dropping it first keeps a
    // row to one registration.
    ReleaseItem();
    m_info = info;
    if (TEXT_COM) TEXT_COM->SetText(info.text);
    if (BUTTON_OBJ) {
        // The id given here identifies the entry chosen, while the object is the key by which
        // ReleaseItem deletes the button.
        AppButtonEventManager::Instance().RegistButton(AppEtcMenu::MENU_BUTTON_PRI, info.button_id, BUTTON_OBJ);
        m_has_button = true;
        if (const auto button = BUTTON_OBJ->GetComponent<AppButton>()) button->StartResetAnimation();
    }
    if (BATCH_IMAGE) BATCH_IMAGE->GetSceneObject()->SetActive(info.disp_batch);
}

void AppEtcMenuButtonItem::ReleaseItem() {
    // The flag is cleared by the test itself, so a second release, such as caching followed by
    // deletion, does nothing.
    if (!std::exchange(m_has_button, false) || !BUTTON_OBJ) return;
    AppButtonEventManager::Instance().DeleteButton(AppEtcMenu::MENU_BUTTON_PRI, BUTTON_OBJ);
}

void AppEtcMenuButtonItem::StartInAnimation(int index) {
    // Keeps the row invisible until its staggered animation begins. With an offset of 0.05, row 0
    // gets 0 and row 3 gets 0.15.
    if (CANVAS_GROUP) CANVAS_GROUP->alpha = 0;
    PlayAnimation("ListItemIn", index * GetOffsetTime());
}

void AppEtcMenuButtonItem::StartOutAnimation(int index) {
    PlayAnimation("ListItemOut", index * GetOffsetTime());
}

std::string AppEtcMenuButtonItemInterface::GetTableItemResourceName(int, View) {
    return ROW_PATH;
}

Ref<SceneObject> AppEtcMenuButtonItemInterface::GetTableItemObject(int, View) {
    // Gives an empty row, or null when the blueprint can't be loaded; the entry's data arrives
    // through InitTableItemObject.
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(ROW_PATH);
    return blueprint ? Clone(blueprint) : nullptr;
}

void AppEtcMenuButtonItemInterface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    // The row count is set apart from the list, so an index can lie past its end: with a count of
    // 10 and 8 entries, rows 8 and 9 are left unfilled.
    if (!m_list || index < 0 || index >= m_list->GetCount() || !obj) return;
    if (const auto item = obj->GetComponent<AppEtcMenuButtonItem>()) item->InitItem(m_list->Item(index));
}

void AppEtcMenuButtonItemInterface::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    if (const auto item = obj ? obj->GetComponent<AppEtcMenuButtonItem>() : nullptr) item->ReleaseItem();
}

void AppEtcMenuButtonItemInterface::OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View view) {
    OnDeleteTableItemObjectToCache(index, obj, view);
}
