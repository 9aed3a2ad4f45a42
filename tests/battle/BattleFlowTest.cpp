/*
 * Drives the battle's section control, its error exit and its hand-over of results directly,
 * without playing a battle through. The fixture puts two teams into the shared setting, the second
 * played by the computer, and a case changes that setting before it starts a battle or a control.
 * The result cases write stocks, scores and lose times into the team manager, or send them in as a
 * peer's record, and then read what the result makes of them.
 */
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
        PutFighters();
        Team(setting, 0, {.chara_1 = 1});
        Team(setting, 1, {.chara_1 = 2, .cpu = true});
    }
};

TEST_F(BattleFlowTest, ALostConnectionWinsOverAChangeAskedForInTheSameFrame) {
    const auto control = Make<AppBattleSectionControl>();
    control->Initialize();
    // A battle on its own leaves the network start in its first frame.
    control->RequestChangeErrorSection();
    // The request is already in place when this first step runs, so the step has two candidates
    // for the next section and has to pick the error.
    control->Execution();
    EXPECT_EQ(control->GetCurrentSectionID(), Section::Error);
    control->Terminate();
}

// The mode 9 stands for any value without a section list. Initialize and a step must both get
// through with no section to run, and the phase stays at None.
TEST_F(BattleFlowTest, AKindOfBattleThatIsNotKnownHasNoSections) {
    setting.m_battle_mode = static_cast<AppConst::eBattleMode>(9);
    const auto control = Make<AppBattleSectionControl>();
    control->Initialize();
    control->Execution();
    EXPECT_EQ(control->GetSection<AppBattleSectionBase>(Section::StartNetwork), nullptr);
    EXPECT_EQ(AppBattleManager::GetPhase(), ePhase::None);
}

// The phase is looked at before the mode: ToTitle_Err gives the title even for Training, whose
// ToMenu_Err goes to the training room. Without a setting the training room is the fallback, while
// Convention goes to the title.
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
        // A row without a mode passes a null setting, not a default one, so the fallback for a
        // missing setting is what gets tested. The message prints -1 for that row.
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
    // Team 0 has the best score but gives up, so it must come last. Teams 1 and 2 tie at 300 and
    // keep their order, which makes the expected list 1, 2, 0.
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

TEST_F(BattleFlowTest, ACountedResultKeepsTheTeamsNumbersThatAPeerThatHasNotCountedYetWouldTakeBack) {
    StartBattle();
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    const std::shared_ptr<AppPlayer> peer = AppBattleManager::GetActivePlayer(1);
    ASSERT_TRUE(peer);
    // What the peer's client sends of its team until it has counted its result: one stock, 300 points, lost at 7.
    AppNetFrameData record;
    record.data.frame_count = 1;
    // The stock sits above the low 24 bits and the score in them, so 1 << 24 | 300 reads back as
    // stock 1 and score 300.
    record.data.team_score = 1 << 24 | 300;
    record.data.lose_time = 7;
    ASSERT_TRUE(peer->ReceiveData(record));
    EXPECT_EQ(teams->GetTeamScore(1), 300);
    EXPECT_EQ(teams->GetTeamStock(1), 1);
    EXPECT_EQ(teams->GetTeamLoseTime(1), 7);

    // This client counts its result, with the peer's rest-stock bonus, while the peer's next records still carry the
    // numbers from before its own count.
    AppBattleManager::SetPhase(ePhase::ToResult);
    AppBattleSectionToResultTraining::MakeResultInfo();
    const int counted = teams->GetTeamScore(1);
    // The count must have moved the score off 300, or a peer's 300 written over it would go
    // unnoticed in the loop.
    ASSERT_GT(counted, 300);
    const AppTeamManager::eRank rank = teams->GetTeamScoreRank(1);
    // A newer frame, the same one again and an older one. Each record is still accepted, but its
    // stock of 2, score of 300 and lose time of 9 must not replace the counted score, the stock of
    // 1 and the time of 7.
    for (const int frame : {2, 2, 1}) {
        record.data.frame_count = frame;
        record.data.team_score = 2 << 24 | 300;
        record.data.lose_time = 9;
        ASSERT_TRUE(peer->ReceiveData(record));
        EXPECT_EQ(teams->GetTeamScore(1), counted) << frame;
        EXPECT_EQ(teams->GetTeamStock(1), 1) << frame;
        EXPECT_EQ(teams->GetTeamLoseTime(1), 7) << frame;
        EXPECT_EQ(teams->GetTeamScoreRank(1), rank) << frame;
    }
}

} // namespace
