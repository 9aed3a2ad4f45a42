/*
 * Builds and copies stage layouts in which each object, point and connection is one record in a
 * counted array, and looks up connect data by name or index. Adding methods append a record and
 * then set the count from the array length; copying methods accept a source array only if its
 * count equals its length, then rebuild it entry by entry through the adding methods. A full copy
 * clears the layout first, so whatever the source cannot supply ends up at its default. Layouts in
 * the older format are converted by the second Copy overload.
 */
#include "battle/stage/AppStageObjectParamScriptable.h"

#include <algorithm>

#include "battle/stage/AppStageObjectParam.h"

REGISTER_TYPE(AppStageObjectConnectDataScriptable);
REGISTER_TYPE(AppStageObjectParamScriptable);

namespace {

// Has to match the number of entries that Clear puts into char_pos and char_rot.
constexpr int START_POSITION_NUM = 4;

/// Whether an array of the source can be taken whole: it is there, and its count says how much of it is in use.
template <class T>
bool IsCountedArray(const Array<T>& list, int32_t count) {
    // An absent array is refused even when its count is 0; the target then simply stays empty.
    return list && list.Length() == count;
}

} // namespace

void AppStageObjectConnectDataScriptable::Describe(Fields<AppStageObjectConnectDataScriptable>& fields) {
    fields.Add("connect_data_num", &AppStageObjectConnectDataScriptable::connect_data_num);
    fields.Add("connect_data", &AppStageObjectConnectDataScriptable::connect_data);
}

// The search stops at the smaller of count and length, so entries beyond the count are not found.
// The first of several equal names wins. The -1 for an unknown name can go straight into GetParam,
// which answers it with the default record.
int AppStageObjectConnectDataScriptable::GetParamIndex(std::string_view name) const {
    const int in_use = std::min(connect_data_num, connect_data.Length());
    for (int i = 0; i < in_use; ++i) {
        if (connect_data[i].connect_name == name) return i;
    }
    return -1;
}

// With a count of 5 over an array of three, index 2 is accepted and index 3 is refused; with a
// count of 2, index 2 is refused as well.
bool AppStageObjectConnectDataScriptable::IsEnableParam(int index) const {
    // A count beyond its array would lead outside it.
    return connect_data && connect_data_num != 0 && index >= 0 && index < connect_data_num &&
           index < connect_data.Length();
}

// An index that is not in use gives the default record, so a caller who must tell the two apart
// has to ask IsEnableParam.
AppStage::stConnectObjectData AppStageObjectConnectDataScriptable::GetParam(int index) const {
    return IsEnableParam(index) ? connect_data[index] : AppStage::stConnectObjectData::Default;
}

void AppStageObjectConnectDataScriptable::Clear() {
    connect_data_num = 0;
    connect_data = nullptr;
}

// The count is set to the full length, not raised by one: a count of 3 over five entries becomes
// 6, which also brings the entries beyond the old count into use.
int AppStageObjectConnectDataScriptable::Add() {
    const int index = AppendStageEntry(connect_data, AppStage::stConnectObjectData());
    connect_data_num = connect_data.Length();
    return index;
}

// A null source changes nothing, but a source whose count and length disagree still empties this
// one, because Clear runs before the check.
void AppStageObjectConnectDataScriptable::Copy(const AppStageObjectConnectDataScriptable* src) {
    if (!src) return;
    Clear();
    if (!IsCountedArray(src->connect_data, src->connect_data_num)) return;
    // Add has finished before the subscript looks into the array, so the new entry already exists
    // when Copy fills it.
    for (const AppStage::stConnectObjectData& each : src->connect_data) connect_data[Add()].Copy(each);
    connect_data_num = std::min(connect_data.Length(), src->connect_data_num);
}

void AppStageObjectParamScriptable::Describe(Fields<AppStageObjectParamScriptable>& fields) {
    fields.Add("stage_name", &AppStageObjectParamScriptable::stage_name);
    fields.Add("stage_id", &AppStageObjectParamScriptable::stage_id);
    fields.Add("obj_num", &AppStageObjectParamScriptable::obj_num);
    fields.Add("obj_param", &AppStageObjectParamScriptable::obj_param);
    fields.Add("char_pos", &AppStageObjectParamScriptable::char_pos);
    fields.Add("char_rot", &AppStageObjectParamScriptable::char_rot);
    fields.Add("point_num", &AppStageObjectParamScriptable::point_num);
    fields.Add("point_param", &AppStageObjectParamScriptable::point_param);
    fields.Add("battle_camera_param", &AppStageObjectParamScriptable::battle_camera_param);
    fields.Add("ring_out_rect", &AppStageObjectParamScriptable::ring_out_rect);
    fields.Add("way_setting", &AppStageObjectParamScriptable::way_setting);
    fields.Add("connect_data_num", &AppStageObjectParamScriptable::connect_data_num);
    fields.Add("connect_data", &AppStageObjectParamScriptable::connect_data);
    fields.Add("connect_prm_num", &AppStageObjectParamScriptable::connect_prm_num);
    fields.Add("connect_prm", &AppStageObjectParamScriptable::connect_prm);
    fields.Add("sound_prm", &AppStageObjectParamScriptable::sound_prm);
}

// The older format's Clear takes its start positions and ring-out rectangle from a new layout of
// this type, so a change to those defaults reaches both formats.
void AppStageObjectParamScriptable::Clear() {
    stage_name.clear();
    stage_id = 0;
    obj_num = 0;
    obj_param = nullptr;
    // Position and rotation belong together by index: the two places at negative x get rotation 0,
    // the two at positive x get 1.
    char_pos = {{-6, 0, 0}, {-2, 0, 0}, {2, 0, 0}, {6, 0, 0}};
    char_rot = {0, 0, 1, 1};
    point_num = 0;
    point_param = nullptr;
    battle_camera_param.Clear();
    ring_out_rect = {0, 8, 70, 44};
    way_setting.Clear();
    connect_data_num = 0;
    connect_data = nullptr;
    connect_prm_num = 0;
    connect_prm = nullptr;
    sound_prm.Clear();
}

int AppStageObjectParamScriptable::AddObj(std::string path, Vector3 pos, Quaternion rot, Vector3 scl) {
    return AddObj(std::move(path), pos, rot, scl, AppStage::stGimmickParam());
}

// The area is not among the arguments, so the entry keeps the record's own default for it.
int AppStageObjectParamScriptable::AddObj(std::string path, Vector3 pos, Quaternion rot, Vector3 scl,
                                          const AppStage::stGimmickParam& gmk) {
    AppStage::stObjectParam entry;
    entry.path = std::move(path);
    entry.pos = pos;
    entry.rot = rot;
    entry.scl = scl;
    entry.gmk = gmk;
    const int index = AppendStageEntry(obj_param, std::move(entry));
    obj_num = obj_param.Length();
    return index;
}

int AppStageObjectParamScriptable::AddPoint(int type, Vector3 pos, Quaternion rot) {
    const int index = AppendStageEntry(point_param, AppStage::stPointParam{.type = type, .pos = pos, .rot = rot});
    point_num = point_param.Length();
    return index;
}

int AppStageObjectParamScriptable::AddConnectData() {
    const int index = AppendStageEntry(connect_data, AppStage::stConnectObjectData());
    connect_data_num = connect_data.Length();
    return index;
}

// Only the length is set; the rest of the record keeps its defaults for the caller to fill in
// through the returned index.
int AppStageObjectParamScriptable::AddConnectObj(float length) {
    AppStage::stConnectObjectParam entry;
    entry.length = length;
    const int index = AppendStageEntry(connect_prm, entry);
    connect_prm_num = connect_prm.Length();
    return index;
}

// Objects, connect data and connect records are all emptied first and then checked one by one. A
// group that fails its check ends up empty without stopping the others. The older format's method
// of this name instead keeps its objects when a source array is absent.
void AppStageObjectParamScriptable::CopyObjectOnly(const AppStageObjectParamScriptable* src) {
    if (!src) return;
    obj_num = connect_data_num = connect_prm_num = 0;
    obj_param = nullptr;
    connect_data = nullptr;
    connect_prm = nullptr;

    if (IsCountedArray(src->obj_param, src->obj_num)) {
        // The area is not carried over.
        for (const AppStage::stObjectParam& each : src->obj_param)
            AddObj(each.path, each.pos, each.rot, each.scl, each.gmk);
        obj_num = std::min(obj_param.Length(), src->obj_num);
    }
    if (IsCountedArray(src->connect_data, src->connect_data_num)) {
        for (const AppStage::stConnectObjectData& each : src->connect_data) connect_data[AddConnectData()].Copy(each);
        connect_data_num = std::min(connect_data.Length(), src->connect_data_num);
    }
    if (IsCountedArray(src->connect_prm, src->connect_prm_num)) {
        // The length of 0 is only there because the call needs one; Copy then fills the new entry
        // from the source.
        for (const AppStage::stConnectObjectParam& each : src->connect_prm) connect_prm[AddConnectObj(0)].Copy(each);
        connect_prm_num = std::min(connect_prm.Length(), src->connect_prm_num);
    }
}

// Without `is_copy_name`, the layout keeps its own identity and takes only the contents: a layout
// with id 7 copying one with id 3 stays 7, and becomes 3 with the flag set. Name and id go
// together.
void AppStageObjectParamScriptable::Copy(const AppStageObjectParamScriptable* src, bool is_copy_name) {
    if (!src) return;
    // Both must be saved before Clear, which wipes them.
    const std::string own_name = stage_name;
    const int32_t own_id = stage_id;
    Clear();
    stage_name = is_copy_name ? src->stage_name : own_name;
    stage_id = is_copy_name ? src->stage_id : own_id;

    src->battle_camera_param.CopyTo(battle_camera_param);
    ring_out_rect = src->ring_out_rect;
    CopyObjectOnly(src);
    // This has to come after Clear, since a refused pair leaves the present values standing.
    CopyStartPositions(src->char_pos, src->char_rot);
    if (IsCountedArray(src->point_param, src->point_num)) {
        for (const AppStage::stPointParam& each : src->point_param) AddPoint(each.type, each.pos, each.rot);
        point_num = std::min(point_param.Length(), src->point_num);
    }
    way_setting.Copy(src->way_setting);
    sound_prm.Copy(src->sound_prm);
}

// Null leaves a cleared layout here, whereas the other overload leaves the layout as it was.
// Connect data, connect records and sound settings have no counterpart in the older format and
// stay cleared. Its separate obj_param list is not read; the objects come from the parallel arrays
// alone.
void AppStageObjectParamScriptable::Copy(const AppStageObjectParam* legacy) {
    Clear();
    if (!legacy) return;
    stage_name = legacy->stage_name;
    stage_id = legacy->stage_id;
    legacy->battle_camera_param.CopyTo(battle_camera_param);
    ring_out_rect = legacy->ring_out_rect;

    // One test covers all five arrays, so the shared index below stays within each of them.
    if (legacy->HasObjectArrays()) {
        for (int i = 0; i < legacy->obj_num; ++i) {
            // The older format's damage has no place here.
            const AppStageObjectParam::stGimmickParam& old = legacy->obj_gmk[i];
            AddObj(legacy->obj_path[i], legacy->obj_pos[i], legacy->obj_rot[i], legacy->obj_scl[i],
                   {.fall_time = old.fall_time, .dmg_atktype = old.dmg_atktype});
        }
        obj_num = std::min(obj_param.Length(), legacy->obj_num);
    }
    CopyStartPositions(legacy->char_pos, legacy->char_rot);
    if (legacy->HasPointArrays()) {
        for (int i = 0; i < legacy->point_num; ++i)
            AddPoint(legacy->point_type[i], legacy->point_pos[i], legacy->point_rot[i]);
        point_num = std::min(point_param.Length(), legacy->point_num);
    }
    way_setting.Copy(legacy->way_setting);
}

// Both arrays need exactly four entries, or neither is taken. Four positions with three rotations
// change nothing, which keeps each position paired with a rotation.
void AppStageObjectParamScriptable::CopyStartPositions(const Array<Vector3>& pos, const Array<int32_t>& rot) {
    if (!IsCountedArray(pos, START_POSITION_NUM) || !IsCountedArray(rot, START_POSITION_NUM)) return;
    char_pos = Array<Vector3>(pos.ToVector());
    char_rot = Array<int32_t>(rot.ToVector());
}
