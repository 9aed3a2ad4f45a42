#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <string_view>

#include "base/Delegate.h"
#include "base/Routine.h"
#include "battle/core/AppStageParam.h"
#include "battle/cpu/AppCpuCharaFlag.h"
#include "battle/cpu/AppCpuCharaParam.h"
#include "battle/cpu/AppCpuLevel.h"
#include "battle/cpu/AppCpuMoveInfo.h"
#include "battle/cpu/AppCpuObstacle.h"
#include "battle/cpu/AppCpuWarnArea.h"
#include "battle/cpu/way/AppSearchPointInfo.h"
#include "engine/scene/Ref.h"
#include "framework/vqBase.h"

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

class AppBattleLoader;
class AppCpuChangeTargetParam;
class AppCpuCheckDist;
class AppCpuCmnParamScriptable;
class AppCpuCollectItem;
class AppPlayer;
class vqRoutine;

/// The battle-wide knowledge of the computer opponents. Before the battle it loads their common parameters and every
/// fighter's rule table; every battle frame it rebuilds each side's view of its fighter on the field, the obstacle
/// boxes, what there is to know about items and the tag-change object, and the danger areas with who stands in them.
/// The brains copy their views from here and ask it the geometric questions; it never presses a key.
class AppCpuManager : public vqBase {
public:
    static constexpr int SIDE_NUM = 4;
    static constexpr int WARN_AREA_NUM = SIDE_NUM * 2;
    static constexpr std::string_view CPU_CMN_PARAM_PATH = "CpuCmnParam";
    static constexpr int WARN_AREA_MAX = WARN_AREA_NUM;

    using OnCpuLoaded = Delegate<void()>;
    using Views = std::array<AppCpu::stCharaParam, SIDE_NUM>;

    // Life cycle

    /// Asks for the common parameters and every fighter's rule table; `loaded` runs once all are there.
    void Load(OnCpuLoaded loaded);
    /// Null before `Load`.
    const std::shared_ptr<AppBattleLoader>& GetLoader() const { return m_CpuLoader; }
    /// At the battle's set-up, after loading.
    void Initialize();
    /// Once the players exist: how far each side's fighters jump and step.
    void AfterInitialize();
    void Execution();
    void Release();
    void Dispose() override;

    // Views and targets

    /// False for a side outside 0 to 3 or without a fighter on the field; else a copy of its view.
    bool GetNowCharaParam(int side, AppCpu::stCharaParam& param) const;
    bool GetPreCharaParam(int side, AppCpu::stCharaParam& param) const;
    int GetActiveTeamNum() const { return m_ActiveTeamNum; }
    /// Records that `side` now targets `target` (-1 for none).
    void ChangeTarget(int side, int target);
    /// How many other sides target `side`.
    int GetTargetingNum(int side) const;
    const Views& GetNowViews() const { return m_NowCharaParam; }

    // Geometric questions, from this frame's views

    /// The nearest other fighter within `range` (0 for any), not of the own group; -1 for none.
    int GetNearTarget(int my_side, Vector3 pos, float range) const;
    /// The same measured along the floor, counting fighters above or below only as asked.
    int GetNearPlaneTarget(int my_side, Vector3 pos, bool chk_up, bool chk_down, float plane_range) const;
    static std::shared_ptr<AppPlayer> GetActivePlayer_OwnerId(int own_id);
    float GetOutGroundLeft() const { return m_OutGroundLeft; }
    float GetOutGroundRight() const { return m_OutGroundRight; }
    float GetOutGroundButtom() const { return m_OutGroundButtom; }
    /// `pos` lies beyond the ground that can be walked on, and a fall from there lands nowhere.
    bool CheckOutGroundTerminal(Vector3 pos, int side) const;
    /// The way along x from `pos` to the nearer end of the ground.
    Vector3 GetNearGroundTerminal() const { return GetNearGroundTerminal(m_NowCharaParam[0].pos); }
    Vector3 GetNearGroundTerminal(Vector3 pos) const;
    Vector3 GetNearGroundTerminalVec() const { return GetNearGroundTerminalVec(m_NowCharaParam[0].pos); }
    Vector3 GetNearGroundTerminalVec(Vector3 pos) const { return GetNearGroundTerminal(pos) - pos; }
    bool IsActiveCharaChangeObject() const;
    Vector3 GetCharaChangeObjectPos() const;
    bool IsActiveDamageItem() const { return m_IsDamageItem; }
    Vector3 GetActiveDamageItemPos() const {
        return m_IsDamageItem ? m_DamageItemPos.value_or(Vector3::ZERO) : Vector3::ZERO;
    }

    // The common parameters, null without the asset

    const AppCpuChangeTargetParam* GetChangeTargetParam() const;
    const AppCpuCollectItem* GetCpuCollectItemParam() const;
    const AppCpuCheckDist* GetCpuCheckDistParam() const;
    const Ref<AppCpuCmnParamScriptable>& GetCpuCmnParam() const { return m_CpuCmnParam; }

    // How far each side's fighters get

    /// Null outside 0 to 3 and before `AfterInitialize`.
    const AppCpu::AppCpuMoveInfo* GetCpuMoveInfo(int side) const;
    float GetCpuMoveInfo_JumpHeihgt(int side) const;
    float GetCpuMoveInfo_JumpDist(int side) const;
    float GetCpuMoveInfo_StepDist(int side) const;
    float GetCpuMoveInfo_StepAirDist(int side) const;
    float GetCpuMoveInfo_StepAirFall(int side) const;
    bool GetCpuMoveInfo_CancelGimmick(int side, AppStage::eGimmickType gmk) const;
    bool CheckCpuMoveInfo_MoveTarget(int side, Vector3 pos, Vector3 tg, int jump_max, bool is_step) const;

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
    bool CheckNearObstacleItem(Vector3 p) const;
    bool CheckNearObstacleItem(Vector3 p, const AppCpu::iCpuBattle& battle) const;
    /// Where the active damage item lies; none while there is no such item.
    void SetDamageItemPos(std::optional<Vector3> pos) {
        m_DamageItemPos = pos;
        m_IsDamageItem = pos.has_value();
    }

    static bool CrossLine(Vector3 s1, Vector3 e1, Vector3 s2, Vector3 e2);

    /// Makes the eight areas, two per side (its attack area, then its damage area), owned by the sides' players, and
    /// hands each side's view its own two.
    void InitializeWarnArea(const AppCpu::iCpuBattle& battle, std::array<AppCpu::stCharaParam, SIDE_NUM>& views);
    /// Starts, ages and shrinks the areas from this frame's views, then marks in every view the areas of others that
    /// its fighter stands in now or runs into within the next frames.
    void ExecWarnArea(std::array<AppCpu::stCharaParam, SIDE_NUM>& views, const AppCpu::iCpuBattle& battle);
    const std::shared_ptr<AppCpu::AppWarnArea>& GetWarnArea(int idx) const { return m_WarnAreaList.at(idx); }

private:
    /// 0 without move info for the side.
    float MoveValue(int side, float (*value)(const AppCpu::AppCpuMoveInfo&)) const;
    Routine _CheckLoaded();
    void RequestRuleTables();
    void ExecPlayerParam();
    void FillView(int s);
    void FindNearItem(AppCpu::stCharaParam& view, const AppCpu::stCharaParam& pre);
    void ExecCheckPlayerPos();
    void CheckTargetRelation(AppCpu::stCharaParam& view);
    void CheckNeighbours(int i);
    void ExecCheckItem();
    void StartWarnAreas(std::array<AppCpu::stCharaParam, SIDE_NUM>& views);
    void AgeWarnAreas(const std::array<AppCpu::stCharaParam, SIDE_NUM>& views, const AppCpu::iCpuBattle& battle);
    void FindWarnAreas(std::array<AppCpu::stCharaParam, SIDE_NUM>& views, const AppCpu::iCpuBattle& battle);

    Views m_PreCharaParam;
    Views m_NowCharaParam;
    Ref<AppCpuCmnParamScriptable> m_CpuCmnParam;
    std::shared_ptr<AppBattleLoader> m_CpuLoader;
    OnCpuLoaded m_OnCpuLoaded;
    Ref<vqRoutine> m_LoadRoutine;
    int32_t m_ActiveTeamNum = 0;
    int32_t m_ReqChangeTargetSide = -1;
    float m_OutGroundLeft = 0;
    float m_OutGroundRight = 0;
    float m_OutGroundButtom = 0;
    std::unique_ptr<AppWay::AppSearchPointInfo> m_WaySearchInfo;
    bool m_IsSuperArmorItem = false;
    bool m_IsChangeIteam = false;
    Vector3 m_ChangeIteamPos;
    bool m_IsDamageItem = false;
    std::array<std::shared_ptr<AppCpu::AppCpuMoveInfo>, SIDE_NUM> m_CpuMoveInfo;
    std::vector<std::unique_ptr<AppCpu::AppObstacle2DBox>> m_ObstacleList;
    std::optional<Vector3> m_DamageItemPos;
    std::array<std::shared_ptr<AppCpu::AppWarnArea>, WARN_AREA_NUM> m_WarnAreaList;
    AppSphere m_WarnCheckSphere{Vector3::ZERO, AppCpu::Const::CHECK_WARN_AREA_RADIUS};
    AppCapsule m_WarnCheckCapsule{Vector3::ZERO, Vector3::ZERO, AppCpu::Const::CHECK_WARN_AREA_RADIUS * 0.8f, 0};
};
