/*
 * Fills a row of the present box and feeds such rows to the table view. The table asks
 * AppPresentItemInterface for a count and a cloned row, then has it filled from the borrowed list
 * through InitItem, which also registers the receive button. Deleting a row or moving it to the
 * cache releases that button again. Rows can be filled more than once, so each filling first
 * undoes the last registration.
 */
#include "menus/home/present/AppPresentItem.h"

#include "app/AppMenuHelper.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "storage/rows/UserRows.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppPresentItem);

void AppPresentItem::Describe(Fields<AppPresentItem>& fields) {
    using W = AppPresentItem;
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("ICON_IMAGE", &W::ICON_IMAGE);
    fields.Add("RECIEVE_BTN_OBJ", &W::RECIEVE_BTN_OBJ);
    fields.Add("ITEM_TEXT_COM", &W::ITEM_TEXT_COM);
    fields.Add("DETAIL_TEXT_COM", &W::DETAIL_TEXT_COM);
    fields.Add("ITEM_NUM_TEXT", &W::ITEM_NUM_TEXT);
    fields.Add("LIMIT_IMAGE_COM", &W::LIMIT_IMAGE_COM);
    fields.Add("LIMIT_TEXT_BIND_COM", &W::LIMIT_TEXT_BIND_COM);
    fields.Add("LINE_OBJ", &W::LINE_OBJ);
}

void AppPresentItem::InitItem(const std::any& data) {
    const auto* info = std::any_cast<sSettingInfo>(&data);
    if (!info) return;
    // The old registration goes before the new index is stored, so a refilled row does not hold
    // two.
    ReleaseButtonEvent();
    m_info = *info;
    InitComponent();
    InitButtonEvent();
}

// Shows the first item of the present. If there is none, it returns early and the texts and
// pictures stay as they were.
void AppPresentItem::InitComponent() {
    const auto& present = m_info.user_present;
    const AppItemList items = present ? present->GetItemList() : nullptr;
    if (!items || items.Length() == 0 || !items[0]) return;
    const auto& item = *items[0];
    const auto& manager = AppMenuItemManager::GetInstance();

    if (ITEM_TEXT_COM) {
        ITEM_TEXT_COM->SetText(manager.GetName(m_info.handle_image, item.GetItemKind(), item.GetItemId()).value_or(""));
    }
    if (DETAIL_TEXT_COM) DETAIL_TEXT_COM->SetText(present->GetMessage());

    // An expiration_type of 0 means the present has no time limit.
    const bool expires = present->expiration_type != 0;
    if (LIMIT_IMAGE_COM) LIMIT_IMAGE_COM->GetSceneObject()->SetActive(expires);
    if (LIMIT_TEXT_BIND_COM) {
        const auto texts =
            expires ? AppMenuHelper::GetRestTimeTextList(present->expiration_date) : std::vector<std::string>();
        if (texts.size() > 2) {
            LIMIT_TEXT_BIND_COM->SetText(texts);
        } else if (!expires) {
            // Clears what an earlier present may have left in this row.
            LIMIT_TEXT_BIND_COM->ClearText();
        }
    }
    if (ITEM_NUM_TEXT)
        ITEM_NUM_TEXT->SetText(AppMenuHelper::NumFormatByMarkItem(item.GetItemKind(), item.GetItemAmount(), true));
    if (ICON_IMAGE) ICON_IMAGE->SetSprite(manager.GetSprite(m_info.handle_image, item.GetItemKind(), item.GetItemId()));
    InitLine();
}

void AppPresentItem::InitButtonEvent() {
    if (!RECIEVE_BTN_OBJ) return;
    AppButtonEventManager::Instance().RegistButton(BUTTON_GROUP, m_info.index, RECIEVE_BTN_OBJ);
    m_has_button = true;
}

// The exchange makes a second call harmless: InitItem and ReleaseItem may both come here, and the
// button is deleted once per registration.
void AppPresentItem::ReleaseButtonEvent() {
    if (!std::exchange(m_has_button, false)) return;
    AppButtonEventManager::Instance().DeleteButton(BUTTON_GROUP, RECIEVE_BTN_OBJ);
}

// The separator is hidden once m_index reaches m_max_index, so the last row has none below it.
void AppPresentItem::InitLine() {
    if (LINE_OBJ) LINE_OBJ->SetActive(m_index < m_max_index);
}

std::string AppPresentItemInterface::GetTableItemResourceName(int, View) {
    return ROW_PATH;
}

// The loaded blueprint is shared, so the table gets a clone; a failed load gives null.
Ref<SceneObject> AppPresentItemInterface::GetTableItemObject(int, View) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(ROW_PATH);
    return blueprint ? Clone(blueprint) : nullptr;
}

int AppPresentItemInterface::GetTableItemCount(View) {
    return m_list ? m_list->GetCount() : 0;
}

// An index outside the list is ignored, which leaves the object as it is.
void AppPresentItemInterface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    if (!m_list || index < 0 || index >= m_list->GetCount() || !obj) return;
    if (const auto item = obj->GetComponent<AppPresentItem>()) item->InitItem(std::any(m_list->Item(index)));
}

// A cached row must give up its button, or it would stay registered while out of the table.
void AppPresentItemInterface::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    if (const auto item = obj ? obj->GetComponent<AppPresentItem>() : nullptr) item->ReleaseItem();
}

void AppPresentItemInterface::OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View view) {
    OnDeleteTableItemObjectToCache(index, obj, view);
}
