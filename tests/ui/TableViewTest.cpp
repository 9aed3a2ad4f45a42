#include <numeric>

#include "app/AppConst.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Clip.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/text/Text.h"
#include "support/UiTest.h"
#include "ui/button/AppButton.h"
#include "ui/table/AppSimpleCache.h"
#include "ui/table/AppSlideAnimationComponent.h"
#include "ui/table/AppSlideAnimationItemComponent.h"
#include "ui/table/AppTableViewComponent.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/table/AppTableViewLayoutFlickStep.h"

namespace {

using eMovement = AppTableViewLayout::eMovement;
using eLayout = AppTableViewLayout::eLayout;
using Rows = std::vector<int>;

constexpr int GROUP = 5;
constexpr Vector2 VIEW_SIZE{800, 560};
constexpr Vector2 ROW_SIZE{700, 100};

/// Rows from this number on are of another kind, which shares no objects with the first.
constexpr int OTHER_KIND = 100000;

/// A row of a menu whose list slides: it waits its turn, then plays its state.
class SlidingRow : public AppSlideAnimationItemComponent {
public:
    static void Describe(Fields<SlidingRow>& fields) { fields.Inherit<AppSlideAnimationItemComponent>(); }

    void StartInAnimation(int order) override {
        orders[GetIndex()] = order;
        InitAnimation();
        PlayAnimation("ListItemIn", float(order) * GetOffsetTime());
    }
    void StartOutAnimation(int order) override {
        orders[GetIndex()] = order;
        PlayAnimation("ListItemOut", float(order) * GetOffsetTime());
    }

    /// By row.
    static inline std::map<int, int> orders;
};

/// A menu's list: each row is a button that says its number. It registers the buttons in view, as menus do.
class RowSource : public Shared, public AppTableViewLayoutDataInterface {
public:
    std::string GetTableItemResourceName(int index, View) override {
        return numbers.at(index) >= OTHER_KIND ? "Other" : "Row";
    }

    Ref<SceneObject> GetTableItemObject(int, View) override {
        if (refuses_objects) return nullptr;
        ++made;
        const Ref<SceneObject> row =
            Clone(Resources::Load<SceneObject>("Blueprints/Common/MemoryLimitOverWindow")->FindChild("Close"));
        RectTransform::Of(row)->SetSizeDelta(row_size);
        if (!slides) {
            row->AddComponent<AppTableViewLayoutItem>();
            return row;
        }
        // As a blueprint's item, it has all its parts when it first comes on.
        row->SetActive(false);
        const auto item = row->AddComponent<SlidingRow>();
        item->ANIMATOR_COM = row->AddComponent<Animator>();
        for (const char* state : {"ListItemIn", "ListItemOut"})
            item->ANIMATOR_COM->AddState(state, {.clip = Resources::Load<Clip>("Ui/Clips/ButtonPush")});
        item->CANVAS_GROUP = row->AddComponent<CanvasGroup>();
        item->OFFSET_TIME = 0.05f;
        return row;
    }

    int GetTableItemCount(View) override { return static_cast<int>(numbers.size()); }

    void InitTableItemObject(int index, Ref<SceneObject> obj, View) override {
        obj->GetComponentInChildren<Text>()->SetText("Row " + std::to_string(numbers.at(index)));
        AppButtonEventManager::Instance().RegistButton(GROUP, numbers.at(index), obj);
    }

    void OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) override {
        AppButtonEventManager::Instance().DeleteButton(GROUP, obj);
    }

    void OnDeleteTableItemObject(int, Ref<SceneObject> obj, View) override {
        ++dropped;
        AppButtonEventManager::Instance().DeleteButton(GROUP, obj);
    }

    Rows numbers;
    Vector2 row_size = ROW_SIZE;
    bool refuses_objects = false;
    bool slides = false;
    int made = 0;
    int dropped = 0;
};

/// The battle selection's grid: cells of one size, parked in the framework's object cache when they leave the view.
class CellSource : public Shared, public AppTableViewDataInterface {
public:
    Ref<SceneObject> GetTableItemObject(int index, View) override {
        ++made;
        const Ref<SceneObject> cell =
            Clone(Resources::Load<SceneObject>("Blueprints/Common/MemoryLimitOverWindow")->FindChild("Close"));
        const auto rect = RectTransform::Of(cell);
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({240, 240});
        InitTableItemCacheObject(index, cell, nullptr);
        return cell;
    }
    Vector2 GetTableItemSize(int, View) override { return {240, 240}; }
    Vector2 GetTableItemScale(int, View) override { return Vector2::ONE; }
    int GetTableItemCount(View) override { return count; }
    int GetTableItemCacheType(int, View) override { return ToInt(AppConst::eObjectCache::UI); }
    std::string GetTableItemCacheName(int, View) override { return "Cell"; }
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View) override {
        obj->GetComponentInChildren<Text>()->SetText(std::to_string(index));
    }
    void OnDeleteTableItemObject(int, Ref<SceneObject>, View) override { ++parked; }

    int count = 0;
    int made = 0;
    int parked = 0;
};

class TableViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AppButtonEventManager::Instance().CreateGroup(
            GROUP, Bind(owner, [this](AppButtonEvent::stEventInfo info) { taps.push_back(info.priority); }));
    }

    /// A view in the middle of the screen, as a menu's blueprint sets it up.
    Ref<AppTableViewLayout> MakeView(eMovement movement, eLayout layout = eLayout::Line) {
        const Ref<SceneObject> object = SceneObject::Create("List");
        object->AddComponent<RectTransform>()->SetSizeDelta(VIEW_SIZE);
        AddToScreen(object);
        const Ref<SceneObject> viewport = object->CreateChild("View");
        const auto viewport_rect = viewport->AddComponent<RectTransform>();
        viewport_rect->SetAnchors(Vector2::ZERO, Vector2::ONE);
        viewport_rect->SetSizeDelta(Vector2::ZERO);
        viewport->AddComponent<Image>()->color = Color{0.1f, 0.12f, 0.2f, 1};
        viewport->AddComponent<RectMask>();

        const auto view = object->AddComponent<AppTableViewLayout>();
        view->viewport = viewport_rect;
        view->MOVEMENT = movement;
        view->LAYOUT_TYPE = layout;
        view->SPACING = 10;
        view->inertia = false;
        return view;
    }

    static Rows Numbers(int count) {
        Rows numbers(static_cast<size_t>(count));
        std::iota(numbers.begin(), numbers.end(), 0);
        return numbers;
    }

    /// The numbers of the rows that have objects in the layout, in display order.
    static Rows Shown(const Ref<AppTableViewLayout>& view) {
        Rows shown;
        const Ref<SceneObject> layout =
            view->content->GetSceneObject()->FindChild(AppTableViewLayout::LAYOUT_OBJECT_NAME);
        for (int i = 0; i < layout->GetChildCount(); ++i) {
            const std::string text = layout->GetChild(i)->GetComponentInChildren<Text>()->GetText();
            shown.push_back(std::stoi(text.substr(text.find(' ') + 1)));
        }
        return shown;
    }

    static Rows Range(int first, int last) {
        Rows rows;
        for (int i = first; i <= last; ++i) rows.push_back(i);
        return rows;
    }

    /// The rows of a vertical list of `ROW_SIZE` rows that touch the view, edges included.
    static Rows InView(const Ref<AppTableViewLayout>& view) {
        const float top = Offset(view);
        const int pitch = static_cast<int>(ROW_SIZE.y) + 10;
        Rows rows;
        for (int i = 0; i < view->GetTableViewItemLength(); ++i) {
            if (float(i * pitch) <= top + VIEW_SIZE.y && float(i * pitch) + ROW_SIZE.y >= top) rows.push_back(i);
        }
        return rows;
    }

    /// Where the view's visible area begins, in the content, along its axis.
    static float Offset(const Ref<AppTableViewLayout>& view) {
        const Vector2 position = view->content->GetAnchoredPosition();
        return view->MOVEMENT == eMovement::Horizontal ? -position.x : position.y;
    }

    /// A pager over `view` that counts its filter (shown +1, lifted -1) and its ended steps, active from the next
    /// frame, as its input task first runs then. Null where it can't be set up.
    std::shared_ptr<AppTableViewLayoutFlickStep> MakePager(const Ref<AppTableViewLayout>& view) {
        auto pager = Make<AppTableViewLayoutFlickStep>();
        const bool initialized =
            pager->Initialize({.tableview = view,
                               .filter_callback = Bind(owner, [this](bool on) { pager_filters += on ? 1 : -1; }),
                               .flick_end_callback = Bind(owner, [this] { ++pager_ends; }),
                               .tableview_item_name_list = {"Close"}});
        if (!initialized) return nullptr;
        pager->SetActive(true);
        Run(1);
        return pager;
    }

    /// Frames of the game with the pager stepped in each, as its menu does.
    void RunPager(AppTableViewLayoutFlickStep& pager, int frames) {
        for (int i = 0; i < frames; ++i) {
            pager.Update();
            Run(1);
        }
    }

    std::shared_ptr<RowSource> source = Make<RowSource>();
    Rows taps;
    int pager_filters = 0;
    int pager_ends = 0;
};

TEST_F(TableViewTest, AThousandRowsHaveObjectsOnlyInViewAndInTheCache) {
    source->numbers = Numbers(1000);
    const auto view = MakeView(eMovement::Vertical);
    ASSERT_TRUE(view->Initialize(source.get()));
    Run(2);
    // Rows are 110 apart and the view is 560 high: rows 0 to 5 touch it.
    EXPECT_EQ(Shown(view), Range(0, 5));
    EXPECT_EQ(source->made, 6);
    EXPECT_FLOAT_EQ(view->content->GetSizeDelta().y, 1000 * 110 - 10);
    Screenshot("table-view");

    Drag({960, 300}, {960, 640});
    EXPECT_GT(Offset(view), 250);
    EXPECT_EQ(Shown(view), InView(view));

    for (int i = 0; i < 40; ++i) Drag({960, 300}, {960, 700});
    EXPECT_GT(Offset(view), 100 * 110);
    EXPECT_EQ(Shown(view), InView(view));
    EXPECT_LE(source->made - source->dropped, 6 + AppTableViewLayout::CACHE_SIZE_NORMAL);

    ASSERT_TRUE(view->SetTopPositionItemIndex(999, true));
    Run(2);
    EXPECT_EQ(Shown(view), Range(994, 999));
    Tap(view->GetItemComponent(999)->GetSceneObject());
    EXPECT_EQ(taps, Rows{999});
}

TEST_F(TableViewTest, ClearingPutsTheScrollBarBackAtTheStartWithNoHandle) {
    source->numbers = Numbers(100);
    const auto view = MakeView(eMovement::Vertical);
    const Ref<SceneObject> bar = view->GetSceneObject()->CreateChild("Bar");
    bar->AddComponent<RectTransform>()->SetSizeDelta({18, VIEW_SIZE.y});
    bar->AddComponent<Image>();
    view->vertical_bar = bar->AddComponent<ScrollBar>();
    const Ref<SceneObject> handle = bar->CreateChild("Handle");
    view->vertical_bar->handle = handle->AddComponent<RectTransform>();
    handle->AddComponent<Image>();
    ASSERT_TRUE(view->Initialize(source.get()));
    Run(2);
    Drag({960, 300}, {960, 700});
    ASSERT_GT(view->vertical_bar->GetValue(), 0);
    ASSERT_LT(view->vertical_bar->GetSize(), 1);
    ASSERT_TRUE(handle->IsActive());

    view->Clear(true);
    EXPECT_EQ(view->vertical_bar->GetValue(), 0);
    EXPECT_EQ(view->vertical_bar->GetSize(), 0);
    EXPECT_FALSE(handle->IsActive());
    EXPECT_FALSE(view->vertical);
}

TEST_F(TableViewTest, ADragThatBeginsOnARowsButtonScrollsAndDoesNotClick) {
    source->numbers = Numbers(30);
    const auto view = MakeView(eMovement::Vertical);
    ASSERT_TRUE(view->Initialize(source.get()));
    Run(2);

    const Vector2 on_button = Driver::GetCenter(view->GetItemComponent(2)->GetSceneObject());
    Drag(on_button, on_button + Vector2{0, 300});
    Run(20);
    EXPECT_GT(Offset(view), 100);
    EXPECT_EQ(taps, Rows{});

    Tap(view->GetItemComponent(4)->GetSceneObject());
    EXPECT_EQ(taps, Rows{4});
}

TEST_F(TableViewTest, InsertingAndDeletingRowsKeepsTheShownRowsInStep) {
    source->numbers = Numbers(10);
    const auto view = MakeView(eMovement::Vertical);
    ASSERT_TRUE(view->Initialize(source.get()));
    Run(2);

    // The menu changes its data first.
    source->numbers.insert(source->numbers.begin() + 1, 100);
    ASSERT_TRUE(view->InsertItem(1));
    Run(2);
    EXPECT_EQ(Shown(view), (Rows{0, 100, 1, 2, 3, 4}));
    EXPECT_FALSE(view->InsertItem(12));

    // Repeated or missing rows are refused as a whole.
    for (const std::vector<int>& bad : {std::vector{2, 2}, std::vector{1, 11}, std::vector{-1}, std::vector<int>{}})
        EXPECT_FALSE(view->DeleteItem(bad));
    EXPECT_EQ(view->GetTableViewItemLength(), 11);

    source->numbers = {0, 1, 3, 4, 6, 7, 8, 9};
    ASSERT_TRUE(view->DeleteItem(std::vector{6, 1, 3}));
    Run(2);
    EXPECT_EQ(Shown(view), (Rows{0, 1, 3, 4, 6, 7}));
    for (int i = 0; i < 8; ++i) {
        if (const auto item = view->GetItemComponent(i)) EXPECT_EQ(item->GetIndex(), i);
    }

    // A row that can't have an object leaves the table as it was.
    source->refuses_objects = true;
    source->numbers.insert(source->numbers.begin(), OTHER_KIND);
    EXPECT_FALSE(view->InsertItem(0));
    EXPECT_EQ(view->GetTableViewItemLength(), 8);
    source->numbers.erase(source->numbers.begin());
    source->refuses_objects = false;

    // Deleting every row succeeds, and the table can grow again from nothing.
    source->numbers.clear();
    EXPECT_TRUE(view->DeleteItem(Numbers(8)));
    Run(2);
    EXPECT_EQ(Shown(view), Rows{});
    source->numbers = {7};
    EXPECT_TRUE(view->InsertItem(0));
    Run(2);
    EXPECT_EQ(Shown(view), Rows{7});
}

TEST_F(TableViewTest, AStretchingRowPushesTheRowsBelowAndEndsOnce) {
    source->numbers = Numbers(6);
    const auto view = MakeView(eMovement::Vertical);
    view->STRETCH = true;
    ASSERT_TRUE(view->Initialize(source.get()));
    Run(2);

    const auto item = view->GetItemComponent(1);
    const auto below = RectTransform::Of(view->GetItemComponent(2)->GetSceneObject());
    const float before = below->GetLocalPosition().y;
    int ends = 0;
    ASSERT_TRUE(item->StartStretchHeight(0.2f, 200, Bind(owner, [&](auto) { ++ends; })));
    ASSERT_TRUE(view->StartStretch(item));
    EXPECT_TRUE(view->IsNowStretch());
    EXPECT_FALSE(view->vertical);
    Run(3);
    EXPECT_GT(item->GetSize().y, 100);
    EXPECT_LT(item->GetSize().y, 200);

    Run(10);
    EXPECT_EQ(ends, 1);
    view->EndStretch(item);
    Run(3);
    EXPECT_FALSE(view->IsNowStretch());
    EXPECT_FLOAT_EQ(item->GetSize().y, 200);
    EXPECT_NEAR(below->GetLocalPosition().y, before - 100, 1);
    EXPECT_FLOAT_EQ(view->content->GetSizeDelta().y, 6 * 110 - 10 + 100);
    EXPECT_TRUE(view->vertical);
}

TEST_F(TableViewTest, ACentringViewSnapsStepsAndComesBackFromAnInterruptedMove) {
    source->numbers = Numbers(12);
    source->row_size = {200, 300};
    const auto view = MakeView(eMovement::Horizontal);
    view->MOVE_CENTER = true;
    ASSERT_TRUE(view->Initialize(source.get()));

    ASSERT_TRUE(view->SetCenterPositionItemIndex(5));
    Run(2);
    EXPECT_EQ(view->GetNowNearCenterItemIndex(), 5);
    EXPECT_NEAR(Offset(view), 5 * 210 + 100 - 400, 0.5f);

    int ended = 0;
    const auto on_end = Bind(owner, [&](auto) { ++ended; });
    ASSERT_TRUE(view->MoveRightItemCenter(on_end, 0.5f, true));
    Run(60);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(view->GetNowNearCenterItemIndex(), 6);
    EXPECT_FALSE(view->MoveLeftItemCenter(on_end, 0.5f, true) && view->IsNowMove());

    // Dragged off centre and let go, it glides back to the nearest item.
    Run(60);
    Drag({960, 540}, {880, 540});
    Run(60);
    EXPECT_FALSE(view->IsNowMove());
    EXPECT_NEAR(std::fmod(Offset(view) + 400 - 100, 210), 0, 0.5f);

    // A move to an item that a jump cuts short still gives the scrolling back.
    ASSERT_TRUE(view->MoveTopPositionItemIndex(0, on_end));
    Run(2);
    EXPECT_FALSE(view->horizontal);
    ASSERT_TRUE(view->SetCenterPositionItemIndex(3));
    Run(2);
    EXPECT_TRUE(view->horizontal);
    EXPECT_EQ(view->GetNowNearCenterItemIndex(), 3);
}

TEST_F(TableViewTest, AGridFillsItsRowsAndStopsAtItsEnd) {
    source->numbers = Numbers(10);
    const auto view = MakeView(eMovement::Vertical, eLayout::Grid);
    view->CELL_SIZE = {240, 240};
    view->SPACING_GRID = {20, 20};
    view->CONSTRAINT_COUNT = 3;
    ASSERT_TRUE(view->Initialize(source.get()));
    Run(2);
    // Four rows, the last with one cell; the third begins 40 above the view's bottom edge.
    EXPECT_EQ(view->content->GetSizeDelta(), Vector2(3 * 240 + 2 * 20, 4 * 240 + 3 * 20));
    EXPECT_EQ(Shown(view), Range(0, 8));
    Screenshot("table-view-grid");

    // The third row can't reach the top: the view stops at its end.
    ASSERT_TRUE(view->SetTopPositionItemIndex(6, true));
    Run(2);
    EXPECT_FLOAT_EQ(Offset(view), 1020 - 560);
    EXPECT_EQ(Shown(view), Range(3, 9));
    EXPECT_EQ(view->GetItemComponent(10), nullptr);
    EXPECT_EQ(view->GetItemComponent(-1), nullptr);
}

TEST_F(TableViewTest, AWrappingPagerStepsOneItemPerSwipeAndLiftsItsFilter) {
    source->numbers = Numbers(5);
    source->row_size = {300, 300};
    const auto view = MakeView(eMovement::Horizontal);
    view->MOVE_CENTER = true;
    view->WRAPS = true;
    ASSERT_TRUE(view->Initialize(source.get()));
    ASSERT_TRUE(view->SetCenterPositionItemIndex(4));
    view->SetActiveInput(false); // The pager alone answers a swipe.
    Run(2);

    const auto pager = MakePager(view);
    ASSERT_TRUE(pager);
    const auto step = [&](Vector2 from, Vector2 to) {
        Drag(from, to);
        RunPager(*pager, 60);
    };

    // Past the last item the rows begin again.
    step({1000, 540}, {600, 540});
    EXPECT_EQ(pager->GetCurrentIndex(), 0);
    EXPECT_EQ(pager_ends, 1);
    EXPECT_EQ(pager_filters, 0);
    step({900, 540}, {1300, 540});
    EXPECT_EQ(pager->GetCurrentIndex(), 4);
    Screenshot("table-view-pager");

    const auto pump = [&] { RunPager(*pager, 30); };

    // A jump that cuts the move short never calls back, and the step still ends.
    driver.Drag({1000, 540}, {600, 540}, 8);
    ASSERT_TRUE(view->SetCenterPositionItemIndex(2));
    pump();
    EXPECT_EQ(pager_ends, 3);
    EXPECT_EQ(pager_filters, 0);
    EXPECT_EQ(pager->GetCurrentIndex(), 2);

    // A tap steps nowhere, and still ends its step.
    Tap(view->GetItemComponent(2)->GetSceneObject());
    pump();
    EXPECT_EQ(pager_ends, 4);
    EXPECT_EQ(pager_filters, 0);
    pager->Release();
}

TEST_F(TableViewTest, ACarouselStepThatIsAlreadyInPlaceEndsAtOnce) {
    // Two items, only a little wider together than the view: a step to the second would pass the end, and without
    // end-snapping it stays at the start.
    source->numbers = Numbers(2);
    source->row_size = {450, 300};
    const auto view = MakeView(eMovement::Horizontal);
    view->MOVE_CENTER = true;
    view->CENTER_ADSORPTION_BOTH_END = false;
    ASSERT_TRUE(view->Initialize(source.get()));
    view->SetActiveInput(false);
    Run(2);

    const auto pager = MakePager(view);
    ASSERT_TRUE(pager);
    for (int swipe = 1; swipe <= 2; ++swipe) {
        Drag({900, 540}, {500, 540});
        RunPager(*pager, 30);
        EXPECT_EQ(pager_ends, swipe);
        EXPECT_EQ(pager_filters, 0);
        EXPECT_FLOAT_EQ(Offset(view), 0);
    }
    pager->Release();
}

TEST_F(TableViewTest, AGridViewHasObjectsOnlyForTheCellsInViewAndSnapsToTheNearest) {
    const Ref<SceneObject> object = SceneObject::Create("Grid");
    object->AddComponent<RectTransform>()->SetSizeDelta({800, 560});
    AddToScreen(object);
    object->AddComponent<Image>()->color = Color{0.1f, 0.12f, 0.2f, 1};
    object->AddComponent<RectMask>();
    const auto grid = object->AddComponent<AppTableViewComponent>();
    grid->MOVEMENT = AppTableViewComponent::eMovement::Vertical;
    grid->COLUMN_COUNT = 3;
    grid->SPACING_SIZE = {20, 20};
    grid->ITEM_ST_POS_LEFT_CLIPAREA = grid->ITEM_ST_POS_TOP_CLIPAREA = true;
    grid->USE_CLICK_ON_CENTER = true;
    grid->inertia = false;

    const auto cells = Make<CellSource>();
    cells->count = 14;
    ASSERT_TRUE(grid->Initialize({cells.get()}));
    Run(2);
    const auto shown = [&] {
        int count = 0;
        for (int i = 0; i < grid->content->GetSceneObject()->GetChildCount(); ++i)
            count += grid->content->GetSceneObject()->GetChild(i)->IsActive();
        return count;
    };
    // Five rows of 260; the third begins 40 above the view's bottom edge.
    EXPECT_EQ(grid->content->GetSizeDelta(), Vector2(3 * 240 + 2 * 20, 5 * 240 + 4 * 20));
    EXPECT_EQ(shown(), 9);
    Screenshot("grid-view");

    // Dragged by a row and a bit, it comes to rest with a row in the middle. Cells that leave go to the cache, and
    // no more objects are made than were ever in view at once.
    Drag({960, 300}, {960, 640});
    Run(60);
    EXPECT_GT(grid->content->GetAnchoredPosition().y, 200);
    EXPECT_LE(cells->made, 12);
    EXPECT_GE(cells->parked, 3);
    const int made = cells->made;
    Drag({960, 300}, {960, 600});
    Run(60);
    EXPECT_GT(grid->content->GetAnchoredPosition().y, 500);
    EXPECT_EQ(cells->made, made);
    Vector2 move{1, 1};
    EXPECT_GE(grid->GetNearCenterObjectIndex(move), 0);
    EXPECT_NEAR(move.y, 0, 0.5f);

    AppTableViewComponent::eCenterPosType side{};
    EXPECT_FALSE(grid->CanMoveCenterScrollY(-1, side));
    EXPECT_EQ(side, AppTableViewComponent::eCenterPosType::MinArea);
    EXPECT_FALSE(grid->CanMoveCenterScrollY(1280 - 560 + 1, side));
    EXPECT_EQ(side, AppTableViewComponent::eCenterPosType::MaxArea);

    // A cell less, then one more; and none beyond the last.
    cells->count = 13;
    ASSERT_TRUE(grid->DeleteItem(13 - 1));
    EXPECT_FALSE(grid->DeleteItem(13));
    EXPECT_FALSE(grid->InsertItem(14));
    cells->count = 14;
    ASSERT_TRUE(grid->InsertItem(13));
    ASSERT_TRUE(grid->MoveToCenterIndex(0));
    Run(2);
    EXPECT_FLOAT_EQ(grid->content->GetAnchoredPosition().y, 0);
    EXPECT_EQ(shown(), 9);
}

TEST_F(TableViewTest, RowsOfNoSizeDoNotHangAWrappingView) {
    source->numbers = Numbers(4);
    source->row_size = Vector2::ZERO;
    const auto view = MakeView(eMovement::Vertical);
    view->WRAPS = true;
    view->SPACING = 0;
    ASSERT_TRUE(view->Initialize(source.get()));
    Run(3);
    EXPECT_LE(Shown(view).size(), 1000u);
}

TEST_F(TableViewTest, AListSlidesInItemByItemWithTheScreenLocked) {
    source->numbers = Numbers(5);
    source->slides = true;
    const auto view = MakeView(eMovement::Vertical);
    ASSERT_TRUE(view->Initialize(source.get()));
    const auto slide = view->GetSceneObject()->AddComponent<AppSlideAnimationComponent>();
    slide->TABLE_VIEW_LAYOUT = view;
    Run(2);
    view->GetItemComponent(1)->GetSceneObject()->SetActive(false);

    std::vector<int> heard;
    const auto hear = Bind(owner, [&](std::any obj) { heard.push_back(std::any_cast<int>(obj)); });
    slide->StartInAnimation(hear, 7);
    // An inactive row takes no turn.
    EXPECT_EQ(SlidingRow::orders, (std::map<int, int>{{0, 0}, {2, 1}, {3, 2}, {4, 3}}));
    EXPECT_TRUE(AppFilterControl::IsActiveFrontFilter(AppFilterControl::eFrontFilterFlgID::ChangeMenu));
    EXPECT_FALSE(view->IsEnabled());

    // The fourth in turn starts once its wait of 0.15 s is over: in the fifth frame of 1/30 s.
    const auto last = view->GetItemComponent(4).As<SlidingRow>();
    Run(4);
    EXPECT_FALSE(last->ANIMATOR_COM->IsEnabled());
    Run(1);
    EXPECT_TRUE(last->ANIMATOR_COM->IsEnabled());
    EXPECT_EQ(heard, std::vector<int>{});

    Run(30);
    EXPECT_EQ(heard, std::vector<int>{7});
    EXPECT_FALSE(AppFilterControl::IsActiveFrontFilter(AppFilterControl::eFrontFilterFlgID::ChangeMenu));
    EXPECT_TRUE(view->IsEnabled());

    // Leaving, the focused row goes first and the others by their distance from it.
    view->GetItemComponent(1)->GetSceneObject()->SetActive(true);
    slide->StartOutAnimation(hear, 8, 2);
    EXPECT_EQ(SlidingRow::orders, (std::map<int, int>{{0, 2}, {1, 1}, {2, 0}, {3, 1}, {4, 2}}));
    Run(40);
    EXPECT_EQ(heard, (std::vector<int>{7, 8}));
}

TEST(LabelledCache, KeepsItsFirstLimitHandsOutTheOldestAndDropsThroughItsCallback) {
    std::vector<std::string> dropped;
    const auto owner = Make<Shared>();
    const AppSimpleCache::OnDelete on_delete =
        Bind(owner, [&](const std::string&, Ref<SceneObject> data) { dropped.push_back(data->GetName()); });
    AppSimpleCache cache;
    cache.Initialize();

    EXPECT_TRUE(cache.Regist("one", SceneObject::Create("a"), on_delete, 1));
    EXPECT_TRUE(cache.Regist("one", SceneObject::Create("b"), on_delete, 10));
    EXPECT_EQ(dropped, std::vector<std::string>{"a"});
    for (const char* name : {"c", "d", "e"}) cache.Regist("many", SceneObject::Create(name), on_delete, 2);
    EXPECT_EQ(dropped, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(cache.Get("many")->GetName(), "d");

    EXPECT_FALSE(cache.Regist("", SceneObject::Create("x"), on_delete, 1));
    EXPECT_FALSE(cache.Regist("one", nullptr, on_delete, 1));
    EXPECT_FALSE(cache.Regist("none", SceneObject::Create("y"), on_delete, 0));

    cache.Release();
    EXPECT_EQ(dropped, (std::vector<std::string>{"a", "c", "e", "b"}));
    EXPECT_FALSE(cache.Get("one"));
}

} // namespace

REGISTER_TYPE(SlidingRow);
