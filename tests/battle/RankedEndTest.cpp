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
/// The first qualifier of the shipped convention.
constexpr int QUALIFIER = 1;
/// Far more frames than a reply, its boxes and the wait before the result take.
constexpr int PATIENCE = 30 * 30;

/// A convention's battle of two whose fight has ended, this client's team 0 against a rival in the room that has not
/// ended it: the end section sends the player's end to the server.
class ConventionEnd : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        setting.m_battle_type = AppConst::eBattleType::Multi;
        setting.m_battle_mode = AppConst::eBattleMode::Convention;
        setting.m_CompeId = QUALIFIER;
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
        section = Make<AppBattleSectionToResultConvention>();
        section->Initialize();
        section->InitializeExecution();
        for (int n = 0; n < PATIENCE && !section->IsChangeSection() && section->GetRno() != Section::RNO_DONE; ++n) {
            section->Execution();
            Step();
            // Each box that tells of the error takes its tap once it has opened, as a player gives it.
            if (Driver::Find("MessageBox(Clone)")) {
                Step(20);
                Screenshot("convention-end-box-" + std::to_string(boxes));
                ++boxes;
                told_of_title = told_of_title || Driver::ShowsText("Returning to the title");
                driver.Tap("Slot0");
                StepUntil([] { return !Driver::Find("MessageBox(Clone)"); }, 60);
            }
        }
    }

    using Section = AppBattleSectionToResultConvention;
    LocalServer server;
    std::shared_ptr<AppNetMember> rival = std::make_shared<AppNetMember>();
    std::shared_ptr<Section> section;
    /// How many boxes told of the error, and whether one said that the game goes back to the title.
    int boxes = 0;
    bool told_of_title = false;
};

TEST_F(ConventionEnd, AnEndThatTheServerCannotDecideYetShowsTheRankingAloneAndLeadsOnToTheResult) {
    // The rival stays silent: the server cannot decide the battle before its end comes.
    server.AnswerCode("IngameEnd", "E1092");
    EndBattle();
    const std::vector<std::string> calls = server.TakeCallNames();
    EXPECT_EQ(std::ranges::count(calls, std::string("IngameEnd")), 1);
    EXPECT_EQ(section->GetRno(), Section::RNO_DONE);
    EXPECT_FALSE(section->IsChangeSection()) << "not through the error exit";
    EXPECT_NE(AppBattleManager::GetPhase(), ePhase::ToTitle_Err);
    // What the server said, and then that the battle could not be ended now; neither speaks of the title.
    EXPECT_EQ(boxes, 2);
    EXPECT_FALSE(told_of_title);
}

TEST_F(ConventionEnd, AnyOtherRefusalLeavesThroughTheErrorExit) {
    server.AnswerCode("IngameEnd", "E1401");
    EndBattle();
    EXPECT_TRUE(section->IsChangeSection());
    EXPECT_EQ(AppBattleManager::GetPhase(), ePhase::ToTitle_Err);
    EXPECT_TRUE(told_of_title);
}

} // namespace
