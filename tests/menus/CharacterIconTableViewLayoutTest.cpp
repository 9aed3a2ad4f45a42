/*
 * Runs the character icon cells in two settings: a scrolling grid fed by a small data source, and
 * the battle selection's own grid. The source turns its settings, pick, team and filters into one
 * Initialize call per cell, and releases a cell when the grid parks or deletes it. The fixture
 * registers a button group whose callback notes the priority of a tap, so the number tells a test
 * which cell was hit. Tests fill the source before they initialise the grid, then run two frames
 * before they look at the cells.
 */
#include "engine/ui/Image.h"
#include "engine/ui/UiComponent.h"
#include "menus/character/AppCharaDetailData.h"
#include "menus/character/AppCharacterIconComponent.h"
#include "menus/character/AppCharacterIconTableViewLayout.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "support/TestTables.h"
#include "support/UiTest.h"
#include "ui/screen/AppBatchComponent.h"
#include "ui/table/AppTableViewComponent.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

namespace {

using Cell = AppCharacterIconTableViewLayout;
using eViewMode = Cell::eViewMode;
using eFilterType = Cell::eFilterType;
using eIconType = Cell::eIconType;
using Rows = std::vector<int>;

constexpr int GROUP = 7;
constexpr int TOP_PRIORITY = 100;

/// The characters of the content, by id: Kairo, Suri, Zephi, Bolder, Maren, Pixa, Torvo, Lumi, Wick.
constexpr std::array CHARACTERS = {2, 6, 10, 28, 31, 52, 58, 61, 62};
constexpr std::array<const char*, 9> RESOURCES = {"kairo", "suri",  "zephi", "bolder", "maren",
                                                  "pixa",  "torvo", "lumi",  "wick"};

// The values follow from the level, so a label can be worked out: level 12 gives an attack of 1000
// + 12 * 50 = 1600 and a defence of 800 + 12 * 20 = 1040. The user row is dropped on return; the
// record has its own copy of the master row.
std::shared_ptr<AppCharaDetailData> Owned(int chara_id, int level) {
    const auto user = Make<AppDbTable::AppUserCharaData>();
    user->id = chara_id * 10;
    user->chara_id = chara_id;
    user->level = level;
    user->m_btl_attack = 1000 + level * 50;
    user->m_btl_defence = 800 + level * 20;
    return Make<AppCharaDetailData>(user.get());
}

/// A character that is shown without being owned.
std::shared_ptr<AppCharaDetailData> Shown(int chara_id) {
    return Make<AppCharaDetailData>(AppLocalDbUtil::QueryData<AppDbTable::AppMasterCharaData>(chara_id).get());
}

/// What the character list tells its grid, in small: each cell gets the list's mode, its setting, a frame on the
/// picked character, the tag slot of those in the team and a filter on those that can't be picked.
class IconSource : public Shared, public AppTableViewLayoutDataInterface {
public:
    std::string GetTableItemResourceName(int, View) override { return "Blueprints/CharacterList/CharacterIcon"; }
    Ref<SceneObject> GetTableItemObject(int index, View view) override {
        return Clone(Resources::Load<SceneObject>(GetTableItemResourceName(index, view)));
    }
    int GetTableItemCount(View) override { return static_cast<int>(cells.size()); }

    void InitTableItemObject(int index, Ref<SceneObject> obj, View) override {
        const Cell::stSettingInfo& info = cells.at(index);
        // A cell without a record, such as the remove cell, gets -1, which the team and the
        // unpickable list of these tests don't contain, so it ends up with no tag and no filter.
        const int id = info.chara_data ? info.chara_data->chara_id : -1;
        const auto tag = std::ranges::find(team, id);
        const bool is_unpickable = std::ranges::find(unpickable, id) != unpickable.end();
        const eFilterType filter = is_unpickable ? eFilterType::UnSelectable : eFilterType::Non;
        // The tag is the position in the team, or -1 outside it: with a team of {2, 61}, character
        // 2 gets 0, 61 gets 1 and 6 gets -1. The priority rises with the index, so cell 4 is noted
        // as 104 when tapped.
        obj->GetComponent<Cell>()->Initialize(mode, info, id == picked,
                                              tag != team.end() ? int(tag - team.begin()) : -1, filter, GROUP,
                                              TOP_PRIORITY + index);
    }
    // Parking a cell for reuse releases it just as deleting does, so that a parked cell keeps
    // neither its button nor its sprite; the parking test depends on this.
    void OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) override {
        obj->GetComponent<Cell>()->Release();
    }
    void OnDeleteTableItemObject(int, Ref<SceneObject> obj, View) override { obj->GetComponent<Cell>()->Release(); }

    std::vector<Cell::stSettingInfo> cells;
    eViewMode mode = eViewMode::Level;
    int picked = -1;
    Rows team;
    Rows unpickable;
};

class CharacterIcons : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InstallMasterTables();
        AppButtonEventManager::Instance().CreateGroup(
            GROUP, Bind(owner, [this](AppButtonEvent::stEventInfo info) { taps.push_back(info.priority); }));
    }

    void TearDown() override {
        // The records are cleared ahead of the base class's teardown. The parking test has cleared
        // them once already by then, so Clear has to bear being repeated.
        for (Cell::stSettingInfo& info : source->cells) info.Clear(true);
        UiTest::TearDown();
    }

    /// A grid of four columns in the middle of the screen, as the character list's blueprint sets it up.
    Ref<AppTableViewLayout> MakeGrid(Vector2 size = {920, 470}) {
        // With the default size four columns take 4 * 200 + 3 * 20 = 860 of the 920 width, and two
        // rows take 420 of the 470 height. With the rows starting at the top, the third shows a
        // strip of 30, which is why the tenth cell is scrolled to before it is tapped.
        const Ref<SceneObject> list = SceneObject::Create("Grid");
        list->AddComponent<RectTransform>()->SetSizeDelta(size);
        AddToScreen(list);
        const Ref<SceneObject> viewport = list->CreateChild("View");
        const auto viewport_rect = viewport->AddComponent<RectTransform>();
        viewport_rect->SetAnchors(Vector2::ZERO, Vector2::ONE);
        viewport_rect->SetSizeDelta(Vector2::ZERO);
        viewport->AddComponent<Image>()->color = Color{0.16f, 0.14f, 0.4f, 1};
        viewport->AddComponent<RectMask>();

        const auto view = list->AddComponent<AppTableViewLayout>();
        view->viewport = viewport_rect;
        view->MOVEMENT = AppTableViewLayout::eMovement::Vertical;
        view->LAYOUT_TYPE = AppTableViewLayout::eLayout::Grid;
        view->CELL_SIZE = {200, 200};
        view->SPACING_GRID = {20, 20};
        view->CONSTRAINT_COUNT = 4;
        view->inertia = false;
        return view;
    }

    Ref<Cell> CellAt(const Ref<AppTableViewLayout>& view, int index) {
        // An index that has no live cell, being scrolled out of view, gives null, which the
        // parking test checks for. Callers that dereference the result need the index in view.
        const auto item = view->GetItemComponent(index);
        return item ? item->GetSceneObject()->GetComponent<Cell>() : nullptr;
    }

    static constexpr auto ICON_CATEGORY = AppAssetBundleSpriteCache::eCategory::CharacterIcon;
    static constexpr auto ICON_SIZE = AppAssetBundleSpriteCache::eIconSize::M;

    /// Holds a reference; `KairoIcon` gives its own back.
    static Ref<Sprite> TakeIcon(const char* resource) {
        return AppAssetBundleSpriteCache::GetInstance().GetSprite(ICON_CATEGORY, resource, ICON_SIZE);
    }
    static Ref<Sprite> KairoIcon() {
        const Ref<Sprite> icon = TakeIcon("kairo");
        // GetSprite counted a reference that nobody here would return later. Giving it back at
        // once leaves the count as it was, so comparing against this sprite doesn't keep it alive.
        AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(ICON_CATEGORY, "kairo", ICON_SIZE);
        return icon;
    }

    // A missing part counts as not shown, so a negative check passes for a null part as well.
    static bool Shows(const Ref<SceneObject>& part) { return part && part->IsActive(); }
    static std::string Label(const Ref<Cell>& cell) { return cell->TEXT->GetText(); }

    std::shared_ptr<IconSource> source = Make<IconSource>();
    Rows taps;
};

TEST_F(CharacterIcons, AGridShowsEachCharacterWithItsLevelTagAndFilterAndClicksOnlyThePickable) {
    const Rows levels = {30, 29, 1, 12, 30, 7, 18, 25, 3};
    for (size_t i = 0; i < CHARACTERS.size(); ++i)
        source->cells.push_back({.chara_data = Owned(CHARACTERS[i], levels[i]), .batch_number = i == 4 ? 2 : 0});
    source->cells.push_back({.icon_type = eIconType::Remove});
    source->picked = 6;
    source->team = {2, 61};
    source->unpickable = {58};
    const auto view = MakeGrid();
    ASSERT_TRUE(view->Initialize(source.get()));
    Run(2);

    const Ref<Cell> kairo = CellAt(view, 0), suri = CellAt(view, 1), maren = CellAt(view, 4), torvo = CellAt(view, 6);
    EXPECT_EQ(kairo->IMAGE->GetSprite(), KairoIcon());
    EXPECT_TRUE(kairo->IMAGE->GetSprite()->texture);
    EXPECT_EQ(Label(kairo), "Lv 30");
    EXPECT_TRUE(Shows(kairo->MAX)) << "at its cap of 30";
    EXPECT_FALSE(Shows(suri->MAX)) << "one short of it";
    EXPECT_TRUE(Shows(kairo->CHARA_LABEL_IMAGE[0]));
    EXPECT_FALSE(Shows(kairo->SELECT_LABEL_IMAGE));
    EXPECT_TRUE(Shows(CellAt(view, 7)->CHARA_LABEL_IMAGE[1])) << "Lumi stands in the second slot";
    EXPECT_TRUE(Shows(suri->SELECT_LABEL_IMAGE));
    EXPECT_TRUE(Shows(suri->FRAME_IMAGE->GetSceneObject())) << "picked";
    EXPECT_FALSE(Shows(kairo->FRAME_IMAGE->GetSceneObject()));
    EXPECT_EQ(maren->BATCH_COM->GetValue(), 2);
    EXPECT_TRUE(Shows(maren->BATCH_COM->GetSceneObject()));
    EXPECT_FALSE(Shows(kairo->BATCH_COM->GetSceneObject())) << "a badge of 0 hides";

    EXPECT_TRUE(Shows(torvo->FILTER_IMAGE->GetSceneObject()));
    EXPECT_EQ(torvo->IMAGE->color, torvo->IMAGE_STYLE->GetColorList()[1]);
    EXPECT_EQ(kairo->IMAGE->color, kairo->IMAGE_STYLE->GetColorList()[0]);
    Screenshot("character-icons");

    // Suri and Maren report 101 and 104. Torvo is tapped between them, so a click that it let
    // through would show up as 106 in the middle.
    Tap(suri->GetSceneObject());
    Tap(torvo->GetSceneObject());
    Tap(maren->GetSceneObject());
    EXPECT_EQ(taps, (Rows{TOP_PRIORITY + 1, TOP_PRIORITY + 4})) << "the filtered one takes no click";

    // The last cell removes a character from a slot: it shows the remove mark, and nothing of a character.
    ASSERT_TRUE(view->SetTopPositionItemIndex(9, true));
    Run(2);
    const Ref<Cell> remove = CellAt(view, 9);
    EXPECT_TRUE(Shows(remove->REMOVE_ICON_PARENT));
    EXPECT_FALSE(Shows(remove->CHARA_ICON_PARENT));
    Tap(remove->GetSceneObject());
    EXPECT_EQ(taps.back(), TOP_PRIORITY + 9) << "it is a button all the same";
}

TEST_F(CharacterIcons, ParkedCellsHoldNoButtonAndGiveTheirSpritesBack) {
    // Index i shows character i % 9, so Kairo comes back at 0, 9, 18, 27 and 36. The view below is
    // one row high, so jumping to the last row, cells 36 to 39, leaves the first row out of sight.
    for (int i = 0; i < 40; ++i) source->cells.push_back({.chara_data = Owned(CHARACTERS[i % 9], 1 + i)});
    const auto view = MakeGrid({920, 200});
    ASSERT_TRUE(view->Initialize(source.get()));
    Run(2);
    AppButtonEventManager& buttons = AppButtonEventManager::Instance();
    ASSERT_TRUE(buttons.IsRegistButtonPriority(GROUP, TOP_PRIORITY));
    // This Ref doesn't count in the sprite cache: it reads as empty once the sprite is destroyed,
    // which the last check of this test uses.
    const Ref<Sprite> kairo = CellAt(view, 0)->IMAGE->GetSprite();

    ASSERT_TRUE(view->SetTopPositionItemIndex(38, true));
    Run(2);
    EXPECT_EQ(CellAt(view, 0), nullptr);
    EXPECT_FALSE(buttons.IsRegistButtonPriority(GROUP, TOP_PRIORITY)) << "parked";
    EXPECT_TRUE(buttons.IsRegistButtonPriority(GROUP, TOP_PRIORITY + 38));

    // The screen changes a shown record twice, then disposes every record before the view lets its cells go.
    const Ref<Cell> shown = CellAt(view, 36);
    ASSERT_EQ(shown->GetSettingInfo().chara_data->chara_id, 2);
    // Both rounds show Kairo again, so the references taken and given back for the sprite have to
    // balance each time; the check after DeleteStock tells if they didn't.
    for (int level : {2, 3}) EXPECT_TRUE(shown->Reinitialize({.chara_data = Owned(2, level)}, false));
    EXPECT_EQ(Label(shown), "Lv 3");
    for (Cell::stSettingInfo& info : source->cells) info.Clear(true);
    view->Clear(true);
    Run(2);
    EXPECT_FALSE(buttons.IsRegistButtonPriority(GROUP, TOP_PRIORITY + 38));

    AppAssetBundleSpriteCache::GetInstance().DeleteStock();
    EXPECT_FALSE(kairo) << "no cell kept a reference";
}

TEST_F(CharacterIcons, EachViewModeLabelsTheCellAndARecordMadeFromItsMasterRowShowsAllButTheSprite) {
    source->cells.push_back({.chara_data = Owned(10, 12)});
    const auto view = MakeGrid();
    ASSERT_TRUE(view->Initialize(source.get()));
    Run(2);
    const Ref<Cell> cell = CellAt(view, 0);
    // A copy and not a reference: the cell is released further down and later initialised again
    // from this.
    const Cell::stSettingInfo info = cell->GetSettingInfo();

    // The record is at level 12, hence 1,600 for attack and 1,040 for defence. The order matters
    // at the end: Attack comes just before the value without a label, so the text that stays is
    // known.
    const std::vector<std::pair<eViewMode, std::string>> labels = {
        {eViewMode::Normal, ""},
        {eViewMode::Obtain, "Lv 12"},
        {eViewMode::Defence, "1,040"},
        {eViewMode::Use, ""},
        {eViewMode::Level, "Lv 12"},
        {eViewMode::Attack, "1,600"},
        {static_cast<eViewMode>(6), "1,600"}, // sets no label: the last one stays
    };
    for (const auto& [mode, label] : labels) {
        EXPECT_TRUE(cell->Initialize(mode, info, false, -1, eFilterType::Non, GROUP, TOP_PRIORITY));
        EXPECT_EQ(Label(cell), label) << static_cast<int>(mode);
    }

    // Zephi as a reward shows her: no sprite without the record's copy of the master row, the rest as for one owned.
    const auto shown = Shown(10);
    shown->level = shown->avail_level_max;
    // Without a sprite at this point the null check below would prove nothing.
    ASSERT_TRUE(cell->IMAGE->GetSprite());
    cell->Release();
    // Group -1 with a usable priority here, then a usable group with priority -1 further down:
    // either one alone is enough to leave the button unregistered.
    EXPECT_TRUE(cell->Initialize(eViewMode::Level, {.chara_data = shown}, false, 1, eFilterType::Selectable, -1, 5));
    EXPECT_EQ(cell->IMAGE->GetSprite(), nullptr) << "not the one of the character shown before";
    EXPECT_EQ(Label(cell), "Lv 30");
    EXPECT_TRUE(Shows(cell->MAX));
    EXPECT_TRUE(Shows(cell->FILTER_IMAGE->GetSceneObject()));
    EXPECT_FALSE(Shows(cell->SELECT_LABEL_IMAGE));
    EXPECT_EQ(std::ranges::count_if(cell->CHARA_LABEL_IMAGE, Shows), 1);
    EXPECT_TRUE(Shows(cell->CHARA_LABEL_IMAGE[1]));
    EXPECT_FALSE(AppButtonEventManager::Instance().IsRegistButton(GROUP, cell->BUTTON)) << "no group, no button";
    EXPECT_TRUE(cell->Initialize(eViewMode::Level, {.chara_data = shown}, false, 1, eFilterType::Non, GROUP, -1));
    EXPECT_FALSE(AppButtonEventManager::Instance().IsRegistButton(GROUP, cell->BUTTON)) << "no priority, no button";

    // A filter that was on stays on through a reinitialisation that doesn't ask for it.
    EXPECT_TRUE(cell->Initialize(eViewMode::Level, info, false, -1, eFilterType::UnSelectable, GROUP, TOP_PRIORITY));
    // Reinitialize takes no filter argument, so the UnSelectable from the call above has to
    // persist; the tap that follows must add nothing to taps.
    EXPECT_TRUE(cell->Reinitialize(info, false));
    Tap(cell->GetSceneObject());
    EXPECT_EQ(taps, Rows{});
    EXPECT_TRUE(Shows(cell->FILTER_IMAGE->GetSceneObject()));

    // Without a record it shows its kind, badge and sort text, and answers false.
    EXPECT_FALSE(cell->Reinitialize({.batch_number = 3, .hide_sort_text = true}, false));
    EXPECT_EQ(cell->BATCH_COM->GetValue(), 3);
    EXPECT_FALSE(Shows(cell->SORT_TEXT_OBJ_ROOT));
}

TEST_F(CharacterIcons, TheBattleSelectionNumbersItsPicksUpToTenDimsTheUnlockableAndLocksTheLocked) {
    using eReleaseStatus = AppCharacterIconComponent::eReleaseStatus;
    AppButtonEventManager::Instance().CreateGroup(
        AppCharacterIconComponent::BUTTON_PRI,
        Bind(owner, [this](AppButtonEvent::stEventInfo info) { taps.push_back(info.priority); }));
    // Hides the fixture's source of the same name, which stays empty here, so TearDown has no
    // records to clear.
    const auto source = Make<AppCharacterIconInterface>();
    for (int i = 0; i < 9; ++i) {
        const eReleaseStatus state = i == 1   ? eReleaseStatus::Unlock
                                     : i == 2 ? eReleaseStatus::Locked
                                              : eReleaseStatus::Clear;
        source->m_list.push_back({i, RESOURCES[i], CHARACTERS[i], TakeIcon(RESOURCES[i]), state});
    }
    source->m_max_num = 9;

    const Ref<SceneObject> object = SceneObject::Create("Grid");
    object->AddComponent<RectTransform>()->SetSizeDelta({1040, 520});
    AddToScreen(object);
    object->AddComponent<RectMask>();
    const auto grid = object->AddComponent<AppTableViewComponent>();
    grid->MOVEMENT = AppTableViewComponent::eMovement::Vertical;
    grid->COLUMN_COUNT = 4;
    grid->SPACING_SIZE = {20, 20};
    grid->ITEM_ST_POS_LEFT_CLIPAREA = grid->ITEM_ST_POS_TOP_CLIPAREA = true;
    grid->inertia = false;
    ASSERT_TRUE(grid->Initialize({source.get()}));
    Run(2);

    // Keyed by the index that an icon reports, so the checks don't depend on the order of the
    // children. Children without the component are passed over.
    std::map<int, Ref<AppCharacterIconComponent>> icons;
    for (const Ref<SceneObject>& item : grid->content->GetSceneObject()->GetChildren()) {
        if (const auto icon = item->GetComponent<AppCharacterIconComponent>())
            icons[icon->GetSettingInfo().index] = icon;
    }
    ASSERT_EQ(icons.size(), 9u);
    const auto part = [&](int index, const char* path) { return icons.at(index)->GetSceneObject()->FindChild(path); };
    const auto order = [&](int index) { return part(index, "Order/Number")->GetComponent<vqGui::AppTextComponent>(); };

    EXPECT_EQ(part(0, "Icon")->GetComponent<Image>()->GetSprite(), KairoIcon());
    // Read as index, then filter and lock: the Unlock one is dimmed but has no lock, the Locked
    // one has a lock but no dimming, and the Clear one has neither.
    for (const auto& [index, shown] : std::vector<std::pair<int, Rows>>{{0, {0, 0}}, {1, {1, 0}}, {2, {0, 1}}}) {
        EXPECT_EQ(Shows(part(index, "Filter")), bool(shown[0])) << index;
        EXPECT_EQ(Shows(part(index, "Lock")), bool(shown[1])) << index;
        EXPECT_FALSE(Shows(order(index)->GetSceneObject())) << "no badge until picked";
    }

    // ShowBatch counts from zero: 0 shows ①, 9 shows ⑩, and 10 leaves the text from the call
    // before.
    icons.at(0)->ShowBatch(0);
    icons.at(3)->ShowBatch(9);
    EXPECT_EQ(order(0)->GetText(), "①");
    EXPECT_EQ(order(3)->GetText(), "⑩");
    icons.at(3)->ShowBatch(10);
    EXPECT_EQ(order(3)->GetText(), "⑩") << "past ten the badge keeps its text";
    Screenshot("battle-select-icons");

    // The priority is the index itself, with no offset as in the other grid, so icon 5 reports 5.
    Tap(part(5, "Icon"));
    EXPECT_EQ(taps, Rows{5});
}

} // namespace
