#pragma once

#include <cstdint>

#include "battle/cpu/way/AppWayCost.h"
#include "engine/math/Vector.h"

template <class T>
class Fields;

/// The floor parameters and way settings of a stage layout, as its objects and the way-point graph read them. Member n
/// of an enumeration used as a bit set stands for bit 1 << n.
namespace AppStage {

enum class eMaterial { Soil = 0, Glass = 1, Water = 2, Max = 3 };

enum class eAttribute {
    GetOffFloor = 0,
    ChangeMoveSpd = 1,
    Slip = 2,
    Damage = 3,
    ForceMove = 4,
    FallObject = 5,
    NoWayObject = 6,
    Max = 7
};

enum class eGimmickType {
    Slip = 0,
    Dmg_Needle = 1,
    Dmg_Fier = 2,
    Dmg_Thunder = 3,
    ForceMove = 4,
    SpeedDown = 5,
    Fall = 6
};

enum class eAt_ForceMoveType { None = 0, Left = 1, Right = 2 };

enum class ePointType {
    General = 0,
    Ground_Left = 1,
    Ground_Right = 2,
    Ground_Buttom = 3,
    Char_Change = 4,
    Return_Start = 5,
    Return_End = 6,
    Item = 7
};

/// Directions that the way-point graph's connection pass searches.
enum eWaySettingFlag : int32_t {
    Search_Up = 1,
    Search_Down = 2,
    Search_Left = 4,
    Search_Right = 8,
    Search_UpLeft = 16,
    Search_UpRight = 32,
    Search_DownLeft = 64,
    Search_DownRight = 128,
    Search_All = 255,
    Search_UpDown = 3,
    Search_LeftRight = 12,
    Search_SlantLR = 252,
    Search_Cross = 15,
    Search_Slant = 240,
};

template <class Enum>
constexpr int32_t Bit(Enum member) {
    return int32_t(1u << (static_cast<uint32_t>(member) % 32));
}

/// What a floor is made of and what it does to those who stand on it.
struct stObjectComponentParam {
    static void Describe(Fields<stObjectComponentParam>& fields);
    void Clear() { *this = stObjectComponentParam(); }

    /// Also switches on the gimmick that the attribute brings.
    void OnAttribute(eAttribute at) {
        Attribute |= Bit(at);
        At_GimmcikType |= GimmickBitsOf(at);
    }
    /// Also switches off its gimmick; for damage, all three kinds of it.
    void OffAttribute(eAttribute at) {
        Attribute &= ~Bit(at);
        At_GimmcikType &= ~(at == eAttribute::Damage ? Bit(eGimmickType::Dmg_Needle) | Bit(eGimmickType::Dmg_Fier) |
                                                           Bit(eGimmickType::Dmg_Thunder)
                                                     : GimmickBitsOf(at));
    }
    bool CheckAttribute(eAttribute at) const { return (Attribute & Bit(at)) != 0; }
    bool CheckMaterial(eMaterial mat) const { return (Material & Bit(mat)) != 0; }
    bool CheckGimmickType(eGimmickType gmk) const { return (At_GimmcikType & Bit(gmk)) != 0; }
    bool IsGetOffFloor() const { return CheckAttribute(eAttribute::GetOffFloor); }

    int32_t Material = 0;
    int32_t Attribute = 0;
    float At_ChgMvSpd_Rate = 1;
    float At_Slip_Rate = 1;
    float At_Slip_SpdRate = 1;
    eAt_ForceMoveType At_ForceMove_Type = eAt_ForceMoveType::None;
    float At_ForceMove_Spd = 0;
    Vector3 At_Damage_Offset;
    float At_Dmg_Radius = 1;
    float At_Dmg_Length = 1;
    float At_Dmg_UpdateTime = 0;
    int32_t At_GimmcikType = 0;

private:
    static constexpr int32_t GimmickBitsOf(eAttribute at) {
        switch (at) {
            case eAttribute::ChangeMoveSpd: return Bit(eGimmickType::SpeedDown);
            case eAttribute::Slip: return Bit(eGimmickType::Slip);
            case eAttribute::Damage: return Bit(eGimmickType::Dmg_Needle);
            case eAttribute::ForceMove: return Bit(eGimmickType::ForceMove);
            case eAttribute::FallObject: return Bit(eGimmickType::Fall);
            default: return 0;
        }
    }
};

/// How the way-point graph joins the floors of a stage, and how its route searches weigh their steps.
struct stWayPointSetting {
    static void Describe(Fields<stWayPointSetting>& fields);
    void Clear() { *this = stWayPointSetting(); }
    void Copy(const stWayPointSetting& other) { *this = other; }
    void Set(int32_t bits, bool on) { flag = on ? flag | bits : flag & ~bits; }
    bool Check(int32_t bits) const { return (flag & bits) != 0; }

    int32_t flag = Search_All;
    float range = 12;
    float point_offset_lr = 0;
    float in_offset_x = 4;
    float in_offset_y = 1.5f;
    float out_offset_x = 4;
    float out_offset_y = 1.5f;
    AppWay::stCost cost_up{1, 1, 1, 1};
    AppWay::stCost cost_down{1, 0.8f, 1, 1};
    AppWay::stCost cost_upleft{1, 2, 1, 2};
    AppWay::stCost cost_dwleft{2, 0.8f, 1, 2};
    AppWay::stCost cost_left{1.5f, 1, 1, 2};
    AppWay::stCost cost_upright{1, 2, 2, 1};
    AppWay::stCost cost_dwright{2, 0.8f, 2, 1};
    AppWay::stCost cost_right{1.5f, 1, 2, 1};
    float research_route_time = 10;
    float up_search_cost_up = 0.5f;
    float up_search_cost_down = 2;
    float down_search_cost_up = 2;
    float down_search_cost_down = 0.5f;
};

} // namespace AppStage
