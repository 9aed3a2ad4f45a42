/*
 * Checks that particles on a canvas are drawn as its own quads, that a mask cuts them off and that
 * stopping the parent clears them. The test renders the same glow twice, without and with the
 * mask, and counts lit pixels in two columns: one through the middle and one that lies outside the
 * mask but inside the glow.
 */
#include <gtest/gtest.h>

#include "effects/ui/AppUIParticleSystemComponent.h"
#include "engine/assets/Resources.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/DrivenTest.h"

namespace {

/// The charge glow in the middle of an overlay canvas, in a window whose mask is narrower than the glow.
class UIParticleTest : public DrivenTest {
protected:
    UIParticleTest() {
        const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        window = canvas->CreateChild("Window");
        window->AddComponent<RectTransform>()->SetSizeDelta({80, 600});
        glow = Clone(Resources::Load<SceneObject>("Effect/UI/ChargeGlow"));
        glow->SetParent(window, false);
    }

    /// How many pixels of a column have something drawn on them.
    static int LitPixelsInColumn(Picture& picture, int x) {
        int lit = 0;
        // Only the first colour channel is looked at, and values up to 40 count as dark, so a
        // faint background is not taken for a particle.
        for (int y = 0; y < picture.height; ++y) lit += picture.At(x, y)[0] > 40 ? 1 : 0;
        return lit;
    }

    Ref<SceneObject> window;
    Ref<SceneObject> glow;
};

} // namespace

TEST_F(UIParticleTest, ParticlesDrawAsQuadsOfTheCanvasAndAMaskClipsThem) {
    const Ref<AppUIParticleSystemComponent> motes = glow->GetComponentInChildren<AppUIParticleSystemComponent>();
    ASSERT_TRUE(motes);
    EXPECT_EQ(motes->GetUV(), Vector4(0, 0, 1, 1)) << "its material has a main texture";
    driver.Frames(20);
    EXPECT_TRUE(motes->IsPlaying());
    // Four vertices for each live particle, so the quads must have been rebuilt from the particles
    // of this same frame.
    EXPECT_EQ(motes->GetQuads().size(), motes->GetParticleSystem()->GetParticles().size() * 4);

    Picture open = Painter::Capture();
    Screenshot("effects-ui-particles");
    // The window is 80 wide and reaches 40 from the middle. Working in fractions of the width
    // keeps the column in place at other picture sizes: 1920 pixels give column 1040, and 960 give
    // 520.
    const int beside = open.width / 2 + open.width / 24; // 80 logical pixels from the middle, out of the mask
    EXPECT_GT(LitPixelsInColumn(open, open.width / 2), 0);
    EXPECT_GT(LitPixelsInColumn(open, beside), 0) << "the glow reaches past the window";

    // Added only after the open picture, which has to show light in the outer column first;
    // otherwise darkness there would prove nothing about the mask.
    window->AddComponent<RectMask>();
    driver.Frames(2);
    Picture masked = Painter::Capture();
    Screenshot("effects-ui-particles-masked");
    EXPECT_GT(LitPixelsInColumn(masked, masked.width / 2), 0);
    EXPECT_EQ(LitPixelsInColumn(masked, beside), 0);

    glow->GetComponent<AppUIParticleEffectParentComponent>()->Stop();
    driver.Frames(1);
    EXPECT_TRUE(motes->GetQuads().empty());
}
