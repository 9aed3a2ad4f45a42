/*
 * Fills in the conditions of a point search. Setters store a value and switch the bits of
 * `search_flag` that say whether it counts, so a value means something only while its bit is set.
 * Every call replaces the earlier setting of the same condition.
 */
#include "battle/cpu/way/AppSearchPointInfo.h"

namespace AppWay {

using namespace eSearchPointFlag;

void AppSearchPointInfo::SetInvalidDirecUpDown(bool up, bool dw, float offset) {
    SetSearchFlag(InvDirec_Up, up);
    SetSearchFlag(InvDirec_Down, dw);
    inv_offset_y = offset;
}

void AppSearchPointInfo::SetInvalidDirecLeftRight(bool lf, bool rt, float offset) {
    SetSearchFlag(InvDirec_Left, lf);
    SetSearchFlag(InvDirec_Right, rt);
    inv_offset_x = offset;
}

void AppSearchPointInfo::SetWayObjectIdx(int _obj_idx) {
    obj_idx = _obj_idx;
    // Index 0 is a node like others and sets the bit; only -1 clears it.
    SetSearchFlag(NotEqual_WayObject, _obj_idx != -1);
}

void AppSearchPointInfo::SetOffsetX(float offset, bool is_in) {
    offset_x = offset;
    // Both bits go first, so that a change from inside to outside can't leave the two set
    // together. An offset of 0 or less then leaves the condition off.
    SetSearchFlag(In_OffsetX | Out_OffsetX, false);
    if (offset > 0) SetSearchFlag(is_in ? In_OffsetX : Out_OffsetX, true);
}

void AppSearchPointInfo::SetOffsetY(float offset, bool is_in) {
    offset_y = offset;
    SetSearchFlag(In_OffsetY | Out_OffsetY, false);
    if (offset > 0) SetSearchFlag(is_in ? In_OffsetY : Out_OffsetY, true);
}

void AppSearchPointInfo::SetChangeCost(float up, float down, float left, float right) {
    cost.Set(up, down, left, right);
    // Weights of 1, 1, 2, 2 set just the left and right bits.
    SetSearchFlag(ChangeCost_Up, up != 1);
    SetSearchFlag(ChangeCost_Down, down != 1);
    SetSearchFlag(ChangeCost_Left, left != 1);
    SetSearchFlag(ChangeCost_Right, right != 1);
}

void AppSearchPointInfo::SetAreaRange(Vector3 p, float r, bool is_in) {
    SetSearchFlag(In_AreaRange | Out_AreaRange, false);
    // Turns the condition off; the old centre and radius stay behind, unused while both bits are
    // clear.
    if (r <= 0) return;
    area_range = r;
    area_pos = p;
    SetSearchFlag(is_in ? In_AreaRange : Out_AreaRange, true);
}

void AppSearchPointInfo::SetNoGimmick(bool slip, bool spd_dw, bool force_mv, bool dmg_n, bool dmg_f, bool dmg_t) {
    SetSearchFlag(NoGmk_Slip, slip);
    SetSearchFlag(NoGmk_SpeedDown, spd_dw);
    SetSearchFlag(NoGmk_ForceMove, force_mv);
    SetSearchFlag(NoGmk_DmgNeedle, dmg_n);
    SetSearchFlag(NoGmk_DmgFier, dmg_f);
    SetSearchFlag(NoGmk_DmgThunder, dmg_t);
}

void AppSearchPointInfo::SetVecAngle(Vector3 v, float ang, bool is_in) {
    SetSearchFlag(In_VecAngle | Out_VecAngle, false);
    if (ang <= 0) return;
    vec = v.Normalized();
    // Degrees to radians: 90 becomes about 1.571.
    vec_rad = ang * 0.017453292f;
    SetSearchFlag(is_in ? In_VecAngle : Out_VecAngle, true);
}

} // namespace AppWay
