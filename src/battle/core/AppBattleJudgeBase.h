#pragma once

#include <memory>

#include "framework/vqBase.h"

class AppBattleSetting;
class AppBattleTime;

/// What the judges see of the battle that runs. The battle manager answers.
class AppBattleJudgeView {
public:
    virtual ~AppBattleJudgeView() = default;

    virtual const AppBattleSetting& GetSetting() const = 0;

    /// Null before the battle has a clock.
    virtual const AppBattleTime* GetTimeManager() const = 0;

    /// Teams that take part and whose active fighter has not lost.
    virtual int GetLiveTeamCount() const = 0;

    virtual bool HasTeamManager() const = 0;
    virtual int GetControlTeamIndex() const = 0;

    /// By team slot, 0 to 3; 0 for an unused slot.
    virtual int GetTeamStock(int team) const = 0;

    /// Whether the fighter of the team that this client controls has lost; false while there is none.
    virtual bool IsControlPlayerLost() const = 0;

    /// The player chose to give up in the battle menu.
    virtual bool IsSelectGiveUp() const = 0;

    /// The battle's tutorial has reached its end; false in a battle without one.
    virtual bool IsTutorialCompleted() const = 0;
};

/// One way for a battle to end. A judge that is disabled may fire, but decides nothing.
class AppBattleJudgeBase : public vqBase {
public:
    enum class eJudgeType { None, Time, Stock, OwnStockLost, GiveUp, TutorialComplete };
    enum class eJudgeProprity { VeryLow, Low, Middle, High, VeryHigh, Default = Middle };

    /// The judge looks at the battle through `battle`, and sees nothing once it is gone.
    explicit AppBattleJudgeBase(std::weak_ptr<const AppBattleJudgeView> battle) : m_battle(std::move(battle)) {}

    /// Sets the type, and the priority where it differs.
    virtual void Initialize() {}

    /// Whether its end has come.
    virtual bool IsJudge() const { return false; }

    /// Nobody is named the winner: the battle decides from the stocks.
    virtual int GetWinnerTeamId() const { return -1; }

    bool IsEnable() const { return m_Enable; }
    void Enable() { m_Enable = true; }
    void Disable() { m_Enable = false; }
    eJudgeType GetJudgeType() const { return m_Type; }
    eJudgeProprity GetJudgePriority() const { return m_Priority; }

protected:
    /// Null once the battle is gone.
    std::shared_ptr<const AppBattleJudgeView> GetBattle() const { return m_battle.lock(); }

    bool m_Enable = true;
    eJudgeType m_Type = eJudgeType::None;
    eJudgeProprity m_Priority = eJudgeProprity::Middle;

private:
    std::weak_ptr<const AppBattleJudgeView> m_battle;
};

/// The clock has reached its limit.
class AppBattleJudgeTime : public AppBattleJudgeBase {
public:
    using AppBattleJudgeBase::AppBattleJudgeBase;
    void Initialize() override;
    bool IsJudge() const override;
};

/// Fewer than two teams have a fighter left.
class AppBattleJudgeStock : public AppBattleJudgeBase {
public:
    using AppBattleJudgeBase::AppBattleJudgeBase;
    void Initialize() override;
    bool IsJudge() const override;
};

/// This client's own fighter has lost. It goes before the others.
class AppBattleJudgeOwnStockLost : public AppBattleJudgeBase {
public:
    using AppBattleJudgeBase::AppBattleJudgeBase;
    void Initialize() override;
    bool IsJudge() const override;
};

/// The player gave up.
class AppBattleJudgeGiveUp : public AppBattleJudgeBase {
public:
    using AppBattleJudgeBase::AppBattleJudgeBase;
    void Initialize() override;
    bool IsJudge() const override;
};

/// The battle's tutorial is done.
class AppBattleJudgeTutorialComplete : public AppBattleJudgeBase {
public:
    using AppBattleJudgeBase::AppBattleJudgeBase;
    void Initialize() override;
    bool IsJudge() const override;
};
