#pragma once

#include <memory>

#include "battle/fighter/support/AppSkill.h"
#include "framework/container/vqList.h"

/// One support card that a fighter carries: its attack and defence, and its skill when the card works for this
/// fighter. A computer team's cards always bring their skills.
class AppSupportCardBase : public vqBase {
public:
    AppSupportCardBase(int side, int member, int player_works)
        : m_SideId(side), m_MemberId(member), m_PlayerWorksId(player_works) {}

    void Initialize(int id, int works, float atk, float def, int skill_id);
    void Execution();
    /// Takes the card's attack and defence back off the fighter when they were added.
    void Dispose() override;

    int GetId() const { return m_Id; }
    float GetAttack() const { return m_Attack; }
    float GetDefense() const { return m_Defense; }
    int GetSkillId() const { return m_SkillId; }
    const std::shared_ptr<AppSkill>& GetSkill() const { return m_Skill; }

    /// Whoever adds the card's attack and defence to the fighter marks it, so that they are removed once.
    void SetAddCalcParam(bool added) { m_IsAddCalcParam = added; }
    bool IsAddCalcParam() const { return m_IsAddCalcParam; }

private:
    int m_SideId;
    int m_MemberId;
    int m_PlayerWorksId;
    int m_Id = -1;
    int m_WorksId = -1;
    float m_Attack = 0;
    float m_Defense = 0;
    int m_SkillId = AppSkill::NONE_SKILL_ID;
    std::shared_ptr<AppSkill> m_Skill;
    bool m_IsAddCalcParam = false;
};

/// The up to three support cards of one fighter, from its deck row.
class AppSupportCardList : public vqBase {
public:
    static constexpr int CARD_MAX = 3;

    /// Builds the cards of the deck row of (team, member); a missing row gives none.
    void Initialize(int team, int member, int works);
    /// Nothing once the list holds `CARD_MAX` cards.
    void Add(int id, int works, float atk, float def, int skill_id);
    /// Every card's skill, in list order.
    void Execution();
    void Dispose() override;

    float GetAttack() const;
    float GetDefense() const;
    const std::shared_ptr<vqList<std::shared_ptr<AppSupportCardBase>>>& GetSupportCardList() const {
        return m_CardList;
    }

private:
    int m_SideId = 0;
    int m_MemberId = 0;
    int m_PlayerWorksId = 0;
    std::shared_ptr<vqList<std::shared_ptr<AppSupportCardBase>>> m_CardList;
};
