#pragma once

#include "battle/cpu/way/AppWayCost.h"
#include "battle/cpu/way/AppWayTypes.h"
#include "framework/vqBase.h"

namespace AppWay {

/// Which points of the graph are acceptable from an origin, and how the distance to them is weighed. The graph's
/// connection pass and the computer opponents fill one and ask the graph for the nearest or farthest point it takes.
class AppSearchPointInfo : public vqBase {
public:
    void Clear() { *this = AppSearchPointInfo(); }

    void SetSearchFlag(int32_t bits, bool sw) { search_flag = sw ? search_flag | bits : search_flag & ~bits; }
    bool CheckSearchFlag(int32_t bits) const { return (search_flag & bits) != 0; }
    void SetPointFlag(int32_t bits, bool sw) { point_flag = sw ? point_flag | bits : point_flag & ~bits; }
    bool CheckPointFlag(int32_t bits) const { return (point_flag & bits) != 0; }

    void SetInvalidDirecUpDown(bool up, bool dw, float offset);
    void SetInvalidDirecLeftRight(bool lf, bool rt, float offset);
    /// -1 stands for no node, and lets the origin's own node be found.
    void SetWayObjectIdx(int _obj_idx);
    void SetOffsetX(float offset, bool is_in);
    void SetOffsetY(float offset, bool is_in);
    /// A weight of 1 is no weight, and leaves its bit clear.
    void SetChangeCost(float up, float down, float left, float right);
    void SetChangeCost(const stCost& cs) { SetChangeCost(cs.up, cs.down, cs.left, cs.right); }
    void SetChangeCost(float x, float y) { SetChangeCost(y, y, x, x); }
    void SetAreaRange(Vector3 p, float r, bool is_in);
    void SetNoGimmick(bool slip, bool spd_dw, bool force_mv, bool dmg) {
        SetNoGimmick(slip, spd_dw, force_mv, dmg, dmg, dmg);
    }
    void SetNoGimmick(bool slip, bool spd_dw, bool force_mv, bool dmg_n, bool dmg_f, bool dmg_t);
    /// `ang` in degrees.
    void SetVecAngle(Vector3 v, float ang, bool is_in);

    Vector3 pos;
    float range = 0;
    int32_t search_flag = 0;
    int32_t point_flag = 0;
    int obj_idx = -1;
    int point_id = -1;
    float offset_x = 0;
    float offset_y = 0;
    Vector3 area_pos;
    float area_range = 0;
    float inv_offset_x = 0;
    float inv_offset_y = 0;
    Vector3 vec;
    float vec_rad = 0;
    stCost cost;
};

} // namespace AppWay
