/*
 * Keeps one floor node of the route graph: its points, its neighbour nodes and the state that a
 * route search leaves on it. Both lists hold plain pointers and refuse repeats by id, so `obj_idx`
 * has to be set before anything is added. Floor queries go to the stage object when there is one,
 * and fall back on the scene object or on `cmp`. Search state lives in the node itself, so two
 * searches can't use the same nodes at once.
 */
#include "battle/cpu/way/AppObject.h"

#include <algorithm>

namespace AppWay {

namespace {

int LayerGround() {
    // Looked up by name on the first call only, then kept for the rest of the run.
    static const int LAYER_GROUND = Layer::FromName("Ground");
    return LAYER_GROUND;
}

int LayerObject() {
    static const int LAYER_OBJECT = Layer::FromName("Object");
    return LAYER_OBJECT;
}

} // namespace

void AppObject::Add(AppPoint* point) {
    if (!point || point->obj_idx != obj_idx) return;
    if (std::ranges::none_of(way, [&](const AppPoint* own) { return own && own->id == point->id; })) {
        way.push_back(point);
    }
}

void AppObject::Del(int id) {
    const auto found = std::ranges::find_if(way, [&](const AppPoint* own) { return own && own->id == id; });
    if (found != way.end()) way.erase(found);
}

AppPoint* AppObject::FindPoint(int32_t with, int32_t without) const {
    // The first match in the order of `way` wins. A point passes with at least one bit of `with`
    // and no bit of `without`; a `without` of 0 excludes nothing, since Check(0) is false.
    const auto found =
        std::ranges::find_if(way, [&](const AppPoint* own) { return own && own->Check(with) && !own->Check(without); });
    return found == way.end() ? nullptr : *found;
}

AppPoint* AppObject::GetCenter() const {
    return FindPoint(ePointFlag::Center, 0);
}

AppPoint* AppObject::GetLeft() const {
    return FindPoint(ePointFlag::Left, ePointFlag::Division);
}

AppPoint* AppObject::GetRight() const {
    return FindPoint(ePointFlag::Right, ePointFlag::Division);
}

Vector3 AppObject::GetPos() const {
    if (const AppPoint* center = GetCenter()) return center->pos;
    if (obj) return obj->GetTransform()->GetPosition();
    return Vector3::ZERO;
}

float AppObject::GetLength() const {
    const AppPoint* left = GetLeft();
    const AppPoint* right = GetRight();
    if (!left && !right) return 0;
    // With ends at x = -3 and 3 the length is 6; without the left end and with the centre at 0 it
    // is 3. With no centre to stand in, it is 0.
    if (!left) left = GetCenter();
    if (!right) right = GetCenter();
    return left && right ? Distance(left->pos, right->pos) : 0;
}

void AppObject::AddNextObj(AppObject* next) {
    if (!next || next->obj_idx == obj_idx) return;
    if (std::ranges::none_of(next_obj, [&](const AppObject* own) { return own && own->obj_idx == next->obj_idx; })) {
        next_obj.push_back(next);
    }
}

void AppObject::DelNextObj(int key) {
    const auto found = std::ranges::find_if(next_obj, [&](const AppObject* own) { return own && own->obj_idx == key; });
    if (found != next_obj.end()) next_obj.erase(found);
}

AppLine* AppObject::GetConnectWayObjectPoint(int key, eSearchConnectType type, Vector3 pos) const {
    if (key == obj_idx) return nullptr;
    AppLine* best = nullptr;
    float best_score = 0;
    for (const AppPoint* point : way) {
        if (!point) continue;
        // Each point offers just its first line into `key`, so further lines from the same point
        // aren't compared.
        AppLine* line = point->GetConnectWayObjectLine(key);
        if (!line || !line->from || !line->to) continue;
        float score = line->Distance();
        if (type == eSearchConnectType::From_NearPos) score += Distance(pos, line->from->pos);
        if (type == eSearchConnectType::To_NearPos) score += Distance(pos, line->to->pos);
        // Lowest score wins, and a tie keeps the earlier point. By From_NearPos, a line of 2 that
        // starts 5 from `pos` scores 7 and loses to a line of 4 that starts 1 away, which scores
        // 5.
        if (!best || score < best_score) {
            best = line;
            best_score = score;
        }
    }
    return best;
}

bool AppObject::IsLayerObject() const {
    if (stg_obj) return stg_obj->IsLayerObject();
    return obj && obj->GetLayer() == LayerObject();
}

bool AppObject::IsLayerGround() const {
    if (stg_obj) return stg_obj->IsLayerGround();
    return obj && obj->GetLayer() == LayerGround();
}

bool AppObject::CheckAttribute(AppStage::eAttribute at) const {
    return stg_obj ? stg_obj->CheckAttribute(at) : cmp.CheckAttribute(at);
}

bool AppObject::CheckMaterial(AppStage::eMaterial mat) const {
    return stg_obj ? stg_obj->CheckMaterial(mat) : cmp.CheckMaterial(mat);
}

bool AppObject::CheckGimmickType(AppStage::eGimmickType gmk) const {
    return stg_obj ? stg_obj->CheckGimmickType(gmk) : cmp.CheckGimmickType(gmk);
}

bool AppObject::IsActive() const {
    // Unlike the layer queries this has no fallback: a node without a stage object is never
    // active.
    return obj && obj->IsActive() && stg_obj && stg_obj->IsActiveCollider();
}

void AppObject::InitRouteSearch() {
    parent = nullptr;
    state = eState::None;
    cost = 0;
    heuristic = 0;
}

// Overwrites parent and cost without comparing them, so whether the new way is cheaper has to be
// settled before the call. The heuristic is the straight distance from GetPos to the goal.
void AppObject::Open(AppObject* _parent, Vector3 _goal, float _cost) {
    cost = _cost;
    parent = _parent;
    state = eState::Opne;
    heuristic = Distance(_goal, GetPos());
}

void AppObject::Clear() {
    *this = AppObject();
}

} // namespace AppWay
