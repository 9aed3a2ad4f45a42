#pragma once

#include <memory>
#include <optional>

#include "battle/core/AppStageParam.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace AppWay {

/// What the graph asks of a stage object, the floor that one of its nodes stands for. The stage object of the battle
/// answers it.
class iStageObject {
public:
    virtual ~iStageObject() = default;

    virtual int GetObjectIndex() const = 0;
    virtual AppStage::stObjectComponentParam GetComponentParam() const = 0;
    virtual bool CheckAttribute(AppStage::eAttribute at) const = 0;
    virtual bool CheckMaterial(AppStage::eMaterial mat) const = 0;
    virtual bool CheckGimmickType(AppStage::eGimmickType gmk) const = 0;
    /// The unit direction a pushing floor moves its riders in the world; zero for none.
    virtual Vector3 GetForceMoveVec() const = 0;
    virtual bool IsLayerGround() const = 0;
    virtual bool IsLayerObject() const = 0;
    virtual bool IsActiveCollider() const = 0;
};

/// What a side's fighter can do, as far as routes care: how high it jumps and which floor gimmicks it ignores.
class iMoveInfo {
public:
    virtual ~iMoveInfo() = default;

    /// 0 when it is not known.
    virtual float GetJumpHeight() const = 0;
    virtual bool IsCancelGimmick(AppStage::eGimmickType gmk) const = 0;
};

/// Where a side's fighter stands, for the graph's per-frame look at the sides.
struct stSideFighter {
    Vector3 local_pos;
    bool is_ring_out = false;
    bool is_landing = false;
};

/// What the graph asks of the battle around it: the computer opponents' manager (mover data, obstacle items) and the
/// fighters on the field. The stage manager hands it over with the graph; a graph without one behaves as a battle
/// without computer opponents.
class iBattle {
public:
    virtual ~iBattle() = default;

    virtual bool HasCpuManager() const = 0;
    /// Null for sides outside 0 to 3, or without mover data.
    virtual const iMoveInfo* GetCpuMoveInfo(int side) const = 0;
    /// An item that computer opponents keep clear of lies near `p`.
    virtual bool CheckNearObstacleItem(Vector3 p) const = 0;
    /// The side's active fighter, when it has one.
    virtual std::optional<stSideFighter> GetActiveFighter(int side) const = 0;
    /// The first stage point of that type, when the battle has a stage manager; zero without such a point.
    virtual std::optional<Vector3> GetStagePointPos(AppStage::ePointType type) const = 0;
};

/// One scene object of the stage as the stage manager hands it to the graph: what it found on the object.
struct stStageFloor {
    /// The object's stage-object component: its floor parameters and its ends in the world.
    struct stComponent {
        AppStage::stObjectComponentParam ObjectParam;
        Vector3 calc_left_point;
        Vector3 calc_right_point;
    };
    /// The connect record of a tiled floor.
    struct stConnect {
        AppStage::stObjectComponentParam comp_param;
        float length = 0;
    };

    Ref<SceneObject> obj;
    bool has_collider = false;
    /// The stage manager's stage object for `obj`; null when it has none.
    std::shared_ptr<const iStageObject> stg_obj;
    std::optional<stComponent> component;
    std::optional<stConnect> connect;
};

} // namespace AppWay
