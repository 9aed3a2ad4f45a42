/*
 * Turns character requests into models, one request at a time. Each request becomes an stTask in
 * m_task_queue, and a single routine, started when m_flag shows that none is running, works on the
 * task at the head. It loads the named slots in turn through stLoad, wraps the arrived objects in
 * models, and passes them to the callback or keeps the task in m_loaded_data_list under its
 * handle. Cancelling only marks a task; the clearing up is left to the routine, so the queue is
 * not changed under it. Objects go back through Character's Release.
 */
#include "anim/model/AppCharacterCreater.h"

#include "battle/fighter/AppCharacterBase.h"

#include "base/Singleton.h"
#include "battle/projectile/AppBulletModel.h"
#include "effects/billboard/AppAttachEffectComponent.h"
#include "framework/object/vqSceneObject.h"
#include "framework/vqEngine.h"
#include "framework/vqRoutine.h"
#include "menus/character/model/AppMenuCharacterBase.h"
#include "storage/bundles/AppModelObjectLoad.h"
#include "storage/master/AppMasterCharaDataHelper.h"

using AppAssetBundleLoad::Character;
using eState = AppCharacterCreater::stTask::eState;

namespace {

/// The one battle unique-process id whose character wears a permanent effect on its head.
constexpr int HEAD_EFFECT_CODE = 5;
/// The effect that it wears.
constexpr int HEAD_EFFECT_ID = 1450991446;

} // namespace

/// One model on its way, bound to its request and slot. Once the creator has given up on it, what arrives goes back.
struct AppCharacterCreater::stLoad : Shared {
    // Called by the loader when it has finished. An object that comes after the time limit, or for
    // a task that no longer exists, is released here, as nobody else holds it.
    void OnLoaded(const std::string& /*asset_name*/, Ref<SceneObject> object, int /*id*/) {
        const std::shared_ptr<stTask> owner = task.lock();
        if (abandoned || !owner) {
            DeleteInstantiatedObject(object);
            return;
        }
        // Set even if the object is null, so that a failed load ends the routine's wait at once
        // and leaves the slot empty.
        arrived = true;
        owner->resource_obj[size_t(slot)] = object;
        owner->SetState(eState::eLoaded);
    }

    // Weak, so that a load still under way does not keep a dropped request alive.
    std::weak_ptr<stTask> task;
    int slot = 0;
    bool arrived = false;
    bool abandoned = false;
};

void AppCharacterCreater::stTask::SetObject(Ref<SceneObject> object) {
    for (Ref<SceneObject>& slot : resource_obj) {
        if (slot) continue;
        slot = object;
        return;
    }
}

bool AppCharacterCreater::stTask::IsEndLoaded() const {
    for (size_t i = 0; i < resource_str.size(); ++i) {
        // A slot without a resource name wants no model, so its missing object does not count.
        if (!resource_str[i].empty() && !resource_obj[i]) return false;
    }
    return true;
}

void AppCharacterCreater::stTask::DeleteObjectAll() {
    for (Ref<SceneObject>& object : resource_obj) {
        // The slot is emptied as its object is released, so a second call finds nothing to release
        // again.
        if (object) DeleteInstantiatedObject(std::exchange(object, nullptr));
    }
}

AppCharacterCreater& AppCharacterCreater::GetInstance() {
    return Singleton<AppCharacterCreater>::Get();
}

// Queues the request and returns its handle before any model is there; the first handle is 0, the
// next 1. A partner that is not asked for, or has no master row, leaves slot 1 without a name, and
// the main character loads alone.
int AppCharacterCreater::CreateCharacterInstanceWithPartnerAsync(const AppDbTable::AppMasterCharaData& chara_master,
                                                                 eUseType use_type, Callback callback, std::any data,
                                                                 bool use_pair) {
    const auto task = Make<stTask>();
    task->resource_str = {chara_master.resource_idstr, ""};
    task->use_type = use_type;
    task->use_pair = use_pair;
    task->callback = std::move(callback);
    task->obj = std::move(data);
    task->handle = m_handle;
    task->state = eState::eStart;
    task->codeindex = chara_master.btl_unique_proc_id;
    if (use_pair && chara_master.partner_chara_id > 0) {
        if (const auto partner = AppMasterCharaDataHelper::Get(chara_master.partner_chara_id)) {
            task->resource_str[1] = partner->resource_idstr;
            task->partner_type = static_cast<ePartnerType>(partner->partner_type);
            // The name and type have been copied out by now; the row is not used after this.
            AppMasterCharaDataHelper::Delete(chara_master.partner_chara_id);
        }
    }
    m_task_queue.Add(task);
    if (!m_flag.Check(eFlag::NowActive)) {
        // Set before the routine starts and kept until the queue is empty, so that requests made
        // meanwhile only join the queue and no second routine works on it.
        m_flag.On(eFlag::NowActive);
        vqRoutine::Execution(StartCreateCharacterInstanceWithPartnerAsync());
    }
    return m_handle++;
}

std::shared_ptr<AppCharacterCreater::stLoad> AppCharacterCreater::LoadCharacterInstance(
    const std::shared_ptr<stTask>& task, int slot) {
    const auto load = Make<stLoad>();
    load->task = task;
    load->slot = slot;
    vqRoutine::Execution(
        Character::GetInstance().LoadAsyncRoutine(task->resource_str[size_t(slot)], Bind(load, &stLoad::OnLoaded), 0));
    return load;
}

// The task stays at the head while it loads, which lets Cancel find it by handle.
Routine AppCharacterCreater::StartCreateCharacterInstanceWithPartnerAsync() {
    while (m_task_queue.GetCount() > 0) {
        const std::shared_ptr<stTask> task = m_task_queue[HEAD_INDEX];
        // Met by tasks cancelled while they waited, and by those cancelled during loading, which
        // come back here through the second check below.
        if (task->IsCancel()) {
            // The models take their objects with them; objects that never became models go alone.
            if (task->model_list.empty()) task->DeleteObjectAll();
            for (const std::shared_ptr<AppModelBase>& model : task->model_list) DeleteInstance(model, task->use_type);
            task->model_list.clear();
            task->resource_obj = {};
            m_task_queue.RemoveAt(HEAD_INDEX);
            continue;
        }
        for (int slot = 0; slot < MODE_LIST_COUNT; ++slot) {
            if (task->resource_str[size_t(slot)].empty()) continue;
            task->SetState(eState::eLoading);
            const std::shared_ptr<stLoad> load = LoadCharacterInstance(task, slot);
            // Only this model fails when it takes too long; the request goes on, and so does the queue.
            float waited = 0;
            // Each slot has its own limit: a pair of which nothing arrives is given up after about
            // 30 + 30 = 60 seconds, and then yields an empty model list.
            while (!load->arrived && waited < TIME_OUT_SEC) {
                co_yield NextFrame;
                waited += vqEngine::vqTime::GetDeltaTime();
            }
            // Tells a late OnLoaded to release its object, since the models will have been made
            // without it.
            load->abandoned = !load->arrived;
        }
        task->model_list =
            InitializeCharacterInstance(task->resource_obj, task->use_type, task->partner_type, task->codeindex);
        // The task is still at the head, so the next pass finds it there and releases the models
        // just made.
        if (task->IsCancel()) continue;
        // Even a request with nothing to load pauses here, so its callback cannot run before the
        // caller has received the handle.
        co_yield EndOfFrame;
        task->SetState(eState::eCompleted);
        // Out of the queue before the callback runs. A callback that makes a new request adds it
        // to the queue, and this loop picks it up.
        m_task_queue.Remove(task);
        if (task->callback.IsSet()) {
            task->callback(task->handle, task->model_list, task->obj);
        } else {
            m_loaded_data_list.Add(task);
        }
    }
    // Nothing yields between the last look at the queue and this line, so no request can slip in
    // between and be left without a routine.
    m_flag.Off(eFlag::NowActive);
}

// Makes one model per object present, main character first. With only the partner loaded, the
// partner becomes models[0].
AppCharacterCreater::Models AppCharacterCreater::InitializeCharacterInstance(
    const std::array<Ref<SceneObject>, MODE_LIST_COUNT>& list, eUseType use_type, ePartnerType partner_type,
    int codeindex) {
    if (!list[0] && !list[1]) return {};
    // Added before Create, so the component is already on the object when the model is built from
    // it.
    if (codeindex == HEAD_EFFECT_CODE && list[0]) {
        if (const auto head = vqSceneObject::AddComponent<AppAttachEffectComponent>(list[0])) {
            head->EffectId = HEAD_EFFECT_ID;
            head->AttachBoneName = AppAttachEffectComponent::DEFAULT_BONE;
        }
    }
    Models models;
    for (const Ref<SceneObject>& object : list) {
        if (!object) continue;
        std::shared_ptr<AppModelBase> model;
        switch (use_type) {
            case eUseType::Battle: model = Make<AppCharacterBase>(); break;
            case eUseType::OutGame: model = Make<AppMenuCharacterBase>(); break;
            case eUseType::Bullet: model = Make<AppBulletModel>(); break;
        }
        // A use type outside the three cases still gets a plain model.
        if (!model) model = Make<AppModelBase>();
        model->Create(object);
        models.push_back(model);
    }
    // The partner rides on the main character's head.
    if (partner_type == ePartnerType::Attach && models.size() == 2) {
        const Ref<SceneObject> head = models[0]->GetBoneTransHead();
        if (head && models[1]->GetSceneObject()) vqSceneObject::AddChild(head, models[1]->GetSceneObject());
    }
    return models;
}

// Gives the index in the loaded list, or -1. Requests still in the queue, and those answered by
// callback, are not found here.
int AppCharacterCreater::FindLoaded(int handle) const {
    for (int i = 0; i < m_loaded_data_list.GetCount(); ++i) {
        if (m_loaded_data_list[i]->handle == handle) return i;
    }
    return -1;
}

AppCharacterCreater::Models AppCharacterCreater::GetCharacterInstance(int handle) const {
    const int index = FindLoaded(handle);
    return index < 0 ? Models() : m_loaded_data_list[index]->model_list;
}

void AppCharacterCreater::RemoveLoadRequest(int handle) {
    m_loaded_data_list.RemoveAt(FindLoaded(handle));
}

void AppCharacterCreater::Delete(int handle) {
    const int index = FindLoaded(handle);
    if (index < 0) return;
    const std::shared_ptr<stTask> task = m_loaded_data_list[index];
    // The models are disposed while their objects still exist; the objects are released afterwards
    // from the task's own slots.
    for (const std::shared_ptr<AppModelBase>& model : task->model_list) model->Dispose();
    task->DeleteObjectAll();
    m_loaded_data_list.RemoveAt(index);
}

// Reaches only requests still in the queue. One that already waits in the loaded list is given up
// with Delete.
void AppCharacterCreater::Cancel(int handle) {
    if (!IsLoading()) return;
    for (const std::shared_ptr<stTask>& task : m_task_queue) {
        if (task->handle != handle) continue;
        task->SetCancel();
        return;
    }
}

void AppCharacterCreater::CancelAll() {
    if (!IsLoading()) return;
    for (const std::shared_ptr<stTask>& task : m_task_queue) task->SetCancel();
}

void AppCharacterCreater::Clear() {
    m_loaded_data_list.Clear();
    m_task_queue.Clear();
    m_flag.Clear();
}

void AppCharacterCreater::DeleteInstance(const std::shared_ptr<AppModelBase>& model, eUseType /*use_type*/) {
    if (!model || !model->GetSceneObject()) return;
    // Fetched before Dispose, after which the model need not hold it any longer.
    const Ref<SceneObject> object = model->GetSceneObject();
    model->Dispose();
    Character::GetInstance().Release(object);
}

void AppCharacterCreater::DeleteCharacterInstance(const std::shared_ptr<AppModelBase>& model, eUseType use_type) {
    DeleteInstance(model, use_type);
}

void AppCharacterCreater::DeletePartnerInstance(const std::shared_ptr<AppModelBase>& model, eUseType use_type) {
    DeleteInstance(model, use_type);
}

void AppCharacterCreater::DeleteInstantiatedObject(Ref<SceneObject> object) {
    Character::GetInstance().Release(object);
}

std::string AppCharacterCreater::GetResourceIdStr(int chara_id) {
    const auto row = AppMasterCharaDataHelper::Get(chara_id);
    if (!row) return {};
    // Copied, because the row is given up before the name is returned. An unknown id gives an
    // empty string.
    std::string resource = row->resource_idstr;
    AppMasterCharaDataHelper::Delete(chara_id);
    return resource;
}

void AppCharacterCreater::Dispose() {
    vqBase::Dispose();
    // Handles start from 0 again, so one kept from before can equal that of a new request.
    m_handle = 0;
    m_flag.Dispose();
    m_task_queue.Dispose();
    m_loaded_data_list.Dispose();
}
