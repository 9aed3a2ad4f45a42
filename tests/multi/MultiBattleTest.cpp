// Battles between players, each in a process of its own on one server, played by their input alone.

#include "multi/MultiPlay.h"

namespace {

using namespace multi;

class MultiBattleTest : public ::testing::Test {
protected:
    ServerProcess server{{}};
};

TEST_F(MultiBattleTest, TwoPlayersStartTogetherAndSeeTheSameFight) {
    PlayerProcess host(server, "host");
    PlayerProcess guest(server, "guest");
    ASSERT_TRUE(GoToTraining({&host, &guest}));
    const int number = MakeRoom(host);
    ASSERT_GT(number, 0);
    ASSERT_TRUE(JoinByNumber(guest, number));
    ASSERT_TRUE(GetReady(host));
    ASSERT_TRUE(GetReady(guest));
    ASSERT_TRUE(StartBattle(host, {&host, &guest}));

    const Json host_view = host.GetLastState();
    const Json guest_view = guest.GetLastState();
    EXPECT_NE(GetOwnTeam(host_view), GetOwnTeam(guest_view));
    ASSERT_EQ(host_view["battle"]["teams"].Items().size(), 2u);
    EXPECT_EQ(GetAgreedPart(host_view).Dump(), GetAgreedPart(guest_view).Dump());
}

} // namespace
