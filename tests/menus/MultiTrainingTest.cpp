// Training with other players: a room made by this game's player, or joined by its number, with another player in a
// process of its own on the same realtime rooms.

#include <chrono>
#include <thread>

#include "app/AppMenuHelper.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "drive/Driver.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/TextField.h"
#include "menus/training/AppMenuLobbyTeamInfoPanel.h"
#include "menus/training/AppMenuMultiLobby.h"
#include "menus/training/AppMenuTrainingMenuControl.h"
#include "menus/training/AppMenuTrainingMultiRegulation.h"
#include "menus/training/AppMenuTrainingSearchRoom.h"
#include "menus/training/AppMenuTrainingSearchRoomNumber.h"
#include "net/RealtimeProcesses.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "net/realtime/AppNetParams.h"
#include "server/realtime/RealtimeServer.h"
#include "storage/AppLocalSetting.h"
#include "storage/AppLocalize.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "support/Roster.h"
#include "ui/button/AppButton.h"
#include "ui/widgets/AppMenuAnimatorPlay.h"

namespace {

using Lobby = AppMenuMultiLobby;
using ByNumber = AppMenuTrainingSearchRoomNumber;
using Search = AppMenuTrainingSearchRoom;

using namespace Roster;
constexpr int LEAVE_ROOM_TEXT = 1303;

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

class MultiTrainingTest : public GameTest {
protected:
    MultiTrainingTest() {
        server.ServeRooms(rooms);
        rooms.SetFollowSink([this](int64_t user_id, int64_t other) { return server->Follow(user_id, other); });
        StartGame();
    }

    void GoToTraining() {
        FirstStartToHome();
        driver.Tap("Training");
        driver.WaitText("Solo Training");
    }

    /// The other player lives in real time, so the game steps at its pace while it waits.
    void WaitFor(const std::function<bool()>& condition, const std::string& what) {
        for (int step = 0; step < 1500 && !condition(); ++step) {
            driver.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(condition()) << what << "\n" << peer.GetTranscript();
    }

    static Ref<Lobby> GetLobby() {
        const auto object = Driver::Find("MultiRoom");
        return object ? object->GetComponent<Lobby>() : nullptr;
    }
    static bool LobbyIs(Lobby::eStatusID status) { return GetLobby() && GetLobby()->GetStatus() == status; }

    static Ref<ByNumber> GetByNumber() {
        const auto object = Driver::Find("SearchRoomNum");
        return object ? object->GetComponent<ByNumber>() : nullptr;
    }

    static Ref<AppMenuTrainingMultiRegulation> GetRulesPage() {
        const auto object = Driver::Find("TrainingMultiRegulation");
        return object ? object->GetComponent<AppMenuTrainingMultiRegulation>() : nullptr;
    }

    /// The lobby asks its control for the rules page, as its message for it is routed.
    void OpenRulesPage() {
        const auto object = Driver::Find("Training");
        ASSERT_TRUE(object);
        const auto control = object->GetComponent<AppMenuTrainingMenuControl>();
        ASSERT_TRUE(control);
        control->OnReceiveMessage(GetLobby(), ToInt(Lobby::eSendMessageID::SelectRegulationChange), {});
        WaitFor(
            [] {
                return GetRulesPage() &&
                       GetRulesPage()->GetStatus() == AppMenuTrainingMultiRegulation::eStatusID::Active;
            },
            "the rules page");
    }

    static Ref<Search> GetSearch() {
        const auto object = Driver::Find("SearchRoom");
        return object ? object->GetComponent<Search>() : nullptr;
    }

    /// The peer's own training room, which it hosts alone.
    std::string ConnectPeer() {
        peer.Send("connect 127.0.0.1 " + std::to_string(rooms.GetPort()) + " 0 - " +
                  std::to_string(ToInt(AppDataConst::eIngameType::Training)));
        const std::string room = peer.WaitFor("^room [1-9]");
        return room.empty() ? room : room.substr(5);
    }

    /// Types the number and, unless told not to, ends the typing with Enter.
    void Type(const std::string& number, bool confirm = true) {
        driver.Tap("Tap");
        for (int k = 0; k < ByNumber::ROOM_NUMBER_LENGTH; ++k) {
            driver.Key(Button::Backspace);
            driver.Frames(1);
        }
        driver.Type(number);
        if (confirm) driver.Key(Button::Enter);
        driver.Frames(2);
    }

    RealtimeServer rooms{{}};
    LocalServer server{GetInstallFolder() / "content", rooms.GetServerListConstants()};
    PeerProcess peer;
};

TEST_F(MultiTrainingTest, AHostsRoomKeepsTheFirstWindowsChoicesAndTheLobbySharesTeamsReadinessAndRules) {
    GoToTraining();
    driver.Tap("CreateRoom");
    driver.WaitObject("Decision");
    EXPECT_EQ(AppMenuStatusInfo::Instance().m_battle_info.rule_info.member_num,
              AppLocalSetting::GetMultiBattleMemberNum())
        << "the saved count";
    driver.Tap("Member3");
    driver.Tap("Comment2");
    driver.Tap("Decision");
    WaitFor([] { return LobbyIs(Lobby::eStatusID::Active); }, "the host's lobby");
    Screenshot("multi-lobby-host");

    EXPECT_EQ(AppLocalSetting::GetMultiBattleMemberNum(), 3);
    EXPECT_EQ(AppLocalSetting::GetMultiRoomCommentId(), 2);
    const AppParamRoomSetting* setting = NetStatus().GetParamRoomSetting();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->m_btl_member_max, 3);
    EXPECT_EQ(setting->m_room_comment_id, 2);
    const std::string number = AppMenuHelper::BattleRoomIDToString(NetStatus().GetInputRoomID());
    EXPECT_TRUE(driver.ShowsText(number));
    const auto lobby = GetLobby();
    EXPECT_TRUE(lobby->GetTeamPanel(0)->GetSceneObject()->GetParent()) << "the host's own slot";
    EXPECT_FALSE(lobby->GetTeamPanel(3)->GetSceneObject()->GetParent()) << "a room of three has no fourth slot";

    // A guest joins by the number; its team shows once its member data comes, and it isn't ready yet.
    ConnectPeer();
    peer.Send("join " + number);
    ASSERT_NE(peer.WaitFor("^changeroom 0$"), "") << peer.GetTranscript();
    peer.Send("team " + std::to_string(KAIRO) + " " + std::to_string(SURI) + " 0");
    WaitFor([&] { return lobby->GetTeamInfo(1).member_list[1].character_id == SURI; }, "the guest's team");
    driver.Tap("Slot0/User/Ready");
    driver.Frames(5);
    EXPECT_FALSE(lobby->IsAllStandby()) << "the guest isn't ready";
    peer.Send("team " + std::to_string(KAIRO) + " " + std::to_string(SURI) + " 1");
    WaitFor([&] { return lobby->IsAllStandby(); }, "everyone ready");
    Screenshot("multi-lobby-ready");

    // A rule change reaches the guest; the room keeps its three slots, whatever count the hand-over holds.
    AppMenuStatusInfo::Instance().m_battle_info.rule_info.member_num = 2;
    driver.Tap("Rules/Change");
    driver.WaitObject("Time180");
    driver.Tap("Time180");
    driver.Tap("Decision");
    EXPECT_NE(peer.WaitFor("^rules [0-9] 180$"), "") << peer.GetTranscript();
    WaitFor([] { return LobbyIs(Lobby::eStatusID::Active); }, "the lobby after the rules");
    EXPECT_EQ(NetStatus().GetParamRoomSetting()->m_btl_member_max, 3);
    EXPECT_EQ(AppLocalSetting::GetMultiBattleTime(), 180);
    EXPECT_TRUE(driver.ShowsText("180"));

    // The start fixes the room and sends everyone into the battle.
    driver.Tap("Area/Start");
    WaitFor([] { return GetLobby()->GetStatus() >= Lobby::eStatusID::TransBattle; }, "the start");
}

TEST_F(MultiTrainingTest, TheTeamEditorInARoomAsksBeforeTheSideMenuLeavesTheRoom) {
    GoToTraining();
    driver.Tap("CreateRoom");
    driver.WaitObject("Decision");
    driver.Tap("Decision");
    WaitFor([] { return LobbyIs(Lobby::eStatusID::Active); }, "the host's lobby");
    driver.Tap("Slot0/User/Edit");
    driver.WaitObject("TagMenuItem0");
    driver.Frames(60);

    // No: the editor stays, and so does the room.
    const std::string leave = AppLocalize::GetMsg(LEAVE_ROOM_TEXT);
    driver.Tap("HomeButton");
    driver.WaitText(leave);
    driver.Tap("Slot0");
    driver.Frames(30);
    EXPECT_TRUE(NetStatus().IsActivateNet());
    ASSERT_TRUE(driver.Find("TagMenuItem0"));

    // With a change, the editor asks about it first; saved, it asks about the room, and No leads back to the lobby.
    driver.Tap("TagMenuItem0/Partner/Head/Change");
    driver.WaitObject("CharacterIcon(Clone)");
    driver.Frames(30);
    driver.Tap(Vector2{160, 680});
    driver.WaitObject("TagMenuItem0");
    driver.Frames(60);
    driver.Tap("HomeButton");
    driver.WaitText("Unsaved changes");
    driver.Tap("Window/Save");
    driver.WaitText(leave);
    driver.Tap("Slot0");
    WaitFor([] { return LobbyIs(Lobby::eStatusID::Active); }, "the lobby again");
    EXPECT_TRUE(NetStatus().IsActivateNet());
    driver.Tap("Slot0/User/Edit");
    driver.WaitObject("TagMenuItem0");
    driver.Frames(60);

    // Yes: the room is left on the way home.
    driver.Tap("HomeButton");
    driver.WaitText(leave);
    driver.Tap("Slot1");
    driver.WaitRoom("Home");
    WaitFor([] { return !NetStatus().IsActivateNet(); }, "the room left");
}

TEST_F(MultiTrainingTest, ARoomNumberIsFiveDigitsAndOnlyARoomThatWasEnteredLeadsToTheLobby) {
    struct Case {
        std::string typed;
        std::string kept;
    };
    // Five characters as a reader counts them, then the plain digits: a full-width digit is one character, and none.
    for (const auto& [typed, kept] : std::vector<Case>{{"012345", "01234"},
                                                       {"12a45", "1245"},
                                                       {"1234", "1234"},
                                                       {"1\uff12345\uff16", "1345"},
                                                       {"3\u0301"
                                                        "1234",
                                                        "1234"},
                                                       {"", ""}}) {
        EXPECT_EQ(ByNumber::CleanRoomNumber(typed), kept) << typed;
    }

    const std::string number = ConnectPeer();
    ASSERT_FALSE(number.empty()) << peer.GetTranscript();
    GoToTraining();
    driver.Tap("SearchRoomNumber");
    driver.WaitText("Join by room number");
    const auto menu = GetByNumber();

    // Watching is for other modes: its button looks as one that can't be pressed, at half its colour, and is deaf.
    const auto watch = Driver::Find("SearchRoomNum/Area/Panel/Audience");
    const auto shipped = Resources::Load<SceneObject>("Blueprints/Training/SearchRoomNum")->FindDescendant("Audience");
    ASSERT_TRUE(watch && shipped);
    const Color shown = watch->GetComponent<Image>()->color;
    const Color full = shipped->GetComponent<Image>()->color;
    EXPECT_FLOAT_EQ(shown.r, full.r * 0.5f);
    EXPECT_FLOAT_EQ(shown.b, full.b * 0.5f);
    EXPECT_FALSE(watch->GetComponent<AppButton>()->IsEnabled());

    // Numbers that no room has, the field's hint 00000 among them, beside the peer's open room; then an answer that
    // the server has no message for.
    for (const std::string wrong : {"00000", number == "99999" ? "99998" : "99999"}) {
        Type(wrong);
        driver.Tap("Join");
        WaitFor([] { return Driver::ShowsText(AppLocalize::GetMsg(1309)); }, "the message of a wrong number " + wrong);
        EXPECT_FALSE(driver.ShowsText(AppLocalize::GetMsg(1301))) << wrong;
        driver.Tap("Slot0");
        WaitFor([&] { return menu->GetStatus() == ByNumber::eStatusID::Active; }, "the menu again");
    }
    menu->OnChangeRoomResult(7);
    driver.Frames(2);
    EXPECT_TRUE(driver.ShowsText(AppLocalize::GetMsg(1301)));
    driver.Tap("Slot0");
    driver.Frames(5);
    EXPECT_EQ(menu->GetStatus(), ByNumber::eStatusID::Active);

    // The field takes digits alone as they are typed, and no more than a room number has.
    Type("ab" + number + "7", false);
    EXPECT_EQ(Driver::Find("SearchRoomNum/Area/Panel/Field")->GetComponent<TextField>()->GetText(), number);
    driver.Tap("Join");
    WaitFor([] { return LobbyIs(Lobby::eStatusID::Active); }, "the guest's lobby");
    Screenshot("multi-lobby-guest");
    EXPECT_TRUE(driver.ShowsText(number));
    EXPECT_NE(peer.WaitFor("^joined "), "") << peer.GetTranscript();
    EXPECT_FALSE(NetStatus().IsHost());

    // The host has set no time yet, so there is none to give a unit to; its rules bring both.
    EXPECT_FALSE(driver.ShowsText("seconds"));
    peer.Send("rules 1 120");
    WaitFor([] { return Driver::ShowsText("120") && Driver::ShowsText("seconds"); }, "the host's time");
}

TEST_F(MultiTrainingTest, AGuestGoesIntoTheBattleWhenTheHostsLineUpComesBeforeItsStart) {
    const std::string number = ConnectPeer();
    ASSERT_FALSE(number.empty()) << peer.GetTranscript();
    GoToTraining();
    driver.Tap("SearchRoomNumber");
    driver.WaitText("Join by room number");
    // Still typing: Join waits for the end of the typing, and the one tap on it both ends the typing and joins.
    Type(number, false);
    EXPECT_FALSE(Driver::Find("SearchRoomNum/Area/Panel/Join")->GetComponent<AppButton>()->IsEnabled());
    driver.Tap("Join");
    WaitFor([] { return LobbyIs(Lobby::eStatusID::Active); }, "the guest's lobby");
    peer.Send("team " + std::to_string(KAIRO) + " " + std::to_string(SURI) + " 1");
    ASSERT_NE(peer.WaitFor("^result 0"), "") << peer.GetTranscript();

    // Both come over the stream one after the other, and a busy guest may take in the line-up before it hears the
    // start: it keeps the line-up for it.
    peer.Send("line-up");
    ASSERT_NE(peer.WaitFor("^result 0"), "") << peer.GetTranscript();
    driver.Frames(5);
    peer.Send("sync " + std::to_string(ToInt(AppNetContainerStatus::eStateId::TransBattleScene)));
    WaitFor([] { return !LobbyIs(Lobby::eStatusID::Active) && !LobbyIs(Lobby::eStatusID::TransBattle); },
            "the guest's way into the battle");
    EXPECT_TRUE(LobbyIs(Lobby::eStatusID::TransBattleEnd) || !GetLobby()) << ToInt(GetLobby()->GetStatus());
}

TEST_F(MultiTrainingTest, TheSearchListsOpenRoomsByTheFilterAndATappedRoomIsJoined) {
    const std::string number = ConnectPeer();
    ASSERT_FALSE(number.empty()) << peer.GetTranscript();
    peer.Send("rules 1 120");
    ASSERT_NE(peer.WaitFor("^result 0$"), "") << peer.GetTranscript();
    GoToTraining();
    driver.Tap("SearchRoom");
    const std::string row = "Room" + number;
    WaitFor([&] { return Driver::Find(row) != nullptr; }, "the peer's room in the list");
    WaitFor([] { return GetSearch()->GetStatus() == Search::eStatusID::Active; }, "the list's entrance");
    Screenshot("multi-search");
    EXPECT_TRUE(driver.ShowsText(AppLocalize::GetMsg(1315)));

    // Too soon for another search while rooms are listed.
    driver.Tap("Update");
    driver.Frames(2);
    EXPECT_TRUE(driver.ShowsText(AppLocalize::GetMsg(1307)));
    driver.Tap("Slot0");
    driver.Frames(10);

    // Leaving out every rule asks for nothing and lists nothing, and is kept.
    driver.Tap("Filter");
    driver.WaitObject("StockScore");
    for (const char* rule : {"Rules/StockScore", "Rules/Score", "Rules/Stock"}) driver.Tap(rule);
    Screenshot("multi-search-filter");
    driver.Tap("Window/Decision");
    WaitFor([] { return GetSearch()->GetStatus() == Search::eStatusID::Active; }, "the empty list");
    EXPECT_TRUE(Search::GetStockedRooms().empty());
    EXPECT_EQ(AppLocalSetting::GetMultiSearchFilterType(), Search::ALL_RULES_EXCLUDED);
    EXPECT_TRUE(driver.ShowsText("No room is open right now."));
    EXPECT_EQ(Search::MakeSearchParam(Search::ALL_RULES_EXCLUDED - 1).m_btl_rule_stock_on, 0);
    EXPECT_EQ(Search::MakeSearchParam(Search::ALL_RULES_EXCLUDED - 1).m_btl_rule_stock_score_on, 1);

    // Every rule but the peer's: the server lists no room.
    driver.Tap("Filter");
    driver.WaitObject("StockScore");
    for (const char* rule : {"Rules/Score", "Rules/Stock"}) driver.Tap(rule);
    driver.Tap("Window/Decision");
    WaitFor([] { return GetSearch()->GetStatus() == Search::eStatusID::Active; }, "the list without the peer's room");
    EXPECT_TRUE(Search::GetStockedRooms().empty());
    EXPECT_EQ(Driver::Find(row), nullptr);

    // Only the rule of stock and score: the peer's room again, searched at once.
    driver.Tap("Filter");
    driver.WaitObject("StockScore");
    for (const char* rule : {"Rules/StockScore", "Rules/Score", "Rules/Stock"}) driver.Tap(rule);
    driver.Tap("Window/Decision");
    WaitFor([&] { return Driver::Find(row) != nullptr; }, "the room under the new filter");
    WaitFor([] { return GetSearch()->GetStatus() == Search::eStatusID::Active; }, "the list again");

    driver.Tap(row);
    WaitFor([] { return LobbyIs(Lobby::eStatusID::Active); }, "the lobby of the room that was tapped");
    EXPECT_NE(peer.WaitFor("^joined "), "") << peer.GetTranscript();
    EXPECT_TRUE(driver.ShowsText(number));
}

TEST_F(MultiTrainingTest, ARoomWhoseRowHasNoAnimatorIsJoinedAllTheSame) {
    const std::string number = ConnectPeer();
    ASSERT_FALSE(number.empty()) << peer.GetTranscript();
    GoToTraining();
    driver.Tap("SearchRoom");
    const std::string row = "Room" + number;
    WaitFor([&] { return Driver::Find(row) != nullptr; }, "the peer's room in the list");
    WaitFor([] { return GetSearch()->GetStatus() == Search::eStatusID::Active; }, "the list's entrance");

    // With nothing to play on the way out, the join must not wait for an end that never comes.
    const auto item = Driver::Find(row)->GetComponent<AppMenuTrainingSearchRoomTableViewLayoutItem>();
    ASSERT_TRUE(item && item->GetAnimatorPlay());
    DestroyImmediate(item->GetAnimatorPlay());
    driver.Tap(row);
    WaitFor([] { return LobbyIs(Lobby::eStatusID::Active); }, "the lobby of the room that was tapped");
    EXPECT_NE(peer.WaitFor("^joined "), "") << peer.GetTranscript();
}

TEST_F(MultiTrainingTest, TheHostsRulesPageChangesTheRoomForEveryoneAndKeepsItsSlots) {
    GoToTraining();
    driver.Tap("CreateRoom");
    driver.WaitObject("Decision");
    driver.Tap("Member3");
    driver.Tap("Decision");
    WaitFor([] { return LobbyIs(Lobby::eStatusID::Active); }, "the host's lobby");
    const std::string number = AppMenuHelper::BattleRoomIDToString(NetStatus().GetInputRoomID());
    ConnectPeer();
    peer.Send("join " + number);
    ASSERT_NE(peer.WaitFor("^changeroom 0$"), "") << peer.GetTranscript();

    // The page starts from the saved rules, whose count of players may be another room's.
    AppLocalSetting::SetMultiRule(ToInt(AppDataConst::eBtlRule::StockScore));
    AppLocalSetting::SetMultiBattleTime(120);
    AppLocalSetting::SetMultiBattleMemberNum(2);
    OpenRulesPage();
    Screenshot("multi-rules-page");
    driver.Tap("Rule/Right");
    driver.Tap("Time/Left");
    driver.Tap("Select");
    EXPECT_NE(peer.WaitFor("^rules 2 60$"), "") << "stock, 60 s\n" << peer.GetTranscript();
    WaitFor([] { return LobbyIs(Lobby::eStatusID::Active); }, "the lobby after the rules");
    EXPECT_EQ(NetStatus().GetParamRoomSetting()->m_btl_member_max, 3) << "the room keeps its slots";
    EXPECT_TRUE(GetLobby()->GetTeamPanel(2)->GetSceneObject()->GetParent()) << "the third slot";
    EXPECT_EQ(AppLocalSetting::GetMultiRule(), ToInt(AppDataConst::eBtlRule::Stock));
    EXPECT_EQ(AppLocalSetting::GetMultiBattleTime(), 60);
    EXPECT_TRUE(driver.ShowsText("60"));

    // Back from the page leaves the room's rules as they are.
    OpenRulesPage();
    driver.Tap("Time/Right");
    driver.Key(Button::Escape);
    WaitFor([] { return LobbyIs(Lobby::eStatusID::Active); }, "the lobby after back");
    EXPECT_EQ(NetStatus().GetParamRoomSetting()->m_btl_duration_sec, 60);
}

TEST_F(MultiTrainingTest, AGuestsRuleChangeIsRefusedAndEndsItsPlaceInTheRoom) {
    const std::string number = ConnectPeer();
    ASSERT_FALSE(number.empty()) << peer.GetTranscript();
    GoToTraining();
    driver.Tap("SearchRoomNumber");
    driver.WaitText("Join by room number");
    Type(number);
    driver.Tap("Join");
    WaitFor([] { return LobbyIs(Lobby::eStatusID::Active); }, "the guest's lobby");
    AppLocalSetting::SetMultiBattleTime(120);

    OpenRulesPage();
    driver.Tap("Time/Right");
    driver.Tap("Select");
    WaitFor([] { return Driver::ShowsText(AppLocalize::GetMsg(1304)); }, "the message of a refused change");
    EXPECT_EQ(AppLocalSetting::GetMultiBattleTime(), 120) << "nothing saved";
    driver.Tap("Slot0");
    WaitFor([] { return Driver::ShowsText("Solo Training"); }, "the mode select");
    WaitFor([] { return !NetStatus().IsActivateNet(); }, "the connection's end");
    EXPECT_NE(peer.WaitFor("^left "), "") << peer.GetTranscript();
}

} // namespace
