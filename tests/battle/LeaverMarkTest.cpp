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
/// In a room of three, a second rival.
constexpr int THIRD_TEAM = 2;
constexpr int THIRD_CLIENT = 11;
/// Far more frames than the link and the HUD take to see a game go.
constexpr int SETTLE_FRAMES = 30;

/// A fight of this client's team 0 against a rival's team 1, and a third's team 2 in a room of three, with the HUD
/// that the begin section builds. The rivals' frame records reach the link as the realtime layer stores them.
class LeaverMark : public BattleTest {
protected:
    explicit LeaverMark(bool room_of_three = false) {
        if (room_of_three) third = std::make_shared<AppNetMember>();
    }

    void SetUp() override {
        BattleTest::SetUp();
        setting.m_battle_type = AppConst::eBattleType::Multi;
        setting.m_battle_mode = AppConst::eBattleMode::RankStadium;
        setting.m_Time = 0;
        setting.m_IsUseSuddenDeath = false;
        Team(setting, OWN_TEAM, {.chara_1 = 2});
        Team(setting, RIVAL_TEAM, {.chara_1 = 6});
        if (third) Team(setting, THIRD_TEAM, {.chara_1 = 6});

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
        if (third) {
            third->SetClientId(THIRD_CLIENT);
            third->SetSlotInRoom(THIRD_TEAM);
        }
        for (const auto& other : Rivals()) {
            other->SetConnectionEnabled(true);
            container.GetCurRoom()->AddMember(other);
        }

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

    std::vector<std::shared_ptr<AppNetMember>> Rivals() const {
        return third ? std::vector{rival, third} : std::vector{rival};
    }

    /// Frames of the battle and of the fight's section, as the battle's control runs them; each rival's game sends a
    /// record in each while it is connected.
    void Frames(int count) {
        for (int n = 0; n < count; ++n) {
            ++frame;
            for (const auto& other : Rivals()) {
                if (other->GetConnectionEnabled()) Send(*other);
            }
            Step();
            if (!main->IsChangeSection()) main->Execution();
        }
    }

    void Send(AppNetMember& from) const {
        AppNetFrameData record;
        record.data.client_id = from.GetClientId();
        record.data.frame_count = frame;
        record.data.player_state = static_cast<int>(AppCharacterBase::r0::idle);
        record.data.team_score = AppPlayer::PackScore(0, RIVAL_STOCK);
        from.StoreFrame(record);
    }

    /// This player's last stock falls: the fight is decided, and the section leaves for "Game set".
    void LoseTheFight() {
        teams->SetTeamStock(OWN_TEAM, 0);
        Fighter(OWN_TEAM)->ChgState(AppCharacterBase::r0::gameover_wait, true);
        for (int n = 0; n < SETTLE_FRAMES && !main->IsChangeSection(); ++n) Frames(1);
        ASSERT_TRUE(main->IsChangeSection()) << "the fight was never decided";
        ASSERT_EQ(main->GetNextSection(), ToInt(eBattleSection::End));
    }

    /// Whether the panel of a rival's team on the HUD shows its "DISQUALIFIED" mark.
    static bool ShownDisqualified(int team = RIVAL_TEAM) {
        const Ref<AppBattleMenuControl> control = AppBattleUIController::GetMenuControl();
        const Ref<AppBattleMenu> hud = control ? control->GetBattleMenu() : nullptr;
        const Ref<AppCharacterScoreObject> panel = hud ? hud->GetStatusObject(team) : nullptr;
        EXPECT_TRUE(panel && panel->DsqIcon) << "the HUD has no panel for team " << team;
        return panel && panel->DsqIcon && panel->DsqIcon->GetSceneObject()->IsActiveInHierarchy();
    }
    static bool RivalShownDisqualified() { return ShownDisqualified(); }

    /// How the result that this player counts now ranks each team.
    static AppRoomResult::stBattleResultInfo CountTheResult() {
        AppBattleManager::SetPhase(AppBattleManager::ePhase::ToResult);
        return AppBattleSectionToResultTraining::MakeResultInfo(
            AppBattleSectionToResultTraining::eLeaverOrder::AsTheRoomSees);
    }
    static eTeamStatus RivalRanked() { return CountTheResult().TeamStatus.at(RIVAL_TEAM); }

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
    std::shared_ptr<AppNetMember> third;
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

/// A room of three: this player's team 0, the rival's team 1, who outlasts it, and a third's team 2.
class LeaverMarkOfThree : public LeaverMark {
protected:
    LeaverMarkOfThree() : LeaverMark(true) {}

    /// This player's last stock falls, and the link sees the games of `gone` go before its knock-out frame.
    void LoseAsTheyGo(const std::vector<std::shared_ptr<AppNetMember>>& gone) {
        teams->SetTeamStock(OWN_TEAM, 0);
        teams->SetTeamLoseTime(AppNetContainer::GetInstance().GetPresumedServerTickTime(false), OWN_TEAM);
        Fighter(OWN_TEAM)->ChgState(AppCharacterBase::r0::gameover_wait, true);
        for (const auto& member : gone) member->SetConnectionEnabled(false);
        Frames(SETTLE_FRAMES);
    }
};

TEST_F(LeaverMarkOfThree, ARivalClosedAsThisPlayersLastStockFellBesideAThirdWhoLeftWithStockWasTheLastStanding) {
    third->SetConnectionEnabled(false);
    Frames(SETTLE_FRAMES);
    ASSERT_TRUE(ShownDisqualified(THIRD_TEAM));
    ASSERT_GT(teams->GetTeamStock(THIRD_TEAM), 0);

    LoseAsTheyGo({rival});
    EXPECT_FALSE(ShownDisqualified(RIVAL_TEAM));
    EXPECT_TRUE(Fighter(RIVAL_TEAM)) << "a winner that went stands where it won";
    const AppRoomResult::stBattleResultInfo result = CountTheResult();
    EXPECT_EQ(result.TeamStatus.at(RIVAL_TEAM), eTeamStatus::None);
    EXPECT_EQ(result.TeamStatus.at(THIRD_TEAM), eTeamStatus::Dissconnected);
    ASSERT_FALSE(result.TeamLoseTime.empty());
    EXPECT_EQ(result.TeamLoseTime.front().first, RIVAL_TEAM) << "the rival is first";
}

/// Whether the room lists the rival after the third, or the third after the rival.
class LeaverMarkOfTwoGoneAtOnce : public LeaverMarkOfThree, public testing::WithParamInterface<bool> {};

TEST_P(LeaverMarkOfTwoGoneAtOnce, TwoRivalsSeenGoneAtOnceAsThisPlayersLastStockFellAreBothLeavers) {
    const std::shared_ptr<AppNetMember> listed_last = GetParam() ? rival : third;
    const std::shared_ptr<AppNetRoom> room = AppNetContainer::GetInstance().GetCurRoom();
    room->RemoveMember(listed_last.get());
    room->AddMember(listed_last);

    LoseAsTheyGo({rival, third});
    EXPECT_TRUE(ShownDisqualified(RIVAL_TEAM));
    EXPECT_TRUE(ShownDisqualified(THIRD_TEAM));
    const AppRoomResult::stBattleResultInfo result = CountTheResult();
    EXPECT_EQ(result.TeamStatus.at(RIVAL_TEAM), eTeamStatus::Dissconnected);
    EXPECT_EQ(result.TeamStatus.at(THIRD_TEAM), eTeamStatus::Dissconnected);
}

INSTANTIATE_TEST_SUITE_P(Orders, LeaverMarkOfTwoGoneAtOnce, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "RivalListedLast" : "ThirdListedLast");
});

} // namespace
