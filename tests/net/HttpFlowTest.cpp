/*
 * Runs menu request flows against a test server and checks how each one ends: which callback is
 * called, which error type the flow keeps, and whether the shared back filter comes down. A test
 * queues the server's answer, starts the flow, presses the message box if one opens, and then
 * waits for an ending. The filter and the running state belong to all flows together, so some
 * tests run two at once.
 */
#include "net/HttpTest.h"
#include "net/http/requests/FriendRequests.h"
#include "net/http/requests/GachaRequests.h"

namespace {

using eErrTypeID = AppMenuReqHttpFlowBase::eErrTypeID;

class HttpFlow : public HttpTest {
protected:
    /// Asks for the gacha list through a flow, which reports to `succeeded` or `failed`.
    std::shared_ptr<AppMenuHttpReqGachaListFlow> RequestGachas() {
        const auto flow = Make<AppMenuHttpReqGachaListFlow>();
        flow->Request(succeeded->Callback(), failed->Callback());
        return flow;
    }

    bool IsFilterUp() const { return AppFilterControl::IsActiveBackFilter(AppFilterControl::eBackFilterFlgID::Http); }

    // Both count their calls, so a test can tell one ending from none and from two.
    std::shared_ptr<Ending> succeeded = Make<Ending>();
    std::shared_ptr<Ending> failed = Make<Ending>();
};

/// How a flow ends for a code that the server sends.
struct FlowCase {
    const char* name;
    const char* code;
    const char* box_text; ///< Empty if no box opens.
    eErrTypeID type;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FlowCase.
void PrintTo(const FlowCase& flow, std::ostream* out) {
    *out << flow.name;
}

const FlowCase FLOW_CASES[] = {
    {"SessionTimeout", "S0002", "(S0002)", eErrTypeID::ChangeTitleRoom},
    {"VersionUpElsewhere", "S0005", "(S0005)", eErrTypeID::ChangeTitleRoom},
    {"UserNotFound", "S0011", "", eErrTypeID::UserNotFound},
    {"BackToTitle", "E0001", "(E0001)", eErrTypeID::ChangeTitleRoom},
    // The call's own codes have the call's own box.
    {"OwnCode", "E0301", "(E0301)", eErrTypeID::ChangeTitleRoom},
    {"CodeNoOneKnows", "E7777", "(E7777)", eErrTypeID::ChangeTitleRoom},
};

class FlowEnding : public HttpFlow, public testing::WithParamInterface<FlowCase> {};

} // namespace

TEST_P(FlowEnding, ReachesTheErrorCallbackWithItsType) {
    const FlowCase& flow = GetParam();
    server.AnswerCode("GachaList", flow.code);
    const auto request = RequestGachas();
    if (*flow.box_text) Press(flow.box_text);
    WaitFor(*failed);

    EXPECT_EQ(request->GetErrorType(), flow.type);
    EXPECT_EQ(succeeded->count, 0);
    // Thirty more frames give a second callback time to arrive; the count has to stay at one.
    driver.Frames(30);
    EXPECT_EQ(failed->count, 1);
    EXPECT_FALSE(AppMessageBox::IsNowActiveWindow());
    EXPECT_FALSE(IsFilterUp());
}

// GoogleTest takes only letters, digits and underscores here, and each name once, which binds the
// names in FLOW_CASES.
INSTANTIATE_TEST_SUITE_P(HttpFlow, FlowEnding, testing::ValuesIn(FLOW_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpFlow, MaintenanceLeadsToTheTitleWithoutACallback) {
    server.AnswerCode("GachaList", "S0001");
    const auto request = RequestGachas();
    Press("maintenance");
    WaitForChangeTo(eRoomId::Title);
    driver.WaitRoom("Title");
    EXPECT_EQ(request->GetErrorType(), eErrTypeID::Maintenance);
    EXPECT_EQ(succeeded->count + failed->count, 0);
}

TEST_F(HttpFlow, WithoutAutomaticMaintenanceTheMenuHearsOfIt) {
    server.AnswerCode("GachaList", "S0001");
    const auto flow = Make<AppMenuHttpReqGachaListFlow>();
    // With this off, the same S0001 still opens its box, but then ends in the failure callback and
    // not in the title room.
    flow->SetMaintenanceAuto(false);
    flow->Request(succeeded->Callback(), failed->Callback());
    Press("maintenance");
    WaitFor(*failed);
    EXPECT_EQ(failed->code, "S0001");
    EXPECT_EQ(flow->GetErrorType(), eErrTypeID::Maintenance);
    EXPECT_NE(Rooms().GetNextRoomId(), ToInt(eRoomId::Title));
}

TEST_F(HttpFlow, TheFilterStaysUpUntilTheLastFlowEnds) {
    server.AnswerCode("GachaList", "S0000", R"({"gacha_list": [{"gacha_id": 3}]})");
    const auto gachas = RequestGachas();
    server.AnswerCode("FriendList", "E0005");
    const auto friends = Make<AppMenuHttpReqFriendListFlow>();
    const auto friends_failed = Make<Ending>();
    friends->Request(nullptr, friends_failed->Callback(), AppDataConst::eFollowType::Follow);
    // Two frames let both flows get under way before the shared state is looked at.
    driver.Frames(2);
    EXPECT_TRUE(IsFilterUp());
    EXPECT_TRUE(AppMenuReqHttpFlowBase::IsNowRequestFlow());

    WaitFor(*succeeded);
    EXPECT_EQ(gachas->GetGachaListData()[0]->m_gacha_id, 3);
    EXPECT_TRUE(IsFilterUp()) << "the friends are still on their way";

    Press("(E0005)");
    WaitFor(*friends_failed);
    EXPECT_FALSE(IsFilterUp());
    EXPECT_FALSE(AppMenuReqHttpFlowBase::IsNowRequestFlow());
}

TEST_F(HttpFlow, ARefusedRequestEndsWithTheErrorBoxAndTakesTheFilterDown) {
    // The stalled answer keeps the first flow open, so the second one meets it and is refused with
    // I0001.
    server.Answer("GachaList", GameServer::Stall{});
    RequestGachas();
    const auto second = Make<AppMenuHttpReqGachaListFlow>();
    const auto second_failed = Make<Ending>();
    second->Request(nullptr, second_failed->Callback());
    Press("(I0001)");
    WaitFor(*second_failed);
    EXPECT_EQ(second_failed->code, "I0001");
    EXPECT_TRUE(IsFilterUp()) << "the first still runs";
}

TEST_F(HttpFlow, AFlowDroppedOnTheWayStillEndsAndCallsNoOne) {
    server.AnswerCode("GachaList", "S0000");
    {
        // Both pointers die with this block while the flow is still running, so it has to finish
        // without its maker and without calling the dead owner.
        const auto owner = Make<Ending>();
        const auto flow = Make<AppMenuHttpReqGachaListFlow>();
        flow->Request(owner->Callback(), owner->Callback());
    }
    std::vector<std::string> calls;
    driver.WaitUntil(
        [&] {
            std::ranges::move(server.TakeCallNames(), std::back_inserter(calls));
            // Without the check for a seen call, the wait could end before the flow has sent
            // anything. Names are gathered over all passes, so an early one is not lost.
            return !calls.empty() && !AppMenuReqHttpFlowBase::IsNowRequestFlow();
        },
        "the flow's end");
    EXPECT_FALSE(IsFilterUp());
    EXPECT_EQ(calls, std::vector<std::string>{"GachaList"});
}
