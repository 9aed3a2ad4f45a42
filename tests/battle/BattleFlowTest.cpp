#include "app/room/AppRoomBattle.h"
#include "app/room/AppRoomManager.h"
#include "battle/flow/sections/AppBattleSectionControl.h"
#include "battle/flow/sections/AppBattleSectionEnd.h"
#include "battle/flow/sections/AppBattleSectionToResult.h"
#include "battle/team/AppTeamManager.h"
#include "support/BattleTest.h"

namespace {

using ePhase = AppBattleManager::ePhase;
using eRoomId = AppRoomManager::eRoomId;
using eTeamStatus = AppRoomResult::eTeamStatus;
using Section = AppBattleSectionControl::Section;

class BattleFlowTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Fighters whose models and animations the package holds.
        PutRows(std::vector<AppDbTable::CharaRecord>{{.id = 1, .resource_idstr = "ren"},
                                                     {.id = 2, .resource_idstr = "mabel"}});
        Team(setting, 0, {.chara_1 = 1});
        Team(setting, 1, {.chara_1 = 2, .cpu = true});
    }
};

TEST_F(BattleFlowTest, ALostConnectionWinsOverAChangeAskedForInTheSameFrame) {
    const auto control = Make<AppBattleSectionControl>();
    control->Initialize();
    // A battle on its own leaves the network start in its first frame.
    control->RequestChangeErrorSection();
    control->Execution();
    EXPECT_EQ(control->GetCurrentSectionID(), Section::Error);
    control->Terminate();
}

TEST_F(BattleFlowTest, AKindOfBattleThatIsNotKnownHasNoSections) {
    setting.m_battle_mode = static_cast<AppConst::eBattleMode>(9);
    const auto control = Make<AppBattleSectionControl>();
    control->Initialize();
    control->Execution();
    EXPECT_EQ(control->GetSection<AppBattleSectionBase>(Section::StartNetwork), nullptr);
    EXPECT_EQ(AppBattleManager::GetPhase(), ePhase::None);
}

TEST_F(BattleFlowTest, TheErrorExitLeavesForTheMenusOfTheBattlesKind) {
    const struct {
        ePhase phase;
        std::optional<AppConst::eBattleMode> mode;
        eRoomId room;
    } cases[] = {
        {ePhase::ToTitle_Err, AppConst::eBattleMode::Training, eRoomId::Title},
        {ePhase::ToMenu_Err, std::nullopt, eRoomId::Training},
        {ePhase::ToMenu_Err, AppConst::eBattleMode::RankStadium, eRoomId::RankStadium},
        {ePhase::ToMenu_Err, AppConst::eBattleMode::Training, eRoomId::Training},
        {ePhase::ToMenu_Err, AppConst::eBattleMode::ChanpionShip, eRoomId::Championship},
        {ePhase::ToMenu_Err, AppConst::eBattleMode::Convention, eRoomId::Title},
    };
    for (const auto& each : cases) {
        AppBattleSetting kind;
        if (each.mode) kind.m_battle_mode = *each.mode;
        EXPECT_EQ(AppBattleSectionError::ChooseRoom(each.phase, each.mode ? &kind : nullptr), ToInt(each.room))
            << int(each.phase) << " " << (each.mode ? int(*each.mode) : -1);
    }
}

TEST_F(BattleFlowTest, ATrainingHandOverRanksThoseWhoLeftLastAndKeepsTiesInTeamOrder) {
    Team(setting, 2, {.chara_1 = 1, .cpu = true});
    StartBattle();
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    // The rest-stock bonus comes on top; equal stocks keep the scores' order.
    for (int team = 0; team < 3; ++team) teams->SetTeamStock(1, team);
    teams->SetTeamScore(0, 900);
    teams->SetTeamScore(1, 300);
    teams->SetTeamScore(2, 300);
    teams->SetGiveup(0, true);

    const AppRoomResult::stBattleResultInfo result = AppBattleSectionToResultTraining::MakeResultInfo();
    EXPECT_EQ(result.ControllID, 0);
    EXPECT_EQ(result.TeamStatus.at(0), eTeamStatus::Retire);
    EXPECT_EQ(result.TeamStatus.at(1), eTeamStatus::None);
    ASSERT_EQ(result.TeamScore.size(), 3u);
    EXPECT_EQ(result.TeamScore[0].first, 1);
    EXPECT_EQ(result.TeamScore[1].first, 2);
    EXPECT_EQ(result.TeamScore[2].first, 0);
    EXPECT_EQ(result.TeamLoseTime.back().first, 0);
    EXPECT_EQ(result.ActionCount.size(), size_t(AppTeamManager::ACTION_COUNT_NUM));
}

} // namespace
