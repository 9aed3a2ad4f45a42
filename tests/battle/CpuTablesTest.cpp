/*
 * Checks the data tables behind the computer opponents on plain objects built in memory, with no
 * fight running. Rule rows are filtered by level bits and looked up by index or id, while the name
 * lists, distances and conditions are looked up by text. Much of it pins down what a lookup
 * answers when nothing matches: null, -1, false, default distances or the first entry.
 */
#include <gtest/gtest.h>

#include "battle/cpu/AppCpuCmnParam.h"
#include "battle/cpu/AppCpuCondition.h"
#include "battle/cpu/AppCpuParam.h"

namespace {

using AppCpu::eLevel;
using AppCpu::eThinkState;

// Fields not set here keep the defaults of a fresh row, so without a third argument the row names
// no follow-up.
AppCpuParam Row(int id, eThinkState action, int next = AppCpuParam::NONE_ID) {
    AppCpuParam row;
    row.id = id;
    row.action = action;
    row.next_action = next;
    return row;
}

TEST(CpuRuleRow, LevelGroupsSetTheirBitsTogetherAndEachLevelReadsItsOwnBit) {
    AppCpuParam row;
    row.SetMyLevel(eLevel::Easy, true);
    // Easy sets bits 1 and 2 together, and VeryEasy reads one of them.
    EXPECT_EQ(row.my_level, 0b110);
    EXPECT_TRUE(row.CheckMyLevel(eLevel::VeryEasy));
    EXPECT_TRUE(row.CheckMyLevel(eLevel::Easy));
    EXPECT_FALSE(row.CheckMyLevel(eLevel::Normal));

    row.SetMyLevel(eLevel::AutoMode, true);
    // AutoMode adds bits 4 to 6 to the 0b110 already there; bit 3 stays clear.
    EXPECT_EQ(row.my_level, 0b1110110);
    EXPECT_TRUE(row.CheckMyLevel(eLevel::Hard));
    row.SetMyLevel(eLevel::VeryEasy, false);
    // Clearing through VeryEasy also takes Easy's bit, since either level addresses the whole
    // group.
    EXPECT_EQ(row.my_level, 0b1110000);
    // No level to set a group for.
    row.SetMyLevel(eLevel::None, true);
    EXPECT_EQ(row.my_level, 0b1110000);

    row.Clear();
    EXPECT_EQ(row.id, AppCpuParam::NONE_ID);
    EXPECT_EQ(row.my_level, 0);
}

TEST(CpuRuleAsset, RowsAreFoundByIndexAndByIdWithTheBaseListFirst) {
    AppCpuParamListScriptable asset;
    // Ids 2 and 3 each stand in two lists with different actions, so the action found tells which
    // list answered.
    asset.m_ParamList = {Row(1, eThinkState::Approach), Row(2, eThinkState::Combo)};
    asset.m_CutInList = {Row(2, eThinkState::BackStep), Row(3, eThinkState::Away)};
    asset.m_NextList = {Row(3, eThinkState::Smash), Row(4, eThinkState::Special)};

    EXPECT_EQ(asset.GetParamLength(), 2);
    EXPECT_EQ(asset.GetParam(1)->action, eThinkState::Combo);
    EXPECT_EQ(asset.GetParam(2), nullptr);
    EXPECT_EQ(asset.GetCutIn(-1), nullptr);
    // Searches the follow-ups alone: GetId(3) below yields the cut-in's Away instead.
    EXPECT_EQ(asset.GetNextId(3)->action, eThinkState::Smash);
    EXPECT_EQ(asset.GetNextId(9), nullptr);
    // The base list wins over the cut-ins, and the cut-ins over the follow-ups.
    EXPECT_EQ(asset.GetId(2)->action, eThinkState::Combo);
    EXPECT_EQ(asset.GetId(3)->action, eThinkState::Away);
    EXPECT_EQ(asset.GetId(4)->action, eThinkState::Special);

    AppCpuParamListScriptable empty;
    EXPECT_EQ(empty.GetNextLength(), 0);
    EXPECT_EQ(empty.GetId(1), nullptr);
}

TEST(CpuCommonParam, TheFileListMatchesIdsInsideLongerEntries) {
    AppCpuFileList list;
    EXPECT_FALSE(list.Exists("pixa", true));
    list.file_list = {"torvo", "chara_pixa_v2"};
    EXPECT_TRUE(list.Exists("pixa", true));
    EXPECT_FALSE(list.Exists("kairo", true));
    // The other way round, an entry inside the text.
    EXPECT_TRUE(list.Exists("torvo_alt", false));
    // With false the entry must lie inside the text, and "chara_pixa_v2" is longer than "pixa".
    EXPECT_FALSE(list.Exists("pixa", false));

    AppCpuFileList copy;
    copy.Copy(&list);
    // The copy holds its own strings, so it still finds "torvo" after this.
    list.file_list[0] = "changed";
    EXPECT_EQ(copy.GetNum(), 2);
    EXPECT_TRUE(copy.Exists("torvo", true));
}

TEST(CpuCommonParam, DistancesFallBackToTheDefaultsAndIdsStayUnique) {
    AppCpuCheckDist dist;
    float far = 0;
    float near = 0;
    dist.GetDist("pixa", far, near);
    EXPECT_FLOAT_EQ(far, 12);
    EXPECT_FLOAT_EQ(near, 6);

    EXPECT_EQ(dist.Add("pixa", 15, 8), 0);
    EXPECT_EQ(dist.Add("torvo", 9, 4), 1);
    // A name already present is refused with -1; otherwise Add returns the new entry's index.
    EXPECT_EQ(dist.Add("pixa", 1, 1), -1);
    dist.GetDist("torvo", far, near);
    EXPECT_FLOAT_EQ(far, 9);
    EXPECT_FLOAT_EQ(near, 4);
    EXPECT_EQ(dist.GetIndex("kairo"), -1);
}

TEST(CpuConditionAsset, UnknownNamesFallBackToTheFirstTypeOrPattern) {
    AppCpuConditionScriptable asset;
    EXPECT_FALSE(asset.IsExistParam(0, 0));
    EXPECT_FALSE(asset.IsExistType("Power"));

    asset.TypeList = {{"Balance", {{"Easy", 1, 0}, {"Hard", 7, 1}}}, {"Power", {{"Easy", 2, 0}}}};
    EXPECT_TRUE(asset.IsExistType("Power"));
    EXPECT_TRUE(asset.IsExistParam(0, 1));
    EXPECT_FALSE(asset.IsExistParam(1, 1));
    EXPECT_FALSE(asset.IsExistParam(2, 0));
    EXPECT_EQ(asset.GetParam(0, 1).ActionOpenFlag, 7);
    EXPECT_EQ(asset.GetParam("Power", "Easy").ActionOpenFlag, 2);
    // Power has no Hard, so its own first pattern answers with 2, not Balance's Hard with 7.
    EXPECT_EQ(asset.GetParam("Power", "Hard").ActionOpenFlag, 2);
    // The two fallbacks are separate: the unknown type becomes Balance, where Hard is then found
    // by name.
    EXPECT_EQ(asset.GetParam("Nobody", "Hard").ActionOpenFlag, 7);
    // Given one name, the lookup takes it as a pattern of the first type.
    EXPECT_EQ(asset.GetParam("Hard").AirJump_Add, 1);
    EXPECT_EQ(asset.GetParam("Missing").ActionOpenFlag, 1);

    const AppCpu::stCpuConditionParam& hard = asset.GetParam(0, 1);
    EXPECT_TRUE(hard.CheckActionOpenFlag(2));
    EXPECT_FALSE(asset.GetParam(1, 0).CheckActionOpenFlag(0));
}

} // namespace
