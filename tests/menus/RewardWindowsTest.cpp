// The windows and rows that every reward list shares: the received items, a mission's row and its details, and an
// item at large.

#include "battle/result/AppMenuRewardItemDetailWindow.h"
#include "engine/ui/text/Text.h"
#include "menus/home/etc/AppEtcItemMenuDetailWindow.h"
#include "menus/home/mission/AppMissionDetailWindow.h"
#include "menus/home/mission/AppMissionItem.h"
#include "menus/home/present/AppPresentReceiveWindow.h"
#include "storage/AppLocalize.h"
#include "support/TestTables.h"
#include "support/UiTest.h"
#include "ui/icon/AppMenuItemManager.h"

namespace {

using AppDataConst::eItemKind;
using AppDataConst::eMissionState;
using AppDataConst::eMissionType;
using eMessageType = AppPresentReceiveWindow::eMessageType;

// MakeRow opens its button group under this number and Weekly hands the same number to the row as
// gp_pri. If the two differed, a press on the row would not reach taps.
constexpr int ROW_GROUP = 243;

// The helpers look parts up by path at the time of the check, so a test can open a window, press
// something and ask again without keeping references to its parts. Rows go through MakeRow, since
// they need a button group and a place on the screen. Windows come from OpenCopy.
class RewardWindowsTest : public UiTest {
protected:
    RewardWindowsTest() { InstallMasterTables(); }

    /// The first name anywhere below, the rest a path from there.
    static Ref<SceneObject> FindBelow(Ref<SceneObject> root, std::string_view path) {
        // Without a slash, find gives npos and substr(0, npos) is the whole path, so a single name
        // works too. The rest is cut off only when there is a slash.
        const auto slash = path.find('/');
        const auto first = root->FindDescendant(path.substr(0, slash));
        return first && slash != std::string_view::npos ? first->FindChild(path.substr(slash + 1)) : first;
    }

    // A missing part gives a text that names its path instead of a null access, so a failed
    // comparison tells which part was not found.
    static std::string TextOf(Ref<SceneObject> root, std::string_view path) {
        const auto object = FindBelow(root, path);
        if (!object) return "(none: " + std::string(path) + ")";
        // Without the line feeds that fitting the label wrote in.
        std::string text = object->GetComponent<Text>()->GetText();
        // The pieces are joined without a space in place of the line feed, so an expected text has
        // to be written as one line.
        std::erase(text, '\n');
        return text;
    }

    // False for a part that is not there as well as for one that is inactive itself or below an
    // inactive parent.
    static bool IsShown(Ref<SceneObject> root, std::string_view path) {
        const auto object = FindBelow(root, path);
        return object && object->IsActiveInHierarchy();
    }

    // The path must lead to a blueprint whose root object carries the Window component, as the
    // component is taken from the copy's root and not searched for below it.
    template <class Window>
    static Ref<Window> OpenCopy(std::string_view path) {
        return Clone(Resources::Load<SceneObject>(path))->GetComponent<Window>();
    }

    // Takes kind, id and amount for each item and slips a null in as the second entry, so every
    // list built here also checks that its reader copes with one.
    static AppItemList Items(std::initializer_list<std::tuple<eItemKind, int, int>> items) {
        std::vector<std::shared_ptr<AppItemData>> list;
        for (const auto& [kind, id, amount] : items)
            list.push_back(std::make_shared<AppItemData>(ToInt(kind), id, amount));
        // Needs at least one item, since begin() + 1 of an empty list would lie past its end. One
        // item gives {item, null}, and three give {first, null, second, third}.
        list.insert(list.begin() + 1, nullptr); // Skipped.
        return AppItemList(list);
    }

    /// A mission row in view as the fifth or sixth of a list.
    Ref<AppMissionItem> MakeRow(AppMissionItem::stSettingInfo setting, bool is_last = false) {
        // The group is created by the first row of a test and shared by later ones, so presses on
        // a second row land in the same taps.
        auto& hub = AppButtonEventManager::Instance();
        if (!hub.IsRegistGroupPri(ROW_GROUP))
            hub.CreateGroup(ROW_GROUP, Bind(owner, [this](auto info) { taps.push_back(info.priority); }));
        const auto row = AddToScreen(Clone(Resources::Load<SceneObject>(AppMissionItemInterface::ROW_PATH)));
        const auto item = row->GetComponent<AppMissionItem>();
        // The second number is the index of the list's last row. With index 5 it is 6 for a row
        // that has another after it and 5 for the last one, which decides whether the separating
        // line is shown.
        item->SetIndex(setting.index, is_last ? setting.index : setting.index + 1);
        item->InitItem(std::any(setting));
        Run(2);
        return item;
    }

    // A weekly mission at 2 of 5 with 300 gold to collect. The state is passed apart from the
    // counts, so a row can be Cleared at 2 of 5: the collect button follows the state, the bar and
    // the progress text follow the counts.
    static AppMissionItem::stSettingInfo Weekly(eMissionState state) {
        // Counted from the server's present time, so the end dates lie ahead whenever the test
        // runs and the row has time left to tell.
        const std::string tomorrow = (AppMenuHelper::GetServerNow() + TimeSpan::FromHours(36)).ToString();
        return {.gp_pri = ROW_GROUP,
                .btn_pri = 20,
                .index = 5,
                .title = "Win {0} battles",
                .detail = "Win {0} battles of any kind this week.",
                .user_mission_id = 77,
                .mission_type = ToInt(eMissionType::Weekly),
                .mission_state = state,
                .clear_count = 2,
                .max_count = 5,
                .mission_end_date = tomorrow,
                .reward_get_end_date = tomorrow,
                .item_kind = eItemKind::Gold,
                .item_count = 300,
                .handle_image = AppMenuItemManager::GetInstance().CreateSprites(Items({{eItemKind::Gold, 0, 300}}))};
    }

    // The priorities of the pressed buttons, in the order of the presses.
    std::vector<int> taps;
};

// Two gold entries of 100 and 50 with a gem entry between them must become two rows: ×150 for
// gold, at the place where gold first came, then ×5 for the gems. The null from Items adds no row.
TEST_F(RewardWindowsTest, TheReceivedItemsAddUpByKindAndTheBackKeyClosesTheWindowOnce) {
    const auto window = OpenCopy<AppPresentReceiveWindow>(AppPresentReceiveWindow::BLUEPRINT_PATH);
    int closed = 0;
    window->Initialize(
        {.item_data_list = Items({{eItemKind::Gold, 0, 100}, {eItemKind::FreeGem, 0, 5}, {eItemKind::Gold, 0, 50}}),
         .title = "Presents received",
         .message = "You received the following.",
         .message_type_list = Array<eMessageType>({eMessageType::None, eMessageType::PossessionOver}),
         .on_closed = Bind(owner, [&] { ++closed; })});
    Run(30);
    Screenshot("present-receive-window");

    const auto root = window->GetSceneObject();
    // No close_msg was given, so the label falls back to message 2.
    EXPECT_EQ(TextOf(root, "Close/Label"), AppLocalize::GetMsg(2));
    // The notes hold exactly the text of PossessionOver, so None adds neither words nor an empty
    // line.
    EXPECT_EQ(TextOf(root, "Notes"), AppLocalize::GetMsg(2056));
    const auto rows = FindBelow(root, "Items/View")->GetComponentsInChildren<AppPresentReceiveWindowItem>();
    // Stops the test here when the count is wrong, because the lines below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(TextOf(rows[0]->GetSceneObject(), "Amount"), "×150");
    EXPECT_EQ(TextOf(rows[0]->GetSceneObject(), "Name"), AppLocalize::GetMsg(3802));
    EXPECT_EQ(TextOf(rows[1]->GetSceneObject(), "Amount"), "×5");

    PressBackKey();
    Run(30);
    EXPECT_FALSE(window->IsShow());
    EXPECT_EQ(closed, 1);
    // A second press after closing must neither reach the closed window nor run on_closed again.
    PressBackKey();
    Run(10);
    EXPECT_EQ(closed, 1);
}

// Leaves out the items and the message types altogether: the notes are hidden instead of standing
// empty, the list has no rows, and the given close text takes the place of message 2.
TEST_F(RewardWindowsTest, WithoutNotesOrItemsTheWindowShowsItsOwnCloseText) {
    const auto window = OpenCopy<AppPresentReceiveWindow>(AppPresentReceiveWindow::BLUEPRINT_PATH);
    window->Initialize({.title = "Reward collected", .close_msg = "OK"});
    Run(30);
    const auto root = window->GetSceneObject();
    EXPECT_EQ(TextOf(root, "Close/Label"), "OK");
    EXPECT_FALSE(IsShown(root, "Notes"));
    EXPECT_TRUE(FindBelow(root, "Items/View")->GetComponentsInChildren<AppPresentReceiveWindowItem>().empty());
}

TEST_F(RewardWindowsTest, AWeeklyRowTellsTheTimeToCollectUntilItIsReceived) {
    const auto cleared = MakeRow(Weekly(eMissionState::Cleared));
    const auto root = cleared->GetSceneObject();
    Screenshot("mission-row");
    EXPECT_EQ(TextOf(root, "Title"), "Win 5 battles");
    EXPECT_EQ(TextOf(root, "Progress"), "2 / 5");
    EXPECT_EQ(TextOf(root, "Limit/Label"), AppLocalize::GetMsg(2062));
    EXPECT_TRUE(IsShown(root, "Collect"));
    EXPECT_FALSE(IsShown(root, "Received"));
    EXPECT_TRUE(IsShown(root, "Line"));
    // The fill is scaled along x by the share reached, 2 / 5 = 0.4.
    EXPECT_FLOAT_EQ(FindBelow(root, "Bar/Fill")->GetTransform()->GetLocalScale().x, 0.4f);

    // Row 5 of the list: its body, collect and icon buttons.
    Tap(root->FindDescendant("Collect"));
    // The reward icon is a button of its own, while a tap on the title counts as one on the row's
    // body.
    Tap(root->FindDescendant("Reward"));
    Tap(root->FindDescendant("Title"));
    // In the order of the taps: collect 36, icon 37, body 35. The body's number fits btn_pri 20
    // plus three buttons for each of the five rows before index 5, 20 + 5 × 3 = 35.
    EXPECT_EQ(taps, (std::vector{36, 37, 35}));

    // The next row has the same group, index and btn_pri and so asks for the same priorities. The
    // first row has to give them up before that.
    cleared->ReleaseItem();
    const auto received = MakeRow(Weekly(eMissionState::ReceivesAlready), true);
    const auto done = received->GetSceneObject();
    EXPECT_EQ(TextOf(done, "Limit/Label"), AppLocalize::GetMsg(2065));
    EXPECT_FALSE(IsShown(done, "Collect"));
    EXPECT_TRUE(IsShown(done, "Received"));
    // Hidden because this row was made as the last of its list, not because the reward was
    // received.
    EXPECT_FALSE(IsShown(done, "Line"));
}

// The text and the bar treat the surplus differently: 8 of 5 is written as it is, while the share
// of 1.6 is held at 1 so that the fill stays inside its frame.
TEST_F(RewardWindowsTest, ARowCountedPastItsGoalShowsTheServersCountWithinAFullBar) {
    auto setting = Weekly(eMissionState::Cleared);
    setting.clear_count = 8;
    const auto root = MakeRow(setting)->GetSceneObject();
    EXPECT_EQ(TextOf(root, "Progress"), "8 / 5");
    EXPECT_FLOAT_EQ(FindBelow(root, "Bar/Fill")->GetTransform()->GetLocalScale().x, 1);
}

TEST_F(RewardWindowsTest, AMainRowHasNoTimeLineAndAnEmptyBarWhenNothingIsNeeded) {
    auto setting = Weekly(eMissionState::NotCleared);
    setting.mission_type = ToInt(eMissionType::Main);
    // With a goal of 0 there is no share to work out from the count of 2, and the bar must come
    // out as 0 rather than as the result of a division by zero.
    setting.max_count = 0;
    const auto root = MakeRow(setting)->GetSceneObject();
    // The setting still carries both end dates, so it is the Main type that takes the time line
    // away.
    EXPECT_FALSE(IsShown(root, "Limit"));
    EXPECT_FLOAT_EQ(FindBelow(root, "Bar/Fill")->GetTransform()->GetLocalScale().x, 0);

    // Anything but a setting leaves the row as it was.
    root->GetComponent<AppMissionItem>()->InitItem(std::any(5));
    // The std::any held an int, so the row keeps the setting of its first InitItem, seen here by
    // its user_mission_id.
    EXPECT_EQ(root->GetComponent<AppMissionItem>()->GetSettingInfo().user_mission_id, 77);
}

TEST_F(RewardWindowsTest, TheBackKeyClosesAMissionsDetailAsItsButtonDoes) {
    const auto window = OpenCopy<AppMissionDetailWindow>(AppMissionDetailWindow::BLUEPRINT_PATH);
    // Collects every answer, so the comparison below also fails if one press of the back key is
    // reported twice.
    std::vector<AppMissionDetailWindow::eButtonID> presses;
    window->Show({.detail = "Win 5 battles of any kind this week."},
                 Bind(owner, [&](AppMissionDetailWindow::eButtonID id) {
                     presses.push_back(id);
                     // The callback does the hiding, so the check at the end covers both the
                     // report of Close and the caller's reaction to it.
                     window->Hide();
                 }));
    Run(30);
    Screenshot("mission-detail");
    EXPECT_EQ(TextOf(window->GetSceneObject(), "Detail"), "Win 5 battles of any kind this week.");
    // The info given to Show has no dates, so the part for the time limits stays hidden.
    EXPECT_FALSE(IsShown(window->GetSceneObject(), "Limits"));

    PressBackKey();
    Run(30);
    EXPECT_EQ(presses, std::vector{AppMissionDetailWindow::eButtonID::Close});
    EXPECT_FALSE(window->IsShow());
}

TEST_F(RewardWindowsTest, GoldAtLargeShowsItsOwnTextsAndNoCount) {
    const auto details = Make<AppMenuRewardItemDetailWindow>();
    details->Initialize();
    // The detail window must exist after Initialize, before the first Show. The test stops here
    // otherwise, since it is used through a reference below.
    ASSERT_TRUE(details->GetDetailWindow());
    details->Show({.type = AppMenuRewardItemDetailWindow::eType::Menu, .item_kind = eItemKind::Gold, .item_id = 0});
    Run(30);
    Screenshot("reward-item-detail");

    const auto window = details->GetDetailWindow();
    const auto root = window->GetSceneObject();
    EXPECT_TRUE(window->IsShow());
    // The same message that names the gold row in the received items.
    EXPECT_EQ(TextOf(root, "Name"), AppLocalize::GetMsg(3802));
    EXPECT_EQ(TextOf(root, "Detail"), AppLocalize::GetMsg(3806));
    // Show was given a kind and an id but no amount and no end date, so both parts stay away.
    EXPECT_FALSE(IsShown(root, "Count"));
    EXPECT_FALSE(IsShown(root, "Expiry"));

    PressBackKey();
    Run(30);
    EXPECT_FALSE(window->IsShow());
    details->Release();
}

// For a card the details open another menu in place of their own window. The sequence checked is:
// the listed screen is hidden, the card menu stands, the back key closes it, the screen returns,
// and the after-menu callback runs.
TEST_F(RewardWindowsTest, ACardAtLargeOpensTheCardsOwnMenuOverAHiddenScreenAndGivesItBack) {
    const Ref<SceneObject> screen = AddToScreen(CopyButton());
    int hidden = 0, shown = 0;
    const auto details = Make<AppMenuRewardItemDetailWindow>();
    details->Initialize();
    details->Show({.type = AppMenuRewardItemDetailWindow::eType::Menu,
                   .item_kind = eItemKind::SupportCard,
                   .item_id = 20001,
                   .hide_menu_list = {screen},
                   .hide_end_callback = Bind(owner, [&] { ++hidden; }),
                   .after_menu_show_callback = Bind(owner, [&] {
                       // Checked inside the callback, because the screen must already be back when
                       // the caller is told, not merely some time later.
                       EXPECT_TRUE(screen->IsActive());
                       ++shown;
                   })});
    Run(30);
    // The card's menu is looked up in the scene by the name of its copy.
    const Ref<SceneObject> menu = Driver::Find("SupportCardDetail(Clone)");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->IsActiveInHierarchy());
    EXPECT_FALSE(screen->IsActive());
    EXPECT_TRUE(IsShown(menu, "Attention"));

    PressBackKey();
    Run(30);
    EXPECT_FALSE(menu->IsActiveInHierarchy());
    EXPECT_TRUE(screen->IsActive());
    // Both callbacks are counted over the whole opening and closing, so a second call at either
    // end would show.
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
    details->Release();
}

} // namespace
