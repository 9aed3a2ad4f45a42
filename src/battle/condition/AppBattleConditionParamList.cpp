/*
 * Keeps one battle's condition kinds in a shared list. Initialize fills it with the built-in
 * kinds, and Get searches it by id, adding a master table row when an id is first asked for.
 * Terminate drops the list, so Get is valid only between the two calls. Built-in kinds stand
 * first, which gives them precedence and keeps `None` at the front as the fallback.
 */
#include "battle/condition/AppBattleConditionParamList.h"

#include <algorithm>
#include <stdexcept>

#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"

namespace {

using eId = AppBattleConditionParam::eId;
using Fill = void (*)(AppBattleConditionParam&);

// Every built-in kind adds 1 to knock-back; all but `Ski_Gimmcik_Test` are over as soon as their clock steps.
//
// Their defence rate is the neutral 1 except for the finishing poses, which make the fighter hard to hurt while it
// strikes them. (A kind about attack, jumps or HP must not zero its fighter's defence, or turn it negative so that
// the sign flips with every condition that stacks on it.)
AppBattleConditionParam Kind(eId id, float time, Fill fill = [](AppBattleConditionParam&) {}) {
    AppBattleConditionParam param(id, time);
    param.BlowAdd = 1;
    // Runs after the defaults, so a kind's own function can overwrite any of them, the knock-back
    // included.
    fill(param);
    return param;
}

void SetSkillAttacks(AppBattleConditionParam& param, float add) {
    param.AirAtk = param.GrdAtk = param.HardAtk = param.SpAtk = add;
}

// Sets each bit from 0 up to the value of `Fall`. If that value were 3, this would give (1 << 4) -
// 1 = 15, binary 1111. A gimmick type numbered above `Fall` would not be covered.
constexpr int ALL_GIMMICKS = (1 << (static_cast<int>(AppStage::eGimmickType::Fall) + 1)) - 1;

// Translates the table's column names into the record's fields. The duration is taken as it
// stands, so a negative one in the table also means no end by the clock.
AppBattleConditionParam FromMaster(const AppDbTable::CondEffRecord& row) {
    AppBattleConditionParam param(row.id, row.cond_eff_time);
    param.AtkAdd = row.atk_add;
    param.AtkRate = row.atk_rate;
    param.DefAdd = row.def_add;
    param.DefRate = row.def_rate;
    param.BlowAdd = row.atkh_add;
    param.AirAtk = row.atk_air_add;
    param.GrdAtk = row.atk_ground_add;
    param.HardAtk = row.atk_charge_add;
    param.SpAtk = row.atksp_add;
    param.SpTimeDec = row.sp_time_dec;
    param.SpTimeMax = row.sp_time_sec;
    param.MoveSpd = row.move_spd_add;
    param.JumpCnt = row.air_jump_add;
    param.JumpHeight = row.jump_init_add;
    param.MaxHp = row.hp_max_add;
    param.RecoveryHp = row.recovery_hp;
    param.ComboCount = row.atk_num_add;
    param.StepLength = row.dash_add;
    param.Gimmick = row.gimmick_ignore_val;
    param.ActionOpen = row.abl_enable_flg;
    // No column is read for this one, and Copy would not carry it into a condition anyway.
    param.StepCnt = 0;
    return param;
}

} // namespace

// `_Max` must be raised with each new kind: a surplus entry does not compile, while a missing one
// leaves a default record with id 0 at the end. `None` has to stay first because Get falls back to
// the front of the list.
const std::array<AppBattleConditionParam, static_cast<int>(eId::_Max)> AppBattleConditionParamList::PARAM_LIST = {
    Kind(eId::None, 0),
    Kind(eId::BlowUp_Lv1, 2),
    Kind(eId::Skl_Attack_Up, 0, [](AppBattleConditionParam& p) { p.AtkAdd = 10; }),
    Kind(eId::Skl_Defense_Up, 0, [](AppBattleConditionParam& p) { p.DefAdd = 0.2f; }),
    Kind(eId::Skl_AirAttack_Up, 0, [](AppBattleConditionParam& p) { p.AirAtk = 10; }),
    Kind(eId::Skl_GroundAttack_Up, 0, [](AppBattleConditionParam& p) { p.GrdAtk = p.HardAtk = 10; }),
    Kind(eId::Skl_SpecialAttack_Up, 0, [](AppBattleConditionParam& p) { p.SpAtk = 10; }),
    Kind(eId::Skl_SpecialTime_Dec, 0, [](AppBattleConditionParam& p) { p.SpTimeDec = 2; }),
    Kind(eId::Skl_MoveSpeed_Up, 0, [](AppBattleConditionParam& p) { p.MoveSpd = 0.1f; }),
    Kind(eId::Skl_JumpCount_Up, 0, [](AppBattleConditionParam& p) { p.JumpCnt = 1; }),
    Kind(eId::Skl_JumpHeight_Up, 0, [](AppBattleConditionParam& p) { p.JumpHeight = 0.1f; }),
    Kind(eId::Skl_MaxHp_Up, 0, [](AppBattleConditionParam& p) { p.MaxHp = 50; }),
    Kind(eId::Skl_KimePause, 0,
         [](AppBattleConditionParam& p) {
             p.DefRate = 30;
             SetSkillAttacks(p, 10);
         }),
    Kind(eId::Skl_KimePause_QOR00, 0,
         [](AppBattleConditionParam& p) {
             p.DefRate = 30;
             p.DefAdd = 3;
             SetSkillAttacks(p, 50);
         }),
    Kind(eId::Ski_Gimmcik_Test, -1, [](AppBattleConditionParam& p) { p.Gimmick = ALL_GIMMICKS; }),
};

void AppBattleConditionParamList::Initialize() {
    m_List.emplace();
    // Room for the 15 built-in kinds and as many rows again: 2 * 15 = 30, so the minimum of 32
    // applies. The list may still grow past that, since callers share the records and do not point
    // into the vector.
    m_List->reserve(std::max<size_t>(2 * PARAM_LIST.size(), 32));
    for (const AppBattleConditionParam& kind : PARAM_LIST)
        m_List->push_back(std::make_shared<const AppBattleConditionParam>(kind));
}

void AppBattleConditionParamList::Terminate() {
    // Records that a caller still holds live on through their shared pointers; only the list's own
    // hold on them ends.
    m_List.reset();
}

std::shared_ptr<const AppBattleConditionParam> AppBattleConditionParamList::Get(int id) {
    if (!m_List) throw std::logic_error("battle condition kinds asked for outside a battle");

    // The search runs from the front, so a master row is never read for an id that a built-in kind
    // already uses.
    const auto known = std::ranges::find(*m_List, id, &AppBattleConditionParam::id);
    if (known != m_List->end()) return *known;

    const auto row = AppLocalDbUtil::QueryData<AppDbTable::AppMasterCondEffData>(id);
    // The fallback is not stored under the unknown id, so asking for that id again queries the
    // table again.
    if (!row) return m_List->front();
    // Stored before it is returned, so the next request for this id shares the same record without
    // a query.
    return m_List->emplace_back(std::make_shared<const AppBattleConditionParam>(FromMaster(*row)));
}
