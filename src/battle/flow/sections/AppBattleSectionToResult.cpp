/*
 * Turns a finished battle into what the result room reads: the teams in order and, for
 * championship and ranked battles, the server's answer to the battle's end. Each kind of section
 * steps a small state machine in Execution, posts its data to the vqSendMessage mailbox, waits for
 * the reply or the other players, and then changes the room. Ranked battles take their order from
 * the training section's MakeResultInfo and report the places found there. The request's callbacks
 * run outside that stepping and steer it through flags and m_Rno, so a change to one side has to
 * be checked against the other.
 */
#include "battle/flow/sections/AppBattleSectionToResult.h"

#include <algorithm>

#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppRoomManager.h"
#include "base/Format.h"
#include "battle/core/AppBattleJudgeManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/hud/AppCharacterScoreObject.h"
#include "battle/flow/sections/AppBattleSectionNet.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "framework/vqSendMessage.h"
#include "net/http/ingame/IngameParams.h"
#include "net/http/ingame/IngameRequests.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetMember.h"
#include "net/realtime/AppNetRoom.h"
#include "storage/AppItemData.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CompetitionRows.h"
#include "ui/dialog/AppMessageBox.h"

namespace {

using eTeamStatus = AppRoomResult::eTeamStatus;
using ePlNetworkState = AppCharacterBase::ePlNetworkState;

/// The server's answer that the battle counts once the room's other players have ended it, which the end's request
/// flow tells in its own words.
constexpr char NOT_DECIDED_YET[] = "E1092";

/// A team that did not play to the end ranks below the others by this much of lose time.
constexpr int64_t RETIRED_LOSE_TIME_SHIFT = 300 * AppBattleManager::TICKS_IN_1SEC;

/// Highest first; ties keep the order of the teams.
void SortByValue(std::vector<std::pair<int, int64_t>>& list, const std::map<int, eTeamStatus>& status, int64_t penalty,
                 bool penalty_replaces) {
    // Gives the value that a team is ordered by; the entry itself keeps its own number. A team
    // without a status, or with None, counts as it is. For another status the penalty either takes
    // the value's place, so that a score of 12 counts as -1, or is taken off it, so that a lose
    // time of 120 s with a shift of 300 s counts as -180 s.
    const auto value = [&](const std::pair<int, int64_t>& entry) {
        const auto found = status.find(entry.first);
        if (found == status.end() || found->second == eTeamStatus::None) return entry.second;
        return penalty_replaces ? penalty : entry.second - penalty;
    };
    std::ranges::stable_sort(list, [&](const auto& a, const auto& b) {
        const int64_t va = value(a);
        const int64_t vb = value(b);
        return va != vb ? va > vb : a.first < b.first;
    });
}

} // namespace

// Common to all kinds

void AppBattleSectionToResultBase::InitializeExecution() {
    AppBattleSectionBase::InitializeExecution();
    AppBattleUIController::HiddenAllUI();
}

void AppBattleSectionToResultBase::Terminate() {
    // The section can be left while it still waits for the other players, and then the End in its
    // state machine is never reached.
    m_others_wait.End();
    AppBattleSectionBase::Terminate();
}

void AppBattleSectionToResultBase::ToResultRoom() {
    // The phase is set first, so that it already reads ToResult when the change of room is asked
    // for.
    AppBattleManager::SetPhase(ePhase::ToResult);
    AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Result);
}

// The reply tells the gold as a plain number, while the result shows a list of rewards. The number
// becomes an entry of its own at the head of a new list, and the list passed in stays unchanged.
Rows<AppGameRewardData> AppBattleSectionToResultBase::WithGoldFirst(const Rows<AppGameRewardData>& rewards,
                                                                    int acquired_gold) {
    std::vector<std::shared_ptr<AppGameRewardData>> list;
    if (acquired_gold != 0) {
        auto gold = Make<AppGameRewardData>();
        gold->m_ingame_reward_type = AppDataConst::eIngameRewardType::Battle;
        gold->m_item_data = std::make_shared<AppItemData>();
        gold->m_item_data->InitItem(static_cast<int>(AppDataConst::eItemKind::Gold), 0, acquired_gold);
        list.push_back(gold);
    }
    // The server's own follow as they are.
    for (const auto& reward : rewards) list.push_back(reward);
    // Rows that test false stay so when there is no gold either. With 50 gold and no rows the
    // answer is a list of one entry.
    return rewards || !list.empty() ? Rows<AppGameRewardData>(list) : Rows<AppGameRewardData>();
}

// The player may leave by either choice in the menu, or by its team being marked as given up in
// the team manager. The state machines ask this anew in several steps, since the answer can change
// between two frames.
bool AppBattleSectionToResultBase::HasPlayerLeft() {
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    return AppBattleUIController::IsSelectExitToResult() || AppBattleUIController::IsSelectGiveUp() ||
           (teams && teams->IsGiveup(AppBattleManager::GetControlTeamIndex()));
}

// Training

void AppBattleSectionToResultTraining::InitializeExecution() {
    AppBattleSectionToResultBase::InitializeExecution();
    // Starting over here lets the same section run again. The frame count needs no reset, as
    // RNO_WAIT clears it.
    m_Rno = RNO_POST;
}

AppRoomResult::stBattleResultInfo AppBattleSectionToResultTraining::MakeResultInfo(eLeaverOrder leaver_order) {
    AppRoomResult::stBattleResultInfo info;
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    // Without a team manager the caller gets an info with empty lists, not a failure.
    if (!teams) return info;
    const int control = teams->GetControllTeamNo();
    info.ControllID = control;
    for (int member = 0; member < AppTeamManager::MEMBER_MAX; ++member) {
        // The position in the list is the member's number, so a rate is pushed for each member.
        info.Player_Hp.push_back(GetHpRate(*teams, control, member));
    }
    if (const std::shared_ptr<AppBattleTime> time = AppBattleManager::GetTimeManager()) {
        info.ClaerTime = time->GetElapsedTime();
    }
    // Each kind gets an entry of 0 first, so that it is there even where a member's list of counts
    // is shorter. The members' counts are then added up: 3 of a kind by one and 4 by the other
    // give 7.
    for (int kind = 0; kind < AppTeamManager::ACTION_COUNT_NUM; ++kind) info.ActionCount[kind] = 0;
    for (int member = 0; member < AppTeamManager::MEMBER_MAX; ++member) {
        const Array<int64_t> counts = AppBattleManager::GetActionCountList(control, member);
        for (int kind = 0; kind < AppTeamManager::ACTION_COUNT_NUM && kind < counts.Length(); ++kind) {
            info.ActionCount[kind] += counts[kind];
        }
    }

    for (int team = 0; team < AppTeamManager::TEAM_MAX; ++team) {
        if (!AppBattleManager::IsActiveTeam(team)) continue;
        // The stock left goes into the score before the score is read below, so this order
        // matters. It also means that MakeResultInfo changes the battle and hands the stock in
        // again on each call; the sections call it once in a run, in their first step.
        AppBattleManager::AddScore(team, AppBattleScore::eId::REST_STOCK, float(teams->GetTeamStock(team)));
        info.TeamScore.emplace_back(team, teams->GetTeamScore(team));
        info.TeamLoseTime.emplace_back(team, teams->GetTeamLoseTime(team));
        info.TeamStatus[team] = eTeamStatus::None;
    }

    // Stays null in a battle without other players or without a connection. OrderTeams then takes
    // nobody for disconnected.
    const std::vector<MemberPtr>* room_members = nullptr;
    if (AppBattleManager::IsMultiBattle()) {
        AppBattleUIController::DisposeStartProduction();
        const auto& room = AppNetContainer::GetInstance().GetCurRoom();
        // This points at the room's own list and is not a copy, so it is used at once and not
        // kept.
        if (AppBattleSectionNet::IsActivated() && room) room_members = &room->GetMemberList();
    }
    OrderTeams(info, *teams, room_members, HasPlayerLeft(), leaver_order);
    return info;
}

// The two orders differ in when the leaving player's own status is written. AsTheRoomSees writes
// it before the loop over the members, which replaces it while the player is still in the room;
// Last writes it after the loop, so that it counts in the sort. With a lose time of 200 s against
// another team's 150 s, a player who left comes first in the one case, and in the other counts as
// -100 s and comes second.
void AppBattleSectionToResultTraining::OrderTeams(AppRoomResult::stBattleResultInfo& info, const AppTeamManager& teams,
                                                  const std::vector<MemberPtr>* room_members, bool player_left,
                                                  eLeaverOrder leaver_order) {
    const int control = info.ControllID;
    // This lasts through the sort only where the room's list no longer holds the player, or where
    // there is no list at all.
    if (player_left && leaver_order == eLeaverOrder::AsTheRoomSees) info.TeamStatus[control] = eTeamStatus::Retire;
    if (room_members) {
        for (const MemberPtr& member : *room_members) {
            // A missing member and one without a slot both give -1 and are skipped. Otherwise the
            // slot serves as the team's index.
            const int slot = member ? member->GetSlotInRoom() : -1;
            if (slot == -1) continue;
            // A game that went after the fight was decided played it to the end; one that went before, or gave it
            // up, did not.
            info.TeamStatus[slot] =
                teams.IsLeaver(slot, member->GetConnectionEnabled()) ? eTeamStatus::Dissconnected : eTeamStatus::None;
        }
    }
    if (player_left && leaver_order == eLeaverOrder::Last) info.TeamStatus[control] = eTeamStatus::Retire;

    // Teams with a penalty all count as -1 here, so among themselves they follow their team
    // numbers. Lose times are shifted instead, which keeps the order in which such teams went out.
    SortByValue(info.TeamScore, info.TeamStatus, -1, true);
    SortByValue(info.TeamLoseTime, info.TeamStatus, RETIRED_LOSE_TIME_SHIFT, false);
    // Written again after both sorts: the result shows the player as retired, even where the order
    // above took it for one that played on.
    if (player_left) info.TeamStatus[control] = eTeamStatus::Retire;
}

// Runs one state in each call. A player still in the fight goes through RNO_READY and
// RNO_WAIT_PEERS; one that left or only watches skips the wait for the others and goes straight to
// the short count before the room changes.
void AppBattleSectionToResultTraining::Execution() {
    AppBattleSectionBase::Execution();
    switch (m_Rno) {
        case RNO_POST: {
            vqSendMessage& mailbox = vqSendMessage::GetInstance();
            const int score_info = static_cast<int>(AppRoomResult::eSendMesID::score_info);
            // A score_info already in the result's mailbox is deleted first, so that the new one
            // does not stand beside it.
            mailbox.Delete(AppRoomResult::MAILBOX, score_info);
            mailbox.Add(AppRoomBattle::REQUEST_NAME, AppRoomResult::MAILBOX, score_info, MakeResultInfo());
            m_Rno = HasPlayerLeft() ? RNO_WAIT : RNO_READY;
            break;
        }
        case RNO_READY: {
            // Asked again although RNO_POST has just asked: the player may have left in the frame
            // between, and should not hold itself up for the others.
            if (AppBattleManager::IsAudienceMode() || HasPlayerLeft()) {
                m_Rno = RNO_WAIT;
                break;
            }
            const std::shared_ptr<AppPlayer> player =
                AppBattleManager::GetActivePlayer(AppBattleManager::GetControlTeamIndex());
            // Without an active fighter there is nothing to mark as ready, so the state stays and
            // tries again in the next frame.
            if (!player || !player->GetCharacter()) break;
            // The own fighter is marked before the wait begins, as RNO_WAIT_PEERS asks for this
            // same ReadyToResult state.
            player->GetCharacter()->SetReadyToNext(ePlNetworkState::ReadyToResult, true);
            m_Rno = RNO_WAIT_PEERS;
            break;
        }
        case RNO_WAIT_PEERS:
            if (!AppBattleNetworkManager::GetInstance().IsReadyToNext(int(ePlNetworkState::ReadyToResult))) {
                m_others_wait.Step();
                break;
            }
            m_others_wait.End();
            m_Rno = RNO_WAIT;
            break;
        case RNO_WAIT:
            m_FrameCount = 0;
            m_Rno = RNO_COUNT;
            break;
        case RNO_COUNT:
            // The count goes up before the test, so the room changes on the call that brings it to
            // WAIT_FRAMES. RNO_DONE then keeps the change from being asked for twice.
            if (++m_FrameCount < WAIT_FRAMES) break;
            ToResultRoom();
            m_Rno = RNO_DONE;
            break;
        default: break;
    }
}

// Championship

std::shared_ptr<AppChampionshipEndRequestParam> AppBattleSectionToResultChanpionShip::MakeRequestParam() {
    using eActionCount = AppTeamManager::eActionCount;
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    const std::shared_ptr<AppBattleJudgeManager> judges = AppBattleManager::GetJudgeManager();
    const std::shared_ptr<AppBattleTime> time = AppBattleManager::GetTimeManager();
    // With null the caller sends no request, and the section goes on to the result without a
    // reply.
    if (!teams || !setting || !judges || !time) return nullptr;

    const int control = teams->GetControllTeamNo();
    // Counts one kind of action for one member of the controlled team; the helper below adds up
    // both members.
    const auto count = [&](int member, eActionCount kind) {
        return static_cast<int>(teams->GetActionCountList(control, member, kind));
    };
    const auto both = [&](eActionCount kind) { return count(0, kind) + count(1, kind); };

    auto param = Make<AppChampionshipEndRequestParam>();
    const bool left = AppBattleUIController::IsSelectGiveUp() || AppBattleUIController::IsSelectExitToResult();
    // Leaving comes before the judges' word: a player who chose to leave ends with GiveUp even
    // where IsWin would answer true.
    param->m_ingame_end_code = left              ? AppDataConst::eIngameEndCode::GiveUp
                               : judges->IsWin() ? AppDataConst::eIngameEndCode::ChampionshipWin
                                                 : AppDataConst::eIngameEndCode::ChampionshipLose;
    param->m_stage_id = setting->m_StageID;
    // One hit taken by either member is enough to lose this.
    param->m_is_no_damage = count(0, eActionCount::Damage) == 0 && count(1, eActionCount::Damage) == 0;
    // In a championship the player's team is always the first.
    param->m_res_stock_num = teams->GetTeamStock(0);
    param->m_chara_change_count = both(eActionCount::ChangeTag);
    param->m_damage_floor_hit_count = both(eActionCount::Hit_DamageFloor);
    param->m_elapsed_time = static_cast<int>(time->GetElapsedTime());
    param->m_use_item_count = both(eActionCount::UseItem);

    // Without a setting for the team the request still goes out with the totals above, but with no
    // list of characters.
    if (control < 0 || control >= setting->m_TeamSetting.Length()) return param;
    const AppBattleSetting::stTeamSetting& team = setting->m_TeamSetting[control];
    for (int member = 0; member < AppTeamManager::MEMBER_MAX; ++member) {
        const int chara_id = member == 0 ? team.characterId_1 : team.characterId_2;
        // A negative id marks an empty place in the team, which gets no entry.
        if (chara_id < 0) continue;
        AppChampionshipEndRequestParam::stCharaData data;
        data.chara_id = chara_id;
        // The first member is on the field from the start and always counts as used. The second
        // counts once the first has made a tag change: with none the two values are 1 and 0, with
        // one or more both are 1.
        data.chara_use_cond = member == 0 || count(0, eActionCount::ChangeTag) > 0 ? 1 : 0;
        data.remain_hp = GetHpRate(*teams, control, member);
        const std::shared_ptr<AppPlayer> player = teams->GetPlayer(control, member);
        const std::shared_ptr<AppCharacterBase> fighter = player ? player->GetCharacter() : nullptr;
        // The gauge's colour comes from the blow level for the HP left, not from the HP directly.
        // A member without a fighter counts as Death, which falls to Red with each level other
        // than Low and Mid.
        const auto blow = fighter ? fighter->GetBlowLevel(data.remain_hp) : AppCharacterBase::eBlowLevel::Death;
        data.hp_gauge_type = blow == AppCharacterBase::eBlowLevel::Low   ? AppDataConst::eHpGaugeType::Blue
                             : blow == AppCharacterBase::eBlowLevel::Mid ? AppDataConst::eHpGaugeType::Yellow
                                                                         : AppDataConst::eHpGaugeType::Red;
        data.ring_out_own_count = count(member, eActionCount::Ringout_Own);
        // The total takes in the ring-outs by hard and special attacks, which are also sent on
        // their own below. With 2 plain, 1 hard and 1 special this is 4, and the two separate
        // fields are 1 each.
        data.ring_out_atk_count = count(member, eActionCount::Ringout_Atk) + count(member, eActionCount::Ringout_AtkH) +
                                  count(member, eActionCount::Ringout_AtkSp);
        data.atkh_hit_count = count(member, eActionCount::AtkHardHit);
        // Attacks made on the ground and in the air are added together, while hits in the air have
        // fields of their own.
        data.atkh_count = count(member, eActionCount::AtkHardAct) + count(member, eActionCount::AtkHard_AirAct);
        data.atksp_hit_count = count(member, eActionCount::AtkSpecHit);
        data.atksp_count = count(member, eActionCount::AtkSpecAct) + count(member, eActionCount::AtkSpec_AirAct);
        data.atk_air_hit_count = count(member, eActionCount::AtkNormal_AirHit);
        data.atkh_air_hit_count = count(member, eActionCount::AtkHard_AirHit);
        data.atksp_air_hit_count = count(member, eActionCount::AtkSpec_AirHit);
        data.atk_hit_count = count(member, eActionCount::AtkNormalHit);
        data.atk_count = count(member, eActionCount::AtkNormalAct) + count(member, eActionCount::AtkNormal_AirAct);
        data.double_jump_count = count(member, eActionCount::DoubleJump);
        data.atkh_ring_out_atk_count = count(member, eActionCount::Ringout_AtkH);
        data.sp_ring_out_atk_count = count(member, eActionCount::Ringout_AtkSp);
        param->m_chara_list.push_back(data);
    }
    return param;
}

void AppBattleSectionToResultChanpionShip::InitializeExecution() {
    AppBattleSectionToResultBase::InitializeExecution();
    m_Rno = RNO_WAIT_REQUEST;
    const std::shared_ptr<AppChampionshipEndRequestParam> param = MakeRequestParam();
    // Terminate leaves m_ReqFlow null, so a run that ends here has no flow, and Execution takes
    // that as nothing to wait for.
    if (!param) return;
    m_ReqFlow = Make<AppMenuHttpReqIngameEndFlow>();
    // Cleared before the request goes out, so that an answer given during the call itself would
    // not be wiped.
    m_IsEndRequest = false;
    m_ReqFlow->RequestChampionship(Bind(this, &AppBattleSectionToResultChanpionShip::OnSuccess),
                                   Bind(this, &AppBattleSectionToResultChanpionShip::OnError), param, false);
}

void AppBattleSectionToResultChanpionShip::Execution() {
    AppBattleSectionBase::Execution();
    switch (m_Rno) {
        case RNO_WAIT_REQUEST:
            // The flag alone is not enough, because OnError sets it too. Without a response the
            // section stays in this state while the change to the error section that OnError asked
            // for takes effect.
            if (!m_ReqFlow || (m_IsEndRequest && m_ReqFlow->GetChampionshipResponse())) m_Rno = RNO_TO_RESULT;
            break;
        case RNO_TO_RESULT:
            ToResultRoom();
            m_Rno = RNO_DONE;
            break;
        default: break;
    }
}

void AppBattleSectionToResultChanpionShip::OnSuccess(const std::string& /*msg*/, const std::any& /*obj*/) {
    m_IsEndRequest = true;
    vqSendMessage& mailbox = vqSendMessage::GetInstance();
    vqSendMessage::stRequestInfo info;
    const int championship_info = static_cast<int>(AppRoomResult::eSendMesID::championship_info);
    // A championship_info found under the battle's name is handed on to the result's mailbox with
    // the same id and data. Where there is none, nothing is added.
    if (mailbox.GetId(AppRoomBattle::REQUEST_NAME, championship_info, info)) {
        mailbox.Add(AppRoomBattle::REQUEST_NAME, AppRoomResult::MAILBOX, championship_info, info.detail.data);
    }

    auto result = Make<AppChampionshipEndResponseParam>();
    // The fields are copied one by one, so a new field of the response reaches the result only
    // once it is added here. Without a response the result is still posted, with the values it was
    // made with.
    if (const auto response = m_ReqFlow ? m_ReqFlow->GetChampionshipResponse() : nullptr) {
        result->m_pre_achcond_status1 = response->m_pre_achcond_status1;
        result->m_pre_achcond_status2 = response->m_pre_achcond_status2;
        result->m_pre_achcond_status3 = response->m_pre_achcond_status3;
        result->m_now_achcond_status1 = response->m_now_achcond_status1;
        result->m_now_achcond_status2 = response->m_now_achcond_status2;
        result->m_now_achcond_status3 = response->m_now_achcond_status3;
        result->m_pre_gold_num = response->m_pre_gold_num;
        result->m_acquired_gold_num = response->m_acquired_gold_num;
        result->m_pre_player_rank = response->m_pre_player_rank;
        result->m_pre_player_exp = response->m_pre_player_exp;
        result->m_acquired_player_exp = response->m_acquired_player_exp;

        result->m_game_reward_list = WithGoldFirst(response->m_game_reward_list, response->m_acquired_gold_num);
    }
    mailbox.Add(AppRoomBattle::REQUEST_NAME, AppRoomResult::MAILBOX,
                static_cast<int>(AppRoomResult::eSendMesID::championship_result), result);
}

void AppBattleSectionToResultChanpionShip::OnError(const std::string& /*msg*/, const std::any& /*obj*/) {
    // Every error leaves through the error exit: to the title where the flow says so, else back to the menus.
    using eErrTypeID = AppMenuReqHttpFlowBase::eErrTypeID;
    // With no flow to ask, the error counts as one that leads to the title.
    const eErrTypeID type = m_ReqFlow ? m_ReqFlow->GetErrorType() : eErrTypeID::ChangeTitleRoom;
    const bool to_title = type == eErrTypeID::ChangeTitleRoom || type == eErrTypeID::Maintenance;
    AppBattleManager::SetPhase(to_title ? ePhase::ToTitle_Err : ePhase::ToMenu_Err);
    RequestChangeSection(ToInt(eBattleSection::Error));
    vqSendMessage::GetInstance().Delete(AppRoomBattle::REQUEST_NAME);
    m_IsEndRequest = true;
}

void AppBattleSectionToResultChanpionShip::Terminate() {
    AppBattleSectionToResultBase::Terminate();
    // The flow holds callbacks bound to this section, so it is released when the section ends and
    // a later run makes a new one.
    if (m_ReqFlow) m_ReqFlow->Release();
    m_ReqFlow = nullptr;
}

// Ranked battles

void AppBattleSectionToResultRanked::Initialize() {
    AppBattleSectionToResultBase::Initialize();
    // The seat is noted this early because the player may be out of the room by the time the
    // battle ends, and the end has to name the room and the client all the same.
    KeepSeat();
}

void AppBattleSectionToResultRanked::InitializeExecution() {
    AppBattleSectionToResultBase::InitializeExecution();
    KeepSeat();
    m_RankList.clear();
    m_IsEndRequest = false;
    m_HasEndError = false;
    m_is_give_up_end = false;
    m_Rno = RNO_RESULT;
}

// Replaces the seat only while the member, the room and a valid slot are all there, and otherwise
// leaves the last one known. A player that sat in slot 2 at Initialize and has lost the room by
// InitializeExecution still reports slot 2 with its ids.
AppBattleSectionToResultRanked::stSeat AppBattleSectionToResultRanked::KeepSeat() {
    const std::shared_ptr<AppNetMember> self = AppBattleNetworkManager::GetMemberSelf();
    const auto& room = AppNetContainer::GetInstance().GetCurRoom();
    if (self && room && self->GetSlotInRoom() >= 0)
        m_seat = {.client_id = self->GetClientId(), .room_id = room->GetRoomId(), .slot = self->GetSlotInRoom()};
    return m_seat;
}

// Runs one state in each call. RNO_RESULT posts the order and chooses the way: a player who left
// sends its end and waits for the reply alone, one who stayed also waits for the other players,
// and one who only watches sends nothing.
void AppBattleSectionToResultRanked::Execution() {
    AppBattleSectionBase::Execution();
    switch (m_Rno) {
        case RNO_RESULT: {
            // A ranked player who leaves for the result while still in the room has lost its last stock, or watches
            // on: its place is the one it fought for, as every other player of the room counts it.
            using eLeaverOrder = AppBattleSectionToResultTraining::eLeaverOrder;
            const AppRoomResult::stBattleResultInfo info =
                AppBattleSectionToResultTraining::MakeResultInfo(eLeaverOrder::AsTheRoomSees);
            // Ranked places go by lose time and not by score. The list has to be kept before
            // SendRequest, since FillRequestParam reads the places from it.
            m_RankList = info.TeamLoseTime;
            vqSendMessage& mailbox = vqSendMessage::GetInstance();
            const int score_info = static_cast<int>(AppRoomResult::eSendMesID::score_info);
            mailbox.Delete(AppRoomResult::MAILBOX, score_info);
            mailbox.Add(AppRoomBattle::REQUEST_NAME, AppRoomResult::MAILBOX, score_info, info);
            // A player that leaves for the result reports at once. One that gave up ends its battle at once too, as a
            // give-up: the server then decides the battle for the others as soon as they end it, rather than holding
            // their ends for one that will never come, and the result shows what the give-up cost.
            if (HasPlayerLeft() && !AppBattleManager::IsAudienceMode()) {
                // Set before SendRequest, because it decides the end code that is sent, and later
                // which errors GoesOnAfter lets pass. Choosing the exit to the result is not a
                // give-up; the other ways of leaving are.
                m_is_give_up_end = !AppBattleUIController::IsSelectExitToResult();
                SendRequest();
                m_Rno = RNO_WAIT_EXIT_REPLY;
            } else {
                // Here a player who has left can only be one who watches, and it has neither an
                // end to report nor anyone to wait for.
                m_Rno = HasPlayerLeft() ? RNO_TO_RESULT : RNO_SEND;
            }
            break;
        }
        case RNO_SEND: {
            if (AppBattleManager::IsAudienceMode() || HasPlayerLeft()) {
                m_Rno = RNO_TO_RESULT;
                break;
            }
            const std::shared_ptr<AppPlayer> player =
                AppBattleManager::GetActivePlayer(AppBattleManager::GetControlTeamIndex());
            // Stays in this state until the team has an active fighter, so the request is not sent
            // before then.
            if (!player || !player->GetCharacter()) break;
            SendRequest();
            m_Rno = RNO_WAIT_REPLY;
            break;
        }
        case RNO_WAIT_REPLY:
            // A reply without its mode's part goes on as well, once the flow has answered. After an error the way on
            // is the error's: the box that tells it must close first, while this section is there to hear it.
            if (m_ReqFlow && (!m_IsEndRequest || m_HasEndError)) break;
            // Marked only after the reply, so that the others, who wait for this state, do not go
            // on while this game's end is still open.
            SetReadyToResult();
            m_Rno = RNO_WAIT_PEERS;
            break;
        case RNO_WAIT_PEERS:
            if (!AppBattleNetworkManager::GetInstance().IsReadyToNext(int(ePlNetworkState::ReadyToResult))) {
                m_others_wait.Step();
                break;
            }
            m_others_wait.End();
            m_Rno = RNO_TO_RESULT;
            break;
        case RNO_WAIT_EXIT_REPLY:
            // The same hold as for a player who stayed, but a reply leads straight to the result:
            // one who left does not wait for the others.
            if (m_ReqFlow && (!m_IsEndRequest || m_HasEndError)) break;
            m_Rno = RNO_TO_RESULT;
            break;
        case RNO_TO_RESULT:
            m_FrameCount = 0;
            m_Rno = RNO_COUNT;
            break;
        case RNO_COUNT:
            if (++m_FrameCount < AppBattleSectionToResultTraining::WAIT_FRAMES) break;
            ToResultRoom();
            m_Rno = RNO_DONE;
            break;
        default: break;
    }
}

// Fills the part of the request that both ranked kinds share, from the kept seat, the order in
// m_RankList and the give-up flag. False means that nothing is to be sent; true may still come
// with an empty list of users or characters.
bool AppBattleSectionToResultRanked::FillRequestParam(RankedEndParam& param) const {
    using eActionCount = AppTeamManager::eActionCount;
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    // The judges and the time are not read below, but their absence counts as a battle that can't
    // be reported.
    if (m_seat.slot < 0 || !teams || !setting || !AppBattleManager::GetJudgeManager() ||
        !AppBattleManager::GetTimeManager())
        return false;

    param.m_ingame_end_code =
        m_is_give_up_end ? AppDataConst::eIngameEndCode::GiveUp : AppDataConst::eIngameEndCode::RankStadiumEnd;
    param.m_client_id = m_seat.client_id;
    param.m_room_id = m_seat.room_id;
    // A player that left the room during the opening reports no places: a give-up's end has none.
    const auto& room = AppNetContainer::GetInstance().GetCurRoom();
    const int own_slot = m_seat.slot;
    // The slot in the room serves as the team's index here. Damage to either of the two members
    // ends the no-damage mark.
    param.m_is_no_damage = teams->GetActionCountList(own_slot, 0, eActionCount::Damage) == 0 &&
                           teams->GetActionCountList(own_slot, 1, eActionCount::Damage) == 0;

    if (room) {
        // Going by slots puts the users in slot order and skips the empty ones, whatever order the
        // room's list has.
        for (int slot = 0; slot < AppTeamManager::TEAM_MAX; ++slot) {
            const auto member = std::ranges::find_if(
                room->GetMemberList(), [&](const auto& each) { return each && each->GetSlotInRoom() == slot; });
            if (member == room->GetMemberList().end()) continue;
            // The place is the position in the sorted list plus one. With teams 2, 0 and 1 in that
            // order, slot 0 gets rank 2; a slot that is not in the list gets 0.
            const auto place = std::ranges::find(m_RankList, slot, &std::pair<int, int64_t>::first);
            param.m_user_list.push_back(
                {.user_id = (*member)->GetUserSummaryData().m_user_id,
                 .client_id = (*member)->GetClientId(),
                 .result_rank = place == m_RankList.end() ? 0 : static_cast<int>(place - m_RankList.begin()) + 1});
        }
    }

    const int control = teams->GetControllTeamNo();
    // Still true: the end goes out with its users, only without the characters.
    if (control < 0 || control >= setting->m_TeamSetting.Length()) return true;
    const AppBattleSetting::stTeamSetting& team = setting->m_TeamSetting[control];
    for (int member = 0; member < AppTeamManager::MEMBER_MAX; ++member) {
        const int chara_id = member == 0 ? team.characterId_1 : team.characterId_2;
        if (chara_id < 0) continue;
        const auto count = [&](eActionCount kind) {
            return static_cast<int>(teams->GetActionCountList(control, member, kind));
        };
        param.m_chara_list.push_back({.chara_id = chara_id,
                                      .ring_out_own_count = count(eActionCount::Ringout_Own),
                                      .ring_out_atk_count = CountRingOutsCaused(count(eActionCount::Ringout_Atk),
                                                                                count(eActionCount::Ringout_AtkH),
                                                                                count(eActionCount::Ringout_AtkSp)),
                                      .atkh_hit_count = count(eActionCount::AtkHardHit),
                                      .atksp_hit_count = count(eActionCount::AtkSpecHit),
                                      .atkh_ring_out_atk_count = count(eActionCount::Ringout_AtkH),
                                      .sp_ring_out_atk_count = count(eActionCount::Ringout_AtkSp)});
    }
    return true;
}

// Both flags are set before the ways part, so the waiting states hold until LeaveAfterError moves
// on. A title or maintenance error leaves at once, as does a battle not decided yet where this
// kind goes on without a reply; otherwise a message box comes first and its button leads on.
void AppBattleSectionToResultRanked::OnError(const std::string& msg, const std::any&) {
    using eErrTypeID = AppMenuReqHttpFlowBase::eErrTypeID;
    const eErrTypeID type = m_ReqFlow ? m_ReqFlow->GetErrorType() : eErrTypeID::Non;
    m_error_str = m_ReqFlow ? m_ReqFlow->GetErrorStr() : std::string();
    m_IsEndRequest = true;
    m_HasEndError = true;
    // Judged by the flow's error string and not by the message, which only goes into the text of
    // the box.
    const bool without_reply = GoesOnAfter(m_error_str);
    if (type == eErrTypeID::ChangeTitleRoom || type == eErrTypeID::Maintenance) return LeaveAfterError(without_reply);
    // The player has just read why the battle has no answer yet; a box of a connection error would be false.
    if (without_reply && m_error_str == NOT_DECIDED_YET) return LeaveAfterError(true);
    const std::string text = FormatWith(AppLocalize::GetMsg(without_reply ? 104 : 105), {msg});
    m_error_box = AppMessageBox::ShowYes(
        "", text, Bind(this, [this](AppMessageBoxButton::eButtonID) { OnEndErrorMessageBox(); }));
    // A negative id means that no box is open. Nobody could then press its button, so the section
    // has to leave from here or it would wait without end.
    if (m_error_box < 0) LeaveAfterError(without_reply);
}

void AppBattleSectionToResultRanked::OnEndErrorMessageBox() {
    // The id is set back to -1 as the box is hidden, so that Terminate does not hide it a second
    // time.
    AppMessageBox::Hide(std::exchange(m_error_box, -1));
    // The error string was kept in OnError for this moment, so the answer here agrees with the
    // text that the player has just read.
    LeaveAfterError(GoesOnAfter(m_error_str));
}

bool AppBattleSectionToResultRanked::GoesOnAfter(const std::string& error) const {
    // A give-up that the server no longer knows has nothing more to tell than the ranking, in every kind of battle.
    return GoesOnWithoutReply(error) || (m_is_give_up_end && error == "E1401");
}

void AppBattleSectionToResultRanked::SetReadyToResult() {
    const std::shared_ptr<AppPlayer> player =
        AppBattleManager::GetActivePlayer(AppBattleManager::GetControlTeamIndex());
    // Without an active fighter this does nothing, and the caller goes on all the same.
    if (player && player->GetCharacter()) player->GetCharacter()->SetReadyToNext(ePlNetworkState::ReadyToResult, true);
}

void AppBattleSectionToResultRanked::LeaveAfterError(bool without_reply) {
    // Without a battle to end the result shows the ranking alone, and the room's other players need not wait for this
    // one; anything else leaves through the error exit.
    if (without_reply) {
        SetReadyToResult();
        // Setting the state here gets past the waiting states, which would hold for as long as
        // m_HasEndError is set.
        m_Rno = RNO_TO_RESULT;
        return;
    }
    // The phase is the title's for each error that comes here, unlike the championship's, which
    // can also lead back to the menus.
    AppBattleManager::SetPhase(ePhase::ToTitle_Err);
    RequestChangeSection(ToInt(eBattleSection::Error));
}

void AppBattleSectionToResultRanked::Terminate() {
    AppBattleSectionToResultBase::Terminate();
    // A box of this section that still shows would have nobody to close it, and would keep every tap from the screens
    // that come next.
    if (m_error_box >= 0) AppMessageBox::Hide(std::exchange(m_error_box, -1));
    // The member is null before Release runs, so a callback during the release would find no flow.
    if (m_ReqFlow) std::exchange(m_ReqFlow, nullptr)->Release();
    m_RankList.clear();
}

// Rank stadium

std::shared_ptr<AppRankStadiumEndRequestParam> AppBattleSectionToResultRankStadium::MakeRequestParam() const {
    auto param = Make<AppRankStadiumEndRequestParam>();
    // Null where there is no seat or a manager is missing, which SendRequest takes as nothing to
    // send.
    return FillRequestParam(*param) ? param : nullptr;
}

void AppBattleSectionToResultRankStadium::SendRequest() {
    const std::shared_ptr<AppRankStadiumEndRequestParam> param = MakeRequestParam();
    if (!param) return;
    // Made before the rows are looked up: OnError asks the flow for its error, and the waiting
    // states hold only while there is a flow. Without one the section would go on while the error
    // box is still open.
    m_ReqFlow = Make<AppMenuHttpReqIngameEndFlow>();

    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    const auto master =
        AppLocalDbUtil::QueryData<AppDbTable::AppMasterRankstadiumData>(setting ? setting->m_RankStadiumId : 0);
    // The type and the league are found through ids in the master row, so without that row neither
    // is looked up.
    const auto type =
        master ? AppLocalDbUtil::QueryData<AppDbTable::AppMasterRankstadiumTypeData>(master->rankstadium_type_id)
               : nullptr;
    const auto league =
        master ? AppLocalDbUtil::QueryData<AppDbTable::AppMasterLeagueTypeData>(master->league_type_id) : nullptr;
    // The request needs the master row to tell whether the stadium is a regular one, and the
    // result needs all three. If one is missing, this ends as an error and no request is sent.
    if (!master || !type || !league) return OnError({}, {});

    m_ReqFlow->RequestRankStadium(AppMenuStatusInfo::IsRegularRankStadium(master.get()),
                                  Bind(this, &AppBattleSectionToResultRankStadium::OnSuccess),
                                  Bind(this, &AppBattleSectionToResultRankStadium::OnError), param, false);
    // The result gets the rows from this message and the server's part from the one that OnSuccess
    // adds.
    vqSendMessage::GetInstance().Add(AppRoomBattle::REQUEST_NAME, AppRoomResult::MAILBOX,
                                     static_cast<int>(AppRoomResult::eSendMesID::rankstadium_master),
                                     AppRoomResult::stRankstadiumMasterInfo{master, type, league});
}

void AppBattleSectionToResultRankStadium::OnSuccess(const std::string&, const std::any&) {
    auto result = Make<AppRankStadiumEndResponseParam>();
    if (const auto reply = m_ReqFlow ? m_ReqFlow->GetRankStadiumResponse() : nullptr) {
        *result = *reply;
        // The gold goes into the copy's list, so the reply held by the flow stays as it came.
        // Without a reply the result is posted as it was made.
        result->m_game_reward_list = WithGoldFirst(reply->m_game_reward_list, reply->m_acquired_gold_num);
    }
    vqSendMessage::GetInstance().Add(AppRoomBattle::REQUEST_NAME, AppRoomResult::MAILBOX,
                                     static_cast<int>(AppRoomResult::eSendMesID::rankstadium_result), result);
    // Set last: once the flag is up the waiting state may go on, and by then the result is in the
    // mailbox.
    m_IsEndRequest = true;
}

// Convention

std::shared_ptr<AppCompeEndRequestParam> AppBattleSectionToResultConvention::MakeRequestParam() const {
    auto param = Make<AppCompeEndRequestParam>();
    // Follows the same rule as the rank stadium: null where the shared part can't be filled.
    return FillRequestParam(*param) ? param : nullptr;
}

void AppBattleSectionToResultConvention::SendRequest() {
    const std::shared_ptr<AppCompeEndRequestParam> param = MakeRequestParam();
    // With m_ReqFlow still null, the waiting state has nothing to hold it and goes on to the
    // result.
    if (!param) return;
    m_ReqFlow = Make<AppMenuHttpReqIngameEndFlow>();
    m_ReqFlow->RequestConvention(Bind(this, &AppBattleSectionToResultConvention::OnSuccess),
                                 Bind(this, &AppBattleSectionToResultConvention::OnError), param, false);

    // The end is sent whatever the rows; without them the result can't show the convention.
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    // Without a setting the id asked for is 0. The race and the league hang on the row found here.
    const auto compe = AppLocalDbUtil::QueryData<AppDbTable::AppMasterCompeData>(setting ? setting->m_CompeId : 0);
    const auto race =
        compe ? AppLocalDbUtil::QueryData<AppDbTable::AppMasterCompeRaceData>(compe->compe_race_id) : nullptr;
    const auto league =
        compe ? AppLocalDbUtil::QueryData<AppDbTable::AppMasterCompeLeagueTypeData>(compe->compe_league_type_id)
              : nullptr;
    // The request is already on its way at this point. A success that comes later does not clear
    // m_HasEndError, so the way on stays the error's.
    if (!compe || !race || !league) return OnError({}, {});
    vqSendMessage::GetInstance().Add(AppRoomBattle::REQUEST_NAME, AppRoomResult::MAILBOX,
                                     static_cast<int>(AppRoomResult::eSendMesID::convention_master),
                                     AppRoomResult::stConventionMasterInfo{compe, race, league});
}

void AppBattleSectionToResultConvention::OnSuccess(const std::string&, const std::any&) {
    auto result = Make<AppCompeEndResponseParam>();
    if (const auto reply = m_ReqFlow ? m_ReqFlow->GetConventionResponse() : nullptr) {
        *result = *reply;
        // As with the rank stadium, the gold is put at the head of the copy's rewards and the
        // flow's own reply is left as it is.
        result->m_game_reward_list = WithGoldFirst(reply->m_game_reward_list, reply->m_acquired_gold_num);
    }
    vqSendMessage::GetInstance().Add(AppRoomBattle::REQUEST_NAME, AppRoomResult::MAILBOX,
                                     static_cast<int>(AppRoomResult::eSendMesID::convention_result), result);
    // Raised only after the result is posted, since Execution takes it as the sign that the reply
    // has been dealt with.
    m_IsEndRequest = true;
}
