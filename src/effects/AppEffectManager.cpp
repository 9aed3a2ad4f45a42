/*
 * Owns the single effect pool of the game and drives it from the task system, passing on the
 * normal, late and paused steps. The Regist functions are the entry points for starting effects:
 * they fill in defaults for what the caller leaves out and end in the controller's Create, which
 * returns the handle for later operations. The instance is made on first use and dropped by
 * Dispose, so a later call to GetInstance builds a fresh manager with an empty pool.
 */
#include "effects/AppEffectManager.h"

#include "base/Singleton.h"
#include "framework/object/vqResource.h"
#include "framework/task/vqObjectTaskManager.h"
#include "framework/vqEngine.h"

using AppConst::ePerformanceType;
using AppEffect::AppEffectController;

namespace {

// Passed as the trail time when the caller gives none; zero would be an actual time.
constexpr float NO_TRAIL_TIME = -1;

// Supplies the defaults for the variants without an option record: no offset, no rotation, unit
// scale, no callback and no delay. The controller then picks its own default record according to
// whether there is a root.
AppEffectHandle Create(int id, Ref<SceneObject> root, Vector3 position = {}, Quaternion rotation = {},
                       Vector3 scale = Vector3::ONE, AppEffectManager::CallBack call_back = nullptr,
                       float trail_time = NO_TRAIL_TIME, float delay = 0) {
    return AppEffectManager::GetController().Create(id, root, position, rotation, scale, std::move(call_back),
                                                    trail_time, delay);
}

// For callers with their own option record. Placement stays neutral here, so offsets have to come
// from the record.
AppEffectHandle CreateWith(int id, Ref<SceneObject> root, const stSeqParam_Effect& option, float delay) {
    return AppEffectManager::GetController().Create(id, root, {}, {}, Vector3::ONE, nullptr, option, NO_TRAIL_TIME,
                                                    delay);
}

} // namespace

AppEffectManager& AppEffectManager::GetInstance() {
    // Make's result isn't kept because OnConstructed stores the instance itself.
    if (!m_instance) Make<AppEffectManager>();
    return *m_instance;
}

void AppEffectManager::DeleteInstance() {
    // This copy keeps the manager alive: Dispose clears m_instance, which may be the last other
    // reference, and the unregistering still needs the object. With no instance there is nothing
    // to do, so a second call is harmless.
    const std::shared_ptr<AppEffectManager> manager = m_instance;
    if (!manager) return;
    manager->Dispose();
    manager->UnRegistFromManager();
}

void AppEffectManager::OnConstructed() {
    // Stored first, since making the pool comes back here.
    m_instance = SharedFrom(this);
    vqObjectTaskManager::GetInstance().RegistTask(this, PRIORITY, false, "effects");
    SetAutoDeleteFlg(false);
    // Ties the manager's end to the engine's tear-down, so nobody has to delete it explicitly.
    AtTearDown(&AppEffectManager::DeleteInstance);
    m_controller = Make<AppEffectController>(CREATE_COUNT);
    // Sets up the tagged cache before effects can load through it; Delete empties it by the same
    // tag.
    vqResource::GetInstance().AddCacheDirectory({{CACHE_TAG, static_cast<int>(LOAD_CACHE_COUNT)}});
}

void AppEffectManager::Execution() {
    vqObjectTask::Execution();
    m_controller->Execution();
}

void AppEffectManager::PostExecution() {
    vqObjectTask::PostExecution();
    m_controller->PostExecution();
}

void AppEffectManager::PauseExecution() {
    // Effects go on while the task is paused; each one's own pause level decides what its step does.
    vqObjectTask::PauseExecution();
    // The ordinary step is used on purpose, not a separate paused one.
    m_controller->Execution();
}

void AppEffectManager::PauseInitializeProcess() {
    vqObjectTask::PauseInitializeProcess();
    m_controller->PauseInitializeProcess();
}

void AppEffectManager::PauseTerminateProcess() {
    vqObjectTask::PauseTerminateProcess();
    m_controller->PauseTerminateProcess();
}

void AppEffectManager::Dispose() {
    vqObjectTask::Dispose();
    if (m_controller) m_controller->Dispose();
    // Cleared after its disposal so that a repeated Dispose skips it.
    m_controller = nullptr;
    // Compared first so that disposing of an old manager can't drop a newer one that has taken its
    // place.
    if (m_instance.get() == this) m_instance = nullptr;
}

// This and the variants below differ only in which arguments they take; none keeps state or checks
// the id. The returned handle should be tested with IsNone and not against 0, which is a valid id.
AppEffectHandle AppEffectManager::Regist(int id) {
    return Create(id, nullptr);
}

AppEffectHandle AppEffectManager::Regist_R(int id, Ref<SceneObject> root_object) {
    return Create(id, root_object);
}

AppEffectHandle AppEffectManager::Regist_R_D(int id, Ref<SceneObject> root_object, float delay) {
    return Create(id, root_object, {}, {}, Vector3::ONE, nullptr, NO_TRAIL_TIME, delay);
}

// The record is taken by value, so the caller's own copy isn't touched.
AppEffectHandle AppEffectManager::Regist_R_O(int id, Ref<SceneObject> root_object, stSeqParam_Effect option_data) {
    return CreateWith(id, root_object, option_data, 0);
}

AppEffectHandle AppEffectManager::Regist_R_O_D(int id, Ref<SceneObject> root_object, stSeqParam_Effect option_data,
                                               float delay) {
    return CreateWith(id, root_object, option_data, delay);
}

AppEffectHandle AppEffectManager::Regist_R_P_A_S(int id, Ref<SceneObject> root_object, Vector3 position, Vector3 angle,
                                                 Vector3 scale) {
    // Angles are turned into a quaternion here because the controller takes rotation only in that
    // form. The quaternion variants pass theirs through as it is.
    return Create(id, root_object, position, Quaternion::FromEuler(angle), scale);
}

AppEffectHandle AppEffectManager::Regist_R_P_Q_S(int id, Ref<SceneObject> root_object, Vector3 position,
                                                 Quaternion quaternion, Vector3 scale) {
    return Create(id, root_object, position, quaternion, scale);
}

AppEffectHandle AppEffectManager::Regist_R_P_Q_S_D(int id, Ref<SceneObject> root_object, Vector3 position,
                                                   Quaternion quaternion, Vector3 scale, float delay) {
    return Create(id, root_object, position, quaternion, scale, nullptr, NO_TRAIL_TIME, delay);
}

AppEffectHandle AppEffectManager::Regist_P_A_S(int id, Vector3 position, Vector3 angle, Vector3 scale) {
    return Create(id, nullptr, position, Quaternion::FromEuler(angle), scale);
}

AppEffectHandle AppEffectManager::Regist_P_Q_S(int id, Vector3 position, Quaternion quaternion, Vector3 scale) {
    return Create(id, nullptr, position, quaternion, scale);
}

// The callback is moved along to the controller, not copied.
AppEffectHandle AppEffectManager::Regist_R_C(int id, Ref<SceneObject> root_object, CallBack release_call_back) {
    return Create(id, root_object, {}, {}, Vector3::ONE, std::move(release_call_back));
}

AppEffectHandle AppEffectManager::Regist_C(int id, CallBack release_call_back) {
    return Create(id, nullptr, {}, {}, Vector3::ONE, std::move(release_call_back));
}

AppEffectHandle AppEffectManager::Regist_P_A_S_C(int id, Vector3 position, Vector3 angle, Vector3 scale,
                                                 CallBack release_call_back) {
    return Create(id, nullptr, position, Quaternion::FromEuler(angle), scale, std::move(release_call_back));
}

AppEffectHandle AppEffectManager::Regist_P_Q_S_C(int id, Vector3 position, Quaternion quaternion, Vector3 scale,
                                                 CallBack release_call_back) {
    return Create(id, nullptr, position, quaternion, scale, std::move(release_call_back));
}

// The only variant that sets a trail time; the others pass NO_TRAIL_TIME.
AppEffectHandle AppEffectManager::Regist_P_Q_S_T(int id, Vector3 position, Quaternion quaternion, Vector3 scale,
                                                 float trail_time) {
    return Create(id, nullptr, position, quaternion, scale, nullptr, trail_time);
}

void AppEffectManager::Delete(bool is_cache_delete) {
    // Effects go first, while the resources they were made from are still cached. Without the
    // flag, the cache is left for the next effects.
    GetController().Delete(is_cache_delete);
    // The blueprints that the effect pools load through the resource loader are cached under this tag.
    if (is_cache_delete) vqResource::GetInstance().DelCache(CACHE_TAG);
}

void AppEffectManager::SetPerformanceType(ePerformanceType type) {
    // The type is set for the effect pools in common, but the emitter reduction is then applied to
    // this manager's pool alone.
    AppEffectController::SetPerformanceTypeOfAll(type);
    GetController().ApplyEmitterReducation();
}

// Tells whether work that may be thinned out should run this frame. Medium and low quality skip
// the frames that divide evenly by their interval: with an interval of 3, frames 3 and 6 give
// false while 4 and 5 give true. A larger interval therefore skips less, and an interval of 1
// would skip every frame. Other types never skip.
bool AppEffectManager::CheckUpdateEnable() {
    const int frame = vqEngine::vqTime::GetFrameCount();
    switch (GetPerformanceType()) {
        case ePerformanceType::Medium: return frame % AppEffectQualityConst::NO_UPDATE_INTERVAL_MID != 0;
        case ePerformanceType::Low: return frame % AppEffectQualityConst::NO_UPDATE_INTERVAL_LOW != 0;
        default: return true;
    }
}

// Mirrors the angles in place, each axis on its own: (10, 20, 30) with x and z reversed becomes
// (-10, 20, -30). Calling it twice with the same flags restores the input.
void AppEffectManager::SetupFixRotation(Vector3& rotation, bool reverse_x, bool reverse_y, bool reverse_z) {
    if (reverse_x) rotation.x = -rotation.x;
    if (reverse_y) rotation.y = -rotation.y;
    if (reverse_z) rotation.z = -rotation.z;
}
