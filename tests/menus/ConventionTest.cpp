// The convention's menus, played against the real server: the home of each stage, what it shows and when Battle may
// start a battle, and the ways into the room and out of it.

#include <optional>

#include "app/AppMenuHelper.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppMenuRooms.h"
#include "app/room/AppRoomManager.h"
#include "drive/Driver.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/World.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/text/Text.h"
#include "framework/vqSendMessage.h"
#include "menus/convention/AppMenuConventionControl.h"
#include "menus/convention/AppMenuConventionFinalLobby.h"
#include "menus/convention/AppMenuConventionHome.h"
#include "menus/convention/AppMenuConventionHomeBase.h"
#include "menus/convention/AppMenuConventionRanking.h"
#include "menus/convention/AppMenuConventionReward.h"
#include "menus/convention/AppMenuConventionSearchRoom.h"
#include "menus/convention/AppMenuConventionSearchRoomNumber.h"
#include "net/RealtimeProcesses.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "schema/AppDataUtil.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Api.h"
#include "server/api/Player.h"
#include "server/api/Ranked.h"
#include "server/realtime/RealtimeServer.h"
#include "storage/AppLocalize.h"
#include "storage/AppNetDataContainer.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CompetitionRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "support/TestTables.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppBGComponent.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/text/AppTextComponent.h"

namespace {

using Home = AppMenuConventionHome;
using HomeBase = AppMenuConventionHomeBase;
using Control = AppMenuConventionControl;
using Ranking = AppMenuConventionRanking;
using Reward = AppMenuConventionReward;
using eRoomId = AppRoomManager::eRoomId;
using eLeague = AppMenuConst::eConventionLeagueType;

/// A Monday in the first qualifier, a Thursday in the second and a Saturday in the final, in the server's zone.
constexpr char FIRST_QUALIFIER[] = "2027-01-04 10:00:00";
constexpr char SECOND_QUALIFIER[] = "2027-01-07 10:00:00";
constexpr char FINAL[] = "2027-01-09 12:00:00";
/// The realtime layer's message to a player whom a room's host removed.
constexpr int TEXT_KICKED = 1302;
/// What the screen of joining by number says of a room that refused the player.
constexpr int TEXT_ROOM_CANT_BE_ENTERED = 1301;
/// What the final's home tells a player without a place in it.
constexpr char NOT_IN_FINAL[] = "so you can't take part in the Final.";
/// The compe rows of the first and the second qualifier, and the windows of them that lead to the stages above.
constexpr int FIRST_QUALIFIER_ID = 1;
constexpr int SECOND_QUALIFIER_ID = 2;
constexpr char FIRST_QUALIFIER_WINDOW[] = "2027-01-04 00:00:00";
constexpr char SECOND_QUALIFIER_WINDOW[] = "2027-01-07 00:00:00";
/// The convention ends at this moment, which a Tuesday of a first qualifier leads up to.
constexpr char CONVENTION_END[] = "2031-01-01 00:00:00";
/// How far a stage's time left may have run down between the server's clock being set and its home being shown.
constexpr double STAGE_CLOCK_SLACK = 600;

class ConventionTest : public GameTest {
protected:
    ConventionTest() {
        server.ServeRooms(rooms);
        StartGame();
    }

    /// Sets the server's clock to a moment in its own time zone.
    void SetServerClock(std::string_view local) {
        const DateTime target = AppDataUtil::GetDateTimeFrom(local) - AppDataConst::SERVER_TIME_ZONE;
        server.PassTime(target - server.GetUtcNow());
    }

    /// From home, as its convention button leads there.
    void EnterConvention() {
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::Convention);
        driver.WaitRoom("Convention");
    }

    /// The home of the stage that runs, once it takes the player's taps.
    void WaitStageHome() {
        driver.WaitUntil(
            [] {
                const auto home = GetStageHome();
                return home && home->GetStatus() == HomeBase::eStatusID::Active && !AppFadeControl::IsNowFade();
            },
            "the stage's home");
        driver.Frames(10);
    }

    static Ref<Home> GetHome() {
        const auto object = Driver::Find("ConventionHome");
        return object ? object->GetComponent<Home>() : nullptr;
    }

    static Ref<HomeBase> GetStageHome() {
        const auto home = GetHome();
        return home ? home->GetHomeUI() : nullptr;
    }

    static Ref<Reward> GetReward() {
        const auto object = Driver::Find("ConventionReward");
        return object ? object->GetComponent<Reward>() : nullptr;
    }

    static Ref<Ranking> GetRanking() {
        const auto object = Driver::Find("ConventionRanking");
        return object ? object->GetComponent<Ranking>() : nullptr;
    }

    static bool IsBattleEnabled() {
        const auto home = GetStageHome();
        const Ref<SceneObject> battle = home->GetSceneObject()->FindChild("Buttons/Battle");
        return battle && battle->IsActiveInHierarchy() &&
               AppButtonEventManager::Instance().IsActiveButton(HomeBase::BUTTON_GROUP,
                                                                ToInt(HomeBase::eButtonID::Battle));
    }

    /// A CompeList answer of one entry for the first qualifier.
    static Json ListWith(int compe_id, AppDataConst::eCompeStatusType status) {
        const Json entry = Json::MakeObject(
            {{"compe_id", compe_id},
             {"compe_status_type", ToInt(status)},
             {"compe_result_flg", 0},
             {"user_info", Json::MakeObject({{"rank_no", 0}, {"rank_border", 8}, {"rating", 1000}, {"point", 0}})},
             {"user_type", 0}});
        return Json::MakeObject(
            {{"result_code", "S0000"}, {"result", Json::MakeObject({{"compe_list", Json::MakeArray({entry})}})}});
    }

    /// Another host's public room of the final, for two, made by `peer`, and the final's Battle tapped; the room's
    /// number, or empty when it wasn't made.
    std::string BattleBesideAFinalRoom(PeerProcess& peer) {
        const std::string room = MakeAFinalRoom(peer);
        if (room.empty()) return room;
        EnterConvention();
        WaitStageHome();
        driver.Tap("Buttons/Battle");
        return room;
    }

    /// Another host's public room of the final, for two, made by `peer`; its number, or empty when it wasn't made.
    std::string MakeAFinalRoom(PeerProcess& peer) {
        // The room's host is another administrator of the final, signed in, as only one may make a final's room.
        constexpr char HOST_TOKEN[] = "session-of-the-other-administrator";
        int64_t host_id = 0;
        server.EditStore([&](Store& store, DateTime) {
            Store::Account host = store.CreateAccount();
            host.token_digest = GetDigest(HOST_TOKEN);
            store.SaveAccount(host);
            store.AddRow(host.user_id, "user_data", Json::MakeObject({{"player_name", "Brisk Otter"}}));
            Api::MarkConventionAdministrator(store, host.user_id);
            host_id = host.user_id;
        });
        peer.Send("connect 127.0.0.1 " + std::to_string(rooms.GetPort()) + " " + std::to_string(host_id) + " " +
                  HOST_TOKEN + " " + std::to_string(ToInt(AppDataConst::eIngameType::Compe)));
        const std::string room = peer.WaitFor("^room [1-9]");
        if (room.empty()) return room;
        peer.Send("rules 1 120 2 1");
        if (peer.WaitFor("^result 0$").empty()) return "";
        return room.substr(5);
    }

    /// Types the room's number on the screen of joining by number, and joins.
    void JoinByNumber(const std::string& number) {
        driver.WaitObject("ConventionSearchRoomNum");
        driver.Frames(20);
        driver.Tap("Tap");
        driver.Type(AppMenuHelper::BattleRoomIDToString(std::stoi(number)));
        driver.Key(Button::Enter);
        driver.Frames(2);
        driver.Tap("Join");
    }

    static Ref<Control> FindControl() {
        Ref<Control> control;
        for (const Ref<SceneObject>& root : World::Get().GetRoots()) {
            if (!control) control = root->GetComponentInChildren<Control>(true);
        }
        return control;
    }

    /// The home's word to a player without a place in its stage, looked at and closed.
    void CloseRefusal(std::string_view text, const std::string& screenshot) {
        driver.WaitText(text);
        driver.WaitUntil([] { return !AppFadeControl::IsNowFade(); }, "the home's fade");
        driver.Frames(20);
        Screenshot(screenshot);
        driver.Tap("Slot0");
        WaitStageHome();
    }

    /// Coming again to the same convention, the home says nothing.
    void ExpectNothingSaidAgain() {
        driver.Key(Button::Escape);
        driver.WaitRoom("Home");
        EnterConvention();
        WaitStageHome();
        driver.Frames(10);
        EXPECT_FALSE(AppMessageBox::IsNowActiveWindow());
    }

    /// The player fought well in a qualifier's window that has ended and that nobody has closed yet, so that the
    /// first list of the convention closes it.
    void StandWellIn(int compe_id, std::string_view window, int score) {
        const int64_t own_id = AppNetDataContainer::GetInstance().GetUserId();
        server.EditStore([&](Store& store, DateTime) {
            store.AddRow(own_id, "compe_standing",
                         Json::MakeObject({{"compe_id", compe_id}, {"window", window}, {"score", score}}));
        });
    }

    /// As the close of the second qualifier lets the player through to the final.
    void QualifyForFinal() {
        const int64_t own_id = AppNetDataContainer::GetInstance().GetUserId();
        server.EditStore([&](Store& store, DateTime now) {
            Player(store, own_id, now)
                .Put(AppTableNameDef::USER_COMPE_REG, {{"compe_type_id", 1}}, {{"join_qual_compe_race2", 1}});
        });
    }

    RealtimeServer rooms{{}};
    LocalServer server{GetInstallFolder() / "content", rooms.GetServerListConstants()};
};

TEST(ConventionRoomNumber, IsCutToFiveCharactersAsTheyReadThenKeptToItsPlainDigits) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"1\uff12345\uff16", "1345"}, // a full-width digit counts as one character, and is no plain digit
        {"123456", "12345"},
        {"12a345", "1234"},
        {"3\u0301"
         "1234",
         "1234"}, // a digit with its accent is one character, and no digit
        {"\u3000"
         "12345",
         "1234"},
        {"", ""},
    };
    for (const auto& [typed, kept] : cases) EXPECT_EQ(AppMenuConventionSearchRoomNumber::CleanRoomNumber(typed), kept);
}

TEST_F(ConventionTest, TheFirstQualifiersHomeShowsTheTimeTheStandingTheLeagueRewardAndTheTeam) {
    SetServerClock(FIRST_QUALIFIER);
    FirstStartToHome();
    EnterConvention();
    WaitStageHome();
    driver.WaitText("Tidewater First Qualifier");
    driver.WaitText("Ends in ");
    // A Monday morning: the first qualifier closes as Thursday begins, long before the convention's type ends.
    EXPECT_NEAR(GetStageHome()->GetRestTimer(), (TimeSpan::FromDays(2) + TimeSpan::FromHours(14)).TotalSeconds(),
                STAGE_CLOCK_SLACK);
    const auto& info = AppMenuStatusInfo::Instance().m_convention_info;
    EXPECT_EQ(info.league_type, eLeague::Primary);
    EXPECT_EQ(info.compe_data->m_user_info_data->m_rank_border, 8);
    EXPECT_EQ(info.compe_data->m_user_info_data->m_rating, 1000);
    EXPECT_TRUE(GetStageHome()->GetSceneObject()->FindChild("Rewards/League")->IsActiveInHierarchy());
    EXPECT_FALSE(GetStageHome()->GetSceneObject()->FindChild("Rewards/Point")->IsActiveInHierarchy());
    EXPECT_TRUE(IsBattleEnabled());
    Screenshot("convention-home-first-qualifier");

    // Back leaves the room for home.
    driver.Key(Button::Escape);
    driver.WaitRoom("Home");
}

TEST_F(ConventionTest, TheSecondQualifierRefusesOnceAPlayerWhoDidNotPassTheFirstAndHasNoBattle) {
    SetServerClock(SECOND_QUALIFIER);
    FirstStartToHome();
    EnterConvention();
    CloseRefusal("２次予選に参加できません", "convention-home-second-qualifier-refused");
    EXPECT_EQ(AppMenuStatusInfo::Instance().m_convention_info.league_type, eLeague::Secondary);
    EXPECT_FALSE(IsBattleEnabled());
    // A Thursday morning: the second qualifier runs to Friday's end.
    EXPECT_NEAR(GetStageHome()->GetRestTimer(), (TimeSpan::FromDays(1) + TimeSpan::FromHours(14)).TotalSeconds(),
                STAGE_CLOCK_SLACK);
    Screenshot("convention-home-second-qualifier");
    EXPECT_TRUE(GetStageHome()->GetSceneObject()->FindChild("Rewards/Point")->IsActiveInHierarchy());

    ExpectNothingSaidAgain();
}

TEST_F(ConventionTest, TheFinalsHomeTellsAPlayerWhoDidNotPassTheSecondQualifierOnceAndHasNoBattle) {
    SetServerClock(FINAL);
    FirstStartToHome();
    // It fought in the first qualifier alone, and the second's days passed.
    StandWellIn(FIRST_QUALIFIER_ID, FIRST_QUALIFIER_WINDOW, 1030);
    EnterConvention();
    CloseRefusal(NOT_IN_FINAL, "convention-home-final-not-qualified-told");
    EXPECT_EQ(AppMenuStatusInfo::Instance().m_convention_info.league_type, eLeague::Final);
    EXPECT_FALSE(IsBattleEnabled());
    // The rest of the home is as a finalist's: its ranking, rewards and team.
    EXPECT_TRUE(GetStageHome()->GetSceneObject()->FindChild("Team")->IsActiveInHierarchy());
    Screenshot("convention-home-final-not-qualified");

    ExpectNothingSaidAgain();
    EXPECT_FALSE(IsBattleEnabled());
}

TEST_F(ConventionTest, AGameWithoutAPlaceInTheFinalThatReachesItsRoomAnywayIsToldAtOnceThatItCantBeEntered) {
    SetServerClock(FINAL);
    FirstStartToHome();
    PeerProcess peer;
    const std::string number = MakeAFinalRoom(peer);
    ASSERT_FALSE(number.empty()) << peer.GetTranscript();
    EnterConvention();
    driver.WaitText(NOT_IN_FINAL);
    driver.Tap("Slot0");
    WaitStageHome();

    // As a game would that took the way to the rooms' numbers all the same.
    const Ref<Control> control = FindControl();
    ASSERT_TRUE(control);
    control->ChangeMenu(ToInt(Control::eMenuID::SearchRoomNum), {}, nullptr);
    JoinByNumber(number);
    driver.WaitText(AppLocalize::GetMsg(TEXT_ROOM_CANT_BE_ENTERED));
    EXPECT_EQ(control->GetCurrentMenu(), Control::eMenuID::SearchRoomNum);
    EXPECT_EQ(peer.GetTranscript().find("joined "), std::string::npos) << peer.GetTranscript();
    driver.Frames(20);
    Screenshot("convention-final-room-refused");
}

TEST_F(ConventionTest, AFinalistWhoseOwnEntryClosedTheSecondQualifierHasBattleToTheNumberOfARoom) {
    SetServerClock(FINAL);
    FirstStartToHome();
    StandWellIn(SECOND_QUALIFIER_ID, SECOND_QUALIFIER_WINDOW, 100);
    EnterConvention();
    WaitStageHome();
    EXPECT_EQ(AppMenuStatusInfo::Instance().m_convention_info.league_type, eLeague::Final);
    EXPECT_FALSE(Driver::ShowsText(NOT_IN_FINAL));
    EXPECT_FALSE(AppMessageBox::IsNowActiveWindow());
    EXPECT_TRUE(IsBattleEnabled());
    Screenshot("convention-home-final-qualified");
    driver.Tap("Buttons/Battle");
    driver.WaitObject("ConventionSearchRoomNum");
}

TEST_F(ConventionTest, WhileTheResultsAreCountedTheHomeSaysSoAndBattleIsOff) {
    SetServerClock(FIRST_QUALIFIER);
    FirstStartToHome();
    server.Answer("CompeList", ListWith(1, AppDataConst::eCompeStatusType::Aggregate));
    EnterConvention();
    WaitStageHome();
    driver.WaitText("Counting the results");
    EXPECT_FALSE(GetStageHome()->GetSceneObject()->FindChild("Banner/State/Left")->IsActiveInHierarchy());
    EXPECT_FALSE(IsBattleEnabled());
    Screenshot("convention-home-counting");
}

TEST_F(ConventionTest, TheTimeLeftRunningOutTurnsBattleOffInTheFrameItEnds) {
    // Time enough for a busy machine to show the home before the convention ends.
    SetServerClock(CONVENTION_END);
    server.PassTime(TimeSpan::FromSeconds(-30));
    FirstStartToHome();
    EnterConvention();
    WaitStageHome();
    const auto home = GetStageHome();
    std::optional<bool> enabled_before;
    driver.WaitUntil(
        [&] {
            if (home->GetRestTimer() <= 0) return true;
            enabled_before = IsBattleEnabled();
            return false;
        },
        "the end of the convention", Driver::PATIENCE * 3);
    EXPECT_EQ(enabled_before, true);
    EXPECT_FALSE(home->IsActiveBattle());
    EXPECT_FALSE(IsBattleEnabled());
}

TEST_F(ConventionTest, WithoutAConventionThatCanBeShownTheHomeSaysSoAndLeadsHome) {
    SetServerClock(FIRST_QUALIFIER);
    FirstStartToHome();

    // None listed.
    server.Answer("CompeList", Json::MakeObject({{"result_code", "S0000"},
                                                 {"result", Json::MakeObject({{"compe_list", Json::MakeArray()}})}}));
    EnterConvention();
    driver.WaitText("A connection error occurred.");
    Screenshot("convention-none");
    driver.Tap("Slot0");
    driver.WaitRoom("Home");

    // A fourth race of the convention, which has three stages.
    std::vector<AppDbTable::CompeRecord> rows;
    for (const auto& row : AppLocalDbUtil::QueryAll<AppDbTable::AppMasterCompeData>()) rows.push_back(*row);
    AppDbTable::CompeRecord fourth = rows.back();
    fourth.id = 4;
    fourth.compe_race_id = 4;
    fourth.start_date = "2026-01-11 00:00:00";
    rows.push_back(fourth);
    PutRows(rows);
    server.Answer("CompeList", ListWith(4, AppDataConst::eCompeStatusType::Open));
    EnterConvention();
    driver.WaitText("A connection error occurred.");
    driver.Tap("Slot0");
    driver.WaitRoom("Home");
}

TEST_F(ConventionTest, AListThatFailsLeadsToTheTitle) {
    SetServerClock(FIRST_QUALIFIER);
    FirstStartToHome();
    server.AnswerCode("CompeList", "E1401");
    EnterConvention();
    driver.WaitText("E1401");
    driver.Tap("Slot0");
    driver.WaitRoom("Title");
}

TEST_F(ConventionTest, BackFromABattleTheListIsFetchedAgainAndTheHomeOpens) {
    SetServerClock(FIRST_QUALIFIER);
    FirstStartToHome();
    EnterConvention();
    WaitStageHome();
    server.TakeCalls();

    // As the result room hands over after a convention battle.
    vqSendMessage::GetInstance().Add("AppRoomBattle", AppRoomConvention::MAILBOX, 0,
                                     AppMenuStatusInfo::stMenuTransInfo{Control::eMenuID::TransFromBattle, {}, {}});
    AppRoomManager::GetInstance().ChangeOrReenterRoom(eRoomId::Convention, "test");
    driver.WaitUntil([&] { return std::ranges::count(server.TakeCallNames(), std::string("CompeList")) > 0; },
                     "the list");
    WaitStageHome();
    EXPECT_TRUE(AppMenuStatusInfo::Instance().m_convention_info.IsValid());
    driver.WaitText("Tidewater First Qualifier");
}

TEST_F(ConventionTest, TheTeamEditorOpensFromTheHomeAndLeadsBackToIt) {
    SetServerClock(FIRST_QUALIFIER);
    FirstStartToHome();
    EnterConvention();
    WaitStageHome();
    driver.Tap("Team/Edit");
    driver.WaitText("Main fighter");
    driver.Frames(30);
    driver.Key(Button::Escape);
    WaitStageHome();
    driver.WaitText("Tidewater First Qualifier");
}

TEST_F(ConventionTest, TheFirstQualifiersRewardsAreItsLeaguesAloneWithThePlayersMarked) {
    SetServerClock(FIRST_QUALIFIER);
    FirstStartToHome();
    EnterConvention();
    WaitStageHome();
    driver.Tap("Buttons/Rewards");
    driver.WaitUntil([] { return GetReward() && GetReward()->GetStatus() == Reward::eStatusID::Active; }, "rewards");
    const auto* leagues = GetReward()->GetRows(Reward::eViewMode::League);
    ASSERT_NE(leagues, nullptr);
    ASSERT_EQ(leagues->size(), 1u);
    EXPECT_TRUE(leagues->front().is_self);
    EXPECT_FALSE(GetReward()->GetSceneObject()->FindChild("Secondary")->IsActiveInHierarchy());
    driver.Frames(20);
    Screenshot("convention-rewards-first-qualifier");
    driver.Key(Button::Escape);
    WaitStageHome();
}

TEST_F(ConventionTest, TheSecondQualifiersRewardsOpenOnThePointsAndTurnToThePlaces) {
    SetServerClock(SECOND_QUALIFIER);
    FirstStartToHome();
    EnterConvention();
    driver.WaitText("２次予選に参加できません");
    driver.Tap("Slot0");
    WaitStageHome();
    driver.Tap("Buttons/Rewards");
    driver.WaitUntil([] { return GetReward() && GetReward()->GetStatus() == Reward::eStatusID::Active; }, "rewards");
    EXPECT_EQ(GetReward()->GetViewMode(), Reward::eViewMode::Point);
    const auto* points = GetReward()->GetRows(Reward::eViewMode::Point);
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->size(), 3u);
    EXPECT_EQ(points->front().title, "300 points");
    EXPECT_FALSE(points->back().is_get);
    driver.Frames(20);
    Screenshot("convention-rewards-points");

    driver.Tap("Tabs/Rank");
    driver.WaitUntil([] { return GetReward()->GetViewMode() == Reward::eViewMode::Rank; }, "the places");
    const auto* places = GetReward()->GetRows(Reward::eViewMode::Rank);
    ASSERT_NE(places, nullptr);
    ASSERT_EQ(places->size(), 3u);
    EXPECT_EQ(std::pair(places->at(2).from_num, places->at(2).to_num), std::pair(3, 8));
    driver.Frames(20);
    Screenshot("convention-rewards-places");
}

TEST_F(ConventionTest, TheRankingListsTheRacesPlayersWithTheOwnRowAndItsViews) {
    SetServerClock(FIRST_QUALIFIER);
    FirstStartToHome();
    const int64_t own_id = AppNetDataContainer::GetInstance().GetUserId();
    server.EditStore([&](Store& store, DateTime) {
        const auto stand = [&](int64_t user_id, int rating) {
            store.AddRow(user_id, "compe_standing",
                         Json::MakeObject({{"compe_id", 1}, {"window", "2027-01-04 00:00:00"}, {"score", rating}}));
        };
        for (const auto& [name, rating] : {std::pair{"Brisk Otter", 1064}, std::pair{"Copper Finch", 968}}) {
            const int64_t other = store.CreateAccount().user_id;
            store.AddRow(other, "user_data", Json::MakeObject({{"player_name", name}, {"player_level", 6}}));
            stand(other, rating);
        }
        stand(own_id, 1032);
    });
    EnterConvention();
    WaitStageHome();
    driver.Tap("Buttons/Ranking");
    driver.WaitText("Copper Finch");
    const auto ranking = GetRanking();
    ASSERT_TRUE(ranking);
    EXPECT_EQ(ranking->GetViewMode(), Ranking::eViewMode::My);
    ASSERT_EQ(ranking->GetRows().size(), 3u);
    EXPECT_EQ(ranking->GetRows()[0].player_name, "Brisk Otter");
    EXPECT_TRUE(ranking->GetRows()[1].is_myself);
    EXPECT_EQ(ranking->GetRows()[1].point, 1032);
    const auto own_score = ranking->GetSceneObject()->FindChild("Own/Rate/Value");
    ASSERT_TRUE(own_score);
    EXPECT_EQ(own_score->GetComponent<vqGui::AppTextComponent>()->GetText(), "1,032") << "as its row shows it";
    const auto caption = own_score->GetParent()->FindChild("Caption")->GetComponent<Text>();
    EXPECT_EQ(caption->GetText(), "Rating") << "the first qualifier ranks by rating";
    EXPECT_FALSE(ranking->GetSceneObject()->FindChild("Leagues")->IsActiveInHierarchy());
    driver.Frames(20);
    Screenshot("convention-ranking");

    driver.Tap("Views/Primary/Friends");
    driver.WaitUntil(
        [&] { return ranking->GetStatus() == Ranking::eStatusID::Active && ranking->GetRows().size() == 1; },
        "the followed");
    driver.Key(Button::Escape);
    WaitStageHome();
}

TEST_F(ConventionTest, ALonePlayerOfAQualifierIsToldThatNoOpponentCameAndStaysHome) {
    SetServerClock(FIRST_QUALIFIER);
    FirstStartToHome();
    EnterConvention();
    WaitStageHome();
    server.TakeCalls();
    driver.Tap("Buttons/Battle");
    driver.WaitText("Looking for opponents");
    driver.Frames(20);
    Screenshot("convention-matching");
    driver.WaitText("No opponent could be found");
    driver.Tap("Slot0");
    WaitStageHome();
    EXPECT_FALSE(AppNetContainerStatusManager::Instance().IsActivateNet());
    EXPECT_EQ(std::ranges::count(server.TakeCallNames(), std::string("IngameCheck")), 1);
}

TEST_F(ConventionTest, ATeamChangedWithTheArrowsIsSavedBeforeTheMatching) {
    SetServerClock(FIRST_QUALIFIER);
    FirstStartToHome();
    EnterConvention();
    WaitStageHome();
    driver.Tap("Team/Right");
    driver.WaitUntil([] { return GetStageHome()->GetNowCurrentDeckIndex() == 1; }, "the next team");
    server.TakeCalls();
    driver.Tap("Buttons/Battle");
    driver.WaitText("Looking for opponents");
    const std::vector<LocalServer::SeenCall> calls = server.TakeCalls();
    const auto at = [&](std::string_view api) {
        return std::ranges::find(calls, api, &LocalServer::SeenCall::api) - calls.begin();
    };
    ASSERT_LT(at("UserDeckEdit"), std::ssize(calls));
    EXPECT_LT(at("IngameCheck"), at("UserDeckEdit"));
    EXPECT_EQ(calls[at("UserDeckEdit")].params["cur_deck_idx"].AsInt32(), 1);
    EXPECT_EQ(AppUserDataHelper::GetUserData()->cur_deck_idx, 1);
}

TEST_F(ConventionTest, ABattleLeftOpenIsClosedBeforeTheNextMatching) {
    SetServerClock(FIRST_QUALIFIER);
    FirstStartToHome();
    const int64_t own_id = AppNetDataContainer::GetInstance().GetUserId();
    // As a game killed in the fight leaves it: both members started the battle, whose room is gone since, and the
    // rival has ended it as its winner, a few minutes ago in the server's time, so that the battle waits for the
    // player's own end until its deadline.
    server.EditStore([&](Store& store, DateTime now) {
        const Json members = Json::MakeArray({own_id, own_id + 1});
        const int64_t battle_id = store.AddRow(
            Store::SERVER_ROWS, Api::Judge::BATTLES,
            Json::MakeObject({{"ingame_type", 31},
                              {"room_id", 77},
                              {"member_user_ids", members},
                              {"joined_user_ids", members},
                              {"reports", Json::MakeArray({Json::MakeObject(
                                              {{"user_id", own_id + 1},
                                               {"places", Json::MakeArray({Json::MakeArray({own_id + 1, 1}),
                                                                           Json::MakeArray({own_id, 2})})}})})},
                              {"settled_user_ids", Json::MakeArray()},
                              {"date", (now + AppDataConst::SERVER_TIME_ZONE - TimeSpan::FromMinutes(5)).ToString()}}));
        store.AddRow(own_id, "open_battle",
                     Json::MakeObject({{"ingame_type", 31},
                                       {"client_id", 1},
                                       {"room_id", 77},
                                       {"compe_id", 1},
                                       {"window", "2027-01-04 00:00:00"},
                                       {"setting_param", Json::MakeObject()},
                                       {"member_user_ids", members},
                                       {"battle_id", battle_id}}));
    });
    EnterConvention();
    WaitStageHome();
    server.TakeCalls();
    driver.Tap("Buttons/Battle");
    driver.WaitText("Looking for opponents");
    std::vector<LocalServer::SeenCall> calls = server.TakeCalls();
    const auto end = std::ranges::find(calls, std::string("IngameEnd"), &LocalServer::SeenCall::api);
    ASSERT_NE(end, calls.end());
    EXPECT_EQ(end->params["ingame_end_code"].AsInt32(), 902);
    EXPECT_EQ(end->params["ingame_type"].AsInt32(), 31);
    // The matching opens only once the server has taken the end.
    EXPECT_EQ(std::ranges::count(calls, std::string("IngameCheck"), &LocalServer::SeenCall::api), 1);

    // The home under it shows the standing that the counted battle left, as the ranking will, and not that of its
    // entry: the list is asked for again after the end.
    EXPECT_NE(std::ranges::find(end, calls.end(), std::string("CompeList"), &LocalServer::SeenCall::api), calls.end());
    int kept = 0;
    server.EditStore([&](Store& store, DateTime) {
        for (const Json& standing : store.GetRows(own_id, "compe_standing")) kept = standing["score"].AsInt32();
    });
    ASSERT_NE(kept, 0);
    ASSERT_NE(kept, 1000) << "the battle moved the rating";
    EXPECT_EQ(AppMenuStatusInfo::Instance().m_convention_info.compe_data->m_user_info_data->m_rating, kept);
}

TEST_F(ConventionTest, TheFinalsRankingTellsOfNoBorderSinceNobodyGoesThrough) {
    SetServerClock(FINAL);
    FirstStartToHome();
    QualifyForFinal();
    EnterConvention();
    WaitStageHome();
    driver.Tap("Buttons/Ranking");
    driver.WaitUntil([] { return GetRanking() && GetRanking()->GetStatus() == Ranking::eStatusID::Active; },
                     "the ranking");
    const auto border = GetRanking()->GetSceneObject()->FindChild("Own/Border");
    ASSERT_TRUE(border);
    EXPECT_FALSE(border->IsActiveInHierarchy());
    EXPECT_FALSE(Driver::ShowsText("Goes through"));
    driver.Frames(20);
    Screenshot("convention-ranking-final");
}

TEST_F(ConventionTest, TheAdministratorsFinalHomeCountsNoPointsTowardsARewardForIt) {
    SetServerClock(FINAL);
    FirstStartToHome();
    const int64_t own_id = AppNetDataContainer::GetInstance().GetUserId();
    server.EditStore([&](Store& store, DateTime) { Api::MarkConventionAdministrator(store, own_id); });
    EnterConvention();
    WaitStageHome();
    driver.WaitText("You run the final's rooms");
    EXPECT_FALSE(Driver::ShowsText("points to the next reward"));
    driver.WaitText("The finalists earn rewards");
    driver.Frames(20);
    Screenshot("convention-home-final-administrator");
}

TEST_F(ConventionTest, AClosedRacesRewardsWaitInThePresentBoxSayingWhatTheyAreFor) {
    // Thursday: the first qualifier of the week has run, and the player fought in it; nobody has closed it yet.
    SetServerClock(SECOND_QUALIFIER);
    FirstStartToHome();
    const int64_t own_id = AppNetDataContainer::GetInstance().GetUserId();
    server.EditStore([&](Store& store, DateTime) {
        store.AddRow(own_id, "compe_standing",
                     Json::MakeObject({{"compe_id", 1}, {"window", "2027-01-04 00:00:00"}, {"score", 1030}}));
    });
    const int gems = AppUserDataHelper::GetUserData()->free_gem_num;

    // The convention's list closes the race, and its rewards go to the box, not straight to the gems.
    EnterConvention();
    WaitStageHome();
    EXPECT_EQ(AppUserDataHelper::GetUserData()->free_gem_num, gems);
    driver.Key(Button::Escape);
    driver.WaitRoom("Home");
    driver.Tap("PresentButton");
    // The welcome presents that are about to go are told of first.
    driver.WaitText("Expiring soon");
    driver.Tap("Slot0");
    driver.WaitText("For taking part in the Tidewater First Qualifier.");
    driver.Frames(20);
    Screenshot("present-box-convention-reward");
}

TEST_F(ConventionTest, TheFinalsRoomListFadesInWithItsRowsAndOutWithTheRoomThatIsWatched) {
    using Search = AppMenuConventionSearchRoom;
    SetServerClock(FINAL);
    FirstStartToHome();
    const int64_t own_id = AppNetDataContainer::GetInstance().GetUserId();
    server.EditStore([&](Store& store, DateTime) { Api::MarkConventionAdministrator(store, own_id); });

    PeerProcess peer;
    const std::string number = BattleBesideAFinalRoom(peer);
    ASSERT_FALSE(number.empty()) << peer.GetTranscript();
    driver.WaitObject("Modes/Watch");
    driver.Tap("Modes/Watch");
    driver.WaitObject("ConventionSearchRoom");
    const auto search = Driver::Find("ConventionSearchRoom")->GetComponent<Search>();
    const auto list = Driver::Find("ConventionSearchRoom/Area/Rooms")->GetComponent<CanvasGroup>();
    const auto fade = list ? list->GetSceneObject()->GetComponent<ClipPlayer>() : nullptr;
    ASSERT_TRUE(search && list && fade);
    const std::string row = "Room" + number;

    // The list comes in from nothing while its rows fly in, and stands whole once they are there.
    driver.WaitUntil([&] { return search->GetStatus() == Search::eStatusID::InAnimation; }, "the rows coming in");
    EXPECT_LT(list->alpha, 0.5f);
    driver.WaitUntil([&] { return search->GetStatus() == Search::eStatusID::Active; }, "the list's entrance");
    EXPECT_TRUE(Driver::Find(row));
    EXPECT_FLOAT_EQ(list->alpha, 1.0f);
    driver.Frames(10);
    Screenshot("convention-final-room-list");

    // The watched room's row leaves first, and the whole list goes with the rows.
    driver.Tap(row);
    driver.WaitUntil([&] { return fade->IsPlaying(Search::FADE_OUT_CLIP); }, "the list fading out");
    EXPECT_EQ(search->GetStatus(), Search::eStatusID::ChangeRoom);
    driver.WaitObject("ConventionFinalLobby");
}

TEST_F(ConventionTest, ARemovalWhileTheFinalsTeamIsStoredEndsTheLobbyWithItsMessageAndNotInTheTeamEditor) {
    using Lobby = AppMenuConventionFinalLobby;
    SetServerClock(FINAL);
    FirstStartToHome();
    QualifyForFinal();

    // The host of the final's room will remove the player.
    PeerProcess peer;
    const std::string number = BattleBesideAFinalRoom(peer);
    ASSERT_FALSE(number.empty()) << peer.GetTranscript();
    JoinByNumber(number);
    driver.WaitObject("ConventionFinalLobby");
    const auto lobby = Driver::Find("ConventionFinalLobby")->GetComponent<Lobby>();
    ASSERT_TRUE(lobby);
    driver.WaitUntil([&] { return lobby->GetStatus() == Lobby::eStatusID::Active; }, "the final's lobby");
    driver.Frames(20);
    const auto& self = AppNetContainer::GetInstance().GetMemberSelf();
    const std::string panel = "Slot" + std::to_string(self->GetSlotInRoom()) + "/User/";

    // Another team, so that the editor stores it first; the host removes the player while it is stored.
    driver.Tap(panel + "Tag/Right");
    driver.Frames(5);
    const auto stored = server.Hold("UserDeckEdit");
    driver.Tap(panel + "Edit");
    driver.WaitUntil([&] { return stored->HasArrived(); }, "the team stored");
    peer.Send("kick " + std::to_string(self->GetClientId()));
    driver.WaitUntil([] { return AppNetContainerStatusManager::Instance().IsNetworkError(); }, "the removal");
    stored->Release();

    driver.WaitText(AppLocalize::GetMsg(TEXT_KICKED));
    const Ref<Control> control = FindControl();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->GetCurrentMenu(), Control::eMenuID::FinalLobby);
    EXPECT_EQ(lobby->GetStatus(), Lobby::eStatusID::NetworkError);
    driver.Frames(20);
    driver.Tap("Slot0");
    driver.WaitUntil([&] { return control->GetCurrentMenu() == Control::eMenuID::SearchRoomNum; },
                     "the screen of joining by number");
    EXPECT_FALSE(AppNetContainerStatusManager::Instance().IsActivateNet());
    // On the convention's own picture, which the lobby kept, and not on training's.
    EXPECT_EQ(AppBGComponent::GetActiveBgImageType(), AppBGComponent::eImageType::Convention);
    driver.Frames(30);
    Screenshot("convention-room-number-after-removal");
}

} // namespace
