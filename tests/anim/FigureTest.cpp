/*
 * Loads three figures from the shipped bundles, sets them before a camera and checks their
 * textures, poses, faces and hair while animations play. The constructor waits for the loads and
 * prepares each model. PlayAll then starts a state on all of them and steps them frame by frame,
 * after which the tests read bones, faces or the captured picture. Bone positions are copied
 * before the next PlayAll, because the bones move on with it.
 */
#include <gtest/gtest.h>

#include "anim/model/AppCharacterCreater.h"
#include "anim/model/AppModelBase.h"
#include "anim/model/AppModelOutline.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/scene/Transform.h"
#include "storage/bundles/AppAssetBundleHelper.h"
#include "support/DrivenTest.h"

using Creater = AppCharacterCreater;

namespace {

/// The three sample figures from the shipped bundles, side by side before a camera, outlined as the game outlines.
class FigureTest : public DrivenTest {
protected:
    FigureTest() {
        // The package holds every bundle until the first download.
        AppAssetBundleHelper::SetPathStreamingAssets();
        camera->GetTransform()->SetPosition({0, 1.05f, -4.6f});
        camera->field_of_view = 34;
        camera->background = {0.16f, 0.17f, 0.24f, 1};
        for (const char* name : {"ren", "mabel", "tove"}) {
            AppDbTable::AppMasterCharaData row;
            row.resource_idstr = name;
            handles.push_back(Creater::GetInstance().CreateCharacterInstanceWithPartnerAsync(
                row, Creater::eUseType::OutGame, nullptr, {}, false));
        }
        driver.WaitUntil([] { return !Creater::GetInstance().IsLoading(); }, "the figures");
        // i counts the requests and not the loaded figures, so the places at x -1.25, 0 and 1.25
        // stay fixed and a missing figure leaves a gap.
        for (size_t i = 0; i < handles.size(); ++i) {
            const Creater::Models models = Creater::GetInstance().GetCharacterInstance(handles[i]);
            // A figure that failed to load is left out here. An ASSERT cannot be used in a
            // constructor, so each test first checks that all three are there.
            if (models.empty()) continue;
            const std::shared_ptr<AppModelBase>& model = models[0];
            model->InitializeEffectObject();
            model->SetupSequenceCallBack();
            // They face the camera, which looks along +z.
            model->SetTransformParams({1.25f * (float(i) - 1), 0, 0}, Vector3::ONE, Quaternion::FromEuler({0, 180, 0}));
            model->SetEffectComponentActive(true);
            outline.AddOutLine(model->GetSceneObject());
            figures.push_back(model);
        }
        // The width is worked out from the camera's transform, so this waits until the camera is
        // placed and the figures have their outlines.
        outline.CalcateOutLineWidth(camera->GetTransform());
    }

    ~FigureTest() override { outline.Dispose(); }

    /// Every figure plays the state; the frames go by as the model's owner steps it.
    void PlayAll(const std::string& state, int frames) {
        // The fade of 0.1 s is part of the frames played, so a caller who wants the pure pose must
        // ask for enough frames to get past it.
        for (const auto& figure : figures) figure->ChgAnim(state, 0.1f, 0, true);
        for (int n = 0; n < frames; ++n) {
            driver.Frames(1);
            for (const auto& figure : figures) {
                figure->GetAnimationComponent()->Execution(true, true, true);
                figure->ExecutionEffectComponents();
            }
        }
    }

    Ref<Camera> camera = SceneObject::Create("camera")->AddComponent<Camera>();
    std::vector<int> handles;
    std::vector<std::shared_ptr<AppModelBase>> figures;
    AppModelOutline outline;
};

} // namespace

TEST_F(FigureTest, FiguresFromBundlesStandSkinnedTexturedAndOutlined) {
    ASSERT_EQ(figures.size(), 3u);
    for (const auto& figure : figures) {
        EXPECT_TRUE(figure->GetBoneTransHand_R());
        EXPECT_TRUE(figure->GetFaceMaterial()) << "every figure has a face";
        EXPECT_TRUE(figure->GetFaceMaterial()->GetTexture(Material::MAIN_TEXTURE));
    }
    PlayAll("idle", 20);
    Screenshot("anim-figures-idle");
    const Color background = camera->background;
    const Vector3 head = figures[0]->GetBoneTransHead()->GetTransform()->GetPosition() + Vector3{0, 0.12f, 0};
    // The screen point is scaled by two thirds to index the captured picture, so a screen x of 900
    // reads pixel 600. Finding the background there would mean that no head was drawn at that
    // place.
    const Vector3 point = camera->WorldToScreenPoint(head) * 2 / 3;
    EXPECT_NE(Painter::Capture().GetColor(int(point.x), int(point.y)), background) << "a head where it belongs";
}

TEST_F(FigureTest, AttacksMoveTheBonesAndAFadeStopsMidway) {
    ASSERT_EQ(figures.size(), 3u);
    const Ref<Transform> hand = figures[0]->GetBoneTransHand_R()->GetTransform();
    PlayAll("guard", 10);
    const Vector3 guarded = hand->GetPosition();
    PlayAll("punch", 6);
    Screenshot("anim-figures-punch");
    const Vector3 punched = hand->GetPosition();
    EXPECT_GT(Distance(guarded, punched), 0.2f) << "the fist goes out";

    // Halfway through a fade of 0.2 s the hand stands between the two poses.
    PlayAll("idle", 30);
    const Vector3 idle = hand->GetPosition();
    // PlayAll fades over 0.1 s, so this longer fade is started and stepped by hand.
    for (const auto& figure : figures) figure->ChgAnim("guard", 0.2f, 0, true);
    for (int n = 0; n < 3; ++n) {
        driver.Frames(1);
        for (const auto& figure : figures) figure->GetAnimationComponent()->Execution(false, true, false);
    }
    driver.Frames(1);
    const Vector3 midway = hand->GetPosition();
    // Both distances are needed: close to idle the fade would hardly have begun, and close to
    // guard it would already be over.
    EXPECT_GT(Distance(midway, idle), 0.02f);
    EXPECT_GT(Distance(midway, guarded), 0.02f);
}

TEST_F(FigureTest, AKickShowsTheFierceFaceAndAHitTheHurtOne) {
    ASSERT_EQ(figures.size(), 3u);
    PlayAll("kick", 8);
    EXPECT_EQ(figures[1]->GetFaceType(), AppFacialAnimation::eFaceType::Unique2);
    Screenshot("anim-figures-kick");
    PlayAll("hurt", 4);
    EXPECT_EQ(figures[2]->GetFaceType(), AppFacialAnimation::eFaceType::Damage);
    PlayAll("win", 25);
    // The face is read only after this reset, so the test says nothing of the face that the win
    // state itself leaves.
    for (const auto& figure : figures) figure->ResetModelDecoration();
    EXPECT_EQ(figures[2]->GetFaceType(), AppFacialAnimation::eFaceType::Normal);
    Screenshot("anim-figures-win");
}

TEST_F(FigureTest, APonytailSwingsBehindAFigureThatTurns) {
    ASSERT_EQ(figures.size(), 3u);
    const std::shared_ptr<AppModelBase>& tove = figures[2];
    const Ref<SceneObject> tip = tove->GetBoneTrans("sp_hair2");
    ASSERT_TRUE(tip) << "the figure's ponytail has its chain";
    PlayAll("idle", 10);
    const Vector3 at_rest =
        tip->GetTransform()->GetPosition() - tove->GetBoneTransHead()->GetTransform()->GetPosition();
    // A quarter turn in one frame: the tail lags and swings out behind.
    tove->SetLocalRotation(Quaternion::FromEuler({0, 90, 0}));
    PlayAll("idle", 2);
    Screenshot("anim-figures-turn");
    const Vector3 swung = tip->GetTransform()->GetPosition() - tove->GetBoneTransHead()->GetTransform()->GetPosition();
    // The figure stood at 180 degrees and now stands at 90, which is a turn of -90. A stiff tail
    // would keep its resting offset from the head, turned by just that.
    const Vector3 rigid = Quaternion::FromEuler({0, -90, 0}) * at_rest;
    EXPECT_GT(Distance(swung, rigid), 0.03f) << "it does not turn rigidly with the head";
    // After these frames the tail need not match the stiff pose exactly, only lie closer to it
    // than it did 2 frames after the turn.
    PlayAll("idle", 60);
    const Vector3 settled =
        tip->GetTransform()->GetPosition() - tove->GetBoneTransHead()->GetTransform()->GetPosition();
    EXPECT_LT(Distance(settled, rigid), Distance(swung, rigid)) << "and settles again";
}
