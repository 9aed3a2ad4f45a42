/*
 * Checks animation commands at three levels: the raw record with its flag bits, the typed
 * parameter records made from it, and the assets that hold lists of commands. A command is a plain
 * value with general-purpose fields, so the tests fill in a few fields, pass the command to a
 * static converter and look at the result. The same field means different things to different
 * converters. The asset tests then derive lengths and stretched times from commands, clips and
 * speed tables, and destroy what they created at the end.
 */
#include <gtest/gtest.h>

#include "anim/seq3d/App3DAnimationListScriptable.h"
#include "base/Json.h"
#include "engine/scene/Blueprint.h"

using vqAnimationEngine::App3DAnimationListScriptable;
using Command = App3DAnimationSequenceCommand;

namespace {

Command MakeCommand(eCommand kind, float time) {
    Command command;
    command.COMMAND = kind;
    command.BEGIN_TIME = time;
    return command;
}

} // namespace

TEST(SequenceCommand, ANewCommandHasUnitScaleAndSurvivesCloneAndCopy) {
    Command command;
    EXPECT_EQ(command.scl, Vector3::ONE);
    EXPECT_EQ(command.pos, Vector3::ZERO);
    command.f_prm3 = 2.5f;
    command.extra_name2 = "x";
    EXPECT_TRUE(Command::Clone(command).Equals(command));
    Command target;
    command.Copy(target);
    EXPECT_TRUE(target.Equals(command));
    // One changed field is enough to break equality, which shows that the two checks above compare
    // the fields and do not merely succeed.
    target.i_prm8 = 1;
    EXPECT_FALSE(target.Equals(command));
}

TEST(SequenceCommand, FlagHelpersIgnoreBitsPastThirtyOne) {
    int word = 0;
    // SetFlag changes word in place as well as returning it, so the calls build on each other and
    // the last line can read bit 31 back from word.
    EXPECT_EQ(Command::SetFlag(word, 31, true), static_cast<int>(0x80000000u));
    // Bit 32 must leave the word as it was. A shift count that wrapped to 32 - 32 = 0 would set
    // bit 0 and yield 0x80000001.
    EXPECT_EQ(Command::SetFlag(word, 32, true), static_cast<int>(0x80000000u));
    // All bits of -1 are set, so only a range check on the bit number can make this false; a
    // wrapped shift would read bit 8 and find it set.
    EXPECT_FALSE(Command::CheckFlag(-1, 40));
    EXPECT_TRUE(Command::CheckFlag(word, 31));
}

TEST(SequenceCommand, EffectFlagsDecideAttachAndDeletion) {
    Command command = MakeCommand(eCommand::Effect, 0);
    command.i_prm1 = 7;
    // With i_prm2 left alone the effect is attached, so attaching is the default and has to be
    // switched off by a bit.
    const stSeqParam_Effect plain = Command::Convert_Effect(command);
    EXPECT_TRUE(plain.is_attach);
    EXPECT_FALSE(plain.del_mot);
    EXPECT_FALSE(plain.del_none);
    EXPECT_EQ(plain.play_speed, 1.0f);
    command.i_prm2 = 0b100001010; // not attached, no deletion on a change, ignores the attachment's rotation
    const stSeqParam_Effect loose = Command::Convert_Effect(command);
    EXPECT_FALSE(loose.is_attach);
    EXPECT_TRUE(loose.del_none);
    EXPECT_TRUE(loose.ignore_attach_rot);
}

TEST(SequenceCommand, ComboEventsReadScalarsOrRandomArrays) {
    Command command = MakeCommand(eCommand::ComboEvent, 0);
    // With i_prm1 at 9 the choices come out as arrays: index 0 is read from i_prm2 (11), index 4
    // from i_prm6 (15) and its rate from f_prm6 (0.5). f_prm1 is set too, but EndTime stays 0 in
    // this form.
    command.i_prm1 = 9;
    command.i_prm2 = 11;
    command.i_prm6 = 15;
    command.f_prm6 = 0.5f;
    command.f_prm1 = 3;
    const stSeqParam_ComboEvent random = Command::Convert_ComboEvent(command);
    ASSERT_EQ(random.RandAct.Length(), Command::COMBO_RAND_SELECT_MAX);
    EXPECT_EQ(random.RandAct[0], 11);
    EXPECT_EQ(random.RandAct[4], 15);
    EXPECT_EQ(random.RandRate[4], 0.5f);
    EXPECT_EQ(random.EndTime, 0);
    // Only the kind changes, from 9 to 7. The same i_prm2 is now the single NextNum, f_prm1
    // becomes EndTime, and the array is left null, so callers must test RandAct before indexing
    // it.
    command.i_prm1 = 7;
    const stSeqParam_ComboEvent range = Command::Convert_ComboEvent(command);
    EXPECT_FALSE(range.RandAct);
    EXPECT_EQ(range.NextNum, 11);
    EXPECT_EQ(range.EndTime, 3);
}

TEST(SequenceCommand, TypedRecordsTakeTheirOwnSources) {
    Command command;
    command.i_prm6 = 5;
    command.i_prm7 = 99;
    // Of bits 0 to 2 only bit 1 is clear, and of the three partner flags only bEndAttach comes out
    // false.
    command.i_prm8 = 0b101;
    command.f_prm7 = 12;
    command.f_prm8 = 1.5f;
    const stSeqParam_RequestPartner partner = Command::Convert_RequestPartner(command);
    EXPECT_EQ(partner.appearbone, "bn_head");
    EXPECT_EQ(partner.disappearbone, "");
    EXPECT_TRUE(partner.bStartAttach);
    EXPECT_FALSE(partner.bEndAttach);
    EXPECT_TRUE(partner.bChase);

    // seq_index comes from the second argument, not from the command. The two -1 values match no
    // field set above.
    const stSeqParam_CreateBullet bullet = Command::Convert_CreateBullet(command, 4);
    EXPECT_EQ(bullet.atk_rate, -1.0f);
    EXPECT_EQ(bullet.mot_chg_id, -1);
    EXPECT_EQ(bullet.seq_index, 4);

    // f_prm8 supplies the range and f_prm7 the angle; the two differ in value so that a swap would
    // show.
    const stSeqParam_Homing homing = Command::Convert_Hoing(command);
    EXPECT_EQ(homing.min_range, 1.5f);
    EXPECT_EQ(homing.min_angle, 12);
    EXPECT_EQ(homing.GetCommandId(), eCommand::Homing);

    // The bits of i_prm8 belong to each converter: here bit 1 alone turns on no_zoom_out and
    // leaves use_bone_follow off.
    command.i_prm8 = 0b10;
    command.pos = {1, 2, 3};
    const stSeqParam_CameraZoomIn zoom = Command::Convert_CameraZoomIn(command);
    EXPECT_TRUE(zoom.no_zoom_out);
    EXPECT_FALSE(zoom.use_bone_follow);
    EXPECT_EQ(zoom.camera_value.LookFrom, (Vector3{1, 2, 3}));

    command.f_prm1 = 0.75f;
    command.i_prm1 = 1;
    // Both records are built from one command whose COMMAND was never set, so their ids must come
    // from the record types themselves.
    const stSeqParam_Invincible invincible = Command::Convert_Invincible(command);
    const stSeqParam_SuperArmor armor = Command::Convert_SuperArmor(command);
    EXPECT_EQ(invincible.GetCommandId(), eCommand::Invincible);
    EXPECT_EQ(armor.GetCommandId(), eCommand::SuperArmor);
    EXPECT_EQ(armor.time, 0.75f);
    EXPECT_TRUE(armor.is_rate);
}

TEST(SequenceCommand, AMoveCoversItsDistanceByTimeOrByFrame) {
    // By time the distance is speed * t + acceleration * t * t / 2, with f_prm1 as speed, f_prm2
    // as time and f_prm3 as acceleration: 2 * 0.5 + 4 * 0.25 / 2 = 1.5.
    Command move = MakeCommand(eCommand::Move, 0);
    move.f_prm1 = 2;
    move.f_prm2 = 0.5f;
    move.f_prm3 = 4;
    EXPECT_FLOAT_EQ(Command::CalcSequenceComand_MoveDist(&move), 1.5f);
    // A nonzero i_prm2 selects the other calculation. The formula by time would yield only 0.2 +
    // 0.08 = 0.28 for these values.
    move.i_prm2 = 1;
    move.f_prm1 = 1;
    move.f_prm2 = 0.2f;
    move.f_prm4 = 0.1f;
    move.f_prm5 = 0.25f;
    EXPECT_NEAR(Command::CalcSequenceComand_MoveDist(&move), 1.3f + 0.2f, 1e-5f);
    EXPECT_EQ(Command::CalcSequenceComand_MoveDist(nullptr), 0);
    // The fields still describe a move, so the 0 here is due to the command kind alone.
    move.COMMAND = eCommand::Jump;
    EXPECT_EQ(Command::CalcSequenceComand_MoveDist(&move), 0);
}

TEST(SequenceCommand, AssetsReadFromContentAndMeasureTheirLength) {
    const Json json = Json::Parse(R"({"type": "App3DAnimationSequenceScriptable", "name": "Punch", "SEQUENCES": [
        {"BEGIN_TIME": 0.2, "COMMAND": "Athit", "i_prm1": 1, "bone_name": "bn_hand_R"},
        {"BEGIN_TIME": 0.5, "COMMAND": "CameraShake", "f_prm1": 0.3}]})")
                          .value();
    const Ref<App3DAnimationSequenceScriptable> sequence(LoadDataAsset(json, "Punch.yaml").GetHandle());
    ASSERT_EQ(sequence->SEQUENCES.Length(), 2);
    EXPECT_EQ(sequence->SEQUENCES[0].COMMAND, eCommand::Athit);
    // The JSON has no scl, so a field that is absent keeps the default of a new command instead of
    // becoming zero.
    EXPECT_EQ(sequence->SEQUENCES[0].scl, Vector3::ONE);
    // The shake begins at 0.5 and its f_prm1 adds 0.3, so the sequence lasts until the end of the
    // effect and not just until the last BEGIN_TIME.
    EXPECT_FLOAT_EQ(sequence->GetLength(), 0.8f);

    App3DAnimationSequenceScriptable at_zero;
    // A lone command at time 0 would make the length 0; the result is 0.01 instead.
    at_zero.SEQUENCES = {MakeCommand(eCommand::Se, 0)};
    EXPECT_FLOAT_EQ(at_zero.GetLength(), 0.01f);

    const auto list = CreateAsset<App3DAnimationListScriptable>();
    const auto clip = CreateAsset<Clip>("punch_clip");
    clip->length = 1;
    list->STATE = {"punch", "kick"};
    // The three lists run in parallel by index. Index 1 has neither clip nor sequence, and the
    // calls below must cope with both being null.
    list->ANIMATIONS = {clip, nullptr};
    list->SEQUENCES = {sequence, nullptr};
    // The longer of clip and sequence counts: the clip's 1.0 beats 0.8 here. Once the shake begins
    // at 1.1, the sequence reaches 1.1 + 0.3 = 1.4 and wins. The entry is found by its state name
    // or by its clip's name.
    EXPECT_FLOAT_EQ(list->GetLength("punch"), 1.0f);
    sequence->SEQUENCES[1].BEGIN_TIME = 1.1f;
    EXPECT_FLOAT_EQ(list->GetLength("punch_clip"), 1.4f);
    EXPECT_EQ(list->GetLength("kick"), 0);
    EXPECT_EQ(list->GetIndex("punch_clip", "punch"), 0);
    EXPECT_EQ(list->GetIndex("nothing"), -1);
    EXPECT_FALSE(list->GetLoop(1));
    Destroy(list);
    Destroy(clip);
    Destroy(sequence);
}

TEST(SequenceCommand, PlaySpeedTablesStretchTime) {
    const auto list = CreateAsset<App3DAnimationListScriptable>();
    const auto clip = CreateAsset<Clip>();
    clip->length = 1;
    list->STATE = {"slow"};
    list->ANIMATIONS = {clip};
    // Without a speed table the real time is 0, not the unstretched length.
    EXPECT_EQ(list->GetPlaySpeedRealTime(0, 1), 0);
    auto table = std::make_shared<App3DAnimationSequencePlaySpeed>();
    // The arguments are rate, start and end. The windows overlap between 0.5 and 1 on purpose, to
    // show which one wins.
    table->Add(0.5f, 0, 1);
    table->Add(4, 0.5f, 2);
    list->PLAY_SPEED = {table};
    // The windows lie on animation time: the stretch from 0 to 1 runs at 0.5 and takes 1 / 0.5 = 2
    // real seconds. The next line goes back the other way.
    EXPECT_NEAR(list->GetPlaySpeedRealTime(0, 1), 2.0f, 0.011f);
    EXPECT_NEAR(list->GetPlaySpeedAnimationTime(0, 2), 1.0f, 0.011f);
    EXPECT_EQ(table->GetSpeedRate(1.0f), 0.5f); // on the end of the first window, which wins over the second
    EXPECT_EQ(table->GetSpeedRate(1.5f), 4.0f);
    // Outside both windows the rate is 1, the normal speed.
    EXPECT_EQ(table->GetSpeedRate(3.0f), 1.0f);
    EXPECT_EQ(table->GetStartTime(5), 0);
    // Sorting moves the window that starts at 0.5 to the front, so indices taken before Sort no
    // longer name the same window.
    table->Sort();
    EXPECT_EQ(table->GetStartTime(0), 0.5f);
    table->Del(0);
    EXPECT_EQ(table->GetLength(), 1);
    Destroy(list);
    Destroy(clip);
}
