/*
 * Checks the stage layout data on its own, without starting a battle: the defaults, appending,
 * copying from the older format or another layout, lookup of connect sets by name, and reading
 * from JSON. The records live in arrays that each have a separate count beside them. Appending
 * moves both together, while copying and lookup have to cope with a count and an array that
 * disagree. Each test builds its own objects, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/stage/AppStageObjectParam.h"
#include "battle/stage/AppStageObjectParamScriptable.h"
#include "engine/scene/Blueprint.h"

using namespace AppStage;

namespace {

// A turn about the vertical axis only, in degrees.
Quaternion Turn(float degrees) {
    return Quaternion::FromEuler({0, degrees, 0});
}

/// An older layout with three objects and two points, all in step.
AppStageObjectParam MakeLegacy() {
    // The older format spreads one object over parallel arrays, such as obj_gmk for the gimmicks,
    // and AddObj extends them together. Tests that need a broken layout start from this one and
    // damage one part.
    AppStageObjectParam legacy;
    legacy.stage_name = "old";
    legacy.stage_id = 7;
    // The gimmick values differ from the defaults, so a conversion that lost them would show. The
    // other two objects leave the gimmick out.
    legacy.AddObj("BackGround/A/floor", {1, 0, 0}, Turn(0), Vector3::ONE,
                  {.fall_time = 12, .damage = 5, .dmg_atktype = 99});
    legacy.AddObj("BackGround/A/wall", {2, 0, 0}, Turn(90), {2, 2, 2});
    legacy.AddObj("BackGround/A/ledge", {3, 0, 0}, Turn(0), Vector3::ONE);
    legacy.AddPoint(int(ePointType::Return_End), {0, 9, 0}, Turn(0));
    legacy.AddPoint(int(ePointType::Item), {4, 5, 0}, Turn(0));
    legacy.way_setting.range = 20;
    legacy.ring_out_rect = {1, 2, 3, 4};
    return legacy;
}

} // namespace

TEST(StageLayout, ANewLayoutHoldsTheEditorsDefaults) {
    const AppStageObjectParamScriptable layout;
    // An ASSERT, because the lines below index into the array.
    ASSERT_EQ(layout.char_pos.Length(), 4);
    EXPECT_EQ(layout.char_pos[0], (Vector3{-6, 0, 0}));
    EXPECT_EQ(layout.char_pos[3], (Vector3{6, 0, 0}));
    // The first two starts have 0 and the last two have 1.
    EXPECT_EQ(layout.char_rot[1], 0);
    EXPECT_EQ(layout.char_rot[2], 1);
    EXPECT_EQ(layout.ring_out_rect.y, 8);
    EXPECT_EQ(layout.ring_out_rect.width, 70);
    // A new layout has no object array at all, not an empty one, so code that walks the objects
    // has to go by obj_num.
    EXPECT_FALSE(layout.obj_param);
    EXPECT_EQ(layout.way_setting.flag, Search_All);

    const stConnectObjectParam connect;
    EXPECT_EQ(connect.obj_layer, Layer::FromName("Object"));
    EXPECT_EQ(connect.gmk.dmg_atktype, DEFAULT_DMG_ATKTYPE);
    EXPECT_EQ(stConnectObjectData().connect_name, "Connect_Empty");
    EXPECT_EQ(stConnectObjectData::Default.connect_name, "");
}

TEST(StageLayout, AppendsGiveTheNewIndexAndKeepTheCountsInStep) {
    AppStageObjectParamScriptable layout;
    // The return value is the new record's index, so the first append gives 0 while the count
    // becomes 1.
    EXPECT_EQ(layout.AddObj("a", {}, {}, Vector3::ONE), 0);
    EXPECT_EQ(layout.AddObj("b", {}, {}, Vector3::ONE, {.fall_time = 4, .dmg_atktype = 1}), 1);
    EXPECT_EQ(layout.obj_num, 2);
    // The first object was added without a gimmick and gets the default fall time of -1.
    EXPECT_EQ(layout.obj_param[0].gmk.fall_time, -1);
    EXPECT_EQ(layout.obj_param[1].gmk.fall_time, 4);
    // Connect objects, points and connect data each have their own numbering: this one starts at 0
    // although two objects are already there.
    EXPECT_EQ(layout.AddConnectObj(12), 0);
    EXPECT_EQ(layout.connect_prm[0].length, 12);
    EXPECT_EQ(layout.AddPoint(3, {1, 2, 3}, {}), 0);
    EXPECT_EQ(layout.point_num, 1);
    EXPECT_EQ(layout.AddConnectData(), 0);
    EXPECT_EQ(layout.connect_data_num, 1);
}

TEST(StageLayout, ConvertsTheOlderFormatWhereItsArraysAgree) {
    const AppStageObjectParam legacy = MakeLegacy();
    AppStageObjectParamScriptable layout;
    layout.Copy(&legacy);
    EXPECT_EQ(layout.stage_name, "old");
    EXPECT_EQ(layout.stage_id, 7);
    ASSERT_EQ(layout.obj_num, 3);
    EXPECT_EQ(layout.obj_param[0].path, "BackGround/A/floor");
    EXPECT_EQ(layout.obj_param[0].gmk.fall_time, 12) << "the damage is dropped, the rest kept";
    EXPECT_EQ(layout.obj_param[0].gmk.dmg_atktype, 99);
    EXPECT_EQ(layout.obj_param[1].scl, (Vector3{2, 2, 2}));
    // Converted objects start without an area, as -1.
    EXPECT_EQ(layout.obj_param[1].area_id, -1);
    ASSERT_EQ(layout.point_num, 2);
    EXPECT_EQ(layout.point_param[1].type, int(ePointType::Item));
    EXPECT_EQ(layout.way_setting.range, 20);
    EXPECT_EQ(layout.ring_out_rect.height, 4);
    // The older layout has no connect pieces to convert, so this array stays unset.
    EXPECT_FALSE(layout.connect_prm);

    // One gimmick short: the objects are not trusted, the rest is.
    AppStageObjectParam short_gimmicks = MakeLegacy();
    // Three objects are left with two gimmicks. No gimmick can then be matched to its object with
    // certainty, so the whole object list is refused.
    short_gimmicks.obj_gmk = vqUtillity::Delete(2, short_gimmicks.obj_gmk);
    layout.Copy(&short_gimmicks);
    // The same layout held three objects from the copy before, so a refused list also clears the
    // old one.
    EXPECT_EQ(layout.obj_num, 0);
    EXPECT_FALSE(layout.obj_param);
    EXPECT_EQ(layout.point_num, 2);
    EXPECT_EQ(layout.way_setting.range, 20);

    // Start positions come only as four of each.
    AppStageObjectParam three_starts = MakeLegacy();
    // Positions and rotations agree in number here, but three is not four, so both are ignored and
    // the defaults of -6 and 0 remain.
    three_starts.char_pos = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    three_starts.char_rot = {1, 1, 1};
    layout.Copy(&three_starts);
    EXPECT_EQ(layout.char_pos[0], (Vector3{-6, 0, 0}));
    EXPECT_EQ(layout.char_rot[0], 0);
}

TEST(StageLayout, CopiesKeepTheirOwnNameUnlessAskedAndDropTheAreas) {
    // The values set here differ from a new layout's, so each check below tells a copied value
    // from a default.
    AppStageObjectParamScriptable src;
    src.stage_name = "stage_src";
    src.stage_id = 5;
    src.AddObj("a", {}, {}, Vector3::ONE);
    src.obj_param[0].area_id = 3;
    src.AddConnectObj(8);
    src.connect_prm[0].flag = NoStop_Left;
    src.AddPoint(1, {}, {});
    src.sound_prm.bgm_id = 12;
    src.char_pos[2] = {9, 9, 9};

    AppStageObjectParamScriptable target;
    target.stage_name = "mine";
    target.stage_id = 1;
    // With false the target keeps its name and id, while objects, pieces, points, sound and start
    // positions are all taken over.
    target.Copy(&src, false);
    EXPECT_EQ(target.stage_name, "mine");
    EXPECT_EQ(target.stage_id, 1);
    // The source has area 3, but area ids are not carried over.
    EXPECT_EQ(target.obj_param[0].area_id, -1);
    EXPECT_EQ(target.connect_prm[0].flag, NoStop_Left);
    EXPECT_EQ(target.connect_prm[0].length, 8);
    EXPECT_EQ(target.point_num, 1);
    EXPECT_EQ(target.sound_prm.bgm_id, 12);
    EXPECT_EQ(target.char_pos[2], (Vector3{9, 9, 9}));
    // Compares the arrays themselves, not their contents: a shared array would let a change to one
    // layout reach the other.
    EXPECT_NE(target.obj_param, src.obj_param) << "an array of its own";

    target.Copy(&src, true);
    EXPECT_EQ(target.stage_name, "stage_src");
    // A null source changes nothing, even when the name is asked for.
    target.Copy(nullptr, true);
    EXPECT_EQ(target.stage_name, "stage_src");
}

TEST(StageLayout, ThePieceTableFindsOnlySetsInUse) {
    AppStageObjectConnectDataScriptable table;
    // Add returns the new set's index. "stone" is there twice, at 0 and 2, to show that a search
    // by name gives the first match.
    for (const char* name : {"stone", "wood", "stone"}) table.connect_data[table.Add()].connect_name = name;
    EXPECT_EQ(table.GetParamIndex("stone"), 0);
    EXPECT_EQ(table.GetParamIndex("wood"), 1);
    // The third set gets a name of its own and is then cut off by lowering the count. It is still
    // in the array, but a search has to stop at the count.
    table.connect_data[2].connect_name = "ice";
    table.connect_data_num = 2;
    EXPECT_EQ(table.GetParamIndex("ice"), -1) << "beyond the count";
    // With a count of 2 the valid indices are 0 and 1.
    EXPECT_FALSE(table.IsEnableParam(2));
    // An index outside the table still gives a set that can be read, so callers that need to know
    // must ask IsEnableParam first.
    EXPECT_EQ(table.GetParam(5).connect_name, "");
    EXPECT_EQ(table.GetParam("wood").connect_name, "wood");

    AppStageObjectConnectDataScriptable copy;
    copy.Copy(&table);
    // The count says 2 and the array holds 3, so the copy stays as it was created.
    EXPECT_EQ(copy.connect_data_num, 0) << "a count that disagrees with its array copies nothing";
    // Count and array agree again, so all three sets are copied, including the one that was out of
    // use.
    table.connect_data_num = 3;
    copy.Copy(&table);
    EXPECT_EQ(copy.connect_data_num, 3);
    EXPECT_EQ(copy.GetParam(2).connect_name, "ice");
}

TEST(StageLayout, ReadsFromContentWithEveryRecord) {
    // Most records are only partly filled on purpose: what is given has to be read, and what is
    // left out has to keep its default. The keys must match the field names letter for letter,
    // including At_GimmcikType.
    const Json json = Json::Parse(R"({"type": "AppStageObjectParamScriptable", "name": "stage_x",
        "obj_num": 1, "obj_param": [{"path": "BackGround/X/rock", "pos": [1, 2, 0], "rot": [0, 180, 0],
                                     "gmk": {"fall_time": 20}}],
        "connect_prm_num": 1, "connect_prm": [{"pos": [0, -1, 0], "length": 14, "flag": 64,
            "comp_param": {"Attribute": 33, "At_GimmcikType": 64, "At_ForceMove_Type": "Right"}}],
        "point_num": 1, "point_param": [{"type": 6, "pos": [0, 9, 0]}],
        "battle_camera_param": {"CAM_POS": [0, 8, -40], "FRAME_RECT": [0, 5, 60, 36]},
        "ring_out_rect": [0, 6, 60, 40],
        "way_setting": {"range": 9, "cost_left": {"up": 3}},
        "sound_prm": {"bgm_id": 4, "bc_type": 2}})")
                          .value();
    const Ref<AppStageObjectParamScriptable> layout(LoadDataAsset(json, "stage_x.yaml").GetHandle());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->obj_param[0].gmk.fall_time, 20);
    // The gimmick gives only its fall time, so the attack type next to it must still be the
    // default.
    EXPECT_EQ(layout->obj_param[0].gmk.dmg_atktype, DEFAULT_DMG_ATKTYPE);
    // Given by name in the JSON, while Attribute is given as a number, so the reader has to accept
    // both forms.
    EXPECT_EQ(layout->connect_prm[0].comp_param.At_ForceMove_Type, eAt_ForceMoveType::Right);
    EXPECT_TRUE(layout->connect_prm[0].comp_param.CheckAttribute(eAttribute::FallObject));
    EXPECT_EQ(layout->connect_prm[0].col_height, 1);
    EXPECT_EQ(layout->battle_camera_param.CAM_POS, (Vector3{0, 8, -40}));
    // The camera record sets position and frame only, so the view keeps its default of 20.
    EXPECT_EQ(layout->battle_camera_param.CAM_VIEW, 20);
    EXPECT_EQ(layout->way_setting.cost_left.up, 3);
    // Defaults hold at the innermost level too: cost_left gives only "up", and "down" stays 1.
    EXPECT_EQ(layout->way_setting.cost_left.down, 1);
    EXPECT_EQ(layout->char_rot[3], 1) << "what the asset leaves out keeps its default";
    EXPECT_EQ(layout->sound_prm.bc_type, 2);
}
