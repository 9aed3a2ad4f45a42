#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Array.h"
#include "battle/stage/AppStageRecords.h"
#include "engine/math/Rect.h"
#include "engine/scene/Fields.h"
#include "framework/util/vqUtillity.h"

class AppStageObjectParam;

/// The shared table of piece sets from which tiled floors are assembled. One for all stages.
class AppStageObjectConnectDataScriptable : public vqScriptableBase {
public:
    static constexpr std::string_view DATA_PATH = "BackGround/StageObjectList/StageObjectConnect";

    static void Describe(Fields<AppStageObjectConnectDataScriptable>& fields);

    /// -1 for a name that no set in use has.
    int GetParamIndex(std::string_view name) const;
    bool IsEnableParam(int index) const;
    bool IsEnableParam(std::string_view name) const { return IsEnableParam(GetParamIndex(name)); }
    /// A copy of the set, or of `stConnectObjectData::Default`.
    AppStage::stConnectObjectData GetParam(int index) const;
    AppStage::stConnectObjectData GetParam(std::string_view name) const { return GetParam(GetParamIndex(name)); }

    // Authoring

    void Clear();
    /// Appends a cleared set and gives its index.
    int Add();
    /// Null leaves the table as it is.
    void Copy(const AppStageObjectConnectDataScriptable* src);

    int32_t connect_data_num = 0;
    Array<AppStage::stConnectObjectData> connect_data;
};

/// The layout of one stage: the models and tiled floors to build, where the four teams start, the typed points, the
/// camera's framing, the ring, the computer opponents' route settings and the music. The counts tell how many entries
/// of each array are in use; the battle reads no further.
class AppStageObjectParamScriptable : public vqScriptableBase {
public:
    static void Describe(Fields<AppStageObjectParamScriptable>& fields);

    AppStageObjectParamScriptable() { Clear(); }

    /// Every field as a new layout has it.
    void Clear();

    // Each append gives the index of the new entry.

    int AddObj(std::string path, Vector3 pos, Quaternion rot, Vector3 scl);
    int AddObj(std::string path, Vector3 pos, Quaternion rot, Vector3 scl, const AppStage::stGimmickParam& gmk);
    int AddPoint(int type, Vector3 pos, Quaternion rot);
    int AddConnectData();
    int AddConnectObj(float length);

    /// The objects, piece sets and tiled floors of `src` in place of these. Null changes nothing.
    void CopyObjectOnly(const AppStageObjectParamScriptable* src);
    /// All of `src`; the name and id only when `is_copy_name`. Null changes nothing.
    void Copy(const AppStageObjectParamScriptable* src, bool is_copy_name);
    /// Converts a layout of the older list format. Its tiled floors and sound stay cleared.
    void Copy(const AppStageObjectParam* legacy);

    std::string stage_name;
    int32_t stage_id = 0;
    int32_t obj_num = 0;
    Array<AppStage::stObjectParam> obj_param;
    Array<Vector3> char_pos;
    Array<int32_t> char_rot; ///< 0 faces right, anything else left.
    int32_t point_num = 0;
    Array<AppStage::stPointParam> point_param;
    AppStage::stBattleCameraParam battle_camera_param;
    Rect ring_out_rect; ///< Its x and y are its centre.
    AppStage::stWayPointSetting way_setting;
    int32_t connect_data_num = 0;
    Array<AppStage::stConnectObjectData> connect_data;
    int32_t connect_prm_num = 0;
    Array<AppStage::stConnectObjectParam> connect_prm;
    AppStage::stSoundParam sound_prm;

private:
    void CopyStartPositions(const Array<Vector3>& pos, const Array<int32_t>& rot);
};

/// Appends `item` to a copy of `list` one longer, and gives its index.
template <class T>
int AppendStageEntry(Array<T>& list, T item) {
    const int index = list.Length();
    list = vqUtillity::ArrayMerge(list, Array<T>{std::move(item)});
    return index;
}
