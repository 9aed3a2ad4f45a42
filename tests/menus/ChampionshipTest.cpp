// The championship's lists and lobby, played as a new player would, against the real server.

#include <algorithm>
#include <map>

#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppMenuRooms.h"
#include "app/room/AppRoomManager.h"
#include "drive/Driver.h"
#include "engine/ui/Image.h"
#include "framework/vqSendMessage.h"
#include "menus/championship/AppChampionshipBaseMenu.h"
#include "menus/championship/AppChampionshipLobbyMenu.h"
#include "menus/championship/AppChampionshipMenuItems.h"
#include "menus/title/tutorial/AppMenuTutorialHelpPopup.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Player.h"
#include "storage/AppLocalize.h"
#include "storage/AppNetDataContainer.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "ui/dialog/AppMessageBox.h"

namespace {

using Menu = AppChampionshipBaseMenu;
using Lobby = AppChampionshipLobbyMenu;
using eRoomId = AppRoomManager::eRoomId;

constexpr int HELP_TITLE = 2910;
constexpr int ARENA_PASS = 2001;
constexpr int BLAZING_SPARK = 4003;
constexpr int LANTERN_NIGHT = 5;
/// As many runs of the Pass Match as the test pays passes for, to win one on Auto.
constexpr int PASS_MATCH_RUNS = 3;
/// The section that opens Lantern Night, and those that open it.
constexpr int SECTIONS_BEFORE_LANTERN_NIGHT[] = {1, 2, 3, 4};
/// The level of Lantern Night's computers, to which a new player's gold and sparks train both fighters of a team.
constexpr int LANTERN_NIGHT_PLAYERS_LEVEL = 6;
/// As many nights as a player of that level may fight to win one.
constexpr int LANTERN_NIGHT_TRIES = 3;

class ChampionshipTest : public GameTest {
protected:
    ChampionshipTest() { StartGame(); }

    static Ref<Menu> GetMenu() {
        const auto object = Driver::Find("ChampionshipMenu/Lists");
        return object ? object->GetComponent<Menu>() : nullptr;
    }

    static Ref<Lobby> GetLobby() {
        const auto object = Driver::Find("ChampionshipLobbyMenu");
        return object ? object->GetComponent<Lobby>() : nullptr;
    }

    /// Until the rows of that level have entered and the menu takes taps again.
    void WaitRows(std::string_view text, Menu::eHierarchyID level) {
        driver.WaitText(text);
        driver.WaitUntil(
            [level] {
                const auto menu = GetMenu();
                return menu && menu->GetHierarchy() == level && menu->GetStatus() == Menu::eStatusID::Active &&
                       menu->GetAnimationState() == Menu::eAnimationState::None && menu->IsActiveInput();
            },
            "the rows to enter");
        driver.Frames(5);
    }

    /// From home to the sections of a chapter, which show `section` among them.
    void OpenSections(std::string_view category, std::string_view chapter, std::string_view section) {
        driver.Tap("ChampionshipM");
        WaitRows(category, Menu::eHierarchyID::Category);
        driver.TapText(category);
        WaitRows(chapter, Menu::eHierarchyID::Chapter);
        driver.TapText(chapter);
        WaitRows(section, Menu::eHierarchyID::Section);
    }

    void WaitLobby() {
        driver.WaitUntil([] { return GetLobby() && GetLobby()->GetStatus() == Lobby::eStatusID::Active; }, "the lobby");
    }

    void EnterLobby() {
        OpenSections("Grand Circuit", "First Steps", "Warm-up Bout");
        driver.TapText("Warm-up Bout");
        WaitLobby();
    }

    /// From the lobby into the fight, which the player gives up at once: to the lost page.
    void StartAndGiveUp() {
        driver.Tap("Area/Start");
        driver.WaitObject("ButtonMenu");
        driver.Frames(150);
        driver.Tap("ButtonMenu");
        driver.WaitText("Give up");
        driver.Tap("GiveUp");
        driver.WaitText("It counts as a loss");
        driver.Tap("Slot0");
        driver.WaitText("YOU LOSE");
        driver.Frames(30);
    }

    /// As the result's Next hands over a section.
    void EnterWithHandOver(int section_id, bool opens_chapter) {
        vqSendMessage::GetInstance().Add("test", AppRoomChampionship::MAILBOX, 0,
                                         AppMenuStatusInfo::stMenuTransInfo{section_id, opens_chapter, {}});
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::Championship);
    }

    /// From home, through the title, to home again: the game reads anew what the server's store holds.
    void ReadTheStoreFromTheTitle() {
        BackFromHomeToTheTitle();
        driver.Tap("Start");
        driver.WaitText("データの更新");
        driver.Tap("Slot0");
        driver.WaitText("Rank Stadium");
    }

    /// The fight, on Auto, to its end, the server's clock moved on by `fought` as the time that a won one takes at the
    /// least: whether it was won.
    bool FightToTheEnd(TimeSpan fought, int patience) {
        server.PassTime(fought);
        driver.WaitUntil([] { return Driver::ShowsText("VICTORY!") || Driver::ShowsText("YOU LOSE"); }, "the end",
                         patience);
        return Driver::ShowsText("VICTORY!");
    }

    /// From a won fight's result, past the box of the new rank, back to the section's row.
    void LeaveTheWonResult(const std::string& screenshot, std::string_view section) {
        driver.WaitText("Level up!");
        driver.Tap("Slot0");
        driver.Frames(30);
        Screenshot(screenshot);
        driver.Tap("Next");
        WaitRows(section, Menu::eHierarchyID::Section);
    }

    LocalServer server;
};

TEST_F(ChampionshipTest, AChangedDeckIsSavedBeforeTheBattleIsRegistered) {
    FirstStartToHome();
    EnterLobby();
    const auto lobby = GetLobby();
    EXPECT_TRUE(lobby->CanStartBattle());
    driver.Tap("TrainingRoomTeamPanel(Clone)/User/Tag/Right");
    EXPECT_EQ(lobby->GetNowCurrentDeckIndex(), 1);
    server.TakeCalls();

    driver.Tap("Area/Start");
    driver.WaitRoom("Battle");
    std::vector<std::string> calls;
    for (const auto& call : server.TakeCalls()) {
        if (call.api == "UserDeckEdit" || call.api == "IngameStart") calls.push_back(call.api);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"UserDeckEdit", "IngameStart"}));
    EXPECT_EQ(AppMenuStatusInfo::Instance().m_battle_info.stage_id, 101);
}

TEST_F(ChampionshipTest, AHandedOverSectionOpensItsListAndOneTheTablesLackFallsBackToTheCategories) {
    FirstStartToHome();
    EnterWithHandOver(1, true);
    driver.WaitText("First Steps");
    driver.WaitText("が解放されました");
    driver.Tap("Slot0");
    WaitRows("Warm-up Bout", Menu::eHierarchyID::Section);

    // Back twice to the categories, and a section of no table: the categories, not a screen that waits for ever.
    driver.Key(Button::Escape);
    WaitRows("First Steps", Menu::eHierarchyID::Chapter);
    driver.Key(Button::Escape);
    WaitRows("Harvest Cup", Menu::eHierarchyID::Category);
    driver.Key(Button::Escape);
    driver.WaitRoom("Home");

    EnterWithHandOver(999, false);
    WaitRows("Harvest Cup", Menu::eHierarchyID::Category);
}

TEST_F(ChampionshipTest, AfterTheTutorialTheHelpShowsItsPagesOnceAndNeverAgain) {
    FirstStartToHome();
    // An account from before the help pages, which has been through the tutorial and has seen none of them.
    auto& progress = AppUserTutorialProgDataContainer::GetInstance();
    const auto tutorial = progress.SearchRecord("tutorial");
    ASSERT_TRUE(tutorial);
    progress.SetDeepCopyUserTutorialList(Rows<AppUserTutorialProgDataContainer::Record>({tutorial}));

    driver.Tap("ChampionshipM");
    driver.WaitUntil([] { return AppMenuTutorialHelpPopup::GetInstance().IsDispPopup(); }, "the help");
    EXPECT_TRUE(driver.ShowsText(AppLocalize::GetMsg(HELP_TITLE)));
    const auto picture = [] {
        const auto left = Driver::Find("Pictures/Left");
        const auto image = left ? left->GetComponent<Image>() : nullptr;
        return image && image->GetSprite() ? image->GetSprite()->GetName() : std::string();
    };
    driver.WaitUntil([&] { return !picture().empty(); }, "the first page's picture");
    EXPECT_EQ(picture(), "Championship1_A");
    driver.Tap("Next");
    driver.WaitUntil([&] { return picture() == "Championship2_A"; }, "the second page's picture");
    driver.Tap("Exit");
    WaitRows("Grand Circuit", Menu::eHierarchyID::Category);

    driver.Tap("HomeButton");
    driver.WaitText("Rank Stadium");
    driver.Tap("ChampionshipM");
    WaitRows("Grand Circuit", Menu::eHierarchyID::Category);
    EXPECT_FALSE(AppMenuTutorialHelpPopup::GetInstance().IsDispPopup());
}

TEST_F(ChampionshipTest, ASectionWhosePassIsNotHeldOrWhoseDayIsUsedSaysSoBeforeItsLobby) {
    FirstStartToHome();
    OpenSections("Harvest Cup", "Harvest Fair", "Pass Match");
    const auto stays_at_the_sections = [&](std::string_view said, const std::string& screenshot) {
        driver.WaitText(said);
        driver.Frames(30);
        Screenshot(screenshot);
        EXPECT_FALSE(GetLobby() && GetLobby()->GetStatus() == Lobby::eStatusID::Active);
        driver.Tap("Slot0");
        driver.WaitUntil([] { return AppMessageBox::GetNowActiveWindowNum() == 0; }, "the box to close");
        WaitRows("Daily Duel", Menu::eHierarchyID::Section);
    };

    // A new player holds no Arena Pass.
    server.TakeCalls();
    driver.TapText("Pass Match");
    stays_at_the_sections("Entering this section takes Arena Pass ×1.\nYou have 0.", "championship-pass-refused");

    // The day's one run of the duel, given up.
    driver.TapText("Daily Duel");
    driver.WaitUntil([] { return GetLobby() && GetLobby()->GetStatus() == Lobby::eStatusID::Active; }, "the lobby");
    StartAndGiveUp();
    // The lost page offers no second run that the server would refuse, and speaks of no teams to choose.
    EXPECT_FALSE(driver.ShowsText("Fight again"));
    EXPECT_FALSE(driver.ShowsText("teams"));
    Screenshot("championship-daily-lost");
    driver.Tap("Next");
    WaitRows("Daily Duel", Menu::eHierarchyID::Section);

    driver.TapText("Daily Duel");
    stays_at_the_sections("You have played this section today.\nIt can be played again in ",
                          "championship-daily-refused");
    std::vector<std::string> starts;
    for (const std::string& api : server.TakeCallNames()) {
        if (api == "IngameStart") starts.push_back(api);
    }
    EXPECT_EQ(starts.size(), 1) << "only the run that was fought";
}

TEST_F(ChampionshipTest, TheArenaPassThatTheDailyDuelPaysOpensThePassMatchWhoseWonRunSpendsItAndPays) {
    FirstStartToHome();
    OpenSections("Harvest Cup", "Harvest Fair", "Daily Duel");

    // The duel, won on Auto, pays the pass among its rewards; no screen since the start has read the player's items.
    driver.TapText("Daily Duel");
    WaitLobby();
    driver.Tap("Area/Start");
    driver.WaitObject("ButtonAuto");
    driver.Frames(150);
    driver.Tap("ButtonAuto");
    // The server's clock, which stands still here, sees the fight take the time that a won one takes at the least.
    ASSERT_TRUE(FightToTheEnd(TimeSpan::FromMinutes(1), 30 * 180)) << "the duel was lost";
    LeaveTheWonResult("championship-daily-duel-won", "Pass Match");

    driver.TapText("Pass Match");
    WaitLobby();
    driver.Frames(30);
    Screenshot("championship-pass-match-lobby");

    // Out of the championship and back: the lobby's back takes no pass.
    driver.Key(Button::Escape);
    WaitRows("Pass Match", Menu::eHierarchyID::Section);
    driver.Tap("HomeButton");
    driver.WaitText("Rank Stadium");
    OpenSections("Harvest Cup", "Harvest Fair", "Pass Match");
    driver.TapText("Pass Match");
    WaitLobby();

    // Its run takes the pass and is won against Lumi on Auto, which stays on from the duel. The battle's seed is the
    // clock's millisecond, and Auto loses a few of those fights to her, which spends the pass: the server then holds
    // another, as a second duel would have paid, and the game reads it from the title for another run.
    const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
    int gold_before = 0;
    int sparks_before = 0;
    bool won = false;
    for (int run = 1; run <= PASS_MATCH_RUNS && !won; ++run) {
        if (run > 1) {
            driver.Tap("Next");
            WaitRows("Pass Match", Menu::eHierarchyID::Section);
            server.EditStore([&](Store& store, DateTime now) {
                Player(store, user_id, now).Put(AppTableNameDef::USER_ITEM, {{"item_id", ARENA_PASS}}, {{"num", 1}});
            });
            driver.Tap("HomeButton");
            ReadTheStoreFromTheTitle();
            OpenSections("Harvest Cup", "Harvest Fair", "Pass Match");
            driver.TapText("Pass Match");
            WaitLobby();
        }
        gold_before = AppUserDataHelper::GetUserData()->gold_num;
        sparks_before = AppUserDataHelper::GetItemNumPossess(BLAZING_SPARK);
        driver.Tap("Area/Start");
        driver.WaitObject("ButtonAuto");
        won = FightToTheEnd(TimeSpan::FromMinutes(4), 30 * 240);
    }
    ASSERT_TRUE(won) << "the Pass Match was lost " << PASS_MATCH_RUNS << " times";
    driver.WaitText("Blazing Spark");
    LeaveTheWonResult("championship-pass-match-won", "Pass Match");

    driver.TapText("Pass Match");
    driver.WaitText("Entering this section takes Arena Pass ×1.\nYou have 0.");
    driver.Frames(30);
    Screenshot("championship-pass-match-spent");
    EXPECT_FALSE(GetLobby() && GetLobby()->GetStatus() == Lobby::eStatusID::Active);

    // The server paid at least the section's least gold and its four sparks, and the game holds what it stored.
    int stored_gold = 0;
    std::map<int, int> stored_items;
    server.EditStore([&](Store& store, DateTime) {
        stored_gold = store.GetRows(user_id, AppTableNameDef::USER_DATA).at(0)["gold_num"].AsInt32();
        for (const Json& row : store.GetRows(user_id, AppTableNameDef::USER_ITEM))
            stored_items[row["item_id"].AsInt32()] = row["num"].AsInt32();
    });
    EXPECT_EQ(stored_items[ARENA_PASS], 0);
    EXPECT_GE(stored_gold - gold_before, 1000);
    EXPECT_GE(stored_items[BLAZING_SPARK] - sparks_before, 4);
    EXPECT_EQ(AppUserDataHelper::GetUserData()->gold_num, stored_gold);
    EXPECT_EQ(AppUserDataHelper::GetItemNumPossess(BLAZING_SPARK), stored_items[BLAZING_SPARK]);
}

TEST_F(ChampionshipTest, LanternNightIsWonOnAutoByAPlayerWhoseFightersCameUpThroughTheCircuit) {
    FirstStartToHome();
    // The circuit's first four sections won, and the fighters trained to the night's level; the game reads both
    // from the title.
    const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId();
    server.EditStore([&](Store& store, DateTime now) {
        Player player(store, user_id, now);
        for (const int section : SECTIONS_BEFORE_LANTERN_NIGHT)
            player.Put(AppTableNameDef::USER_CHAMPIONSHIP, {{"championship_id", section}}, {{"clear_times", 1}});
        for (const Json& chara : player.GetRows(AppTableNameDef::USER_CHARA))
            player.Update(AppTableNameDef::USER_CHARA, chara, {{"level", LANTERN_NIGHT_PLAYERS_LEVEL}});
    });
    ReadTheStoreFromTheTitle();

    OpenSections("Grand Circuit", "Rising Stars", "Lantern Night");
    driver.TapText("Lantern Night");
    WaitLobby();
    driver.WaitText("Lumi");
    driver.Frames(30);
    Screenshot("championship-lantern-night-lobby");

    // Lumi and her lantern over three stocks, against the player's team on Auto, which stays on when it fights
    // again: Auto loses about one night in ten to her, and the lost page offers another.
    driver.Tap("Area/Start");
    bool won = false;
    for (int attempt = 1; attempt <= LANTERN_NIGHT_TRIES && !won; ++attempt) {
        if (attempt > 1) {
            driver.Tap("Continue");
            driver.WaitNoText("YOU LOSE");
        }
        driver.WaitObject("ButtonAuto");
        if (attempt == 1) {
            driver.Frames(150);
            driver.Tap("ButtonAuto");
            driver.Frames(600);
            Screenshot("championship-lantern-night-fight");
        }
        won = FightToTheEnd(TimeSpan::FromMinutes(4), 30 * 300);
    }
    ASSERT_TRUE(won) << "the night was lost " << LANTERN_NIGHT_TRIES << " times";
    driver.WaitText("Rewards");
    LeaveTheWonResult("championship-lantern-night-won", "Lantern Night");

    int clears = 0;
    server.EditStore([&](Store& store, DateTime now) {
        const auto run = Player(store, user_id, now)
                             .FindRow(AppTableNameDef::USER_CHAMPIONSHIP, {{"championship_id", LANTERN_NIGHT}});
        clears = run ? (*run)["clear_times"].AsInt32() : 0;
    });
    EXPECT_EQ(clears, 1);
}

TEST_F(ChampionshipTest, ALostSectionThatMayBeRunAgainOffersToFightAgain) {
    FirstStartToHome();
    EnterLobby();
    StartAndGiveUp();
    EXPECT_TRUE(driver.ShowsText("Fight again"));
    EXPECT_TRUE(driver.ShowsText("Back"));
}

TEST_F(ChampionshipTest, ADailySectionCountsDownToTheEndOfTheGameDayAtItsOriginHour) {
    // Just past 23:00 in the server's zone: under an hour to midnight, and under five to the game day's end at 4:00.
    const DateTime now = server.GetUtcNow();
    DateTime evening = now.Date() + TimeSpan::FromHours(14) + TimeSpan::FromSeconds(30);
    if (evening < now) evening = evening + TimeSpan::FromDays(1);
    server.PassTime(evening - now);
    FirstStartToHome();
    OpenSections("Harvest Cup", "Harvest Fair", "Daily Duel");

    std::vector<std::string> left;
    for (const auto& row : GetMenu()->GetSceneObject()->GetComponentsInChildren<AppChampionshipSectionMenuItem>()) {
        if (row->GetSettingInfo().text == "Daily Duel") left = row->GetSettingInfo().rest_time;
    }
    EXPECT_EQ(left, AppMenuHelper::GetRestTimeTextList(TimeSpan::FromHours(4)));
}

TEST_F(ChampionshipTest, AUsedDailySectionSaysWhenItsRunsRenewOnATapAndTakesARunOnceTheyHave) {
    // 1:00 in the server's zone, whose game day ends at 4:00 of the same date.
    const DateTime now = server.GetUtcNow();
    DateTime night = now.Date() + TimeSpan::FromHours(16);
    if (night < now) night = night + TimeSpan::FromDays(1);
    server.PassTime(night - now);
    FirstStartToHome();
    OpenSections("Harvest Cup", "Harvest Fair", "Daily Duel");
    driver.TapText("Daily Duel");
    driver.WaitUntil([] { return GetLobby() && GetLobby()->GetStatus() == Lobby::eStatusID::Active; }, "the lobby");
    StartAndGiveUp();
    driver.Tap("Next");
    WaitRows("Daily Duel", Menu::eHierarchyID::Section);

    const auto row_says = [] {
        for (const auto& row : GetMenu()->GetSceneObject()->GetComponentsInChildren<AppChampionshipSectionMenuItem>()) {
            if (row->GetSettingInfo().text == "Daily Duel") return row->GetSettingInfo().rest_time;
        }
        return std::vector<std::string>();
    };
    const auto refused_with = [&](std::string_view renewal, const std::string& screenshot) {
        driver.TapText("Daily Duel");
        driver.WaitText("You have played this section today.");
        EXPECT_TRUE(driver.ShowsText("It can be played again in " + std::string(renewal) + "."));
        driver.Frames(30);
        Screenshot(screenshot);
        driver.Tap("Slot0");
        driver.WaitUntil([] { return AppMessageBox::GetNowActiveWindowNum() == 0; }, "the box to close");
        WaitRows("Daily Duel", Menu::eHierarchyID::Section);
    };
    const auto sections_again = [&] {
        driver.Tap("HomeButton");
        driver.WaitText("Rank Stadium");
        OpenSections("Harvest Cup", "Harvest Fair", "Daily Duel");
    };
    // The row of a section with no runs left shows no time, as one without a daily limit or an end.
    EXPECT_EQ(row_says(), std::vector<std::string>());
    Screenshot("championship-daily-row-used");
    refused_with("3h", "championship-daily-renews-in-hours");

    // A minute before the day turns: a minute, not a day.
    server.PassTime(TimeSpan::FromHours(2) + TimeSpan::FromMinutes(59));
    sections_again();
    EXPECT_EQ(row_says(), std::vector<std::string>());
    refused_with("1m", "championship-daily-renews-in-a-minute");

    // Once the day has turned, the list's count of the runs is the old day's: the server counts them anew.
    server.PassTime(TimeSpan::FromMinutes(2));
    const DateTime turn = AppMenuHelper::GetServerNow() + TimeSpan::FromMinutes(1);
    driver.WaitUntil([&] { return AppMenuHelper::GetServerNow() >= turn; }, "the game day to turn", 60 * 90);
    driver.TapText("Daily Duel");
    driver.WaitUntil([] { return GetLobby() && GetLobby()->GetStatus() == Lobby::eStatusID::Active; }, "the lobby");
    EXPECT_FALSE(driver.ShowsText("You have played this section today."));
}

TEST_F(ChampionshipTest, AListThatTheServerRefusesLeavesForHome) {
    FirstStartToHome();
    server.AnswerCode("ChampionshipList", "E1401");
    driver.Tap("ChampionshipM");
    driver.WaitRoom("Home");
    driver.WaitText("Rank Stadium");
}

} // namespace
