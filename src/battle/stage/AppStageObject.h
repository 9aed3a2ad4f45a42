#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/time/AppTimer.h"
#include "base/Array.h"
#include "battle/cpu/way/AppWayBattle.h"
#include "battle/stage/AppStageRecords.h"
#include "engine/scene/SceneObject.h"
#include "framework/container/vqList.h"
#include "framework/vqBase.h"

class AppAtkPrim;
class AppBattleLoader;
class AppBattleStageManager;
class AppStageObjectConnectDataScriptable;
class BoxCollider;

/// One floor, wall or platform of the stage: a model placed by the layout, or a floor tiled from a piece set to a
/// length. It carries what fighters, computer opponents and the way-point graph read of the floor, and runs its
/// gimmicks: a falling floor quakes and then drops out of the stage, a damaging floor strikes whoever touches it.
///
/// It is built in two steps. While the battle loads, `Load` only asks the stage's loader for the assets it will place;
/// when the battle begins, `Initialize` takes one loaded copy for each placement and puts them together.
class AppStageObject : public vqBase, public AppWay::iStageObject {
public:
    enum class eObjectType {
        None = 0,
        Single = 1,  ///< A model with floor parameters of its own.
        Connect = 2, ///< Tiled from pieces.
        Static = 3   ///< Scenery: a model without floor parameters.
    };
    enum class eFallState { Wait = 0, Quake = 1, Now = 2, End = 3 };

    /// A loaded copy of the piece at that path, or null.
    using OnInstantiateObject = std::function<Ref<SceneObject>(const std::string& path)>;

    static constexpr float FALL_OBJ_QUAKE_TIME = 3;     ///< Seconds of quaking, which end at the fall time.
    static constexpr float FALL_OBJ_QUAKE_POWER = 0.5f; ///< How far the floor shakes to either side.
    static constexpr float FALL_OBJ_SPEED = 0.8f;       ///< How far it sinks in each frame, whatever the frame lasts.
    static const int LAYER_OBJECT;
    static const int LAYER_GROUND;

    /// Without a stage manager the object loads nothing, places nothing and never leaves the ring.
    AppStageObject(int obj_idx, std::weak_ptr<AppBattleStageManager> stage_manager);

    // Loading

    void Load(const AppStage::stObjectParam& param);
    void Load(const AppStage::stConnectObjectParam& param, Ref<AppStageObjectConnectDataScriptable> data);

    // Building

    /// By the record that `Load` kept.
    void Initialize();
    /// False when the model did not load: the object stays unbuilt.
    bool Initialize(const AppStage::stObjectParam& param);
    bool Initialize(const AppStage::stConnectObjectParam& param, Ref<AppStageObjectConnectDataScriptable> data);
    /// What both builds end with.
    void Initialize(const AppStage::stObjectComponentParam& param, const AppStage::stGimmickParam& gmk);

    /// The next loaded copy of the piece; a path asked for twice gives two copies.
    Ref<SceneObject> InstantiateObject(const std::string& path) const;

    /// Lays the pieces of a tiled floor out along x, centred on the floor's origin. Given `inst_func`, it places
    /// the pieces that it gives and lists them in `list` (which may be null); without, it asks the loader for each
    /// piece it would place. Both walk the same pieces in the same order.
    void CreateConnectObject(vqList<Ref<SceneObject>>* list, const AppStage::stConnectObjectParam& param,
                             const AppStage::stConnectObjectData& data, const OnInstantiateObject& inst_func) const;
    /// The long ends fit the floor's length better, or as well and the floor prefers them.
    static bool IsUseEndLongObject(const AppStage::stConnectObjectParam& param,
                                   const AppStage::stConnectObjectData& data);
    /// The length that whole pieces of the set cover of `length`, with the long ends or the normal ones. A piece
    /// whose width is 0 or less is never counted.
    static float CalcConnectObjectLength(float length, const AppStage::stConnectObjectParam& param,
                                         const AppStage::stConnectObjectData& data, bool is_end_long);
    /// The same with whichever ends fit better.
    static float CalcConnectObjectLength(float length, const AppStage::stConnectObjectParam& param,
                                         const AppStage::stConnectObjectData& data);

    void CreateAtkPrim();
    /// Marks the object's materials as stage, for the stencil that fighters are drawn against.
    static void SetUpMaterial(Ref<SceneObject> obj);

    // Running

    /// `time` is the stage clock: seconds of running battle.
    void Execution(float time);
    void UpdateFallState(float time);
    void UpdateAtkPrim();
    /// Gives everything it placed back to the stage's loader. It may run twice.
    void Release();
    void Dispose() override { Release(); }

    // Queries

    Ref<SceneObject> GetRootObject() const { return m_RootObject; }
    eObjectType GetObjectType() const { return m_ObjectType; }
    /// None when it placed nothing.
    Array<Ref<SceneObject>> GetSceneObjectList() const;
    int GetMyOwnderId() const { return m_MyOwnerId; }
    int GetObjectIndex() const override { return m_ObjectIndex; }
    AppStage::stObjectComponentParam GetComponentParam() const override { return m_ObjectParam; }
    AppStage::stGimmickParam GetGimmickParam() const { return m_GimmickParam; }
    const AppStage::stConnectObjectParam& GetConnectParam() const { return m_ConnectParam; }
    bool CheckAttribute(AppStage::eAttribute at) const override { return m_ObjectParam.CheckAttribute(at); }
    bool CheckMaterial(AppStage::eMaterial mat) const override { return m_ObjectParam.CheckMaterial(mat); }
    bool CheckGimmickType(AppStage::eGimmickType gmk) const override { return m_ObjectParam.CheckGimmickType(gmk); }
    bool IsActiveCollider() const override;
    Vector3 GetForceMoveVec() const override;
    bool IsLayerGround() const override;
    bool IsLayerObject() const override { return !IsLayerGround(); }
    /// A turned object swaps its ends.
    Vector3 GetLeftPoint() const { return IsTurned() ? m_RightPoint : m_LeftPoint; }
    Vector3 GetRightPoint() const { return IsTurned() ? m_LeftPoint : m_RightPoint; }
    /// A fighter walking off that end is held back.
    bool IsStopLeftPoint() const { return IsStopPoint(true); }
    bool IsStopRightPoint() const { return IsStopPoint(false); }
    /// A live floor of another object carries on at that end of the floor of `obj_idx`.
    bool IsActiveSideObject(int obj_idx, bool chk_left) const;
    eFallState GetFallState() const { return m_FallState; }
    /// A floor that holds whoever lands on it: its collider is on and, when it is a falling floor, it has not begun
    /// to shake.
    bool IsStandingFloor() const;
    /// How far a shaking floor stands from its place now; its ends, and whoever stands on it, go along with it.
    Vector3 GetShakeOffset() const;
    Vector3 GetStartPos() const { return m_StartPos; }
    const std::shared_ptr<AppAtkPrim>& GetAtkPrim() const { return m_AtkPrim; }

private:
    /// Turned about y by more than a quarter and at most three quarters.
    bool IsTurned() const;
    bool IsStopPoint(bool left) const;
    /// Whether the way-point graph knows this floor.
    bool HasWayObject() const;
    std::shared_ptr<AppBattleLoader> GetStageLoader() const;
    /// The depth below which a fallen floor has gone.
    float GetFallEndHeight() const;
    void SetRootPosition(Vector3 position);
    /// The damage capsule along the floor, where the floor now stands.
    void UpdateAtkPrimShape();

    Ref<SceneObject> m_RootObject;
    Ref<Transform> m_RootTrans;
    Ref<AppStageObjectConnectDataScriptable> m_ConnectData;
    AppStage::stObjectComponentParam m_ObjectParam;
    AppStage::stGimmickParam m_GimmickParam;
    AppStage::stConnectObjectParam m_ConnectParam;
    int m_MyOwnerId = 0;
    int m_ObjectIndex = 0;
    eObjectType m_ObjectType = eObjectType::None;
    vqList<Ref<SceneObject>> m_ObjectList;
    Ref<SceneObject> m_ConnectObject;
    Ref<BoxCollider> m_Collider;
    AppStage::stObjectParam m_ReqLoad_ObjParam;
    AppStage::stConnectObjectParam m_ReqLoad_ConParam;
    Ref<AppStageObjectConnectDataScriptable> m_ReqLoad_ConData;
    Vector3 m_StartPos;
    Vector3 m_LeftPoint;
    Vector3 m_RightPoint;
    eFallState m_FallState = eFallState::Wait;
    std::unique_ptr<AppTimer> m_QuakeTime;
    float m_QuakePosX = 0;
    std::shared_ptr<AppAtkPrim> m_AtkPrim;
    std::weak_ptr<AppBattleStageManager> m_StageManager;
};
