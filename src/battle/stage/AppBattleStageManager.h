#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/time/AppTimer.h"
#include "base/Array.h"
#include "base/Delegate.h"
#include "battle/item/AppBattleItemRateScriptable.h"
#include "battle/stage/AppStageObject.h"
#include "battle/stage/AppStageObjectParamScriptable.h"
#include "effects/post/AppPostEffect.h"
#include "framework/container/vqDictionary.h"
#include "framework/container/vqList.h"
#include "framework/vqRoutine.h"

class AppBattleLoader;
class AppCharReturnStageObject;
class AppEffectComponentBase;
class AppWaterSurfaceData;
class Transform;

namespace AppWay {
class AppManager;
}

/// The arena of one battle. It loads the layout of the battle's stage with the shared stage assets, builds the stage
/// objects of the layout, puts the battle camera where the stage wants it, and then answers every question about the
/// stage: where a team starts and which way it faces, where the typed points lie, which lane a rung-out fighter
/// comes back by and where it waits, whether a place has left the ring, and whether the stage has a gimmick. Each
/// frame it runs the stage objects, the scenery's effects and water, and the way-point graph. For sudden death it
/// drops the tiled floors and the movable scenery of the stage and builds the sudden-death stage among what is left.
class AppBattleStageManager : public vqBase {
public:
    enum eRingOver { None = 0, Bottom = 1, Top = 2, Left = 3, Right = 4 };

    /// A lane back onto the stage, or a place to wait for one, and the side that holds it.
    struct stReturnPoint {
        static constexpr int FREE = -1;
        static constexpr int UNUSABLE = -2;

        stReturnPoint() = default;
        explicit stReturnPoint(float offset) : pos{offset, 0, 0} {}

        int use_side = FREE;
        Vector3 pos;
    };

    /// A typed place of the layout.
    struct stPoint {
        static const stPoint Default;

        stPoint() = default;
        stPoint(Vector3 _pos, int _type) : type(_type), pos(_pos) {}

        int type = 0;
        Vector3 pos;
        Quaternion rot;
    };

    using OnStageLoaded = Delegate<void()>;

    static constexpr std::string_view STAGE_OBJ_LIST_DIR = "BackGround/StageObjectList/";
    static constexpr std::string_view SUDDEN_DEATH_OBJ_LIST_PATH = "BackGround/StageObjectList/SDD00";
    static constexpr std::string_view SUDDEN_DEATH_STAGE_NAME = "SDD00";
    /// The shared object that the tag-change objects take from the stage's loader.
    static constexpr std::string_view TRANSFER_OBJECT_PATH = "BackGround/CMN00/SK_CMN00_transferA";
    static constexpr int SIDE_NUM = 4;

    // Life cycle and loading

    void Initialize();
    /// Asks for the layout of the stage and the shared assets, and builds the objects' requests once the layouts
    /// are there; `loaded` runs when everything has loaded.
    void LoadParam(std::string_view stage_name, OnStageLoaded loaded);
    Routine LoadObject();
    std::shared_ptr<AppBattleLoader> GetStageLoader() const { return m_StageLoader; }
    /// False when that layout did not load; then nothing is built.
    bool Create(std::string_view stage_name);
    void ReleaseForSuddenDeath();
    /// Another stage can be loaded afterwards.
    void Release();
    void Dispose() override;
    void Execution();

    // Queries

    int GetStageId() const { return m_StageId; }
    int GetStageType() const { return m_StageType; }
    const std::string& GetStageName() const { return m_StageName; }
    /// The layout in force; null before a stage is built.
    Ref<AppStageObjectParamScriptable> GetStageParam() const { return m_StageParam; }
    const vqDictionary<Ref<SceneObject>, std::shared_ptr<AppStageObject>>& GetStageObjectList() const {
        return m_StageObjList;
    }
    std::shared_ptr<AppStageObject> GetStageObject(Ref<SceneObject> obj) const;
    std::shared_ptr<AppStageObject> GetStageObject(int owner_id) const;
    Vector3 GetObjComp_LeftPoint(Ref<SceneObject> obj) const;
    Vector3 GetObjComp_RightPoint(Ref<SceneObject> obj) const;
    bool GetStagePoint(AppStage::ePointType type, stPoint& point) const;
    bool GetStagePoint(AppStage::ePointType type, vqList<stPoint>& points) const;
    Vector3 GetStagePointPos(AppStage::ePointType type) const;
    Vector3 GetInitPos(int team) const;
    /// True when the team starts facing right.
    bool GetInitDir(int team) const;
    /// The side's lane back onto the stage: it gives up its old lane and takes the first free one that ends over a
    /// standing floor.
    bool GetReturnPoint(int side, Vector3& start, Vector3& end);
    void ReleaseReturnPoint(int side);
    Vector3 GetReturnWaitPoint(int side);
    void ReleaseReturnWaitPoint(int side);
    void StartRetrunObject(int side, Ref<Transform> parent);
    void EndReturnObject(int side);
    void BlinkReturnObject(int side);
    /// Whether what lies first below the place, between its ends, is a floor that stands: not a floor that has
    /// fallen, nor one that is giving way.
    bool IsOverStandingFloor(Vector3 pos) const;
    /// The top of that floor, when it is one that stands.
    std::optional<float> StandingFloorTopBelow(Vector3 pos) const;
    /// Which side of the ring, shrunk by `innerframe` on every side, the place lies on or beyond.
    eRingOver CheckRingOut(Vector3 pos, float innerframe) const;
    bool CheckGimmick(AppStage::eGimmickType gmk) const;
    bool CheckGimmick_Multi(int gmk) const;
    AppStage::stBattleCameraParam GetBattleCameraParam() const;
    /// A row of the item rate table, or the default row while there is none.
    AppBattleItemRateScriptable::stBattelItemRate GetBattleItemRate(int type) const;
    std::shared_ptr<AppWay::AppManager> GetWayPointManager() const { return m_WayManager; }

    const std::array<stReturnPoint, SIDE_NUM>& GetReturnPoints() const { return m_ReturnPoint; }
    const std::vector<stReturnPoint>& GetReturnWaitPoints() const { return m_ReturnWaitPoint; }
    const AppTimer* GetStageClock() const { return m_Time.get(); }

    // Scenery

    void SetUpPostEffect();
    static std::shared_ptr<AppPostEffectBase> CreatePostEffect(Ref<Camera> camera,
                                                               const AppStage::stPostEffectParam& param);
    void GetEffectComponents();
    void GetWaterSurfaces();

private:
    /// The requests of the objects of one layout; their indices start at `first_index`.
    void RequestObjects(const Ref<AppStageObjectParamScriptable>& layout, vqList<std::shared_ptr<AppStageObject>>& list,
                        int first_index);
    void ReadStageRow(std::string_view stage_name);
    void PlaceCamera() const;
    void BuildWayGraph();
    void PlaceReturnWaitPoints();
    /// The free lane to take for a lane that would end at `end` unshifted; null for that lane itself, untaken.
    stReturnPoint* ChooseReturnPoint(Vector3 end);
    std::vector<Ref<SceneObject>> GetRootObjects() const;
    bool IsStageRunning() const;

    vqDictionary<Ref<SceneObject>, std::shared_ptr<AppStageObject>> m_StageObjList{32};
    Ref<AppStageObjectConnectDataScriptable> m_ConnectData;
    Ref<AppBattleItemRateScriptable> m_ItemRateData;
    Ref<AppStageObjectParamScriptable> m_StageParam;
    Ref<AppStageObjectParamScriptable> m_LoadStageParam;
    Ref<AppStageObjectParamScriptable> m_SuddenDeathParam;
    std::shared_ptr<AppBattleLoader> m_StageLoader;
    vqList<std::shared_ptr<AppStageObject>> m_ReqLoadObjectList{32};
    vqList<std::shared_ptr<AppStageObject>> m_ReqLoadSuddenDeathList{32};
    OnStageLoaded m_OnStageLoaded;
    std::unique_ptr<AppTimer> m_Time;
    std::shared_ptr<AppWay::AppManager> m_WayManager;
    std::array<stReturnPoint, SIDE_NUM> m_ReturnPoint;
    std::vector<stReturnPoint> m_ReturnWaitPoint; ///< Empty until the first stage is built.
    /// From the load to the release, or to sudden death, which has none.
    std::vector<std::shared_ptr<AppCharReturnStageObject>> m_ReturnObject;
    std::string m_StagePath;
    int m_StageId = 0;
    int m_StageType = 0;
    std::string m_StageName;
    std::shared_ptr<AppPostEffectBase> m_post_effect;
    std::vector<Ref<AppEffectComponentBase>> m_effect_components;
    std::vector<std::shared_ptr<AppWaterSurfaceData>> m_water_surfaces;
    Ref<vqRoutine> m_load_routine;
};
