/*
 * Shows one of two headings on activation, according to the battle's judges.
 */
#include "battle/result/AppResultOutcomeTitle.h"

#include "battle/core/AppBattleJudgeManager.h"
#include "battle/core/AppBattleManager.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(AppResultOutcomeTitle);

void AppResultOutcomeTitle::Describe(Fields<AppResultOutcomeTitle>& fields) {
    fields.Add("WIN", &AppResultOutcomeTitle::WIN);
    fields.Add("LOSE", &AppResultOutcomeTitle::LOSE);
}

void AppResultOutcomeTitle::OnActivate() {
    const auto judges = AppBattleManager::GetJudgeManager();
    // Without a judge manager the result reads as lost, so exactly one of the two headings is
    // switched on.
    const bool is_win = judges && judges->IsWin();
    if (WIN) WIN->SetActive(is_win);
    if (LOSE) LOSE->SetActive(!is_win);
}
