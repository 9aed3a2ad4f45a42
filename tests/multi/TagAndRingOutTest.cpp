// A tag change and a ring-out in a battle between players in games of their own, over a line that delays and loses
// datagrams: both players see the same fighters come and go.

#include "multi/LossyRelay.h"
#include "multi/MultiPlay.h"

namespace {

using namespace multi;

/// How near under the tag-change spot a fighter stands before it jumps up into it; the spot takes fighters within a
/// unit of it.
constexpr float UNDER_THE_SPOT = 0.3f;
/// The spot first shows up 20 s into the fight and blinks for 2.5 s before it can be taken; later it comes back every
/// few seconds. Those are seconds of the game's clock, which a busy machine slows: the bound only says that the spot
/// never came.
constexpr double SPOT_SECONDS = 120;
/// Jumps at the spot while it is up, since a jump may pass it by.
constexpr int SPOT_ATTEMPTS = 6;

/// A team's fighter on the stage as a player sees it; null when there is none.
const Json& FighterOf(const Json& state, int team) {
    static const Json none;
    const Json* described = FindTeam(state, team);
    return described && (*described)["active"].AsInt32() >= 0 ? GetActiveFighter(*described) : none;
}

bool IsIn(const Json& fighter, std::string_view state) {
    return fighter["state"].IsString() && fighter["state"].AsString() == state;
}

/// The player walks under the tag-change spot and jumps into it, until its partner has come in.
::testing::AssertionResult TakeTheSpot(PlayerProcess& player) {
    const auto spot_x = [](const Json& state) -> std::optional<float> {
        const Json& spot = state["battle"]["tag_spot"];
        if (!spot.IsObject()) return std::nullopt;
        return static_cast<float>(spot["x"].AsReal());
    };
    const auto under = [&](const Json& state) {
        const std::optional<float> x = spot_x(state);
        return x && std::abs(*x - FighterOf(state, GetOwnTeam(state))["x"].AsReal()) < UNDER_THE_SPOT;
    };
    const auto changed = [](const Json& state) {
        const Json* own = FindTeam(state, GetOwnTeam(state));
        return own && (*own)["tag_changes"].AsInt32() > 0;
    };
    for (int attempt = 0; attempt < SPOT_ATTEMPTS; ++attempt) {
        // The spot is up a few seconds at a time, and one that goes before the fighter gets there comes back.
        if (::testing::AssertionResult up = player.WaitState(
                [&](const Json& state) { return spot_x(state).has_value(); }, "the tag-change spot", SPOT_SECONDS);
            !up) {
            return up;
        }
        if (!Steer(player, spot_x, under, "the tag-change spot", 10)) continue;
        if (::testing::AssertionResult jumped = player.Do("tap ButtonJ"); !jumped) return jumped;
        if (player.WaitState(changed, "the tag change", 2)) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << player.GetName() << " never took the tag-change spot";
}

TEST(TagAndRingOut, BothPlayersSeeThePartnerComeInAndTheSameMemberReturnAfterARingOut) {
    LossyRelay relay({.delay = std::chrono::milliseconds(100), .jitter = std::chrono::milliseconds(30), .loss = 0.05});
    ServerProcess server({}, 0, relay.GetPort());
    relay.Start(server.GetRealtimePort());
    PlayerProcess host(server, "host");
    PlayerProcess guest(server, "guest");
    // The battle's clock is the realtime server's, which runs in real time, while the spot, the walks and the falls
    // run on the game's frames, which a busy machine slows: the longest time limit leaves the fight the most of them.
    StartTwoPlayerFight(host, guest, 0, LONG_TIME);
    if (HasFatalFailure()) return;
    const int host_team = GetOwnTeam(host.GetLastState());
    const int guest_team = GetOwnTeam(guest.GetLastState());
    ASSERT_TRUE(WaitAgreement({&host, &guest}, "the opening"));
    const Json opening = *FindTeam(host.State(), host_team);
    ASSERT_EQ(opening["active"].AsInt32(), 0);
    const int stock = opening["stock"].AsInt32();
    ASSERT_GT(stock, 1);

    // The host's partner comes in through the spot, once, on both screens, and both members keep their HP.
    ASSERT_TRUE(TakeTheSpot(host));
    const auto partner_on_stage = [&](const Json& state) {
        const Json* team = FindTeam(state, host_team);
        return team && (*team)["active"].AsInt32() == 1 && (*team)["tag_changes"].AsInt32() == 1;
    };
    ASSERT_TRUE(AllWait({&host, &guest}, partner_on_stage, "the partner on the stage", 10));
    ASSERT_TRUE(WaitAgreement({&host, &guest}, "the tag change"));

    // Once it has come down, the partner runs off the edge of the stage and falls out of the ring. It comes down
    // through the spot's height, beside it, and is still the one on the stage when it stands.
    const auto standing = [&](const Json& state) { return IsIn(FighterOf(state, host_team), "idle"); };
    const auto partner_standing = [&](const Json& state) { return partner_on_stage(state) && standing(state); };
    ASSERT_TRUE(host.WaitState(partner_standing, "the partner standing", 10));
    const auto stock_of_host = [&](const Json& state) {
        const Json* team = FindTeam(state, host_team);
        return team ? (*team)["stock"].AsInt32() : -1;
    };
    const auto beyond_the_edge = [&](const Json& state) {
        return std::optional<float>(FighterOf(state, host_team)["x"].AsReal() + 100);
    };
    const auto stock_lost = [&](const Json& state) { return stock_of_host(state) == stock - 1; };
    ASSERT_TRUE(Steer(host, beyond_the_edge, stock_lost, "out of the ring", 15, ePush::Run));

    // Both see one stock gone and the same member come back down onto the stage, and the guest scored for the fall.
    const auto rung_out = [&](const Json& state) {
        return stock_lost(state) && (*FindTeam(state, host_team))["active"].AsInt32() == 1;
    };
    ASSERT_TRUE(AllWait({&host, &guest}, rung_out, "the ring-out", 10));
    const auto returning = [&](const Json& state) { return IsIn(FighterOf(state, host_team), "return_stage"); };
    ASSERT_TRUE(AllWait({&host, &guest}, returning, "the return to the stage", 10));
    const auto back = [&](const Json& state) { return standing(state) && rung_out(state); };
    ASSERT_TRUE(AllWait({&host, &guest}, back, "the partner back on the stage", 15));
    ASSERT_TRUE(WaitAgreement({&host, &guest}, "the ring-out"));
    EXPECT_GT((*FindTeam(host.State(), guest_team))["score"].AsInt32(), 0);
    EXPECT_GT(relay.GetLostCount(), 0) << "the line lost nothing";
}

} // namespace
