/*
 * Shows a list of titles in a table and reports the index of the one pressed. Initialize makes one
 * button group for the close button and one for the rows, and has to run before Show, which stores
 * the list and hands this window to the table as the source of its rows. The table asks back for
 * the count, for a clone of the row object and for its contents, and each row is registered under
 * its index. A press on a row sends that index to the callback and hides the window.
 */
#include "menus/home/etc/AppEtcUserTitleSelectWindow.h"

#include "app/AppApplicationManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "storage/rows/RewardRows.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppEtcUserTitleSelectList);
REGISTER_TYPE(AppEtcUserTitleSelectWindow);

using AppBackKey::eProcessPriId;

// A row

void AppEtcUserTitleSelectList::Describe(Fields<AppEtcUserTitleSelectList>& fields) {
    fields.Add("TEXT", &AppEtcUserTitleSelectList::TEXT);
    fields.Add("FILTER", &AppEtcUserTitleSelectList::FILTER);
    fields.Add("NEW", &AppEtcUserTitleSelectList::NEW);
}

void AppEtcUserTitleSelectList::SetText(const std::string& text) {
    if (!TEXT) return;
    if (const auto label = TEXT->GetComponent<vqGui::vqTextComponent>()) label->SetText(text);
}

void AppEtcUserTitleSelectList::SetActiveFilter(bool flag) {
    if (FILTER) FILTER->SetActive(flag);
}

void AppEtcUserTitleSelectList::SetNew(bool flag) {
    if (NEW) NEW->SetActive(flag);
}

// The window

void AppEtcUserTitleSelectWindow::Describe(Fields<AppEtcUserTitleSelectWindow>& fields) {
    using W = AppEtcUserTitleSelectWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("CLOSE_BUTTON", &W::CLOSE_BUTTON);
    fields.Add("TABLE_VIEW", &W::TABLE_VIEW);
}

// Both groups are deleted before they are made, so a repeated call starts with fresh groups and
// replaces the callback.
void AppEtcUserTitleSelectWindow::Initialize(OnSelect callback) {
    if (!m_list_obj) m_list_obj = Resources::Load<SceneObject>(ROW_PATH);
    auto& hub = AppButtonEventManager::Instance();
    hub.DeleteGroup(WINDOW_BUTTON_PRIORITY);
    hub.CreateGroup(WINDOW_BUTTON_PRIORITY, Bind(this, &AppEtcUserTitleSelectWindow::OnSelectedWindowButton));
    if (CLOSE_BUTTON) hub.RegistButton(WINDOW_BUTTON_PRIORITY, 0, CLOSE_BUTTON);
    hub.DeleteGroup(WINDOW_LIST_BUTTON_PRIORITY);
    hub.CreateGroup(WINDOW_LIST_BUTTON_PRIORITY, Bind(this, &AppEtcUserTitleSelectWindow::OnSelectedListButton));
    if (TABLE_VIEW) m_table_view = TABLE_VIEW->GetComponent<AppTableViewLayout>();
    m_callback_method = std::move(callback);
}

void AppEtcUserTitleSelectWindow::Show(const Titles& list, int now_index) {
    if (CLOSE_BUTTON)
        AppApplicationManager::RegistBackKeyCallbackButton(eProcessPriId::Popup, WINDOW_BUTTON_PRIORITY, CLOSE_BUTTON,
                                                           false);
    // The index and the list are set before the table is initialized, because the table reads them
    // through this window.
    m_now_index = now_index;
    m_title_data = list;
    GetSceneObject()->SetActive(true);
    if (m_table_view) {
        m_table_view->Clear(true);
        // The old rows' buttons go before the new rows come, or a press could carry an index of
        // the previous list.
        UnRegistButton();
        m_table_view->Initialize(this);
    }
    AppPopupBase::Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppEtcUserTitleSelectWindow::Hide(Callback) {
    const auto held = AppApplicationManager::GetRegistBackKeyCallbackInfo(eProcessPriId::Popup);
    // Lets go of the back key only if this window's group still holds it.
    if (held.btnInfo.gpPri == WINDOW_BUTTON_PRIORITY)
        AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::Popup);
    AppPopupBase::Hide();
}

// Empties the row group but keeps it, so new rows can register without another Initialize.
void AppEtcUserTitleSelectWindow::UnRegistButton() {
    AppButtonEventManager::Instance().DeleteAllButtonInGroup(WINDOW_LIST_BUTTON_PRIORITY);
}

void AppEtcUserTitleSelectWindow::OnSelectedWindowButton(const AppButtonEvent::stEventInfo&) {
    Hide();
}

void AppEtcUserTitleSelectWindow::OnSelectedListButton(const AppButtonEvent::stEventInfo& info) {
    // The priority is the row's index in the list given to Show. The callback runs first, while
    // the window is still up.
    if (m_callback_method) m_callback_method(info.priority);
    Hide();
}

std::string AppEtcUserTitleSelectWindow::GetTableItemResourceName(int, View) {
    return "Blueprints/Etc/UserTitleWindowItem";
}

Ref<SceneObject> AppEtcUserTitleSelectWindow::GetTableItemObject(int, View) {
    // m_list_obj is the pattern for the rows and is itself never placed in the table.
    return m_list_obj ? Clone(m_list_obj) : nullptr;
}

int AppEtcUserTitleSelectWindow::GetTableItemCount(View) {
    return static_cast<int>(m_title_data.size());
}

void AppEtcUserTitleSelectWindow::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    if (!obj || index < 0 || index >= std::ssize(m_title_data)) return;
    auto& hub = AppButtonEventManager::Instance();
    // A row object can be filled again for another index. One that served row 2 and now shows row
    // 9 must lose its old registration, so that a press reports 9.
    hub.DeleteButton(WINDOW_LIST_BUTTON_PRIORITY, obj);
    hub.RegistButton(WINDOW_LIST_BUTTON_PRIORITY, index, obj);
    const auto row = obj->GetComponent<AppEtcUserTitleSelectList>();
    if (!row) return;
    // A null entry gives a blank row, which keeps the later indices in step with the caller's
    // list.
    row->SetText(m_title_data[index] ? m_title_data[index]->name : "");
    row->SetActiveFilter(index == m_now_index);
    row->SetNew(false);
}

void AppEtcUserTitleSelectWindow::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    // A row put aside in the table's cache must not keep a button registered under its old index.
    if (obj) AppButtonEventManager::Instance().DeleteButton(WINDOW_LIST_BUTTON_PRIORITY, obj);
}
