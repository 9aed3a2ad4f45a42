/*
 * Opens the convention's home for the running stage: it requests the list of conventions, has the
 * rewards built for the listed ids, fills the shared hand-over state from the first entry and then
 * creates the blueprint that fits the stage and the user's part. That stage's home lives as a
 * child of this menu and reports through callbacks, which are turned into a status and passed on
 * to the control. The status is the gate for all of this: back and the child's messages count only
 * while it is Active. It also tells Initialize, when the menu is shown again, whether the user
 * comes back from a submenu and the child can be kept.
 */
#include "menus/convention/AppMenuConventionHome.h"

#include "app/AppUIHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/helper/MenuDates.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "base/Format.h"
#include "battle/flow/AppBattleRewardData.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/vqSendMessage.h"
#include "menus/convention/AppMenuConventionHomeBase.h"
#include "menus/convention/ConventionWeek.h"
#include "net/http/requests/RankingRequests.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CompetitionRows.h"
#include "storage/user/AppUserDataUtil.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"

REGISTER_TYPE(AppMenuConventionHome);

namespace {

using Home = AppMenuConventionHome;
using eStatusID = Home::eStatusID;
using eSendMessageID = AppMenuConventionHomeBase::eSendMessageID;
using eLeague = AppMenuConst::eConventionLeagueType;
using eUserType = AppMenuConst::eConventionUserType;
using eRoomId = AppRoomManager::eRoomId;
using Back = AppFilterControl::eBackFilterFlgID;
using eFilterType = AppFilterControl::eFilterType;
using AppDbTable::AppMasterCompeData;
using AppDbTable::AppMasterCompeLeagueTypeData;
using AppDbTable::AppMasterCompeTypeData;

constexpr int NO_CONVENTION_TEXT = 104;
constexpr int EVENT_TRANS_MENU = 0;
constexpr int EVENT_BATTLE_START = 1;

// A reference into the shared state, so what is written here is what the other convention menus
// read.
AppMenuStatusInfo::stConventionInfo& HandOver() {
    return AppMenuStatusInfo::Instance().m_convention_info;
}

/// The home of each stage, and of each part that a user can have in the final.
std::string_view HomeBlueprint(eLeague league, eUserType user) {
    // The user type matters only for a final: a Secondary stage gives the same home for each type.
    // An empty path means that there is no home to create, as for AdminiAudience in a final.
    switch (league) {
        case eLeague::Primary: return "Blueprints/Convention/ConventionHomePrimary";
        case eLeague::Secondary: return "Blueprints/Convention/ConventionHomeSecondary";
        case eLeague::Final: break;
    }
    switch (user) {
        case eUserType::Player: return "Blueprints/Convention/ConventionHomeFinalPlayer";
        case eUserType::Audience: return "Blueprints/Convention/ConventionHomeFinalAudience";
        case eUserType::Admini: return "Blueprints/Convention/ConventionHomeFinalAdmini";
        case eUserType::AdminiAudience: return "";
    }
    return "";
}

std::vector<int> ListedIds(const Rows<AppHttpRequestCompeList::AppCompeData>& list) {
    std::vector<int> ids;
    for (const auto& entry : list) {
        // Null entries are skipped, so the result can be shorter than the list, or empty though
        // the list is not.
        if (entry) ids.push_back(entry->m_compe_id);
    }
    return ids;
}

} // namespace

void Home::Describe(Fields<Home>&) {}

// The home's life

void Home::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for empty data or another type instead of throwing,
    // and the settings then stay as they are.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    SetStatus(eStatusID::Standby);
    SetMenuStatusID(eMenuStatusID::Standby);
    CallOnStandby(this);
}

// Chooses between three ways in: a NoHttp message builds the home from the hand-over state as it
// stands, a return from a submenu keeps the existing home, and anything else starts afresh with a
// request.
void Home::Initialize(const std::any& data, CallbackInfo callback) {
    AppScriptBaseMenuBaseExtend::Initialize(data, std::move(callback));
    auto& mailbox = vqSendMessage::GetInstance();
    vqSendMessage::stRequestInfo message;
    const eStatusID status = GetStatus();
    // A range test, so it relies on the order in which eStatusID is declared: every status from
    // TransTagEdit to TransAdminiMenu counts as a return. Leaving for the team editor sets
    // TransTagEdit, for example, and coming back then sends no request.
    const bool is_return = status >= eStatusID::TransTagEdit && status <= eStatusID::TransAdminiMenu;
    // Tested before the return, so the message wins even when the status is that of a submenu.
    // Nothing is cleared on this path, because CreateHomeUI reads the league and the user type
    // from the hand-over state.
    if (mailbox.GetId(MAILBOX_NAME, ToInt(eRequestID::NoHttp), message)) {
        CreateHomeUI();
        SetStatus(eStatusID::Active);
    } else if (!is_return) {
        auto& status_info = AppMenuStatusInfo::Instance();
        // Clear has to come before the mode and the type are set, or it would undo them.
        status_info.m_battle_info.Clear();
        status_info.m_battle_info.battle_mode = AppConst::eBattleMode::Convention;
        status_info.m_battle_info.battle_type = AppConst::eBattleType::Multi;
        HandOver().Clear();
        RequestCompeList();
    } else {
        if (m_home_ui_com) m_home_ui_com->Initialize({}, nullptr);
        SetStatus(eStatusID::Active);
    }
    // Deleted on every path, so that a message counts for one opening only and a later one does
    // not skip the request by mistake.
    mailbox.Delete(MAILBOX_NAME);
    // The menu counts as active from here on, even if the list is still being fetched. The home's
    // own status is a separate one and becomes Active on that path only in OnRewardsBuilt.
    SetMenuStatusID(eMenuStatusID::Active);
    CallOnInitialized(this);
}

void Home::SetDefault() {
    AppScriptBaseMenuExtend::SetDefault();
    SetActive(false);
}

void Home::Disp() {
    AppScriptBaseMenuExtend::Disp();
    if (m_home_ui_com) m_home_ui_com->Disp();
    SetActive(true);
}

void Home::Hide() {
    AppScriptBaseMenuExtend::Hide();
    if (m_home_ui_com) m_home_ui_com->Hide();
    SetActive(false);
}

bool Home::OnBackMenu() {
    // Back is refused while the list is being fetched or another menu is taking over.
    if (GetStatus() != eStatusID::Active) return false;
    if (m_home_ui_com) m_home_ui_com->OnBackMenu();
    return true;
}

bool Home::OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type, const std::any& data) {
    AppScriptBaseMenuExtend::OnExternalTransitionMenuEvent(prg, type, data);
    if (!m_home_ui_com) return true;
    // The home speaks for the control to the stage's home.
    const Component* parent = m_parent_component ? &*m_parent_component : nullptr;
    // The stage's home has this menu as its parent, not the control. An event that bears the
    // control's type is therefore passed down under this class's type; any other type goes through
    // unchanged.
    const bool from_control = parent && type == typeid(*parent);
    return m_home_ui_com->OnExternalTransitionMenuEvent(std::move(prg), from_control ? typeid(*this) : type, data);
}

void Home::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    ReleaseHomeUI();
    // The member is emptied before Release runs, so the next request makes a new flow.
    if (m_req_compe_list) std::exchange(m_req_compe_list, nullptr)->Release();
    vqSendMessage::GetInstance().Delete(MAILBOX_NAME);
    SetStatus(eStatusID::Invalid);
    SetMenuStatusID(eMenuStatusID::Invalid);
}

Ref<AppMenuConventionHomeBase> Home::GetHomeUI() const {
    // The member is held as the general menu type, so the convention's interface is looked up on
    // the same scene object. The result is null while no home exists.
    return m_home_ui_com ? m_home_ui_com->GetSceneObject()->GetComponent<AppMenuConventionHomeBase>() : nullptr;
}

// What the server lists

void Home::RequestCompeList() {
    // The flow is made once and used again by later requests until the menu is released.
    if (!m_req_compe_list) m_req_compe_list = Make<AppMenuHttpReqCompeListFlow>();
    // This filter has to be taken down on every way out: after a success, after an error and when
    // the message about a missing convention is closed.
    AppFilterControl::ShowBackFilter(eFilterType::Board, Back::NormalMost, "", true);
    SetStatus(eStatusID::UpdateConventionInfo);
    HandOver().Clear();
    m_req_compe_list->Request(Bind(this, [this](const std::string&, const std::any&) { OnSuccessCompeList(); }),
                              Bind(this, [this](const std::string&, const std::any&) { OnErrorCompeList(); }));
}

void Home::OnSuccessCompeList() {
    const std::vector<int> ids = ListedIds(m_req_compe_list->GetResultData());
    // With no ids there is nothing to build, so old reward data is dropped and the next step is
    // called directly. SetConventionInfo then finds no first entry and the user gets the message
    // instead of a home.
    if (ids.empty()) {
        AppBattleRewardData::Release();
        return OnRewardsBuilt();
    }
    AppBattleRewardData::Create(AppBattleRewardData::eRewardMode::Convention, ids, Bind(this, &Home::OnRewardsBuilt));
}

void Home::OnRewardsBuilt() {
    // The hand-over state must be filled before CreateHomeUI, which picks the blueprint from it.
    // On failure the filter stays up behind the message until its button is pressed, and the user
    // then goes to the home room.
    if (!SetConventionInfo(*m_req_compe_list)) {
        AppMessageBox::ShowYes("", FormatWith(AppLocalize::GetMsg(NO_CONVENTION_TEXT), {""}),
                               Bind(this, [this](AppMessageBoxButton::eButtonID) {
                                   AppMessageBox::HideAll();
                                   AppFilterControl::HideBackFilter(Back::NormalMost);
                                   AppFadeControl::SetAlpha(1);
                                   CallTransMenuEvent(EVENT_TRANS_MENU, eRoomId::Home);
                               }));
        return;
    }
    // The home is built while the filter still covers the screen, and the status turns Active
    // last, so its messages are not accepted before that.
    CreateHomeUI();
    AppFilterControl::HideBackFilter(Back::NormalMost);
    AppFadeControl::SetAlpha(1);
    AppFadeControl::StartFadeIn();
    SetStatus(eStatusID::Active);
}

// A failed request leads to the title, unlike an empty list, which leads to the home room.
void Home::OnErrorCompeList() {
    AppFilterControl::HideBackFilter(Back::NormalMost);
    AppFadeControl::SetAlpha(1);
    CallTransMenuEvent(EVENT_TRANS_MENU, eRoomId::Title);
}

// Only the first entry of the list is used. On false the state may be partly filled: if the type
// row is missing, for instance, the entry and its master row are already set. Callers must
// therefore not build a home from it after a failure.
bool Home::SetConventionInfo(const AppMenuHttpReqCompeListFlow& list) {
    auto& info = HandOver();
    info.Clear();
    const auto& entries = list.GetResultData();
    if (!entries || entries.Length() == 0 || !entries[0]) return false;
    const auto& entry = *entries[0];
    // The entry is copied into an object of its own, so the hand-over state does not point into
    // the flow's result, which a later request or the release of the flow may change.
    info.compe_data = Make<AppHttpRequestCompeList::AppCompeData>();
    info.compe_data->CopyFrom(entry);

    info.compe_master = AppLocalDbUtil::QueryData<AppMasterCompeData>(entry.m_compe_id);
    if (!info.compe_master) return false;
    // The type row is picked with the server's time, not the device's, so a wrong clock on the
    // device does not change it.
    info.compe_type_master = GetTypeForThisWeek(
        *info.compe_master, AppLocalDbUtil::QueryData<AppMasterCompeTypeData>(info.compe_master->compe_type_id),
        AppMenuHelper::GetServerNow());
    const auto league =
        AppLocalDbUtil::QueryData<AppMasterCompeLeagueTypeData>(info.compe_master->compe_league_type_id);
    if (!info.compe_type_master || !league) return false;
    info.league_resource_id_str = league->resource_idstr;
    info.url = league->url;
    info.init_date = AppMenuHelper::GetServerNow();
    // The server says who makes the rooms of a final; everyone else plays.
    info.user_type = entry.m_user_type;

    const int race = AppHttpRequestCompeList::GetCompeRaceIndexByMasterData(*info.compe_master);
    // Races 1, 2 and 3 become Primary, Secondary and Final. Any other index fails the whole setup,
    // since no home exists for it.
    switch (race) {
        case 1: info.league_type = eLeague::Primary; break;
        case 2: info.league_type = eLeague::Secondary; break;
        case 3: info.league_type = eLeague::Final; break;
        default: return false;
    }
    // Only the Join flag gives true. A user who can't join still gets a home, because the method
    // succeeds either way.
    info.can_join =
        AppUserDataUtil::CanJoinCompe(info.compe_master->compe_type_id, race) == AppDataConst::eCompeJoinFlg::Join;
    return true;
}

// The stage's home

bool Home::CreateHomeUI() {
    // The old home goes first, so there are never two of them attached.
    ReleaseHomeUI();
    const auto& info = HandOver();
    // In the first two stages only a Player gets a home; in a final the user type picks one.
    // Admini with Primary gives an empty path and false, while Admini with Final gives the
    // administrator's home.
    const bool plays = info.user_type == eUserType::Player || info.league_type == eLeague::Final;
    const std::string_view path = plays ? HomeBlueprint(info.league_type, info.user_type) : "";
    if (path.empty()) return false;
    m_home_ui_obj = AppShareCacheObject::Instance().GetMenuObject(path);
    if (!m_home_ui_obj) return false;
    m_home_ui_com = m_home_ui_obj->GetComponent<AppScriptBaseMenuExtend>();
    if (!m_home_ui_com) {
        // Without the menu component the object is of no use, so it is given back before it is
        // attached to the scene.
        AppShareCacheObject::Instance().DeleteObject(std::exchange(m_home_ui_obj, nullptr));
        return false;
    }
    AppUIHelper::AttachSceneObject(GetSceneObject(), m_home_ui_obj);
    AppUIHelper::SetRectTransformParam(m_home_ui_obj->GetComponent<RectTransform>(),
                                       AppUIHelper::eRectTransformType::StretchFill);

    stSettingInfo setting{Make<cCallbackInfo>(), {}};
    setting.callback->onSelBackEnd = Bind(this, &Home::OnSelectReturnEnd);
    // The handler is chosen once, here, by the league. A change of stage therefore needs a new
    // home, not just another Initialize.
    setting.callback->onSendMessage = info.league_type == eLeague::Final ? Bind(this, &Home::OnReceiveMessageFinal)
                                                                         : Bind(this, &Home::OnReceiveMessageQualifier);
    // The parent and the callbacks are in place before Initialize, so the child can already report
    // while it starts. Its input is off until then, so that no press reaches it half set up.
    m_home_ui_com->SetParentComponent(this);
    m_home_ui_com->SetActiveInput(false);
    m_home_ui_com->SetDefault();
    m_home_ui_com->InitFirst(setting);
    m_home_ui_com->Initialize({}, nullptr);
    m_home_ui_com->SetActiveInput(true);
    m_home_ui_com->Disp();
    return true;
}

void Home::ReleaseHomeUI() {
    // The component ends its work before the object it sits on is deleted. With both members null,
    // a repeated call has no effect.
    if (m_home_ui_com) m_home_ui_com->MenuEndRelease();
    m_home_ui_com = nullptr;
    if (m_home_ui_obj) AppShareCacheObject::Instance().DeleteObject(std::exchange(m_home_ui_obj, nullptr));
}

bool Home::OnSelectReturnEnd(Ref<Component>, const std::any&) {
    if (GetStatus() != eStatusID::Active) return false;
    // The status leaves Active before the callback runs, so a second back event in the meantime is
    // turned away.
    SetStatus(eStatusID::Invalid);
    return CallOnSelBackEnd(this, {});
}

// Messages of a home in the first two stages. The status is set before anything is passed on, so a
// second press in the same moment fails the test for Active. Cases that break are relayed to the
// control with their id and data unchanged; those that return are handled here or dropped.
void Home::OnReceiveMessageQualifier(Ref<Component>, int id, const std::any& data) {
    if (GetStatus() != eStatusID::Active) return;
    switch (static_cast<eSendMessageID>(id)) {
        case eSendMessageID::TransBattle:
            SetStatus(eStatusID::MenuEnd);
            // A battle goes out as an event of its own, not as a relayed message.
            return CallOnEvent(stEventInfo{EVENT_BATTLE_START, nullptr, {}});
        case eSendMessageID::TransReward: SetStatus(eStatusID::TransReward); break;
        case eSendMessageID::TransRanking: SetStatus(eStatusID::TransRanking); break;
        case eSendMessageID::TransTagEdit: SetStatus(eStatusID::TransTagEdit); break;
        case eSendMessageID::TransModeSel: SetStatus(eStatusID::MenuEnd); break;
        // These two belong to a final; here they are dropped and the status stays Active, so the
        // home remains usable.
        case eSendMessageID::TransFinalSearchRoomNum:
        case eSendMessageID::TransAdminiMenu: return;
        case eSendMessageID::TransTitle:
            SetStatus(eStatusID::MenuEnd);
            return CallTransMenuEvent(EVENT_TRANS_MENU, eRoomId::Title);
        default: return;
    }
    CallOnSendMessage(this, id, data);
}

// The counterpart for a final. The search by room number and the administrator's menu are let
// through, and TransBattle is dropped without a change of status.
void Home::OnReceiveMessageFinal(Ref<Component>, int id, const std::any& data) {
    if (GetStatus() != eStatusID::Active) return;
    switch (static_cast<eSendMessageID>(id)) {
        case eSendMessageID::TransBattle: return;
        case eSendMessageID::TransReward: SetStatus(eStatusID::TransReward); break;
        case eSendMessageID::TransRanking: SetStatus(eStatusID::TransRanking); break;
        case eSendMessageID::TransTagEdit: SetStatus(eStatusID::TransTagEdit); break;
        case eSendMessageID::TransModeSel: SetStatus(eStatusID::MenuEnd); break;
        case eSendMessageID::TransFinalSearchRoomNum: SetStatus(eStatusID::TransFinalSearchRoomNum); break;
        // This status is the upper end of the range that Initialize takes for a return, so coming
        // back from the administrator's menu keeps the home that is already built.
        case eSendMessageID::TransAdminiMenu: SetStatus(eStatusID::TransAdminiMenu); break;
        case eSendMessageID::TransTitle:
            SetStatus(eStatusID::MenuEnd);
            // The title is reached by a room change, so the message itself is not relayed as well.
            return CallTransMenuEvent(EVENT_TRANS_MENU, eRoomId::Title);
        default: return;
    }
    CallOnSendMessage(this, id, data);
}
