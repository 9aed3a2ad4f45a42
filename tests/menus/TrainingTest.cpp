// The solo lobby, its rules and its start, played as a new player would, against the real server.

#include <algorithm>

#include "app/AppMenuHelper.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "battle/core/AppBattleSetting.h"
#include "drive/Driver.h"
#include "engine/ui/Image.h"
#include "menus/training/AppMenuLobbyTeamInfoPanel.h"
#include "menus/training/AppMenuTrainingSingleLobby.h"
#include "menus/training/AppMenuTrainingSingleLobbyRegulationWindow.h"
#include "schema/records/UserRecords.h"
#include "storage/AppLocalSetting.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "support/Roster.h"
#include "support/TestTables.h"

namespace {

using Lobby = AppMenuTrainingSingleLobby;
using eStatusID = Lobby::eStatusID;
using AppMenuConst::eCPUMode;
using AppMenuConst::eLifeMode;

using namespace Roster;

// Each test first writes the saved settings or user rows it needs and only then opens the lobby,
// which takes its picks from them. The lobby's state is read through the shared AppMenuStatusInfo,
// so a test sees the same values that the lobby works with.
class TrainingTest : public GameTest {
protected:
    // The server is a member, so it already exists when this body runs and the game starts against
    // it.
    TrainingTest() { StartGame(); }

    /// From the title through a first start and home to the solo lobby.
    void EnterLobby() {
        FirstStartToHome();
        OpenLobby();
    }

    void OpenLobby() {
        driver.Tap("Training");
        driver.Tap("SelfPlay");
        WaitActive();
        // Taking the calls also empties the record. What the server saw on the way here is thrown
        // away, so later checks cover only what the test itself caused.
        server.TakeCalls();
    }

    void WaitActive() {
        // The room may not exist yet on the first frames, so a missing lobby counts as not ready.
        // The same wait serves after a window or an editor over the lobby has closed.
        driver.WaitUntil([] { return GetLobby() && GetLobby()->GetStatus() == eStatusID::Active; }, "the lobby");
    }

    // The lobby is looked up anew at each call and is null while there is no room object.
    static Ref<Lobby> GetLobby() {
        const auto object = Driver::Find("TrainingRoom");
        return object ? object->GetComponent<Lobby>() : nullptr;
    }

    // Slots count only the computer teams, while the lobby and the battle setting count the player
    // as team 0. Slot 0 here is therefore team 1 there, and slot 1 is team 2.
    static const AppMenuStatusInfo::stBattleSelectInfo& Pick(int slot) {
        return AppMenuStatusInfo::Instance().m_battle_select_info.at(slot);
    }

    // This is a reference to the live rules: writing through it changes them at once, and a test
    // that wants to compare later must take a copy.
    static AppMenuStatusInfo::stBattleRuleInfo& Rules() {
        return AppMenuStatusInfo::Instance().m_battle_info.rule_info;
    }

    int CountCalls(const std::string& api) {
        const auto calls = server.TakeCallNames();
        return static_cast<int>(std::ranges::count(calls, api));
    }

    LocalServer server;
};

TEST_F(TrainingTest, TheComputerTeamsComeFromTheSavedPicksAtTheStrengthOfTheRules) {
    // None, the player's own second fighter, and one that the player owns.
    FirstStartToHome();
    // A saved pick has three forms: -1 for nobody, 0 for one of the player's own fighters by
    // position, and otherwise a character id. The last two picks here both lead to SURI, so the
    // same fighter may stand in two slots.
    AppLocalSetting::SetSingleCharaId10(-1);
    AppLocalSetting::SetSingleCharaId20(0);
    AppLocalSetting::SetSingleCharaId30(SURI);
    AppLocalSetting::SetSingleCpuType(ToInt(eCPUMode::Normal));
    // A championship before, whose opponents fought in one group against the player.
    for (auto& pick : AppMenuStatusInfo::Instance().m_battle_select_info) pick.group = 1;
    OpenLobby();
    Screenshot("training-lobby");

    EXPECT_FALSE(Pick(0).is_select);
    EXPECT_EQ(Pick(0).chara_id, -1);
    EXPECT_EQ(GetLobby()->GetTeamInfo(1).member_list[0].character_id, -1) << "an empty slot fights with nobody";
    EXPECT_TRUE(Pick(1).is_select);
    EXPECT_EQ(Pick(1).chara_id, SURI) << "position 1 of the player's own fighters";
    EXPECT_EQ(Pick(2).chara_id, SURI);
    EXPECT_EQ(Pick(2).chara_level, Lobby::NORMAL_CPU_LEVEL);
    EXPECT_GT(Pick(2).atk_num, 0);
    EXPECT_TRUE(driver.ShowsText("Suri"));

    // Every computer team has one fighter; the empty one is still a team, of nobody.
    Rules().time = 0;
    // The rules are written directly, without the window, to see how they are carried over: a time
    // of 0 stays 0, and NoDamage becomes a life rate of -1.
    Rules().life = eLifeMode::NoDamage;
    AppBattleSetting setting;
    GetLobby()->SetBattleSetting(setting);
    EXPECT_EQ(setting.m_Time, 0.0f);
    EXPECT_EQ(setting.m_LifeRate, -1.0f);
    EXPECT_TRUE(setting.m_TeamSetting[0].IsUsed());
    EXPECT_FALSE(setting.m_TeamSetting[0].bcpu);
    // Slot 0 was empty, so team 1 keeps -1 as its fighter instead of being dropped, and slot 1
    // still lands on team 2.
    EXPECT_EQ(setting.m_TeamSetting[1].characterId_1, -1);
    EXPECT_EQ(setting.m_TeamSetting[2].characterId_1, SURI);
    // A computer team has no second fighter, but its deck list still has a second entry, whose
    // character is -1.
    EXPECT_EQ(setting.m_TeamSetting[2].characterId_2, -1);
    EXPECT_TRUE(setting.m_TeamSetting[2].bcpu);
    EXPECT_EQ(setting.m_TeamSetting[2].cpu_level, AppCpu::eLevel::Normal);
    EXPECT_EQ(setting.m_TeamSetting[2].deck_set_list[0]->m_chara_id, SURI);
    EXPECT_GT(setting.m_TeamSetting[2].deck_set_list[0]->m_btl_hp_max, 0);
    EXPECT_EQ(setting.m_TeamSetting[2].deck_set_list[1]->m_chara_id, -1);
    // The picks were put in group 1 before the lobby opened. Had that group survived, the
    // computers would share a side against the player.
    for (const auto& team : setting.m_TeamSetting) EXPECT_EQ(team.group, 0) << "each team fights every other";
}

TEST_F(TrainingTest, TheComputersFiguresRiseWithItsStrengthAndItFightsWithThem) {
    FirstStartToHome();
    AppLocalSetting::SetSingleCharaId10(SURI);
    AppLocalSetting::SetSingleCpuType(ToInt(eCPUMode::Easy));
    OpenLobby();
    // Starting from 0 also requires the Easy figure to be above zero, and the strict comparison
    // fails if two strengths give the same attack.
    int last_attack = 0;
    for (const char* strength : {"Easy", "Normal", "Hard"}) {
        SCOPED_TRACE(strength);
        driver.Tap("Rules/Change");
        driver.WaitObject("Decision");
        driver.Tap(strength);
        driver.Tap("Decision");
        // The new figures are read only once the window has closed and the lobby is active again.
        WaitActive();
        const int attack = Pick(0).atk_num;
        EXPECT_GT(attack, last_attack) << "the stronger computer shows the same figures";
        EXPECT_TRUE(driver.ShowsText(AppMenuHelper::FormatFigure(attack)));
        // A fresh setting for each strength keeps a value from the round before from passing the
        // check.
        AppBattleSetting setting;
        GetLobby()->SetBattleSetting(setting);
        EXPECT_EQ(setting.m_TeamSetting[1].deck_set_list[0]->m_btl_attack, float(attack)) << "it fights as shown";
        last_attack = attack;
    }
    driver.Frames(30);
    Screenshot("training-lobby-hard");
}

TEST_F(TrainingTest, APlayerWhoOwnsNoFighterFacesEmptySlotsAndCantStart) {
    FirstStartToHome();
    AppLocalSetting::SetSingleCharaId10(0);
    AppLocalSetting::SetSingleCharaId20(KAIRO);
    AppLocalSetting::SetSingleCharaId30(-1);
    // The rows are emptied first and the list held in memory is dropped after that, so the lobby
    // has to read the emptied rows.
    PutRows<AppDbTable::UserCharaRecord>({});
    AppUserDataHelper::UnloadUserCharaDataList();
    OpenLobby();

    // The slots fail for different reasons: 0 finds no fighter at its position, KAIRO isn't owned,
    // and -1 asks for nobody.
    for (int slot = 0; slot < AppMenuConst::BATTLE_SELECT_INFO_MAX; ++slot) EXPECT_FALSE(Pick(slot).is_select) << slot;
    EXPECT_FALSE(GetLobby()->CanStartBattle());
    driver.Tap("Area/Start");
    // Nothing is expected to happen, so there is no condition to wait for. The ten frames give a
    // wrongly accepted start time to show in the status.
    driver.Frames(10);
    EXPECT_EQ(GetLobby()->GetStatus(), eStatusID::Active);
}

TEST_F(TrainingTest, TheDeckArrowsWrapAndOnlyAChangedDeckThatCanFightIsSentBeforeTheFight) {
    FirstStartToHome();
    // The second deck loses its fighters.
    std::vector<AppDbTable::UserDeckSetRecord> kept;
    for (const auto& slot : AppUserDataHelper::GetUserDeckSetDataList()) {
        // Deck indices count from zero, so index 1 is the second deck. The rows are copied by
        // value, which keeps them usable after the list is unloaded below.
        if (slot->deck_idx != 1) kept.push_back(*slot);
    }
    PutRows(kept);
    AppUserDataHelper::UnloadUserDeckSetDataList();
    OpenLobby();
    const auto lobby = GetLobby();
    ASSERT_EQ(lobby->GetNowCurrentDeckIndex(), 0);

    const auto tap_deck = [&](const char* arrow) {
        driver.Tap(std::string("TrainingRoomTeamPanel(Clone)/User/Tag/") + arrow);
    };
    tap_deck("Left");
    EXPECT_EQ(lobby->GetNowCurrentDeckIndex(), AppMenuConst::DECK_MAX - 1);
    tap_deck("Right");
    EXPECT_EQ(lobby->GetNowCurrentDeckIndex(), 0);
    tap_deck("Right");
    EXPECT_EQ(lobby->GetNowCurrentDeckIndex(), 1);

    // A deck that can't fight leaves the player out, and the fight can't start with it.
    EXPECT_FALSE(lobby->CanStartBattle());
    // Team 0 is the player's.
    EXPECT_EQ(lobby->GetTeamInfo(0).member_list[0].character_id, -1);
    driver.Tap("Area/Start");
    driver.Frames(10);
    EXPECT_EQ(lobby->GetStatus(), eStatusID::Active);

    tap_deck("Right");
    ASSERT_TRUE(lobby->CanStartBattle());
    driver.Tap("Area/Start");
    driver.WaitUntil([&] { return lobby->GetStatus() == eStatusID::TransBattleEnd; }, "the start");
    const auto calls = server.TakeCalls();
    const auto edit = std::ranges::find(calls, "UserDeckEdit", &LocalServer::SeenCall::api);
    ASSERT_NE(edit, calls.end());
    // The arrows were tapped four times, through decks 9999 no more than once each way, yet a
    // single call goes out, and it carries the deck that was chosen last.
    EXPECT_EQ(std::ranges::count(calls, "UserDeckEdit", &LocalServer::SeenCall::api), 1);
    EXPECT_EQ(edit->params["cur_deck_idx"].AsInt32(), 2);
}

TEST_F(TrainingTest, AChangedDeckIsSavedBeforeItsTeamEditorOpensAndARefusedSaveLeadsToTheTitle) {
    EnterLobby();
    const auto lobby = GetLobby();
    driver.Tap("TrainingRoomTeamPanel(Clone)/User/Tag/Right");
    driver.Tap("TrainingRoomTeamPanel(Clone)/User/Edit");
    driver.WaitUntil([&] { return lobby->GetStatus() == eStatusID::ChangeTag; }, "the team editor");
    const auto calls = server.TakeCalls();
    const auto edit = std::ranges::find(calls, "UserDeckEdit", &LocalServer::SeenCall::api);
    ASSERT_NE(edit, calls.end());
    EXPECT_EQ(edit->params["cur_deck_idx"].AsInt32(), 1);
    driver.WaitObject("TagMenuItem0");
    driver.Frames(30);

    // Back in the lobby the deck is changed once more, because only a changed deck is sent, and
    // without a call there would be nothing to refuse.
    driver.Key(Button::Escape);
    WaitActive();
    driver.Tap("TrainingRoomTeamPanel(Clone)/User/Tag/Right");
    // The refusal has to be set before the tap that sends the deck.
    server.AnswerCode("UserDeckEdit", "E1034");
    driver.Tap("TrainingRoomTeamPanel(Clone)/User/Edit");
    driver.WaitText("That team can't be used.");
    driver.Tap("Slot0");
    driver.WaitRoom("Title");
}

TEST_F(TrainingTest, TheRulesWindowOpensWithTheSavedRulesAndOnlyItsDecisionKeepsThem) {
    FirstStartToHome();
    AppLocalSetting::SetSingleCpuType(ToInt(eCPUMode::Easy));
    // The window offers no button for 90, which shows that opening it doesn't replace the saved
    // time with one of its own choices.
    AppLocalSetting::SetSingleBattleTime(90);
    OpenLobby();

    // What the lobby holds before the window opens, also where the window has no buttons for it.
    Rules().cpu = eCPUMode::Hard;
    Rules().member_num = 3;
    // This must be a copy. A reference would follow the live rules, and the comparison after the
    // cancel would hold whatever happened.
    const AppMenuStatusInfo::stBattleRuleInfo before = Rules();
    driver.Tap("Rules/Change");
    driver.WaitObject("Decision");
    // Opening the window loads the saved rules over the live ones, so Hard turns into Easy here.
    EXPECT_EQ(Rules().cpu, eCPUMode::Easy) << "the saved rules";
    EXPECT_EQ(Rules().time, 90) << "a time that no button has";
    // The chosen option keeps its button's colour, the others are grey.
    const auto face = [](const char* button) {
        // A missing button or sprite gives an empty name, so the comparison fails with a readable
        // message instead of a crash.
        const auto object = Driver::Find(button);
        const auto image = object ? object->GetComponent<Image>() : nullptr;
        return image && image->GetSprite() ? image->GetSprite()->GetName() : std::string();
    };
    EXPECT_EQ(face("Cpu/Choices/Easy"), "button_secondary");
    EXPECT_EQ(face("Cpu/Choices/Normal"), "button_plain");
    EXPECT_EQ(face("Time/Choices/Time60"), "button_plain") << "none of the times is chosen";
    driver.Tap("Normal");
    // A tap changes the live rules at once, before any decision, which is why cancelling has to
    // put the old ones back.
    EXPECT_EQ(Rules().cpu, eCPUMode::Normal);
    EXPECT_EQ(face("Cpu/Choices/Normal"), "button_secondary");
    EXPECT_EQ(face("Cpu/Choices/Easy"), "button_plain");
    driver.Key(Button::Escape);
    WaitActive();
    // The whole record is compared, so Hard and the member count of 3 must return as well, not the
    // saved Easy.
    EXPECT_EQ(Rules(), before) << "the back key cancels";
    EXPECT_EQ(AppLocalSetting::GetSingleCpuType(), ToInt(eCPUMode::Easy));

    driver.Tap("Rules/Change");
    driver.WaitObject("Decision");
    driver.Tap("NoLimit");
    driver.Tap("Decision");
    WaitActive();
    // No limit is saved as a time of 0.
    EXPECT_EQ(AppLocalSetting::GetSingleBattleTime(), 0);
    EXPECT_EQ(AppLocalSetting::GetSingleCpuType(), ToInt(eCPUMode::Easy));
    driver.WaitText("No limit");

    // They are in the file, for the next start.
    AppLocalSetting::SetSingleBattleTime(180);
    // The 180 was set only in memory, so loading the file brings back the 0 that the decision
    // wrote there.
    AppLocalSetting::GetInstance().LoadLocalSetting();
    EXPECT_EQ(AppLocalSetting::GetSingleBattleTime(), 0);
    // Opening the lobby emptied the record, so this covers both visits to the window.
    EXPECT_EQ(server.TakeCallNames(), std::vector<std::string>{}) << "the rules ask the server nothing";
}

} // namespace
