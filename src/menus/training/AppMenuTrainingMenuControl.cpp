/*
 * Runs the training screens as one control with a current menu, which it swaps when a menu sends a
 * message, raises an event or steps back. Changes pass through ChangeMenu, which stops on a
 * recorded connection error and registers the connection listeners before opening a menu that
 * needs them. The battle type in the shared AppMenuStatusInfo decides where the stage select
 * leads, so the mode select's choices write it before they open a menu. InitFirst must come first:
 * until then the back and end callbacks do nothing, and MenuEndRelease shuts them again.
 * Connection notices act on whichever menu is current when they are handled.
 */
#include "menus/training/AppMenuTrainingMenuControl.h"

#include <array>
#include <optional>

#include "app/AppApplicationManager.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "base/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/team/AppTagEditMenu.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/AppLocalize.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFilterControl.h"

REGISTER_TYPE(AppMenuTrainingMenuControl);

namespace {

using eMenuID = AppMenuTrainingMenuControl::eMenuID;
using eErrorType = AppNetContainerStatusManager::eErrorType;
using eRoomId = AppRoomManager::eRoomId;
using AppConst::eBattleMode;
using AppConst::eBattleType;

constexpr int TEXT_CONNECTION_ERROR = 104;
constexpr int TEXT_ROOM_DISSOLVED = 1100;
constexpr int TEXT_KICKED = 1302;
constexpr int TEXT_NET_DISACTIVATE = 1318;
constexpr int TEXT_NET_KICKED = 1319;

// The position in this table is the eMenuID value, so the order must follow that enum. One path
// too many fails to compile, but one too few compiles and leaves an empty view in the last place.
constexpr std::array<std::string_view, ToInt(eMenuID::MaxMenu)> MENUS{
    "Blueprints/Training/TrainingModeSelect",
    "Blueprints/BattleSelect/BattleSelectMenu",
    "Blueprints/TagEdit/TagEditMenuFront",
    "Blueprints/Training/PracticeGameHome",
    "Blueprints/Training/SearchRoom",
    "Blueprints/Training/SearchRoomNum",
    "Blueprints/Lobby/MultiRoom",
    "Blueprints/Training/TrainingStageSelect",
    "Blueprints/Training/TrainingMultiRegulation",
    "Blueprints/Training/TrainingSingleRegulation",
    "Blueprints/Training/TrainingRoom",
    "Blueprints/CharacterList/CharacterList",
};

// Guards both the MENUS lookup and the casts to eMenuID. It turns down the -1 that stands for an
// unknown sender, and MaxMenu itself, which is a count and not a menu.
bool IsMenuId(int id) {
    return id >= 0 && id < ToInt(eMenuID::MaxMenu);
}

/// The menus that hear of the realtime connection, through the control's listeners.
bool IsNetMenu(int id) {
    // The tag editor, stage select and rules menus are not listed although they open from the
    // multi lobby: the listeners registered for the lobby are not taken off by ChangeMenu, so they
    // still stand behind those menus.
    switch (static_cast<eMenuID>(id)) {
        case eMenuID::TrainingModeSelect:
        case eMenuID::PracticeGameHome:
        case eMenuID::SearchPracticeRoom:
        case eMenuID::SearchPracticeRoomNum:
        case eMenuID::MultiLobby: return true;
        default: return false;
    }
}

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

AppMenuStatusInfo& HandOver() {
    return AppMenuStatusInfo::Instance();
}

// Writes to the shared hand-over state, not to this control. OnReceiveMessage and
// OnSelectReturnEnd read the type back later to tell which lobby the stage select belongs to.
void SetBattleKind(eBattleType type) {
    HandOver().m_battle_info.battle_mode = eBattleMode::Training;
    HandOver().m_battle_info.battle_type = type;
}

} // namespace

void AppMenuTrainingMenuControl::Describe(Fields<AppMenuTrainingMenuControl>&) {}

// Loads the user's decks and support cards before reporting Standby, so whoever hears
// CallOnStandby finds the loads already requested and m_is_initialized set. Data of another type
// than stSettingInfo is ignored and the setup goes on without it.
void AppMenuTrainingMenuControl::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetRno(0, 0, 0);
    AppUserDataHelper::LoadUserDeckData();
    AppUserDataHelper::LoadUserSupportCardDataList(true, true);
    SetMenuStatusID(eMenuStatusID::Standby);
    SetRno(1, 0, 0);
    m_is_initialized = true;
    CallOnStandby(this);
}

void AppMenuTrainingMenuControl::Initialize(const std::any& data, CallbackInfo) {
    SetMenuStatusID(eMenuStatusID::Active);
    AppMenuReturnButton::RegistCallback(Bind(this, &AppMenuTrainingMenuControl::OnSelectReturnButton),
                                        AppBackKey::eProcessPriId::Menu);
    // The menu read from the hand-over still goes through CheckChangeMenu, so with a connection
    // error on record the player gets the error window instead of, say, the multi lobby.
    ChangeMenu(ReadHandOver(data));
}

// Picks the first menu from what the previous room left behind, and prepares the battle info that
// menu relies on. Just three menus can be entered directly; another id, or data of another type,
// ends at the mode select.
eMenuID AppMenuTrainingMenuControl::ReadHandOver(const std::any& data) {
    const auto* hand_over = std::any_cast<AppMenuStatusInfo::stMenuTransInfo>(&data);
    // The id is an any inside an any. The pointer form of any_cast gives null on a type mismatch
    // where the reference form would throw, so an id stored as a plain int counts as no hand-over.
    const auto* menu = hand_over ? std::any_cast<eMenuID>(&hand_over->data0) : nullptr;
    if (!menu) return eMenuID::TrainingModeSelect;

    switch (*menu) {
        case eMenuID::BattleSelect: SetBattleKind(eBattleType::Single); return eMenuID::BattleSelect;
        case eMenuID::MultiLobby:
            // A lobby whose connection was lost in the battle is gone.
            if (!NetStatus().IsActivateNet()) return eMenuID::TrainingModeSelect;
            // Reached only with a live connection, so a refused return leaves the battle info as
            // it was. The sync state is put back to Non before the lobby opens, so it does not
            // start from the state the battle left.
            SetBattleKind(eBattleType::Multi);
            HandOver().SetTrainingMultiBattleInfoFromConfigData();
            NetStatus().SetSyncState(AppNetContainerStatus::eStateId::Non, {});
            return eMenuID::MultiLobby;
        case eMenuID::SingleLobby: PrepareSingleTraining(); return eMenuID::SingleLobby;
        default: return eMenuID::TrainingModeSelect;
    }
}

void AppMenuTrainingMenuControl::PrepareSingleTraining() {
    SetBattleKind(eBattleType::Single);
    HandOver().SetTrainingSingleBattleInfoFromConfigData();
}

// The listeners go by the same name they were registered under, and the return button gets the
// same bound method that Initialize gave it. Clearing m_is_initialized makes late back and end
// callbacks from menus fall through.
void AppMenuTrainingMenuControl::MenuEndRelease() {
    NetStatus().RemoveDelegate(LISTENER_NAME);
    AppMenuReturnButton::Hide(Bind(this, &AppMenuTrainingMenuControl::OnSelectReturnButton));
    m_is_initialized = false;
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseMenuControlExtend::MenuEndRelease();
}

Ref<AppScriptBaseMenuBaseExtend> AppMenuTrainingMenuControl::GetMenuComponent(int id) {
    // The range test must come before MENUS[id], since std::array does not check its index there.
    if (!IsMenuId(id)) return nullptr;
    return FirstMenuOf(GetStockMenuObject(id, MENUS[id], false));
}

// Builds a fresh set of callbacks at each call, which ties a menu's signals to this control:
// OnSelectReturnEnd for a finished step back, OnReceiveMessage for choices, OnEventMenu for
// events. onErrEnd gets an empty handler, so an error end reported through it changes nothing.
AppMenuTrainingMenuControl::CallbackInfo AppMenuTrainingMenuControl::MakeMenuCallbacks() {
    const auto callbacks = Make<cCallbackInfo>();
    callbacks->onInitialized = Bind(this, &AppMenuTrainingMenuControl::OnInitializedMenu);
    callbacks->onSelBackEnd = Bind(this, &AppMenuTrainingMenuControl::OnSelectReturnEnd);
    callbacks->onSelEnd = Bind(this, &AppMenuTrainingMenuControl::OnSelectEndMenu);
    callbacks->onErrEnd = Bind(this, [](const std::any&) {});
    callbacks->onEvent = Bind(this, &AppMenuTrainingMenuControl::OnEventMenu);
    callbacks->onSendMessage = Bind(this, &AppMenuTrainingMenuControl::OnReceiveMessage);
    return callbacks;
}

bool AppMenuTrainingMenuControl::InitFirstStockMenu(int, Ref<AppScriptBaseMenuBaseExtend> menu) {
    if (!menu) return false;
    // The parent is set before InitFirst, so the menu can already reach its control while it sets
    // itself up.
    menu->SetParentComponent(this);
    menu->InitFirst(stSettingInfo{MakeMenuCallbacks(), {}});
    return true;
}

void AppMenuTrainingMenuControl::OnInitializedMenu(Ref<Component> menu) {
    CallOnInitialized(menu);
}

void AppMenuTrainingMenuControl::OnSelectEndMenu(const std::any& data) {
    if (m_is_initialized) CallOnSelEnd(data);
}

// May refuse: when CheckChangeMenu finds an error, the current menu stays and the error window
// leads on to the mode select. The return is silent, so callers can't tell from it that the change
// did not happen.
void AppMenuTrainingMenuControl::ChangeMenu(int id, const std::any& data, CallbackInfo callback) {
    if (!CheckChangeMenu(id)) return;

    // Registered before the change starts, so a notice that comes while the menu is being opened
    // already has a listener.
    if (IsNetMenu(id)) RegistNetListener();
    AppScriptBaseMenuControlExtend::ChangeMenu(id, data, std::move(callback));
}

bool AppMenuTrainingMenuControl::CheckChangeMenu(int id) {
    // The mode select is exempt from the error test because OnChangeMenuError leads there. If it
    // were tested too, an error still on record would open the window again at each closing, with
    // no way out.
    if (id == ToInt(eMenuID::TrainingModeSelect)) return true;

    const eErrorType error = NetStatus().GetFirstErrorType();
    if (error == eErrorType::Non) return true;
    ShowNetErrorWindow(ToInt(error));
    return false;
}

void AppMenuTrainingMenuControl::RegistNetListener() {
    // Moving between connected menus comes through here repeatedly, for example from the room
    // search to the lobby; the test keeps it to one registration under the name.
    if (NetStatus().IsRegistDelegate(LISTENER_NAME)) return;

    AppNetContainerStatusManager::stDelegateInfo listeners;
    listeners.on_disconnected = Bind(this, &AppMenuTrainingMenuControl::OnNetDisconnected);
    listeners.on_room_member_kick_received = Bind(this, &AppMenuTrainingMenuControl::OnKickRoomMemberReceived);
    listeners.on_common_notify = Bind(this, &AppMenuTrainingMenuControl::OnNetCommonNotify);
    NetStatus().RegistDelegate(LISTENER_NAME, listeners, {});
}

// Tells the player why a menu change was refused. The connection is given up first, then a front
// filter covers the screen until the message is closed; OnChangeMenuError takes the filter away
// and opens the mode select.
void AppMenuTrainingMenuControl::ShowNetErrorWindow(int error_type) {
    std::string text;
    switch (static_cast<eErrorType>(error_type)) {
        case eErrorType::Disactivate: text = AppLocalize::GetMsg(TEXT_NET_DISACTIVATE); break;
        case eErrorType::Kick: text = AppLocalize::GetMsg(TEXT_NET_KICKED); break;
        case eErrorType::RoomDissolve: text = AppLocalize::GetMsg(TEXT_ROOM_DISSOLVED); break;
        default: text = Format(AppLocalize::GetMsg(TEXT_CONNECTION_ERROR), ""); break;
    }
    NetStatus().RequestDisactivateNet();
    AppFilterControl::ShowFrontFilter(AppFilterControl::eFilterType::Clear,
                                      AppFilterControl::eFrontFilterFlgID::ChangeMenu, "", false, false);
    NetStatus().ShowErrMessage(static_cast<eErrorType>(error_type), text,
                               Bind(this, [this](AppMessageBoxButton::eButtonID) { OnChangeMenuError(); }), true);
}

void AppMenuTrainingMenuControl::OnChangeMenuError() {
    // The side menu's wait and the filters are cleared before the change, so the mode select does
    // not open underneath them.
    AppSideMenu::CancelWaitMode();
    AppFilterControl::HideAllFilter();
    ChangeMenu(eMenuID::TrainingModeSelect);
}

// Gives -1 for a null sender, which IsMenuId then rejects, so callers need a single test.
int AppMenuTrainingMenuControl::GetSenderMenuId(Ref<Component> sender) const {
    return sender ? GetStockMenuId(sender->GetSceneObject()) : -1;
}

// Decides the next menu from who sent the message and its number. Numbers have meaning only per
// sender: 0 from the mode select opens the multi lobby, while 0 from that lobby opens the tag
// editor. Unknown numbers are ignored.
void AppMenuTrainingMenuControl::OnReceiveMessage(Ref<Component> sender, int message, const std::any& data) {
    const int sender_id = GetSenderMenuId(sender);
    if (!IsMenuId(sender_id)) return;
    // A copy taken before the switch, so SetBattleKind further down does not change it. The stage
    // select relies on the type an earlier menu stored: a search (1) stores Multi, its result (0)
    // opens the lobby, and the lobby's 1 opens the stage select, whose 0 then returns to the multi
    // lobby.
    const eBattleType battle_type = HandOver().m_battle_info.battle_type;

    switch (static_cast<eMenuID>(sender_id)) {
        case eMenuID::TrainingModeSelect:
        case eMenuID::PracticeGameHome:
            // Both send create room 0, search 1 and search by number 2; only the mode select sends self play 3.
            // Each of the first three leads to a room of players, whose battle is a multi battle.
            if (message >= 0 && message <= 2) SetBattleKind(eBattleType::Multi);
            if (message == 0) return ChangeMenu(eMenuID::MultiLobby);
            if (message == 1) return ChangeMenu(eMenuID::SearchPracticeRoom);
            if (message == 2) return ChangeMenu(eMenuID::SearchPracticeRoomNum);
            if (message == 3 && sender_id == ToInt(eMenuID::TrainingModeSelect)) {
                PrepareSingleTraining();
                return ChangeMenu(eMenuID::SingleLobby);
            }
            return;
        case eMenuID::BattleSelect:
            if (message == 1) ChangeMenu(eMenuID::StageSelect);
            return;
        case eMenuID::SearchPracticeRoom:
        case eMenuID::SearchPracticeRoomNum:
            if (message == 0) ChangeMenu(eMenuID::MultiLobby);
            return;
        // The numbers are those of the lobby's eSendMessageID: SelectTagChange 0,
        // SelectStageChange 1 and SelectRegulationChange 2. Reordering that enum would send
        // players to the wrong menu.
        case eMenuID::MultiLobby:
            // A room of players stays open behind the editor, which asks before the side menu leaves it.
            if (message == 0) return ChangeMenu(eMenuID::TagEdit, AppTagEditMenu::stInitializeInfo{.is_multi = true});
            if (message == 1) return ChangeMenu(eMenuID::StageSelect, data);
            if (message == 2) return ChangeMenu(eMenuID::MultiRegulation);
            return;
        case eMenuID::StageSelect:
            if (message == 0 && battle_type == eBattleType::Multi) return ChangeMenu(eMenuID::MultiLobby);
            if (message == 0 && battle_type == eBattleType::Single) return ChangeMenu(eMenuID::SingleLobby);
            if (message == 1 && (battle_type == eBattleType::Single || battle_type == eBattleType::Multi)) {
                return ChangeMenu(eMenuID::TrainingModeSelect);
            }
            return;
        case eMenuID::MultiRegulation:
            if (message == 0) return ChangeMenu(eMenuID::MultiLobby);
            if (message == 1) return ChangeMenu(eMenuID::TrainingModeSelect);
            return;
        case eMenuID::SingleRegulation:
            if (message == 0) ChangeMenu(eMenuID::SingleLobby);
            return;
        case eMenuID::SingleLobby:
            if (message == 0) return ChangeMenu(eMenuID::TagEdit, AppTagEditMenu::stInitializeInfo{});
            if (message == 1) return OpenCharacterSelect(data);
            if (message == 2) return ChangeMenu(eMenuID::StageSelect, data);
            if (message == 3) return ChangeMenu(eMenuID::SingleRegulation);
            return;
        case eMenuID::SelectCharacter: {
            if (message != 0 || !m_before_menu_com) return;
            // The id is worked out before the change, as the way back depends on which menu came
            // before the character list.
            const int before = GetStockMenuId(m_before_menu_com->GetSceneObject());
            if (!IsMenuId(before)) return;
            // The single lobby gets the chosen character as event 0 before it is opened again, so
            // it has the choice by the time it is shown.
            if (before == ToInt(eMenuID::SingleLobby)) m_before_menu_com->OnEvent(stEventInfo{0, nullptr, data});
            return ChangeMenu(before, {}, nullptr);
        }
        case eMenuID::TagEdit:
        case eMenuID::MaxMenu: return;
    }
}

void AppMenuTrainingMenuControl::OpenCharacterSelect(const std::any& data) {
    ChangeMenu(ToInt(eMenuID::SelectCharacter), data, MakeMenuCallbacks());
}

// Handles the events menus raise through onEvent. The payload must hold exactly the expected enum
// type; any_cast does not convert, so a room id sent as an int is dropped without effect.
void AppMenuTrainingMenuControl::OnEventMenu(const std::any& data) {
    const auto* event = std::any_cast<stEventInfo>(&data);
    if (!event) return;

    switch (static_cast<eEventID>(event->eventId)) {
        case eEventID::ChangeMenu:
            if (const auto* menu = std::any_cast<eMenuID>(&event->data)) ChangeMenu(*menu);
            return;
        case eEventID::TransMenu:
            if (const auto* room = std::any_cast<eRoomId>(&event->data)) {
                if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
                AppRoomManager::GetInstance().ChangeRoom(*room);
            }
            return;
        case eEventID::BattleStart:
            // With its input off, the menu no longer gets the return button, because
            // OnSelectReturnButton tests IsActiveInput, so a step back can't cross the room
            // change.
            if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
            AppRoomManager::GetInstance().ChangeRoom(eRoomId::Battle);
            return;
        case eEventID::MaxEvent: return;
    }
}

// Only passes the press to the current menu, which decides in OnBackMenu. The move itself happens
// in OnSelectReturnEnd, once the menu reports through onSelBackEnd.
bool AppMenuTrainingMenuControl::OnSelectReturnButton() {
    if (!m_is_initialized || !m_current_menu_com) return false;

    // The character list takes the step back even while its own input is off.
    const bool is_character_list = m_current_menu_id == ToInt(eMenuID::SelectCharacter);
    if (!m_current_menu_com->IsActiveInput() && !is_character_list) return false;
    return m_current_menu_com->OnBackMenu();
}

// Carries out a step back that a menu has finished, choosing the target by the sender and not by
// the current menu. False means the report was ignored, from a null or unknown sender or outside
// the control's active life.
bool AppMenuTrainingMenuControl::OnSelectReturnEnd(Ref<Component> sender, const std::any& data) {
    if (!sender || !m_is_initialized) return false;
    const int sender_id = GetSenderMenuId(sender);
    if (!IsMenuId(sender_id)) return false;
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);

    switch (static_cast<eMenuID>(sender_id)) {
        case eMenuID::TrainingModeSelect: AppRoomManager::GetInstance().ChangeRoom(eRoomId::Home); break;
        case eMenuID::BattleSelect: break;
        case eMenuID::TagEdit:
        case eMenuID::SelectCharacter: {
            // These two menus open from more than one place or on top of a lobby, so they return
            // to the menu before them: an editor opened from the single lobby goes back there.
            // Without a known one, -1 fails IsMenuId and the mode select is used. The early return
            // skips CallOnSelBackEnd.
            const int before = m_before_menu_com ? GetStockMenuId(m_before_menu_com->GetSceneObject()) : -1;
            ChangeMenu(IsMenuId(before) ? before : ToInt(eMenuID::TrainingModeSelect), {}, nullptr);
            return true;
        }
        case eMenuID::PracticeGameHome:
        case eMenuID::SearchPracticeRoom:
        case eMenuID::SearchPracticeRoomNum:
        case eMenuID::MultiLobby:
        case eMenuID::SingleRegulation:
        case eMenuID::SingleLobby: ChangeMenu(eMenuID::TrainingModeSelect); break;
        case eMenuID::StageSelect: {
            // The stage select serves both lobbies and keeps no record here of which opened it;
            // the stored battle type tells them apart.
            const eBattleType type = HandOver().m_battle_info.battle_type;
            if (type == eBattleType::Multi) ChangeMenu(eMenuID::MultiLobby);
            if (type == eBattleType::Single) ChangeMenu(eMenuID::SingleLobby);
            break;
        }
        case eMenuID::MultiRegulation: ChangeMenu(eMenuID::MultiLobby); break;
        case eMenuID::MaxMenu: break;
    }
    return CallOnSelBackEnd(this, data);
}

// Asks the current menu whether the player may leave for another room. The caller's callback is
// moved into the base call and can't be used afterwards, so the menu gets this control's own,
// which passes the answer on through m_on_ex_transition. With no menu open, nothing objects and
// the answer is true.
bool AppMenuTrainingMenuControl::OnExternalTransitionEvent(AppRoomBaseExtend::OnExternalTransition prg,
                                                           const std::type_info& type, const std::any& data) {
    AppScriptBaseMenuControlExtend::OnExternalTransitionEvent(std::move(prg), type, data);
    if (!m_current_menu_com) return true;
    return m_current_menu_com->OnExternalTransitionMenuEvent(
        Bind(this, &AppMenuTrainingMenuControl::OnRevMenuExternalTransition), type, data);
}

void AppMenuTrainingMenuControl::OnRevMenuExternalTransition(bool allowed, const std::any& data) {
    if (!m_on_ex_transition) return;

    // The gem shop opens over the mode select, which holds no connection.
    const bool in_multi_lobby = m_current_menu_id == ToInt(eMenuID::MultiLobby);
    if (allowed && !in_multi_lobby && AppSideMenu::GetNowActiveMode() == AppSideMenu::eActiveMode::WaitGemPop) {
        ChangeMenu(eMenuID::TrainingModeSelect);
    }
    m_on_ex_transition(allowed, data);
}

// Deals with a plain loss of connection only; a kick or a dissolved room is recorded as another
// error type and has its own handler below.
void AppMenuTrainingMenuControl::OnNetDisconnected() {
    if (NetStatus().GetFirstErrorType() != eErrorType::Disactivate) return;
    if (!m_current_menu_com || IsNowChangeMenu()) return;
    switch (static_cast<eMenuID>(m_current_menu_id)) {
        case eMenuID::TrainingModeSelect:
        case eMenuID::SearchPracticeRoom:
        case eMenuID::SearchPracticeRoomNum:
        case eMenuID::MultiLobby: break;
        default: return;
    }

    // Each menu takes its control's type as the notice that the connection was lost.
    const bool answered = m_current_menu_com->OnExternalTransitionMenuEvent(
        Bind(this, &AppMenuTrainingMenuControl::OnRevDisconnected), typeid(AppMenuTrainingMenuControl), {});
    // True means the menu agrees at once, so its consent is given here for it. On false nothing
    // more happens now, and the menu still holds the bound callback to answer with.
    if (answered) OnRevDisconnected(true, {});
}

// Clears the side menu's wait and open message boxes for whichever menu is current, then moves
// only those that depend on a room. A search menu, for instance, loses its boxes but stays open.
void AppMenuTrainingMenuControl::OnRevDisconnected(bool allowed, const std::any&) {
    if (!allowed || !m_current_menu_com) return;
    AppSideMenu::CancelWaitMode();
    AppMessageBox::HideAll();
    switch (static_cast<eMenuID>(m_current_menu_id)) {
        case eMenuID::TagEdit:
        case eMenuID::MultiLobby:
        case eMenuID::StageSelect:
        case eMenuID::MultiRegulation: ChangeMenu(eMenuID::TrainingModeSelect); return;
        default: return;
    }
}

void AppMenuTrainingMenuControl::OnKickRoomMemberReceived(const AppNetReceivedKickRoomMember&) {
    if (NetStatus().GetFirstErrorType() != eErrorType::Kick) return;
    // The multi lobby is left out because it has its own kick handling, with its own message;
    // acting here as well would tell the player twice.
    if (!m_current_menu_com || IsNowChangeMenu() || m_current_menu_id == ToInt(eMenuID::MultiLobby)) return;
    NetStatus().RequestDisactivateNet();
    NetStatus().ShowErrMessage(eErrorType::Kick, AppLocalize::GetMsg(TEXT_KICKED),
                               Bind(this, [](AppMessageBoxButton::eButtonID) {}), false);
}

void AppMenuTrainingMenuControl::OnNetCommonNotify(AppNetConst::eCommonNotifyType type) {
    if (type != AppNetConst::eCommonNotifyType::RoomDissolveAnnounce) return;
    if (NetStatus().GetFirstErrorType() != eErrorType::RoomDissolve) return;
    if (!m_current_menu_com || IsNowChangeMenu()) return;

    // Comes before the test for the search menus, so the connection is given up there too, though
    // those menus show no message.
    NetStatus().RequestDisactivateNet();
    if (m_current_menu_id == ToInt(eMenuID::SearchPracticeRoom) ||
        m_current_menu_id == ToInt(eMenuID::SearchPracticeRoomNum)) {
        return;
    }
    const auto on_closed = [this](AppMessageBoxButton::eButtonID) {
        // The box may stay open for a while, so the current menu is tested again when it closes;
        // only a player still in the multi lobby is led out.
        if (m_current_menu_id != ToInt(eMenuID::MultiLobby) || !m_current_menu_com) return;
        const bool answered = m_current_menu_com->OnExternalTransitionMenuEvent(
            Bind(this, &AppMenuTrainingMenuControl::OnRevDisconnected), typeid(AppMenuTrainingMenuControl), {});
        if (answered) OnRevDisconnected(true, {});
    };
    NetStatus().ShowErrMessage(eErrorType::RoomDissolve, AppLocalize::GetMsg(TEXT_ROOM_DISSOLVED),
                               Bind(this, on_closed), false);
}

// Feeds connection notices carried by a work item to the same handlers that the listeners call.
// Those handlers return early while a menu change is running, and they check the error type and
// current menu anew here, so a notice that no longer applies does nothing.
void AppMenuTrainingMenuControl::OnChangeMenuAfterWork(const stChangeMenuAfterData& work) {
    switch (static_cast<eChangeMenuAfterWorkID>(work.id)) {
        case eChangeMenuAfterWorkID::NetDisconnected: OnNetDisconnected(); return;
        case eChangeMenuAfterWorkID::KickRoomMemberReceived:
            if (const auto* notice = std::any_cast<AppNetReceivedKickRoomMember>(&work.data)) {
                OnKickRoomMemberReceived(*notice);
            }
            return;
        case eChangeMenuAfterWorkID::NetCommonNotify:
            if (const auto* type = std::any_cast<AppNetConst::eCommonNotifyType>(&work.data)) OnNetCommonNotify(*type);
            return;
    }
}
