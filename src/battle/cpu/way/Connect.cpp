// The point filter, and the connection pass that joins every floor to its neighbours with it.
#include <algorithm>
#include <cmath>

#include "battle/cpu/AppCpuCrossLine.h"
#include "battle/cpu/way/AppManager.h"

namespace AppWay {

using namespace eSearchPointFlag;
using AppStage::eAttribute;
using AppStage::eGimmickType;

namespace {

// True when the floor pushes within about 37 degrees of side, since acos(0.8) is 36.9 degrees.
// Normalizing takes the strength out of it; a node without a stage object doesn't count as
// pushing.
bool IsPushing(const AppObject& node, Vector3 side) {
    return node.stg_obj && node.cmp.CheckAttribute(eAttribute::ForceMove) &&
           node.cmp.At_ForceMove_Type != AppStage::eAt_ForceMoveType::None &&
           Dot(node.stg_obj->GetForceMoveVec().Normalized(), side) > 0.8f;
}

// One matching pair of flag and floor trait is enough. A speed change counts when it slows: under
// NoGmk_SpeedDown a rate of 0.8 is avoided, a rate of 1.5 isn't.
bool HasGimmickToAvoid(const AppSearchPointInfo& info, const AppStage::stObjectComponentParam& cmp) {
    return (info.CheckSearchFlag(NoGmk_Slip) && cmp.CheckAttribute(eAttribute::Slip)) ||
           (info.CheckSearchFlag(NoGmk_SpeedDown) && cmp.CheckAttribute(eAttribute::ChangeMoveSpd) &&
            cmp.At_ChgMvSpd_Rate < 1) ||
           (info.CheckSearchFlag(NoGmk_ForceMove) && cmp.CheckAttribute(eAttribute::ForceMove)) ||
           (info.CheckSearchFlag(NoGmk_DmgNeedle) && cmp.CheckGimmickType(eGimmickType::Dmg_Needle)) ||
           (info.CheckSearchFlag(NoGmk_DmgFier) && cmp.CheckGimmickType(eGimmickType::Dmg_Fier)) ||
           (info.CheckSearchFlag(NoGmk_DmgThunder) && cmp.CheckGimmickType(eGimmickType::Dmg_Thunder));
}

} // namespace

// Angle and offset tests use the plain vector d, and the costs are multiplied in afterwards, so a
// cost can't shift the direction a point seems to lie in, but it does count against info.range.
// length is written before that last range test, so it means something only when the result is
// true.
bool AppManager::CheckSearchPointInfo(const AppSearchPointInfo& info, const AppPoint* point, float& length) const {
    if (!point || point->id == info.point_id) return false;
    if (info.CheckSearchFlag(NotEqual_WayObject) && point->obj_idx == info.obj_idx) return false;
    if (info.point_flag != 0 && !point->Check(info.point_flag)) return false;

    const Vector3 origin = info.pos;
    // Each InvDirec flag refuses the side it names, measured from the origin shifted by
    // inv_offset. With origin.y 4 and inv_offset_y 1, InvDirec_Up refuses a point at y 6 and lets
    // one at y 5 through.
    if (info.CheckSearchFlag(InvDirec_Up) && origin.y + info.inv_offset_y < point->pos.y) return false;
    if (info.CheckSearchFlag(InvDirec_Down) && origin.y + info.inv_offset_y > point->pos.y) return false;
    if (info.CheckSearchFlag(InvDirec_Left) && origin.x + info.inv_offset_x > point->pos.x) return false;
    if (info.CheckSearchFlag(InvDirec_Right) && origin.x + info.inv_offset_x < point->pos.x) return false;
    // Passing this means that GetWayObject finds the point's floor, whereas origin_node below may
    // still be null when info.obj_idx matches no node.
    if (!IsActivePoint(point)) return false;

    Vector3 d = point->pos - origin;
    const AppObject* origin_node = GetWayObject(info.obj_idx);
    const AppObject* point_node = GetWayObject(point->obj_idx);

    // The straight way must not cut a third floor. The floors at its two ends are skipped, as the
    // way touches them by its nature.
    if (info.CheckSearchFlag(Check_Cross) && point->obj_idx != info.obj_idx) {
        for (const auto& node : m_WayObjectList) {
            if (!node || !node->IsActive() || node->obj_idx == info.obj_idx || node->obj_idx == point->obj_idx)
                continue;
            const AppPoint* left = node->GetLeft();
            const AppPoint* right = node->GetRight();
            if (left && right && AppCpu::CrossLine(origin, point->pos, left->pos, right->pos)) return false;
        }
    }

    const Vector3 n = d.Normalized();
    if (info.CheckSearchFlag(VecAngle)) {
        // Rounding can lift the dot product of unit vectors slightly above 1, where acos gives
        // NaN, and NaN would slip through both comparisons below. The limit counts from info.vec
        // to either side, so it is half the width of the cone.
        const float angle = std::acos(Clamp(Dot(info.vec, n), -1.0f, 1.0f));
        if (info.CheckSearchFlag(In_VecAngle) && angle > info.vec_rad) return false;
        if (info.CheckSearchFlag(Out_VecAngle) && angle < info.vec_rad) return false;
    }

    // Leaving the origin's floor downward (or, with the wider rule, steeply either way) means dropping through it.
    const bool gets_off = info.CheckSearchFlag(Not_NoGetOffFloor) ? (n.y > 0.5f || n.y < -0.5f)
                                                                  : (d.y < 0 && Dot(n, Vector3::DOWN) > 0.6f);
    // With d = (3, -4), n.y is -0.8 and both rules call it getting off; with d = (6, -3) it is
    // about -0.45 and neither does. The wider rule also catches climbs steeper than 30 degrees.
    if (gets_off && origin_node && !origin_node->cmp.CheckAttribute(eAttribute::GetOffFloor)) return false;
    // Climbing steeply onto a floor means jumping up through it.
    if (d.y > 0 && Dot(n, Vector3::UP) > 0.6f && point_node && !point_node->CheckAttribute(eAttribute::GetOffFloor)) {
        return false;
    }
    if (info.CheckSearchFlag(NoGimmick) && point_node && HasGimmickToAvoid(info, point_node->cmp)) return false;

    // A limit of 0 or less switches off both tests of its axis. With offset_x 2, a d.x of -1.5
    // passes In_OffsetX and fails Out_OffsetX.
    if (info.offset_x > 0) {
        if (info.CheckSearchFlag(In_OffsetX) && std::fabs(d.x) > info.offset_x) return false;
        if (info.CheckSearchFlag(Out_OffsetX) && std::fabs(d.x) < info.offset_x) return false;
    }
    if (info.offset_y > 0) {
        if (info.CheckSearchFlag(In_OffsetY) && std::fabs(d.y) > info.offset_y) return false;
        if (info.CheckSearchFlag(Out_OffsetY) && std::fabs(d.y) < info.offset_y) return false;
    }
    if (info.area_range > 0) {
        const float r = Distance(point->pos, info.area_pos);
        if (info.CheckSearchFlag(In_AreaRange) && r > info.area_range) return false;
        if (info.CheckSearchFlag(Out_AreaRange) && r < info.area_range) return false;
    }
    if (info.CheckSearchFlag(Check_Obstacle)) {
        const auto battle = GetBattle();
        if (battle && battle->HasCpuManager() && battle->CheckNearObstacleItem(point->pos)) return false;
    }

    // A floor that pushes against the way stretches the whole vector, while the direction costs
    // below stretch one axis each.
    if (point_node && info.CheckSearchFlag(ForceMove_Left_CostUp) && IsPushing(*point_node, Vector3::LEFT)) d *= 1.2f;
    if (point_node && info.CheckSearchFlag(ForceMove_Right_CostUp) && IsPushing(*point_node, Vector3::RIGHT)) d *= 1.2f;
    // With d = (3, 4) and cost.up 2 the vector becomes (3, 8), and the length grows from 5 to
    // about 8.5.
    if (info.CheckSearchFlag(ChangeCost_Up) && d.y > 0) d.y *= info.cost.up;
    if (info.CheckSearchFlag(ChangeCost_Down) && d.y < 0) d.y *= info.cost.down;
    if (info.CheckSearchFlag(ChangeCost_Left) && d.x < 0) d.x *= info.cost.left;
    if (info.CheckSearchFlag(ChangeCost_Right) && d.x > 0) d.x *= info.cost.right;

    length = d.Length();
    // A range of 0 or less means no limit. The weighted length is compared, so range 8 would
    // refuse the point of the example above although it lies 5 away.
    return info.range <= 0 || length < info.range;
}

// Runs the filter over the whole point list and keeps the best match, or null when no point
// passes. is_better has to be a strict comparison: then equal lengths keep the point that was
// added first.
template <class Better>
AppPoint* AppManager::SearchPointDetail(const AppSearchPointInfo& info, Better is_better) const {
    AppPoint* best = nullptr;
    float best_length = 0;
    for (const auto& point : m_WayPointList) {
        float length = 0;
        if (!CheckSearchPointInfo(info, point.get(), length)) continue;
        if (!best || is_better(length, best_length)) {
            best = point.get();
            best_length = length;
        }
    }
    return best;
}

// Nearest by weighted length, so a point in a cheap direction can win over one that is closer in
// space.
AppPoint* AppManager::SearchNearPointDetail(const AppSearchPointInfo& info) const {
    return SearchPointDetail(info, [](float length, float best) { return length < best; });
}

AppPoint* AppManager::SearchFarPointDetail(const AppSearchPointInfo& info) const {
    return SearchPointDetail(info, [](float length, float best) { return length > best; });
}

// Needs the points of all floors in place, because each search goes through the complete list. The
// order of the calls settles the order of the line ids; a pair that several directions find ends
// up as one line in AddWayLine_OneWay.
void AppManager::ConnectObjectWay(const AppStage::stWayPointSetting& setting) {
    for (size_t i = 0; i < m_WayObjectList.size(); ++i) {
        AppObject* node = m_WayObjectList[i].get();
        if (!node) continue;
        ConnectObjectWay_Up(*node, nullptr, setting);
        ConnectObjectWay_Down(*node, nullptr, setting);
        ConnectObjectWay_UpLeft(*node, setting);
        ConnectObjectWay_DownLeft(*node, setting);
        ConnectObjectWay_Left(*node, setting);
        ConnectObjectWay_UpRight(*node, setting);
        ConnectObjectWay_DownRight(*node, setting);
        ConnectObjectWay_Right(*node, setting);
        // The lines added above never add points, so the node's points stay as they are.
        for (AppPoint* point : node->way) {
            if (!point || !point->Check(ePointFlag::Division)) continue;
            ConnectObjectWay_DivUp(*node, point, setting);
            ConnectObjectWay_DivDown(*node, point, setting);
        }
    }
}

// Fills the shared m_SearchInfo, lets set_up add the rules of one direction and joins origin to
// the nearest match. The left and right searches pass an origin_pos beside the point, yet the line
// still starts at origin. Without a match AddWayLine gets null and adds nothing.
void AppManager::ConnectFrom(AppPoint* origin, Vector3 origin_pos, float range, int32_t line_flag,
                             const std::function<void(AppSearchPointInfo&)>& set_up) {
    if (!origin) return;
    AppSearchPointInfo& info = *m_SearchInfo;
    // The same object serves one search after the other, so without this the flags and costs of
    // the previous direction would leak into the next.
    info.Clear();
    info.pos = origin_pos;
    info.range = range;
    info.point_id = origin->id;
    info.SetWayObjectIdx(origin->obj_idx);
    set_up(info);
    AddWayLine(origin, SearchNearPointDetail(info), line_flag);
}

// Starts from the given point, or from the floor's centre when point is null; a point of another
// floor is refused. Check_Cross keeps a floor from being joined to one two levels up when the
// straight way cuts the floor between them.
void AppManager::ConnectObjectWay_Up(AppObject& obj, AppPoint* point, const AppStage::stWayPointSetting& setting) {
    if (!setting.Check(AppStage::Search_Up) || (point && point->obj_idx != obj.obj_idx)) return;
    AppPoint* origin = point ? point : obj.GetCenter();
    if (!origin) return;
    ConnectFrom(origin, origin->pos, setting.range, eLineFlag::Connect_Up, [&](AppSearchPointInfo& info) {
        info.SetOffsetX(setting.in_offset_x, true);
        info.SetSearchFlag(InvDirec_Down, true);
        info.SetChangeCost(setting.cost_up);
        info.SetSearchFlag(Check_Cross, true);
        info.SetVecAngle(Vector3::UP, 60, true);
    });
}

// Mirrors the upward search, but without GetOffFloor there is nothing to look for: the filter
// would turn down the steep ways anyway.
void AppManager::ConnectObjectWay_Down(AppObject& obj, AppPoint* point, const AppStage::stWayPointSetting& setting) {
    if (!obj.CheckAttribute(eAttribute::GetOffFloor) || !setting.Check(AppStage::Search_Down)) return;
    if (point && point->obj_idx != obj.obj_idx) return;
    AppPoint* origin = point ? point : obj.GetCenter();
    if (!origin) return;
    ConnectFrom(origin, origin->pos, setting.range, eLineFlag::Connect_Down, [&](AppSearchPointInfo& info) {
        info.SetOffsetX(setting.in_offset_x, true);
        info.SetSearchFlag(InvDirec_Up, true);
        info.SetChangeCost(setting.cost_down);
        info.SetSearchFlag(Check_Cross, true);
        info.SetVecAngle(Vector3::DOWN, 60, true);
    });
}

namespace {

/// The slant set-up; a floor one can't drop through only lets a downward slant go well out to the side.
void SetUpSlant(AppSearchPointInfo& info, const AppStage::stWayPointSetting& setting, const stCost& cost,
                int32_t push_flag, const AppObject* down_from, int32_t far_side) {
    // From a floor with GetOffFloor, the upward and downward slants of one side search by the same
    // rules from the same place. What steers them apart is the cost set, so changing those costs
    // changes which floors get joined.
    info.SetOffsetY(setting.out_offset_y, false);
    info.SetOffsetX(setting.out_offset_x, false);
    info.SetChangeCost(cost);
    info.SetSearchFlag(push_flag, true);
    if (down_from && !down_from->cmp.CheckAttribute(eAttribute::GetOffFloor)) {
        // These must follow the general set-up, as they replace its downward cost and x offset.
        // The upward slants pass null and keep the setting's values.
        info.cost.down = 2;
        info.SetOffsetX(5, false);
        info.SetSearchFlag(far_side, true);
    }
}

void SetUpSide(AppSearchPointInfo& info, const AppStage::stWayPointSetting& setting, const stCost& cost,
               int32_t push_flag, Vector3 side) {
    // in_offset_y limits how far a sideways way may climb or drop; the wide angle around side
    // mainly keeps out points behind the origin.
    info.SetOffsetY(setting.in_offset_y, true);
    info.SetChangeCost(cost);
    info.SetSearchFlag(push_flag, true);
    info.SetVecAngle(side, 100, true);
}

} // namespace

// Offsets and range count from point_offset_lr beyond the left end, not from the end point itself.
// Going left, floors that push right are the dearer ones; the searches to the right swap both
// signs.
void AppManager::ConnectObjectWay_UpLeft(AppObject& obj, const AppStage::stWayPointSetting& setting) {
    AppPoint* origin = obj.GetLeft();
    if (!setting.Check(AppStage::Search_UpLeft) || !origin) return;
    ConnectFrom(origin, origin->pos + Vector3{-setting.point_offset_lr, 0, 0}, setting.range, eLineFlag::Connect_UpLeft,
                [&](AppSearchPointInfo& info) {
                    SetUpSlant(info, setting, setting.cost_upleft, ForceMove_Right_CostUp, nullptr, 0);
                });
}

void AppManager::ConnectObjectWay_DownLeft(AppObject& obj, const AppStage::stWayPointSetting& setting) {
    AppPoint* origin = obj.GetLeft();
    if (!setting.Check(AppStage::Search_DownLeft) || !origin) return;
    ConnectFrom(origin, origin->pos + Vector3{-setting.point_offset_lr, 0, 0}, setting.range,
                eLineFlag::Connect_DownLeft, [&](AppSearchPointInfo& info) {
                    // Handing over &obj lets SetUpSlant tighten the rules for a floor one can't
                    // drop through; InvDirec_Right then refuses targets that lie back under that
                    // floor.
                    SetUpSlant(info, setting, setting.cost_dwleft, ForceMove_Right_CostUp, &obj, InvDirec_Right);
                });
}

void AppManager::ConnectObjectWay_Left(AppObject& obj, const AppStage::stWayPointSetting& setting) {
    AppPoint* origin = obj.GetLeft();
    if (!setting.Check(AppStage::Search_Left) || !origin) return;
    ConnectFrom(origin, origin->pos + Vector3{-setting.point_offset_lr, 0, 0}, setting.range, eLineFlag::Connect_Left,
                [&](AppSearchPointInfo& info) {
                    SetUpSide(info, setting, setting.cost_left, ForceMove_Right_CostUp, Vector3::LEFT);
                });
}

void AppManager::ConnectObjectWay_UpRight(AppObject& obj, const AppStage::stWayPointSetting& setting) {
    AppPoint* origin = obj.GetRight();
    if (!setting.Check(AppStage::Search_UpRight) || !origin) return;
    ConnectFrom(origin, origin->pos + Vector3{setting.point_offset_lr, 0, 0}, setting.range, eLineFlag::Connect_UpRight,
                [&](AppSearchPointInfo& info) {
                    SetUpSlant(info, setting, setting.cost_upright, ForceMove_Left_CostUp, nullptr, 0);
                });
}

void AppManager::ConnectObjectWay_DownRight(AppObject& obj, const AppStage::stWayPointSetting& setting) {
    AppPoint* origin = obj.GetRight();
    if (!setting.Check(AppStage::Search_DownRight) || !origin) return;
    ConnectFrom(origin, origin->pos + Vector3{setting.point_offset_lr, 0, 0}, setting.range,
                eLineFlag::Connect_DownRight, [&](AppSearchPointInfo& info) {
                    SetUpSlant(info, setting, setting.cost_dwright, ForceMove_Left_CostUp, &obj, InvDirec_Left);
                });
}

void AppManager::ConnectObjectWay_Right(AppObject& obj, const AppStage::stWayPointSetting& setting) {
    AppPoint* origin = obj.GetRight();
    if (!setting.Check(AppStage::Search_Right) || !origin) return;
    ConnectFrom(origin, origin->pos + Vector3{setting.point_offset_lr, 0, 0}, setting.range, eLineFlag::Connect_Right,
                [&](AppSearchPointInfo& info) {
                    SetUpSide(info, setting, setting.cost_right, ForceMove_Left_CostUp, Vector3::RIGHT);
                });
}

// Takes just the range from the setting and sets no angle or cost, so plain distance picks the
// target. A division point at x 10 accepts targets from x 8 to x 12.
void AppManager::ConnectObjectWay_DivUp(AppObject& obj, AppPoint* point, const AppStage::stWayPointSetting& setting) {
    if (!point || point->obj_idx != obj.obj_idx) return;
    ConnectFrom(point, point->pos, setting.range, eLineFlag::Connect_Up, [](AppSearchPointInfo& info) {
        info.SetOffsetX(2, true);
        info.SetSearchFlag(InvDirec_Down, true);
        info.SetSearchFlag(Check_Cross, true);
    });
}

void AppManager::ConnectObjectWay_DivDown(AppObject& obj, AppPoint* point, const AppStage::stWayPointSetting& setting) {
    if (!point || point->obj_idx != obj.obj_idx || !obj.CheckAttribute(eAttribute::GetOffFloor)) return;
    ConnectFrom(point, point->pos, setting.range, eLineFlag::Connect_Down, [](AppSearchPointInfo& info) {
        info.SetOffsetX(2, true);
        info.SetSearchFlag(InvDirec_Up, true);
        info.SetSearchFlag(Check_Cross, true);
    });
}

} // namespace AppWay
