#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/hit/AppPrimitive.h"
#include "engine/math/Vector.h"
#include "framework/util/vqUtillity.h"

/// How a projectile moves. The values are those of the projectile list.
enum class eBulletMoveType { Stop, Move, Rise, Homing, Laser, Parabora, SinCurve, Rising, Parabora2 };

/// Whom a homing projectile looks for.
enum class eBulletTargetType { Near, Far, Owner };

/// What one projectile of the list is: its shape, its effects and sounds, its life and its first way of moving. A
/// projectile only reads it.
class AppBulletStatusInfo : public vqBase {
public:
    static void Describe(Fields<AppBulletStatusInfo>& fields);

    /// Bit `flag` of `Flag`.
    template <class CreateFlag>
    bool CheckFlag(CreateFlag flag) const {
        return (Flag & (1 << static_cast<int>(flag))) != 0;
    }
    bool CheckFlagMask(int mask) const { return (Flag & mask) != 0; }

    int Id = 0;
    eBulletMoveType ActionType = eBulletMoveType::Stop;
    std::string ObjectPath;
    std::string ObjectBone;
    int AnimIndex = 0;
    int Eff_StartId = 0;
    int Eff_LoopId = 0;
    int Eff_EndId = 0;
    int Eff_BgHitId = 0;
    float EffLoop_Time = 0;
    float EffLoop_Fead = 0;
    std::string Eff_Start_Bone;
    std::string Eff_End_Bone;
    float DelayTime = 0;
    float DelayAtkTime = 0;
    int SeId_Start = 0;
    int SeId_Loop = 0;
    int SeId_End = 0;
    std::string SeId_Str_Start;
    std::string SeId_Str_Loop;
    std::string SeId_Str_End;
    float Life = 1;
    AppPrimitive::PrimitiveType PrimType = AppPrimitive::PrimitiveType::Sphere;
    float PrimRadius = 0.5f;
    float PrimLength = 0;
    int PrimAtkType = 0;
    float PrimUpdateTime = 0;
    Vector3 PrimOffset;
    eBulletTargetType TargetType = eBulletTargetType::Near;
    float TargetRange = 0;
    float TargetAngle = 0;
    float InViewEndTime = 0;
    float InViewWidth = 0;
    float InViewHeight = 0;
    int Flag = 0;
    float f0 = 0;
    float f1 = 0;
    float f2 = 0;
    float f3 = 0;
    float f4 = 0;
};

/// One event of a projectile: when it comes and what it does depend on its `Type`.
struct AppBulletEventInfo {
    static void Describe(Fields<AppBulletEventInfo>& fields);

    bool Equals(const AppBulletEventInfo& info) const { return *this == info; }
    bool operator==(const AppBulletEventInfo&) const = default;

    int Type = 0;
    /// The projectile that a creating event makes, by its `Id`.
    int ConnectId = 0;
    int i0 = 0;
    int i1 = 0;
    float f0 = 0;
    float f1 = 0;
    float f2 = 0;
    float f3 = 0;
    float f4 = 0;
    float f5 = 0;
    float f6 = 0;
};

using AppBulletEventList = std::vector<AppBulletEventInfo>;

/// One row of the projectile list: the projectile and its events.
class AppBulletParam : public vqBase {
public:
    static void Describe(Fields<AppBulletParam>& fields);

    int GetId() const { return Status ? Status->Id : 0; }
    /// Null outside the list.
    const AppBulletEventInfo* GetEventInfo(int idx) const;
    int GetEventLength() const { return Event ? static_cast<int>(Event->size()) : 0; }
    /// The same status, and events that are equal one by one.
    bool Equals(const AppBulletParam& param) const;

    std::shared_ptr<AppBulletStatusInfo> Status;
    /// May be absent, or empty.
    std::shared_ptr<AppBulletEventList> Event;
};

/// Every projectile that the battle's fighters can fire, in the bundle of projectiles. Rows are found by `Id`; the
/// first of an id wins.
class AppBulletParamScriptable : public vqScriptableBase {
public:
    static constexpr std::string_view PARAM_LIST_DATA_PATH = "Bullet/BulletInfoList";

    static void Describe(Fields<AppBulletParamScriptable>& fields);

    /// Null without a match.
    std::shared_ptr<const AppBulletParam> GetParamId(int Id) const;
    std::shared_ptr<const AppBulletParam> GetParamIndx(int index) const;
    int GetParamLength() const { return static_cast<int>(m_ParamList.size()); }

    /// Appends a row for the list's editors and tests; its index.
    int Add(AppBulletStatusInfo status, AppBulletEventList events = {});

    std::string m_ToolVersion = "v000000";
    std::vector<std::shared_ptr<AppBulletParam>> m_ParamList;
};

/// The rows that the game names in code, by their `Id`.
class AppBulletData {
public:
    enum class eList : int {
        /// A blast that stays where it is thrown and takes the thrower's facing as its push.
        Blt_Cmn_FacingBlast = -445884376,
    };
};
