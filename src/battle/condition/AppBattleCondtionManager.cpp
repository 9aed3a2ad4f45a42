/*
 * Holds the conditions on one team member and answers questions about them as a group. Initialize
 * opens the list and Dispose closes it; without a list, adding fails and queries give their
 * neutral answer. Add creates and starts a condition, Execution steps them and removes those that
 * have ended, and Delete removes one by its unique id. Kind ids may repeat in the list, so
 * conditions of one kind stack.
 */
#include "battle/condition/AppBattleCondtionManager.h"

#include <algorithm>
#include <limits>

#include "battle/condition/AppBattleConditionParamList.h"
#include "battle/condition/AppBattleConditionRecoveryHp.h"
#include "net/realtime/AppNetContainer.h"

namespace {

// Only reserved space, not a limit: the list grows when more conditions are added.
constexpr size_t INITIAL_ROOM = 16;

} // namespace

void AppBattleCondtionManager::Initialize(int team, int member) {
    m_TeamId = team;
    m_MemberId = member;
    m_Condition.emplace();
    m_Condition->reserve(INITIAL_ROOM);
}

int AppBattleCondtionManager::NextUniqueId() {
    const int uid = s_UniqueIds;
    // After the largest id the count starts again at 1: an id is never NONE_UID, nor negative like a failed Add.
    s_UniqueIds = uid == std::numeric_limits<int>::max() ? NONE_UID + 1 : uid + 1;
    return uid;
}

AppBattleCondtionManager::ConditionPtr AppBattleCondtionManager::Create(int id, float time_rate) {
    // The reference stays valid after the returned pointer is gone, because the kind list keeps
    // the record until Terminate.
    const auto& kind = *AppBattleConditionParamList::Get(id);
    // A heal happens once, as the condition starts; one that lasts heals through the fighter's own values instead.
    const ConditionPtr cond = kind.RecoveryHp > 0 && kind.time <= 0 ? Make<AppBattleConditionRecoveryHp>(m_teams)
                                                                    : Make<AppBattleConditionBase>();
    // Starts the condition before it enters the list, so a one-time heal has already happened when
    // Add stores it.
    cond->Initialize(NextUniqueId(), id, m_TeamId, m_MemberId, time_rate);
    return cond;
}

int AppBattleCondtionManager::Add(int id, float time_rate) {
    if (!m_Condition) return -1;
    const ConditionPtr cond = Create(id, time_rate);
    m_Condition->push_back(cond);
    return cond->GetUniqueId();
}

int AppBattleCondtionManager::Add_ServerTime(int id, float time_rate, int64_t endtime) {
    if (!m_Condition) return -1;
    const ConditionPtr cond = Create(id, time_rate);
    // 0 asks for an end reckoned from now. The condition's end time already includes `time_rate`:
    // 10 seconds at a rate of 1.5 gives a moment 15 seconds ahead. Any other value is taken as the
    // end itself.
    if (endtime == 0) {
        const DateTime now = AppNetContainer::GetInstance().GetPresumedServerTime(true);
        endtime = (now + TimeSpan::FromSeconds(cond->GetEndTime())).Ticks();
    }
    // Has to follow Create, which makes the clock; without a clock the call would do nothing.
    cond->SetServerEndTime(endtime);
    m_Condition->push_back(cond);
    return cond->GetUniqueId();
}

void AppBattleCondtionManager::Add(const ConditionPtr& cond) {
    // The condition is stored as it is: its caller must have initialised it, and it keeps the
    // unique id it has.
    if (cond && m_Condition) m_Condition->push_back(cond);
}

void AppBattleCondtionManager::Execution() {
    const auto teams = m_teams.lock();
    // While the member is off the stage its conditions take no steps, so none of them is removed
    // here until it returns.
    if (!teams || !m_Condition || !teams->IsActiveCharacter(m_TeamId, m_MemberId)) return;

    // By index: a condition may end in its own step.
    for (size_t i = 0; i < m_Condition->size();) {
        // A copy of the pointer, so the condition outlives its own step and the erase below.
        const ConditionPtr cond = (*m_Condition)[i];
        cond->Execution();
        if (cond->IsEnd()) {
            cond->Dispose();
            // The next condition moves into this index, so `i` stays. In A, B, C with B ending at
            // 1, C moves to 1 and is stepped next.
            m_Condition->erase(m_Condition->begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void AppBattleCondtionManager::Delete(int uid) {
    if (!m_Condition) return;
    const auto found = std::ranges::find(*m_Condition, uid, &AppBattleConditionBase::GetUniqueId);
    if (found == m_Condition->end()) return;
    // Keeps the condition alive past the erase, which also invalidates `found`.
    const ConditionPtr cond = *found;
    m_Condition->erase(found);
    cond->Dispose();
}

void AppBattleCondtionManager::AllDelete() {
    if (!m_Condition) return;
    // Taken out first, so that nothing reaches a disposed condition through the list.
    const std::vector<ConditionPtr> conditions = std::exchange(*m_Condition, {});
    for (const ConditionPtr& cond : conditions) cond->Dispose();
}

void AppBattleCondtionManager::Dispose() {
    // Conditions are disposed while the list still exists; after the reset, Add returns -1 until
    // the next Initialize.
    AllDelete();
    m_Condition.reset();
}

bool AppBattleCondtionManager::Check(int id) const {
    return Count(id) > 0;
}

int AppBattleCondtionManager::Count(int id) const {
    if (!m_Condition) return 0;
    // Compares the id in the condition's own record, so one added under an unknown id counts as
    // `None`, id 0.
    return static_cast<int>(std::ranges::count(*m_Condition, id, &AppBattleConditionBase::GetId));
}

AppBattleCondtionManager::ConditionPtr AppBattleCondtionManager::GetConditionOne(int uid) const {
    if (!m_Condition) return nullptr;
    const auto found = std::ranges::find(*m_Condition, uid, &AppBattleConditionBase::GetUniqueId);
    return found == m_Condition->end() ? nullptr : *found;
}

Array<AppBattleCondtionManager::ConditionPtr> AppBattleCondtionManager::Get(int id) const {
    if (!m_Condition) return nullptr;
    std::vector<ConditionPtr> of_kind;
    std::ranges::copy_if(*m_Condition, std::back_inserter(of_kind),
                         [id](const ConditionPtr& cond) { return cond->GetId() == id; });
    // No match gives a null array, never an empty one, so callers test for null. Matches keep the
    // order in which they were added.
    return of_kind.empty() ? nullptr : Array<ConditionPtr>(of_kind);
}

bool AppBattleCondtionManager::Check_Gimmcik(AppStage::eGimmickType gmk) const {
    return m_Condition &&
           std::ranges::any_of(*m_Condition, [gmk](const ConditionPtr& c) { return c->CheckGimmcik(gmk); });
}

bool AppBattleCondtionManager::Check_ActionOpen(AppDataConst::eAbleEnableFlg open) const {
    return m_Condition &&
           std::ranges::any_of(*m_Condition, [open](const ConditionPtr& c) { return c->CheckActionOpen(open); });
}

// Meant for getters whose neutral value is 1, such as GetDefRate: rates of 1.5 and 2 give 3, and
// no conditions give 1. A getter that defaults to 0 would turn the whole product into 0.
float AppBattleCondtionManager::Product(float (AppBattleConditionBase::*field)() const) const {
    float product = 1;
    if (m_Condition) {
        for (const ConditionPtr& cond : *m_Condition) product *= ((*cond).*field)();
    }
    return product;
}
