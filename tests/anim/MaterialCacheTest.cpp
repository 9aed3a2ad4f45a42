/*
 * Checks that materials and their textures are shared by all who ask for them and dropped when the
 * last holder gives them back. Describe builds the data of a material, RunToEnd plays the load
 * routines over frames, and the callback from Keep appends each result to received, a null one
 * included. The managers are reached through shared instances, and no two tests here use the same
 * material name.
 */
#include <gtest/gtest.h>

#include <vector>

#include "anim/model/AppMaterialManager.h"
#include "anim/model/AppMaterialTextureManager.h"
#include "engine/FrameLoop.h"
#include "engine/render/Picture.h"
#include "framework/vqRoutine.h"
#include "support/TestBundles.h"

constexpr auto TEXTURES = BundleLayout::eCategory::Texture;
constexpr auto MATCAPS = BundleLayout::eCategory::MatCapTexture;
using Type = AppMaterialProperty::eShaderPropertyType;

namespace {

// Each texture becomes a property named after it, so T_skin is found in the slot _TexT_skin. The
// last two numbers of VecValue are the offset, here {0.5, 0}.
AppMaterialProperty::stMaterialData Describe(std::string name, std::vector<std::string> textures,
                                             std::string shader = "Toon") {
    AppMaterialProperty::stMaterialData data{.MaterialName = std::move(name), .ShaderName = std::move(shader)};
    std::vector<AppMaterialProperty::stShaderProperty> properties{
        {.Type = Type::Color, .Name = "_Color", .ColorValue = {1, 0.5f, 0, 1}}};
    for (const std::string& texture : textures) {
        properties.push_back(
            {.Type = Type::TexEnv, .Name = "_Tex" + texture, .StringValue = texture, .VecValue = {2, 2, 0.5f, 0}});
    }
    data.Properties = Array(properties);
    return data;
}

/// Runs the routines over frames until they have all ended, as the model loader does with its requests.
void RunToEnd(std::vector<Routine> routines) {
    std::vector<Ref<vqRoutine>> runners;
    // All routines are started before the loop runs its first frame, so two loads of the same
    // thing can overlap and the second can join the first.
    for (Routine& routine : routines) runners.push_back(vqRoutine::Execution(std::move(routine)));
    for (int frame = 0; frame < 60; ++frame) {
        // An empty Ref counts as ended too. The check comes before the frame, so routines that end
        // at once cost no frame.
        if (std::ranges::none_of(runners, [](const Ref<vqRoutine>& runner) { return runner && runner->IsRunning(); })) {
            return;
        }
        FrameLoop::Run(1);
    }
    // FAIL leaves only this helper; the test that called it goes on to its own checks.
    FAIL() << "the routines never ended";
}

class MaterialCacheTest : public testing::Test {
protected:
    MaterialCacheTest() {
        InstallBundle(TEXTURES, "T_skin", ".png", Picture(4, 2).EncodePng());
        InstallBundle(MATCAPS, "T_matcap_soft", ".png", Picture(2, 2).EncodePng());
        // Installed only among the lighting textures, so a search in TEXTURES does not find it.
        InstallBundle(MATCAPS, "T_cloth", ".png", Picture(2, 2).EncodePng());
    }

    AppMaterialManager::OnCreateMaterial Keep() {
        return Bind(owner, [this](Ref<Material> material) { received.push_back(material); });
    }

    int CountOf(Ref<Material> material) {
        return AppMaterialManager::GetInstance().IsContainsCache(AppMaterialManager::GetHashId(material->GetName()));
    }

    std::shared_ptr<Shared> owner = Make<Shared>();
    std::vector<Ref<Material>> received;
};

} // namespace

TEST_F(MaterialCacheTest, OneMaterialIsBuiltForAllWhoAskAndGoesWithTheLast) {
    const auto data = Describe("M_skin", {"T_skin"});
    RunToEnd(
        {AppMaterialManager::LoadAsync(data, TEXTURES, Keep()), AppMaterialManager::LoadAsync(data, TEXTURES, Keep())});
    ASSERT_EQ(received.size(), 2u);
    ASSERT_TRUE(received[0]);
    EXPECT_EQ(received[0], received[1]);
    const Ref<Texture> skin = received[0]->GetTexture("_TexT_skin");
    ASSERT_TRUE(skin);
    EXPECT_EQ(received[0]->GetTextureSlot("_TexT_skin").offset, (Vector2{0.5f, 0}));

    // A cached one is answered before its routine ever waits.
    Routine cached = AppMaterialManager::LoadAsync(data, TEXTURES, Keep());
    // A false Step means that the routine has ended, so the answer came within its very first
    // step.
    EXPECT_FALSE(cached.Step());
    EXPECT_EQ(received.size(), 3u);

    const int texture = AppMaterialTextureManager::GetHashId("T_skin");
    // Three loads were answered, so it takes three deletes: the texture is still there before each
    // of them and gone after the last.
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(AppMaterialTextureManager::GetInstance().IsContainsCache(texture));
        AppMaterialManager::DeleteMaterial(data);
    }
    EXPECT_FALSE(CountOf(received[0]));
    EXPECT_FALSE(AppMaterialTextureManager::GetInstance().IsContainsCache(texture));
}

TEST_F(MaterialCacheTest, ALightingTextureMovesTheLaterOnesToItsCategory) {
    // The order matters: T_matcap_soft comes first and switches the category, and T_cloth after it
    // is then looked up there.
    RunToEnd({AppMaterialManager::LoadAsync(Describe("M_cloth", {"T_matcap_soft", "T_cloth"}), TEXTURES, Keep())});
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0]->GetTexture("_TexT_matcap_soft"));
    EXPECT_TRUE(received[0]->GetTexture("_TexT_cloth")) << "found only among the lighting textures";
}

TEST_F(MaterialCacheTest, AMaterialThatJoinsATextureInFlightStillGetsIt) {
    RunToEnd({AppMaterialManager::LoadAsync(Describe("M_a", {"T_skin"}), TEXTURES, Keep()),
              AppMaterialManager::LoadAsync(Describe("M_b", {"T_skin"}), TEXTURES, Keep())});
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(received[0]->GetTexture("_TexT_skin"));
    EXPECT_TRUE(received[1]->GetTexture("_TexT_skin"));
    // The data passed in names no textures, so the release has to follow what the cached material
    // holds and not this list. M_b still holds T_skin at this point.
    AppMaterialManager::DeleteMaterial(Describe("M_a", {}));
    EXPECT_TRUE(
        AppMaterialTextureManager::GetInstance().IsContainsCache(AppMaterialTextureManager::GetHashId("T_skin")));
    AppMaterialManager::DeleteMaterial(Describe("M_b", {}));
    EXPECT_FALSE(
        AppMaterialTextureManager::GetInstance().IsContainsCache(AppMaterialTextureManager::GetHashId("T_skin")));
}

TEST_F(MaterialCacheTest, FailedLoadsAnswerEveryoneAndCanBeTriedAgain) {
    const auto broken = Describe("M_broken", {}, "NoSuchShader");
    RunToEnd({AppMaterialManager::LoadAsync(broken, TEXTURES, Keep()),
              AppMaterialManager::LoadAsync(broken, TEXTURES, Keep())});
    EXPECT_EQ(received, (std::vector<Ref<Material>>{nullptr, nullptr}));
    // A load must not stay marked as running after it failed, or a later request could join it and
    // wait in vain.
    EXPECT_FALSE(AppMaterialManager::GetInstance().IsLoading(AppMaterialManager::GetHashId("M_broken")));

    RunToEnd({AppMaterialManager::LoadAsync(Describe("M_half", {"T_missing", "T_skin"}), TEXTURES, Keep()),
              AppMaterialManager::LoadAsync(Describe("M_half2", {"T_missing"}), TEXTURES, Keep())});
    ASSERT_EQ(received.size(), 4u);
    ASSERT_TRUE(received[2] && received[3]) << "a missing texture leaves the material without it";
    // The test does not rely on which of the two finishes first, so it picks the material by name.
    const Ref<Material> half = received[2]->GetName() == "M_half" ? received[2] : received[3];
    EXPECT_FALSE(half->GetTexture("_TexT_missing"));
    EXPECT_TRUE(half->GetTexture("_TexT_skin"));
}
