/*
 * Finds the player an opponent for a ranked battle, from the connection to the realtime server up
 * to the hand-over to the battle. OnFrame runs the step of the current status, with m_rno1 as the
 * step inside it, while the network's callbacks move the status on. The usual path is Activate,
 * SendFirstRoomData for the first member of a room, Matching, TransBattle, ReqIngameStart,
 * SendMemberFollow and TransBattleEnd. The host alone decides when waiting ends, and the others
 * follow the room's sync state. Failures close the room, and the home learns the outcome through
 * SendMessageToHome.
 */
#include "menus/rankstadium/AppMenuRankStadiumMatching.h"

#include <algorithm>

#include "app/AppApplicationManager.h"
#include "app/helper/MenuServices.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/time/AppStopWatch.h"
#include "base/Format.h"
#include "base/Log.h"
#include "battle/core/AppBattleManager.h"
#include "engine/Clock.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/RealtimeRoomMember.h"
#include "menus/rankstadium/AppMenuRankStadiumHome.h"
#include "net/http/AppHttpSequencer.h"
#include "net/http/ingame/IngameParams.h"
#include "net/http/ingame/IngameRequests.h"
#include "net/http/requests/FriendRequests.h"
#include "net/realtime/AppNetMember.h"
#include "net/realtime/AppNetRoom.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppAnimationPlayer.h"
#include "ui/screen/AppFilterControl.h"

REGISTER_TYPE(AppMenuRankStadiumMatching);

namespace {

using Matching = AppMenuRankStadiumMatching;
using eStatusID = Matching::eStatusID;
using eSendMessageID = Matching::eSendMessageID;
using eStateId = AppNetContainerStatus::eStateId;
using Back = AppFilterControl::eBackFilterFlgID;
using eFilterType = AppFilterControl::eFilterType;
using AppDataConst::eIngameType;

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;
constexpr char OPEN_CLIP[] = "OpenWindow";
constexpr char CLOSE_CLIP[] = "CloseWindow";

// The change-room results of the realtime server.
constexpr int JOINED = 0;
constexpr int NOT_FOUND = 1;
constexpr int IS_MY_ROOM = 2;
constexpr int JOIN_FAILED = 3;
constexpr int MEMBER_FULL = 4;
constexpr int NEW_ROOM = 6;

constexpr int TEXT_NOT_FOUND = 1309;
constexpr int TEXT_IS_MY_ROOM = 1301;
constexpr int TEXT_MEMBER_FULL = 1300;
// Also used for a room result that has no text of its own.
constexpr int TEXT_CONNECTION_LOST = 1102;
// Shared by the time limit, a kick from the room and a battle setting that could not be sent.
constexpr int TEXT_NO_OPPONENT = 3401;

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

AppNetContainer& Net() {
    return AppNetContainer::GetInstance();
}

/// The player is told only that the matching ended; the log says why.
void LogEnd(std::string_view why) {
    Log::Error(Format("The ranked matching ended: {0}", why));
}

AppMenuStatusInfo::stRankStadiumInfo& HandOver() {
    return AppMenuStatusInfo::Instance().m_rank_stadium_info;
}

// Both time limits are set and compared on this clock, so the limit stored in the room means the
// same to whichever member becomes host.
int64_t ServerTicks() {
    return Net().GetPresumedServerTickTime(false);
}

/// The rules of a ranked battle, over those of the room setting.
void SetRankStadiumRules(AppParamRoomSetting& setting, eIngameType ingame) {
    // The setting used for connecting and the one the host sends later both pass through here,
    // which keeps their rules equal.
    setting.m_btl_duration_sec = AppMenuStatusInfo::Instance().m_battle_info.rule_info.time;
    setting.m_sudden_death_flg = AppDataConst::eSuddenDeathFlg::On;
    setting.m_public_rule = AppDataConst::ePublicRule::Public;
    setting.m_ingame_type = ingame;
    // A room without a rule would be taken by no search.
    if (setting.m_btl_rule == AppDataConst::eBtlRule{}) setting.m_btl_rule = AppDataConst::eBtlRule::StockScore;
}

} // namespace

void Matching::Describe(Fields<Matching>& fields) {
    fields.Add("MATCHING_MES_PANEL", &Matching::MATCHING_MES_PANEL);
    fields.Add("MATCHING_POPUP_ANIM", &Matching::MATCHING_POPUP_ANIM);
    fields.Add("CANCEL_BUTTON", &Matching::CANCEL_BUTTON);
}

const Matching::stKind& Matching::GetKind() const {
    // The object is static, so the returned reference stays valid. The steps shared below read
    // these flags instead of asking which menu they serve.
    static constexpr stKind KIND{.listener_name = LISTENER_NAME,
                                 .button_group = BUTTON_GROUP,
                                 .binds_back_key = true,
                                 .restarts_wait_filter = true,
                                 .seats_first_after_refusal = true,
                                 .stops_cancel_at_host_start = true};
    return KIND;
}

AppNetConst::eSrvConType Matching::GetServerType() const {
    // This choice and the one in GetIngameType hang on the same is_regular and must stay in step,
    // since Connect takes both.
    return HandOver().is_regular ? AppNetConst::eSrvConType::StaticRankStadium
                                 : AppNetConst::eSrvConType::LimitedRankStadium;
}

eIngameType Matching::GetIngameType() const {
    return HandOver().is_regular ? eIngameType::StaticRankStadium : eIngameType::LimitedRankStadium;
}

bool Matching::IsFromHome(const std::type_info& type) const {
    // Compares the exact type; a class derived from the home would not match.
    return type == typeid(AppMenuRankStadiumHome);
}

void Matching::SetFirstRoomBattleInfo() {
    AppMenuStatusInfo::Instance().SetRankStadiumBattleInfoFromNetContainer();
}

void Matching::SetBattleSettingFromRoomData(AppBattleSetting& setting) const {
    AppMenuStatusInfo::Instance().SetRankStadiumBattleSettingFromRoomData(setting, HandOver().GetRankStadiumID());
}

void Matching::RequestIngameStart(int client_id, int room_id) {
    const auto param = Make<AppRankStadiumStartRequestParam>();
    param->m_client_id = client_id;
    param->m_room_id = room_id;
    param->m_rankstadium_id = HandOver().GetRankStadiumID();
    // Exactly one of two paths follows: success goes on to OnEndSuccessIngameStart, an error to
    // OnEndErrorIngameStart, which sends the player to the title.
    m_ingame_flow->RequestRankStadium(
        HandOver().is_regular, Bind(this, [this](const std::string&, const std::any&) { OnEndSuccessIngameStart(); }),
        Bind(this, [this](const std::string&, const std::any&) { OnEndErrorIngameStart(); }), param, true, true,
        eFilterType::Clear);
}

void Matching::SendMessageToHome(eSendMessageID id) {
    CallOnSendMessage(this, ToInt(id), {});
}

// The panel's life

void Matching::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for data of another type, so such data is skipped
    // without an exception.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitButtonEvent(GetKind().button_group, false);
    if (CANCEL_BUTTON)
        AppButtonEventManager::Instance().RegistButton(
            GetKind().button_group, ToInt(eButtonID::MatchingCancel), CANCEL_BUTTON->GetSceneObject(),
            AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void Matching::Initialize(const std::any& data, CallbackInfo callback) {
    AppScriptBaseMenuBaseExtend::Initialize(data, std::move(callback));
    // Bits left from an earlier matching would let UpdateTransBattle start before this room's data
    // and sync state have arrived.
    m_trans_battle_flag = 0;
    // The largest float stands for "not set"; an interval set by other means is kept.
    if (m_interval_time == std::numeric_limits<float>::max()) m_interval_time = CANCEL_INTERVAL;
    // This may bind the back key to Cancel, so the binding is released on the next line: during
    // the connection there is nothing to cancel yet.
    UpdateCancelButton();
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::LimitFreePopup);
    // This mode and the filter below stay on for the whole matching. CloseNetRoom takes them back
    // when it fails, UpdateSendMemberFollow when the battle begins.
    AppMenuHelper::SetNetRequestMode(true, false, false);
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::NormalMost, "", true);
    if (MATCHING_MES_PANEL) MATCHING_MES_PANEL->SetActive(false);
    // The window stays closed until the wait begins and "OpenWindow" opens it: during the seconds of the connection
    // it would show a box that says nothing, with a Cancel that cannot cancel yet. One shown before, which a message
    // ended rather than "CloseWindow", would stay open.
    if (MATCHING_POPUP_ANIM) {
        if (const ClipPlayer::State* opening = MATCHING_POPUP_ANIM->FindState(OPEN_CLIP))
            MATCHING_POPUP_ANIM->SampleAt(*opening, 0);
    }
    SetStatus(eStatusID::Activate);
    SetMenuStatusID(eMenuStatusID::Active);
    CallOnInitialized(this);
}

void Matching::SetDefault() {
    AppScriptBaseMenuExtend::SetDefault();
    SetActive(false);
}

void Matching::Disp() {
    SetActive(true);
    // The listener goes with visibility: registered here and removed in Hide under the same name.
    RegistListener();
}

void Matching::Hide() {
    SetActive(false);
    NetStatus().RemoveDelegate(GetKind().listener_name);
}

void Matching::RegistListener() {
    AppNetContainerStatusManager::stDelegateInfo info;
    info.on_activate_net = Bind(this, &Matching::OnActivateNet);
    info.on_state_change = Bind(this, &Matching::OnNetStateChange);
    info.on_member_join = Bind(this, &Matching::OnRoomMemberJoin);
    // Nothing is done when a member leaves, because UpdateCheckLimitTime counts the members anew
    // each time it runs.
    info.on_member_left = Bind(this, [](const MemberPtr&) {});
    info.on_room_data_received = Bind(this, &Matching::OnReceivedRoomData);
    info.on_room_member_kick_received = Bind(this, &Matching::OnKickRoomMemberReceived);
    NetStatus().RegistDelegate(GetKind().listener_name, info, {});
}

void Matching::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(GetKind().button_group);
    NetStatus().RemoveDelegate(GetKind().listener_name);
    // The next UpdateCancelButton builds the watch again from the last cancel time, so deleting it
    // does not shorten the wait.
    AppStopWatch::Delete(GetKind().listener_name);
    // The member is cleared before Release runs, so nothing called from there finds a flow that is
    // being released.
    if (m_ingame_flow) std::exchange(m_ingame_flow, nullptr)->Release();
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetStatus(eStatusID::Invalid);
    AppScriptBaseMenuExtend::MenuEndRelease();
}

bool Matching::OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                             const std::any& data) {
    AppScriptBaseMenuExtend::OnExternalTransitionMenuEvent(prg, type, data);
    // The home passes on what its control asks of it when the connection is lost or the room dissolved.
    if (!IsFromHome(type)) return true;
    // From Activate to TransBattleEnd the room is closed and the menu ended. In the other
    // statuses, such as MatchingCancel, TimeOut or SendMemberFollow, the result is false and
    // nothing changes.
    switch (GetStatus()) {
        case eStatusID::Activate:
        case eStatusID::SendFirstRoomData:
        case eStatusID::Matching:
        case eStatusID::TransBattle:
        case eStatusID::ReqIngameStart:
        case eStatusID::TransBattleEnd:
            CloseNetRoom();
            SetStatus(eStatusID::MenuEnd);
            return true;
        default: return false;
    }
}

// Each frame

void Matching::OnFrame() {
    // Statuses without a case, such as ReqIngameStart, MatchingCancel and TimeOut, wait for a
    // callback and need no work per frame.
    switch (GetStatus()) {
        case eStatusID::Activate: return UpdateActivate();
        case eStatusID::SendFirstRoomData:
            // The rules are sent once; after that the status waits until OnReceivedRoomData moves
            // it to Matching.
            if (m_rno1 != 0) return;
            SendRoomDataBattleRule();
            m_rno1 = 1;
            return;
        case eStatusID::Matching: return UpdateMatching();
        case eStatusID::TransBattle: return UpdateTransBattle();
        case eStatusID::SendMemberFollow: return UpdateSendMemberFollow();
        case eStatusID::InitializeErr:
            if (m_rno1 != 0) return;
            m_rno1 = 1;
            return ShowMessageBox(TEXT_CONNECTION_LOST, Bind(this, &Matching::OnEndMessageBoxInitializeErr));
        default: return;
    }
}

// Connecting and being seated

void Matching::UpdateActivate() {
    // The step guard makes this a single request, though the status lasts many frames. An open
    // connection goes straight to the room search; otherwise OnActivateNet carries on once the
    // connection has answered.
    if (m_rno1 != 0) return;
    m_rno1 = 1;
    if (NetStatus().IsActivateNet()) return RequestChangeRoom();
    // The rules must be in place before Connect, which is started right after.
    SetNetRoomRuleParam();
    RealtimeRoomMember::Connect(GetServerType(), GetIngameType());
}

void Matching::SetNetRoomRuleParam() {
    SetRankStadiumRules(Net().GetParamRoomSetting(), GetIngameType());
}

void Matching::OnActivateNet(bool is_error) {
    // An answer that comes after the status has moved on is ignored, so it cannot start a second
    // room search.
    if (GetStatus() != eStatusID::Activate) return;
    if (!is_error) return RequestChangeRoom();
    LogEnd("it could not enter the rooms");
    CloseNetRoom();
    ShowMessageBox(TEXT_CONNECTION_LOST, Bind(this, &Matching::OnEndMessageBoxNetError));
}

void Matching::RequestChangeRoom() {
    // The container's own search object is changed, not a copy, so the list of users to avoid,
    // filled after earlier battles, goes along with the search.
    AppParamRoomSearch& search = Net().GetParamRoomSearchForAuto();
    search.m_ingame_type = GetIngameType();
    search.m_btl_rule_stock_score_on = search.m_btl_rule_stock_on = search.m_btl_rule_score_on = 1;
    Net().ChangeRoomAuto(&search, Bind(this, &Matching::OnChangeRoomResult));
}

void Matching::OnChangeRoomResult(int result) {
    const bool refused = result == JOIN_FAILED || result == MEMBER_FULL;
    // Decides only whether the failure is logged, so it has to agree with the switch below. With
    // this menu's kind a result of 3 counts as seated: nothing is logged and the player goes on to
    // SendFirstRoomData.
    const bool seated = result == JOINED || result == NEW_ROOM || (refused && GetKind().seats_first_after_refusal);
    if (!seated) LogEnd(Format("the rooms answered its search with {0}", result));
    switch (result) {
        // A joined room already has its first member, so the player goes straight to waiting and
        // sends no rules.
        case JOINED: SendMemberData(); return SetStatus(eStatusID::Matching);
        case JOIN_FAILED:
        case MEMBER_FULL:
            // A room that could not be taken leaves the player the first of a room of its own, where the kind says so.
            if (!GetKind().seats_first_after_refusal) {
                CloseNetRoom();
                return ShowMessageBox(result == MEMBER_FULL ? TEXT_MEMBER_FULL : TEXT_IS_MY_ROOM,
                                      Bind(this, &Matching::OnEndMessageBoxNetError));
            }
            SendMemberData();
            return SetStatus(eStatusID::SendFirstRoomData);
        case NEW_ROOM: SendMemberData(); return SetStatus(eStatusID::SendFirstRoomData);
        case NOT_FOUND:
            CloseNetRoom();
            return ShowMessageBox(TEXT_NOT_FOUND, Bind(this, &Matching::OnEndMessageBoxNetError));
        case IS_MY_ROOM:
            CloseNetRoom();
            return ShowMessageBox(TEXT_IS_MY_ROOM, Bind(this, &Matching::OnEndMessageBoxNetError));
        // A number with no case, such as 5, ends the matching with the connection text.
        default:
            CloseNetRoom();
            return ShowMessageBox(TEXT_CONNECTION_LOST, Bind(this, &Matching::OnEndMessageBoxNetError));
    }
}

void Matching::SendMemberData() {
    // The sync state is put back to Non before the team is sent, so no state of an earlier battle
    // is carried into the new room.
    NetStatus().SetSyncState(eStateId::Non, {});
    RealtimeRoomMember::SendOwnTeam(true);
}

void Matching::SendRoomDataBattleRule() {
    AppMenuStatusInfo& status = AppMenuStatusInfo::Instance();
    SetFirstRoomBattleInfo();
    SendNetRoomRuleParam();
    const RoomPtr& room = Net().GetCurRoom();
    // The rule parameters have been sent by this point; without a current room there is no room
    // data to fill.
    if (!room) return;
    status.SetMultiBattleInfoToNetRoomData(room->GetRoomData());
    // The limit must be written before SendRoomData. A value above zero is also one of the signs
    // by which IsValidBattleRule knows that the room has its rules.
    room->GetRoomData().data.limit_time = ServerTicks() + LIMIT_TICKS;
    NetStatus().SendRoomData({});
}

void Matching::SendNetRoomRuleParam() {
    AppParamRoomSetting setting;
    // Works on a copy, so the container's own setting is not altered by this call.
    setting.CopyFrom(Net().GetParamRoomSetting());
    SetRankStadiumRules(setting, GetIngameType());
    Net().UlParamRoomSetting(setting, {});
}

// Waiting

void Matching::UpdateMatching() {
    // Step 0 sets up the wait, step 1 is the wait itself, and step 10 holds until rules that were
    // sent again are valid. In step 10 neither the time limit nor the Cancel button is looked at.
    switch (m_rno1) {
        case 0:
            m_rno1 = 1;
            InitWaitMatching();
            // InitWaitMatching may have switched to InitializeErr; checking the limit then would
            // work on a room that has been closed.
            if (GetStatus() == eStatusID::Matching) UpdateCheckLimitTime();
            return;
        case 1:
            UpdateCancelButton();
            UpdateCheckLimitTime();
            return;
        case 10:
            if (!IsValidBattleRule()) return;
            m_rno1 = 1;
            UpdateCheckLimitTime();
            return;
        default: return;
    }
}

void Matching::InitWaitMatching() {
    if (Net().GetRoomJoinOk() != 1) Net().SetRoomJoinOk(1, {});
    // Without a member of its own the player cannot take part, so the room is closed and the
    // message follows from InitializeErr on a later frame.
    if (!NetStatus().GetMemberSelf()) {
        LogEnd("it had no member of its own in its room");
        CloseNetRoom();
        return SetStatus(eStatusID::InitializeErr);
    }
    // A second limit counted from this player's own start of waiting. The host stops at whichever
    // limit comes first, so the wait is bounded even if the room's own limit lies further off.
    m_spare_limit_time = ServerTicks() + LIMIT_TICKS;
    if (MATCHING_MES_PANEL) MATCHING_MES_PANEL->SetActive(true);
    UpdateCancelButton();
    if (MATCHING_POPUP_ANIM) AppAnimationPlayer::AutoPlay(MATCHING_POPUP_ANIM, OPEN_CLIP);
    if (!GetKind().restarts_wait_filter) return;
    // The filter is hidden and shown again, this time with false as its last argument, where
    // Initialize passed true.
    AppFilterControl::HideBackFilter(Back::NormalMost);
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::NormalMost, "", false);
}

bool Matching::IsValidBattleRule() const {
    if (!NetStatus().IsActivateNet()) return false;
    const RoomPtr& room = Net().GetCurRoom();
    if (!room) return false;
    const auto& data = room->GetRoomData().data;
    // Zero means "not set" for all three values: the limit, the stage and the battle's length. One
    // of them missing makes the host send the rules again.
    return data.limit_time > 0 && data.stage_id != 0 && Net().GetParamRoomSetting().m_btl_duration_sec != 0;
}

void Matching::UpdateCheckLimitTime() {
    // Members that are not host stop here and learn of the start through OnNetStateChange. As this
    // runs each frame, a player that becomes host takes over the decision by itself.
    if (!NetStatus().IsActivateNet() || !NetStatus().IsHost() || !Net().GetCurRoom()) return;
    // A player that became host has the rules sent anew when the room lacks them.
    if (!IsValidBattleRule()) {
        SendRoomDataBattleRule();
        m_rno1 = 10;
        return;
    }
    const int64_t now = ServerTicks();
    const int64_t room_limit = Net().GetCurRoom()->GetRoomData().data.limit_time;
    const int members = NetStatus().GetActiveMemberCount();
    // Waiting goes on while the room is not full and both limits lie ahead. A full room ends it at
    // once, and a time equal to a limit counts as reached.
    if (members < BATTLE_MEMBER_MAX && now < room_limit && now < m_spare_limit_time) return;

    // A room that is not full still goes to battle when the limit is reached, provided more than
    // one member is there. A player alone gets the no-opponent message.
    if (NetStatus().IsMemberMoreThanOne()) {
        // Set before the room is closed to newcomers, so that someone who joins in between is sent
        // out by OnRoomMemberJoin.
        SetStatus(eStatusID::TransBattle);
        if (GetKind().stops_cancel_at_host_start) SetActiveCancelButton(false);
        Net().SetRoomJoinOk(0, Bind(this, &Matching::OnSetRoomJoinOktoNo));
        return;
    }
    CloseNetRoom();
    SetStatus(eStatusID::TimeOut);
    ShowMessageBox(TEXT_NO_OPPONENT, Bind(this, &Matching::OnEndMessageBoxTimeOut));
}

void Matching::OnSetRoomJoinOktoNo(int) {
    // The sync state changes only after the room has been asked to take no more members. If it
    // cannot be set, the connection is given up, since the start would reach nobody.
    if (!NetStatus().SetSyncState(eStateId::TransBattleScene, {})) NetStatus().RequestDisactivateNet();
}

// The battle's start

void Matching::OnNetStateChange(eStateId id) {
    // Reacts to the battle transition alone. For a guest this is the moment waiting ends; the host
    // has set the same status before, and both lose the Cancel button here.
    if (id != eStateId::TransBattleScene) return;
    SetStatus(eStatusID::TransBattle);
    SetActiveCancelButton(false);
    m_trans_battle_flag |= SYNC_STATE_TAKEN;
}

void Matching::OnReceivedRoomData(const RoomPtr& room) {
    // In this status any room data counts as the answer to the rules just sent, so it leads to
    // Matching and is not examined for a battle start.
    if (GetStatus() == eStatusID::SendFirstRoomData) {
        if (NetStatus().IsActivateNet()) SetStatus(eStatusID::Matching);
        return;
    }
    // Other updates of the room are ignored until one carries trans_battle; that one supplies the
    // battle setting and the second of the two start bits.
    if (!room || !room->GetRoomData().data.trans_battle) return;
    if (const auto setting = AppBattleManager::GetSetting()) SetBattleSettingFromRoomData(*setting);
    m_trans_battle_flag |= ROOM_DATA_TAKEN;
}

void Matching::UpdateTransBattle() {
    if (!NetStatus().IsActivateNet()) return;
    // The two bits may arrive in either order, and the start needs both. With the sync bit alone
    // the host sends the battle setting, once every member's character info is valid, and then
    // waits for the room data bit.
    if (m_trans_battle_flag != (ROOM_DATA_TAKEN | SYNC_STATE_TAKEN)) {
        if (NetStatus().IsHost() && m_rno1 == 0 && m_trans_battle_flag == SYNC_STATE_TAKEN &&
            NetStatus().IsValidNowTagCharacterInfoAllMember()) {
            if (!NetStatus().SendBattleSetting({})) {
                CloseNetRoom();
                SetStatus(eStatusID::TimeOut);
                return ShowMessageBox(TEXT_NO_OPPONENT, Bind(this, &Matching::OnEndMessageBoxTimeOut));
            }
            // Keeps the host from sending the setting again on each frame until the room data
            // arrives.
            m_rno1 = 1;
        }
        return;
    }
    // Changing the status first makes sure that the next frame does not make a second request.
    SetStatus(eStatusID::ReqIngameStart);
    if (!m_ingame_flow) m_ingame_flow = Make<AppMenuHttpReqIngameStartFlow>();
    const MemberPtr self = NetStatus().GetMemberSelf();
    // A missing member or room gives an id of 0 rather than stopping the request.
    RequestIngameStart(self ? self->GetClientId() : 0, Net().GetCurRoom() ? Net().GetCurRoom()->GetRoomId() : 0);
}

void Matching::OnRoomMemberJoin(const MemberPtr& member) {
    const eStatusID status = GetStatus();
    const bool closed =
        status == eStatusID::TransBattle || status == eStatusID::ReqIngameStart || status == eStatusID::TransBattleEnd;
    // Once the start is under way a newcomer would have no place in the battle, so the host
    // removes it. Members that are not host do nothing.
    if (closed && member && NetStatus().IsHost()) KickMember(member->GetSlotInRoom());
}

void Matching::KickMember(int slot) {
    const MemberPtr member = NetStatus().GetNetMember(slot);
    // The member is looked up by its slot but kicked by its client id; an empty slot or an
    // audience member is left alone.
    if (!member || AppNetContainerStatusManager::IsAudience(member)) return;
    Net().KickRoomMember(member->GetClientId(), {});
}

// To the player a kick looks the same as finding no opponent, and it ends in the ranked home.
void Matching::OnKickRoomMemberReceived(const AppNetReceivedKickRoomMember&) {
    CloseNetRoom();
    SetStatus(eStatusID::TimeOut);
    ShowMessageBox(TEXT_NO_OPPONENT, Bind(this, &Matching::OnEndMessageBoxTimeOut));
}

void Matching::OnEndSuccessIngameStart() {
    // The opponents of the last three battles are not met again at once.
    std::vector<int64_t>& avoid = Net().GetParamRoomSearchForAuto().m_avoid_user_id_list;
    int added = 0;
    const MemberPtr self = NetStatus().GetMemberSelf();
    if (const RoomPtr& room = Net().GetCurRoom()) {
        for (const MemberPtr& member : room->GetMemberList()) {
            if (!member || member == self || !AppNetContainerStatusManager::IsActiveMember(member)) continue;
            avoid.push_back(member->GetUserSummaryData().m_user_id);
            ++added;
        }
    }
    // Fills up with -1 so that a battle adds at least BATTLE_MEMBER_MAX - 1 entries. If that
    // constant were 4 and two opponents were met, one -1 would be added. The even size lets the
    // trimming below drop the oldest battle's entries from the front.
    for (; added < BATTLE_MEMBER_MAX - 1; ++added) avoid.push_back(-1);
    while (avoid.size() > AVOID_LIST_MAX) avoid.erase(avoid.begin());
    // The follow request is left to the next frame's UpdateSendMemberFollow.
    SetStatus(eStatusID::SendMemberFollow);
}

void Matching::UpdateSendMemberFollow() {
    // Set first, so the request and the message to the home go out once.
    SetStatus(eStatusID::TransBattleEnd);
    std::vector<int64_t> others;
    const int64_t own = NetStatus().GetMemberSelf() ? NetStatus().GetMemberSelf()->GetUserSummaryData().m_user_id : 0;
    if (const RoomPtr& room = Net().GetCurRoom()) {
        for (const MemberPtr& member : room->GetMemberList()) {
            const int64_t id = member ? member->GetUserSummaryData().m_user_id : 0;
            // Takes everyone in the room with a known id except the player, including members that
            // the avoid list leaves out through IsActiveMember.
            if (id != 0 && id != own) others.push_back(id);
        }
    }
    const auto request = Make<AppHttpRequestFriendFollowType>();
    request->SetRelUserIds(others);
    // Sent with NoWait and without a callback, so the battle does not hang on its answer.
    AppHttpSequencer::GetInstance().RequestStart({}, request, AppHttpSequencer::eSequenceType::NoWait);
    SendMessageToHome(eSendMessageID::TransBattle);
    // The mode and the filter are taken back by hand here, because CloseNetRoom would also give up
    // the connection that the battle goes on with.
    AppMenuHelper::SetNetRequestMode(false, false, false);
    AppFilterControl::HideBackFilter(Back::NormalMost);
}

void Matching::OnEndErrorIngameStart() {
    SetStatus(eStatusID::MenuEnd);
    CloseNetRoom();
    SendMessageToHome(eSendMessageID::TransTitle);
}

// Cancelling and leaving

void Matching::UpdateCancelButton() {
    const float now = Clock::GetRealTime();
    if (!AppStopWatch::IsExist(GetKind().listener_name)) {
        // The watch is added with the time since the last cancel. With a cancel at 100 s, now at
        // 103 s and an interval of 10 s, it is added with 3 and Cancel stays off for another 7 s.
        // This wait carries over to a newly opened menu.
        AppStopWatch::Add(GetKind().listener_name, AppStopWatch::eTimeType::Real, now - GetLastCancelTime());
        // The first matching of the app's run may be cancelled at once.
        if (GetLastCancelTime() <= 0) return SetActiveCancelButton(true);
    }
    SetActiveCancelButton(AppStopWatch::GetTime(GetKind().listener_name) >= m_interval_time);
}

void Matching::SetActiveCancelButton(bool on) {
    if (!CANCEL_BUTTON) return;
    m_is_cancel_on = on;
    // Style 0 goes with a button that works, style 1 with one that does not.
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleEnable(
        false, GetKind().button_group, ToInt(eButtonID::MatchingCancel), on ? 0 : 1, on, true, true);
    // The back key follows the button's state, so it cannot cancel while the button is off.
    if (!GetKind().binds_back_key) return;
    if (on) {
        AppApplicationManager::RegistBackKeyCallbackButton(
            AppBackKey::eProcessPriId::LimitFreePopup, GetKind().button_group, CANCEL_BUTTON->GetSceneObject(), false);
    } else {
        AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::LimitFreePopup);
    }
}

void Matching::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // Leaving the Matching status on the next line makes a second tap fall out here.
    if (GetStatus() != eStatusID::Matching || info.priority != ToInt(eButtonID::MatchingCancel)) return;
    SetStatus(eStatusID::MatchingCancel);
    NetStatus().RequestDisactivateNet();
    NetStatus().RemoveDelegate(GetKind().listener_name);
    // Both the running watch and the kept time start over, so the wait applies to this menu and to
    // one opened after the watch was deleted.
    AppStopWatch::ResetTime(GetKind().listener_name);
    GetLastCancelTime() = Clock::GetRealTime();
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::LimitFreePopup);
    AppFilterControl::HideBackFilter(Back::NormalMost);
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::NormalMost, "", false);
    // The room is closed and the home told only after the closing clip. If there is no player or
    // the clip cannot start, the same steps run at once; otherwise the menu would stay in
    // MatchingCancel.
    const auto closed = [this](Ref<ClipPlayer>) {
        CloseNetRoom();
        SetStatus(eStatusID::MenuEnd);
        SendMessageToHome(eSendMessageID::TransRankHome);
    };
    if (!MATCHING_POPUP_ANIM || !AppAnimationPlayer::AutoPlay(MATCHING_POPUP_ANIM, CLOSE_CLIP, Bind(this, closed)))
        closed({});
}

// Undoes what a matching has set up: listener, connection, back key, request mode and filter.
// Several paths call it twice, once at the failure and again in EndAfterMessageBox, so each step
// here must bear being repeated.
void Matching::CloseNetRoom() {
    NetStatus().RemoveDelegate(GetKind().listener_name);
    NetStatus().RequestDisactivateNet();
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::LimitFreePopup);
    AppButtonEventManager::Instance().SetActiveButtonWork(true);
    AppMenuHelper::SetNetRequestMode(false, false, false);
    AppFilterControl::HideBackFilter(Back::NormalMost);
}

void Matching::ShowMessageBox(int text_id, AppMessageBoxButton::OnSelect callback) {
    // The waiting panel and the back key's Cancel go away first, so the message box is what the
    // player answers.
    if (MATCHING_MES_PANEL) MATCHING_MES_PANEL->SetActive(false);
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::LimitFreePopup);
    // The box's number is kept because EndAfterMessageBox needs it to hide this very box.
    m_message_box = AppMessageBox::ShowYes("", AppLocalize::GetMsg(text_id), std::move(callback));
}

void Matching::OnEndMessageBoxNetError(AppMessageBoxButton::eButtonID) {
    // Failures of entering a room lead back to the mode selection; the other two callbacks return
    // to the ranked home.
    EndAfterMessageBox(eSendMessageID::TransModeSel);
}

void Matching::OnEndMessageBoxInitializeErr(AppMessageBoxButton::eButtonID) {
    EndAfterMessageBox(eSendMessageID::TransRankHome);
}

void Matching::OnEndMessageBoxTimeOut(AppMessageBoxButton::eButtonID) {
    EndAfterMessageBox(eSendMessageID::TransRankHome);
}

void Matching::EndAfterMessageBox(eSendMessageID then) {
    // A box that is not hidden keeps its shade over the home, which then takes no touch.
    AppMessageBox::Hide(std::exchange(m_message_box, -1));
    CloseNetRoom();
    // The status is already MenuEnd when the home gets the message, so whatever it does in answer
    // meets a matching that has ended.
    SetStatus(eStatusID::MenuEnd);
    SendMessageToHome(then);
}
