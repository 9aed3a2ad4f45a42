// What lights the badges of home and the side menu: the mission counts, and the events of a period.

#include "app/AppMenuHelper.h"
#include "engine/Clock.h"
#include "menus/championship/AppMenuChampionshipEventManager.h"
#include "menus/gacha/AppMenuGachaEventManager.h"
#include "menus/gacha/AppMenuShopEventManager.h"
#include "menus/home/loginbonus/AppMenuLoginBonusWindow.h"
#include "menus/home/mission/AppMenuMissionManager.h"
#include "menus/home/mission/AppMissionManager.h"
#include "net/http/requests/GachaRequests.h"
#include "net/http/requests/LoginBonusRequests.h"
#include "net/realtime/AppNetContainer.h"
#include "storage/AppConfigDataContainer.h"
#include "storage/rows/ChampionshipRows.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/ShopRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataContainer.h"
#include "support/TestTables.h"

using namespace AppDbTable;
using AppDataConst::eMissionState;
using AppDataConst::eMissionType;

namespace {

// Dates are written relative to the server's clock, as the tables hold them, so the periods below
// mean the same on whatever day the tests run.
std::string At(TimeSpan from_now) {
    return (AppMenuHelper::GetServerNow() + from_now).ToString();
}

std::string Ago(TimeSpan span) {
    return (AppMenuHelper::GetServerNow() - span).ToString();
}

// A mission_id of 0 stands for the same number as id. The two differ where a test has to join the
// user's mission to a particular master or entry row.
UserMissionRecord Mission(int64_t id, eMissionType type, eMissionState state, int mission_id = 0) {
    return {.id = id,
            .mission_id = mission_id ? mission_id : int(id),
            .mission_type = ToInt(type),
            .mission_state = ToInt(state)};
}

// The same four fields as a mission row, in the form in which a reply reports a change.
Json Change(int64_t id, eMissionType type, eMissionState state) {
    return Json::MakeObject(
        {{"id", id}, {"mission_id", id}, {"mission_type", ToInt(type)}, {"mission_state", ToInt(state)}});
}

// The remembered ids as the config stores them, one string with commas between, which is why the
// tests compare text.
std::string Unconfirmed() {
    return AppConfigDataContainer::GetInstance().GetConfig<std::string>(
        AppConfigDataContainer::eConfigKey::Ogcmn_unconfirmed_mission_ids);
}

class HomeCounts : public testing::Test {
protected:
    HomeCounts() {
        InstallMasterTables();
        // As a reply from the server sets it.
        AppNetContainer::GetInstance().SetSnapshotServerTime(Clock::GetUtcNow().Ticks());
        // The client's time is taken right after the server's, as its partner, and both are in
        // place before At or Ago asks for the server's now.
        AppNetContainer::GetInstance().SetSnapshotClientTime();
    }

    void PutMissions(const std::vector<UserMissionRecord>& missions) {
        PutRows(missions);
        // The container may still hold a list loaded before the write. Dropping it makes the next
        // read take the new rows.
        AppUserDataContainer::GetInstance().UnloadUserMissionDataList();
    }

    AppMissionManager& tracker = AppMissionManager::GetInstance();
};

TEST_F(HomeCounts, ANewlyClearedMissionIsRememberedAndCountedOnce) {
    using enum eMissionState;
    // The states that the changes below are measured against: 5 can still become cleared, while 6
    // already is and so can't be new.
    PutMissions({Mission(5, eMissionType::Main, NotCleared), Mission(6, eMissionType::Character, Cleared)});

    tracker.UserMissionDataProcessing(Change(5, eMissionType::Main, Cleared));
    tracker.UserMissionDataProcessing(Change(5, eMissionType::Main, Cleared));      // The same reply again.
    tracker.UserMissionDataProcessing(Change(6, eMissionType::Character, Cleared)); // Its progress changed.
    tracker.UserMissionDataProcessing(Change(6, eMissionType::Character, ReceivesAlready));
    tracker.UserMissionDataProcessing(Change(9, eMissionType::Daily, Cleared)); // First seen already cleared.
    // Mission 10 is first seen with its reward already taken, so there is nothing left to tell and
    // its id isn't remembered.
    tracker.UserMissionDataProcessing(Change(10, eMissionType::Weekly, ReceivesAlready));

    EXPECT_EQ(Unconfirmed(), "5,9");
    // Two ids are remembered but the count is 1, so the count can't be taken from the length of
    // that list.
    EXPECT_EQ(tracker.GetUpdateMissionCount(), 1);
    // Mission 6 was cleared before the first change came, so neither its progress nor its
    // collection counts.
    EXPECT_EQ(tracker.GetUpdateMissionCharaCount(), 0);
    // Resets the count for the pop-up and leaves the stored ids alone; the two have separate
    // lives.
    tracker.PopUpCountReset();
    EXPECT_EQ(tracker.GetUpdateMissionCount(), 0);
    EXPECT_EQ(Unconfirmed(), "5,9") << "only a mission list forgets them";
}

TEST_F(HomeCounts, ACharacterEntryMissionIsNewForThreeDaysOrUntilItsRewardIsTaken) {
    using enum eMissionState;
    // Entries 1 to 3 have no mission of the user's and are judged by their dates; 4 and 5 have
    // one, and its state decides.
    std::vector<MissionCharaEntryRecord> entries;
    const auto add = [&](int id, int date_type, std::string started) {
        entries.push_back({.id = id, .start_end_date_type = date_type, .start_date = started});
    };
    // Three days are 72 hours, so 71 and 73 test either side of the limit.
    add(1, 1, Ago(TimeSpan::FromHours(71))); // New for another hour.
    add(2, 3, Ago(TimeSpan::FromHours(73))); // No more.
    // The start date is filled in and recent, but date type 2 keeps it from being used.
    add(3, 2, Ago(TimeSpan::FromHours(1)));  // Without a start it never is.
    add(4, 0, Ago(TimeSpan::FromDays(90)));  // Cleared: new until collected.
    // By its date alone this one would be new, so leaving it out shows that collecting the reward
    // outweighs the three days.
    add(5, 1, Ago(TimeSpan::FromHours(1)));  // Collected.
    PutRows(entries);
    // The last argument is the entry's id: mission 40 belongs to entry 4, mission 50 to entry 5.
    PutMissions(
        {Mission(40, eMissionType::CharaEntry, Cleared, 4), Mission(50, eMissionType::CharaEntry, ReceivesAlready, 5)});

    // Entry 1 by its date and entry 4 by its uncollected reward.
    EXPECT_EQ(tracker.GetNewMissionCharaEntryCount(true), 2);

    const Json collected =
        Json::MakeObject({{"id", 40}, {"mission_id", 4}, {"mission_type", 12}, {"mission_state", 3}});
    // Takes entry 4 out of the count, which leaves entry 1, still within its 72 hours.
    tracker.CheckUpdateNewMissionCharaEntryCount(collected);
    EXPECT_EQ(tracker.GetNewMissionCharaEntryCount(false), 1);
}

TEST_F(HomeCounts, CollectableMissionsCountByKindWhileTheirRewardLasts) {
    using enum eMissionState;
    // The two rewards with an end lie a minute either side of now, so the one difference between
    // 41 and 42 is whether the reward still lasts.
    std::vector<MissionRecord> masters = {
        {.id = 31, .mission_type = 3},
        {.id = 41,
         .mission_type = 4,
         .reward_expiration_type = 1,
         .reward_expiration_val = Ago(TimeSpan::FromMinutes(1))},
        {.id = 42,
         .mission_type = 4,
         .reward_expiration_type = 1,
         .reward_expiration_val = At(TimeSpan::FromMinutes(1))},
    };
    PutRows(masters);
    PutMissions({Mission(1, eMissionType::Main, Cleared), Mission(2, eMissionType::Main, Cleared),
                 Mission(3, eMissionType::Character, Cleared), Mission(4, eMissionType::Weekly, ReceivesAlready, 31),
                 Mission(5, eMissionType::Limited, Cleared, 41), Mission(6, eMissionType::Limited, Cleared, 42),
                 Mission(7, eMissionType::Daily, Cleared), Mission(8, eMissionType::CharaEntry, Cleared)});

    AppMenuMissionManager& counter = AppMenuMissionManager::GetInstance();
    // Asserted, since the numbers below mean nothing if the missions weren't read.
    ASSERT_TRUE(counter.ReInitialize());
    // The numbers add up to 4 although seven missions are Cleared. Both Main ones make the 2; of
    // the Limited pair, 6 counts and 5 doesn't, as its reward ran out a minute ago. The Weekly one
    // is already collected.
    EXPECT_EQ(counter.GetMissionNum(), (AppMenuMissionManager::stMissionNumInfo{2, 0, 1, 1}));
}

TEST_F(HomeCounts, WithoutWeeklyOrLimitedMissionsTheCountStillFollowsTheOthers) {
    // One Main mission and no other kind, so the lists of weekly and limited missions are empty
    // when the count is made.
    PutMissions({Mission(1, eMissionType::Main, eMissionState::Cleared)});
    AppMenuMissionManager& counter = AppMenuMissionManager::GetInstance();

    int updates = 0;
    // The callback is bound to this owner, held in a local so that it is still alive when
    // OnUpdateMission calls back.
    const auto owner = Make<Shared>();
    counter.SetCallback({Bind(owner, [&] { ++updates; })});
    counter.OnUpdateMission();
    EXPECT_EQ(updates, 1) << "the badges are set anew";
    EXPECT_EQ(counter.GetMissionNum().main, 1);
}

TEST_F(HomeCounts, ANewGachaCountsStrictlyWithinItsThreeDaysWhileDrawsAreLeft) {
    // Each row but 1 and 5 fails on one point: 2 began 73 hours ago, 3 allows no draws, 4 has its
    // two draws used up, and the start of 6 isn't a date. Row 5 began nine days ago and counts by
    // its sale period, which the three days don't limit.
    std::vector<GachaRecord> gachas = {
        {.id = 1, .exectimes_each_user = 3, .start_end_date_type = 1, .start_date = Ago(TimeSpan::FromDays(1))},
        {.id = 2, .exectimes_each_user = 3, .start_end_date_type = 3, .start_date = Ago(TimeSpan::FromHours(73))},
        {.id = 3, .exectimes_each_user = 0, .start_end_date_type = 1, .start_date = Ago(TimeSpan::FromDays(1))},
        {.id = 4, .exectimes_each_user = 2, .start_end_date_type = 1, .start_date = Ago(TimeSpan::FromDays(1))},
        {.id = 5,
         .exectimes_each_user = 1,
         .limsale_type = 1,
         .limsale_start_date = Ago(TimeSpan::FromDays(9)),
         .limsale_end_date = At(TimeSpan::FromDays(1))},
        {.id = 6, .exectimes_each_user = 1, .start_end_date_type = 1, .start_date = "soon"},
    };
    PutRows(gachas);
    const auto reply = Rows<AppGachaListData>(3);
    // Two of three draws are used, so one is left.
    reply[0] = Make<AppGachaListData>(AppGachaListData{.m_gacha_id = 1, .m_user_executed_times = 2});
    reply[1] = Make<AppGachaListData>(AppGachaListData{.m_gacha_id = 4, .m_user_executed_times = 2});
    reply[2] = Make<AppGachaListData>(AppGachaListData{.m_gacha_id = 5, .m_user_executed_times = 0});

    AppMenuGachaEventManager& events = AppMenuGachaEventManager::GetInstance();
    // The draws already made are handed over before Initialize, which needs them to tell which
    // gachas have any left.
    events.SetGachaUserInfo(reply);
    events.Initialize();
    EXPECT_EQ(events.GetEventNum(), 2) << "the first gacha and the sale";

    // The third draw of three: gacha 1 drops out at once, without another Initialize, and the sale
    // remains.
    events.AddUserExecutedTimes(1, 1);
    EXPECT_EQ(events.GetEventNum(), 1);
}

TEST_F(HomeCounts, PeriodEventsCountOnlyWithAnEndAndWhileTheyRun) {
    // Row 1 is the one that counts: 2 has no end, 3 has an end but a limsale_type of 0, and 4
    // doesn't start until tomorrow.
    PutRows(std::vector<SaleItemRecord>{
        {.id = 1,
         .start_end_date_type = 3,
         .start_date = Ago(TimeSpan::FromDays(1)),
         .end_date = At(TimeSpan::FromDays(1)),
         .limsale_type = 1},
        {.id = 2, .start_end_date_type = 1, .start_date = Ago(TimeSpan::FromDays(1)), .limsale_type = 1},
        {.id = 3, .start_end_date_type = 2, .end_date = At(TimeSpan::FromDays(1)), .limsale_type = 0},
        {.id = 4,
         .start_end_date_type = 3,
         .start_date = At(TimeSpan::FromDays(1)),
         .end_date = At(TimeSpan::FromDays(2)),
         .limsale_type = 1},
    });
    AppMenuShopEventManager& sales = AppMenuShopEventManager::GetInstance();
    sales.Initialize();
    EXPECT_EQ(sales.GetEventNum(), 1);

    // Row 1 counts by its end and row 2 by its type 4, with no dates written; row 3 has a start
    // but no end and is left out.
    PutRows(std::vector<ChampionshipTypeRecord>{
        {.id = 1, .start_end_date_type = 2, .end_date = At(TimeSpan::FromDays(1))},
        {.id = 2, .start_end_date_type = 4},
        {.id = 3, .start_end_date_type = 1, .start_date = Ago(TimeSpan::FromDays(1))},
    });
    AppMenuChampionshipEventManager& championships = AppMenuChampionshipEventManager::GetInstance();
    championships.Initialize();
    // Initialize adds to what is there and doesn't clear it first, so the two rows that count
    // become four. A caller that wants a fresh count has to call Release in between.
    championships.Initialize();
    EXPECT_EQ(championships.GetEventNum(), 4) << "filled twice without a release";
    championships.Release();
    EXPECT_EQ(championships.GetEventNum(), 0);
}

TEST(LoginBonus, CampaignsShowByKindBeginnerComebackNormalLimitedAndNoOther) {
    // This test stands outside the fixture, so it installs the tables itself; it sets no server
    // time, and its rows carry no dates.
    InstallMasterTables();
    PutRows(std::vector<LogboRecord>{{.id = 1, .logbo_type = 301},
                                     {.id = 2, .logbo_type = 101},
                                     {.id = 3, .logbo_type = 201},
                                     {.id = 4, .logbo_type = 999},
                                     {.id = 5, .logbo_type = 101}});
    const auto campaigns = AppMenuLoginBonusWindow::Campaigns(6);
    for (int index = 0; index < campaigns.Length(); ++index) {
        campaigns[index] = Make<AppUserLogboSummaryData>();
        // The id joins a campaign to its row above, so the campaigns arrive in the order 1 to 6
        // and any other order below comes from the sorting.
        campaigns[index]->m_logbo_id = index + 1; // The sixth has no row.
    }

    std::vector<int> shown;
    for (const auto& campaign : AppMenuLoginBonusWindow::SetLoginBonusList(campaigns))
        shown.push_back(campaign->m_logbo_id);
    // Type 201 comes first, then 101, then 301. Campaigns 2 and 5 share a type and keep the order
    // they arrived in; 4 has a type outside the known kinds and 6 has no row, so both are dropped.
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 5, 1}));
}

} // namespace
