// The reward icons and reward rows of the ranked modes: what an icon shows and registers, and how a row lays out its
// title, its grid of icons and its marks.

#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "menus/rankstadium/AppRankStadiumRewardTableViewLayoutItem.h"
#include "storage/AppLocalize.h"
#include "support/TestTables.h"
#include "support/UiTest.h"
#include "ui/text/AppGraphicStyleComponent.h"

namespace {

using AppDataConst::eItemKind;
using Icon = AppRankStadiumRewardPanelIcon;
using Row = AppRankStadiumRewardTableViewLayoutItem;
using eMode = Row::eMode;

constexpr char ICON_PATH[] = "Blueprints/RankStadium/RankStadiumRewardItem";
constexpr char ROW_PATH[] = "Blueprints/RankStadium/RankStadiumRewardPanel";
// SetUp creates this button group and Rewards puts its icons into it, so IsRegistered has one
// group to look in.
constexpr int GROUP = 309;

// Puts clones of the icon and row prefabs on the screen and reads back their texts, visibility and
// registered buttons, finding the parts by name. Rows that live in one test share the button
// group, so their icons take separate ranges of priorities.
class RankStadiumRewardRowsTest : public UiTest {
protected:
    RankStadiumRewardRowsTest() { InstallMasterTables(); }

    void SetUp() override {
        UiTest::SetUp();
        // The group has to exist before an icon registers in it. Its callback is empty because the
        // tests ask only whether a button is registered and press none.
        AppButtonEventManager::Instance().CreateGroup(GROUP, Bind(owner, [](auto) {}));
        icon_base = Clone(Resources::Load<SceneObject>(ICON_PATH));
        // The template itself stays inactive; the icon test switches its own clone on.
        icon_base->SetActive(false);
    }

    static std::string TextOf(Ref<SceneObject> root, std::string_view name) {
        const auto object = root->FindDescendant(name);
        // A missing object gives a text that names it, so a failed comparison says what was not
        // found. An object that is found must have a Text component.
        if (!object) return "(none: " + std::string(name) + ")";
        std::string text = object->GetComponent<Text>()->GetText();
        // Line breaks are dropped, so a text broken over lines still equals an expected string
        // written without them.
        std::erase(text, '\n');
        return text;
    }

    static bool IsShown(Ref<SceneObject> root, std::string_view name) {
        const auto object = root->FindDescendant(name);
        // A name that is not found counts as not shown, and so does an object that is active
        // itself under an inactive parent.
        return object && object->IsActiveInHierarchy();
    }

    static bool IsRegistered(int priority) {
        return AppButtonEventManager::Instance().IsRegistButtonPriority(GROUP, priority);
    }

    /// Rewards of gold and gems, their buttons from `first_priority` on.
    static std::vector<Icon::stIconInfo> Rewards(int count, int first_priority) {
        // Rewards(3, 400) gives gold 100, gems 200 and gold 300, with the priorities 400, 401 and
        // 402.
        std::vector<Icon::stIconInfo> icons;
        for (int i = 0; i < count; ++i) {
            const eItemKind kind = i % 2 == 0 ? eItemKind::Gold : eItemKind::FreeGem;
            icons.push_back({ToInt(kind), 0, 100 * (i + 1), GROUP, first_priority + i});
        }
        return icons;
    }

    /// Row `index` of a table whose last row is `last`, on the screen.
    Ref<Row> MakeRow(Row::stPanelInfo info, int index = 0, int last = 1) {
        const auto object = AddToScreen(Clone(Resources::Load<SceneObject>(ROW_PATH)));
        const auto row = object->GetComponent<Row>();
        // The info is taken by value and gets the shared template here, so the tests need not name
        // it.
        info.icon_base_obj = icon_base;
        row->SetIndex(index, last);
        row->Initialize(info);
        Run(2);
        return row;
    }

    Ref<SceneObject> icon_base;
};

TEST_F(RankStadiumRewardRowsTest, AnIconShowsItsRewardAndHoldsItsButtonUntilReleased) {
    const auto icon = AddToScreen(Clone(icon_base));
    icon->SetActive(true);
    const auto component = icon->GetComponent<Icon>();
    // Before its first reward an icon holds the default info, the same state that Release must
    // bring back below.
    EXPECT_EQ(component->GetInfo(), Icon::stIconInfo{});

    component->Initialize({ToInt(eItemKind::Gold), 0, 1500, GROUP, 300});
    Run(2);
    EXPECT_EQ(TextOf(icon, "Name"), AppLocalize::GetMsg(3802));
    EXPECT_EQ(TextOf(icon, "Amount"), AppMenuHelper::NumFormatItem(eItemKind::Gold, 1500));
    EXPECT_TRUE(IsRegistered(300));
    EXPECT_TRUE(Icon::FindOnButton(icon->FindDescendant("Frame")));

    // Showing another reward gives the first one's button back.
    component->Initialize({ToInt(eItemKind::FreeGem), 0, 5, GROUP, 301});
    EXPECT_FALSE(IsRegistered(300));
    EXPECT_TRUE(IsRegistered(301));

    component->Release();
    EXPECT_FALSE(IsRegistered(301));
    EXPECT_EQ(component->GetInfo(), Icon::stIconInfo{});
    // A second Release must leave the icon as the first one did.
    component->Release();
    EXPECT_EQ(component->GetInfo(), Icon::stIconInfo{});

    // An icon without a group registers nothing.
    component->Initialize({ToInt(eItemKind::Gold), 0, 10, -1, 302});
    // The lookup is in GROUP, so it shows that group -1 was not replaced by the test's own.
    EXPECT_FALSE(IsRegistered(302));
}

// A to_num of 0 marks a single place: From and its unit stay, To and its unit are hidden. With 4
// and 10 both ends are shown.
TEST_F(RankStadiumRewardRowsTest, ARankRowReadsAsOnePlaceOrAsARange) {
    const auto one = MakeRow({.mode = eMode::Rank, .icon_list = Rewards(1, 600), .from_num = 1, .to_num = 0});
    const auto range = MakeRow({.mode = eMode::Rank, .icon_list = Rewards(2, 601), .from_num = 4, .to_num = 10});
    const auto one_root = one->GetSceneObject();
    const auto range_root = range->GetSceneObject();

    EXPECT_FALSE(IsShown(one_root, "Title"));
    EXPECT_EQ(TextOf(one_root, "From"), "1");
    EXPECT_TRUE(IsShown(one_root, "FromUnit"));
    EXPECT_FALSE(IsShown(one_root, "To"));
    EXPECT_FALSE(IsShown(one_root, "ToUnit"));

    EXPECT_EQ(TextOf(range_root, "From"), "4");
    EXPECT_EQ(TextOf(range_root, "To"), "10");
    EXPECT_TRUE(IsShown(range_root, "To"));
    EXPECT_TRUE(IsShown(range_root, "ToUnit"));
}

TEST_F(RankStadiumRewardRowsTest, ARowIsAsTallAsItsGridAndRebuildsItsIcons) {
    const auto few = MakeRow({.mode = eMode::League, .icon_list = Rewards(3, 400), .title = "Gold league rewards"});
    const auto many = MakeRow({.mode = eMode::League, .icon_list = Rewards(7, 403), .title = "Silver league rewards"});
    const auto empty = MakeRow({.mode = eMode::League, .title = "Bronze league rewards"});

    EXPECT_EQ(TextOf(few->GetSceneObject(), "Title"), "Gold league rewards");
    EXPECT_FALSE(IsShown(few->GetSceneObject(), "Range"));
    ASSERT_EQ(few->GetIcons().size(), 3u);
    EXPECT_EQ(many->GetIcons().size(), 7u);
    EXPECT_TRUE(empty->GetIcons().empty());
    // The rows are alive together: the three icons of the first hold 400 to 402, the seven of the
    // second 403 to 409.
    for (int priority = 400; priority < 410; ++priority) EXPECT_TRUE(IsRegistered(priority)) << priority;

    // Seven icons take a second line of the grid; no icons leave the grid's padding.
    const float few_height = few->GetSize().y;
    EXPECT_GT(many->GetSize().y, few_height + 200);
    EXPECT_LT(empty->GetSize().y, few_height - 200);
    EXPECT_GT(empty->GetSize().y, 0);

    // Filled again, a row makes its icons anew, and gives back the buttons of those it had.
    Row::stPanelInfo info = many->GetPanelInfo();
    info.icon_list = Rewards(2, 500);
    many->Initialize(info);
    EXPECT_EQ(many->GetIcons().size(), 2u);
    EXPECT_FALSE(IsRegistered(403));
    EXPECT_TRUE(IsRegistered(501));
    // Two icons fill one line of the grid just as three do, hence the equal height. It is read
    // before the next Run, so Initialize must already have set it.
    EXPECT_FLOAT_EQ(many->GetSize().y, few_height);
    Run(2);
    // This counts the icons in the hierarchy and not in the row's own list, so the seven old ones
    // must have left the scene as well.
    EXPECT_EQ(many->GetSceneObject()->GetComponentsInChildren<Icon>().size(), 2u);

    many->Release();
    EXPECT_TRUE(many->GetIcons().empty());
    EXPECT_FALSE(IsRegistered(500));
}

// Being the own step gives style 1 in League and Rank rows but not in Point rows. The earned mark
// needs both Point mode and is_get, so a League row with is_get set shows none.
TEST_F(RankStadiumRewardRowsTest, TheBackgroundMarksTheOwnStepAndOnlyPointRowsShowTheEarnedMark) {
    struct Case {
        eMode mode;
        bool is_self;
        bool is_get;
        int style;
        bool earned_mark;
    };
    for (const Case& c : {Case{eMode::League, true, true, 1, false}, Case{eMode::League, false, false, 0, false},
                          Case{eMode::Rank, true, false, 1, false}, Case{eMode::Point, true, true, 0, true},
                          Case{eMode::Point, false, false, 0, false}}) {
        const auto row = MakeRow({.mode = c.mode, .is_self = c.is_self, .is_get = c.is_get, .title = "Step"});
        const auto body = row->GetSceneObject()->FindChild("Body");
        const auto& colors = body->GetComponent<AppImageStyleComponent>()->GetColorList();
        // The expected colour comes from the component's own list, so the test checks which style
        // is chosen and not a fixed colour.
        EXPECT_EQ(body->GetComponent<Image>()->color, colors[c.style]) << ToInt(c.mode) << c.is_self;
        EXPECT_EQ(IsShown(row->GetSceneObject(), "Got"), c.earned_mark) << ToInt(c.mode) << c.is_get;
    }
}

// The line depends on the index against the last index: 0 of 2 has one, 2 of 2 has none, and a row
// alone, 0 of 0, is the last as well.
TEST_F(RankStadiumRewardRowsTest, EveryRowButTheLastHasALine) {
    EXPECT_TRUE(IsShown(MakeRow({.title = "First"}, 0, 2)->GetSceneObject(), "Line"));
    EXPECT_FALSE(IsShown(MakeRow({.title = "Last"}, 2, 2)->GetSceneObject(), "Line"));
    EXPECT_FALSE(IsShown(MakeRow({.title = "Alone"}, 0, 0)->GetSceneObject(), "Line"));
}

TEST_F(RankStadiumRewardRowsTest, RowsOfTheThreeListsLookRight) {
    const Ref<SceneObject> column = SceneObject::Create("Column");
    column->AddComponent<RectTransform>()->SetSizeDelta({1300, 1000});
    AddToScreen(column);
    // MakeRow has put the row on the screen already, so it is moved under the column before its
    // position is set relative to that.
    const auto place = [&](Ref<Row> row, float y) {
        row->GetTransform()->SetParent(column->GetTransform(), false);
        row->GetSceneObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, y});
    };
    place(MakeRow({.mode = eMode::League, .icon_list = Rewards(3, 400), .is_self = true, .title = "Gold league"}), 330);
    place(MakeRow({.mode = eMode::Point, .icon_list = Rewards(2, 403), .is_get = true, .title = "1200 points"}), 0);
    // Index 1 of 1 makes this the last row, without a line; the two above take the default 0 of 1
    // and keep theirs.
    place(MakeRow({.mode = eMode::Rank, .icon_list = Rewards(4, 405), .from_num = 4, .to_num = 10}, 1, 1), -330);
    Run(10);
    Screenshot("rank-stadium-reward-rows");
}

} // namespace
