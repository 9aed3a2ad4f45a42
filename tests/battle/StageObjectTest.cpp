/*
 * Tests a single stage object with no stage behind it, its link to the manager being empty,
 * together with the component that holds its attributes. The tiling tests lay a floor out of
 * pieces and check the places, the covered length and the choice of ends. The gimmick tests
 * initialise a floor and step it by hand: Execution takes the stage's time as an argument, while
 * the driver's frames supply the time that passes, and the two can be moved apart. The last tests
 * cover materials and the bits that attributes and gimmicks share.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/hit/AppAtHitManager.h"
#include "battle/hit/AppAtkPrim.h"
#include "battle/stage/AppStageObject.h"
#include "battle/stage/AppStageObjectComponent.h"
#include "battle/stage/AppStageObjectParamScriptable.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "framework/flow/vqApplicationManager.h"
#include "support/DrivenTest.h"

using namespace AppStage;
using eFallState = AppStageObject::eFallState;

namespace {

constexpr float NEAR = 1e-4f;

/// Ends 2 wide, long middles of 4 and short ones of 1.
stConnectObjectData MakePieces() {
    // No element and no long ends are set here; a test that wants them adds them to the result.
    stConnectObjectData data;
    data.end_obj_path = "Pieces/end";
    data.long_obj_path = "Pieces/long";
    data.short_obj_path = "Pieces/short";
    data.end_obj_width = 2;
    data.long_obj_width = 4;
    data.short_obj_width = 1;
    return data;
}

stConnectObjectParam MakeFloor(float length, int32_t flag = 0) {
    stConnectObjectParam param;
    param.length = length;
    param.flag = flag;
    return param;
}

/// Stage objects in a running frame loop, with pieces made on the spot and counted by path.
class StageObject : public DrivenTest {
protected:
    // The fixture's fields, `object` included, are already initialised when this body runs; SetUp
    // and the test come after it.
    StageObject() { vqApplicationManager::Instance(); }

    // The callback counts each request before it makes the piece and names the piece after its
    // path, which is how the tests recognise it later. It captures the fixture, so it must not be
    // kept beyond the test.
    AppStageObject::OnInstantiateObject Pieces() {
        return [this](const std::string& path) {
            ++asked[path];
            return SceneObject::Create(path);
        };
    }

    /// The pieces in the order placed: name, x and whether turned round.
    struct Placed {
        std::string path;
        float x;
        bool turned;
    };
    static std::vector<Placed> Describe(const vqList<Ref<SceneObject>>& list) {
        std::vector<Placed> placed;
        for (int i = 0; i < list.GetCount(); ++i) {
            const Ref<Transform> transform = list[i]->GetTransform();
            placed.push_back({list[i]->GetName(), transform->GetPosition().x,
                              std::abs(transform->GetEulerAngles().y - 180) < 0.01f});
        }
        return placed;
    }

    std::map<std::string, int> asked;
    // The index 7 shows up again in the root's name and in the owner id. The empty pointer means
    // that there is no ring to measure a fall by.
    std::shared_ptr<AppStageObject> object =
        std::make_shared<AppStageObject>(7, std::weak_ptr<AppBattleStageManager>());
};

// Checks the order as well as the places, since the pieces come in the order they are laid: ends,
// long, short, then the element. The count is fatal, so a short list is never indexed past its
// end.
void ExpectPlaced(const std::vector<std::pair<std::string, float>>& expected, const vqList<Ref<SceneObject>>& list) {
    ASSERT_EQ(list.GetCount(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list[int(i)]->GetName(), expected[i].first) << i;
        EXPECT_NEAR(list[int(i)]->GetTransform()->GetPosition().x, expected[i].second, NEAR) << i;
    }
}

} // namespace

TEST_F(StageObject, LaysPiecesFromTheLeftEdgeAndCentresThem) {
    vqList<Ref<SceneObject>> list;
    // The ends take 4 of the 11 and leave 7; one long piece leaves 3, which three short ones fill.
    // Centring then takes half the length, 5.5, off each place.
    object->CreateConnectObject(&list, MakeFloor(11), MakePieces(), Pieces());
    // Before centring: left end 1, right end 10, long 4, short 6.5, 7.5 and 8.5.
    ExpectPlaced({{"Pieces/end", -4.5f},
                  {"Pieces/end", 4.5f},
                  {"Pieces/long", -1.5f},
                  {"Pieces/short", 1},
                  {"Pieces/short", 2},
                  {"Pieces/short", 3}},
                 list);
    EXPECT_NEAR(list[0]->GetTransform()->GetEulerAngles().y, 180, 0.01f) << "the left end is the right one turned";
    EXPECT_NEAR(list[1]->GetTransform()->GetEulerAngles().y, 0, 0.01f);
    EXPECT_EQ(asked, (std::map<std::string, int>{{"Pieces/end", 2}, {"Pieces/long", 1}, {"Pieces/short", 3}}));

    list.Clear();
    // Without the left end the middle starts at 0 and has 11 - 2 = 9 to fill: two long pieces
    // centred on 2 and 6, and a short one on 8.5. Less 5.5, these are -3.5, 0.5 and 3. The right
    // end stays where it was.
    object->CreateConnectObject(&list, MakeFloor(11, Disable_LeftEnd), MakePieces(), Pieces());
    ExpectPlaced({{"Pieces/end", 4.5f}, {"Pieces/long", -3.5f}, {"Pieces/long", 0.5f}, {"Pieces/short", 3}}, list);
}

TEST_F(StageObject, AMissingPieceEndsTheMiddleAndAnElementSitsInTheCentre) {
    stConnectObjectData data = MakePieces();
    data.element_obj_path = "Pieces/lamp";
    int long_pieces = 0;
    vqList<Ref<SceneObject>> list;
    // The ends leave 12, room for three long pieces, but the second request gets an empty
    // reference. The middle stops there: no short piece is tried in its place. The right end is
    // placed from the floor's length, 15 - 8 = 7, so it does not move in to close the gap.
    object->CreateConnectObject(&list, MakeFloor(16), data, [&](const std::string& path) {
        // Only one long piece loaded.
        if (path == "Pieces/long" && ++long_pieces > 1) return Ref<SceneObject>();
        return SceneObject::Create(path);
    });
    ExpectPlaced({{"Pieces/end", -7}, {"Pieces/end", 7}, {"Pieces/long", -4}, {"Pieces/lamp", 0}}, list);
}

TEST_F(StageObject, PiecesOfNoWidthAreNeverTaken) {
    stConnectObjectData data = MakePieces();
    data.short_obj_width = 0;
    vqList<Ref<SceneObject>> list;
    object->CreateConnectObject(&list, MakeFloor(11), data, Pieces());
    EXPECT_EQ(asked["Pieces/short"], 0);
    // The two ends and one long piece cover 2 + 2 + 4 = 8; the remaining 3 stay open, as no long
    // piece fits and a short one of no width would never fill them.
    EXPECT_NEAR(AppStageObject::CalcConnectObjectLength(11, MakeFloor(11), data, false), 8, NEAR);
}

TEST(StageConnectLength, CoversWhatWholePiecesCover) {
    stConnectObjectData data;
    // Only widths are measured and no piece is made, so one path serves for all.
    data.end_obj_path = data.long_obj_path = data.short_obj_path = "p";
    data.end_obj_width = 1;
    data.long_obj_width = 3;
    // The covered length is the floor's length less the leftover. For 10 with short pieces of 1.5,
    // the ends leave 8, two long pieces leave 2 and one short leaves 0.5, which gives 9.5. The
    // leftover is first rounded to two decimals with ties going to the even digit: 0.125 becomes
    // 0.12 and 0.375 becomes 0.38, hence 10.005 and 9.995.
    const struct {
        float length;
        float short_width;
        int32_t flag;
        float covered;
    } cases[] = {
        {10, 1, 0, 10},               // 10 - 1 - 1 = 8, two long leave 2, two short leave 0
        {10, 1.5f, 0, 9.5f},          // the half that no piece fits is left over
        {10.125f, 1, 0, 10.005f},     // a leftover of 0.125 counts as 0.12
        {10.375f, 1, 0, 9.995f},      // and one of 0.375 as 0.38
        {10, 1, Disable_LeftEnd, 10}, // 9: three long
        {10, 1, Disable_Middle, 2},   // only the ends
        {10, 0, 0, 8},                // a width of 0 never fits, and never loops
        {10, -1, 0, 8},
    };
    for (const auto& each : cases) {
        data.short_obj_width = each.short_width;
        EXPECT_NEAR(
            AppStageObject::CalcConnectObjectLength(each.length, MakeFloor(each.length, each.flag), data, false),
            each.covered, NEAR)
            << each.length << " with short pieces of " << each.short_width;
    }
}

TEST(StageConnectLength, LongEndsWinOnlyWhenTheyFitBetterOrTieAndArePreferred) {
    stConnectObjectData data;
    data.end_obj_path = data.end_long_obj_path = data.long_obj_path = "p";
    data.end_obj_width = 1;
    data.end_long_obj_width = 2;
    data.long_obj_width = 4;
    // 10: normal ends leave 0 after two long pieces, long ends leave 2. 12: both leave 2 over... 14: long ends fit.
    EXPECT_FALSE(AppStageObject::IsUseEndLongObject(MakeFloor(10), data));
    // At 12 the normal ends leave 10, of which two long pieces fill 8 and 2 stay open. The long
    // ends leave 8, which the same two pieces fill exactly, so they fit better.
    EXPECT_TRUE(AppStageObject::IsUseEndLongObject(MakeFloor(12), data));
    // With the last argument left out, the length is reckoned with the ends chosen above: 2 + 2 +
    // 8 = 12, where the normal ends would cover only 10.
    EXPECT_NEAR(AppStageObject::CalcConnectObjectLength(12, MakeFloor(12), data), 12, NEAR);
    data.long_obj_width = 1; // everything fits either way
    // In a tie the normal ends win unless the floor's flag prefers the long ones.
    EXPECT_FALSE(AppStageObject::IsUseEndLongObject(MakeFloor(12), data));
    EXPECT_TRUE(AppStageObject::IsUseEndLongObject(MakeFloor(12, Preference_LongEnd), data));
    // Long ends of no width are out of the question, even for a floor that prefers them.
    data.end_long_obj_width = 0;
    EXPECT_FALSE(AppStageObject::IsUseEndLongObject(MakeFloor(12, Preference_LongEnd), data));
}

TEST_F(StageObject, ATiledFloorHasItsColliderNameAndTurnedEnds) {
    // The two flags act on different things: one lengthens the collider, the other concerns
    // whether the right end stops.
    stConnectObjectParam param = MakeFloor(10, ColliderLength_Long | NoStop_Right);
    param.col_height = 2;
    param.pos = {3, 1, 0};
    // The half turn swaps the floor's ends in the world, which the checks of left and right below
    // depend on.
    param.rot = Quaternion::FromEuler({0, 180, 0});
    ASSERT_TRUE(object->Initialize(param, nullptr));
    EXPECT_EQ(object->GetObjectType(), AppStageObject::eObjectType::Connect);
    EXPECT_EQ(object->GetRootObject()->GetName(), "ConnectObject007");
    EXPECT_EQ(object->GetMyOwnderId(), 0x10007);
    const Ref<BoxCollider> collider = object->GetRootObject()->GetComponent<BoxCollider>();
    ASSERT_TRUE(collider);
    // ColliderLength_Long makes the collider 0.2 longer than the floor's 10.
    EXPECT_NEAR(collider->size.x, 10.2f, NEAR);
    // The height is 2, so a centre 1 below the root puts the top at the root's own height.
    EXPECT_EQ(collider->center, (Vector3{0, -1, 0})) << "its top is the floor";
    EXPECT_TRUE(object->IsActiveCollider());
    ASSERT_TRUE(object->GetRootObject()->GetComponent<AppStageObjectListConnectComponent>());
    EXPECT_EQ(object->GetRootObject()->GetComponent<AppStageObjectListConnectComponent>()->m_ConnectParam.length, 10);

    // Turned round, the stored right end (at x 3 - 4.8) is its left, and the right end's flag stops the left side.
    EXPECT_NEAR(object->GetLeftPoint().x, 3 - 4.8f, NEAR);
    // Half of 10 less the 0.2 that each end point stands inside gives 4.8 on either side of x 3;
    // left and right are told apart by their place in the world.
    EXPECT_NEAR(object->GetRightPoint().x, 3 + 4.8f, NEAR);
    // NoStop_Right belongs to the stored right end, which the turn has brought to the left: the
    // left no longer stops, and the right still does.
    EXPECT_FALSE(object->IsStopLeftPoint());
    EXPECT_TRUE(object->IsStopRightPoint());
    EXPECT_TRUE(object->IsLayerObject());
    EXPECT_FALSE(object->GetSceneObjectList()) << "no piece set, no pieces";

    // The index is padded to three digits in the name, and a longer one is written in full.
    const auto big = std::make_shared<AppStageObject>(1234, std::weak_ptr<AppBattleStageManager>());
    big->Initialize(MakeFloor(4), nullptr);
    EXPECT_EQ(big->GetRootObject()->GetName(), "ConnectObject1234");
    big->Release();
    // A second release must be harmless, since the first has already let the root go.
    big->Release();
    EXPECT_FALSE(big->GetRootObject());
}

TEST_F(StageObject, AFallingFloorQuakesThenDropsAndGoes) {
    stConnectObjectParam param = MakeFloor(6);
    param.pos = {2, 0, 0};
    param.comp_param.OnAttribute(eAttribute::FallObject);
    // The quake starts three seconds ahead of this, so the times 6.9 and 7.01 lie on either side
    // of 7.
    param.gmk.fall_time = 10;
    object->Initialize(param, nullptr);
    const Ref<Transform> root = object->GetRootObject()->GetTransform();

    object->Execution(6.9f);
    EXPECT_EQ(object->GetFallState(), eFallState::Wait);
    object->Execution(7.01f);
    EXPECT_EQ(object->GetFallState(), eFallState::Quake) << "three seconds before its fall time";
    EXPECT_EQ(root->GetPosition(), (Vector3{2, 0, 0})) << "nothing else moves in that frame";

    // It shakes about where it stood, within the quake's power, for three seconds of frames.
    int frames = 0;
    // The limit keeps the test from hanging if the quake never ends.
    while (object->GetFallState() == eFallState::Quake && frames < 200) {
        driver.Frames(1);
        // The stage's time stands still at 8 here, so the quake can end only by counting the time
        // of the driver's frames.
        object->Execution(8);
        EXPECT_LE(std::abs(root->GetPosition().x - 2), AppStageObject::FALL_OBJ_QUAKE_POWER + NEAR);
        EXPECT_EQ(root->GetPosition().y, 0);
        ++frames;
    }
    // Three seconds at 30 frames each, with one frame of leeway for rounding.
    EXPECT_NEAR(frames, 90, 1);
    EXPECT_EQ(object->GetFallState(), eFallState::Now);
    EXPECT_EQ(root->GetPosition(), (Vector3{2, 0, 0})) << "back in place as it starts to drop";
    EXPECT_FALSE(object->IsActiveCollider()) << "it carries nobody any more";

    // No driver frame runs between these calls, yet each one lowers the floor by 0.8.
    object->Execution(11);
    object->Execution(11);
    EXPECT_NEAR(root->GetPosition().y, -1.6f, NEAR) << "0.8 a frame, whatever the frame lasts";
    // Without a stage to measure by, it has gone once it is below -1000.
    for (int i = 0; i < 1300 && object->GetFallState() == eFallState::Now; ++i) object->Execution(12);
    // It takes 1000 / 0.8 = 1250 steps to reach -1000, so the loop's limit of 1300 is enough and
    // still ends if the state never changes.
    EXPECT_EQ(object->GetFallState(), eFallState::End);
    EXPECT_LT(root->GetPosition().y, -1000);

    // A floor whose fall time is negative never falls.
    const auto steady = std::make_shared<AppStageObject>(1, std::weak_ptr<AppBattleStageManager>());
    // The attribute stays on, so the negative time alone keeps this floor up.
    param.gmk.fall_time = -1;
    steady->Initialize(param, nullptr);
    steady->Execution(1000);
    EXPECT_EQ(steady->GetFallState(), eFallState::Wait);
}

TEST_F(StageObject, ADamagingFloorStrikesAlongItsLengthAndReArmsByItsInterval) {
    // Asked for only so that the hit manager exists before the floor sets up its strike.
    AppAtHitManager::GetInstance();
    stConnectObjectParam param = MakeFloor(8);
    param.pos = {1, 2, 0};
    param.comp_param.OnAttribute(eAttribute::Damage);
    param.comp_param.At_Dmg_Length = -1; // the floor's own length
    param.comp_param.At_Dmg_Radius = 0.5f;
    param.comp_param.At_Damage_Offset = {0, 0.5f, 0};
    param.gmk.dmg_atktype = 1234;
    object->Initialize(param, nullptr);
    EXPECT_TRUE(object->CheckGimmickType(eGimmickType::Dmg_Needle));
    const std::shared_ptr<AppAtkPrim>& prim = object->GetAtkPrim();
    ASSERT_TRUE(prim);
    EXPECT_EQ(prim->GetOwnerId(), object->GetMyOwnderId());
    EXPECT_EQ(prim->GetAtkType(), 1234);
    EXPECT_EQ(prim->GetAtkDir(), Vector3::UP);
    EXPECT_EQ(prim->GetCalcDamage(), -1);

    object->Execution(0);
    // The strike starts at the floor's left end, 1 - 8 / 2 = -3, raised by the offset of 0.5, and
    // its direction carries the full length of 8, so it reaches x 5.
    EXPECT_EQ(prim->GetPos(), (Vector3{-3, 2.5f, 0}));
    EXPECT_EQ(prim->GetDir(), (Vector3{8, 0, 0}));
    // The id stands for one strike: a new id means that the floor has armed itself again and can
    // hit the same victim once more.
    const int first_id = prim->GetUniqueId();
    for (int i = 0; i < 40; ++i) {
        driver.Frames(1);
        object->Execution(0);
    }
    EXPECT_EQ(prim->GetUniqueId(), first_id) << "an interval of 0 hits each victim once";

    const auto spikes = std::make_shared<AppStageObject>(2, std::weak_ptr<AppBattleStageManager>());
    param.comp_param.At_Dmg_UpdateTime = 0.5f;
    spikes->Initialize(param, nullptr);
    const int spikes_id = spikes->GetAtkPrim()->GetUniqueId();
    // Twenty frames at 30 a second last about 0.67 seconds, enough for one interval of 0.5.
    for (int i = 0; i < 20; ++i) {
        driver.Frames(1);
        spikes->Execution(0);
    }
    EXPECT_NE(spikes->GetAtkPrim()->GetUniqueId(), spikes_id) << "a new strike every half second";
    spikes->Release();
    // Releasing the object lets its strike go as well.
    EXPECT_FALSE(spikes->GetAtkPrim());
}

TEST_F(StageObject, MarksItsMaterialsAsStage) {
    const Ref<SceneObject> model = SceneObject::Create("rock");
    const Ref<Material> material = Material::Create(Shader::Find("Toon"));
    // The renderer sits on a child, so the set-up has to look below the object it is given. It
    // writes to the shared material itself, which is why the handle held here shows the values.
    model->CreateChild("mesh")->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    AppStageObject::SetUpMaterial(model);
    EXPECT_EQ(material->GetFloat("_StencilRef"), 1);
    EXPECT_EQ(material->GetFloat("_StencilPass"), 2);
    // A null model is accepted and changes nothing; the call only has to return.
    AppStageObject::SetUpMaterial(nullptr);
}

TEST(StageObjectComponent, KeepsGimmickBitsInStepWithItsAttributes) {
    AppStageObjectComponent component;
    // Turning Damage on picks the needle kind by itself; the other kinds have to be set
    // explicitly.
    component.OnAttribute(eAttribute::Damage);
    EXPECT_TRUE(component.CheckGimmickType(eGimmickType::Dmg_Needle));
    EXPECT_FALSE(component.CheckGimmickType(eGimmickType::Dmg_Fier));
    // Adds a second damage kind beside the needle, so that the next step shows more than the
    // default kind being cleared.
    component.SetGimmickType(eGimmickType::Dmg_Fier, true);
    component.OffAttribute(eAttribute::Damage);
    EXPECT_FALSE(component.CheckGimmickType(eGimmickType::Dmg_Fier)) << "off clears all three kinds";
    EXPECT_FALSE(component.CheckAttribute(eAttribute::Damage));
    // SetAttribute keeps the gimmick bits in step just as OnAttribute does.
    component.SetAttribute(eAttribute::FallObject, true);
    EXPECT_TRUE(component.CheckGimmickType(eGimmickType::Fall));
    component.SetMaterial(eMaterial::Water, true);
    EXPECT_TRUE(component.CheckMaterial(eMaterial::Water));
    component.Reset();
    EXPECT_EQ(component.ObjectParam.Attribute, 0);
    // Reset gives the fall time -1 rather than 0, while the attribute bits go back to 0.
    EXPECT_EQ(component.At_Fall_Time, -1);
}
