#pragma once

#include <any>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/Delegate.h"
#include "base/Routine.h"
#include "engine/scene/Ref.h"
#include "framework/vqBase.h"
#include "framework/vqFlag.h"
#include "storage/rows/CharacterRows.h"

class AppModelBase;
class SceneObject;

/// The one place where character models are made: for menus, battles and projectiles, with the tag partner if asked.
/// Requests load one model at a time, in order, over frames; each ends in its caller's callback, or waits in the loaded
/// list until its caller takes it by handle.
class AppCharacterCreater : public vqBase {
public:
    enum class eUseType { Battle, OutGame, Bullet };

    /// How the partner acts: it rides on the main character, is one itself, or appears for an action.
    enum class ePartnerType { None, Attach, Self, InstantAct, InstantAct_Clone };

    using Models = std::vector<std::shared_ptr<AppModelBase>>;
    using Callback = Delegate<void(int handle, Models models, std::any data)>;

    static constexpr float TIME_OUT_SEC = 30.0f;
    static constexpr int MODE_LIST_COUNT = 2;
    static constexpr int HEAD_INDEX = 0;

    enum class eFlag { NowActive };

    /// One request.
    struct stTask : Shared {
        enum class eState { eNone, eStart, eLoading, eLoaded, eCompleted };

        void SetCancel() { cancel = true; }
        bool IsCancel() const { return cancel; }
        void SetState(eState next) { state = next; }
        /// Into the first empty slot.
        void SetObject(Ref<SceneObject> object);
        /// Whether every wanted model has arrived.
        bool IsEndLoaded() const;
        void DeleteObjectAll();

        std::array<std::string, MODE_LIST_COUNT> resource_str;
        std::array<Ref<SceneObject>, MODE_LIST_COUNT> resource_obj;
        Models model_list;
        ePartnerType partner_type = ePartnerType::None;
        eUseType use_type = eUseType::Battle;
        int codeindex = 0;
        bool use_pair = false;
        std::any obj;
        int handle = 0;
        Callback callback;
        eState state = eState::eNone;
        bool cancel = false;
    };

    static AppCharacterCreater& GetInstance();

    int CreateCharacterInstanceWithPartnerAsync(const AppDbTable::AppMasterCharaData& chara_master, eUseType use_type,
                                                Callback callback, std::any data, bool use_pair);
    /// The models of a finished request that had no callback; empty until then.
    Models GetCharacterInstance(int handle) const;
    /// The caller keeps the models.
    void RemoveLoadRequest(int handle);
    /// Releases the request's models.
    void Delete(int handle);
    void Cancel(int handle);
    void CancelAll();
    void Clear();

    static void DeleteCharacterInstance(const std::shared_ptr<AppModelBase>& model, eUseType use_type);
    static void DeletePartnerInstance(const std::shared_ptr<AppModelBase>& model, eUseType use_type);
    static void DeleteInstantiatedObject(Ref<SceneObject> object);
    static std::string GetResourceIdStr(int chara_id);

    bool IsLoading() const { return m_flag.Check(eFlag::NowActive); }
    int GetQueueCount() const { return m_task_queue.GetCount(); }

    void Dispose() override;

private:
    struct stLoad;

    Routine StartCreateCharacterInstanceWithPartnerAsync();
    /// Starts loading the model of the request's slot; what arrives goes to that slot alone.
    static std::shared_ptr<stLoad> LoadCharacterInstance(const std::shared_ptr<stTask>& task, int slot);
    static Models InitializeCharacterInstance(const std::array<Ref<SceneObject>, MODE_LIST_COUNT>& list,
                                              eUseType use_type, ePartnerType partner_type, int codeindex);
    static void DeleteInstance(const std::shared_ptr<AppModelBase>& model, eUseType use_type);
    int FindLoaded(int handle) const;

    int m_handle = 0;
    vqFlag m_flag;
    vqList<std::shared_ptr<stTask>> m_task_queue;
    vqList<std::shared_ptr<stTask>> m_loaded_data_list;
};
