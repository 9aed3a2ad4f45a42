#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/room/AppRoomBattle.h"
#include "battle/flow/sections/AppBattleSectionBase.h"

class AppMenuHttpReqIngameEndFlow;
struct AppChampionshipEndRequestParam;
struct AppRankStadiumEndRequestParam;

/// The hand-over of a finished battle to the result room, one kind for each kind of battle.
class AppBattleSectionToResultBase : public AppBattleSectionBase {
public:
    void InitializeExecution() override;
    ePhase GetPhase() const override { return ePhase::ToResult; }

    static void ToResultRoom();

    /// The player left through the battle menu, or the player's team gave up.
    static bool HasPlayerLeft();
};

/// Training: the scores are put together here and passed on, once every client is ready.
class AppBattleSectionToResultTraining : public AppBattleSectionToResultBase {
public:
    enum eRno { RNO_POST = 0, RNO_READY = 1, RNO_WAIT_PEERS = 2, RNO_WAIT = 10, RNO_COUNT = 11, RNO_DONE = 12 };

    /// Frames waited before the room changes.
    static constexpr int WAIT_FRAMES = 31;

    void InitializeExecution() override;
    void Execution() override;

    /// What the result room is told of the battle.
    static AppRoomResult::stBattleResultInfo MakeResultInfo();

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

/// Rank stadium: every player reports the battle's places to the game server, and the reply with the rank stadium's
/// rows goes on to the result room once the room's players are ready.
class AppBattleSectionToResultRankStadium : public AppBattleSectionToResultBase {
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

    void InitializeExecution() override;
    void Execution() override;
    void Terminate() override;

    void OnSuccess(const std::string& msg, const std::any& obj);
    void OnError(const std::string& msg, const std::any& obj);

    /// The report of the room's places and the player's team, or none without the battle's parts.
    std::shared_ptr<AppRankStadiumEndRequestParam> MakeRequestParam() const;

    int GetRno() const { return m_Rno; }

private:
    void SendRequest();
    void OnEndErrorMessageBox(int handle);
    void LeaveAfterError(bool no_battle);
    bool HasReply() const;

    int m_Rno = RNO_RESULT;
    bool m_IsEndRequest = false;
    int m_FrameCount = 0;
    std::string m_error_str;
    std::shared_ptr<AppMenuHttpReqIngameEndFlow> m_ReqFlow;
    std::vector<std::pair<int, int64_t>> m_RankList;
};

/// The hand-over of the kinds of battle whose end the game server has to hear of, which this game does not send yet:
/// they leave through the error exit, back to their menus.
class AppBattleSectionToResultUnbuilt : public AppBattleSectionToResultBase {
public:
    explicit AppBattleSectionToResultUnbuilt(AppConst::eBattleMode mode) : m_mode(mode) {}

    void Execution() override;

private:
    AppConst::eBattleMode m_mode;
    bool m_is_done = false;
};
