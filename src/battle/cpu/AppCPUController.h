#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "app/time/AppTimer.h"
#include "battle/cpu/AppCpuCharaParam.h"
#include "battle/cpu/AppCpuLevel.h"
#include "battle/cpu/AppCpuParamList.h"
#include "battle/cpu/AppCpuThinkState.h"
#include "battle/cpu/way/AppSearchPointInfo.h"
#include "battle/cpu/way/AppWayBattle.h"
#include "engine/math/Vector.h"
#include "framework/vqBase.h"
#include "framework/vqFlag.h"

class AppCharacterBase;
class AppController;
class AppCpuChangeTargetParam;
class AppPlayer;

namespace AppWay {
class AppPoint;
}

/// The brain of one computer-controlled team. Each battle frame it looks at the battle through the CPU manager's
/// views, chooses what to think about, and presses its team's buttons with the computer's touch id: the fighter reads
/// those presses exactly as it reads a player's touches, and the brain never sets a fighter's state itself. Its
/// tactics come from the rule table of the member on the field; its level scales how fast and how boldly it plays.
class AppCPUController : public vqBase {
public:
    using eState = AppCpu::eThinkState;

    /// The phase in which a think handler is called.
    enum class eChg { Enter, Exec, Exit };
    /// The handlers' step counter.
    enum class eSubStep {
        None,
        FrontTarget,
        Approach_WayInit,
        Approach_Way,
        Approach_Taget,
        Action1,
        Action2,
        Action3,
        Action4,
        Action5,
        Action6,
        Action7,
        Action8,
        Action9,
    };
    /// The steps of an escape from a danger area.
    enum class eEscapeType {
        SelectEscape,
        WaitStart,
        Wait,
        MoveUpDown,
        MoveUp,
        MoveDown,
        BackStep,
        AwayStart,
        Away,
        TargetBackStart,
        TargetBack1,
        TargetBack2,
    };
    /// What an approach heads for.
    enum class eApproachTarget { None, Player, WayPoint, Item };
    /// How an approach went this frame.
    enum class eApproachResulat { NowApproach, EndApproach, Obstacle_Down, Obsticle_Up, FallToNoLanding, FarTarget };

    enum class eTimer {
        ExecState,
        ResetState,
        Sub,
        Approach,
        Away,
        OneTarget,
        ChangeTaget,
        JumpInterval,
        StepInterval,
        LandingObject,
        NextRandomVal,
        FarTarget,
        NearTarget,
        OutGroundTarget,
        EscapeInterval,
        Recovery,
        AutoMode,
        InvalidChgState,
        ComboInterval,
        OutGroundMy,
        SmashCharge,
        CutInAction,
        ExtrusionChara,
        _Max,
    };

    enum class eCpuFlag {
        DamageToRevival,
        ReactionEndRevival,
        RecoveryFromDamage,
        ForceSmashCharge,
        EndSmashCharge,
        QuickAttack,
        PlayingAutoMode,
        GimmickJump,
        ReqCheckCollectItem,
        CollectingItem,
        UseReturnWaitPoint,
        ObstacleJump,
        _Max,
    };

    // Life cycle and frame

    void Initialize(int team_index, AppCpu::eLevel level);
    virtual void Release();
    virtual void Execution();
    static void SafeDispose(vqBase* obj) {
        if (obj) obj->Dispose();
    }

    // State machine

    void SelectState();
    void ExecuteState();
    void UpdateThink(eState think, eChg chg);
    void ChangeThinkParam(eState pre, eState next);
    /// `None` asks for `Idle`; `force` asks again for the present state.
    void ChangeState(eState chg, bool force);
    /// Ends the present think state: a chained rule comes next, else `Idle` with that wait (a random one for 0).
    void ChangeWait(float idle_time);
    void ClearState();
    /// Forgets the route and starts thinking afresh once the way-point graph has been cleared since it was taken.
    void DropStaleRoute();
    eState GetCurState() const { return m_CurState; }
    eState GetNextState() const { return m_NextState; }
    eState GetPrevState() const { return m_PrevState; }
    bool IsChangeStatePending() const { return m_IsChangeState; }
    AppCpu::eLevel GetCpuLevel() const { return m_CpuLevel; }
    void SetCpuLevel(AppCpu::eLevel lv) { m_CpuLevel = lv; }
    int GetSideId() const { return m_SideId; }
    void SetCpuFlag(eCpuFlag flag, bool sw);
    bool IsCpuFlag(eCpuFlag flag) const;
    int GetRandamValTime() const { return m_RandamValTime; }
    float GetIdleTime() const { return m_IdleTime; }
    const AppTimer& GetTimer(eTimer timer) const { return Timer(timer); }
    const AppCpu::stCharaParam& GetNowCharaParam() const { return m_NowCharaParam; }
    const AppCpu::stCharaParam& GetNowTargetParam() const { return m_NowTargetParam; }
    const std::shared_ptr<AppCpuParamList>& GetCpuParamList() const { return m_CpuParamList; }

    // Frame steps

    void ExecTimer();
    void MonitoringMyselfCondition();
    void MonitoringEnemyCondition();
    /// Nothing to watch on the stage or among friends yet.
    void MonitoringStageCondition() {}
    void MonitoringFriendCondition() {}
    /// Whether the computer plays this frame.
    bool ExecuteAutoMode();
    void ReleaseCommand();

    // Key presses

    void InputKey_Attack(AppController& ctrl);
    void InputKey_Smash(AppController& ctrl);
    void InputKey_Special(AppController& ctrl);
    void InputKey_Appeal(AppController& ctrl);
    void InputKey_Jump(AppController& ctrl, float time);
    void InputKey_Move(AppController& ctrl, Vector3 vec, float input_rate);
    void InputKey_Step(AppController& ctrl, Vector3 vec, float time);
    void InputKey_DownFick(AppController& ctrl);

    // Random and percent draws, scaled by the level

    float GetRandomVal(float val) const { return GetRandomVal(0.0f, val); }
    float GetRandomVal(float min, float max) const { return GetRandomVal(min, max, true, true); }
    float GetRandomVal(float min, float max, bool is_cpulv) const { return GetRandomVal(min, max, is_cpulv, true); }
    float GetRandomVal(float min, float max, bool is_cpulv, bool is_lv2big) const;
    int GetRandomVal(int val) const { return GetRandomVal(0, val); }
    int GetRandomVal(int min, int max) const { return GetRandomVal(min, max, true, true); }
    int GetRandomVal(int min, int max, bool is_cpulv) const { return GetRandomVal(min, max, is_cpulv, true); }
    int GetRandomVal(int min, int max, bool is_cpulv, bool is_lv2big) const;
    bool IsPercent(int val, bool is_cpulv) const;
    bool IsPercent(float val, bool is_cpulv) const;
    /// Against the brain's present random value, so the same test answers alike until it is drawn again.
    bool IsPercent_RandTime(int val, bool is_cpulv) const;
    bool IsPercent_RandTime(float val, bool is_cpulv) const;
    float CalcCpuLevelVal(float val, bool is_lv2big) const;
    int CalcCpuLevelVal(int val, bool is_lv2big) const;

    // Queries for the handlers

    bool CheckExecActionTime(float time, float tmp_time) const;
    bool IsLockAction_Special() const;

    // Targets and reactions

    void ChangeTarget(int target);
    bool IsChangeTarget(bool is_chg);
    void CheckChangeTarget();
    bool IsAttackState() const;
    bool CheckCutInAction(eState& action);
    bool CheckEscape();
    bool CheckCollectItem();
    static bool CheckOutGroundTerminal(Vector3 pos, int side);

    // Fighters

    std::shared_ptr<AppPlayer> GetPlayer() const;
    std::shared_ptr<AppCharacterBase> GetCharacter() const;
    std::shared_ptr<AppPlayer> GetTarget() const;
    std::shared_ptr<AppCharacterBase> GetTargetChara() const;
    bool SetFrontTarget();
    bool SetFrontTarget(Vector3 v);

    // Movement

    Vector3 GetTargetReturnStagePos();
    AppWay::AppPoint* GetNearTargetRetusnStagePoint();
    Vector3 CalcDamageItemOffsetPos(Vector3 p) const;
    bool IsEndApproach(float p) const;
    eApproachResulat ApproachTarget(AppController& ctrl);
    eApproachResulat ApproachTarget(AppController& ctrl, Vector3 target, bool is_land_target, int obj_idx,
                                    eApproachTarget target_type);
    bool CheckDistApproachTarget(AppController& ctrl, float range);
    void AwayTarget(AppController& ctrl);
    AppWay::AppPoint* GetGoalPoint_AwayTarget(Vector3 tg, float range = 0);
    bool CheckDistAwayTarget(AppController& ctrl, float range);
    void StartApproach_Way();
    void StartApproach_Way(AppWay::AppPoint* start);
    void StartApproach_Way(AppWay::AppPoint* start, Vector3 goal_pos);
    void StartApproach_Way(AppWay::AppPoint* start, AppWay::AppPoint* goal);
    bool ApproachTarget_Way(AppController& ctrl);
    bool ApproachTarget_WayCheck(bool chk_air);
    bool CheckWayPoint(const AppWay::AppPoint* point, bool plane) const;
    AppWay::AppPoint* GetGoalPoint() const { return m_GoalPoint; }
    AppWay::AppPoint* GetNextPoint() const { return m_NextPoint; }

    bool IsCheckJump(bool chk_time) const;
    bool IsCheckJump(float gravity, bool chk_time) const;
    bool IsCheckAirJumpNum() const;
    bool IsCheckAirStepNum() const;
    bool IsLockAction_Step() const;
    bool IsCheckStep(Vector3 vec, bool chk_time) const;

    // Floors that hinder: true also without a fighter or a stage object

    static bool IsAction_GmkForceMove(const AppCharacterBase* chara, const AppWay::iStageObject* stage, Vector3 v);
    static bool IsAction_GmkSpeedDown(const AppCharacterBase* chara, const AppWay::iStageObject* stage);
    static bool IsAction_GmkSlip(const AppCharacterBase* chara, const AppWay::iStageObject* stage);
    static bool IsAction_GmkDamage(const AppCharacterBase* chara, const AppWay::iStageObject* stage);
    static bool IsAction_GmkForceMove(int side, int obj_idx, Vector3 v);
    static bool IsAction_GmkSpeedDown(int side, int obj_idx);
    static bool IsAction_GmkSlip(int side, int obj_idx);
    static bool IsAction_GmkDamage(int side, int obj_idx);

    // Auto mode

    void PlayAutoMode();
    void StopAutoMode();
    bool IsCheckAoutMode() const;

    /// How an attack closes in: along the route from farther than `route_dist`, pressing within `reach`.
    struct stCloseIn {
        float route_dist;
        float reach;
    };

private:
    using Handler = void (AppCPUController::*)(eChg, AppController&);
    static Handler HandlerOf(eState think);

    AppTimer& Timer(eTimer timer) { return m_Timer[static_cast<int>(timer)]; }
    const AppTimer& Timer(eTimer timer) const { return m_Timer[static_cast<int>(timer)]; }
    /// Back to 0 and running; with an end when one is given.
    void Restart(eTimer timer, float end = AppTimer::NO_END);
    void RestartKeepEnd(eTimer timer);
    void ResetStopped(eTimer timer);
    float Lv(float val) const { return CalcCpuLevelVal(val, false); }
    /// The controller of the own side, null without one.
    AppController* GetOwnController() const;
    float Rand(float min, float max) const;
    bool PctR(int x) const { return x > 99 || (x >= 1 && m_RandamValTime < x); }
    const AppWay::iStageObject* GetHitStageObj() const;
    AppCharacterBase* Chara() const;

    // Think handlers, one per think state

    void Think_Idle(eChg chg, AppController& ctrl);
    void Think_Approach(eChg chg, AppController& ctrl);
    void Think_Away(eChg chg, AppController& ctrl);
    void Think_Combo(eChg chg, AppController& ctrl);
    void Think_Smash(eChg chg, AppController& ctrl);
    void Think_Special(eChg chg, AppController& ctrl);
    void Think_Appeal(eChg chg, AppController& ctrl);
    void Think_Change(eChg chg, AppController& ctrl);
    void Think_FrontStep(eChg chg, AppController& ctrl);
    void Think_BackStep(eChg chg, AppController& ctrl);
    void Think_Jump(eChg chg, AppController& ctrl);
    void Think_Recovery(eChg chg, AppController& ctrl);
    void Think_Damage(eChg chg, AppController& ctrl);
    void Think_Escape(eChg chg, AppController& ctrl);
    void Think_EscapeInve(eChg chg, AppController& ctrl);
    void Think_CollectItem(eChg chg, AppController& ctrl);
    void Think_ReturnStage(eChg chg, AppController& ctrl);
    void Think_GameOver(eChg /*chg*/, AppController& /*ctrl*/) {}
    void Think_Debug(eChg chg, AppController& ctrl);

    // Pieces the handlers share

    void StepTargetRoute(AppController& ctrl);
    /// Turns to the target and closes in until it is within reach of the attack, then starts pressing.
    void StepCloseIn(AppController& ctrl, float td, const stCloseIn& close_in);
    void StartPress();
    bool IsBackToRoute(AppWay::AppPoint* p) const;
    void EdgeBackStep(AppController& ctrl);
    void Step(AppController& ctrl, bool front);
    void SmashChargeOnEntry();
    void RevivalJump(AppController& ctrl);
    Vector3 DamageReactionDir() const;
    /// The way toward the route's next point `v` away, bent so that a fighter below a floor's top comes up round the
    /// floor's end instead of under it: out from beneath it, then straight up beside it. A zero x means only rise.
    Vector3 RecoveryHeading(Vector3 v) const;
    void StartEscapeInveGoal();
    void SelectEscape();
    void EscapeMoveUpDown();
    void EscapeTargetBackStart();
    bool IsEscapeStep(eEscapeType type) const { return m_SubCnt == static_cast<int>(type); }
    void SetEscapeStep(eEscapeType type) { m_SubCnt = static_cast<int>(type); }
    Vector3 CollectItemPos() const;
    void JumpForItem(AppController& ctrl);
    void ReturnStagePickLanding();

    // Pieces of the approach

    void ApproachOnGimmickFloor(AppController& ctrl, Vector3 d, int obj_idx);
    void ApproachOverObstacle(AppController& ctrl, Vector3 d);
    bool ApproachGoalAbove(AppController& ctrl, Vector3 d, Vector3 target, int obj_idx, eApproachTarget type,
                           eApproachResulat& result);
    void ApproachGoalBelow(AppController& ctrl, Vector3& d, Vector3 target, int obj_idx, eApproachTarget type,
                           eApproachResulat& result);
    void ApproachToOtherFloor(AppController& ctrl, int obj_idx);
    void ApproachInAir(AppController& ctrl, Vector3& d, Vector3 target, int obj_idx, float& input_rate,
                       eApproachResulat& result);

    int m_SideId = -1;
    AppCpu::eLevel m_CpuLevel = AppCpu::eLevel::None;
    std::shared_ptr<AppCpuParamList> m_CpuParamList;
    std::array<std::shared_ptr<AppCpuParamList>, 2> m_CpuParamLists;
    eState m_CurState = eState::Idle;
    eState m_NextState = eState::Idle;
    eState m_PrevState = eState::Idle;
    bool m_IsChangeState = false;
    int32_t m_SubCnt = 0;
    eSubStep m_SubStep = eSubStep::None;
    std::array<AppTimer, static_cast<int>(eTimer::_Max)> m_Timer;
    bool m_IsMoveTargetPos = false;
    Vector3 m_MoveTargetPos;
    Vector3 m_ReturnStageWaitPos;
    AppWay::AppPoint* m_PrevPoint = nullptr;
    AppWay::AppPoint* m_NextPoint = nullptr;
    AppWay::AppPoint* m_GoalPoint = nullptr;
    std::unique_ptr<AppWay::AppSearchPointInfo> m_SearchInfo;
    AppCpu::stCharaParam m_NowCharaParam;
    AppCpu::stCharaParam m_PreCharaParam;
    float m_IdleTime = 0;
    AppCpu::stCharaParam m_NowTargetParam;
    AppCpu::stCharaParam m_PreTargetParam;
    AppCpu::stCharaParam m_OtherTargetParam;
    const AppCpuChangeTargetParam* m_ChangeTargetParam = nullptr;
    std::unique_ptr<vqFlag> m_CpuFlag;
    int32_t m_Escape_HitAreaOwnerId = -1;
    Vector3 m_Escape_HitAreaPos;
    AppWay::AppPoint* m_Escape_Point = nullptr;
    static constexpr int NO_GRAPH = -2;
    /// The graph's clear count when its points were last taken; `NO_GRAPH` before the first frame.
    int m_WayClearCount = NO_GRAPH;
    float m_Escape_WaitEndTime = 0;
    float m_RecoveryIntervalTime = 0;
    int32_t m_RandamValTime = 0;
};
