#include <gmock/gmock.h>

#include "net/HttpTest.h"
#include "net/http/requests/DeckRequests.h"
#include "net/http/requests/MasterDataRequests.h"
#include "net/http/requests/UserDataRequests.h"
#include "schema/AppTableNameDef.h"
#include "storage/AppNetDataContainer.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/UserRows.h"

namespace {

class HttpSync : public HttpTest {
protected:
    /// What the title does: the constants for a new player, the login, then every table that the checks select.
    void LogInAndSync(AppDataConst::eLoginType login_type) {
        if (login_type == AppDataConst::eLoginType::New) {
            const auto constants = Make<AppMenuTitleMasterDownload>();
            Await("the constants", [&](AppHttpCallback done, AppHttpCallback) {
                ASSERT_TRUE(constants->RequestMasterDownload(AppTableNameDef::MASTER_CONSTANT, done));
            });
        }

        const auto login = Make<AppHttpRequestLogin>();
        login->SetLoginType(login_type);
        Await("the login", [&](AppHttpCallback done, AppHttpCallback) {
            ASSERT_TRUE(AppHttpSequencer::GetInstance().RequestStart(done, login, eSequenceType::Default));
        });

        const auto master_check = Make<AppMenuHttpReqMasterDataCheckFlow>(false);
        Await("the master check",
              [&](AppHttpCallback done, AppHttpCallback failed) { master_check->Request(done, failed, true); });
        fetched_masters = master_check->GetDownloadMasterTableList().size();
        const auto master_download = Make<AppMenuHttpReqMasterDataDownloadFlow>(false);
        Await("the master download", [&](AppHttpCallback done, AppHttpCallback failed) {
            master_download->Request(done, failed, nullptr, master_check->GetDownloadMasterTableList(),
                                     master_check->GetMasterTableDataList());
        });

        const auto user_check = Make<AppMenuHttpReqUserDataCheckFlow>(false);
        Await("the user data check",
              [&](AppHttpCallback done, AppHttpCallback failed) { user_check->Request(done, failed, true); });
        fetched_user_tables = user_check->GetDownloadUserDataTableList().size();
        const auto user_download = Make<AppMenuHttpReqUserDataDownloadFlow>();
        Await("the user data download", [&](AppHttpCallback done, AppHttpCallback failed) {
            user_download->Request(done, failed, nullptr, user_check->GetDownloadUserDataTableList(),
                                   user_check->GetTimeStampList(), true);
        });
    }

    /// Starts a call, and waits for its success. A call with one callback reports to `done` either way.
    void Await(std::string_view what, const std::function<void(AppHttpCallback done, AppHttpCallback failed)>& start) {
        const auto done = Make<Ending>();
        const auto failed = Make<Ending>();
        start(done->Callback(), failed->Callback());
        WaitFor(*done, what);
        EXPECT_EQ(failed->count, 0) << what;
        // A download with nothing to fetch sends nothing, and so has no code.
        EXPECT_THAT(done->code, testing::AnyOf("S0000", "")) << what;
    }

    /// Until the tutorial's screens exist, a new player has been through it, with six different teams.
    static void ExpectANewAccountReadyToPlay() {
        const auto progress = AppLocalDbUtil::QueryAll<AppDbTable::AppUserTutorialProgData>();
        ASSERT_EQ(progress.Length(), 2);
        for (const auto& step : progress) EXPECT_EQ(step->tutorial_done, 99) << step->tutorial_ident;

        std::map<int, std::set<int64_t>> teams;
        std::string last_change;
        for (const auto& slot : AppLocalDbUtil::QueryAll<AppDbTable::AppUserDeckSetData>()) {
            EXPECT_NE(slot->user_chara_id, 0);
            teams[slot->deck_idx].insert(slot->user_chara_id);
            last_change = std::max(last_change, slot->update_date);
        }
        EXPECT_EQ(teams.size(), 6u);
        std::set<std::set<int64_t>> pairs;
        for (const auto& [deck, members] : teams) pairs.insert(members);
        EXPECT_EQ(pairs.size(), 6u) << "the teams differ";
        EXPECT_EQ(AppNetDataContainer::GetInstance().GetUserTableDate("user_deck_set"), last_change);
    }

    size_t fetched_masters = 0;
    size_t fetched_user_tables = 0;
};

} // namespace

TEST_F(HttpSync, AnEmptyProfileLogsInAndSyncsAndARestartFetchesNothing) {
    LogInAndSync(AppDataConst::eLoginType::New);
    EXPECT_GT(fetched_masters, 10u);
    EXPECT_GT(fetched_user_tables, 3u);
    ASSERT_TRUE(AppLocalDbUtil::QueryData<AppDbTable::AppUserData>(1));
    EXPECT_GT(AppLocalDbUtil::QueryAll<AppDbTable::AppUserCharaData>().Length(), 1);
    ExpectANewAccountReadyToPlay();
    EXPECT_FALSE(AppMessageBox::IsNowActiveWindow());
    const std::vector<std::string> first = server.TakeCallNames();
    EXPECT_EQ(first.front(), "MasterDownload") << "the constants come before the login";
    EXPECT_EQ(first[1], "Login");

    // Both sides start again: the client with what it stored, the server on the same folder and port.
    server.Stop();
    server.Start();
    AppNetDataContainer::GetInstance().SetToken("");
    ASSERT_TRUE(AppNetDataContainer::GetInstance().LoadDbNetData());
    LogInAndSync(AppDataConst::eLoginType::Normal);

    EXPECT_EQ(fetched_masters, 0u);
    EXPECT_EQ(fetched_user_tables, 0u);
    EXPECT_EQ(server.TakeCallNames(), (std::vector<std::string>{"Login", "MasterCheck", "UserdataCheck"}));
}

TEST_F(HttpSync, ATeamChangeIsStoredOnBothSidesAndABadOneNowhere) {
    LogInAndSync(AppDataConst::eLoginType::New);
    const auto slots = AppLocalDbUtil::QueryAll<AppDbTable::AppUserDeckSetData>();
    const auto slot_of = [&](int deck, int place) {
        return *std::ranges::find_if(
            slots, [&](const auto& slot) { return slot->deck_idx == deck && slot->deck_slot_idx == place; });
    };
    const int64_t first = slot_of(0, 0)->user_chara_id;
    const int64_t second = slot_of(0, 1)->user_chara_id;
    const auto team = [&](int64_t main, int64_t partner) {
        AppHttpRequestUserDeckEdit::stDeckInfo deck;
        deck.deck_slot_list = Array<AppHttpRequestUserDeckEdit::stDeckSlotInfo>(
            {{.deck_slot_idx = 0, .user_chara_id = main}, {.deck_slot_idx = 1, .user_chara_id = partner}});
        return std::vector{deck};
    };
    const auto stored_main = [] {
        return AppLocalDbUtil::Select<AppDbTable::AppUserDeckSetData>("user_deck_set", {},
                                                                      "deck_idx = 0 AND deck_slot_idx = 0")[0]
            ->user_chara_id;
    };

    const auto flow = Make<AppMenuHttpReqUserDeckEdit>();
    Await("the swap",
          [&](AppHttpCallback done, AppHttpCallback failed) { flow->Request(done, failed, team(second, first), 2); });
    EXPECT_EQ(stored_main(), second);
    EXPECT_EQ(AppLocalDbUtil::QueryData<AppDbTable::AppUserData>(1)->cur_deck_idx, 2);

    // The same fighter twice: the server keeps what it had, and so does the player.
    const auto failed = Make<Ending>();
    flow->Request(nullptr, failed->Callback(), team(first, first), 0);
    Press("can't be used");
    WaitFor(*failed);
    EXPECT_EQ(failed->code, "E1034");
    EXPECT_EQ(stored_main(), second);
    EXPECT_EQ(flow->GetErrorType(), AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom);
}
