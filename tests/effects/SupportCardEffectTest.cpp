/*
 * Checks the effect drawn around a support card: which objects each rarity gets, when they are
 * reused, hidden or built again, and how its lines and stars keep to the card's outline. The
 * fixture builds a panel with the two images the effect works on, and the tests pass it to Create
 * together with the corners and a rarity code. The objects are then read back through the effect's
 * getters. The last test needs no panel and works on the star component alone.
 */
#include <gtest/gtest.h>

#include "effects/card/AppUISupportCardEffect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "menus/supportcard/AppGrowLineComponent.h"
#include "menus/supportcard/production/AppSupportCardStarEffectComponent.h"
#include "support/DrivenTest.h"

using eAnimationType = AppMenuSupportCardDetailAnimation::eAnimationType;

namespace {

/// A card panel on a canvas: a frame and a picture, both images.
class SupportCardEffectTest : public DrivenTest {
protected:
    SupportCardEffectTest() {
        const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        const Ref<SceneObject> card = canvas->CreateChild("Card");
        panel = card->AddComponent<AppSupportCardPanel>();
        panel->FlameImage = card->CreateChild("Flame")->AddComponent<Image>();
        panel->KomaImage = card->CreateChild("Koma")->AddComponent<Image>();
        panel->FlameImage->GetRectTransform()->SetSizeDelta({503, 684});
        panel->KomaImage->GetRectTransform()->SetSizeDelta({480, 660});
    }

    // Runs even when an ASSERT has ended the test early, so the effect's objects are released
    // while the panel and canvas are still held by the fixture.
    void TearDown() override { effect->Dispose(); }

    // Goes round the card clockwise from the top left. The order counts, as the grow lines run
    // from one corner to the next.
    static const inline std::vector<Vector3> CORNERS = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};

    Ref<AppSupportCardPanel> panel;
    std::shared_ptr<AppUISupportCardEffect> effect = Make<AppUISupportCardEffect>();
};

} // namespace

TEST_F(SupportCardEffectTest, TheHighestRarityGetsACardOutlineAndStarsThatRiseFromABoxAroundThePicture) {
    effect->Create(panel, CORNERS, "121");
    ASSERT_TRUE(effect->GetCardObject());
    ASSERT_TRUE(effect->GetStarObject());
    ASSERT_TRUE(effect->GetMemoryObject() && effect->GetOutlineObject() && effect->GetLinesObject());
    EXPECT_FALSE(panel->FlameImage->IsEnabled()) << "the effect takes the frame's place";

    EXPECT_NEAR(effect->GetEffectScale().x, 0.4f, 1e-5);
    EXPECT_NEAR(effect->GetEffectScale().y, 0.8f, 1e-5);
    const Vector3 outline_child = effect->GetOutlineObject()->GetChild(0)->GetTransform()->GetLocalScale();
    EXPECT_NEAR(outline_child.x, 0.8f, 1e-5);
    EXPECT_NEAR(outline_child.z, 0.44f, 1e-5);

    const Ref<Mesh> box = effect->GetEmissionMesh();
    ASSERT_TRUE(box);
    // A closed box: 8 corners, and 6 faces of 2 triangles with 3 indices each make 36.
    EXPECT_EQ(box->GetVertices().size(), 8u);
    EXPECT_EQ(box->GetIndices().size(), 36u);
    const Ref<ParticleSystem> stars = effect->GetStarObject()->GetComponentInChildren<ParticleSystem>();
    // The emitter must hold the very mesh the effect reports and not an equal one.
    EXPECT_EQ(stars->emitter.mesh, box);
    driver.Frames(10);
    EXPECT_FALSE(stars->GetParticles().empty());
}

TEST_F(SupportCardEffectTest, OtherRaritiesHaveNoCardOutlineAndTheSameRarityKeepsItsObjects) {
    effect->Create(panel, CORNERS, "101");
    EXPECT_FALSE(effect->GetCardObject());
    EXPECT_FALSE(effect->GetStarObject());
    EXPECT_FALSE(effect->GetEmissionMesh());
    // Holding the reference lets the later checks tell a reused object from a new one that looks
    // the same.
    const Ref<SceneObject> memory = effect->GetMemoryObject();
    ASSERT_TRUE(memory);

    effect->Hide();
    // Create with an unchanged rarity only brings the hidden objects back. With another rarity it
    // replaces them, so callers must not keep what the getters returned across such a call.
    effect->Create(panel, CORNERS, "101");
    EXPECT_EQ(effect->GetMemoryObject(), memory);
    EXPECT_TRUE(memory->IsActive()) << "shown again";

    effect->Create(panel, CORNERS, "121");
    EXPECT_NE(effect->GetMemoryObject(), memory) << "another rarity is built anew";
}

TEST_F(SupportCardEffectTest, TheDetailAnimationHidesTheCardOutlineAndStarsUntilItEnds) {
    effect->Create(panel, CORNERS, "121");
    // Both callbacks are told the kind of animation, and the start callback acts on Start alone.
    // Passing End first proves that the kind is looked at and not just the call.
    effect->OnKomaImageAnimationStart(eAnimationType::End);
    EXPECT_TRUE(effect->GetStarObject()->IsActive()) << "only its start hides them";
    effect->OnKomaImageAnimationStart(eAnimationType::Start);
    EXPECT_FALSE(effect->GetStarObject()->IsActive());
    EXPECT_FALSE(effect->GetCardObject()->IsActive());
    effect->OnKomaImageAnimationEnd(eAnimationType::End);
    EXPECT_TRUE(effect->GetStarObject()->IsActive());
}

TEST_F(SupportCardEffectTest, TheCardOutlineRunsItsGrowLinesRoundTheCorners) {
    effect->Create(panel, CORNERS, "121");
    const auto edge = effect->GetCardObject()->GetComponentInChildren<AppSupportCardEdgeEffectComponent>(true);
    ASSERT_TRUE(edge);
    ASSERT_EQ(edge->Edge.size(), CORNERS.size());
    const auto lines = effect->GetCardObject()->GetComponentsInChildren<AppGrowLineComponent>(true);
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        // No frame has been run since Create, so the outline has to be handed to the lines, and
        // their vertices built, during Create itself.
        EXPECT_EQ(line->Edge, edge->Edge) << "every line takes the outline";
        EXPECT_FALSE(line->GetVertexes().empty());
    }
}

TEST(SupportCardStars, StarsThatDriftOutOfTheCardAreKeptOnItsEdge) {
    const Ref<SceneObject> object = SceneObject::Create("Stars");
    const Ref<ParticleSystem> particles = object->AddComponent<ParticleSystem>();
    const Ref<AppSupportCardStarEffectComponent> stars = object->AddComponent<AppSupportCardStarEffectComponent>();
    // The limits come from these corners: x from -2 to 2 and y from -1 to 1.
    stars->Edge = {{-2, 1, 0}, {2, 1, 0}, {2, -1, 0}, {-2, -1, 0}};
    particles->GetParticles() = {Particle{.position = {3, 0.5f, 4}}, Particle{.position = {-1, -5, -2}},
                                 Particle{.position = {0.5f, 0.5f, 0}}};
    // Each axis is limited separately: (3, 0.5) goes to (2, 0.5) and (-1, -5) to (-1, -1). Depth
    // has no limit.
    stars->ClampParticles();
    const auto& kept = particles->GetParticles();
    EXPECT_EQ(kept[0].position, Vector3(2, 0.5f, 4)) << "its depth stays";
    EXPECT_EQ(kept[1].position, Vector3(-1, -1, -2));
    EXPECT_EQ(kept[2].position, Vector3(0.5f, 0.5f, 0)) << "one inside doesn't move";
}
