#pragma once

#include "framework/vqBase.h"

/// The kinds a skill is made of; `AppSkill` and its parameters both name them.
struct AppSkillKinds {
    /// When a skill starts. The `Count_` kinds start only when forced.
    enum class eSkillCondition {
        None,
        Eternally,
        Eternally_Stage,
        TagTeam,
        Stock,
        Time_Start,
        Time_Remainder,
        Work,
        Gimmick,
        Count_Jump,
        Count_Appeal,
        Count_Attack,
        Count_Smash,
        Count_Special
    };
    /// What it gives. Only `Condition` does anything in battle; gold and experience are paid after it.
    enum class eSkillType { None, Condition, Gold, Experience };
    enum class eSkillState { Wait, Active, Finish };

    static constexpr int NONE_SKILL_ID = 0;
};

/// What a skill watches and what it gives, as the master table says.
class AppSkillParam {
public:
    AppSkillParam() = default;
    explicit AppSkillParam(int id) : skill_id(id) {}

    void Clear() { *this = AppSkillParam(); }
    void Copy(const AppSkillParam& other) { *this = other; }

    int skill_id = AppSkillKinds::NONE_SKILL_ID;
    AppSkillKinds::eSkillCondition condition = AppSkillKinds::eSkillCondition::None;
    int cond_prmi_1 = 0;
    int cond_prmi_2 = 0;
    float cond_prmf_1 = 0;
    float cond_prmf_2 = 0;
    AppSkillKinds::eSkillType skill_type = AppSkillKinds::eSkillType::None;
    int skill_prmi_1 = 0;
    int skill_prmi_2 = 0;
    float skill_prmf_1 = 0;
    float skill_prmf_2 = 0;
};

/// The skill of a support card in battle. It watches one condition of the battle and, while the condition holds,
/// gives its fighter a battle condition: a status bonus that lasts, or a timed condition. Most skills stay on once
/// they start; only one that belongs to the battle's opening seconds ends by itself.
class AppSkill : public vqBase, public AppSkillKinds {
public:
    /// The master row of `skl_id`; a skill without one never starts.
    void Initialize(int skl_id, int team_id, int mem_id, int work_id);
    /// Tests the condition at once, so a skill that always holds is on from the first frame.
    void Initialize(const AppSkillParam& param, int team_id, int mem_id, int work_id);

    /// Once a frame.
    void Execution();

    /// Each answers whether the skill changed state.
    bool CheckAndActiveSkill(bool force);
    bool CheckAndFinishSkill(bool force);

    bool IsWait() const { return m_State == eSkillState::Wait; }
    bool IsActive() const { return m_State == eSkillState::Active; }
    bool IsFinish() const { return m_State == eSkillState::Finish; }
    const AppSkillParam& GetSkillParam() const { return m_Param; }

private:
    bool CheckActive() const;
    bool CheckFinish() const;
    void ActiveSkill();
    void FinishSkill();

    AppSkillParam m_Param;
    eSkillState m_State = eSkillState::Wait;
    int m_TeamId = 0;
    int m_MemberId = 0;
    int m_WorksId = 0;
    bool m_IsAddCharaParam = false;
    /// The timed condition the skill added, or the condition manager's `NONE_UID`.
    int m_ActiveCondtionId = 0;
};
