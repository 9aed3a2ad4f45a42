#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/hierarchy/AppHierarchy.h"
#include "engine/scene/SceneObject.h"
#include "framework/container/vqList.h"
#include "framework/task/vqObjectTask.h"
#include "framework/vqRoutine.h"
#include "storage/bundles/AppAssetBundleLoad.h"

class Bundle;

/// Loads the assets of one battle component in the background, one at a time in the order asked, and hands each
/// loaded object out once by its file name. The owner polls `IsLoadedAll`, takes what it asked for, marks it for
/// unloading when done, and disposes the loader, which unloads all it still holds. A load that fails finishes without
/// an object, and says so in the log.
class AppBattleLoader : public vqObjectTask {
public:
    using eCategory = AppAssetBundleLoad::eCategory;
    using eErrorState = AppAssetBundleLoad::Manager::eErrorState;

    /// Bit numbers of a request's `flag`.
    enum class eReqLoadFlag {
        Use,
        Loaded,
        ReqUnload,
        ReqDelete,
        StageObj,
        ItemObj,
        BulletObj,
        EffectObj,
        CreateClone,
        Instantiate,
        ResourcesLoad
    };

    struct AppRequestLoad {
        std::string file_path;
        int32_t file_id = 0;
        eCategory category = eCategory::Invalid;
        std::shared_ptr<Bundle> bundle;
        Ref<Object> load_obj;
        Ref<SceneObject> inst_obj;
        int flag = 0;

        bool Check(eReqLoadFlag f) const { return (flag & Bit(f)) != 0; }
        void Set(eReqLoadFlag f, bool on) { flag = on ? flag | Bit(f) : flag & ~Bit(f); }

    private:
        static constexpr int Bit(eReqLoadFlag f) { return 1 << static_cast<int>(f); }
    };
    using Request = std::shared_ptr<AppRequestLoad>;

    static constexpr int PRIORITY = 3;

    ~AppBattleLoader() override;
    void OnConstructed() override;

    static int32_t GetUniqueId(std::string_view name);

    // `require_cloned` is accepted and has no effect.
    void RequestLoad(std::string_view file_path, eCategory category, bool require_cloned = false);
    void RequestLoad_Stage(std::string_view file_path, bool require_cloned = false);
    void RequestLoad_Item(std::string_view file_path, bool require_cloned = false);
    /// The name is kept as given, folders and all.
    void RequestLoad_Effect(std::string_view file_name);

    bool IsLoadedAll() const { return m_RequestList.GetCount() == 0; }

    /// The first finished request of that file name and category that was not handed out yet. It counts as handed out
    /// even when its object is missing or not a `T`, and the answer is then null.
    template <class T>
    Ref<T> GetLoadedObject(std::string_view file_path, eCategory category) {
        const Request request = TakeFinished(GetUniqueId(FileName(file_path)),
                                             [&](const AppRequestLoad& each) { return each.category == category; });
        return request ? request->load_obj.As<T>() : nullptr;
    }

    /// The first stage model of that name not handed out yet, activated.
    template <class T>
    Ref<T> GetLoadedObject_Stage(std::string_view file_path) {
        return TakeModel<T>(file_path, eReqLoadFlag::StageObj);
    }
    template <class T>
    Ref<T> GetLoadedObject_Item(std::string_view file_path) {
        return TakeModel<T>(file_path, eReqLoadFlag::ItemObj);
    }

    /// The instance of the first finished request made for exactly that name. It stays free for other callers.
    template <class T>
    Ref<T> GetLoadedObject_Effect(std::string_view file_path) const {
        const int32_t id = GetUniqueId(file_path);
        for (int i = 0; i < m_EndLoadList.GetCount(); ++i) {
            if (m_EndLoadList[i]->file_id == id) return m_EndLoadList[i]->inst_obj.template As<T>();
        }
        return nullptr;
    }

    /// Finishes a pending request with an object from the game's own resources. A model gets a hidden instance of its
    /// own in the battle's scene.
    template <class T>
    void OnEndLoad_Resource(Ref<T> obj, int id) {
        const Request request = FindRequest(id);
        if (!request) return;
        request->load_obj = obj;
        if (obj && IsModel(*request)) {
            request->inst_obj = Clone(obj.template As<SceneObject>());
            request->Set(eReqLoadFlag::Instantiate, true);
            if (request->inst_obj) {
                AppHierarchy::Regist3DObject(request->inst_obj, false);
                request->inst_obj->SetActive(false);
            }
        }
        EndRequest(request);
    }

    /// Takes the request as handed out, like `GetLoadedObject`.
    bool IsLoaded(std::string_view file_path, eCategory category) {
        return GetLoadedObject<Object>(file_path, category) != nullptr;
    }
    /// A finished request of that name and category has no object.
    bool IsLoadFeilde(std::string_view file_path, eCategory category) const;

    eErrorState ErrorHandling(std::string_view /*file_name*/, eErrorState err_state) const { return err_state; }

    /// Null does nothing.
    void RequestUnload(Ref<Object> obj);
    void RequestUnload(std::string_view file_path, eCategory category);
    /// Unloads every finished request at once.
    void UnloadAll();

    /// Stops the running load. What waits stays queued, and the next step starts it again.
    void AbortLoad();

    void Dispose() override;

    void Execution() override;

    int GetTaskId() const { return m_TaskId; }
    const vqList<Request>& GetRequestList() const { return m_RequestList; }
    const vqList<Request>& GetEndLoadList() const { return m_EndLoadList; }

private:
    static std::string_view FileName(std::string_view file_path);
    static bool IsModel(const AppRequestLoad& request);

    void AddRequest(std::string file_path, eCategory category, eReqLoadFlag kind);
    Request FindRequest(int id) const;
    void EndRequest(const Request& request);

    /// The first finished request of that id that passes `matches` and was not handed out; it is marked as handed out.
    template <class Matches>
    Request TakeFinished(int32_t id, const Matches& matches) {
        for (int i = 0; i < m_EndLoadList.GetCount(); ++i) {
            const Request& each = m_EndLoadList[i];
            if (each->file_id == id && matches(*each) && !each->Check(eReqLoadFlag::Use)) {
                each->Set(eReqLoadFlag::Use, true);
                return each;
            }
        }
        return nullptr;
    }

    template <class T>
    Ref<T> TakeModel(std::string_view file_path, eReqLoadFlag kind) {
        const Request request = TakeFinished(GetUniqueId(FileName(file_path)),
                                             [&](const AppRequestLoad& each) { return each.Check(kind); });
        if (!request) return nullptr;
        if (request->Check(eReqLoadFlag::Instantiate) && request->inst_obj) {
            request->inst_obj->SetActive(true);
            return request->inst_obj.template As<T>();
        }
        if (const Ref<SceneObject> scene_object = request->load_obj.As<SceneObject>()) scene_object->SetActive(true);
        return request->load_obj.As<T>();
    }

    Routine LoadRoutine();
    Routine Load(Request request);
    void OnEndLoad(const std::string& asset_name, eErrorState state, const std::shared_ptr<Bundle>& bundle, int id);
    void OnEndLoad_LoadBase(const std::string& asset_name, Ref<SceneObject> obj, int id);
    void Unload(const Request& request);

    int m_TaskId = DEFAULT_TASK_ID;
    vqList<Request> m_RequestList;
    vqList<Request> m_EndLoadList;
    vqList<Request> m_DeleteList;
    Ref<vqRoutine> m_loading_routine;
};
