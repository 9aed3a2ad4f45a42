/*
 * Drives a camera zoom frame by frame and checks its state and blended value as it glides in,
 * holds and glides out. The fixture itself is the target camera, so the zoom reads the pose and
 * field of view in own, which a test may change while a zoom runs. Each test starts a zoom on a
 * bone with the timings in param and steps it with Frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "anim/camera/AppCameraCurveManager.h"
#include "anim/camera/AppCameraZoom.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {

// The glides of 0.5 s take 15 of these steps and the hold of 0.2 s takes 6.
constexpr float FRAME = 1.0f / 30;

/// A camera ten units before the stage, whose own pose stays put unless a test moves it.
class CameraZoomTest : public testing::Test, public AppCameraZoom::iZoomTargetCamera {
protected:
    CameraZoomTest() {
        camera->GetTransform()->SetPosition({0, 0, -10});
        zoom.Initialize();
        param.camera_value = {.LookAt = {0, 1, 0}, .LookFrom = {1, 1, -3}, .FieldOfView = 20};
        param.zoom_in_time = 0.5f;
        param.zoom_time = 0.2f;
        param.zoom_out_time = 0.5f;
    }

    Ref<Camera> GetCamera() const override { return camera; }
    Ref<Transform> GetCameraTransform() const override { return camera->GetTransform(); }
    AppCameraZoom::stCameraValue GetCameraValue() const override { return own; }

    /// One frame as the battle camera runs it.
    AppCameraZoom::stCameraValue Frame(float dt = FRAME) {
        zoom.Execution(dt);
        return zoom.BlendZoomValue();
    }

    Ref<Camera> camera = SceneObject::Create("camera")->AddComponent<Camera>();
    Ref<Transform> bone = SceneObject::Create("bn_null")->GetTransform();
    AppCameraZoom::stCameraValue own{.LookAt = {0, 0, 0}, .LookFrom = {0, 0, -10}, .FieldOfView = 40};
    stSeqParam_CameraZoomIn param;
    // Declared last because it is handed the fixture as its target, so camera and own already
    // exist when it is built.
    AppCameraZoom zoom{*this};
};

} // namespace

TEST_F(CameraZoomTest, AZoomGlidesInHoldsAndGlidesBackToTheLiveCamera) {
    // LookAt.x is 0 in param and counts from the bone, so the zoomed camera looks at x 2. After 8
    // of 15 frames that gives 1.067, and a field of view of 29.33.
    bone->SetPosition({2, 0, 0});
    zoom.StartZoomIn(param, bone, bone, 7);
    for (int n = 0; n < 7; ++n) Frame();
    const AppCameraZoom::stCameraValue midway = Frame(); // 8 of 15 frames
    EXPECT_NEAR(midway.FieldOfView, 40 - 20 * (8.0f / 15), 1e-3f);
    EXPECT_NEAR(midway.LookAt.x, 2 * (8.0f / 15), 1e-3f);
    for (int n = 0; n < 7; ++n) Frame();
    EXPECT_EQ(zoom.GetState(), AppCameraZoom::eState::ZoomWait);
    for (int n = 0; n < 6; ++n) Frame();
    EXPECT_EQ(zoom.GetState(), AppCameraZoom::eState::ZoomWait) << "the hold ends once it has passed 0.2 s";
    EXPECT_EQ(Frame().FieldOfView, 20);
    Frame();
    EXPECT_EQ(zoom.GetState(), AppCameraZoom::eState::ZoomOut);
    // Changed during the glide out to show that the blend ends on the camera's present 50, not on
    // the 40 it had at the start.
    own.FieldOfView = 50;
    for (int n = 0; n < 15; ++n) Frame();
    EXPECT_EQ(zoom.GetState(), AppCameraZoom::eState::Disable);
    EXPECT_EQ(Frame().FieldOfView, 50);
}

TEST_F(CameraZoomTest, PhasesOfNoLengthEndWithoutNaN) {
    param.zoom_in_time = 0;
    param.zoom_out_time = 0;
    param.zoom_time = 0;
    zoom.StartZoomIn(param, bone, bone, 7);
    // A step of no time in a phase of no length would be 0 / 0. The phase stays put here and ends
    // only on later steps that have time in them.
    const AppCameraZoom::stCameraValue still = Frame(0);
    EXPECT_FALSE(std::isnan(still.FieldOfView));
    EXPECT_EQ(zoom.GetState(), AppCameraZoom::eState::ZoomIn);
    EXPECT_EQ(Frame().FieldOfView, 20);
    Frame();
    EXPECT_EQ(zoom.GetState(), AppCameraZoom::eState::ZoomOut);
    EXPECT_FALSE(std::isnan(Frame(0).FieldOfView));
    Frame();
    EXPECT_EQ(zoom.GetState(), AppCameraZoom::eState::Disable);
}

TEST_F(CameraZoomTest, OnlyTheRequesterCancelsAHoldThatHasNoEnd) {
    param.no_zoom_out = true;
    zoom.StartZoomIn(param, bone, bone, 7);
    // 100 frames are 3.3 s, far beyond the 0.2 s hold, which no_zoom_out keeps open until the id
    // given to StartZoomIn, 7, cancels it.
    for (int n = 0; n < 100; ++n) Frame();
    EXPECT_EQ(zoom.GetState(), AppCameraZoom::eState::ZoomWait);
    zoom.CancelZoomIn(8);
    EXPECT_EQ(zoom.GetState(), AppCameraZoom::eState::ZoomWait);
    zoom.CancelZoomIn(7);
    EXPECT_EQ(zoom.GetState(), AppCameraZoom::eState::ZoomOut);

    param.no_zoom_out = false;
    zoom.StartZoomIn(param, bone, bone, 7);
    zoom.CancelZoomIn(7);
    EXPECT_EQ(zoom.GetState(), AppCameraZoom::eState::ZoomIn) << "a zoom that ends by itself is not cut short";
}

TEST_F(CameraZoomTest, AFighterLeavingTheBattleAreaCancelsTheZoom) {
    zoom.StartZoomIn(param, bone, bone, 7);
    Frame();
    EXPECT_EQ(zoom.GetState(), AppCameraZoom::eState::ZoomIn);
    bone->SetPosition({0, 50, 0});
    Frame();
    EXPECT_EQ(zoom.GetState(), AppCameraZoom::eState::ZoomOut);
}

TEST_F(CameraZoomTest, CurvesComeByIdAndFallBackToAStraightLine) {
    EXPECT_NEAR(AppCameraCurveManager::GetSequenceCurve(1).Evaluate(0.5f), 0.5f, 1e-4f);
    // Curve 1 lies below the straight line at 0.2, so it starts slowly, while an unknown id such
    // as 404 gives its input back.
    EXPECT_LT(AppCameraCurveManager::GetSequenceCurve(1).Evaluate(0.2f), 0.2f);
    EXPECT_NEAR(AppCameraCurveManager::GetSequenceCurve(404).Evaluate(0.3f), 0.3f, 1e-5f);
    EXPECT_NEAR(AppCameraCurveManager::GetSystemCurve(1).Evaluate(1), 1, 1e-5f);
}
