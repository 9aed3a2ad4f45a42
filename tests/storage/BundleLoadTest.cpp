/*
 * Loads bundles that the tests write themselves and checks what the load manager, the sprite
 * cache, the character loader and the tutorial images do with them. A test installs its bundles,
 * asks for them through the singletons and then releases them. The cache and the loader get their
 * bundles from the manager, so an empty DebugGetCaches() at the end shows that they have given
 * them back. A Ref turns false once its object is destroyed, which is how the tests see an unload.
 */
#include <gtest/gtest.h>

#include "base/Digest.h"
#include "engine/Application.h"
#include "engine/FrameLoop.h"
#include "engine/assets/Bundle.h"
#include "engine/render/Picture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "menus/title/tutorial/AppTutorialUserDataManager.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/bundles/AppModelObjectLoad.h"
#include "storage/bundles/TutorialDataManager.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "support/TestBundles.h"
#include "support/TestTables.h"

using AppAssetBundleLoad::Manager;
using AppDataConst::eResourceVar;
using enum BundleLayout::eCategory;
using enum BundleLayout::eIconSize;

namespace {

Manager& Bundles() {
    return Manager::GetInstance();
}

AppAssetBundleSpriteCache& Sprites() {
    return AppAssetBundleSpriteCache::GetInstance();
}

// The picture is the same whatever the name, so tests tell sprites apart by identity and by
// whether they exist.
void InstallPicture(BundleLayout::eCategory category, const std::string& name) {
    InstallBundle(category, name, ".png", Picture(4, 2).EncodePng());
}

/// Real time that runs on by 4 ms at every look, so that a frame's share is soon spent.
struct HastyClock : TimeSource {
    double GetSecondsSinceStart() const override { return seconds += 0.004; }
    DateTime GetUtcNow() const override { return {}; }

    // Mutable because looking at the time is a const call that still moves it on.
    mutable double seconds = 0;
};

TEST(BundlePaths, AreDigestsWithTheVariantOnlyForTextures) {
    using namespace AppAssetBundleHelper;
    const auto digest = [](const char* name) { return ToHex(Md5(name)); };
    const std::string root = "0cc175b9c0f1b6a831c399e269772661";

    EXPECT_EQ(GetServerPath("http://h/", 7, BGTexture),
              "http://h/" + root + "/7/" + digest("o") + "/" + digest("BTex"));
    EXPECT_EQ(CreateDirectoryPath("p", eResourceVar::MaliT624, SupportCardSS),
              "p/" + root + "/" + digest("4") + "/" + digest("CSC"));
    // A model's path goes straight from the root to the category's digest, without the digest that
    // stands between them for the two categories above.
    EXPECT_EQ(GetDirectoryPath(Model), Application::GetProfileFolder() / root / digest("CModel"));

    // A name that holds both words counts as Tegra, so that word has to win over Mali.
    EXPECT_EQ(GetResourceVar("Mali Tegra"), eResourceVar::Tegra);
    EXPECT_EQ(GetResourceVar("Mali-T624"), eResourceVar::Mali);
    EXPECT_EQ(GetImageName("GE", ItemImage, M), "IM_GE");
    EXPECT_EQ(GetImageName("1", SupportCardSS, M), "SS_1");
}

TEST(BundleLoad, TheLastReleaseUnloadsABundleWithItsAssets) {
    InstallPicture(Product, "p");
    const auto bundle = Bundles().Request("p", Product);
    const Ref<Object> asset = AppAssetBundleHelper::CreateObject("p", bundle);
    // A second request hands out the same bundle and counts a second reference.
    EXPECT_EQ(Bundles().Request("p", Product), bundle);

    // A bundle is known by name and category together, so this release for another category must
    // not lower the count. The next one takes it from 2 to 1, which leaves the asset alive, and
    // the release by pointer takes it to 0.
    Bundles().Release("p", Gacha);
    Bundles().Release("p", Product);
    EXPECT_TRUE(asset);
    Bundles().Release(bundle);
    EXPECT_FALSE(asset);
    // One release too many finds nothing to give back and must do no harm.
    Bundles().Release("p", Product);

    Manager::eErrorState result{};
    EXPECT_FALSE(Bundles().Request("p", Gacha, &result));
    EXPECT_EQ(result, Manager::eErrorState::NotFound);
    EXPECT_TRUE(Bundles().DebugGetCaches().empty());
}

TEST(BundleLoad, OverlappingLoadsSpreadOverFramesAndEachHoldAReference) {
    InstallBundle(CpuData, "big", ".txt", MakeSecureRandomBytes(20'000));
    Clock::SetTimeSource(std::make_unique<HastyClock>());

    const auto owner = Make<Shared>();
    std::vector<std::shared_ptr<Bundle>> loaded;
    const auto keep =
        Bind(owner, [&](auto&, auto, const std::shared_ptr<Bundle>& bundle, int) { loaded.push_back(bundle); });
    // The two are stepped in turn below, so the second asks for the bundle while the first is
    // still loading it.
    Routine first = Bundles().RequestAsync("big", CpuData, keep);
    Routine second = Bundles().RequestAsync("big", CpuData, keep);
    int frames = 0;
    // The limit of 100 turns a load that does not finish into a failure instead of a hang.
    for (; loaded.size() < 2 && frames < 100; ++frames) {
        first.Step();
        second.Step();
    }

    EXPECT_GT(frames, 5);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0], loaded[1]);
    // Two requests mean two references, so giving up one leaves the bundle usable through the
    // other.
    Bundles().Release(loaded[0]);
    EXPECT_TRUE(AppAssetBundleHelper::CreateObject("big", loaded[1]));
}

TEST(SpriteCache, ACountedSpriteGoesWithTheStockOnceItsLastUserHasReleasedIt) {
    InstallPicture(CharacterIcon, "CS_1");
    const Ref<Sprite> icon = Sprites().GetSprite(CharacterIcon, "1", S);
    ASSERT_TRUE(icon);
    EXPECT_EQ(Sprites().GetSprite(CharacterIcon, "1", S), icon);

    // One user is left after this, so emptying the stock must not touch the sprite. The next
    // release is the last, and it only moves the sprite to the stock.
    Sprites().ReleaseSpriteRef(CharacterIcon, "1", S);
    Sprites().DeleteStock();
    Sprites().ReleaseSpriteRef(CharacterIcon, "1", S);
    // Asked for before the stock is emptied, the very same object comes back and has a user again,
    // so the next DeleteStock() spares it.
    EXPECT_EQ(Sprites().GetSprite(CharacterIcon, "1", S).Get(), icon.Get());
    Sprites().DeleteStock();
    EXPECT_TRUE(icon);

    Sprites().ReleaseSpriteRef(CharacterIcon, "1", S);
    Sprites().DeleteStock();
    EXPECT_FALSE(icon);
    EXPECT_TRUE(Bundles().DebugGetCaches().empty());
}

TEST(SpriteCache, OfUncountedSpritesTheLeastRecentGoesToTheStock) {
    std::vector<Ref<Sprite>> backgrounds;
    for (int i = 0; i < 6; ++i) {
        InstallPicture(BGSprite, "BG_" + std::to_string(i));
        backgrounds.push_back(Sprites().GetSprite(BGSprite, std::to_string(i), M));
        // Number 0 is asked for again after each new one, so it stays recent. After the sixth the
        // order from the oldest is 1, 2, 3, 4, 5, 0, and number 1 has been pushed out to the
        // stock.
        Sprites().GetSprite(BGSprite, "0", M);
    }
    Sprites().DeleteStock();
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(bool(backgrounds[i]), i != 1) << i;
}

TEST(SpriteCache, ASpriteThatWasMissingOrLostItsBundleIsMadeAgain) {
    AppAssetBundleHelper::SetPathPersistent();
    // This miss must not be remembered, or the picture installed next would not be found.
    EXPECT_FALSE(Sprites().GetSprite(SupportCardSS, "1", S));
    InstallPicture(SupportCardSS, "SS_1");
    EXPECT_TRUE(Sprites().GetSprite(SupportCardSS, "1", S));

    // Takes the bundle away beneath a sprite that is still cached. The cache has to notice this
    // and build a new sprite, which the check of the texture shows.
    Bundles().ReleaseCategory(SupportCardSS);
    EXPECT_TRUE(Sprites().GetSprite(SupportCardSS, "1", S)->texture);
}

TEST(ModelLoad, EachLoadAnswersItsOwnCallerAndAFailedOneLeavesNothing) {
    // Hero is complete, ghost has an animation list but no model, and nobody has neither.
    InstallBundle(Model, "hero", ".blueprint", R"({"name": "hero"})");
    InstallBundle(Animation, "hero_AnimationList", ".txt", "-");
    InstallBundle(Animation, "ghost_AnimationList", ".txt", "-");

    auto& loader = AppAssetBundleLoad::Character::GetInstance();
    const Ref<Component> runner = SceneObject::Create()->AddComponent<Component>();
    std::map<int, Ref<SceneObject>> answers;
    const auto keep = Bind(runner, [&](auto&, Ref<SceneObject> object, int id) { answers[id] = object; });
    for (int id = 0; const char* name : {"hero", "ghost", "nobody"}) {
        runner->StartRoutine(loader.LoadAsyncRoutine(name, keep, id++));
    }
    FrameLoop::Run(5);

    // The size comes first, because operator[] below would add a null entry for a caller that was
    // not answered and so hide the gap.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(answers[0]);
    EXPECT_FALSE(answers[1] || answers[2]);
    // What stays is hero's model and hero's animation list; the list found for ghost has been
    // given back.
    EXPECT_EQ(Bundles().DebugGetCaches().size(), 2u);

    loader.Release(answers[0]);
    FrameLoop::Run(1);
    EXPECT_FALSE(answers[0]);
    EXPECT_TRUE(Bundles().DebugGetCaches().empty());
}

TEST(TutorialImages, AreThoseOfTheTutorialsCardsAndAMissingOneIsNull) {
    InstallMasterTables();
    // The images to load are those of the tutorial's cards, so the cards have to be there before
    // LoadImage().
    AppTutorialUserDataManager::GetInstance().LoadTutorialUserData(0);
    const auto& cards = AppTutorialUserDataManager::GetInstance().GetUserSupportCardDataList();
    ASSERT_GE(cards.Length(), 2);
    const std::string present = cards[0]->GetSupportCardMaster()->resource_idstr;
    const std::string missing = cards[1]->GetSupportCardMaster()->resource_idstr;
    InstallPicture(SupportCardSS, AppAssetBundleHelper::GetImageName(present, SupportCardSS, S));

    auto& tutorial = AppAssetBundleLoad::TutorialDataManager::GetInstance();
    tutorial.LoadImage();
    for (int frame = 0; frame < 100 && !tutorial.IsLoadedSprite(); ++frame) FrameLoop::Run(1);

    // Loading counts as finished although one picture is missing, so a caller that waits for it is
    // not held up.
    ASSERT_TRUE(tutorial.IsLoadedSprite());
    EXPECT_TRUE(tutorial.GetSprite(present, SupportCardSS));
    EXPECT_FALSE(tutorial.GetSprite(missing, SupportCardSS));
}

} // namespace
