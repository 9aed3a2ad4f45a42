/*
 * Runs the room whose one menu is the tag editor: it loads the user's decks, opens the editor and
 * turns what the menu reports into menu or room changes. `InitFirst` prepares the data, then
 * `Initialize` hooks up the return button and opens the editor. From there control comes back
 * through the callbacks bound in `InitFirstStockMenu`. Paths that end the menu or change the room
 * first release the back key at Menu priority.
 */
#include "menus/team/AppTagEditMenuControl.h"

#include "app/AppApplicationManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/team/AppTagEditMenu.h"
#include "storage/user/AppUserDataHelper.h"

REGISTER_TYPE(AppTagEditMenuControl);

namespace {

using Control = AppTagEditMenuControl;
using eRoomId = AppRoomManager::eRoomId;

} // namespace

void Control::Describe(Fields<Control>&) {}

// The settings are optional: the pointer form of `any_cast` gives null for an empty or differently
// typed `data`, and `SetSettingInfo` is then skipped. `m_is_initialized` is set only after the
// decks are loaded, so the handlers that test it refuse input until then, and standby is reported
// last.
void Control::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetRno(0, 0, 0);
    AppUserDataHelper::LoadUserDeckData();
    SetDefault();
    m_is_initialized = true;
    CallOnStandby(this);
}

void Control::Initialize(const std::any&, CallbackInfo) {
    SetMenuStatusID(eMenuStatusID::Active);
    AppMenuReturnButton::RegistCallback(Bind(this, &Control::OnSelectReturnButton), AppBackKey::eProcessPriId::Menu);
    OpenEditor();
}

void Control::OpenEditor() {
    ChangeMenu(eMenuID::TagEdit, AppTagEditMenu::stInitializeInfo{});
}

// An id other than TagEdit gives null, and `InitFirstStockMenu` answers false for a null menu.
Ref<AppScriptBaseMenuBaseExtend> Control::GetMenuComponent(int menu_id) {
    if (menu_id != ToInt(eMenuID::TagEdit)) return nullptr;
    return FirstMenuOf(GetStockMenuObject(menu_id, AppTagEditMenu::FRONT_PATH, false));
}

bool Control::InitFirstStockMenu(int, Ref<AppScriptBaseMenuBaseExtend> menu_com) {
    if (!menu_com) return false;
    stSettingInfo setting{Make<cCallbackInfo>(), {}};
    setting.callback->onInitialized = Bind(this, &Control::OnInitializedMenu);
    setting.callback->onSelBackEnd = Bind(this, &Control::OnSelectReturnEnd);
    setting.callback->onSelEnd = Bind(this, &Control::OnSelectEndMenu);
    setting.callback->onErrEnd = Bind(this, &Control::OnErrorMenu);
    setting.callback->onEvent = Bind(this, &Control::OnEventMenu);
    setting.callback->onSendMessage = Bind(this, &Control::OnReceiveMessage);
    // The parent and all callbacks are in place before `InitFirst`, so the menu can report to this
    // control while it is still setting itself up.
    menu_com->SetParentComponent(this);
    menu_com->InitFirst(setting);
    return true;
}

bool Control::OnSelectReturnButton() {
    if (!m_is_initialized || !m_current_menu_com) return false;
    // Inactive input blocks the button for other menus only; the editor gets `OnBackMenu` even
    // while its input is off.
    if (!m_current_menu_com->IsActiveInput() && m_current_menu_id != ToInt(eMenuID::TagEdit)) return false;
    m_current_menu_com->OnBackMenu();
    return true;
}

bool Control::OnSelectReturnEnd(Ref<Component> sender, const std::any& data) {
    if (!sender || !m_is_initialized) return false;
    // A sender that is not a stock menu has a negative id and is refused before anything is
    // released.
    const int id = GetStockMenuId(sender->GetSceneObject());
    if (id < 0) return false;
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
    if (id == ToInt(eMenuID::TagEdit)) {
        AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Menu);
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::CharacterStrengthLauncher);
    }
    return CallOnSelBackEnd(this, data);
}

void Control::OnSelectEndMenu(const std::any& data) {
    if (!m_is_initialized) return;
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Menu);
    CallOnSelEnd(data);
}

void Control::TransRoom(eRoomId room) {
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Menu);
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
    AppRoomManager::GetInstance().ChangeRoom(room);
}

// The payload is wrapped twice: `data` holds an `stEventInfo`, whose own `data` must hold the type
// that belongs to the event id. A mismatch at either level is ignored.
void Control::OnEventMenu(const std::any& data) {
    const auto* event = std::any_cast<stEventInfo>(&data);
    if (!event) return;
    switch (static_cast<eEventID>(event->eventId)) {
        case eEventID::ChangeMenu:
            if (const auto* menu = std::any_cast<eMenuID>(&event->data)) ChangeMenu(*menu, {});
            return;
        case eEventID::TransMenu:
            if (const auto* room = std::any_cast<eRoomId>(&event->data)) TransRoom(*room);
            return;
        case eEventID::MaxEvent: return;
    }
}

void Control::OnReceiveMessage(Ref<Component> sender, int id, const std::any&) {
    if (!sender || GetStockMenuId(sender->GetSceneObject()) != ToInt(eMenuID::TagEdit)) return;
    if (id == ToInt(AppTagEditMenu::eSendMessageID::SelectReturn)) TransRoom(eRoomId::CharacterStrengthLauncher);
}

bool Control::OnExternalTransitionEvent(AppRoomBaseExtend::OnExternalTransition prg, const std::type_info& type,
                                        const std::any& data) {
    AppScriptBaseMenuControlExtend::OnExternalTransitionEvent(std::move(prg), type, data);
    // `prg` has been moved into the base call and must not be used from here on. The menu gets
    // this control's own handler instead, which passes the answer on to `m_on_ex_transition`.
    if (!m_current_menu_com) return true;
    return m_current_menu_com->OnExternalTransitionMenuEvent(Bind(this, &Control::OnRevMenuExternalTransition), type,
                                                             data);
}

void Control::OnRevMenuExternalTransition(bool is_trans, const std::any& data) {
    if (!m_on_ex_transition) return;
    m_on_ex_transition(is_trans, data);
    // The mode is read after the callback has run, so a mode that the callback sets already counts
    // here.
    if (AppSideMenu::GetNowActiveMode() == AppSideMenu::eActiveMode::WaitGemPop) OpenEditor();
}

void Control::MenuEndRelease() {
    // Cleared first, so that the handlers that test it refuse calls during the teardown. The base
    // class releases its part last.
    m_is_initialized = false;
    AppMenuReturnButton::RemoveCallback(Bind(this, &Control::OnSelectReturnButton));
    AppMenuReturnButton::Hide({});
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseMenuControlExtend::MenuEndRelease();
}

void Control::Release() {
    AppScriptBaseMenuControlExtend::Release();
}
