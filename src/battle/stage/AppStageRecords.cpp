/*
 * Gives the engine the fields of the stage-layout records by name, and supplies two defaults that
 * the records' headers only declare. A Describe hands its Fields collector one pair per field, the
 * name as text and a pointer to the member, so the list belongs to the type and needs no instance.
 * The lists share no state and do not call one another: a record held inside another, such as
 * `gmk` in `stObjectParam`, is a single entry there and names its own members in its own Describe.
 * A new member needs an entry here, or its list does not carry it.
 */
#include "battle/stage/AppStageRecords.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Layer.h"

namespace AppStage {

// A default-constructed set would not do as the answer to a failed lookup, because it bears the
// name "Connect_Empty"; the lambda blanks that name once, during static initialisation. Static
// initialisers in other source files cannot count on this object being filled yet.
const stConnectObjectData stConnectObjectData::Default = [] {
    stConnectObjectData none;
    none.connect_name.clear();
    return none;
}();

// Serves as the member initialiser of `obj_layer`, so it runs whenever a tiled floor is created or
// cleared with its defaults. Looking the layer up by name lets the number follow the engine's
// layer table, and keeping the body here spares the header the Layer include.
int32_t stConnectObjectParam::DefaultLayer() {
    return Layer::FromName("Object");
}

// Tiled floors hold this record as `comp_param`. The texts repeat the members' spelling letter for
// letter, `At_GimmcikType` included, so a rename has to change both halves of the pair.
void stObjectComponentParam::Describe(Fields<stObjectComponentParam>& fields) {
    fields.Add("Material", &stObjectComponentParam::Material);
    fields.Add("Attribute", &stObjectComponentParam::Attribute);
    fields.Add("At_ChgMvSpd_Rate", &stObjectComponentParam::At_ChgMvSpd_Rate);
    fields.Add("At_Slip_Rate", &stObjectComponentParam::At_Slip_Rate);
    fields.Add("At_Slip_SpdRate", &stObjectComponentParam::At_Slip_SpdRate);
    fields.Add("At_ForceMove_Type", &stObjectComponentParam::At_ForceMove_Type);
    fields.Add("At_ForceMove_Spd", &stObjectComponentParam::At_ForceMove_Spd);
    fields.Add("At_Damage_Offset", &stObjectComponentParam::At_Damage_Offset);
    fields.Add("At_Dmg_Radius", &stObjectComponentParam::At_Dmg_Radius);
    fields.Add("At_Dmg_Length", &stObjectComponentParam::At_Dmg_Length);
    fields.Add("At_Dmg_UpdateTime", &stObjectComponentParam::At_Dmg_UpdateTime);
    fields.Add("At_GimmcikType", &stObjectComponentParam::At_GimmcikType);
}

// The left and right costs are separate entries, and nothing here mirrors one side onto the other.
void stWayPointSetting::Describe(Fields<stWayPointSetting>& fields) {
    fields.Add("flag", &stWayPointSetting::flag);
    fields.Add("range", &stWayPointSetting::range);
    fields.Add("point_offset_lr", &stWayPointSetting::point_offset_lr);
    fields.Add("in_offset_x", &stWayPointSetting::in_offset_x);
    fields.Add("in_offset_y", &stWayPointSetting::in_offset_y);
    fields.Add("out_offset_x", &stWayPointSetting::out_offset_x);
    fields.Add("out_offset_y", &stWayPointSetting::out_offset_y);
    fields.Add("cost_up", &stWayPointSetting::cost_up);
    fields.Add("cost_down", &stWayPointSetting::cost_down);
    fields.Add("cost_upleft", &stWayPointSetting::cost_upleft);
    fields.Add("cost_dwleft", &stWayPointSetting::cost_dwleft);
    fields.Add("cost_left", &stWayPointSetting::cost_left);
    fields.Add("cost_upright", &stWayPointSetting::cost_upright);
    fields.Add("cost_dwright", &stWayPointSetting::cost_dwright);
    fields.Add("cost_right", &stWayPointSetting::cost_right);
    fields.Add("research_route_time", &stWayPointSetting::research_route_time);
    fields.Add("up_search_cost_up", &stWayPointSetting::up_search_cost_up);
    fields.Add("up_search_cost_down", &stWayPointSetting::up_search_cost_down);
    fields.Add("down_search_cost_up", &stWayPointSetting::down_search_cost_up);
    fields.Add("down_search_cost_down", &stWayPointSetting::down_search_cost_down);
}

// The camera's record is declared with the camera code, but its list stands here among the other
// layout records; a field added there needs its entry here.
void stBattleCameraParam::Describe(Fields<stBattleCameraParam>& fields) {
    fields.Add("CAM_POS", &stBattleCameraParam::CAM_POS);
    fields.Add("CAM_ROT", &stBattleCameraParam::CAM_ROT);
    fields.Add("CAM_NEAR", &stBattleCameraParam::CAM_NEAR);
    fields.Add("CAM_FAR", &stBattleCameraParam::CAM_FAR);
    fields.Add("CAM_VIEW", &stBattleCameraParam::CAM_VIEW);
    fields.Add("DIV_DIST", &stBattleCameraParam::DIV_DIST);
    fields.Add("PL_LIMIT_X", &stBattleCameraParam::PL_LIMIT_X);
    fields.Add("PL_LIMIT_U", &stBattleCameraParam::PL_LIMIT_U);
    fields.Add("PL_LIMIT_D", &stBattleCameraParam::PL_LIMIT_D);
    fields.Add("AT_LIMIT_RECT", &stBattleCameraParam::AT_LIMIT_RECT);
    fields.Add("POS_LIMIT_F", &stBattleCameraParam::POS_LIMIT_F);
    fields.Add("POS_LIMIT_B", &stBattleCameraParam::POS_LIMIT_B);
    fields.Add("POS_LIMIT_U", &stBattleCameraParam::POS_LIMIT_U);
    fields.Add("POS_LIMIT_D", &stBattleCameraParam::POS_LIMIT_D);
    fields.Add("CAM_LIMIT_F", &stBattleCameraParam::CAM_LIMIT_F);
    fields.Add("CAM_LIMIT_B", &stBattleCameraParam::CAM_LIMIT_B);
    fields.Add("CAM_OFFSET_Y", &stBattleCameraParam::CAM_OFFSET_Y);
    fields.Add("DIST_RATE", &stBattleCameraParam::DIST_RATE);
    fields.Add("AT_RATE", &stBattleCameraParam::AT_RATE);
    fields.Add("DIST_MARGIN", &stBattleCameraParam::DIST_MARGIN);
    fields.Add("AT_MARGIN", &stBattleCameraParam::AT_MARGIN);
    fields.Add("BACK_CANVAS_POSITION_Z", &stBattleCameraParam::BACK_CANVAS_POSITION_Z);
    fields.Add("FRAME_RECT", &stBattleCameraParam::FRAME_RECT);
}

// Both placed models and tiled floors hold this record, so a field added here reaches the two
// alike. A `fall_time` of 0 is a real time, not "unset"; only a negative one means the floor
// stays.
void stGimmickParam::Describe(Fields<stGimmickParam>& fields) {
    fields.Add("fall_time", &stGimmickParam::fall_time);
    fields.Add("dmg_atktype", &stGimmickParam::dmg_atktype);
}

void stObjectParam::Describe(Fields<stObjectParam>& fields) {
    fields.Add("area_id", &stObjectParam::area_id);
    fields.Add("path", &stObjectParam::path);
    fields.Add("pos", &stObjectParam::pos);
    fields.Add("rot", &stObjectParam::rot);
    fields.Add("scl", &stObjectParam::scl);
    fields.Add("gmk", &stObjectParam::gmk);
}

// `flag` travels as one number whose bits add up: 36 is 4 + 32, `Disable_LeftEnd` with
// `Preference_LongEnd`. `CheckFlag` asks for any of the given bits, so `CheckFlag(12)` on 36 is
// true through the 4 alone. `obj_data_idx` is a position in the shared table, so reordering that
// table changes the pieces a floor gets.
void stConnectObjectParam::Describe(Fields<stConnectObjectParam>& fields) {
    fields.Add("area_id", &stConnectObjectParam::area_id);
    fields.Add("pos", &stConnectObjectParam::pos);
    fields.Add("rot", &stConnectObjectParam::rot);
    fields.Add("obj_layer", &stConnectObjectParam::obj_layer);
    fields.Add("length", &stConnectObjectParam::length);
    fields.Add("col_height", &stConnectObjectParam::col_height);
    fields.Add("obj_data_idx", &stConnectObjectParam::obj_data_idx);
    fields.Add("flag", &stConnectObjectParam::flag);
    fields.Add("comp_param", &stConnectObjectParam::comp_param);
    fields.Add("gmk", &stConnectObjectParam::gmk);
}

// Each of the five paths has its width as a separate entry. Nothing here measures the model, so
// exchanging a piece means looking after its width too.
void stConnectObjectData::Describe(Fields<stConnectObjectData>& fields) {
    fields.Add("connect_name", &stConnectObjectData::connect_name);
    fields.Add("end_obj_path", &stConnectObjectData::end_obj_path);
    fields.Add("end_long_obj_path", &stConnectObjectData::end_long_obj_path);
    fields.Add("short_obj_path", &stConnectObjectData::short_obj_path);
    fields.Add("long_obj_path", &stConnectObjectData::long_obj_path);
    fields.Add("element_obj_path", &stConnectObjectData::element_obj_path);
    fields.Add("end_obj_width", &stConnectObjectData::end_obj_width);
    fields.Add("end_long_obj_width", &stConnectObjectData::end_long_obj_width);
    fields.Add("short_obj_width", &stConnectObjectData::short_obj_width);
    fields.Add("long_obj_width", &stConnectObjectData::long_obj_width);
    fields.Add("element_obj_width", &stConnectObjectData::element_obj_width);
}

// The type goes out as a plain number, so renumbering `ePointType` would change the meaning of
// points already laid out.
void stPointParam::Describe(Fields<stPointParam>& fields) {
    fields.Add("type", &stPointParam::type);
    fields.Add("pos", &stPointParam::pos);
    fields.Add("rot", &stPointParam::rot);
}

void stSoundParam::Describe(Fields<stSoundParam>& fields) {
    fields.Add("bgm_id", &stSoundParam::bgm_id);
    fields.Add("bgm_name", &stSoundParam::bgm_name);
    fields.Add("bc_type", &stSoundParam::bc_type);
}

} // namespace AppStage

// Stands after the close of `AppStage` because `stCost` belongs to `AppWay`, and its member can
// only be defined from a scope that encloses it.
void AppWay::stCost::Describe(Fields<stCost>& fields) {
    fields.Add("up", &stCost::up);
    fields.Add("down", &stCost::down);
    fields.Add("left", &stCost::left);
    fields.Add("right", &stCost::right);
}
