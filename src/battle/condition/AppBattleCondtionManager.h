#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/Array.h"
#include "battle/condition/AppBattleConditionBase.h"
#include "battle/condition/AppBattleConditionTeamView.h"
#include "framework/vqBase.h"

/// The conditions on one fighter. It runs their clocks while the fighter is on the stage, drops those that have run
/// out, and answers the fighter's questions over all of them at once: bonuses that add up as sums, rates as products.
/// Two conditions of one kind stack.
class AppBattleCondtionManager : public vqBase {
public:
    using eId = AppBattleConditionParam::eId;
    using ConditionPtr = std::shared_ptr<AppBattleConditionBase>;

    /// No condition has this unique id.
    static constexpr int NONE_UID = 0;

    /// The manager learns from `teams` who is on the stage and heals through it.
    explicit AppBattleCondtionManager(std::weak_ptr<AppBattleConditionTeamView> teams = {})
        : m_teams(std::move(teams)) {}

    /// For the fighter `member` of `team`, with no conditions yet.
    void Initialize(int team, int member);

    /// A new condition of kind `id` that lasts `time_rate` times as long as the kind says. Its unique id, or -1
    /// before `Initialize` and after `Dispose`.
    int Add(int id, float time_rate);
    int Add(eId id, float time_rate) { return Add(static_cast<int>(id), time_rate); }

    /// The same, but it ends at `endtime` of the server's clock (ticks of 100 ns), or when that is 0, its own duration
    /// after the server's present time. Every client that adds it with the same end ends it at the same moment.
    int Add_ServerTime(int id, float time_rate, int64_t endtime);

    /// One made elsewhere. Null is ignored.
    void Add(const ConditionPtr& cond);

    /// Runs the clocks one step, and drops the conditions that have ended. Nothing while the fighter is off the stage.
    void Execution();

    /// Nothing when no condition has `uid`.
    void Delete(int uid);
    void AllDelete();
    void Dispose() override;

    bool Check(int id) const;
    bool Check(eId id) const { return Check(static_cast<int>(id)); }
    int Count() const { return m_Condition ? static_cast<int>(m_Condition->size()) : 0; }
    int Count(int id) const;
    int Count(eId id) const { return Count(static_cast<int>(id)); }
    ConditionPtr GetConditionOne(int uid) const;
    /// Those of kind `id` in the order they came, or null when there is none.
    Array<ConditionPtr> Get(int id) const;
    Array<ConditionPtr> Get(eId id) const { return Get(static_cast<int>(id)); }

    bool Check_Gimmcik(AppStage::eGimmickType gmk) const;
    bool Check_ActionOpen(AppDataConst::eAbleEnableFlg open) const;

    // Over every condition; with none each answers the value that changes nothing.
    float Calculate_BlowAdd() const { return Sum(&AppBattleConditionBase::GetBlowAdd); }
    float Calculate_AtkAdd() const { return Sum(&AppBattleConditionBase::GetAtkAdd); }
    float Calculate_AtkRate() const { return Product(&AppBattleConditionBase::GetAtkRate); }
    float Calculate_DefAdd() const { return Sum(&AppBattleConditionBase::GetDefAdd); }
    float Calculate_DefRate() const { return Product(&AppBattleConditionBase::GetDefRate); }
    float Calculate_AirAttack() const { return Sum(&AppBattleConditionBase::GetAirAtk); }
    float Calculate_GroundAttack() const { return Sum(&AppBattleConditionBase::GetGroundAtk); }
    float Calculate_HardAttack() const { return Sum(&AppBattleConditionBase::GetHardAtk); }
    float Calculate_SpecialAttack() const { return Sum(&AppBattleConditionBase::GetSpecialAtk); }
    float Calculate_SpecialTime() const { return Sum(&AppBattleConditionBase::GetSpecialTimeDec); }
    float Calculate_MoveSpeed() const { return Sum(&AppBattleConditionBase::GetMoveSpeed); }
    int Calculate_JumpCount() const { return Sum(&AppBattleConditionBase::GetJumpCount); }
    int Calculate_StepCount() const { return Sum(&AppBattleConditionBase::GetStepCount); }
    float Calculate_JumpHeight() const { return Sum(&AppBattleConditionBase::GetJumpHeight); }
    float Calculate_MaxHp() const { return Sum(&AppBattleConditionBase::GetMaxHp); }
    int Calculate_ComboCount() const { return Sum(&AppBattleConditionBase::GetComboCount); }
    float Calculate_StepLength() const { return Sum(&AppBattleConditionBase::GetStepLength); }

private:
    /// The condition of the right class for kind `id`, initialised and numbered, but not in the list yet.
    ConditionPtr Create(int id, float time_rate);
    static int NextUniqueId();

    template <class T>
    T Sum(T (AppBattleConditionBase::*field)() const) const {
        T sum = 0;
        if (m_Condition) {
            for (const ConditionPtr& cond : *m_Condition) sum += ((*cond).*field)();
        }
        return sum;
    }
    float Product(float (AppBattleConditionBase::*field)() const) const;

    std::weak_ptr<AppBattleConditionTeamView> m_teams;
    std::optional<std::vector<ConditionPtr>> m_Condition;
    int m_TeamId = 0;
    int m_MemberId = 0;

    /// Shared by every fighter and never reset, so that an id names one condition for the whole run.
    static inline int s_UniqueIds = NONE_UID + 1;
};
