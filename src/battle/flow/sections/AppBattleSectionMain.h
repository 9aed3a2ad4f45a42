#pragma once

#include <bitset>
#include <cstdint>
#include <memory>

#include "anim/camera/stCameraValue.h"
#include "battle/flow/sections/AppBattleSectionBase.h"

class AppNetMember;

/// The fight. It starts the clock, the tag-change spots and the items, and watches for the end: the player leaving
/// through the menu, the judges, or no opponent left connected. When time runs out with teams tied at the top, it
/// runs a sudden death on its own small stage before the fight goes on.
class AppBattleSectionMain : public AppBattleSectionBase {
public:
    enum eRno {
        RNO_FIGHT = 0,
        RNO_TIME_UP = 10,
        RNO_SUDDEN_FADE_OUT = 20,
        RNO_SUDDEN_SETUP = 21,
        RNO_SUDDEN_WAIT_PEERS = 22,
        RNO_SUDDEN_START_TIME = 23,
        RNO_SUDDEN_WAIT_START = 24,
        /// Left for the end without the sudden death.
        RNO_SUDDEN_LEFT = 25,
        RNO_SUDDEN_PRODUCTION = 30,
        RNO_SUDDEN_WAIT_PRODUCTION = 31,
        RNO_SUDDEN_FIGHT = 50,
    };

    static constexpr char SUDDEN_DEATH_STAGE[] = "SDD00";
    static constexpr float SUDDEN_DEATH_TIME = 300;
    /// Each stock left counts as this many seconds more of staying in.
    static constexpr int64_t LOSE_TIME_PER_STOCK = 2 * AppBattleManager::TICKS_IN_1SEC;

    AppBattleSectionMain(int64_t start_tick, float camera_alpha)
        : START_TICK(start_tick), m_Suddendeth_CameraAlpha(camera_alpha) {}

    void InitializeExecution() override;
    void Execution() override;
    void Terminate() override;
    ePhase GetPhase() const override { return ePhase::Main; }

    /// Records when the teams still in lost, tells the others of a give-up, and asks for the section.
    void RequestChangeNextSection(int section, bool is_disconnect_net);
    void OnJudged();
    void OnJudgedTimeUp();
    void OnJudgedStockLost() { RequestNextAndAdvance(false); }
    void OnJudgedOwnStockLost() { RequestNextAndAdvance(false); }
    void OnJudgedGiveUp() { RequestNextAndAdvance(true); }

    /// The fight may go on: alone, or with an opponent still connected.
    bool CheckNetworkState() const;
    bool IsEnterSuddenDeath() const;
    void SetupSuddenDeath();
    void SetPositionForce();
    static std::shared_ptr<AppNetMember> GetNetMember(int team_idx);

    void Callback_EndStartProduction() { m_IsFinishStartProduction = true; }
    void Callback_SeqTiming_Suddendeth(float normalizedtime);

    int GetRno() const { return m_Rno; }
    float GetCameraAlpha() const { return m_Suddendeth_CameraAlpha; }

private:
    void RequestNextAndAdvance(bool is_disconnect_net);
    void StepFight();
    void StepSuddenDeath();
    /// The time-up check: whether a sudden death follows, once every other player has come to it.
    void StepTimeUp();
    /// Another player has gone on to the end of the battle, and will not come to the sudden death: this client gives
    /// it up and ends as well, with the screen shown again and the outside camera off.
    bool LeaveIfPeerEnded();

    /// In use, and with its player still connected where there is a connection.
    static bool IsEligibleTeam(int team);
    /// The highest stock above 0 among the eligible teams; 0 for none.
    static int GetTopStock();
    /// The eligible teams that share the highest stock.
    static std::bitset<AppBattleManager::TEAM_MAX> GetTiedTeams();
    /// The eligible teams with stock left.
    static std::bitset<AppBattleManager::TEAM_MAX> GetTeamsStillIn();
    /// Those of the teams whose players are still connected and have not given up have played the fight to its end,
    /// whenever their games go from here on.
    static void NoteInAtFinish(std::bitset<AppBattleManager::TEAM_MAX> teams);

    int m_Rno = RNO_FIGHT;
    bool m_IsFinishStartProduction = false;
    float m_TimeCount = 0;
    /// The teams tied when the time ran out. The set-up of the sudden death goes by them and not by the stocks it
    /// finds then: a peer that got there first has already sent its own team's stock as one.
    std::bitset<AppBattleManager::TEAM_MAX> m_SuddenDeathTeams;
    const int64_t START_TICK;
    AppCameraZoomTypes::stCameraValue m_Suddendeth_CameraValue;
    float m_Suddendeth_CameraAlpha;
};
