/*
 * Hands return presses down to the current menu and takes that menu's events and its end back up.
 * Both ways out release the Menu back key callback first, so the menu being left no longer holds
 * it.
 */
#include "menus/character/AppMenuCharacterControlBase.h"

#include <algorithm>

#include "app/AppApplicationManager.h"

bool AppMenuCharacterControlBase::PassReturnButton(std::initializer_list<int> always_ids) {
    if (!m_is_initialized || !m_current_menu_com) return false;
    if (!m_current_menu_com->IsActiveInput() && std::ranges::find(always_ids, m_current_menu_id) == always_ids.end()) {
        return false;
    }
    // The menu's own answer is dropped: true means the press was handed over, not that the menu
    // went back.
    m_current_menu_com->OnBackMenu();
    return true;
}

void AppMenuCharacterControlBase::OnEventMenu(const std::any& data) {
    const auto* event = std::any_cast<stEventInfo>(&data);
    if (!event || event->eventId != TRANS_MENU_EVENT) return;
    const auto* room = std::any_cast<AppRoomManager::eRoomId>(&event->data);
    if (!room) return;

    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Menu);
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
    AppRoomManager::GetInstance().ChangeRoom(*room);
}

void AppMenuCharacterControlBase::OnSelectEndMenu(const std::any& data) {
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Menu);
    CallOnSelEnd(data);
}
