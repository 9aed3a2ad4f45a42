/*
 * Joins the item masters with the player's own item rows and feeds the result to a table view.
 * Initialize gathers the shared objects and the data, then hands the menu to the table layout as
 * its data source, and the layout asks for rows through the table item methods. A row's index in
 * m_item_data_list is also its button id and its priority in the button group, so a tap leads
 * straight back to its entry. Opening the detail window turns the table's input off, and closing
 * it turns it on again. MenuEndRelease gives back what Initialize took.
 */
#include "menus/home/etc/AppEtcItemMenu.h"

#include <algorithm>

#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/home/etc/AppEtcItemMenuDetailWindow.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/ShopRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppEtcItemList);
REGISTER_TYPE(AppEtcItemMenu);

using AppDataConst::eItemKind;
using eIconSize = AppMenuIcon::eIconSize;

namespace {

// Kinds outside these three get a null sprite in SetIcon, so a reused row can't keep the picture
// of the item it showed before.
bool HasIcon(eItemKind kind) {
    return kind == eItemKind::GachaTicket || kind == eItemKind::ForUpgrade || kind == eItemKind::RareMedal;
}

// Start (1) and None (0) give false, End (2) and StartEnd (3) give true: a start date alone is not
// shown to the player.
bool ShowsEndDate(int date_type) {
    using TimeLimit = AppEtcItemMenu::TimeLimit;
    return date_type == ToInt(TimeLimit::End) || date_type == ToInt(TimeLimit::StartEnd);
}

} // namespace

// A row

void AppEtcItemList::Describe(Fields<AppEtcItemList>& fields) {
    using W = AppEtcItemList;
    fields.Add("ITEM_ICON_COM", &W::ITEM_ICON_COM);
    fields.Add("EXPIRATION_DATE_OBJ", &W::EXPIRATION_DATE_OBJ);
    fields.Add("EXPIRATION_DATE_TEXT", &W::EXPIRATION_DATE_TEXT);
    fields.Add("DETAIL_BUTTON", &W::DETAIL_BUTTON);
    fields.Add("ITEM_TEXT", &W::ITEM_TEXT);
    fields.Add("ITEM_NUM", &W::ITEM_NUM);
    fields.Add("LINE_OBJ", &W::LINE_OBJ);
}

void AppEtcItemList::SetIcon(eItemKind item_kind, const std::string& resource_idstr) {
    if (ITEM_ICON_COM)
        ITEM_ICON_COM->SetSprite(HasIcon(item_kind) ? AppMenuIcon::GetItemIcon(resource_idstr, eIconSize::M) : nullptr);
}

void AppEtcItemList::Release(eItemKind, const std::string&) {
    // The icon cache holds the sprites; the row only lets go of its own.
    if (ITEM_ICON_COM) ITEM_ICON_COM->SetSprite(nullptr);
}

void AppEtcItemList::SetItemText(const std::string& name, int count, eItemKind item_kind) {
    if (ITEM_TEXT) ITEM_TEXT->SetText(name);
    if (ITEM_NUM) ITEM_NUM->SetText(AppMenuHelper::NumFormatItem(item_kind, count));
}

// Sets the text only. Whether it can be seen is up to SetExpirationActive, so an item that ends
// needs both calls.
void AppEtcItemList::SetExpirationDate(const std::string& date) {
    if (EXPIRATION_DATE_TEXT) EXPIRATION_DATE_TEXT->SetText(AppMenuHelper::GetDateText(date));
}

void AppEtcItemList::SetExpirationActive(bool active) {
    if (EXPIRATION_DATE_OBJ) EXPIRATION_DATE_OBJ->SetActive(active);
}

void AppEtcItemList::SetLineObjActive(bool active) {
    if (LINE_OBJ) LINE_OBJ->SetActive(active);
}

// The menu

void AppEtcItemMenu::Describe(Fields<AppEtcItemMenu>& fields) {
    fields.Add("TABLE_VIEW", &AppEtcItemMenu::TABLE_VIEW);
    fields.Add("BG_OBJ", &AppEtcItemMenu::BG_OBJ);
    fields.Add("NO_ITEM_TEXT_OBJ", &AppEtcItemMenu::NO_ITEM_TEXT_OBJ);
}

void AppEtcItemMenu::InitFirst(const std::any& data) {
    // The pointer form of any_cast yields null for an empty or differently typed value, so other
    // data is ignored instead of throwing.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
}

void AppEtcItemMenu::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    AppMenuIcon::GetInstance().Load();
    auto& hub = AppButtonEventManager::Instance();
    // The group of an earlier Initialize goes first, so that each opening starts with a new group
    // bound to this menu.
    hub.DeleteGroup(BUTTON_PRI);
    hub.CreateGroup(BUTTON_PRI, Bind(this, &AppEtcItemMenu::OnSelectedList));

    auto& cache = AppShareCacheObject::Instance();
    // Taken once and held until MenuEndRelease. This object is never shown itself:
    // GetTableItemObject clones it for the rows.
    if (!m_list_obj) m_list_obj = cache.GetObject(ROW_PATH);
    if (!m_detail_window_obj) {
        m_detail_window_obj = cache.GetObject(AppEtcItemMenuDetailWindow::BLUEPRINT_PATH);
        m_detail_window_com =
            m_detail_window_obj ? m_detail_window_obj->GetComponent<AppEtcItemMenuDetailWindow>() : nullptr;
    }
    // Runs on each opening, even when the window is still held, since it binds the close callback
    // that gives the table its input back.
    if (m_detail_window_com) m_detail_window_com->Initialize(Bind(this, &AppEtcItemMenu::PressCloseButton));

    // The kinds are passed one by one, so a kind added to ITEM_KIND_LIST has to be added here too.
    const auto masters = AppLocalDbUtil::QueryItemMasterData(
        {ToInt(ITEM_KIND_LIST[0]), ToInt(ITEM_KIND_LIST[1]), ToInt(ITEM_KIND_LIST[2])});
    AppUserDataHelper::LoadUserItemDataList();
    const auto owned = AppUserDataHelper::GetUserItemDataList();

    // Starts from the empty state; the first match in the loop below flips both objects.
    if (BG_OBJ) BG_OBJ->SetActive(false);
    if (NO_ITEM_TEXT_OBJ) NO_ITEM_TEXT_OBJ->SetActive(true);
    m_item_data_list.clear();
    for (const auto& master : masters) {
        for (const auto& item : owned) {
            // An item the player has used up can still have a row with a number of 0, and it is
            // left out. Matching is by id alone, so two owned rows with the same id would give two
            // entries.
            if (!item || item->item_id != master->id || item->num == 0) continue;
            m_item_data_list.push_back({item->num, master});
            if (BG_OBJ) BG_OBJ->SetActive(true);
            if (NO_ITEM_TEXT_OBJ) NO_ITEM_TEXT_OBJ->SetActive(false);
        }
    }
    // Sort numbers 10, 30, 20 come out as 30, 20, 10. Being stable, the sort keeps items with
    // equal numbers in the order of the master query.
    std::ranges::stable_sort(m_item_data_list, std::greater{},
                             [](const sItemData& row) { return row.master_data->sort_no; });

    m_tableview_layout = TABLE_VIEW ? TABLE_VIEW->GetComponent<AppTableViewLayout>() : nullptr;
    if (m_tableview_layout) {
        m_tableview_layout->Clear(true);
        // The data list has to be complete and sorted by now, because the layout takes its row
        // count and contents from this menu.
        m_tableview_layout->Initialize(this);
        m_tableview_layout->SetActiveInput(true);
    }
    CallOnInitialized(this);
}

void AppEtcItemMenu::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppEtcItemMenu::Hide() {
    AppMenuReturnButton::Hide({});
    SetActive(false);
}

// Each held reference is set to null as it is given back, so a second call skips it and the next
// Initialize fetches it anew.
void AppEtcItemMenu::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRI);
    auto& cache = AppShareCacheObject::Instance();
    if (m_list_obj) cache.DeleteObject(std::exchange(m_list_obj, nullptr));
    // The window component is released while its object is still held; only then does the object
    // go back to the cache.
    if (const auto window = std::exchange(m_detail_window_com, nullptr)) window->Release();
    if (m_detail_window_obj) cache.DeleteObject(std::exchange(m_detail_window_obj, nullptr));
    if (m_tableview_layout) m_tableview_layout->Clear(true);
}

std::string AppEtcItemMenu::GetTableItemResourceName(int, View) {
    return ROW_PATH;
}

// Gives a new clone for each request, or null when the row object could not be had. The clone is
// still blank until ListItemInit fills it.
Ref<SceneObject> AppEtcItemMenu::GetTableItemObject(int, View) {
    return m_list_obj ? Clone(m_list_obj) : nullptr;
}

int AppEtcItemMenu::GetTableItemCount(View) {
    return static_cast<int>(m_item_data_list.size());
}

void AppEtcItemMenu::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    ListItemInit(index, obj);
}

void AppEtcItemMenu::InitTableItemCacheObject(int index, Ref<SceneObject> obj, View) {
    ListItemInit(index, obj);
}

// Fills new and reused rows alike. A reused row still carries its former item, so each part is set
// here without exception, including the ones that end up hidden.
void AppEtcItemMenu::ListItemInit(int index, Ref<SceneObject> obj) {
    const auto row = obj ? obj->GetComponent<AppEtcItemList>() : nullptr;
    // The view is not used by GetTableItemCount, hence the null. The check also covers an empty
    // list, where no index is valid.
    if (!row || index < 0 || index >= GetTableItemCount(nullptr)) return;
    const sItemData& item = m_item_data_list[index];
    const auto kind = static_cast<eItemKind>(item.master_data->item_kind);
    row->SetIcon(kind, item.master_data->resource_idstr);
    row->SetItemText(item.master_data->name, item.count, kind);
    row->SetExpirationActive(ShowsEndDate(item.master_data->item_start_end_date_type));
    row->SetExpirationDate(item.master_data->item_end_date);
    // The line separates a row from the next one, so the last row has none: of three rows, 0 and 1
    // show it and 2 does not.
    row->SetLineObjActive(index < GetTableItemCount(nullptr) - 1);
    // Kept on the row so that OnDeleteTableItemObjectToCache can find the entry without relying on
    // the index it is passed.
    row->SetButtonID(index);
    if (const auto button = row->GetButtonObject())
        AppButtonEventManager::Instance().RegistButton(BUTTON_PRI, index, button);
}

// Undoes ListItemInit before a row is put aside: the sprite is let go and the button leaves the
// group.
void AppEtcItemMenu::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    const auto row = obj ? obj->GetComponent<AppEtcItemList>() : nullptr;
    if (!row) return;
    const int index = row->GetButtonID();
    // A row that was never filled still has the id -1 and skips this part.
    if (index >= 0 && index < GetTableItemCount(nullptr)) {
        const auto& master = m_item_data_list[index].master_data;
        row->Release(static_cast<eItemKind>(master->item_kind), master->resource_idstr);
    }
    if (const auto button = row->GetButtonObject()) AppButtonEventManager::Instance().DeleteButton(BUTTON_PRI, button);
}

void AppEtcItemMenu::OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View view) {
    OnDeleteTableItemObjectToCache(index, obj, view);
}

void AppEtcItemMenu::OnSelectedList(AppButtonEvent::stEventInfo info) {
    // The priority is the row index given to RegistButton: with five items, priority 2 opens the
    // third and 5 is refused.
    if (!IsActiveInput() || info.priority < 0 || info.priority >= GetTableItemCount(nullptr) || !m_detail_window_com)
        return;
    const sItemData& item = m_item_data_list[info.priority];
    m_detail_window_com->SetData(item.master_data, item.count);
    m_detail_window_com->Show(AppEtcItemMenuDetailWindow::eFilterType::Alpha,
                              AppEtcItemMenuDetailWindow::eRectTransformType::StretchFill);
    // Keeps the list behind the window from reacting. PressCloseButton is the way back, so the
    // window must have been initialized with it.
    if (m_tableview_layout) m_tableview_layout->SetActiveInput(false);
}

void AppEtcItemMenu::PressCloseButton() {
    if (m_tableview_layout) m_tableview_layout->SetActiveInput(true);
}
