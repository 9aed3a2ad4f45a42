#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/room/AppRoomBattle.h"
#include "battle/flow/sections/AppBattleSectionBase.h"
#include "battle/flow/sections/OthersWaitNotice.h"
#include "net/realtime/AppNetMember.h"

class AppMenuHttpReqIngameEndFlow;
class AppTeamManager;
struct AppChampionshipEndRequestParam;
struct AppCompeEndRequestParam;
struct AppGameRewardData;
struct AppRankStadiumEndRequestParam;
struct RankedEndParam;
struct RankedEndResponse;

/// The hand-over of a finished battle to the result room, one kind for each kind of battle.
class AppBattleSectionToResultBase : public AppBattleSectionBase {
public:
    void InitializeExecution() override;
    void Terminate() override;
    ePhase GetPhase() const override { return ePhase::ToResult; }

    static void ToResultRoom();

    /// The player left through the battle menu, or the player's team gave up.
    static bool HasPlayerLeft();

    /// The server's rewards with the battle's gold, when there is any, at their head; none when there is neither.
    static Rows<AppGameRewardData> WithGoldFirst(const Rows<AppGameRewardData>& rewards, int acquired_gold);

protected:
    /// While the section waits for the other players to be ready for the result.
    OthersWaitNotice m_others_wait;
};

/// Training: the scores are put together here and passed on, once every client is ready.
class AppBattleSectionToResultTraining : public AppBattleSectionToResultBase {
public:
    enum eRno { RNO_POST = 0, RNO_READY = 1, RNO_WAIT_PEERS = 2, RNO_WAIT = 10, RNO_COUNT = 11, RNO_DONE = 12 };

    /// Frames waited before the room changes.
    static constexpr int WAIT_FRAMES = 31;

    void InitializeExecution() override;
    void Execution() override;

    /// Where the team of a player who left goes among the others.
    enum class eLeaverOrder {
        /// Below those who played on: by -1 of score, and 300 s earlier by lose time.
        Last,
        /// Where the room puts it: a player still connected whose team did not give up is placed by the numbers it
        /// fought for, and only then marked as retired.
        AsTheRoomSees,
    };

    /// What the result room is told of the battle.
    static AppRoomResult::stBattleResultInfo MakeResultInfo(eLeaverOrder leaver_order = eLeaverOrder::Last);

    /// Gives each team of the room its status, marks the team of a player who left, and puts both lists in the
    /// result's order. Without a room (offline, or no connection) the status of every team stays as it is.
    static void OrderTeams(AppRoomResult::stBattleResultInfo& info, const AppTeamManager& teams,
                           const std::vector<MemberPtr>* room_members, bool player_left, eLeaverOrder leaver_order);

    int GetRno() const { return m_Rno; }

private:
    int m_Rno = RNO_POST;
    int m_FrameCount = 0;
};

/// Championship: the battle is reported to the game server, and its reply goes on to the result room.
class AppBattleSectionToResultChanpionShip : public AppBattleSectionToResultBase {
public:
    enum eRno { RNO_WAIT_REQUEST = 0, RNO_TO_RESULT = 100, RNO_DONE = 101 };

    void InitializeExecution() override;
    void Execution() override;
    void Terminate() override;

    void OnSuccess(const std::string& msg, const std::any& obj);
    void OnError(const std::string& msg, const std::any& obj);

    /// The report of the player's team, from the battle as it ended.
    static std::shared_ptr<AppChampionshipEndRequestParam> MakeRequestParam();

    int GetRno() const { return m_Rno; }

private:
    int m_Rno = RNO_WAIT_REQUEST;
    bool m_IsEndRequest = false;
    std::shared_ptr<AppMenuHttpReqIngameEndFlow> m_ReqFlow;
};

/// A battle between ranked players: every player reports the battle's places to the game server, and the reply with
/// the rows of what was played goes on to the result room once the room's players are ready. The rank stadium and the
/// conventions differ in their request, their reply and an error or two.
class AppBattleSectionToResultRanked : public AppBattleSectionToResultBase {
public:
    enum eRno {
        RNO_RESULT = 0,
        RNO_SEND = 1,
        RNO_WAIT_REPLY = 2,
        RNO_WAIT_PEERS = 3,
        RNO_WAIT_EXIT_REPLY = 90,
        RNO_TO_RESULT = 100,
        RNO_COUNT = 101,
        RNO_DONE = 102
    };

    void Initialize() override;
    void InitializeExecution() override;
    void Execution() override;
    void Terminate() override;

    virtual void OnSuccess(const std::string& msg, const std::any& obj) = 0;
    void OnError(const std::string& msg, const std::any& obj);

    int GetRno() const { return m_Rno; }

protected:
    /// Fills the report of the room's places and the player's team: false without the battle's parts.
    bool FillRequestParam(RankedEndParam& param) const;

    /// How many ring-outs a fighter is said to have caused, of the counts of the team manager.
    virtual int CountRingOutsCaused(int ring_outs, int by_hard, int by_special) const = 0;
    virtual void SendRequest() = 0;
    /// Whether the battle goes on to the result room without a reply when the server answers with that code.
    virtual bool GoesOnWithoutReply(const std::string& error) const = 0;

    bool m_IsEndRequest = false;
    std::shared_ptr<AppMenuHttpReqIngameEndFlow> m_ReqFlow;

private:
    void OnEndErrorMessageBox();
    /// Whether the battle goes on to the result room after that error of its end.
    bool GoesOnAfter(const std::string& error) const;
    void LeaveAfterError(bool without_reply);
    /// Tells the room's other players that this one is ready for the result.
    static void SetReadyToResult();

    /// The player's seat in the realtime room, kept from the battle's start: a player who gives up during the opening
    /// has left the room by the time its end is sent.
    struct stSeat {
        int client_id = 0;
        int room_id = 0;
        int slot = -1;
    };
    /// The seat as the realtime layer knows it now, or the one kept.
    stSeat KeepSeat();

    stSeat m_seat;
    int m_Rno = RNO_RESULT;
    int m_FrameCount = 0;
    /// The end sent is a give-up's, whose refusal leaves nothing to show but the ranking.
    bool m_is_give_up_end = false;
    /// The request failed: the error, not the answer, leads on.
    bool m_HasEndError = false;
    /// The box that tells of the error, while it shows.
    int m_error_box = -1;
    std::string m_error_str;
    std::vector<std::pair<int, int64_t>> m_RankList;
};

/// Rank stadium: the reply and the rank stadium's rows; a battle that the server no longer knows goes on without it.
class AppBattleSectionToResultRankStadium : public AppBattleSectionToResultRanked {
public:
    void OnSuccess(const std::string& msg, const std::any& obj) override;

    /// The report of the room's places and the player's team, or none without the battle's parts.
    std::shared_ptr<AppRankStadiumEndRequestParam> MakeRequestParam() const;

protected:
    int CountRingOutsCaused(int ring_outs, int by_hard, int by_special) const override {
        return ring_outs + by_hard + by_special;
    }
    void SendRequest() override;
    bool GoesOnWithoutReply(const std::string& error) const override { return error == "E1401" || error == "E1092"; }
};

/// Convention: the reply and the convention's rows. The request goes out before the rows are read. An end that the
/// server cannot decide yet, as another player of the room has not ended the battle, goes on to the ranking alone and
/// then to the convention's home, which counts it once it is decided; every other error leaves through the error exit.
class AppBattleSectionToResultConvention : public AppBattleSectionToResultRanked {
public:
    void OnSuccess(const std::string& msg, const std::any& obj) override;

    std::shared_ptr<AppCompeEndRequestParam> MakeRequestParam() const;

protected:
    int CountRingOutsCaused(int ring_outs, int, int) const override { return ring_outs; }
    void SendRequest() override;
    bool GoesOnWithoutReply(const std::string& error) const override { return error == "E1092"; }
};
