/*
 * Makes menu effects from a pool of slots and runs that pool as a task. A request goes from the
 * manager to the controller's Create, which finds an idle slot, makes sure the blueprint is
 * loaded, prepares an instance and hands it to the slot's effect. The static operations go through
 * GetInstance, which builds the manager on demand, and OnConstructed stores it in m_instance.
 * PauseExecution runs the same controller step as Execution, so the pool is still stepped during a
 * pause.
 */
#include "effects/local/AppLocalEffectManager.h"

#include "app/hierarchy/AppHierarchy.h"
#include "base/Singleton.h"
#include "effects/AppEffectManager.h"
#include "framework/object/vqResource.h"
#include "framework/task/vqObjectTaskManager.h"

namespace AppEffect {

namespace {

constexpr float NO_TRAIL_TIME = -1;

} // namespace

AppLocalEffectController::AppLocalEffectController(unsigned create_count) : AppEffectControllerBase(create_count) {
    m_regist_function = [](Ref<SceneObject> obj) {
        AppHierarchy::RegistStretch3DObject(obj, AppHierarchy::eCanvasType::Front);
    };
}

void AppLocalEffectController::Load(int id, const std::string& path) {
    // An id that has its original keeps it, even when a different path comes with it.
    if (HasOriginal(id) || path.empty()) return;
    if (const Ref<SceneObject> blueprint = vqResource::Load<SceneObject>(path, true, vqResource::eTag::None)) {
        RegistInstantiatedObject(id, std::to_string(id), blueprint);
    }
}

AppEffectHandle AppLocalEffectController::Create(Ref<SceneObject> root_object, Vector3 position, Quaternion rotation,
                                                 Vector3 scale, CallBack release_call_back,
                                                 const AppLocalEffectSeqParam& option_data, float trail_life_time,
                                                 float delay) {
    const AppEffectObjectBase::Placement placement{
        .root_object = root_object,
        .position = position,
        .rotation = rotation,
        .scale = scale,
        .release_call_back = std::move(release_call_back),
        .trail_life_time = trail_life_time,
        .delay = delay,
    };
    const int visits = GetSlotCount() + 1;
    for (int visit = 0; visit < visits; ++visit) {
        // The slot is noted before the cursor moves on, so the next request starts its search
        // after this one.
        const int slot = m_effect_id;
        AdvanceCursor();
        AppLocalEffectObject& effect = m_effects[slot];
        if (effect.IsActive()) continue;

        // Loading waits until an idle slot is found, so a request that meets a full pool loads
        // nothing.
        Load(option_data.id, option_data.path);
        bool is_copy = false;
        const Ref<AppEffectControllComponent> object = PreparateEffectObject(option_data.id, is_copy);
        // A failed start moves on to the next slot with the same handle id. GetAllocatedHandleID
        // is called only after a success, and for its effect alone, as its result is dropped.
        if (!effect.Create(m_handle_id, object, is_copy, option_data, placement)) continue;
        GetAllocatedHandleID();
        return AddLive(slot);
    }
    return NO_EFFECT;
}

} // namespace AppEffect

AppLocalEffectManager& AppLocalEffectManager::GetInstance() {
    if (!m_instance) Make<AppLocalEffectManager>();
    return *m_instance;
}

void AppLocalEffectManager::DeleteInstance() {
    // Dispose clears m_instance, so this copy keeps the manager alive until it has left the task
    // list.
    const std::shared_ptr<AppLocalEffectManager> manager = m_instance;
    if (!manager) return;
    manager->Dispose();
    manager->UnRegistFromManager();
}

void AppLocalEffectManager::OnConstructed() {
    // Stored first, so that a GetInstance call during the steps below finds this manager and does
    // not build a second.
    m_instance = SharedFrom(this);
    vqObjectTaskManager::GetInstance().RegistTask(this, PRIORITY, false, "local effects");
    SetAutoDeleteFlg(false);
    AtTearDown(&AppLocalEffectManager::DeleteInstance);
    m_controller = Make<AppEffect::AppLocalEffectController>(CREATE_COUNT);
    vqResource::GetInstance().AddCacheDirectory({{AppEffectManager::CACHE_TAG, static_cast<int>(LOAD_CACHE_COUNT)}});
}

void AppLocalEffectManager::PauseInitializeProcess() {
    vqObjectTask::PauseInitializeProcess();
    m_controller->PauseInitializeProcess();
}

void AppLocalEffectManager::PauseTerminateProcess() {
    vqObjectTask::PauseTerminateProcess();
    m_controller->PauseTerminateProcess();
}

void AppLocalEffectManager::Dispose() {
    vqObjectTask::Dispose();
    if (m_controller) m_controller->Dispose();
    m_controller = nullptr;
    // A manager that is no longer the current one must not clear the place of its successor.
    if (m_instance.get() == this) m_instance = nullptr;
}

AppEffectHandle AppLocalEffectManager::Regist_R_O_D(Ref<SceneObject> root_object, const stSeqParam_Effect& option_data,
                                                    float delay) {
    return GetController().Create(root_object, {}, {}, Vector3::ONE, nullptr, option_data, AppEffect::NO_TRAIL_TIME,
                                  delay);
}

void AppLocalEffectManager::Delete(bool is_cache_delete) {
    GetController().Delete(is_cache_delete);
    // Menu blueprints load uncached; the cache that goes with them is that of the effect blueprints.
    if (is_cache_delete) vqResource::GetInstance().DelCache(AppEffectManager::CACHE_TAG);
}
