/*
 * Checks the defaults of a battle setting, how clearing renews it, how the menu and the realtime
 * room fill it, and how a resume record passes through JSON. The room test writes its input into
 * the AppNetContainer and AppMenuStatusInfo singletons, then has the status fill a fresh setting
 * from them. A slot the fill skips is recognised by the default values that the first test pins
 * down, so a change to those defaults touches both tests.
 */
#include <gtest/gtest.h>

#include "app/menu/AppMenuStatusInfo.h"
#include "base/Enum.h"
#include "battle/core/AppBattleResumeData.h"
#include "battle/core/AppBattleSetting.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetRoom.h"

namespace {

using eBattleRule = AppBattleSetting::eBattleRule;

TEST(AppBattleSetting, StartsAsATrainingBattleWithFourEmptySlots) {
    const AppBattleSetting setting;
    EXPECT_EQ(setting.m_Rule, eBattleRule::Stock_Score);
    EXPECT_EQ(setting.m_Time, 120);
    EXPECT_EQ(setting.m_ItemRateType, AppDataConst::eItemRule::Rule1);
    EXPECT_EQ(setting.m_battle_mode, AppConst::eBattleMode::Training);
    EXPECT_EQ(setting.m_battle_type, AppConst::eBattleType::Single);
    EXPECT_TRUE(setting.m_IsUseGimmick && setting.m_IsUseSuddenDeath && setting.m_bBroadCast);
    EXPECT_EQ(setting.m_LifeRate, 1);
    EXPECT_EQ(setting.m_RankStadiumId, -1);
    EXPECT_EQ(setting.m_CompeId, -1);
    // Only the range of the seed is pinned, 0 to 999, not a value.
    EXPECT_GE(setting.m_RandomSeed, 0);
    EXPECT_LT(setting.m_RandomSeed, 1000);

    ASSERT_EQ(setting.m_TeamSetting.Length(), 4);
    for (int team = 0; team < 4; ++team) {
        const AppBattleSetting::stTeamSetting& slot = setting.m_TeamSetting[team];
        EXPECT_FALSE(slot.IsUsed());
        EXPECT_EQ(slot.characterId_2, -1);
        // The default name is the slot's index as text, "0" to "3". The room test below relies on
        // it to recognise a slot that was not filled.
        EXPECT_EQ(slot.player_name, std::to_string(team));
        EXPECT_EQ(slot.stock, 2);
        EXPECT_EQ(slot.cpu_level, AppCpu::eLevel::Normal);
        // Only the sum of the two colours is fixed: 1 and 1 would pass, and so would 0 and 2.
        EXPECT_EQ(slot.color_1 + slot.color_2, 2);
        EXPECT_FALSE(slot.bcpu);
        ASSERT_EQ(slot.deck_set_list.Length(), 2);
        EXPECT_FALSE(slot.deck_set_list[0] || slot.deck_set_list[1]);
    }
}

TEST(AppBattleSetting, ClearingLeavesTheOldTeamsToWhoeverHeldThem) {
    AppBattleSetting setting;
    setting.m_Rule = eBattleRule::ScoreOnly;
    setting.m_LifeRate = -1;
    // `held` is const, yet its elements are written below: constness covers the handle and not the
    // slots behind it.
    const Array<AppBattleSetting::stTeamSetting> held = setting.m_TeamSetting;
    held[1].characterId_1 = 7;
    held[1].deck_set_list[0] = std::make_shared<AppBattleDeckSetData>();
    const auto held_decks = held[1].deck_set_list;

    // Clear has to put new arrays in place on both levels, the teams and each team's decks.
    // Resetting the old slots instead would wipe the 7 and the deck that the earlier holders still
    // read.
    setting.Clear();
    EXPECT_EQ(setting.m_Rule, eBattleRule::Stock_Score);
    EXPECT_FALSE(setting.IsNoDamageBattle());
    EXPECT_FALSE(setting.m_TeamSetting == held);
    EXPECT_FALSE(setting.m_TeamSetting[1].IsUsed());
    EXPECT_FALSE(setting.m_TeamSetting[1].deck_set_list == held_decks);
    EXPECT_EQ(held[1].characterId_1, 7);
    EXPECT_TRUE(held_decks[0]);

    // After Dispose there is no team array at all, whereas Clear leaves one with unused slots.
    setting.Dispose();
    EXPECT_FALSE(setting.m_TeamSetting);
}

TEST(AppBattleSetting, OnlyANegativeLifeRateMeansNoDamage) {
    // The limit lies just below zero: a rate of 0 still counts as a battle with damage, and -0.001
    // does not.
    for (const auto [rate, no_damage] : {std::pair{1.0f, false}, {0.0f, false}, {-0.001f, true}, {-1.0f, true}}) {
        AppBattleSetting setting;
        setting.m_LifeRate = rate;
        EXPECT_EQ(setting.IsNoDamageBattle(), no_damage) << rate;
    }
}

TEST(AppBattleSetting, TheMenusRulesBecomeBattleRulesAndAnUnknownOnePlaysStockAndScore) {
    using AppDataConst::eBtlRule;
    EXPECT_EQ(AppMenuStatusInfo::ConvMenuRuleToBattleRule(eBtlRule::StockScore), eBattleRule::Stock_Score);
    EXPECT_EQ(AppMenuStatusInfo::ConvMenuRuleToBattleRule(eBtlRule::Stock), eBattleRule::StockOnly);
    EXPECT_EQ(AppMenuStatusInfo::ConvMenuRuleToBattleRule(eBtlRule::Score), eBattleRule::ScoreOnly);
    EXPECT_EQ(AppMenuStatusInfo::ConvMenuRuleToBattleRule(static_cast<eBtlRule>(0)), eBattleRule::Stock_Score);
    EXPECT_EQ(AppMenuStatusInfo::ConvMenuRuleToBattleRule(static_cast<eBtlRule>(9)), eBattleRule::Stock_Score);
}

/// A member of the realtime room in `slot`, whose first deck is led by `chara_id`, which is also its client id.
MemberPtr AddMember(int slot, bool connected, int chara_id, std::string name) {
    const auto member = std::make_shared<AppNetMember>();
    member->SetClientId(chara_id);
    member->SetSlotInRoom(slot);
    member->SetConnectionEnabled(connected);
    member->GetUserSummaryData().m_player_name = std::move(name);
    member->GetMemberObjData().m_user_deck_set_data_list[0].m_chara_id = chara_id;
    // The second deck gets the next id, so decks in the wrong order would show: client 11 brings
    // 11 and then 12.
    member->GetMemberObjData().m_user_deck_set_data_list[1].m_chara_id = chara_id + 1;
    AppNetContainer::GetInstance().GetCurRoom()->AddMember(member);
    return member;
}

TEST(AppBattleSetting, IsFilledFromTheRealtimeRoomForItsFightersOnly) {
    AppNetContainer& net = AppNetContainer::GetInstance();
    AppParamRoomSetting& rules = net.GetParamRoomSetting();
    rules.m_btl_rule = AppDataConst::eBtlRule::Stock;
    rules.m_btl_duration_sec = 180;
    rules.m_item_rule = AppDataConst::eItemRule::Rule3;
    rules.m_gimmick_rule = AppDataConst::eGimmickRule::None;
    rules.m_sudden_death_flg = AppDataConst::eSuddenDeathFlg::On;
    AppNetRoomData::stData& room = net.GetCurRoom()->GetRoomData().data;
    // The first number in these names counts the slots from one, so characterId_3_1 ends up as
    // characterId_1 of teams[2].
    room.characterId_1_1 = 101;
    room.characterId_1_2 = 102;
    room.characterId_3_1 = 301;
    room.characterId_3_2 = -1;
    room.life_mode = ToInt(AppMenuConst::eLifeMode::NoDamage);
    room.stage_id = 103;
    room.random_seed = 0x1234'5678;
    room.team_stock = 3;
    AddMember(0, true, 11, "Ruko");
    AddMember(2, true, 31, "Tamsin");
    // The last three members must not reach the setting. "gone" has a valid slot but no
    // connection; slots 5 and -7 lie outside the four teams, so using them as an index would leave
    // the array.
    AddMember(1, false, 21, "gone");
    AddMember(5, true, 51, "watching");
    AddMember(-7, true, 71, "nowhere");

    AppMenuStatusInfo& status = AppMenuStatusInfo::Instance();
    // The battle mode and type are taken from the status and the stadium id from the argument,
    // while the stage, seed and stock come from the room data.
    status.m_battle_info.battle_mode = AppConst::eBattleMode::RankStadium;
    status.m_battle_info.battle_type = AppConst::eBattleType::Multi;
    AppBattleSetting setting;
    // Set to a value other than the default, so that the -1 expected below proves that the fill
    // resets it.
    setting.m_CompeId = 9;
    status.SetRankStadiumBattleSettingFromRoomData(setting, 44);

    EXPECT_EQ(setting.m_Rule, eBattleRule::StockOnly);
    EXPECT_EQ(setting.m_Time, 180);
    // The room's life mode arrives as a negative life rate, the one thing IsNoDamageBattle looks
    // for.
    EXPECT_TRUE(setting.IsNoDamageBattle());
    EXPECT_EQ(setting.m_StageID, 103);
    EXPECT_EQ(setting.m_ItemRateType, AppDataConst::eItemRule::Rule3);
    EXPECT_FALSE(setting.m_IsUseGimmick);
    EXPECT_TRUE(setting.m_IsUseSuddenDeath);
    EXPECT_EQ(setting.m_RandomSeed, 0x1234'5678);
    EXPECT_EQ(setting.m_battle_mode, AppConst::eBattleMode::RankStadium);
    EXPECT_EQ(setting.m_battle_type, AppConst::eBattleType::Multi);
    EXPECT_EQ(setting.m_RankStadiumId, 44);
    EXPECT_EQ(setting.m_CompeId, -1);

    const auto& teams = setting.m_TeamSetting;
    EXPECT_EQ(teams[0].characterId_1, 101);
    EXPECT_EQ(teams[0].characterId_2, 102);
    EXPECT_EQ(teams[2].characterId_1, 301);
    EXPECT_EQ(teams[2].characterId_2, -1);
    for (const auto [slot, name, chara_id] : {std::tuple{0, "Ruko", 11}, {2, "Tamsin", 31}}) {
        EXPECT_EQ(teams[slot].player_name, name);
        EXPECT_EQ(teams[slot].stock, 3);
        ASSERT_TRUE(teams[slot].deck_set_list[0] && teams[slot].deck_set_list[1]) << slot;
        EXPECT_EQ(teams[slot].deck_set_list[0]->m_chara_id, chara_id);
        EXPECT_EQ(teams[slot].deck_set_list[1]->m_chara_id, chara_id + 1);
    }
    // Nobody fights from the slot of a member who has left, nor for the audience.
    EXPECT_EQ(teams[1].player_name, "1");
    // The room's stock is 3, so a 2 here is the default and shows that the slot was left alone.
    EXPECT_EQ(teams[1].stock, 2);
    EXPECT_FALSE(teams[1].deck_set_list[0]);
    EXPECT_EQ(teams[3].player_name, "3");
}

TEST(AppBattleResumeData, KeepsOnlyTheLow32BitsOfTheSaveTime) {
    // The low 32 bits come back as a signed number. 0x1'0000'0005 loses its top bit and reads 5;
    // 0x8000'0001 is 2147483649, and less 2^32 that gives -2147483647; -3 fits and stays as it is.
    for (const auto [saved, read_back] :
         {std::pair<int64_t, int64_t>{0x1'0000'0005, 5}, {0x8000'0001, -0x7fff'ffff}, {-3, -3}}) {
        AppBattleResumeData record{
            .m_champ_section_id = 12, .m_cur_deck_idx = 2, .m_save_time = saved, .m_app_version = 10203};
        const Json json = record.SerializeToJson();
        AppBattleResumeData read;
        read.SetFromJson(json);
        EXPECT_EQ(read.m_save_time, read_back) << saved;
        EXPECT_EQ(read.m_champ_section_id, 12);
        EXPECT_EQ(read.m_cur_deck_idx, 2);
        EXPECT_EQ(read.m_app_version, 10203);
    }
}

TEST(AppBattleResumeData, WritesItsMembersInOrderAndReadsWhatIsMissingAsZero) {
    const AppBattleResumeData record{
        .m_champ_section_id = 3, .m_cur_deck_idx = 1, .m_save_time = 77, .m_app_version = 4};
    const std::string text = record.SerializeToJson().Dump();
    // The position of each name in the dumped text stands for the order in which the members were
    // written.
    EXPECT_LT(text.find("m_champ_section_id"), text.find("m_cur_deck_idx"));
    EXPECT_LT(text.find("m_cur_deck_idx"), text.find("m_save_time"));
    EXPECT_LT(text.find("m_save_time"), text.find("m_app_version"));

    // Reading starts from a filled record, so a zero below was put there by SetFromJson. The
    // missing deck index goes from 1 to 0, and the save time goes from 77 to 0 because its value
    // is text and not a number.
    AppBattleResumeData read = record;
    read.SetFromJson(*Json::Parse(R"({"m_champ_section_id": 8, "m_save_time": "x", "m_app_version": 5})"));
    EXPECT_EQ(read.m_champ_section_id, 8);
    EXPECT_EQ(read.m_cur_deck_idx, 0);
    EXPECT_EQ(read.m_save_time, 0);
    EXPECT_EQ(read.m_app_version, 5);

    // A default-made Json is not treated as an object with all members missing: the section id
    // keeps its 8 and does not drop to zero.
    read.SetFromJson(Json());
    EXPECT_EQ(read.m_champ_section_id, 8);
}

} // namespace
