/*
 * Leads the player between the section list, the lobby and the team editor, and out to other
 * rooms. InitFirst loads the user's data and sets up the section menu; Initialize then hooks up
 * the return button, sets the battle mode and opens the list. The menus answer through the
 * callbacks of MakeMenuCallbacks: a finished return goes one menu back, while events and messages
 * open the next menu or change the room. m_is_initialized holds back the return handling until the
 * section menu is set up.
 */
#include "menus/championship/AppChampionshipMenuControl.h"

#include <array>

#include "app/AppApplicationManager.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppMenuRooms.h"
#include "app/room/AppRoomBattle.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "battle/result/AppMenuRewardItemDetailWindow.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqSendMessage.h"
#include "menus/championship/AppChampionshipBaseMenu.h"
#include "menus/championship/AppChampionshipLobbyMenu.h"
#include "menus/team/AppTagEditMenu.h"
#include "storage/user/AppUserDataHelper.h"

REGISTER_TYPE(AppChampionshipMenuControl);

namespace {

using eMenuID = AppChampionshipMenuControl::eMenuID;
using eRoomId = AppRoomManager::eRoomId;

// Indexed by eMenuID, so the order must follow the enum and a new id needs an entry here. The
// first entry is not read, as GetMenuComponent answers for BaseMenu before it looks at the table.
constexpr std::array<std::string_view, ToInt(eMenuID::MaxMenu)> STOCKED_MENUS = {
    "",
    "Blueprints/Championship/ChampionshipLobbyMenu",
    "Blueprints/TagEdit/TagEditMenuFront",
};

// Turns away MaxMenu and the -1 that GetSenderMenuId gives for no sender.
bool IsMenuId(int id) {
    return id >= 0 && id < ToInt(eMenuID::MaxMenu);
}

} // namespace

void AppChampionshipMenuControl::Describe(Fields<AppChampionshipMenuControl>& fields) {
    fields.Add("CHAMPIONSHIP_SECTION_MENU", &AppChampionshipMenuControl::CHAMPIONSHIP_SECTION_MENU);
}

void AppChampionshipMenuControl::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetRno(0, 0, 0);
    // Cleared before the section menu is set up, because that menu's standby callback sets it to
    // 1.
    m_is_first_init = 0;
    // Decks, support cards and championship records are loaded before InitFirstSectionMenu, so
    // they are in place when the list is first set up.
    AppUserDataHelper::LoadUserDeckData();
    AppUserDataHelper::LoadUserSupportCardDataList(true, true);
    AppUserDataHelper::LoadUserChampionshipDataList();
    SetDefault();
    // A repeated InitFirst keeps the window it has; only after MenuEndRelease is a new one made.
    if (!m_reward_detail_window) {
        m_reward_detail_window = Make<AppMenuRewardItemDetailWindow>();
        m_reward_detail_window->Initialize();
    }
    // Without a section menu the control stays uninitialized, and both return handlers then answer
    // false.
    if (InitFirstSectionMenu()) m_is_initialized = true;
}

// Only the section menu is given onStandby. The stock menus come without it, so their setup does
// not send the control back to standby.
AppChampionshipMenuControl::CallbackInfo AppChampionshipMenuControl::MakeMenuCallbacks(bool with_standby) {
    const auto callbacks = Make<cCallbackInfo>();
    if (with_standby) callbacks->onStandby = Bind(this, &AppChampionshipMenuControl::OnStandbyMenu);
    callbacks->onInitialized = Bind(this, &AppChampionshipMenuControl::OnInitializedMenu);
    callbacks->onSelBackEnd = Bind(this, &AppChampionshipMenuControl::OnSelectReturnEnd);
    // Finished selections and errors need nothing from the control; the empty handlers give the
    // menus something to call.
    callbacks->onSelEnd = Bind(this, [](const std::any&) {});
    callbacks->onErrEnd = Bind(this, [](const std::any&) {});
    callbacks->onEvent = Bind(this, &AppChampionshipMenuControl::OnEventMenu);
    callbacks->onSendMessage = Bind(this, &AppChampionshipMenuControl::OnReceiveMessage);
    return callbacks;
}

bool AppChampionshipMenuControl::InitFirstSectionMenu() {
    if (!CHAMPIONSHIP_SECTION_MENU) return false;
    // The parent is set before InitFirst, so the menu can already reach its control during its own
    // setup.
    CHAMPIONSHIP_SECTION_MENU->SetParentComponent(this);
    CHAMPIONSHIP_SECTION_MENU->InitFirst(stSettingInfo{MakeMenuCallbacks(true), {}});
    return true;
}

bool AppChampionshipMenuControl::InitFirstStockMenu(int, Ref<AppScriptBaseMenuBaseExtend> menu) {
    if (!menu) return false;
    menu->SetParentComponent(this);
    menu->InitFirst(stSettingInfo{MakeMenuCallbacks(false), {}});
    return true;
}

// The section menu is a field of the control's own blueprint and not a stock menu, so it is
// answered first. The range check then guards the index into STOCKED_MENUS.
Ref<AppScriptBaseMenuBaseExtend> AppChampionshipMenuControl::GetMenuComponent(int id) {
    if (id == ToInt(eMenuID::BaseMenu)) return CHAMPIONSHIP_SECTION_MENU;
    if (!IsMenuId(id)) return nullptr;
    return FirstMenuOf(GetStockMenuObject(id, STOCKED_MENUS[id], false));
}

void AppChampionshipMenuControl::Initialize(const std::any& data, CallbackInfo) {
    AppMenuReturnButton::RegistCallback(Bind(this, &AppChampionshipMenuControl::OnSelectReturnButton),
                                        AppBackKey::eProcessPriId::Menu);
    // The lobby compares with this mode when it sets up its championship hide list, so it is set
    // before any menu opens.
    AppMenuStatusInfo::Instance().m_battle_info.battle_mode = AppConst::eBattleMode::ChanpionShip;
    ChangeMenu(eMenuID::BaseMenu, data);
}

// The section menu's standby is the signal that the control itself is ready: the menu is hidden
// until ChangeMenu opens it, and the control then passes its own standby on. Before that signal,
// another menu's report is dropped.
void AppChampionshipMenuControl::OnStandbyMenu(Ref<Component> menu) {
    if (!menu) return;
    if (menu == CHAMPIONSHIP_SECTION_MENU) {
        CHAMPIONSHIP_SECTION_MENU->Hide();
        m_is_first_init = 1;
    }
    if (m_is_first_init != 1) return;
    SetMenuStatusID(eMenuStatusID::Standby);
    SetRno(1, 0, 0);
    CallOnStandby(this);
}

void AppChampionshipMenuControl::OnInitializedMenu(Ref<Component>) {
    CallOnInitialized(this);
}

bool AppChampionshipMenuControl::OnSelectReturnButton() {
    // Returns false while no menu is open or the open one takes no input, as during a change.
    // Otherwise the menu decides, and its onSelBackEnd later brings the control to
    // OnSelectReturnEnd.
    if (!m_is_initialized || !m_current_menu_com || !m_current_menu_com->IsActiveInput()) return false;
    return m_current_menu_com->OnBackMenu();
}

int AppChampionshipMenuControl::GetSenderMenuId(Ref<Component> sender) const {
    if (!sender) return -1;
    if (sender == CHAMPIONSHIP_SECTION_MENU) return ToInt(eMenuID::BaseMenu);
    // A stock menu is recognised by its scene object, since the control keeps no field for it.
    return GetStockMenuId(sender->GetSceneObject());
}

bool AppChampionshipMenuControl::OnSelectReturnEnd(Ref<Component> sender, const std::any& data) {
    if (!sender || !m_is_initialized) return false;
    const int sender_id = GetSenderMenuId(sender);
    if (!IsMenuId(sender_id)) return false;
    // The menu being left stops taking input before the change, so a second press cannot start
    // another return.
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);

    // One step back at a time: the team editor returns to the lobby, the lobby to the section
    // list, and the list leaves for the home room.
    switch (static_cast<eMenuID>(sender_id)) {
        case eMenuID::BaseMenu: AppRoomManager::GetInstance().ChangeRoom(eRoomId::Home); break;
        case eMenuID::LobbyMenu: ChangeMenu(eMenuID::BaseMenu); break;
        case eMenuID::TagEdit: ChangeMenu(eMenuID::LobbyMenu); break;
        case eMenuID::MaxMenu: break;
    }
    return CallOnSelBackEnd(this, data);
}

void AppChampionshipMenuControl::OnEventMenu(const std::any& data) {
    // Events come untyped. One of another type is ignored, and ChangeMenu and TransMenu check
    // their inner data in the same way.
    const auto* event = std::any_cast<stEventInfo>(&data);
    if (!event) return;

    switch (static_cast<eEventID>(event->eventId)) {
        case eEventID::ChangeMenu:
            if (const auto* menu = std::any_cast<eMenuID>(&event->data)) ChangeMenu(*menu);
            return;
        case eEventID::TransMenu:
            if (const auto* room = std::any_cast<eRoomId>(&event->data)) {
                // The back key is let go and input is switched off before the room changes, so
                // that a late press does not reach a menu that is going away.
                AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Menu);
                if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
                AppRoomManager::GetInstance().ChangeRoom(*room);
            }
            return;
        case eEventID::BattleStart: {
            if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
            const auto user = AppUserDataHelper::GetUserData();
            // The section comes from the shared status info and the deck from the user data, with
            // index 0 if there is none. clear_state starts as false because the battle is still to
            // be fought.
            const AppMenuStatusInfo::stChampionshipInfo info{
                .section_id = AppMenuStatusInfo::Instance().m_championship_info.section_id,
                .current_deck_id = user ? user->cur_deck_idx : 0,
                .clear_state = false};
            vqSendMessage::GetInstance().Add(AppRoomChampionship::MAILBOX, AppRoomBattle::REQUEST_NAME,
                                             ToInt(AppRoomResult::eSendMesID::championship_info), info);
            // The change comes after the message is posted, so the battle room finds the section's
            // info waiting for it.
            AppRoomManager::GetInstance().ChangeRoom(eRoomId::Battle);
            return;
        }
        case eEventID::LongPressRewardItem: return ShowRewardDetail(event->data);
        case eEventID::MaxEvent: return;
    }
}

void AppChampionshipMenuControl::ShowRewardDetail(const std::any& data) {
    const auto* setting = std::any_cast<AppMenuRewardItemDetailWindow::stSettingInfo>(&data);
    if (!setting || !m_reward_detail_window) return;
    // Only objects that are active now go into the list. One that is already off is left out, so
    // the window has no part in its state.
    std::vector<Ref<SceneObject>> hidden;
    if (CHAMPIONSHIP_SECTION_MENU && CHAMPIONSHIP_SECTION_MENU->GetSceneObject()->IsActive())
        hidden.push_back(CHAMPIONSHIP_SECTION_MENU->GetSceneObject());
    for (const Ref<SceneObject>& object : setting->hide_menu_list) {
        if (object && object->IsActive()) hidden.push_back(object);
    }
    m_reward_detail_window->Show(AppMenuRewardItemDetailWindow::eType::Menu, setting->item_kind, setting->item_id,
                                 std::move(hidden), {}, {});
}

void AppChampionshipMenuControl::OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) {
    const int sender_id = GetSenderMenuId(sender);
    // Sender and id are tested together because each menu numbers its messages in its own enum,
    // and the same number can mean different things.
    if (sender_id == ToInt(eMenuID::BaseMenu) && id == ToInt(AppChampionshipBaseMenu::eSendMessageID::SelectLobby)) {
        return ChangeMenu(eMenuID::LobbyMenu, data);
    }
    // The lobby's other messages ask for a stage, rules or opponents that a section fixes.
    if (sender_id == ToInt(eMenuID::LobbyMenu) &&
        id == ToInt(AppChampionshipLobbyMenu::eSendMessageID::SelectTagChange)) {
        ChangeMenu(eMenuID::TagEdit, AppTagEditMenu::stInitializeInfo{});
    }
}

// The base takes prg by move, so it must not be used after that call. With no menu open the answer
// is true at once; otherwise the open menu is asked and replies through
// OnRevMenuExternalTransition.
bool AppChampionshipMenuControl::OnExternalTransitionEvent(AppRoomBaseExtend::OnExternalTransition prg,
                                                           const std::type_info& type, const std::any& data) {
    AppScriptBaseMenuControlExtend::OnExternalTransitionEvent(std::move(prg), type, data);
    if (!m_current_menu_com) return true;
    return m_current_menu_com->OnExternalTransitionMenuEvent(
        Bind(this, &AppChampionshipMenuControl::OnRevMenuExternalTransition), type, data);
}

void AppChampionshipMenuControl::OnRevMenuExternalTransition(bool allowed, const std::any& data) {
    if (!m_on_ex_transition) return;
    // If the team editor is open and the side menu waits in WaitGemPop, an allowed transition
    // first opens the editor afresh. The answer is passed on afterwards in either case.
    if (allowed && m_current_menu_id == ToInt(eMenuID::TagEdit) &&
        AppSideMenu::GetNowActiveMode() == AppSideMenu::eActiveMode::WaitGemPop) {
        ChangeMenu(eMenuID::TagEdit, AppTagEditMenu::stInitializeInfo{});
    }
    m_on_ex_transition(allowed, data);
}

void AppChampionshipMenuControl::MenuEndRelease() {
    // The return button is hidden with the same handler that Initialize registered.
    AppMenuReturnButton::Hide(Bind(this, &AppChampionshipMenuControl::OnSelectReturnButton));
    if (CHAMPIONSHIP_SECTION_MENU) CHAMPIONSHIP_SECTION_MENU->MenuEndRelease();
    if (m_reward_detail_window) std::exchange(m_reward_detail_window, nullptr)->Release();
    AppScriptBaseMenuControlExtend::MenuEndRelease();
    m_is_initialized = false;
}
