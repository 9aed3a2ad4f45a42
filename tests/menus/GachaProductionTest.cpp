// The production of a draw: its setting's judges and places, the background's turning parts, and draws played
// through with every judge failing or succeeding.

#include "anim/seq2d/AppRootObjectCache.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "menus/gacha/production/AppGachaDetailMenu2DAnimSeq.h"
#include "menus/gacha/production/AppGachaObject2DAnimSeq.h"
#include "menus/gacha/production/AppGachaProductionSectionController.h"
#include "menus/gacha/production/AppGachaProductionSectionMain.h"
#include "menus/gacha/production/AppGachaProductionSettingComponent.h"
#include "menus/supportcard/AppMenuSupportCardSimpleIcon.h"
#include "sound/AudioManager.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"

namespace {

using Setting = AppGachaProductionSettingComponent;
using Controller = AppGachaProductionSectionController;
using Main = AppGachaProductionSectionMain;
using State = Main::eState;
using eRarity = AppDataConst::eRarity;

// The ids must exist in the master data that Play queries, with the rarity their names give. The
// draws below rest on it: an N card among others opens together with them, while an SR card gets a
// state and a view of its own.
constexpr int CARD_N = 20001;
constexpr int CARD_N2 = 60001;
constexpr int CARD_N3 = 100001;
constexpr int CARD_SR = 60002;
constexpr Color RED{1, 0, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};

// The chances are crossed on purpose, A at 100 and B at 0 for a single draw and the reverse for a
// multi draw. A judge that read the wrong set would turn both full counts of 1000 to about zero.
TEST(GachaProductionSetting, AJudgeAtAHundredAlwaysPassesAndOneAtNoneAlmostNever) {
    const Ref<SceneObject> object = SceneObject::Create("Setting");
    const auto setting = object->AddComponent<Setting>();
    setting->SingleProbability = {.A = 100, .B = 0};
    setting->MultiProbability = {.A = 0, .B = 100};
    int single_a = 0, single_b = 0, multi_a = 0, multi_b = 0;
    for (int i = 0; i < 1000; ++i) {
        single_a += setting->Judge(true, Setting::eProbabilityType::A);
        single_b += setting->Judge(true, Setting::eProbabilityType::B);
        multi_a += setting->Judge(false, Setting::eProbabilityType::A);
        multi_b += setting->Judge(false, Setting::eProbabilityType::B);
    }
    EXPECT_EQ(single_a, 1000);
    EXPECT_EQ(multi_b, 1000);
    EXPECT_LE(single_b + multi_a, 1) << "only an exact 0 passes a judge of 0 %";
    EXPECT_FALSE(setting->Judge(true, static_cast<Setting::eProbabilityType>(5))) << "a judge it has no chance for";
    Destroy(object);
}

// Index 3 ends the top row of four, 6 ends the middle row of three, and 9 is the third of the
// bottom row, whose fourth place stays empty with ten cards.
TEST(GachaProductionSetting, OneCardStandsInFrontAndTenFillTheRowsOfFourThreeAndFour) {
    const Ref<SceneObject> object = SceneObject::Create("Setting");
    const auto setting = object->AddComponent<Setting>();
    std::vector<Vector3> places;
    setting->GetObjectPositions(1, places);
    EXPECT_EQ(places, (std::vector<Vector3>{{0, 0, 1.4f}}));
    setting->GetObjectPositions(10, places);
    ASSERT_EQ(places.size(), 10u);
    EXPECT_EQ(places[3], (Vector3{1.2f, 0.6f, 2.8f}));
    EXPECT_EQ(places[6], (Vector3{0.8f, 0, 2.8f}));
    EXPECT_EQ(places[9], (Vector3{0.4f, -0.6f, 2.8f})) << "the bottom row's first three";
    // The rows hold 4 + 3 + 4 = 11 places, so 12 is the first count too many. The vector still has
    // the ten places of the call before, so this also shows that they are cleared and not left for
    // the caller to use.
    setting->GetObjectPositions(12, places);
    EXPECT_TRUE(places.empty()) << "a draw it has no places for";
    EXPECT_FLOAT_EQ(setting->GetCanvasPositionZ(), 2.1f);
    Destroy(object);
}

// SetValues comes before Execution because it works out FrameRot from Speed, here 36 from 300.
// Half a second then turns the part by 36 * 0.5 = 18 degrees, in the negative direction.
TEST(GachaProductionBackground, APartTurnsBySpeedAndTheQuadsTakeAColourOnlyWhenItChanges) {
    const Ref<SceneObject> root = SceneObject::Create("Background");
    const Ref<SceneObject> quad = root->CreateChild("Quad");
    const auto material = Material::Create(nullptr);
    // The material is shared, so the test sees the colour that the background gives the quad and
    // can overwrite it.
    quad->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    const auto background = root->AddComponent<AppGachaBGObjectComponent>();
    background->Quads = {{.Object = quad, .Speed = 300}};
    background->SetValues();
    EXPECT_FLOAT_EQ(background->Quads[0].FrameRot, 36);

    background->QuadColor = RED;
    background->Execution(0.5f);
    // Euler angles are read back between 0 and 360, so a turn of -18 comes out as 342.
    EXPECT_NEAR(quad->GetTransform()->GetLocalEulerAngles().y, 360 - 18, 0.01f);
    EXPECT_EQ(material->GetColor(Material::MAIN_COLOR), RED);
    // Changed behind the background's back: if it wrote its colour each frame, the next Execution
    // would turn the material red again. The zero time keeps the part from turning further.
    material->SetColor(Material::MAIN_COLOR, BLUE);
    background->Execution(0);
    EXPECT_EQ(material->GetColor(Material::MAIN_COLOR), BLUE) << "the colour has not changed since";
    Destroy(root);
    Destroy(material);
}

/// A draw played over home, as the draw menu plays it, with every judge at the same chance.
class GachaProduction : public GameTest {
protected:
    GachaProduction() {
        StartGame();
        FirstStartToHome();
    }

    // Also covers a test that an ASSERT leaves early. The looping tests release their draws
    // themselves and keep the pointer, so here the controller may get a second Release and has to
    // bear it.
    ~GachaProduction() override {
        if (controller) controller->Release();
    }

    // Returns once the production is loaded, not when it is over; the draw goes on as the driver
    // runs frames. The chance is in percent and each card gets the same is_new. A test that plays
    // twice must set loaded and ended back to 0 first.
    void Play(std::vector<int> card_ids, float chance, bool is_new = true) {
        std::vector<std::shared_ptr<AppDbTable::AppMasterSupportCardData>> cards;
        for (const int id : card_ids)
            cards.push_back(AppLocalDbUtil::QueryData<AppDbTable::AppMasterSupportCardData>(id));
        controller = App2DAnimSeq::AppRootObjectCache::GetController<Controller>();
        controller->Initialize();
        // The chances are set inside the callback because the setting is reached through the
        // production data, which is there by then, and the draw must not judge with its usual
        // chances first. Single and multi get the same values, so the number of cards doesn't
        // change the odds.
        const auto on_loaded = [this, chance] {
            ++loaded;
            const auto& setting = Data().Setting;
            setting->SingleProbability = {chance, chance, chance, chance, chance};
            setting->MultiProbability = setting->SingleProbability;
        };
        controller->Start(Bind(owner, on_loaded), Bind(owner, [this] { ++ended; }), cards,
                          std::vector<bool>(cards.size(), is_new), false);
        driver.WaitUntil([this] { return loaded > 0; }, "the production's loading");
    }

    // The cast is not checked, so call this only while the controller holds its production data.
    // The reference lives as long as the controller keeps that data: fetch it anew for each use
    // and don't hold it across Release.
    Controller::ProductionData& Data() const {
        return *std::dynamic_pointer_cast<Controller::ProductionData>(controller->GetProductionData());
    }
    Main& GetMain() const { return *controller->GetMainSection(); }
    AppGachaObject2DAnimSeq& Card(int index) const { return *Data().AnimationObjects[size_t(index)]; }

    /// Frames until `done`, with the states that the draw passed through and what each frame saw.
    void PlayUntil(const std::function<bool()>& done, const std::function<void()>& each_frame = {}) {
        driver.WaitUntil(
            [&] {
                // A state is noted only when it differs from the last one, so staying in it for
                // many frames counts once and coming back to it counts again. It is noted before
                // done is asked, so the state that ends the wait is in the list too.
                if (states.empty() || states.back() != GetMain().GetState()) states.push_back(GetMain().GetState());
                if (each_frame) each_frame();
                return done();
            },
            "the draw", 5000);
    }
    void PlayToTheEnd(const std::function<void()>& each_frame = {}) {
        PlayUntil([this] { return ended > 0; }, each_frame);
    }

    int Count(State state) const { return int(std::ranges::count(states, state)); }
    bool DetailShows() const { return Data().MenuObject->GetMenuCom()->IsActive(); }
    // Active in the hierarchy means that the mark's parents are shown as well, so a mark left on
    // inside a hidden view doesn't count.
    bool NewMarkShows() const {
        const Ref<SceneObject> mark = Data().MenuObject->GetMenuCom()->NewImageObject;
        return mark && mark->IsActiveInHierarchy();
    }

    // Members are built before the constructor's body runs, so the server is already there when
    // StartGame is called. They go in reverse order, the controller before the owner of its
    // callbacks and the server last.
    LocalServer server;
    std::shared_ptr<Shared> owner = Make<Shared>();
    std::shared_ptr<Controller> controller;
    std::vector<State> states;
    int loaded = 0;
    int ended = 0;
};

// At 0 every judge fails: the card opens looking N and climbs to SR in two steps, each with a
// Close. At 100 it opens as SR at once and Close never comes.
TEST_F(GachaProduction, AnSRCardThatStillLooksNStepsUpTwiceAndOneThatShowsItsLookEarlyDoesNot) {
    for (const float chance : {0.0f, 100.0f}) {
        SCOPED_TRACE(chance);
        // Without these resets the second round would take the first one's loading and end for its
        // own, and Count would add up both rounds.
        states.clear();
        loaded = ended = 0;
        Play({CARD_SR}, chance);
        // Only the first opening is kept, since a card that opens again after a step-up has a
        // higher look by then.
        std::optional<eRarity> look_at_opening;
        PlayToTheEnd([&] {
            if (!look_at_opening && GetMain().GetState() == State::Open_st)
                look_at_opening = Card(0).GetCurrentRarity();
        });
        const bool early = chance > 0;
        EXPECT_EQ(look_at_opening, early ? eRarity::SR : eRarity::N);
        EXPECT_EQ(Count(State::Close), early ? 0 : 2) << "each step-up closes and opens the card again";
        EXPECT_EQ(Card(0).GetCurrentRarity(), eRarity::SR);
        EXPECT_EQ(Data().Expectation, early ? Controller::eExpectation::Large : Controller::eExpectation::Short);
        EXPECT_TRUE(DetailShows()) << "a single card's view stays until the draw is released";
        EXPECT_TRUE(controller->IsSingleGacha());
        // The list still has one entry for the card, a null one, so code that walks it must check
        // each icon.
        EXPECT_EQ(Data().ThumbnailIcons, std::vector<Ref<AppMenuSupportCardSimpleIcon>>{nullptr})
            << "a single card makes no thumbnail";
        controller->Release();
    }
}

TEST_F(GachaProduction, ADrawOfOnlyNCardsTurnsThemAllIntoThumbnailsWithoutAView) {
    Play({CARD_N, CARD_N2, CARD_N3}, 100);
    bool detail_shown = false;
    bool announced = false;
    // Looked at in every frame, because a view that came and went, or a voice that had finished,
    // would leave no trace at the end.
    PlayToTheEnd([&] {
        detail_shown = detail_shown || DetailShows();
        if (GetMain().GetState() == State::Exit)
            announced = announced || Vexa::AudioManager::IsPlayingLabel("bc_gacha_get_1_00");
    });
    EXPECT_FALSE(detail_shown);
    EXPECT_EQ(Count(State::Mode_up), 0) << "no card was opened on its own";
    EXPECT_TRUE(announced);
    for (const auto& icon : Data().ThumbnailIcons) {
        ASSERT_TRUE(icon);
        EXPECT_TRUE(icon->IsActive());
    }
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Card(i).GetOpened());
}

TEST_F(GachaProduction, TapsAreRefusedWhileTheScreenFadesInAtTheEndAndWhileAnSRCardOpensAmongOthers) {
    Play({CARD_N, CARD_SR}, 0);
    // One frame brings the draw into its fade-in. The back key reports whether it was taken, but
    // OnTapEnd returns nothing, so IsSkip has to show that the tap did nothing.
    driver.Frames(1);
    ASSERT_EQ(GetMain().GetState(), State::FadeInWait);
    EXPECT_FALSE(GetMain().OnBackeyTaped());
    GetMain().OnTapEnd();
    EXPECT_FALSE(GetMain().IsSkip());

    PlayUntil([this] { return GetMain().GetState() == State::Mode_up; });
    EXPECT_EQ(GetMain().GetOpenIndex(), 1) << "the N card opened with the others";
    EXPECT_TRUE(GetMain().CheckFlag(Main::eFlag::SkipLock));
    EXPECT_FALSE(GetMain().OnBackeyTaped());

    // Once its view comes, a tap hurries it on, to the list of the draw.
    PlayUntil([this] { return GetMain().GetState() == State::ShowDetailWait; });
    EXPECT_FALSE(GetMain().CheckFlag(Main::eFlag::SkipLock));
    EXPECT_TRUE(GetMain().OnBackeyTaped());
    // The end of the draw stops this wait too, so a draw that never showed Exit fails at the
    // assert below instead of running into the wait's limit.
    PlayUntil([this] { return GetMain().GetState() == State::Exit || ended > 0; });
    ASSERT_EQ(GetMain().GetState(), State::Exit);
    EXPECT_FALSE(GetMain().OnBackeyTaped());
    PlayToTheEnd();
    EXPECT_FALSE(DetailShows()) << "the list of the draw shows at the end";
}

TEST_F(GachaProduction, ANewCardKeepsItsMarkWhereverATapHurriesItsViewAndAnOldCardShowsNone) {
    // From the moment the card turns face up to its name coming in, with the stars' clip before, at and after its end.
    const std::vector<State> taps = {State::Open_ed,        State::FadeOutToDetail,  State::FadeInToDetail,
                                     State::ShowDetailWait, State::ShowDetailStarIn, State::ShowDetailMemoryNameIn,
                                     State::ShowDetailLoop};
    for (const State tap : taps) {
        SCOPED_TRACE(static_cast<int>(tap));
        loaded = ended = 0;
        Play({CARD_N}, 0);
        PlayUntil([&] { return GetMain().GetState() == tap || ended > 0; });
        GetMain().OnTapEnd();
        PlayToTheEnd();
        EXPECT_TRUE(DetailShows());
        EXPECT_TRUE(NewMarkShows());
        controller->Release();
    }

    // The counterpart to the rounds above: hurrying the view must not switch on the mark of a card
    // that isn't new.
    loaded = ended = 0;
    Play({CARD_N}, 0, false);
    PlayUntil([this] { return GetMain().GetState() == State::ShowDetailStarIn; });
    GetMain().OnTapEnd();
    PlayToTheEnd();
    EXPECT_FALSE(NewMarkShows()) << "a card the player had before";
}

} // namespace
