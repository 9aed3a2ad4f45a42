#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/math/Vector.h"
#include "framework/vqBase.h"

namespace AppCpu {

/// Bit numbers of an obstacle box's `flag`: what the box stands for.
enum class eObstacalFlag { Item_DamageS = 0, Item_DamageL = 1, InviIteam_Player = 2, Player = 3, ChangeGimmick = 4 };

/// A rectangle in the battle plane around something a moving computer opponent jumps or steps over or keeps away
/// from. Only x and y count.
class AppObstacle2DBox : public vqBase {
public:
    /// Stays disabled when either half size is negative.
    void Initialize(int s, Vector3 c, float sx, float sy);
    void Initialize(int s, Vector3 c, float sx, float sy, eObstacalFlag f);
    void Clear();
    void Dispose() override;

    int GetSide() const { return side; }
    bool IsEnable() const { return enable; }
    Vector3 Max() const { return max; }
    Vector3 Min() const { return min; }
    Vector3 Center() const { return center; }
    bool Check(eObstacalFlag f) const;
    void Set(eObstacalFlag f, bool sw);

    /// Edges count as inside.
    bool Collide(Vector3 p) const;
    /// Whether the segment from `s` to `e` touches the box.
    bool Collide(Vector3 s, Vector3 e) const;
    /// The corner nearest to `p`, the first on a tie; `p` itself when the box is disabled or has no corners.
    Vector3 GetNearCorner(Vector3 p) const;

private:
    /// The side whose fighter the box surrounds; -1 for items and the tag-change object.
    int32_t side = -1;
    bool enable = false;
    Vector3 center;
    /// Half width and half height.
    Vector3 size;
    Vector3 max;
    Vector3 min;
    /// The outline, clockwise from the top right, closed from the last back to the first. Made on first use.
    std::optional<std::array<Vector3, 4>> corner;
    int32_t flag = 0;
};

} // namespace AppCpu
