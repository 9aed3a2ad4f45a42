#include <gtest/gtest.h>

#include "battle/net/AppBattleNetworkManager.h"
#include "battle/team/AppTeamManager.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetParams.h"
#include "schema/realtime/AppBinData.h"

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

} // namespace
