// A game held up in its opening joins the rival's fight once the rival's records show it begun, its fight's start
// taken back no more than it was held, nor more than the most that a hold may take back.

#include <algorithm>
#include <optional>

#include "base/DateTime.h"
#include "battle/flow/sections/AppBattleSectionNet.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetMember.h"
#include "net/realtime/AppNetParams.h"
#include "net/realtime/AppNetRoom.h"
#include "support/BattleTest.h"

namespace {

constexpr int OWN_TEAM = 0;
constexpr int OWN_CLIENT = 7;
constexpr int RIVAL_TEAM = 1;
constexpr int RIVAL_CLIENT = 9;
constexpr double TICKS = TimeSpan::TICKS_PER_SECOND;
/// More frames than a game held up takes to hear the rival and join it.
constexpr int JOIN_FRAMES = 10;

/// A networked battle of this client's team 0 against a rival's team 1, whose frame records reach the link as the
/// realtime layer stores them.
class JoinedFight : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        setting.m_battle_type = AppConst::eBattleType::Multi;
        Team(setting, OWN_TEAM, {.chara_1 = 2});
        Team(setting, RIVAL_TEAM, {.chara_1 = 6});
        AppNetContainer& container = AppNetContainer::GetInstance();
        container.SetNetStatus(AppNetConst::eStatus::ConnectionEnabled);
        container.SetSnapshotServerTime(638'000'000'000'000'000);
        self = container.GetMemberSelf();
        self->SetClientId(OWN_CLIENT);
        self->SetSlotInRoom(OWN_TEAM);
        self->SetConnectionEnabled(true);
        container.GetCurRoom()->AddMember(self);
        rival->SetClientId(RIVAL_CLIENT);
        rival->SetSlotInRoom(RIVAL_TEAM);
        rival->SetConnectionEnabled(true);
        container.GetCurRoom()->AddMember(rival);
        StartBattle(OWN_TEAM);
    }

    void TearDown() override {
        AppNetContainer& container = AppNetContainer::GetInstance();
        container.GetCurRoom()->RemoveMember(rival.get());
        container.GetCurRoom()->RemoveMember(self.get());
        container.SetNetStatus(AppNetConst::eStatus::None);
        AppBattleNetworkManager::DeleteInstance();
        BattleTest::TearDown();
    }

    /// A link that has heard nothing yet in this battle.
    static AppBattleNetworkManager& NewLink() {
        AppBattleNetworkManager::DeleteInstance();
        AppBattleNetworkManager& link = AppBattleNetworkManager::GetInstance();
        link.SetTeamManager(AppBattleManager::GetTeamManager());
        link.SetCtrlTeamId(OWN_TEAM);
        return link;
    }

    /// The rival's record of this frame, its battle clock at `clock`, then the frame, in which the link takes it in.
    void Arrive(float clock) {
        AppNetFrameData record;
        record.data.client_id = RIVAL_CLIENT;
        record.data.frame_count = ++frame;
        record.data.player_state = static_cast<int>(AppCharacterBase::r0::idle);
        record.data.team_score = AppPlayer::PackScore(0, 2);
        record.data.from_start_time = clock;
        rival->StoreFrame(record);
        Step();
    }

    std::shared_ptr<AppNetMember> self;
    std::shared_ptr<AppNetMember> rival = std::make_shared<AppNetMember>();
    int frame = 0;
};

TEST_F(JoinedFight, BeginsAsTheRivalsRecordsTellTakenBackNoMoreThanTheHoldNorMoreThanFiveSeconds) {
    constexpr double IN_ITS_OPENING = -1;
    constexpr double NOT_LATE = -1;
    constexpr double MOST = AppBattleSectionNet::HOLD_TAKEN_BACK_MOST_SECONDS;
    struct Case {
        const char* what;
        double held;   ///< Seconds before this game began its opening that the start time came.
        double heard;  ///< Seconds after the start time that this game heard it; below 0, before it came.
        double rivals; ///< The rival's clock in its first record of this opening, or none while in its opening.
        bool joins;
    };
    const Case cases[] = {
        {"held 3 s, the rival's fight 1 s on", 3, NOT_LATE, 1, true},
        {"held 1 s, a record that says 4 s", 1, NOT_LATE, 4, true},
        {"held 8 s, the rival's fight 7 s on", 8, NOT_LATE, 7, true},
        {"held less than a stutter", 0.1, NOT_LATE, 0.05, false},
        {"held 3 s, the rival still in its opening", 3, NOT_LATE, IN_ITS_OPENING, false},
        {"a start time 3 s past when heard, the rival's fight 2 s on", 3, 3, 2, false},
    };
    for (const Case& each : cases) {
        AppBattleNetworkManager& link = NewLink();
        const int64_t start = AppBattleSectionNet::GetNowTicks() - static_cast<int64_t>(each.held * TICKS);
        link.SetBattleStartTime(start, each.heard < 0 ? -1 : start + static_cast<int64_t>(each.heard * TICKS));
        AppBattleSectionNet::NoteOpeningBegun();
        // The first record of a battle only says who sends for the slot.
        Arrive(0);
        float rivals_clock = 0;
        bool joined = false;
        for (int step = 0; step < JOIN_FRAMES && !joined; ++step) {
            if (each.rivals >= 0) rivals_clock = static_cast<float>(each.rivals) + static_cast<float>(step) / 30;
            Arrive(rivals_clock);
            joined = AppBattleSectionNet::JoinOthersFight();
        }
        ASSERT_EQ(joined, each.joins) << each.what;
        if (!joined) continue;
        const double ago = (AppBattleSectionNet::GetNowTicks() - AppBattleSectionNet::GetFightStartTicks()) / TICKS;
        EXPECT_NEAR(ago, std::min({double{rivals_clock}, each.held, MOST}), 1e-3) << each.what;
    }
}

} // namespace
