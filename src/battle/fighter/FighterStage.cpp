#include "battle/fighter/FighterStage.h"

#include "base/NotBuiltYet.h"
#include "battle/core/AppBattleManager.h"
#include "battle/stage/AppStageObject.h"

namespace FighterStage {

namespace {

/// Whether the battle has a stage; its manager's queries are still to come.
bool HasStage(std::string_view asked) {
    if (!AppBattleManager::GetStageManager()) return false;
    NotBuiltYet(asked);
    return false;
}

} // namespace

std::shared_ptr<AppStageObject> ObjectOf(const Ref<SceneObject>& obj) {
    if (!obj) return nullptr;
    HasStage("stage manager: the stage object of a collider");
    return nullptr;
}

int RingOutSide(Vector3 /*pos*/, float /*margin*/) {
    HasStage("stage manager: the ring-out rectangle");
    return 0;
}

bool TakeReturnPoint(int /*side*/, Vector3& /*start*/, Vector3& /*end*/) {
    return HasStage("stage manager: the return points");
}

void ReleaseReturnPoint(int /*side*/) {
    HasStage("stage manager: the return points");
}

void StartReturnObject(int /*side*/, const Ref<Transform>& /*parent*/) {
    HasStage("stage manager: the return carrier");
}

void BlinkReturnObject(int /*side*/) {
    HasStage("stage manager: the return carrier");
}

void EndReturnObject(int /*side*/) {
    HasStage("stage manager: the return carrier");
}

} // namespace FighterStage
