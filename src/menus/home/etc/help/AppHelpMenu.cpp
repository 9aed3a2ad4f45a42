/*
 * Runs the help screen: a table of topics whose rows either unfold a list of children or open a
 * window of details. InitFirst loads the help data and fetches the hidden window, Disp fills the
 * table, and presses arrive in OnSelectButtonProcess. The status tells whether the help window is
 * open, which decides what the back action does. MenuEndRelease undoes InitFirst, so the menu
 * needs InitFirst again after it.
 */
#include "menus/home/etc/help/AppHelpMenu.h"

#include "app/cache/AppShareCacheObject.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/home/etc/help/AppHelpMenuWindow.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppHelpMenu);

using eStatusID = AppHelpMenu::eStatusID;
using Table = AppHelpMenuDataTable;

namespace {

constexpr int LIST_CAPACITY = 32;

} // namespace

void AppHelpMenu::Describe(Fields<AppHelpMenu>& fields) {
    fields.Add("TITLE_TEXT_COM", &AppHelpMenu::TITLE_TEXT_COM);
    fields.Add("TABLE_VIEW_LAYOUT_COM", &AppHelpMenu::TABLE_VIEW_LAYOUT_COM);
}

void AppHelpMenu::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for empty data or another type, so the settings are
    // then left as they were instead of an exception being thrown.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    Table::GetInstance().Initialize();
    // A group left from an earlier run is removed before InitButtonEvent sets up the same
    // priority.
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
    InitButtonEvent(MENU_BUTTON_PRI, false);
    if (!m_help_window_obj) {
        m_help_window_obj = AppShareCacheObject::Instance().GetObject(AppHelpMenuWindow::BLUEPRINT_PATH);
        if (m_help_window_obj) {
            // The window stays inactive until OpenHelpWindow shows it.
            m_help_window_obj->SetActive(false);
            m_help_window_com = m_help_window_obj->GetComponent<AppHelpMenuWindow>();
        }
    }
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void AppHelpMenu::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    SetStatus(eStatusID::Active);
    CallOnInitialized(this);
}

void AppHelpMenu::Disp() {
    SetActive(true);
    InitTableView();
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppHelpMenu::InitTableView() {
    const Array<Table::stHelpData> topics = Table::GetInstance().GetMenuList(Table::HELP_TOP_MENU_ID);
    // With no topics the method returns before the old rows are touched.
    if (!topics || !TABLE_VIEW_LAYOUT_COM) return;
    if (!m_interface) m_interface = Make<AppHelpMenuItemInterface>();
    if (!m_list) m_list = std::make_unique<vqList<AppHelpMenuItem::stSettingInfo>>(LIST_CAPACITY);
    m_interface->SetItemType(AppHelpMenuItemInterface::eItemType::HelpItemBase);
    m_interface->SetMaxNum(topics.Length());
    // The table is cleared before the list, because the interface reads its rows through a bare
    // pointer to m_list.
    TABLE_VIEW_LAYOUT_COM->Clear(true);
    m_list->Clear();
    for (const auto& topic : topics) m_list->Add({topic, 0, {}, {}});
    m_interface->SetList(m_list.get());
    TABLE_VIEW_LAYOUT_COM->inertia = true;
    TABLE_VIEW_LAYOUT_COM->Initialize(m_interface.get());
    TABLE_VIEW_LAYOUT_COM->SetActiveInput(true);
}

// The interface's pointer is set to null right after the list is freed and before the table is
// cleared, so a call from the table can't reach freed entries. m_interface itself is kept for the
// next InitTableView.
void AppHelpMenu::ReleaseTableView() {
    m_list.reset();
    if (m_interface) m_interface->SetList(nullptr);
    if (TABLE_VIEW_LAYOUT_COM) TABLE_VIEW_LAYOUT_COM->Clear(true);
}

void AppHelpMenu::Hide() {
    AppMenuReturnButton::Hide({});
    // Shown again, every row starts closed.
    ReleaseTableView();
    SetActive(false);
}

void AppHelpMenu::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    Ref<AppHelpMenuItem> row;
    // The pressed button may lie deep inside a row, so the search climbs from it through its
    // parents to the first object with an AppHelpMenuItem. A button outside a row ends at the top
    // with null and is ignored.
    for (Ref<SceneObject> object = info.button; object && !row; object = object->GetParent()) {
        row = object->GetComponent<AppHelpMenuItem>();
    }
    if (!row) return;
    // Children come before details: a row that has both unfolds and opens no window.
    if (row->HasChildList()) return row->ChangeChildListDisp();
    if (row->HasDetail()) OpenHelpWindow(row->GetDetailInfo().title, row->GetDetailInfo().resource_str_list);
}

// Dims the screen, shows the window and stops the table's input behind it. The HelpWindow status
// set at the end is what lets OnBackMenu close the window first.
void AppHelpMenu::OpenHelpWindow(const std::string& title, const std::vector<std::string>& resources) {
    if (!m_help_window_com) return;
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, AppFilterControl::eBackFilterFlgID::Normal);
    m_help_window_com->Show(title, resources, Bind(this, &AppHelpMenu::OnCloseHelpWindow));
    if (TABLE_VIEW_LAYOUT_COM) TABLE_VIEW_LAYOUT_COM->SetActiveInput(false);
    SetStatus(eStatusID::HelpWindow);
}

void AppHelpMenu::OnCloseHelpWindow(AppMessageBoxButton::eButtonID button_id) {
    if (button_id == AppMessageBoxButton::eButtonID::Close) CloseHelpWindow();
}

// Undoes OpenHelpWindow step by step. Both the window's Close button and the back action come
// through here, so anything added to the opening needs its counterpart in this method.
void AppHelpMenu::CloseHelpWindow() {
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Normal);
    if (m_help_window_com) m_help_window_com->Hide();
    if (TABLE_VIEW_LAYOUT_COM) TABLE_VIEW_LAYOUT_COM->SetActiveInput(true);
    SetStatus(eStatusID::Active);
}

// With the help window open, one back action closes just that window and counts as handled; the
// next one goes on to CallOnSelBackEnd.
bool AppHelpMenu::OnBackMenu() {
    if (GetStatus() == eStatusID::HelpWindow) {
        CloseHelpWindow();
        return true;
    }
    return CallOnSelBackEnd(this, {});
}

void AppHelpMenu::PushMenuId(int id) {
    if (m_stock_menu_id) m_stock_menu_id->Add(id);
}

void AppHelpMenu::PopMenuId() {
    if (m_stock_menu_id && m_stock_menu_id->GetCount() > 0) m_stock_menu_id->RemoveAt(m_stock_menu_id->GetCount() - 1);
}

int AppHelpMenu::GetCurrentMenuId() const {
    if (!m_stock_menu_id || m_stock_menu_id->GetCount() == 0) return -1;
    return m_stock_menu_id->Item(m_stock_menu_id->GetCount() - 1);
}

void AppHelpMenu::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    ReleaseTableView();
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
    // The window's component is released before its object is handed to the shared cache. The
    // exchange leaves both members null, so InitFirst fetches the window again.
    if (const auto window = std::exchange(m_help_window_com, nullptr)) window->Release();
    if (m_help_window_obj) AppShareCacheObject::Instance().DeleteObject(std::exchange(m_help_window_obj, nullptr));
    m_stock_menu_id.reset();
    Table::GetInstance().Release();
    SetStatus(eStatusID::Invalid);
}
