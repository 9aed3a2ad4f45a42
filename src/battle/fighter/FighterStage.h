#pragma once

#include <memory>
#include <optional>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

class AppStageObject;
class SceneObject;
class Transform;

/// What a fighter asks of the battle's stage: the stage object under it, the side through which it left the ring,
/// and the return path with its carrier. Each answers nothing, or does nothing, while the battle has no stage.
namespace FighterStage {

std::shared_ptr<AppStageObject> ObjectOf(const Ref<SceneObject>& obj);
/// 0 inside; 1 bottom, 2 top, 3 left, 4 right.
int RingOutSide(Vector3 pos, float margin);
bool TakeReturnPoint(int side, Vector3& start, Vector3& end);
/// Whether a fighter let go there comes down on a floor that stands; true while the battle has no stage.
bool IsOverStandingFloor(Vector3 pos);
/// The top of the floor that stands first below the place; none over the water, nor while the battle has no stage.
std::optional<float> StandingFloorTopBelow(Vector3 pos);
void ReleaseReturnPoint(int side);
void StartReturnObject(int side, const Ref<Transform>& parent);
void BlinkReturnObject(int side);
void EndReturnObject(int side);

} // namespace FighterStage
