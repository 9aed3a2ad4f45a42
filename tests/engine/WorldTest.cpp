/*
 * Checks the engine by what comes out of it: pixels of the captured picture, projected points, ray
 * hits and recorded sound. The scene tests share a fixture that clones a stage and a model out of
 * the sample bundle, and they pass time through the inherited driver. The ray and audio tests
 * build their own objects, and the audio ones run the frame loop directly. Time is counted in
 * frames, so results can be compared with exact frame numbers.
 */
#include <gmock/gmock.h>

#include "engine/FrameLoop.h"
#include "engine/Samples.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sound.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "support/DrivenTest.h"

namespace {

class Stage : public DrivenTest {
protected:
    std::shared_ptr<Bundle> samples = OpenSamples();
    Ref<SceneObject> stage = Clone(samples->Find<SceneObject>("Stage"));
    Ref<Camera> camera = stage->GetComponentInChildren<Camera>();
    Ref<SceneObject> model = Clone(samples->Find<SceneObject>("Column"));

    Color GetColorAt(Vector3 world) const {
        // The captured picture measures two thirds of the screen each way, so a screen point at x
        // 300 is read from pixel 200.
        const Vector3 point = camera->WorldToScreenPoint(world) * 2 / 3;
        return Painter::Capture().GetColor(int(point.x), int(point.y));
    }
};

TEST_F(Stage, DrawsASkinnedOutlinedModelInMidBlendWithParticles) {
    const Ref<Renderer> renderer = model->GetComponentInChildren<Renderer>();
    const Ref<Material> outline = Material::Create(Shader::Find("Outline"));
    outline->SetFloat("_OutlineWidth", 0.06f);
    // The list replaces the renderer's materials, so its own one is passed along; with the outline
    // alone the model would lose its normal look.
    renderer->SetSharedMaterials({renderer->GetSharedMaterial(), outline});

    const Ref<Clip> bend = samples->Find<Clip>("Column#Bend");
    // The clip is mixed with itself in two entries that differ only in their second value, and the
    // blend has to leave the top at 45 degrees.
    model->AddComponent<Animator>()->mixer = {{{bend, 1, 0.5f}, {bend, 0, 0.5f}}};
    driver.Frames(25);
    Screenshot("engine-stage");

    const Ref<Transform> top = model->FindDescendant("Top")->GetTransform();
    EXPECT_NEAR(top->GetEulerAngles().z, 45, 0.01f);
    // The point is given in the top's own space, so it follows the bend, while the two points
    // below are fixed in the world.
    EXPECT_GT(GetColorAt(top->TransformPoint({0, 1.2f, 0})).g, 0.45f);
    EXPECT_EQ(GetColorAt({0, 2.8f, 0}), camera->background);
    EXPECT_EQ(GetColorAt({0.42f, 0.55f, 0}), outline->GetColor("_OutlineColor"));
}

TEST_F(Stage, APostEffectDrawsThePictureBackThroughAMaterial) {
    const Ref<RenderTexture> copy = RenderTexture::Create(320, 180, RenderTexture::Depth::Without);
    const Ref<Material> only_blue = Material::Create(Shader::Find("Unlit"));
    only_blue->SetColor("_Color", {0, 0, 1, 1});
    // The order matters: the first step fills the texture with the picture and the second draws
    // that texture back through the material.
    camera->post_steps = {{.destination = copy}, {.source = copy, .material = only_blue}};
    // The material's colour multiplies the picture, so a background of (r, g, b) comes back as (0,
    // 0, b).
    EXPECT_EQ(GetColorAt({-3, 1, 0}), (Color{0, 0, camera->background.b, 1}));
}

TEST_F(Stage, ACameraProjectsBothWays) {
    // Turned about two axes, so that a mistake in the view's rotation can't hide behind an
    // axis-aligned camera.
    camera->GetTransform()->SetEulerAngles({10, 20, 0});
    const Vector3 point{1, 2, 3};
    EXPECT_LT(Distance(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(point)), point), 1e-4f);
    // The viewport runs from 0 to 1 and the projection from -1 to 1, so 0.75 in the one is 0.5 in
    // the other.
    EXPECT_NEAR(camera->GetViewProjection().ProjectPoint(point).x, camera->WorldToViewportPoint(point).x * 2 - 1,
                1e-4f);
}

TEST_F(Stage, AnAnimatorsTimePassesOneAndParticlesCanBeTakenOffTheClock) {
    const Ref<Animator> animator = model->AddComponent<Animator>();
    animator->AddState("Bend", {samples->Find<Clip>("Column#Bend")});
    animator->Play("Bend");
    const Ref<ParticleSystem> fountain = stage->GetComponentInChildren<ParticleSystem>();
    // Simulating by hand takes the system off the clock: the 45 frames that follow must leave the
    // count of particles as this half second made it.
    fountain->Simulate(0.5f);

    driver.Frames(45);
    // The time isn't wrapped at the end of the clip: one and a half passes read as 1.5, not 0.5.
    EXPECT_NEAR(animator->GetNormalizedTime(), 1.5f, 1e-3f);
    EXPECT_EQ(fountain->GetParticles().size(), 30u);

    fountain->Stop();
    fountain->Simulate(1);
    EXPECT_FALSE(fountain->IsPlaying());
}

TEST(Rays, HitNearestFirstAndNotFromInsideOrWhenLeaving) {
    const auto add = [](Vector3 position, int layer) {
        const Ref<SceneObject> object = SceneObject::Create();
        object->GetTransform()->SetPosition(position);
        object->SetLayer(layer);
        return object;
    };
    // With its default size the box reaches from -0.5 to 0.5 on each axis.
    const Ref<Collider> box = add({0, 0, 0}, 0)->AddComponent<BoxCollider>();
    const Ref<CapsuleCollider> capsule = add({0, 3, 0}, 1)->AddComponent<CapsuleCollider>();
    capsule->height = 2;

    // The direction has length 2, yet distances are in world units: the capsule's top at y 4 is 6
    // away from y 10, not 3.
    const std::vector<RayHit> hits = CastRayThroughAll({0, 10, 0}, {0, -2, 0}, 100, Layer::ALL);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_FLOAT_EQ(hits[0].distance, 6);
    EXPECT_EQ(hits[1].collider, box);
    EXPECT_EQ(hits[1].normal, Vector3::UP);
    // At y 3.2 the ray meets the straight part of the capsule, which spans 2.5 to 3.5, so it stops
    // one radius short of the axis: 5 - 0.5.
    EXPECT_FLOAT_EQ(CastRay({5, 3.2f, 0}, Vector3::LEFT, 100, Layer::ALL)->distance, 4.5f);

    EXPECT_FALSE(CastRay({0, 0, 0}, Vector3::DOWN, 100, Layer::ALL));
    // Starts on the box's top face and leaves it, which is no hit. The mask keeps the capsule
    // overhead, on layer 1, out of the way; the same start pointing down does hit.
    EXPECT_FALSE(CastRay({0, 0.5f, 0}, Vector3::UP, 100, Layer::Mask(0)));
    EXPECT_TRUE(CastRay({0, 0.5f, 0}, Vector3::DOWN, 100, Layer::Mask(0)));
    // The nearest surface is 6 away, just beyond this reach.
    EXPECT_FALSE(CastRay({0, 10, 0}, Vector3::DOWN, 5.9f, Layer::ALL));
}

/// One second of 440 Hz at half of full scale.
Ref<AudioSource> MakeTone() {
    constexpr int RATE = 44'100;
    std::vector<int16_t> values(RATE);
    for (int i = 0; i < RATE; ++i) values[i] = int16_t(16384 * std::sin(2 * PI * 440 * float(i) / RATE));
    const Ref<AudioSource> source = SceneObject::Create()->AddComponent<AudioSource>();
    source->sound = Sound::Create(values, 1, RATE);
    return source;
}

TEST(Audio, ASourceEndsOnTimeWithNoDevice) {
    const Ref<AudioSource> source = MakeTone();
    // The half second is a delay: with the one-second tone it makes 1.5 seconds, which is 45
    // frames at 30 a second.
    source->Play(0.5f);
    FrameLoop::Run(44);
    EXPECT_TRUE(source->IsPlaying());
    FrameLoop::Run(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(Audio, WhatIsHeardHasTheLengthLevelPitchAndSideAskedFor) {
    ASSERT_TRUE(AudioOutput::OpenCapture());
    const Ref<AudioSource> source = MakeTone();
    // Double pitch halves the tone to 0.5 seconds and raises it to 880 Hz, which still makes 440
    // cycles.
    source->pitch = 2;
    source->volume = 0.5f;
    source->pan = 1;
    source->Play();
    FrameLoop::Run(30);

    const std::vector<float> heard = AudioOutput::TakeCaptured();
    float peaks[2] = {};
    int rises = 0;
    size_t last_sound = 0;
    // Samples of the two channels alternate, so the previous one of the same channel is two back
    // and the loop starts at 2.
    for (size_t i = 2; i < heard.size(); ++i) {
        peaks[i % 2] = std::max(peaks[i % 2], heard[i]);
        // Each cycle passes the threshold upwards once, so the count gives the pitch and the last
        // pass gives the length. Dividing by 2 turns a sample's index into a position in time.
        if (i % 2 == 1 && heard[i - 2] < 0.05f && heard[i] >= 0.05f) ++rises, last_sound = i / 2;
    }
    EXPECT_NEAR(double(last_sound) / AudioOutput::SAMPLE_RATE, 0.5, 0.01);
    EXPECT_NEAR(rises, 440, 2);
    // Half of full scale at half volume makes 0.25.
    EXPECT_NEAR(peaks[1], 0.25f, 0.06f);
    EXPECT_LT(peaks[0], peaks[1] / 3);
}

} // namespace
