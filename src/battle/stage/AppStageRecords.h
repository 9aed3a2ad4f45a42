#pragma once

#include <cstdint>
#include <string>

#include "battle/camera/AppStageBattleCameraParam.h"
#include "battle/core/AppStageParam.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

template <class T>
class Fields;

/// The records of a stage layout: what each object, tiled floor, piece set, point and sound choice of a stage holds.
/// A new record holds what its `Clear` sets, the values of a new entry in the layout editor.
namespace AppStage {

/// Bits of a tiled floor's `flag`.
enum eConnectObjectFlag : int32_t {
    NoStop_Left = 1,  ///< A fighter may walk off the left end.
    NoStop_Right = 2, ///< ... and off the right end.
    Disable_LeftEnd = 4,
    Disable_RightEnd = 8,
    Disable_Middle = 16,
    Preference_LongEnd = 32, ///< The long ends win when both kinds fit the length equally well.
    ColliderLength_Long = 64 ///< The collider reaches a little beyond both ends.
};

/// The attack type of a damaging floor that names none.
inline constexpr int32_t DEFAULT_DMG_ATKTYPE = 0x2f51b772;

/// Holds nothing: the stage's constants live with the classes that use them.
class Const {};

/// When a falling floor falls, and what a damaging one strikes with.
struct stGimmickParam {
    static void Describe(Fields<stGimmickParam>& fields);
    void Clear() { *this = stGimmickParam(); }
    void Copy(const stGimmickParam& data) { *this = data; }

    float fall_time = -1; ///< Seconds of running battle at which the floor drops; negative: never.
    int32_t dmg_atktype = DEFAULT_DMG_ATKTYPE;
};

/// One model placed on the stage.
struct stObjectParam {
    static void Describe(Fields<stObjectParam>& fields);
    void Clear() { *this = stObjectParam(); }
    void Copy(const stObjectParam& data) { *this = data; }

    int32_t area_id = -1; ///< Carried with the object; the battle does not act on it.
    std::string path;     ///< The model, by its path among the stage's assets.
    Vector3 pos;
    Quaternion rot;
    Vector3 scl = Vector3::ONE;
    stGimmickParam gmk;
};

/// One floor tiled from a piece set to a length.
struct stConnectObjectParam {
    static void Describe(Fields<stConnectObjectParam>& fields);
    void Clear() { *this = stConnectObjectParam(); }
    void Copy(const stConnectObjectParam& data) { *this = data; }

    bool CheckFlag(int32_t bits) const { return (flag & bits) != 0; }

    int32_t area_id = -1;
    Vector3 pos;
    Quaternion rot;
    int32_t obj_layer = DefaultLayer();
    float length = 0;
    float col_height = 1;     ///< The collider's depth below the floor's top.
    int32_t obj_data_idx = 0; ///< The piece set in the shared table.
    int32_t flag = 0;         ///< `eConnectObjectFlag` bits.
    stObjectComponentParam comp_param;
    stGimmickParam gmk;

private:
    static int32_t DefaultLayer();
};

/// The pieces that tiled floors are made of: two kinds of end, a long and a short middle piece, and one piece that
/// sits in the middle of the finished floor. An empty path means the set has no such piece.
struct stConnectObjectData {
    static void Describe(Fields<stConnectObjectData>& fields);
    static const stConnectObjectData Default; ///< What a lookup that fails answers: no name, no pieces.

    void Clear() { *this = stConnectObjectData(); }
    void Copy(const stConnectObjectData& data) { *this = data; }

    std::string connect_name = "Connect_Empty";
    std::string end_obj_path;
    std::string end_long_obj_path;
    std::string short_obj_path;
    std::string long_obj_path;
    std::string element_obj_path;
    float end_obj_width = 0;
    float end_long_obj_width = 0;
    float short_obj_width = 0;
    float long_obj_width = 0;
    float element_obj_width = 0;
};

/// A typed place on the stage: a start of a return, an item's drop, the edge of the ground.
struct stPointParam {
    static void Describe(Fields<stPointParam>& fields);
    void Clear() { *this = stPointParam(); }
    void Copy(const stPointParam& data) { *this = data; }

    int32_t type = 0; ///< An `ePointType`.
    Vector3 pos;
    Quaternion rot;
};

/// The music of the stage and what the commentary says of it.
struct stSoundParam {
    static void Describe(Fields<stSoundParam>& fields);
    void Clear() { *this = stSoundParam(); }
    void Copy(const stSoundParam& data) { *this = data; }

    int32_t bgm_id = 0;
    std::string bgm_name;
    int32_t bc_type = 0; ///< 0: the commentary says nothing of the stage.
};

} // namespace AppStage
