/*
 * Moves the player between the convention's menus and reacts to the realtime connection behind the
 * final's rooms. Initialize opens a start menu at once or, after a battle, lets
 * AppMenuConventionTransFromBattle rebuild the shared hand-over state first. From then on the
 * menus report through OnReceiveMessage and OnSelectReturnEnd, and both lead to ChangeMenu, which
 * sets up the network listener before the switch. Network events are acted on according to the
 * first error type and the current menu, and are left alone during a menu change;
 * OnChangeMenuAfterWork is where work put off until after a change is run.
 */
#include "menus/convention/AppMenuConventionControl.h"

#include <array>

#include "app/helper/MenuDates.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppSideMenu.h"
#include "battle/flow/AppBattleRewardData.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/convention/ConventionWeek.h"
#include "menus/team/AppTagEditMenu.h"
#include "menus/training/AppMenuTrainingStageSelect.h"
#include "net/http/requests/RankingRequests.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CompetitionRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFadeControl.h"

REGISTER_TYPE(AppMenuConventionControl);

namespace {

using Control = AppMenuConventionControl;
using eMenuID = Control::eMenuID;
using eRoomId = AppRoomManager::eRoomId;
using eUserType = AppMenuConst::eConventionUserType;
using eErrorType = AppNetContainerStatusManager::eErrorType;
using AppDbTable::AppMasterCompeData;
using AppDbTable::AppMasterCompeLeagueTypeData;
using AppDbTable::AppMasterCompeTypeData;

// Indexed by eMenuID, so the paths must keep the order of that type.
constexpr std::array<std::string_view, ToInt(eMenuID::MaxMenu)> BLUEPRINTS = {
    "Blueprints/Convention/ConventionBaseMenu",
    "Blueprints/Convention/ConventionHome",
    "Blueprints/Convention/ConventionReward",
    "Blueprints/Convention/ConventionRanking",
    "Blueprints/TagEdit/TagEditMenuFront",
    "Blueprints/Convention/ConventionSearchRoomNum",
    "Blueprints/Convention/ConventionAdminiModeSelect",
    "Blueprints/Convention/ConventionSearchRoom",
    "Blueprints/Convention/ConventionFinalLobby",
    "Blueprints/Training/TrainingStageSelect",
    "",
};

bool HasMenu(int id) {
    // The range is tested before the table is read, so the negative id of an unknown sender gives
    // false and doesn't index the table.
    return id >= 0 && id < ToInt(eMenuID::MaxMenu) && !BLUEPRINTS[id].empty();
}

AppMenuStatusInfo::stConventionInfo& HandOver() {
    return AppMenuStatusInfo::Instance().m_convention_info;
}

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

} // namespace

// The return from a battle

void AppMenuConventionTransFromBattle::CheckStartMenu(OnEnd on_end) {
    m_on_end = std::move(on_end);
    // The screen is covered while the requests run; the control fades in once a menu has been
    // chosen.
    AppFadeControl::SetAlpha(1);
    // Without a valid hand-over there is no played competition to restore, so the home opens with
    // no request at all.
    if (!HandOver().IsValid()) {
        HandOver().Clear();
        return End(ToInt(eMenuID::ConventionHome));
    }
    if (!m_req_compe_list) m_req_compe_list = Make<AppMenuHttpReqCompeListFlow>();
    // End(-1) reports a failure, which the control answers by going to the title.
    m_req_compe_list->Request(Bind(this, [this](const std::string&, const std::any&) { OnSuccessList(); }),
                              Bind(this, [this](const std::string&, const std::any&) { End(-1); }));
}

void AppMenuConventionTransFromBattle::OnSuccessList() {
    const auto& list = m_req_compe_list->GetResultData();
    std::vector<int> ids;
    for (const auto& entry : list) {
        if (entry) ids.push_back(entry->m_compe_id);
    }
    // An empty list is no failure: the rewards and the hand-over are dropped and the home opens
    // normally.
    if (ids.empty()) {
        AppBattleRewardData::Release();
        HandOver().Clear();
        return End(ToInt(eMenuID::ConventionHome));
    }
    // Taken once and used later both for the week's type and for init_date, so the two can't
    // disagree.
    m_update_date = AppMenuHelper::GetServerNow();
    AppBattleRewardData::Create(AppBattleRewardData::eRewardMode::Convention, ids,
                                Bind(this, &AppMenuConventionTransFromBattle::OnRewardsBuilt));
}

void AppMenuConventionTransFromBattle::OnRewardsBuilt() {
    // The id has to be read before Clear, which empties the state that holds it.
    const int played = HandOver().GetCompeID();
    HandOver().Clear();
    const auto& list = m_req_compe_list->GetResultData();
    const auto entry = std::ranges::find_if(list, [&](const auto& each) { return each && each->m_compe_id == played; });
    // The hand-over has been cleared by now, so this and the next failure leave no half-filled
    // state behind.
    if (entry == list.end()) return End(-1);

    const auto master = AppLocalDbUtil::QueryData<AppMasterCompeData>(played);
    const auto type = master ? AppLocalDbUtil::QueryData<AppMasterCompeTypeData>(master->compe_type_id) : nullptr;
    // Depends on the competition's row, so a missing master gives null here too and the one test
    // below covers all three rows.
    const auto league =
        master ? AppLocalDbUtil::QueryData<AppMasterCompeLeagueTypeData>(master->compe_league_type_id) : nullptr;
    if (!master || !type || !league) return End(-1);

    auto& info = HandOver();
    info.user_type = eUserType::Player;
    // Only the first qualifier pays its league; the home finds the stage again when it is built.
    info.league_type = master->league_reward_target_id == 0 ? AppMenuConst::eConventionLeagueType::Secondary
                                                            : AppMenuConst::eConventionLeagueType::Primary;
    info.can_join = false;
    info.compe_data = Make<AppHttpRequestCompeList::AppCompeData>();
    // Copied into an object of its own, because the list belongs to the request that Release lets
    // go.
    info.compe_data->CopyFrom(**entry);
    info.compe_master = master;
    info.compe_type_master = GetTypeForThisWeek(*master, type, m_update_date);
    info.league_resource_id_str = league->resource_idstr;
    info.url = league->url;
    info.init_date = m_update_date;
    End(ToInt(eMenuID::ConventionHome));
}

void AppMenuConventionTransFromBattle::End(int menu_id) {
    // A negative id means failure; otherwise it is the menu to open.
    if (m_on_end) m_on_end(menu_id);
}

void AppMenuConventionTransFromBattle::Release() {
    // The member is emptied before the request is released, so a repeated call does nothing.
    if (m_req_compe_list) std::exchange(m_req_compe_list, nullptr)->Release();
}

// The control's life

void Control::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    // Decks and support cards are loaded before the standby call tells the owner that the control
    // is ready.
    AppUserDataHelper::LoadUserDeckData();
    AppUserDataHelper::LoadUserSupportCardDataList(true, true);
    SetDefault();
    SetMenuStatusID(eMenuStatusID::Standby);
    SetRno(ToInt(eStatusID::Standby), 0, 0);
    m_is_initialized = true;
    CallOnStandby(this);
}

void Control::Initialize(const std::any& data, CallbackInfo) {
    StartControl();

    const auto* trans = std::any_cast<AppMenuStatusInfo::stMenuTransInfo>(&data);
    // Data of another type gives a null pointer, not an exception, and a null menu means the home.
    const auto* menu = trans ? std::any_cast<eMenuID>(&trans->data0) : nullptr;
    if (!menu || *menu == eMenuID::ConventionModeSel || *menu == eMenuID::ConventionHome) {
        ChangeMenu(menu ? *menu : eMenuID::ConventionHome);
        AppFadeControl::StartFadeIn();
        return;
    }
    // The other menus are reached only from the home.
    if (*menu != eMenuID::TransFromBattle) return;
    if (!m_trans_from_battle) m_trans_from_battle = Make<AppMenuConventionTransFromBattle>();
    // No fade-in here: the screen stays covered until OnEndTransFromBattle has its answer.
    m_trans_from_battle->CheckStartMenu(Bind(this, &Control::OnEndTransFromBattle));
}

void Control::OnEndTransFromBattle(int menu_id) {
    // The menu isn't changed and the screen isn't faded in, since the whole room is being left.
    if (menu_id < 0) {
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::Title);
        return;
    }
    ChangeMenu(menu_id, {}, nullptr);
    AppFadeControl::StartFadeIn();
}

void Control::MenuEndRelease() {
    // The battle flow is let go first, as its callback is bound to this control.
    if (m_trans_from_battle) std::exchange(m_trans_from_battle, nullptr)->Release();
    EndControl(LISTENER_NAME);
}

// The menus

Ref<AppScriptBaseMenuBaseExtend> Control::GetMenuComponent(int id) {
    // GetMenuComponent gives null for an id without a blueprint, so such an id can't create an
    // object.
    if (!HasMenu(id)) return nullptr;
    return FirstMenuOf(GetStockMenuObject(id, BLUEPRINTS[id], false));
}

void Control::ChangeMenu(int id, const std::any& data, CallbackInfo callback) {
    // Comes before the change, so the listener is already in place when the target menu starts.
    UpdateListener(static_cast<eMenuID>(id));
    AppScriptBaseMenuControlExtend::ChangeMenu(id, data, std::move(callback));
}

void Control::UpdateListener(eMenuID target) {
    auto& net = NetStatus();
    switch (target) {
        // The one menu that takes the listener away.
        case eMenuID::ConventionModeSel: net.RemoveDelegate(LISTENER_NAME); return;
        case eMenuID::ConventionHome:
        case eMenuID::SearchRoomNum:
        case eMenuID::AdminiModeSel:
        case eMenuID::SearchRoom:
        case eMenuID::FinalLobby: {
            // Moving between these menus keeps the first registration and adds no second one.
            if (net.IsRegistDelegate(LISTENER_NAME)) return;
            AppNetContainerStatusManager::stDelegateInfo info;
            info.on_disconnected = Bind(this, &Control::OnNetDisconnected);
            info.on_room_member_kick_received =
                Bind(this, [this](const AppNetReceivedKickRoomMember&) { OnKickRoomMemberReceived(); });
            info.on_common_notify =
                Bind(this, [this](AppNetConst::eCommonNotifyType type) { OnNetCommonNotify(ToInt(type)); });
            net.RegistDelegate(LISTENER_NAME, info, {});
            return;
        }
        // Reward, ranking, team editor and stage select leave the listener as it is. An editor
        // opened from the lobby therefore still hears of a kick, while one opened from the home
        // keeps the home's listener.
        default: return;
    }
}

eMenuID Control::GetLobbyBackMenu() const {
    switch (HandOver().user_type) {
        case eUserType::Player: return eMenuID::SearchRoomNum;
        case eUserType::Audience: return eMenuID::ConventionHome;
        case eUserType::Admini: return eMenuID::AdminiModeSel;
        case eUserType::AdminiAudience: return eMenuID::SearchRoom;
    }
    // Reached when the stored number matches none of the types above.
    return eMenuID::ConventionHome;
}

bool Control::OnSelectReturnEnd(Ref<Component> sender, const std::any&) {
    if (!sender || !m_is_initialized) return false;
    // The sender decides the way back, not the current menu. An object that isn't in stock gives
    // an id that HasMenu refuses.
    const int sender_id = GetStockMenuId(sender->GetSceneObject());
    if (!HasMenu(sender_id)) return false;
    // Stops further presses on the menu that is being left.
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);

    switch (static_cast<eMenuID>(sender_id)) {
        case eMenuID::ConventionModeSel:
        case eMenuID::ConventionHome: AppRoomManager::GetInstance().ChangeRoom(eRoomId::Home); break;
        case eMenuID::Reward:
        case eMenuID::Ranking:
        case eMenuID::SearchRoomNum:
        case eMenuID::AdminiModeSel: ChangeMenu(eMenuID::ConventionHome); break;
        case eMenuID::TagEdit: {
            // The team editor opens from the home and from the lobby, so its way back is the menu
            // before it. This branch returns at once and doesn't call CallOnSelBackEnd; without a
            // menu before, the home is opened instead.
            const int before = m_before_menu_com ? GetStockMenuId(m_before_menu_com->GetSceneObject()) : -1;
            if (before >= 0) {
                ChangeMenu(before, {}, nullptr);
                return true;
            }
            ChangeMenu(eMenuID::ConventionHome);
            break;
        }
        case eMenuID::SearchRoom: ChangeMenu(eMenuID::AdminiModeSel); break;
        case eMenuID::FinalLobby: ChangeMenu(GetLobbyBackMenu()); break;
        case eMenuID::StageSelect: ChangeMenu(eMenuID::FinalLobby); break;
        default: break;
    }
    return CallOnSelBackEnd(this, {});
}

void Control::OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) {
    // The same number means different things by sender: 0 from the mode select opens the home, but
    // 0 from the stage select opens the lobby. Numbers not listed are ignored.
    if (!sender) return;
    // The numbers are each menu's own messages.
    switch (static_cast<eMenuID>(GetStockMenuId(sender->GetSceneObject()))) {
        case eMenuID::ConventionModeSel:
            if (id == 0) ChangeMenu(eMenuID::ConventionHome);
            return;
        case eMenuID::ConventionHome:
            switch (id) {
                case 1: return ChangeMenu(eMenuID::Reward);
                case 2: return ChangeMenu(eMenuID::Ranking);
                case 3: return ChangeMenu(eMenuID::TagEdit, AppTagEditMenu::stInitializeInfo{});
                case 5: return ChangeMenu(eMenuID::SearchRoomNum);
                case 6: return ChangeMenu(eMenuID::AdminiModeSel);
                default: return;
            }
        case eMenuID::SearchRoomNum:
            if (id == 0) ChangeMenu(eMenuID::FinalLobby);
            return;
        case eMenuID::AdminiModeSel:
            if (id == 0) ChangeMenu(eMenuID::FinalLobby);
            if (id == 1) ChangeMenu(eMenuID::SearchRoom);
            return;
        case eMenuID::SearchRoom:
            if (id == 0) ChangeMenu(eMenuID::FinalLobby);
            return;
        case eMenuID::FinalLobby:
            if (id == 0)
                ChangeMenu(eMenuID::TagEdit, AppTagEditMenu::stInitializeInfo{
                                                 .current_deck_idx = -1, .disable_edit = false, .is_multi = true});
            // The lobby's data is handed on to the stage select unchanged.
            if (id == 1) ChangeMenu(eMenuID::StageSelect, data);
            return;
        case eMenuID::StageSelect:
            if (id == 0) ChangeMenu(eMenuID::FinalLobby);
            if (id == 1) ChangeMenu(eMenuID::ConventionHome);
            return;
        default: return;
    }
}

// Leaving the room

void Control::OnRevMenuExternalTransition(bool is_trans, const std::any& data) {
    if (!m_on_ex_transition) return;
    if (is_trans && GetCurrentMenu() == eMenuID::TagEdit &&
        AppSideMenu::GetNowActiveMode() == AppSideMenu::eActiveMode::WaitGemPop) {
        // The gem shop opens over the team editor, which must come back with the menu that it was opened from.
        const Ref<AppScriptBaseMenuBaseExtend> before = m_before_menu_com;
        ChangeMenu(eMenuID::TagEdit);
        AddChangeMenuAfterWork(
            ToInt(eChangeMenuAfterWorkID::ChangeSamgeMenu), before,
            Bind(this, [this](const stChangeMenuAfterData& work) { OnChangeMenuAfterWork(work.id, work.data); }));
    }
    m_on_ex_transition(is_trans, data);
}

// The realtime connection of the final's rooms

void Control::OnNetDisconnected() {
    // Only an ended connection is handled here, and only if it was the first error, so a kick or a
    // dissolved room isn't taken for one. During a menu change nothing is done, as the current
    // menu is in transit.
    if (NetStatus().GetFirstErrorType() != eErrorType::Disactivate || !m_current_menu_com || IsNowChangeMenu()) return;
    const eMenuID current = GetCurrentMenu();
    // Just these three menus are told of the loss; with another menu open the method ends here.
    if (current != eMenuID::SearchRoomNum && current != eMenuID::AdminiModeSel && current != eMenuID::SearchRoom)
        return;
    // The control's own type tells the menu what has happened. A menu that returns true has dealt
    // with it at once, and one that returns false can still call the bound function later.
    if (m_current_menu_com->OnExternalTransitionMenuEvent(
            Bind(this, [this](bool is_trans, const std::any&) { OnRevMenuExternalTransDisconnected(is_trans); }),
            typeid(Control), {})) {
        OnRevMenuExternalTransDisconnected(true);
    }
}

void Control::OnRevMenuExternalTransDisconnected(bool is_trans) {
    const eMenuID current = GetCurrentMenu();
    // Looks at the menu open at the time of the call. The three menus notified above are not in
    // this list, so they stay open unless the menu has changed in between.
    if (is_trans && (current == eMenuID::TagEdit || current == eMenuID::FinalLobby || current == eMenuID::StageSelect))
        ChangeMenu(eMenuID::ConventionHome);
}

void Control::OnKickRoomMemberReceived() {
    if (NetStatus().GetFirstErrorType() != eErrorType::Kick || !m_current_menu_com || IsNowChangeMenu()) return;
    // A kick is handled here for the team editor alone; with another menu open the event passes
    // without effect.
    if (GetCurrentMenu() != eMenuID::TagEdit) return;
    // The connection is ended before the message is shown, so the player isn't still in the room
    // while reading it.
    NetStatus().RequestDisactivateNet();
    NetStatus().ShowFirstErrMessage({});
}

// Takes the type as an int, because put-off work carries it in a std::any and casts it back to
// int.
void Control::OnNetCommonNotify(int type) {
    if (type != ToInt(AppNetConst::eCommonNotifyType::RoomDissolveAnnounce)) return;
    if (NetStatus().GetFirstErrorType() != eErrorType::RoomDissolve || !m_current_menu_com || IsNowChangeMenu()) return;
    // Leaves the room whatever menu is open; the test after it decides only about the message. On
    // the home and the room number search the player gets none.
    NetStatus().RequestDisactivateNet();
    const eMenuID current = GetCurrentMenu();
    if (current == eMenuID::ConventionHome || current == eMenuID::SearchRoomNum) return;
    NetStatus().ShowFirstErrMessage({});
}

void Control::OnChangeMenuAfterWork(int id, const std::any& data) {
    switch (static_cast<eChangeMenuAfterWorkID>(id)) {
        // Goes through the full checks again, since the error type and the current menu may differ
        // once the change is over.
        case eChangeMenuAfterWorkID::NetDisconnected: return OnNetDisconnected();
        case eChangeMenuAfterWorkID::NetCommonNotify:
            if (const auto* type = std::any_cast<int>(&data)) OnNetCommonNotify(*type);
            return;
        case eChangeMenuAfterWorkID::ChangeSamgeMenu:
            // The stored type must be exactly this Ref; otherwise the cast gives null and the menu
            // before stays as it is.
            if (const auto* before = std::any_cast<Ref<AppScriptBaseMenuBaseExtend>>(&data))
                m_before_menu_com = *before;
            return;
        case eChangeMenuAfterWorkID::KickRoomMemberReceived: return;
    }
}
