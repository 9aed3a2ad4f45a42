#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/ClientSettings.h"
#include "engine/Clock.h"
#include "net/realtime/AppClientInteractionProcessor.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "schema/realtime/LittleEndian.h"

namespace {

using namespace std::string_literals;

/// Collects what the container delivers. Each test has a process, and so a container, of its own.
class Listener : public Shared {
public:
    std::vector<std::string> heard;

    void OnResult(int result) { heard.push_back("result " + std::to_string(result)); }
    void OnOtherResult(int result) { heard.push_back("other " + std::to_string(result)); }
    void OnAskAgain(int result) {
        heard.push_back("asked again after " + std::to_string(result));
        AppNetContainer::GetInstance().SyncState(1, Bind(this, &Listener::OnAskAgain));
    }
    void OnJoin(const MemberPtr& member) { heard.push_back("joined " + std::to_string(member->GetClientId())); }
    void OnJoinAndLeave(const MemberPtr& member) {
        heard.push_back("once " + std::to_string(member->GetClientId()));
        AppNetContainer::GetInstance().RemoveHandleRoomMemberJoin(Bind(this, &Listener::OnJoinAndLeave));
    }
    void OnKeyValue(const AppNetReceivedKeyValue& record) { heard.push_back("keyvalue " + record.m_key); }
    void OnActivateNet(bool is_error) { heard.push_back(is_error ? "failed" : "connected"); }
};

class RealtimeContainerTest : public testing::Test {
protected:
    RealtimeContainerTest() {
        // No server listens here: the connection fails, and leaves its processors to be fed by hand.
        net.GetClientConnection().ReplaceAddrInfoList({{.m_srv_id = 1, .m_addr = "127.0.0.1", .m_port = 1}});
        net.ActivateNet(AppNetConst::eActivateMode::ForHost);
        net.SetNetStatus(AppNetConst::eStatus::ConnectionEnabled);
    }

    /// Hands the words to the TCP processor, each in a block as the server sends them, then runs a frame.
    void Receive(std::initializer_list<Bytes> words) {
        AppClientInteractionProcessor& tcp = *net.GetClientConnection().GetInteractionProcessorTcp();
        for (const Bytes& word : words)
            tcp.Parse(AppNetUtil::MakePackedData(word, net.GetClientConnection().GetCipher()));
        net.Update();
    }

    /// Hands the bytes to the TCP processor as they came, and lets the connection act on what it parsed of them.
    void ReceiveBytes(ByteView bytes) {
        net.GetClientConnection().GetInteractionProcessorTcp()->Parse(bytes);
        net.GetClientConnection().ParseReceiveData();
    }

    /// The server's greeting and a room of two: the own client 7 and client 9.
    void EnterRoomOfTwo() {
        Receive({"APPLYID,7,9000,1,2,3,4,5\0"s, "BROADMEMBER,7,0,55,12345,9,0,55,12345\0"s,
                 "DOWNLOADSETTINGRES,7,#2__{}__,1,0,9,#19__{\"player_name\":\"B\"}__,0,1\0"s});
    }

    /// A frame of the peer's battle as it comes over the wire, damaged on the way if asked.
    Bytes MakeFrame(int32_t client_id, int32_t frame_count, bool damaged = false) {
        AppNetFrameData record;
        record.data.client_id = client_id;
        record.data.frame_count = frame_count;
        Bytes bytes = record.ToBytes();
        LittleEndian::Write(bytes, AppNetFrameData::FILLER_OFFSET, AppNetUtil::GetFrameDataIntegrity(bytes));
        if (damaged) bytes[100] ^= 1;
        const Bytes state = AppNetUtil::Encrypt(ByteView(bytes).substr(64), net.GetClientConnection().GetCipher());
        std::copy(state.begin(), state.end(), bytes.begin() + 64);
        AppNetUtil::SetFrameDataHeader(bytes, client_id, 0);
        return bytes;
    }

    AppNetContainer& net = AppNetContainer::GetInstance();
    std::shared_ptr<Listener> listener = Make<Listener>();
};

TEST_F(RealtimeContainerTest, OneAnswerReachesEveryWaiterNewestFirst) {
    net.SyncState(1001, Bind(listener.get(), &Listener::OnResult));
    net.SyncState(1001, Bind(listener.get(), &Listener::OnOtherResult));
    net.SetRoomJoinOk(1, Bind(listener.get(), &Listener::OnResult));
    Receive({"SYNCSTATERES,0,1001,0\0"s});
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"other 0", "result 0"}));
    EXPECT_EQ(net.GetInnerReqList().size(), 1u) << "the join-ok request still waits";
}

TEST_F(RealtimeContainerTest, ACallbackThatAsksAgainWaitsForTheNextAnswer) {
    net.SyncState(1, Bind(listener.get(), &Listener::OnAskAgain));
    Receive({"SYNCSTATERES,0,1,0\0"s});
    EXPECT_EQ(listener->heard, std::vector<std::string>{"asked again after 0"});
    EXPECT_EQ(net.GetInnerReqList().size(), 1u);
}

TEST_F(RealtimeContainerTest, RequestsWaitOnlyWhileConnected) {
    net.SetNetStatus(AppNetConst::eStatus::None);
    net.ChangeRoom(1234, Bind(listener.get(), &Listener::OnResult));
    AppParamRoomSearch search;
    search.m_btl_rule_score_on = 0;
    net.ChangeRoomAuto(&search, Bind(listener.get(), &Listener::OnResult));
    EXPECT_TRUE(net.GetInnerReqList().empty());
    EXPECT_EQ(net.GetParamRoomSearchForAuto().m_btl_rule_score_on, 0);

    net.SetNetStatus(AppNetConst::eStatus::ConnectionEnabled);
    net.SearchRoom(nullptr, {});
    EXPECT_TRUE(net.GetInnerReqList().empty()) << "no callback, no request";
}

TEST_F(RealtimeContainerTest, HandlersAreKeptOnceAndMayLeaveDuringDelivery) {
    net.AddHandleRoomMemberJoin(Bind(listener.get(), &Listener::OnJoin));
    net.AddHandleRoomMemberJoin(Bind(listener.get(), &Listener::OnJoin));
    net.AddHandleRoomMemberJoin(Bind(listener.get(), &Listener::OnJoinAndLeave));
    EnterRoomOfTwo();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"once 9", "joined 9"}));

    net.RemoveHandleRoomMemberJoin(Bind(listener.get(), &Listener::OnJoin));
    Receive({"RMMBJOIN,11,2\0"s});
    EXPECT_EQ(listener->heard.size(), 2u);
}

TEST_F(RealtimeContainerTest, TheServersWordsBuildTheRoom) {
    EnterRoomOfTwo();
    EXPECT_EQ(net.GetClientConnection().GetClientId(), 7);
    EXPECT_EQ(net.GetCurRoom()->GetInputRoomId(), 12345);
    const MemberPtr other = net.GetCurRoom()->GetMember(9);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetSlotInRoom(), 1);
    EXPECT_TRUE(other->GetConnectionEnabled());
    EXPECT_EQ(other->GetUserSummaryData().m_player_name, "B");
    EXPECT_EQ(net.GetMemberSelf()->GetRoleInRoom(), AppNetConst::eRoleInRoom::Host);

    Receive({"RMMBLEAVE,7,9\0"s});
    EXPECT_EQ(other->GetRoleInRoom(), AppNetConst::eRoleInRoom::Host);
    EXPECT_EQ(net.GetMemberSelf()->GetRoleInRoom(), AppNetConst::eRoleInRoom::Client);

    // A key-value message for another slot is not this client's.
    net.AddHandleKeyValueReceived(Bind(listener.get(), &Listener::OnKeyValue));
    Receive({"KEYVALUERES,0,9,1,#1__a__,#1__x__\0"s, "KEYVALUERES,0,9,-1,#1__b__,#1__y__\0"s});
    EXPECT_EQ(listener->heard, std::vector<std::string>{"keyvalue b"});
}

TEST_F(RealtimeContainerTest, AChangeOfRoomIsAnsweredOnceTheMembersAreKnown) {
    EnterRoomOfTwo();
    net.ChangeRoom(22222, Bind(listener.get(), &Listener::OnResult));
    Receive({"BROADMEMBER,7,0,56,22222\0"s, "CHGROOMRES,0\0"s});
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_EQ(net.GetCurRoom()->GetMemberList().size(), 1u) << "the old room's members are gone";
    Receive({"DOWNLOADSETTINGRES,7,#2__{}__,0,2\0"s});
    EXPECT_EQ(listener->heard, std::vector<std::string>{"result 0"});
}

TEST_F(RealtimeContainerTest, MalformedWordsFromTheServerChangeNothingThatTheyCannotFill) {
    // A greeting without its probe ports gives no identity.
    Receive({"APPLYID,7,9000\0"s});
    EXPECT_EQ(net.GetClientConnection().GetClientId(), 0);

    EnterRoomOfTwo();
    const MemberPtr other = net.GetCurRoom()->GetMember(9);
    other->GetMemberObjData().m_user_deck_set_data_list[0].m_chara_id = 3;
    Receive({"MEMBEROBJDATARES,0,9,#9__{\"antenna__\0"s, "ANALOGYUDPRES,0,9,99,1,1,0,#1__x__,#1__y__\0"s,
             "CHOICECONNECTION,0,77\0"s});
    EXPECT_EQ(other->GetMemberObjData().m_user_deck_set_data_list[0].m_chara_id, 0);
    EXPECT_EQ(other->GetMemberObjData().m_antenna, 0);
}

TEST_F(RealtimeContainerTest, FramesOfPeersReachTheirRingOnlyWhenIntact) {
    EnterRoomOfTwo();
    const MemberPtr other = net.GetCurRoom()->GetMember(9);
    ReceiveBytes(MakeFrame(9, 1, true));
    EXPECT_EQ(other->GetCurFrameDataIdx(), 0);
    ReceiveBytes(MakeFrame(9, 2));
    EXPECT_EQ(other->GetCurFrameDataIdx(), 1);
    EXPECT_EQ(other->GetFrameDataBuf()[0].data.frame_count, 2);
}

/// How the server places a game in the room: with its place among the members, or as one that joins the room in
/// which it was listed first.
class PlacedInTheSlotOfOneThatWent : public RealtimeContainerTest, public testing::WithParamInterface<Bytes> {};

INSTANTIATE_TEST_SUITE_P(Words, PlacedInTheSlotOfOneThatWent,
                         testing::Values("DOWNLOADSETTINGRES,7,#2__{}__,1,0,11,#2__{}__,0,1\0"s, "RMMBJOIN,11,1\0"s),
                         [](const testing::TestParamInfo<Bytes>& info) {
                             return info.param.starts_with("RMMBJOIN") ? "Join" : "Setting";
                         });

TEST_P(PlacedInTheSlotOfOneThatWent, TheGameHasNoneOfTheGoneGamesFrames) {
    EnterRoomOfTwo();
    // The game in slot 1 has run for a while when it goes.
    for (int32_t frame_count = 5000; frame_count < 5004; ++frame_count) ReceiveBytes(MakeFrame(9, frame_count));
    Receive({"RMMBLEAVE,9,7\0"s, "BROADMEMBER,7,0,55,12345,11,0,55,12345\0"s, GetParam()});

    const MemberPtr member = net.GetCurRoom()->GetMemberBySlotInRoom(1, net.GetMemberSelf().get());
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->GetClientId(), 11);
    EXPECT_TRUE(member->GetConnectionEnabled());
    EXPECT_TRUE(std::ranges::all_of(member->GetFrameDataBuf(), [](const AppNetFrameData& frame) {
        return frame.data.client_id == 0;
    })) << "the ring still holds the gone game's frames";
    // The new game has just started: its first frame is the newest.
    ReceiveBytes(MakeFrame(11, 30));
    EXPECT_EQ(member->GetCurFrameDataIdx(), 1);
    EXPECT_EQ(member->GetFrameDataBuf()[0].data.frame_count, 30);
}

TEST_F(RealtimeContainerTest, FreeSeatsWeighTheChoiceOfServer) {
    AppClientConnection& connection = net.GetClientConnection();
    connection.ReplaceAddrInfoList({{.m_srv_id = 1, .m_addr = "a", .m_port = 1, .m_con_cnt = 0},
                                    {.m_srv_id = 2, .m_addr = "b", .m_port = 1, .m_con_cnt = 100},
                                    {.m_srv_id = 3, .m_addr = "c", .m_port = 1, .m_con_cnt = 200}});
    std::map<int, int> picked;
    for (int i = 0; i < 3000; ++i) ++picked[net.SelectConnectSrvId(connection)];
    EXPECT_EQ(picked[3], 0);
    EXPECT_NEAR(picked[1], 2000, 150);
    connection.ReplaceAddrInfoList({});
    EXPECT_EQ(net.SelectConnectSrvId(connection), 1);
}

TEST_F(RealtimeContainerTest, TheBattleLineUpIsReportedSentOnlyWhenItWas) {
    EnterRoomOfTwo();
    AppNetContainerStatusManager& status = AppNetContainerStatusManager::Instance();
    net.GetMemberSelf()->SetConnectionEnabled(true);
    net.SetNetStatus(AppNetConst::eStatus::ConnectionDisconnected);
    EXPECT_FALSE(status.SendBattleSetting({}));
    EXPECT_FALSE(status.SendRoomData({}));
}

TEST_F(RealtimeContainerTest, AnAttemptThatTheServerNeverPlacesEndsAndCloses) {
    AppNetContainerStatusManager& status = AppNetContainerStatusManager::Instance();
    status.RegistDelegate("Listener", {.on_activate_net = Bind(listener.get(), &Listener::OnActivateNet)}, {});
    status.RequestActivateNet(AppNetConst::eSrvConType::None, AppNetConst::eActivateMode::ForHost);
    // Up, but the own member never gets its place in a room.
    net.SetNetStatus(AppNetConst::eStatus::ConnectionEnabled);
    for (int frame = 0; frame < 6 * Clock::STEPS_PER_SECOND && listener->heard.empty(); ++frame) {
        Clock::Advance();
        status.Update();
    }
    EXPECT_EQ(listener->heard, std::vector<std::string>{"failed"});
    EXPECT_EQ(status.GetFirstErrorType(), AppNetContainerStatusManager::eErrorType::Disactivate);
    EXPECT_EQ(net.GetNetStatus(), AppNetConst::eStatus::ConnectionDisconnected) << "what timed out is closed";
}

/// The line's first measurement after the greeting, the server echoing the heart beats that it keeps, each in the next
/// frame: how it ended, and after how many frames.
struct Measured {
    AppNetConst::eStatus status;
    int frames;
};

Measured MeasureLine(AppNetContainer& net, const std::function<bool(int beat)>& is_echoed) {
    AppClientInteractionProcessor& tcp = *net.GetClientConnection().GetInteractionProcessorTcp();
    tcp.Parse(AppNetUtil::MakePackedData("APPLYID,7,9000,1,2,3,4,5\0"s, net.GetClientConnection().GetCipher()));
    net.Update();
    net.SetNetStatus(AppNetConst::eStatus::None);
    int beats = 0;
    int echoes_due = 0;
    int frame = 0;
    while (net.GetNetStatus() == AppNetConst::eStatus::None && frame < 60 * Clock::STEPS_PER_SECOND) {
        ++frame;
        Clock::Advance();
        for (; echoes_due > 0; --echoes_due) net.GetFrameCntInfo().CountReceived();
        const bool beats_now = net.GetInitestCnt() >= 1 && net.GetInitestCnt() <= net.GetInitestHeartBeatCnt();
        net.Update_HeartBeat();
        if (beats_now && is_echoed(beats++)) ++echoes_due;
    }
    return {net.GetNetStatus(), frame};
}

TEST_F(RealtimeContainerTest, TheFirstMeasurementOfALineEndsInSecondsWhateverShareOfItsEchoesComesBack) {
    using enum AppNetConst::eStatus;
    constexpr int SECOND = Clock::STEPS_PER_SECOND;
    struct Case {
        const char* line;
        std::function<bool(int)> is_echoed;
        AppNetConst::eStatus ends;
        int within;
    };
    const Case cases[] = {
        // 90 waiting frames, then 60 counted heart beats.
        {"every echo back", [](int) { return true; }, ConnectionEnabled, 6 * SECOND},
        // The waiting frames, then 10 s of trouble and the few frames that counted among them.
        {"no echo back", [](int) { return false; }, ConnectionDisconnected, 16 * SECOND},
        // Between the two limits of the echo ratio: the measurement counted one frame in eleven and sent the settings
        // only after 24 s, by when a game a little slower than 30 frames a second was dropped by the rooms for want of
        // them, with a spinner and no word all the while.
        {"every other echo back", [](int beat) { return beat % 2 == 0; }, ConnectionDisconnected, 16 * SECOND},
        {"two echoes in three back", [](int beat) { return beat % 3 != 0; }, ConnectionDisconnected, 16 * SECOND},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.line);
        net.SetNetStatus(None);
        net.ActivateNet(AppNetConst::eActivateMode::ForHost);
        const Measured measured = MeasureLine(net, each.is_echoed);
        EXPECT_EQ(measured.status, each.ends);
        EXPECT_LE(measured.frames, each.within);
    }
}

} // namespace
