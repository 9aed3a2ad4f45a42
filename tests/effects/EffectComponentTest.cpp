/*
 * Exercises the effect components and the local effect pool, mostly by setting exact inputs and
 * comparing the numbers that come out. Scrolling and pool tests go through the managers, which
 * hand out a handle on registration and take it back on deletion. The water surface, command
 * conversion and billboard tests call their code directly and need no frames. The turned material
 * is judged from a captured picture instead.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "effects/AppEffectManager.h"
#include "effects/billboard/AppMeshBillBordEffectComponent.h"
#include "effects/billboard/AppVerticalBillBoradComponent.h"
#include "effects/local/AppLocalEffectManager.h"
#include "effects/material/AppRotateMaterial.h"
#include "effects/material/AppUVScrollComponent.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "framework/flow/vqApplicationManager.h"
#include "support/DrivenTest.h"

namespace {

// Ties together the file row, the ready object and the Regist calls of the scroll test, which must
// all use the same id.
constexpr int SCROLL_ID = 7201;

class EffectComponentTest : public DrivenTest {
protected:
    EffectComponentTest() { vqApplicationManager::Instance(); }
};

} // namespace

TEST_F(EffectComponentTest, AScrollRunsAlongItsAngleWrapsAndStartsAgainAtEveryUse) {
    const Ref<SceneObject> blueprint = SceneObject::Create("Scroll");
    blueprint->AddComponent<ParticleSystem>()->looping = true;
    const Ref<MeshRenderer> renderer = blueprint->AddComponent<MeshRenderer>();
    const Ref<Material> shared = Material::Create(Shader::Find("Unlit"));
    renderer->SetSharedMaterial(shared);
    const Ref<AppUVScrollComponent> scroll = blueprint->AddComponent<AppUVScrollComponent>();
    // An angle of 90 sends the scroll along y alone, so x should stay at its start offset of 0.25
    // throughout.
    scroll->ScrollAngle = 90;
    scroll->Speed = 0.5f;
    scroll->StartOffset = {0.25f, 0};

    AppEffectIDData rows;
    rows.FileList = {{SCROLL_ID, "Scroll", "test"}};
    AppEffectManager::GetController().RegistIDData(rows);
    // The blueprint itself is handed over as the ready object, which is why scroll and renderer
    // can be read directly once the effect plays.
    AppEffectManager::GetController().RegistInstantiatedObject(SCROLL_ID, "Scroll", blueprint);
    const AppEffectHandle handle = AppEffectManager::Regist(SCROLL_ID);
    // One frame starts the effect and 75 more at a thirtieth of a second make 2.5 s, so y travels
    // 2.5 * 0.5 = 1.25.
    driver.Frames(76); // the start, then 2.5 s
    EXPECT_NEAR(scroll->GetOffset().y, 0.25f, 0.02f) << "1.25 wraps to 0.25";
    EXPECT_NEAR(scroll->GetOffset().x, 0.25f, 1e-5);
    EXPECT_EQ(renderer->GetSharedMaterial()->GetTextureSlot("_MainTex").offset, scroll->GetOffset());
    EXPECT_EQ(shared->GetTextureSlot("_MainTex").offset, Vector2()) << "only its own material scrolls";

    AppEffectManager::Delete(handle);
    AppEffectManager::Regist(SCROLL_ID);
    driver.Frames(1);
    // Without a restart y would still be near 0.25. One frame moves it by at most 0.5 / 30, about
    // 0.017, which the tolerance of 0.02 covers.
    EXPECT_NEAR(scroll->GetOffset().y, 0, 0.02f);
}

TEST(WaterSurface, TheLayersRunAlongTheAngleTheSecondMirrored) {
    const Ref<Material> water = Material::Create(Shader::Find("SP/WaterSurface"));
    water->SetFloat("_Angle", 90);
    water->SetFloat("_Speed", 2);
    AppWaterSurfaceData surface(water);
    // One second at speed 2 gives a distance of 2. The first layer's offset is in x and y, the
    // second's in z and w; at 90 degrees both move along x here, in opposite directions, and the
    // distance is not wrapped.
    surface.Execution(1);
    const Vector4 offset = water->GetVector("_Offset");
    EXPECT_NEAR(offset.x, -2, 1e-5);
    EXPECT_NEAR(offset.y, 0, 1e-5);
    EXPECT_NEAR(offset.z, 2, 1e-5);
    EXPECT_NEAR(offset.w, 0, 1e-5);
}

TEST_F(EffectComponentTest, MenuEffectsLoadOnDemandAndAFullPoolStopsNothing) {
    AppLocalEffectManager::stSeqParam_Effect record;
    record.path = "Effect/UI/ChargeGlow";
    record.id = 9;
    record.life = -1;
    std::vector<AppEffectHandle> handles;
    for (unsigned n = 0; n < AppLocalEffectManager::CREATE_COUNT; ++n) {
        handles.push_back(AppLocalEffectManager::Regist_R_O_D(nullptr, record, 0));
        ASSERT_FALSE(handles.back().IsNone());
    }
    // With CREATE_COUNT effects alive the next request is refused with NO_EFFECT. The loop below
    // checks that no earlier effect was thrown out to make room.
    EXPECT_EQ(AppLocalEffectManager::Regist_R_O_D(nullptr, record, 0), NO_EFFECT);
    for (const AppEffectHandle handle : handles) EXPECT_TRUE(AppLocalEffectManager::IsActive(handle));

    record.path = "Effect/UI/Missing";
    record.id = 10;
    // Frees a place first, so that the refusal on the next line comes from the path that cannot be
    // loaded and not from a full pool.
    AppLocalEffectManager::Delete(handles.front());
    EXPECT_EQ(AppLocalEffectManager::Regist_R_O_D(nullptr, record, 0), NO_EFFECT);
    Log::TakeFaults();

    // The bool overload clears the whole pool, unlike the deletion by handle above, which ends one
    // effect.
    AppLocalEffectManager::Delete(false);
    EXPECT_EQ(AppLocalEffectManager::GetActiveCount(), 0);
}

/// An effect command as a 2D sequence holds it.
struct EffectCommand {
    // Takes a bit's position, not a mask: CheckFlag(3) tests the value 8.
    bool CheckFlag(int bit) const { return (flag & (1 << bit)) != 0; }

    // The converter reads these members by name and slot, so the names and the eight places of
    // each array have to stay as they are.
    Array<int32_t> prm_i = Array<int32_t>(8);
    Array<float> prm_f = Array<float>(8);
    Array<std::string> prm_s = Array<std::string>(8);
    Array<Vector3> prm_v = Array<Vector3>(8);
    int32_t flag = 0;
};

TEST(LocalEffectCommand, TheAttachBitIsStoredInverted) {
    EffectCommand command;
    // Each value sits in the slot its field is read from: the id in prm_i[0], the path in
    // prm_s[4], the bone in prm_s[2] and the x of the fixed rotation in prm_f[5].
    command.prm_i[0] = 12;
    command.prm_s[4] = "Effect/UI/ChargeGlow";
    command.prm_s[2] = "hand";
    command.prm_f[5] = 10;
    // No flag is set yet, and a clear attach bit means attached.
    EXPECT_TRUE(AppLocalEffectManager::ConvertCommandToSeqParam(command).is_attach);
    command.flag = 1 << AppLocalEffectManager::FLAG_IS_ATTACH | 1 << AppLocalEffectManager::FLAG_ACTIVE_3D_BACK;
    const AppLocalEffectManager::stSeqParam_Effect record = AppLocalEffectManager::ConvertCommandToSeqParam(command);
    EXPECT_FALSE(record.is_attach);
    EXPECT_TRUE(record.spawn_back);
    // This bit was left clear and reads false, so the inversion applies to the attach bit and not
    // to its neighbours.
    EXPECT_FALSE(record.is_fixed_pr);
    EXPECT_EQ(record.id, 12);
    EXPECT_EQ(record.path, "Effect/UI/ChargeGlow");
    EXPECT_EQ(record.bone, "hand");
    EXPECT_EQ(record.fix_rot, Vector3(10, 0, 0));
    // The command sets no speed, and the record still comes out at normal speed.
    EXPECT_EQ(record.play_speed, 1);

    EffectCommand bare;
    bare.prm_s = nullptr;
    EXPECT_EQ(AppLocalEffectManager::ConvertCommandToSeqParam(bare).path, "") << "a missing array reads empty";
}

TEST_F(EffectComponentTest, ATurnedMaterialShowsItsTextureAQuarterTurnedAboutItsMiddle) {
    // Red on the left, blue on the right.
    Picture halves(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            uint8_t* pixel = halves.At(x, y);
            // Channel 0 is red and 2 is blue, so columns 0 to 3 are red and 4 to 7 blue.
            pixel[x < 4 ? 0 : 2] = 255;
            pixel[3] = 255;
        }
    }
    const Ref<Texture> texture = CreateAsset<Texture>("halves");
    texture->SetPicture(halves);
    // Point filtering keeps the two colours from blending where they meet.
    texture->SetFilter(Texture::Filter::Point);

    const Ref<SceneObject> eye = SceneObject::Create("eye");
    eye->GetTransform()->SetLocalPosition({0, 0, -1});
    eye->AddComponent<Camera>()->orthographic = true;
    const Ref<SceneObject> card = SceneObject::Create("card");
    card->GetTransform()->SetLocalScale({4, 4, 1});
    const Ref<MeshRenderer> renderer = card->AddComponent<MeshRenderer>();
    renderer->mesh = Mesh::GetQuad();
    renderer->SetSharedMaterial(Material::Create(Shader::Find("Unlit")));
    renderer->GetSharedMaterial()->SetTexture("_MainTex", texture);

    const Ref<AppRotateMaterial> turn = card->AddComponent<AppRotateMaterial>();
    // Called by hand because no frame runs before the capture.
    turn->SetUp();
    Picture picture = Painter::Capture();
    const int middle = picture.width / 2;
    // Rows count from the bottom: in a picture 800 high, row 500 lies above the middle and row 300
    // below it.
    const uint8_t* top = picture.At(middle, picture.height * 5 / 8);
    const uint8_t* bottom = picture.At(middle, picture.height * 3 / 8);
    EXPECT_GT(top[0], 200) << "a quarter turn takes the left half to the top";
    EXPECT_GT(bottom[2], 200);
    // With no material to ask, the pivot falls back to the texture's middle.
    EXPECT_EQ(AppRotateMaterial::GetPivot(nullptr), Vector2(0.5f, 0.5f));
}

TEST(MeshBillboard, EachPieceTurnsAwayFromItsTargetUnlessSwitchedOff) {
    const Ref<SceneObject> eye = SceneObject::Create("eye");
    const Ref<SceneObject> pieces = SceneObject::Create("pieces");
    const Ref<ParticleSystem> particles = pieces->AddComponent<ParticleSystem>();
    particles->GetParticles() = std::vector<Particle>(2);
    // The eye stands at the origin, so a piece's own position is its direction away from the eye:
    // (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). The second piece, straight overhead,
    // covers the steepest pitch.
    particles->GetParticles()[0].position = {3, 0, 4};
    particles->GetParticles()[1].position = {0, 5, 0};
    const Ref<AppMeshBillBordEffectComponent> billboard = pieces->AddComponent<AppMeshBillBordEffectComponent>();
    billboard->Initialize();

    billboard->BillBordToCamera(eye->GetTransform());
    for (const Particle& particle : particles->GetParticles()) {
        const Vector3 facing = Quaternion::FromEuler(particle.rotation3d) * Vector3::FORWARD;
        // Both vectors have length 1, so a dot product of 1 means they point the same way.
        EXPECT_NEAR(Dot(facing, particle.position.Normalized()), 1, 1e-4);
    }

    billboard->SetIsEnableBillBord(false);
    // Moving the piece to the other side would change its rotation if the turning still ran; an
    // unmoved piece would pass either way.
    particles->GetParticles()[0].position = {-3, 0, 4};
    const Vector3 kept = particles->GetParticles()[0].rotation3d;
    billboard->BillBordToCamera(eye->GetTransform());
    EXPECT_EQ(particles->GetParticles()[0].rotation3d, kept);
}
