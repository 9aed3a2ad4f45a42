#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "anim/seq3d/App3DAnimationSequenceCommand.h"
#include "battle/load/AppBattleLoader.h"
#include "effects/AppEffectIDData.h"
#include "effects/object/AppEffectObject.h"
#include "effects/pool/AppEffectControllerBase.h"
#include "framework/container/vqList.h"

class AppBattleSetting;
class Bundle;

namespace AppEffect {

/// The effect manager's pool, with the table that maps effect ids to blueprint files, the loads that fill it and the
/// creation of effects, in which a more important effect may take the slot of a less important one.
class AppEffectController : public AppEffectControllerBase<AppEffectObject> {
public:
    enum class eDataKeys { ResourceID, FileName };

    using OnLoaded = Delegate<void(int64_t handle_id)>;
    using CallBack = AppEffectObjectBase::CallBack;

    static constexpr const char* COMMON_RESOURCE_ID = "00_CMN00";
    static constexpr const char* ID_DATA_PREFIX = "EFF_";

    explicit AppEffectController(unsigned create_count);

    void OnConstructed() override;

    /// Also unloads the blueprints with the flag. The id table stays.
    void Delete(bool is_cache_delete) override;
    using AppEffectControllerBase::Delete;

    // Creation

    /// With the default option record of a root or none.
    AppEffectHandle Create(int id, Ref<SceneObject> root_object, Vector3 position, Quaternion rotation, Vector3 scale,
                           CallBack release_call_back, float TrailLifeTime, float delay);
    AppEffectHandle Create(int id, Ref<SceneObject> root_object, Vector3 position, Quaternion rotation, Vector3 scale,
                           CallBack release_call_back, const stSeqParam_Effect& option_data, float TrailLifeTime,
                           float delay);

    /// The record that an effect without one is made with.
    static stSeqParam_Effect MakeDefaultOption(bool has_root);

    // Loading

    int64_t LoadBattleResource(const AppBattleSetting& battle_setting, OnLoaded on_loaded);
    int64_t LoadMenuCharacterResource(const vqList<int>& id_list, std::vector<int> load_id_list, OnLoaded on_loaded);

    /// Stops the blueprint loader and every load request that waits for it; none of them calls back.
    void AbortLoad();

    /// Rows already in the table stay as they are.
    void RegistIDData(const AppEffectIDData& data);

    static void AddResourceIDFromCharaID(int id, vqList<std::string>& list);

    bool HasRow(int id) const { return m_effect_data_list.contains(id); }
    const std::string* GetData(int id, eDataKeys key) const;

    // From the built-in resources, for tools; the game's requests load from bundles.
    void LoadAllIDData();
    static Ref<AppEffectIDData> LoadIDDataLocal(const std::string& id_str);
    static Ref<SceneObject> ResourceLoadLocal(const std::array<std::string, 2>& data);

    AppBattleLoader& GetLoader() { return *m_EffectLoader; }

private:
    bool IsLoadingOrLoaded(const std::string& file) const;
    bool Create(int id, int index, AppEffectHandle& handle_id, const stSeqParam_Effect& option_data,
                const AppEffectObjectBase::Placement& placement);

    int64_t StartRequest(Routine routine);
    Routine LoadBattleResourceRoutine(std::vector<int> chara_ids, OnLoaded on_loaded, int64_t handle_id);
    Routine LoadMenuCharacterResourceRoutine(std::vector<int> chara_ids, std::vector<int> load_list, OnLoaded on_loaded,
                                             int64_t handle_id);
    Routine LoadResourceRoutine(vqList<std::string> names, std::optional<std::vector<int>> id_list, OnLoaded on_loaded,
                                int64_t handle_id);
    Routine LoadIDData(vqList<std::string> id_list);
    /// What one id data request has brought.
    struct IDDataLoad : Shared {
        std::shared_ptr<Bundle> bundle;
        Ref<AppEffectIDData> data;
    };

    Routine GetIDData(std::string id_name, std::shared_ptr<IDDataLoad> load);

    std::map<int, std::array<std::string, 2>> m_effect_data_list;
    int64_t m_load_handle_id = 0;
    std::shared_ptr<AppBattleLoader> m_EffectLoader;
    std::vector<Ref<vqRoutine>> m_requests;
};

} // namespace AppEffect
