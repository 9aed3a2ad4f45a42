#include "battle/net/AppBattleNetworkManager.h"

#include <algorithm>
#include <mutex>

#include "base/DateTime.h"
#include "base/Log.h"
#include "base/Singleton.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/core/AppBattleTime.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/item/AppBattleItemManager.h"
#include "battle/tag/AppCharChangeObjectManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "effects/AppEffectManager.h"
#include "framework/vqEngine.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "net/realtime/AppNetMember.h"
#include "net/realtime/AppNetRoom.h"
#include "schema/realtime/AppBinData.h"
#include "schema/realtime/AppNetBitConverter.h"
#include "sound/AudioManager.h"

namespace {

/// The effect that marks a peer's tag change.
constexpr int TAG_CHANGE_EFFECT_ID = static_cast<int>(0xF31C6244u);

bool IsTeamIndex(int team) {
    return team >= 0 && team < AppBattleNetworkManager::TEAM_MAX;
}

/// Bits 16 to 23 of the record's state field.
int ActiveMemberOf(const AppNetFrameData& record) {
    return record.data.player_state >> 16 & 0xFF;
}

ByteView Payload(const AppNetReceivedKeyValue& received) {
    return received.m_value ? received.m_value->GetContent() : ByteView();
}

} // namespace

AppBattleNetworkManager& AppBattleNetworkManager::GetInstance() {
    return Singleton<AppBattleNetworkManager>::Get();
}

AppBattleNetworkManager* AppBattleNetworkManager::Find() {
    return Singleton<AppBattleNetworkManager>::Find();
}

void AppBattleNetworkManager::DeleteInstance() {
    if (AppBattleNetworkManager* const manager = Find()) manager->Dispose();
    Singleton<AppBattleNetworkManager>::Drop();
}

void AppBattleNetworkManager::OnConstructed() {
    AppNetContainer::GetInstance().AddHandleKeyValueReceived(Bind(this, &AppBattleNetworkManager::RecvKeyValue));
}

void AppBattleNetworkManager::Dispose() {
    AppNetContainer::GetInstance().RemoveHandleKeyValueReceived(Bind(this, &AppBattleNetworkManager::RecvKeyValue));
    m_RecEvtData = {};
    m_GoneSeenCaughtUp = {};
}

bool AppBattleNetworkManager::IsActiveNet() {
    return AppNetContainerStatusManager::Instance().IsActivateNet();
}

std::shared_ptr<AppNetMember> AppBattleNetworkManager::GetMemberSelf() {
    return AppNetContainer::GetInstance().GetMemberSelf();
}

std::shared_ptr<AppPlayer> AppBattleNetworkManager::GetActiveAppPlayer(int team) const {
    const std::shared_ptr<AppTeamManager> teams = m_TeamMng.lock();
    return teams && IsTeamIndex(team) ? teams->GetActiveCharacter(team) : nullptr;
}

// Receive

void AppBattleNetworkManager::Execution() {
    const std::shared_ptr<AppNetMember> self = GetMemberSelf();
    if (!IsActiveNet() || m_CtrlTeamId < 0 || !self) return;
    if (const std::shared_ptr<AppNetRoom> room = AppNetContainer::GetInstance().GetCurRoom()) {
        const std::vector<std::shared_ptr<AppNetMember>> members = room->GetMemberList();
        const auto is_other = [&](const std::shared_ptr<AppNetMember>& member) {
            return member && member->GetClientId() != self->GetClientId();
        };
        // Every game seen gone is judged before any is taken off as a leaver: whether one was the last standing hangs
        // on those that had left before it, never on which of two seen gone at once the room lists first. Each is
        // judged only once the records that it sent before it went have all been taken in.
        std::vector<const AppNetMember*> heard;
        for (const std::shared_ptr<AppNetMember>& member : members) {
            if (!is_other(member) || !HasHeardUpToItsGoing(*member)) continue;
            heard.push_back(member.get());
            DecideGoneWasInAtFinish(*member);
        }
        for (auto member = members.rbegin(); member != members.rend(); ++member) {
            if (is_other(*member)) ReceiveMember(**member, std::ranges::find(heard, member->get()) != heard.end());
        }
    }
    m_DatagramsCaughtUpRead = AppNetContainer::GetInstance().GetClientConnection().GetDatagramsCaughtUp();
    if (m_RecvCCOData) {
        if (const std::shared_ptr<AppCharChangeObjectManager> objects = AppBattleManager::GetCharChgObjManager()) {
            objects->SetOrder(*m_RecvCCOData);
            m_RecvCCOData.reset();
        }
    }
}

bool AppBattleNetworkManager::HasHeardUpToItsGoing(const AppNetMember& member) {
    const int team = member.GetSlotInRoom();
    if (!IsTeamIndex(team)) return true;
    std::optional<uint64_t>& seen_gone = m_GoneSeenCaughtUp[static_cast<size_t>(team)];
    const AppClientConnection& connection = AppNetContainer::GetInstance().GetClientConnection();
    if (member.GetConnectionEnabled()) {
        seen_gone.reset();
        return true;
    }
    // Without a connection nothing waits on a socket: what has been heard is all there is.
    if (!connection.IsOpen()) return true;
    // Once the count has grown past its value when the going was seen, every datagram that had come by then was
    // parsed; this game's own frames, which the server echoes, keep it growing.
    const uint64_t caught_up = connection.GetDatagramsCaughtUp();
    if (!seen_gone) seen_gone = caught_up;
    return caught_up > *seen_gone;
}

void AppBattleNetworkManager::ReceiveMember(AppNetMember& member, bool heard_up_to_its_going) {
    const int team = member.GetSlotInRoom();
    // Spectators have no team.
    if (team == m_CtrlTeamId || !IsTeamIndex(team)) return;
    const std::shared_ptr<AppTeamManager> teams = m_TeamMng.lock();
    // A leaver leaves the stage marked "DISQUALIFIED". A game that goes after the fight was decided played it to
    // the end: as the result ranks it, it stays on the stage unmarked, with the lose time that the finish gave it,
    // and as nothing new comes from it, its team stands as its last record left it (`DecideGoneWasInAtFinish`).
    if (teams && heard_up_to_its_going && teams->IsLeaver(team, member.GetConnectionEnabled())) {
        if (!teams->IsGiveup(team) && !teams->IsDsq(team)) {
            teams->SetTeamLoseTime(AppNetContainer::GetInstance().GetPresumedServerTickTime(false), team);
        }
        teams->SetDsqCharactor(team);
        return;
    }
    const std::lock_guard lock(member.GetFrameDataLock());
    const AppNetFrameData& newest =
        member.GetFrameDataBuf()[static_cast<size_t>(GetCurFrameDataIdx(member.GetCurFrameDataIdx()))];
    if (newest.data.client_id == 0) return;
    m_NoClientIdTime[static_cast<size_t>(team)] = 0;
    ReceiveData_Player(member, teams ? teams->GetActiveCharacter(team) : nullptr);
}

void AppBattleNetworkManager::DecideGoneWasInAtFinish(AppNetMember& member) const {
    const int team = member.GetSlotInRoom();
    const std::shared_ptr<AppTeamManager> teams = m_TeamMng.lock();
    if (!teams || member.GetConnectionEnabled() || team == m_CtrlTeamId || !IsTeamIndex(team)) return;
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    const std::shared_ptr<AppBattleTime> clock = AppBattleManager::GetTimeManager();
    if (!setting || !clock) return;
    float its_clock = 0;
    {
        const std::lock_guard lock(member.GetFrameDataLock());
        const AppNetFrameData& newest =
            member.GetFrameDataBuf()[static_cast<size_t>(GetCurFrameDataIdx(member.GetCurFrameDataIdx()))];
        if (newest.data.client_id == 0) return;
        its_clock = newest.data.from_start_time;
    }
    teams->DecideGoneWasInAtFinish(team, its_clock, clock->GetElapsedTime(), setting->m_Time);
}

void AppBattleNetworkManager::ReceiveData_Player(AppNetMember& member, const std::shared_ptr<AppPlayer>& player) {
    if (!player) return;
    const int team = member.GetSlotInRoom();
    if (!IsTeamIndex(team)) return;
    // The caller already holds the ring's lock; it is a plain mutex, so the record is read under that hold.
    const AppNetFrameData& record =
        member.GetFrameDataBuf()[static_cast<size_t>(GetCurFrameDataIdx(member.GetCurFrameDataIdx()))];
    if (record.data.client_id == 0) return;
    stRecodeEvent& slot = m_RecEvtData[static_cast<size_t>(team)];
    if (slot.is_first) {
        // The first record only says who sends for this slot.
        slot.is_first = false;
        slot.clientId = member.GetClientId();
    } else {
        if (record.data.frame_count == slot.prev_frame_cnt) return;
        const int member_index = ActiveMemberOf(record);
        if (member_index >= AppTeamManager::MEMBER_MAX) {
            Log::Warning("battle: a frame record names member " + std::to_string(member_index) + ", dropped");
            return;
        }
        // Datagrams may overtake each other on the way. A late record tells nothing of now: it would send a partner
        // that has just come in back out, and take the team's score or stock back to what it was, for good when this
        // player counts its result in that frame.
        if (record.data.frame_count < slot.prev_frame_cnt) return;
        slot.pl_net_flag = record.data.pl_net_flag;
        // The peer's clock runs from its fight's start on; the first record, which may be the last of an earlier
        // battle in this room, never gets here.
        if (record.data.from_start_time > 0) {
            const auto ran = static_cast<int64_t>(double{record.data.from_start_time} * TimeSpan::TICKS_PER_SECOND);
            const int64_t began = AppNetContainer::GetInstance().GetPresumedServerTickTime(false) - ran;
            if (slot.fight_began < 0 || began < slot.fight_began) slot.fight_began = began;
        }
        std::shared_ptr<AppPlayer> receiver = player;
        if (receiver->GetCharacter() && member_index != receiver->GetCharacter()->GetMemberIndex()) {
            receiver = ChangeRemoteFighter(team, *receiver);
        }
        if (receiver) receiver->ReceiveData(record);
    }
    slot.prev_frame_cnt = record.data.frame_count;
    m_RecvInterval[static_cast<size_t>(team)] = 0;
}

std::shared_ptr<AppPlayer> AppBattleNetworkManager::ChangeRemoteFighter(int team, const AppPlayer& leaving) const {
    const std::shared_ptr<AppTeamManager> teams = m_TeamMng.lock();
    if (!teams) return nullptr;
    const int old_chara = leaving.GetCharacter()->GetCharaId();
    const Vector3 where = leaving.GetLocalPosition();
    AppEffectManager::Regist_P_A_S(TAG_CHANGE_EFFECT_ID, where, Vector3::ZERO, Vector3::ONE);
    teams->ChangeActiveCharactor(team, false, true);
    const std::shared_ptr<AppPlayer> arriving = teams->GetActiveCharacter(team);
    const int new_chara = arriving && arriving->GetCharacter() ? arriving->GetCharacter()->GetCharaId() : old_chara;
    Vexa::AudioManager::BattleCharacterChangeGimmick(old_chara, new_chara, where);
    return arriving;
}

// Send

void AppBattleNetworkManager::PostExecution() {
    const std::shared_ptr<AppNetMember> self = GetMemberSelf();
    if (!IsActiveNet() || m_CtrlTeamId < 0 || !self) return;
    m_SendData.data.client_id = self->GetClientId();
    if (SendData_Player(m_SendData, GetActiveAppPlayerSelf())) self->RegistSelfFrameData(&m_SendData);
}

bool AppBattleNetworkManager::SendData_Player(AppNetFrameData& frame_data, const std::shared_ptr<AppPlayer>& player) {
    if (player) return player->SendData(frame_data);
    // A spectator only says that it is there.
    const std::shared_ptr<AppNetMember> self = GetMemberSelf();
    if (!self) return false;
    frame_data.data.client_id = self->GetClientId();
    frame_data.data.frame_count = vqEngine::vqTime::GetFrameCount();
    return true;
}

// Ready flags

std::vector<int> AppBattleNetworkManager::GetAwaitedTeams() const {
    std::vector<int> awaited;
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    const std::shared_ptr<AppTeamManager> teams = m_TeamMng.lock();
    const std::shared_ptr<AppNetRoom> room = AppNetContainer::GetInstance().GetCurRoom();
    const std::shared_ptr<AppNetMember> self = GetMemberSelf();
    for (int team = 0; team < TEAM_MAX; ++team) {
        if (team == m_CtrlTeamId) continue;
        if (!setting || !setting->m_TeamSetting || team >= setting->m_TeamSetting.Length() ||
            setting->m_TeamSetting[team].characterId_1 < 0) {
            continue;
        }
        if (teams && teams->IsGiveup(team)) continue;
        const std::shared_ptr<AppNetMember> member = room ? room->GetMemberBySlotInRoom(team, self.get()) : nullptr;
        if (member && member->GetConnectionEnabled()) awaited.push_back(team);
    }
    return awaited;
}

AppBattleNetworkManager::stAwaited AppBattleNetworkManager::CountAwaitedTeams(int pl_net_state) const {
    stAwaited awaited;
    for (const int team : GetAwaitedTeams()) {
        ++awaited.teams;
        if ((m_RecEvtData[static_cast<size_t>(team)].pl_net_flag >> pl_net_state & 1) != 0) ++awaited.reported;
    }
    return awaited;
}

std::optional<int64_t> AppBattleNetworkManager::FindOthersFightBegan() const {
    std::optional<int64_t> soonest;
    for (const int team : GetAwaitedTeams()) {
        const int64_t began = m_RecEvtData[static_cast<size_t>(team)].fight_began;
        if (began >= 0 && (!soonest || began < *soonest)) soonest = began;
    }
    return soonest;
}

bool AppBattleNetworkManager::IsReadyToNext(int pl_net_state) const {
    if (!IsActiveNet()) return true;
    const stAwaited awaited = CountAwaitedTeams(pl_net_state);
    return awaited.reported == awaited.teams;
}

bool AppBattleNetworkManager::IsAnyReadyToNext(int pl_net_state) const {
    if (!IsActiveNet()) return false;
    return CountAwaitedTeams(pl_net_state).reported > 0;
}

bool AppBattleNetworkManager::IsCpuTeam(int team) const {
    return IsTeamIndex(team) && (team == m_CtrlTeamId || m_RecEvtData[static_cast<size_t>(team)].clientId == 0);
}

// Key-value messages

void AppBattleNetworkManager::SendKeyValue(int target_team, const std::string& key, ByteView send_byte) {
    AppNetContainer::GetInstance().SendKeyValue(target_team, key, send_byte, {});
}

std::shared_ptr<AppNetMember> AppBattleNetworkManager::FindSender(const AppNetReceivedKeyValue& received) {
    std::shared_ptr<AppNetMember> self = GetMemberSelf();
    if (self && self->GetClientId() == received.m_sender_client_id) return self;
    const std::shared_ptr<AppNetRoom> room = AppNetContainer::GetInstance().GetCurRoom();
    return room ? room->GetMember(received.m_sender_client_id) : nullptr;
}

bool AppBattleNetworkManager::IsFromHost(const AppNetReceivedKeyValue& received) const {
    const std::shared_ptr<AppNetMember> sender = FindSender(received);
    return sender && sender->GetRoleInRoom() == AppNetConst::eRoleInRoom::Host;
}

bool AppBattleNetworkManager::IsFromTeam(const AppNetReceivedKeyValue& received, int team) const {
    const std::shared_ptr<AppNetMember> sender = FindSender(received);
    return IsTeamIndex(team) && sender && sender->GetSlotInRoom() == team;
}

void AppBattleNetworkManager::RecvKeyValue(const AppNetReceivedKeyValue& received) {
    const ByteView payload = Payload(received);
    const std::string& key = received.m_key;
    // Only the host orders the tag-change objects and sets the start, and a client speaks only for its own team.
    const auto refuse = [&](std::string_view why) {
        Log::Warning("battle: \"" + key + "\" from client " + std::to_string(received.m_sender_client_id) + " " +
                     std::string(why) + ", dropped");
    };
    if (key == KEY_ITEM_GET) {
        if (payload.size() < 5) return refuse("is too short");
        if (!IsFromTeam(received, static_cast<uint8_t>(payload[0]))) return refuse("names another team");
        if (const std::shared_ptr<AppBattleItemManager> items = AppBattleManager::GetBattleItemManager()) {
            items->RecvItemGet(payload);
        }
    } else if (key == KEY_CHANGE_OBJECT_ORDER) {
        if (payload.empty()) return refuse("is empty");
        if (!IsFromHost(received)) return refuse("is not from the host");
        m_RecvCCOData = Bytes(payload);
    } else if (key == KEY_START_TIME) {
        if (payload.size() < 8) return refuse("is too short");
        if (!IsFromHost(received)) return refuse("is not from the host");
        SetBattleStartTime(AppNetBitConverter::ToInt64(payload, 0),
                           AppNetContainer::GetInstance().GetPresumedServerTickTime(false));
    } else if (key == KEY_GIVE_UP) {
        if (payload.empty()) return refuse("is empty");
        const int team = static_cast<uint8_t>(payload[0]);
        if (!IsFromTeam(received, team)) return refuse("names another team");
        if (const std::shared_ptr<AppTeamManager> teams = m_TeamMng.lock()) {
            teams->SetGiveup(team, true);
            teams->SetTeamLoseTime(AppNetContainer::GetInstance().GetPresumedServerTickTime(false), team);
        }
    } else {
        RecvFighterKeyValue(received);
    }
}

void AppBattleNetworkManager::RecvFighterKeyValue(const AppNetReceivedKeyValue& received) const {
    const std::shared_ptr<AppPlayer> player = GetActiveAppPlayerSelf();
    if (player && player->GetCharacter()) player->GetCharacter()->RecvKeyValue(received);
}
