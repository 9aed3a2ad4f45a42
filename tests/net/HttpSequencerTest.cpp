/*
 * Runs requests through the sequencer against a local server and checks three things together: the
 * code that the caller hears, the box that the player sees, and the sends that the server records.
 * A test queues its scripted answers first, then starts a call with Sequence, whose Ending
 * collects the code and the number of callbacks while the driver advances frames. Reading the
 * server's call names also empties the record, so counts cover only the time since the last
 * reading. The later tests follow row changes in a reply into the local database, the cached user
 * data and the stored table dates.
 */
#include "net/HttpTest.h"
#include "net/http/requests/FriendRequests.h"
#include "net/http/requests/GachaRequests.h"
#include "net/realtime/AppNetContainer.h"
#include "storage/AppNetDataContainer.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataContainer.h"

namespace {

using Interception = GameServer::Interception;

// The result object is present even when a case gives no payload, so such replies differ in their
// code alone.
Json Reply(std::string_view code, Json result = Json::MakeObject()) {
    return Json::MakeObject({{"result_code", code}, {"result", std::move(result)}});
}

/// What the player and the caller see of one kind of result.
struct ControlCase {
    const char* type;
    std::vector<Interception> answers; ///< For the first sends; later ones reach the server.
    const char* box_text;              ///< Empty if no box opens.
    int button;                        ///< The slot that is pressed in the box.
    const char* heard;                 ///< What the caller hears; null if it hears nothing.
    // Dropped and scripted sends count too, so one retry makes this 2.
    int sends;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ControlCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const ControlCase& control, std::ostream* out) {
    *out << control.type;
}

// In the NoResponse row the first send is dropped, the box opens, slot 1 sends again and S0000
// arrives: two sends, one callback. Slot 0 in the same box gives I0001 after one send. E0103 is
// resent once without a box, and a second E0103 in a row ends the call. Where a row's heard code
// differs from the server's, as with E0001 and I0001, the caller must get the former.
const ControlCase CONTROL_CASES[] = {
    {"Normal", {Reply("S0000")}, "", 0, "S0000", 1},
    {"NoResponse", {GameServer::Drop{}, Reply("S0000")}, "Try again?", 1, "S0000", 2},
    {"NoResponseToTitle", {GameServer::Drop{}}, "Try again?", 0, "I0001", 1},
    {"VersionUp", {Reply("S0003")}, "A new version is out", 0, nullptr, 1},
    {"SessionTimeout", {Reply("S0002")}, "A connection error occurred. (S0002)", 0, "S0002", 1},
    {"ComReqErrNoHandle", {Reply("E0301")}, "", 0, "E0301", 1},
    {"ComReqErrStay", {Reply("E0005")}, "", 0, "E0005", 1},
    {"ComReqErrToTitle", {Reply("E0001")}, "An error occurred. (E0001)", 0, "I0001", 1},
    {"UnknownCode", {Reply("E9999")}, "An error occurred. (E9999)", 0, "I0001", 1},
    {"InnerResToTitle", {Reply("I0001")}, "", 0, "I0001", 1},
    {"ConnectChangeRev", {Reply("E0103"), Reply("S0000")}, "", 0, "S0000", 2},
    {"ConnectChangeRevTwice", {Reply("E0103"), Reply("E0103")}, "A connection error occurred. (E0103)", 0, "E0103", 2},
    {"UnreadableReply", {GameServer::RawBody{"not a reply"}}, "An error occurred. (I0201)", 0, "I0001", 1},
};

class HttpSequencer : public HttpTest {};
class ControlType : public HttpSequencer, public testing::WithParamInterface<ControlCase> {};

// Taking the names discards those of other calls as well, so a test that needs the order of
// several calls must read the whole list instead.
int CountCalls(LocalServer& server, std::string_view api) {
    return int(std::ranges::count(server.TakeCallNames(), api));
}

} // namespace

TEST_P(ControlType, EndsAsItsTypeAsks) {
    const ControlCase& control = GetParam();
    // The answers must be queued before the call starts, or its first send could reach the real
    // handler.
    for (const Interception& answer : control.answers) server.Answer("GachaList", answer);

    const auto ending = Sequence(Make<AppHttpRequestGachaList>());
    // An absent box is an empty string, not a null pointer, so testing the first character is
    // enough.
    if (*control.box_text) Press(control.box_text, control.button);
    if (control.heard) {
        WaitFor(*ending);
        EXPECT_EQ(ending->code, control.heard);
    } else {
        // With no callback to wait for, silence can only be shown by letting frames pass.
        driver.Frames(60);
        EXPECT_EQ(ending->count, 0);
        EXPECT_TRUE(Driver::ShowsText(control.box_text)) << "the box stays";
    }
    // A few more frames give a repeated callback the time to show up, since the count must be
    // exactly one.
    driver.Frames(5);
    EXPECT_EQ(ending->count, control.heard ? 1 : 0);
    EXPECT_EQ(CountCalls(server, "GachaList"), control.sends);
    if (control.heard && *control.box_text) EXPECT_FALSE(Driver::ShowsText(control.box_text));
}

// The row's type becomes the last part of the test name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(HttpSequencer, ControlType, testing::ValuesIn(CONTROL_CASES),
                         [](const auto& info) { return std::string(info.param.type); });

// The address in the reply is not a web page, so the press opens nothing. Once a web address is
// set, the same box opens exactly that one.
TEST_F(HttpSequencer, TheVersionUpBoxOpensOnlyAWebStorePage) {
    server.Answer("GachaList", Json::MakeObject({{"result_code", "S0003"}, {"app_url", "file:///etc/passwd"}}));
    Sequence(Make<AppHttpRequestGachaList>());
    Press("A new version is out");
    driver.Frames(20);
    EXPECT_TRUE(device->opened_pages.empty());

    AppNetContainer::GetInstance().SetAppUrl("https://store.test/vorpa");
    // The box is still open after the first press, so its slot is tapped again without a new call.
    driver.Tap("Buttons/Slot0");
    EXPECT_EQ(device->opened_pages, std::vector<std::string>{"https://store.test/vorpa"});
}

TEST_F(HttpSequencer, RetriesAfterTheServerCameBack) {
    SignIn();
    server.Stop();
    const auto ending = Sequence(Make<AppHttpRequestGachaList>());
    driver.WaitText("Try again?");

    // The server has to be back before the press, because the press triggers the resend. No answer
    // was scripted, so the gacha_list in the reply comes from the server's own handler.
    server.Start();
    Press("Try again?", 1);
    WaitFor(*ending);
    EXPECT_EQ(ending->code, "S0000");
    EXPECT_TRUE(ending->Reply()["result"].Find("gacha_list"));
}

TEST_F(HttpSequencer, RefusesASecondCallOfAClassThePlayerWaitsForEvenInsideTheFirstsCallback) {
    server.Answer("GachaList", Reply("S0000"));
    const auto request = Make<AppHttpRequestGachaList>();
    const auto ending = Sequence(request);
    // Starts as true so that a callback that never runs fails the last check, instead of passing
    // as a refusal.
    bool second_taken = true;
    ending->then = [&] {
        second_taken = AppHttpSequencer::GetInstance().RequestStart(nullptr, Make<AppHttpRequestGachaList>(),
                                                                    eSequenceType::Default);
    };
    EXPECT_FALSE(
        AppHttpSequencer::GetInstance().RequestStart(nullptr, Make<AppHttpRequestGachaList>(), eSequenceType::Default));
    // The refusal covers calls that the player waits for; a NoWait call of the same class is still
    // accepted.
    EXPECT_TRUE(
        AppHttpSequencer::GetInstance().RequestStart(nullptr, Make<AppHttpRequestGachaList>(), eSequenceType::NoWait));
    WaitFor(*ending);
    EXPECT_FALSE(second_taken);
}

TEST_F(HttpSequencer, ANoWaitCallIsResentFiveTimesAndThenWaitsForOneThePlayerWaitsFor) {
    // Six drops cover the first send and its five resends.
    for (int send = 0; send < 6; ++send) server.Answer("GachaList", GameServer::Drop{});
    const auto silent = Sequence(Make<AppHttpRequestGachaList>(), eSequenceType::NoWait);
    int sends = 0;
    // Each poll empties the server's record, so the counts are added up across frames.
    driver.WaitUntil([&] { return (sends += CountCalls(server, "GachaList")) >= 6; }, "six sends", 600);
    EXPECT_EQ(sends, 6);
    driver.Frames(60);
    EXPECT_EQ(CountCalls(server, "GachaList"), 0) << "it rests";
    EXPECT_FALSE(AppMessageBox::IsNowActiveWindow());

    // It goes first, in place of the awaited call, whose caller hears how it went.
    server.Answer("GachaList", Reply("E0001"));
    // The resting GachaList takes the scripted E0001. That code becomes I0001 as in the table
    // above, but it goes to the awaited caller, while the silent one is never called.
    const auto awaited = Sequence(Make<AppHttpRequestFriendFollowType>());
    Press("(E0001)");
    WaitFor(*awaited);
    EXPECT_EQ(awaited->code, "I0001");
    EXPECT_EQ(silent->count, 0);
    const std::vector<std::string> calls = server.TakeCallNames();
    EXPECT_EQ(calls, std::vector<std::string>{"GachaList"}) << "the awaited call was never sent";
}

TEST_F(HttpSequencer, OutOfDateUserDataIsFetchedAndTheCallSentAgainAndNoCallQueuedMeanwhileIsLost) {
    SignIn();
    server.AnswerCode("GachaList", "E0012");
    const auto ending = Sequence(Make<AppHttpRequestGachaList>());
    std::vector<std::string> calls;
    driver.WaitUntil(
        [&] {
            // Names are appended at each poll because reading removes them; the move after both
            // waits adds the rest, in order.
            std::ranges::move(server.TakeCallNames(), std::back_inserter(calls));
            return std::ranges::count(calls, "UserdataCheck") > 0;
        },
        "the user data check");
    const auto queued_meanwhile = Sequence(Make<AppHttpRequestFriendFollowType>());
    WaitFor(*ending);
    WaitFor(*queued_meanwhile);
    std::ranges::move(server.TakeCallNames(), std::back_inserter(calls));

    EXPECT_EQ(ending->code, "S0000");
    EXPECT_EQ(queued_meanwhile->code, "S0000");
    // The checks below index into the list, so a short one must stop the test here. The shortest
    // valid run is GachaList, UserdataCheck, FriendFollowType, GachaList.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], "GachaList");
    EXPECT_EQ(calls[1], "UserdataCheck");
    EXPECT_EQ(calls.back(), "GachaList");
    EXPECT_EQ(std::ranges::count(calls, "FriendFollowType"), 1);
    EXPECT_FALSE(AppMessageBox::IsNowActiveWindow());
}

TEST_F(HttpSequencer, CallsGivenBackGoFirstAndKeepThoseQueuedMeanwhile) {
    server.AnswerCode("GachaList", "S0000");
    server.AnswerCode("FriendFollowType", "S0000");
    const auto queued = Sequence(Make<AppHttpRequestFriendFollowType>());
    const auto given_back = Make<Ending>();
    // No frame is advanced after the first call was queued, so it is still waiting. The given-back
    // call then goes ahead of it without replacing it.
    AppHttpSequencer::GetInstance().SetRequestQueue(
        {{Make<AppHttpRequestGachaList>(), eSequenceType::Default, given_back->Callback()}});
    WaitFor(*queued);
    WaitFor(*given_back);
    EXPECT_EQ(server.TakeCallNames(), (std::vector<std::string>{"GachaList", "FriendFollowType"}));
}

namespace {

Json RowChanges(std::initializer_list<Json> changes) {
    return Reply("S0000", Json::MakeObject({{"op_logs", Json::MakeArray(changes)}}));
}

// The three parts are found by position: operation, table, row, as in ["update", "user_data",
// {...}].
Json Change(std::string_view operation, std::string_view table, Json row) {
    return Json::MakeArray({operation, table, std::move(row)});
}

// Reads the database and not the cache. The row must exist, so a sign-in has to come first.
int GetStoredGold() {
    return AppLocalDbUtil::QueryData<AppDbTable::AppUserData>(1)->gold_num;
}

} // namespace

TEST_F(HttpSequencer, RowChangesAreStoredAndCachedBeforeTheCallerHears) {
    SignIn();
    AppUserDataContainer::GetInstance().LoadUserData(false);
    const Json row = Json::MakeObject({{"id", 77}, {"gold_num", 4321}, {"update_date", "2030-01-02 03:04:05"}});
    server.Answer("GachaList", RowChanges({Change("update", "user_data", row)}));

    const auto ending = Sequence(Make<AppHttpRequestGachaList>());
    int stored_gold = 0;
    int cached_gold = 0;
    // Both values are read inside the callback. Reading them after the wait would also pass if the
    // storing came later than the callback.
    ending->then = [&] {
        stored_gold = GetStoredGold();
        cached_gold = AppUserDataContainer::GetInstance().GetUserData()->gold_num;
    };
    WaitFor(*ending);

    EXPECT_EQ(ending->code, "S0000");
    // The reply names row 77, but the value is read back from row 1.
    EXPECT_EQ(stored_gold, 4321) << "stored under the player's own id";
    EXPECT_EQ(cached_gold, 4321);
    EXPECT_EQ(AppNetDataContainer::GetInstance().GetUserTableDate("user_data"), "2030-01-02 03:04:05");
}

TEST_F(HttpSequencer, AChangeThatCantBeStoredUndoesTheOthersAndEndsWithAStorageError) {
    SignIn();
    const int gold = GetStoredGold();
    const auto date = AppNetDataContainer::GetInstance().GetUserTableDate("user_data");
    // One more than the stored gold, so a first change that survived the failure of the second
    // would show.
    const Json good = Json::MakeObject({{"id", 1}, {"gold_num", gold + 1}, {"update_date", "2030-01-02 03:04:05"}});
    const Json other = Json::MakeObject({{"id", 2}, {"update_date", "2030-01-02 03:04:06"}});
    // The valid change always comes first, so it has to be undone when the second one is refused.
    // The four names are SQL text, a path, a master table and an unknown user table.
    for (const char* table : {"user_data; DROP TABLE user_data", "../user_data", "master_chara", "user_nowhere"}) {
        server.Answer("GachaList", RowChanges({Change("update", "user_data", good), Change("update", table, other)}));
        const auto ending = Sequence(Make<AppHttpRequestGachaList>());
        WaitFor(*ending);
        EXPECT_EQ(ending->code, "I0301") << table;
        EXPECT_EQ(GetStoredGold(), gold) << table;
    }
    EXPECT_FALSE(AppMessageBox::IsNowActiveWindow());
    EXPECT_EQ(AppNetDataContainer::GetInstance().GetUserTableDate("user_data"), date);
}
