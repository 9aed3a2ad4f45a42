// Unlocking fighters: the order and the opening of the missions, and the screen against the real server, with what
// it holds of the fighters' rows and what a refused entry does.

#include "app/room/AppRoomManager.h"
#include "base/Enum.h"
#include "engine/ui/text/Text.h"
#include "menus/character/unlock/AppCharacterUnlockTableViewLayoutItem.h"
#include "menus/character/unlock/AppMenuCharacterUnlock.h"
#include "net/http/requests/MissionRequests.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Player.h"
#include "storage/AppNetDataContainer.h"
#include "storage/master/AppMasterCharaDataHelper.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "support/Roster.h"

namespace {

using Unlock = AppMenuCharacterUnlock;
using Panel = AppCharacterUnlockTableViewLayoutItem;
using AppDataConst::eMissionState;
using AppDataConst::eMissionType;
using eRoomId = AppRoomManager::eRoomId;

using namespace Roster;
// These ids are compared both with the server's mission ids and with the ids of the screen's
// records, so the two must stay the same number. The second mission opens once the first is
// collected.
constexpr int FIRST_ENTRY = 12001;
constexpr int SECOND_ENTRY = 12002;

// Builds the list from tuples of mission id, state and progress, in the order given. The user's
// mission id is set 1000 above the mission id, as 1005 for mission 5, so that code which mixes the
// two up gives a visibly wrong number.
Unlock::SummaryList Summaries(std::initializer_list<std::tuple<int, eMissionState, int>> missions) {
    std::vector<std::shared_ptr<Unlock::Summary>> list;
    for (const auto& [id, state, progress] : missions) {
        auto summary = std::make_shared<Unlock::Summary>();
        summary->m_user_mission_id = 1000 + id;
        summary->m_mission_id = id;
        summary->m_mission_type = eMissionType::CharaEntry;
        summary->m_mission_state = state;
        summary->m_mission_progress = progress;
        list.push_back(std::move(summary));
    }
    return Unlock::SummaryList(list);
}

TEST(CharacterUnlockOrder, ClearedComeFirstThenBegunByProgressThenTheRestAndCollectedLast) {
    using enum eMissionState;
    // The input is shuffled so that no group arrives sorted. Cleared 3 and 2 come out as 2, 3; the
    // begun 9 (progress 2) and 7 (progress 1) as 7, 9; the untouched 5 and 8 follow; 4 goes last,
    // though its id is lower than theirs, because it is collected.
    const auto summaries = Summaries({{5, NotCleared, 0},
                                      {3, Cleared, 0},
                                      {9, NotCleared, 2},
                                      {4, ReceivesAlready, 0},
                                      {7, NotCleared, 1},
                                      {2, Cleared, 0},
                                      {8, NotCleared, 0}});
    std::vector<int> order;
    for (const auto& summary : Unlock::SortSummaryData(summaries)) order.push_back(summary->m_mission_id);
    EXPECT_EQ(order, (std::vector{2, 3, 7, 9, 5, 8, 4}));
}

TEST(CharacterUnlockOrder, AMissionOpensOnceTheMissionBeforeItIsCollected) {
    using enum eMissionState;
    // The first argument of IsUnlockMission is the id of the mission that has to be collected
    // first, and 0 stands for no condition. Here mission 2 alone satisfies a condition, since
    // progress 5 does not help mission 1 while its state is still Cleared.
    const auto summaries = Summaries({{1, Cleared, 5}, {2, ReceivesAlready, 5}, {3, NotCleared, 0}});
    EXPECT_TRUE(Unlock::IsUnlockMission(0, summaries));
    EXPECT_FALSE(Unlock::IsUnlockMission(1, summaries)) << "cleared but not collected";
    EXPECT_TRUE(Unlock::IsUnlockMission(2, summaries));
    EXPECT_FALSE(Unlock::IsUnlockMission(3, summaries));
    EXPECT_FALSE(Unlock::IsUnlockMission(99, summaries)) << "a condition the list lacks";
    EXPECT_FALSE(Unlock::IsUnlockMission(0, nullptr)) << "nothing is open before the list came";
}

class CharacterUnlockTest : public GameTest {
protected:
    // Members are built before this body runs, so the server is already there when the game
    // starts.
    CharacterUnlockTest() { StartGame(); }

    // Needs a player who is past the first start. The screen may not exist for some frames after
    // the room change, so the wait checks for null before it asks for the status.
    void EnterUnlock() {
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::CharacterUnlock);
        driver.WaitUntil([] { return GetScreen() && GetScreen()->GetStatus() == Unlock::eStatusID::Active; },
                         "the unlock screen");
        driver.Frames(10);
    }

    // Looks the screen up anew at each call and gives null while its object is not in the scene.
    // Callers that skip the null check may only run while the screen is open.
    static Ref<Unlock> GetScreen() {
        const auto object = Driver::Find("CharacterUnlock");
        return object ? object->GetComponent<Unlock>() : nullptr;
    }

    // Translates a mission id into the id of this player's own row for it, from the client's data.
    // Gives 0 when the player has no such row.
    static int64_t UserMissionId(int mission_id) {
        for (const auto& row : AppUserDataHelper::GetUserMissionDataList()) {
            if (row && row->mission_id == mission_id) return row->id;
        }
        return 0;
    }

    // The count covers every holder of the fighter's row, so tests compare it with a count taken
    // before the screen opened and not with a fixed number.
    static int References(int chara_id) { return AppMasterCharaDataHelper::Instance().GetReferenceCount(chara_id); }

    // Reads the client's copy of the player's fighters, not the server's store, so it turns true
    // only once the client has taken in the new row.
    static bool Owns(int chara_id) {
        for (const auto& row : AppUserDataHelper::GetUserCharaDataList()) {
            if (row && row->chara_id == chara_id) return true;
        }
        return false;
    }

    /// Kairo trained to a level behind the client's back; Lv 5 clears the road's first mission.
    void TrainKairoOnTheServer(int level = 5) {
        const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
        server.EditStore([&](Store& store, DateTime now) {
            Player player(store, user_id, now);
            // The value() below throws when the player has no Kairo, so the first start must have
            // given him before this is called.
            const auto kairo = player.FindRow(AppTableNameDef::USER_CHARA, {{"chara_id", KAIRO}});
            player.Update(AppTableNameDef::USER_CHARA, kairo.value(), {{"level", level}});
        });
    }

    /// Collects the road's first mission, through its production and the walk to the mission that it opens, when it
    /// opens one.
    void UnlockLumi(std::string_view title = "A Light on the Roofs: Kairo to Lv 5", bool opens_pixas = true) {
        driver.TapText(title);
        driver.WaitText("A new fighter joins!");
        driver.WaitText("Tap to continue");
        driver.Tap(Vector2{960, 540});
        // A road with a single mission has nothing to announce after Lumi, and waiting for this
        // text there would fail the test.
        if (opens_pixas) {
            driver.WaitText("Train Lumi to Lv 5 and Pixa Popgun joins you.");
            driver.TapText("Close");
        }
        driver.WaitUntil([] { return GetScreen()->GetStatus() == Unlock::eStatusID::Active; }, "the end of the walk");
    }

    LocalServer server;
};

TEST_F(CharacterUnlockTest, UnlockingMakesTheFighterOpensTheNextMissionAndGivesBackEveryRowItHeld) {
    FirstStartToHome();
    // Level 8 lies past the goal of 5, which lets the count below tell a clamped 5/5 from the true
    // 8/5.
    TrainKairoOnTheServer(8);
    const int lumi_before = References(LUMI);
    const int pixa_before = References(PIXA);
    EnterUnlock();

    // The first mission shows the count that the server gives, past its goal too; the locked one 0 of 0.
    const auto panel_text = [](int entry, std::string_view part) -> std::string {
        // Finds the panel by its record's id, since a panel's place among the children says
        // nothing certain about which mission it shows.
        for (const auto& panel : GetScreen()->GetSceneObject()->GetComponentsInChildren<Panel>()) {
            if (panel->GetUnlockInfo().id == entry)
                return panel->GetSceneObject()->FindChild(part)->GetComponent<Text>()->GetText();
        }
        return "(no panel)";
    };
    EXPECT_EQ(panel_text(FIRST_ENTRY, "Body/Progress/Count"), "8/5");
    EXPECT_EQ(panel_text(SECOND_ENTRY, "Body/Title"), "???");
    EXPECT_EQ(panel_text(SECOND_ENTRY, "Body/Progress/Count"), "0/0");

    // This refers to the screen's own list, so the checks after the unlock read its new contents
    // without fetching it again. It must not be used once Escape has closed the screen.
    const auto& records = GetScreen()->GetUnlockInfoList();
    ASSERT_EQ(records.GetCount(), 2);
    EXPECT_EQ(records.Item(0).id, FIRST_ENTRY);
    EXPECT_EQ(records.Item(0).mission_state, eMissionState::Cleared);
    EXPECT_TRUE(records.Item(0).is_unlock);
    EXPECT_EQ(records.Item(1).id, SECOND_ENTRY);
    EXPECT_FALSE(records.Item(1).is_unlock) << "its mission before it is not collected yet";
    // Each record holds its fighter's row, and each panel that shows it one more.
    EXPECT_EQ(References(LUMI), lumi_before + 2);
    EXPECT_EQ(References(PIXA), pixa_before + 2);

    UnlockLumi();

    EXPECT_TRUE(Owns(LUMI));
    EXPECT_FALSE(Owns(PIXA));
    ASSERT_EQ(records.GetCount(), 2);
    EXPECT_EQ(records.Item(0).id, SECOND_ENTRY) << "begun, since Lumi is Lv 1";
    EXPECT_TRUE(records.Item(0).is_unlock);
    EXPECT_EQ(records.Item(1).mission_state, eMissionState::ReceivesAlready);

    driver.Key(Button::Escape);
    driver.WaitRoom("Home");
    // Leaves the old room's objects some frames to go away, as the counts fall only when the
    // records and panels let go of their rows.
    driver.Frames(10);
    EXPECT_EQ(References(LUMI), lumi_before) << "back from Home, not the fighters menu";
    EXPECT_EQ(References(PIXA), pixa_before);
}

TEST_F(CharacterUnlockTest, WhatAnUnlockMadeOutlastsARestartOfTheServer) {
    FirstStartToHome();
    TrainKairoOnTheServer();
    EnterUnlock();
    UnlockLumi();

    server.Stop();
    server.Start();
    // The game itself keeps running through the restart. Going home and entering again opens the
    // screen anew, so that its list is not the one shown before the server stopped.
    AppRoomManager::GetInstance().ChangeRoom(eRoomId::Home);
    driver.WaitRoom("Home");
    EnterUnlock();
    const auto& records = GetScreen()->GetUnlockInfoList();
    ASSERT_EQ(records.GetCount(), 2);
    EXPECT_EQ(records.Item(0).id, SECOND_ENTRY);
    EXPECT_TRUE(records.Item(0).is_unlock);
    EXPECT_EQ(records.Item(1).mission_state, eMissionState::ReceivesAlready);

    const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
    server.EditStore([&](Store& store, DateTime now) {
        Player player(store, user_id, now);
        const auto lumi = player.FindRow(AppTableNameDef::USER_CHARA, {{"chara_id", LUMI}});
        // A failed ASSERT returns from this lambda alone and not from the test; here it keeps the
        // next line from dereferencing an empty result.
        ASSERT_TRUE(lumi);
        EXPECT_EQ((*lumi)["level"], 1);
        EXPECT_FALSE(player.FindRow(AppTableNameDef::USER_CHARA, {{"chara_id", PIXA}}));
    });
}

/// The road of missions that a starting tag leads to, whose first fighter's level opens the way to Lumi.
struct Road {
    // Written to the player's chara_entry_root_type, and also used for the test's name.
    int tag;
    int first_fighter;
    const char* first_title;
    // The mission ids in the order in which the screen should list them while the first is cleared
    // and not yet collected.
    std::vector<int> missions;
};

class CharacterUnlockRoadTest : public CharacterUnlockTest, public testing::WithParamInterface<Road> {};

TEST_P(CharacterUnlockRoadTest, ThePlayerOfEachTagSeesEachMissionOfItsRoadOnceAndUnlocksLumi) {
    const Road& road = GetParam();
    FirstStartToHome();
    // The account began on the first road, as every account does; the tag select chose this one, and the tag's
    // fighter was trained behind the client's back.
    const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
    server.EditStore([&](Store& store, DateTime now) {
        Player player(store, user_id, now);
        player.Update(AppTableNameDef::USER_DATA, player.GetUserData(), {{"chara_entry_root_type", road.tag}});
        // A fighter whom the player already has is updated, since inserting would leave two rows
        // for the same chara_id. One who is missing is inserted at Lv 5 straight away.
        if (const auto fighter = player.FindRow(AppTableNameDef::USER_CHARA, {{"chara_id", road.first_fighter}})) {
            player.Update(AppTableNameDef::USER_CHARA, *fighter, {{"level", 5}});
        } else {
            player.Insert(AppTableNameDef::USER_CHARA, {{"chara_id", road.first_fighter}, {"level", 5}});
        }
    });
    EnterUnlock();

    const auto& records = GetScreen()->GetUnlockInfoList();
    std::vector<int> listed;
    for (int i = 0; i < records.GetCount(); ++i) listed.push_back(records.Item(i).id);
    EXPECT_EQ(listed, road.missions) << "the cleared one first, each once";
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(records.Item(0).mission_state, eMissionState::Cleared);

    // Tags 1 and 2 have two missions, so the next one is announced; tag 3 has one, and the walk
    // ends without that message.
    UnlockLumi(road.first_title, road.missions.size() > 1);
    EXPECT_TRUE(Owns(LUMI));
    // Collecting removes nothing from the list: the mission stays and moves to the end. On tag 3's
    // road the first and the last record are the same one.
    EXPECT_EQ(records.GetCount(), road.missions.size());
    EXPECT_EQ(records.Item(records.GetCount() - 1).mission_state, eMissionState::ReceivesAlready);
}

// Tag 3 starts with Pixa herself, so its road has no mission to win her and ends at Lumi. The tag
// names each case, as in Tag1, and test names must be unique, so no two roads here may share a
// tag.
INSTANTIATE_TEST_SUITE_P(
    Tags, CharacterUnlockRoadTest,
    testing::Values(Road{1, KAIRO, "A Light on the Roofs: Kairo to Lv 5", {FIRST_ENTRY, SECOND_ENTRY}},
                    Road{2, BOLDER, "A Light on the Rocks: Bolder to Lv 5", {12101, 12102}},
                    Road{3, PIXA, "A Light at the Fair: Pixa to Lv 5", {12201}}),
    [](const testing::TestParamInfo<Road>& info) { return "Tag" + std::to_string(info.param.tag); });

TEST_F(CharacterUnlockTest, AnEntryThatTheServerRefusesSaysWhyAndLeadsToTheTitle) {
    FirstStartToHome();
    // The list claims the first mission done, which the server, where Kairo is still Lv 1, denies.
    const Json summary = Json::MakeObject({{"user_mission_id", UserMissionId(FIRST_ENTRY)},
                                           {"mission_id", FIRST_ENTRY},
                                           {"mission_type", ToInt(eMissionType::CharaEntry)},
                                           {"mission_state", ToInt(eMissionState::Cleared)},
                                           {"mission_progress", 5}});
    Json list = Json::MakeArray();
    list.Append(summary);
    // Only the list is replaced; the entry itself still goes to the real server, which judges it
    // by its own rows. The answer has to be in place before the screen opens and asks for the
    // list.
    server.Answer("UserMissionList",
                  Json::MakeObject({{"result_code", "S0000"}, {"result", Json::MakeObject({{"mission_list", list}})}}));
    EnterUnlock();

    driver.TapText("A Light on the Roofs: Kairo to Lv 5");
    driver.WaitText("J1001");
    // The refusal must leave no fighter behind on the client, even though the list had called the
    // mission cleared.
    EXPECT_FALSE(Owns(LUMI));
    driver.TapText("Close");
    driver.WaitRoom("Title");
}

} // namespace
