#pragma once

#include <cstdint>

/// The computer opponents' map of a battle stage: a graph of points along the tops of the floors, joined by directed
/// lines, with route search and spatial queries over it.
namespace AppWay {

/// Bits of `AppPoint::flag`.
namespace ePointFlag {
enum : int32_t {
    Center = 1,
    Left = 2,
    Right = 4,
    Division = 8,
    Move = 16, ///< on a floor that falls
    CostLv1 = 32,
    CostLv2 = 64,
    CostLv3 = 128,
    DamageN = 256,
    DamageF = 512,
    DamageT = 1024,
    Slip = 2048,
    ForceMoveR = 4096,
    ForceMoveL = 8192,
    SpeedUp = 16384,
    SpeedDown = 32768,
    Cost = 224,
    Damage = 1792,
    ForceMove = 12288,
    SpeedChange = 49152,
};
} // namespace ePointFlag

/// Bits of `AppLine::flag`; a line added twice gathers both.
namespace eLineFlag {
enum : int32_t {
    Connect_Up = 1,
    Connect_Down = 2,
    Connect_Left = 4,
    Connect_Right = 8,
    Connect_UpLeft = 16,
    Connect_DownLeft = 32,
    Connect_UpRight = 64,
    Connect_DownRight = 128,
    Connect_Reverse = 256,
    Connect_Object = 512,
};
} // namespace eLineFlag

/// Which end of a connecting line is measured from a given position.
enum class eSearchConnectType { Default = 0, From_NearPos = 1, To_NearPos = 2 };

/// The kinds of route, each with a table of its own in the route recorder.
enum class eSearchRouteType {
    Side_1P = 0,
    Side_2P = 1,
    Side_3P = 2,
    Side_4P = 3,
    Normal = 4,
    DmgGmk = 5,
    Cost_Up = 6,
    Cost_Down = 7,
    Max = 8
};

/// Bits of `AppSearchPointInfo::search_flag`.
namespace eSearchPointFlag {
enum : int32_t {
    NotEqual_WayObject = 1,
    InvDirec_Up = 2,
    InvDirec_Down = 4,
    InvDirec_Left = 8,
    InvDirec_Right = 16,
    In_OffsetX = 32,
    In_OffsetY = 64,
    Out_OffsetX = 128,
    Out_OffsetY = 256,
    ChangeCost_Up = 512,
    ChangeCost_Down = 1024,
    ChangeCost_Left = 2048,
    ChangeCost_Right = 4096,
    Not_NoGetOffFloor = 8192,
    ForceMove_Left_CostUp = 16384,
    ForceMove_Right_CostUp = 32768,
    In_AreaRange = 65536,
    Out_AreaRange = 131072,
    NoGmk_Slip = 262144,
    NoGmk_SpeedDown = 524288,
    NoGmk_ForceMove = 1048576,
    NoGmk_DmgNeedle = 2097152,
    NoGmk_DmgFier = 4194304,
    NoGmk_DmgThunder = 8388608,
    Check_Cross = 16777216,
    In_VecAngle = 33554432,
    Out_VecAngle = 67108864,
    Check_Obstacle = 134217728,
    ChangeCost_Y = 1536,
    ChangeCost_X = 6144,
    NoGmk_Damage = 14680064,
    NoGimmick = 16515072,
    VecAngle = 100663296,
};
} // namespace eSearchPointFlag

class AppLine;
class AppObject;
class AppPoint;
class AppManager;

} // namespace AppWay
