// Building and emptying the graph, its lookups and its frame step.
#include <algorithm>

#include "battle/cpu/way/AppManager.h"

namespace AppWay {

using AppStage::eAttribute;

AppManager::AppManager() = default;
AppManager::~AppManager() = default;

// Empties the graph and creates the helpers that are missing, on first use or, for the recorder,
// after Dispose. ConnectFrom and _Initialize use m_SearchInfo and m_SearchRouteRecorder without a
// null test, so this has to run before them.
void AppManager::Clear() {
    ++m_ClearCount;
    // The other holders only refer to these, so the references go first.
    m_NoMovePointList.clear();
    m_SearchOpenList.clear();
    m_SearchRoutePoint.clear();
    for (auto& entry : m_NearPlayerPoint) {
        if (entry) entry->Clear();
    }
    m_WayObjectList.clear();
    m_WayLineList.clear();
    m_WayPointList.clear();
    m_WayObjectList.reserve(32);
    m_WayLineList.reserve(256);
    m_WayPointList.reserve(128);
    m_NoMovePointList.reserve(128);
    m_HasLists = true;

    if (!m_SearchInfo) m_SearchInfo = std::make_unique<AppSearchPointInfo>();
    m_SearchInfo->Clear();
    m_WayPointSetting.Clear();
    // Ids start anew here, so an id kept from before a Clear can belong to a different line or
    // point afterwards.
    m_WayLineIdIndex = START_WAY_LINE_ID;
    m_WayPointIdIndex = START_WAY_POINT_ID;
    m_IsCreateWayPoint = false;
    if (!m_SearchRouteRecorder) m_SearchRouteRecorder = std::make_unique<AppSearchRouteRecorder>();
    m_SearchRouteRecorder->Clear();
    for (int side = 0; side < int(m_NearPlayerPoint.size()); ++side) {
        if (!m_NearPlayerPoint[size_t(side)]) {
            m_NearPlayerPoint[size_t(side)] = std::make_unique<AppSearchNearPlayerInfo>(side);
        }
    }
    m_RecordTime = 0;
    m_NoMoveSearchIntervalFrame = 0;
    m_NoMoveSearchStartIndex = 0;
    m_NoMoveSearchEndIndex = 0;
    m_NoMoveSearchFromIndex = 0;
    m_NoMoveSearchToIndex = 0;
    m_NoMoveSearchHalfIndex = 0;
    m_NoMoveSearchReverse = false;
    m_NoMoveSearchType = eSearchRouteType::Normal;
    m_NoMoveSearchEnd = false;
    m_NoMoveSearchTarget = eNoMoveSearchTarget::Half;
}

void AppManager::Dispose() {
    m_NoMovePointList.clear();
    m_SearchOpenList.clear();
    m_SearchRoutePoint.clear();
    for (auto& entry : m_NearPlayerPoint) {
        // The entry itself survives; its pointer has to go, since it would dangle once
        // m_WayPointList is emptied below.
        if (entry) entry->point = nullptr;
    }
    m_WayObjectList.clear();
    m_WayLineList.clear();
    m_WayPointList.clear();
    m_HasLists = false;
    if (m_SearchRouteRecorder) m_SearchRouteRecorder->Dispose();
    m_SearchRouteRecorder.reset();
    m_IsCreateWayPoint = false;
    vqBase::Dispose();
}

// A null list returns before Clear and leaves the earlier graph standing. An empty list replaces
// it with an empty graph and still returns true.
bool AppManager::Initialize(const std::vector<stStageFloor>* obj_list, const AppStage::stWayPointSetting& way_setting) {
    if (!obj_list) return false;
    Clear();
    // Has to follow Clear, which resets the setting.
    m_WayPointSetting.Copy(way_setting);

    for (const stStageFloor& floor : *obj_list) {
        if (!floor.obj) continue;
        if (const auto& component = floor.component) {
            // Left out, the object gives no node at all, also not as a tiled floor.
            if (component->ObjectParam.CheckAttribute(eAttribute::NoWayObject) || !floor.has_collider ||
                !floor.stg_obj) {
                continue;
            }
            // Two parameter sets are in play: the node keeps the stage object's, while the point
            // flags are worked out from the component's own ObjectParam.
            AppObject* node = AddWayObject(floor, floor.stg_obj->GetComponentParam());
            CreateObjectWay(node, component->ObjectParam, floor.obj->GetTransform()->GetPosition(),
                            component->calc_left_point, component->calc_right_point);
        }
        if (const auto& connect = floor.connect) {
            if (connect->comp_param.CheckAttribute(eAttribute::NoWayObject) || !floor.stg_obj) continue;
            AppObject* node = AddWayObject(floor, floor.stg_obj->GetComponentParam());
            const Vector3 centre = floor.obj->GetTransform()->GetPosition();
            // CreateObjectWay moves both ends in by another 0.75, so for a length of 12 the end
            // points lie 5.25 less POINT_OFFSET_LR from the centre.
            const Vector3 half{connect->length / 2 - POINT_OFFSET_LR, 0, 0};
            CreateObjectWay(node, connect->comp_param, centre, centre - half, centre + half);
        }
    }
    // Connecting waits until the loop is done, or the first floors would find no neighbours among
    // those still to come.
    _Initialize();
    m_IsCreateWayPoint = true;
    return true;
}

// floor.stg_obj is used without a test, so the caller checks it first. The returned pointer stays
// good while the list grows, because the vector moves the owning pointers and not the nodes.
AppObject* AppManager::AddWayObject(const stStageFloor& floor, const AppStage::stObjectComponentParam& cmp) {
    auto node = std::make_unique<AppObject>();
    node->obj_idx = floor.stg_obj->GetObjectIndex();
    node->obj = floor.obj;
    node->stg_obj = floor.stg_obj;
    node->cmp = cmp;
    m_WayObjectList.push_back(std::move(node));
    return m_WayObjectList.back().get();
}

void AppManager::_Initialize() {
    ConnectObjectWay(m_WayPointSetting);
    m_SearchRouteRecorder->Initialize(GetWayPointNum(), m_WayPointSetting.research_route_time);
    const int count = int(m_NoMovePointList.size());
    m_NoMoveSearchStartIndex = 0;
    m_NoMoveSearchEndIndex = count;
    m_NoMoveSearchFromIndex = 0;
    // From is the first index and To the last, while End is one past it. Seven points give To 6,
    // End 7 and Half 3; no points give To -1 and Half 0.
    m_NoMoveSearchToIndex = count - 1;
    m_NoMoveSearchHalfIndex = count / 2;
    m_NoMoveSearchReverse = false;
    m_NoMoveSearchIntervalFrame = 0;
    m_NoMoveSearchType = eSearchRouteType::Normal;
    m_NoMoveSearchEnd = false;
    m_NoMoveSearchTarget = eNoMoveSearchTarget::Half;
}

// The attributes add up, so one floor can carry both CostLv1 and CostLv2. By speed rate, 0.5 gives
// CostLv2 and SpeedDown, 0.9 gives CostLv1 and SpeedDown, 1 gives nothing and 1.2 gives SpeedUp.
int32_t AppManager::GetBaseFlag(const AppObject& obj, const AppStage::stObjectComponentParam& cmp) const {
    int32_t flag = 0;
    if (cmp.CheckAttribute(eAttribute::FallObject)) flag |= ePointFlag::Move | ePointFlag::CostLv1;
    if (cmp.CheckAttribute(eAttribute::ChangeMoveSpd)) {
        const float rate = cmp.At_ChgMvSpd_Rate;
        if (rate < 0.75f) {
            flag |= ePointFlag::CostLv2;
        } else if (rate < 1) {
            flag |= ePointFlag::CostLv1;
        }
        if (rate < 1) flag |= ePointFlag::SpeedDown;
        if (rate > 1) flag |= ePointFlag::SpeedUp;
    }
    if (cmp.CheckAttribute(eAttribute::Slip)) flag |= ePointFlag::Slip | ePointFlag::CostLv2;
    if (cmp.CheckAttribute(eAttribute::ForceMove)) {
        Vector3 push;
        // The stage object's own push vector goes before the type in the parameters. A push that
        // is neither clearly left nor right, such as a vertical one, still costs but gets no
        // direction flag.
        if (obj.stg_obj) {
            push = obj.stg_obj->GetForceMoveVec();
        } else if (cmp.At_ForceMove_Type == AppStage::eAt_ForceMoveType::Right) {
            push = Vector3::RIGHT;
        } else if (cmp.At_ForceMove_Type == AppStage::eAt_ForceMoveType::Left) {
            push = Vector3::LEFT;
        }
        if (Dot(push, Vector3::LEFT) > 0.9f) {
            flag |= ePointFlag::ForceMoveL | ePointFlag::CostLv1;
        } else if (Dot(push, Vector3::RIGHT) >= 0.9f) {
            flag |= ePointFlag::ForceMoveR | ePointFlag::CostLv1;
        } else {
            flag |= ePointFlag::CostLv1;
        }
    }
    if (cmp.CheckAttribute(eAttribute::Damage)) flag |= ePointFlag::Damage;
    return flag;
}

// Lays the centre and both ends first and then fills each half from the centre outward. Division
// points carry Left or Right as well, so the side flag alone doesn't mark an end point.
void AppManager::CreateObjectWay(AppObject* way_obj, const AppStage::stObjectComponentParam& cmp, Vector3 obj_pos,
                                 Vector3 left_pos, Vector3 right_pos) {
    if (!way_obj) return;
    const int32_t base = GetBaseFlag(*way_obj, cmp);
    AppPoint* center = AddWayPoint(obj_pos, way_obj, base | ePointFlag::Center);
    AppPoint* left = AddWayPoint(left_pos + Vector3{0.75f, 0, 0}, way_obj, base | ePointFlag::Left);
    AppPoint* right = AddWayPoint(right_pos + Vector3{-0.75f, 0, 0}, way_obj, base | ePointFlag::Right);
    if (!center || !left || !right) return;
    AddFloorHalf(way_obj, center, left, base | ePointFlag::Division | ePointFlag::Left, true);
    AddFloorHalf(way_obj, center, right, base | ePointFlag::Division | ePointFlag::Right, false);
}

// Chains the points from the centre to one end. link sets the neighbour pointers on both points,
// and AddWayLine adds both directions by itself because they share a floor.
void AppManager::AddFloorHalf(AppObject* way_obj, AppPoint* center, AppPoint* end, int32_t flag, bool to_left) {
    const auto link = [&](AppPoint* inner, AppPoint* outer) {
        (to_left ? inner->left_point : inner->right_point) = outer;
        (to_left ? outer->right_point : outer->left_point) = inner;
        AddWayLine(inner, outer, eLineFlag::Connect_Object);
    };
    const Vector3 d = end->pos - center->pos;
    AppPoint* previous = center;
    if (d.Length() > DIVISION_WAY_DISTANCE) {
        // Dividing by count + 1 spaces the points evenly and keeps the gaps below 6. A half of
        // length 14 gives count 2 and a step of about 4.67: divisions at 4.67 and 9.33, then the
        // end at 14.
        const int count = int(d.Length() / 6);
        const float step = d.Length() / float(count + 1);
        for (int i = 0; i < count; ++i) {
            AppPoint* division = AddWayPoint(previous->pos + d.Normalized() * step, way_obj, flag);
            if (!division) return;
            link(previous, division);
            previous = division;
        }
    }
    link(previous, end);
}

AppPoint* AppManager::AddWayPoint(Vector3 pos, AppObject* way_obj, int32_t flag) {
    if (!HasLists()) return nullptr;
    auto owned = std::make_unique<AppPoint>();
    AppPoint* point = owned.get();
    point->id = m_WayPointIdIndex++;
    point->pos = pos;
    point->flag = flag;
    // -1 stands for a point without a floor.
    point->obj_idx = way_obj ? way_obj->obj_idx : -1;
    m_WayPointList.push_back(std::move(owned));
    if (way_obj) way_obj->Add(point);
    // The list is sorted once, by the position at creation, so a point on a moving floor would
    // soon be out of place; such points stay out.
    if (!point->Check(ePointFlag::Move)) {
        // Largest x + y first; among equals the earlier point stays first.
        const float sum = pos.x + pos.y;
        const auto place = std::ranges::find_if(
            m_NoMovePointList, [&](const AppPoint* other) { return other && other->pos.x + other->pos.y < sum; });
        m_NoMovePointList.insert(place, point);
    }
    return point;
}

// The forward line is added in any case; whether a line back joins it depends on the floors. On
// one floor one can walk both ways, between floors the height difference decides.
void AppManager::AddWayLine(AppPoint* from, AppPoint* to, int32_t flag) {
    if (!from || !to) return;
    AddWayLine_OneWay(from, to, flag);
    if (from->obj_idx == to->obj_idx) {
        AddWayLine_OneWay(to, from, eLineFlag::Connect_Reverse);
        return;
    }
    const Vector3 d = to->pos - from->pos;
    if (d.y > 0) {
        // Climbing: one comes back only by dropping through the floor one climbed onto.
        const AppObject* landing = GetWayObject(to->obj_idx);
        if (landing && landing->IsLayerObject() && landing->CheckAttribute(eAttribute::GetOffFloor)) {
            AddWayLine_OneWay(to, from, eLineFlag::Connect_Reverse);
        }
    } else {
        // Level or falling: the way back climbs, so it must be short enough, from a floor one can jump up through.
        const AppObject* leaving = GetWayObject(from->obj_idx);
        // This is the plain distance between the points, without costs and without the sideways
        // shift of the search, so it can differ from the length that let the pair through.
        if (d.Length() < m_WayPointSetting.range && leaving &&
            (leaving->IsLayerObject() || leaving->CheckAttribute(eAttribute::GetOffFloor))) {
            AddWayLine_OneWay(to, from, eLineFlag::Connect_Reverse);
        }
    }
}

// Keeps at most one line for each ordered pair of points. The scan runs through to the end because
// it looks for two lines at once, the same one and its opposite.
AppLine* AppManager::AddWayLine_OneWay(AppPoint* from, AppPoint* to, int32_t flag) {
    if (!from || !to || !HasLists()) return nullptr;
    AppLine* existing = nullptr;
    AppLine* reverse = nullptr;
    for (const auto& line : m_WayLineList) {
        if (!line || !line->from || !line->to) continue;
        if (line->from->id == from->id && line->to->id == to->id) existing = line.get();
        if (line->from->id == to->id && line->to->id == from->id) reverse = line.get();
    }
    AppLine* line = existing;
    if (!line) {
        m_WayLineList.push_back(std::make_unique<AppLine>());
        line = m_WayLineList.back().get();
        line->id = m_WayLineIdIndex++;
    }
    line->from = from;
    line->to = to;
    line->reverse = reverse;
    // Flags gather on an existing line: one found by the upward search and later added as a way
    // back carries Connect_Up and Connect_Reverse.
    line->flag |= flag;
    from->Add(line);
    if (from->obj_idx != to->obj_idx) {
        AppObject* from_obj = GetWayObject(from->obj_idx);
        AppObject* to_obj = GetWayObject(to->obj_idx);
        if (from_obj && to_obj) from_obj->AddNextObj(to_obj);
    }
    // Whichever direction comes second completes the pair. The first line starts with a null
    // reverse and gets it here when its opposite is added.
    if (reverse) reverse->reverse = line;
    return line;
}

AppObject* AppManager::GetWayObject(int obj_idx) const {
    for (const auto& node : m_WayObjectList) {
        if (node && node->obj_idx == obj_idx) return node.get();
    }
    return nullptr;
}

AppPoint* AppManager::GetWayPoint(int id) const {
    for (const auto& point : m_WayPointList) {
        if (point && point->id == id) return point.get();
    }
    return nullptr;
}

AppLine* AppManager::GetWayLine(int id) const {
    for (const auto& line : m_WayLineList) {
        if (line && line->id == id) return line.get();
    }
    return nullptr;
}

int AppManager::GetWayObjectNum() const {
    return int(m_WayObjectList.size());
}

int AppManager::GetWayPointNum() const {
    return int(m_WayPointList.size());
}

int AppManager::GetWayLineNum() const {
    return int(m_WayLineList.size());
}

bool AppManager::IsActivePoint(const AppPoint* point) const {
    if (!point) return false;
    const AppObject* node = GetWayObject(point->obj_idx);
    return node && node->IsActive();
}

std::shared_ptr<const iStageObject> AppManager::GetStageObject(int obj_idx) const {
    const AppObject* node = GetWayObject(obj_idx);
    return node ? node->stg_obj : nullptr;
}

// Null for a side outside 0 to 3 or without a battle; the landing queries then fall back on
// general values such as ONE_JUMP_HEIGHT.
const iMoveInfo* AppManager::GetMoveInfo(const iBattle* battle, int side) const {
    return battle && side >= 0 && side < 4 ? battle->GetCpuMoveInfo(side) : nullptr;
}

// Refreshes the nearest point of each side's fighter and then advances the route search, which
// runs even when there is no battle.
void AppManager::Execution(float time) {
    m_RecordTime = time;
    if (const auto battle = GetBattle()) {
        for (int side = 0; side < int(m_NearPlayerPoint.size()); ++side) {
            AppSearchNearPlayerInfo* entry = m_NearPlayerPoint[size_t(side)].get();
            if (!entry) continue;
            const std::optional<stSideFighter> fighter = battle->GetActiveFighter(side);
            // A side without an active fighter keeps its last position and point.
            if (!fighter) continue;
            Vector3 pos = fighter->local_pos;
            // A fighter out of the ring is placed at the stage's return point when there is one,
            // so the graph is asked about where play resumes.
            if (fighter->is_ring_out) {
                if (const auto return_end = battle->GetStagePointPos(AppStage::ePointType::Return_End)) {
                    pos = *return_end;
                }
            }
            entry->last_pos = pos;
            entry->last_landing = fighter->is_landing;
            entry->point = SearchNearPoint(pos);
        }
    }
    ExecNoMoveSearchRoute();
}

} // namespace AppWay
