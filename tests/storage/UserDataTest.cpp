/*
 * Checks what is worked out from the player's rows and the master rows behind them: loadouts,
 * upgrade costs, presents, another player's team and the cache of character rows. Tests put rows
 * into the database and read them through helpers that hold on to loaded rows, so a change in a
 * table shows only after a reload. The last test reads the installed master tables instead and
 * checks that the ids in them lead to rows that exist.
 */
#include <algorithm>

#include "battle/core/AppBattleDeckSetData.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/master/AppMasterCharaDataHelper.h"
#include "storage/rows/GeneralRows.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/ShopRows.h"
#include "storage/user/AppOtherUserDataContainer.h"
#include "storage/user/AppUserDataContainer.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/TestTables.h"

using namespace AppDbTable;
using namespace AppLocalDbUtil;

namespace {

/// The level of the solo lobby's hardest computer fighters, whose attack and defence come from the same table.
constexpr int HARDEST_CPU_LEVEL = 50;

/// One deck: character 2 with a card that is halfway up a straight curve.
class UserData : public testing::Test {
protected:
    void SetUp() override {
        PutRows<CharaRecord>(
            {{.id = 2, .growth_cost_type = 11, .avail_level_max = 4, .btl_hp_max = 900, .btl_atk_num = 3}});
        PutRows<CharaParamRecord>({{1, 2, 1, 500, 400}, {2, 2, 2, 550, 440}});
        // The coefficients rise evenly from 0 to 1, so the curve gives back the share of the way
        // it is asked for. The first and last number lie beyond its ends.
        PutRows<GrowthCurveRecord>({{1, "", -0.2, 0, 0.2, 0.4, 0.6, 0.8, 1, 1.2}});
        PutRows<SupportCardRecord>({
            {.id = 7,
             .growth_curve_id = 1,
             .level_max = 11,
             .btl_attack_init = 10,
             .btl_attack_max = 111,
             .lb_attack = 3},
            {.id = 8, .growth_curve_id = 1, .level_max = 1, .btl_attack_init = 10, .btl_attack_max = 99},
        });
        PutRows<UserCharaRecord>({{.id = 20, .chara_id = 2, .level = 1, .exp = 30}});
        // Card 70 is at level 5 of 11, which is 4 of 10 steps or 0.4. Its attack is 10 + 0.4 *
        // (111 - 10) = 50.4, counted as 50, and its lb_num of 1 adds lb_attack once, another 3.
        PutRows<UserSupportCardRecord>({{.id = 70, .support_card_id = 7, .level = 5, .lb_num = 1},
                                        {.id = 80, .support_card_id = 8, .level = 1, .lb_num = 1}});
        PutRows<UserDeckSetRecord>({{.id = 1, .user_chara_id = 20, .user_support_card_id2 = 70}});
    }

    // Builds the loadout anew at each call, from the first deck as the helper holds it at that
    // moment.
    static AppBattleDeckSetData GetLoadout() {
        AppBattleDeckSetData loadout;
        AppUserDataUtil::MakeBattleDeckSetData(loadout, *AppUserDataHelper::GetUserDeckSetDataList()[0]);
        return loadout;
    }
};

TEST_F(UserData, TheLoadoutIsWholeFromTheFirstUseAndFollowsARowChange) {
    const AppBattleDeckSetData loadout = GetLoadout();
    EXPECT_EQ(loadout.m_btl_hp_max, 900);
    EXPECT_EQ(loadout.m_btl_attack, 500 + 50 + 3);
    EXPECT_EQ(loadout.m_btl_atk_num, 3);
    // The deck names the player's own card, row 70, while the loadout gives the id of the master
    // row behind it.
    EXPECT_EQ(loadout.m_support_card_id2, 7);

    ASSERT_TRUE(
        AppLocalDbManager::GetInstance().UpdateJsonData("user_chara", *Json::Parse(R"([{"id": 20, "level": 2}])")));
    // The rows already loaded have to be read again before the new level counts. The list may also
    // name a table in which nothing has changed.
    AppUserDataContainer::ReloadChangedTables({"user_chara", "user_item"});
    EXPECT_EQ(GetLoadout().m_btl_attack, 550 + 50 + 3);
    EXPECT_EQ(GetLoadout().m_btl_defence, 440);
}

TEST_F(UserData, ACardOfOneLevelHasItsFirstValuesAndACopyOutlivesAReload) {
    const auto card = AppUserDataHelper::GetUserSupportCardDataList()[1];
    // From level 1 to a maximum of 1 there are no steps to divide by, so the first value has to be
    // taken as it stands.
    EXPECT_EQ(card->m_btl_attack, 10);

    const auto copy = CopyRow(*card);
    AppUserDataHelper::UnloadAll(false);
    // Unloading empties the row itself, so the pointer held here can still be read but shows 0,
    // while the copy keeps its values.
    EXPECT_EQ(card->id, 0);
    EXPECT_EQ(copy->m_btl_attack, 10);
    EXPECT_EQ(copy->GetSupportCardMaster()->btl_attack_max, 99);

    // A row that has not read its master yet copies as well, and reads the right one later.
    const auto bare = Make<AppUserSupportCardData>();
    bare->support_card_id = 7;
    copy->CopyFrom(*bare);
    // The copy had already looked up the master of card 8. It must drop that together with the old
    // values, or it would still answer 99.
    EXPECT_EQ(copy->GetSupportCardMaster()->btl_attack_max, 111);
}

TEST_F(UserData, LevelUpCostsAddUpByItemAndStopAtTheCap) {
    // The steps from levels 1, 2 and 3 cost 100, 200 and 400 gold, and the row of type 22 is not
    // for this character. Item 1 is needed twice at level 1 and three times at level 2, which adds
    // up to 5.
    PutRows<GrowthCostRecord>(
        {{1, 11, 1, 100, 401, 1, 2}, {2, 11, 2, 200, 401, 2, 1, 401, 1, 3}, {3, 11, 3, 400}, {4, 22, 1, 9999}});
    const auto chara = AppUserDataHelper::GetUserCharaData(2);

    const AppUserDataUtil::AppCostData cost = AppUserDataUtil::CalculateCharaLevelUpCost(chara, 2);
    // The 30 exp that the character already has is taken off the gold.
    EXPECT_EQ(cost.m_total_need_gold, 100 + 200 - 30);
    ASSERT_EQ(cost.m_total_need_item_list.size(), 2u);
    EXPECT_EQ(cost.m_total_need_item_list[0]->GetItemAmount(), 5);
    EXPECT_EQ(cost.m_total_need_item_list[1]->GetItemId(), 2);
    // Three steps from level 1 reach the cap of 4: 100 + 200 + 400 - 30 = 670. A fourth would pass
    // it, and then the cost is 0, not that of the three steps that fit.
    EXPECT_EQ(AppUserDataUtil::CalculateCharaLevelUpCost(chara, 3).m_total_need_gold, 670);
    EXPECT_EQ(AppUserDataUtil::CalculateCharaLevelUpCost(chara, 4).m_total_need_gold, 0);
}

TEST_F(UserData, AListWithoutTheLevelsPaidForCostsNothing) {
    // Rows of the character's type, but for other levels, and a row of another type at the level itself.
    PutRows<GrowthCostRecord>({{1, 11, 3, 400, 401, 1, 2}, {2, 22, 1, 9999, 401, 1, 1}});
    const auto chara = AppUserDataHelper::GetUserCharaData(2);

    // One list is made by default and the other holds rows that do not fit. In both cases the 30
    // exp must not be taken off a cost of nothing, which would give -30.
    for (const auto& given : {Rows<AppMasterGrowthCostData>(), QueryAll<AppMasterGrowthCostData>()}) {
        const AppUserDataUtil::AppCostData cost = AppUserDataUtil::CalculateCharaLevelUpCost(chara, 1, given);
        EXPECT_EQ(cost.m_total_need_gold, 0);
        EXPECT_TRUE(cost.m_total_need_item_list.empty());
    }
}

TEST(GrowthCurve, PassesThroughItsKnotsAndBendsBetween) {
    const GrowthCurveRecord curve{1, "", -0.36, 0, 0.32, 0.57, 0.76, 0.9, 1, 1.08};
    for (int knot = 1; knot <= 6; ++knot)
        EXPECT_NEAR(EvaluateGrowthCurve(curve, (knot - 1) * 0.2), GetGrowthCoef(curve, knot), 1e-7);
    // Halfway between the knots 0.32 and 0.57 a straight line would give 0.445, so the curve has
    // to run above it here.
    EXPECT_NEAR(EvaluateGrowthCurve(curve, 0.3), 0.4536414, 1e-7);
}

TEST(Presents, TakeTheirTextsFromTheTemplateAndExpire) {
    PutRows<PresentTplRecord>({{.id = 3, .title = "Welcome"}});
    // The years 9999 and 1 keep the result independent of today's date. The first present has no
    // expiration type and so does not run out.
    PutRows<UserPresentRecord>({
        {.id = 1, .present_tpl_id = 3, .title = "Unused"},
        {.id = 2, .title = "Own", .item_amount = 5, .expiration_type = 1, .expiration_date = "9999-01-01 00:00:00"},
        {.id = 3, .expiration_type = 1, .expiration_date = "0001-01-01 00:00:00"},
    });
    const auto presents = AppUserDataHelper::GetReceivableUserPresentDataList();
    ASSERT_EQ(presents.Length(), 2);
    // The template's title wins over the present's own. The second present has no template, so its
    // own title is used, and a copy of the row finds it too.
    EXPECT_EQ(presents[0]->GetTitle(), "Welcome");
    EXPECT_EQ(CopyRow(*presents[1])->GetTitle(), "Own");
    EXPECT_EQ(presents[1]->GetItemList()[0]->GetItemAmount(), 5);
}

TEST(OtherPlayer, IsReadFromADetailReply) {
    AppOtherUserDataContainer other;
    // The second user_chara table is empty and must not wipe out the rows of the first. A missing
    // deck_slot_idx counts as 0, so the deck row listed second comes first in the team, which
    // therefore begins with the character whose chara_id arrives as text.
    other.DeserializeForUserDetail(
        *Json::Parse(R"({"result": {"user_summary_data": {"player_name": "Ann"}, "user_table_list": [
        {"table_name": "user_chara", "rows": [{"id": 1, "chara_id": 6}, {"id": 2, "chara_id": "10", "unknown": 1}]},
        {"table_name": "user_deck_set", "rows": [{"deck_slot_idx": 1, "user_chara_id": 1}, {"user_chara_id": 2}]},
        {"table_name": "user_chara", "rows": []}]}})"));

    EXPECT_EQ(other.GetUserSummaryData()->m_player_name, "Ann");
    const auto team = other.GetUserCharaDataListByDeckIndex(0);
    ASSERT_EQ(team.Length(), 2);
    EXPECT_EQ(team[0]->chara_id, 10);
}

TEST(CharaCache, KeepsHeldRowsAndTheSixtyReleasedLast) {
    std::vector<CharaRecord> records;
    std::vector<int> ids;
    for (int id = 1; id <= 62; ++id) {
        records.push_back({.id = id});
        ids.push_back(id);
    }
    PutRows(records);

    const auto held = AppMasterCharaDataHelper::Get(1);
    const auto rows = AppMasterCharaDataHelper::Get(ids);
    // Row 1 was fetched twice, so it is still held after this. The other 61 are released in the
    // order of their ids, one more than the cache keeps, so row 2 is dropped and emptied while 3
    // to 62 stay.
    EXPECT_TRUE(AppMasterCharaDataHelper::Delete(ids));
    // Row 3 is still cached but no longer held, so there is nothing left to release.
    EXPECT_FALSE(AppMasterCharaDataHelper::Delete(3));

    EXPECT_EQ(held->id, 1);
    EXPECT_EQ(rows[1]->id, 0);
    EXPECT_EQ(AppMasterCharaDataHelper::Get(3), rows[2]);
    // An id without a row gives its own number as the name.
    EXPECT_EQ(AppMasterCharaDataHelper::GetCharaName(99), "99");
}

TEST(MasterContent, EveryReferenceLeadsToARow) {
    InstallMasterTables();
    for (const auto& chara : QueryAll<AppMasterCharaData>()) {
        SCOPED_TRACE(chara->name);
        // Every level that a player's fighter reaches, and on to the level at which the hardest computer fights.
        EXPECT_EQ(QueryCharaParamMasterData(chara->id).Length(), std::max(chara->avail_level_max, HARDEST_CPU_LEVEL));
        // A cost is looked up by the level that the step starts from, so the last one lies one
        // below the cap.
        EXPECT_GT(GetGrowthCost(*chara, chara->avail_level_max - 1), 0);
        EXPECT_TRUE(QueryData<AppMasterWorksData>(chara->works_id));
        // A partner id of 0 means that there is no partner.
        EXPECT_TRUE(chara->partner_chara_id == 0 || QueryData<AppMasterCharaData>(chara->partner_chara_id));
    }
    for (const auto& card : QueryAll<AppMasterSupportCardData>()) {
        SCOPED_TRACE(card->name);
        const auto skill = QueryData<AppMasterSkillData>(card->skill_id);
        // The skill's parameter holds the id of another row, so it is cast to an integer for the
        // lookup.
        EXPECT_TRUE(skill && QueryData<AppMasterCondEffData>(static_cast<int>(skill->eff_param_val)));
        EXPECT_TRUE(QueryData<AppMasterGrowthCurveData>(card->growth_curve_id));
        EXPECT_EQ(card->GetLevelMaxByLb(card->lb_num_max), card->level_max);
        EXPECT_GT(GetGrowthCost(*card, card->level_max - 1), 0);
    }
    for (const auto& step : QueryAll<AppMasterGrowthCostData>())
        EXPECT_TRUE(step->next_item_kind1 == 0 || step->GetItemList()[0]->GetItemMaster()) << step->id;

    // The tutorial's teams
    EXPECT_EQ(QueryDataList<AppMasterCharaData>("chara", {2, 6, 10, 28, 31, 52, 58}).Length(), 7);
    EXPECT_EQ(QueryDataList<AppMasterSupportCardData>("support_card", {60006, 100005, 270006, 300005, 480006, 530005})
                  .Length(),
              6);
}

} // namespace
