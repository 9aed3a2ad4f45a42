// The store's file held by another connection's write for longer than a tenth of a second, as a commit holds it on a
// loaded machine: the rooms still seat a ranked member whose account they read meanwhile, a member's end and the
// judge's look at a due battle still pay it, and none of it is taken for damage; a follow that the store can't take
// even within its wait is answered with its failure.

#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <thread>

#include "HandMadeClient.h"
#include "RealtimeProcesses.h"
#include "base/Text.h"
#include "net/RankedServerFixture.h"
#include "schema/realtime/AccountProof.h"
#include "schema/sql/SqlDatabase.h"
#include "server/GameServer.h"
#include "server/realtime/RealtimeServer.h"

namespace {

namespace fs = std::filesystem;
using Moments = std::chrono::steady_clock;

constexpr int REGULAR = 11;
constexpr int BRONZE1_ROW = 7; ///< The league where every player starts.
constexpr int ROOM = 4242;
constexpr int RANKED_END = 201;
/// Five times what a connection of the store waited for its file before.
constexpr auto HELD = std::chrono::milliseconds(500);

/// How another connection holds the file: every other connection waits for it to read or to write, or only to write
/// (the write is under way and not yet committed).
enum class eHold { WholeFile, ForWriting };

/// Another connection's write transaction on a store's file, held for `held` from its making and then undone, so that
/// the file is as it was.
class HeldWrite {
public:
    HeldWrite(const fs::path& file, eHold hold, Moments::duration held = HELD) {
        m_thread = std::jthread([this, file, hold, held] {
            bool taken = false;
            try {
                SqlDatabase database(file, "");
                database.SetBusyWait(Store::BUSY_WAIT);
                database.Execute(hold == eHold::WholeFile ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE");
                database.Execute("UPDATE change_count SET count = count + 1");
                taken = true;
                m_taken.count_down();
                std::this_thread::sleep_for(held);
                m_let_go = Moments::now();
                database.Execute("ROLLBACK");
            } catch (const SqlError& error) {
                // The test goes on, and fails, whenever the hold failed.
                if (!taken) {
                    m_failure = error.what();
                    m_taken.count_down();
                }
            }
        });
        m_taken.wait();
        EXPECT_EQ(m_failure, "") << "the store could not be held";
    }
    /// When it let go: once it has gone.
    Moments::time_point GetLetGo() {
        m_thread.join();
        return m_let_go;
    }

private:
    std::latch m_taken{1};
    std::string m_failure;
    Moments::time_point m_let_go;
    std::jthread m_thread;
};

/// What a connection of the store that waits no more than a tenth of a second, as every one did, meets in the held
/// file: it can't take it for writing.
SqlError MeetBusyFile(const fs::path& file) {
    try {
        SqlDatabase(file, "").Execute("BEGIN IMMEDIATE");
    } catch (const SqlError& error) {
        return error;
    }
    ADD_FAILURE() << "the file was not held";
    return SqlError("not held");
}

double MillisecondsSince(Moments::time_point from) {
    return std::chrono::duration<double, std::milli>(Moments::now() - from).count();
}

/// A game server and its rooms, with two accounts signed in.
class StoreBusyRooms : public testing::Test {
protected:
    StoreBusyRooms() { server.ServeRooms(rooms); }

    fs::path GetStoreFile() const { return folder.GetPath() / "private" / "server.db"; }

    /// Sends the client's settings for the rank stadium, which prove its account: its id.
    static std::string SendRankedSetting(HandMadeClient& client, const SignedInAccount& account) {
        const std::string id = Greeting(client);
        if (id.empty()) return id;
        const std::string setting =
            R"({"public_rule":1,"btl_rule":1,"ingame_type":11,")" + std::string(AccountProof::FIELD) + R"(":")" +
            AccountProof::Make(GetDigest(account.token), std::stoi(id), account.user_id) + R"("})";
        client.Say("UPLOADSETTING," + id + "," + std::to_string(account.user_id) + ",0,1,0," + Bin(setting));
        return id;
    }

    TemporaryFolder folder;
    const SignedInAccount host = AddSignedInAccount(folder.GetPath(), "Aster");
    const SignedInAccount member = AddSignedInAccount(folder.GetPath(), "Bramble");
    GameServer server{{.data_folder = folder.GetPath(), .content_folder = GetInstallFolder() / "content"}};
    RealtimeServer rooms{{}};
};

constexpr char RANKED_SEARCH[] =
    R"({"btl_rule_stock_score_on":1,"btl_rule_stock_on":1,"btl_rule_score_on":1,"ingame_type":11})";

TEST_F(StoreBusyRooms, TheRoomsSeatARankedMemberWhoseAccountTheyReadWhileAnotherConnectionWritesTheStore) {
    // The first searcher's room of its own is the one that the matching fills.
    HandMadeClient first(rooms.GetPort());
    ASSERT_NE(SendRankedSetting(first, host), "");
    ASSERT_NE(first.WaitFor("BROADMEMBER|"), "");
    first.Say("CHGROOM,0,0," + Bin(RANKED_SEARCH));
    ASSERT_NE(first.WaitFor("CHGROOMRES|6"), "");

    HandMadeClient second(rooms.GetPort());
    ASSERT_NE(Greeting(second), "");
    testing::internal::CaptureStderr();
    HeldWrite held(GetStoreFile(), eHold::WholeFile);
    SendRankedSetting(second, member);
    const bool entered = !second.WaitFor("BROADMEMBER|").empty();
    const double late = MillisecondsSince(held.GetLetGo());
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(entered) << "its account was not read beside the held store: " << said;
    second.Say("CHGROOM,0,0," + Bin(RANKED_SEARCH));
    EXPECT_NE(second.WaitFor("CHGROOMRES|0"), "") << "not seated with the first";
    EXPECT_NE(first.WaitFor("BROADMEMBER|"), "") << "the first was not told of it";
    EXPECT_FALSE(Contains(said, "could not read")) << said;
    EXPECT_FALSE(Contains(said, "damaged")) << said;
    std::cout << "entered its room " << late << " ms after the store was let go\n";
}

/// A battle of the rank stadium between two players, which the first wins.
class StoreBusyJudge : public RankedServerFixture, public testing::WithParamInterface<eHold> {
protected:
    /// A Wednesday: the week's league is open.
    StoreBusyJudge() : RankedServerFixture(DateTime::FromParts(2027, 3, 3, 10).value(), 2, 10, ROOM, REGULAR) {}

    Json Start(int as, std::optional<DateTime> sent_at = std::nullopt) {
        return StartWith(as, REGULAR, {{"rankstadium_id", BRONZE1_ROW}}, ROOM, sent_at);
    }

    int Standing(int as) {
        const Json::List rows = store.GetRows(players[as].user_id, "rank_standing");
        return rows.empty() ? 0 : rows.back()["score"].AsInt32();
    }

    fs::path GetStoreFile() const { return folder.GetPath() / "server.db"; }
};

// The winner ends, the loser never does, and nobody calls: the judge's look decides the battle at its deadline. The
// file is held as the end comes and again as the look is taken.
TEST_P(StoreBusyJudge, AnEndAndTheJudgesLookPayTheBattleWhileAnotherConnectionWritesTheStore) {
    for (const int as : room_players) ASSERT_EQ(Code(Start(as)), "S0000");
    Fight();
    {
        HeldWrite held(GetStoreFile(), GetParam());
        const SqlError busy = MeetBusyFile(GetStoreFile());
        EXPECT_FALSE(Store::IsDamage(busy)) << busy.what();
        EXPECT_FALSE(store.TakesOutOfService(busy, "a test's look")) << busy.what();
        const Reply waits = EndWith(0, ResultWithPlaces({1, 2}), REGULAR, RANKED_END);
        EXPECT_TRUE(waits.awaiting_others) << "the end was not taken: " << waits.Dump();
    }
    now = now + TimeSpan::FromSeconds(Api::Judge::LONGEST_BATTLE_SECONDS);
    HeldWrite held(GetStoreFile(), GetParam());
    const std::vector<int64_t> decided = DecideDue();
    std::cout << "decided " << MillisecondsSince(held.GetLetGo()) << " ms after the store was let go\n";
    EXPECT_EQ(decided.size(), 1u);
    EXPECT_EQ(Standing(0), 1030);
    EXPECT_EQ(Standing(1), 980);
    // The winner is paid at its next call, which changes the store: it is in service.
    const int gold = User(0)["gold_num"].AsInt32();
    EXPECT_EQ(Code(Call("RankstadiumList", Json::MakeObject(), 0)), "S0000");
    EXPECT_EQ(User(0)["gold_num"].AsInt32(), gold + 300);
}

// A busy store keeps every call waiting for its turn behind the one that waits for the file: the judge takes a start
// and an end at the moments that their games sent them, where it took them as they were answered, here 5 s and 2 s
// late.
TEST_F(StoreBusyJudge, TakesAStartAndAnEndThatWaitedForTheirTurnAtTheMomentsThatTheirGamesSentThem) {
    const DateTime started = now;
    now = started + TimeSpan::FromSeconds(5);
    for (const int as : room_players) ASSERT_EQ(Code(Start(as, started)), "S0000");
    const DateTime ended = started + TimeSpan::FromSeconds(40);
    now = ended + TimeSpan::FromSeconds(2);
    EndWith(0, ResultWithPlaces({1, 2}), REGULAR, RANKED_END, ended);
    const Json::List battles = store.GetRows(Store::SERVER_ROWS, "judged_battle");
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0]["start_ticks"].AsInt64(), started.Ticks());
    EXPECT_NEAR(battles[0]["reports"].Items().at(0)["seconds"].AsReal(), 40, 0.001) << battles[0].Dump();
}

INSTANTIATE_TEST_SUITE_P(Holds, StoreBusyJudge, testing::Values(eHold::WholeFile, eHold::ForWriting),
                         [](const testing::TestParamInfo<eHold>& info) {
                             return info.param == eHold::WholeFile ? std::string("WholeFile")
                                                                   : std::string("ForWriting");
                         });

// A follow is made on a thread of the rooms' own, which waits for the store as the calls do: one that the store can't
// take even then is answered with its failure, where it was thrown, which ended that thread and the server with it.
class StoreBusyFollow : public RankedServerFixture {
protected:
    StoreBusyFollow() : RankedServerFixture(DateTime::FromParts(2027, 3, 3, 10).value(), 2, 10, ROOM, REGULAR) {}
};

TEST_F(StoreBusyFollow, AFollowThatTheStoreCantTakeWithinItsWaitIsAnsweredWithItsFailure) {
    const auto follow = [&] { return Api::Follow(store, catalog, players[0].user_id, players[1].user_id, now); };
    {
        HeldWrite held(folder.GetPath() / "server.db", eHold::WholeFile,
                       Store::BUSY_WAIT + std::chrono::milliseconds(300));
        EXPECT_EQ(Code(follow()), "E0004");
    }
    EXPECT_EQ(Code(follow()), "S0000");
    EXPECT_EQ(store.GetRows(players[0].user_id, "user_follow").size(), 1u);
}

} // namespace
