/*
 * Loads effect blueprints and starts effects from them in a limited set of slots. A load request
 * runs as a routine: it reads the ID data of the wanted resource ids into a table from effect id
 * to resource id and file name, loads the files, registers an original for each id and then calls
 * back. Create relies on that table and those originals, so an id that has not been through a load
 * yields NO_EFFECT. The loader and the table are shared by all requests, which may overlap.
 */
#include "effects/AppEffectController.h"

#include "app/hierarchy/AppHierarchy.h"
#include "battle/core/AppBattleSetting.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Resources.h"
#include "framework/object/vqResource.h"
#include "storage/bundles/AppAssetBundleLoad.h"
#include "storage/master/AppMasterCharaDataHelper.h"

namespace AppEffect {

namespace {

using BundleManager = AppAssetBundleLoad::Manager;
using BundleLayout::eCategory;

constexpr int RESOURCE_ID_CAPACITY = 32;
constexpr std::string_view ID_DATA_DIR = "Effect/IDData/";
constexpr int EFFECT_CACHE_TAG = 5;

// A fighter whose unique processing is one of these uses its partner's effects.
constexpr int PARTNER_EFFECTS_PROC_A = 2;
constexpr int PARTNER_EFFECTS_PROC_B = 7;

// Two fighters with the same resource id leave one entry, so its ID data is fetched once for them.
void AddUnique(vqList<std::string>& list, const std::string& name) {
    if (!list.Contains(name)) list.Add(name);
}

} // namespace

AppEffectController::AppEffectController(unsigned create_count) : AppEffectControllerBase(create_count) {
    m_regist_function = [](Ref<SceneObject> obj) { AppHierarchy::Regist3DObject(obj, false); };
}

// The load methods and Delete(true) use the loader without testing it, so this has to run before
// them.
void AppEffectController::OnConstructed() {
    m_EffectLoader = Make<AppBattleLoader>();
}

void AppEffectController::Delete(bool is_cache_delete) {
    AppEffectControllerBase::Delete(is_cache_delete);
    // After Delete(false) the loader keeps its files, and a later request finds them through
    // IsLoadingOrLoaded instead of loading them again.
    if (is_cache_delete) m_EffectLoader->UnloadAll();
}

// An effect follows its root object by default only if it has one.
stSeqParam_Effect AppEffectController::MakeDefaultOption(bool has_root) {
    stSeqParam_Effect option;
    option.localScle = Vector3::ONE;
    option.is_attach = has_root;
    option.play_speed = 1;
    option.speed_type = vqSpeedRate::eType::Player;
    return option;
}

AppEffectHandle AppEffectController::Create(int id, Ref<SceneObject> root_object, Vector3 position, Quaternion rotation,
                                            Vector3 scale, CallBack release_call_back, float TrailLifeTime,
                                            float delay) {
    return Create(id, root_object, position, rotation, scale, std::move(release_call_back),
                  MakeDefaultOption(root_object != nullptr), TrailLifeTime, delay);
}

AppEffectHandle AppEffectController::Create(int id, Ref<SceneObject> root_object, Vector3 position, Quaternion rotation,
                                            Vector3 scale, CallBack release_call_back,
                                            const stSeqParam_Effect& option_data, float TrailLifeTime, float delay) {
    // Id 0 stands for no effect and is answered before the table is searched.
    if (id == 0) return NO_EFFECT;
    // An effect that can't be made must not cost a live one its slot.
    if (!HasRow(id) || !HasOriginal(id)) return NO_EFFECT;
    // Built once, because the callback is moved into it; each slot tried below gets this same
    // placement by const reference.
    const AppEffectObjectBase::Placement placement{
        .root_object = root_object,
        .position = position,
        .rotation = rotation,
        .scale = scale,
        .release_call_back = std::move(release_call_back),
        .trail_life_time = TrailLifeTime,
        .delay = delay,
    };

    // Round-robin from the cursor; a live effect of a greater priority number met on the way gives up its slot.
    const int visits = GetSlotCount() + 1;
    // The cursor moves on before the slot is judged, so the next call starts behind the last slot
    // visited, whether that slot was used or passed over.
    for (int visit = 0; visit < visits; ++visit) {
        const int slot = m_effect_id;
        AdvanceCursor();
        AppEffectObject& effect = m_effects[slot];
        AppEffectHandle handle;
        if (effect.IsActive()) {
            // A lower number is the stronger priority, and a tie keeps the live effect: a new
            // effect of priority 3 replaces a live 4, but not a live 3. Live effects in slots up
            // to TAIL_INDEX are not replaced at all.
            if (slot <= TAIL_INDEX || effect.GetPriority() <= option_data.priority) continue;
            DeleteList(slot);
            // Success or not, the search ends here, so one call gives up at most one live effect.
            // A failure in a free slot, below, goes on to the next slot instead.
            return Create(id, slot, handle, option_data, placement) ? AddLive(slot) : NO_EFFECT;
        }
        if (Create(id, slot, handle, option_data, placement)) return AddLive(slot);
    }
    // Each slot visited held an effect that may not be replaced, or was free and could not be
    // filled.
    return NO_EFFECT;
}

bool AppEffectController::Create(int id, int index, AppEffectHandle& handle_id, const stSeqParam_Effect& option_data,
                                 const AppEffectObjectBase::Placement& placement) {
    if (!HasRow(id)) return false;
    bool is_copy = false;
    const Ref<AppEffectControllComponent> object = PreparateEffectObject(id, is_copy);
    if (!m_effects[index].Create(m_handle_id, object, is_copy, id, option_data, placement)) return false;
    // The effect above was given m_handle_id as it stood before this call. handle_id is written
    // only on success.
    handle_id = AppEffectHandle(GetAllocatedHandleID());
    return true;
}

// Gives null for an unknown id. The pointer leads into the table itself, so it must not be kept
// across LoadAllIDData, which clears the table.
const std::string* AppEffectController::GetData(int id, eDataKeys key) const {
    const auto row = m_effect_data_list.find(id);
    return row == m_effect_data_list.end() ? nullptr : &row->second[static_cast<int>(key)];
}

void AppEffectController::RegistIDData(const AppEffectIDData& data) {
    for (const AppEffectIDData::stData& record : data.FileList) {
        // The first row for an id stays: if a second file names the same id, its record is
        // ignored. The order in the array has to match the values of eDataKeys, which index it.
        m_effect_data_list.try_emplace(record.ID, std::array{record.ResourceID, record.FileName});
    }
}

void AppEffectController::AddResourceIDFromCharaID(int id, vqList<std::string>& list) {
    if (id < 1) return;
    const auto chara = AppMasterCharaDataHelper::Get(id);
    if (!chara) return;
    // Such a fighter adds its partner's resource id in place of its own: with process 2 and
    // partner 30, the list gets only what 30 names. Without a partner, or if the partner has no
    // data, it adds nothing.
    if (chara->btl_unique_proc_id == PARTNER_EFFECTS_PROC_A || chara->btl_unique_proc_id == PARTNER_EFFECTS_PROC_B) {
        if (chara->partner_chara_id > 0) {
            if (const auto partner = AppMasterCharaDataHelper::Get(chara->partner_chara_id)) {
                AddUnique(list, partner->resource_idstr);
                AppMasterCharaDataHelper::Delete(chara->partner_chara_id);
            }
        }
    } else {
        AddUnique(list, chara->resource_idstr);
    }
    // Data taken with Get is given back with Delete, after the last read of it; the partner's is
    // handled the same way above.
    AppMasterCharaDataHelper::Delete(id);
}

// Loading

int64_t AppEffectController::StartRequest(Routine routine) {
    // Requests whose routine is gone are dropped first, so the list doesn't grow with every load.
    std::erase_if(m_requests, [](Ref<vqRoutine> request) { return !request; });
    m_requests.push_back(vqRoutine::Execution(std::move(routine)));
    // Both callers raise the counter just before, so this is the number their routine answers
    // with: if it stood at 4, the caller gets 5 and on_loaded gets 5.
    return m_load_handle_id;
}

int64_t AppEffectController::LoadBattleResource(const AppBattleSetting& battle_setting, OnLoaded on_loaded) {
    // The ids are copied out, so the routine doesn't need battle_setting to live on through the
    // frames it takes.
    std::vector<int> chara_ids;
    for (const AppBattleSetting::stTeamSetting& team : battle_setting.m_TeamSetting) {
        chara_ids.push_back(team.characterId_1);
        chara_ids.push_back(team.characterId_2);
    }
    const int64_t handle_id = ++m_load_handle_id;
    return StartRequest(LoadBattleResourceRoutine(std::move(chara_ids), std::move(on_loaded), handle_id));
}

// Reads the ID data of whole characters, but loads blueprints only for the effects in
// load_id_list, where a battle loads them all.
int64_t AppEffectController::LoadMenuCharacterResource(const vqList<int>& id_list, std::vector<int> load_id_list,
                                                       OnLoaded on_loaded) {
    std::vector<int> chara_ids;
    for (const int id : id_list) chara_ids.push_back(id);
    const int64_t handle_id = ++m_load_handle_id;
    return StartRequest(LoadMenuCharacterResourceRoutine(std::move(chara_ids), std::move(load_id_list),
                                                         std::move(on_loaded), handle_id));
}

bool AppEffectController::IsLoadingOrLoaded(const std::string& file) const {
    // Several effects share one blueprint, and it is loaded once.
    if (m_EffectLoader->GetLoadedObject_Effect<SceneObject>(file)) return true;
    // Files still on their way are compared by number, so a file that an overlapping request asked
    // for is not asked for again.
    const int32_t id = AppBattleLoader::GetUniqueId(file);
    const vqList<AppBattleLoader::Request>& pending = m_EffectLoader->GetRequestList();
    for (int i = 0; i < pending.GetCount(); ++i) {
        if (pending[i]->file_id == id) return true;
    }
    return false;
}

void AppEffectController::AbortLoad() {
    m_EffectLoader->AbortLoad();
    // A request that was stopped must not answer into whatever asked for it and is now closing.
    for (const Ref<vqRoutine> request : std::exchange(m_requests, {})) {
        if (request) request->Delete();
    }
}

Routine AppEffectController::LoadBattleResourceRoutine(std::vector<int> chara_ids, OnLoaded on_loaded,
                                                       int64_t handle_id) {
    vqList<std::string> names(RESOURCE_ID_CAPACITY);
    for (const int id : chara_ids) AddResourceIDFromCharaID(id, names);
    // The common effects come with each load, even if no fighter added a name.
    names.Add(COMMON_RESOURCE_ID);
    co_yield LoadResourceRoutine(std::move(names), std::nullopt, std::move(on_loaded), handle_id);
}

Routine AppEffectController::LoadMenuCharacterResourceRoutine(std::vector<int> chara_ids, std::vector<int> load_list,
                                                              OnLoaded on_loaded, int64_t handle_id) {
    vqList<std::string> names(RESOURCE_ID_CAPACITY);
    for (const int id : chara_ids) AddResourceIDFromCharaID(id, names);
    names.Add(COMMON_RESOURCE_ID);
    co_yield LoadResourceRoutine(std::move(names), std::move(load_list), std::move(on_loaded), handle_id);
}

Routine AppEffectController::LoadResourceRoutine(vqList<std::string> names, std::optional<std::vector<int>> id_list,
                                                 OnLoaded on_loaded, int64_t handle_id) {
    // This has to finish first: the choice of ids and the file names below are read from the table
    // it fills. The names are needed again afterwards, so it gets a copy.
    co_yield LoadIDData(names);

    // No list means every effect of the names, while an empty list means none: that request loads
    // no blueprint but still calls back.
    if (!id_list) {
        // Every effect of every loaded resource id, whichever request first put it in the table.
        id_list.emplace();
        for (const auto& [id, row] : m_effect_data_list) {
            for (const std::string& name : names) {
                if (row[static_cast<int>(eDataKeys::ResourceID)] == name) id_list->push_back(id);
            }
        }
    }
    // An id that no loaded data names has no blueprint to wait for; it is passed over, and the request still ends.
    std::erase_if(*id_list, [this](int id) { return !HasRow(id); });

    for (const int id : *id_list) {
        // GetData can't give null here, since ids without a row were erased just above.
        const std::string& file = *GetData(id, eDataKeys::FileName);
        if (!IsLoadingOrLoaded(file)) m_EffectLoader->RequestLoad_Effect(file);
    }
    // A frame passes even when nothing new was requested. The wait that follows asks the shared
    // loader, not this request's own files, so files of an overlapping request can prolong it.
    co_yield NextFrame;
    while (!m_EffectLoader->IsLoadedAll()) co_yield NextFrame;

    // Goes by id, not by file: if 11 and 12 name the same file, it was loaded once but is
    // registered for both.
    for (const int id : *id_list) {
        const std::string& file = *GetData(id, eDataKeys::FileName);
        RegistInstantiatedObject(id, file, m_EffectLoader->GetLoadedObject_Effect<SceneObject>(file));
    }
    ApplyEmitterReducation();

    co_yield EndOfFrame;
    // The handle is the one the load method returned, so a caller with several requests can tell
    // which is done.
    on_loaded(handle_id);
}

Routine AppEffectController::LoadIDData(vqList<std::string> id_list) {
    BundleManager& bundles = BundleManager::GetInstance();
    for (const std::string& name : id_list) {
        const std::string id_name = ID_DATA_PREFIX + name;
        // A name without an ID data file is passed over and doesn't stop the rest.
        if (!bundles.ExistsFile(id_name, eCategory::EffectData)) continue;
        const auto load = Make<IDDataLoad>();
        co_yield GetIDData(id_name, load);
        if (load->data) RegistIDData(*load->data);
    }
    // Released only now that RegistIDData has copied the strings into the table.
    for (const std::string& name : id_list) bundles.Release(ID_DATA_PREFIX + name, eCategory::EffectData);
}

// A routine returns no value, so the result travels in load, which the caller holds too and reads
// when this has ended.
Routine AppEffectController::GetIDData(std::string id_name, std::shared_ptr<IDDataLoad> load) {
    const auto keep = [&bundle = load->bundle](const std::string&, BundleManager::eErrorState state,
                                               const std::shared_ptr<Bundle>& loaded, int) {
        // In any other state the bundle stays null, and so does load->data, which LoadIDData then
        // skips.
        if (state == BundleManager::eErrorState::Completed) bundle = loaded;
    };
    co_yield BundleManager::GetInstance().RequestAsync(id_name, eCategory::EffectData, Bind(load, keep), -1);
    if (load->bundle) load->data = load->bundle->Find<AppEffectIDData>(id_name);
}

void AppEffectController::LoadAllIDData() {
    // Without this, rows already there would win over the ones read below, since RegistIDData
    // never overwrites.
    m_effect_data_list.clear();
    for (const std::string& path : Resources::GetLibrary().GetPaths()) {
        if (!path.starts_with(ID_DATA_DIR)) continue;
        if (const Ref<AppEffectIDData> data = Resources::Find<AppEffectIDData>(path)) RegistIDData(*data);
    }
}

// Only fetches the data; its ids are not entered in the table.
Ref<AppEffectIDData> AppEffectController::LoadIDDataLocal(const std::string& id_str) {
    return Resources::Load<AppEffectIDData>(std::string(ID_DATA_DIR) + ID_DATA_PREFIX + id_str);
}

// Takes a row as the table holds it. Resource id c01 with file hit gives
// Effect/Fix/Character/c01/hit; the common resource id goes below Common instead.
Ref<SceneObject> AppEffectController::ResourceLoadLocal(const std::array<std::string, 2>& data) {
    const std::string& resource_id = data[static_cast<int>(eDataKeys::ResourceID)];
    const std::string folder = resource_id == COMMON_RESOURCE_ID ? "Common" : "Character";
    return vqResource::Load<SceneObject>(
        "Effect/Fix/" + folder + "/" + resource_id + "/" + data[static_cast<int>(eDataKeys::FileName)], true,
        EFFECT_CACHE_TAG);
}

} // namespace AppEffect
