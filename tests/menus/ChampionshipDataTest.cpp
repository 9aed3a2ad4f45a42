#include "app/menu/AppMenuStatusInfo.h"
#include "menus/championship/AppMenuChampionshipDataUtility.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/TestTables.h"

using namespace AppDbTable;
using Utility = AppMenuChampionshipDataUtility;

namespace {

UserChampionshipRecord Played(int section, int clears, int daily = 0) {
    return {.id = section,
            .championship_id = section,
            .executed_times = 1,
            .clear_times = clears,
            .daily_executed_times = daily};
}

TEST(ChampionshipData, ASectionShowsItsStateAndTheEntriesLeftToday) {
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
    complete.achcond_status1 = complete.achcond_status2 = complete.achcond_status3 = 1;
    EXPECT_EQ(state(complete), Complete);

    AppMasterChampionshipData limited;
    limited.avail_cnt_per_day = 3;
    AppUserChampionshipData three_today;
    static_cast<UserChampionshipRecord&>(three_today) = Played(1, 1, 3);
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
    PutRows(std::vector<UserChampionshipRecord>{Played(1, 1), Played(9, 0)});
    AppUserDataHelper::UnloadUserChampionshipDataList();

    Utility& utility = Utility::GetInstance();
    utility.Create();
    AppMenuStatusInfo::Instance().m_championship_info.clear_state = false;
    EXPECT_EQ(utility.GetNextSectionID(1), 3) << "section 9 was played, never cleared";
    EXPECT_TRUE(utility.IsChangeChapter(1, 3));

    AppMenuStatusInfo::Instance().m_championship_info.clear_state = true;
    EXPECT_EQ(utility.GetNextSectionID(1), -1) << "cleared before";
    EXPECT_FALSE(utility.IsChangeChapter(1, 3));
}

} // namespace
