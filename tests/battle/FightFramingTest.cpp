#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/hierarchy/AppHierarchy.h"
#include "battle/flow/hud/AppBattleMenu.h"
#include "battle/flow/hud/AppBattleMenuControl.h"
#include "battle/flow/hud/AppCharacterAttachUIObject.h"
#include "battle/flow/hud/AppInvisibleObject.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/tag/AppCharChangeObjectManager.h"
#include "battle/tag/CharChangeObject.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/util/vqRandom.h"
#include "storage/AppLocalSetting.h"
#include "support/FightTest.h"
#include "support/OnScreen.h"
#include "support/Roster.h"

namespace {

/// The player's Kairo and an idle Suri on the plaza, framed by the battle camera as the fight runs.
class FightFraming : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        Team(setting, 0, {.chara_1 = 2});
        Team(setting, 1, {.chara_1 = 6});
        EnterBattle();
        WaitForFight();
    }
};

TEST_F(FightFraming, TheWatchedFighterStandsLargeAndARivalCloseByStaysInView) {
    const auto kairo = Fighter(0);
    const auto suri = Fighter(1);
    ASSERT_TRUE(kairo && suri);
    // How far apart they stand, and how tall the watched fighter shows up to its neck at the least: the camera comes
    // in close and pulls back only as far as it must to hold the rival.
    const struct {
        float apart;
        float height;
    } cases[] = {{2, 0.2f}, {8, 0.1f}, {11, 0.09f}};
    for (const auto [apart, height] : cases) {
        SCOPED_TRACE(apart);
        kairo->SetLocalPosition({-4, 0, 0}, true);
        suri->SetLocalPosition({-4 + apart, 0, 0}, true);
        Step(90); // the framing eases in

        const Vector3 feet = OnScreen(kairo->GetLocalPosition());
        const Vector3 head = OnScreen(kairo->GetBoneTransHead()->GetTransform()->GetPosition());
        EXPECT_GT(head.y - feet.y, height);
        for (const Vector3 at : {feet, head, OnScreen(suri->GetLocalPosition())}) {
            EXPECT_GT(at.x, 0.02f);
            EXPECT_LT(at.x, 0.98f);
            EXPECT_GT(at.y, 0.02f);
            EXPECT_LT(at.y, 0.85f) << "below the team panels";
        }
    }
}

// Fighters of the roster: the smallest of the eight watched, the tallest beside it.
using namespace Roster;

constexpr float SCREEN_EDGE = 0.01f;
/// However far apart they stand on the main floor, a figure is an eighth of the screen tall: 90 of 720 pixels.
constexpr float LEAST_FIGURE = 1.0f / 8;

/// What the HUD draws over the fight: the buttons, the time and the team panels.
constexpr std::string_view HUD_PARTS[] = {"Hud/ButtonA",    "Hud/ButtonJ",    "Hud/ButtonEX",
                                          "Hud/ButtonMenu", "Hud/ButtonAuto", "Hud/RestTime"};

/// Where a part of the HUD lies on the screen.
Box HudBox(const Ref<SceneObject>& part) {
    const Rect screen = AppHierarchy::GetBattleCamera()->GetPixelRect();
    const Rect rect = Driver::GetScreenRect(part);
    Box box;
    for (const Vector2 corner : {rect.Min(), rect.Max()}) {
        box.Include(ToVector3(Scale(corner - screen.Min(), {1 / screen.width, 1 / screen.height})));
    }
    return box;
}

/// A four-team fight of idle fighters on one stage, each put where a case says, the player's Lumi watched.
class StageFraming : public FightTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        FightTest::SetUp();
        AppLocalSetting::SetAutoMode(false);
        setting.m_StageID = GetParam();
        const int roster[] = {LUMI, BOLDER, PIXA, KAIRO};
        for (int team = 0; team < 4; ++team) Team(setting, team, {.chara_1 = roster[team]});
        EnterBattle();
        WaitForFight();
        for (int team = 0; team < 4; ++team) ASSERT_TRUE(Fighter(team));
        for (const std::string_view name : HUD_PARTS) {
            const Ref<SceneObject> part = Driver::Find(name);
            ASSERT_TRUE(part && part->IsActiveInHierarchy()) << name;
            m_hud.emplace_back(name, HudBox(part));
        }
        for (int team = 0; team < 4; ++team) {
            const Ref<RectTransform> panel =
                AppBattleUIController::GetMenuControl()->GetBattleMenu()->GetStatusObjRect(team);
            ASSERT_TRUE(panel);
            m_hud.emplace_back("a team panel", HudBox(panel->GetSceneObject()));
        }
        const Ref<SceneObject> area = Driver::Find("Hud/FightArea");
        ASSERT_TRUE(area);
        m_fight_area = HudBox(area);
    }

    /// Puts each fighter at its place and lets the camera settle on them.
    void Place(const std::array<Vector3, 4>& places) {
        for (int team = 0; team < 4; ++team) Fighter(team)->SetLocalPosition(places[size_t(team)], true);
        for (int frame = 0; frame < 120; ++frame) {
            // They stand where they were put, on a floor or above it.
            for (int team = 0; team < 4; ++team) Fighter(team)->SetLocalPosition(places[size_t(team)], true);
            Step();
        }
    }

    /// A fighter's figure on the screen: the box around its own meshes at rest (not a partner's that floats beside
    /// it), its corners as the camera shows them.
    struct Figure {
        float height = 0; ///< from its feet to the top of its head, in screen heights
        Box box;
    };
    /// Around the fighter's own meshes, in the world.
    static Bounds BodyOf(int team) { return ::BodyOf(*Fighter(team)); }
    static Figure FigureOf(int team) {
        const Bounds bounds = BodyOf(team);
        Figure figure;
        const Vector3 centre = bounds.Center();
        figure.height = OnScreen({centre.x, bounds.max.y, centre.z}).y - OnScreen({centre.x, bounds.min.y, centre.z}).y;
        figure.box = BoxOnScreen(bounds);
        return figure;
    }

    /// Head to feet in the part of the screen that the HUD leaves to the fight, so under nothing that it draws.
    void ExpectInView(int team) const {
        const Figure figure = FigureOf(team);
        SCOPED_TRACE(team);
        EXPECT_GT(figure.box.min.x, SCREEN_EDGE);
        EXPECT_LT(figure.box.max.x, 1 - SCREEN_EDGE);
        EXPECT_GT(figure.box.min.y, SCREEN_EDGE);
        EXPECT_TRUE(figure.box.Within(m_fight_area))
            << "the figure spans " << figure.box.min.x << "-" << figure.box.max.x << " x " << figure.box.min.y << "-"
            << figure.box.max.y << ", the fight area " << m_fight_area.min.x << "-" << m_fight_area.max.x << " x "
            << m_fight_area.min.y << "-" << m_fight_area.max.y;
        for (const auto& [name, box] : m_hud) EXPECT_FALSE(figure.box.Overlaps(box)) << "under " << name;
    }

    /// The player's own marker above its fighter, under nothing that the HUD draws.
    void ExpectOwnMarkerClear() const {
        const auto markers = Driver::Find("Hud")->GetComponentsInChildren<AppBattleUserUIObjectComponent>();
        ASSERT_EQ(markers.size(), 1u);
        const Ref<SceneObject> tag = markers[0]->GetSceneObject()->FindChild("Icon");
        ASSERT_TRUE(tag && tag->IsActiveInHierarchy());
        const Box box = HudBox(tag);
        for (const auto& [name, hud] : m_hud) EXPECT_FALSE(box.Overlaps(hud)) << "the own marker under " << name;
    }

    /// The x of the main floor's two ends.
    float FloorEnd() const {
        return AppBattleManager::GetStageManager()->GetStagePointPos(AppStage::ePointType::Ground_Right).x;
    }

    std::vector<std::pair<std::string_view, Box>> m_hud;
    Box m_fight_area;
};

TEST_P(StageFraming, FightersCloseTogetherStandAFifthOfTheScreenTall) {
    const float end = FloorEnd();
    // A scrum anywhere on the floor: the three rivals within striking distance of the watched fighter, on either
    // side of it.
    for (const float at : {-end + 3, 0.0f, end - 3}) {
        SCOPED_TRACE(at);
        Place({{{at, 0, 0}, {at - 2.6f, 0, 0}, {at + 1.4f, 0, 0}, {at + 3, 0, 0}}});
        for (int team = 0; team < 4; ++team) {
            SCOPED_TRACE(team);
            EXPECT_GE(FigureOf(team).height, 0.19f);
            ExpectInView(team);
        }
        ExpectOwnMarkerClear();
        if (at == 0) Screenshot("fight-close-" + std::to_string(GetParam()));
    }
}

TEST_P(StageFraming, FightersSpreadOverTheFieldAllStayInViewAndLarge) {
    const float end = FloorEnd();
    const struct {
        std::array<Vector3, 4> places;
        bool on_main_floor;
    } cases[] = {
        // The watched fighter at one end of the floor and a rival at the other.
        {{{{-end + 0.5f, 0, 0}, {-end / 3, 0, 0}, {end / 3, 0, 0}, {end - 0.5f, 0, 0}}}, true},
        {{{{end - 0.5f, 0, 0}, {0, 0, 0}, {-end / 2, 0, 0}, {-end + 0.5f, 0, 0}}}, true},
        // A rival high above the watched fighter, as on a ledge or at the top of a jump.
        {{{{0, 0, 0}, {1, 5, 0}, {-end / 2, 0, 0}, {end / 2, 0, 0}}}, false},
        // Two apart at the middle, and two rivals at the ends.
        {{{{-1, 0, 0}, {1, 0, 0}, {-end + 0.5f, 0, 0}, {end - 0.5f, 0, 0}}}, true},
        // The watched fighter up high at an end, the others below.
        {{{{end - 1, 3, 0}, {-end + 0.5f, 0, 0}, {0, 0, 0}, {2, 0, 0}}}, false},
    };
    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto& [places, on_main_floor] = cases[index];
        SCOPED_TRACE(index);
        Place(places);
        for (int team = 0; team < 4; ++team) {
            ExpectInView(team);
            if (on_main_floor) EXPECT_GE(FigureOf(team).height, LEAST_FIGURE) << team;
        }
        Screenshot("fight-spread-" + std::to_string(GetParam()) + "-" + std::to_string(index));
    }
}

TEST_P(StageFraming, TheFloorStaysInViewUnderAWatchedFighterHighInTheAir) {
    const float end = FloorEnd();
    // At the top of a high jump, and where the carrier that brings a fighter back after a ring-out ends and starts
    // its way down: whoever fights on the floor meanwhile stays in the picture; the watched fighter itself while it
    // is within a jump of the floor, and its marker beyond.
    for (const float high : {5.0f, 10.0f, 30.0f}) {
        SCOPED_TRACE(high);
        Place({{{0, high, 0}, {-end / 2, 0, 0}, {end / 2, 0, 0}, {2, 0, 0}}});
        for (int team = high < 6 ? 0 : 1; team < 4; ++team) ExpectInView(team);
        if (high > 20) Screenshot("fight-watched-high-" + std::to_string(GetParam()));
    }
}

TEST_P(StageFraming, FightersAllHighInTheAirAtOnceKeepTheLowestOfThemInView) {
    // The player's fighter at the top of a triple jump and its rivals chasing it up: nobody on the floor, so the
    // picture follows them up rather than showing the floor alone.
    const struct {
        std::array<Vector3, 4> places;
        int lowest;
    } cases[] = {
        {{{{0, 16, 0}, {-2, 8, 0}, {1.5f, 11, 0}, {3, 13, 0}}}, 1},
        {{{{-2, 13, 0}, {-3, 17, 0}, {2, 15, 0}, {0, 14, 0}}}, 0},
        // The player's one falls off below the floor meanwhile.
        {{{{3, -12, 0}, {-1, 9, 0}, {1, 14, 0}, {2, 16, 0}}}, 1},
    };
    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto& [places, lowest] = cases[index];
        SCOPED_TRACE(index);
        Place(places);
        ExpectInView(lowest);
        if (index == 0) Screenshot("fight-all-high-" + std::to_string(GetParam()));
    }
}

TEST_P(StageFraming, AFighterOutOfViewHasItsMarkerInTheFightAreaClearOfTheHud) {
    const float end = FloorEnd();
    // High above the frame, as on the way back to the stage, and thrown off beside the floor.
    const Vector3 out_of_view[] = {{0, 18, 0}, {end + 6, -2, 0}, {-end - 6, 4, 0}};
    for (const Vector3 at : out_of_view) {
        SCOPED_TRACE(at.x);
        Place({{{-1, 0, 0}, at, {1, 0, 0}, {2, 0, 0}}});
        const Ref<SceneObject> indicators = Driver::Find("Hud/Indicators");
        ASSERT_TRUE(indicators);
        int shown = 0;
        for (const auto& marker : indicators->GetComponentsInChildren<AppCharacterInvisibleObjectComponent>()) {
            if (!marker->IsShow()) continue;
            ++shown;
            // What it draws: the circle, and the arrow that turns around it.
            for (const char* part : {"Circle", "Arrow"}) {
                const Box box = HudBox(marker->GetSceneObject()->FindChild(part));
                EXPECT_GT(box.min.x, 0) << part;
                EXPECT_LT(box.max.x, 1) << part;
                EXPECT_GT(box.min.y, 0) << part;
                for (const auto& [name, hud] : m_hud) EXPECT_FALSE(box.Overlaps(hud)) << part << " over " << name;
            }
        }
        EXPECT_EQ(shown, 1) << "the one out of view";
        if (at.y > 10) Screenshot("fight-marker-" + std::to_string(GetParam()));
    }
}

TEST_P(StageFraming, TheOthersStayInViewWhileTheWatchedFighterRidesBackFromHighAbove) {
    const float end = FloorEnd();
    Place({{{-1, 0, 0}, {-end + 1, 0, 0}, {end / 2, 0, 0}, {end - 1, 0, 0}}});
    // Thrown out of the ring: it comes back on the carrier that rides down from far above the frame.
    const auto watched = Fighter(0);
    watched->SetLocalPosition({-40, 6, 0}, true);
    ASSERT_TRUE(StepUntil([&] { return watched->GetCurState() == AppCharacterBase::r0::return_stage; }, 300));
    int frames = 0;
    for (; watched->GetCurState() == AppCharacterBase::r0::return_stage && frames < 600; ++frames) {
        if (frames % 10 == 0) {
            SCOPED_TRACE(frames);
            for (int team = 1; team < 4; ++team) ExpectInView(team);
        }
        if (HasFailure()) break;
        if (frames == 30) Screenshot("fight-return-" + std::to_string(GetParam()));
        Step();
    }
    EXPECT_GT(frames, 30) << "it rode back";
    // Where the carrier leaves it, it is back in the picture, clear of the time and the panels above.
    SCOPED_TRACE("where the carrier leaves it");
    for (int team = 0; team < 4; ++team) ExpectInView(team);
    Screenshot("fight-returned-" + std::to_string(GetParam()));
}

TEST_P(StageFraming, ARivalThatComesBackShowsInTheFightAreaWhereTheCarrierLeavesIt) {
    const float end = FloorEnd();
    Place({{{-end + 2, 0, 0}, {1, 0, 0}, {end / 2, 0, 0}, {end - 1, 0, 0}}});
    const auto rival = Fighter(1);
    rival->SetLocalPosition({40, 6, 0}, true);
    ASSERT_TRUE(StepUntil([&] { return rival->GetCurState() == AppCharacterBase::r0::return_stage; }, 300));
    ASSERT_TRUE(StepUntil([&] { return rival->GetCurState() != AppCharacterBase::r0::return_stage; }, 600));
    for (int team = 0; team < 4; ++team) ExpectInView(team);
    Screenshot("fight-rival-returned-" + std::to_string(GetParam()));
}

// The plaza (where the tutorial fights too), the forge and the pier.
INSTANTIATE_TEST_SUITE_P(EveryStage, StageFraming, testing::Values(101, 102, 103));

/// The forge, whose anvil is the highest floor of any stage.
class AnvilFraming : public StageFraming {
protected:
    static float AnvilTop() {
        for (const auto& [root, object] : AppBattleManager::GetStageManager()->GetStageObjectList()) {
            if (root->GetName().starts_with("stg102_anvil")) return object->GetLeftPoint().y;
        }
        ADD_FAILURE() << "the forge has no anvil";
        return 0;
    }
};

TEST_P(AnvilFraming, OnTheAnvilTheWatchedFighterStaysInViewAboveTheOthers) {
    const float top = AnvilTop();
    const float end = FloorEnd();
    // Standing on it, and at the top of a jump from it.
    for (const float height : {top, top + 1.5f}) {
        SCOPED_TRACE(height);
        Place({{{0, height, 0}, {-end + 1, 0, 0}, {end / 2, 0, 0}, {end - 1, 0, 0}}});
        for (int team = 0; team < 4; ++team) ExpectInView(team);
        if (height == top) Screenshot("fight-anvil-top");
    }
    // Along its top, under the time: the own marker above the fighter stays clear of it.
    for (const float x : {-1.5f, 0.0f, 1.5f}) {
        SCOPED_TRACE(x);
        Place({{{x, top, 0}, {-end + 1, 0, 0}, {end / 2, 0, 0}, {end - 1, 0, 0}}});
        ExpectInView(0);
        ExpectOwnMarkerClear();
        if (x > 0) Screenshot("fight-anvil-top-marker");
    }
}

TEST_P(AnvilFraming, RivalsAlongTheAnvilsTopStayInTheFightAreaAboveTheWatchedFighter) {
    const float top = AnvilTop();
    const float end = FloorEnd();
    // The watched fighter at either end of the floor, the three rivals from one end of the anvil to the other.
    for (const float watched : {-end + 1, end - 1}) {
        SCOPED_TRACE(watched);
        Place({{{watched, 0, 0}, {-2.5f, top, 0}, {0, top, 0}, {2.5f, top, 0}}});
        for (int team = 0; team < 4; ++team) ExpectInView(team);
        if (watched > 0) Screenshot("fight-anvil-rivals");
    }
}

TEST_P(AnvilFraming, RivalsOnTheAnvilStayInViewWhileTheWatchedFighterIsHighAboveThem) {
    const float top = AnvilTop();
    // Two on one: the player's fighter at the top of its jumps or on the carrier that brings it back, its two rivals
    // fighting on the anvil meanwhile, one of them in the air over it.
    for (const float high : {10.0f, 20.0f}) {
        SCOPED_TRACE(high);
        Place({{{0, high, 0}, {-1.5f, top, 0}, {1.5f, top + 1, 0}, {2.5f, top, 0}}});
        for (int team = 1; team < 4; ++team) ExpectInView(team);
        if (high > 15) Screenshot("fight-anvil-watched-high");
    }
}

INSTANTIATE_TEST_SUITE_P(TheForge, AnvilFraming, testing::Values(102));

/// Two on one on a stage, as the lobby's computer fights go: the player's Lumi on Auto, which jumps high and often,
/// against two Hard rivals of one group, from a seed.
class TwoOnOne : public FightTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        FightTest::SetUp();
        const auto [stage, seed] = GetParam();
        AppLocalSetting::SetAutoMode(true);
        setting.m_StageID = stage;
        setting.m_RandomSeed = seed;
        vqRandom::vqEngineGenerator::Initialize(seed);
        const int roster[] = {LUMI, BOLDER, PIXA};
        for (int team = 0; team < 3; ++team) {
            Team(setting, team,
                 {.chara_1 = roster[team],
                  .chara_2 = SURI,
                  .group = team > 0 ? 1 : 0,
                  .cpu = team > 0,
                  .level = AppCpu::eLevel::Hard});
        }
        EnterBattle();
        WaitForFight();
    }
};

TEST_P(TwoOnOne, SomeLiveFighterIsAlwaysInTheFightArea) {
    const Ref<SceneObject> area_object = Driver::Find("Hud/FightArea");
    ASSERT_TRUE(area_object);
    const Box area = HudBox(area_object);
    // Frame by frame. A fighter that comes back appears high above at once, on the carrier, and the picture may
    // miss everyone for that one frame as its aim sets off; from the next frame on somebody shows.
    int frames = 0;
    int nobody_since = -1;
    for (int frame = 0; frame < 30 * 60 && AppBattleManager::GetPhase() == ePhase::Main; ++frame, ++frames) {
        Step();
        int live = 0;
        int shown = 0;
        for (int team = 0; team < 3; ++team) {
            const auto fighter = Fighter(team);
            if (!fighter || fighter->IsLose() || fighter->IsRingOut()) continue;
            ++live;
            // Its middle, a unit above its feet.
            const Vector3 at = OnScreen(fighter->GetLocalPosition() + Vector3{0, 1, 0});
            if (at.x > area.min.x && at.x < area.max.x && at.y > area.min.y && at.y < area.max.y) ++shown;
        }
        if (live == 0 || shown > 0) {
            nobody_since = -1;
            continue;
        }
        if (nobody_since < 0) {
            nobody_since = frame;
            continue;
        }
        ADD_FAILURE() << "nobody in the picture from frame " << nobody_since << " to " << frame;
        for (int team = 0; team < 3; ++team) {
            const Vector3 at = Fighter(team)->GetLocalPosition();
            ADD_FAILURE() << "team " << team << " at " << at.x << ", " << at.y;
        }
        Screenshot("fight-nobody-" + std::to_string(GetParam().first));
        break;
    }
    EXPECT_GT(frames, 500) << "the fight ran";
}

// Seeds whose fights once had every live fighter above the picture at once.
INSTANTIATE_TEST_SUITE_P(TheForgeAndThePier, TwoOnOne,
                         testing::Values(std::pair{102, 12}, std::pair{102, 5}, std::pair{103, 3}, std::pair{103, 5},
                                         std::pair{103, 6}));

/// The tutorial's second fight on the plaza: the player where the first team starts, its rival where the second does,
/// and the tag spot that the tutorial sends the player to.
class TutorialTagSpotFraming : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        AppLocalSetting::SetAutoMode(false);
        setting.m_StageID = 101;
        Team(setting, 0, {.chara_1 = PIXA, .chara_2 = TORVO});
        Team(setting, 1, {.chara_1 = KAIRO, .cpu = true, .level = AppCpu::eLevel::None});
        EnterBattle();
        WaitForFight();
    }
};

TEST_F(TutorialTagSpotFraming, WhereverTheSpotAppearsItShowsInTheFightAreaClearOfTheButtons) {
    const auto stage = AppBattleManager::GetStageManager();
    vqList<AppBattleStageManager::stPoint> points;
    ASSERT_TRUE(stage->GetStagePoint(AppStage::ePointType::Char_Change, points));
    const auto spots = AppBattleManager::GetCharChgObjManager();
    ASSERT_TRUE(spots);
    const Box area = HudBox(Driver::Find("Hud/FightArea"));
    for (int index = 0; index < points.GetCount(); ++index) {
        SCOPED_TRACE(index);
        for (int team = 0; team < 2; ++team) Fighter(team)->SetLocalPosition(stage->GetInitPos(team), true);
        spots->InstantiateCharChgObj({points[index].pos, points[index].rot});
        Step(60); // the camera settles on the two where they start
        const Ref<CharChangeObject> spot = spots->GetInstance();
        ASSERT_TRUE(spot);
        Box drawn;
        for (const auto& mesh : spot->GetSceneObject()->GetComponentsInChildren<MeshRenderer>()) {
            const Box part = BoxOnScreen(mesh->GetBounds());
            drawn.Include(ToVector3(part.min));
            drawn.Include(ToVector3(part.max));
        }
        EXPECT_TRUE(drawn.Within(area)) << "the spot spans " << drawn.min.x << "-" << drawn.max.x << " x "
                                        << drawn.min.y << "-" << drawn.max.y << ", the fight area " << area.min.x << "-"
                                        << area.max.x << " x " << area.min.y << "-" << area.max.y;
        Screenshot("tutorial-tag-spot-" + std::to_string(index));
    }
}

/// The pier, whose footbridge spans the planks between the lanterns.
class PierFraming : public StageFraming {};

TEST_P(PierFraming, FightersUnderAndInTheBridgeAreDrawnInFrontOfIt) {
    // On the planks under it, in the air at the height of the rope, and on the way up through it.
    Place({{{-3, 0, 0}, {2, 0, 0}, {1, 1.7f, 0}, {3, 2.6f, 0}}});
    for (int team = 1; team < 4; ++team) {
        SCOPED_TRACE(team);
        const Bounds body = BodyOf(team);
        // Nothing of the stage reaches from the fighter's height to in front of the middle of its body, where it
        // would hide it; the floor it stands on lies below its feet.
        for (const auto& [root, object] : AppBattleManager::GetStageManager()->GetStageObjectList()) {
            for (const auto& mesh : root->GetComponentsInChildren<MeshRenderer>()) {
                const Bounds part = mesh->GetBounds();
                const bool beside = part.min.x < body.max.x && body.min.x < part.max.x;
                const bool level = part.min.y < body.max.y - 0.1f && body.min.y + 0.1f < part.max.y;
                EXPECT_FALSE(beside && level && part.min.z < body.Center().z)
                    << root->GetName() << "/" << mesh->GetSceneObject()->GetName() << " spans y " << part.min.y << "-"
                    << part.max.y << " and z from " << part.min.z;
            }
        }
        ExpectInView(team);
    }
    Screenshot("fight-pier-bridge");
}

/// A triangle of what the stage draws, where it stands.
struct DrawnTriangle {
    std::array<Vector3, 3> corners;

    /// Whether a line along the axis `along` through this point meets it. A triangle that lies along the line is
    /// met only edge on, which the faces beside it cover.
    bool IsMetBy(int along, Vector3 point) const {
        const int u = (along + 1) % 3, v = (along + 2) % 3;
        const auto side = [&](Vector3 a, Vector3 b) {
            return (b[u] - a[u]) * (point[v] - a[v]) - (b[v] - a[v]) * (point[u] - a[u]);
        };
        const float s0 = side(corners[0], corners[1]), s1 = side(corners[1], corners[2]),
                    s2 = side(corners[2], corners[0]);
        const bool edge_on = std::abs(s0 + s1 + s2) < 1e-9f;
        return !edge_on && ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0));
    }
};

/// Every triangle of the stage's models that has a corner in the box.
std::vector<DrawnTriangle> StageTrianglesIn(const Bounds& box) {
    std::vector<DrawnTriangle> triangles;
    for (const auto& [root, object] : AppBattleManager::GetStageManager()->GetStageObjectList()) {
        for (const auto& renderer : root->GetComponentsInChildren<MeshRenderer>()) {
            if (!renderer->mesh) continue;
            const Matrix4& to_world = renderer->GetSceneObject()->GetTransform()->GetLocalToWorld();
            const auto& vertices = renderer->mesh->GetVertices();
            const auto& indices = renderer->mesh->GetIndices();
            for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                DrawnTriangle triangle;
                for (size_t k = 0; k < 3; ++k)
                    triangle.corners[k] = to_world.TransformPoint(vertices[indices[i + k]].position);
                if (std::ranges::any_of(triangle.corners, [&](Vector3 at) { return box.Contains(at); }))
                    triangles.push_back(triangle);
            }
        }
    }
    return triangles;
}

/// The share of lines along `along`, through points from `from` to `to`, that meet none of the triangles.
float ShareOpen(const std::vector<DrawnTriangle>& triangles, int along, Vector3 from, Vector3 to) {
    constexpr int LINES = 400;
    int open = 0;
    for (int n = 0; n < LINES; ++n) {
        const Vector3 point = from + (to - from) * ((float(n) + 0.5f) / LINES);
        open += std::ranges::none_of(triangles, [&](const DrawnTriangle& t) { return t.IsMetBy(along, point); });
    }
    return float(open) / LINES;
}

TEST_P(PierFraming, TheFootbridgeIsDrawnAsBoardsWithGapsBetweenThemAndOpenBelow) {
    // A floor to jump up through and drop through looks it: boards that the sea shows between, and under them, where
    // a fighter passes on the way up, nothing closed. Its posts stand beyond the ends that hold a walker.
    std::shared_ptr<AppStageObject> bridge;
    for (const auto& [root, object] : AppBattleManager::GetStageManager()->GetStageObjectList()) {
        if (object->CheckAttribute(AppStage::eAttribute::GetOffFloor)) bridge = object;
    }
    ASSERT_TRUE(bridge);
    const float left = bridge->GetLeftPoint().x, right = bridge->GetRightPoint().x, top = bridge->GetLeftPoint().y;
    // What is drawn about the bridge, behind the fighters; not the lanterns' posts beyond its ends or the backdrop.
    const std::vector<DrawnTriangle> drawn =
        StageTrianglesIn({{left - 0.5f, top - 1.5f, 0.5f}, {right + 0.5f, top + 1, 6}});
    ASSERT_FALSE(drawn.empty());
    // Halfway between the front and the back of its top.
    float front = INFINITY, back = -INFINITY;
    for (const DrawnTriangle& triangle : drawn) {
        for (const Vector3 corner : triangle.corners) {
            if (std::abs(corner.y - top) > 0.05f) continue;
            front = std::min(front, corner.z);
            back = std::max(back, corner.z);
        }
    }
    ASSERT_LT(front, back) << "nothing is drawn at the bridge's top";
    const float middle = (front + back) / 2;

    constexpr int DOWN = 1, ACROSS = 2;
    const float gaps = ShareOpen(drawn, DOWN, {left, top, middle}, {right, top, middle});
    EXPECT_GT(gaps, 0.1f) << "of the bridge's length, seen from above, lies open between its boards";
    for (const float under : {0.4f, 0.8f}) {
        const float open = ShareOpen(drawn, ACROSS, {left, top - under, 0}, {right, top - under, 0});
        EXPECT_GT(open, 0.85f) << "of the bridge's length, seen from the front " << under << " under its top, is open";
    }
}

INSTANTIATE_TEST_SUITE_P(ThePier, PierFraming, testing::Values(103));

/// Where the fighters start on the forge and the pier.
class StartSpots : public StageFraming {};

TEST_P(StartSpots, EveryFighterStartsTwoOrMoreFromTheFloorsEnds) {
    // A blow in the first seconds would throw a fighter off from nearer.
    const float end = FloorEnd();
    for (int team = 0; team < 4; ++team) {
        EXPECT_LE(std::abs(AppBattleManager::GetStageManager()->GetInitPos(team).x), end - 2) << team;
    }
}

INSTANTIATE_TEST_SUITE_P(TheForgeAndThePier, StartSpots, testing::Values(102, 103));

} // namespace
