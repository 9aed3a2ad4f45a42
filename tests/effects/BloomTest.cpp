/*
 * Draws a dark scene and reads one pixel beside a white bar to tell whether a bloom is running.
 * The fixture builds the camera, the bar and the parameter component; the first test creates the
 * effect from them at low and then at high quality, and disposes of it. Its steps share one holder
 * and camera, so their order matters: the low case must leave the holder alive for the high case
 * to use.
 */
#include <gtest/gtest.h>

#include "effects/AppEffectManager.h"
#include "effects/post/AppPostEffect.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "support/DrivenTest.h"

using AppConst::ePerformanceType;

namespace {

/// A dark stage with one white bar in the middle, and the object that asks for a bloom.
class BloomTest : public DrivenTest {
protected:
    BloomTest() {
        const Ref<SceneObject> eye = SceneObject::Create("eye");
        eye->GetTransform()->SetLocalPosition({0, 0, -5});
        camera = eye->AddComponent<Camera>();
        camera->background = Color(0.05f, 0.05f, 0.1f, 1);

        const Ref<SceneObject> bar = SceneObject::Create("bar");
        bar->GetTransform()->SetLocalScale({0.4f, 2.5f, 1});
        const Ref<MeshRenderer> renderer = bar->AddComponent<MeshRenderer>();
        renderer->mesh = Mesh::GetQuad();
        renderer->SetSharedMaterial(Material::Create(Shader::Find("Unlit")));

        holder = SceneObject::Create("light")->AddComponent<AppPostEffectParamComponent>();
        holder->Param = {.Type = AppStage::ePostEffectType::Bloom, .Threshold = 0.5f, .Intensity = 2, .BlurSize = 2};
    }

    /// The red beside the bar, where only a glow can reach. Frames go undrawn here, and a frame's picture shows the
    /// glow of the frame drawn before it.
    int BesideTheBar() {
        driver.Frames(2);
        Painter::Capture();
        Picture picture = Painter::Capture();
        // A little right of the middle column: in a picture 1000 wide, 1000 * 105 / 200 is column
        // 525.
        return picture.At(picture.width * 105 / 200, picture.height / 2)[0];
    }

    Ref<Camera> camera;
    Ref<AppPostEffectParamComponent> holder;
};

} // namespace

TEST_F(BloomTest, AStageGlowsAtHighQualityAndNotAtLow) {
    // Taken before an effect exists, so the later readings have a level to be compared with.
    const int plain = BesideTheBar();

    AppEffectManager::SetPerformanceType(ePerformanceType::Low);
    EXPECT_FALSE(AppPostEffectBase::CreateForStage({holder->GetSceneObject()}, camera));
    EXPECT_TRUE(holder) << "the stage keeps its parameters";
    EXPECT_EQ(BesideTheBar(), plain);
    Screenshot("effects-bloom-low");

    AppEffectManager::SetPerformanceType(ePerformanceType::High);
    const std::shared_ptr<AppPostEffectBase> bloom =
        AppPostEffectBase::CreateForStage({holder->GetSceneObject()}, camera);
    ASSERT_TRUE(bloom);
    // A successful creation uses up the parameter component, so holder must not be read from here
    // on.
    EXPECT_FALSE(holder);
    EXPECT_EQ(camera->post_steps.size(), 4u);
    // The margin of 20 levels keeps a slight difference in drawing from passing as a glow.
    EXPECT_GT(BesideTheBar(), plain + 20);
    Screenshot("effects-bloom-high");

    bloom->Dispose();
    EXPECT_TRUE(camera->post_steps.empty());
    EXPECT_EQ(BesideTheBar(), plain);
}

TEST_F(BloomTest, TheGlowIsWorkedOutAtAQuarterOfTheCamerasSize) {
    // A target of its own fixes the size whatever the window is: 1334 / 4 = 333.5 and 750 / 4 =
    // 187.5, both cut down to whole pixels.
    camera->target = RenderTexture::Create(1334, 750, RenderTexture::Depth::With);
    const auto bloom = std::dynamic_pointer_cast<AppBloom>(AppPostEffectBase::Create(camera, holder->Param));
    ASSERT_TRUE(bloom);
    EXPECT_EQ(bloom->GetBloomTexture()->GetWidth(), 333);
    EXPECT_EQ(bloom->GetBloomTexture()->GetHeight(), 187);
    bloom->Dispose();
}
