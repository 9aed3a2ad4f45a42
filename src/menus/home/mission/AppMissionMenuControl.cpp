/*
 * Moves the player between the mission launcher, the mission list, the character picker and the
 * character's list, with one of them current at a time. Menus are fetched by eMenuID and given
 * callbacks to this control, so they report here and the control decides what opens next. Launcher
 * and picker messages lead deeper; a back press goes to the current menu's OnBackMenu and returns
 * as OnSelectReturnEnd, which picks the parent screen. InitFirst has to run before back presses
 * are accepted, and MenuEndRelease undoes the registration and the detail window.
 */
#include "menus/home/mission/AppMissionMenuControl.h"

#include <array>

#include "app/widgets/AppMenuReturnButton.h"
#include "battle/result/AppMenuRewardItemDetailWindow.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/character/mission/AppMenuCharacterMissionControl.h"
#include "menus/home/mission/AppMissionLauncherMenu.h"
#include "menus/home/mission/AppMissionMenuBase.h"

REGISTER_TYPE(AppMissionMenuControl);

using eMenuID = AppMissionMenuControl::eMenuID;
using eRoomId = AppRoomManager::eRoomId;

namespace {

// Indexed by eMenuID, so the order must follow the enum. A new id without a path here still
// compiles and leaves an empty path in the last slot, while a surplus path does not compile.
constexpr std::array<std::string_view, ToInt(eMenuID::MaxMenu)> MENUS{{
    "Blueprints/Mission/MissionLauncherMenu",
    "Blueprints/Mission/MissionBaseMenu",
    AppMenuCharacterMissionControl::BASE_PATH,
    AppMenuCharacterMissionControl::LIST_PATH,
}};

// Guards the unchecked MENUS[id]. Both -1 and MaxMenu itself are refused.
bool IsMenuId(int id) {
    return id >= 0 && id < ToInt(eMenuID::MaxMenu);
}

} // namespace

void AppMissionMenuControl::Describe(Fields<AppMissionMenuControl>&) {}

void AppMissionMenuControl::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for another type instead of throwing, so the
    // settings are then left alone.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    SetRno(0, 0, 0);
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseMenuControlExtend::SetDefault();
    // Made only when absent, so a repeated InitFirst keeps the same window until
    // ReleaseDetailWindow clears it.
    if (!m_reward_detail_window) {
        m_reward_detail_window = Make<AppMenuRewardItemDetailWindow>();
        m_reward_detail_window->Initialize();
    }
    // The result is dropped on purpose: the launcher's slot is requested here, before standby is
    // reported.
    GetMenuComponent(ToInt(eMenuID::LauncherMenu));
    // Set ahead of CallOnStandby, so an owner that reacts at once already finds the control
    // initialized.
    m_is_initialized = true;
    SetRno(1, 0, 0);
    SetMenuStatusID(eMenuStatusID::Standby);
    CallOnStandby(this);
}

// Both arguments are ignored, so the control opens on the launcher whatever it is passed.
void AppMissionMenuControl::Initialize(const std::any&, CallbackInfo) {
    SetMenuStatusID(eMenuStatusID::Active);
    AppMenuReturnButton::RegistCallback(Bind(this, &AppMissionMenuControl::OnSelectReturnButton),
                                        AppBackKey::eProcessPriId::Menu);
    ChangeMenu(eMenuID::LauncherMenu);
}

// Gives null for an id out of range, an object that could not be had, or one without the
// component. Asking for the base type lets one call serve all the menus.
Ref<AppScriptBaseMenuBaseExtend> AppMissionMenuControl::GetMenuComponent(int id) {
    if (!IsMenuId(id)) return nullptr;
    const Ref<SceneObject> object = GetStockMenuObject(id, MENUS[id], false);
    return object ? object->GetComponent<AppScriptBaseMenuBaseExtend>() : nullptr;
}

// The slot id is unused because the menus share one set of callbacks; the handlers tell them apart
// later by the sender's scene object.
bool AppMissionMenuControl::InitFirstStockMenu(int, Ref<AppScriptBaseMenuBaseExtend> menu) {
    if (!menu) return false;
    const auto callbacks = Make<cCallbackInfo>();
    callbacks->onInitialized = Bind(this, &AppMissionMenuControl::OnInitializedMenu);
    callbacks->onSelBackEnd = Bind(this, &AppMissionMenuControl::OnSelectReturnEnd);
    // Ends of selection and errors need no reaction here, but the slots still hold something
    // callable.
    callbacks->onSelEnd = Bind(this, [](const std::any&) {});
    callbacks->onErrEnd = Bind(this, [](const std::any&) {});
    callbacks->onEvent = Bind(this, &AppMissionMenuControl::OnEventMenu);
    callbacks->onSendMessage = Bind(this, &AppMissionMenuControl::OnReceiveMessage);
    // Parent and callbacks are ready before the menu's InitFirst runs, so it can already report
    // from inside it.
    menu->SetParentComponent(this);
    menu->InitFirst(stSettingInfo{callbacks, {}});
    return true;
}

void AppMissionMenuControl::OnStandbyMenu(Ref<Component> menu) {
    if (!menu) return;
    SetRno(1, 0, 0);
    SetMenuStatusID(eMenuStatusID::Standby);
    CallOnStandby(this);
}

void AppMissionMenuControl::OnInitializedMenu(Ref<Component>) {
    CallOnInitialized(this);
}

// Returns true once the press has been handed on, whatever OnBackMenu itself answered.
bool AppMissionMenuControl::OnSelectReturnButton() {
    if (!m_is_initialized || !m_current_menu_com) return false;
    // The character picker takes the back key even while its own input is off.
    const bool is_picker = m_current_menu_id == ToInt(eMenuID::CharacterMissionBase);
    if (!m_current_menu_com->IsActiveInput() && !is_picker) return false;
    m_current_menu_com->OnBackMenu();
    return true;
}

// Maps the menu that finished to its parent. From a character's list, one back leads to the
// picker, the next to the launcher and a third to the Home room. A null sender or an object
// outside the stock changes nothing and gives false.
bool AppMissionMenuControl::OnSelectReturnEnd(Ref<Component> sender, const std::any&) {
    if (!sender || !m_is_initialized) return false;
    const int menu_id = GetStockMenuId(sender->GetSceneObject());
    if (menu_id < 0) return false;

    // With input off, OnSelectReturnButton turns down a second press during the change, except on
    // the picker, which it lets through.
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
    switch (static_cast<eMenuID>(menu_id)) {
        case eMenuID::LauncherMenu: AppRoomManager::GetInstance().ChangeRoom(eRoomId::Home); break;
        case eMenuID::MissionBaseMenu:
        case eMenuID::CharacterMissionBase: ChangeMenu(eMenuID::LauncherMenu); break;
        case eMenuID::CharacterMissionList: ChangeMenu(eMenuID::CharacterMissionBase); break;
        case eMenuID::MaxMenu: break;
    }
    // The owner is told of steps between the menus too, not just of leaving for Home.
    return CallOnSelBackEnd(this, {});
}

void AppMissionMenuControl::OnEventMenu(const std::any& data) {
    const auto* event = std::any_cast<stEventInfo>(&data);
    if (event && event->eventId == ToInt(eEventID::LongPressRewardItem)) ShowDetailWindow(event->data);
}

void AppMissionMenuControl::ShowDetailWindow(const std::any& data) {
    const auto* request = std::any_cast<AppMenuRewardItemDetailWindow::stSettingInfo>(&data);
    if (!request || !m_reward_detail_window) return;

    // Collects only what is visible now. With the current menu active and two listed objects, one
    // of them inactive, the window receives two entries.
    std::vector<Ref<SceneObject>> hidden;
    if (m_current_menu_com && m_current_menu_com->GetSceneObject()->IsActive()) {
        hidden.push_back(m_current_menu_com->GetSceneObject());
    }
    for (const Ref<SceneObject> object : request->hide_menu_list) {
        if (object && object->IsActive()) hidden.push_back(object);
    }
    m_reward_detail_window->Show(AppMenuRewardItemDetailWindow::eType::Menu, request->item_kind, request->item_id,
                                 std::move(hidden), {}, {});
}

void AppMissionMenuControl::OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) {
    // A missing sender becomes -1, which matches neither menu, so its message is dropped like
    // those of the two list menus.
    const int menu_id = sender ? GetStockMenuId(sender->GetSceneObject()) : -1;
    if (menu_id == ToInt(eMenuID::LauncherMenu)) return OnReceiveMesLauncherMenu(id, data);
    if (menu_id == ToInt(eMenuID::CharacterMissionBase)) return OnReceiveMesCharacterMissionBase(id, data);
}

void AppMissionMenuControl::OnReceiveMesLauncherMenu(int id, const std::any& data) {
    using eSend = AppMissionLauncherMenu::eSendMessageID;
    using eKind = AppMissionMenuBase::eMissionType;
    const auto* summaries = std::any_cast<AppMissionMenuBase::SummaryList>(&data);
    // A payload of another type leaves the list null, and the chosen menu still opens.
    const AppMissionMenuBase::SummaryList summary_list = summaries ? *summaries : nullptr;

    const auto open_list = [&](eKind kind) {
        ChangeMenu(eMenuID::MissionBaseMenu, AppMissionMenuBase::stInitializeInfo{kind, summary_list});
    };
    switch (static_cast<eSend>(id)) {
        case eSend::SelectMain: return open_list(eKind::Main);
        case eSend::SelectWeekly: return open_list(eKind::Weekly);
        case eSend::SelectLimited: return open_list(eKind::Limited);
        case eSend::SelectCharacter: return ChangeMenu(eMenuID::CharacterMissionBase);
    }
}

void AppMissionMenuControl::OnReceiveMesCharacterMissionBase(int id, const std::any& data) {
    // An empty result means the message does not ask for a list, and the picker stays.
    if (std::any list = AppMenuCharacterMissionControl::MakeMissionListData(id, data); list.has_value()) {
        ChangeMenu(ToInt(eMenuID::CharacterMissionList), list, nullptr);
    }
}

void AppMissionMenuControl::MenuEndRelease() {
    // Builds the same object and method pair that Initialize registered, since that is what
    // identifies the callback to remove.
    AppMenuReturnButton::RemoveCallback(Bind(this, &AppMissionMenuControl::OnSelectReturnButton));
    AppMenuReturnButton::Hide({});
    ReleaseDetailWindow();
    AppScriptBaseMenuControlExtend::MenuEndRelease();
    m_is_initialized = false;
}

void AppMissionMenuControl::ReleaseDetailWindow() {
    // The member is emptied before Release runs, so a second call finds null and does nothing, and
    // a later InitFirst makes a new window.
    if (const auto window = std::exchange(m_reward_detail_window, nullptr)) window->Release();
}
