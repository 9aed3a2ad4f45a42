#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/cpu/AppCpuCharaFlag.h"
#include "battle/cpu/AppCpuCharaParam.h"
#include "battle/cpu/AppCpuLevel.h"
#include "battle/cpu/AppCpuObstacle.h"
#include "battle/cpu/AppCpuWarnArea.h"

namespace AppCpu {

/// What the computer opponents' manager asks of the battle around it for obstacles and danger areas.
class iCpuBattle {
public:
    virtual ~iCpuBattle() = default;

    /// The side's team slot is in use.
    virtual bool IsActiveTeam(int side) const = 0;
    /// The owner id of the side's player.
    virtual int32_t GetPlayerOwnerId(int side) const = 0;
    /// The player with that owner id is on the field with its fighter.
    virtual bool HasActiveChara(int32_t owner_id) const = 0;
    /// That player's fighter is in an attack of the kind `type` stands for (`Attack`: a normal attack, `Sumash`: a
    /// smash, `Special`: a special), in any of its states.
    virtual bool IsInAttack(int32_t owner_id, eAreaType type) const = 0;
    /// Where the tag-change object or item stands, while it is active.
    virtual std::optional<Vector3> GetActiveCharaChangeObjectPos() const = 0;
};

} // namespace AppCpu

/// The battle-wide brain of the computer opponents: here its level tables, the obstacle boxes and the danger areas,
/// which it rebuilds every battle frame.
class AppCpuManager {
public:
    static constexpr int SIDE_NUM = 4;
    static constexpr int WARN_AREA_NUM = SIDE_NUM * 2;

    /// The table column of a level: `VeryEasy` to `VeryHard` are 0 to 4, `AutoMode` plays at `VeryHard` and `None` at
    /// `Normal`.
    static int CalcCpuLevelIndex(AppCpu::eLevel lv);
    /// `val` times the active rate with `is_lv2big`, else times the time rate.
    static float CalcCpuLevelVal(AppCpu::eLevel lv, float val, bool is_lv2big);
    /// The same, truncated toward zero.
    static int CalcCpuLevelVal(AppCpu::eLevel lv, int val, bool is_lv2big);
    static float GetCpuLevelRecoveryIntervalMin(AppCpu::eLevel lv);
    static float GetCpuLevelRecoveryIntervalMax(AppCpu::eLevel lv);
    static float GetCpuLevelComboInterval(AppCpu::eLevel lv);
    static float GetCpuLevelCutInTimeMin(AppCpu::eLevel lv);
    static float GetCpuLevelCutInTimeMax(AppCpu::eLevel lv);
    static float GetCpuLevelCutInPearcent(AppCpu::eLevel lv);
    static float GetCpuItemRecoveryRate(AppCpu::eLevel lv);

    /// The box the manager's frame puts around one kind of thing: `lift` above where it stands, with these half sizes.
    struct stObstacleShape {
        AppCpu::eObstacalFlag flag;
        float lift;
        float sx;
        float sy;
    };
    /// A fighter in an attack.
    static constexpr stObstacleShape OBSTACLE_ATTACKER{AppCpu::eObstacalFlag::Player, 1.2f, 1.5f, 1.2f};
    /// A fighter holding the invincibility item, measured from its spine bone.
    static constexpr stObstacleShape OBSTACLE_INVINCIBLE{AppCpu::eObstacalFlag::InviIteam_Player, 0, 3.06f, 3.06f};
    static constexpr stObstacleShape OBSTACLE_DAMAGE_S{AppCpu::eObstacalFlag::Item_DamageS, 0.8f, 1.3f, 2.0f};
    static constexpr stObstacleShape OBSTACLE_DAMAGE_L{AppCpu::eObstacalFlag::Item_DamageL, 0.8f, 2.0f, 2.0f};
    /// The tag-change item, and the tag-change object from where it appears.
    static constexpr stObstacleShape OBSTACLE_CHANGE{AppCpu::eObstacalFlag::ChangeGimmick, 1.0f, 1.6f, 1.4f};

    /// The first disabled box, or a new one when all are in use.
    int GetDesableObstacleIndex();
    int AddObstacle(int side, Vector3 p, float sx, float sy, AppCpu::eObstacalFlag f);
    int AddObstacle(int side, Vector3 p, float sx, float sy);
    /// A box of that kind around what stands at `p`; items and the tag-change object belong to side -1.
    int AddObstacle(int side, Vector3 p, const stObstacleShape& shape);
    void ClearObstacle();
    /// Null outside the list.
    AppCpu::AppObstacle2DBox* GetObstacle(int idx);
    const AppCpu::AppObstacle2DBox* GetObstacle(int idx) const;
    Vector3 GetObstaclePos(int idx) const;
    bool CheckObstacleFlag(int idx, AppCpu::eObstacalFlag f) const;
    void SetObstacleFlag(int idx, AppCpu::eObstacalFlag f, bool sw);
    /// The first box that belongs neither to `side` nor to `no_hit` (unless that is -1) and holds `p`; -1 for none.
    int CollideObstacle(int side, Vector3 p, int no_hit) const;
    int CollideObstacle(int side, Vector3 s, Vector3 e, int no_hit) const;
    /// `p` lies close to the active tag-change object or to an active damage item.
    bool CheckNearObstacleItem(Vector3 p, const AppCpu::iCpuBattle& battle) const;
    /// Where the active damage item lies; none while there is no such item.
    void SetDamageItemPos(std::optional<Vector3> pos) { m_DamageItemPos = pos; }

    static bool CrossLine(Vector3 s1, Vector3 e1, Vector3 s2, Vector3 e2);

    /// Makes the eight areas, two per side (its attack area, then its damage area), owned by the sides' players, and
    /// hands each side's view its own two.
    void InitializeWarnArea(const AppCpu::iCpuBattle& battle, std::array<AppCpu::stCharaParam, SIDE_NUM>& views);
    /// Starts, ages and shrinks the areas from this frame's views, then marks in every view the areas of others that
    /// its fighter stands in now or runs into within the next frames.
    void ExecWarnArea(std::array<AppCpu::stCharaParam, SIDE_NUM>& views, const AppCpu::iCpuBattle& battle);
    const std::shared_ptr<AppCpu::AppWarnArea>& GetWarnArea(int idx) const { return m_WarnAreaList.at(idx); }

private:
    void StartWarnAreas(std::array<AppCpu::stCharaParam, SIDE_NUM>& views);
    void AgeWarnAreas(const std::array<AppCpu::stCharaParam, SIDE_NUM>& views, const AppCpu::iCpuBattle& battle);
    void FindWarnAreas(std::array<AppCpu::stCharaParam, SIDE_NUM>& views, const AppCpu::iCpuBattle& battle);

    std::vector<std::unique_ptr<AppCpu::AppObstacle2DBox>> m_ObstacleList;
    std::optional<Vector3> m_DamageItemPos;
    std::array<std::shared_ptr<AppCpu::AppWarnArea>, WARN_AREA_NUM> m_WarnAreaList;
    AppSphere m_CheckSphere{Vector3::ZERO, AppCpu::Const::CHECK_WARN_AREA_RADIUS};
    AppCapsule m_CheckCapsule{Vector3::ZERO, Vector3::ZERO, AppCpu::Const::CHECK_WARN_AREA_RADIUS * 0.8f, 0};
};
