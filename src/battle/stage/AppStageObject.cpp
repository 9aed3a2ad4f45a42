/*
 * Builds one stage object from its layout record, runs its fall and damage gimmicks, and answers
 * where its ends are and whether they hold a fighter. `Load` asks the stage's loader for assets
 * and keeps the record, and `Initialize` later takes the loaded copies, places them and ends in
 * the overload that sets up the gimmick state. After that, `Execution` moves a falling floor first
 * and then lays the damage capsule where the floor now is. The loader and the way-point graph are
 * reached through a weak reference to the stage manager, so each use has to cope with their
 * absence. `Release` returns the copies to the loader and clears the state.
 */
#include "battle/stage/AppStageObject.h"

#include <cmath>

#include "app/hierarchy/AppHierarchy.h"
#include "base/Format.h"
#include "battle/core/AppBattleManager.h"
#include "battle/cpu/way/AppManager.h"
#include "battle/hit/AppAtHitManager.h"
#include "battle/hit/AppAtkPrim.h"
#include "battle/load/AppBattleLoader.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/stage/AppStageObjectComponent.h"
#include "battle/stage/AppStageObjectParamScriptable.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "framework/util/vqRandom.h"
#include "sound/AudioManager.h"

using namespace AppStage;

const int AppStageObject::LAYER_OBJECT = Layer::FromName("Object");
const int AppStageObject::LAYER_GROUND = Layer::FromName("Ground");

namespace {

/// The ends of a tiled floor stand this far inside its length, so that a fighter at an end is still on it.
constexpr float CONNECT_END_INSET = 0.2f;
/// How much longer than the floor a long collider is.
constexpr float LONG_COLLIDER_EXTRA = 0.2f;
/// The depth of a tiled floor's collider, into the picture.
constexpr float CONNECT_COLLIDER_DEPTH = 5;
/// Below the ring's height by this much, a fallen floor has gone.
constexpr float FALL_END_MARGIN = 50;
/// Where a fallen floor has gone when there is no ring to measure by.
constexpr float FALL_END_WITHOUT_STAGE = -1000;
/// Degrees that the quake's phase moves on in a frame.
constexpr int QUAKE_STEP_MIN = 65;
// At 65 to 90 degrees a frame, one full swing to both sides takes four to six frames, and the
// uneven steps keep the shaking from looking regular.
constexpr int QUAKE_STEP_MAX = 90;
/// A neighbour continues a floor when its end is this close in height and reached by a line this short.
constexpr float SIDE_OBJECT_HEIGHT = 0.5f;
// The limits differ at the edge: a height difference of exactly 0.5 still counts, a line of
// exactly 2.0 does not.
constexpr float SIDE_OBJECT_DISTANCE = 2.0f;

/// Halves go to the even hundredth, so that lengths that differ by rounding alone compare equal.
float RoundToHundredths(float value) {
    // For example 0.125 becomes 12.5, then 12, and comes back as 0.12. `CalcConnectObjectLength`
    // needs this because repeated subtraction of widths leaves tiny remainders, and the choice of
    // ends compares results with `!=`.
    return std::nearbyint(value * 100.0f) / 100.0f;
}

/// Takes `width` off `rest` as often as it fits; a width of 0 or less would never stop fitting.
void TakeWhole(float& rest, float width) {
    // Written as a negated test so that a NaN width leaves as well. Otherwise a rest of 7 and a
    // width of 3 leave 1, and a rest equal to the width goes down to 0.
    if (!(width > 0)) return;
    while (width <= rest) rest -= width;
}

void SwitchColliders(const Ref<SceneObject>& obj, bool on) {
    for (const Ref<Collider>& collider : obj->GetComponentsInChildren<Collider>(true)) collider->SetEnabled(on);
}

} // namespace

// The manager holds its objects by shared pointer, so the way back is weak; a shared one would
// keep both alive for ever. The owner id is derived from the index, so two objects need different
// indices to be told apart by owner.
AppStageObject::AppStageObject(int obj_idx, std::weak_ptr<AppBattleStageManager> stage_manager)
    : m_MyOwnerId(AppBattleManager::GetOwnerId(AppBattleManager::eOwnerType::StageObject, obj_idx)),
      m_ObjectIndex(obj_idx),
      m_ObjectList(32),
      m_StageManager(std::move(stage_manager)) {}

// Looked up afresh on each call, and null once the manager is gone. Callers have to test the
// result.
std::shared_ptr<AppBattleLoader> AppStageObject::GetStageLoader() const {
    const std::shared_ptr<AppBattleStageManager> stage = m_StageManager.lock();
    return stage ? stage->GetStageLoader() : nullptr;
}

// Loading

void AppStageObject::Load(const stObjectParam& param) {
    if (const std::shared_ptr<AppBattleLoader> loader = GetStageLoader()) loader->RequestLoad_Stage(param.path, false);
    m_ObjectType = eObjectType::Single;
    m_ReqLoad_ObjParam = param;
}

// The empty function puts `CreateConnectObject` in request mode, where it asks for one copy per
// piece and places nothing. With no data, or a row that is not enabled, nothing is requested, but
// the record is still kept and the floor is later built as a bare collider without pieces.
void AppStageObject::Load(const stConnectObjectParam& param, Ref<AppStageObjectConnectDataScriptable> data) {
    if (data && data->IsEnableParam(param.obj_data_idx))
        CreateConnectObject(nullptr, param, data->GetParam(param.obj_data_idx), nullptr);
    m_ObjectType = eObjectType::Connect;
    m_ReqLoad_ConParam = param;
    m_ReqLoad_ConData = data;
}

// Building

void AppStageObject::Initialize() {
    // The type that `Load` left picks the build, so an object that was never loaded stays `None`
    // and nothing happens.
    switch (m_ObjectType) {
        case eObjectType::Single: Initialize(m_ReqLoad_ObjParam); break;
        case eObjectType::Connect: Initialize(m_ReqLoad_ConParam, m_ReqLoad_ConData); break;
        default: break;
    }
}

bool AppStageObject::Initialize(const stObjectParam& param) {
    const Ref<SceneObject> model = InstantiateObject(param.path);
    // Leaving before any member is set keeps the root null, which the other methods read as "not
    // built".
    if (!model) return false;

    m_RootObject = model;
    m_RootTrans = model->GetTransform();
    AppHierarchy::Regist3DObject(model, false);
    m_RootTrans->SetPosition(param.pos);
    m_RootTrans->SetRotation(param.rot);
    m_RootTrans->SetLocalScale(param.scl);
    m_ObjectList.Add(model);

    stObjectComponentParam floor;
    if (const Ref<AppStageObjectComponent> component = model->GetComponent<AppStageObjectComponent>()) {
        component->Initialize(0, param.gmk);
        // The component's points are in the model's own space, so they are scaled, rotated and
        // moved in that order. A left point at x -2 with scale 3, a half turn about y and a
        // position of x 10 gives -6, then 6, then 16. It now lies on the right, which is why
        // `GetLeftPoint` swaps the ends of a turned object.
        m_LeftPoint = param.pos + param.rot * Scale(component->LeftPoint, param.scl);
        m_RightPoint = param.pos + param.rot * Scale(component->RightPoint, param.scl);
        floor = component->ObjectParam;
        m_ObjectType = eObjectType::Single;
    } else {
        // Without the component, `floor` keeps its default values and the two end points are not
        // set.
        m_ObjectType = eObjectType::Static;
    }
    // The gimmick always comes from the layout; the model's own values serve the editor.
    Initialize(floor, param.gmk);
    return true;
}

bool AppStageObject::Initialize(const stConnectObjectParam& param, Ref<AppStageObjectConnectDataScriptable> data) {
    m_ObjectType = eObjectType::Connect;
    const Ref<SceneObject> root = SceneObject::Create(Format("ConnectObject{0:D3}", m_ObjectIndex));
    m_RootObject = m_ConnectObject = root;
    m_RootTrans = root->GetTransform();
    AppHierarchy::Regist3DObject(root, false);
    root->AddComponent<AppStageObjectListConnectComponent>()->m_ConnectParam = param;

    // The collider's top face is the floor's top, at the object's origin.
    m_Collider = root->AddComponent<BoxCollider>();
    // The collider is centred, so the extra length is shared by both ends: a floor of 10 gets a
    // box of 10.2 that reaches 0.1 past each end.
    const float collider_length =
        param.CheckFlag(ColliderLength_Long) ? param.length + LONG_COLLIDER_EXTRA : param.length;
    m_Collider->size = {collider_length, param.col_height, CONNECT_COLLIDER_DEPTH};
    m_Collider->center = {0, -param.col_height / 2, 0};
    m_RootTrans->SetLocalPosition(Vector3::ZERO);
    m_RootTrans->SetLocalRotation(Quaternion::IDENTITY);
    m_RootTrans->SetLocalScale(Vector3::ONE);

    m_ObjectList.Clear();
    if (data && data->IsEnableParam(param.obj_data_idx)) {
        // Loading walked the same record and data in request mode, so the copies asked for there
        // are the ones taken here.
        CreateConnectObject(&m_ObjectList, param, data->GetParam(param.obj_data_idx),
                            [this](const std::string& path) { return InstantiateObject(path); });
    }
    for (int i = 0; i < m_ObjectList.GetCount(); ++i) {
        const Ref<SceneObject>& piece = m_ObjectList[i];
        // The box on the root is the floor's one collider. Pieces that kept theirs would still
        // carry fighters after the box is switched off for the fall.
        SwitchColliders(piece, false);
        piece->SetParent(root, true);
        SetUpMaterial(piece);
    }

    // The pieces follow the root to its place.
    m_RootTrans->SetPosition(param.pos);
    // Done only after the pieces are attached. They were laid out around the world origin while
    // the root stood there unrotated, so moving the root earlier would put them out of line with
    // it.
    m_RootTrans->SetRotation(param.rot);
    root->SetLayer(param.obj_layer);

    // A floor of length 10 has its ends at 4.8 to either side of its centre, whether or not its
    // collider is a long one.
    const float half = param.length / 2 - CONNECT_END_INSET;
    m_LeftPoint = param.pos + param.rot * Vector3{-half, 0, 0};
    m_RightPoint = param.pos + param.rot * Vector3{half, 0, 0};

    // Has to come before the shared `Initialize`, since a damage capsule without a length of its
    // own takes its span from `m_ConnectParam.length`.
    m_ConnectParam = param;
    Initialize(param.comp_param, param.gmk);
    return true;
}

// Runs last in both builds because it reads the root's final place as the start position, from
// which the quake and the fall are measured. The damage capsule comes at the very end, as it needs
// the parameters and the start position set here.
void AppStageObject::Initialize(const stObjectComponentParam& param, const stGimmickParam& gmk) {
    m_ObjectParam = param;
    m_GimmickParam = gmk;
    m_StartPos = m_RootTrans ? m_RootTrans->GetPosition() : Vector3::ZERO;
    m_FallState = eFallState::Wait;
    m_QuakeTime = std::make_unique<AppTimer>();
    m_QuakeTime->Initialize(vqSpeedRate::eType::All);
    m_QuakePosX = 0;
    if (m_ObjectParam.CheckAttribute(eAttribute::Damage)) CreateAtkPrim();
}

Ref<SceneObject> AppStageObject::InstantiateObject(const std::string& path) const {
    const std::shared_ptr<AppBattleLoader> loader = GetStageLoader();
    return loader ? loader->GetLoadedObject_Stage<SceneObject>(path) : nullptr;
}

void AppStageObject::CreateConnectObject(vqList<Ref<SceneObject>>* list, const stConnectObjectParam& param,
                                         const stConnectObjectData& data, const OnInstantiateObject& inst_func) const {
    // Whether a function was given is the only switch between placing and requesting. The loader
    // is fetched only for requests.
    const bool is_place = static_cast<bool>(inst_func);
    const std::shared_ptr<AppBattleLoader> loader = is_place ? nullptr : GetStageLoader();

    // Places one piece at x, or in request mode asks for it; false when no copy came.
    const auto take = [&](const std::string& path, float x, bool turned) {
        if (!is_place) {
            if (loader) loader->RequestLoad_Stage(path, false);
            return true;
        }
        const Ref<SceneObject> piece = inst_func(path);
        if (!piece) return false;
        const Ref<Transform> transform = piece->GetTransform();
        transform->SetPosition({x, 0, 0});
        transform->SetRotation(turned ? Quaternion::AngleAxis(180, Vector3::UP) : Quaternion::IDENTITY);
        if (list) list->Add(piece);
        return true;
    };

    // The same choice is made in both modes because it depends on the record and the data alone,
    // so the end pieces requested are the ones placed.
    const bool is_long = IsUseEndLongObject(param, data);
    const float end_width = is_long ? data.end_long_obj_width : data.end_obj_width;
    const std::string& end_path = is_long ? data.end_long_obj_path : data.end_obj_path;

    float cursor = 0; // the centre of the last piece placed
    float last_width = 0;
    float used = 0;
    // The left end is the right one mirrored.
    if (!param.CheckFlag(Disable_LeftEnd) && !end_path.empty() && take(end_path, end_width / 2, true)) {
        cursor = end_width / 2;
        last_width = used = end_width;
    }
    // The right end goes to its fixed place before the middle is filled. It adds to `used` but
    // does not move the cursor, so the middle still starts at the left end.
    if (!param.CheckFlag(Disable_RightEnd) && !end_path.empty() && take(end_path, param.length - end_width / 2, false))
        used += end_width;

    if (!param.CheckFlag(Disable_Middle) && !(data.long_obj_path.empty() && data.short_obj_path.empty())) {
        const auto fits = [](const std::string& path, float width, float rest) {
            return !path.empty() && width > 0 && rest >= width;
        };
        // Fills from the left, with long pieces while they fit and then short ones. For length 10,
        // ends of 1, long 3 and short 1, the rest is 8 and the centres are 2.5, 5.5, 7.5 and 8.5.
        // A rest too small for either piece stays as a gap before the right end.
        for (float rest = param.length - used; rest > 0;) {
            const bool is_long_piece = fits(data.long_obj_path, data.long_obj_width, rest);
            if (!is_long_piece && !fits(data.short_obj_path, data.short_obj_width, rest)) break;
            const float width = is_long_piece ? data.long_obj_width : data.short_obj_width;
            const float centre = cursor + last_width / 2 + width / 2;
            // A piece without a copy ends the middle, as trying again would not shrink the rest
            // and the loop might not finish.
            if (!take(is_long_piece ? data.long_obj_path : data.short_obj_path, centre, false)) break;
            cursor = centre;
            last_width = width;
            rest -= width;
        }
    }

    if (list) {
        // Up to here the pieces run from 0 to the length. Moving them back by half of it centres
        // them on the origin: for length 10, a piece at 0.5 goes to -4.5.
        for (int i = 0; i < list->GetCount(); ++i) {
            const Ref<Transform> transform = (*list)[i]->GetTransform();
            transform->SetPosition(transform->GetPosition() - Vector3{param.length / 2, 0, 0});
        }
    }
    // Comes after the shift, so that it stays at x 0, the centre of the floor.
    if (!data.element_obj_path.empty()) take(data.element_obj_path, 0, false);
}

bool AppStageObject::IsUseEndLongObject(const stConnectObjectParam& param, const stConnectObjectData& data) {
    if (data.end_long_obj_width <= 0 || data.end_long_obj_path.empty()) return false;
    // Both values are how far the pieces miss the length, too short or too long alike. For length
    // 10, ends of 1 or 2 and only long middles of 3, the normal ends cover 8 and miss 2, while the
    // long ends cover 10 and win.
    const float normal = std::abs(param.length - CalcConnectObjectLength(param.length, param, data, false));
    const float with_long = std::abs(param.length - CalcConnectObjectLength(param.length, param, data, true));
    if (normal != with_long) return normal > with_long;
    return param.CheckFlag(Preference_LongEnd);
}

float AppStageObject::CalcConnectObjectLength(float length, const stConnectObjectParam& param,
                                              const stConnectObjectData& data, bool is_end_long) {
    // Counts what `CreateConnectObject` would lay: ends, then long pieces, then short ones. Ends
    // wider than the length make the rest negative; no middle is then taken, and the result is
    // greater than the length.
    float rest = length;
    const bool has_end = !(is_end_long ? data.end_long_obj_path : data.end_obj_path).empty();
    const float end_width = is_end_long ? data.end_long_obj_width : data.end_obj_width;
    if (!param.CheckFlag(Disable_LeftEnd) && has_end) rest -= end_width;
    if (!param.CheckFlag(Disable_RightEnd) && has_end) rest -= end_width;
    if (!param.CheckFlag(Disable_Middle)) {
        if (!data.long_obj_path.empty()) TakeWhole(rest, data.long_obj_width);
        if (!data.short_obj_path.empty()) TakeWhole(rest, data.short_obj_width);
    }
    return length - RoundToHundredths(rest);
}

float AppStageObject::CalcConnectObjectLength(float length, const stConnectObjectParam& param,
                                              const stConnectObjectData& data) {
    const float normal = CalcConnectObjectLength(length, param, data, false);
    const float with_long = CalcConnectObjectLength(length, param, data, true);
    const float normal_left = length - normal;
    const float long_left = length - with_long;
    if (normal_left != long_left) return normal_left > long_left ? with_long : normal;
    return param.CheckFlag(Preference_LongEnd) ? with_long : normal;
}

// Needs the root, the parameters and the start position, so it is called from the shared
// `Initialize`. The timer gets the strike interval that `UpdateAtkPrim` waits for.
void AppStageObject::CreateAtkPrim() {
    m_AtkPrim = std::make_shared<AppAtkPrim>(m_MyOwnerId, 0);
    m_AtkPrim->InitializeTimer(m_ObjectParam.At_Dmg_UpdateTime, vqSpeedRate::eType::All);
    m_AtkPrim->SetOwnerId(m_MyOwnerId);
    // The span and its place are set again before every frame's pairing.
    m_AtkPrim->CreateCapsule(m_StartPos, Vector3::ZERO, m_ObjectParam.At_Dmg_Radius, m_ObjectParam.At_Dmg_Length);
    UpdateAtkPrimShape();
    m_AtkPrim->SetCalcDamage(-1);
    m_AtkPrim->SetCalcBlow(-1);
    m_AtkPrim->SetAtkType(m_GimmickParam.dmg_atktype);
    m_AtkPrim->SetAtkDir(Vector3::UP);
    m_AtkPrim->SetUniqueID(AppAtHitManager::GetInstance().AddNewAttackId());
}

void AppStageObject::SetUpMaterial(Ref<SceneObject> obj) {
    if (!obj) return;
    for (const Ref<Renderer>& renderer : obj->GetComponentsInChildren<Renderer>(true)) {
        for (const Ref<Material>& material : renderer->GetSharedMaterials()) {
            // A renderer may have empty material slots.
            if (!material) continue;
            material->SetFloat("_StencilRef", 1);
            material->SetFloat("_StencilPass", 2);
        }
    }
}

// Running

void AppStageObject::Execution(float time) {
    // A negative fall time means that the floor never falls. The fall is run before the capsule so
    // that the capsule is laid at this frame's position, not the last one.
    if (m_ObjectParam.CheckAttribute(eAttribute::FallObject) && m_GimmickParam.fall_time >= 0) UpdateFallState(time);
    if (m_AtkPrim) UpdateAtkPrim();
}

void AppStageObject::UpdateFallState(float time) {
    if (!m_RootTrans || !m_QuakeTime) return;
    switch (m_FallState) {
        case eFallState::Wait:
            // With a fall time of 30 the quake starts once the clock passes 27. A fall time below
            // 3 does not shorten the quake: at 1 the threshold is -2, so it starts at once and
            // still lasts its full 3 seconds.
            if (time > m_GimmickParam.fall_time - FALL_OBJ_QUAKE_TIME) {
                m_FallState = eFallState::Quake;
                m_QuakeTime->Clear(true);
                m_QuakePosX = 0;
                Vexa::AudioManager::BattleExtendStageBreakStart();
            }
            break;
        case eFallState::Quake:
            m_QuakeTime->Execution(1);
            if (m_QuakeTime->GetTime() >= FALL_OBJ_QUAKE_TIME) {
                m_FallState = eFallState::Now;
                // Undoes the last sideways shake, so the drop starts from the floor's proper
                // place.
                SetRootPosition(m_StartPos);
                // From here on the floor carries nobody.
                if (m_Collider) m_Collider->SetEnabled(false);
                // For a single model the list holds the model itself, so this is what switches off
                // its collider. A tiled floor's pieces had theirs switched off when it was built.
                for (int i = 0; i < m_ObjectList.GetCount(); ++i) {
                    if (const Ref<Collider> collider = m_ObjectList[i]->GetComponent<Collider>())
                        collider->SetEnabled(false);
                }
            } else {
                // Despite its name, `m_QuakePosX` is an angle in degrees. At 180 the cosine is -1
                // and the floor stands 0.5 to the left of its start position.
                m_QuakePosX += float(vqRandom::vqEngineGenerator::Range(QUAKE_STEP_MIN, QUAKE_STEP_MAX));
                SetRootPosition(m_StartPos + Vector3{FALL_OBJ_QUAKE_POWER * std::cos(m_QuakePosX * DEG_TO_RAD), 0, 0});
            }
            break;
        case eFallState::Now: {
            // Height is taken from where the root is now, x and z from the start position, so the
            // floor drops straight down.
            const float y = m_RootTrans->GetPosition().y - FALL_OBJ_SPEED;
            SetRootPosition({m_StartPos.x, y, m_StartPos.z});
            if (y < GetFallEndHeight()) {
                m_FallState = eFallState::End;
                // The pieces are hidden, not given back; that waits for `Release`.
                for (int i = 0; i < m_ObjectList.GetCount(); ++i) m_ObjectList[i]->SetActive(false);
            }
            break;
        }
        case eFallState::End: break;
    }
}

void AppStageObject::UpdateAtkPrim() {
    UpdateAtkPrimShape();
    // Registered on every frame, also on the one where the interval runs out. The new id drawn
    // below therefore first counts in the next frame's registration.
    AppAtHitManager::GetInstance().RegistAtkPrim(m_AtkPrim);
    m_AtkPrim->UpdateTimer();
    if (m_AtkPrim->IsEndTime()) {
        // A victim still on the floor is struck again once per interval.
        m_AtkPrim->SetUniqueID(AppAtHitManager::GetInstance().AddNewAttackId());
        // Starts the interval over, so that the next id is drawn only when it has run out again.
        m_AtkPrim->ClearTime();
    }
}

void AppStageObject::UpdateAtkPrimShape() {
    if (!m_AtkPrim || !m_RootTrans) return;
    // A negative or missing length stands for the tiled floor's.
    const float span = m_ObjectParam.At_Dmg_Length >= 0 ? m_ObjectParam.At_Dmg_Length : m_ConnectParam.length;
    // The vector carries both direction and length. An unrotated floor of length 10 and scale 1 at
    // x 3, without an offset, gets a capsule that starts at x -2 and runs 10 to the right.
    const Vector3 axis{span * m_RootTrans->GetLocalScale().x, 0, 0};
    m_AtkPrim->SetPos(m_RootTrans->GetPosition() + m_ObjectParam.At_Damage_Offset - axis / 2);
    m_AtkPrim->SetDir(m_RootTrans->GetRotation() * axis);
}

void AppStageObject::Release() {
    if (m_QuakeTime) m_QuakeTime->Dispose();
    m_QuakeTime.reset();
    if (m_AtkPrim) m_AtkPrim->Dispose();
    m_AtkPrim.reset();
    if (m_Collider) DestroyImmediate(m_Collider);
    m_Collider = nullptr;
    // A second call, or one on an object that was never built, ends here.
    if (!m_RootObject) return;

    AppHierarchy::UnRegist3DObject(m_RootObject);
    if (const std::shared_ptr<AppBattleLoader> loader = GetStageLoader()) {
        if (m_ObjectType == eObjectType::Connect) {
            // The pieces are copies from the loader and go back to it, while the root was created
            // by this object and is destroyed here. For a single model the root itself is the
            // loader's copy.
            for (int i = 0; i < m_ObjectList.GetCount(); ++i) loader->RequestUnload(m_ObjectList[i]);
            Destroy(m_RootObject);
        } else {
            loader->RequestUnload(m_RootObject);
        }
    }
    m_ObjectList.Clear();
    m_RootObject = m_ConnectObject = nullptr;
    m_RootTrans = nullptr;
}

// Queries

Array<Ref<SceneObject>> AppStageObject::GetSceneObjectList() const {
    if (m_ObjectList.GetCount() == 0) return nullptr;
    Array<Ref<SceneObject>> objects(m_ObjectList.GetCount());
    for (int i = 0; i < m_ObjectList.GetCount(); ++i) objects[i] = m_ObjectList[i];
    return objects;
}

bool AppStageObject::IsActiveCollider() const {
    // A tiled floor answers by its box. Otherwise only a collider on the root itself counts, and
    // an object without one is never active.
    if (m_Collider) return m_Collider->IsEnabled();
    const Ref<Collider> own = m_RootObject ? m_RootObject->GetComponent<Collider>() : nullptr;
    return own && own->IsEnabled();
}

bool AppStageObject::IsStandingFloor() const {
    if (!IsActiveCollider()) return false;
    // During the quake the collider is still on, so `IsActiveCollider` is true while this is
    // already false.
    return !CheckGimmickType(eGimmickType::Fall) || m_FallState == eFallState::Wait;
}

Vector3 AppStageObject::GetForceMoveVec() const {
    if (!m_RootTrans) return Vector3::ZERO;
    // Gives a direction without a speed. It follows the root's rotation, so `Left` on a floor
    // turned by half a turn pushes to the world's right.
    switch (m_ObjectParam.At_ForceMove_Type) {
        case eAt_ForceMoveType::Left: return m_RootTrans->TransformDirection(Vector3::LEFT);
        case eAt_ForceMoveType::Right: return m_RootTrans->TransformDirection(Vector3::RIGHT);
        default: return Vector3::ZERO;
    }
}

bool AppStageObject::IsLayerGround() const {
    return m_RootObject && m_RootObject->GetLayer() == LAYER_GROUND;
}

bool AppStageObject::IsTurned() const {
    if (!m_RootTrans) return false;
    float angle = m_RootTrans->GetEulerAngles().y;
    while (angle < 0) angle += 360;
    while (angle > 360) angle -= 360;
    // The edges are uneven: 90 degrees is not turned, while -90 becomes 270 and is.
    return angle > 90 && angle <= 270;
}

bool AppStageObject::IsStopPoint(bool left) const {
    if (m_ObjectType != eObjectType::Connect) return true;
    // A falling floor holds fighters back only where no live neighbour carries on.
    if (CheckGimmickType(eGimmickType::Fall)) return !IsActiveSideObject(m_ObjectIndex, left);
    if (!m_RootTrans) return true;
    // The flags are named for the floor as recorded, unturned. On a turned floor, asking for the
    // left end gives `true != true`, so `NoStop_Right` is the flag that is read.
    const bool on_left_of_record = left != IsTurned();
    if (m_ConnectParam.CheckFlag(on_left_of_record ? NoStop_Left : NoStop_Right)) return false;
    // Nor does a standing floor hold back a walk where another floor carries it on, as the pier's planks carry on
    // onto its jetties; once that floor has fallen, the end holds.
    return !HasWayObject() || !IsActiveSideObject(m_ObjectIndex, left);
}

// `IsStopPoint` asks this first because `IsActiveSideObject` answers true for a floor that the
// graph does not know. Without the test, such a floor would not hold anyone at its ends.
bool AppStageObject::HasWayObject() const {
    const std::shared_ptr<AppBattleStageManager> stage = m_StageManager.lock();
    const std::shared_ptr<AppWay::AppManager> graph = stage ? stage->GetWayPointManager() : nullptr;
    return graph && graph->GetWayObject(m_ObjectIndex);
}

bool AppStageObject::IsActiveSideObject(int obj_idx, bool chk_left) const {
    const std::shared_ptr<AppBattleStageManager> stage = m_StageManager.lock();
    const std::shared_ptr<AppWay::AppManager> graph = stage ? stage->GetWayPointManager() : nullptr;
    // No graph means no neighbour, but a graph that lacks this floor counts as having one. A
    // falling floor thus holds fighters back in the first case and lets them off in the second.
    if (!graph) return false;
    const AppWay::AppObject* way_obj = graph->GetWayObject(obj_idx);
    if (!way_obj) return true;
    const AppWay::AppPoint* end = chk_left ? way_obj->GetLeft() : way_obj->GetRight();
    if (!end) return false;
    for (const AppWay::AppLine* line : end->line) {
        const AppWay::AppPoint* target = line->to;
        // Lines that lead to a point of the same floor say nothing about a neighbour.
        if (!target || target->obj_idx == obj_idx) continue;
        // A neighbour 0.3 higher or lower over a line of 1.5 carries on, and one 0.6 higher does
        // not. Its point must also be active in the graph.
        if (std::abs(target->pos.y - end->pos.y) <= SIDE_OBJECT_HEIGHT && line->Distance() < SIDE_OBJECT_DISTANCE &&
            graph->IsActivePoint(target)) {
            return true;
        }
    }
    return false;
}

float AppStageObject::GetFallEndHeight() const {
    const std::shared_ptr<AppBattleStageManager> stage = m_StageManager.lock();
    const Ref<AppStageObjectParamScriptable> layout = stage ? stage->GetStageParam() : nullptr;
    // The ring's `y` is turned into a depth below zero: a value of 20 gives -70. At 0.8 a frame, a
    // floor that starts at height 0 passes that in its 88th frame.
    return layout ? -(layout->ring_out_rect.y + FALL_END_MARGIN) : FALL_END_WITHOUT_STAGE;
}

Vector3 AppStageObject::GetShakeOffset() const {
    // Zero in every state but the quake, so the drop itself is not reported as an offset.
    if (m_FallState != eFallState::Quake || !m_RootTrans) return {};
    return {m_RootTrans->GetPosition().x - m_StartPos.x, 0, 0};
}

// Does not test the root; `UpdateFallState` has already returned when there is none.
void AppStageObject::SetRootPosition(Vector3 position) {
    m_RootTrans->SetPosition(position);
}
