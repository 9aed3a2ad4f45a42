// The end of a ranked battle as this client sends it: what the server's answer leads to, the result or the error exit.

#include "battle/core/AppBattleManager.h"
#include "battle/flow/sections/AppBattleSectionToResult.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetMember.h"
#include "net/realtime/AppNetRoom.h"
#include "support/BattleTest.h"
#include "support/LocalServer.h"

namespace {

using ePhase = AppBattleManager::ePhase;

constexpr int OWN_CLIENT = 7;
constexpr int RIVAL_CLIENT = 9;
/// The first qualifier of the shipped convention, and the Gold League of the shipped rank stadium.
constexpr int QUALIFIER = 1;
constexpr int GOLD_LEAGUE = 1;
/// Far more frames than a reply, its boxes and the wait before the result take.
constexpr int PATIENCE = 30 * 30;

/// A ranked battle of two whose fight has ended, this client's team 0 against a rival in the room that has not ended
/// it: the end section sends the player's end to the server.
class RankedEnd : public BattleTest {
protected:
    using Section = AppBattleSectionToResultRanked;

    /// The kind of battle: a convention's qualifier or a rank stadium's league.
    virtual AppConst::eBattleMode Mode() const = 0;

    void SetUp() override {
        BattleTest::SetUp();
        setting.m_battle_type = AppConst::eBattleType::Multi;
        setting.m_battle_mode = Mode();
        setting.m_CompeId = QUALIFIER;
        setting.m_RankStadiumId = GOLD_LEAGUE;
        Team(setting, 0, {.chara_1 = 2});
        Team(setting, 1, {.chara_1 = 6});

        AppNetContainer& container = AppNetContainer::GetInstance();
        container.SetNetStatus(AppNetConst::eStatus::ConnectionEnabled);
        const auto& self = container.GetMemberSelf();
        self->SetClientId(OWN_CLIENT);
        self->SetSlotInRoom(0);
        self->SetConnectionEnabled(true);
        container.GetCurRoom()->AddMember(self);
        rival->SetClientId(RIVAL_CLIENT);
        rival->SetSlotInRoom(1);
        rival->SetConnectionEnabled(true);
        container.GetCurRoom()->AddMember(rival);

        StartBattle(0);
        AppBattleNetworkManager& link = AppBattleNetworkManager::GetInstance();
        link.SetTeamManager(AppBattleManager::GetTeamManager());
        link.SetCtrlTeamId(0);
    }

    void TearDown() override {
        if (section) section->Terminate();
        AppNetContainer::GetInstance().SetNetStatus(AppNetConst::eStatus::None);
        BattleTest::TearDown();
    }

    /// The end section, from the fight's last frame, until it has handed over to the next room or the error exit.
    void EndBattle() {
        AppBattleManager::SetPhase(ePhase::ToResult);
        if (Mode() == AppConst::eBattleMode::Convention) {
            section = Make<AppBattleSectionToResultConvention>();
        } else {
            section = Make<AppBattleSectionToResultRankStadium>();
        }
        section->Initialize();
        section->InitializeExecution();
        for (int n = 0; n < PATIENCE && !section->IsChangeSection() && section->GetRno() != Section::RNO_DONE; ++n) {
            section->Execution();
            Step();
            // Each box that tells of the error takes its tap once it has opened, as a player gives it.
            if (Driver::Find("MessageBox(Clone)")) {
                Step(20);
                Screenshot(ScreenshotName() + "-end-box-" + std::to_string(boxes));
                ++boxes;
                told_of_title = told_of_title || Driver::ShowsText("Returning to the title");
                told_of_connection = told_of_connection || Driver::ShowsText("connection error");
                told_not_decided = told_not_decided || Driver::ShowsText("have not all ended this battle yet");
                driver.Tap("Slot0");
                StepUntil([] { return !Driver::Find("MessageBox(Clone)"); }, 60);
            }
        }
    }

    /// The end section leads on to the result room, not through the error exit, having sent one end.
    void ExpectLedOnToTheResult() {
        const std::vector<std::string> calls = server.TakeCallNames();
        EXPECT_EQ(std::ranges::count(calls, std::string("IngameEnd")), 1);
        EXPECT_EQ(section->GetRno(), Section::RNO_DONE);
        EXPECT_FALSE(section->IsChangeSection()) << "not through the error exit";
        EXPECT_NE(AppBattleManager::GetPhase(), ePhase::ToTitle_Err);
    }

    std::string ScreenshotName() const {
        return Mode() == AppConst::eBattleMode::Convention ? "convention" : "rankstadium";
    }

    LocalServer server;
    std::shared_ptr<AppNetMember> rival = std::make_shared<AppNetMember>();
    std::shared_ptr<Section> section;
    /// How many boxes told of the error, and what they said: that the game goes back to the title, that the
    /// connection failed, or that the battle awaits the others' ends.
    int boxes = 0;
    bool told_of_title = false;
    bool told_of_connection = false;
    bool told_not_decided = false;
};

/// The end of a ranked battle of either kind.
class EitherRankedEnd : public RankedEnd, public testing::WithParamInterface<AppConst::eBattleMode> {
protected:
    AppConst::eBattleMode Mode() const override { return GetParam(); }
};

TEST_P(EitherRankedEnd, AnEndThatTheServerCannotDecideYetSaysSoInOneBoxAndLeadsOnToTheResult) {
    // The rival stays silent: the server cannot decide the battle before its end comes.
    server.AnswerCode("IngameEnd", "E1092");
    EndBattle();
    ExpectLedOnToTheResult();
    // One box, which says why: no connection error, no word of the title.
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(told_not_decided);
    EXPECT_FALSE(told_of_connection);
    EXPECT_FALSE(told_of_title);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EitherRankedEnd,
                         testing::Values(AppConst::eBattleMode::Convention, AppConst::eBattleMode::RankStadium),
                         [](const auto& info) {
                             return info.param == AppConst::eBattleMode::Convention ? "Convention" : "RankStadium";
                         });

class ConventionEnd : public RankedEnd {
protected:
    AppConst::eBattleMode Mode() const override { return AppConst::eBattleMode::Convention; }
};

TEST_F(ConventionEnd, AnyOtherRefusalLeavesThroughTheErrorExit) {
    server.AnswerCode("IngameEnd", "E1401");
    EndBattle();
    EXPECT_TRUE(section->IsChangeSection());
    EXPECT_EQ(AppBattleManager::GetPhase(), ePhase::ToTitle_Err);
    EXPECT_TRUE(told_of_title);
}

} // namespace
