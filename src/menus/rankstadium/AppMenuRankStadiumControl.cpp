/*
 * Runs the rank stadium room: it opens menus by id, moves between them on their messages and on
 * back presses, and reacts to the realtime connection. After a battle,
 * AppMenuRankStadiumTransFromBattle fetches the stadium list, builds the reward data and refills
 * the shared hand-over, then gives the control a menu id to open while the screen is still
 * covered. ChangeMenu sets the network listener for the target before the base class makes the
 * change. Network events that arrive during a change are queued and handled after it.
 */
#include "menus/rankstadium/AppMenuRankStadiumControl.h"

#include <array>

#include "app/AppApplicationManager.h"
#include "app/helper/MenuDates.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppSideMenu.h"
#include "battle/flow/AppBattleRewardData.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/team/AppTagEditMenu.h"
#include "net/http/requests/RankingRequests.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CompetitionRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"

REGISTER_TYPE(AppMenuRankStadiumControl);

namespace {

using eMenuID = AppMenuRankStadiumControl::eMenuID;
using eRoomId = AppRoomManager::eRoomId;
using Back = AppFilterControl::eBackFilterFlgID;
using Front = AppFilterControl::eFrontFilterFlgID;
using eFilterType = AppFilterControl::eFilterType;
using AppDbTable::AppMasterLeagueTypeData;
using AppDbTable::AppMasterRankstadiumData;
using AppDbTable::AppMasterRankstadiumTypeData;

// Indexed by eMenuID, so the order must follow the enum and a new menu needs its path at the place
// of its own id.
constexpr std::array<std::string_view, ToInt(eMenuID::MaxMenu)> BLUEPRINTS = {
    "Blueprints/RankStadium/RankStudiumBaseMenu",
    "Blueprints/RankStadium/RankStadiumHome",
    "",
    "Blueprints/RankStadium/RankStadiumReward",
    "Blueprints/RankStadium/RankStadiumRanking",
    "Blueprints/TagEdit/TagEditMenuFront",
    "",
};

constexpr int ROOM_DISSOLVED_TEXT = 1100;

bool HasMenu(int id) {
    // The range is tested before the array is read, so -1 or MaxMenu gives false instead of an
    // access outside BLUEPRINTS.
    return id >= 0 && id < ToInt(eMenuID::MaxMenu) && !BLUEPRINTS[id].empty();
}

AppMenuStatusInfo::stRankStadiumInfo& HandOver() {
    // A reference into the one shared status object, so a Clear or CopyFrom through it changes
    // what other menus read.
    return AppMenuStatusInfo::Instance().m_rank_stadium_info;
}

} // namespace

// The return from a battle

void AppMenuRankStadiumTransFromBattle::CheckStartMenu(OnEnd on_end) {
    // The outcome reaches on_end as a number: 0 and 1 are menu ids, the base menu and the home in
    // BLUEPRINTS, and a negative one sends the control to the title room.
    m_on_end = std::move(on_end);
    // Without a valid hand-over there is no stadium to return to, so no request is made and on_end
    // runs before this method returns.
    if (!HandOver().IsValid()) {
        HandOver().Clear();
        return End(0);
    }
    AppFilterControl::ShowBackFilter(eFilterType::Board, Back::Normal, "", true);
    if (!m_req_rank_stadium_list) m_req_rank_stadium_list = Make<AppMenuHttpReqRankStadiumListFlow>();
    m_req_rank_stadium_list->Request(Bind(this, [this](const std::string&, const std::any&) { OnSuccessList(); }),
                                     Bind(this, [this](const std::string&, const std::any&) { End(-1); }));
}

void AppMenuRankStadiumTransFromBattle::OnSuccessList() {
    const auto& list = m_req_rank_stadium_list->GetResultData();
    // With no stadium listed there is nothing to build rewards for, so the choice falls back to
    // the base menu.
    if (!list || list.Length() == 0) {
        AppBattleRewardData::Release();
        HandOver().Clear();
        return End(0);
    }
    // Taken when the list arrives and kept in a member, because the rewards are finished in a
    // later callback, which stores this time as the hand-over's init_date.
    m_update_date = AppMenuHelper::GetServerNow();
    std::vector<int> ids;
    for (const auto& entry : list) {
        if (entry) ids.push_back(entry->m_rankstadium_id);
    }
    AppBattleRewardData::Create(AppBattleRewardData::eRewardMode::RankStadium, ids,
                                Bind(this, &AppMenuRankStadiumTransFromBattle::OnRewardsBuilt));
}

void AppMenuRankStadiumTransFromBattle::OnRewardsBuilt() {
    AppFilterControl::HideBackFilter(Back::Normal);
    // The id has to be read before the Clear on the next line, since the hand-over is where it is
    // kept.
    const int played = HandOver().GetRankStadiumID();
    HandOver().Clear();

    const auto& list = m_req_rank_stadium_list->GetResultData();
    const auto entry =
        std::ranges::find_if(list, [&](const auto& each) { return each && each->m_rankstadium_id == played; });
    // The stadium just played may have left the list. The base menu opens then, and the hand-over
    // stays cleared.
    if (entry == list.end()) return End(0);

    const auto master = AppLocalDbUtil::QueryData<AppMasterRankstadiumData>(played);
    const auto type =
        master ? AppLocalDbUtil::QueryData<AppMasterRankstadiumTypeData>(master->rankstadium_type_id) : nullptr;
    // A listed stadium without its local master rows cannot be shown, so this counts as an error.
    // A missing league row below is no error and only leaves the subtitle and resource id unset.
    if (!master || !type) return End(-1);

    AppMenuStatusInfo::stRankStadiumInfo info{.is_regular = AppMenuStatusInfo::IsRegularRankStadium(master.get())};
    // A copy, so the hand-over does not depend on the request's result list, which goes when the
    // request is released.
    info.rank_stadium_data = Make<AppHttpRequestRankstadiumList::AppRankstadiumData>(**entry);
    info.rank_stadium_master = master;
    info.rank_stadium_type_master = type;
    info.url = master->url;
    if (const auto league = AppLocalDbUtil::QueryData<AppMasterLeagueTypeData>(master->league_type_id)) {
        info.sub_title = league->description;
        info.league_resource_id_str = league->resource_idstr;
    }
    info.init_date = m_update_date;
    // Written before End, because End can open the next menu at once.
    HandOver().CopyFrom(info);
    End(1);
}

void AppMenuRankStadiumTransFromBattle::End(int menu_id) {
    if (m_on_end) m_on_end(menu_id);
}

void AppMenuRankStadiumTransFromBattle::Release() {
    // The member is emptied before Release runs, so a second call finds null and does nothing.
    if (m_req_rank_stadium_list) std::exchange(m_req_rank_stadium_list, nullptr)->Release();
}

// The control's life

void AppMenuRankStadiumControl::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    AppUserDataHelper::LoadUserDeckData();
    AppUserDataHelper::LoadUserSupportCardDataList(true, true);
    // Asking for the component makes the mode selection ahead of its first opening. If that fails,
    // the status stays Invalid and the owner is not told of a standby.
    if (!GetMenuComponent(ToInt(eMenuID::RankStadiumModeSel))) {
        SetMenuStatusID(eMenuStatusID::Invalid);
        SetRno(0, 0, 0);
        return;
    }
    SetDefault();
    SetMenuStatusID(eMenuStatusID::Standby);
    SetRno(ToInt(eStatusID::Standby), 0, 0);
    // Set before the owner is told, because OnSelectReturnEnd turns down calls while this is
    // false.
    m_is_initialized = true;
    CallOnStandby(this);
}

void AppMenuRankStadiumControl::Initialize(const std::any& data, CallbackInfo) {
    StartControl();

    const auto* trans = std::any_cast<AppMenuStatusInfo::stMenuTransInfo>(&data);
    // The cast needs the exact enum type. An int in data0, or data of another kind, gives null and
    // opens the mode selection.
    const auto* menu = trans ? std::any_cast<eMenuID>(&trans->data0) : nullptr;
    if (!menu || *menu == eMenuID::RankStadiumModeSel) {
        ChangeMenu(eMenuID::RankStadiumModeSel);
        AppFadeControl::StartFadeIn();
        return;
    }
    // Back from a battle the screen stays covered until the list says where to go.
    if (*menu != eMenuID::TransFromBattle) return;
    if (!m_trans_from_battle) m_trans_from_battle = Make<AppMenuRankStadiumTransFromBattle>();
    // The cover goes up before the check starts, because the check can end within this very call
    // and OnEndTransFromBattle then takes the filter down.
    AppFadeControl::SetAlpha(1);
    AppFilterControl::ShowFrontFilter(eFilterType::Board, Front::Normal);
    m_trans_from_battle->CheckStartMenu(Bind(this, &AppMenuRankStadiumControl::OnEndTransFromBattle));
}

void AppMenuRankStadiumControl::OnEndTransFromBattle(int menu_id) {
    AppFilterControl::HideFrontFilter(Front::Normal);
    // The fade covers the screen in place of the front filter until the new menu has been asked
    // for. On the way to the title room it is not lifted here.
    AppFadeControl::SetAlpha(1);
    if (menu_id < 0) {
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::Title);
        return;
    }
    ChangeMenu(menu_id, {}, nullptr);
    AppFadeControl::StartFadeIn();
}

void AppMenuRankStadiumControl::MenuEndRelease() {
    if (m_trans_from_battle) std::exchange(m_trans_from_battle, nullptr)->Release();
    EndControl(LISTENER_NAME);
}

// The menus

Ref<AppScriptBaseMenuBaseExtend> AppMenuRankStadiumControl::GetMenuComponent(int id) {
    if (!HasMenu(id)) return nullptr;
    const bool is_tag_edit = id == ToInt(eMenuID::TagEdit);
    const Ref<SceneObject> object = is_tag_edit
                                        ? GetStockMenuObject(id, BLUEPRINTS[id], false)
                                        : GetStockMenuObject(id, BLUEPRINTS[id], AppHierarchy::eCanvasType::Middle,
                                                             AppHierarchy::eScreenAreaType::Safe);
    return FirstMenuOf(object);
}

void AppMenuRankStadiumControl::ChangeMenu(int id, const std::any& data, CallbackInfo callback) {
    // Comes first, so that the home menu already has its listener when it opens.
    UpdateListener(static_cast<eMenuID>(id));
    AppScriptBaseMenuControlExtend::ChangeMenu(id, data, std::move(callback));
}

void AppMenuRankStadiumControl::UpdateListener(eMenuID target) {
    auto& net = AppNetContainerStatusManager::Instance();
    switch (target) {
        case eMenuID::RankStadiumModeSel:
        case eMenuID::Reward:
        case eMenuID::Ranking: net.RemoveDelegate(LISTENER_NAME); return;
        case eMenuID::RankStadiumHome: {
            // Coming back from tag edit, the listener is still registered and must not be added
            // again.
            if (net.IsRegistDelegate(LISTENER_NAME)) return;
            AppNetContainerStatusManager::stDelegateInfo info;
            info.on_disconnected = Bind(this, &AppMenuRankStadiumControl::OnNetDisconnected);
            info.on_common_notify =
                Bind(this, [this](AppNetConst::eCommonNotifyType type) { OnNetCommonNotify(ToInt(type)); });
            net.RegistDelegate(LISTENER_NAME, info, {});
            return;
        }
        // Tag edit falls here and leaves the listener as it was. It is opened from the home menu,
        // so a lost connection is still noticed there.
        default: return;
    }
}

bool AppMenuRankStadiumControl::OnSelectReturnEnd(Ref<Component> sender, const std::any& data) {
    if (!sender || !m_is_initialized) return false;
    const int sender_id = GetStockMenuId(sender->GetSceneObject());
    if (!HasMenu(sender_id)) return false;
    // Input is switched off before the change, so that a further press cannot start a second one.
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);

    switch (static_cast<eMenuID>(sender_id)) {
        case eMenuID::RankStadiumModeSel: AppRoomManager::GetInstance().ChangeRoom(eRoomId::Home); break;
        case eMenuID::RankStadiumHome: ChangeMenu(eMenuID::RankStadiumModeSel, data); break;
        case eMenuID::Reward:
        case eMenuID::Ranking:
        // Back leads to the home menu even when reward and ranking were opened from each other:
        // home, reward, ranking and back ends at home, not at reward.
        case eMenuID::TagEdit: ChangeMenu(eMenuID::RankStadiumHome); break;
        default: break;
    }
    return CallOnSelBackEnd(this, {});
}

void AppMenuRankStadiumControl::OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) {
    if (!sender) return;
    // The numbers are each menu's own messages.
    switch (static_cast<eMenuID>(GetStockMenuId(sender->GetSceneObject()))) {
        case eMenuID::RankStadiumModeSel:
            if (id == 0) ChangeMenu(eMenuID::RankStadiumHome);
            return;
        case eMenuID::RankStadiumHome:
            // Messages 1 and 4 pass the sender's data on to the next menu, while 2 and 3 do not.
            if (id == 1) ChangeMenu(eMenuID::Reward, data);
            if (id == 2) ChangeMenu(eMenuID::Ranking);
            if (id == 3) ChangeMenu(eMenuID::TagEdit, AppTagEditMenu::stInitializeInfo{});
            if (id == 4) ChangeMenu(eMenuID::RankStadiumModeSel, data);
            return;
        case eMenuID::Reward:
            if (id == 0) ChangeMenu(eMenuID::Ranking);
            return;
        case eMenuID::Ranking:
            if (id == 0) ChangeMenu(eMenuID::Reward);
            return;
        default: return;
    }
}

// Leaving the room

void AppMenuRankStadiumControl::OnRevMenuExternalTransition(bool is_trans, const std::any& data) {
    if (!m_on_ex_transition) return;
    // Tag edit is opened anew only when the transition was agreed to and the side menu is in
    // WaitGemPop. It happens before the waiting callback hears the answer.
    if (is_trans && m_current_menu_id == ToInt(eMenuID::TagEdit) &&
        AppSideMenu::GetNowActiveMode() == AppSideMenu::eActiveMode::WaitGemPop) {
        ChangeMenu(eMenuID::TagEdit);
    }
    m_on_ex_transition(is_trans, data);
}

// The realtime connection of the matching

void AppMenuRankStadiumControl::OnNetDisconnected() {
    // During a change the current menu is not settled, so the work is queued and comes back here
    // through OnChangeMenuAfterWork. If yet another change is running by then, it is queued again.
    if (IsNowChangeMenu()) {
        AddChangeMenuAfterWork(
            ToInt(eChangeMenuAfterWorkID::NetDisconnected), {},
            Bind(this, [this](const stChangeMenuAfterData& work) { OnChangeMenuAfterWork(work.id, work.data); }));
        return;
    }
    AskCurrentMenuToLeave();
}

void AppMenuRankStadiumControl::AskCurrentMenuToLeave() {
    if (!m_current_menu_com) return;
    // A true result is answered here at once. Otherwise the bound callback brings the menu's
    // answer.
    if (m_current_menu_com->OnExternalTransitionMenuEvent(
            Bind(this, [this](bool is_trans, const std::any&) { OnRevMenuExternalTransDisconnected(is_trans); }),
            typeid(AppMenuRankStadiumControl), {})) {
        OnRevMenuExternalTransDisconnected(true);
    }
}

void AppMenuRankStadiumControl::OnRevMenuExternalTransDisconnected(bool) {
    // The menu leaves its realtime work itself when it is asked.
}

void AppMenuRankStadiumControl::OnNetCommonNotify(int type) {
    if (IsNowChangeMenu()) {
        AddChangeMenuAfterWork(
            ToInt(eChangeMenuAfterWorkID::NetCommonNotify), type,
            Bind(this, [this](const stChangeMenuAfterData& work) { OnChangeMenuAfterWork(work.id, work.data); }));
        return;
    }
    if (!m_current_menu_com || type != ToInt(AppNetConst::eCommonNotifyType::RoomDissolveAnnounce)) return;
    AppNetContainerStatusManager::Instance().RequestDisactivateNet();
    // The connection is asked to shut down in the home menu too, but the message is not shown
    // there. It appears in tag edit, or after a change away from home during which the notice was
    // queued.
    if (m_current_menu_id == ToInt(eMenuID::RankStadiumHome)) return;
    AppMessageBox::ShowYes("", AppLocalize::GetMsg(ROOM_DISSOLVED_TEXT),
                           Bind(this, [this](AppMessageBoxButton::eButtonID) {
                               // The boxes are hidden before the menu is asked, because HideAll
                               // afterwards would also close a box the menu opens in answer.
                               AppMessageBox::HideAll();
                               AskCurrentMenuToLeave();
                           }));
}

void AppMenuRankStadiumControl::OnChangeMenuAfterWork(int id, const std::any& data) {
    switch (static_cast<eChangeMenuAfterWorkID>(id)) {
        case eChangeMenuAfterWorkID::NetCommonNotify:
            // The type was queued as an int, and any_cast accepts only that exact type. Queueing
            // the enum value itself would make this drop the notice.
            if (const auto* type = std::any_cast<int>(&data)) OnNetCommonNotify(*type);
            return;
        case eChangeMenuAfterWorkID::NetDisconnected: OnNetDisconnected(); return;
    }
}
