/*
 * Runs one skill as a three-state machine. Initialize copies the parameters, resets the state to
 * Wait and tests the start condition at once; Execution then repeats the test for the current
 * state on later calls. The state moves from Wait to Active to Finish and returns to Wait only
 * through Initialize. ActiveSkill and FinishSkill are a pair: the flag and condition id that the
 * first one stores tell the second what to take back from the fighter named by team and member.
 */
#include "battle/fighter/support/AppSkill.h"

#include "battle/condition/AppBattleCondtionManager.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/stage/AppBattleStageManager.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"

namespace {

/// The battle's clock while it has a time limit.
const AppBattleTime* TimedClock() {
    // A limit of 0 or less counts as no clock, and callers then answer false. Otherwise a limit of
    // 0 with a value of 10 would start a Time_Start skill, since 0 >= 0 - 10.
    const std::shared_ptr<AppBattleTime> time = AppBattleManager::GetTimeManager();
    return time && time->GetTimeMax() > 0 ? time.get() : nullptr;
}

} // namespace

void AppSkill::Initialize(int skl_id, int team_id, int mem_id, int work_id) {
    AppSkillParam param(skl_id);
    if (const auto row = AppLocalDbUtil::QueryData<AppDbTable::AppMasterSkillData>(skl_id)) {
        param.condition = static_cast<eSkillCondition>(row->skill_cond_type);
        // The value is kept twice because the conditions read it differently: stage, stock, works
        // and gimmick use the integer, which drops any fraction, and the time conditions use the
        // float.
        param.cond_prmi_1 = static_cast<int>(row->skill_cond_val);
        param.cond_prmf_1 = row->skill_cond_val;
        param.skill_type = static_cast<eSkillType>(row->eff_param_type);
        param.skill_prmi_1 = static_cast<int>(row->eff_param_val);
        param.skill_prmf_1 = row->eff_param_val;
    }
    Initialize(param, team_id, mem_id, work_id);
}

void AppSkill::Initialize(const AppSkillParam& param, int team_id, int mem_id, int work_id) {
    m_Param.Copy(param);
    m_TeamId = team_id;
    m_MemberId = mem_id;
    m_WorksId = work_id;
    m_State = eSkillState::Wait;
    m_IsAddCharaParam = false;
    m_ActiveCondtionId = AppBattleCondtionManager::NONE_UID;
    // Must come last: it acts only from Wait, and it may set the state, flag and condition id that
    // the lines above reset.
    CheckAndActiveSkill(false);
}

void AppSkill::Execution() {
    switch (m_State) {
        case eSkillState::Wait: CheckAndActiveSkill(false); break;
        case eSkillState::Active: CheckAndFinishSkill(false); break;
        case eSkillState::Finish: break;
    }
}

bool AppSkill::CheckAndActiveSkill(bool force) {
    // Force skips the condition but not the state, so a second forced call returns false and
    // cannot add the bonus twice.
    if (!IsWait() || !(force || CheckActive())) return false;
    ActiveSkill();
    return true;
}

bool AppSkill::CheckAndFinishSkill(bool force) {
    if (!IsActive() || !(force || CheckFinish())) return false;
    FinishSkill();
    return true;
}

bool AppSkill::CheckActive() const {
    switch (m_Param.condition) {
        case eSkillCondition::Eternally:
        case eSkillCondition::TagTeam: return true;
        case eSkillCondition::Eternally_Stage: {
            const auto stage = AppBattleManager::GetStageManager();
            return stage && stage->GetStageType() == m_Param.cond_prmi_1;
        }
        case eSkillCondition::Stock: {
            const auto teams = AppBattleManager::GetTeamManager();
            return teams && teams->GetTeamStock(m_TeamId) <= m_Param.cond_prmi_1;
        }
        case eSkillCondition::Time_Start: {
            const AppBattleTime* clock = TimedClock();
            // The clock counts down. With a limit of 180 and a value of 10 this holds from 180 to
            // 170.
            return clock && clock->GetTime() >= clock->GetTimeMax() - m_Param.cond_prmf_1;
        }
        case eSkillCondition::Time_Remainder: {
            const AppBattleTime* clock = TimedClock();
            return clock && clock->GetTime() <= m_Param.cond_prmf_1;
        }
        case eSkillCondition::Work:
            // The master row gives one value: the works whose cards the skill favours.
            return m_WorksId == m_Param.cond_prmi_1;
        case eSkillCondition::Gimmick: {
            const auto stage = AppBattleManager::GetStageManager();
            return stage && stage->CheckGimmick_Multi(m_Param.cond_prmi_1);
        }
        default: return false;
    }
}

bool AppSkill::CheckFinish() const {
    // The other kinds stay active even when their condition stops holding, unless the caller
    // forces the end.
    if (m_Param.condition != eSkillCondition::Time_Start) return false;
    const AppBattleTime* clock = TimedClock();
    // The exact opposite of the start test, so the two never hold together: with 180 and 10, 170
    // is still active and 169.9 ends it.
    return clock && clock->GetTime() < clock->GetTimeMax() - m_Param.cond_prmf_1;
}

void AppSkill::ActiveSkill() {
    // A skill of another type still becomes Active below, but changes nothing on the fighter.
    if (m_Param.skill_type == eSkillType::Condition) {
        switch (m_Param.condition) {
            case eSkillCondition::Eternally:
            case eSkillCondition::Eternally_Stage:
            case eSkillCondition::TagTeam:
            case eSkillCondition::Work:
            case eSkillCondition::Gimmick:
                AppBattleManager::AddCondition_CalcParam(m_TeamId, m_MemberId, m_Param.skill_prmi_1);
                m_IsAddCharaParam = true;
                break;
            case eSkillCondition::Stock:
            case eSkillCondition::Time_Start:
            case eSkillCondition::Time_Remainder:
                m_ActiveCondtionId = AppBattleManager::AddCondition(m_TeamId, m_MemberId, m_Param.skill_prmi_1, 1.0f);
                break;
            default: break;
        }
    }
    m_State = eSkillState::Active;
}

void AppSkill::FinishSkill() {
    if (m_Param.skill_type == eSkillType::Condition) {
        // The flag is set for conditions that CheckFinish never ends, so this branch is reached
        // through a forced finish.
        if (m_IsAddCharaParam) {
            AppBattleManager::DelCondition_CalcParam(m_TeamId, m_MemberId, m_Param.skill_prmi_1);
            m_IsAddCharaParam = false;
        }
        AppBattleManager::DelCondition(m_TeamId, m_MemberId, m_ActiveCondtionId);
        m_ActiveCondtionId = AppBattleCondtionManager::NONE_UID;
    }
    m_State = eSkillState::Finish;
}
