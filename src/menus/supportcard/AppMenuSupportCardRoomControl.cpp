/*
 * Drives a room made of stocked menus. InitFirst loads the player's rows and prepares the first
 * menu, Begin activates the room and shows that menu, and the callbacks handed to the menus bring
 * their events, messages and back steps here. Back from the first menu leaves for the hub, back
 * from another goes through OnBackFromMenu. m_is_initialized, set by InitFirst and dropped by
 * MenuEndRelease, gates the return button and the back steps.
 */
#include "menus/supportcard/AppMenuSupportCardRoomControl.h"

#include "app/AppApplicationManager.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/SceneObject.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "menus/supportcard/AppSupportCardIconTableViewLayout.h"
#include "storage/user/AppUserDataHelper.h"

using Control = AppMenuSupportCardRoomControl;
using eRoomId = AppRoomManager::eRoomId;

namespace {

constexpr int FIRST_MENU = 0;

} // namespace

void Control::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    AppUserDataHelper::LoadUserCharaDataList(true, true);
    AppUserDataHelper::LoadUserSupportCardDataList(true, true);
    AppUserDataHelper::LoadUserItemDataList();
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetRno(0, 0, 0);
    // Called to have the first menu stocked ahead of Begin; the returned component is not needed
    // here.
    GetMenuComponent(FIRST_MENU);
    SetDefault();
    SetMenuStatusID(eMenuStatusID::Standby);
    SetRno(ToInt(eStatusID::Standby), 0, 0);
    m_is_initialized = true;
    CallOnStandby(this);
}

void Control::Begin(CallbackInfo callback, const std::any& work) {
    // Without a callback the setting stays as InitFirst took it.
    if (callback) SetSettingInfoCallback(callback);
    SetMenuStatusID(eMenuStatusID::Active);
    SetRno(ToInt(eStatusID::Action), 0, 0);
    AppMenuReturnButton::RegistCallback(Bind(this, &Control::OnSelectReturnButton), AppBackKey::eProcessPriId::Menu);
    ChangeMenu(FIRST_MENU, work, nullptr);
}

Ref<AppScriptBaseMenuBaseExtend> Control::GetMenuComponent(int id) {
    const auto paths = GetMenuPaths();
    // An id outside the path table gives null, so paths[id] stays in range.
    if (id < 0 || id >= static_cast<int>(paths.size())) return nullptr;
    const Ref<SceneObject> object = GetStockMenuObject(id, paths[id], false);
    return object ? object->GetComponent<AppScriptBaseMenuBaseExtend>() : nullptr;
}

Control::CallbackInfo Control::MakeMenuCallbacks() {
    const auto callbacks = Make<cCallbackInfo>();
    callbacks->onInitialized = Bind(this, [this](Ref<Component> menu) { CallOnInitialized(menu); });
    callbacks->onSelBackEnd = Bind(this, &Control::OnSelectReturnEnd);
    callbacks->onSelEnd = Bind(this, [this](const std::any& data) {
        if (m_is_initialized) CallOnSelEnd(data);
    });
    callbacks->onErrEnd = Bind(this, [](const std::any&) {});
    callbacks->onEvent = Bind(this, &Control::OnEventMenu);
    callbacks->onSendMessage = Bind(this, &Control::OnReceiveMessage);
    return callbacks;
}

bool Control::InitFirstStockMenu(int, Ref<AppScriptBaseMenuBaseExtend> menu_com) {
    if (!menu_com) return false;
    menu_com->SetParentComponent(this);
    // The callbacks travel as an stSettingInfo inside the any. The pointer form of any_cast, as in
    // InitFirst above, matches the exact type, so a bare CallbackInfo would be missed.
    menu_com->InitFirst(stSettingInfo{MakeMenuCallbacks(), {}});
    return true;
}

int Control::GetSenderMenuId(Ref<Component> sender) const {
    return sender ? GetStockMenuId(sender->GetSceneObject()) : -1;
}

bool Control::OnSelectReturnButton() {
    if (!m_is_initialized || !m_current_menu_com) return false;
    // With its input off, a menu is still asked when TakesBackKey allows it, by default menu 0; it
    // then decides by its own status in OnBackMenu. That result is dropped: the press counts as
    // handled.
    if (!m_current_menu_com->IsActiveInput() && !TakesBackKey(m_current_menu_id)) return false;
    m_current_menu_com->OnBackMenu();
    return true;
}

bool Control::OnSelectReturnEnd(Ref<Component> sender, const std::any& data) {
    const int menu_id = GetSenderMenuId(sender);
    // A null sender gives -1, and the back step is refused.
    if (!m_is_initialized || menu_id < 0) return false;
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
    if (menu_id == FIRST_MENU) {
        ChangeToHub();
    } else {
        OnBackFromMenu(menu_id);
    }
    return CallOnSelBackEnd(sender, data);
}

void Control::ReturnFromDetail(int list_menu, const std::any& list_work) {
    // The menu shown before the detail decides: the list is reopened with its work record, another
    // stocked menu with empty data, and with no earlier menu nothing changes.
    const int before = m_before_menu_com ? GetStockMenuId(m_before_menu_com->GetSceneObject()) : -1;
    if (before == list_menu) return ChangeMenu(list_menu, list_work, nullptr);
    if (before >= 0) ChangeMenu(before, {}, nullptr);
}

std::shared_ptr<AppDbTable::AppUserSupportCardData> Control::CardOfCell(const std::any& data) {
    const auto* cell = std::any_cast<Ref<AppSupportCardIconTableViewLayout>>(&data);
    // A message of another type, a null cell and a cell without data all end as null here, because
    // any_cast on a pointer returns null instead of throwing.
    const auto card = cell && *cell ? (*cell)->GetSettingInfo().support_card_detail_data : nullptr;
    return card ? AppUserDataHelper::ConvertUserSupportCardData(*card) : nullptr;
}

void Control::OnBackFromMenu(int) {
    ChangeMenu(FIRST_MENU, {}, nullptr);
}

void Control::ChangeToHub() {
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
    AppRoomManager::GetInstance().ChangeRoom(eRoomId::CharacterStrengthLauncher);
}

void Control::OnEventMenu(const std::any& data) {
    const auto* event = std::any_cast<stEventInfo>(&data);
    if (!event || event->eventId != ToInt(eEventID::TransMenu)) return;
    const auto* room = std::any_cast<eRoomId>(&event->data);
    if (!room) return;
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
    AppRoomManager::GetInstance().ChangeRoom(*room);
}

void Control::MenuEndRelease() {
    // Dropped first, so that a back press or a selection arriving during the release is refused.
    m_is_initialized = false;
    // Must name the same object and method as the registration in Begin.
    AppMenuReturnButton::RemoveCallback(Bind(this, &Control::OnSelectReturnButton));
    AppMenuReturnButton::Hide({});
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseMenuControlExtend::MenuEndRelease();
}
