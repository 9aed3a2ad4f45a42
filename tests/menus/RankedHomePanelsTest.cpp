// The rewards that the homes of the rank stadium and of a convention's stages show: the player's league reward, and
// the next point reward with the points still missing, on the parts of the rank stadium's home.

#include "battle/flow/AppBattleRewardData.h"
#include "engine/ui/text/Text.h"
#include "menus/rankstadium/AppMenuRankStadiumHome.h"
#include "menus/rankstadium/AppRankStadiumRewardPanelIcon.h"
#include "menus/rankstadium/AppRankedHomePanels.h"
#include "storage/rows/CompetitionRows.h"
#include "support/TestTables.h"
#include "support/UiTest.h"
#include "ui/text/AppTextComponent.h"

namespace {

using namespace AppRankedHomePanels;
using AppDataConst::eItemKind;
using Icon = AppRankStadiumRewardPanelIcon;
using Entry = AppRewardData::stRewardDetailInfo;

constexpr int GROUP = AppMenuRankStadiumHome::BUTTON_GROUP;
constexpr stIconButtons BUTTONS{GROUP, 300, 1};

/// One reward step: so much gold for each of its items.
Entry Step(std::shared_ptr<vqBase> master, std::vector<int> gold) {
    std::vector<AppRewardData::stRewardItemInfo> items;
    for (const int amount : gold) items.push_back({ToInt(eItemKind::Gold), 0, amount});
    return {.item_array = Array(items), .reward_master = std::move(master)};
}

Entry PointStep(int threshold, int gold) {
    const auto row = std::make_shared<AppDbTable::AppMasterPointRewardData>();
    row->thresh_point = threshold;
    return Step(row, {gold});
}

Entry LeagueStep(int target_id, std::vector<int> gold) {
    Entry entry = Step(nullptr, std::move(gold));
    entry.reward_type_info.target_id = target_id;
    return entry;
}

std::shared_ptr<std::vector<Entry>> ListOf(std::vector<Entry> entries) {
    return std::make_shared<std::vector<Entry>>(std::move(entries));
}

class RankedHomePanelsTest : public UiTest {
protected:
    RankedHomePanelsTest() { InstallMasterTables(); }

    void SetUp() override {
        UiTest::SetUp();
        AppButtonEventManager::Instance().CreateGroup(GROUP, Bind(owner, [](auto) {}));
        home = AddToScreen(Clone(Resources::Load<SceneObject>("Blueprints/RankStadium/RankStadiumHome")));
        // Only its parts are wanted here, not the home's own steps.
        home->GetComponent<AppMenuRankStadiumHome>()->SetEnabled(false);
        Run(1);
    }

    Ref<SceneObject> Part(std::string_view path) const {
        const auto part = home->FindChild(path);
        if (!part) throw std::runtime_error("the home has no " + std::string(path));
        return part;
    }
    Ref<Icon> IconAt(std::string_view path) const { return Part(path)->GetComponent<Icon>(); }

    Ref<SceneObject> home;
};

TEST_F(RankedHomePanelsTest, TheNextPointRewardIsTheLowestThresholdAboveThePointsAndNoneOnceTheHighestIsReached) {
    AppRewardData::stRewardInfo rewards;
    // From the highest threshold down, as the reward tables hold them; a step without a point row is passed over.
    rewards.point_param_info.reward_list =
        ListOf({PointStep(300, 3000), Step(nullptr, {9}), PointStep(200, 2000), PointStep(100, 1000)});

    const auto panel = Part("Rewards/Limited/Point");
    const auto missing = Part("Rewards/Limited/Point/ToGo")->GetComponent<vqGui::AppTextBindComponent>();
    const auto icon = IconAt("Rewards/Limited/Point/Icon");
    const auto missing_text = [&] {
        return Part("Rewards/Limited/Point/ToGo/Points")->GetComponent<Text>()->GetText();
    };

    struct Case {
        int points;
        std::optional<int> gold; ///< The next reward's, none for a hidden panel.
        std::string missing;
    };
    for (const Case& each : {Case{0, 1000, "100"}, Case{100, 2000, "100"}, Case{150, 2000, "50"}, Case{299, 3000, "1"},
                             Case{300, std::nullopt, ""}, Case{5000, std::nullopt, ""}}) {
        SCOPED_TRACE(each.points);
        panel->SetActive(true);
        icon->Release();
        ShowNextPointReward(panel, missing, icon, rewards, each.points, BUTTONS);
        Run(1);
        EXPECT_EQ(panel->IsActive(), each.gold.has_value());
        if (!each.gold) continue;
        EXPECT_EQ(icon->GetInfo(), (Icon::stIconInfo{ToInt(eItemKind::Gold), 0, *each.gold, GROUP, 300}));
        EXPECT_EQ(missing_text(), each.missing);
    }

    // Without point rewards there is nothing to show.
    panel->SetActive(true);
    ShowNextPointReward(panel, missing, icon, AppRewardData::stRewardInfo{}, 0, BUTTONS);
    EXPECT_FALSE(panel->IsActive());
}

TEST_F(RankedHomePanelsTest, TheLeagueRewardShowsThePlayersLeagueOnAsManyIconsAsItHasItems) {
    const auto panel = Part("Rewards/Regular/League");
    const std::vector<Ref<Icon>> icons{IconAt("Rewards/Regular/League/Icons/Icon0"),
                                       IconAt("Rewards/Regular/League/Icons/Icon1"),
                                       IconAt("Rewards/Regular/League/Icons/Icon2")};
    const auto shown = [&] {
        std::vector<int> gold;
        for (const auto& icon : icons) gold.push_back(icon->GetSceneObject()->IsActive() ? icon->GetInfo().num : 0);
        return gold;
    };

    AppRewardData::stRewardInfo rewards;
    rewards.league_param_info.reward_list =
        ListOf({LeagueStep(1, {10, 20, 30}), LeagueStep(2, {40, 50}), LeagueStep(3, {1, 2, 3, 4})});

    panel->SetActive(false);
    ShowLeagueReward(panel, icons, rewards, 2, BUTTONS);
    EXPECT_TRUE(panel->IsActive());
    EXPECT_EQ(shown(), (std::vector{40, 50, 0}));
    EXPECT_EQ(icons[1]->GetInfo().btn_pri, 301);

    ShowLeagueReward(panel, icons, rewards, 1, BUTTONS);
    EXPECT_EQ(shown(), (std::vector{10, 20, 30}));

    // A league whose reward has more items than there are icons, or that has none, leaves them as they were.
    for (const int league : {3, 9}) {
        ShowLeagueReward(panel, icons, rewards, league, BUTTONS);
        EXPECT_EQ(shown(), (std::vector{10, 20, 30}));
    }

    ShowLeagueReward(panel, icons, AppRewardData::stRewardInfo{}, 1, BUTTONS);
    EXPECT_FALSE(panel->IsActive());
}

} // namespace
