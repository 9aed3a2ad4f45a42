/*
 * Passes a fighter's questions and requests on to the stage manager of the running battle. The
 * manager is fetched anew on each call and not kept, and each function picks its own answer for
 * when there is none, so callers need no check of their own.
 */
#include "battle/fighter/FighterStage.h"

#include "battle/core/AppBattleManager.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/stage/AppStageObject.h"

namespace FighterStage {

std::shared_ptr<AppStageObject> ObjectOf(const Ref<SceneObject>& obj) {
    // A null obj gives null as well, without asking the stage.
    const auto stage = AppBattleManager::GetStageManager();
    return stage && obj ? stage->GetStageObject(obj) : nullptr;
}

int RingOutSide(Vector3 pos, float margin) {
    const auto stage = AppBattleManager::GetStageManager();
    return stage ? static_cast<int>(stage->CheckRingOut(pos, margin)) : 0;
}

bool TakeReturnPoint(int side, Vector3& start, Vector3& end) {
    // Without a stage, start and end stay as the caller passed them.
    const auto stage = AppBattleManager::GetStageManager();
    return stage && stage->GetReturnPoint(side, start, end);
}

bool IsOverStandingFloor(Vector3 pos) {
    const auto stage = AppBattleManager::GetStageManager();
    // A missing stage counts as floor here, while StandingFloorTopBelow reports none in the same
    // situation; the two answers differ on purpose of use, so do not derive one from the other.
    return !stage || stage->IsOverStandingFloor(pos);
}

std::optional<float> StandingFloorTopBelow(Vector3 pos) {
    const auto stage = AppBattleManager::GetStageManager();
    return stage ? stage->StandingFloorTopBelow(pos) : std::nullopt;
}

void ReleaseReturnPoint(int side) {
    if (const auto stage = AppBattleManager::GetStageManager()) stage->ReleaseReturnPoint(side);
}

void StartReturnObject(int side, const Ref<Transform>& parent) {
    if (const auto stage = AppBattleManager::GetStageManager()) stage->StartRetrunObject(side, parent);
}

void BlinkReturnObject(int side) {
    if (const auto stage = AppBattleManager::GetStageManager()) stage->BlinkReturnObject(side);
}

void EndReturnObject(int side) {
    if (const auto stage = AppBattleManager::GetStageManager()) stage->EndReturnObject(side);
}

} // namespace FighterStage
