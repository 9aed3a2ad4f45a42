/*
 * Chooses a computer opponent's next action by running down its rule rows in order and taking the
 * first that is off cool-down, meets its conditions and wins its chance roll. A base search first
 * lets the row being carried out repeat or chain to its follow-up; a cut-in search goes straight
 * to its rows. Conditions are judged against two stored views, of the own fighter and of the
 * target, so these must be refreshed before a search, and Execute must run for the timed
 * cool-downs to pass. The row lists point into the loaded asset, which has to outlive them.
 */
#include "battle/cpu/AppCpuParamList.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/cpu/AppCPUController.h"
#include "battle/cpu/AppCpuCmnParam.h"
#include "battle/cpu/AppCpuManager.h"
#include "battle/cpu/way/AppManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/load/AppBattleLoader.h"
#include "battle/team/AppPlayer.h"
#include "framework/util/vqRandom.h"
#include "framework/vqSpeedRate.h"

using AppCpu::eCharaFlag;
using AppCpu::eThinkState;
using eDistDir = AppCpuParam::eDistDir;
using eRank = AppCpuParam::eRank;
using r0 = AppCharacterBase::r0;

namespace {

/// The chance roll of a row: 0 to 99.
constexpr int PERCENT_BOUND = 100;
/// How high above the ground's bottom an air combo must start.
constexpr float AIR_COMBO_MIN_HEIGHT = 3;
/// How far ahead an air combo looks for the end of the ground.
constexpr float AIR_COMBO_LOOK_AHEAD = 3;
/// How near to an end of its floor a fighter may not step.
constexpr float STEP_END_MARGIN_RATE = 0.7f;
/// How far an air step reaches, over the move info's distance.
constexpr float AIR_STEP_REACH_RATE = 1.4f;
constexpr float AIR_STEP_LANDING_RATE = 1.2f;
/// The lowest and highest a target may stand and still count as ahead or behind.
constexpr float DIR_UP_HEIGHT = 1.5f;
constexpr float DIR_DOWN_HEIGHT = -0.2f;
/// Distances stretch on slow floors and shrink where the floor pushes toward the target.
constexpr float DIST_RATE_SLOW_FLOOR = 1.5f;
constexpr float DIST_RATE_PUSH_FLOOR = 0.7f;

// Zero counts as positive, so a position or offset of exactly 0 is treated as lying to the right.
bool SameSign(float a, float b) {
    return (a >= 0) == (b >= 0);
}

} // namespace

bool AppCpuParamList::Initialize(std::string_view data_path, int my_side) {
    m_DataListPath = std::string(data_path);
    Ref<AppCpuParamListScriptable> data;
    bool found = false;
    if (const auto cpu = AppBattleManager::GetCpuManager()) {
        if (const auto& loader = cpu->GetLoader()) {
            data = loader->GetLoadedObject<AppCpuParamListScriptable>(data_path, AppBattleLoader::eCategory::CpuData);
            found = data != nullptr;
            if (!found) {
                // The common table takes over, but m_DataListPath keeps the requested name, and
                // that name is what Dispose asks the loader to unload.
                data = loader->GetLoadedObject<AppCpuParamListScriptable>(CMN_CPU_PARAM_LIST_PATH,
                                                                          AppBattleLoader::eCategory::CpuData);
            }
        }
    }
    // The setup is the left operand so that it runs for the common table too; with found first, a
    // fallback would skip it and leave no rows.
    return Initialize(data, my_side) && found;
}

bool AppCpuParamList::Initialize(Ref<AppCpuParamListScriptable> data, int my_side) {
    if (!data) return false;
    m_DataList = data;
    m_ParamList = MakeCheckList(data->m_ParamList);
    m_CutInList = MakeCheckList(data->m_CutInList);
    ClearExecActionParam();
    m_MySide = my_side;
    m_TargetType = eTargetType::None;
    m_TargetParam = -1;

    std::string id = data->GetName();
    // The distances are looked up by the asset's name without its prefix: CPU_00_CMN00 becomes
    // 00_CMN00.
    for (std::size_t at = id.find("CPU_"); at != std::string::npos; at = id.find("CPU_")) id.erase(at, 4);
    m_DistFar = AppCpuCheckDist::DefaultDist.far;
    m_DistNear = AppCpuCheckDist::DefaultDist.near;
    if (const auto cpu = AppBattleManager::GetCpuManager()) {
        if (const AppCpuCheckDist* dist = cpu->GetCpuCheckDistParam()) dist->GetDist(id, m_DistFar, m_DistNear);
    }
    m_NowCharaParam.Initialize();
    m_NowTargetParam.Initialize();
    return true;
}

// Each entry holds a pointer to the asset's row, not a copy, and its own timer at the Enemy speed
// rate. The rows keep their order, and with it their priority.
std::vector<AppCpuParamList::stCheckParam> AppCpuParamList::MakeCheckList(const Array<AppCpuParam>& rows) {
    std::vector<stCheckParam> list;
    list.reserve(rows.Length());
    for (const AppCpuParam& row : rows) {
        auto timer = std::make_shared<AppTimer>();
        timer->Initialize(vqSpeedRate::eType::Enemy);
        list.push_back({&row, 0, timer});
    }
    return list;
}

void AppCpuParamList::Dispose() {
    vqBase::Dispose();
    if (!m_DataListPath.empty()) {
        if (const auto cpu = AppBattleManager::GetCpuManager()) {
            if (const auto& loader = cpu->GetLoader()) {
                loader->RequestUnload(m_DataListPath, AppBattleLoader::eCategory::CpuData);
            }
        }
    }
    // The lists and the current row are dropped before the asset, since they point into it.
    for (auto* list : {&m_ParamList, &m_CutInList}) {
        for (stCheckParam& row : *list) row.now_time->Dispose();
        list->clear();
    }
    m_ExecActionParam = nullptr;
    m_DataList = nullptr;
    m_DataListPath.clear();
}

void AppCpuParamList::Execute() {
    for (auto* list : {&m_ParamList, &m_CutInList}) {
        for (stCheckParam& row : *list) {
            row.now_time->Execution(1);
            if (row.now_time->IsEnd()) row.now_time->SetExec(false);
        }
    }
}

eThinkState AppCpuParamList::CheckAction_Base() {
    return CheckAction(m_ParamList, true);
}

eThinkState AppCpuParamList::CheckAction_CutIn() {
    return CheckAction(m_CutInList, false);
}

// Counts down the waits, tries to continue the current row if asked to, and then searches. A
// search that takes nothing forgets the current row, in the cut-in list as well; an empty list
// returns earlier and leaves it alone.
eThinkState AppCpuParamList::CheckAction(std::vector<stCheckParam>& list, bool is_con_nex) {
    if (list.empty()) return eThinkState::None;
    for (stCheckParam& row : list) {
        // Waits are counted in searches and drop even when the chain goes on below. With
        // wait_count 3 the next two searches see 2 and 1 and skip the row; the third sees 0 and
        // may take it.
        if (row.now_wait > 0) --row.now_wait;
    }
    if (is_con_nex) {
        const eThinkState next = CheckAction_ConnectNext();
        if (next != eThinkState::None) return next;
    }
    const Vector3 target = GetTargetPos();
    for (stCheckParam& row : list) {
        if (row.now_wait >= 1 || !row.now_time->IsEnd()) continue;
        if (!CheckParamCondtion(row.param, m_NowCharaParam, target)) continue;
        // A percent of 30 wins on rolls 0 to 29, and 0 never wins. A lost roll costs the row
        // nothing: its cool-downs aren't started, and the search moves on to the next row.
        if (vqRandom::vqEngineGenerator::Next(PERCENT_BOUND) >= row.param->percent) continue;
        row.now_wait = row.param->wait_count;
        row.now_time->Clear(true);
        row.now_time->SetEndTime(row.param->wait_time, 0);
        m_ExecActionParam = row.param;
        // This first run counts as one, so act_count 0 and 1 both mean a single run.
        m_ExecActionCnt = 1;
        return row.param->action;
    }
    ClearExecActionParam();
    return eThinkState::None;
}

// Repeats come without a new condition check or roll: act_count 3 gives two more runs after the
// first. Only then is the follow-up considered; it must meet its conditions, but its percent and
// its waits play no part here.
eThinkState AppCpuParamList::CheckAction_ConnectNext() {
    if (!m_ExecActionParam) return eThinkState::None;
    if (m_ExecActionCnt < m_ExecActionParam->act_count) {
        ++m_ExecActionCnt;
        return m_ExecActionParam->action;
    }
    if (m_ExecActionParam->next_action == AppCpuParam::NONE_ID || !m_DataList) return eThinkState::None;
    const AppCpuParam* next = m_DataList->GetNextId(m_ExecActionParam->next_action);
    if (!CheckParamCondtion(next, m_NowCharaParam, GetTargetPos())) return eThinkState::None;
    m_ExecActionParam = next;
    return next->action;
}

void AppCpuParamList::ClearExecActionParam() {
    m_ExecActionParam = nullptr;
    m_ExecActionCnt = 0;
}

bool AppCpuParamList::ChangeTargetPlayer(int side, const AppCpu::stCharaParam& ta_prm) {
    if (side < 0 || side > 3 || side == m_MySide) return false;
    m_TargetType = eTargetType::Player;
    m_TargetParam = side;
    m_NowTargetParam.Copy(ta_prm);
    return true;
}

void AppCpuParamList::ClearTarget() {
    m_TargetType = eTargetType::None;
    m_TargetParam = -1;
    m_NowTargetParam.Clear();
}

Vector3 AppCpuParamList::GetTargetPos() const {
    return m_TargetType == eTargetType::Player && m_NowCharaParam.target_side >= 0 ? m_NowTargetParam.pos
                                                                                   : Vector3::ZERO;
}

// The first condition that fails ends the check. Level, position and facing come from cha_prm, but
// CheckEnableAction and CheckTargetAction read the stored views, so cha_prm should show the same
// state as m_NowCharaParam.
bool AppCpuParamList::CheckParamCondtion(const AppCpuParam* param, const AppCpu::stCharaParam& cha_prm,
                                         Vector3 tar) const {
    if (!param) return false;
    if (param->time > 0) {
        const auto time = AppBattleManager::GetTimeManager();
        if (!time || time->GetTime() > param->time) return false;
    }
    const auto team = AppBattleManager::GetTeamManager();
    if (!team) return false;
    if (!CheckCpuLecel(*param, cha_prm.cpu_level)) return false;
    if (!CheckEnableAction(*param, true)) return false;
    if (!CheckMyRank(*param)) return false;
    if (!CheckMyLife(*param, team->GetPlayerHp(m_MySide), team->GetPlayerHpMax(m_MySide))) return false;
    if (!CheckMyStock(*param, team->GetTeamStock(m_MySide))) return false;
    // Without a target the row asks nothing of one.
    if (m_TargetType != eTargetType::Player) return true;
    // A target that was chosen but that the fighter's view doesn't hold yet stands nowhere: a row that asks where it
    // stands waits until the view has it, or the opponent would measure from the middle of the stage.
    if (cha_prm.target_side < 0 && (param->ta_dist_dir & (eDistDir::Dist | eDistDir::Dir)) != 0) return false;
    if (!CheckTargetRank(*param)) return false;
    if (!CheckTargetLife(*param, team->GetPlayerHp(m_TargetParam), team->GetPlayerHpMax(m_TargetParam))) return false;
    if (!CheckTargetAction(*param)) return false;
    if (!CheckDistDir(*param, cha_prm.pos, cha_prm.front, tar, m_DistNear, m_DistFar, cha_prm.obj_idx)) return false;
    if (!CheckTargetStock(*param, team->GetTeamStock(m_TargetParam))) return false;
    return CheckScore(*param, team->GetTeamScore(m_MySide), team->GetTeamScore(m_TargetParam));
}

bool AppCpuParamList::CheckCpuLecel(const AppCpuParam& param, AppCpu::eLevel lv) {
    return param.my_level == 0 || param.CheckMyLevel(lv);
}

bool AppCpuParamList::CheckRank(eRank rank, int side) const {
    const auto team = AppBattleManager::GetTeamManager();
    if (!team) return true;
    return CheckRank(rank, static_cast<int>(team->GetTeamScoreRank(side)), team->GetActiveTeamNum());
}

// With three teams the halves overlap: place 1 counts as High, Low and Middle at once, while among
// four teams it is High and Middle but not Low. A count other than 2 or 3 is treated as four.
bool AppCpuParamList::CheckRank(eRank rank, int a, int n) {
    // The last place and the lower half depend on how many teams there are.
    const int last = n == 2 ? 1 : n == 3 ? 2 : 3;
    switch (rank) {
        case eRank::Top: return a == 0;
        case eRank::Not_Top: return a != 0;
        case eRank::Lowest: return a == last;
        case eRank::Not_Lowest: return a != last;
        case eRank::High: return n == 2 ? a == 0 : a == 0 || a == 1;
        case eRank::Low: return n == 2 ? a == 1 : n == 3 ? a == 1 || a == 2 : a == 2 || a == 3;
        case eRank::Middle: return n == 2 ? true : n == 3 ? a == 1 : a == 1 || a == 2;
        case eRank::None: break;
    }
    return true;
}

bool AppCpuParamList::CheckMyLife(const AppCpuParam& param, float hp, float hp_max) const {
    return CheckLife(param.my_life_under, param.my_life_over, hp, hp_max);
}

bool AppCpuParamList::CheckTargetLife(const AppCpuParam& param, float hp, float hp_max) const {
    return CheckLife(param.ta_life_under, param.ta_life_over, hp, hp_max);
}

// Here under is the floor and over the ceiling, both in percent and both inclusive: under 30 with
// over 60 accepts 45 of 100 and refuses 20 and 70. A bound of 0 or less is off.
bool AppCpuParamList::CheckLife(float under, float over, float hp, float hp_max) {
    if (under <= 0 && over <= 0) return true;
    // A fighter without a maximum has nothing left.
    const float r = hp_max > 0 ? hp / hp_max : 0;
    if (under > 0 && r < under / 100) return false;
    if (over > 0 && r > over / 100) return false;
    return true;
}

bool AppCpuParamList::IsLiveStock(int mode, int stock, int limit) {
    // A limit of 0 switches the condition off before the mode is read, so a row can't ask for a
    // stock of at most 0.
    if (limit == 0) return true;
    if (mode == static_cast<int>(AppCpuParam::eAnderOver::Over)) return stock >= limit;
    if (mode == static_cast<int>(AppCpuParam::eAnderOver::Ander)) return stock <= limit;
    return true;
}

bool AppCpuParamList::CheckMyStock(const AppCpuParam& param, int stock) {
    return IsLiveStock(param.my_stock_over, stock, param.my_stock);
}

bool AppCpuParamList::CheckTargetStock(const AppCpuParam& param, int stock) {
    return IsLiveStock(param.ta_stock_over, stock, param.ta_stock);
}

bool AppCpuParamList::CheckScore(const AppCpuParam& param, int my_score, int ta_score) {
    if (param.ta_score <= 0) return true;
    // Only the size of the gap counts, not who leads: 30 against 50 and 50 against 30 both give
    // 20.
    const int gap = std::abs(my_score - ta_score);
    if (param.ta_score_over == static_cast<uint8_t>(AppCpuParam::eAnderOver::Over)) return gap >= param.ta_score;
    if (param.ta_score_over == static_cast<uint8_t>(AppCpuParam::eAnderOver::Ander)) return gap <= param.ta_score;
    return true;
}

// Approach and Away read flags of the own fighter's view; the other cases look at the target's. A
// state without a case answers false, so a row that names one fails whenever a player is targeted.
bool AppCpuParamList::CheckTargetAction(const AppCpuParam& param) const {
    switch (param.ta_action) {
        case eThinkState::None: return true;
        case eThinkState::Idle: return m_NowTargetParam.cur_state == r0::idle;
        case eThinkState::Approach: return m_NowCharaParam.Check(eCharaFlag::NearTarget);
        case eThinkState::Away: return m_NowCharaParam.Check(eCharaFlag::FarTarget);
        case eThinkState::Combo:
        case eThinkState::ComboQuick: return m_NowTargetParam.Check(eCharaFlag::Attack);
        case eThinkState::Smash:
        case eThinkState::SmashQuick: return m_NowTargetParam.Check(eCharaFlag::Sumash);
        case eThinkState::Special: return m_NowTargetParam.Check(eCharaFlag::Special);
        case eThinkState::FrontStep: return m_NowTargetParam.cur_state == r0::step;
        case eThinkState::BackStep: return m_NowTargetParam.cur_state == r0::stepback;
        case eThinkState::OneJump: return m_NowTargetParam.cur_state == r0::jump;
        default: return false;
    }
}

bool AppCpuParamList::CheckDistDir(const AppCpuParam& param, Vector3 pos, Vector3 dir, Vector3 tar, float near,
                                   float far, int obj_idx) const {
    const int d = param.ta_dist_dir;
    const bool has_dist = (d & eDistDir::Dist) != 0;
    const bool has_dir = (d & eDistDir::Dir) != 0;
    if (!has_dist && !has_dir) return true;
    const bool dist_ok = has_dist && (CheckDist(pos, tar, near, far, obj_idx) & d) != 0;
    const bool dir_ok = has_dir && (CheckDir(pos, dir, tar, param.ta_dist_widht) & d) != 0;
    // Distance and direction are alternatives unless Perfect is set: Near with Front accepts a
    // near target behind the fighter, but with Perfect added it must be both near and in front.
    // Perfect changes nothing beside only one of the two kinds.
    if (has_dist && has_dir) return (d & eDistDir::Perfect) != 0 ? dist_ok && dir_ok : dist_ok || dir_ok;
    return has_dist ? dist_ok : dir_ok;
}

int AppCpuParamList::CheckDist(Vector3 pos, Vector3 tar, float near, float far, int obj_idx) const {
    float s = 1;
    if (AppBattleManager::GetWayPointManager()) {
        if (AppCPUController::IsAction_GmkSpeedDown(m_MySide, obj_idx)) s = DIST_RATE_SLOW_FLOOR;
        // Assigned second, so the push rate wins where both conditions hold.
        if (AppCPUController::IsAction_GmkForceMove(m_MySide, obj_idx, tar - pos)) s = DIST_RATE_PUSH_FLOOR;
    }
    const float dist = (tar - pos).Length();
    int bits = 0;
    // A distance exactly on a limit sets the bits of both bands. With near 6 and far 12, a slow
    // floor moves the limits to 9 and 18, so a distance of 8 turns from Middle into Near.
    if (dist <= near * s) bits |= eDistDir::Near;
    if (near * s <= dist && dist <= far * s) bits |= eDistDir::Middle;
    if (dist >= far * s) bits |= eDistDir::Far;
    return bits;
}

// Several bits may be set at once. A width of 4 gives a half width of 2: facing right, an offset
// of (1, 1.6) is Front and Up, while (3, 1.6) is Front only, because 3 lies outside the band for
// Up. A width of 0 drops the band test.
int AppCpuParamList::CheckDir(Vector3 pos, Vector3 dir, Vector3 tar, float width) {
    const Vector3 v = tar - pos;
    const float h = width / 2;
    const auto in_band = [h](float offset) { return h <= 0 || std::abs(offset) < h; };
    int bits = 0;
    if (SameSign(v.x, dir.x) && in_band(v.y)) bits |= eDistDir::Front;
    if (!SameSign(v.x, dir.x) && in_band(v.y)) bits |= eDistDir::Back;
    if (v.y >= DIR_UP_HEIGHT && in_band(v.x)) bits |= eDistDir::Up;
    if (v.y <= DIR_DOWN_HEIGHT && in_band(v.x)) bits |= eDistDir::Down;
    return bits;
}

// Answers no without a manager or a fighter to ask. Most cases test the action and then, through
// passes, its follow-ups; the steps and the air combo decided by the way point manager return
// their answer directly, without looking at the follow-ups.
bool AppCpuParamList::CheckEnableAction(const AppCpuParam& param, bool chk_connect) const {
    const auto cpu = AppBattleManager::GetCpuManager();
    const auto& chara = m_NowCharaParam.chara;
    if (!cpu || !chara) return false;
    const auto passes = [&] { return !chk_connect || CheckEnableChain(param.next_action); };
    const auto way = AppBattleManager::GetWayPointManager();
    const AppCpu::stCharaParam& me = m_NowCharaParam;
    switch (param.action) {
        case eThinkState::Combo:
        case eThinkState::ComboQuick: {
            if (me.Check(eCharaFlag::Landing)) return passes();
            if (me.pos.y < cpu->GetOutGroundButtom() + AIR_COMBO_MIN_HEIGHT) return false;
            const int jump_max = chara->CalculateAirJumpMax();
            if ((jump_max == 0 || me.air_jump_num <= jump_max) && way) {
                return way->IsFallToLandingObject(-1, me.pos, m_MySide);
            }
            // Outside the ground a combo needs the fighter to face back toward x 0: at x 12,
            // facing right is refused and facing left goes on to the follow-ups.
            if (me.Check(eCharaFlag::OutGround)) return SameSign(me.pos.x, me.front.x) ? false : passes();
            const Vector3 ahead = me.pos + me.front.Normalized() * AIR_COMBO_LOOK_AHEAD;
            return cpu->CheckOutGroundTerminal(ahead, m_MySide) ? false : passes();
        }
        case eThinkState::Smash:
        case eThinkState::SmashQuick:
        case eThinkState::ChargeApprach:
        case eThinkState::ChargeCombo: return chara->IsOpenAttackHard() && passes();
        case eThinkState::Special: return chara->IsRequestSpecialAttackOk() && chara->IsOpenAttackSp() && passes();
        case eThinkState::Change: return cpu->IsActiveCharaChangeObject() && passes();
        case eThinkState::OneJump: return me.air_jump_num < chara->CalculateAirJumpMax() && passes();
        case eThinkState::FrontStep:
        case eThinkState::BackStep: {
            const AppCpu::AppCpuMoveInfo* move = cpu->GetCpuMoveInfo(m_MySide);
            if (!chara->IsOpenStep() || !way || !move) return false;
            if (me.Check(eCharaFlag::Landing)) {
                return !way->IsWayObjectNearBothEnd(me.obj_idx, me.pos, move->GetStepDist() * STEP_END_MARGIN_RATE);
            }
            if (me.air_step_num >= chara->CalculateAirStepMax()) return false;
            // The sign is the direction of travel, not of facing: a back step while facing right
            // gives -1. Outside the ground, only travel back toward x 0 is allowed.
            const float facing = me.front.x >= 0 ? 1.0f : -1.0f;
            const float sign = param.action == eThinkState::FrontStep ? facing : -facing;
            if (me.Check(eCharaFlag::OutGround)) return me.pos.x >= 0 ? sign < 0 : sign >= 0;
            // Both rates stretch the estimate: a step distance of 5 to the right with a fall of 1
            // puts the point 5 * 1.4 * 1.2 = 8.4 to the side and 1.2 below.
            const Vector3 landing =
                me.pos + Vector3{move->GetStepAirDist() * AIR_STEP_REACH_RATE * sign, -move->GetStepAirFall(), 0} *
                             AIR_STEP_LANDING_RATE;
            if (cpu->CheckOutGroundTerminal(landing, m_MySide)) {
                return way->CheckWayObjectCrossLine(me.pos, landing, false, nullptr);
            }
            return way->IsFallToLandingObject(-1, landing, m_MySide);
        }
        default: return passes();
    }
}

// Walks the chain in a loop and calls CheckEnableAction with false, so that no row starts a chain
// walk of its own. An id without a row ends the chain as passed.
bool AppCpuParamList::CheckEnableChain(int32_t next_action) const {
    if (!m_DataList) return true;
    std::set<const AppCpuParam*> visited;
    for (const AppCpuParam* row = m_DataList->GetNextId(next_action); row;
         row = m_DataList->GetNextId(row->next_action)) {
        // Rows are told apart by address. A chain of ids 5, 7, 5 checks each row once and stops
        // here; without the set it could loop forever.
        if (!visited.insert(row).second) return true;
        if (!CheckEnableAction(*row, false)) return false;
    }
    return true;
}

// The state decides first, and the flags count only when it has no match. Among the flags, Attack
// outranks Sumash and Sumash outranks Special.
eThinkState AppCpuParamList::PlayerStateToThinkType(const AppCpu::stCharaParam& param) {
    switch (param.cur_state) {
        case r0::idle: return eThinkState::Idle;
        case r0::step: return eThinkState::FrontStep;
        case r0::stepback: return eThinkState::BackStep;
        case r0::jump: return eThinkState::OneJump;
        default: break;
    }
    if (param.Check(eCharaFlag::Attack)) return eThinkState::Combo;
    if (param.Check(eCharaFlag::Sumash)) return eThinkState::Smash;
    if (param.Check(eCharaFlag::Special)) return eThinkState::Special;
    return eThinkState::None;
}
