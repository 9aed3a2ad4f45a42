/*
 * Sets up the home and notice panels, then passes their events on as changes of panel or room.
 * InitFirst gives each panel a set of callbacks, and each panel answers with a standby report that
 * OnStandbyMenu collects as a bit in m_is_first_init. Once both bits are set the control reports
 * its own standby, and Initialize then opens the home panel. Back key presses go to the current
 * panel. MenuEndRelease gives back the callback, icons and data taken on the way in.
 */
#include "menus/home/AppMenuHomeControl.h"

#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/home/AppMenuHome.h"
#include "menus/home/AppMenuHomeNotice.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/icon/AppMenuIcon.h"

REGISTER_TYPE(AppMenuHomeControl);

void AppMenuHomeControl::Describe(Fields<AppMenuHomeControl>& fields) {
    fields.Add("HOME_MENU", &AppMenuHomeControl::HOME_MENU);
    fields.Add("NOTICE_MENU", &AppMenuHomeControl::NOTICE_MENU);
}

void AppMenuHomeControl::SetDefault() {
    if (HOME_MENU) HOME_MENU->SetDefault();
}

void AppMenuHomeControl::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetRno(0, 0, 0);
    m_current_menu_com = HOME_MENU;
    SetDefault();
    // Cleared before the panels are set up, because the home panel reports standby from within its
    // own InitFirst.
    m_is_first_init = 0;
    AppMenuReturnButton::Instance();
    AppUserDataHelper::LoadUserSupportCardDataList(true, true);
    AppUserDataHelper::LoadUserDeckData();
    // Held until MenuEndRelease releases the same priority id.
    AppApplicationManager::RegistBackKeyCallback(AppBackKey::eProcessPriId::Menu,
                                                 Bind(this, &AppMenuHomeControl::OnBackKey));

    // Each panel only if the one before it could be set up.
    if (InitFirstMenu(HOME_MENU, true)) InitFirstMenu(NOTICE_MENU, true);
}

// Returns false only for a null panel; true means that InitFirst was called, not that standby was
// reported.
bool AppMenuHomeControl::InitFirstMenu(Ref<AppScriptBaseMenuBaseExtend> menu, bool reports_standby) {
    if (!menu) return false;

    stSettingInfo setting{Make<cCallbackInfo>(), {}};
    if (reports_standby) setting.callback->onStandby = Bind(this, &AppMenuHomeControl::OnStandbyMenu);
    setting.callback->onInitialized = Bind(this, [this](Ref<Component>) { CallOnInitialized(this); });
    // Answers false, so this control does nothing itself with a panel's request to go back.
    setting.callback->onSelBackEnd = Bind(this, [](Ref<Component>, const std::any&) { return false; });
    setting.callback->onSelEnd = Bind(this, &AppMenuHomeControl::OnSelectEndMenu);
    setting.callback->onErrEnd = Bind(this, [](const std::any&) {});
    setting.callback->onEvent = Bind(this, &AppMenuHomeControl::OnEventMenu);
    setting.callback->onSendMessage = Bind(this, &AppMenuHomeControl::OnReceiveMessage);
    // The parent is set first, since InitFirst may already call back into this control.
    menu->SetParentComponent(this);
    menu->InitFirst(setting);
    return true;
}

bool AppMenuHomeControl::InitFirstStockMenu(int, Ref<AppScriptBaseMenuBaseExtend> menu) {
    // A panel stocked this way gets no standby callback, so it cannot touch the bits collected for
    // the first setup.
    return InitFirstMenu(menu, false);
}

void AppMenuHomeControl::OnStandbyMenu(Ref<Component> sender) {
    if (!sender) return;
    if (sender == HOME_MENU) {
        // Hidden once ready, so that neither panel shows before Initialize opens one.
        HOME_MENU->Hide();
        m_is_first_init |= HOME_BIT;
    } else if (sender == NOTICE_MENU) {
        NOTICE_MENU->Hide();
        m_is_first_init |= NOTICE_BIT;
    }
    // The order of the reports does not matter. Home first gives 1, which is not 3, so the call
    // returns; the notice panel then makes it 3 and the control goes on.
    if (m_is_first_init != (HOME_BIT | NOTICE_BIT)) return;

    SetMenuStatusID(eMenuStatusID::Standby);
    SetRno(ToInt(eStatusID::Standby), 0, 0);
    m_is_initialized = true;
    CallOnStandby(nullptr);
}

void AppMenuHomeControl::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    SetMenuStatusID(eMenuStatusID::Active);
    SetRno(ToInt(eStatusID::Action), 0, 0);
    AppMenuIcon::GetInstance().Load();
    ChangeMenu(ToInt(eMenuID::HomeMenu), {}, nullptr);
}

// An id without a panel, such as MaxMenu, gives null.
Ref<AppScriptBaseMenuBaseExtend> AppMenuHomeControl::GetMenuComponent(int id) {
    switch (static_cast<eMenuID>(id)) {
        case eMenuID::HomeMenu: return HOME_MENU;
        case eMenuID::NoticeMenu: return NOTICE_MENU;
        default: return nullptr;
    }
}

void AppMenuHomeControl::OnSelectEndMenu(const std::any& data) {
    // Passed on only from the home panel, and only between the full standby and the release.
    if (m_is_initialized && m_current_menu_com == HOME_MENU) CallOnSelEnd(data);
}

void AppMenuHomeControl::OnEventMenu(const std::any& data) {
    const auto* event = std::any_cast<stEventInfo>(&data);
    if (!event) return;

    switch (static_cast<eEventID>(event->eventId)) {
        case eEventID::TransMenu:
            // Data of another type than eRoomId is ignored.
            if (const auto* room = std::any_cast<AppRoomManager::eRoomId>(&event->data)) {
                // Input goes off before the room changes, so a further tap cannot start a second
                // change.
                if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
                AppRoomManager::GetInstance().ChangeRoom(*room);
            }
            return;
        case eEventID::ChangeMenu:
            if (const auto* menu = std::any_cast<eMenuID>(&event->data)) ChangeMenu(ToInt(*menu), {}, nullptr);
            return;
        default: return;
    }
}

bool AppMenuHomeControl::OnBackKey() {
    // Tested left to right: a panel must exist and be visible before it is asked. The home panel
    // takes the key only in its Home state.
    return m_current_menu_com && m_current_menu_com->GetSceneObject()->IsActive() && m_current_menu_com->OnBackMenu();
}

void AppMenuHomeControl::MenuEndRelease() {
    // Cleared first, so that a selection ending while the panels are released is not passed on.
    m_is_initialized = false;
    if (HOME_MENU) HOME_MENU->MenuEndRelease();
    if (NOTICE_MENU) NOTICE_MENU->MenuEndRelease();
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetRno(0, 0, 0);
    AppUserDataHelper::UnloadUserPresentDataList();
    AppUserDataHelper::UnloadUserSupportCardDataList();
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Menu);
    AppMenuIcon::GetInstance().Release();
}
