/*
 * Collects the judges that suit a battle and turns the first firing into its result. Initialize
 * chooses them from the rule, the time limit, the tutorial state and the mode; Execution polls
 * them and stores the deciding type and the win flag. From then on Execution does nothing until
 * Initialize or ClearJudge makes the battle undecided. A decision can only lower the win flag, so
 * ResetWin is needed to raise it again.
 */
#include "battle/core/AppBattleJudgeManager.h"

#include <algorithm>

#include "app/AppApplicationManager.h"

using AppConst::eBattleMode;
using AppConst::eBattleType;
using eBattleRule = AppBattleSetting::eBattleRule;

namespace {

bool Fires(const AppBattleJudgeBase& judge) {
    return judge.IsEnable() && judge.IsJudge();
}

std::shared_ptr<AppBattleJudgeBase> MakeJudge(AppBattleJudgeBase::eJudgeType type,
                                              std::weak_ptr<const AppBattleJudgeView> battle) {
    using enum AppBattleJudgeBase::eJudgeType;
    switch (type) {
        case Time: return Make<AppBattleJudgeTime>(std::move(battle));
        case Stock: return Make<AppBattleJudgeStock>(std::move(battle));
        case OwnStockLost: return Make<AppBattleJudgeOwnStockLost>(std::move(battle));
        case GiveUp: return Make<AppBattleJudgeGiveUp>(std::move(battle));
        case TutorialComplete: return Make<AppBattleJudgeTutorialComplete>(std::move(battle));
        default: return nullptr;
    }
}

} // namespace

void AppBattleJudgeManager::Initialize(eBattleRule rule, bool is_time) {
    if (!m_JudgeList) m_JudgeList.emplace();
    // The order of adding settles ties between equal priorities: when time and stock fire in the
    // same frame, time decides.
    if (is_time) AddJudge(eJudgeType::Time);
    if (rule == eBattleRule::StockOnly || rule == eBattleRule::Stock_Score) AddJudge(eJudgeType::Stock);

    // An unfinished tutorial gets its own ending in place of the mode's judges, so neither giving
    // up nor losing the own fighter is added as an end.
    if (!AppApplicationManager::IsEndTutorial()) {
        AddJudge(eJudgeType::TutorialComplete);
    } else if (const auto battle = m_battle.lock()) {
        AddModeJudges(battle->GetSetting());
    }
    m_IsJudge = false;
    m_JudgedType = eJudgeType::None;
}

void AppBattleJudgeManager::AddModeJudges(const AppBattleSetting& setting) {
    if (setting.m_battle_type < eBattleType::Single || setting.m_battle_type > eBattleType::Event) return;
    switch (setting.m_battle_mode) {
        case eBattleMode::Training:
        case eBattleMode::ChanpionShip:
            // Alone against the computer, the battle is over once the player's own fighter is.
            if (setting.m_battle_type == eBattleType::Single) AddJudge(eJudgeType::OwnStockLost);
            AddJudge(eJudgeType::GiveUp);
            break;
        case eBattleMode::RankStadium:
        case eBattleMode::Convention: AddJudge(eJudgeType::GiveUp); break;
    }
}

std::shared_ptr<AppBattleJudgeBase> AppBattleJudgeManager::AddJudge(eJudgeType type) {
    if (!m_JudgeList || FindJudge(type)) return nullptr;
    std::shared_ptr<AppBattleJudgeBase> judge = MakeJudge(type, m_battle);
    if (!judge) return nullptr;
    // Must come before the judge is stored and looked up: until then its type is None, and the
    // duplicate check above would not recognise it.
    judge->Initialize();
    m_JudgeList->push_back(judge);
    return judge;
}

void AppBattleJudgeManager::Execution() {
    if (m_IsJudge) return;
    const std::shared_ptr<AppBattleJudgeBase> judged = GetJudged();
    if (!judged) return;
    m_JudgedType = judged->GetJudgeType();
    m_is_win = JudgeWin(m_JudgedType, m_is_win);
    m_IsJudge = true;
}

bool AppBattleJudgeManager::JudgeWin(eJudgeType type, bool is_win) const {
    const auto battle = m_battle.lock();
    switch (type) {
        case eJudgeType::Time: {
            // By stock under every rule: a draw is no win, so only a stock above every other slot's wins.
            if (!battle || !battle->HasTeamManager()) return is_win;
            const int own = battle->GetControlTeamIndex();
            for (int team = 0; team < AppBattleSetting::TEAM_MAX; ++team) {
                // With stocks of 2, 1, 2 and 0 and the own team in slot 0, slot 2 has as many, so
                // the battle is not won. Unused slots report 0, so an own stock of 0 does not win
                // either.
                if (team != own && battle->GetTeamStock(team) >= battle->GetTeamStock(own)) return false;
            }
            return is_win;
        }
        // Only an own stock of 0 makes this a loss; otherwise the flag passes through unchanged.
        case eJudgeType::Stock:
            return battle && battle->HasTeamManager() && battle->GetTeamStock(battle->GetControlTeamIndex()) == 0
                       ? false
                       : is_win;
        case eJudgeType::OwnStockLost:
        case eJudgeType::GiveUp: return false;
        // A completed tutorial ends up here and keeps the flag, which is won unless it was lowered
        // before.
        default: return is_win;
    }
}

bool AppBattleJudgeManager::CheckJudge() const {
    return m_JudgeList && std::ranges::any_of(*m_JudgeList, [](const auto& judge) { return Fires(*judge); });
}

std::shared_ptr<AppBattleJudgeBase> AppBattleJudgeManager::GetJudged() const {
    if (!m_JudgeList) return nullptr;
    std::shared_ptr<AppBattleJudgeBase> judged;
    for (const auto& judge : *m_JudgeList) {
        if (Fires(*judge) && (!judged || judge->GetJudgePriority() > judged->GetJudgePriority())) judged = judge;
    }
    return judged;
}

std::shared_ptr<AppBattleJudgeBase> AppBattleJudgeManager::FindJudge(eJudgeType type) const {
    if (!m_JudgeList) return nullptr;
    const auto found = std::ranges::find(*m_JudgeList, type, &AppBattleJudgeBase::GetJudgeType);
    return found == m_JudgeList->end() ? nullptr : *found;
}

void AppBattleJudgeManager::EnableJudge(eJudgeType type) {
    if (const auto judge = FindJudge(type)) judge->Enable();
}

void AppBattleJudgeManager::DisableJudge(eJudgeType type) {
    if (const auto judge = FindJudge(type)) judge->Disable();
}

void AppBattleJudgeManager::ClearJudge() {
    if (m_JudgeList) m_JudgeList->clear();
    m_IsJudge = false;
    m_JudgedType = eJudgeType::None;
}

void AppBattleJudgeManager::Dispose() {
    vqBase::Dispose();
    // Lookups return null and AddJudge adds nothing from here on, until Initialize makes a new
    // list.
    m_JudgeList.reset();
}
