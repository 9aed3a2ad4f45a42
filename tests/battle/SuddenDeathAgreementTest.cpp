// How the players of a battle against each other come to the sudden death at time-up, or to the end, together: the
// fight's section on this client, with peers whose frame records reach it as the realtime layer stores them.

#include "battle/core/AppBattleManager.h"
#include "battle/flow/sections/AppBattleSectionMain.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/team/AppTeamManager.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetMember.h"
#include "net/realtime/AppNetRoom.h"
#include "support/BattleTest.h"
#include "ui/screen/AppFadeControl.h"

namespace {

using ePhase = AppBattleManager::ePhase;
using ePlNetworkState = AppCharacterBase::ePlNetworkState;
using eRno = AppBattleSectionMain::eRno;

constexpr int OWN_CLIENT = 7;
/// A spectator's slot: past the four teams.
constexpr int AUDIENCE_SLOT = 4;
/// Far more frames than the time-up, a fade or the agreed start takes.
constexpr int PATIENCE = 30 * 30;

int Bit(ePlNetworkState state) {
    return 1 << static_cast<int>(state);
}

/// A player of another client, in its team's slot, whose frame records this client takes.
class Peer {
public:
    Peer(int team, int client_id) : m_member(std::make_shared<AppNetMember>()) {
        m_member->SetClientId(client_id);
        m_member->SetSlotInRoom(team);
        m_member->SetConnectionEnabled(true);
        AppNetContainer::GetInstance().GetCurRoom()->AddMember(m_member);
        Send(0);
    }

    /// The peer's next record: the network states its fighter reports, and its team's stock.
    void Send(int net_flags) {
        m_flags |= net_flags;
        AppNetFrameData record;
        record.data.client_id = m_member->GetClientId();
        record.data.frame_count = ++m_frame;
        record.data.player_state = static_cast<int>(AppCharacterBase::r0::idle);
        record.data.pl_net_flag = m_flags;
        record.data.team_score = AppPlayer::PackScore(0, m_stock);
        m_member->StoreFrame(record);
    }
    void SetStock(int stock) { m_stock = stock; }
    /// Its game goes: the room sees its connection lost.
    void Disconnect() { m_member->SetConnectionEnabled(false); }

private:
    std::shared_ptr<AppNetMember> m_member;
    int m_flags = 0;
    int m_stock = 2;
    int64_t m_frame = 0;
};

/// A battle against other players whose time runs out within seconds, with sudden death on: this client hosts the
/// room and plays team 0, or watches from the audience.
class SuddenDeathAgreement : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        PutFighters();
        setting.m_battle_type = AppConst::eBattleType::Multi;
        setting.m_IsUseSuddenDeath = true;
        setting.m_Time = 2;
        Team(setting, 0, {.chara_1 = 1});
        Team(setting, 1, {.chara_1 = 2});
    }

    void TearDown() override {
        if (m_main) m_main->Terminate();
        AppNetContainer::GetInstance().SetNetStatus(AppNetConst::eStatus::None);
        BattleTest::TearDown();
    }

    /// Connects this client as the room's host in `slot`, and starts the fight's section.
    void StartFight(int slot) {
        AppNetContainer& container = AppNetContainer::GetInstance();
        container.SetNetStatus(AppNetConst::eStatus::ConnectionEnabled);
        const auto& self = container.GetMemberSelf();
        self->SetClientId(OWN_CLIENT);
        self->SetSlotInRoom(slot);
        self->SetRoleInRoom(AppNetConst::eRoleInRoom::Host);
        self->SetConnectionEnabled(true);
        container.GetCurRoom()->AddMember(self);
        StartBattle(slot);
        AppBattleNetworkManager& link = AppBattleNetworkManager::GetInstance();
        link.SetTeamManager(AppBattleManager::GetTeamManager());
        link.SetCtrlTeamId(slot);
        m_main = Make<AppBattleSectionMain>(5'000'000, 1.0f);
        m_main->Initialize();
        m_main->InitializeExecution();
    }

    /// One frame of the battle and of the section, as the battle's control runs them.
    void Frame() {
        Step();
        if (!m_main->IsChangeSection()) m_main->Execution();
    }

    /// Runs frames until `done` holds, at most `limit`; whether it did.
    bool FramesUntil(const std::function<bool()>& done, int limit = PATIENCE) {
        for (int n = 0; n < limit && !done(); ++n) Frame();
        return done();
    }

    bool IsAtStep(eRno step) const { return m_main->GetRno() == step; }
    bool HasLeftForTheEnd() const {
        return m_main->IsChangeSection() && m_main->GetNextSection() == ToInt(eBattleSection::End);
    }
    static int GetOwnFlags(int team) {
        const auto fighter = Fighter(team);
        return fighter ? fighter->GetPlNetworkFlagEntity() : 0;
    }

    std::shared_ptr<AppBattleSectionMain> m_main;
};

TEST_F(SuddenDeathAgreement, APlayerWhoEndedWithoutTheTimeUpCheckIsNotWaitedForThere) {
    StartFight(0);
    Peer peer(1, 9);
    ASSERT_TRUE(FramesUntil([&] { return IsAtStep(eRno::RNO_TIME_UP); })) << "the time never ran out";
    EXPECT_TRUE(GetOwnFlags(0) & Bit(ePlNetworkState::ReadyToChkSuddenDeath));
    Frame();
    EXPECT_TRUE(IsAtStep(eRno::RNO_TIME_UP)) << "the peer has not come to the check yet";

    // The peer saw nobody left and ended by itself: its end waits for the scores, and it comes to no check.
    peer.Send(Bit(ePlNetworkState::ReadyToCalcScore));
    ASSERT_TRUE(FramesUntil([&] { return HasLeftForTheEnd(); }, 30)) << "still at step " << m_main->GetRno();
    EXPECT_NE(AppBattleManager::GetPhase(), ePhase::ToSuddenDeath);
}

TEST_F(SuddenDeathAgreement, APlayerWhoWentToTheEndInsteadOfTheSuddenDeathEndsItHereToo) {
    StartFight(0);
    Peer peer(1, 9);
    ASSERT_TRUE(FramesUntil([&] { return IsAtStep(eRno::RNO_TIME_UP); }));
    // Tied on two stocks as this client sees it; the peer, which saw the tie otherwise, goes to the end.
    peer.Send(Bit(ePlNetworkState::ReadyToChkSuddenDeath));
    ASSERT_TRUE(FramesUntil([&] { return IsAtStep(eRno::RNO_SUDDEN_WAIT_PEERS); }));
    EXPECT_EQ(AppBattleManager::GetPhase(), ePhase::ToSuddenDeath);
    for (int frame = 0; frame < 60; ++frame) Frame();
    EXPECT_TRUE(IsAtStep(eRno::RNO_SUDDEN_WAIT_PEERS)) << "it waits for the peer to come to the sudden death";

    peer.Send(Bit(ePlNetworkState::ReadyToCalcScore));
    ASSERT_TRUE(FramesUntil([&] { return HasLeftForTheEnd(); }, 30)) << "still at step " << m_main->GetRno();
    ASSERT_TRUE(FramesUntil([] { return !AppFadeControl::IsNowFade(); }));
    EXPECT_EQ(AppFadeControl::GetNowFadeAlpha(), 0) << "the screen stays dark";
}

TEST_F(SuddenDeathAgreement, TiedPlayersGoIntoTheSuddenDeathTogetherAndFightItAtTheAgreedStart) {
    StartFight(0);
    Peer peer(1, 9);
    ASSERT_TRUE(FramesUntil([&] { return IsAtStep(eRno::RNO_TIME_UP); }));
    peer.Send(Bit(ePlNetworkState::ReadyToChkSuddenDeath));
    ASSERT_TRUE(FramesUntil([&] { return IsAtStep(eRno::RNO_SUDDEN_WAIT_PEERS); }));
    EXPECT_TRUE(GetOwnFlags(0) & Bit(ePlNetworkState::ReadyToSuddenDeath));

    // The peer has set its sudden death up: one stock each. The host agrees a start, and the fight goes on.
    peer.SetStock(1);
    peer.Send(Bit(ePlNetworkState::ReadyToSuddenDeath));
    ASSERT_TRUE(FramesUntil([&] { return IsAtStep(eRno::RNO_SUDDEN_WAIT_START); }));
    EXPECT_GT(AppBattleNetworkManager::GetInstance().GetBattleStartTime(), 0);
    ASSERT_TRUE(FramesUntil([&] { return IsAtStep(eRno::RNO_SUDDEN_FIGHT); })) << "at step " << m_main->GetRno();
    EXPECT_EQ(AppBattleManager::GetPhase(), ePhase::Main);
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    EXPECT_EQ(teams->GetTeamStock(0), 1);
    EXPECT_EQ(teams->GetTeamStock(1), 1);
    EXPECT_FALSE(m_main->IsChangeSection());
}

TEST_F(SuddenDeathAgreement, AHostWhoWatchesFollowsThePlayersIntoASuddenDeathItsOwnViewHadNot) {
    StartFight(AUDIENCE_SLOT);
    Peer first(0, 8);
    Peer second(1, 9);
    // The audience has the second's record from before a fall that the second took back; the players, tied, go
    // into a sudden death.
    second.SetStock(1);
    second.Send(0);
    ASSERT_TRUE(FramesUntil([&] { return IsAtStep(eRno::RNO_TIME_UP); }));
    first.Send(Bit(ePlNetworkState::ReadyToChkSuddenDeath));
    second.Send(Bit(ePlNetworkState::ReadyToChkSuddenDeath));
    for (int frame = 0; frame < 60; ++frame) Frame();
    EXPECT_TRUE(IsAtStep(eRno::RNO_TIME_UP)) << "it neither ends nor goes in before the players have";
    EXPECT_FALSE(m_main->IsChangeSection());

    for (Peer* player : {&first, &second}) {
        player->SetStock(1);
        player->Send(Bit(ePlNetworkState::ReadyToSuddenDeath));
    }
    ASSERT_TRUE(FramesUntil([&] { return IsAtStep(eRno::RNO_SUDDEN_WAIT_START); })) << "at step " << m_main->GetRno();
    EXPECT_GT(AppBattleNetworkManager::GetInstance().GetBattleStartTime(), 0) << "the host gives the start";
    ASSERT_TRUE(FramesUntil([&] { return IsAtStep(eRno::RNO_SUDDEN_FIGHT); }));
    EXPECT_EQ(AppBattleManager::GetPhase(), ePhase::Main);
}

TEST_F(SuddenDeathAgreement, AHostWhoWatchesEndsOnceThePlayersHaveWithoutASuddenDeath) {
    StartFight(AUDIENCE_SLOT);
    Peer first(0, 8);
    Peer second(1, 9);
    second.SetStock(1);
    second.Send(0);
    ASSERT_TRUE(FramesUntil([&] { return IsAtStep(eRno::RNO_TIME_UP); }));
    first.Send(Bit(ePlNetworkState::ReadyToChkSuddenDeath));
    second.Send(Bit(ePlNetworkState::ReadyToChkSuddenDeath));
    for (int frame = 0; frame < 30; ++frame) Frame();
    EXPECT_FALSE(m_main->IsChangeSection());

    first.Send(Bit(ePlNetworkState::ReadyToCalcScore));
    ASSERT_TRUE(FramesUntil([&] { return HasLeftForTheEnd(); }, 30));
    EXPECT_NE(AppBattleManager::GetPhase(), ePhase::ToSuddenDeath);
}

TEST_F(SuddenDeathAgreement, APlayerWhoseGameGoesAfterTheTimeUpThatBeatItHasPlayedTheFightToItsEnd) {
    StartFight(0);
    Peer peer(1, 9);
    peer.SetStock(1);
    peer.Send(0);
    AppBattleManager::GetTeamManager()->SetTeamStock(1, 1);
    ASSERT_TRUE(FramesUntil([&] { return IsAtStep(eRno::RNO_TIME_UP); }));
    // Its game goes before its own check of the time-up reaches this client: the time-up had decided a fight that it
    // lost a stock behind.
    peer.Disconnect();
    ASSERT_TRUE(FramesUntil([&] { return HasLeftForTheEnd(); }, 30)) << "still at step " << m_main->GetRno();
    EXPECT_TRUE(AppBattleManager::GetTeamManager()->IsInAtFinish(1));
    EXPECT_TRUE(AppBattleManager::GetTeamManager()->IsInAtFinish(0));
}

TEST_F(SuddenDeathAgreement, APlayerWhoseGameGoesAtATiedTimeUpLeavesTheSuddenDeathItWasTakenTo) {
    StartFight(0);
    Peer peer(1, 9);
    ASSERT_TRUE(FramesUntil([&] { return IsAtStep(eRno::RNO_TIME_UP); }));
    peer.Disconnect();
    ASSERT_TRUE(FramesUntil([&] { return HasLeftForTheEnd(); }, 30)) << "still at step " << m_main->GetRno();
    EXPECT_FALSE(AppBattleManager::GetTeamManager()->IsInAtFinish(1));
    EXPECT_TRUE(AppBattleManager::GetTeamManager()->IsInAtFinish(0));
}

// Of three, the one a stock behind at time up whose game goes before the others' sudden death is set up is out of it
// as the beaten are, and the two tied fight it out: left on the stage with its stock, it kept the sudden death going
// for as long as nobody knocked its frozen fighter off.
TEST_F(SuddenDeathAgreement, APlayerWhoseGameGoesAfterTheTimeUpThatBeatItIsOutOfTheOthersSuddenDeath) {
    Team(setting, 2, {.chara_1 = 3});
    StartFight(0);
    Peer tied(1, 9);
    Peer behind(2, 10);
    behind.SetStock(1);
    behind.Send(0);
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    teams->SetTeamStock(1, 2);
    ASSERT_TRUE(FramesUntil([&] { return IsAtStep(eRno::RNO_TIME_UP); }));
    behind.Disconnect();
    tied.Send(Bit(ePlNetworkState::ReadyToChkSuddenDeath));
    ASSERT_TRUE(FramesUntil([&] { return IsAtStep(eRno::RNO_SUDDEN_WAIT_PEERS); })) << "at step " << m_main->GetRno();

    EXPECT_TRUE(teams->IsInAtFinish(2)) << "it played the fight to its end";
    EXPECT_EQ(teams->GetTeamStock(2), 0);
    tied.SetStock(1);
    tied.Send(Bit(ePlNetworkState::ReadyToSuddenDeath));
    ASSERT_TRUE(FramesUntil([&] { return IsAtStep(eRno::RNO_SUDDEN_FIGHT); })) << "at step " << m_main->GetRno();
    Frame();
    ASSERT_TRUE(Fighter(2));
    EXPECT_TRUE(Fighter(2)->IsLose()) << "its fighter is off the stage";
    EXPECT_EQ(AppBattleManager::GetLiveTeamCount(), 2) << "the two tied fight on, and a knock-out ends it";
    EXPECT_EQ(teams->GetTeamStock(1), 1);
}

} // namespace
