// The brain's set-up, its frame and the protocol by which it changes what it thinks about.

#include "app/AppApplicationManager.h"
#include "app/AppUIHelper.h"
#include "battle/control/AppController.h"
#include "battle/core/AppBattleManager.h"
#include "battle/cpu/AppCPUController.h"
#include "battle/cpu/AppCpuCmnParam.h"
#include "battle/cpu/AppCpuManager.h"
#include "battle/cpu/way/AppManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/team/AppPlayer.h"
#include "framework/util/vqRandom.h"
#include "storage/master/AppMasterCharaDataHelper.h"

using AppCpu::eCharaFlag;
using AppCpu::eLevel;
using eCommandID = AppBattleCommand::eCommandID;
using eCommandMoveId = AppBattleCommand::eCommandMoveId;
using r0 = AppCharacterBase::r0;

namespace {

/// Timers that wait to be started by what uses them.
constexpr AppCPUController::eTimer STOPPED_AT_START[] = {
    AppCPUController::eTimer::ResetState,     AppCPUController::eTimer::FarTarget,
    AppCPUController::eTimer::NearTarget,     AppCPUController::eTimer::OutGroundTarget,
    AppCPUController::eTimer::Recovery,       AppCPUController::eTimer::InvalidChgState,
    AppCPUController::eTimer::OutGroundMy,    AppCPUController::eTimer::SmashCharge,
    AppCPUController::eTimer::ExtrusionChara,
};

/// A few seconds pass before the first cut-in look.
constexpr float FIRST_CUT_IN_TIME = 5;
/// Without input for this long, the computer takes over the player's fighter.
constexpr float AUTO_MODE_WAIT = 1.5f;
/// Each frame the push-apart timer loses this much while nobody pushes.
constexpr float EXTRUSION_DECAY = 0.1f;
/// The first think state waits this long at least.
constexpr float FIRST_WAIT_MIN = 0.5f;
// Upper end of the random share, which goes through Lv before the minimum is added.
constexpr float FIRST_WAIT_RANGE = 1.5f;
/// A wait of 0 becomes this at least.
constexpr float IDLE_WAIT_MIN = 0.8f;
constexpr float IDLE_WAIT_RANGE = 0.7f;

} // namespace

// Tables and timers have to be in place before ChangeWait, which asks the current table for a
// follow-up action. m_IsChangeState stays true at the end, so the first ExecuteState runs the
// Enter phase of the first state.
void AppCPUController::Initialize(int team_index, eLevel level) {
    m_SideId = team_index;
    m_CpuLevel = level;
    m_CurState = m_NextState = m_PrevState = eState::Idle;
    m_IsChangeState = true;

    const auto setting = AppBattleManager::GetSetting();
    for (int member = 0; member < 2; ++member) {
        m_CpuParamLists[member] = nullptr;
        // Without a setting, or with a side outside its list, the slot stays null; the users of
        // m_CpuParamList test for that.
        if (!setting || m_SideId < 0 || m_SideId >= setting->m_TeamSetting.Length()) continue;
        const auto& team = setting->m_TeamSetting[m_SideId];
        const int chara_id = member == 0 ? team.characterId_1 : team.characterId_2;
        if (chara_id <= 0) continue;
        std::string path;
        if (AppApplicationManager::IsEndTutorial()) {
            // A character without a master row plays by the common table.
            const auto master = AppMasterCharaDataHelper::Get(chara_id);
            // The path is built before Delete gives the row back, because it reads resource_idstr
            // from it.
            path = master ? "AI/CPU_" + master->resource_idstr : std::string(AppCpuParamList::CMN_CPU_PARAM_LIST_PATH);
            if (master) AppMasterCharaDataHelper::Delete(chara_id);
        } else {
            path = AppCpuParamList::TUTORIAL_CPU_PARAM_LIST_PATH;
        }
        auto list = Make<AppCpuParamList>();
        list->Initialize(path, m_SideId);
        m_CpuParamLists[member] = list;
    }
    // This is a second reference to one of the two member tables, not a third table;
    // MonitoringMyselfCondition swaps it when the other member comes in.
    m_CpuParamList = m_CpuParamLists[0];

    m_NowCharaParam.Initialize();
    m_PreCharaParam.Initialize();
    m_NowTargetParam.Initialize();
    m_PreTargetParam.Initialize();
    m_OtherTargetParam.Initialize();
    m_SearchInfo = std::make_unique<AppWay::AppSearchPointInfo>();
    m_SearchInfo->Clear();

    for (AppTimer& timer : m_Timer) timer.Initialize(vqSpeedRate::eType::Enemy);
    for (eTimer timer : STOPPED_AT_START) Timer(timer).SetExec(false);
    // On the other levels the takeover wait must not count, since nobody's input is being waited
    // for.
    if (m_CpuLevel != eLevel::AutoMode) Timer(eTimer::AutoMode).SetExec(false);
    Timer(eTimer::NextRandomVal).SetEndTime(Lv(Rand(0, 0.2f)) + 0.1f, 0);
    Timer(eTimer::CutInAction).SetEndTime(FIRST_CUT_IN_TIME, 0);

    ChangeWait(Lv(Rand(0, FIRST_WAIT_RANGE)) + FIRST_WAIT_MIN);

    // One word for 32 flags, rounded up by the extra one: a _Max of 10 gives one word, a _Max of
    // 32 gives two.
    m_CpuFlag = std::make_unique<vqFlag>(static_cast<int>(eCpuFlag::_Max) / 32 + 1);
    m_RandamValTime = vqRandom::vqEngineGenerator::Next(0, 100);
    // Without a manager the parameter is not fetched, and the near and far distance checks are
    // skipped while it is null.
    if (const auto cpu = AppBattleManager::GetCpuManager()) m_ChangeTargetParam = cpu->GetChangeTargetParam();
}

// After this, SetCpuFlag does nothing and IsCpuFlag answers false, as both test m_CpuFlag first.
void AppCPUController::Release() {
    for (AppTimer& timer : m_Timer) timer.Dispose();
    // Both members' tables go: the one off the field would otherwise keep its asset loaded.
    for (auto& list : m_CpuParamLists) {
        if (list) list->Dispose();
        list = nullptr;
    }
    // Already disposed through the member list above, so the reference is merely dropped.
    m_CpuParamList = nullptr;
    if (m_CpuFlag) m_CpuFlag->Dispose();
    m_CpuFlag = nullptr;
    m_ChangeTargetParam = nullptr;
}

// The order matters. Timers advance first, a rebuilt graph drops the route before a state can walk
// it, and both fighters are read before a state is chosen. ReleaseCommand then wipes the old keys
// before ExecuteState presses new ones; the other way round the new presses would be lost.
void AppCPUController::Execution() {
    if (!AppBattleManager::IsBattleStart() || AppBattleManager::IsBattlePause()) return;
    // In a multi battle the brain runs just for the side controlled here.
    if (AppBattleManager::IsMultiBattle() && m_SideId != AppBattleManager::GetControlTeamIndex()) return;
    ExecTimer();
    DropStaleRoute();
    MonitoringMyselfCondition();
    MonitoringEnemyCondition();
    // Leaving before ReleaseCommand matters here: while a person plays, their keys must not be
    // wiped.
    if (!ExecuteAutoMode()) return;
    ReleaseCommand();
    if (m_CpuLevel != eLevel::None) {
        SelectState();
        ExecuteState();
    }
}

void AppCPUController::ExecTimer() {
    if (!GetOwnController()) return;
    if (m_CpuParamList) m_CpuParamList->Execute();
    for (eTimer timer : {eTimer::ExecState, eTimer::Sub, eTimer::OneTarget, eTimer::ChangeTaget}) {
        Timer(timer).Execution(1);
    }
    // The timers in this method do not all run alike: some stand still in certain states, so their
    // times are not simply time since the start.
    if (m_CurState != eState::None) Timer(eTimer::ResetState).Execution(1);
    Timer(eTimer::LandingObject).Execution(1);
    Timer(eTimer::NextRandomVal).Execution(1);
    if (Timer(eTimer::NextRandomVal).IsEnd()) {
        // The value is held until the timer ends, so decisions based on it do not flicker from
        // frame to frame. A draw of 50 makes the next hold Lv(0.05) + 0.2.
        m_RandamValTime = vqRandom::vqEngineGenerator::Next(0, 100);
        Restart(eTimer::NextRandomVal, Lv(static_cast<float>(m_RandamValTime) * 0.001f) + 0.2f);
    }
    for (eTimer timer :
         {eTimer::JumpInterval, eTimer::StepInterval, eTimer::FarTarget, eTimer::NearTarget, eTimer::OutGroundTarget}) {
        Timer(timer).Execution(1);
    }
    // Stands still during an escape, so it measures the time spent outside of one.
    if (m_CurState != eState::Escape) Timer(eTimer::EscapeInterval).Execution(1);
    Timer(eTimer::AutoMode).Execution(1);
    AppTimer& invalid = Timer(eTimer::InvalidChgState);
    invalid.Execution(1);
    // SelectState tests IsExec and not IsEnd, so a lock that kept running after its end would go
    // on blocking state changes.
    if (invalid.IsExec() && invalid.IsEnd()) invalid.Clear(false);
    for (eTimer timer : {eTimer::ComboInterval, eTimer::OutGroundMy, eTimer::SmashCharge, eTimer::ExtrusionChara}) {
        Timer(timer).Execution(1);
    }
}

// Refreshes what the brain knows of its own fighter and turns lasting conditions into timers.
// SetExec(true) lets a timer go on from its present time, while Clear(false) zeroes and stops it,
// so a timer shows how long its condition has held without a break.
void AppCPUController::MonitoringMyselfCondition() {
    const auto cpu = AppBattleManager::GetCpuManager();
    if (!cpu) return;
    cpu->GetPreCharaParam(m_SideId, m_PreCharaParam);
    if (!cpu->GetNowCharaParam(m_SideId, m_NowCharaParam)) m_NowCharaParam.Clear();
    // For an inactive fighter the flags and timers below keep their last values.
    if (!m_NowCharaParam.Check(eCharaFlag::Active)) return;
    if (m_CpuParamList) m_CpuParamList->SetNowCharaParam(m_NowCharaParam);

    if (m_NowCharaParam.Check(eCharaFlag::ChangeMember)) {
        const int member = m_NowCharaParam.member_idx;
        // Comparing the tables makes the swap happen once, even if the flag stays set for several
        // frames.
        if (member >= 0 && member < 2 && m_CpuParamLists[member] != m_CpuParamList) {
            // The incoming table may still hold the action it was carrying out when its member
            // left the field.
            if (m_CpuParamLists[member]) m_CpuParamLists[member]->ClearExecActionParam();
            m_CpuParamList = m_CpuParamLists[member];
            ChangeTarget(-1);
        }
    }
    if (m_NowCharaParam.Check(eCharaFlag::Landing)) {
        SetCpuFlag(eCpuFlag::GimmickJump, false);
        SetCpuFlag(eCpuFlag::ObstacleJump, false);
    }

    AppTimer& landing = Timer(eTimer::LandingObject);
    if (!m_NowCharaParam.Check(eCharaFlag::Landing) || m_NowCharaParam.obj_idx < 0) {
        landing.Clear(false);
    } else if (m_NowCharaParam.obj_idx != m_PreCharaParam.obj_idx) {
        // Stepping from object 2 straight onto object 3 starts the count again; staying on object
        // 2 lets it run on.
        landing.Clear(true);
    }

    if (m_NowCharaParam.Check(eCharaFlag::OutGround)) {
        Timer(eTimer::OutGroundMy).SetExec(true);
    } else {
        Timer(eTimer::OutGroundMy).Clear(false);
    }

    // A fighter on side 0 never counts as near.
    AppTimer& near = Timer(eTimer::NearTarget);
    if (m_NowCharaParam.near_pl_side < 1) {
        near.Clear(false);
    } else if (m_ChangeTargetParam) {
        // The limit itself counts as near: with near_dist 3, a distance of 3 keeps the timer
        // running and 3.1 zeroes it.
        if (m_ChangeTargetParam->near_dist >= m_NowCharaParam.near_pl_vec.Length()) {
            near.SetExec(true);
        } else {
            near.Clear(false);
        }
    }

    // The request is latched: a later frame without the flag does not withdraw it here.
    if (m_NowCharaParam.Check(eCharaFlag::ReqCheckCollectItem)) SetCpuFlag(eCpuFlag::ReqCheckCollectItem, true);

    AppTimer& extrusion = Timer(eTimer::ExtrusionChara);
    if (m_NowCharaParam.Check(eCharaFlag::ExtrusionChara)) {
        extrusion.SetExec(true);
    } else {
        // Unlike the timers above, this one drains instead of being zeroed, so a short gap in the
        // pushing does not lose the count. From 0.25 it falls to 0.15, then 0.05, then 0.
        extrusion.SetExec(false);
        extrusion.SetTime(std::max(extrusion.GetTime() - EXTRUSION_DECAY, 0.0f));
    }
}

// The target is chosen first and its parameters are read afterwards, so the timers and the table
// work on the side that is the target now.
void AppCPUController::MonitoringEnemyCondition() {
    if (IsChangeTarget(true)) {
        // An invincible player close by takes precedence over the ordinary choice of target.
        if (m_NowCharaParam.Check(eCharaFlag::NearInvi_Player)) {
            ChangeTarget(m_NowCharaParam.near_invi_pl_side);
        } else {
            CheckChangeTarget();
        }
    }
    const auto cpu = AppBattleManager::GetCpuManager();
    if (!cpu) return;
    const int target = m_NowCharaParam.target_side;
    const bool active = cpu->GetNowCharaParam(target, m_NowTargetParam);
    if (!active) m_NowTargetParam.Clear();
    if (!cpu->GetPreCharaParam(target, m_PreTargetParam)) m_PreTargetParam.Clear();
    if (!active) {
        // For the rest of the frame there is no target side. The early return also leaves the two
        // target timers and the table's target parameters as they were.
        m_NowCharaParam.target_side = -1;
        return;
    }
    if (m_CpuParamList) m_CpuParamList->SetNowTargetParam(m_NowTargetParam);

    const auto& target_chara = m_NowTargetParam.chara;
    // A light blow does not count as leaving the ground; the blow level must be High or above.
    const bool blown = m_NowTargetParam.Check(eCharaFlag::Blow) && target_chara &&
                       target_chara->GetBlowLevel() >= AppCharacterBase::eBlowLevel::High;
    if (m_NowTargetParam.Check(eCharaFlag::OutGround) || blown) {
        Timer(eTimer::OutGroundTarget).SetExec(true);
    } else {
        Timer(eTimer::OutGroundTarget).Clear(false);
    }
    if (m_ChangeTargetParam) {
        // The limit itself counts as far, and one frame below it zeroes the count.
        if (m_NowCharaParam.target_dist.Length() >= m_ChangeTargetParam->ta_far_dist) {
            Timer(eTimer::FarTarget).SetExec(true);
        } else {
            Timer(eTimer::FarTarget).Clear(false);
        }
    }
}

// The answer tells Execution whether the brain may act this frame. A computer opponent that needs
// no input check passes at once; otherwise it acts just while auto mode is playing.
bool AppCPUController::ExecuteAutoMode() {
    if (!IsCheckAoutMode()) return true;
    AppController* ctrl = GetOwnController();
    if (!ctrl || !ctrl->GetBattleCommand()) return false;
    const AppBattleCommand& command = *ctrl->GetBattleCommand();
    if (IsCpuFlag(eCpuFlag::PlayingAutoMode)) {
        // A held or triggered key is no sign of a person here: the brain writes its own presses
        // into the same command object, and this runs before ReleaseCommand clears them.
        if (command.IsReleaseAnithing() || ctrl->IsTapMove()) {
            StopAutoMode();
            return false;
        }
        return true;
    }
    if (command.IsTriggerAnithing() || command.IsOnAnithing() || command.IsOnMove() ||
        m_NowCharaParam.Check(eCharaFlag::Special) || m_NowCharaParam.Check(eCharaFlag::Sumash)) {
        // Input, or a special or smash still in progress, sets the wait back to zero, so the
        // takeover cannot cut into a move the player began.
        Restart(eTimer::AutoMode);
        return false;
    }
    if (Timer(eTimer::AutoMode).GetTime() > AUTO_MODE_WAIT) PlayAutoMode();
    // Also reached in the frame that starts auto mode, so the brain begins to act in the next
    // frame at the earliest.
    return false;
}

// Withdraws the keys of the last frame, which is what makes a press last one frame. A smash being
// charged is the exception, as it needs its key held throughout.
void AppCPUController::ReleaseCommand() {
    AppController* ctrl = GetOwnController();
    if (!ctrl || !ctrl->GetBattleCommand()) return;
    AppBattleCommand& command = *ctrl->GetBattleCommand();
    command.OnClear();
    command.TriggerClear();
    command.ReleaseClear();
    command.ClearTouchID();
    const AppTimer& charge = Timer(eTimer::SmashCharge);
    if (charge.IsExec()) {
        // Has to follow the clearing above, which would otherwise let go of the key and break off
        // the charge.
        command.SetcommandOnOn(eCommandID::A);
        // The timer is not stopped here, so the key stays held until something else ends the
        // charge; the flag just reports that the longest press has passed.
        if (charge.GetTime() > command.GetLongPressTimeMax(eCommandID::A)) SetCpuFlag(eCpuFlag::EndSmashCharge, true);
    } else {
        SetCpuFlag(eCpuFlag::EndSmashCharge, false);
    }
}

// Looks for something more pressing than the present state. The first match wins, so the order of
// the branches is the order of priority. A match replaces a change that a state asked for earlier,
// because both go through m_NextState.
void AppCPUController::SelectState() {
    eState candidate = eState::None;
    bool force = false;
    const auto& chara = m_NowCharaParam.chara;
    const auto& target = m_NowTargetParam.chara;
    eState cut_in = eState::None;
    if (chara && m_NowCharaParam.cur_state == r0::gameover_wait) {
        candidate = eState::GameOver;
    } else if (m_NowCharaParam.Check(eCharaFlag::Ringout) || (chara && m_NowCharaParam.cur_state == r0::return_stage)) {
        candidate = eState::ReturnStage;
    } else if (Timer(eTimer::InvalidChgState).IsExec()) {
        // The lock stands below game over and ring-out but above the rest, so even a hit does not
        // change the state while it runs. A change already pending is still carried out by
        // ExecuteState.
        return;
    } else if (m_NowCharaParam.Check(eCharaFlag::HitDamage)) {
        candidate = eState::Damage;
        // Forced, so that a new hit during Damage starts that state over instead of being ignored.
        force = true;
    } else if (m_NowCharaParam.Check(eCharaFlag::OutGround) && Timer(eTimer::OutGroundMy).GetTime() > 0.18f &&
               m_CpuLevel != eLevel::VeryEasy) {
        // A time of 0.1 off the ground is too short to get here, 0.2 is enough; on VeryEasy the
        // fighter does not get here at all.
        candidate = eState::Recovery;
    } else if (target && m_CpuLevel != eLevel::VeryEasy &&
               (target->IsInvincibleItem() || m_NowCharaParam.Check(eCharaFlag::NearInvi_Player))) {
        candidate = eState::EscapeInve;
    } else if (CheckCutInAction(cut_in)) {
        // CheckCutInAction writes its choice to cut_in. It is forced because the chosen state may
        // be the one already running.
        candidate = cut_in;
        force = true;
    } else if (CheckEscape()) {
        candidate = eState::Escape;
    } else if (CheckCollectItem()) {
        candidate = eState::CollectItem;
    }
    // Nothing pressing: the present state goes on, or a change requested through ChangeState or
    // ChangeWait stays pending.
    if (candidate == eState::None) return;
    if (candidate != eState::GameOver && m_CpuLevel == eLevel::None) return;
    if (force || candidate != m_CurState) {
        m_NextState = candidate;
        m_IsChangeState = true;
    }
}

// Carries out a pending change and then runs the current state, so a new state gets Enter and its
// first Exec in the same frame.
void AppCPUController::ExecuteState() {
    if (m_IsChangeState) {
        UpdateThink(m_CurState, eChg::Exit);
        // Sits between the two phases on purpose: Exit still sees the old state's timers, route
        // and flags, and what Enter sets up is not wiped again.
        ChangeThinkParam(m_CurState, m_NextState);
        m_PrevState = m_CurState;
        m_CurState = m_NextState;
        UpdateThink(m_CurState, eChg::Enter);
        // Cleared after Enter, so a change requested during Enter is dropped. One requested during
        // the Exec below stays pending until the next ExecuteState.
        m_IsChangeState = false;
    }
    UpdateThink(m_CurState, eChg::Exec);
}

// Variants share a handler and differ by the flags that ChangeThinkParam sets for them: ComboQuick
// runs Think_Combo with QuickAttack set, ChargeCombo runs it with ForceSmashCharge set. None has
// no handler, and UpdateThink then skips the phase.
AppCPUController::Handler AppCPUController::HandlerOf(eState think) {
    switch (think) {
        case eState::Idle: return &AppCPUController::Think_Idle;
        case eState::Approach:
        case eState::ChargeApprach: return &AppCPUController::Think_Approach;
        case eState::Away: return &AppCPUController::Think_Away;
        case eState::Combo:
        case eState::ComboQuick:
        case eState::ChargeCombo: return &AppCPUController::Think_Combo;
        case eState::Smash:
        case eState::SmashQuick: return &AppCPUController::Think_Smash;
        case eState::Special: return &AppCPUController::Think_Special;
        case eState::Appeal: return &AppCPUController::Think_Appeal;
        case eState::Change: return &AppCPUController::Think_Change;
        case eState::FrontStep: return &AppCPUController::Think_FrontStep;
        case eState::BackStep: return &AppCPUController::Think_BackStep;
        case eState::OneJump: return &AppCPUController::Think_Jump;
        case eState::Recovery: return &AppCPUController::Think_Recovery;
        case eState::Damage: return &AppCPUController::Think_Damage;
        case eState::Escape: return &AppCPUController::Think_Escape;
        case eState::EscapeInve: return &AppCPUController::Think_EscapeInve;
        case eState::CollectItem: return &AppCPUController::Think_CollectItem;
        case eState::ReturnStage: return &AppCPUController::Think_ReturnStage;
        case eState::GameOver: return &AppCPUController::Think_GameOver;
        case eState::Debug: return &AppCPUController::Think_Debug;
        case eState::None: break;
    }
    return nullptr;
}

void AppCPUController::UpdateThink(eState think, eChg chg) {
    AppController* ctrl = GetOwnController();
    const Handler handler = HandlerOf(think);
    if (!ctrl || !handler) return;
    (this->*handler)(chg, *ctrl);
}

// Gives the next state a clean start. Some timers run on from zero, others are stopped and lose
// their end time, so that a state which wants a limit has to set one itself.
void AppCPUController::ChangeThinkParam(eState /*pre*/, eState next) {
    RestartKeepEnd(eTimer::ExecState);
    ResetStopped(eTimer::ResetState);
    Timer(eTimer::ResetState).SetEndTime(AppTimer::NO_END, 0);
    m_SubCnt = 0;
    m_SubStep = eSubStep::None;
    Restart(eTimer::Sub);
    RestartKeepEnd(eTimer::Approach);
    RestartKeepEnd(eTimer::Away);
    for (eTimer timer : {eTimer::JumpInterval, eTimer::StepInterval, eTimer::Recovery}) {
        ResetStopped(timer);
        Timer(timer).SetEndTime(AppTimer::NO_END, 0);
    }
    ResetStopped(eTimer::ComboInterval);

    m_MoveTargetPos = Vector3::ZERO;
    m_IsMoveTargetPos = false;
    // The route belongs to the state that searched for it; the next state must find its own.
    m_PrevPoint = m_NextPoint = m_GoalPoint = nullptr;
    if (m_SearchInfo) m_SearchInfo->Clear();

    SetCpuFlag(eCpuFlag::DamageToRevival, false);
    SetCpuFlag(eCpuFlag::QuickAttack, false);
    SetCpuFlag(eCpuFlag::ForceSmashCharge, false);
    // The flags were cleared just above, so they hold for one state: going from SmashQuick to
    // Smash turns QuickAttack off again.
    if (next == eState::ComboQuick || next == eState::SmashQuick) SetCpuFlag(eCpuFlag::QuickAttack, true);
    if (next == eState::ChargeApprach || next == eState::ChargeCombo) SetCpuFlag(eCpuFlag::ForceSmashCharge, true);

    if (IsCpuFlag(eCpuFlag::UseReturnWaitPoint)) {
        // The waiting place is held on the stage under this side's id. Leaving the state has to
        // give it back, or it would stay taken.
        if (const auto stage = AppBattleManager::GetStageManager()) stage->ReleaseReturnWaitPoint(m_SideId);
        SetCpuFlag(eCpuFlag::UseReturnWaitPoint, false);
    }
}

// Records the request; the switch itself happens in ExecuteState. Asking for the state already
// running does nothing unless forced, and None stands for Idle.
void AppCPUController::ChangeState(eState chg, bool force) {
    const eState next = chg == eState::None ? eState::Idle : chg;
    if (next != m_CurState || force) {
        m_NextState = next;
        m_IsChangeState = true;
    }
}

// Ends the present state. A follow-up action named by the table goes first, and idle_time is then
// ignored. The change is requested even when Idle is already running, so its Enter phase runs
// again with the new time.
void AppCPUController::ChangeWait(float idle_time) {
    const eState chained = m_CpuParamList ? m_CpuParamList->CheckAction_ConnectNext() : eState::None;
    if (chained != eState::None) {
        m_NextState = chained;
    } else {
        // A draw of 0.5 gives Lv(0.5) + 0.8, so the level affects the random share and not the
        // fixed part.
        if (idle_time <= 0) idle_time = Lv(Rand(0, IDLE_WAIT_RANGE)) + IDLE_WAIT_MIN;
        m_IdleTime = idle_time;
        m_NextState = eState::Idle;
    }
    m_IsChangeState = true;
}

// Compares the graph's clear count with the one last seen, since a rebuild leaves the brain's
// point references stale.
void AppCPUController::DropStaleRoute() {
    const auto way = AppBattleManager::GetWayPointManager();
    const int clears = way ? way->GetClearCount() : -1;
    if (clears == m_WayClearCount) return;
    const bool had_graph = m_WayClearCount != NO_GRAPH;
    // Stored before the route is dropped, so one rebuild is handled once. If no graph was known
    // before, the count is recorded and the state goes on.
    m_WayClearCount = clears;
    if (!had_graph) return;
    // The graph was built again (the sudden-death stage): the points of the route are gone with the old one.
    m_PrevPoint = m_NextPoint = m_GoalPoint = m_Escape_Point = nullptr;
    m_IsMoveTargetPos = false;
    // The points have to be null by now, because ClearState runs the Exit phase of the present
    // state at once.
    ClearState();
}

// Breaks off whatever the brain is doing and waits anew. The running action is forgotten before
// ChangeWait, which asks the same table what should follow. Stopping SmashCharge keeps
// ReleaseCommand from holding the attack key any longer.
void AppCPUController::ClearState() {
    SetCpuFlag(eCpuFlag::EndSmashCharge, false);
    ResetStopped(eTimer::SmashCharge);
    if (m_CpuParamList) m_CpuParamList->ClearExecActionParam();
    ChangeWait(0);
    // Switches right here instead of leaving the change pending.
    ExecuteState();
}

// The word index is the flag number divided by 32, and the undivided number goes with it: flag 5
// is word 0, bit 5. IsCpuFlag has to use the same pair.
void AppCPUController::SetCpuFlag(eCpuFlag flag, bool sw) {
    if (!m_CpuFlag) return;
    const int bit = static_cast<int>(flag);
    m_CpuFlag->Set(bit / 32, bit, sw);
}

bool AppCPUController::IsCpuFlag(eCpuFlag flag) const {
    if (!m_CpuFlag) return false;
    const int bit = static_cast<int>(flag);
    return m_CpuFlag->Check(bit / 32, bit);
}

// Sets the timer to zero and running, then replaces its end time; RestartKeepEnd is for callers
// that want the end left alone.
void AppCPUController::Restart(eTimer timer, float end) {
    AppTimer& t = Timer(timer);
    t.Clear(true);
    t.SetEndTime(end, 0);
}

void AppCPUController::RestartKeepEnd(eTimer timer) {
    Timer(timer).Clear(true);
}

void AppCPUController::ResetStopped(eTimer timer) {
    Timer(timer).Clear(false);
}

// Takes no share in the controller's ownership. Callers fetch it anew, test for null and do not
// store it.
AppController* AppCPUController::GetOwnController() const {
    return AppBattleManager::GetController(m_SideId).get();
}

// Key presses: each lasts one frame, since the next frame's release withdraws it.

void AppCPUController::InputKey_Attack(AppController& ctrl) {
    AppBattleCommand& command = *ctrl.GetBattleCommand();
    command.SetcommandOnTrigger(eCommandID::A);
    command.SetTouchID(eCommandID::A, AppBattleCommand::CPU_TOUCH_ID);
}

void AppCPUController::InputKey_Smash(AppController& ctrl) {
    AppBattleCommand& command = *ctrl.GetBattleCommand();
    command.SetcommandOnTrigger(eCommandID::S);
    command.SetTouchID(eCommandID::S, AppBattleCommand::CPU_TOUCH_ID);
    // The smash key goes together with the release of a charge; the release alone, without a key,
    // is what InputKey_Appeal sends.
    command.SetCommandMoveOn(eCommandMoveId::ChargeA_Release);
}

void AppCPUController::InputKey_Special(AppController& ctrl) {
    AppBattleCommand& command = *ctrl.GetBattleCommand();
    command.SetcommandOnTrigger(eCommandID::EX);
    command.SetTouchID(eCommandID::EX, AppBattleCommand::CPU_TOUCH_ID);
}

void AppCPUController::InputKey_Appeal(AppController& ctrl) {
    ctrl.GetBattleCommand()->SetCommandMoveOn(eCommandMoveId::ChargeA_Release);
}

void AppCPUController::InputKey_Jump(AppController& ctrl, float time) {
    AppBattleCommand& command = *ctrl.GetBattleCommand();
    command.SetcommandOnTrigger(eCommandID::J);
    command.SetTouchID(eCommandID::J, AppBattleCommand::CPU_TOUCH_ID);
    // A time of 0 or less leaves the jump interval as it was.
    if (time > 0) Restart(eTimer::JumpInterval, time);
}

// Imitates a finger that touches the middle of the screen and drags sideways. Just the sign of
// vec.x counts, and 0 goes to the negative side; input_rate sets how far. On a screen 1000 wide, a
// deflection of 0.1 moves the touch from x 500 to 600, and -0.1 moves it to 400.
void AppCPUController::InputKey_Move(AppController& ctrl, Vector3 vec, float input_rate) {
    const Vector2 screen = AppUIHelper::GetScreenSize();
    const Vector2 centre = screen * 0.5f;
    const float deflection = (vec.x > 0 ? AppController::fINPUTMOVE_MAX : -AppController::fINPUTMOVE_MAX) * input_rate;
    ctrl.InputTapStart(AppBattleCommand::CPU_TOUCH_ID, centre, false);
    ctrl.InputMove(AppBattleCommand::CPU_TOUCH_ID, centre + screen * deflection);
}

void AppCPUController::InputKey_Step(AppController& ctrl, Vector3 vec, float time) {
    ctrl.GetBattleCommand()->SetCommandMoveOn(eCommandMoveId::Flick);
    // Height is removed before normalising, so a target far above does not weaken the sideways
    // part: (3, 9, 4) becomes (0.6, 0, 0.8), and 0.6 is passed on.
    const Vector3 flat = Vector3{vec.x, 0, vec.z}.Normalized();
    const float length = AppUIHelper::GetDefaultScreenSize().x * AppController::fINPUTMOVE_MAX;
    ctrl.InputFlick(AppBattleCommand::CPU_TOUCH_ID, 0, Vector2{0, 0}, Vector2{flat.x, 0}, length);
    if (time > 0) Restart(eTimer::StepInterval, time);
}

void AppCPUController::InputKey_DownFick(AppController& ctrl) {
    ctrl.GetBattleCommand()->SetCommandMoveOn(eCommandMoveId::Flick);
    // Measured on the screen's height, as this flick is vertical; InputKey_Step uses the width.
    const float length = AppUIHelper::GetDefaultScreenSize().y * AppController::fINPUTMOVE_MAX;
    ctrl.InputFlick(AppBattleCommand::CPU_TOUCH_ID, 0, Vector2{0, 0}, Vector2{0, -1}, length);
}

// Random draws and level values

float AppCPUController::Rand(float min, float max) const {
    return vqRandom::vqEngineGenerator::Next(min, max);
}

// The level is applied after the draw, so the result may lie outside min to max.
float AppCPUController::GetRandomVal(float min, float max, bool is_cpulv, bool is_lv2big) const {
    const float val = Rand(min, max);
    return is_cpulv ? CalcCpuLevelVal(val, is_lv2big) : val;
}

int AppCPUController::GetRandomVal(int min, int max, bool is_cpulv, bool is_lv2big) const {
    const int val = vqRandom::vqEngineGenerator::Next(min, max);
    return is_cpulv ? CalcCpuLevelVal(val, is_lv2big) : val;
}

bool AppCPUController::IsPercent(int val, bool is_cpulv) const {
    const int p = is_cpulv ? CalcCpuLevelVal(val, true) : val;
    // Above 99 succeeds and below 1 fails without a draw. With 30, draws from 0 to 29 succeed. The
    // level has been applied before these limits, so it can push a chance past either of them.
    return p > 99 || (p >= 1 && vqRandom::vqEngineGenerator::Next(0, 100) < p);
}

bool AppCPUController::IsPercent(float val, bool is_cpulv) const {
    // Takes a share of 1, so 0.25 becomes 25. The cast cuts off the rest: 0.005 becomes 0 and
    // cannot succeed unless the level raises it.
    return IsPercent(static_cast<int>(val * 100), is_cpulv);
}

bool AppCPUController::IsPercent_RandTime(int val, bool is_cpulv) const {
    return PctR(is_cpulv ? CalcCpuLevelVal(val, true) : val);
}

bool AppCPUController::IsPercent_RandTime(float val, bool is_cpulv) const {
    return IsPercent_RandTime(static_cast<int>(val * 100), is_cpulv);
}

// The rule itself lives in AppCpuManager; the brain adds its own level.
float AppCPUController::CalcCpuLevelVal(float val, bool is_lv2big) const {
    return AppCpuManager::CalcCpuLevelVal(m_CpuLevel, val, is_lv2big);
}

int AppCPUController::CalcCpuLevelVal(int val, bool is_lv2big) const {
    return AppCpuManager::CalcCpuLevelVal(m_CpuLevel, val, is_lv2big);
}

// A positive act_time in the running action's row goes before tmp_time. With act_time 2 and
// tmp_time 5 the answer turns true at 2; with act_time 0 it does so at 5. If neither is positive
// there is no limit, and the answer stays false.
bool AppCPUController::CheckExecActionTime(float time, float tmp_time) const {
    const AppCpuParam* row = m_CpuParamList ? m_CpuParamList->GetExecActionParam() : nullptr;
    const float limit = row && row->act_time > 0 ? row->act_time : tmp_time;
    return limit > 0 && time >= limit;
}

bool AppCPUController::IsLockAction_Special() const {
    const AppCharacterBase* chara = Chara();
    // Without a fighter the special counts as not locked.
    return chara && !chara->IsOpenAttackSp();
}
