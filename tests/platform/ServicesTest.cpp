/*
 * Runs the achievement, push and attribution managers against scripted services that record the
 * calls made to them. Where a service would answer later, the fake keeps the callback and the test
 * fires it by hand, so that late and refused answers can be played out. The achievement tests fill
 * the database tables, then alternate requests to the helper with frames and answers. The managers
 * are single instances, so each fake is installed before its manager is fetched.
 */
#include <gmock/gmock.h>

#include "base/Format.h"
#include "engine/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "platform/AppAchieveHelper.h"
#include "platform/AppAdjustManager.h"
#include "platform/AppFcmManager.h"
#include "storage/AppLocalDataContainer.h"
#include "storage/AppNetDataContainer.h"
#include "storage/db/AppLocalDbManager.h"
#include "support/ScriptedDevice.h"

using AppDataConst::eMissionType;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct ScriptedGames : GamesService {
    void Activate() override {}
    void SignIn(Delegate<void(bool)> on_answer) override { answer = on_answer; }
    bool IsSignedIn() override { return signed_in; }
    std::string GetUserId() override { return "social"; }
    // Keeps the callback in the same slot as SignIn, so answer belongs to whichever of the two was
    // called last.
    void Report(const Achievement& achievement, Delegate<void(bool)> on_answer) override {
        reports.push_back(Format("{0} {1}", achievement.id, achievement.percent_completed));
        answer = on_answer;
    }
    void Increment(const std::string&, int, Delegate<void(bool)>) override {}
    // Answers before it returns, so recorded has to be set before the check starts.
    void LoadAchievements(Delegate<void(const std::vector<Achievement>&)> on_answer) override { on_answer(recorded); }
    void ShowAchievements() override {}

    bool signed_in = false;
    Delegate<void(bool)> answer;
    std::vector<Achievement> recorded;
    std::vector<std::string> reports;
};

class Achievements : public testing::Test {
protected:
    // Missions 1 and 2 share the achievement wins at 50 and 100, so that the tests can see
    // progress merged; mission 4 names no achievement.
    Achievements() {
        Fill("mission", R"([{"id": 1, "android_achieve_id": "wins", "ext_achieve_progress": 50},
                            {"id": 2, "android_achieve_id": "wins", "ext_achieve_progress": 100},
                            {"id": 3, "android_achieve_id": "draws", "ext_achieve_progress": 100},
                            {"id": 4, "android_achieve_id": "", "ext_achieve_progress": 0}])");
        Fill("mission_chara", R"([{"id": 1, "android_achieve_id": "bond", "ext_achieve_progress": 25}])");
    }

    static void Fill(std::string_view table, std::string_view records) {
        AppLocalDbManager::GetInstance().GetConnectionWithOpenIfNotOpend(table, true);
        ASSERT_TRUE(AppLocalDbManager::GetInstance().ImportJsonData(table, *Json::Parse(records)));
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            FrameLoop::Run(1);
            helper.Execution();
        }
    }

    std::shared_ptr<ScriptedGames> games = InstallScripted<ScriptedGames>();
    AppAchieveHelper& helper = AppAchieveHelper::GetInstance();
};

TEST_F(Achievements, ASignInAnswersExactlyOnceAlsoIfTheServiceIsLate) {
    std::vector<bool> answers;
    const auto note = Bind(games, [&](bool signed_in) { answers.push_back(signed_in); });
    helper.Authenticate(note);
    // The wait runs out somewhere in frames 146 to 155, and the caller is then told false.
    Run(145);
    EXPECT_THAT(answers, IsEmpty());
    Run(10);
    EXPECT_EQ(helper.GetSocialUserId(), "");

    // This answer comes after the caller has had its false, so it is not passed on; the next
    // request is answered true at once, without a frame.
    games->signed_in = true;
    games->answer(true);
    EXPECT_THAT(answers, ElementsAre(false));
    helper.Authenticate(note);
    EXPECT_THAT(answers, ElementsAre(false, true));
    EXPECT_EQ(helper.GetSocialUserId(), "social");
}

TEST_F(Achievements, ReportsGoOneAtATimeWithTheLargestProgress) {
    // Asked for while signed out, mission 3 is dropped and not kept for later: draws turns up in
    // neither list below.
    helper.ReportProgressIfNeed(eMissionType::Main, 3);
    games->signed_in = true;
    // Mission 1 gives wins 50. Mission 4 has an empty achievement id and 99 has no row, so neither
    // gives a report.
    for (const int id : {1, 4, 99}) helper.ReportProgressIfNeed(eMissionType::Main, id);
    helper.ReportProgressIfNeed(eMissionType::Character, 1);
    Run(3);
    EXPECT_THAT(games->reports, ElementsAre("wins 50"));

    // While wins 50 awaits its answer, 100 and then 50 are asked for the same achievement; the
    // later 50 does not lower the 100.
    for (const int id : {2, 1}) helper.ReportProgressIfNeed(eMissionType::Main, id);
    // Each answer makes way for the next report. Two are left for four rounds, so the spare rounds
    // also show that a refused report is not sent again.
    for (int i = 0; i < 4; ++i) {
        games->answer(false);
        Run(1);
    }
    EXPECT_THAT(games->reports, ElementsAre("wins 50", "wins 100", "bond 25"));
}

TEST_F(Achievements, TheUnsentCheckSendsOnlyWhatTheServiceLacks) {
    // Of the three, wins goes out because 100 beats the recorded 50; bond already stands at 25;
    // draws is held back by its state 1, though the service has 0 of its 100.
    Fill("user_mission", R"([{"id": 1, "mission_type": 1, "mission_id": 2, "mission_state": 3, "delete_flg": 0},
                             {"id": 2, "mission_type": 1, "mission_id": 3, "mission_state": 1, "delete_flg": 0},
                             {"id": 3, "mission_type": 2, "mission_id": 1, "mission_state": 2, "delete_flg": 0}])");
    games->signed_in = true;
    games->recorded = {{"wins", 50}, {"draws", 0}, {"bond", 25}};
    bool ended = false;
    helper.UnsentListCheck(Bind(games, [&] { ended = true; }));
    Run(2);
    EXPECT_FALSE(ended);
    games->answer(true);
    EXPECT_TRUE(ended);
    EXPECT_THAT(games->reports, ElementsAre("wins 100"));
}

struct ScriptedPush : PushService {
    void Subscribe(std::string_view) override { calls += "on "; }
    void Unsubscribe(std::string_view) override { calls += "off "; }

    std::string calls;
};

TEST(Push, TheTopicFollowsTheSettingOnceThereIsAToken) {
    const auto push = InstallScripted<ScriptedPush>();
    AppFcmManager& manager = AppFcmManager::GetInstance();
    manager.SetPushEnabled(true, true);
    EXPECT_EQ(push->calls, "");

    AppLocalDataContainer::GetInstance().SetAppInfoNotification(false);
    push->on_token_received("token");
    manager.SetPushEnabled(true, false);
    // Turning on what is on already adds no call.
    manager.SetPushEnabled(true, false);
    EXPECT_EQ(push->calls, "off on ");
    EXPECT_EQ(AppNetDataContainer::GetInstance().GetDeviceToken(), "token");
}

struct ScriptedAttribution : AttributionService {
    std::optional<std::string> GetDeviceId() override { return "device"; }
    void AddSessionCallbackParameter(const std::string&, const std::string&) override {}
    void Track(const AttributionEvent& event) override { events.push_back(event); }

    std::vector<AttributionEvent> events;
};

TEST(Attribution, TheLaunchIsReportedOnceWithThePlayer) {
    const auto service = InstallScripted<ScriptedAttribution>();
    const Ref<SceneObject> object = SceneObject::Create();
    object->AddComponent<AttributionSettings>()->environment = AttributionSettings::PRODUCTION;
    object->AddComponent<AppAdjustParamSender>();
    FrameLoop::Run(1);
    // Set after the components' frame, so the event can't carry a player id taken at start-up.
    AppNetDataContainer::GetInstance().SetPlayerId("42");

    AppAdjustManager& manager = AppAdjustManager::GetInstance();
    manager.CallEventLaunch();
    manager.CallEventLaunch();
    EXPECT_EQ(manager.GetAdjEnvType(), AppDataConst::eAdjEnvType::Production);
    ASSERT_EQ(service->events.size(), 1u);
    EXPECT_THAT(service->events[0].callback_parameters, ElementsAre(testing::Pair("open_user_id", "42")));
}

} // namespace
