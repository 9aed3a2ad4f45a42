// What the computer opponents know of the battle's items: the nearest one worth fetching, the boxes they keep clear
// of, and the shield they race for.

#include "battle/core/AppBattleManager.h"
#include "battle/cpu/AppCpuManager.h"
#include "battle/item/AppBattleItemComponent.h"
#include "battle/item/AppBattleItemManager.h"
#include "battle/tag/AppCharChangeObjectManager.h"

using AppCpu::eCharaFlag;
using AppCpu::stCharaParam;
using Type = AppBattleItemType;

namespace {

/// A request to fetch the same item again once its active time jumped by more than this.
constexpr float ITEM_REREQUEST_TIME = 4;
/// Sides this many or more alive race for the shield; the one farthest from it stays out.
constexpr int SHIELD_RACE_SIDES = 4;

Vector3 WorldPos(const AppBattleItemComponent& item) {
    return item.GetTransform()->GetPosition();
}

// The nearest-item search leaves these two types out because ExecCheckItem handles them for all
// sides at once, through m_ChangeIteamPos and the shield race.
bool IsFetchable(Type type) {
    return type != Type::CharChange && type != Type::Shield;
}

} // namespace

// Scans the whole item list for the active, fetchable item closest to view.pos, so view.pos must
// be filled in before the call. When nothing qualifies, view is left exactly as it came in.
void AppCpuManager::FindNearItem(stCharaParam& view, const stCharaParam& pre) {
    const auto items = AppBattleManager::GetBattleItemManager();
    if (!items) return;
    bool found = false;
    float best = 0;
    float req_time = -1;
    for (const Ref<AppBattleItemComponent>& item : items->GetItemList()) {
        if (!item || !item->IsActiveItem() || !IsFetchable(item->GetTypeItem())) continue;
        const Vector3 pos = WorldPos(*item);
        const float d = (pos - view.pos).Length();
        // The found flag lets the first candidate through, as best still holds 0 then. Of two
        // items equally far away, the one earlier in the list stays.
        if (found && d >= best) continue;
        found = true;
        best = d;
        view.near_item_type = item->GetTypeItem();
        view.near_item_pos = pos;
        req_time = item->GetActiveTimeCount();
    }
    if (!found) return;
    // Small and large variants share one flag. Other types still leave their type and position in
    // view, but raise no NearItem flag.
    switch (view.near_item_type) {
        case Type::HpRecoveryS:
        case Type::HpRecoveryL: view.Set(eCharaFlag::NearItem_RecvHp, true); break;
        case Type::DamageS:
        case Type::DamageL: view.Set(eCharaFlag::NearItem_Damage, true); break;
        case Type::SpRecoveryS:
        case Type::SpRecoveryL: view.Set(eCharaFlag::NearItem_RecvSp, true); break;
        default: break;
    }
    // Compared with the previous view, a different type or position makes it a new target. Failing
    // that, only a jump in the active time asks again: from 10 to 3 is a change of 7 and passes
    // the limit of 4, while from 10 to 6 is exactly 4 and does not. A negative previous time
    // switches the jump test off.
    const bool moved = view.near_item_type != pre.near_item_type || view.near_item_pos != pre.near_item_pos;
    const bool jumped =
        pre.near_item_req_time >= 0 && std::abs(pre.near_item_req_time - req_time) > ITEM_REREQUEST_TIME;
    if (moved || jumped) {
        view.Set(eCharaFlag::ReqCheckCollectItem, true);
        view.near_item_req_time = req_time;
    }
}

// Rebuilds the item knowledge shared by all sides. The change flag and the damage position are
// cleared before the manager is looked up, so they don't outlive a missing manager; the shield
// state is left alone in that case.
void AppCpuManager::ExecCheckItem() {
    m_IsChangeIteam = false;
    SetDamageItemPos(std::nullopt);
    const auto items = AppBattleManager::GetBattleItemManager();
    if (!items) return;
    std::optional<Vector3> shield;
    for (const Ref<AppBattleItemComponent>& item : items->GetItemList()) {
        if (!item || !item->IsActiveItem()) continue;
        const Vector3 pos = WorldPos(*item);
        switch (item->GetTypeItem()) {
            case Type::DamageS:
                SetDamageItemPos(pos);
                AddObstacle(-1, pos, OBSTACLE_DAMAGE_S);
                break;
            case Type::DamageL:
                SetDamageItemPos(pos);
                AddObstacle(-1, pos, OBSTACLE_DAMAGE_L);
                break;
            case Type::CharChange:
                m_IsChangeIteam = true;
                m_ChangeIteamPos = pos;
                AddObstacle(-1, pos, OBSTACLE_CHANGE);
                break;
            // Only noted here, since choosing the racers needs all sides' distances. It gets no
            // obstacle, and with several shields the last in the list counts.
            case Type::Shield: shield = pos; break;
            default: break;
        }
    }

    if (shield) {
        // The racers are picked once, on the first pass that sees the shield. m_IsSuperArmorItem
        // then blocks another pick until the shield is gone, so sides don't swap in and out as
        // they move.
        if (!m_IsSuperArmorItem) {
            int farthest = -1;
            // With fewer sides, farthest stays -1 and matches no side, so all are asked to go.
            // Otherwise, with distances 3, 9, 5 and 9, side 1 stays out: the comparison is strict,
            // so the first of two equals is kept.
            if (m_ActiveTeamNum >= SHIELD_RACE_SIDES) {
                float best = -1;
                for (int s = 0; s < SIDE_NUM; ++s) {
                    const float d = (m_NowCharaParam[s].pos - *shield).Length();
                    if (d > best) {
                        best = d;
                        farthest = s;
                    }
                }
            }
            for (int s = 0; s < SIDE_NUM; ++s) {
                if (s == farthest) continue;
                m_NowCharaParam[s].Set(eCharaFlag::ReqItemSuperArmor, true);
                m_NowCharaParam[s].sa_item_pos = *shield;
            }
            m_IsSuperArmorItem = true;
        }
        // Later passes carry the request over from the previous parameters and refresh the
        // position. The side left out had no flag there, so it stays out.
        for (int s = 0; s < SIDE_NUM; ++s) {
            if (!m_PreCharaParam[s].Check(eCharaFlag::ReqItemSuperArmor)) continue;
            m_NowCharaParam[s].Set(eCharaFlag::ReqItemSuperArmor, true);
            m_NowCharaParam[s].sa_item_pos = *shield;
        }
    } else if (m_IsSuperArmorItem) {
        // Once no active shield is listed, the requests are withdrawn and the latch is released,
        // so that the next shield gets a fresh choice of racers.
        for (stCharaParam& view : m_NowCharaParam) view.Set(eCharaFlag::ReqItemSuperArmor, false);
        m_IsSuperArmorItem = false;
    }

    // This object is not part of the item list, so it gets its own obstacle. Without an item
    // manager the method has already returned and this is not reached.
    const auto change = AppBattleManager::GetCharChgObjManager();
    if (change && change->IsEnableChg()) AddObstacle(-1, change->GetAppearObjectPos(), OBSTACLE_CHANGE);
}
