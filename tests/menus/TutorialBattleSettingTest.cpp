/*
 * Checks what the tutorial writes into the shared battle setting, and the helper that fills a
 * computer's deck. The fixture loads the tables and the tutorial's user data, spoils the setting
 * with leftovers and lets the tutorial fill it, so its tests only read the result. Several
 * expected figures are looked up in the same tables, so they follow a change of the data.
 */
#include <gtest/gtest.h>

#include "battle/core/AppBattleDeckSetData.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleSetting.h"
#include "menus/title/tutorial/AppMenuTutorialHelper.h"
#include "menus/title/tutorial/AppTutorialUserDataManager.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "support/TestTables.h"

namespace {

using Setting = AppBattleSetting;

/// The tutorial's first tag against Kairo, from the shipped master tables.
class TutorialBattleSetting : public testing::Test {
protected:
    void SetUp() override {
        InstallMasterTables();
        AppTutorialUserDataManager::GetInstance().LoadTutorialUserData(0);
        // The manager is brought up before its setting is fetched; the returned instance itself
        // isn't needed.
        AppBattleManager::GetInstance();
        setting = AppBattleManager::GetSetting();
        ASSERT_TRUE(setting);
        // Rules left from a training battle, which the tutorial must not keep.
        setting->m_Time = 99;
        setting->m_IsUseSuddenDeath = true;
        // A fighter left in a slot that the tutorial doesn't use must be cleared too, or a third
        // team would join the battle.
        setting->m_TeamSetting[2].characterId_1 = 6;
        AppMenuTutorialHelper::SetBattleSetting();
    }

    std::shared_ptr<Setting> setting;
};

TEST_F(TutorialBattleSetting, IsAStockBattleOnTheFirstStageWithNothingToDistract) {
    EXPECT_EQ(setting->m_Rule, Setting::eBattleRule::StockOnly);
    EXPECT_EQ(setting->m_Time, 0);
    EXPECT_EQ(setting->m_StageID, 101);
    EXPECT_EQ(setting->m_ItemRateType, AppDataConst::eItemRule::None);
    EXPECT_FALSE(setting->m_IsUseGimmick || setting->m_IsUseSuddenDeath || setting->m_bBroadCast);
    EXPECT_EQ(setting->m_LifeRate, 1);
}

TEST_F(TutorialBattleSetting, PutsTheTutorialTagAgainstKairoAloneAndLeavesTwoSlotsEmpty) {
    const Setting::stTeamSetting& player = setting->m_TeamSetting[0];
    // The expected fighters come from the tutorial's own deck, not from fixed ids.
    const auto charas = AppTutorialUserDataManager::GetInstance().GetUserCurrentDeckSetCharaList(0);
    ASSERT_TRUE(charas);
    EXPECT_EQ(player.characterId_1, charas[0]->chara_id);
    EXPECT_EQ(player.characterId_2, charas[1]->chara_id);
    EXPECT_FALSE(player.bcpu);
    EXPECT_EQ(player.player_name, "新人プレイヤー");
    ASSERT_TRUE(player.deck_set_list[0]);
    EXPECT_EQ(player.deck_set_list[0]->m_chara_id, charas[0]->chara_id);
    EXPECT_GT(player.deck_set_list[0]->m_btl_attack, 0) << "the deck's values are worked out";
    EXPECT_GT(player.deck_set_list[1]->m_btl_hp_max, 0);

    const Setting::stTeamSetting& rival = setting->m_TeamSetting[1];
    EXPECT_EQ(rival.characterId_1, 2);
    EXPECT_EQ(rival.characterId_2, -1);
    EXPECT_TRUE(rival.bcpu);
    EXPECT_EQ(rival.cpu_level, AppCpu::eLevel::None);
    EXPECT_EQ(rival.group, 1);
    EXPECT_EQ(rival.player_name, "Kairo");
    const auto master = AppLocalDbUtil::QueryData<AppDbTable::AppMasterCharaData>(2);
    const auto level_one = AppLocalDbUtil::QueryCharaParamMasterData(2, 1);
    ASSERT_TRUE(master && level_one);
    // The rival's hit points come from its character row, but its attack comes from the parameter
    // row for level 1.
    EXPECT_EQ(rival.deck_set_list[0]->m_btl_hp_max, master->btl_hp_max);
    EXPECT_EQ(rival.deck_set_list[0]->m_btl_attack, level_one->btl_attack);
    EXPECT_EQ(rival.deck_set_list[0]->m_support_card_id1, 0);
    EXPECT_EQ(rival.deck_set_list[1]->m_chara_id, -1) << "a slot without a master row keeps only its id";

    for (const int empty : {2, 3}) {
        EXPECT_FALSE(setting->m_TeamSetting[empty].IsUsed());
        // Empty slots are still marked as computers, so that flag alone doesn't tell whether a
        // team takes part.
        EXPECT_TRUE(setting->m_TeamSetting[empty].bcpu);
    }
}

TEST(TutorialCpuDeck, NeedsExactlyTwoLoadouts) {
    std::string name = "left over";
    // Three loadouts are refused just as a missing list is, and the name is emptied even though
    // the call fails, so no old name is left behind.
    EXPECT_FALSE(AppMenuTutorialHelper::SetCPUDeckSetData(AppMenuTutorialHelper::DeckList(3), 2, -1, name));
    EXPECT_TRUE(name.empty());
    EXPECT_FALSE(AppMenuTutorialHelper::SetCPUDeckSetData(nullptr, 2, -1, name));
}

} // namespace
