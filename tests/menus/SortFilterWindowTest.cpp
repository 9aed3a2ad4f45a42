// The sort and filter window of the card and fighter lists, with its works window, and the confirm window of
// strengthening and limit break.

#include "menus/supportcard/AppMenuSortFilterWindow.h"
#include "menus/supportcard/AppMenuStrengthConfirmWindow.h"
#include "menus/supportcard/AppMenuSupportCardComicTitleWindow.h"
#include "storage/AppLocalSetting.h"
#include "storage/db/AppLocalDbManager.h"
#include "storage/master/AppMasterWorksDataHelper.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataContainer.h"
#include "support/TestTables.h"
#include "support/UiTest.h"

namespace {

using W = AppMenuSortFilterWindow;
using Setting = W::stSettingInfo;
using AppMenuConst::eConditionType;
using AppMenuConst::eSortType;

// The word of a list for which nothing was saved yet. It is not 0: bit 30 is set, and unpacking it
// gives the order Get with the direction Down.
constexpr int FRESH_WORD = 0x40000000;

// What a caller passes in for the sell list: three filter buttons (7 is binary 111) and six order
// buttons (63 is 111111), direction Down, and no works chosen. The tests compare against a newly
// built copy, so it must give the same values on every call.
Setting SellSetting() {
    return {.menu_type = ToInt(W::eMenuType::SupportCardSell),
            .filter_button_flag = 7,
            .condition_button_flag = 63,
            .sort_type = ToInt(eSortType::Down)};
}

// IsEquals serves where the player's choices alone matter. This adds the menu type and the two
// button flags, which belong to the caller, for the tests that expect a setting to come back
// wholly untouched.
bool SameSetting(const Setting& a, const Setting& b) {
    return a.IsEquals(b) && a.menu_type == b.menu_type && a.filter_button_flag == b.filter_button_flag &&
           a.condition_button_flag == b.condition_button_flag;
}

// OpenWindow shows the window and empties closed, the test presses buttons, and the window's
// callback fills closed with the setting it answers with. CloseWith waits for that answer.
class SortFilterWindowTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InstallMasterTables();
        // The works tests count this helper's entries and pick works 2 and 4 from them, so it is
        // registered once the master tables are in place.
        AppMasterWorksDataHelper::RegistAll();
    }

    Ref<W> OpenWindow(const Setting& setting) {
        // Made once per test and shown again by later calls, so a test that opens it twice also
        // finds out whether choices from the first showing linger.
        if (!window)
            window = Clone(Resources::Load<SceneObject>("Blueprints/SupportCardList/SupportCardFilterWindow"))
                         ->GetComponent<W>();
        // Must come before Show. With an old answer still in it, CloseWith would stop waiting at
        // once and the test would compare the earlier setting.
        closed.reset();
        window->Show(setting, Bind(owner, [this](Setting decided) { closed = decided; }));
        Run(10);
        return window;
    }

    void CloseWith(std::string_view button) {
        driver.Tap(button);
        driver.WaitUntil([this] { return closed.has_value(); }, "the window's close");
        // A failed ASSERT leaves this helper but not the test that called it. That is why the
        // tests read closed with value_or and not by dereferencing it.
        ASSERT_TRUE(closed.has_value());
    }

    // The path starts at the window's root, so OpenWindow has to come first.
    Ref<SceneObject> Part(std::string_view path) const { return window->GetSceneObject()->FindChild(path); }

    Ref<W> window;
    // Empty from the moment the window is shown until it answers.
    std::optional<Setting> closed;
};

// Packing and unpacking must undo each other, because the word is all that is stored of a setting.
TEST_F(SortFilterWindowTest, TheStoredWordPacksEachFieldInItsBitsAndAFreshWordIsNewestFirst) {
    Setting fresh;
    W::UnpackSettingData(FRESH_WORD, fresh);
    EXPECT_EQ(fresh.condition_type, ToInt(eConditionType::Get));
    EXPECT_EQ(fresh.sort_type, ToInt(eSortType::Down));
    EXPECT_EQ(fresh.filter_flag, 0);
    EXPECT_EQ(fresh.works_id, 0);
    // The way back matters too: opening a fresh list and saving it unchanged must not alter its
    // word.
    EXPECT_EQ(W::PackSettingData(fresh), FRESH_WORD);

    // The works id takes bits 8 to 14, so 127 is the largest that fits below the works button's
    // flag in bit 15.
    const Setting full{.filter_flag = 5,
                       .condition_type = ToInt(eConditionType::LimitBreak),
                       .sort_type = ToInt(eSortType::Up),
                       .works_id = 127,
                       .works_btn_enable = 1};
    // Shifts bind tighter than |, so this is 5 + 32512 + 32768 + 327680 = 392965. Fields that
    // overlapped would give another sum.
    EXPECT_EQ(W::PackSettingData(full), 5 | 127 << 8 | 1 << 15 | 5 << 16);
    Setting back;
    W::UnpackSettingData(W::PackSettingData(full), back);
    EXPECT_TRUE(back.IsEquals(full));
}

TEST_F(SortFilterWindowTest, EachStoredListKeepsItsOwnWordAndTheUnstoredListsKeepNone) {
    const Setting chosen{.filter_flag = 1, .condition_type = ToInt(eConditionType::Level), .works_id = 3};
    W::SaveSettingData(W::eMenuType::SupportCardSell, chosen);
    // The same setting is saved for a list that has no stored word. It must not spill into the
    // words of the other lists, which the next two checks look at.
    W::SaveSettingData(W::eMenuType::SupportCardList, chosen);
    EXPECT_EQ(AppLocalSetting::GetSortFilterSellSupportCard(), W::PackSettingData(chosen));
    EXPECT_EQ(AppLocalSetting::GetSortFilterUpgradeSupportCard(), FRESH_WORD);

    // Loading reads the file again, so what was saved has reached it.
    Setting loaded = SellSetting();
    // Loading overwrites the choices in the setting passed in and leaves its button flags alone,
    // so the caller fills those in beforehand.
    W::LoadSettingData(W::eMenuType::SupportCardSell, loaded);
    EXPECT_TRUE(loaded.IsEquals(chosen));
    EXPECT_EQ(loaded.filter_button_flag, 7) << "the buttons offered are the caller's";

    // For lists without a stored word, loading leaves the setting exactly as it was given and does
    // not reset it to the fresh word.
    Setting untouched = SellSetting();
    W::LoadSettingData(W::eMenuType::SupportCardList, untouched);
    W::LoadSettingData(W::eMenuType::CharacterList, untouched);
    EXPECT_TRUE(SameSetting(untouched, SellSetting()));
}

TEST_F(SortFilterWindowTest, CancelGivesBackTheSettingItOpenedOnAndDecideTheOneChosen) {
    OpenWindow(SellSetting());
    Screenshot("sort-filter-window");
    driver.Tap("Order/Choices/Level");
    driver.Tap("Direction/Choices/Up");
    driver.Tap("Rarity/Choices/RarityN");
    // A rarity button is a toggle. N sets bit 0, the first press on R sets its bit and the second
    // clears it, which leaves 1.
    driver.Tap("Rarity/Choices/RarityR");
    driver.Tap("Rarity/Choices/RarityR");
    EXPECT_EQ(window->GetSettingInfoTemp().filter_flag, 1) << "a rarity pressed twice is shown again";
    CloseWith("Window/Cancel");
    // Compared with SameSetting, so the presses made before cancelling may show in no field at
    // all.
    EXPECT_TRUE(SameSetting(closed.value_or(Setting{}), SellSetting()));

    OpenWindow(SellSetting());
    EXPECT_TRUE(window->GetSettingInfoTemp().IsEquals(SellSetting())) << "each showing starts from the caller's";
    driver.Tap("Order/Choices/Level");
    driver.Tap("Direction/Choices/Up");
    driver.Tap("Rarity/Choices/RarityN");
    CloseWith("Window/Decide");
    EXPECT_EQ(closed.value_or(Setting{}).condition_type, ToInt(eConditionType::Level));
    EXPECT_EQ(closed.value_or(Setting{}).sort_type, ToInt(eSortType::Up));
    EXPECT_EQ(closed.value_or(Setting{}).filter_flag, 1);
    // The menu type was never pressed, so it has to travel from the caller's setting through the
    // window into the answer.
    EXPECT_EQ(closed.value_or(Setting{}).menu_type, ToInt(W::eMenuType::SupportCardSell));

    // Copied out first, because OpenWindow empties closed before it shows the window.
    const Setting before = closed.value_or(Setting{});
    OpenWindow(before);
    CloseWith("Window/Decide");
    EXPECT_TRUE(closed.value_or(Setting{}).IsEquals(before)) << "a decision without changes";
}

TEST_F(SortFilterWindowTest, TheBackKeyCancels) {
    OpenWindow(SellSetting());
    // Something has to be changed before the back key, or a cancel could not be told from a
    // decision.
    driver.Tap("Order/Choices/Attack");
    PressBackKey();
    driver.WaitUntil([this] { return closed.has_value(); }, "the window's close");
    EXPECT_TRUE(SameSetting(closed.value_or(Setting{}), SellSetting()));
}

TEST_F(SortFilterWindowTest, TheWorksWindowListsTheWorksInTheirOrderAndAnswersWithTheChoice) {
    OpenWindow(SellSetting());
    // SellSetting names no works, so the works id is 0 and the text for all works stands where the
    // picture would be.
    EXPECT_TRUE(Part("Window/Works/Choice/All")->IsActiveInHierarchy()) << "no works: the text stands in";

    driver.Tap("Works/Choice");
    Run(5);
    const auto works_window = Part("WorksWindow")->GetComponent<AppMenuSupportCardComicTitleWindow>();
    EXPECT_EQ(works_window->GetItemCount(), static_cast<int>(AppMasterWorksDataHelper::GetDic().size()));
    Screenshot("sort-filter-works-window");
    driver.Tap("Works2");
    Run(5);
    // Picking a works closes the list by itself, without a press on its close button.
    EXPECT_FALSE(works_window->GetSceneObject()->IsActiveInHierarchy());
    // The choice is in the window's working copy at once, but reaches the caller only with Decide,
    // as the end of this test shows.
    EXPECT_EQ(window->GetSettingInfoTemp().works_id, 2);
    EXPECT_TRUE(Part("Window/Works/Choice/Picture")->IsActiveInHierarchy());
    EXPECT_FALSE(Part("Window/Works/Choice/All")->IsActiveInHierarchy());

    // Close keeps the choice, and no-setting takes it away.
    driver.Tap("Works/Choice");
    driver.Tap("WorksWindow/Window/Close");
    EXPECT_EQ(window->GetSettingInfoTemp().works_id, 2);
    driver.Tap("Works/Choice");
    driver.Tap("WorksWindow/Window/NoSetting");
    // 0 means no works chosen, the same value that a fresh word unpacks to.
    EXPECT_EQ(window->GetSettingInfoTemp().works_id, 0);
    EXPECT_TRUE(Part("Window/Works/Choice/All")->IsActiveInHierarchy());

    driver.Tap("Works/Choice");
    driver.Tap("Works4");
    CloseWith("Window/Decide");
    EXPECT_EQ(closed.value_or(Setting{}).works_id, 4);
}

TEST_F(SortFilterWindowTest, WorksOfEqualPriorityKeepTheTablesOrder) {
    using Works = std::shared_ptr<AppDbTable::AppMasterWorksData>;
    // Builds a row with just an id and a priority, which is all that the comparison and the check
    // below need.
    const auto works = [](int id, int priority) {
        auto row = std::make_shared<AppDbTable::AppMasterWorksData>();
        row->id = id;
        row->priority = priority;
        return row;
    };
    vqList<Works> list;
    for (const Works& each : {works(1, 2), works(2, 1), works(3, 2), works(4, 1)}) list.Add(each);
    list.Sort(&AppMenuSupportCardComicTitleWindow::ComparePriority);
    std::vector<int> ids;
    for (const Works& each : list) ids.push_back(each->id);
    // The lower priority comes first: works 2 and 4 with priority 1, then 1 and 3 with priority 2.
    // Inside each pair the order of the list is kept, which needs a comparison of 0 for equals and
    // a sort that does not swap them.
    EXPECT_EQ(ids, (std::vector{2, 4, 1, 3}));
    // A null row counts as equal to any other, so comparing it must not read its priority.
    EXPECT_EQ(AppMenuSupportCardComicTitleWindow::ComparePriority(nullptr, works(1, 5)), 0);
}

class StrengthConfirmWindowTest : public UiTest {
protected:
    using Confirm = AppMenuStrengthConfirmWindow;

    // Gives the player 12,000 gold, the sum from which the tests work out what the window shows as
    // left.
    void SetUp() override {
        UiTest::SetUp();
        InstallMasterTables();
        AppDbTable::UserRecord player;
        player.id = 1;
        player.gold_num = 12'000;
        ASSERT_TRUE(AppLocalDb::AppLocalDbManager::GetInstance().ImportJsonData(
            "user_data", Json::MakeArray({RecordToJson(player)})));
        // The import writes to the database. The container is told to read the table again so that
        // the window finds the new gold and not an earlier state.
        AppUserDataContainer::ReloadChangedTables({"user_data"});
    }

    // The gold line stands last and is there even without sparks. Its num is 1, as the sum to pay
    // is carried by cost_gold and not by the line.
    static Confirm::stStrengthMaterialInfo Spend(int gold, int sparks) {
        Confirm::stStrengthMaterialInfo info{.cost_gold = gold};
        if (sparks > 0) {
            info.material_list.Add({.num = sparks,
                                    .name = "Small Spark",
                                    .resource_str = "SparkS",
                                    .item_kind = AppDataConst::eItemKind::ForUpgrade});
        }
        info.material_list.Add(
            {.num = 1, .name = "Gold", .resource_str = "GD", .item_kind = AppDataConst::eItemKind::Gold});
        return info;
    }

    // Collected anew on each call, because every Show brings its own lines.
    static std::vector<Ref<AppMenuStrengthConfirmWindowItem>> Lines(const Ref<Confirm>& confirm) {
        return confirm->GetSceneObject()->GetComponentsInChildren<AppMenuStrengthConfirmWindowItem>();
    }

    // A member rather than a local, so the callback given to Show can still write to it for as
    // long as the test runs.
    std::vector<AppMessageBoxButton::eButtonID> answers;
};

TEST_F(StrengthConfirmWindowTest, ItListsWhatIsSpentAndTheGoldLeftAndAnswersWithoutClosing) {
    const Ref<Confirm> confirm = Confirm::GetInstance();
    ASSERT_TRUE(confirm);
    // Asking again must give the same window and not a second copy, so a caller that shows it
    // replaces what the last one left there.
    EXPECT_EQ(Confirm::GetInstance(), confirm) << "one window, borrowed";

    confirm->Show(Spend(2'500, 3), Confirm::eType::Strength,
                  Bind(owner, [this](AppMessageBoxButton::eButtonID id) { answers.push_back(id); }));
    Run(15);
    EXPECT_TRUE(driver.ShowsText("Small Spark"));
    EXPECT_TRUE(driver.ShowsText("×3"));
    // 12,000 from SetUp less the cost of 2,500.
    EXPECT_TRUE(driver.ShowsText("9,500")) << "the gold left";
    EXPECT_TRUE(driver.ShowsText("Strengthen"));
    Screenshot("strength-confirm-window");
    const auto lines = Lines(confirm);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0]->GetSceneObject()->FindChild("Line")->IsActiveInHierarchy());
    // The line separates two entries, so with two of them it stands under the first and is missing
    // under the last.
    EXPECT_FALSE(lines[1]->GetSceneObject()->FindChild("Line")->IsActiveInHierarchy()) << "none under the last";

    // Yes and No are pressed one after the other in the same showing, which works only because an
    // answer does not close the window.
    driver.Tap("Yes");
    driver.Tap("No");
    EXPECT_EQ(answers, (std::vector{AppMessageBoxButton::eButtonID::Yes, AppMessageBoxButton::eButtonID::No}));
    EXPECT_TRUE(confirm->IsShow()) << "the caller closes it";

    confirm->Hide();
    Run(15);
    EXPECT_FALSE(confirm->GetSceneObject()->IsActiveInHierarchy());
    // Tapped by position and not by name, since the window's buttons are no longer shown.
    driver.Tap(Vector2{960, 540});
    EXPECT_EQ(answers.size(), 2u) << "a closed window answers nothing";
}

TEST_F(StrengthConfirmWindowTest, ALimitBreakSaysSoAndAFreeOneLeavesAllTheGold) {
    const Ref<Confirm> confirm = Confirm::GetInstance();
    // No materials and no cost, so the full 12,000 stays and the list is empty.
    Confirm::stStrengthMaterialInfo free;
    // The empty callback stands for a caller that wants no answer. The press on Yes below must
    // then pass without a call.
    confirm->Show(std::move(free), Confirm::eType::LimitBreak, {});
    Run(15);
    EXPECT_TRUE(driver.ShowsText("Limit break"));
    EXPECT_FALSE(driver.ShowsText("Strengthen"));
    EXPECT_TRUE(driver.ShowsText("12,000"));
    EXPECT_TRUE(Lines(confirm).empty());
    driver.Tap("Yes");
    EXPECT_TRUE(confirm->IsShow()) << "without a callback a press does nothing";

    // The card spent sits in its panel, as in the card lists; the gold stands on its own.
    Confirm::stStrengthMaterialInfo card{.cost_gold = 2'000};
    card.material_list.Add(
        {.num = 1, .name = "Shortcut", .resource_str = "card20002", .item_kind = AppDataConst::eItemKind::SupportCard});
    // Adds the gold as a second entry after the card, which is why two lines are expected.
    card.AddGoldLine();
    // Shown again without a Hide in between: the new lines must take the place of the earlier
    // empty list.
    confirm->Show(std::move(card), Confirm::eType::LimitBreak, {});
    Run(15);
    const auto lines = Lines(confirm);
    ASSERT_EQ(lines.size(), 2u);
    // The panel follows the item kind: SupportCard on the first line has it, gold on the second
    // does not.
    EXPECT_TRUE(lines[0]->GetSceneObject()->FindChild("Card")->IsActiveInHierarchy());
    EXPECT_FALSE(lines[1]->GetSceneObject()->FindChild("Card")->IsActiveInHierarchy());
}

} // namespace
