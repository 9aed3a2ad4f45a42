#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "battle/core/AppBattleJudgeBase.h"
#include "battle/core/AppBattleSetting.h"

/// Decides when a battle is over and whether this client won. The first frame in which an enabled judge fires decides
/// the battle once; the battle flow reads the decision.
class AppBattleJudgeManager : public vqBase {
public:
    using eJudgeType = AppBattleJudgeBase::eJudgeType;

    /// The judges watch `battle`. A new manager has no judges yet, and counts as won.
    explicit AppBattleJudgeManager(std::weak_ptr<const AppBattleJudgeView> battle) : m_battle(std::move(battle)) {}

    /// The judges of the rule, of the time limit if there is one, and of the battle's mode and type. A second call
    /// keeps the judges there are, enabled or not, and only makes the battle undecided again.
    void Initialize(AppBattleSetting::eBattleRule rule, bool is_time);

    /// Null without a list, for a type that is already there, and for None or an unknown type.
    std::shared_ptr<AppBattleJudgeBase> AddJudge(eJudgeType type);

    /// One frame.
    void Execution();

    /// Whether an enabled judge fires.
    bool CheckJudge() const;

    /// Of the enabled judges that fire, the one with the highest priority, and of those the first added.
    std::shared_ptr<AppBattleJudgeBase> GetJudged() const;

    std::shared_ptr<AppBattleJudgeBase> FindJudge(eJudgeType type) const;
    void EnableJudge(eJudgeType type);
    void DisableJudge(eJudgeType type);

    /// No judges and no decision. Whether the battle counts as won stays.
    void ClearJudge();

    void ResetWin() { m_is_win = true; }
    bool IsWin() const { return m_is_win; }
    bool IsJudge() const { return m_IsJudge; }
    eJudgeType GetJudgedType() const { return m_JudgedType; }

    void Dispose() override;

private:
    /// Those that the battle's mode and type ask for; none for a mode or type that is not known.
    void AddModeJudges(const AppBattleSetting& setting);

    /// Whether this client won, as the deciding judge sees it.
    bool JudgeWin(eJudgeType type, bool is_win) const;

    std::weak_ptr<const AppBattleJudgeView> m_battle;
    std::optional<std::vector<std::shared_ptr<AppBattleJudgeBase>>> m_JudgeList;
    bool m_IsJudge = false;
    eJudgeType m_JudgedType = eJudgeType::None;
    bool m_is_win = true;
};
