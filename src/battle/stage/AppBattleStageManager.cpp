/*
 * Loads a battle stage's layouts, turns them into stage objects and keeps the live ones in a map
 * keyed by their root scene object. LoadParam starts a routine that fills two request lists, one
 * for the normal stage and one for sudden death; Create then moves one of them into the map and
 * derives the way graph, waiting places, post effect and water from it. Execution moves all this
 * on each frame, and the queries read the map and the current layout. Initialize has to run first,
 * since it makes the way manager that Create uses. For sudden death, ReleaseForSuddenDeath thins
 * out the map and a second Create adds to what is left.
 */
#include "battle/stage/AppBattleStageManager.h"

#include <algorithm>
#include <cmath>

#include "app/AppApplicationManager.h"
#include "app/hierarchy/AppHierarchy.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleViews.h"
#include "battle/cpu/way/AppManager.h"
#include "battle/load/AppBattleLoader.h"
#include "battle/stage/AppStageObjectComponent.h"
#include "battle/tag/AppCharReturnStageObject.h"
#include "effects/AppEffectManager.h"
#include "effects/components/AppEffectComponentBase.h"
#include "effects/material/AppUVScrollComponent.h"
#include "effects/pool/AppEffectControllerCommon.h"
#include "effects/post/AppPostEffect.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "framework/vqEngine.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/GeneralRows.h"

using namespace AppStage;
using eCategory = AppBattleLoader::eCategory;

const AppBattleStageManager::stPoint AppBattleStageManager::stPoint::Default;

namespace {

/// Where the return lanes lie, side by side: the first two near the middle, the others farther out.
constexpr std::array<float, AppBattleStageManager::SIDE_NUM> RETURN_POINT_OFFSETS{1.5f, -1.5f, -4.5f, 4.5f};
/// Where a returning fighter starts and lands when the layout has no such point.
constexpr Vector3 DEFAULT_RETURN_START{0, 30, 0};
constexpr Vector3 DEFAULT_RETURN_END{0, 15, 0};
/// How far above a place a floor's top may lie and still count as below it: a fighter standing on it.
constexpr float FLOOR_TOP_SLACK = 0.05f;
/// Waiting places spread over a floor shorter than this; on a longer one they keep this spacing.
constexpr float WAIT_SPREAD_LENGTH = 10;
constexpr float WAIT_SPACING = 3;
constexpr std::string_view WATER_SURFACE_SHADER = "SP/WaterSurface";
/// Names of the scenery that the sudden-death stage replaces.
constexpr std::string_view MOVABLE_SCENERY_PREFIX = "MC_";

// The mark may stand anywhere in the name, and the match is case-sensitive.
bool IsSuddenDeathName(std::string_view name) {
    return name.find("SDD") != std::string_view::npos;
}

/// The entries of an array that its count says are in use, and that are there.
template <class T>
int InUse(const Array<T>& list, int32_t count) {
    // Keeps the loops over layout arrays within bounds whatever the count says: a count of 10 on
    // an array of 6 gives 6, and a negative one gives 0.
    return std::clamp(count, 0, list.Length());
}

} // namespace

// Life cycle and loading

void AppBattleStageManager::Initialize() {
    m_StageObjList.Clear();
    m_ReqLoadObjectList.Clear();
    m_ReqLoadSuddenDeathList.Clear();
    m_StageParam = nullptr;
    m_WayManager = std::make_shared<AppWay::AppManager>();
    m_WayManager->Clear();
    // Dispose wipes the lanes, offsets included, so they are set anew here. GetReturnPoint later
    // adds a lane's x to the layout's points.
    for (size_t i = 0; i < m_ReturnPoint.size(); ++i) m_ReturnPoint[i] = stReturnPoint(RETURN_POINT_OFFSETS[i]);
}

// Queues the requests and returns at once; the objects do not exist until `loaded` has been called
// at the end of LoadObject. The loader is kept between calls and made again after a Release.
void AppBattleStageManager::LoadParam(std::string_view stage_name, OnStageLoaded loaded) {
    if (!m_StageLoader) m_StageLoader = Make<AppBattleLoader>();
    m_OnStageLoaded = std::move(loaded);

    m_StagePath = std::string(STAGE_OBJ_LIST_DIR) + std::string(stage_name);
    m_StageLoader->RequestLoad(m_StagePath, eCategory::StageList);
    m_StageLoader->RequestLoad(AppStageObjectConnectDataScriptable::DATA_PATH, eCategory::StageList);
    // The tutorial has no sudden death and no items.
    if (AppApplicationManager::IsEndTutorial()) {
        m_StageLoader->RequestLoad(SUDDEN_DEATH_OBJ_LIST_PATH, eCategory::StageList);
        m_StageLoader->RequestLoad(AppBattleItemRateScriptable::DATA_PATH, eCategory::ItemRate);
    }
    m_ReturnObject.clear();
    for (int i = 0; i < SIDE_NUM; ++i) {
        m_ReturnObject.push_back(Make<AppCharReturnStageObject>(m_StageLoader));
        m_ReturnObject.back()->Load();
    }
    m_StageLoader->RequestLoad_Stage(TRANSFER_OBJECT_PATH);

    // A second load must not leave the first one's routine building requests beside it.
    if (m_load_routine) m_load_routine->Delete();
    // The handle is kept so that Release or a further load can end the routine half-way.
    m_load_routine = vqRoutine::Execution(LoadObject());
}

// Waits twice: first for the layouts, then for whatever the objects built from them have asked
// for. The loader is tested again after every wait, and without one the routine goes straight on
// to the callback.
Routine AppBattleStageManager::LoadObject() {
    while (m_StageLoader && !m_StageLoader->IsLoadedAll()) co_yield NextFrame;
    if (m_StageLoader) {
        m_LoadStageParam =
            m_StageLoader->GetLoadedObject<AppStageObjectParamScriptable>(m_StagePath, eCategory::StageList);
        m_ConnectData = m_StageLoader->GetLoadedObject<AppStageObjectConnectDataScriptable>(
            AppStageObjectConnectDataScriptable::DATA_PATH, eCategory::StageList);
        // Before the end of the tutorial neither pointer is set here. While they are null,
        // RequestObjects adds nothing for sudden death and GetBattleItemRate answers with its
        // default.
        if (AppApplicationManager::IsEndTutorial()) {
            m_SuddenDeathParam = m_StageLoader->GetLoadedObject<AppStageObjectParamScriptable>(
                SUDDEN_DEATH_OBJ_LIST_PATH, eCategory::StageList);
            m_ItemRateData = m_StageLoader->GetLoadedObject<AppBattleItemRateScriptable>(
                AppBattleItemRateScriptable::DATA_PATH, eCategory::ItemRate);
        }

        m_ReqLoadObjectList.Clear();
        RequestObjects(m_LoadStageParam, m_ReqLoadObjectList, 0);
        // The sudden-death objects join those that stay of the normal stage, so they count on after them: an index
        // and an owner id name one object in the graph and in the hits.
        m_ReqLoadSuddenDeathList.Clear();
        // The offset counts the whole normal list, including objects that ReleaseForSuddenDeath
        // will drop later. With 12 normal objects the first sudden-death one gets index 12,
        // however many of the 12 stay.
        RequestObjects(m_SuddenDeathParam, m_ReqLoadSuddenDeathList, m_ReqLoadObjectList.GetCount());

        co_yield NextFrame;
        while (m_StageLoader && !m_StageLoader->IsLoadedAll()) co_yield NextFrame;
    }
    // Cleared before the callback runs: a callback that calls LoadParam or Release would otherwise
    // delete the very routine it is running in.
    m_load_routine = nullptr;
    if (m_OnStageLoaded) m_OnStageLoaded();
}

// Appends one object for each layout entry in use, plain objects first and connected ones after
// them, under one running index. From first_index 0, three plain and two connected entries get 0
// to 2 and 3 to 4. A null layout adds nothing.
void AppBattleStageManager::RequestObjects(const Ref<AppStageObjectParamScriptable>& layout,
                                           vqList<std::shared_ptr<AppStageObject>>& list, int first_index) {
    if (!layout) return;
    // The manager owns the objects through its lists, so they get a weak pointer back; a shared
    // one would form a cycle that keeps both alive. shared_from_this also requires that the
    // manager itself is held by a shared_ptr.
    const std::weak_ptr<AppBattleStageManager> self =
        std::static_pointer_cast<AppBattleStageManager>(shared_from_this());
    int index = first_index;
    for (int i = 0; i < InUse(layout->obj_param, layout->obj_num); ++i) {
        const auto object = std::make_shared<AppStageObject>(index++, self);
        object->Load(layout->obj_param[i]);
        list.Add(object);
    }
    for (int i = 0; i < InUse(layout->connect_prm, layout->connect_prm_num); ++i) {
        const auto object = std::make_shared<AppStageObject>(index++, self);
        object->Load(layout->connect_prm[i], m_ConnectData);
        list.Add(object);
    }
}

// Needs a finished load. Returns false when the chosen layout is missing, before the camera, the
// map or the clock is touched. The map is not cleared here, so objects left by
// ReleaseForSuddenDeath stay in it beside the new ones.
bool AppBattleStageManager::Create(std::string_view stage_name) {
    m_StageParam = IsSuddenDeathName(stage_name) ? m_SuddenDeathParam : m_LoadStageParam;
    if (!m_StageParam) return false;

    ReadStageRow(stage_name);
    PlaceCamera();

    const vqList<std::shared_ptr<AppStageObject>>& list =
        stage_name.find(SUDDEN_DEATH_STAGE_NAME) != std::string_view::npos ? m_ReqLoadSuddenDeathList
                                                                           : m_ReqLoadObjectList;
    for (int i = 0; i < list.GetCount(); ++i) {
        const std::shared_ptr<AppStageObject>& object = list[i];
        // Initialize goes before the question for the root, since the root is the key under which
        // the object enters the map.
        object->Initialize();
        // One whose asset is missing takes no part in the stage.
        if (const Ref<SceneObject> root = object->GetRootObject()) m_StageObjList.Add(root, object);
    }

    // Its presence also tells Execution that there is a stage to run.
    m_Time = std::make_unique<AppTimer>();
    m_Time->Initialize(vqSpeedRate::eType::All);
    // Has to follow the loop above, because the graph is built from the map, and to precede
    // PlaceReturnWaitPoints, which asks the graph for a floor.
    BuildWayGraph();

    SetUpPostEffect();
    GetEffectComponents();
    GetWaterSurfaces();

    // Frees lanes still held from before this Create, so no side starts out with a claim on one.
    for (stReturnPoint& each : m_ReturnPoint) each.use_side = stReturnPoint::FREE;
    PlaceReturnWaitPoints();
    for (const std::shared_ptr<AppCharReturnStageObject>& each : m_ReturnObject) each->Initialize();
    return true;
}

// Takes the first row whose resource name equals the stage's name exactly. When none does, the id,
// type and name keep their earlier values.
void AppBattleStageManager::ReadStageRow(std::string_view stage_name) {
    for (const auto& row : AppLocalDbUtil::QueryAll<AppDbTable::AppMasterStageData>()) {
        if (row->resource_idstr != stage_name) continue;
        m_StageId = row->id;
        m_StageType = row->stage_type;
        m_StageName = row->resource_idstr;
        return;
    }
}

void AppBattleStageManager::PlaceCamera() const {
    // Without a battle camera the placement is skipped and Create carries on. The layout is read
    // untested below, which holds because Create has checked it.
    const Ref<Camera> camera = AppHierarchy::GetBattleCamera();
    if (!camera) return;
    const stBattleCameraParam& param = m_StageParam->battle_camera_param;
    camera->GetTransform()->SetPosition(param.CAM_POS);
    camera->GetTransform()->SetRotation(param.CAM_ROT);
    camera->near_clip = param.CAM_NEAR;
    camera->far_clip = param.CAM_FAR;
    camera->field_of_view = param.CAM_VIEW;
}

// Describes every object in the map as one floor, so at sudden death the graph covers both the
// objects that stayed and the new ones. A root without one of the optional components leaves that
// part of its entry at the default.
void AppBattleStageManager::BuildWayGraph() {
    std::vector<AppWay::stStageFloor> floors;
    for (const auto& [root, object] : m_StageObjList) {
        // This reference is good for the current pass alone: the next emplace_back may move the
        // vector's storage.
        AppWay::stStageFloor& floor = floors.emplace_back();
        floor.obj = root;
        floor.has_collider = root->GetComponent<Collider>() != nullptr;
        floor.stg_obj = object;
        if (const Ref<AppStageObjectComponent> component = root->GetComponent<AppStageObjectComponent>()) {
            floor.component = {.ObjectParam = component->ObjectParam,
                               .calc_left_point = component->GetCalcLeftPoint(),
                               .calc_right_point = component->GetCalcRightPoint()};
        }
        if (const Ref<AppStageObjectListConnectComponent> connect =
                root->GetComponent<AppStageObjectListConnectComponent>()) {
            floor.connect = {.comp_param = connect->m_ConnectParam.comp_param,
                             .length = connect->m_ConnectParam.length};
        }
    }
    // The way manager is given the battle's views before it is initialized with the floors.
    m_WayManager->SetBattle(AppBattleManager::GetViews());
    m_WayManager->Initialize(&floors, m_StageParam->way_setting);
}

void AppBattleStageManager::PlaceReturnWaitPoints() {
    if (m_ReturnWaitPoint.empty()) m_ReturnWaitPoint.resize(SIDE_NUM);
    // Around the floor below where returning fighters land.
    const AppWay::AppObject* floor =
        m_WayManager->GetFallToLandingNearObject(-1, GetStagePointPos(ePointType::Return_End));
    // With no floor to stand on, no place is free, so GetReturnWaitPoint falls back on the first
    // entry and hands out the zero position set here.
    if (!floor) {
        for (stReturnPoint& each : m_ReturnWaitPoint) each.use_side = stReturnPoint::UNUSABLE, each.pos = Vector3::ZERO;
        return;
    }
    const float length = floor->GetLength();
    // A floor of length 7 gives (7 - 1) / 3 = 2, which puts the places at 1, -1, 3 and -3 from the
    // middle, the outer ones half a unit from the ends. At length 10 the formula would reach 3,
    // the fixed spacing, so there is no jump between the two cases.
    const float spacing = length < WAIT_SPREAD_LENGTH ? (length - 1) / 3 : WAIT_SPACING;
    for (int i = 0; i < SIDE_NUM; ++i) {
        // Even entries go right and odd ones left, moving outward by pair. With a spacing of 3 the
        // offsets run 1.5, -1.5, 4.5, -4.5.
        const int pair = i / 2; // the two sides take turns
        const float offset = spacing / 2 + spacing * float(pair);
        stReturnPoint& wait = m_ReturnWaitPoint[size_t(i)];
        wait.use_side = stReturnPoint::FREE;
        wait.pos = floor->GetPos() + Vector3{i % 2 == 0 ? offset : -offset, 0, 0};
    }
}

// Takes away the connected objects and the movable scenery and leaves the rest of the normal stage
// live. From here until the next Create there is no layout and no clock: Execution returns at
// once, and queries that read the layout give their fallback values.
void AppBattleStageManager::ReleaseForSuddenDeath() {
    // Gathered first and removed afterwards, because removing entries inside the loop would change
    // the map while it is being walked.
    std::vector<std::shared_ptr<AppStageObject>> replaced;
    for (const auto& [root, object] : m_StageObjList) {
        if (object->GetObjectType() == AppStageObject::eObjectType::Connect ||
            root->GetName().starts_with(MOVABLE_SCENERY_PREFIX)) {
            replaced.push_back(object);
        }
    }
    for (const std::shared_ptr<AppStageObject>& object : replaced) {
        // The root is the map's key, so it is asked for while the object has not been released
        // yet.
        m_StageObjList.Remove(object->GetRootObject());
        m_ReqLoadObjectList.Remove(object);
        object->Release();
    }

    m_effect_components.clear();
    m_StageParam = nullptr;
    if (m_Time) m_Time->Dispose();
    m_Time.reset();
    m_WayManager->Clear();
    // Sudden death has no returns.
    for (const std::shared_ptr<AppCharReturnStageObject>& each : m_ReturnObject) each->Dispose();
    m_ReturnObject.clear();
}

// Ends the stage and any load, but keeps the way manager, merely cleared, and the return lanes. A
// new LoadParam and Create can therefore follow without another Initialize.
void AppBattleStageManager::Release() {
    for (const auto& [root, object] : m_StageObjList) object->Release();
    m_StageObjList.Clear();
    m_ReqLoadObjectList.Clear();
    m_ReqLoadSuddenDeathList.Clear();

    // A load that is under way ends here, without its callback.
    if (m_load_routine) m_load_routine->Delete();
    m_load_routine = nullptr;
    if (m_StageLoader) {
        // Pending requests are aborted before the loader is disposed of and let go.
        m_StageLoader->AbortLoad();
        m_StageLoader->Dispose();
    }
    m_StageLoader = nullptr;

    m_effect_components.clear();
    m_ConnectData = nullptr;
    m_ItemRateData = nullptr;
    m_StageParam = m_LoadStageParam = m_SuddenDeathParam = nullptr;
    if (m_Time) m_Time->Dispose();
    m_Time.reset();
    // There is no way manager before Initialize or after Dispose, hence the test.
    if (m_WayManager) m_WayManager->Clear();

    if (m_post_effect) m_post_effect->Dispose();
    m_post_effect = nullptr;
    for (const std::shared_ptr<AppWaterSurfaceData>& water : m_water_surfaces) water->Dispose();
    m_water_surfaces.clear();
    for (const std::shared_ptr<AppCharReturnStageObject>& each : m_ReturnObject) {
        each->Unload();
        each->Dispose();
    }
    m_ReturnObject.clear();

    m_StageId = m_StageType = 0;
    m_StageName.clear();
}

// Release comes before the way manager is dropped, so the graph is cleared while it still exists.
// Afterwards the way manager and the lane offsets are gone, and Initialize has to run again before
// the next Create.
void AppBattleStageManager::Dispose() {
    vqBase::Dispose();
    Release();
    m_StageObjList.Dispose();
    if (m_WayManager) m_WayManager->Dispose();
    m_WayManager = nullptr;
    m_StageParam = nullptr;
    m_ReturnPoint = {};
    m_ReturnWaitPoint.clear();
}

void AppBattleStageManager::Execution() {
    // The clock exists from Create until Release or ReleaseForSuddenDeath, so outside that span
    // nothing below runs.
    if (!m_Time) return;

    // The scenery moves on in real frames, paused or not.
    const float delta_time = vqEngine::vqTime::GetDeltaTime();
    for (const Ref<AppEffectComponentBase>& component : m_effect_components) {
        // The list holds references gathered at Create, and one may have become empty since, so
        // each is tested.
        if (component) component->LateExecution(delta_time);
    }
    for (const std::shared_ptr<AppWaterSurfaceData>& water : m_water_surfaces) water->Execution(delta_time);

    if (IsStageRunning()) {
        // The stage clock is stepped here alone, so it gets no step before the battle starts or
        // during a pause, and the objects take their time from it.
        m_Time->Execution(1);
        // An object's gimmick may not change the map, but walk it by index all the same.
        const vqList<std::shared_ptr<AppStageObject>>& objects = m_StageObjList.GetValues();
        for (int i = 0; i < objects.GetCount(); ++i) objects[i]->Execution(m_Time->GetTime());
        for (const std::shared_ptr<AppCharReturnStageObject>& each : m_ReturnObject) each->Execution();
    }
    // Runs during a pause too, with the time of a clock that has not been stepped.
    m_WayManager->Execution(m_Time->GetTime());
}

bool AppBattleStageManager::IsStageRunning() const {
    return AppBattleManager::IsBattleStart() && !AppBattleManager::IsBattlePause();
}

// Queries

std::shared_ptr<AppStageObject> AppBattleStageManager::GetStageObject(Ref<SceneObject> obj) const {
    // Finds an object by its root. A child of a stage object is not a key of the map, so a caller
    // that holds one has to pass the root instead.
    return obj ? m_StageObjList.Item(obj) : nullptr;
}

std::shared_ptr<AppStageObject> AppBattleStageManager::GetStageObject(int owner_id) const {
    // The map is keyed by root, so an owner id takes a walk through all entries; the first match
    // is returned, or null when there is none.
    for (const auto& [root, object] : m_StageObjList) {
        if (object->GetMyOwnderId() == owner_id) return object;
    }
    return nullptr;
}

Vector3 AppBattleStageManager::GetObjComp_LeftPoint(Ref<SceneObject> obj) const {
    const std::shared_ptr<AppStageObject> object = GetStageObject(obj);
    // Zero stands for an unknown object as well as for a point at the origin, so a caller that
    // must tell them apart should ask GetStageObject first.
    return object ? object->GetLeftPoint() : Vector3::ZERO;
}

Vector3 AppBattleStageManager::GetObjComp_RightPoint(Ref<SceneObject> obj) const {
    const std::shared_ptr<AppStageObject> object = GetStageObject(obj);
    return object ? object->GetRightPoint() : Vector3::ZERO;
}

// Gives the first point of the type in layout order. On failure `point` holds the default, not
// what the caller had in it.
bool AppBattleStageManager::GetStagePoint(ePointType type, stPoint& point) const {
    point = stPoint::Default;
    if (!m_StageParam) return false;
    for (int i = 0; i < InUse(m_StageParam->point_param, m_StageParam->point_num); ++i) {
        const stPointParam& each = m_StageParam->point_param[i];
        if (each.type != int(type)) continue;
        point.type = each.type;
        point.pos = each.pos;
        point.rot = each.rot;
        return true;
    }
    return false;
}

// Collects every point of the type in layout order. The caller's list is replaced even when the
// result is false.
bool AppBattleStageManager::GetStagePoint(ePointType type, vqList<stPoint>& points) const {
    points = vqList<stPoint>(32);
    if (!m_StageParam) return false;
    for (int i = 0; i < InUse(m_StageParam->point_param, m_StageParam->point_num); ++i) {
        const stPointParam& each = m_StageParam->point_param[i];
        if (each.type != int(type)) continue;
        stPoint point(each.pos, each.type);
        point.rot = each.rot;
        points.Add(point);
    }
    return points.GetCount() > 0;
}

Vector3 AppBattleStageManager::GetStagePointPos(ePointType type) const {
    stPoint point;
    return GetStagePoint(type, point) ? point.pos : Vector3::ZERO;
}

Vector3 AppBattleStageManager::GetInitPos(int team) const {
    // A team outside the layout's array, or outside the number of sides, gets the origin rather
    // than a read past the end.
    if (!m_StageParam || team < 0 || team >= std::min(SIDE_NUM, m_StageParam->char_pos.Length())) return Vector3::ZERO;
    return m_StageParam->char_pos[team];
}

bool AppBattleStageManager::GetInitDir(int team) const {
    // True is both the answer for a stored rotation of 0 and the fallback for a missing layout or
    // a team out of range.
    if (!m_StageParam || team < 0 || team >= std::min(SIDE_NUM, m_StageParam->char_rot.Length())) return true;
    return m_StageParam->char_rot[team] == 0;
}

// Gives a side its way back into the stage: the layout's start and end, both shifted sideways by
// the lane it now holds. With no lane to give, the layout's own points are used as they are. When
// it returns false, `start` and `end` are untouched.
bool AppBattleStageManager::GetReturnPoint(int side, Vector3& start, Vector3& end) {
    if (!m_StageParam) return false;
    // Set first, so that a layout with just one of the two points still gets a default for the
    // other.
    start = DEFAULT_RETURN_START;
    end = DEFAULT_RETURN_END;
    // The last point of each kind wins.
    for (int i = 0; i < InUse(m_StageParam->point_param, m_StageParam->point_num); ++i) {
        const stPointParam& each = m_StageParam->point_param[i];
        if (each.type == int(ePointType::Return_Start)) start = each.pos;
        if (each.type == int(ePointType::Return_End)) end = each.pos;
    }
    // The side lets go of its earlier lane before choosing, so it can get the same one again and
    // does not hold two.
    ReleaseReturnPoint(side);
    if (stReturnPoint* lane = ChooseReturnPoint(end)) {
        lane->use_side = side;
        // Both ends move by the same amount, so the path keeps its direction: on the lane at -4.5,
        // a layout end at x 2 becomes -2.5.
        start.x += lane->pos.x;
        end.x += lane->pos.x;
    }
    return true;
}

// Null means that the rider takes the layout's own line. Say the end is at x 0 above a standing
// floor from -2 to 2. The first rider gets the lane at 1.5 and the second the one at -1.5. The
// lanes at -4.5 and 4.5 end beyond the floor, so a third rider gets null and comes down at 0.
// Marking the lane as held is left to GetReturnPoint.
AppBattleStageManager::stReturnPoint* AppBattleStageManager::ChooseReturnPoint(Vector3 end) {
    const auto is_free = [](const stReturnPoint& lane) { return lane.use_side == stReturnPoint::FREE; };
    // The carrier lets its rider down where its lane ends: a lane that ends over the water, as over a jetty that has
    // fallen, is passed over as if it were held. When no free lane is left over a floor, the riders share the lane
    // of the layout itself, as they do when every lane is held.
    for (stReturnPoint& lane : m_ReturnPoint) {
        if (is_free(lane) && IsOverStandingFloor(end + lane.pos)) return &lane;
    }
    if (IsOverStandingFloor(end)) return nullptr;
    // A layout whose lanes end over no floor at all: the first free lane, as ever.
    const auto free = std::ranges::find_if(m_ReturnPoint, is_free);
    return free != m_ReturnPoint.end() ? &*free : nullptr;
}

bool AppBattleStageManager::IsOverStandingFloor(Vector3 pos) const {
    return StandingFloorTopBelow(pos).has_value();
}

// Finds the highest floor under `pos` and gives its top, provided that it is a standing floor. The
// test comes after the search: with tops at 5 and 8 below the place, the one at 8 decides, and if
// it is not a standing floor the result is empty even though the one at 5 might be.
std::optional<float> AppBattleStageManager::StandingFloorTopBelow(Vector3 pos) const {
    std::shared_ptr<AppStageObject> first;
    float first_top = 0;
    for (const auto& [root, object] : m_StageObjList) {
        const AppStageObject::eObjectType type = object->GetObjectType();
        if (type != AppStageObject::eObjectType::Single && type != AppStageObject::eObjectType::Connect) continue;
        // A floor that has dropped out of the stage has switched its collider off, and lets whoever comes through.
        if (!object->IsActiveCollider()) continue;
        // The left and right points are moved by the current shake, so the width tested below
        // follows the floor as it shakes.
        const float shake = object->GetShakeOffset().x;
        const Vector3 left = object->GetLeftPoint();
        const Vector3 right = object->GetRightPoint();
        // A sloping floor counts by its higher end over its whole width: with ends at heights 2
        // and 4 it is not below a place at height 3, even above the lower end.
        const float top = std::max(left.y, right.y);
        // The edges belong to the floor. With the slack, a place at height 8 accepts a top at 8.04
        // but not one at 8.1.
        if (pos.x < left.x + shake || pos.x > right.x + shake || top > pos.y + FLOOR_TOP_SLACK) continue;
        // The flag is the pointer, not the height, so a first floor with a top below zero is still
        // taken. Of two equal tops, the one met first stays.
        if (!first || top > first_top) {
            first = object;
            first_top = top;
        }
    }
    if (!first || !first->IsStandingFloor()) return std::nullopt;
    return first_top;
}

void AppBattleStageManager::ReleaseReturnPoint(int side) {
    // Harmless for a side that holds no lane, which is why GetReturnPoint can call it every time.
    for (stReturnPoint& each : m_ReturnPoint) {
        if (each.use_side == side) each.use_side = stReturnPoint::FREE;
    }
}

// Gives a side the first free waiting place and marks it as held, after letting go of the one it
// had. When none is free it returns the first place without recording the side there, so that spot
// may be shared. Without a layout the answer is the origin.
Vector3 AppBattleStageManager::GetReturnWaitPoint(int side) {
    if (m_ReturnWaitPoint.empty() || !m_StageParam) return Vector3::ZERO;
    ReleaseReturnWaitPoint(side);
    const auto free = std::ranges::find(m_ReturnWaitPoint, stReturnPoint::FREE, &stReturnPoint::use_side);
    if (free == m_ReturnWaitPoint.end()) return m_ReturnWaitPoint.front().pos;
    free->use_side = side;
    return free->pos;
}

void AppBattleStageManager::ReleaseReturnWaitPoint(int side) {
    for (stReturnPoint& each : m_ReturnWaitPoint) {
        if (each.use_side == side) each.use_side = stReturnPoint::FREE;
    }
}

// Hangs an idle return object on `parent` for this side; a parent side of -1 marks an idle one.
// Whatever the side was using is ended first. If none is idle, nothing starts, and the caller is
// not told.
void AppBattleStageManager::StartRetrunObject(int side, Ref<Transform> parent) {
    if (m_ReturnObject.empty() || !parent) return;
    EndReturnObject(side);
    const auto free =
        std::ranges::find_if(m_ReturnObject, [](const auto& each) { return each->GetParentSide() == -1; });
    if (free != m_ReturnObject.end()) (*free)->Start(side, parent);
}

// Acts on each return object that the side holds. The side must not be -1, since that would match
// the idle ones.
void AppBattleStageManager::EndReturnObject(int side) {
    for (const std::shared_ptr<AppCharReturnStageObject>& each : m_ReturnObject) {
        if (each->GetParentSide() == side) each->End();
    }
}

void AppBattleStageManager::BlinkReturnObject(int side) {
    for (const std::shared_ptr<AppCharReturnStageObject>& each : m_ReturnObject) {
        if (each->GetParentSide() == side) each->Blink();
    }
}

AppBattleItemRateScriptable::stBattelItemRate AppBattleStageManager::GetBattleItemRate(int type) const {
    return m_ItemRateData ? m_ItemRateData->GetParam(type) : AppBattleItemRateScriptable::Default;
}

// The rectangle's x and y are its centre here, not a corner. With x 0, width 40 and an inner frame
// of 2, Left begins at -18 and Right at 18, both limits included; a negative frame would widen the
// ring. Left and right are tested before bottom and top, so a place beyond a corner reports the
// side.
AppBattleStageManager::eRingOver AppBattleStageManager::CheckRingOut(Vector3 pos, float innerframe) const {
    if (!m_StageParam) return None;
    const Rect& ring = m_StageParam->ring_out_rect;
    if (pos.x <= ring.x - ring.width / 2 + innerframe) return Left;
    if (pos.x >= ring.x + ring.width / 2 - innerframe) return Right;
    if (pos.y <= ring.y - ring.height / 2 + innerframe) return Bottom;
    if (pos.y >= ring.y + ring.height / 2 - innerframe) return Top;
    return None;
}

bool AppBattleStageManager::CheckGimmick(eGimmickType gmk) const {
    return CheckGimmick_Multi(Bit(gmk));
}

// `gmk` is a mask with one bit for each gimmick type, and one shared bit on one object is enough.
// A mask of 0 matches nothing.
bool AppBattleStageManager::CheckGimmick_Multi(int gmk) const {
    for (const auto& [root, object] : m_StageObjList) {
        if ((object->GetComponentParam().At_GimmcikType & gmk) != 0) return true;
    }
    return false;
}

stBattleCameraParam AppBattleStageManager::GetBattleCameraParam() const {
    return m_StageParam ? m_StageParam->battle_camera_param : stBattleCameraParam();
}

// Scenery

std::vector<Ref<SceneObject>> AppBattleStageManager::GetRootObjects() const {
    // A copy of the keys in map order, so a caller can walk it without holding on to the map.
    std::vector<Ref<SceneObject>> roots;
    for (const auto& [root, object] : m_StageObjList) roots.push_back(root);
    return roots;
}

void AppBattleStageManager::SetUpPostEffect() {
    // At low performance it returns before touching the current effect, so no new one is made and
    // an existing one stays.
    if (AppEffectManager::GetPerformanceType() == AppConst::ePerformanceType::Low) return;
    if (m_post_effect) m_post_effect->Dispose();
    m_post_effect = nullptr;
    const Ref<Camera> camera = AppHierarchy::GetBattleCamera();
    // Each object gives at most one; the stage keeps the last.
    for (const auto& [root, object] : m_StageObjList) {
        const Array<Ref<SceneObject>> placed = object->GetSceneObjectList();
        if (!placed) continue;
        std::shared_ptr<AppPostEffectBase> made = AppPostEffectBase::CreateForStage(placed.ToVector(), camera);
        if (!made) continue;
        // The effect of an earlier object is disposed of before it is replaced; merely overwriting
        // the pointer would skip its Dispose.
        if (m_post_effect) m_post_effect->Dispose();
        m_post_effect = std::move(made);
    }
}

std::shared_ptr<AppPostEffectBase> AppBattleStageManager::CreatePostEffect(Ref<Camera> camera,
                                                                           const stPostEffectParam& param) {
    return AppPostEffectBase::Create(camera, param);
}

void AppBattleStageManager::GetEffectComponents() {
    m_effect_components.clear();
    for (const Ref<SceneObject>& root : GetRootObjects()) {
        // Each root is set up before its components are gathered, so the list is taken from the
        // finished state that Execution will run.
        AppEffect::AppEffectControllerCommon::SetupEffectComponents(root);
        for (const Ref<AppEffectComponentBase>& component : root->GetComponentsInChildren<AppEffectComponentBase>(true))
            m_effect_components.push_back(component);
    }
}

void AppBattleStageManager::GetWaterSurfaces() {
    // Create may run a second time for sudden death, so the earlier entries are disposed of before
    // the search starts over.
    for (const std::shared_ptr<AppWaterSurfaceData>& water : m_water_surfaces) water->Dispose();
    m_water_surfaces.clear();
    std::vector<Ref<Material>> found;
    for (const Ref<SceneObject>& root : GetRootObjects()) {
        for (const Ref<Renderer>& renderer : root->GetComponentsInChildren<Renderer>(true)) {
            for (const Ref<Material>& material : renderer->GetSharedMaterials()) {
                if (!material || !material->GetShader() || material->GetShader()->GetName() != WATER_SURFACE_SHADER)
                    continue;
                // Renderers can share a material. Without this check, two renderers with the same
                // one would give two entries, and Execution would advance that water twice in a
                // frame.
                if (std::ranges::count(found, material) != 0) continue;
                found.push_back(material);
                m_water_surfaces.push_back(std::make_shared<AppWaterSurfaceData>(material));
            }
        }
    }
}
