// Whom the HUD of a battle against another player marks "DISQUALIFIED": a player whose game went before the fight was
// decided, or that gave it up, with stock left, as the result ranks it; not a winner whose window was closed on its
// "Game set".

#include "battle/core/AppBattleManager.h"
#include "battle/flow/hud/AppBattleMenu.h"
#include "battle/flow/hud/AppBattleMenuControl.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/hud/AppCharacterScoreObject.h"
#include "battle/flow/sections/AppBattleSectionMain.h"
#include "battle/flow/sections/AppBattleSectionToResult.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/team/AppTeamManager.h"
#include "engine/animation/ClipPlayer.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetMember.h"
#include "net/realtime/AppNetParams.h"
#include "net/realtime/AppNetRoom.h"
#include "schema/realtime/AppBinData.h"
#include "support/BattleTest.h"

namespace {

using eTeamStatus = AppRoomResult::eTeamStatus;

constexpr int OWN_TEAM = 0;
constexpr int OWN_CLIENT = 7;
constexpr int RIVAL_TEAM = 1;
constexpr int RIVAL_CLIENT = 9;
/// Far more frames than the link and the HUD take to see a game go.
constexpr int SETTLE_FRAMES = 30;

/// A fight of this client's team 0 against a rival's team 1, with the HUD that the begin section builds. The rival's
/// frame records reach the link as the realtime layer stores them.
class LeaverMark : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        setting.m_battle_type = AppConst::eBattleType::Multi;
        setting.m_battle_mode = AppConst::eBattleMode::RankStadium;
        setting.m_Time = 0;
        setting.m_IsUseSuddenDeath = false;
        Team(setting, OWN_TEAM, {.chara_1 = 2});
        Team(setting, RIVAL_TEAM, {.chara_1 = 6});

        AppNetContainer& container = AppNetContainer::GetInstance();
        container.SetNetStatus(AppNetConst::eStatus::ConnectionEnabled);
        const auto& self = container.GetMemberSelf();
        self->SetClientId(OWN_CLIENT);
        self->SetSlotInRoom(OWN_TEAM);
        self->SetRoleInRoom(AppNetConst::eRoleInRoom::Host);
        self->SetConnectionEnabled(true);
        container.GetCurRoom()->AddMember(self);
        rival->SetClientId(RIVAL_CLIENT);
        rival->SetSlotInRoom(RIVAL_TEAM);
        rival->SetConnectionEnabled(true);
        container.GetCurRoom()->AddMember(rival);

        StartBattle(OWN_TEAM);
        teams = AppBattleManager::GetTeamManager();
        AppBattleNetworkManager& link = AppBattleNetworkManager::GetInstance();
        link.SetTeamManager(teams);
        link.SetCtrlTeamId(OWN_TEAM);
        AppBattleUIController::CreateInstance();
        AppBattleUIController::InitializeControlls(true);
        AppBattleUIController::Show();
        main = Make<AppBattleSectionMain>(5'000'000, 1.0f);
        main->Initialize();
        main->InitializeExecution();
        Frames(2);
    }

    void TearDown() override {
        main->Terminate();
        AppBattleUIController::DeleteInstance();
        AppNetContainer::GetInstance().SetNetStatus(AppNetConst::eStatus::None);
        BattleTest::TearDown();
    }

    /// Frames of the battle and of the fight's section, as the battle's control runs them; the rival's game sends a
    /// record in each while it is connected.
    void Frames(int count) {
        for (int n = 0; n < count; ++n) {
            if (rival->GetConnectionEnabled()) Send();
            Step();
            if (!main->IsChangeSection()) main->Execution();
        }
    }

    void Send() {
        AppNetFrameData record;
        record.data.client_id = RIVAL_CLIENT;
        record.data.frame_count = ++frame;
        record.data.player_state = static_cast<int>(AppCharacterBase::r0::idle);
        record.data.team_score = AppPlayer::PackScore(0, RIVAL_STOCK);
        rival->StoreFrame(record);
    }

    /// This player's last stock falls: the fight is decided, and the section leaves for "Game set".
    void LoseTheFight() {
        teams->SetTeamStock(OWN_TEAM, 0);
        Fighter(OWN_TEAM)->ChgState(AppCharacterBase::r0::gameover_wait, true);
        for (int n = 0; n < SETTLE_FRAMES && !main->IsChangeSection(); ++n) Frames(1);
        ASSERT_TRUE(main->IsChangeSection()) << "the fight was never decided";
        ASSERT_EQ(main->GetNextSection(), ToInt(eBattleSection::End));
    }

    /// Whether the rival's panel on the HUD shows its "DISQUALIFIED" mark.
    bool RivalShownDisqualified() const {
        const Ref<AppBattleMenuControl> control = AppBattleUIController::GetMenuControl();
        const Ref<AppBattleMenu> hud = control ? control->GetBattleMenu() : nullptr;
        const Ref<AppCharacterScoreObject> panel = hud ? hud->GetStatusObject(RIVAL_TEAM) : nullptr;
        EXPECT_TRUE(panel && panel->DsqIcon) << "the HUD has no panel for the rival";
        return panel && panel->DsqIcon && panel->DsqIcon->GetSceneObject()->IsActiveInHierarchy();
    }

    /// How the result that this player counts now ranks the rival.
    eTeamStatus RivalRanked() const {
        AppBattleManager::SetPhase(AppBattleManager::ePhase::ToResult);
        AppRoomResult::stBattleResultInfo info = AppBattleSectionToResultTraining::MakeResultInfo(
            AppBattleSectionToResultTraining::eLeaverOrder::AsTheRoomSees);
        return info.TeamStatus.at(RIVAL_TEAM);
    }

    /// The rival's "Gup": it gives the fight up.
    static AppNetReceivedKeyValue GiveUpOf(int team) {
        AppNetReceivedKeyValue message;
        message.m_key = std::string(AppBattleNetworkManager::KEY_GIVE_UP);
        message.m_sender_client_id = RIVAL_CLIENT;
        message.m_target_slot_in_room = -1;
        message.m_value = std::make_shared<AppBinData>(64);
        message.m_value->Append(Bytes(1, static_cast<char>(team)));
        return message;
    }

    static constexpr int RIVAL_STOCK = 2;

    std::shared_ptr<AppNetMember> rival = std::make_shared<AppNetMember>();
    std::shared_ptr<AppTeamManager> teams;
    std::shared_ptr<AppBattleSectionMain> main;
    int64_t frame = 0;
};

/// When the rival's game goes, and whether it gave the fight up first; how this player's HUD and result then show it.
struct Leave {
    const char* name;
    bool before_the_decision;
    bool gives_up;
    bool shown_disqualified;
    eTeamStatus ranked;
};

class LeaverMarkOf : public LeaverMark, public testing::WithParamInterface<Leave> {};

TEST_P(LeaverMarkOf, TheHudMarksTheRivalExactlyWhereTheResultRanksItAsALeaver) {
    const Leave& leave = GetParam();
    if (leave.before_the_decision) {
        rival->SetConnectionEnabled(false);
        Frames(SETTLE_FRAMES);
    }
    ASSERT_NO_FATAL_FAILURE(LoseTheFight());
    if (!leave.before_the_decision) {
        EXPECT_FALSE(RivalShownDisqualified()) << "on the decision itself";
        if (leave.gives_up) {
            AppBattleNetworkManager::GetInstance().RecvKeyValue(GiveUpOf(RIVAL_TEAM));
            Frames(1);
        }
        // The rival's window is closed as its own "Game set" shows.
        rival->SetConnectionEnabled(false);
        Frames(SETTLE_FRAMES);
    }

    EXPECT_EQ(RivalShownDisqualified(), leave.shown_disqualified);
    EXPECT_EQ(teams->IsDsq(RIVAL_TEAM), leave.shown_disqualified);
    // A disqualified team leaves the stage; a winner that went after the decision stands where it won.
    EXPECT_EQ(Fighter(RIVAL_TEAM) != nullptr, !leave.shown_disqualified);
    EXPECT_EQ(RivalRanked(), leave.ranked);
}

INSTANTIATE_TEST_SUITE_P(Leaves, LeaverMarkOf,
                         testing::Values(Leave{"ClosedOnGameSet", false, false, false, eTeamStatus::None},
                                         Leave{"ClosedMidFight", true, false, true, eTeamStatus::Dissconnected},
                                         Leave{"GaveUpOnGameSetThenClosed", false, true, true,
                                               eTeamStatus::Dissconnected}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
