/*
 * Turns a shared seed into two parallel orders, one of stage points and one of item kinds, and
 * spawns items from them on a timer. Load fetches one inactive template per kind, SetStage fills
 * the orders and delays, and StartExec opens the run. Execution, called every frame, then clears
 * finished items, spawns the next one when its wait is over and moves the shine. Spawned items are
 * clones of the templates, and the id each gets is what RecvItemGet matches against a message.
 */
#include "battle/item/AppBattleItemManager.h"

#include <algorithm>

#include "app/hierarchy/AppHierarchy.h"
#include "base/Format.h"
#include "base/Log.h"
#include "battle/load/AppBattleLoader.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/util/vqRandom.h"
#include "framework/vqSpeedRate.h"

namespace {

using EngineRandom = vqRandom::vqEngineGenerator;

/// "ITM" followed by the kind in two digits.
std::string ModelName(int kind) {
    return Format("ITM{0:D2}", kind);
}

/// Each block of `count` entries shuffled on its own, drawing from the engine's generator.
void ShuffleBlocks(std::vector<uint8_t>& order, int count) {
    // The last entry of a block swaps with itself without a draw. The number of draws matters,
    // because the kinds are drawn from the same generator afterwards.
    for (size_t block = 0; block + static_cast<size_t>(count) <= order.size(); block += static_cast<size_t>(count)) {
        for (int j = count - 1; j >= 0; --j) {
            const int r = j > 0 ? EngineRandom::Next(0, j) : 0;
            std::swap(order[block + static_cast<size_t>(j)], order[block + static_cast<size_t>(r)]);
        }
    }
}

} // namespace

AppBattleItemManager::AppBattleItemManager(std::weak_ptr<AppBattlePickupView> battle)
    : m_battle(std::move(battle)), m_ItemLoader(Make<AppBattleLoader>()) {}

// Loading

void AppBattleItemManager::Load(OnItemLoaded on_item_loaded) {
    if (!m_ItemLoader) m_ItemLoader = Make<AppBattleLoader>();
    m_load_routine = vqRoutine::Execution(LoadRoutine(std::move(on_item_loaded)));
}

// Loads one model at a time, yielding until the loader is idle. Dispose clears the loader, so it
// is tested again after the wait. A model that fails is logged and its slot stays null, but the
// remaining kinds still load and the callback still runs.
Routine AppBattleItemManager::LoadRoutine(OnItemLoaded on_item_loaded) {
    const Ref<Shader> shine = Shader::Find(SHINE_SHADER);
    std::vector<Ref<Material>> shining;
    for (int kind = 0; kind < static_cast<int>(Type::None); ++kind) {
        if (!m_ItemLoader) co_return;
        m_ItemLoader->RequestLoad_Item(ModelName(kind));
        while (m_ItemLoader && !m_ItemLoader->IsLoadedAll()) co_yield NextFrame;
        if (!m_ItemLoader) co_return;
        const Ref<SceneObject> model = m_ItemLoader->GetLoadedObject_Item<SceneObject>(ModelName(kind));
        m_item_obj[static_cast<size_t>(kind)] = model;
        if (!model) {
            Log::Error(Format("The battle item {0} did not load.", ModelName(kind)));
            continue;
        }
        AppHierarchy::Regist3DObject(model, false);
        // The template stays inactive; InstantiateItemObj activates the clone, not this object.
        model->SetActive(false);
        for (const Ref<Renderer>& renderer : model->GetComponentsInChildren<Renderer>(true)) {
            for (const Ref<Material>& material : renderer->GetSharedMaterials()) {
                if (!material || !shine || material->GetShader() != shine) continue;
                // Models can share a material. Listing it twice would give it two shine counters
                // that both write the same property.
                if (std::ranges::find(shining, material) == shining.end()) shining.push_back(material);
            }
        }
    }
    for (const Ref<Material>& material : shining) m_materials.push_back(Make<AppBattleItemMaterialData>(material));
    if (on_item_loaded) on_item_loaded();
}

// The orders

void AppBattleItemManager::SetStage(std::string_view /*stage_name*/, int seed_val, int rate_type) {
    // An early return here or below leaves the previous orders and delays as they were.
    if (rate_type < 0) return;
    const auto battle = GetBattle();
    if (!battle) return;
    m_points_list = battle->GetStagePoints(AppStage::ePointType::Item);
    const int n = static_cast<int>(m_points_list.size());
    if (n == 0) return;

    // Seeding comes right before the draws, and positions are drawn before kinds. Clients agree
    // only while this sequence is the same on all of them.
    EngineRandom::Initialize(seed_val);
    m_position_order.resize(static_cast<size_t>(ORDER_ROUNDS) * static_cast<size_t>(n));
    // With 3 points this gives 24 entries, 0 1 2 repeated eight times. Shuffling block by block
    // keeps each point exactly once per round.
    for (size_t i = 0; i < m_position_order.size(); ++i)
        m_position_order[i] = static_cast<uint8_t>(i % static_cast<size_t>(n));
    ShuffleBlocks(m_position_order, n);

    const AppBattleItemRateScriptable::stBattelItemRate rule = battle->GetItemRate(rate_type);
    std::vector<int> weights;
    weights.reserve(rule.m_rate.size());
    // Weights are whole tenths: 0.25 becomes 2, and a rate below 0.1 becomes 0, which is not drawn
    // while another weight is positive.
    for (const float rate : rule.m_rate) weights.push_back(static_cast<int>(rate * 10));
    m_item_type_order.clear();
    for (int i = 0; i < ORDER_ROUNDS * n; ++i) m_item_type_order.push_back(static_cast<Type>(GetRandomIndex(weights)));

    m_first_time_sec = rule.m_first_time;
    m_interval_time_sec = rule.m_interval_time;
    m_appear_time_sec = rule.m_appear_time;
}

// With weights 300, 300, 100 and a draw of 650, the first two are subtracted, leaving 50, which
// the third covers, so the result is 2. If all weights are 0, the result is 0.
int AppBattleItemManager::GetRandomIndex(const std::vector<int>& weightTable) {
    int sum = 0;
    for (const int weight : weightTable) sum += weight;
    int r = EngineRandom::Range(1, sum);
    for (size_t i = 0; i < weightTable.size(); ++i) {
        if (weightTable[i] >= r) return static_cast<int>(i);
        r -= weightTable[i];
    }
    return 0;
}

// Running

void AppBattleItemManager::StartExec() {
    // The run starts at the head of the orders, which are kept from SetStage.
    m_order_index = 0;
    m_time_count = 0;
    m_has_item_list = true;
    m_is_exec = true;
}

// Clearing m_has_item_list also makes RecvItemGet ignore messages that arrive after the stop.
void AppBattleItemManager::StopExec() {
    DestroyAllItems();
    m_has_item_list = false;
    m_is_exec = false;
}

// Only the first kind's model is required here; a later kind without one is passed over when its
// turn comes. While this is false, Execution does nothing at all: the spawn timer and the shine
// stand still and finished items stay listed.
bool AppBattleItemManager::CanSpawn() const {
    const auto battle = GetBattle();
    return m_is_exec && m_item_obj[0] && !m_points_list.empty() && !m_position_order.empty() && m_has_item_list &&
           battle && battle->IsBattleStart() && !battle->IsBattleToSuddenDeath() && !battle->IsBattleEnd() &&
           !battle->IsBattlePause() && !battle->IsTimeUp();
}

void AppBattleItemManager::Execution() {
    if (!CanSpawn()) return;
    // Walked by index: destroying an item changes the list.
    for (size_t i = m_item_inst.size(); i-- > 0;) {
        if (m_item_inst[i] && !m_item_inst[i]->IsFinidhed()) continue;
        DestroyItem(m_item_inst[i]);
        m_item_inst.erase(m_item_inst.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const float dt = vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Anything);
    m_time_count += dt;
    // Index 0 uses the first delay, which also applies when the order wraps round to its start.
    const float wait = m_order_index == 0 ? m_first_time_sec : m_interval_time_sec;
    if (m_time_count >= wait) {
        const size_t index = static_cast<size_t>(m_order_index);
        // One index reads both lists, so they must have the same length. The index and timer
        // advance even when nothing is spawned, so a drawn None is an interval without an item.
        InstantiateItemObj(m_item_type_order[index], m_points_list[m_position_order[index]]);
        m_order_index = (m_order_index + 1) % static_cast<int>(m_position_order.size());
        m_time_count = 0;
    }
    for (const auto& material : m_materials) material->Execution(dt);
}

void AppBattleItemManager::InstantiateItemObj(Type kind, const AppPickupPoint& point) {
    if (kind == Type::None || kind == Type::MaxNum || !m_has_item_list) return;
    const Ref<SceneObject> model = m_item_obj[static_cast<size_t>(kind)];
    if (!model) return;
    const Ref<SceneObject> item = Clone(model);
    item->SetActive(true);
    AppHierarchy::Regist3DObject(item, false);
    item->GetTransform()->SetLocalPosition(point.position);
    item->GetTransform()->SetLocalRotation(point.rotation);
    const Ref<AppBattleItemComponent> component = item->AddComponent<AppBattleItemComponent>();
    component->SetBattle(m_battle);
    component->SetType(kind, m_appear_time_sec);
    // Ids count only items really spawned, so clients give the same item the same id as long as
    // they spawn the same sequence.
    component->SetId(m_item_id++);
    m_item_inst.push_back(component);
}

void AppBattleItemManager::RecvItemGet(ByteView param) {
    // A short message, or one that names no team, changes nothing.
    if (!m_has_item_list || param.size() < 5) return;
    // Read as unsigned, so a byte of 0xFF is 255 and is refused like any other number above 3.
    const auto team = static_cast<uint8_t>(param[0]);
    if (team >= 4) return;
    uint32_t id = 0;
    // The bytes 00 00 01 04 give 260.
    for (size_t i = 1; i < 5; ++i) id = (id << 8) | static_cast<uint8_t>(param[i]);
    for (size_t i = 0; i < m_item_inst.size(); ++i) {
        const Ref<AppBattleItemComponent> item = m_item_inst[i];
        if (item && item->GetId() == static_cast<int32_t>(id)) item->RecvItemGet(team);
    }
}

// Leaves the list entry in place; the caller removes it.
void AppBattleItemManager::DestroyItem(const Ref<AppBattleItemComponent>& item) {
    if (!item) return;
    const Ref<SceneObject> object = item->GetSceneObject();
    AppHierarchy::UnRegist3DObject(object);
    Destroy(object);
}

void AppBattleItemManager::DestroyAllItems() {
    for (const auto& item : m_item_inst) DestroyItem(item);
    m_item_inst.clear();
}

// Templates are returned while the loader still exists, and the routine is deleted before the
// loader goes. Load makes a new loader if it is called again.
void AppBattleItemManager::Dispose() {
    DestroyAllItems();
    m_has_item_list = false;
    m_is_exec = false;
    // The templates go back through the loader only, which gives each back once.
    for (Ref<SceneObject>& model : m_item_obj) {
        if (!model) continue;
        AppHierarchy::UnRegist3DObject(model);
        if (m_ItemLoader) m_ItemLoader->RequestUnload(model);
        model = nullptr;
    }
    for (const auto& material : m_materials) material->Dispose();
    m_materials.clear();
    m_points_list.clear();
    m_item_id = 0;
    if (m_load_routine) m_load_routine->Delete();
    m_load_routine = nullptr;
    if (m_ItemLoader) {
        m_ItemLoader->AbortLoad();
        m_ItemLoader->Dispose();
        m_ItemLoader = nullptr;
    }
    vqBase::Dispose();
}
