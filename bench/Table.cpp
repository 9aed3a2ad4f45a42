// The list figure: the stage select's cards, a thousand of them in the toolkit's table view, flung up and down with a
// finger and left to coast, every frame drawn.
#include "Bench.h"
#include "Figures.h"
#include "app/hierarchy/AppHierarchy.h"
#include "drive/Driver.h"
#include "engine/assets/Resources.h"
#include "engine/render/Painter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponent.h"
#include "menus/training/AppMenuTrainingStageSelect.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/GeneralRows.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/table/AppTableViewLayout.h"

namespace {

using eStageIconType = AppMenuTrainingStageSelect::eStageIconType;

constexpr int ROWS = 1000;
// The one number that ties the cards to their button group: it goes to CreateGroup, to each card's
// Initialize, and to DeleteButton and DeleteGroup.
constexpr int BUTTON_GROUP = 900;
constexpr char CARD[] = "Blueprints/Training/StageSelectIcon";
constexpr Vector2 VIEW_SIZE{1500, 900};
constexpr Vector2 CARD_SIZE{440, 300};

// A fling is timed as 1 press, 3 moves, 1 lift and 45 coasting frames, so 50 samples; 12 flings
// give 600.
constexpr int FLINGS = 12;
constexpr int FLING_FRAMES = 3;
constexpr float FLING_LENGTH = 600;
constexpr int COAST_FRAMES = 45;

/// The stages of the master table, over and over.
class CardSource : public Shared, public AppTableViewLayoutDataInterface {
public:
    CardSource() : m_stages(AppLocalDbUtil::QueryAll<AppDbTable::AppMasterStageData>()) {}

    // Must be ruled out before the view asks for cards, because InitTableItemObject takes the row
    // modulo the number of stages.
    bool IsEmpty() const { return !m_stages || m_stages.Length() == 0; }

    std::string GetTableItemResourceName(int, View) override { return CARD; }
    Ref<SceneObject> GetTableItemObject(int, View) override { return Clone(Resources::Load<SceneObject>(CARD)); }
    int GetTableItemCount(View) override { return ROWS; }

    // Rows wrap round the stages: with 7 of them, row 9 shows stage 2. Only row 0 passes true as
    // the last argument.
    void InitTableItemObject(int index, Ref<SceneObject> card, View) override {
        const auto stage = m_stages[index % m_stages.Length()];
        card->GetComponent<AppStageSelectTableViewLayoutItem>()->Initialize(BUTTON_GROUP, index, stage,
                                                                            eStageIconType::Stage, index == 0);
    }

    // A card put by in the cache and one dropped for good go through the same release, so both
    // give up their button and image.
    void OnDeleteTableItemObjectToCache(int, Ref<SceneObject> card, View) override { Release(card); }
    void OnDeleteTableItemObject(int, Ref<SceneObject> card, View) override { Release(card); }

private:
    static void Release(Ref<SceneObject> card) {
        AppButtonEventManager::Instance().DeleteButton(BUTTON_GROUP, card);
        card->GetComponent<AppStageSelectTableViewLayoutItem>()->ReleaseImage();
    }

    Array<std::shared_ptr<AppDbTable::AppMasterStageData>> m_stages;
};

/// A grid of three columns in the middle of the screen, as the menus' blueprints set up their views.
Ref<AppTableViewLayout> MakeView() {
    // Three cards and two gaps take 3 * 440 + 2 * 40 = 1400 of the view's width of 1500. A line of
    // cards is 340 high with its gap, so the height of 900 shows under three lines at once.
    const Ref<SceneObject> object = SceneObject::Create("BenchList");
    const auto rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta(VIEW_SIZE);
    rect->SetPivot({0.5f, 0.5f});
    object->AddComponent<Image>()->color = Color{0.08f, 0.1f, 0.16f, 1};
    const Ref<SceneObject> viewport = object->CreateChild("View");
    const auto viewport_rect = viewport->AddComponent<RectTransform>();
    // Anchored corner to corner with no size of its own, the viewport fills its parent.
    viewport_rect->SetAnchors(Vector2::ZERO, Vector2::ONE);
    viewport_rect->SetSizeDelta(Vector2::ZERO);
    viewport->AddComponent<RectMask>();
    AppHierarchy::RegistMenu(object, AppUIHelper::eRectTransformType::Center, true);

    const auto view = object->AddComponent<AppTableViewLayout>();
    view->viewport = viewport_rect;
    view->MOVEMENT = AppTableViewLayout::eMovement::Vertical;
    view->LAYOUT_TYPE = AppTableViewLayout::eLayout::Grid;
    view->CELL_SIZE = CARD_SIZE;
    view->SPACING_GRID = {40, 40};
    view->CONSTRAINT_COUNT = 3;
    return view;
}

} // namespace

// The button group is made before the view, as the cards are initialised with its number. With no
// stages, or if the view refuses its source, the figure is printed as n/a.
void BenchTable(Driver& driver) {
    const auto owner = Make<Shared>();
    AppButtonEventManager::Instance().CreateGroup(BUTTON_GROUP, Bind(owner, [](AppButtonEvent::stEventInfo) {}));
    const auto source = Make<CardSource>();
    if (source->IsEmpty()) return NotMeasured("table_frame_p99_ms", "the master table has no stages");
    const Ref<AppTableViewLayout> view = MakeView();
    // The view gets a bare pointer, so the local source has to outlive its use of the rows.
    if (!view->Initialize(source.get())) return NotMeasured("table_frame_p99_ms", "the table view refused its rows");

    driver.draws_every_frame = true;
    // These frames run before sampling starts, so the list's first appearance stays out of the
    // figure.
    driver.Frames(10);
    ReportMemory("the list's first frames");
    const Vector2 centre = Driver::GetCenter(view->GetSceneObject());
    Samples frames;
    long draw_calls = 0;
    // The draw calls are read after the timer has stopped, once for each sample.
    const auto frame = [&](auto&& input) {
        frames.Time(input);
        draw_calls += Painter::GetDrawCallCount();
    };
    for (int fling = 0; fling < FLINGS; ++fling) {
        // Down the list twice as often as back up, so that the flings reach rows far from the first.
        const float direction = fling % 3 == 2 ? -1.0f : 1.0f;
        // The stroke is centred on the view: with direction 1 it starts 300 below the centre's y
        // value, and its three moves reach -100, +100 and +300 from it.
        const Vector2 from = centre - Vector2{0, direction * FLING_LENGTH / 2};
        frame([&] { driver.Down(from); });
        for (int step = 1; step <= FLING_FRAMES; ++step) {
            frame([&] { driver.Move(from + Vector2{0, direction * FLING_LENGTH * float(step) / FLING_FRAMES}); });
        }
        // The lift follows the last move with no idle frame between, so the finger does not rest
        // before letting go.
        frame([&] { driver.Up(); });
        for (int coast = 0; coast < COAST_FRAMES; ++coast) frame([&] { driver.Frames(1); });
    }
    std::fprintf(stderr, "the list was flung %d times, to %.0f from its top, in %.1f draw calls a frame\n", FLINGS,
                 view->content->GetAnchoredPosition().y,
                 double(draw_calls) / double(FLINGS * (FLING_FRAMES + 2 + COAST_FRAMES)));
    std::fprintf(stderr, "the list's drawn frames took %.2f ms of processor time each\n", frames.MeanCpu());
    // Of 600 sorted samples this takes index 593, the whole part of 0.99 * 599, which leaves six
    // at or above it.
    Print("table_frame_p99_ms", frames.Percentile(0.99));

    // The view goes first, while its source and the button group that Release names still exist.
    view->Clear();
    Destroy(view->GetSceneObject());
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    // Destroyed objects give back their memory at a frame's end, so frames are run before the
    // caller reports the memory.
    driver.Frames(2);
}
