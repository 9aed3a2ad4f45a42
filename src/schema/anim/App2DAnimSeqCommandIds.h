#pragma once

#include <cstdint>

/// The words of a 2D sequence's commands, which the content compiler writes and the player reads.
namespace App2DAnimSeq {

/// What a command does. The stored assets hold these numbers.
enum class eCmdId : int32_t {
    None,
    Active,
    Deactive,
    StartAnim,
    StopAnim,
    ChangeLayer,
    SetPosition,
    SetRotation,
    SetScale,
    TriggerFunc,
    Effect,
    SE,
    Voice,
    BGM,
    Boradcasting,
    ChangeImageStyle,
    EtcBoradcasting,
    EtcSE,
    EffectDelete,
    MAX,
};

/// Option bits of a command. Several names share a bit; each is read only by the commands it is named for.
enum class eCmdFlag : int32_t {
    FlagStart = 0,
    FlagEnd = 31,
    Active_2D_Front = 0,
    Active_2D_MostFront = 1,
    ChangeCanvas_2D_Front = 0,
    ChangeCanvas_2D_MostFront = 1,
    Active_3D_Back = 6,
    ChangeCanvas_3D_Back = 6,
    StartAnim_SetPos = 0,
    DontClearOnPlay = 0,
    DontClearOnSkip = 1,
    PlayOnSkip = 0,
    Is_Attach = 4,
    Is_Fixed_Pr = 5,
};

/// The bit of an `Effect` command that spawns its effect behind the 2D objects.
inline constexpr int EFFECT_SPAWN_BACK_BIT = 6;

enum class eCmdPrmIdx : int32_t { Idx1, Idx2, Idx3, Idx4, Idx5, Idx6, Idx7, Idx8, Max };

enum class eCmdStrIdx : int32_t {
    Idx1,
    Idx2,
    Idx3,
    Idx4,
    Idx5,
    Max,
    Object = 0,
    Animation = 1,
    Bone = 2,
    Mesh = 3,
    Path = 4,
    Label1 = 1,
    Label2 = 2,
    Label3 = 3,
    Label4 = 4,
};

enum class eCmdVecIdx : int32_t { Idx1, Idx2, Idx3, Idx4, Max, Pos = 0, Rot = 1, Scl = 2, Extr = 3 };

/// The callback slots that trigger commands name in their first integer.
enum class eCmdFuncIdx : int32_t {
    Idx1,
    Idx2,
    Idx3,
    Idx4,
    Idx5,
    Idx6,
    Idx7,
    Idx8,
    Idx9,
    Idx10,
    BoradcastCharaUnlock,
    BoradcastGachaStart,
    SEGachaGet,
    Max,
};

inline constexpr int CMD_PRM_I_COUNT = static_cast<int>(eCmdPrmIdx::Max);
inline constexpr int CMD_PRM_F_COUNT = static_cast<int>(eCmdPrmIdx::Max);
inline constexpr int CMD_PRM_S_COUNT = static_cast<int>(eCmdStrIdx::Max);
inline constexpr int CMD_PRM_V_COUNT = static_cast<int>(eCmdVecIdx::Max);
inline constexpr int CMD_FUNC_COUNT = static_cast<int>(eCmdFuncIdx::Max);

/// The most sound labels a command draws from.
inline constexpr int CMD_LABEL_MAX = 4;

} // namespace App2DAnimSeq
