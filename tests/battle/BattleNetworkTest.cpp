#include <gtest/gtest.h>

#include <mutex>
#include <optional>

#include "base/DateTime.h"
#include "battle/flow/sections/AppBattleSectionToResult.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/team/AppTeamManager.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetParams.h"
#include "schema/realtime/AppBinData.h"
#include "schema/realtime/AppNetFrameData.h"
#include "support/BattleTest.h"

namespace {

AppNetReceivedKeyValue Message(std::string key, Bytes payload, int sender) {
    AppNetReceivedKeyValue message;
    message.m_key = std::move(key);
    message.m_sender_client_id = sender;
    message.m_target_slot_in_room = -1;
    message.m_value = std::make_shared<AppBinData>(64);
    message.m_value->Append(payload);
    return message;
}

class BattleNetwork : public testing::Test {
protected:
    BattleNetwork() { link.SetTeamManager(teams); }
    ~BattleNetwork() override {
        teams->Dispose();
        AppBattleNetworkManager::DeleteInstance();
    }

    std::shared_ptr<AppTeamManager> teams = Make<AppTeamManager>();
    AppBattleNetworkManager& link = AppBattleNetworkManager::GetInstance();
};

TEST_F(BattleNetwork, MessagesFromNobodyInTheRoomChangeNothing) {
    // Eight bytes of a start time, a give-up for team 1, a tag-change order: none comes from a known member.
    link.RecvKeyValue(Message("StT", Bytes("\x00\x00\x00\x00\x00\x98\x96\x80", 8), 7));
    link.RecvKeyValue(Message("Gup", Bytes(1, '\x01'), 7));
    link.RecvKeyValue(Message("CCO", Bytes("\x00\x01\x01\x00", 4), 7));
    EXPECT_EQ(link.GetBattleStartTime(), -1);
    EXPECT_FALSE(teams->IsGiveup(1));
    EXPECT_FALSE(link.GetPendingChangeObjectOrder());
}

TEST_F(BattleNetwork, ShortMessagesAreDroppedWhole) {
    link.RecvKeyValue(Message("StT", Bytes(), 7));
    link.RecvKeyValue(Message("ITM", Bytes(2, '\x00'), 7));
    link.RecvKeyValue(Message("Gup", Bytes(), 7));
    EXPECT_EQ(link.GetBattleStartTime(), -1);
    EXPECT_FALSE(teams->IsGiveup(0));
}

TEST_F(BattleNetwork, AMessageIsAsLongAsWhatWasSentAndNoLonger) {
    // From this client itself, the host in slot 0: only its length keeps a short message out.
    const auto& self = AppNetContainer::GetInstance().GetMemberSelf();
    ASSERT_TRUE(self);
    self->SetClientId(7);
    self->SetSlotInRoom(0);
    self->SetRoleInRoom(AppNetConst::eRoleInRoom::Host);

    link.RecvKeyValue(Message("StT", Bytes(4, '\x01'), 7));
    link.RecvKeyValue(Message("Gup", Bytes(), 7));
    EXPECT_EQ(link.GetBattleStartTime(), -1);
    EXPECT_FALSE(teams->IsGiveup(0));

    link.RecvKeyValue(Message("StT", Bytes("\x00\x00\x00\x00\x00\x98\x96\x80", 8), 7));
    link.RecvKeyValue(Message("Gup", Bytes(1, '\x00'), 7));
    EXPECT_EQ(link.GetBattleStartTime(), 10'000'000);
    EXPECT_TRUE(teams->IsGiveup(0));
}

TEST_F(BattleNetwork, OfflineNothingHoldsTheBattleUp) {
    for (int state = 0; state < 5; ++state) EXPECT_TRUE(link.IsReadyToNext(state));
    link.SetCtrlTeamId(0);
    EXPECT_TRUE(link.IsCpuTeam(0));
    EXPECT_TRUE(link.IsCpuTeam(3)) << "nothing has come from it";
    EXPECT_FALSE(link.IsCpuTeam(4));
    EXPECT_FALSE(link.IsCpuTeam(-1));
}

TEST_F(BattleNetwork, APlayerWhoLeftForTheResultIsPlacedAsTheRoomSeesItInARankedBattleAndLastInTraining) {
    using Section = AppBattleSectionToResultTraining;
    using eTeamStatus = AppRoomResult::eTeamStatus;
    using List = std::vector<std::pair<int, int64_t>>;
    // Three players, all still in the room; this one, of team 0, left for the result after its last stock.
    std::vector<MemberPtr> room;
    for (int slot = 0; slot < 3; ++slot) {
        room.push_back(std::make_shared<AppNetMember>());
        room.back()->SetSlotInRoom(slot);
        room.back()->SetConnectionEnabled(true);
    }
    const auto ended = [] {
        AppRoomResult::stBattleResultInfo info;
        info.ControllID = 0;
        info.TeamScore = {{0, 300}, {1, 500}, {2, 100}};
        info.TeamLoseTime = {{0, 500}, {1, 900}, {2, 400}};
        for (int team = 0; team < 3; ++team) info.TeamStatus[team] = eTeamStatus::None;
        return info;
    };

    struct Case {
        Section::eLeaverOrder order;
        bool in_room;
        List score;
        List lose_time;
    };
    const Case cases[] = {
        {Section::eLeaverOrder::AsTheRoomSees, true, {{1, 500}, {0, 300}, {2, 100}}, {{1, 900}, {0, 500}, {2, 400}}},
        // Without the room nothing says that the player stayed.
        {Section::eLeaverOrder::AsTheRoomSees, false, {{1, 500}, {2, 100}, {0, 300}}, {{1, 900}, {2, 400}, {0, 500}}},
        {Section::eLeaverOrder::Last, true, {{1, 500}, {2, 100}, {0, 300}}, {{1, 900}, {2, 400}, {0, 500}}},
    };
    for (const Case& each : cases) {
        AppRoomResult::stBattleResultInfo info = ended();
        Section::OrderTeams(info, *teams, each.in_room ? &room : nullptr, true, each.order);
        EXPECT_EQ(info.TeamScore, each.score) << each.in_room;
        EXPECT_EQ(info.TeamLoseTime, each.lose_time) << each.in_room;
        EXPECT_EQ(info.TeamStatus[0], eTeamStatus::Retire) << "marked once the teams are placed";
        EXPECT_EQ(info.TeamStatus[1], eTeamStatus::None);
    }
}

TEST_F(BattleNetwork, AGameGoneAfterTheFightWasDecidedKeepsItsPlaceAndOneGoneBeforeOrGivenUpIsDisconnected) {
    using Section = AppBattleSectionToResultTraining;
    using eTeamStatus = AppRoomResult::eTeamStatus;
    using List = std::vector<std::pair<int, int64_t>>;
    // Team 0, this player's, lost its last stock; team 1 won with stock left, team 2 came second.
    struct Case {
        std::string what;
        bool in_at_finish;
        bool gave_up;
        eTeamStatus status;
        List score;
        List lose_time;
    };
    const Case cases[] = {
        {"closed on Game set",
         true,
         false,
         eTeamStatus::None,
         {{1, 500}, {0, 300}, {2, 100}},
         {{1, 900}, {2, 600}, {0, 500}}},
        {"closed mid-fight",
         false,
         false,
         eTeamStatus::Dissconnected,
         {{0, 300}, {2, 100}, {1, 500}},
         {{2, 600}, {0, 500}, {1, 900}}},
        {"gave up, then closed",
         true,
         true,
         eTeamStatus::Dissconnected,
         {{0, 300}, {2, 100}, {1, 500}},
         {{2, 600}, {0, 500}, {1, 900}}},
    };
    for (const Case& each : cases) {
        const std::shared_ptr<AppTeamManager> ended = Make<AppTeamManager>();
        ended->SetTeamStock(0, 0);
        ended->SetTeamStock(2, 1);
        ended->SetTeamStock(1, 2);
        if (each.in_at_finish) ended->SetInAtFinish(1);
        ended->SetGiveup(1, each.gave_up);
        std::vector<MemberPtr> room;
        for (int slot = 0; slot < 3; ++slot) {
            room.push_back(std::make_shared<AppNetMember>());
            room.back()->SetSlotInRoom(slot);
            room.back()->SetConnectionEnabled(slot != 1);
        }
        AppRoomResult::stBattleResultInfo info;
        info.ControllID = 0;
        info.TeamScore = {{0, 300}, {1, 500}, {2, 100}};
        info.TeamLoseTime = {{0, 500}, {1, 900}, {2, 600}};
        Section::OrderTeams(info, *ended, &room, false, Section::eLeaverOrder::AsTheRoomSees);
        EXPECT_EQ(info.TeamStatus[1], each.status) << each.what;
        EXPECT_EQ(info.TeamStatus[0], eTeamStatus::None) << each.what;
        EXPECT_EQ(info.TeamScore, each.score) << each.what;
        EXPECT_EQ(info.TeamLoseTime, each.lose_time) << each.what;
        ended->Dispose();
    }
}

TEST_F(BattleNetwork, AGameGoneAfterItsFightWasDecidedIsNoLeaverAndOneDisqualifiedAtItsGoingStaysOne) {
    // Team 1's game went, with the clock of its last record and this game's own as each case says, of a 30 s battle;
    // this player's team 0 has two stocks, or none where its last stock had fallen. Where this game's clock stood
    // further from the limit when it was first seen gone, it is seen again as this game's clock comes to `later`.
    constexpr float LIMIT = 30;
    constexpr float APART = AppNetFrameData::CLOCKS_APART_SECONDS;
    struct Case {
        std::string what;
        int stock;
        float its_clock;
        float own_clock;
        bool gave_up;
        bool leaver;
        int own_stock = 2;
        std::optional<float> later = std::nullopt;
    };
    const Case cases[] = {
        {"a stock behind, its clock 0.8 s ahead", 1, 30.2f, 29.4f, false, false},
        {"a stock behind, its clock as far ahead as honest clocks stand", 1, 30, LIMIT - APART, false, false},
        {"a stock behind, both clocks run out", 1, 30.5f, 30.5f, false, false},
        {"its clock further ahead than honest clocks stand", 1, 30, LIMIT - APART - 0.3f, false, true},
        {"its clock says time up mid-fight", 1, 30.2f, 10, false, true},
        {"its clock says time up mid-fight, seen again near this game's time up", 1, 30.2f, 10, false, true, 2, 29.5f},
        {"closed before its own time up", 1, 29.8f, 29, false, true},
        {"tied at the top", 2, 30.2f, 29.4f, false, true},
        {"a stock ahead, its clock 1.5 s ahead", 3, 30.2f, 28.7f, false, false},
        {"a stock ahead, its clock as far ahead as honest clocks stand", 3, 30, LIMIT - APART, false, false},
        {"a stock ahead, its clock further ahead than honest clocks stand", 3, 30, LIMIT - APART - 0.3f, false, true},
        {"a stock ahead, its clock says time up mid-fight", 3, 30.2f, 10, false, true},
        {"a stock ahead, closed before its own time up", 3, 29.8f, 29, false, true},
        {"a stock ahead, given up at its time up", 3, 30.2f, 29.4f, true, true},
        {"a stock behind, given up", 1, 30.2f, 29.4f, true, true},
        {"closed mid-fight after this player's last stock fell", 1, 12, 12, false, false, 0},
        {"closed mid-fight, this player's last stock still to fall", 1, 12, 12, false, true, 1},
        {"gave up after this player's last stock fell", 1, 12, 12, true, true, 0},
    };
    for (const Case& each : cases) {
        const std::shared_ptr<AppTeamManager> teams = Make<AppTeamManager>();
        teams->SetTeamStock(each.own_stock, 0);
        teams->SetTeamStock(each.stock, 1);
        teams->SetGiveup(1, each.gave_up);
        teams->DecideGoneWasInAtFinish(1, each.its_clock, each.own_clock, LIMIT);
        // As the game's link does with a leaver when it sees it gone.
        if (teams->IsLeaver(1, false)) teams->SetDsqCharactor(1);
        if (each.later) teams->DecideGoneWasInAtFinish(1, each.its_clock, *each.later, LIMIT);
        EXPECT_EQ(teams->IsLeaver(1, false), each.leaver) << each.what;
        teams->Dispose();
    }
}

TEST_F(BattleNetwork, AGameGoneAsTheLastStockOfEveryTeamStillInFellWasTheLastStandingWhateverALeaverTookWithIt) {
    // Team 1's game went with a stock left, seen from this player's team 0, whose last stock had fallen mid-fight
    // unless a row says otherwise. Teams 2 and 3, where the room has them, fight on, were rung out, or went or gave up
    // before with the stock that the row gives them.
    constexpr float LIMIT = 120;
    enum class eBefore { Fights, RungOut, Left, GaveUp };
    struct Other {
        eBefore before;
        int stock = 1;
    };
    struct Case {
        std::string what;
        std::vector<Other> others;
        bool leaver;
        int own_stock = 0;
        int stock = 1;
        float its_clock = 40;
        float own_clock = 40;
    };
    const Case cases[] = {
        {"a room of two", {}, false},
        {"a room of two, this player's last stock still to fall", {}, true, 1},
        {"a room of three, the third left with two stocks", {{eBefore::Left, 2}}, false},
        {"a room of three, the third gave up with two stocks", {{eBefore::GaveUp, 2}}, false},
        {"a room of three, the third rung out", {{eBefore::RungOut, 0}}, false},
        {"a room of three, the third fights on", {{eBefore::Fights}}, true},
        {"a room of four, one left with three stocks, one rung out",
         {{eBefore::Left, 3}, {eBefore::RungOut, 0}},
         false},
        {"a room of four, one left with three stocks, one fights on", {{eBefore::Left, 3}, {eBefore::Fights}}, true},
        // At its own time up it stood level with this player: a sudden death was theirs to fight.
        {"a room of three, its time up level at the top but for the third, who left with more",
         {{eBefore::Left, 3}},
         true,
         1,
         1,
         120.2f,
         119.5f},
        {"a room of three, its time up a stock behind this player, the third left with fewer",
         {{eBefore::Left, 1}},
         false,
         3,
         2,
         120.2f,
         119.5f},
    };
    for (const Case& each : cases) {
        const std::shared_ptr<AppTeamManager> teams = Make<AppTeamManager>();
        teams->SetTeamStock(each.own_stock, 0);
        teams->SetTeamStock(each.stock, 1);
        for (size_t i = 0; i < each.others.size(); ++i) {
            const int team = 2 + static_cast<int>(i);
            teams->SetTeamStock(each.others[i].stock, team);
            if (each.others[i].before == eBefore::GaveUp) teams->SetGiveup(team, true);
            // As the game's link takes a leaver off when it sees it gone.
            if (each.others[i].before == eBefore::Left) teams->SetDsqCharactor(team);
        }
        teams->DecideGoneWasInAtFinish(1, each.its_clock, each.own_clock, LIMIT);
        EXPECT_EQ(teams->IsLeaver(1, false), each.leaver) << each.what;
        teams->Dispose();
    }
}

/// The numbers of its team that a peer's record carries.
struct Numbers {
    int score = 0;
    int stock = 1;
    int64_t lose_time = 0;
    float clock = 0; ///< How long the peer's fight has run, by its battle clock.
};

/// A battle in which team 1, a fighter and its partner, is played by a peer whose frame records reach the link as the
/// realtime layer stores them: in the order they arrived.
class PeerTeam : public BattleTest {
protected:
    static constexpr int PEER_TEAM = 1;
    static constexpr int PEER_CLIENT = 9;

    void SetUp() override {
        BattleTest::SetUp();
        Team(setting, 0, {.chara_1 = 2});
        Team(setting, PEER_TEAM, {.chara_1 = 2, .chara_2 = 6});
        StartBattle(0);
        teams = AppBattleManager::GetTeamManager();
        link.SetTeamManager(teams);
        link.SetCtrlTeamId(0);
        peer.SetClientId(PEER_CLIENT);
        peer.SetSlotInRoom(PEER_TEAM);
        peer.SetConnectionEnabled(true);
    }

    /// The peer's record of that frame arrives, naming the member it has on the stage, and the link takes it in.
    void Arrive(int frame, int member_on_stage, Numbers numbers = {}) {
        AppNetFrameData record;
        record.data.client_id = PEER_CLIENT;
        record.data.frame_count = frame;
        record.data.player_state = member_on_stage << 16 | static_cast<int>(AppCharacterBase::r0::idle);
        record.data.team_score = AppPlayer::PackScore(numbers.score, numbers.stock);
        record.data.lose_time = numbers.lose_time;
        record.data.from_start_time = numbers.clock;
        peer.StoreFrame(record);
        const std::lock_guard lock(peer.GetFrameDataLock());
        link.ReceiveData_Player(peer, teams->GetActiveCharacter(PEER_TEAM));
    }

    int OnStage() const { return teams->GetActiveCharacter(PEER_TEAM)->GetMemberIndex(); }
    int64_t ChangesOf(int member) const {
        return teams->GetActionCountList(PEER_TEAM, member, AppTeamManager::eActionCount::ChangeTag);
    }

    AppBattleNetworkManager& link = AppBattleNetworkManager::GetInstance();
    std::shared_ptr<AppTeamManager> teams;
    AppNetMember peer;
};

TEST_F(PeerTeam, APartnerComesInOnceAndALateRecordDoesNotSendItBack) {
    Arrive(100, 0);
    Arrive(101, 0);
    EXPECT_EQ(OnStage(), 0);
    EXPECT_EQ(ChangesOf(0), 0);

    Arrive(103, 1);
    EXPECT_EQ(OnStage(), 1);
    Arrive(102, 0); // sent before the change, overtaken on the way
    EXPECT_EQ(OnStage(), 1);
    Arrive(104, 1);
    Arrive(104, 1);
    EXPECT_EQ(OnStage(), 1);
    EXPECT_EQ(ChangesOf(0), 1) << "the fighter left the stage once";
    EXPECT_EQ(ChangesOf(1), 0);
}

TEST_F(PeerTeam, ARecordSentBeforeItsSendersFinishTakesBackNoLoseTimeThatThisGamesFinishGaveItsTeam) {
    constexpr int64_t NOT_LOST = AppTeamManager::NOT_LOST_TIME;
    Arrive(100, 0, {.stock = 1, .lose_time = NOT_LOST});
    EXPECT_EQ(teams->GetTeamLoseTime(PEER_TEAM), NOT_LOST);
    // This game's finish ranks the peer by its one stock; the peer's game, closed on its own time up, had not
    // finished when it sent its last records, which come after.
    teams->SetTeamLoseTime(5'000, PEER_TEAM);
    Arrive(101, 0, {.stock = 1, .lose_time = NOT_LOST});
    EXPECT_EQ(teams->GetTeamLoseTime(PEER_TEAM), 5'000);
    // The peer's own finish gives its own lose time, which stands.
    Arrive(102, 0, {.stock = 1, .lose_time = 5'300});
    EXPECT_EQ(teams->GetTeamLoseTime(PEER_TEAM), 5'300);
    Arrive(103, 0, {.stock = 1, .lose_time = NOT_LOST});
    EXPECT_EQ(teams->GetTeamLoseTime(PEER_TEAM), 5'300);
}

TEST_F(PeerTeam, ItsFightBeganAsTheFreshestOfItsRecordsWhoseClockRanTells) {
    constexpr int64_t TICKS = TimeSpan::TICKS_PER_SECOND;
    AppNetContainer& net = AppNetContainer::GetInstance();
    const int64_t now = 638'000'000'000'000'000;
    net.SetSnapshotServerTime(now);
    const auto began = [&] { return link.GetRecodeEvent(PEER_TEAM).fight_began; };

    // The last record of the battle before in this room, and the peer's opening, say nothing of this fight.
    Arrive(100, 0, {.clock = 40});
    Arrive(101, 0);
    EXPECT_EQ(began(), -1);
    // This game was held up: what the peer sent meanwhile comes in now, the oldest first.
    Arrive(102, 0, {.clock = 1.5f});
    EXPECT_EQ(began(), now - 3 * TICKS / 2);
    Arrive(103, 0, {.clock = 3.5f});
    EXPECT_EQ(began(), now - 7 * TICKS / 2);
    // A record a second later that was longer on its way moves nothing.
    net.SetSnapshotServerTime(now + TICKS);
    Arrive(104, 0, {.clock = 4});
    EXPECT_EQ(began(), now - 7 * TICKS / 2);
}

TEST_F(PeerTeam, EachTeamsRestStockBonusIsCountedOnceWhicheverPlayerCountsTheResultFirst) {
    Arrive(98, 0, {.score = 0, .stock = 2});
    Arrive(100, 0, {.score = 570, .stock = 1, .lose_time = 40});
    // Sent before the peer lost a stock, overtaken on the way: the team's numbers don't go back.
    Arrive(99, 0, {.score = 70, .stock = 2, .lose_time = 0});
    EXPECT_EQ(teams->GetTeamScore(PEER_TEAM), 570);
    EXPECT_EQ(teams->GetTeamStock(PEER_TEAM), 1);
    EXPECT_EQ(teams->GetTeamLoseTime(PEER_TEAM), 40);

    // This player counts its result: the peer's team gets the bonus of its one stock, once, and the peer's records,
    // which carry the score it fought for whether or not the peer has counted yet, take nothing back.
    teams->SetTeamScore(0, 100);
    teams->SetTeamStock(2, 0);
    AppBattleManager::SetPhase(AppBattleManager::ePhase::ToResult);
    AppBattleSectionToResultTraining::MakeResultInfo();
    EXPECT_EQ(teams->GetTeamScore(PEER_TEAM), 1070);
    Arrive(101, 0, {.score = 570, .stock = 1, .lose_time = 40});
    EXPECT_EQ(teams->GetTeamScore(PEER_TEAM), 1070);

    // What this player's own records carry of its team: the score without the bonus, which the peer adds itself.
    EXPECT_EQ(teams->GetTeamScore(0), 1100);
    EXPECT_EQ(teams->GetTeamFightScore(0), 100);
    EXPECT_EQ(teams->GetTeamFightScore(PEER_TEAM), 570);
}

} // namespace
