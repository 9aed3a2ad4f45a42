// Route search over the floors, the recorder that remembers each route's next points, and the background sweep that
// fills it for all stable points.
#include <algorithm>

#include "battle/cpu/way/AppManager.h"

namespace AppWay {

using AppStage::eAttribute;
using AppStage::eGimmickType;
using Recorder = AppManager::AppSearchRouteRecorder;

// The recorder

void Recorder::Initialize(int max, float research) {
    // A negative size counts as zero, which gives empty tables that `Record` grows on demand.
    m_MaxNum = std::max(max, 0);
    // Each table is a flat square with one row per start id: with `m_MaxNum` 10, the pair from 3
    // to 4 lies at 3 * 10 + 4 = 34.
    m_Record.assign(size_t(eSearchRouteType::Max), std::vector<stNext>(size_t(m_MaxNum) * size_t(m_MaxNum)));
    m_ResearchTime = research;
}

// Tables and size must go together. The range checks in `IsSearch` and `GetNext` look at
// `m_MaxNum` alone, so a size left over would let them index tables that are gone. The recorder
// stays usable, as the next `Record` builds new tables.
void Recorder::Clear() {
    m_Record.clear();
    m_MaxNum = 0;
}

void Recorder::Dispose() {
    Clear();
    vqBase::Dispose();
}

// Changes the number of ids and keeps the pairs that fit both sizes. The row width changes too, so
// the cells are copied one by one: going from 10 to 20 ids, the pair (3, 4) moves from index 34 to
// 64. A smaller size drops the pairs beyond it.
void Recorder::Resize(int max) {
    max = std::max(max, 0);
    std::vector<std::vector<stNext>> grown(size_t(eSearchRouteType::Max),
                                           std::vector<stNext>(size_t(max) * size_t(max)));
    const int kept = std::min(m_MaxNum, max);
    for (size_t type = 0; type < m_Record.size() && type < grown.size(); ++type) {
        for (int from = 0; from < kept; ++from) {
            for (int to = 0; to < kept; ++to) {
                grown[type][size_t(from) * size_t(max) + size_t(to)] =
                    m_Record[type][size_t(from) * size_t(m_MaxNum) + size_t(to)];
            }
        }
    }
    m_Record = std::move(grown);
    m_MaxNum = max;
}

// Checks nothing: callers test the ids and the type first. The reference dies with the next
// `Resize`, which replaces the tables.
Recorder::stNext& Recorder::Cell(int from, int to, eSearchRouteType type) {
    return m_Record[size_t(type)][size_t(from) * size_t(m_MaxNum) + size_t(to)];
}

const Recorder::stNext& Recorder::Cell(int from, int to, eSearchRouteType type) const {
    return m_Record[size_t(type)][size_t(from) * size_t(m_MaxNum) + size_t(to)];
}

void Recorder::Record(int from, int to, int next, float time, bool is_move, eSearchRouteType type) {
    // Ids come from the graph and are never negative; the type picks one of the eight tables.
    if (from < 0 || to < 0 || type < eSearchRouteType::Side_1P || type >= eSearchRouteType::Max) return;
    // Grows just far enough for the larger id: from 12 to 5 needs 13 rows. This must come before
    // the cell is fetched.
    if (from >= m_MaxNum || to >= m_MaxNum) Resize(std::max(from, to) + 1);
    stNext& cell = Cell(from, to, type);
    cell.next = next;
    cell.rec_time = time;
    cell.is_move = is_move;
}

// Tells whether the pair needs a search. Ids outside the tables and cells without an entry do; for
// the rest, the age and kind of the entry decide.
bool Recorder::IsSearch(int from, int to, float time, eSearchRouteType type) const {
    if (from < 0 || to < 0 || from >= m_MaxNum || to >= m_MaxNum) return true;
    if (type < eSearchRouteType::Side_1P || type >= eSearchRouteType::Max) return true;
    const stNext& cell = Cell(from, to, type);
    if (cell.next == NONE_WAY_ID) return true;
    // The absolute difference keeps an entry's age positive even if the clock has been set back
    // since it was written.
    const float age = std::fabs(cell.rec_time - time);
    if (cell.next == NONE_SEARCH_ROUTE_WAY_ID && age <= m_ResearchTime) return false;
    // A route that touches no moving point doesn't age, so it is kept until it is overwritten or
    // cleared.
    if (!cell.is_move) return false;
    return age > m_ResearchTime;
}

int Recorder::GetNext(int from, int to, eSearchRouteType type) const {
    if (from < 0 || to < 0 || from >= m_MaxNum || to >= m_MaxNum) return NONE_WAY_ID;
    if (type < eSearchRouteType::Side_1P || type >= eSearchRouteType::Max) return NONE_WAY_ID;
    return Cell(from, to, type).next;
}

// Searching

AppPoint* AppManager::SearchRoute(AppPoint* start, AppPoint* goal, eSearchRouteType type) {
    if (!start || !goal || !m_SearchRouteRecorder) return nullptr;
    if (start->obj_idx == goal->obj_idx) {
        // On one floor the goal itself is the next point. No moving point is involved, so the
        // entry is stored as one that doesn't age.
        m_SearchRouteRecorder->Record(start->id, goal->id, goal->id, m_RecordTime, false, type);
        return goal;
    }
    // The recorder serves as a cache: a search runs only when the entry is missing or too old, and
    // the answer is read back from the recorder either way. A search that finds no route writes
    // nothing.
    if (m_SearchRouteRecorder->IsSearch(start->id, goal->id, m_RecordTime, type)) {
        stCost way_cost;
        // Only these two types weigh climbing and dropping by the settings; the others keep the
        // defaults of `stCost`.
        if (type == eSearchRouteType::Cost_Up) {
            way_cost.up = m_WayPointSetting.up_search_cost_up;
            way_cost.down = m_WayPointSetting.up_search_cost_down;
        } else if (type == eSearchRouteType::Cost_Down) {
            way_cost.up = m_WayPointSetting.down_search_cost_up;
            way_cost.down = m_WayPointSetting.down_search_cost_down;
        }
        SearchRoute(start, goal, way_cost, type);
    }
    const int next = m_SearchRouteRecorder->GetNext(start->id, goal->id, type);
    return next < 0 ? nullptr : GetWayPoint(next);
}

AppPoint* AppManager::SearchRoute(AppPoint* start, AppPoint* goal, int side) {
    // Sides 0 to 3 are used directly as route types, so each side has its own table; the search
    // later passes the same number to `GetCpuMoveInfo`. Any other side shares the normal table.
    const auto type = side >= 0 && side < 4 ? eSearchRouteType(side) : eSearchRouteType::Normal;
    return SearchRoute(start, goal, type);
}

AppPoint* AppManager::SearchRoute(Vector3 start, Vector3 goal, eSearchRouteType type) {
    return SearchRoute(SearchNearPoint(start), SearchNearPoint(goal), type);
}

AppPoint* AppManager::SearchRoute(Vector3 start, Vector3 goal, int side) {
    return SearchRoute(SearchNearPoint(start), SearchNearPoint(goal), side);
}

// One gimmick that the floor has and the move cancels is enough. Without move info no damage floor
// can be passed.
bool AppManager::IsPassDamageFloor(const AppObject& obj, const iMoveInfo* move) const {
    if (!move) return false;
    return (obj.CheckGimmickType(eGimmickType::Dmg_Needle) && move->IsCancelGimmick(eGimmickType::Dmg_Needle)) ||
           (obj.CheckGimmickType(eGimmickType::Dmg_Fier) && move->IsCancelGimmick(eGimmickType::Dmg_Fier)) ||
           (obj.CheckGimmickType(eGimmickType::Dmg_Thunder) && move->IsCancelGimmick(eGimmickType::Dmg_Thunder));
}

// Best-first search from floor to floor, followed by a walk back that records the next point for
// every point on the route found. One search thus also answers later queries from points along the
// way. The open list and the route points are members, so searches can't be nested.
void AppManager::SearchRoute(AppPoint* start, AppPoint* goal, const stCost& way_cost, eSearchRouteType type) {
    if (!start || !goal || !m_SearchRouteRecorder) return;
    const auto battle = GetBattle();
    // Stays null for the types that belong to no side; the jump height is then not tested and no
    // gimmick counts as cancelled.
    const iMoveInfo* move = nullptr;
    if (type >= eSearchRouteType::Side_1P && type <= eSearchRouteType::Side_4P && battle && battle->HasCpuManager()) {
        move = battle->GetCpuMoveInfo(int(type));
    }

    m_SearchRoutePoint.clear();
    AppObject* start_node = nullptr;
    for (const auto& node : m_WayObjectList) {
        node->InitRouteSearch();
        // A closed floor fails the `IsNone` test below, which keeps inactive floors out of the
        // route. Closing has to follow the reset.
        if (!node->IsActive()) node->Close();
        if (node->obj_idx == start->obj_idx) start_node = node.get();
    }
    m_SearchOpenList.clear();
    if (!start_node) return;

    // The start has no parent, and that is what ends the walk back.
    start_node->Open(nullptr, goal->pos, 0);
    m_SearchOpenList.push_back(start_node);
    AppObject* current = start_node;
    for (;;) {
        std::erase(m_SearchOpenList, current);
        for (AppObject* next : current->next_obj) {
            // A floor gets its parent and cost from the first floor that opens it; floors already
            // open or closed are passed over.
            if (!next || !next->IsNone()) continue;
            if (next->CheckAttribute(eAttribute::Damage) && type != eSearchRouteType::DmgGmk &&
                !IsPassDamageFloor(*next, move)) {
                continue;
            }
            if (move && move->GetJumpHeight() > 0) {
                const AppLine* climb =
                    current->GetConnectWayObjectPoint(next->obj_idx, eSearchConnectType::Default, next->GetPos());
                if (climb && climb->GetVec().y > move->GetJumpHeight()) continue;
            }
            // The point where the route comes onto the current floor: the start itself on the
            // first floor, later the far end of the line from the parent. The step is measured
            // from here, so it covers crossing the floor as well as the jump to the next.
            const AppPoint* entry = start;
            if (current->parent) {
                const AppLine* into =
                    current->parent->GetConnectWayObjectPoint(current->obj_idx, eSearchConnectType::Default, {});
                if (!into || !into->to) continue;
                entry = into->to;
            }
            const AppLine* crossing =
                current->GetConnectWayObjectPoint(next->obj_idx, eSearchConnectType::From_NearPos, entry->pos);
            if (!crossing || !crossing->to) continue;

            float step = way_cost.Mul(crossing->to->pos - entry->pos).Length();
            const AppPoint* centre = next->GetCenter();
            if (centre && centre->Check(ePointFlag::Cost)) {
                // A pushing floor costs nothing extra when it pushes toward the goal or the mover ignores it.
                bool free_ride = false;
                if (next->CheckAttribute(eAttribute::ForceMove) && next->stg_obj) {
                    free_ride = (move && move->IsCancelGimmick(eGimmickType::ForceMove)) ||
                                Dot((goal->pos - centre->pos).Normalized(),
                                    next->stg_obj->GetForceMoveVec().Normalized()) > 0.5f;
                }
                if (!free_ride) {
                    // The rates multiply, so a centre flagged with two levels pays both.
                    if (centre->Check(ePointFlag::CostLv1)) step *= COST_LV1_RATE;
                    if (centre->Check(ePointFlag::CostLv2)) step *= COST_LV2_RATE;
                    if (centre->Check(ePointFlag::CostLv3)) step *= COST_LV3_RATE;
                }
            }
            next->Open(current, goal->pos, current->cost + step);
            m_SearchOpenList.push_back(next);
        }
        current->Close();

        // The lowest score next; among equals the one opened first.
        AppObject* chosen = nullptr;
        for (AppObject* open : m_SearchOpenList) {
            if (!chosen || open->GetScore() < chosen->GetScore()) chosen = open;
        }
        // No open floor is left, so the goal can't be reached and nothing is recorded.
        if (!chosen) return;
        current = chosen;
        // Tested when the floor is picked, not when it is opened, so open floors with a better
        // score are still expanded first.
        if (current->obj_idx == goal->obj_idx) break;
    }

    // Walk back from the goal, noting where the route enters and leaves each floor.
    AppPoint* p = goal;
    bool is_move = false;
    // A single moving point marks the whole route as one that ages, which is why recording waits
    // until the walk is complete.
    const auto append = [&](AppPoint* point) {
        m_SearchRoutePoint.push_back(point);
        is_move = is_move || point->Check(ePointFlag::Move);
    };
    bool reached_start = true;
    // The list runs from goal to start. For start S and goal G on neighbouring floors joined by a
    // line from a to b, it becomes G, b, a, S; points that coincide are entered once.
    while (current->parent) {
        const AppLine* into =
            current->parent->GetConnectWayObjectPoint(current->obj_idx, eSearchConnectType::To_NearPos, p->pos);
        if (!into) {
            reached_start = false;
            break;
        }
        if (p->id != into->to->id) append(p);
        append(into->to);
        if (!into->from) {
            reached_start = false;
            break;
        }
        p = into->from;
        current = current->parent;
    }
    // If a link was missing, the start is left out, but the points collected so far still lead to
    // the goal and are recorded.
    if (reached_start && current == start_node) {
        if (p != start) append(p);
        append(start);
    }

    // Runs from the start end of the list, each point taking its neighbour nearer the goal as
    // next: S to a, a to b, b to G.
    for (size_t i = m_SearchRoutePoint.size(); i-- > 1;) {
        const AppPoint* point = m_SearchRoutePoint[i];
        if (point->id == goal->id) continue;
        m_SearchRouteRecorder->Record(point->id, goal->id, m_SearchRoutePoint[i - 1]->id, m_RecordTime, is_move, type);
    }
}

// Follows the recorded points until one lies on another floor and returns that floor; null if both
// points share a floor or no route exists.
AppObject* AppManager::SearchRouteNextObject(AppPoint* start, AppPoint* goal, int side) {
    if (!start || !goal || start->obj_idx == goal->obj_idx) return nullptr;
    // A route never revisits a point of its own floor, so this ends within the floor's points.
    for (size_t steps = 0; steps <= m_WayPointList.size(); ++steps) {
        AppPoint* next = SearchRoute(start, goal, side);
        if (!next) return nullptr;
        if (next->obj_idx != start->obj_idx) return GetWayObject(next->obj_idx);
        start = next;
    }
    return nullptr;
}

// The background sweep

void AppManager::ExecNoMoveSearchRoute() {
    if (m_NoMovePointList.empty() || m_NoMoveSearchEnd) return;
    ++m_NoMoveSearchIntervalFrame;
    if (float(m_NoMoveSearchIntervalFrame) < NO_MOVE_SEARCH_INTERVAL) return;

    const int count = int(m_NoMovePointList.size());
    while (!m_NoMoveSearchEnd) {
        // Every index pair is visited twice, the second time with start and goal swapped.
        const int from = m_NoMoveSearchReverse ? m_NoMoveSearchToIndex : m_NoMoveSearchFromIndex;
        const int to = m_NoMoveSearchReverse ? m_NoMoveSearchFromIndex : m_NoMoveSearchToIndex;
        // With a single stable point the halves are empty; an index outside the list has no pair to search.
        bool searched = false;
        if (from >= 0 && from < count && to >= 0 && to < count) {
            AppPoint* start = m_NoMovePointList[size_t(from)];
            AppPoint* goal = m_NoMovePointList[size_t(to)];
            if (m_SearchRouteRecorder->IsSearch(start->id, goal->id, m_RecordTime, m_NoMoveSearchType)) {
                SearchRoute(start, goal, m_NoMoveSearchType);
                searched = true;
            }
        }
        // Moves on before returning, so the next call begins with a new pair. At most one search
        // runs per call, while pairs with a fresh entry are skipped at once.
        AdvanceNoMoveSearch();
        if (searched) return;
    }
}

// Steps like an odometer: direction, then `to` downward, then `from` upward, then the stage, then
// the route type. With 4 points and a half index of 2, the first stage pairs 0 and 1 with 3 and 2,
// the second pairs 0 and 1 among themselves, the third 2 and 3.
void AppManager::AdvanceNoMoveSearch() {
    if (!m_NoMoveSearchReverse) {
        m_NoMoveSearchReverse = true;
        return;
    }
    m_NoMoveSearchReverse = false;
    --m_NoMoveSearchToIndex;

    const int count = int(m_NoMovePointList.size());
    const int half = m_NoMoveSearchHalfIndex;
    const int low = m_NoMoveSearchTarget == eNoMoveSearchTarget::Half ? half : m_NoMoveSearchStartIndex;
    if (m_NoMoveSearchToIndex >= low) return;
    m_NoMoveSearchToIndex = m_NoMoveSearchEndIndex - 1;
    ++m_NoMoveSearchFromIndex;
    const int from_end = m_NoMoveSearchTarget == eNoMoveSearchTarget::Half ? half : m_NoMoveSearchEndIndex;
    if (m_NoMoveSearchFromIndex < from_end) return;

    switch (m_NoMoveSearchTarget) {
        case eNoMoveSearchTarget::Half:
            m_NoMoveSearchTarget = eNoMoveSearchTarget::Big;
            m_NoMoveSearchStartIndex = 0;
            m_NoMoveSearchEndIndex = half;
            break;
        case eNoMoveSearchTarget::Big:
            m_NoMoveSearchTarget = eNoMoveSearchTarget::Small;
            m_NoMoveSearchStartIndex = half;
            m_NoMoveSearchEndIndex = count;
            break;
        default:
            m_NoMoveSearchTarget = eNoMoveSearchTarget::Half;
            m_NoMoveSearchStartIndex = 0;
            m_NoMoveSearchEndIndex = count;
            // All three stages are done for this type. The sweep ends for good once the type
            // passes `Cost_Down`.
            m_NoMoveSearchType = eSearchRouteType(int(m_NoMoveSearchType) + 1);
            if (m_NoMoveSearchType > eSearchRouteType::Cost_Down) m_NoMoveSearchEnd = true;
            break;
    }
    // The stage has changed the range, so both indices restart from its new bounds.
    m_NoMoveSearchFromIndex = m_NoMoveSearchStartIndex;
    m_NoMoveSearchToIndex = m_NoMoveSearchEndIndex - 1;
}

} // namespace AppWay
