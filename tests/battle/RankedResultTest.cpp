// The result of a ranked battle: the ranking, the points and place, the rewards, and the way back.

#include <array>

#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppMenuRooms.h"
#include "app/room/AppRoomBattle.h"
#include "app/room/AppRoomManager.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/result/AppBattleRewardBox.h"
#include "battle/result/AppCharacterScoreRankingObject.h"
#include "battle/result/AppCompetitionRewardComponent.h"
#include "battle/result/AppResultControlConvention.h"
#include "battle/result/AppResultControlRankStadium.h"
#include "battle/result/AppResultPointRanking.h"
#include "battle/result/AppResultRankingPlates.h"
#include "battle/result/AppResultRewardRankStadium.h"
#include "battle/result/AppResultScoreRankingMenu2.h"
#include "battle/result/AppResultSectionController.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "framework/vqSendMessage.h"
#include "menus/convention/AppMenuConventionControl.h"
#include "menus/rankstadium/AppMenuRankStadiumControl.h"
#include "schema/records/UserRecords.h"
#include "storage/AppItemData.h"
#include "storage/rows/CompetitionRows.h"
#include "support/TestTables.h"
#include "support/UiTest.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

namespace {

using ePhase = AppBattleManager::ePhase;
using eRoomId = AppRoomManager::eRoomId;
using Result = AppRoomResult;
using AppDataConst::eRankingMethod;
using AppDataConst::eWithinEffType;

/// Frames of a second at the game's step.
constexpr int SECOND = 30;

// The tests share one path: a battle's messages are posted, OpenResult builds the result's
// controller, Step drives it frame by frame, and Part and TextOf read the screen. The messages
// have to be posted before the controller is initialized, as IsRankingOnly already depends on them
// right after it. The hooks pre_fight and how_it_ended must be set before the battle is ended for
// the same reason.
class RankedResultTest : public UiTest {
protected:
    /// A ranked battle of four has ended: the player's own team first, the next tied with it, the last retired.
    void EndBattle(std::shared_ptr<AppRankStadiumEndResponseParam> reply,
                   eRankingMethod method = eRankingMethod::Rating) {
        // A null reply posts no result message, which is not the same as an empty reply: with none
        // the ranking stands alone, with an empty one the points and rewards still follow.
        if (reply) Post(Result::eSendMesID::rankstadium_result, reply);
        Post(Result::eSendMesID::rankstadium_master, MasterInfo(method));
        OpenResult(AppConst::eBattleMode::RankStadium);
    }

    /// A convention's qualifier of four has ended as a rank stadium's battle does.
    void EndQualifier(std::shared_ptr<AppCompeEndResponseParam> reply, eRankingMethod method) {
        // As in EndBattle, null leaves the message out. The master rows are posted either way.
        if (reply) Post(Result::eSendMesID::convention_result, reply);
        // The rows stand in the order of the struct's members. The ranking method sits in the race
        // row here, where a rank stadium keeps it in its type row.
        Result::stConventionMasterInfo master{Make<AppDbTable::AppMasterCompeData>(),
                                              Make<AppDbTable::AppMasterCompeRaceData>(),
                                              Make<AppDbTable::AppMasterCompeLeagueTypeData>()};
        master.compe->name = "Tidewater First Qualifier";
        master.compe_race->ranking_method = ToInt(method);
        master.compe_league_type->resource_idstr = "TideQualifier";
        Post(Result::eSendMesID::convention_master, master);
        OpenResult(AppConst::eBattleMode::Convention);
    }

    // Builds the setting and the score from defaults, lets the two hooks change them, and only
    // then opens the result. It can be called without EndBattle or EndQualifier, and then neither
    // a reply nor master rows are posted.
    void OpenResult(AppConst::eBattleMode mode) {
        const auto setting = std::make_shared<AppBattleSetting>();
        setting->m_battle_mode = mode;
        setting->m_battle_type = AppConst::eBattleType::Multi;
        setting->m_TeamSetting = Array<AppBattleSetting::stTeamSetting>(4);
        // The -1 gives the player's own team no partner, so its plate hides the partner's icon and
        // its user info has an empty icon name. The other three teams have one.
        const int partners[] = {-1, 6, 3, 4};
        for (int team = 0; team < 4; ++team) {
            setting->m_TeamSetting[team].characterId_1 = 2;
            setting->m_TeamSetting[team].characterId_2 = partners[team];
            setting->m_TeamSetting[team].player_name = "Player " + std::to_string(team + 1);
        }
        // Runs after the defaults are filled in, so a test changes just the fields that it cares
        // about.
        if (pre_fight) pre_fight(*setting);
        Result::stBattleResultInfo info;
        // The index of the player's own team. The teams take 0 to 3, and a spectator's case sets
        // 4, which belongs to no team.
        info.ControllID = 0;
        // The fight's length in seconds. The cases of a battle left early put 12 or 25 here.
        info.ClaerTime = 95;
        // The longer a team lasted, the higher it stands. Teams 0 and 1 tie at 900 and share the
        // first place, so team 2 with 500 comes third, not second. Team 3 is marked as retired
        // below and gets that badge in place of a fourth.
        info.TeamLoseTime = {{0, 900}, {1, 900}, {2, 500}, {3, 400}};
        info.TeamStatus = {{0, Result::eTeamStatus::None},
                           {1, Result::eTeamStatus::None},
                           {2, Result::eTeamStatus::None},
                           {3, Result::eTeamStatus::Retire}};
        // Has to run before the Post below, since the message holds a copy of the info and later
        // changes would not reach it.
        if (how_it_ended) how_it_ended(info);
        Post(Result::eSendMesID::score_info, info);

        // The manager must hold the setting, with the teams' names and characters, and be in the
        // result's phase before the controller starts.
        AppBattleManager::GetInstance().SetSetting(setting);
        AppBattleManager::SetPhase(ePhase::ToResult);
        controller = Make<AppResultSectionController>();
        controller->Initialize();
        ASSERT_TRUE(controller->HasSections());
        // The cast serves both modes, as the convention's control is a kind of the rank stadium's.
        // Tests of a convention cast control further down to be sure of which one they got.
        control = controller->GetMenuComponent().As<AppResultControlRankStadium>();
        ASSERT_TRUE(control);
    }

    // The data travels in a std::any, which gives its value back only under the exact type it was
    // stored with. A reply therefore goes in as a shared_ptr to its own class, and the score and
    // master infos go in by value.
    static void Post(Result::eSendMesID id, std::any data) {
        vqSendMessage::GetInstance().Add(AppRoomBattle::REQUEST_NAME, Result::MAILBOX, ToInt(id), std::move(data));
    }

    static Result::stRankstadiumMasterInfo MasterInfo(eRankingMethod method) {
        Result::stRankstadiumMasterInfo info{Make<AppDbTable::AppMasterRankstadiumData>(),
                                             Make<AppDbTable::AppMasterRankstadiumTypeData>(),
                                             Make<AppDbTable::AppMasterLeagueTypeData>()};
        info.rankstadium->name = "Bronze I League";
        info.rankstadium->rankstadium_type_id = 10000;
        // The method decides what the later pages show: by rating, the rating fields and the panel
        // of today's plays; by points, the points fields and the panel of the total.
        info.rankstadium_type->ranking_method = ToInt(method);
        info.league_type->resource_idstr = "Bronze1";
        return info;
    }

    /// A player who climbed from 5th to 3rd with 12 more, and took gold.
    static std::shared_ptr<AppRankStadiumEndResponseParam> Reply(eWithinEffType within = eWithinEffType::Up) {
        auto reply = Make<AppRankStadiumEndResponseParam>();
        reply->m_pre_rank_no = 5;
        reply->m_now_rank_no = 3;
        // The points page writes the difference of the two totals, 1012 - 1000, as "+12" and the
        // new total as "1,012". A change here must be followed in the tests that expect these
        // texts.
        reply->m_pre_rank_total_point = 1000;
        reply->m_now_rank_total_point = 1012;
        reply->m_within_eff_type = within;
        reply->m_pre_player_rank = 3;
        reply->m_acquired_player_exp = 40;
        reply->m_acquired_gold_num = 300;
        auto gold = std::make_shared<AppGameRewardData>();
        gold->m_item_data = std::make_shared<AppItemData>(ToInt(AppDataConst::eItemKind::Gold), 0, 300);
        reply->m_game_reward_list = Rows<AppGameRewardData>({gold});
        // The first play of the day. With the master tables installed, the play-count panel shows
        // the reward of this play's mission.
        reply->m_daily_play_num = 1;
        return reply;
    }

    /// As the result room steps it.
    void Step(int frames) {
        // The controller is stepped by hand before each frame of the scene. Run by itself moves
        // the scene on without the controller.
        for (int i = 0; i < frames; ++i) {
            controller->Execution();
            Run(1);
        }
    }

    /// Steps until the condition holds, and gives the frames that it took.
    int StepUntil(const std::function<bool()>& condition, std::string_view what) {
        // The condition is checked before each step, so one that already holds gives 0. After 20 ×
        // 30 = 600 frames it records a failure and returns -1 without ending the test, and a check
        // of the frame count then fails too.
        for (int frames = 0; frames < 20 * SECOND; ++frames) {
            if (condition()) return frames;
            Step(1);
        }
        ADD_FAILURE() << "no " << what;
        return -1;
    }

    /// Taps the page's button, and steps until the page that follows is shown.
    void PressNext(Ref<SceneObject> button, std::string_view next_page) {
        ASSERT_TRUE(button);
        Tap(button);
        // Part finds a page while it is still hidden, so the condition can ask the next page from
        // the first frame on. The path has to exist, as its object is used unchecked.
        StepUntil([&] { return Part(next_page)->IsActiveInHierarchy(); }, next_page);
        // The button hub takes the page's buttons in its next step.
        Step(1);
    }

    /// From the ranking through the points to the rewards, as soon as each page lets the player on.
    void ToRewards() {
        // Five seconds are more than the ranking needs with four plates, whose Next is on after
        // about four.
        Step(5 * SECOND);
        PressNext(Part("Ranking/Next"), "Points");
        const auto next = Part("Points/Next");
        StepUntil([&] { return IsEnabled(next); }, "next");
        PressNext(next, "Rewards");
    }

    // A missing object or one without an AppButton counts as not enabled. Waiting on a wrong path
    // thus runs into StepUntil's limit, while expecting false of a wrong path would pass, so check
    // the path by another line where that matters.
    static bool IsEnabled(const Ref<SceneObject>& button) {
        const auto app_button = button ? button->GetComponent<AppButton>() : nullptr;
        return app_button && app_button->IsEnabled();
    }

    /// A part of the result's screen, shown or not.
    Ref<SceneObject> Part(std::string_view path) const { return control->GetSceneObject()->FindChild(path); }

    // Gives "<hidden>" when the object or its Text is missing, the Text is disabled, or a parent
    // is inactive. Comparing with a value therefore checks that the player can see it, not just
    // that it was written.
    std::string TextOf(std::string_view path) const {
        const auto object = Part(path);
        const auto text = object ? object->GetComponent<Text>() : nullptr;
        return text && text->IsEnabled() && object->IsActiveInHierarchy() ? text->GetText() : std::string("<hidden>");
    }

    /// The menu that a mode's room is told to open on the way back from the result.
    template <class MenuID>
    static std::optional<int> TakeMenuMessage(std::string_view mailbox) {
        // The menu's id lies two std::any deep: the message holds a stMenuTransInfo, whose data0
        // holds the enum. The pointer form of any_cast gives null instead of throwing, so an empty
        // mailbox and a value of another type both end as nullopt, which equals no menu id.
        vqSendMessageFactory::stRequestInfo message;
        if (!vqSendMessage::GetInstance().Get(mailbox, message)) return std::nullopt;
        const auto* info = std::any_cast<AppMenuStatusInfo::stMenuTransInfo>(&message.detail.data);
        const auto* menu = info ? std::any_cast<MenuID>(&info->data0) : nullptr;
        return menu ? std::optional(ToInt(*menu)) : std::nullopt;
    }
    // The enum's type is part of the check: an id of the convention's menu in this mailbox would
    // give nullopt even if its number were the same.
    static std::optional<int> TakeRankStadiumMessage() {
        return TakeMenuMessage<AppMenuRankStadiumControl::eMenuID>(AppRoomRankStadium::MAILBOX);
    }
    static std::optional<int> TakeConventionMessage() {
        return TakeMenuMessage<AppMenuConventionControl::eMenuID>(AppRoomConvention::MAILBOX);
    }

    // Null until OpenResult, so nothing can be stepped or looked up before a battle has ended.
    std::shared_ptr<AppResultSectionController> controller;
    Ref<AppResultControlRankStadium> control;
    /// Changes the teams before the battle ends.
    std::function<void(AppBattleSetting&)> pre_fight;
    /// Changes how the battle ended, before the result is shown.
    std::function<void(Result::stBattleResultInfo&)> how_it_ended;
};

/// With the game's own tables, whose missions and presents the reward page looks up.
class RankedResultWithTablesTest : public RankedResultTest {
protected:
    // The constructor runs before the test's body, so the tables are in place when the result's
    // pages are built.
    RankedResultWithTablesTest() { InstallMasterTables(); }
};

TEST_F(RankedResultTest, ThePlatesStandOneIntervalApartFromTheFirstDownAndTiedTeamsShareTheirPlace) {
    EndBattle(Reply());
    // Three frames are enough for the plates to exist, long before they have slid in. Their
    // heights are expected to be final from the start.
    Step(3);
    const auto& plates = control->GetRankingPage()->GetPlates()->GetRankingObjects();
    ASSERT_EQ(plates.size(), 4u);
    // The heights fall by 210 from plate to plate: 535.5, 325.5, 115.5, -94.5. The rank is an
    // index into the badge's sprites counted from 0, so the tied teams both have 0, the next has
    // 2, and the retired one takes 5 instead of 3.
    const struct {
        float y;
        int rank;
        bool partner;
    } expected[] = {{535.5f, 0, false}, {325.5f, 0, true}, {115.5f, 2, true}, {-94.5f, 5, true}};
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(plates[k]) << k;
        EXPECT_FLOAT_EQ(plates[k]->GetTransform()->GetLocalPosition().y, expected[k].y) << k;
        EXPECT_EQ(plates[k]->RankStyle->GetSceneObject()->GetComponent<Image>()->GetSprite(),
                  plates[k]->RankStyle->SPRITE_PATTERN[expected[k].rank])
            << k;
        EXPECT_EQ(plates[k]->SubCharacterIcon->GetSceneObject()->IsActiveInHierarchy(), expected[k].partner) << k;
    }
    // The player finds its own plate by its background, which the others don't share.
    const auto background = [](const Ref<AppCharacterScoreRankingObject>& plate) {
        return plate->NameBackGroundStyle->GetSceneObject()->GetComponent<Image>()->GetSprite();
    };
    EXPECT_NE(background(plates[0]), background(plates[1]));
    EXPECT_EQ(background(plates[1]), background(plates[2]));
    EXPECT_EQ(background(plates[1]), background(plates[3]));
    // The own plate heads the later pages.
    EXPECT_EQ(AppResultControlRankStadium::m_user_info.m_user_name, "Player 1");
    EXPECT_EQ(AppResultControlRankStadium::m_user_info.m_player_icon2_name, "") << "the own team has no partner";

    // Four plates slide in by 1.85 s, the winner's effect ends a second after, and Next waits for it.
    const auto next = Part("Ranking/Next");
    // With the three frames above this is frame 93, or 3.1 s, and Next must still be off. A second
    // later, at 4.1 s, it must be on. The test brackets the moment and does not fix it to a frame.
    Step(3 * SECOND);
    EXPECT_FALSE(IsEnabled(next));
    Step(SECOND);
    EXPECT_TRUE(IsEnabled(next));
    EXPECT_TRUE(Part("Ranking/Next/NextText")->IsActiveInHierarchy());
}

TEST_F(RankedResultTest, ALongNameKeepsToOneLineWithinItsPlate) {
    // A name of ten wide characters, the most that a player may choose, and one that a server might give.
    const std::string names[] = {"ＭＭＭＭＭＭＭＭＭＭ", "Misty Tanager of the Vale"};
    // Set before EndBattle, which runs it. The ranking keeps the teams in their order here, so
    // teams 1 and 2 are also plates 1 and 2, and the loop below finds its name at k - 1.
    pre_fight = [&](AppBattleSetting& setting) {
        setting.m_TeamSetting[1].player_name = names[0];
        setting.m_TeamSetting[2].player_name = names[1];
    };
    EndBattle(Reply());
    Step(3);
    const auto& plates = control->GetRankingPage()->GetPlates()->GetRankingObjects();
    ASSERT_EQ(plates.size(), 4u);
    for (int k : {1, 2}) {
        const auto& name = plates[k]->Name;
        EXPECT_EQ(name->GetText(), names[k - 1]) << "no line break";
        // With the text unchanged, a long name can fit only by a smaller font, which the
        // comparison of font sizes below confirms.
        EXPECT_LE(name->GetPreferredWidth(), name->GetTextRectWidth()) << names[k - 1];
        // The follow button of another's plate takes the right end, and no name runs into it.
        const auto x_of = [](const Ref<SceneObject>& object) {
            // The smallest and largest x of the four corners give the object's extent in world
            // space, so that two objects under different parents can be compared. For a whole
            // range minmax returns values and not references, so the result outlives the local
            // vector.
            std::vector<float> xs;
            for (const Vector3& corner : RectTransform::Of(object)->GetWorldCorners()) xs.push_back(corner.x);
            return std::ranges::minmax(xs);
        };
        EXPECT_LT(x_of(name->GetSceneObject()).max, x_of(plates[k]->FollowButton->GetSceneObject()).min);
    }
    EXPECT_EQ(plates[0]->Name->GetText(), "Player 1");
    EXPECT_GT(plates[0]->Name->GetFontSize(), plates[2]->Name->GetFontSize()) << "a short name keeps its size";
    Step(5 * SECOND);
    Screenshot("result-rank-stadium-long-names");
}

TEST_F(RankedResultTest, ALeaguePlayedByRatingCountsThePlaceShowsTheArrowAndPaysBeforeLeadingHome) {
    EndBattle(Reply(eWithinEffType::Up));
    Step(5 * SECOND);
    Screenshot("result-rank-stadium-ranking");
    PressNext(Part("Ranking/Next"), "Points");
    EXPECT_FALSE(Part("Ranking")->IsActiveInHierarchy());
    EXPECT_EQ(TextOf("Points/Base/Place/Before/Value"), "5");
    EXPECT_EQ(TextOf("Points/Base/Place/After/Value"), "<hidden>") << "until its count";
    EXPECT_FALSE(Part("Points/Base/GotPoints")->IsActiveInHierarchy());

    // Gained, total and place at 1.5, 2.2 and 2.9 s; the trophy at 3.6 s, its arrow at 5.7 s and Next at 6.4 s.
    const int place = StepUntil([&] { return TextOf("Points/Base/Place/After/Value") == "3"; }, "place");
    // At 30 frames a second, 2.9 s are 87 frames. The two frames of tolerance take up the step
    // that PressNext adds and the rounding of times to frames.
    EXPECT_NEAR(place, 87, 2);
    EXPECT_EQ(TextOf("Points/Base/GotRating/Value"), "+12");
    EXPECT_EQ(TextOf("Points/Base/TotalRating/Value"), "1,012") << "as the homes and the ranking write it";
    // Each StepUntil counts from where the one before it stopped, so this is the gap from 2.9 to
    // 3.6 s: 0.7 × 30 = 21 frames.
    EXPECT_NEAR(StepUntil([&] { return Part("Points/Base/Trophy")->IsActiveInHierarchy(); }, "trophy"), 21, 2);
    // Exactly one status object is built under the trophy, which also makes GetChild(0) below
    // valid. The arrow in it is looked up by the direction that the reply named.
    ASSERT_EQ(Part("Points/Base/Trophy/Status")->GetChildCount(), 1);
    const auto arrow = Part("Points/Base/Trophy/Status")->GetChild(0)->FindChild("Up");
    ASSERT_TRUE(arrow);
    // From 3.6 to 5.7 s are 2.1 s, or 63 frames.
    EXPECT_NEAR(StepUntil([&] { return arrow->IsActiveInHierarchy(); }, "arrow"), 63, 2);
    const auto next = Part("Points/Next");
    EXPECT_NEAR(StepUntil([&] { return IsEnabled(next); }, "next"), 21, 2);
    Screenshot("result-rank-stadium-points");

    PressNext(next, "Rewards");
    const auto ok = Part("Rewards/Next");
    EXPECT_TRUE(Part("Rewards/Next/OkText")->IsActiveInHierarchy());
    const auto page = control->GetRewardPage().As<AppResultRewardRankStadium>();
    ASSERT_TRUE(page->GetPlayTimePanel()) << "a league by rating counts today's plays";
    EXPECT_FALSE(page->GetTotalPointPanel());
    driver.WaitUntil([&] { return IsEnabled(ok); }, "the rewards' way on");
    Screenshot("result-rank-stadium-rewards");
    // No room may be requested before the tap on OK. Without this check the wait for the way out
    // below could pass on a request that came too early.
    EXPECT_EQ(AppRoomManager::GetInstance().GetNextRoomId(), AppRoomManager::NO_ROOM);

    // A reward held long opens at large over the page, and the back key closes it.
    page->OnLongPressRewardItem(AppDataConst::eItemKind::Gold, 0);
    Step(SECOND);
    EXPECT_TRUE(Driver::ShowsText("The coin of the arena"));
    Screenshot("result-rank-stadium-reward-detail");
    // The back key must close the detail alone, as the page's OK is still tapped afterwards.
    PressBackKey();
    Step(SECOND);
    EXPECT_FALSE(Driver::ShowsText("The coin of the arena"));

    Tap(ok);
    StepUntil([&] { return AppRoomManager::GetInstance().GetNextRoomId() != AppRoomManager::NO_ROOM; }, "way out");
    EXPECT_EQ(TakeRankStadiumMessage(), ToInt(AppMenuRankStadiumControl::eMenuID::TransFromBattle));
    EXPECT_EQ(AppRoomManager::GetInstance().GetNextRoomId(), ToInt(eRoomId::RankStadium));
}

TEST_F(RankedResultWithTablesTest, TodaysPlaysShowTheirMissionsRewardWithItsPictureAndName) {
    EndBattle(Reply());
    ToRewards();
    driver.WaitUntil([&] { return IsEnabled(Part("Rewards/Next")); }, "the rewards' way on");

    // Today's first battle pays gold, which has a picture and a name though no row of the item table.
    const auto panel = control->GetRewardPage().As<AppResultRewardRankStadium>()->GetPlayTimePanel();
    ASSERT_TRUE(panel);
    const auto object = panel->GetSceneObject();
    ASSERT_TRUE(object->IsActiveInHierarchy());
    EXPECT_TRUE(object->FindChild("Reward/Icon")->GetComponent<Image>()->GetSprite());
    EXPECT_EQ(object->FindChild("Name")->GetComponent<Text>()->GetText(), "Gold");
    // The 500 come from the mission in the installed tables. The reply's own gold is 300, so the
    // panel cannot have taken its amount from there.
    EXPECT_EQ(object->FindChild("Reward/Amount")->GetComponent<Text>()->GetText(), "500");
    Screenshot("result-rank-stadium-todays-plays");
}

TEST_F(RankedResultWithTablesTest, AnEventByPointsTellsOfTheDaysRewardThatWaitsInThePresentBoxBeforeNext) {
    // The Ember Cup's first battle of the day, ranked by points: its page has no play-count panel of its own.
    auto reply = Reply(eWithinEffType::None);
    // The row carries just the mission's id, and the present is looked up through it in the master
    // tables. That is why this test needs the fixture with tables, and why the lookup is asserted
    // before the battle ends.
    auto daily = Make<AppDailyRewardData>();
    daily->DeserializeFrom(Json::MakeObject({{"mission_rankstadium_id", 4}}));
    ASSERT_TRUE(daily->GetPresentTplMaster());
    reply->m_daily_reward_list = Rows<AppDailyRewardData>({daily});
    EndBattle(reply, eRankingMethod::Point);
    ToRewards();
    StepUntil([] { return Driver::ShowsText("waits for you in the present box"); }, "the day's reward");
    // The reply holds no 800, so the text proves that the present was found by the mission's id.
    EXPECT_TRUE(Driver::ShowsText("Gold ×800 waits for you in the present box."));
    EXPECT_TRUE(Driver::ShowsText("Daily reward"));
    EXPECT_FALSE(IsEnabled(Part("Rewards/Next"))) << "Next waits for the box";
    Step(20);
    Screenshot("result-ember-cup-daily-reward");

    // The box's button closes it, and Next is expected only after that.
    driver.Tap("Slot0");
    StepUntil([&] { return IsEnabled(Part("Rewards/Next")); }, "the rewards' way on");
    EXPECT_FALSE(Driver::ShowsText("waits for you in the present box"));
}

/// The player at rank 5, its user row already moved by the battle's end as the game keeps it.
class RankedResultOfAPlayerTest : public RankedResultWithTablesTest {
protected:
    // The base's constructor has installed the tables by now, so the user's row is put in after
    // them. Level 5 is the rank after the battle; a test gives the rank before it through the
    // reply's m_pre_player_rank.
    RankedResultOfAPlayerTest() {
        AppDbTable::UserRecord user;
        user.id = 1;
        user.player_name = "Player 1";
        user.player_level = 5;
        user.player_exp = 40;
        PutRows<AppDbTable::UserRecord>({user});
    }

    /// Through the rewards until Next lets the player on, with any box that comes up over them.
    void ToRewardsEnd() {
        ToRewards();
        // A box for a new rank may come up while Next is still off, so either one ends the wait.
        // The test itself then checks which of them it was.
        StepUntil([&] { return IsEnabled(Part("Rewards/Next")) || Driver::ShowsText("Level up!"); },
                  "the rewards' end");
    }
};

TEST_F(RankedResultOfAPlayerTest, ARankReachedInTheBattleBringsItsBonusesBox) {
    auto reply = Reply();
    // Rank 4 before the battle against level 5 in the user's row is one rank climbed, which must
    // bring the box.
    reply->m_pre_player_rank = 4;
    EndBattle(reply);
    ToRewardsEnd();
    EXPECT_TRUE(control->GetRewardPage()->GetCompetitionReward()->IsNeedDispDialog());
    EXPECT_TRUE(Driver::ShowsText("Level up!"));
}

TEST_F(RankedResultOfAPlayerTest, AnAnswerThatCarriesNoRankChangesNoRank) {
    // An answer that the game could not read is posted empty: no rank before the battle, nothing gained.
    EndBattle(Make<AppRankStadiumEndResponseParam>());
    // The empty reply still counts as an answer, so the points and rewards are shown, unlike after
    // EndBattle(nullptr).
    ASSERT_FALSE(control->IsRankingOnly());
    ToRewardsEnd();
    // The user's row says level 5 while the reply names no rank before. That gap must not be taken
    // for a climb from nothing to 5.
    EXPECT_FALSE(control->GetRewardPage()->GetCompetitionReward()->IsNeedDispDialog());
    EXPECT_FALSE(Driver::ShowsText("Level up!"));
    EXPECT_TRUE(IsEnabled(Part("Rewards/Next")));
    Screenshot("result-rank-stadium-rewards-without-rank");
}

/// A battle that another player left, and what its reply paid.
struct LeftCase {
    // Also the end of the test's name, so it has to be unique and made of letters, digits and
    // underscores, as GoogleTest demands.
    const char* name;
    float seconds; ///< Of the fight when it ended.
    // How the player's own team ended: None when it stayed, Retire when it left as well.
    Result::eTeamStatus own;
    bool paid;
    bool tells; ///< Whether the points page tells why nothing was paid.
};

// Each case is one run of the whole way from the battle's end to the points page's Next.
class RankedResultLeftTest : public RankedResultTest, public testing::WithParamInterface<LeftCase> {};

TEST_P(RankedResultLeftTest, ABattleThatAnotherLeftTooSoonToCountTellsWhyItPaidNothingBeforeNext) {
    const LeftCase& left = GetParam();
    // Team 3 is disconnected in every case, in place of the default retirement, so another player
    // has left each time. What varies is the time, the own team's status and the pay.
    how_it_ended = [&](Result::stBattleResultInfo& info) {
        info.ClaerTime = left.seconds;
        info.TeamStatus[0] = left.own;
        info.TeamStatus[3] = Result::eTeamStatus::Dissconnected;
    };
    auto reply = Reply();
    // Unpaid means no gold, no experience and no reward list. The place and the points stay as
    // they are, so the page still has its counts to run.
    if (!left.paid) {
        reply->m_acquired_gold_num = 0;
        reply->m_acquired_player_exp = 0;
        reply->m_game_reward_list = nullptr;
    }
    EndBattle(reply);
    Step(5 * SECOND);
    PressNext(Part("Ranking/Next"), "Points");
    // The notice needs four things at once: another player left, the player's own team stayed, the
    // fight was short, and nothing was paid. The page must know this before the box is up.
    EXPECT_EQ(control->GetPointPage()->TellsCountedForNothing(), left.tells);
    const auto next = Part("Points/Next");
    // Whichever comes first ends the wait. Where nothing is to be told, Next must come without a
    // box, and the test ends there.
    StepUntil([&] { return IsEnabled(next) || Driver::ShowsText("pays nothing"); }, "Next or the notice");
    if (!left.tells) {
        EXPECT_FALSE(Driver::ShowsText("pays nothing"));
        return;
    }
    // The box wraps the line where it must.
    EXPECT_TRUE(Driver::ShowsText("A player left in the battle's first moments"));
    EXPECT_FALSE(IsEnabled(next)) << "Next waits for the notice";
    Step(20);
    Screenshot("result-rank-stadium-counted-for-nothing");
    driver.Tap("Slot0");
    StepUntil([&] { return IsEnabled(next); }, "Next after the notice");
    EXPECT_FALSE(Driver::ShowsText("pays nothing"));
}

// The first case alone brings the notice. Each of the others changes one thing about it: the pay,
// the time, or who left. The time limit is fixed by them just to somewhere between 12 and 25 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, RankedResultLeftTest,
    testing::Values(LeftCase{"LeftByAnotherIn12sAndUnpaid", 12, Result::eTeamStatus::None, false, true},
                    LeftCase{"LeftByAnotherIn12sAndPaid", 12, Result::eTeamStatus::None, true, false},
                    LeftCase{"LeftByAnotherAfter25s", 25, Result::eTeamStatus::None, false, false},
                    LeftCase{"LeftByThePlayerItself", 12, Result::eTeamStatus::Retire, false, false}),
    [](const testing::TestParamInfo<LeftCase>& info) { return std::string(info.param.name); });

TEST_F(RankedResultTest, AnEventByPointsShowsNoTrophyAndATapBeforeTheCountBringsNextAtOnce) {
    EndBattle(Reply(eWithinEffType::None), eRankingMethod::Point);
    Step(5 * SECOND);
    PressNext(Part("Ranking/Next"), "Points");
    EXPECT_FALSE(Part("Points/Base/GotRating")->IsActiveInHierarchy());
    controller->OnTouchStart(0, {}, false);

    // Untapped, Next would come at 3.6 s; tapped, the counts come 0.01 s apart from 1.5 s on.
    const auto next = Part("Points/Next");
    // The first count comes at 1.5 s, or frame 45, and the others follow 0.01 s apart, far less
    // than a frame, so Next is on at about frame 46. Untapped it would be 3.6 × 30 = 108.
    EXPECT_NEAR(StepUntil([&] { return IsEnabled(next); }, "next"), 46, 2);
    EXPECT_EQ(TextOf("Points/Base/GotPoints/Value"), "+12");
    EXPECT_EQ(TextOf("Points/Base/TotalPoints/Value"), "1,012");
    EXPECT_EQ(TextOf("Points/Base/Place/After/Value"), "3");
    EXPECT_FALSE(Part("Points/Base/Trophy")->IsActiveInHierarchy());

    PressNext(next, "Rewards");
    EXPECT_TRUE(control->GetRewardPage()->GetTotalPointPanel()) << "an event by points shows the next point reward";
    // The two panels exclude each other: a league by rating has the one for today's plays, an
    // event by points the one for the total.
    EXPECT_FALSE(control->GetRewardPage()->GetPlayTimePanel());
}

TEST_F(RankedResultTest, AFirstBattleCountsThePlaceOnFromADashForNone) {
    auto reply = Reply(eWithinEffType::Up);
    // Place 0 means that the player had none yet, and the page must write a dash for it, not "0".
    reply->m_pre_rank_no = 0;
    reply->m_now_rank_no = 2;
    EndBattle(reply);
    Step(5 * SECOND);
    PressNext(Part("Ranking/Next"), "Points");
    EXPECT_EQ(TextOf("Points/Base/Place/Before/Value"), "–");
    StepUntil([&] { return TextOf("Points/Base/Place/After/Value") == "2"; }, "place");
    StepUntil([&] { return IsEnabled(Part("Points/Next")); }, "next");
    Screenshot("result-rank-stadium-points-first-battle");
}

TEST_F(RankedResultTest, WithoutTheServersAnswerTheRankingIsAllThereIsAndItsButtonReadsOk) {
    EndBattle(nullptr);
    // Known as soon as the result is open, since the missing reply is settled when the controller
    // is initialized.
    EXPECT_TRUE(control->IsRankingOnly());
    Step(5 * SECOND);
    EXPECT_TRUE(Part("Ranking/Next/OkText")->IsActiveInHierarchy());
    EXPECT_FALSE(Part("Ranking/Next/NextText")->IsActiveInHierarchy());

    Tap(Part("Ranking/Next"));
    StepUntil([&] { return AppRoomManager::GetInstance().GetNextRoomId() != AppRoomManager::NO_ROOM; }, "way out");
    EXPECT_FALSE(Part("Points")->IsActiveInHierarchy()) << "never shown";
    // The room is told to open the menu after a battle even though no points or rewards were
    // shown.
    EXPECT_EQ(TakeRankStadiumMessage(), ToInt(AppMenuRankStadiumControl::eMenuID::TransFromBattle));
    EXPECT_EQ(AppRoomManager::GetInstance().GetNextRoomId(), ToInt(eRoomId::RankStadium));
}

TEST_F(RankedResultTest, AConventionsRewardsCountInFullAfterAnEarlyTap) {
    EndBattle(Reply());
    // The convention's page, on the rank stadium's layout.
    const auto stadium_page = Part("Rewards");
    const auto layout = stadium_page->GetComponent<AppResultRewardRankStadium>();
    // The result was opened as a rank stadium's, so its reward page already has the objects. The
    // convention's component is added beside the stadium's and borrows them.
    const auto page = stadium_page->AddComponent<AppResultRewardConvention>();
    // A new component has none of the references that the layout brings, so they are copied
    // through pointers to members. A braced list needs one type for its elements, hence one loop
    // for the button and texts and another for the parents.
    for (auto field : {&AppResultRewardRankedBase::NextButton, &AppResultRewardRankedBase::NextText,
                       &AppResultRewardRankedBase::OkText}) {
        (*page).*field = (*layout).*field;
    }
    for (auto field :
         {&AppResultRewardRankedBase::m_compe_reward_box_parent, &AppResultRewardRankedBase::m_battle_reward_parent,
          &AppResultRewardRankedBase::m_point_reward_parent, &AppResultRewardRankedBase::m_playtime_reward_parent}) {
        (*page).*field = (*layout).*field;
    }
    // Switched off so that two components do not drive the same objects.
    layout->SetEnabled(false);

    auto reply = Make<AppCompeEndResponseParam>();
    reply->m_pre_player_rank = 3;
    reply->m_acquired_player_exp = 40;
    reply->m_acquired_gold_num = 300;
    reply->m_game_reward_list = Reply()->m_game_reward_list;
    Result::stConventionMasterInfo master{Make<AppDbTable::AppMasterCompeData>(),
                                          Make<AppDbTable::AppMasterCompeRaceData>(),
                                          Make<AppDbTable::AppMasterCompeLeagueTypeData>()};
    master.compe_race->ranking_method = ToInt(eRankingMethod::Rating);
    // The page is taken by hand through the steps that lead up to its display. The tap comes right
    // after Disp, before the first frame, so the rewards panel is not up yet.
    page->Preload();
    page->InitFirst(reply);
    page->Initialize(master, nullptr);
    page->Disp();
    page->OnScreenTaped();
    ASSERT_TRUE(page->GetCompetitionReward());
    ASSERT_TRUE(page->GetPlayTimePanel()) << "a race by rating shows the play-count panel";
    // 30 + 15 + 5 = 50 frames, just past the 1.5 s at which the panel comes up. Run is enough, as
    // the controller does not know this page and is still at its ranking.
    Run(SECOND + SECOND / 2 + 5);
    EXPECT_TRUE(page->GetCompetitionReward()->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_FALSE(page->GetCompetitionReward()->IsFinish()) << "the tap came before the panel, and is forgotten";
}

TEST_F(RankedResultTest, ARankStadiumsRewardsSkipTheirCountsAfterAnEarlyTap) {
    EndBattle(Reply());
    ToRewards();
    const auto page = control->GetRewardPage();
    ASSERT_TRUE(page->GetCompetitionReward());
    EXPECT_FALSE(page->GetCompetitionReward()->GetSceneObject()->IsActiveInHierarchy()) << "not before 1.5 s";
    // The same early tap as in the convention's test above, but here it is sent through the
    // controller and is remembered: once the panel appears, its counts are already finished.
    controller->OnTouchStart(0, {}, false);
    Step(SECOND + SECOND / 2 + 5);
    EXPECT_TRUE(page->GetCompetitionReward()->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_TRUE(page->GetCompetitionReward()->IsFinish());
}

TEST_F(RankedResultTest, AConventionsResultCountsWithoutThePlaceBeforeAndLeadsBackToTheConvention) {
    auto reply = Make<AppCompeEndResponseParam>();
    // The place before is given on purpose, though the convention's points page has nowhere to
    // show it.
    reply->m_pre_rank_no = 4;
    reply->m_now_rank_no = 2;
    reply->m_pre_rank_total_point = 1000;
    reply->m_now_rank_total_point = 1032;
    reply->m_within_eff_type = eWithinEffType::Up;
    reply->m_acquired_gold_num = 500;
    EndQualifier(reply, eRankingMethod::Rating);
    ASSERT_TRUE(control.As<AppResultControlConvention>());
    Step(5 * SECOND);
    EXPECT_TRUE(Part("Ranking/Next/NextText")->IsActiveInHierarchy()) << "the ranking's button never reads OK";
    PressNext(Part("Ranking/Next"), "Points");
    // The object itself must be missing from the convention's layout, not just hidden. On the rank
    // stadium's page the same path exists.
    EXPECT_FALSE(Part("Points/Base/Place/Before"));
    StepUntil([&] { return TextOf("Points/Base/Place/After/Value") == "2"; }, "place");
    EXPECT_EQ(TextOf("Points/Base/GotRating/Value"), "+32");
    EXPECT_EQ(TextOf("Points/Base/TotalRating/Value"), "1,032");
    const auto next = Part("Points/Next");
    StepUntil([&] { return IsEnabled(next); }, "next");
    Screenshot("result-convention-points");

    PressNext(next, "Rewards");
    const auto on = Part("Rewards/Next");
    driver.WaitUntil([&] { return IsEnabled(on); }, "the rewards' way on");
    Screenshot("result-convention-rewards");
    Tap(on);
    StepUntil([&] { return AppRoomManager::GetInstance().GetNextRoomId() != AppRoomManager::NO_ROOM; }, "way out");
    EXPECT_EQ(AppRoomManager::GetInstance().GetNextRoomId(), ToInt(eRoomId::Convention));
    EXPECT_EQ(TakeConventionMessage(), ToInt(AppMenuConventionControl::eMenuID::TransFromBattle));
}

/// A convention's battle without the convention's answer: a spectator's, who sits above the teams' slots and sends no
/// end, one that the player gave up, whose team is marked as retired, or one whose end the server cannot decide yet,
/// as another player of the room has not ended it.
struct NoEndCase {
    // Names the screenshot as it stands, and the test after its hyphens are taken out.
    const char* name;
    // From 0 to 3 for a team, or 4 for a spectator, for whom gave_up must stay false, as there is
    // no team to retire.
    int own_team;
    bool gave_up;
    // The badge expected on each plate from the top down, as an index into the plate's sprites.
    std::array<int, 4> badges;
};

class ConventionResultWithoutEndTest : public RankedResultTest, public testing::WithParamInterface<NoEndCase> {};

TEST_P(ConventionResultWithoutEndTest, ShowsTheRankingAloneAndLeadsBackToTheConvention) {
    const NoEndCase& ended = GetParam();
    how_it_ended = [&](Result::stBattleResultInfo& info) {
        info.ControllID = ended.own_team;
        if (ended.gave_up) info.TeamStatus[ended.own_team] = Result::eTeamStatus::Retire;
    };
    // Called directly, so that the score is the one message posted: no reply and no master rows.
    OpenResult(AppConst::eBattleMode::Convention);
    ASSERT_TRUE(control.As<AppResultControlConvention>());
    EXPECT_TRUE(control->IsRankingOnly());
    Step(5 * SECOND);
    const auto& plates = control->GetRankingPage()->GetPlates()->GetRankingObjects();
    ASSERT_EQ(plates.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(plates[k]->RankStyle->GetSceneObject()->GetComponent<Image>()->GetSprite(),
                  plates[k]->RankStyle->SPRITE_PATTERN[ended.badges[k]])
            << k;
    }
    // The user info is static and outlasts a control, so a spectator's must be empty even when an
    // earlier test has filled it.
    EXPECT_EQ(AppResultControlRankStadium::m_user_info.m_user_name, ended.own_team < 4 ? "Player 1" : "")
        << "a spectator has no plate of its own";
    EXPECT_TRUE(IsEnabled(Part("Ranking/Next")));
    EXPECT_TRUE(Part("Ranking/Next/NextText")->IsActiveInHierarchy()) << "the ranking's button never reads OK";
    Screenshot(std::string("result-convention-") + ended.name);

    Tap(Part("Ranking/Next"));
    StepUntil([&] { return AppRoomManager::GetInstance().GetNextRoomId() != AppRoomManager::NO_ROOM; }, "way out");
    // Tapping Next must lead straight out, past both later pages.
    EXPECT_FALSE(Part("Points")->IsActiveInHierarchy()) << "no rating or points of an answer made up";
    EXPECT_FALSE(Part("Rewards")->IsActiveInHierarchy());
    EXPECT_FALSE(Driver::Find("MessageBox(Clone)")) << "no rank climbed";
    EXPECT_EQ(AppRoomManager::GetInstance().GetNextRoomId(), ToInt(eRoomId::Convention));
    EXPECT_EQ(TakeConventionMessage(), ToInt(AppMenuConventionControl::eMenuID::TransFromBattle));
}

constexpr int RETIRED = AppCharacterScoreRankingObject::RANK_RETIRED;
constexpr int NO_PLACE = AppCharacterScoreRankingObject::RANK_NO_PLACE;

// The watcher and the undecided battle show the usual places, since the teams' times and ends are
// the defaults. After giving up, the player's team and the fourth are retired, and the two others,
// whose fight was not over for the ranking, have no place.
INSTANTIATE_TEST_SUITE_P(Ended, ConventionResultWithoutEndTest,
                         testing::Values(NoEndCase{"watcher", 4, false, {0, 0, 2, RETIRED}},
                                         NoEndCase{"given-up", 0, true, {RETIRED, NO_PLACE, NO_PLACE, RETIRED}},
                                         NoEndCase{"not-decided-yet", 0, false, {0, 0, 2, RETIRED}}),
                         [](const testing::TestParamInfo<NoEndCase>& info) {
                             // "given-up" is GivenUp.
                             std::string name;
                             // True at the start and after each hyphen, so the next letter is made
                             // a capital: "not-decided-yet" becomes "NotDecidedYet". The hyphens
                             // themselves are dropped, as GoogleTest takes none in a name.
                             bool starts_word = true;
                             for (const char* c = info.param.name; *c; ++c) {
                                 if (*c != '-') name += starts_word ? static_cast<char>(std::toupper(*c)) : *c;
                                 starts_word = *c == '-';
                             }
                             return name;
                         });

} // namespace
