#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Files.h"
#include "framework/vqBase.h"
#include "schema/realtime/AppNetFrameData.h"

class AppNetMember;
class AppPlayer;
class AppTeamManager;
struct AppNetReceivedKeyValue;

/// Joins a networked battle to the realtime session. Each frame it hands the newest frame record of every other
/// battle member to that team's player, and after the frame it fills and registers this client's own record. It also
/// carries the battle's key-value messages (item pick-ups, the tag-change object order, the agreed start time, a
/// give-up, and the fighters' own events) and keeps, per team, the ready flags that the battle flow waits on.
class AppBattleNetworkManager : public vqBase {
public:
    static constexpr int TEAM_MAX = 4;
    static constexpr int FRAME_RING_SIZE = 256;

    // The battle's own keys; every other key is the fighter's.
    static constexpr std::string_view KEY_ITEM_GET = "ITM";
    static constexpr std::string_view KEY_CHANGE_OBJECT_ORDER = "CCO";
    static constexpr std::string_view KEY_START_TIME = "StT";
    static constexpr std::string_view KEY_GIVE_UP = "Gup";

    /// What arrived lately from one team slot.
    struct stRecodeEvent {
        int clientId = 0;
        int prev_data_idx = 0;
        int64_t prev_frame_cnt = 0;
        bool is_first = true;
        /// Bit n: the member reported the fighter's network state n.
        int pl_net_flag = 0;
        /// The server time in ticks at which the team's fight began, as this client presumes the time, by the soonest
        /// that its records in this battle whose clock ran told: a record tells it the later, the longer it was on its
        /// way. -1 before.
        int64_t fight_began = -1;
    };

    static AppBattleNetworkManager& GetInstance();
    /// Null while there is none.
    static AppBattleNetworkManager* Find();
    static void DeleteInstance();

    void OnConstructed() override;
    void Dispose() override;

    /// The realtime session is connected and this client's member is enabled.
    static bool IsActiveNet();

    /// Receive: the peers' newest records, then a pending tag-change object order.
    void Execution();
    /// Send: this client's record.
    void PostExecution();

    void SetTeamManager(std::weak_ptr<AppTeamManager> team_manager) { m_TeamMng = std::move(team_manager); }
    void SetCtrlTeamId(int team) { m_CtrlTeamId = team; }
    int GetCtrlTeamId() const { return m_CtrlTeamId; }
    /// How this game's opening went, as the battle flow notes it.
    struct stOpening {
        /// The server time at which this game heard the agreed start time; -1: no later than the start.
        int64_t heard = -1;
        /// The frame in which it saw the start time come and began its opening; -1 before.
        int frame = -1;
        /// The first frame of the hold up that it finds its opening in now, or after its latest hold within it; -1
        /// while it is not held up.
        int held_frame = -1;
        /// The connection's count of datagrams caught up in that frame (`AppClientConnection::GetDatagramsCaughtUp`).
        uint64_t caught_up_when_held = 0;
        /// How far behind its opening stood when last asked, in ticks.
        int64_t held_ticks = 0;
        /// Where it cut its opening short to join the others' fight, the server time at which that fight began; -1 if
        /// it did not.
        int64_t joined_fight = -1;
    };

    /// The agreed start time of the opening or of a sudden death, and the server time at which this game heard it
    /// (-1: no later than the start). Setting one begins a new opening's notes, with nothing yet but that.
    void SetBattleStartTime(int64_t t, int64_t heard = -1) {
        m_BattleStartTime = t;
        m_Opening = {.heard = heard};
    }
    int64_t GetBattleStartTime() const { return m_BattleStartTime; }
    stOpening& GetOpening() { return m_Opening; }
    const stOpening& GetOpening() const { return m_Opening; }
    /// The connection's count of datagrams caught up (`AppClientConnection::GetDatagramsCaughtUp`) as this battle last
    /// read the others' records: every record that had come by then has been read.
    uint64_t GetDatagramsCaughtUpRead() const { return m_DatagramsCaughtUpRead; }

    /// The other teams that a synchronised step waits for, each an in-use slot that has not given up and whose member
    /// is connected, and how many of them reported network state `pl_net_state`.
    struct stAwaited {
        int teams = 0;
        int reported = 0;
    };
    stAwaited CountAwaitedTeams(int pl_net_state) const;
    /// Whether every connected member of an in-use slot reported network state `pl_net_state`; true offline.
    bool IsReadyToNext(int pl_net_state) const;
    /// Whether some connected member of an in-use slot, of those that `IsReadyToNext` waits for, reported network
    /// state `pl_net_state`; false offline.
    bool IsAnyReadyToNext(int pl_net_state) const;
    /// The soonest server time at which the fight of another team that `IsReadyToNext` waits for began, by its records
    /// (`stRecodeEvent::fight_began`); none while no such team's fight has begun.
    std::optional<int64_t> FindOthersFightBegan() const;
    /// This client computes the team's fighter itself: its own team, or one from which nothing has arrived.
    bool IsCpuTeam(int team) const;

    /// To one team slot, or to all with -1.
    void SendKeyValue(int target_team, const std::string& key, ByteView send_byte);
    void RecvKeyValue(const AppNetReceivedKeyValue& received);

    static std::shared_ptr<AppNetMember> GetMemberSelf();

    void ReceiveData_Player(AppNetMember& member, const std::shared_ptr<AppPlayer>& player);
    bool SendData_Player(AppNetFrameData& frame_data, const std::shared_ptr<AppPlayer>& player);

    static int GetCurFrameDataIdx(int idx) { return (idx + FRAME_RING_SIZE - 1) % FRAME_RING_SIZE; }
    std::shared_ptr<AppPlayer> GetActiveAppPlayer(int team) const;
    std::shared_ptr<AppPlayer> GetActiveAppPlayerSelf() const { return GetActiveAppPlayer(m_CtrlTeamId); }

    const stRecodeEvent& GetRecodeEvent(int team) const { return m_RecEvtData.at(static_cast<size_t>(team)); }
    /// The tag-change object order that waits for the next receive step.
    const std::optional<Bytes>& GetPendingChangeObjectOrder() const { return m_RecvCCOData; }

private:
    /// The sender is the room's host.
    bool IsFromHost(const AppNetReceivedKeyValue& received) const;
    /// The sender plays in that team slot.
    bool IsFromTeam(const AppNetReceivedKeyValue& received, int team) const;
    static std::shared_ptr<AppNetMember> FindSender(const AppNetReceivedKeyValue& received);
    /// Takes in the member's newest record; a member whose game has gone and that its going makes a leaver is taken
    /// off the stage, once `HasHeardUpToItsGoing`.
    void ReceiveMember(AppNetMember& member, bool heard_up_to_its_going);
    /// Whether every record that had come from the member's game by the time its going was first seen has been taken
    /// in, so that its going is judged by its true last record: a game that its machine held still reads the word of
    /// the going and the records that came before it at once when it goes on, and may parse the word first, with
    /// those records still on the socket. True for a member still connected, and without a connection.
    bool HasHeardUpToItsGoing(const AppNetMember& member);
    /// The other teams that a synchronised step waits for: in-use slots, not given up, whose members are connected.
    std::vector<int> GetAwaitedTeams() const;
    /// Where the member's game has gone, decides by its last record whether it went after its fight was decided, by
    /// the last stocks of those still in or by its own clock, a stock or more behind: it played the fight to its end
    /// (`AppTeamManager::DecideGoneWasInAtFinish`). Nothing for a member still connected, or of no team.
    void DecideGoneWasInAtFinish(AppNetMember& member) const;
    /// A peer's record names the other member as active: the local copy of the team swaps too.
    std::shared_ptr<AppPlayer> ChangeRemoteFighter(int team, const AppPlayer& leaving) const;
    void RecvFighterKeyValue(const AppNetReceivedKeyValue& received) const;

    std::weak_ptr<AppTeamManager> m_TeamMng;
    int m_CtrlTeamId = -1;
    std::array<stRecodeEvent, TEAM_MAX> m_RecEvtData;
    std::array<float, TEAM_MAX> m_NoClientIdTime{};
    std::array<float, TEAM_MAX> m_RecvInterval{};
    AppNetFrameData m_SendData;
    std::optional<Bytes> m_RecvCCOData;
    int64_t m_BattleStartTime = -1;
    stOpening m_Opening;
    uint64_t m_DatagramsCaughtUpRead = 0;
    /// By team, the connection's count of datagrams caught up when the game of the member in it was first seen gone.
    std::array<std::optional<uint64_t>, TEAM_MAX> m_GoneSeenCaughtUp{};
};
