#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/Delegate.h"
#include "base/Files.h"
#include "battle/item/AppBattleItemComponent.h"
#include "battle/item/AppBattleItemMaterialData.h"
#include "battle/item/AppBattleItemType.h"
#include "battle/item/AppBattlePickupView.h"
#include "framework/vqRoutine.h"

class AppBattleLoader;

/// Drops the battle's items onto the stage's item points. Where and which items come is settled before the fight
/// from the battle's shared seed, so that every client of a networked battle drops the same ones; then one item
/// follows a first delay and the next ones an interval each. Each spawned item runs itself; the manager clears away
/// those that are done and passes on the pick-ups that other clients report.
class AppBattleItemManager : public vqBase {
public:
    using Type = AppBattleItemType;
    using OnItemLoaded = Delegate<void()>;

    static constexpr std::string_view INVISIBLEICON_OBJECT_BLUEPRINT_PATH = "Blueprints/Battle/InvisibleItemIcon";
    static constexpr int KIND_COUNT = static_cast<int>(Type::MaxNum);
    /// The shader whose materials shine.
    static constexpr std::string_view SHINE_SHADER = "SP/ItemCommon";
    /// Orders hold this many rounds of the stage's points.
    static constexpr int ORDER_ROUNDS = 8;

    explicit AppBattleItemManager(std::weak_ptr<AppBattlePickupView> battle = {});
    void SetBattle(std::weak_ptr<AppBattlePickupView> battle) { m_battle = std::move(battle); }

    /// Loads the models of every kind; `on_item_loaded` runs once all are there.
    void Load(OnItemLoaded on_item_loaded);
    /// `rate_type` is the stage's rule number; below 0 there are no items.
    void SetStage(std::string_view stage_name, int seed_val, int rate_type);
    void StartExec();
    /// Clears every item away and spawns no more.
    void StopExec();
    void Execution();
    /// Another client's fighter took an item: the team's byte, then the item's id in four bytes, high first.
    void RecvItemGet(ByteView param);
    const std::vector<Ref<AppBattleItemComponent>>& GetItemList() const { return m_item_inst; }
    /// Weighted draw: the first index whose weight covers a number drawn from 1 to the sum; 0 for all weights 0.
    static int GetRandomIndex(const std::vector<int>& weightTable);
    void Dispose() override;

    const std::vector<uint8_t>& GetPositionOrder() const { return m_position_order; }
    const std::vector<Type>& GetItemTypeOrder() const { return m_item_type_order; }
    Ref<SceneObject> GetTemplate(Type kind) const { return m_item_obj.at(static_cast<size_t>(kind)); }
    bool IsExec() const { return m_is_exec; }
    float GetFirstTime() const { return m_first_time_sec; }
    float GetIntervalTime() const { return m_interval_time_sec; }
    float GetAppearTime() const { return m_appear_time_sec; }
    const std::vector<std::shared_ptr<AppBattleItemMaterialData>>& GetMaterials() const { return m_materials; }

    /// For tests and tools: a model to use for a kind, as if it had been loaded.
    void SetTemplate(Type kind, Ref<SceneObject> model) { m_item_obj.at(static_cast<size_t>(kind)) = model; }

private:
    std::shared_ptr<AppBattlePickupView> GetBattle() const { return m_battle.lock(); }
    Routine LoadRoutine(OnItemLoaded on_item_loaded);
    bool CanSpawn() const;
    void InstantiateItemObj(Type kind, const AppPickupPoint& point);
    void DestroyItem(const Ref<AppBattleItemComponent>& item);
    void DestroyAllItems();

    std::weak_ptr<AppBattlePickupView> m_battle;
    std::array<Ref<SceneObject>, KIND_COUNT> m_item_obj;
    std::vector<Ref<AppBattleItemComponent>> m_item_inst;
    bool m_has_item_list = false;
    std::vector<AppPickupPoint> m_points_list;
    std::vector<uint8_t> m_position_order;
    std::vector<Type> m_item_type_order;
    int m_order_index = 0;
    bool m_is_exec = false;
    float m_time_count = 0;
    float m_first_time_sec = 20;
    float m_interval_time_sec = 20;
    float m_appear_time_sec = 20;
    int m_item_id = 0;
    std::vector<std::shared_ptr<AppBattleItemMaterialData>> m_materials;
    std::shared_ptr<AppBattleLoader> m_ItemLoader;
    Ref<vqRoutine> m_load_routine;
};
