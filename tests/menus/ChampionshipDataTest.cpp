/*
 * Checks the championship's rules on rows alone, without any screen: a section's state, its daily
 * entries, what a first clear opens, and whether the player can pay the fee. The tests fill the
 * tables, unload what the user-data helper may hold, and then ask the utility or the helper. The
 * order matters, because rows already loaded would otherwise answer for the new ones. The last
 * test also sends row changes as a reply does, to compare loaded and stored rows.
 */
#include "app/menu/AppMenuStatusInfo.h"
#include "menus/championship/AppMenuChampionshipDataUtility.h"
#include "menus/championship/AppMenuChampionshipHelper.h"
#include "net/http/UserTables.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/TestTables.h"

using namespace AppDbTable;
using Utility = AppMenuChampionshipDataUtility;

namespace {

constexpr int PASS_KIND = static_cast<int>(AppDataConst::eItemKind::BattleTicket);
constexpr int PASS = 2001;

// One number serves as the row's id and as its section, so each section has at most one row in
// these tests.
UserChampionshipRecord Played(int section, int clears, int daily = 0) {
    return {.id = section,
            .championship_id = section,
            .executed_times = 1,
            .clear_times = clears,
            .daily_executed_times = daily};
}

TEST(ChampionshipData, ASectionShowsItsStateAndTheEntriesLeftToday) {
    // A section never entered has no row at all, which the utility is told by a null pointer and
    // not by an empty row.
    const auto state = [](std::optional<UserChampionshipRecord> record) {
        AppUserChampionshipData row;
        if (record) static_cast<UserChampionshipRecord&>(row) = *record;
        return Utility::GetAchievementState(record ? &row : nullptr);
    };
    using enum Utility::eAchievementState;
    EXPECT_EQ(state(std::nullopt), New);
    EXPECT_EQ(state(Played(1, 0)), NotClear);
    EXPECT_EQ(state(Played(1, 2)), Clear);
    UserChampionshipRecord complete = Played(1, 1);
    // One clear alone gives Clear; Complete takes all three goals as well.
    complete.achcond_status1 = complete.achcond_status2 = complete.achcond_status3 = 1;
    EXPECT_EQ(state(complete), Complete);

    AppMasterChampionshipData limited;
    limited.avail_cnt_per_day = 3;
    AppUserChampionshipData three_today;
    static_cast<UserChampionshipRecord&>(three_today) = Played(1, 1, 3);
    // The entries left are the limit minus today's: 3 − 3 = 0, and without a row 3 − 0 = 3. A
    // limit of 0 means there is none, and then the count stays 0 and says nothing about being
    // allowed in.
    EXPECT_EQ(Utility::CreateUserChampionshipData(limited, &three_today).rest_exec_num, 0);
    EXPECT_EQ(Utility::CreateUserChampionshipData(limited, nullptr).rest_exec_num, 3);
    EXPECT_EQ(Utility::CreateUserChampionshipData(AppMasterChampionshipData(), &three_today).rest_exec_num, 0)
        << "no daily limit";
}

TEST(ChampionshipData, AFirstClearOpensTheFirstSectionWhoseConditionsAllHold) {
    InstallMasterTables();
    PutRows(std::vector<ChampionshipRecord>{
        {.id = 1, .championship_ch_id = 1},
        {.id = 2, .championship_ch_id = 1, .open_cond_championship_id1 = 1, .open_cond_championship_id2 = 9},
        {.id = 3, .championship_ch_id = 2, .open_cond_championship_id2 = 1},
        {.id = 4, .championship_ch_id = 2, .open_cond_championship_id1 = 1},
    });
    // Section 1 is cleared; section 9 has a row but no clear, so it must not satisfy a condition.
    PutRows(std::vector<UserChampionshipRecord>{Played(1, 1), Played(9, 0)});
    AppUserDataHelper::UnloadUserChampionshipDataList();

    Utility& utility = Utility::GetInstance();
    utility.Create();
    // Tells the utility that the section had not been cleared before this battle; only then is a
    // next section looked for.
    AppMenuStatusInfo::Instance().m_championship_info.clear_state = false;
    // Section 2 needs 1 and 9 and fails on 9. Section 3 names only its second condition, which
    // holds, and it comes before 4, which is open too. It belongs to chapter 2, hence the change
    // of chapter.
    EXPECT_EQ(utility.GetNextSectionID(1), 3) << "section 9 was played, never cleared";
    EXPECT_TRUE(utility.IsChangeChapter(1, 3));

    AppMenuStatusInfo::Instance().m_championship_info.clear_state = true;
    EXPECT_EQ(utility.GetNextSectionID(1), -1) << "cleared before";
    EXPECT_FALSE(utility.IsChangeChapter(1, 3));
}

/// A change of the pass's row as a reply sends it; the first one a battle pays comes as a new, empty row that is then
/// filled.
Json PassRowChange(std::string_view operation, int num) {
    // The row's id is fixed, so an update finds the row that an earlier insert made.
    return Json::MakeArray({operation, "user_item",
                            Json::MakeObject({{"id", 114},
                                              {"user_id", 1},
                                              {"item_id", PASS},
                                              {"num", num},
                                              {"delete_flg", 0},
                                              {"insert_date", "2027-03-06 10:01:26"},
                                              {"update_date", "2027-03-06 10:01:26"}})});
}

TEST(ChampionshipData, ASectionsFeeCountsThePassThatABattlePaidAtOnceAndAfterARestart) {
    InstallMasterTables();
    PutRows(std::vector<ChampionshipRecord>{
        {.id = 1, .fee_item_kind = PASS_KIND, .fee_item_id = PASS, .fee_item_amount = 1}});
    PutRows(std::vector<UserRecord>{{.id = 1}});
    PutRows(std::vector<UserItemRecord>{});
    // Nothing has read the player's items: the championship's start loads decks, cards and runs only.
    AppUserDataHelper::UnloadAll(false);
    Utility::GetInstance().Create();
    // An empty text means that entry is allowed. It asks anew on each call, so the same lambda
    // shows the state before and after a change.
    const auto refusal = [] { return AppMenuChampionshipHelper::GetEntryRefusal(1, DateTime()); };
    const std::string none_held = "Entering this section takes Arena Pass ×1.\nYou have 0.";
    EXPECT_EQ(refusal(), none_held);

    // Unloaded again, because the check above has read the items: the reply must also arrive
    // correctly when no item rows are in memory.
    AppUserDataHelper::UnloadAll(false);
    ASSERT_TRUE(UserTables::ApplyRowChanges(Json::MakeArray({PassRowChange("insert", 0), PassRowChange("update", 1)}),
                                            UserTables::TutorialProgress::Keep));
    EXPECT_EQ(refusal(), "") << "just paid";
    // Forces the next count to come from the stored rows, which shows that the change was saved
    // and not just applied in memory.
    AppUserDataHelper::UnloadAll(false);
    EXPECT_EQ(refusal(), "") << "after a restart";

    // The run takes it, and the rows loaded by the count follow.
    ASSERT_TRUE(
        UserTables::ApplyRowChanges(Json::MakeArray({PassRowChange("update", 0)}), UserTables::TutorialProgress::Keep));
    // Nothing was unloaded since the last count, so the rows in memory must have taken the update
    // from 1 to 0.
    EXPECT_EQ(refusal(), none_held);
}

} // namespace
