// The rank stadium's menus, played against the real server: the mode select, the home and the ways between them.

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/helper/MenuTexts.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppMenuRooms.h"
#include "app/room/AppRoomManager.h"
#include "base/Format.h"
#include "drive/Driver.h"
#include "engine/input/SdlEvents.h"
#include "engine/ui/text/Text.h"
#include "framework/vqSendMessage.h"
#include "menus/rankstadium/AppMenuRankStadiumControl.h"
#include "menus/rankstadium/AppMenuRankStadiumHome.h"
#include "menus/rankstadium/AppMenuRankStadiumMatching.h"
#include "menus/rankstadium/AppMenuRankStadiumModeSelect.h"
#include "menus/rankstadium/AppMenuRankStadiumRanking.h"
#include "menus/rankstadium/AppMenuRankStadiumReward.h"
#include "net/RealtimeProcesses.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "schema/AppConstDef.h"
#include "schema/AppDataUtil.h"
#include "server/Store.h"
#include "server/realtime/RealtimeServer.h"
#include "storage/AppLocalize.h"
#include "storage/AppNetDataContainer.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "ui/dialog/AppMemoryLimitOverWindow.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/text/AppTextComponent.h"

namespace {

using ModeSelect = AppMenuRankStadiumModeSelect;
using Reward = AppMenuRankStadiumReward;
using Ranking = AppMenuRankStadiumRanking;
using Home = AppMenuRankStadiumHome;
using Matching = AppMenuRankStadiumMatching;
using eRoomId = AppRoomManager::eRoomId;

class RankStadiumTest : public GameTest {
protected:
    explicit RankStadiumTest(RealtimeServer::Options rooms_options = {}) : rooms(std::move(rooms_options)) {
        server.ServeRooms(rooms);
        StartGame();
    }

    static Ref<ModeSelect> GetModeSelect() {
        const auto object = Driver::Find("RankStudiumBaseMenu");
        return object ? object->GetComponent<ModeSelect>() : nullptr;
    }

    /// From home, as the side bar or the home's button leads there.
    void EnterModeSelect() {
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::RankStadium);
        driver.WaitUntil(
            [] {
                const auto menu = GetModeSelect();
                return menu && menu->GetStatus() == ModeSelect::eStatusID::Active && !AppFadeControl::IsNowFade();
            },
            "the mode select");
        driver.Frames(10);
    }

    static Ref<AppRankStadiumModeSelTableViewLayoutItem> GetModeSelectRow(int index) {
        for (const auto& row :
             GetModeSelect()->GetSceneObject()->GetComponentsInChildren<AppRankStadiumModeSelTableViewLayoutItem>()) {
            if (row->GetIndex() == index) return row;
        }
        return nullptr;
    }

    static Ref<Home> GetHome() {
        const auto object = Driver::Find("RankStadiumHome");
        return object ? object->GetComponent<Home>() : nullptr;
    }

    /// The caption that names a figure of a panel, beside its value.
    static std::string CaptionOf(const Ref<SceneObject>& value) {
        return value->GetParent()->FindChild("Caption")->GetComponent<Text>()->GetText();
    }

    static Ref<Ranking> GetRanking() {
        const auto object = Driver::Find("RankStadiumRanking");
        return object ? object->GetComponent<Ranking>() : nullptr;
    }

    static Ref<Reward> GetReward() {
        const auto object = Driver::Find("RankStadiumReward");
        return object ? object->GetComponent<Reward>() : nullptr;
    }

    /// The regular rank stadium opens all day, so that no test depends on the hour it runs at.
    static std::map<std::string, std::string> OpenAllDay(std::map<std::string, std::string> constants) {
        constants[AppConstDef::RANK_START_END_TIMES] = "0:00;24:00";
        return constants;
    }

    RealtimeServer rooms;
    LocalServer server{GetInstallFolder() / "content", OpenAllDay(rooms.GetServerListConstants())};
};

TEST_F(RankStadiumTest, TheModeSelectListsTheHeldRankStadiumsWithTheirTimeAndBackLeadsHome) {
    FirstStartToHome();
    EnterModeSelect();
    EXPECT_EQ(GetModeSelect()->GetRowCount(), 2);
    driver.WaitText("Ends in");
    Screenshot("rank-stadium-mode-select");

    driver.Key(Button::Escape);
    driver.WaitRoom("Home");
}

TEST_F(RankStadiumTest, TheRegularHomeShowsTheLeagueTheStandingTheDailyRewardAndTheTeam) {
    FirstStartToHome();
    EnterModeSelect();
    driver.Tap("RankStudiumBaseMenuItem(Clone)/Face");
    driver.WaitText("Bronze I League");
    driver.WaitText("1 more to play");
    driver.WaitText("League rewards");
    driver.Frames(30);
    // The team's figures, written as the rating beside them is.
    const int deck = AppUserDataHelper::GetUserData()->cur_deck_idx;
    int attack = 0;
    for (const auto& slot : AppUserDataHelper::GetUserDeckSetDataList(deck)) attack += slot->btl_attack;
    ASSERT_GE(attack, 1000);
    const auto shown_attack = Driver::Find("Team/Attack/Value");
    ASSERT_TRUE(shown_attack);
    EXPECT_EQ(shown_attack->GetComponent<vqGui::AppTextComponent>()->GetText(), AppMenuHelper::FormatFigure(attack));
    EXPECT_EQ(AppMenuHelper::FormatFigure(attack).find(','), 1u);
    Screenshot("rank-stadium-home");

    // Back on the mode select, its rows come again without a new list.
    server.TakeCalls();
    driver.Key(Button::Escape);
    driver.WaitUntil([] { return GetModeSelect() && GetModeSelect()->GetStatus() == ModeSelect::eStatusID::Active; },
                     "the mode select");
    EXPECT_TRUE(server.TakeCallNames().empty());
}

TEST_F(RankStadiumTest, TheRewardsListTheLeaguesOrAnEventsThresholdsAndPlaces) {
    FirstStartToHome();
    EnterModeSelect();
    driver.Tap("RankStudiumBaseMenuItem(Clone)/Face");
    driver.WaitText("Bronze I League");
    driver.Tap("Buttons/Rewards");
    driver.WaitText("Bronze I League rewards");
    const auto reward = GetReward();
    ASSERT_TRUE(reward);
    const auto* leagues = reward->GetRows(Reward::eViewMode::League);
    ASSERT_NE(leagues, nullptr);
    ASSERT_EQ(leagues->size(), 7u);
    EXPECT_FALSE(reward->GetSceneObject()->FindChild("Tabs")->IsActiveInHierarchy());
    // The player's own league is marked, and no other.
    EXPECT_EQ(std::ranges::count_if(*leagues, &Reward::stPanelInfo::is_self), 1);
    EXPECT_EQ(std::ranges::find_if(*leagues, &Reward::stPanelInfo::is_self)->title, "Bronze I League rewards");
    driver.Frames(20);
    Screenshot("rank-stadium-rewards-leagues");

    driver.Key(Button::Escape);
    driver.WaitText("Bronze I League");
    driver.Key(Button::Escape);
    driver.WaitUntil([] { return GetModeSelect() && GetModeSelect()->GetStatus() == ModeSelect::eStatusID::Active; },
                     "the mode select");

    // The limited event opens on its point rewards, highest first, and has its places behind the other tab.
    driver.Tap(Driver::GetCenter(GetModeSelectRow(1)->GetSceneObject()->FindChild("Face")));
    driver.WaitText("Ember Cup");
    driver.WaitText("points to the next reward");
    driver.Frames(20);
    Screenshot("rank-stadium-home-ember-cup");
    // No threshold reached: the list opens at its lowest, whose row shows its own rewards after the others'.
    driver.Tap("Buttons/Rewards");
    driver.WaitText("100 points");
    driver.WaitText("300 points");
    const auto* points = GetReward()->GetRows(Reward::eViewMode::Point);
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->size(), 4u);
    EXPECT_EQ(points->front().title, "1000 points");
    EXPECT_FALSE(points->back().is_get);
    driver.Frames(20);
    Screenshot("rank-stadium-rewards-points");

    driver.Tap("Tabs/Rank");
    driver.WaitUntil([] { return GetReward()->GetViewMode() == Reward::eViewMode::Rank; }, "the places");
    const auto* places = GetReward()->GetRows(Reward::eViewMode::Rank);
    ASSERT_NE(places, nullptr);
    ASSERT_EQ(places->size(), 5u);
    EXPECT_EQ(std::pair(places->at(3).from_num, places->at(3).to_num), std::pair(4, 10));
    EXPECT_EQ(std::pair(places->at(0).from_num, places->at(0).to_num), std::pair(1, 0));
    driver.Frames(20);
    Screenshot("rank-stadium-rewards-places");
}

TEST_F(RankStadiumTest, TheRankingShowsThePlayersOfTheLeagueWithTheOwnRowLitAndItsThreeViews) {
    FirstStartToHome();
    const int64_t own_id = AppNetDataContainer::GetInstance().GetUserId();
    // Three other players and the player have fought in this week's Bronze I league.
    server.EditStore([&](Store& store, DateTime utc) {
        const DateTime now = utc + AppDataConst::SERVER_TIME_ZONE;
        const std::string week = AppDataUtil::GetNowOriginDateTime("2026-01-05 00:00:00", 7, now.ToString()).ToString();
        const auto stand = [&](int64_t user_id, int rating) {
            store.AddRow(user_id, "rank_standing",
                         Json::MakeObject({{"rankstadium_type_id", 10000},
                                           {"cycle", week},
                                           {"rankstadium_id", 7},
                                           {"league_type_id", 71},
                                           {"score", rating}}));
        };
        for (const auto& [name, rating] :
             {std::pair{"Brisk Otter", 1080}, std::pair{"Quiet Lantern", 1010}, std::pair{"Copper Finch", 960}}) {
            const int64_t other = store.CreateAccount().user_id;
            store.AddRow(other, "user_data", Json::MakeObject({{"player_name", name}, {"player_level", 4}}));
            stand(other, rating);
        }
        stand(own_id, 1030);
    });
    EnterModeSelect();
    driver.Tap("RankStudiumBaseMenuItem(Clone)/Face");
    driver.WaitText("Bronze I League");
    driver.Tap("Buttons/Ranking");
    driver.WaitText("Quiet Lantern");
    const auto ranking = GetRanking();
    ASSERT_TRUE(ranking);
    EXPECT_EQ(ranking->GetViewMode(), Ranking::eViewMode::My);
    std::vector<std::pair<std::string, bool>> rows;
    for (const auto& row : ranking->GetRows()) rows.emplace_back(row.player_name, row.is_myself);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].second, true);
    EXPECT_EQ(rows[0].first, "Brisk Otter");
    EXPECT_EQ(ranking->GetRows()[1].border_num, 2) << "half of the four move up at the close";
    EXPECT_FALSE(ranking->GetSceneObject()->FindChild("Empty")->IsActiveInHierarchy());
    const auto own_score = ranking->GetSceneObject()->FindChild("Own/Rate/Value");
    ASSERT_TRUE(own_score);
    EXPECT_EQ(own_score->GetComponent<vqGui::AppTextComponent>()->GetText(), "1,030") << "as its row shows it";
    // A league ranks by rating, and calls it so, as the home and the result do.
    EXPECT_EQ(CaptionOf(own_score), "Rating");
    driver.Frames(20);
    EXPECT_FALSE(driver.ShowsText("pts"));
    EXPECT_FALSE(driver.ShowsText("Score"));
    Screenshot("rank-stadium-ranking");

    // Whom the player follows: nobody yet, so only the player.
    driver.Tap("Tabs/Friends");
    driver.WaitUntil(
        [&] { return ranking->GetStatus() == Ranking::eStatusID::Active && ranking->GetRows().size() == 1; },
        "the followed");
    driver.Tap("Tabs/Top");
    driver.WaitUntil(
        [&] { return ranking->GetStatus() == Ranking::eStatusID::Active && ranking->GetRows().size() == 4; },
        "the top");
    driver.Key(Button::Escape);
    driver.WaitText("Bronze I League");
}

TEST_F(RankStadiumTest, BeforeAnyBattleTheRankingSaysThatNobodyHasAPlaceAndShowsNoneForThePlayer) {
    FirstStartToHome();
    EnterModeSelect();
    driver.Tap("RankStudiumBaseMenuItem(Clone)/Face");
    driver.WaitText("Bronze I League");
    driver.Tap("Buttons/Ranking");
    driver.WaitText("Nobody has a place here yet: the first battle fought gives one.");
    const auto ranking = GetRanking();
    ASSERT_TRUE(ranking);
    EXPECT_TRUE(ranking->GetRows().empty());
    const auto own_place = ranking->GetSceneObject()->FindChild("Own/Rank/Value");
    ASSERT_TRUE(own_place);
    EXPECT_EQ(own_place->GetComponent<vqGui::AppTextComponent>()->GetText(), "–") << "as the home shows it";
    driver.Frames(20);
    Screenshot("rank-stadium-ranking-before-any-battle");
}

TEST_F(RankStadiumTest, ALonePlayerIsToldThatNoOpponentCameAndGoesBackHomeWhereBattleWorksAgain) {
    FirstStartToHome();
    EnterModeSelect();
    driver.Tap("RankStudiumBaseMenuItem(Clone)/Face");
    driver.WaitText("Bronze I League");
    driver.Tap("Buttons/Battle");
    driver.WaitText("Looking for opponents");
    const auto matching = Driver::Find("RankStadiumMatching")->GetComponent<Matching>();
    driver.WaitUntil([&] { return matching->GetStatus() == Matching::eStatusID::Matching; }, "the wait");
    // The first matching of the game's run may be cancelled at once.
    EXPECT_TRUE(matching->IsCancelEnabled());
    driver.Frames(20);
    Screenshot("rank-stadium-matching");

    driver.WaitText("No opponent could be found");
    driver.Tap("Slot0");
    driver.WaitUntil([&] { return GetHome() && GetHome()->GetStatus() == Home::eStatusID::Active; }, "the home");
    EXPECT_FALSE(AppNetContainerStatusManager::Instance().IsActivateNet());

    // The box has gone with its shade, and the home takes the next Battle, whose window, which the message left open,
    // is closed again while the matching connects.
    driver.Tap("Buttons/Battle");
    driver.WaitUntil([&] { return matching->GetStatus() == Matching::eStatusID::Activate; }, "the second connection");
    driver.Frames(20);
    EXPECT_FALSE(Driver::ShowsText("Ranked battle"));
    driver.WaitUntil([&] { return matching->GetStatus() == Matching::eStatusID::Matching; }, "the second wait");
    driver.Tap("RankStadiumMatching(Clone)/Window/Cancel");
    driver.WaitUntil([&] { return GetHome()->GetStatus() == Home::eStatusID::Active; }, "the home again");
}

// A busy machine makes a driven game's frames slower than the wall clock, which the rooms and their other players keep:
// the deadline of the wait still comes when the room's does, not once the frames have counted its seconds.
TEST_F(RankStadiumTest, ALonePlayerWhoseFramesAreSlowerThanTheClockIsToldAtTheRoomsDeadline) {
    using WallClock = std::chrono::steady_clock;
    constexpr auto FRAME = std::chrono::milliseconds(100);
    constexpr double DEADLINE = double(Matching::LIMIT_TICKS) / TimeSpan::TICKS_PER_SECOND;

    FirstStartToHome();
    EnterModeSelect();
    driver.Tap("RankStudiumBaseMenuItem(Clone)/Face");
    driver.WaitText("Bronze I League");
    driver.Tap("Buttons/Battle");
    const auto matching = driver.WaitObject("RankStadiumMatching")->GetComponent<Matching>();
    driver.WaitUntil([&] { return matching->GetStatus() == Matching::eStatusID::Matching; }, "the wait");
    // The room's deadline was set as its rules were sent, which may be a moment before the wait began.
    const AppNetContainer& net = AppNetContainer::GetInstance();
    const int64_t left_ticks = net.GetCurRoom()->GetRoomData().data.limit_time - net.GetPresumedServerTickTime(false);
    const double left = std::min(DEADLINE, double(left_ticks) / TimeSpan::TICKS_PER_SECOND);
    const auto waiting_since = WallClock::now();

    // Three steps of the wall clock to a frame: the deadline's frames alone would take three times the deadline.
    driver.before_each_frame = [FRAME] { std::this_thread::sleep_for(FRAME); };
    const int frames_at_most = static_cast<int>(2 * DEADLINE * std::chrono::seconds(1) / FRAME);
    driver.WaitUntil([] { return Driver::ShowsText("No opponent could be found"); }, "the box of no opponent",
                     frames_at_most);
    const double waited = std::chrono::duration<double>(WallClock::now() - waiting_since).count();
    EXPECT_GT(waited, left - 1) << "nor before the room's deadline";
    EXPECT_LT(waited, left + 5);

    driver.before_each_frame = nullptr;
    driver.Tap("Slot0");
    driver.WaitUntil([&] { return GetHome() && GetHome()->GetStatus() == Home::eStatusID::Active; }, "the home");
}

TEST_F(RankStadiumTest, TheMatchingsWindowOpensOnceItWaitsAndBackThenGivesUpAsItsCancelDoes) {
    FirstStartToHome();
    EnterModeSelect();
    driver.Tap("RankStudiumBaseMenuItem(Clone)/Face");
    driver.WaitText("Bronze I League");
    driver.Tap("Buttons/Battle");
    // The key as a player presses it, whatever the screen: the drive's own key waits for a screen that hears it.
    const auto press_back = [&] {
        for (const bool held : {true, false}) {
            InjectEvent::SetButton(Button::Escape, held);
            driver.Frames(1);
        }
    };
    // The matching gives up only once it waits in a room. Before that, the seconds of its connection, its window is
    // not open: no empty box, and no Cancel that would do nothing. Back is taken and changes nothing.
    Ref<Matching> matching;
    driver.WaitUntil(
        [&] {
            const Ref<SceneObject> shown = Driver::Find("RankStadiumMatching");
            matching = shown ? shown->GetComponent<Matching>() : nullptr;
            return matching && matching->GetStatus() == Matching::eStatusID::Activate;
        },
        "the connection");
    for (int look = 0; look < 4 && matching->GetStatus() == Matching::eStatusID::Activate; ++look) {
        EXPECT_FALSE(Driver::ShowsText("Ranked battle")) << look;
        EXPECT_FALSE(Driver::ShowsText("Cancel")) << look;
        driver.Frames(20);
    }
    press_back();
    driver.Frames(2);
    EXPECT_EQ(matching->GetStatus(), Matching::eStatusID::Activate);

    // Waiting, its window opens with what it waits for, and Back gives up as Cancel does.
    driver.WaitUntil([&] { return matching->GetStatus() == Matching::eStatusID::Matching; }, "the wait");
    driver.Frames(30);
    EXPECT_TRUE(Driver::ShowsText("Looking for opponents"));
    EXPECT_TRUE(Driver::ShowsText("Cancel"));
    press_back();
    driver.WaitUntil([&] { return GetHome()->GetStatus() == Home::eStatusID::Active; }, "the home");
    EXPECT_FALSE(AppNetContainerStatusManager::Instance().IsActivateNet());
}

TEST_F(RankStadiumTest, BackFromABattleTheListIsFetchedAgainAndTheHomeOfTheRankStadiumPlayedOpens) {
    FirstStartToHome();
    EnterModeSelect();
    driver.Tap("RankStudiumBaseMenuItem(Clone)/Face");
    driver.WaitText("Bronze I League");
    server.TakeCalls();

    // As the result room hands over after a ranked battle.
    vqSendMessage::GetInstance().Add(
        "AppRoomBattle", AppRoomRankStadium::MAILBOX, 0,
        AppMenuStatusInfo::stMenuTransInfo{AppMenuRankStadiumControl::eMenuID::TransFromBattle, {}, {}});
    AppRoomManager::GetInstance().ChangeOrReenterRoom(eRoomId::RankStadium, "test");
    std::vector<std::string> calls;
    driver.WaitUntil(
        [&] {
            for (std::string& call : server.TakeCallNames()) calls.push_back(std::move(call));
            return std::ranges::find(calls, "RankstadiumList") != calls.end();
        },
        "the list");
    driver.WaitUntil([] { return GetHome() && GetHome()->GetStatus() == Home::eStatusID::Active; }, "the home");
    driver.WaitText("Bronze I League");
    EXPECT_TRUE(AppMenuStatusInfo::Instance().m_rank_stadium_info.IsValid());
}

TEST_F(RankStadiumTest, WithMoreSupportCardsThanItsStorageHoldsBattleOpensTheStorageWindowAndAsksNothing) {
    FirstStartToHome();
    EnterModeSelect();
    driver.Tap("RankStudiumBaseMenuItem(Clone)/Face");
    driver.WaitText("Bronze I League");
    // The storage shrank below the cards the player holds, as after a purchase was refunded.
    const auto user = AppUserDataHelper::GetUserData();
    ASSERT_TRUE(user);
    ASSERT_GT(AppUserDataHelper::GetUserSupportCardDataList().Length(), 0);
    user->support_card_num_max = 0;
    server.TakeCalls();

    driver.Tap("Buttons/Battle");
    AppMemoryLimitOverWindow& window = AppMemoryLimitOverWindow::GetInstance();
    driver.WaitUntil([&] { return window.IsShow(); }, "the storage window");
    driver.Frames(30);
    EXPECT_TRUE(server.TakeCallNames().empty());
    EXPECT_EQ(GetHome()->GetStatus(), Home::eStatusID::Active);
    EXPECT_FALSE(Driver::ShowsText("Looking for opponents"));

    // The back key closes the window over the home, which is as it was.
    driver.Key(Button::Escape);
    driver.WaitUntil([&] { return !window.IsShow(); }, "the window to close");
    EXPECT_EQ(GetHome()->GetStatus(), Home::eStatusID::Active);
}

TEST_F(RankStadiumTest, TheTeamEditorOpensFromTheHomeAndLeadsBackToIt) {
    FirstStartToHome();
    EnterModeSelect();
    driver.Tap("RankStudiumBaseMenuItem(Clone)/Face");
    driver.WaitText("Bronze I League");
    driver.Tap("Team/Edit");
    driver.WaitText("Main fighter");
    driver.Frames(30);
    driver.Key(Button::Escape);
    driver.WaitUntil([] { return GetHome() && GetHome()->GetStatus() == Home::eStatusID::Active; }, "the home");
    driver.WaitText("Bronze I League");
}

} // namespace

namespace {

TEST_F(RankStadiumTest, AClosedLeaguePlaysItsProductionOnceAndTheHomeGoesOnAfterATap) {
    FirstStartToHome();
    // The week's league closed and moved the player from Bronze I up to Bronze II.
    const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
    server.EditStore([&](Store& store, DateTime) {
        store.AddRow(
            user_id, "rank_league_result",
            Json::MakeObject({{"rankstadium_type_id", 10000}, {"pre_rank_grade", 71}, {"now_rank_grade", 61}}));
    });
    EnterModeSelect();
    driver.Tap("RankStudiumBaseMenuItem(Clone)/Face");
    driver.WaitText("LEAGUE UP!");
    driver.WaitText("Tap to continue");
    // The leagues by the names that they go by everywhere else.
    const auto name = [](const char* side) { return Driver::Find(side)->GetComponent<Text>()->GetText(); };
    EXPECT_EQ(name("RankUp/Body/Before"), "Bronze I League");
    EXPECT_EQ(name("RankUp/Body/After"), "Bronze II League");
    EXPECT_EQ(GetHome()->GetStatus(), Home::eStatusID::ChangeRankEvent);
    Screenshot("rank-stadium-league-up");
    server.TakeCalls();

    driver.Tap(Vector2{960, 540});
    driver.WaitUntil([] { return GetHome()->GetStatus() == Home::eStatusID::Active; }, "the home");
    EXPECT_FALSE(Driver::ShowsText("LEAGUE UP!"));
    EXPECT_THAT(server.TakeCallNames(), testing::Contains("UserTutorialDone")) << "the change is seen";

    // The next visit has nothing more to tell.
    driver.Key(Button::Escape);
    driver.WaitUntil([] { return GetModeSelect() && GetModeSelect()->GetStatus() == ModeSelect::eStatusID::Active; },
                     "the mode select");
    driver.Tap("RankStudiumBaseMenuItem(Clone)/Face");
    driver.WaitUntil([] { return GetHome() && GetHome()->GetStatus() == Home::eStatusID::Active; }, "the home");
    EXPECT_FALSE(Driver::ShowsText("LEAGUE UP!"));
}

} // namespace

namespace {

Ref<Home> ClosedHome() {
    const auto object = Driver::Find("RankStadiumHome");
    return object ? object->GetComponent<Home>() : nullptr;
}

Ref<ModeSelect> ClosedModeSelect() {
    const auto object = Driver::Find("RankStudiumBaseMenu");
    return object ? object->GetComponent<ModeSelect>() : nullptr;
}

/// A rank stadium whose hours are far from now, whatever the zone of the game's clock.
class RankStadiumClosedHoursTest : public GameTest {
protected:
    RankStadiumClosedHoursTest() {
        server.ServeRooms(rooms);
        StartGame();
    }

    static std::map<std::string, std::string> FarHours(std::map<std::string, std::string> constants) {
        const int hour = (GetTestClockStart().Hour() + 12) % 24;
        constants[AppConstDef::RANK_START_END_TIMES] = Format("{0}:00;{0}:30", hour);
        return constants;
    }

    RealtimeServer rooms{{}};
    LocalServer server{GetInstallFolder() / "content", FarHours(rooms.GetServerListConstants())};
};

TEST_F(RankStadiumClosedHoursTest, OutsideTheHoursTheHomeListsThemAndBattleLeadsBackToTheModeSelect) {
    FirstStartToHome();
    AppRoomManager::GetInstance().ChangeRoom(eRoomId::RankStadium);
    driver.Tap("RankStudiumBaseMenuItem(Clone)/Face");
    driver.WaitText(AppLocalize::GetMsg(3445));
    driver.WaitText(":30");
    driver.Frames(20);
    Screenshot("rank-stadium-closed-hours");
    driver.Tap("Buttons/Slot0");
    driver.WaitUntil([] { return ClosedHome() && ClosedHome()->GetStatus() == Home::eStatusID::Active; }, "the home");

    server.TakeCalls();
    driver.Tap("Buttons/Battle");
    driver.WaitText(AppLocalize::GetMsg(3425));
    driver.Tap("Buttons/Slot0");
    driver.WaitUntil(
        [] { return ClosedModeSelect() && ClosedModeSelect()->GetStatus() == ModeSelect::eStatusID::Active; },
        "the mode select");
    EXPECT_THAT(server.TakeCallNames(), testing::Not(testing::Contains("IngameStart")));
}

/// Rooms that close a matched room soon after it seats a second player without beginning a battle, with players of
/// their own beside the game's: test clients of the rooms, whose accounts the rooms take at their word.
class RankStadiumSilentHostTest : public RankStadiumTest {
protected:
    static constexpr std::chrono::seconds START_BOUND{6};
    static constexpr int64_t SILENT = 900'001;
    static constexpr int64_t HONEST = 900'002;

    RankStadiumSilentHostTest() : RankStadiumTest({.matched_start_bound = START_BOUND}) {
        rooms.SetAccountCheck([this](int64_t user_id, int client_id, std::string_view proof) {
            return user_id >= SILENT || server->ProvesAccount(user_id, client_id, proof);
        });
    }

    /// A player of the rooms that waits as the host of a matched room of the regular rank stadium; that room's id.
    int64_t WaitAsHost(PeerProcess& player, int64_t user_id) {
        player.Send("connect 127.0.0.1 " + std::to_string(rooms.GetPort()) + " " + std::to_string(user_id) +
                    " token 11");
        const std::string id = player.WaitFor("^room-id [1-9]");
        EXPECT_NE(id, "") << player.GetTranscript();
        Rewait(player);
        return id.empty() ? 0 : std::stoll(id.substr(8));
    }
    /// The same, from the room that the player is in now.
    static void Rewait(PeerProcess& player) {
        // A search that takes no room leaves it the host of its own, which the matching then fills.
        player.Send("auto rules 0 0 0 kind 11");
        EXPECT_NE(player.WaitFor("^changeroom 6$"), "") << player.GetTranscript();
        player.Send("rules 1 120 4 1 11");
        EXPECT_NE(player.WaitFor("^result 0$"), "") << player.GetTranscript();
    }

    static Ref<Matching> GetMatching() {
        const auto object = Driver::Find("RankStadiumMatching");
        return object ? object->GetComponent<Matching>() : nullptr;
    }

    void StartBattle() {
        driver.Tap("Buttons/Battle");
        driver.WaitUntil([] { return GetMatching() && GetMatching()->GetStatus() == Matching::eStatusID::Matching; },
                         "the wait");
    }
};

TEST_F(RankStadiumSilentHostTest, APlayerIsToldWhereItsHostNeverBeginsOrNeverSendsTheSettingAndMeetsAnother) {
    FirstStartToHome();
    PeerProcess silent;
    const int64_t silent_room = WaitAsHost(silent, SILENT);
    EnterModeSelect();
    driver.Tap("RankStudiumBaseMenuItem(Clone)/Face");
    driver.WaitText("Bronze I League");
    StartBattle();
    ASSERT_EQ(AppNetContainer::GetInstance().GetCurRoom()->GetRoomId(), silent_room)
        << "the game waits as the silent host's guest";

    // Its host never begins the battle: the room is closed under the game, which says so and goes back home.
    driver.WaitText("No opponent could be found");
    driver.Frames(10);
    Screenshot("rank-stadium-silent-host-closed");
    driver.Tap("Slot0");
    driver.WaitUntil([&] { return GetHome() && GetHome()->GetStatus() == Home::eStatusID::Active; }, "the home");
    EXPECT_FALSE(AppNetContainerStatusManager::Instance().IsActivateNet());

    // The silent host waits again, in the room that has waited longest; the game's next Battle passes it by for an
    // honest host's room, whose battle begins.
    ASSERT_NE(silent.WaitFor("^kick [1-9]"), "") << silent.GetTranscript();
    Rewait(silent);
    PeerProcess honest;
    const int64_t honest_room = WaitAsHost(honest, HONEST);
    StartBattle();
    EXPECT_EQ(AppNetContainer::GetInstance().GetCurRoom()->GetRoomId(), honest_room);
    honest.Send("open 0");
    honest.Send("sync 1001");
    driver.WaitUntil([] { return GetMatching()->GetStatus() != Matching::eStatusID::Matching; }, "the battle's start");
    EXPECT_EQ(GetMatching()->GetStatus(), Matching::eStatusID::TransBattle);

    // That host never sends the setting that would take the game into the battle: the game is told in the same way.
    driver.WaitText("No opponent could be found");
    EXPECT_EQ(GetMatching()->GetStatus(), Matching::eStatusID::TimeOut);
}

} // namespace
