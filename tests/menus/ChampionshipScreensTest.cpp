// The championship's windows and boxes: the rewards merged by item, a section's reward window, and the goals that a
// won battle reveals.

#include "app/menu/AppMenuStatusInfo.h"
#include "battle/result/AppBattleRewardBox.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "menus/championship/AppAchievementBoxComponent.h"
#include "menus/championship/AppChampionshipBaseMenu.h"
#include "menus/championship/AppChampionshipRewardDetailWindow.h"
#include "menus/championship/AppMenuChampionshipDataUtility.h"
#include "net/http/ingame/IngameParams.h"
#include "storage/AppItemData.h"
#include "support/TestTables.h"
#include "support/UiTest.h"

namespace {

using AppDataConst::eAchcondStatus;
using AppDataConst::eIngameRewardType;
using AppDataConst::eItemKind;
using Box = AppBattleRewardBoxBase;

constexpr int WARM_UP = 1;
constexpr int SPARK = 4001;

// Common ground for the window tests. The tables are installed before the data utility is created,
// since it works from them.
class ChampionshipScreens : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InstallMasterTables();
        AppMenuChampionshipDataUtility::GetInstance().Create();
    }

    template <class T>
    static Ref<T> Open(std::string_view path) {
        // Clones the blueprint so that the loaded one stays unchanged, and returns the component
        // found on the clone once it is on the screen.
        return AddToScreen(Clone(Resources::Load<SceneObject>(path)))->GetComponent<T>();
    }

    // Builds the rewards in the order given, which matters to the tests: the boxes keep the order
    // in which items first came.
    static Rows<AppGameRewardData> Rewards(
        std::initializer_list<std::tuple<eIngameRewardType, eItemKind, int, int>> list) {
        std::vector<std::shared_ptr<AppGameRewardData>> rewards;
        for (const auto& [type, kind, id, amount] : list) {
            auto& reward = rewards.emplace_back(std::make_shared<AppGameRewardData>());
            reward->m_ingame_reward_type = type;
            reward->m_item_data = std::make_shared<AppItemData>(ToInt(kind), id, amount);
        }
        return Rows<AppGameRewardData>(rewards);
    }

    // Flattens the box's groups, kind by kind, into one list of kind, id and amount, so that
    // contents and order can be compared in one step.
    static std::vector<std::tuple<eItemKind, int, int>> Table(const Box& box) {
        std::vector<std::tuple<eItemKind, int, int>> entries;
        for (const auto& [kind, items] : box.GetRewardInfo()) {
            for (const auto& item : items) entries.emplace_back(kind, item.item_id, item.item_num);
        }
        return entries;
    }
};

TEST_F(ChampionshipScreens, ABattlesRewardsAreMergedByItemInTheOrderTheyCameAndGoalsStayOut) {
    const auto box = Open<AppBattleRewardBox>(AppBattleRewardBox::BLUEPRINT_PATH);
    // Gold comes twice, and 100 + 50 end up in the place of the first. The nine of item 5 belong
    // to a goal, so ForUpgrade stays at 1 and does not become 10.
    box->Initialize(Rewards({{eIngameRewardType::Battle, eItemKind::Gold, 0, 100},
                             {eIngameRewardType::Battle, eItemKind::ForUpgrade, 5, 1},
                             {eIngameRewardType::Achieve, eItemKind::ForUpgrade, 5, 9},
                             {eIngameRewardType::Battle, eItemKind::Gold, 0, 50},
                             {eIngameRewardType::Battle, eItemKind::GachaTicket, 5, 1}}),
                    AppBattleRewardBox::eType::Championship, {});
    using Entry = std::tuple<eItemKind, int, int>;
    EXPECT_EQ(
        Table(*box),
        (std::vector<Entry>{{eItemKind::Gold, 0, 150}, {eItemKind::ForUpgrade, 5, 1}, {eItemKind::GachaTicket, 5, 1}}))
        << "the same id under two kinds is two cells";
    const auto& cells = box->GetCells();
    // An ASSERT, because the lines below index the cells.
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[2].btn_pri, 2) << "the cells count on over the kinds";
    EXPECT_TRUE(cells[0].disp_item_num);

    // The detail button opens the championship's window over the page, which holds its Next while it is open.
    box->SetDetailButtonEnable(true);
    Run(3);
    // Presses the button through the manager and not at a position, so the check does not depend
    // on where the button lies. The frames after it let the window open.
    AppButtonEventManager::Instance().SetForcePressButton(AppBattleRewardBox::MENU_BUTTON_PRI, 0);
    Run(30);
    EXPECT_TRUE(box->IsShow());
    // The back key closes the window on top, and the box itself stays until it is released.
    PressBackKey();
    Run(30);
    EXPECT_FALSE(box->IsShow());
    box->Release();
}

// Button groups are given out in a cycle of ten, so a group comes round again with the eleventh
// box. Boxes that follow each other must differ, or the buttons of one would be mixed up with
// those of the next.
TEST_F(ChampionshipScreens, TheEleventhBoxSharesTheButtonsOfTheFirst) {
    std::vector<int> groups;
    for (int i = 0; i < 11; ++i) {
        const auto box = Open<AppBattleRewardBox>(AppBattleRewardBox::BLUEPRINT_PATH);
        box->Initialize(Rewards({{eIngameRewardType::Battle, eItemKind::Gold, 0, 1}}),
                        AppBattleRewardBox::eType::Championship, {});
        groups.push_back(box->GetButtonGroup());
        // Released before the next one opens, so no two boxes ever hold the same group at once
        // here.
        box->Release();
    }
    EXPECT_EQ(groups[10], groups[0]);
    for (int i = 1; i < 10; ++i) EXPECT_NE(groups[i], groups[i - 1]);
}

TEST_F(ChampionshipScreens, ASectionsWindowShowsItsGoalsAndWhatItMayGiveGoldFirstWithoutAmounts) {
    const auto window = Open<AppChampionshipRewardDetailWindow>(AppChampionshipRewardDetailWindow::BLUEPRINT_PATH);
    int closed = 0;
    std::vector<int> pressed;
    // The first callback counts how often the window closes, the second collects the ids of the
    // items pressed.
    window->Show(WARM_UP, Bind(owner, [&] { ++closed; }),
                 Bind(owner, [&](eItemKind, int id) { pressed.push_back(id); }));
    Run(30);
    Screenshot("championship-reward-window");

    const auto goals = window->GetAchievementBox();
    // No battle has been fought, so there is nothing to reveal and the goals stand still from the
    // start.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(goals->IsNeedAnim(i));
    const auto& rows = window->GetRewardBox()->GetRows();
    ASSERT_EQ(rows.size(), 4u) << "the gold, then a row for each item of the section's rewards";
    EXPECT_EQ(rows[0]->GetItemKind(), ToInt(eItemKind::Gold));
    EXPECT_EQ(rows[1]->GetItemID(), SPARK);
    // The window shows what a section may give, and an amount would promise too much; so the
    // amounts are hidden in all rows, the gold included.
    for (const auto& row : rows) EXPECT_FALSE(row->GetSceneObject()->FindChild("Amount")->IsActiveInHierarchy());
    // The line separates a row from the one below it, so the last row has none.
    EXPECT_FALSE(rows.back()->GetSceneObject()->FindChild("Line")->IsActive());
    EXPECT_TRUE(rows.front()->GetSceneObject()->FindChild("Line")->IsActive());

    // Held for 20 frames, which makes it a long press and not a tap.
    Tap(rows[1]->GetSceneObject()->FindChild("Reward"), 20);
    EXPECT_EQ(pressed, std::vector<int>{SPARK}) << "a long press names the item";

    PressBackKey();
    Run(30);
    EXPECT_EQ(closed, 1);
    // A group left registered would outlive the window, so closing has to remove it as well as
    // call back once.
    EXPECT_FALSE(AppButtonEventManager::Instance().IsRegistGroupPri(AppChampionshipRewardDetailWindow::BUTTON_GROUP));
}

TEST_F(ChampionshipScreens, TheGoalsThatABattleMetAreRevealedInOrderAndATapShowsThemAtOnce) {
    AppChampionshipEndResponseParam reply;
    // A goal is revealed when it is met now and was not before. The first and third have only the
    // new status; the second has both and so stays still.
    reply.m_now_achcond_status1 = eAchcondStatus::Cleared;
    reply.m_pre_achcond_status2 = reply.m_now_achcond_status2 = eAchcondStatus::Cleared;
    reply.m_now_achcond_status3 = eAchcondStatus::Cleared;
    auto section = std::make_shared<AppDbTable::AppUserChampionshipData>();
    section->championship_id = WARM_UP;

    // Opens a fresh box, plays its reveal and returns the frames it took, so that the runs with
    // and without a tap can be compared.
    const auto reveal = [&](bool tap) {
        const auto box = Open<AppAchievementBoxComponent>(AppAchievementBoxComponent::BLUEPRINT_PATH);
        box->Setup(reply, section);
        EXPECT_TRUE(box->IsNeedAnim(0));
        EXPECT_FALSE(box->IsNeedAnim(1)) << "met before the battle";
        EXPECT_TRUE(box->IsNeedAnim(2));
        int done = 0;
        box->StartAnim(Bind(owner, [&] { ++done; }));
        if (tap) box->OnScreenTaped();
        int frames = 0;
        // The limit of 300 frames turns a callback that never comes into a failed check instead of
        // an endless loop.
        while (done == 0 && frames < 300) {
            Run(1);
            ++frames;
        }
        EXPECT_EQ(done, 1);
        return frames;
    };
    const int revealed = reveal(false);
    const int tapped = reveal(true);
    EXPECT_LT(tapped, revealed) << "a tap leaves the clips that had not begun";
}

TEST_F(ChampionshipScreens, OnlyTheGoalsThatABattlePaysLightUpAndATapLeavesThemTheMarkOfAGoalMet) {
    // A replay: the first goal was met and paid on an earlier run, the second is met now, the third is not.
    AppChampionshipEndResponseParam reply;
    // Set in both fields, the first goal counts as paid on an earlier run. The second has only the
    // new status, and the third has neither.
    reply.m_pre_achcond_status1 = reply.m_now_achcond_status1 = eAchcondStatus::Cleared;
    reply.m_now_achcond_status2 = eAchcondStatus::Cleared;
    auto section = std::make_shared<AppDbTable::AppUserChampionshipData>();
    section->championship_id = WARM_UP;

    // Revealed to the end; tapped through at once, before the reveal began; and tapped after it, as the level-up
    // box's close does.
    enum class Tap { Never, AtOnce, After };
    // The box must end in the same state however often and whenever it is tapped, except that
    // without a tap the bright mark stays lit.
    for (const Tap tap : {Tap::Never, Tap::AtOnce, Tap::After}) {
        SCOPED_TRACE(static_cast<int>(tap));
        const auto box = Open<AppAchievementBoxComponent>(AppAchievementBoxComponent::BLUEPRINT_PATH);
        box->Setup(reply, section);
        int done = 0;
        box->StartAnim(Bind(owner, [&] { ++done; }));
        // Comes before any frame has run, so no part of the reveal has started yet.
        if (tap == Tap::AtOnce) box->OnScreenTaped();
        for (int frames = 0; done == 0 && frames < 300; ++frames) Run(1);
        ASSERT_EQ(done, 1);
        // By now the reveal has ended and called back; the late tap must still replace the bright
        // mark.
        if (tap == Tap::After) box->OnScreenTaped();
        Run(10);

        // Gives an empty name when the object, its image or the sprite is missing, so a wrong path
        // shows up as a failed comparison and not as a crash.
        const auto sprite = [&](std::string_view path) {
            const Ref<SceneObject> object = box->GetSceneObject()->FindChild(path);
            const Ref<Image> image = object ? object->GetComponent<Image>() : nullptr;
            return image && image->GetSprite() ? image->GetSprite()->GetName() : std::string();
        };
        // Asks for the whole chain of parents, since a glow that is switched on under a hidden
        // parent is not seen.
        const auto lit = [&](std::string_view goal) {
            const Ref<SceneObject> glow = box->GetSceneObject()->FindChild(std::string(goal) + "/Glow");
            return glow && glow->IsActiveInHierarchy();
        };
        // Read whether or not the glow is showing, as the name of the bright mark is needed in all
        // three runs for the comparison below.
        const std::string just_met = sprite("Goal1/Glow/Mark");
        if (tap == Tap::Never) {
            EXPECT_TRUE(lit("Goal1")) << "met and paid now: the bright mark";
        } else {
            // A tap ends the reveal: the goal met now wears the mark of a goal met, as the one met before does.
            EXPECT_FALSE(lit("Goal1"));
            EXPECT_EQ(sprite("Goal1/Status"), sprite("Goal0/Status"));
        }
        EXPECT_FALSE(lit("Goal0"));
        EXPECT_FALSE(lit("Goal2"));
        EXPECT_NE(sprite("Goal0/Status"), just_met) << "paid before: the mark of a goal met, not the bright one";
        EXPECT_NE(sprite("Goal0/Status"), sprite("Goal2/Status")) << "and still not the mark of a goal never met";
    }
}

TEST_F(ChampionshipScreens, AResourceNamesTheRowsPictureAndThenItsBanner) {
    using Menu = AppChampionshipBaseMenu;
    using enum Menu::eResourceUseType;
    // The text is split at the colon: the part before it names the picture in the list, the part
    // after it the banner.
    EXPECT_EQ(Menu::GetChampionshipTypeResourceStr("circuit:banner", ChampionshipList), "circuit");
    EXPECT_EQ(Menu::GetChampionshipTypeResourceStr("circuit:banner", ChampionshipBanner), "banner");
    EXPECT_EQ(Menu::GetChampionshipTypeResourceStr("circuit", ChampionshipList), "") << "a category needs both";
    // A chapter's text has no such parts. The whole of it names the banner, and there is no
    // picture for a list.
    EXPECT_EQ(Menu::GetChampionshipChapterResourceStr("weekend", ChampionshipList), "");
    EXPECT_EQ(Menu::GetChampionshipChapterResourceStr("weekend", ChampionshipBanner), "weekend");
    EXPECT_EQ(Menu::GetChampionshipChapterResourceStr("", ChampionshipBanner), "");
}

} // namespace
