/*
 * Runs the room: it builds the button list, brings up the list menu and swaps it with the pages
 * made from blueprints. InitFirst prepares the list menu and waits for its standby callback, which
 * marks the control as initialized; Initialize then makes that menu current and passes it the
 * rows. Menus talk back through the callbacks from MakeCallbacks, with messages and events leading
 * to SwitchTo or to a room change. Going back from a page returns to the list, and going back from
 * the list leads to the home room.
 */
#include "menus/home/etc/AppEtcMenuControl.h"

#include <array>

#include "app/AppApplicationManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "base/Enum.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/home/etc/AppEtcMenu.h"
#include "storage/AppLocalize.h"

REGISTER_TYPE(AppEtcMenuControl);

using eMenuID = AppEtcMenuControl::eMenuID;
using eButtonID = AppEtcMenu::eButtonID;
using eSendMessageID = AppEtcMenu::eSendMessageID;
using eRoomId = AppRoomManager::eRoomId;

namespace {

// One bit for each menu that must report standby before the room is ready; at present that is the
// list menu alone.
constexpr int ETC_MENU_BIT = 1;

struct ButtonRow {
    eButtonID id;
    int text;
};

// The order here is the order on screen. The numbers are message ids that are looked up when the
// list is built, so the text follows the language data of that moment.
constexpr ButtonRow BUTTON_ROWS[] = {
    {eButtonID::Information, 2843}, {eButtonID::Shop, 2844},        {eButtonID::Friend, 1418},
    {eButtonID::Help, 2846},        {eButtonID::Setting, 2835},     {eButtonID::UserNameChange, 2864},
    {eButtonID::Item, 2849},        {eButtonID::Achievement, 2850}, {eButtonID::Inquiry, 1008},
    {eButtonID::DataInherit, 2852}, {eButtonID::Contract, 2853},    {eButtonID::Copyright, 2854},
    {eButtonID::TransTitle, 2859},
};

struct MenuBlueprint {
    eMenuID id;
    std::string_view blueprint;
};

// Pages created on demand by GetMenuComponent. The list menu is absent because it is a field of
// this component, and an id missing here can't be opened.
constexpr MenuBlueprint STOCKED_MENUS[] = {
    {eMenuID::HelpMenu, "Blueprints/Etc/Help/HelpMenu"},
    {eMenuID::SettingMenu, "Blueprints/Etc/Setting/SettingMenu"},
    {eMenuID::UserNameChangeMenu, "Blueprints/Etc/UserNameChange/UserNameEditMenu"},
    {eMenuID::UserTitleChangeMenu, "Blueprints/Etc/UserTitleChange/UserTitleChangeMenu"},
    {eMenuID::ItemMenu, "Blueprints/Etc/Item/ItemMenu"},
};

} // namespace

void AppEtcMenuControl::Describe(Fields<AppEtcMenuControl>& fields) {
    fields.Add("ETC_MENU", &AppEtcMenuControl::ETC_MENU);
}

void AppEtcMenuControl::InitButtonInfoList() {
    if (!m_button_info_table) m_button_info_table = std::make_unique<vqList<AppEtcMenuButtonItem::stSettingInfo>>(32);
    // The list is static and may still hold rows from an earlier visit; without this they would be
    // added twice, giving 26 instead of 13.
    m_button_info_table->Clear();
    for (const ButtonRow& row : BUTTON_ROWS) {
        m_button_info_table->Add(
            {ToInt(row.id), AppLocalize::GetMsg(row.text), AppEtcMenuButtonItem::eType::Etc, false});
    }
}

void AppEtcMenuControl::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitButtonInfoList();
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetRno(0, 0, 0);
    // Has to be cleared before InitFirstEtc, since the list menu may report standby from within
    // its own InitFirst.
    m_is_first_init = 0;
    SetDefault();
    if (!InitFirstEtc()) return;
    // Registered once there is a list menu to go back from. Presses that come before standby are
    // turned down by OnSelectReturnButton.
    AppMenuReturnButton::RegistCallback(Bind(this, &AppEtcMenuControl::OnSelectReturnButton),
                                        AppBackKey::eProcessPriId::Menu);
}

void AppEtcMenuControl::SetDefault() {
    if (ETC_MENU) ETC_MENU->SetDefault();
}

AppEtcMenuControl::CallbackInfo AppEtcMenuControl::MakeCallbacks(bool with_standby) {
    const auto callbacks = Make<cCallbackInfo>();
    // Pages go without onStandby. Once the list menu's bit is set, a further call would pass the
    // test in OnStandbyMenu and put the control back to Standby.
    if (with_standby) callbacks->onStandby = Bind(this, &AppEtcMenuControl::OnStandbyMenu);
    callbacks->onInitialized = Bind(this, &AppEtcMenuControl::OnInitializedMenu);
    callbacks->onSelBackEnd = Bind(this, &AppEtcMenuControl::OnSelectReturnEnd);
    callbacks->onSelEnd = Bind(this, &AppEtcMenuControl::OnSelectEndMenu);
    // Errors reported by a menu end here without a change of page or room.
    callbacks->onErrEnd = Bind(this, [](const std::any&) {});
    callbacks->onEvent = Bind(this, &AppEtcMenuControl::OnEventMenu);
    callbacks->onSendMessage = Bind(this, &AppEtcMenuControl::OnReceiveMessage);
    return callbacks;
}

bool AppEtcMenuControl::InitFirstEtc() {
    if (!ETC_MENU) return false;
    // The parent is set before InitFirst so that it is already in place if the menu calls back
    // during its setup.
    ETC_MENU->SetParentComponent(this);
    ETC_MENU->InitFirst(stSettingInfo{MakeCallbacks(true), {}});
    return true;
}

void AppEtcMenuControl::OnStandbyMenu(Ref<Component> menu) {
    if (menu && menu == ETC_MENU) {
        // The list menu stays hidden after its setup until Initialize makes it current.
        ETC_MENU->Hide();
        m_is_first_init |= ETC_MENU_BIT;
    }
    if (m_is_first_init != ETC_MENU_BIT) return;
    SetMenuStatusID(eMenuStatusID::Standby);
    SetRno(1, 0, 0);
    // Opens the gate that the return button, the back and the end callbacks check; it is set
    // before CallOnStandby so that the listener finds the control ready.
    m_is_initialized = true;
    CallOnStandby(this);
}

// Ignores both arguments, the rows coming from the static list. InitButtonInfoList must have run,
// as it does in InitFirst, because the pointer is used unchecked.
void AppEtcMenuControl::Initialize(const std::any&, CallbackInfo) {
    SetMenuStatusID(eMenuStatusID::Active);
    AppEtcMenu::ButtonTable table(m_button_info_table->GetCount());
    // Copies the entries into an array of exact size, so the menu's table doesn't depend on later
    // changes to the static list.
    for (int i = 0; i < m_button_info_table->GetCount(); ++i) table[i] = m_button_info_table->Item(i);
    AppScriptBaseMenuControlExtend::ChangeMenu(ToInt(eMenuID::EtcMenu), table, nullptr);
}

Ref<AppScriptBaseMenuBaseExtend> AppEtcMenuControl::GetMenuComponent(int id) {
    if (id == ToInt(eMenuID::EtcMenu)) return ETC_MENU;
    const auto stocked = std::ranges::find(STOCKED_MENUS, id, [](const MenuBlueprint& menu) { return ToInt(menu.id); });
    // Ids without a page, such as MaxMenu, give null.
    if (stocked == std::end(STOCKED_MENUS)) return nullptr;
    // The name page's blueprint also carries the tutorial's own page, which stays off here.
    return FirstMenuOf(GetStockMenuObject(id, stocked->blueprint, false));
}

bool AppEtcMenuControl::InitFirstStockMenu(int, Ref<AppScriptBaseMenuBaseExtend> menu) {
    if (!menu) return false;
    menu->SetParentComponent(this);
    menu->InitFirst(stSettingInfo{MakeCallbacks(false), {}});
    return true;
}

bool AppEtcMenuControl::OnSelectReturnButton() {
    // False leaves the press unhandled. Inactive input, as set when a menu is being left,
    // therefore blocks a second press.
    if (!m_is_initialized || !m_current_menu_com || !m_current_menu_com->IsActiveInput()) return false;
    m_current_menu_com->OnBackMenu();
    return true;
}

bool AppEtcMenuControl::OnSelectReturnEnd(Ref<Component> sender, const std::any&) {
    if (!m_is_initialized || !sender) return false;
    // The list menu is not a stock object, so it is recognized by comparison; others are looked up
    // by their scene object, and a negative id means the sender is not one of this control's
    // menus.
    const int menu_id = sender == ETC_MENU ? ToInt(eMenuID::EtcMenu) : GetStockMenuId(sender->GetSceneObject());
    if (menu_id < 0) return false;

    // Input goes off before the switch, so that another press can't start a second one while the
    // first is under way.
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
    if (menu_id == ToInt(eMenuID::EtcMenu)) {
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::Home);
    } else {
        SwitchTo(eMenuID::EtcMenu);
    }
    return CallOnSelBackEnd(this, {});
}

void AppEtcMenuControl::OnSelectEndMenu(const std::any& data) {
    if (!m_is_initialized) return;
    // Frees the back key slot at menu priority before the end is reported, as whoever takes over
    // may want it.
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Menu);
    CallOnSelEnd(data);
}

void AppEtcMenuControl::OnEventMenu(const std::any& data) {
    const auto* event = std::any_cast<stEventInfo>(&data);
    if (!event) return;
    if (event->eventId == ToInt(eEventID::ChangeMenu)) {
        // any_cast needs the exact type: an eMenuID switches the page, while the same number sent
        // as an int is ignored. The room id below follows the same rule.
        if (const auto* menu = std::any_cast<eMenuID>(&event->data)) SwitchTo(*menu);
    } else if (event->eventId == ToInt(eEventID::TransMenu)) {
        if (const auto* room = std::any_cast<eRoomId>(&event->data)) {
            if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
            AppRoomManager::GetInstance().ChangeRoom(*room);
        }
    }
}

void AppEtcMenuControl::OnReceiveMessage(Ref<Component> sender, int id, const std::any&) {
    // Page requests are taken from the list menu; those sent by the other pages are dropped.
    if (!sender || (sender != ETC_MENU && GetStockMenuId(sender->GetSceneObject()) != ToInt(eMenuID::EtcMenu))) return;
    switch (static_cast<eSendMessageID>(id)) {
        case eSendMessageID::SelectHelp: return SwitchTo(eMenuID::HelpMenu);
        case eSendMessageID::SelectSetting: return SwitchTo(eMenuID::SettingMenu);
        case eSendMessageID::SelectUserNameChange: return SwitchTo(eMenuID::UserNameChangeMenu);
        case eSendMessageID::SelectUserTitleChange: return SwitchTo(eMenuID::UserTitleChangeMenu);
        case eSendMessageID::SelectItem: return SwitchTo(eMenuID::ItemMenu);
        default: return;
    }
}

bool AppEtcMenuControl::OnExternalTransitionEvent(AppRoomBaseExtend::OnExternalTransition prg,
                                                  const std::type_info& type, const std::any& data) {
    // Kept as a member because the current menu may answer later, through
    // OnRevMenuExternalTransition. With no current menu the method returns true without calling
    // it.
    m_on_ex_transition = std::move(prg);
    if (!m_current_menu_com) return true;
    return m_current_menu_com->OnExternalTransitionMenuEvent(
        Bind(this, &AppEtcMenuControl::OnRevMenuExternalTransition), type, data);
}

void AppEtcMenuControl::OnRevMenuExternalTransition(bool is_trans, const std::any&) {
    // Passes on the verdict alone and drops the menu's data. The callback must have been stored by
    // OnExternalTransitionEvent first.
    m_on_ex_transition(is_trans, {});
}

void AppEtcMenuControl::MenuEndRelease() {
    if (ETC_MENU) ETC_MENU->MenuEndRelease();
    // Cleared early, so that callbacks arriving during the rest of the teardown are turned away.
    m_is_initialized = false;
    // Must name the same object and method as the registration in InitFirst.
    AppMenuReturnButton::RemoveCallback(Bind(this, &AppEtcMenuControl::OnSelectReturnButton));
    AppMenuReturnButton::Hide({});
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseMenuControlExtend::MenuEndRelease();
}
