/*
 * Loads character models from small test bundles and checks what arrives, in which order, and what
 * stays cached after release. The fixture installs the bundles; a test requests characters, runs
 * frames until loading is over, and reads the models either from arrived, which the Keep callback
 * fills, or by handle when no callback was given. The material and texture caches are reached
 * through shared instances, so a material held by one model shows up in the checks made after
 * deleting another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "anim/model/AppCharacterCreater.h"
#include "anim/model/AppMaterialManager.h"
#include "anim/model/AppMaterialTextureManager.h"
#include "anim/model/AppModelBase.h"
#include "effects/billboard/AppAttachEffectComponent.h"
#include "engine/FrameLoop.h"
#include "engine/render/Picture.h"
#include "support/TestBundles.h"

using Creater = AppCharacterCreater;

namespace {

constexpr auto MODELS = BundleLayout::eCategory::Model;
constexpr auto ANIMATIONS = BundleLayout::eCategory::Animation;
constexpr auto TEXTURES = BundleLayout::eCategory::Texture;

/// A model whose one mesh wants the shared material "M_hero" with a texture from its own bundle.
const char* const HERO = R"({"name": "hero", "children": [
    {"name": "bn_null", "children": [{"name": "bn_head"}]},
    {"name": "hero_body", "components": [{"type": "SkinnedMeshRenderer"}]}],
  "components": [{"type": "AppModelDLManager", "LIST": [{"OBJ": {"$node": "hero_body"},
    "Materials": [{"MaterialName": "M_hero", "ShaderName": "Toon",
                   "Properties": [{"Type": "TexEnv", "Name": "_MainTex", "StringValue": "T_hero"}]}]}]}]})";

const char* const LIST = R"({"type": "App3DAnimationListScriptable", "STATE": ["idle"]})";

AppDbTable::AppMasterCharaData Chara(std::string resource) {
    AppDbTable::AppMasterCharaData row;
    row.resource_idstr = std::move(resource);
    return row;
}

class CharacterCreaterTest : public testing::Test {
protected:
    CharacterCreaterTest() {
        // Both names install the same blueprint, so the two models ask for the one material M_hero
        // and must share it.
        for (const char* name : {"hero", "twin"}) {
            InstallBundle(MODELS, name, ".blueprint", Bytes(HERO));
            InstallBundle(ANIMATIONS, std::string(name) + "_AnimationList", ".asset", Bytes(LIST));
        }
        // Only an animation list is installed under this name, so a request for it finds no model
        // blueprint.
        InstallBundle(ANIMATIONS, "broken_AnimationList", ".asset", Bytes(LIST));
        InstallBundle(TEXTURES, "T_hero", ".png", Picture(2, 2).EncodePng());
    }

    Creater::Callback Keep() {
        // The handle is kept beside the models so that a test can tell which request an answer
        // belongs to.
        return Bind(owner, [this](int handle, Creater::Models models, std::any) {
            arrived.push_back({handle, std::move(models)});
        });
    }

    void RunUntilIdle() {
        // The limit of 100 frames turns a load that never ends into a failed check instead of a
        // hang.
        for (int frame = 0; frame < 100 && Creater::GetInstance().IsLoading(); ++frame) FrameLoop::Run(1);
        EXPECT_FALSE(Creater::GetInstance().IsLoading());
    }

    static bool IsMaterialCached() {
        return AppMaterialManager::GetInstance().IsContainsCache(AppMaterialManager::GetHashId("M_hero"));
    }

    std::shared_ptr<Shared> owner = Make<Shared>();
    std::vector<std::pair<int, Creater::Models>> arrived;
};

} // namespace

TEST_F(CharacterCreaterTest, RequestsCompleteInOrderWithTheirSharedMaterials) {
    Creater& creater = Creater::GetInstance();
    const int first =
        creater.CreateCharacterInstanceWithPartnerAsync(Chara("hero"), Creater::eUseType::OutGame, Keep(), {}, true);
    const int second =
        creater.CreateCharacterInstanceWithPartnerAsync(Chara("twin"), Creater::eUseType::OutGame, Keep(), {}, false);
    EXPECT_EQ(second, first + 1);
    RunUntilIdle();
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[0].first, first);
    ASSERT_EQ(arrived[0].second.size(), 1u) << "no partner without a partner id";
    const std::shared_ptr<AppModelBase> hero = arrived[0].second[0];
    EXPECT_EQ(hero->GetSceneObject()->GetName(), "hero(Clone)");
    EXPECT_TRUE(hero->GetBoneTransHead());
    ASSERT_EQ(hero->GetMaterials().size(), 1u);
    EXPECT_TRUE(hero->GetMaterials()[0]->GetTexture(Material::MAIN_TEXTURE));
    EXPECT_TRUE(IsMaterialCached());

    // arrived still owns both models here, so it is the explicit delete, not the end of a shared
    // pointer, that gives the material back. Both models must go before the cache is empty.
    for (const auto& [handle, models] : arrived)
        Creater::DeleteCharacterInstance(models[0], Creater::eUseType::OutGame);
    EXPECT_FALSE(IsMaterialCached()) << "the last model gives the material back";
    EXPECT_FALSE(
        AppMaterialTextureManager::GetInstance().IsContainsCache(AppMaterialTextureManager::GetHashId("T_hero")));
}

TEST_F(CharacterCreaterTest, ABrokenModelFailsAloneAndTheNextStillLoads) {
    Creater& creater = Creater::GetInstance();
    // With no callback the result is fetched from the creater by its handle, and an empty list is
    // the sign of a failed load.
    const int broken =
        creater.CreateCharacterInstanceWithPartnerAsync(Chara("broken"), Creater::eUseType::Battle, nullptr, {}, false);
    const int hero =
        creater.CreateCharacterInstanceWithPartnerAsync(Chara("hero"), Creater::eUseType::Battle, nullptr, {}, false);
    RunUntilIdle();
    EXPECT_TRUE(creater.GetCharacterInstance(broken).empty());
    ASSERT_EQ(creater.GetCharacterInstance(hero).size(), 1u);
    creater.Delete(hero);
    EXPECT_TRUE(creater.GetCharacterInstance(hero).empty());
    EXPECT_FALSE(IsMaterialCached());
    creater.RemoveLoadRequest(broken);
}

TEST_F(CharacterCreaterTest, ACancelledRequestIsNeverAnsweredAndLeavesNothing) {
    Creater& creater = Creater::GetInstance();
    const int cancelled =
        creater.CreateCharacterInstanceWithPartnerAsync(Chara("hero"), Creater::eUseType::OutGame, Keep(), {}, false);
    creater.CreateCharacterInstanceWithPartnerAsync(Chara("twin"), Creater::eUseType::OutGame, Keep(), {}, false);
    // One frame passes first, so the cancel does not come in the same frame as the request.
    FrameLoop::Run(1);
    creater.Cancel(cancelled);
    RunUntilIdle();
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].first, cancelled + 1);
    Creater::DeleteCharacterInstance(arrived[0].second[0], Creater::eUseType::OutGame);
    // The twin uses M_hero too, so a share left behind by the cancelled request would still hold
    // the material here.
    EXPECT_FALSE(IsMaterialCached());
}

TEST_F(CharacterCreaterTest, TheCharacterOfTheFifthUniqueProcedureWearsItsEffectOnItsHead) {
    // Answers come in request order, so arrived[0] is the character with procedure 5 and
    // arrived[1] the one with 0.
    for (const int procedure : {5, 0}) {
        AppDbTable::AppMasterCharaData row = Chara("hero");
        row.btl_unique_proc_id = procedure;
        Creater::GetInstance().CreateCharacterInstanceWithPartnerAsync(row, Creater::eUseType::OutGame, Keep(), {},
                                                                       true);
    }
    RunUntilIdle();
    ASSERT_EQ(arrived.size(), 2u);
    // at(0) throws on an empty list, so a failed load ends the test instead of reading past the
    // end.
    const auto head = arrived[0].second.at(0)->GetSceneObject()->GetComponent<AppAttachEffectComponent>();
    ASSERT_TRUE(head);
    EXPECT_EQ(head->EffectId, 1450991446);
    EXPECT_EQ(head->AttachBoneName, "bn_head_eff");
    EXPECT_FALSE(arrived[1].second.at(0)->GetSceneObject()->GetComponent<AppAttachEffectComponent>());
}
