/*
 * Answers, for each way a battle can end, whether that end has come. Initialize stamps the type by
 * which the judge manager finds a judge, and IsJudge asks the battle anew each time, keeping no
 * state.
 */
#include "battle/core/AppBattleJudgeBase.h"

#include "battle/core/AppBattleTime.h"

void AppBattleJudgeTime::Initialize() {
    m_Type = eJudgeType::Time;
}

bool AppBattleJudgeTime::IsJudge() const {
    const auto battle = GetBattle();
    const AppBattleTime* clock = battle ? battle->GetTimeManager() : nullptr;
    return clock && clock->IsEnd();
}

void AppBattleJudgeStock::Initialize() {
    m_Type = eJudgeType::Stock;
}

bool AppBattleJudgeStock::IsJudge() const {
    const auto battle = GetBattle();
    // A count of 0 fires too, as when the last two fighters lose together.
    return battle && battle->GetLiveTeamCount() < 2;
}

void AppBattleJudgeOwnStockLost::Initialize() {
    m_Type = eJudgeType::OwnStockLost;
    // The other judges stay at Middle, so this one decides when it fires together with the stock
    // judge.
    m_Priority = eJudgeProprity::High;
}

bool AppBattleJudgeOwnStockLost::IsJudge() const {
    const auto battle = GetBattle();
    return battle && battle->IsControlPlayerLost();
}

void AppBattleJudgeGiveUp::Initialize() {
    m_Type = eJudgeType::GiveUp;
}

bool AppBattleJudgeGiveUp::IsJudge() const {
    const auto battle = GetBattle();
    return battle && battle->IsSelectGiveUp();
}

void AppBattleJudgeTutorialComplete::Initialize() {
    m_Type = eJudgeType::TutorialComplete;
}

bool AppBattleJudgeTutorialComplete::IsJudge() const {
    const auto battle = GetBattle();
    return battle && battle->IsTutorialCompleted();
}
