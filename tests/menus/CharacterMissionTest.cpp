// The fighters' missions against the real server: the badges on the fighters, collecting one reward or a page's,
// pages of fifty, and what the list says of results that the server answers only in other circumstances.

#include "app/room/AppRoomManager.h"
#include "base/Enum.h"
#include "menus/character/AppCharaDetailData.h"
#include "menus/character/mission/AppMenuCharacterMissionBase.h"
#include "menus/character/mission/AppMenuCharacterMissionList.h"
#include "schema/AppTableNameDef.h"
#include "schema/records/RewardRecords.h"
#include "server/api/Player.h"
#include "storage/AppLocalize.h"
#include "storage/AppNetDataContainer.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "support/Roster.h"
#include "support/TestTables.h"

namespace {

using Base = AppMenuCharacterMissionBase;
using List = AppMenuCharacterMissionList;
using AppDataConst::eMissionReceiveResult;
using AppDataConst::eMissionState;
using AppDataConst::eMissionType;

using namespace Roster;
constexpr int SMALL_SPARKS = 101; ///< The present of a fighter's first goal.

// Message numbers. The TEXT_ ones are what a window says of a collected reward, the NOTE_ ones are
// lines added to the window that lists what a Collect all brought in.
constexpr int TEXT_TIME_OVER = 2058;
constexpr int TEXT_TO_PRESENT_BOX = 2059;
constexpr int TEXT_BOX_FULL = 2060;
constexpr int NOTE_TIME_OVER = 2055;
constexpr int NOTE_TO_PRESENT_BOX = 2056;
constexpr int NOTE_BOX_FULL = 2057;
constexpr int TEXT_COLLECTED = 2052;

/// The start of a text, which the window's line breaking leaves whole.
std::string Opening(int text) {
    return AppLocalize::GetMsg(text).substr(0, 20);
}

// Wraps a list in the envelope of a successful answer, under the name the call uses: mission_list
// for UserMissionList, receive_list for UserMissionRewardReceive. A reward that failed still comes
// in such an answer, with its result inside the list.
Json Reply(const std::string& list_name, Json list) {
    return Json::MakeObject({{"result_code", "S0000"}, {"result", Json::MakeObject({{list_name, std::move(list)}})}});
}

// Drives the mission screens by taps and looks at the menus' own data. The usual order is
// FirstStartToHome, then a change to the server's store or a prepared answer, then EnterMissions
// and OpenKairo, because the badges and rows are to reflect that change when the screens open. The
// helpers that read rows or badges dereference the menus, so they need the matching screen to be
// open.
class CharacterMissionTest : public GameTest {
protected:
    // The server member is constructed before this body runs, so it is there when the game starts.
    CharacterMissionTest() { StartGame(); }

    void EnterMissions() {
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::CharacterMission);
        // GetBase gives null until the menu exists, and its list may come later still, so both are
        // tested before the count.
        driver.WaitUntil(
            [] {
                return GetBase() && GetBase()->GetIconSettingList() && GetBase()->GetIconSettingList()->GetCount() > 0;
            },
            "the fighters");
        driver.Frames(20);
    }

    void OpenKairo() {
        driver.Tap("Chara" + std::to_string(KAIRO));
        driver.WaitUntil([] { return GetList() && GetList()->GetRows() && GetList()->GetRows()->GetCount() > 0; },
                         "Kairo's missions");
        driver.Frames(20);
    }

    // Looked up afresh at each call, so the tests hold on to no menu across a change of screen;
    // null means the menu isn't there.
    static Ref<Base> GetBase() {
        const auto object = Driver::Find("CharacterMissionBaseMenu");
        return object ? object->GetComponent<Base>() : nullptr;
    }

    static Ref<List> GetList() {
        const auto object = Driver::Find("CharacterMissionListMenu");
        return object ? object->GetComponent<List>() : nullptr;
    }

    // Gives -1 if the fighter has no cell, which keeps that apart from a cell with a badge of 0.
    // Cells without a record are passed over.
    static int Badge(int chara_id) {
        const auto* cells = GetBase()->GetIconSettingList();
        for (int i = 0; i < cells->GetCount(); ++i) {
            const auto& data = (*cells)[i].chara_data;
            if (data && data->chara_id == chara_id) return (*cells)[i].batch_number;
        }
        return -1;
    }

    static int TotalBadges() {
        int total = 0;
        const auto* cells = GetBase()->GetIconSettingList();
        for (int i = 0; i < cells->GetCount(); ++i) total += (*cells)[i].batch_number;
        return total;
    }

    static int64_t RowId(int index) { return GetList()->GetRows()->Item(index).user_mission_id; }

    /// Kairo trained behind the client's back, which clears the goals up to that level.
    void TrainKairoOnTheServer(int level) {
        const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
        // The edit goes to the server's store and leaves the client's data alone, so it belongs
        // before the missions are opened. The id comes from the client's data, so a player has to
        // have started first; value() throws if the fighter has no row.
        server.EditStore([&](Store& store, DateTime now) {
            Player player(store, user_id, now);
            const auto kairo = player.FindRow(AppTableNameDef::USER_CHARA, {{"chara_id", KAIRO}});
            player.Update(AppTableNameDef::USER_CHARA, kairo.value(), {{"level", level}});
        });
    }

    /// Collects the first row's reward, which the server answers with that result in its place.
    void CollectFirstAnswered(eMissionReceiveResult result) {
        Json list = Json::MakeArray();
        list.Append(Json::MakeObject({{"user_mission_id", RowId(0)}, {"mission_receive_result", ToInt(result)}}));
        // Has to be set before the tap that sends the call. The id is read from the row that is
        // first at this moment, so repeated use keeps addressing a row on the list.
        server.Answer("UserMissionRewardReceive", Reply("receive_list", list));
        driver.TapText("Collect");
    }

    void CloseMessage() {
        driver.TapText("Close");
        // The list takes no taps while the window is up, so a tap sent right after Close could get
        // lost.
        driver.WaitUntil([] { return GetList() && GetList()->IsTableViewActive(); }, "the list to take taps again");
    }

    // Taking the names also empties the record, so a bare call to this drops what came before the
    // step under test.
    std::vector<std::string> Calls() { return server.TakeCallNames(); }

    LocalServer server;
};

TEST_F(CharacterMissionTest, BadgesCountClearedMissionsAndCollectingOneLowersItsBadgeWithoutAskingAgain) {
    FirstStartToHome();
    TrainKairoOnTheServer(10);
    EnterMissions();
    EXPECT_EQ(Badge(KAIRO), 2) << "Lv 5 and Lv 10";
    EXPECT_EQ(TotalBadges(), 2) << "the other fighters are at Lv 1";

    OpenKairo();
    EXPECT_EQ(GetList()->GetRows()->GetCount(), 4);
    EXPECT_EQ(GetList()->GetRows()->Item(0).mission_state, eMissionState::Cleared);
    Calls();
    driver.TapText("Collect");
    driver.WaitText(AppLocalize::GetMsg(TEXT_COLLECTED));
    EXPECT_FALSE(GetList()->IsTableViewActive());
    CloseMessage();
    EXPECT_EQ(GetList()->GetRows()->GetCount(), 3) << "the collected one is on the other tab";

    driver.Key(Button::Escape);
    driver.WaitUntil(
        [] { return GetBase() && GetBase()->GetStatus() == Base::eStatusID::Active && GetBase()->IsActiveInput(); },
        "the fighters again");
    EXPECT_EQ(Badge(KAIRO), 1);
    // One call since the record was emptied: the badge fell from 2 to 1 on the client, with no
    // second UserMissionList.
    EXPECT_EQ(Calls(), std::vector<std::string>{"UserMissionRewardReceive"});
}

TEST_F(CharacterMissionTest, FiftyOneMissionsMakeTwoPagesAndCollectAllTakesOnlyThoseOfThePage) {
    FirstStartToHome();
    std::vector<AppDbTable::MissionCharaRecord> missions;
    Json summaries = Json::MakeArray();
    // 51 is the smallest number that spills over a page of 50. Goal n has master id 30000 + n and
    // user mission id 90000 + n, so the last goal is 30051 in the one and 90051 in the other.
    for (int n = 1; n <= 51; ++n) {
        missions.push_back({.id = 30000 + n,
                            .chara_id = KAIRO,
                            .name = "Goal " + std::to_string(n),
                            .description = "A goal of the tests.",
                            .accomplish_num = 1,
                            .present_tpl_id = SMALL_SPARKS});
        summaries.Append(Json::MakeObject({{"user_mission_id", 90000 + n},
                                           {"mission_id", 30000 + n},
                                           {"mission_type", ToInt(eMissionType::Character)},
                                           {"mission_state", ToInt(eMissionState::Cleared)},
                                           {"mission_progress", 1}}));
    }
    // The master rows and the prepared list must both be in place before the room opens, as a
    // summary names its goal by mission_id alone.
    PutRows(missions);
    server.Answer("UserMissionList", Reply("mission_list", summaries));
    EnterMissions();
    EXPECT_EQ(Badge(KAIRO), 51);

    OpenKairo();
    EXPECT_EQ(GetList()->GetMaxPage(), 2);
    EXPECT_EQ(GetList()->GetRows()->GetCount(), 50);
    driver.Tap("Pager/Next");
    driver.WaitUntil([] { return GetList() && GetList()->GetCurrentPage() == 2; }, "the second page");
    ASSERT_EQ(GetList()->GetRows()->GetCount(), 1);
    driver.Frames(20);

    Calls();
    server.Answer("UserMissionRewardReceive", Reply("receive_list", Json::MakeArray()));
    driver.TapText("Collect all");
    driver.WaitText(AppLocalize::GetMsg(TEXT_COLLECTED));
    const auto calls = server.TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    // Page 2 holds goal 51, so the request carries 90000 + 51 and none of the fifty from the first
    // page.
    EXPECT_EQ(calls[0].params["user_mission_ids"].Dump(), "[90051]");
    // A reply without results has nothing to say of what failed.
    for (const int note : {NOTE_TIME_OVER, NOTE_TO_PRESENT_BOX, NOTE_BOX_FULL}) {
        EXPECT_FALSE(Driver::ShowsText(Opening(note))) << note;
    }
}

TEST_F(CharacterMissionTest, ResultsOfAFullBoxOrAnExpiredRewardAreToldInTheirOwnWords) {
    FirstStartToHome();
    TrainKairoOnTheServer(30);
    EnterMissions();
    OpenKairo();

    const std::pair<eMissionReceiveResult, int> singles[] = {
        {eMissionReceiveResult::SuccessReceiveAsPresent, TEXT_TO_PRESENT_BOX},
        {eMissionReceiveResult::Over, TEXT_BOX_FULL},
        {eMissionReceiveResult::Expired, TEXT_TIME_OVER}};
    for (const auto& [result, text] : singles) {
        CollectFirstAnswered(result);
        driver.WaitText(Opening(text));
        EXPECT_FALSE(Driver::ShowsText(Opening(TEXT_COLLECTED))) << "no window for " << ToInt(result);
        CloseMessage();
    }

    // One came, one went to the box, one had expired: the window lists the one, with two notes.
    Json list = Json::MakeArray();
    // Row index and the result to answer for it. A full box is not among them, so its note must
    // stay away while the two others show.
    const std::pair<int, eMissionReceiveResult> results[] = {{0, eMissionReceiveResult::Success},
                                                             {1, eMissionReceiveResult::SuccessReceiveAsPresent},
                                                             {2, eMissionReceiveResult::Expired}};
    for (const auto& [row, result] : results) {
        list.Append(Json::MakeObject({{"user_mission_id", RowId(row)}, {"mission_receive_result", ToInt(result)}}));
    }
    server.Answer("UserMissionRewardReceive", Reply("receive_list", list));
    driver.TapText("Collect all");
    driver.WaitText(AppLocalize::GetMsg(TEXT_COLLECTED));
    driver.Frames(20);
    EXPECT_TRUE(Driver::ShowsText(Opening(NOTE_TIME_OVER)));
    EXPECT_TRUE(Driver::ShowsText(Opening(NOTE_TO_PRESENT_BOX)));
    EXPECT_FALSE(Driver::ShowsText(Opening(NOTE_BOX_FULL)));
    CloseMessage();
}

TEST_F(CharacterMissionTest, TheMissionRoomOpensAFightersMissionsAndShowsARewardHeldLong) {
    FirstStartToHome();
    TrainKairoOnTheServer(5);
    // Goes through the launcher's buttons, whereas EnterMissions changes the room directly.
    driver.Tap("MissionButton");
    driver.WaitObject("MissionLauncherMenu");
    driver.Frames(30);
    driver.Tap("Buttons/Character");
    // Badge dereferences the menu and its list, so the two checks before it have to stay first.
    // Level 5 meets one goal, hence the 1.
    driver.WaitUntil([] { return GetBase() && GetBase()->GetIconSettingList() && Badge(KAIRO) == 1; },
                     "the fighters with Kairo's badge");
    driver.Frames(20);
    OpenKairo();

    driver.LongPress("Body/Reward");
    driver.WaitText("A glimmer of talent.");
    driver.Frames(20);
}

} // namespace
