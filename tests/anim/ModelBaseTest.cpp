/*
 * Builds a small model by hand, without bundles, and checks what the model class does with its
 * meshes, materials, face and sequence commands; a last test lets a single spring bone swing. The
 * constructor hangs bones and meshes under root, fills the animation list and only then creates
 * the model. Parts of the mesh names steer the behaviour: __OFF starts hidden, __NL gets no
 * outline, and hero_face supplies the face material.
 */
#include <gtest/gtest.h>

#include "anim/model/AppModelBase.h"
#include "anim/model/AppModelOutline.h"
#include "anim/model/AppSpringBone.h"
#include "anim/seq3d/App3DAnimationListComponent.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"

namespace {

using Command = App3DAnimationSequenceCommand;

Ref<SceneObject> AddChild(Ref<SceneObject> parent, const std::string& name) {
    const Ref<SceneObject> child = SceneObject::Create(name);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child;
}

/// A model like the figures: a root with the animation components, a bone under it, and four skinned meshes, one of
/// them the face, one hidden at first and one without an outline.
class ModelBaseTest : public testing::Test {
protected:
    ModelBaseTest() {
        root->AddComponent<Animator>();
        root->AddComponent<App3DAnimationListComponent>()->SetAnimationList(list);
        root->AddComponent<vqAnimationEngine::App3DAnimationComponent>();
        AddChild(AddChild(root, "bn_null"), "bn_head");
        // The order fixes the indices that the tests use with GetMaterials: body 0, hero_face 1,
        // cape__OFF 2, hair__NL 3.
        for (const char* name : {"body", "hero_face", "cape__OFF", "hair__NL"}) {
            const Ref<SkinnedMeshRenderer> mesh = AddChild(root, name)->AddComponent<SkinnedMeshRenderer>();
            const Ref<Material> material = Material::Create(Shader::Find("Toon"));
            material->SetTexture(Material::MAIN_TEXTURE, Texture::GetWhite());
            mesh->SetSharedMaterial(material);
        }
        Command hide;
        // Only the mesh name is filled in; with its other fields at their defaults the command
        // hides the mesh.
        hide.COMMAND = eCommand::MeshDraw;
        hide.mesh_name = "body";
        Command damage;
        damage.COMMAND = eCommand::FaceChange;
        damage.i_prm1 = 1;
        const auto commands = CreateAsset<App3DAnimationSequenceScriptable>();
        commands->SEQUENCES = {hide, damage};
        list->STATE = {"hurt"};
        list->SEQUENCES = {commands};
        // Comes last, when the bones, meshes, materials and sequences are all in place.
        model->Create(root);
    }

    Ref<vqAnimationEngine::App3DAnimationListScriptable> list =
        CreateAsset<vqAnimationEngine::App3DAnimationListScriptable>();
    Ref<SceneObject> root = SceneObject::Create("hero");
    std::shared_ptr<AppModelBase> model = Make<AppModelBase>();
};

} // namespace

TEST_F(ModelBaseTest, MeshesMarkedOffStartHiddenAndGoBackToHidden) {
    EXPECT_TRUE(model->GetMesh("body")->IsEnabled());
    EXPECT_FALSE(model->GetMesh("cape__OFF")->IsEnabled());
    model->SwitchDrawMeshAll(true);
    EXPECT_TRUE(model->GetMesh("cape__OFF")->IsEnabled());
    model->ResetDrawOffMesh();
    EXPECT_FALSE(model->GetMesh("cape__OFF")->IsEnabled());
    // A name that is not found and an empty bone name both give a null result, not an error.
    EXPECT_FALSE(model->GetMesh("nothing"));
    EXPECT_EQ(model->GetBoneTransHead()->GetName(), "bn_head");
    EXPECT_FALSE(model->GetBoneTransHand_L());
    EXPECT_EQ(AppModelBase::_GetBoneTrans(root, "bn_head"), model->GetBoneTransHead());
    EXPECT_FALSE(AppModelBase::_GetBoneTrans(root, ""));
}

TEST_F(ModelBaseTest, EachModelHasItsOwnMaterialsInItsDrawingOrder) {
    const std::vector<Ref<Material>>& materials = model->GetMaterials();
    ASSERT_EQ(materials.size(), 4u);
    EXPECT_EQ(model->GetFaceMaterial(), materials[1]);
    // A material already queued at 3000 keeps its queue when the drawing order changes, while that
    // of the body moves to 1999. The stencil value is written to both.
    materials[3]->SetRenderQueue(3000);
    model->SetDrawingOrder(AppConst::eCharacterDrawingOrder::Front);
    EXPECT_EQ(materials[0]->GetFloat("_StencilRef"), 3);
    EXPECT_EQ(materials[3]->GetFloat("_StencilRef"), 3);
    EXPECT_EQ(materials[0]->GetRenderQueue(), 1999);
    EXPECT_EQ(materials[3]->GetRenderQueue(), 3000);

    // Filling sets the keyword and also changes the cull mode from 2 to 0, so going back to None
    // has to undo both.
    model->SetColorMode(AppConst::eCharacterColorMode::FillBlack);
    EXPECT_TRUE(materials[2]->HasKeyword("FillBlack"));
    EXPECT_EQ(materials[2]->GetFloat("_CullMode"), 0);
    model->SetColorMode(AppConst::eCharacterColorMode::None);
    EXPECT_FALSE(materials[2]->HasKeyword("FillBlack"));
    EXPECT_EQ(materials[2]->GetFloat("_CullMode"), 2);

    // copy is a second Ref to the same material and does not keep it alive, so it turns false when
    // Dispose destroys the material.
    const Ref<Material> copy = materials[0];
    model->Dispose();
    EXPECT_FALSE(copy) << "destroyed at once";
}

TEST_F(ModelBaseTest, SequenceCommandsHideMeshesAndChangeTheFace) {
    // Called before the state plays, so that the commands in the sequence reach the model, which
    // hides the mesh and changes the face.
    model->SetupSequenceCallBack();
    const auto animation = root->GetComponent<vqAnimationEngine::App3DAnimationComponent>();
    animation->Play("hurt", 0, 0);
    animation->Execution(false, true, true);
    EXPECT_FALSE(model->GetMesh("body")->IsEnabled());
    EXPECT_EQ(model->GetFaceType(), AppFacialAnimation::eFaceType::Damage);
    // The damage face is shown by moving the offset of the main texture to 0.5, and the reset has
    // to move it back to 0.
    EXPECT_EQ(model->GetFaceMaterial()->GetTextureSlot(Material::MAIN_TEXTURE).offset, (Vector2{0.5f, 0}));
    model->ResetModelDecoration();
    EXPECT_TRUE(model->GetMesh("body")->IsEnabled());
    EXPECT_EQ(model->GetFaceMaterial()->GetTextureSlot(Material::MAIN_TEXTURE).offset, Vector2::ZERO);
}

TEST_F(ModelBaseTest, TheOutlineGoesOnEveryMeshButThoseMarkedWithout) {
    AppModelOutline outline;
    outline.AddOutLine(root);
    EXPECT_EQ(model->GetMesh("body")->GetSharedMaterials().size(), 2u);
    EXPECT_EQ(model->GetMesh("body")->GetSharedMaterials()[1], outline.GetOutLineMaterial());
    EXPECT_EQ(model->GetMesh("hair__NL")->GetSharedMaterials().size(), 1u);
    // The first width lies 20/70 of the way down a drop of 0.02 from 0.05, which is about 0.0443.
    // The width does not simply grow or shrink with the input: 3 gives 0.02, yet 120 gives 0.03
    // again.
    EXPECT_NEAR(AppModelOutline::GetOutLineWidth(-50), 0.05f - 0.02f * 20 / 70, 1e-6f);
    EXPECT_NEAR(AppModelOutline::GetOutLineWidth(3), 0.02f, 1e-6f);
    EXPECT_NEAR(AppModelOutline::GetOutLineWidth(120), 0.03f, 1e-6f);
    outline.Dispose();
}

TEST(SpringBone, ATipFallsButSwingsNoFurtherThanItsLimit) {
    const Ref<SceneObject> pivot = SceneObject::Create("hair");
    const Ref<SceneObject> tip = AddChild(pivot, "tip");
    tip->GetTransform()->SetLocalPosition({1, 0, 0});
    const Ref<AppSpringManager> springs = SceneObject::Create("model")->AddComponent<AppSpringManager>();
    const Ref<AppSpringBone> bone = pivot->AddComponent<AppSpringBone>();
    bone->child = tip->GetTransform();
    // With stiffness and drag at 0 the downward force acts alone, until MaxRotation stops the bone
    // at 30 degrees. For a tip one unit out, y is then -sin 30, or -0.5.
    bone->BoneInfo = {
        .BoneAxis = {1, 0, 0}, .MaxRotation = 30, .StiffnessForce = 0, .DragForce = 0, .SpringForce = {0, -0.1f, 0}};
    springs->springBones = {bone};
    springs->Initialize();
    // The pose is read without any OnUpdate in between, so switching on must itself bring the bone
    // to its limit.
    springs->SetEffectActive(true);
    const Vector3 down = tip->GetTransform()->GetPosition();
    EXPECT_LT(down.y, -0.49f);
    EXPECT_NEAR(std::atan2(-down.y, down.x) * RAD_TO_DEG, 30, 0.01f);

    springs->SetEffectActive(false);
    // Put back by hand, so a rotation other than this after OnUpdate would show that the spring
    // still runs.
    pivot->GetTransform()->SetLocalRotation(Quaternion::IDENTITY);
    springs->OnUpdate(1.0f / 30);
    EXPECT_EQ(pivot->GetTransform()->GetLocalRotation(), Quaternion::IDENTITY) << "switched off";

    const Ref<AppSpringBone> stub = SceneObject::Create("stub")->AddComponent<AppSpringBone>();
    stub->Initialize();
    stub->UpdateSpring({}, 1);
    EXPECT_EQ(stub->GetTipPosition(), Vector3::ZERO) << "without a tip it stays on its pivot";
}
