/*
 * Builds, copies and searches stage layouts whose objects and points are spread over parallel
 * arrays, where one index picks the parts of the same entry. AddObj and AddPoint append to each
 * array of their group and then take the count from the array length. HasObjectArrays and
 * HasPointArrays test that arrays and count agree, and the copying methods read a source's
 * parallel arrays only once that test has passed. Clear gives the starting state for both the
 * constructor and Copy, with the start positions and the ring-out rectangle taken from the newer
 * format.
 */
#include "battle/stage/AppStageObjectParam.h"

#include <algorithm>

#include "battle/stage/AppStageObjectParamScriptable.h"

REGISTER_TYPE(AppStageObjectListScriptble);

namespace {

// Copy accepts a source's start positions and rotations only in this number.
constexpr int START_POSITION_NUM = 4;

template <class T>
bool HasEntries(const Array<T>& list, int32_t count) {
    // An absent array fails even for a count of 0. A cleared layout therefore reports no object or
    // point arrays, and a copy from it adds none.
    return list && list.Length() == count;
}

} // namespace

// The values are assigned in the body because the fields belong to the base struct, and a
// constructor's initializer list cannot name inherited members.
AppStageObjectParam::stBattleCameraParam::stBattleCameraParam(
    Vector3 cam_pos, Quaternion cam_rot, float cam_near, float cam_far, float cam_view, float div_dist,
    float pl_limit_x, float pl_limit_u, float pl_limit_d, Rect at_limit_rect, float pos_limit_f, float pos_limit_b,
    float pos_limit_u, float pos_limit_d, float cam_limit_f, float cam_limit_b, float cam_offset_y, float dist_rate,
    float at_rate, float dist_margin, float at_margin, float back_canvas_position_z, Rect frame_rect) {
    CAM_POS = cam_pos;
    CAM_ROT = cam_rot;
    CAM_NEAR = cam_near;
    CAM_FAR = cam_far;
    CAM_VIEW = cam_view;
    DIV_DIST = div_dist;
    PL_LIMIT_X = pl_limit_x;
    PL_LIMIT_U = pl_limit_u;
    PL_LIMIT_D = pl_limit_d;
    AT_LIMIT_RECT = at_limit_rect;
    POS_LIMIT_F = pos_limit_f;
    POS_LIMIT_B = pos_limit_b;
    POS_LIMIT_U = pos_limit_u;
    POS_LIMIT_D = pos_limit_d;
    CAM_LIMIT_F = cam_limit_f;
    CAM_LIMIT_B = cam_limit_b;
    CAM_OFFSET_Y = cam_offset_y;
    DIST_RATE = dist_rate;
    AT_RATE = at_rate;
    DIST_MARGIN = dist_margin;
    AT_MARGIN = at_margin;
    BACK_CANVAS_POSITION_Z = back_canvas_position_z;
    FRAME_RECT = frame_rect;
}

void AppStageObjectParam::stGimmickParam::Describe(Fields<stGimmickParam>& fields) {
    fields.Add("fall_time", &stGimmickParam::fall_time);
    fields.Add("damage", &stGimmickParam::damage);
    fields.Add("dmg_atktype", &stGimmickParam::dmg_atktype);
}

void AppStageObjectParam::stObjectParam::Describe(Fields<stObjectParam>& fields) {
    fields.Add("area_id", &stObjectParam::area_id);
    fields.Add("path", &stObjectParam::path);
    fields.Add("pos", &stObjectParam::pos);
    fields.Add("rot", &stObjectParam::rot);
    fields.Add("scl", &stObjectParam::scl);
    fields.Add("fall_time", &stObjectParam::fall_time);
    fields.Add("damage", &stObjectParam::damage);
    fields.Add("dmg_atktype", &stObjectParam::dmg_atktype);
}

void AppStageObjectParam::Describe(Fields<AppStageObjectParam>& fields) {
    fields.Add("stage_name", &AppStageObjectParam::stage_name);
    fields.Add("stage_id", &AppStageObjectParam::stage_id);
    fields.Add("obj_num", &AppStageObjectParam::obj_num);
    fields.Add("obj_path", &AppStageObjectParam::obj_path);
    fields.Add("obj_pos", &AppStageObjectParam::obj_pos);
    fields.Add("obj_rot", &AppStageObjectParam::obj_rot);
    fields.Add("obj_scl", &AppStageObjectParam::obj_scl);
    fields.Add("obj_gmk", &AppStageObjectParam::obj_gmk);
    fields.Add("obj_param", &AppStageObjectParam::obj_param);
    fields.Add("char_pos", &AppStageObjectParam::char_pos);
    fields.Add("char_rot", &AppStageObjectParam::char_rot);
    fields.Add("point_num", &AppStageObjectParam::point_num);
    fields.Add("point_type", &AppStageObjectParam::point_type);
    fields.Add("point_pos", &AppStageObjectParam::point_pos);
    fields.Add("point_rot", &AppStageObjectParam::point_rot);
    fields.Add("battle_camera_param", &AppStageObjectParam::battle_camera_param);
    fields.Add("ring_out_rect", &AppStageObjectParam::ring_out_rect);
    fields.Add("way_setting", &AppStageObjectParam::way_setting);
}

void AppStageObjectParam::Clear() {
    // A new layout of today's format holds the defaults that both formats share.
    const AppStageObjectParamScriptable cleared;
    stage_name.clear();
    stage_id = obj_num = point_num = 0;
    obj_path = nullptr;
    obj_pos = nullptr;
    obj_rot = nullptr;
    obj_scl = nullptr;
    obj_gmk = nullptr;
    obj_param = nullptr;
    point_type = nullptr;
    point_pos = nullptr;
    point_rot = nullptr;
    // New arrays are built from the default values, so this layout gets arrays of its own.
    char_pos = Array<Vector3>(cleared.char_pos.ToVector());
    char_rot = Array<int32_t>(cleared.char_rot.ToVector());
    battle_camera_param = {};
    ring_out_rect = cleared.ring_out_rect;
    way_setting = {};
}

// The default gimmick record means a fall time of -1, no damage and the default attack type.
int AppStageObjectParam::AddObj(std::string path, Vector3 pos, Quaternion rot, Vector3 scl) {
    return AddObj(std::move(path), pos, rot, scl, stGimmickParam());
}

// All five arrays must grow together, or their indices stop meaning the same object and
// HasObjectArrays fails. With two objects present, the new one gets index 2 and obj_num becomes 3.
// A new per-object array would have to be added here, in Clear, in HasObjectArrays and in both
// copying paths.
int AppStageObjectParam::AddObj(std::string path, Vector3 pos, Quaternion rot, Vector3 scl, const stGimmickParam& gmk) {
    const int index = AppendStageEntry(obj_path, std::move(path));
    AppendStageEntry(obj_pos, pos);
    AppendStageEntry(obj_rot, rot);
    AppendStageEntry(obj_scl, scl);
    AppendStageEntry(obj_gmk, gmk);
    obj_num = obj_path.Length();
    return index;
}

// Works as AddObj does, with three arrays to keep in step and point_num taken from point_type.
int AppStageObjectParam::AddPoint(int type, Vector3 pos, Quaternion rot) {
    const int index = AppendStageEntry(point_type, int32_t(type));
    AppendStageEntry(point_pos, pos);
    AppendStageEntry(point_rot, rot);
    point_num = point_type.Length();
    return index;
}

bool AppStageObjectParam::HasObjectArrays() const {
    return HasEntries(obj_path, obj_num) && HasEntries(obj_pos, obj_num) && HasEntries(obj_rot, obj_num) &&
           HasEntries(obj_scl, obj_num) && HasEntries(obj_gmk, obj_num);
}

bool AppStageObjectParam::HasPointArrays() const {
    return HasEntries(point_type, point_num) && HasEntries(point_pos, point_num) && HasEntries(point_rot, point_num);
}

// Expects empty object arrays, which Copy ensures by calling Clear first. The count is limited to
// the source's, so two objects already present plus three from the source would leave obj_num at 3
// for five entries.
void AppStageObjectParam::AppendObjects(const AppStageObjectParam& src) {
    if (src.HasObjectArrays()) {
        for (int i = 0; i < src.obj_num; ++i)
            AddObj(src.obj_path[i], src.obj_pos[i], src.obj_rot[i], src.obj_scl[i], src.obj_gmk[i]);
        obj_num = std::min(obj_path.Length(), src.obj_num);
    }
    // This list has no count of its own and is taken over even when the parallel arrays were
    // refused.
    for (const stObjectParam& each : src.obj_param) AppendStageEntry(obj_param, each);
}

// Parts of the source that fail their check are left out without an error, and the cleared state
// stays in their place.
void AppStageObjectParam::Copy(const AppStageObjectParam* src) {
    Clear();
    if (!src) return;
    stage_name = src->stage_name;
    stage_id = src->stage_id;
    battle_camera_param = src->battle_camera_param;
    ring_out_rect = src->ring_out_rect;
    AppendObjects(*src);
    // Positions and rotations are taken as a pair or not at all; otherwise the four defaults from
    // Clear remain.
    if (HasEntries(src->char_pos, START_POSITION_NUM) && HasEntries(src->char_rot, START_POSITION_NUM)) {
        char_pos = Array<Vector3>(src->char_pos.ToVector());
        char_rot = Array<int32_t>(src->char_rot.ToVector());
    }
    if (src->HasPointArrays()) {
        for (int i = 0; i < src->point_num; ++i) AddPoint(src->point_type[i], src->point_pos[i], src->point_rot[i]);
        point_num = std::min(point_type.Length(), src->point_num);
    }
    way_setting = src->way_setting;
}

// Unlike Copy, this does not clear the layout first, so name, camera, points and start positions
// stay untouched.
void AppStageObjectParam::CopyObjectOnly(const AppStageObjectParam* src) {
    if (!src) return;
    // Only the presence of the arrays is tested here, not their lengths. If one is absent, the
    // present objects are kept. If all are there but disagree with the count, say obj_num 3 with
    // only two positions, the old objects are dropped and none replace them.
    const bool has_all = src->obj_path && src->obj_pos && src->obj_rot && src->obj_scl && src->obj_gmk;
    if (has_all) {
        obj_num = 0;
        obj_path = nullptr;
        obj_pos = nullptr;
        obj_rot = nullptr;
        obj_scl = nullptr;
        obj_gmk = nullptr;
        if (src->HasObjectArrays()) {
            for (int i = 0; i < src->obj_num; ++i)
                AddObj(src->obj_path[i], src->obj_pos[i], src->obj_rot[i], src->obj_scl[i], src->obj_gmk[i]);
            obj_num = std::min(obj_path.Length(), src->obj_num);
        }
    }
    // These add to what is there.
    for (const stObjectParam& each : src->obj_param) AppendStageEntry(obj_param, each);
}

void AppStageObjectListScriptble::Describe(Fields<AppStageObjectListScriptble>& fields) {
    fields.Add("m_StageList", &AppStageObjectListScriptble::m_StageList);
}

// The pointer leads into m_StageList, so it must not be kept once that list is replaced. In a list
// of three, index 2 is the last that gives an entry.
const AppStageObjectParam* AppStageObjectListScriptble::GetParam(int index) const {
    return m_StageList && index >= 0 && index < m_StageList.Length() ? &m_StageList[index] : nullptr;
}

// The name must match exactly, and the first entry wins when several share it.
const AppStageObjectParam* AppStageObjectListScriptble::GetParam(std::string_view stage_name) const {
    for (const AppStageObjectParam& each : m_StageList) {
        if (each.stage_name == stage_name) return &each;
    }
    return nullptr;
}
