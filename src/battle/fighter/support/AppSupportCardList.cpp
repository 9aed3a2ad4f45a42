/*
 * Turns a fighter's deck row into support cards and runs their skills. The list reads the deck,
 * looks up master and owned rows for the filled slots, and hands the values to Add, which builds
 * and initialises a card before storing it. Side, member and the fighter's works pass from the
 * list to the card, which uses them to decide on a skill and to address the fighter. Execution and
 * Dispose pass from the list down to the cards, while the attack and defence totals are summed
 * afresh on request.
 */
#include "battle/fighter/support/AppSupportCardList.h"

#include <array>
#include <cstdint>

#include "app/AppApplicationManager.h"
#include "base/Shared.h"
#include "battle/core/AppBattleDeckSetData.h"
#include "battle/core/AppBattleManager.h"
#include "menus/title/tutorial/AppTutorialUserDataManager.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/user/AppUserDataHelper.h"

namespace {

/// The player's own card row, or the tutorial's fixed one while the tutorial runs.
std::shared_ptr<AppDbTable::AppUserSupportCardData> OwnedCard(int64_t id) {
    if (AppApplicationManager::IsEndTutorial()) return AppUserDataHelper::GetUserSupportCardData(id);
    return AppTutorialUserDataManager::GetInstance().GetUserSupportCardData(id);
}

} // namespace

// AppSupportCardBase

void AppSupportCardBase::Initialize(int id, int works, float atk, float def, int skill_id) {
    m_Id = id;
    m_WorksId = works;
    m_Attack = atk;
    m_Defense = def;
    m_SkillId = skill_id;
    // The works decide only about the skill; attack and defence are kept either way. For a fighter
    // of works 3, a card of works 5 adds its numbers but gets no skill.
    const bool own_works = m_WorksId == m_PlayerWorksId && m_SkillId != AppSkill::NONE_SKILL_ID;
    // A computer side skips both tests, so its card gets a skill object even when the id is
    // NONE_SKILL_ID.
    if (own_works || AppBattleManager::IsCpu(m_SideId)) {
        m_Skill = Make<AppSkill>();
        m_Skill->Initialize(m_SkillId, m_SideId, m_MemberId, m_WorksId);
    } else {
        m_Skill = nullptr;
    }
}

void AppSupportCardBase::Execution() {
    if (m_Skill) m_Skill->Execution();
}

void AppSupportCardBase::Dispose() {
    if (m_IsAddCalcParam) {
        AppBattleManager::DelSupportCard_CalcParam(m_SideId, m_MemberId, SharedFrom(this));
        // Cleared so that a second Dispose does not take the same card off the fighter again.
        m_IsAddCalcParam = false;
    }
    vqBase::Dispose();
}

// AppSupportCardList

void AppSupportCardList::Initialize(int team, int member, int works) {
    m_SideId = team;
    m_MemberId = member;
    m_PlayerWorksId = works;
    // Made before the early returns, so a fighter without a usable deck has an empty list rather
    // than a null one, and Add still works.
    m_CardList = std::make_shared<vqList<std::shared_ptr<AppSupportCardBase>>>(CARD_MAX);

    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    if (!setting || team < 0 || team >= setting->m_TeamSetting.Length()) return;
    const auto& decks = setting->m_TeamSetting[team].deck_set_list;
    if (member < 0 || member >= decks.Length() || !decks[member]) return;
    const AppBattleDeckSetData& deck = *decks[member];

    const std::array<std::pair<int, int64_t>, CARD_MAX> slots = {{
        {deck.m_support_card_id1, deck.m_user_support_card_id1},
        {deck.m_support_card_id2, deck.m_user_support_card_id2},
        {deck.m_support_card_id3, deck.m_user_support_card_id3},
    }};
    // Each slot keeps its master and owned rows together, so an empty slot shifts nothing.
    for (const auto& [master_id, owned_id] : slots) {
        // Slots 12, 0, 7 give two cards at list positions 0 and 1, so a position in the list is
        // not a slot number.
        if (master_id == 0) continue;
        const auto master = AppLocalDbUtil::QueryData<AppDbTable::AppMasterSupportCardData>(master_id);
        if (!master) continue;
        const auto owned = OwnedCard(owned_id);
        // A card without an owned row still joins the list with 0 attack and defence, because its
        // id, works and skill come from the master row.
        const float attack = owned ? static_cast<float>(owned->m_btl_attack) : 0;
        const float defence = owned ? static_cast<float>(owned->m_btl_defence) : 0;
        Add(master->id, master->works_id, attack, defence, master->skill_id);
    }
}

void AppSupportCardList::Add(int id, int works, float atk, float def, int skill_id) {
    if (!m_CardList || m_CardList->GetCount() >= CARD_MAX) return;
    auto card = Make<AppSupportCardBase>(m_SideId, m_MemberId, m_PlayerWorksId);
    card->Initialize(id, works, atk, def, skill_id);
    m_CardList->Add(std::move(card));
}

void AppSupportCardList::Execution() {
    if (!m_CardList) return;
    for (int i = 0; i < m_CardList->GetCount(); ++i) {
        if ((*m_CardList)[i]) (*m_CardList)[i]->Execution();
    }
}

void AppSupportCardList::Dispose() {
    if (m_CardList) {
        for (int i = 0; i < m_CardList->GetCount(); ++i) {
            // Goes before Clear, since dropping the pointers alone would not run the removal in
            // the card's Dispose.
            if ((*m_CardList)[i]) (*m_CardList)[i]->Dispose();
        }
        m_CardList->Clear();
    }
    vqBase::Dispose();
}

float AppSupportCardList::GetAttack() const {
    // The sum ignores whether a card's works match the fighter's.
    float sum = 0;
    if (m_CardList) {
        for (int i = 0; i < m_CardList->GetCount(); ++i) sum += (*m_CardList)[i]->GetAttack();
    }
    return sum;
}

float AppSupportCardList::GetDefense() const {
    float sum = 0;
    if (m_CardList) {
        for (int i = 0; i < m_CardList->GetCount(); ++i) sum += (*m_CardList)[i]->GetDefense();
    }
    return sum;
}
