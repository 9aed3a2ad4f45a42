#pragma once

#include <optional>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

class RectTransform;
class Transform;

/// Where a point of the battle's world stands in the space of a HUD layer: seen by the battle camera, then taken at
/// z 0 into the layer. None without a battle camera, or for a layer that is no rect.
std::optional<Vector3> ProjectToHud(Vector3 world, Ref<Transform> layer);
