// Spatial questions that the computer opponents and the stage manager ask of the graph.
#include <algorithm>
#include <cmath>

#include "battle/cpu/AppCpuCrossLine.h"
#include "battle/cpu/way/AppManager.h"

namespace AppWay {

using AppStage::eAttribute;
using AppStage::eGimmickType;

namespace {

/// How far beyond its end points a floor still catches a fighter: they lie 0.75 inside its ends.
constexpr float LANDING_MARGIN = 0.45f;

/// Damage floors that the mover doesn't ignore are no place to land; without mover data, none is.
bool IsAvoidedDamageFloor(const AppObject& node, const iMoveInfo* move) {
    if (!move) return node.CheckAttribute(eAttribute::Damage);
    // With mover data just these three gimmick types count; a floor that has the Damage attribute
    // and none of them isn't avoided.
    return (node.CheckGimmickType(eGimmickType::Dmg_Needle) && !move->IsCancelGimmick(eGimmickType::Dmg_Needle)) ||
           (node.CheckGimmickType(eGimmickType::Dmg_Fier) && !move->IsCancelGimmick(eGimmickType::Dmg_Fier)) ||
           (node.CheckGimmickType(eGimmickType::Dmg_Thunder) && !move->IsCancelGimmick(eGimmickType::Dmg_Thunder));
}

bool IsLanding(const AppObject& node, Vector3 pos, bool chk_down) {
    const AppPoint* left = node.GetLeft();
    const AppPoint* right = node.GetRight();
    if (!left || !right) return false;
    if (pos.x < left->pos.x - LANDING_MARGIN || pos.x > right->pos.x + LANDING_MARGIN) return false;
    const float height = node.GetPos().y;
    return chk_down ? height <= pos.y : height >= pos.y;
}

} // namespace

// Goes by plain distance, without the costs of the connection searches. A flag or range of 0 sets
// no condition, but points on damage floors and near obstacle items are left out whatever the
// arguments. Null when nothing fits or there is no CPU manager.
AppPoint* AppManager::SearchNearPoint(Vector3 pos, float range, int32_t flag) const {
    const auto battle = GetBattle();
    if (!HasLists() || !battle || !battle->HasCpuManager()) return nullptr;
    AppPoint* nearest = nullptr;
    float nearest_distance = 0;
    for (const auto& owned : m_WayPointList) {
        AppPoint* point = owned.get();
        if (!point || (flag != 0 && !point->Check(flag)) || !IsActivePoint(point)) continue;
        if (point->Check(ePointFlag::Damage)) continue;
        const float distance = Distance(point->pos, pos);
        if (range > 0 && distance >= range) continue;
        if (battle->CheckNearObstacleItem(point->pos)) continue;
        if (!nearest || distance < nearest_distance) {
            nearest = point;
            nearest_distance = distance;
        }
    }
    return nearest;
}

// Gives what the last Execution stored, which may itself be null.
AppPoint* AppManager::GetNearPlayerPoint(int side) const {
    if (side < 0 || side >= int(m_NearPlayerPoint.size()) || !m_NearPlayerPoint[size_t(side)]) return nullptr;
    return m_NearPlayerPoint[size_t(side)]->point;
}

AppPoint* AppManager::SearchNearPointObject(int obj_idx, Vector3 pos) const {
    const AppObject* node = GetWayObject(obj_idx);
    if (!node) return nullptr;
    AppPoint* nearest = nullptr;
    float nearest_distance = 0;
    for (AppPoint* point : node->way) {
        if (!point) continue;
        const float distance = Distance(point->pos, pos);
        if (!nearest || distance < nearest_distance) {
            nearest = point;
            nearest_distance = distance;
        }
    }
    return nearest;
}

bool AppManager::IsLandingObject(int obj_idx, Vector3 pos, bool chk_down) const {
    const AppObject* node = GetWayObject(obj_idx);
    return node && IsLanding(*node, pos, chk_down);
}

// One floor under pos other than obj_idx is enough, however deep it lies. side picks the mover
// data that decide which damage floors count.
bool AppManager::IsFallToLandingObject(int obj_idx, Vector3 pos, int side) const {
    const auto battle = GetBattle();
    if (!HasLists() || !battle || !battle->HasCpuManager()) return false;
    const iMoveInfo* move = GetMoveInfo(battle.get(), side);
    for (const auto& node : m_WayObjectList) {
        if (!node || node->obj_idx == obj_idx) continue;
        if (node->GetPos().y > pos.y || IsAvoidedDamageFloor(*node, move)) continue;
        if (IsLanding(*node, pos, true)) return true;
    }
    return false;
}

// Takes the smallest drop: from y 10, a floor at y 7 wins over one at y 2. No mover is known here,
// so floors with the Damage attribute are ruled out for everyone.
AppObject* AppManager::GetFallToLandingNearObject(int obj_idx, Vector3 pos) const {
    if (!HasLists()) return nullptr;
    AppObject* nearest = nullptr;
    float nearest_gap = 0;
    for (const auto& node : m_WayObjectList) {
        if (!node || node->obj_idx == obj_idx || node->CheckAttribute(eAttribute::Damage)) continue;
        if (!IsLanding(*node, pos, true)) continue;
        const float gap = std::fabs(node->GetPos().y - pos.y);
        if (!nearest || gap < nearest_gap) {
            nearest = node.get();
            nearest_gap = gap;
        }
    }
    return nearest;
}

bool AppManager::IsJumpToLandingObject(int obj_idx, Vector3 pos, int jump_num, int side) const {
    const auto battle = GetBattle();
    if (!HasLists() || !battle || !battle->HasCpuManager()) return false;
    const iMoveInfo* move = GetMoveInfo(battle.get(), side);
    // With two jumps of height 3 from y 1, floors from y 1 up to y 7 are in reach.
    const float reach = float(jump_num) * (move ? move->GetJumpHeight() : ONE_JUMP_HEIGHT);
    for (const auto& node : m_WayObjectList) {
        if (!node || node->obj_idx == obj_idx) continue;
        const float height = node->GetPos().y;
        if (height < pos.y || height > pos.y + reach || IsAvoidedDamageFloor(*node, move)) continue;
        if (IsLanding(*node, pos, false)) return true;
    }
    return false;
}

bool AppManager::IsWayObjectNearCenter(int obj_idx, Vector3 pos) const {
    const AppObject* node = GetWayObject(obj_idx);
    const AppPoint* center = node ? node->GetCenter() : nullptr;
    // A floor that is unknown or has no centre counts as near, so a caller can't read true as
    // proof that the floor exists.
    if (!center) return true;
    const AppPoint* end = node->GetLeft() ? node->GetLeft() : node->GetRight();
    // Without an end point the -1 makes the limit negative, and the result is false. With a half
    // length of 5, positions less than 3.5 from the centre are near.
    const float half = end ? Distance(center->pos, end->pos) : -1;
    return Distance(pos, center->pos) < half * 0.7f;
}

// Testing the nearer end against range is enough, as the other lies no closer. A tie goes to the
// left end, and a range of 0 or less means no limit.
AppPoint* AppManager::GetWayObjectNearBothEndPoint(int obj_idx, Vector3 pos, float range) const {
    const AppObject* node = GetWayObject(obj_idx);
    if (!node) return nullptr;
    const auto within = [&](const AppPoint* point) { return range <= 0 || Distance(point->pos, pos) <= range; };
    AppPoint* left = node->GetLeft();
    AppPoint* right = node->GetRight();
    AppPoint* nearer = left;
    if (!left) {
        nearer = right;
    } else if (right && Distance(right->pos, pos) < Distance(left->pos, pos)) {
        nearer = right;
    }
    return nearer && within(nearer) ? nearer : nullptr;
}

// Unlike in GetWayObjectNearBothEndPoint, a range of 0 is a real limit here and matches just the
// exact position.
bool AppManager::IsWayObjectNearBothEnd(int obj_idx, Vector3 pos, float range) const {
    const AppObject* node = GetWayObject(obj_idx);
    if (!node) return false;
    const auto near = [&](const AppPoint* point) { return point && Distance(point->pos, pos) <= range; };
    return near(node->GetLeft()) || near(node->GetRight());
}

// The floors listed in obj_idx are ignored, and null ignores none. A floor is tested as the line
// between its end points, so a way past its outermost edge doesn't count as crossing.
bool AppManager::CheckWayObjectCrossLine(Vector3 st, Vector3 ed, bool no_dmg, const std::vector<int>* obj_idx) const {
    for (const auto& node : m_WayObjectList) {
        if (!node || !node->IsActive()) continue;
        if (no_dmg && node->CheckAttribute(eAttribute::Damage)) continue;
        if (obj_idx && std::ranges::find(*obj_idx, node->obj_idx) != obj_idx->end()) continue;
        const AppPoint* left = node->GetLeft();
        const AppPoint* right = node->GetRight();
        if (left && right && AppCpu::CrossLine(st, ed, left->pos, right->pos)) return true;
    }
    return false;
}

bool AppManager::IsSolidFloorAbove(float x, float low, float high, float overhang) const {
    for (const auto& node : m_WayObjectList) {
        if (!node || !node->IsActive() || node->CheckAttribute(eAttribute::GetOffFloor)) continue;
        const AppPoint* left = node->GetLeft();
        const AppPoint* right = node->GetRight();
        // The left end gives the height for the whole floor. low is excluded and high included:
        // between 2 and 8, a floor at y 2 is passed over and one at y 8 counts.
        if (!left || !right || left->pos.y <= low || left->pos.y > high) continue;
        if (x >= left->pos.x - overhang && x <= right->pos.x + overhang) return true;
    }
    return false;
}

} // namespace AppWay
