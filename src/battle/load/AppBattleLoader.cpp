/*
 * Requests move through three lists: queued, finished, and unloaded but not yet dropped. Each
 * Execution step drops what the step before unloaded, unloads what is marked since, and starts one
 * coroutine if requests wait and none runs. The coroutine takes the head of the queue and waits on
 * a model loader or the bundle manager, whose callback finds the request by id, stores the result
 * and moves it to the finished list. Flags on the request record its kind and whether it is handed
 * out, due for unloading or already unloaded.
 */
#include "battle/load/AppBattleLoader.h"

#include <utility>

#include "base/Hash.h"
#include "base/Log.h"
#include "engine/assets/Bundle.h"
#include "framework/task/vqObjectTaskManager.h"
#include "storage/bundles/AppModelObjectLoad.h"

namespace {

using AppAssetBundleLoad::LoadBase;

/// The model loader of the request's kind, or null for a plain bundle asset.
LoadBase* ModelLoaderOf(const AppBattleLoader::AppRequestLoad& request) {
    using Flag = AppBattleLoader::eReqLoadFlag;
    // AddRequest sets at most one kind flag, so the order of these tests decides nothing. A kind
    // without a test here, such as BulletObj, gives null and takes the bundle path.
    if (request.Check(Flag::StageObj)) return &AppAssetBundleLoad::Stage::GetInstance();
    if (request.Check(Flag::ItemObj)) return &AppAssetBundleLoad::Item::GetInstance();
    if (request.Check(Flag::EffectObj)) return &AppAssetBundleLoad::Effect::GetInstance();
    return nullptr;
}

} // namespace

AppBattleLoader::~AppBattleLoader() {
    // The routine outlasts whoever started it, and would go on stepping a loader that is gone.
    if (m_loading_routine) m_loading_routine->Delete();
}

void AppBattleLoader::OnConstructed() {
    m_TaskId = vqObjectTaskManager::GetInstance().RegistTask(this, PRIORITY, false, "battle loader");
    SetAutoDeleteFlg(false);
}

// Lookups compare this hash and not the text, so a name must be cut the same way when it is
// requested and when it is looked up.
int32_t AppBattleLoader::GetUniqueId(std::string_view name) {
    return StringHash(name);
}

// "stage/forest/tree" gives "tree", a name without a slash comes back whole, and one that ends in
// a slash gives an empty view. The result points into the caller's characters, so a request stores
// a copy.
std::string_view AppBattleLoader::FileName(std::string_view file_path) {
    const size_t slash = file_path.rfind('/');
    return slash == std::string_view::npos ? file_path : file_path.substr(slash + 1);
}

// Lets the OnEndLoad_Resource template in the header ask for the kind, since ModelLoaderOf is
// visible in this source file only.
bool AppBattleLoader::IsModel(const AppRequestLoad& request) {
    return ModelLoaderOf(request) != nullptr;
}

void AppBattleLoader::RequestLoad(std::string_view file_path, eCategory category, bool /*require_cloned*/) {
    AddRequest(std::string(FileName(file_path)), category, eReqLoadFlag::Loaded);
}

void AppBattleLoader::RequestLoad_Stage(std::string_view file_path, bool /*require_cloned*/) {
    AddRequest(std::string(FileName(file_path)), eCategory::Invalid, eReqLoadFlag::StageObj);
}

void AppBattleLoader::RequestLoad_Item(std::string_view file_path, bool /*require_cloned*/) {
    AddRequest(std::string(FileName(file_path)), eCategory::Invalid, eReqLoadFlag::ItemObj);
}

void AppBattleLoader::RequestLoad_Effect(std::string_view file_name) {
    // The id covers the whole string here, which matches GetLoadedObject_Effect, as that hashes
    // its argument uncut.
    AddRequest(std::string(file_name), eCategory::EffectBlueprint, eReqLoadFlag::EffectObj);
}

void AppBattleLoader::AddRequest(std::string file_path, eCategory category, eReqLoadFlag kind) {
    auto request = std::make_shared<AppRequestLoad>();
    // The id must be taken before the next line moves the string away. Nothing looks for
    // duplicates: asking twice for one name queues two requests, each handed out on its own.
    request->file_id = GetUniqueId(file_path);
    request->file_path = std::move(file_path);
    request->category = category;
    // A plain bundle asset has no kind flag; `Loaded` stands for that here and is cleared again.
    if (kind != eReqLoadFlag::Loaded) request->Set(kind, true);
    m_RequestList.Add(std::move(request));
}

// Searches the queue from the front, so of two pending requests with the same id the one being
// loaded, at the head, is found first.
AppBattleLoader::Request AppBattleLoader::FindRequest(int id) const {
    for (int i = 0; i < m_RequestList.GetCount(); ++i) {
        if (m_RequestList[i]->file_id == id) return m_RequestList[i];
    }
    return nullptr;
}

void AppBattleLoader::EndRequest(const Request& request) {
    request->Set(eReqLoadFlag::Loaded, true);
    m_RequestList.Remove(request);
    m_EndLoadList.Add(request);
}

// One finished request without an object is enough for true, even if another of the same name
// succeeded. A request still in the queue gives false.
bool AppBattleLoader::IsLoadFeilde(std::string_view file_path, eCategory category) const {
    const int32_t id = GetUniqueId(FileName(file_path));
    for (int i = 0; i < m_EndLoadList.GetCount(); ++i) {
        const AppRequestLoad& each = *m_EndLoadList[i];
        if (each.file_id == id && each.category == category && !each.load_obj) return true;
    }
    return false;
}

void AppBattleLoader::Execution() {
    for (int i = 0; i < m_DeleteList.GetCount(); ++i) m_EndLoadList.Remove(m_DeleteList[i]);
    m_DeleteList.Clear();

    for (int i = 0; i < m_EndLoadList.GetCount(); ++i) {
        // Unload leaves this list as it is and only notes the request for the next step's sweep,
        // so the index stays valid throughout the loop.
        if (m_EndLoadList[i]->Check(eReqLoadFlag::ReqUnload)) Unload(m_EndLoadList[i]);
    }

    if (!IsLoadedAll() && !m_loading_routine) m_loading_routine = vqRoutine::Execution(LoadRoutine());
}

Routine AppBattleLoader::LoadRoutine() {
    while (!IsLoadedAll()) {
        const Request request = m_RequestList[0];
        // The local copy keeps the request alive after its callback has taken it off the queue,
        // and the test below compares pointers, so a second request for the same name is not
        // mistaken for this one.
        co_yield Load(request);
        // Every load calls back, and a finished one has left the queue. One that is still first never will finish, and
        // would be tried for ever.
        if (!IsLoadedAll() && m_RequestList[0] == request) {
            Log::Error("The battle loader gave up on \"" + request->file_path + "\": its load ended without a result");
            EndRequest(request);
        }
    }
    // Until this is cleared, Execution starts no new routine. Requests added while the loop runs
    // are picked up by the loop itself.
    m_loading_routine = nullptr;
}

Routine AppBattleLoader::Load(Request request) {
    if (!request) co_return;
    if (LoadBase* models = ModelLoaderOf(*request)) {
        co_yield models->LoadAsyncRoutine(request->file_path, Bind(this, &AppBattleLoader::OnEndLoad_LoadBase),
                                          request->file_id);
    } else {
        co_yield AppAssetBundleLoad::Manager::GetInstance().RequestAsync(
            request->file_path, request->category, Bind(this, &AppBattleLoader::OnEndLoad), request->file_id);
    }
}

void AppBattleLoader::OnEndLoad(const std::string& asset_name, eErrorState state, const std::shared_ptr<Bundle>& bundle,
                                int id) {
    const Request request = FindRequest(id);
    if (!request) {
        // No pending request wants this bundle any more, so it is given back here; nothing else in
        // the loader would hold it.
        if (bundle) AppAssetBundleLoad::Manager::GetInstance().Release(bundle);
        return;
    }
    if (state == eErrorState::Completed && bundle) {
        request->bundle = bundle;
        // If the asset is not found the bundle stays with the request, and Unload gives it back
        // later.
        request->load_obj = bundle->Find<Object>(asset_name);
        if (!request->load_obj) Log::Error("The battle's bundle \"" + asset_name + "\" lacks its asset");
    } else {
        if (bundle) AppAssetBundleLoad::Manager::GetInstance().Release(bundle, request->category);
        Log::Error("The battle could not load the bundle \"" + asset_name + "\"");
    }
    EndRequest(request);
}

void AppBattleLoader::OnEndLoad_LoadBase(const std::string& asset_name, Ref<SceneObject> obj, int id) {
    const Request request = FindRequest(id);
    if (!request) return;
    request->load_obj = obj;
    if (obj) {
        // Both fields name the same object and Instantiate stays unset, so Unload gives it back to
        // the model loader instead of destroying it. It stays hidden until TakeModel activates it.
        request->inst_obj = obj;
        AppHierarchy::Regist3DObject(obj, false);
        obj->SetActive(false);
    } else {
        Log::Error("The battle could not load the model \"" + asset_name + "\"");
    }
    EndRequest(request);
}

void AppBattleLoader::Unload(const Request& request) {
    // Once unloaded, a request waits a step to leave the list; unloading it again would give back what is gone.
    if (request->Check(eReqLoadFlag::ReqDelete)) return;

    const bool own_instance = request->Check(eReqLoadFlag::Instantiate);
    if (LoadBase* models = ModelLoaderOf(*request)) {
        // An instance of the loader's own leaves the original to whoever holds it.
        const Ref<SceneObject> model = request->load_obj.As<SceneObject>();
        if (model && !own_instance) models->Release(model);
    } else if (request->bundle) {
        AppAssetBundleLoad::Manager::GetInstance().Release(request->bundle, request->category);
    }
    request->bundle = nullptr;

    // Only OnEndLoad_Resource sets Instantiate, for a model that it cloned; that clone belongs to
    // the loader and is destroyed here.
    if (request->inst_obj && own_instance) {
        Destroy(request->inst_obj);
        request->Set(eReqLoadFlag::Instantiate, false);
    }
    request->Set(eReqLoadFlag::ReqDelete, true);
    m_DeleteList.Add(request);
}

// Only marks; the next Execution does the unloading. A request still in the queue is not touched,
// and every finished request that holds this object is marked, not just the first.
void AppBattleLoader::RequestUnload(Ref<Object> obj) {
    if (!obj) return;
    for (int i = 0; i < m_EndLoadList.GetCount(); ++i) {
        const AppRequestLoad& each = *m_EndLoadList[i];
        // A model handed out as the loader's own instance is given back as that instance.
        if (each.load_obj == obj || (each.inst_obj && each.inst_obj.As<Object>() == obj)) {
            m_EndLoadList[i]->Set(eReqLoadFlag::ReqUnload, true);
        }
    }
}

// Stage and item requests are stored with the category Invalid, so that is the one to pass for
// them. Whether the object was handed out makes no difference.
void AppBattleLoader::RequestUnload(std::string_view file_path, eCategory category) {
    const int32_t id = GetUniqueId(FileName(file_path));
    for (int i = 0; i < m_EndLoadList.GetCount(); ++i) {
        AppRequestLoad& each = *m_EndLoadList[i];
        if (each.file_id == id && each.category == category) each.Set(eReqLoadFlag::ReqUnload, true);
    }
}

void AppBattleLoader::UnloadAll() {
    for (int i = 0; i < m_EndLoadList.GetCount(); ++i) {
        m_EndLoadList[i]->Set(eReqLoadFlag::ReqUnload, true);
        Unload(m_EndLoadList[i]);
    }
    // Drops the requests at once instead of at the next step, including any that an earlier step
    // had unloaded. Queued requests remain.
    for (int i = 0; i < m_DeleteList.GetCount(); ++i) m_EndLoadList.Remove(m_DeleteList[i]);
    m_DeleteList.Clear();
}

void AppBattleLoader::AbortLoad() {
    if (!m_loading_routine) return;
    m_loading_routine->Delete();
    // Clearing the reference lets Execution start a new routine and keeps the destructor from
    // deleting this one again. The interrupted request is still at the head, so it is loaded from
    // the beginning.
    m_loading_routine = nullptr;
}

void AppBattleLoader::Dispose() {
    vqObjectTask::Dispose();
    UnRegistFromManager();
    m_TaskId = DEFAULT_TASK_ID;
    // A load still running would call back into lists that are gone.
    AbortLoad();
    // Has to come before the lists are disposed, because it walks the finished requests to give
    // back their bundles and models.
    UnloadAll();
    m_RequestList.Dispose();
    m_EndLoadList.Dispose();
    m_DeleteList.Dispose();
}
