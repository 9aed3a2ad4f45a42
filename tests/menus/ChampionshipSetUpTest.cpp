/*
 * Follows a championship section from table rows to the setting a battle starts from. The fixture
 * fills the master and user tables, then choosing a section has the menu helper write its rules
 * and computer teams into the AppMenuStatusInfo singleton, from which the battle setting is built
 * in a second step. That order matters: rows first, then the data utility's Create, then the
 * section, then the battle setting. The singletons keep their contents between steps, and one test
 * relies on this to see slots survive a second choice.
 */
#include <gtest/gtest.h>

#include "app/menu/AppMenuStatusInfo.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleSetting.h"
#include "menus/championship/AppMenuChampionshipDataUtility.h"
#include "menus/championship/AppMenuChampionshipHelper.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/Roster.h"
#include "support/TestTables.h"

using namespace AppDbTable;
using Setting = AppBattleSetting;

namespace {

using namespace Roster;
// Must equal the cpu_id written out in the last test's JSON, which can't use the constant.
constexpr int NO_SUCH_FIGHTER = 999;
// Must equal the support_card_id written out in TEAMS.
constexpr int CARD = 20001;

/// Three slots: a fighter with three cards, a slot without fighters, and a fighter with one card whose row is gone;
/// then Suri with a single card.
constexpr char TEAMS[] = R"({"tag_list": [
    {"cpu_team_id": 1, "cpu_list": [{"cpu_id": 2, "cpu_lv": 5, "cpu_mode": 4, "support_card_list": [
        {"support_card_id": 20001, "support_card_lv": 3}, {"support_card_id": 20001, "support_card_lv": 1},
        {"support_card_id": 20001, "support_card_lv": 1}]}]},
    {"cpu_team_id": 2, "cpu_list": []},
    {"cpu_team_id": 3, "cpu_list": [{"cpu_id": 6, "cpu_lv": 2, "cpu_mode": 1,
        "support_card_list": [{"support_card_id": 20001, "support_card_lv": 2}]}]}]})";

class ChampionshipSetUp : public testing::Test {
protected:
    void SetUp() override {
        InstallMasterTables();
        // Section 2's JSON breaks off inside its list, so its teams can't be parsed while its
        // other columns still can.
        PutRows(std::vector<ChampionshipRecord>{
            {.id = 1,
             .limit_time_type = 4,
             .stock_num = 3,
             .sudden_death_flg = 1,
             .btl_rule = 1,
             .stage_id = 102,
             .item_rule = 0,
             .btl_setting = TEAMS},
            {.id = 2, .limit_time_type = 5, .sudden_death_flg = 2, .btl_setting = R"({"tag_list": [)"},
        });
        // Only section 1 has a clear, so the clear state must turn false when section 2 is chosen.
        PutRows(std::vector<UserChampionshipRecord>{{.id = 1, .championship_id = 1, .clear_times = 1}});
        PutRows(std::vector<UserRecord>{{.id = 1, .player_name = "Rook", .cur_deck_idx = 0}});
        PutRows(std::vector<UserCharaRecord>{{.id = 11, .chara_id = KAIRO, .level = 1},
                                             {.id = 12, .chara_id = SURI, .level = 1}});
        PutRows(std::vector<UserDeckRecord>{{.id = 1, .deck_idx = 0}});
        // Deck slots name fighters by the user row's id, not by chara_id: slot 1 holds 12, which
        // leads to SURI.
        PutRows(std::vector<UserDeckSetRecord>{{.id = 1, .deck_idx = 0, .deck_slot_idx = 0, .user_chara_id = 11},
                                               {.id = 2, .deck_idx = 0, .deck_slot_idx = 1, .user_chara_id = 12}});
        // Comes after all the rows, so that what is loaded from here on reflects them.
        AppUserDataHelper::UnloadAll(false);
        AppMenuChampionshipDataUtility::GetInstance().Create();
        AppBattleManager::GetInstance();
    }

    // The helper takes no argument and reads the section from the shared info, so the id has to be
    // stored first.
    static void Choose(int section_id) {
        AppMenuStatusInfo::Instance().m_championship_info.section_id = section_id;
        AppMenuChampionshipHelper::SetChampionshipMenuStatusInfo();
    }

    // Slots count the computer teams from 0, whereas the battle setting keeps the player at 0, so
    // Entry(n) corresponds to m_TeamSetting[n + 1]. The reference points into shared state and
    // shows whatever the latest Choose left there.
    static const AppMenuStatusInfo::stBattleSelectInfo& Entry(int slot) {
        return AppMenuStatusInfo::Instance().m_battle_select_info.at(slot);
    }
};

TEST_F(ChampionshipSetUp, ASectionGivesTheLobbyItsRulesAndItsComputerTeams) {
    Choose(1);
    const AppMenuStatusInfo& hand_over = AppMenuStatusInfo::Instance();
    EXPECT_TRUE(hand_over.m_championship_info.clear_state);
    EXPECT_EQ(hand_over.m_battle_info.battle_mode, AppConst::eBattleMode::ChanpionShip);
    EXPECT_EQ(hand_over.m_battle_info.stage_id, 102);
    const auto& rules = hand_over.m_battle_info.rule_info;
    EXPECT_EQ(rules.time, 0) << "time type 4 has no limit";
    EXPECT_TRUE(rules.is_sudden_death);
    EXPECT_EQ(rules.stock, 3);
    EXPECT_EQ(rules.cpu, AppMenuConst::eCPUMode::Normal) << "whatever the computers' own strengths";
    EXPECT_EQ(rules.life, AppMenuConst::eLifeMode::Full);

    EXPECT_TRUE(Entry(0).is_select);
    EXPECT_EQ(Entry(0).chara_id, KAIRO);
    EXPECT_EQ(Entry(0).chara_level, 5);
    // From cpu_mode 4 in TEAMS.
    EXPECT_EQ(Entry(0).cpu_leve, AppCpu::eLevel::Hard);
    EXPECT_EQ(Entry(0).group, 1);
    EXPECT_EQ(Entry(0).support_card3.support_card_id, CARD);
    EXPECT_GT(Entry(0).atk_num, 0);
    EXPECT_FALSE(Entry(1).is_select) << "a slot without fighters has no opponent";
    EXPECT_EQ(Entry(1).chara_id, -1);
    EXPECT_TRUE(Entry(2).is_select);
    EXPECT_EQ(Entry(2).support_card1.support_card_id, CARD);
    EXPECT_EQ(Entry(2).support_card2.support_card_id, 0) << "a missing card is none";
    EXPECT_GT(Entry(0).atk_num, Entry(2).atk_num) << "level and cards count";

    // The other section's teams can't be read: its rules are set, and the slots stay as they were.
    Choose(2);
    EXPECT_EQ(hand_over.m_battle_info.rule_info.time, 120) << "a time type outside the list";
    EXPECT_FALSE(hand_over.m_battle_info.rule_info.is_sudden_death);
    EXPECT_FALSE(hand_over.m_championship_info.clear_state);
    // Still section 1's first fighter, as the unreadable list overwrote nothing.
    EXPECT_EQ(Entry(0).chara_id, KAIRO);
}

TEST_F(ChampionshipSetUp, TheBattlePutsThePlayersDeckAgainstTheComputersEachAlone) {
    // The battle setting is built from what this leaves in the shared info, so it can't be
    // skipped.
    Choose(1);
    AppMenuChampionshipHelper::SetChampionshipBattleSetting();
    const auto setting = AppBattleManager::GetSetting();
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->m_Time, 0);
    EXPECT_EQ(setting->m_StageID, 102);
    EXPECT_EQ(setting->m_ItemRateType, AppDataConst::eItemRule::None);

    const Setting::stTeamSetting& player = setting->m_TeamSetting[0];
    EXPECT_EQ(player.characterId_1, KAIRO);
    EXPECT_EQ(player.characterId_2, SURI);
    EXPECT_EQ(player.group, 0);
    EXPECT_FALSE(player.bcpu);
    EXPECT_EQ(player.stock, 3);
    EXPECT_EQ(player.player_name, "Rook");
    ASSERT_TRUE(player.deck_set_list[1]);
    EXPECT_EQ(player.deck_set_list[1]->m_chara_id, SURI);

    const Setting::stTeamSetting& first = setting->m_TeamSetting[1];
    EXPECT_EQ(first.characterId_1, KAIRO);
    // Each computer team fields one fighter, and -1 marks the unused second place.
    EXPECT_EQ(first.characterId_2, -1);
    EXPECT_TRUE(first.bcpu);
    EXPECT_EQ(first.group, 1);
    EXPECT_EQ(first.cpu_level, AppCpu::eLevel::Hard);
    ASSERT_TRUE(first.deck_set_list[0]);
    // The attack shown in the menu is the one fought with.
    EXPECT_EQ(first.deck_set_list[0]->m_btl_attack, Entry(0).atk_num);
    EXPECT_EQ(first.deck_set_list[0]->m_support_card_id1, CARD);
    EXPECT_GT(first.deck_set_list[0]->m_btl_hp_max, 0);
    // An empty slot keeps its place: the teams aren't moved up, so the third slot's SURI is at
    // index 3, not 2.
    EXPECT_FALSE(setting->m_TeamSetting[2].IsUsed());
    EXPECT_EQ(setting->m_TeamSetting[3].characterId_1, SURI);
}

TEST_F(ChampionshipSetUp, AFighterWithoutARowLeavesItsSlotEmptyAndADeckOfOneLeavesThePlayerOut) {
    PutRows(std::vector<ChampionshipRecord>{
        {.id = 3,
         .btl_setting = R"({"tag_list": [{"cpu_list": [{"cpu_id": 999}]}, {"cpu_list": []}, {"cpu_list": []}]})"}});
    // Takes the place of the fixture's two deck rows, leaving slot 1 without a fighter.
    PutRows(std::vector<UserDeckSetRecord>{{.id = 1, .deck_idx = 0, .deck_slot_idx = 0, .user_chara_id = 11}});
    // The fixture has already loaded the earlier rows, so both steps are repeated for the new
    // ones.
    AppUserDataHelper::UnloadAll(false);
    AppMenuChampionshipDataUtility::GetInstance().Create();

    Choose(3);
    EXPECT_FALSE(Entry(0).is_select);
    // The id from the JSON is kept even though no fighter was found, unlike the -1 of a slot with
    // an empty list. Whether a slot has an opponent is told by is_select, not by the id.
    EXPECT_EQ(Entry(0).chara_id, NO_SUCH_FIGHTER);
    EXPECT_TRUE(Entry(0).chara_name.empty());

    AppMenuChampionshipHelper::SetChampionshipBattleSetting();
    const auto setting = AppBattleManager::GetSetting();
    // One fighter isn't enough for the player's team, so the whole team stays unused.
    EXPECT_FALSE(setting->m_TeamSetting[0].IsUsed());
    EXPECT_FALSE(setting->m_TeamSetting[1].IsUsed()) << "a fighter that can't be loaded is not fought";
}

} // namespace
