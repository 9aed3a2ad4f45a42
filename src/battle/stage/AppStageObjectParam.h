#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Array.h"
#include "battle/stage/AppStageRecords.h"
#include "engine/math/Rect.h"
#include "engine/scene/Fields.h"
#include "framework/util/vqUtillity.h"

/// A stage layout in the older list format, with its objects and points as parallel arrays. Layouts are converted
/// from it; the battle never reads it.
class AppStageObjectParam {
public:
    struct stGimmickParam {
        static void Describe(Fields<stGimmickParam>& fields);

        float fall_time = -1;
        float damage = 0;
        int32_t dmg_atktype = AppStage::DEFAULT_DMG_ATKTYPE;
    };

    struct stObjectParam {
        static void Describe(Fields<stObjectParam>& fields);

        int32_t area_id = -1;
        std::string path;
        Vector3 pos;
        Quaternion rot;
        Vector3 scl = Vector3::ONE;
        float fall_time = -1;
        float damage = 0;
        int32_t dmg_atktype = AppStage::DEFAULT_DMG_ATKTYPE;
    };

    /// The same framing values as today's camera record.
    struct stBattleCameraParam : AppStage::stBattleCameraParam {
        static void Describe(Fields<stBattleCameraParam>& fields) { fields.Inherit<AppStage::stBattleCameraParam>(); }

        stBattleCameraParam() = default;
        stBattleCameraParam(Vector3 cam_pos, Quaternion cam_rot, float cam_near, float cam_far, float cam_view,
                            float div_dist, float pl_limit_x, float pl_limit_u, float pl_limit_d, Rect at_limit_rect,
                            float pos_limit_f, float pos_limit_b, float pos_limit_u, float pos_limit_d,
                            float cam_limit_f, float cam_limit_b, float cam_offset_y, float dist_rate, float at_rate,
                            float dist_margin, float at_margin, float back_canvas_position_z, Rect frame_rect);
    };

    /// The same route settings as today's.
    struct stWayPointSetting : AppStage::stWayPointSetting {
        static void Describe(Fields<stWayPointSetting>& fields) { fields.Inherit<AppStage::stWayPointSetting>(); }
    };

    static void Describe(Fields<AppStageObjectParam>& fields);

    AppStageObjectParam() { Clear(); }

    void Clear();
    int AddObj(std::string path, Vector3 pos, Quaternion rot, Vector3 scl);
    int AddObj(std::string path, Vector3 pos, Quaternion rot, Vector3 scl, const stGimmickParam& gmk);
    int AddPoint(int type, Vector3 pos, Quaternion rot);
    /// Null leaves a cleared layout.
    void Copy(const AppStageObjectParam* src);
    /// Null changes nothing.
    void CopyObjectOnly(const AppStageObjectParam* src);

    /// The parallel object arrays are all there, each with `obj_num` entries.
    bool HasObjectArrays() const;
    /// The parallel point arrays are all there, each with `point_num` entries.
    bool HasPointArrays() const;

    std::string stage_name;
    int32_t stage_id = 0;
    int32_t obj_num = 0;
    Array<std::string> obj_path;
    Array<Vector3> obj_pos;
    Array<Quaternion> obj_rot;
    Array<Vector3> obj_scl;
    Array<stGimmickParam> obj_gmk;
    Array<stObjectParam> obj_param;
    Array<Vector3> char_pos;
    Array<int32_t> char_rot;
    int32_t point_num = 0;
    Array<int32_t> point_type;
    Array<Vector3> point_pos;
    Array<Quaternion> point_rot;
    stBattleCameraParam battle_camera_param;
    Rect ring_out_rect;
    stWayPointSetting way_setting;

private:
    void AppendObjects(const AppStageObjectParam& src);
};

/// A list of layouts in the older format.
class AppStageObjectListScriptble : public vqScriptableBase {
public:
    static void Describe(Fields<AppStageObjectListScriptble>& fields);

    /// Null when there is no such entry.
    const AppStageObjectParam* GetParam(int index) const;
    const AppStageObjectParam* GetParam(std::string_view stage_name) const;
    int GetStageNum() const { return m_StageList.Length(); }

    Array<AppStageObjectParam> m_StageList;
};
