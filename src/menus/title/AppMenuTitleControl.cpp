/*
 * Connects the title menu to the app. InitFirst gives the menu its callbacks, and the menu then
 * reports back through them: standby hides it and marks the control as initialized, and an event
 * leads to a change of room. Initialize later brings the menu up through ChangeMenu.
 * MenuEndRelease gives back the back key that InitFirst registered.
 */
#include "menus/title/AppMenuTitleControl.h"

#include "engine/scene/Fields.h"
#include "menus/title/AppMenuTitle.h"

REGISTER_TYPE(AppMenuTitleControl);

void AppMenuTitleControl::Describe(Fields<AppMenuTitleControl>& fields) {
    fields.Add("TITLE_MENU", &AppMenuTitleControl::TITLE_MENU);
}

void AppMenuTitleControl::SetDefault() {
    TITLE_MENU->SetDefault();
}

void AppMenuTitleControl::InitFirst(const std::any& data) {
    // The pointer form of any_cast yields null for an empty any or another type, so such data is
    // skipped instead of throwing.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    SetMenuStatusID(eMenuStatusID::Invalid);
    m_current_menu_com = TITLE_MENU;
    SetDefault();
    AppApplicationManager::RegistBackKeyCallback(AppBackKey::eProcessPriId::Menu,
                                                 Bind(this, &AppMenuTitleControl::OnBackKey));

    const auto callbacks = Make<cCallbackInfo>();
    callbacks->onStandby = Bind(this, &AppMenuTitleControl::OnStandbyMenu);
    callbacks->onInitialized = Bind(this, [this](auto) { CallOnInitialized(this); });
    callbacks->onEvent = Bind(this, &AppMenuTitleControl::OnEventMenu);
    TITLE_MENU->SetParentComponent(this);
    TITLE_MENU->InitFirst(stSettingInfo{callbacks});
}

void AppMenuTitleControl::OnStandbyMenu(Ref<Component>) {
    TITLE_MENU->Hide();
    SetMenuStatusID(eMenuStatusID::Standby);
    m_is_initialized = true;
    CallOnStandby(nullptr);
}

void AppMenuTitleControl::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    ChangeMenu(ToInt(eMenuID::TitleMenu), {}, nullptr);
}

void AppMenuTitleControl::MenuEndRelease() {
    m_is_initialized = false;
    TITLE_MENU->MenuEndRelease();
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Menu);
}

Ref<AppScriptBaseMenuBaseExtend> AppMenuTitleControl::GetMenuComponent(int id) {
    return id == ToInt(eMenuID::TitleMenu) ? TITLE_MENU : nullptr;
}

void AppMenuTitleControl::OnEventMenu(const std::any& data) {
    using enum AppRoomManager::eRoomId;
    // Indexed by eventId, so its order must follow eEventID: event 1, TransBattle, leads to
    // Battle. MaxEvent is 3, the size of the array, and is turned away below.
    constexpr std::array ROOM_OF_EVENT = {Home, Battle, Tutorial};

    const auto* event = std::any_cast<stEventInfo>(&data);
    if (!event || event->eventId < 0 || event->eventId >= std::ssize(ROOM_OF_EVENT)) return;
    // Input goes off first, so that the menu takes no further tap while the room changes.
    TITLE_MENU->SetActiveInput(false);
    AppRoomManager::GetInstance().ChangeRoom(ROOM_OF_EVENT[event->eventId]);
}
