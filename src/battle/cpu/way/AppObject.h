#pragma once

#include <memory>
#include <vector>

#include "battle/cpu/way/AppPoint.h"
#include "battle/cpu/way/AppWayBattle.h"

namespace AppWay {

/// A node of the graph: one floor of the stage with the points along its top. The graph owns it; `way`, `next_obj`
/// and `parent` only refer to what the graph owns.
class AppObject {
public:
    enum class eState { None = 0, Opne = 1, Colse = 2 };

    /// Only a point of this node that isn't here yet.
    void Add(AppPoint* point);
    void Del(int id);

    AppPoint* GetCenter() const;
    /// The end point, not a division point on that side.
    AppPoint* GetLeft() const;
    AppPoint* GetRight() const;
    /// The centre point's position, else the scene object's, else zero.
    Vector3 GetPos() const;
    /// Between the end points; the centre stands in for a missing one.
    float GetLength() const;

    void AddNextObj(AppObject* next);
    void DelNextObj(int key);

    /// The line from one of this node's points into node `key` that is shortest by `type`.
    AppLine* GetConnectWayObjectPoint(int key, eSearchConnectType type, Vector3 pos) const;

    bool IsLayerObject() const;
    bool IsLayerGround() const;
    bool CheckAttribute(AppStage::eAttribute at) const;
    bool CheckMaterial(AppStage::eMaterial mat) const;
    bool CheckGimmickType(AppStage::eGimmickType gmk) const;
    /// The floor is there and carries fighters.
    bool IsActive() const;

    // Route search

    void InitRouteSearch();
    void Open(AppObject* _parent, Vector3 _goal, float _cost);
    void Close() { state = eState::Colse; }
    float GetScore() const { return cost + heuristic; }
    bool IsNone() const { return state == eState::None; }
    bool IsOpen() const { return state == eState::Opne; }
    bool IsClose() const { return state == eState::Colse; }

    void Clear();

    int area_id = -1;
    int obj_idx = -1;
    Ref<SceneObject> obj;
    std::shared_ptr<const iStageObject> stg_obj;
    AppStage::stObjectComponentParam cmp;
    std::vector<AppPoint*> way;
    std::vector<AppObject*> next_obj;
    AppObject* parent = nullptr;
    eState state = eState::None;
    float cost = 0;
    float heuristic = 0;

private:
    AppPoint* FindPoint(int32_t with, int32_t without) const;
};

} // namespace AppWay
