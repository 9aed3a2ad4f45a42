/*
 * Checks that asset bundles open, share and unload their assets, and that damaged input is refused
 * or reported without leaving objects behind. Bundles are packed in memory from samples, spoiled
 * in a chosen way and opened; the count of live objects then shows whether a failed load left
 * something. A short test of stored preferences follows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/Zip.h"
#include "engine/Samples.h"
#include "engine/assets/Preferences.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"

namespace {

TEST(Bundle, OpensPaddedAndUnloadsWithOrWithoutItsAssets) {
    const auto bundle = Bundle::OpenMemory(PackSamples() + Bytes(13, '\0'), "padded");
    const Ref<Sprite> sprite = bundle->Find<Sprite>("spark");
    // The sprite's texture and the one found by name must be one object, not two loads of the same
    // file.
    EXPECT_EQ(sprite->texture, bundle->Find<Texture>("Spark"));
    bundle->Close(Bundle::LoadedAssets::Keep);
    EXPECT_TRUE(sprite);
    // The bundle still knows its assets after a close that kept them, so a second close can
    // destroy them.
    bundle->Close(Bundle::LoadedAssets::Destroy);
    EXPECT_FALSE(sprite);
}

TEST(Bundle, IsRefusedWhenCutOffOrWhenItNamesAPathOutside) {
    const Bytes whole = PackSamples();
    // Empty, one byte short, cut off early, a path that climbs out and an absolute path. Each must
    // give null and not a bundle that opens in part.
    for (const Bytes& bad : {Bytes(), whole.substr(0, whole.size() - 1), whole.substr(0, 100),
                             PackZip({{"../up.txt", "x"}}), PackZip({{"/etc/x", "x"}})}) {
        EXPECT_EQ(Bundle::OpenMemory(bad, "bad"), nullptr);
    }
}

TEST(Bundle, DamagedFilesGiveAnErrorAndLeaveNothingBehind) {
    Picture picture(64, 64);
    const Bytes png = picture.EncodePng();
    const Bytes model = MakeColumnModel();
    const auto bundle =
        Bundle::OpenMemory(PackZip({{"picture.png", png.substr(0, png.size() / 2)},
                                    {"model.glb", model.substr(0, model.size() / 2)},
                                    {"sound.ogg", "OggS and then noise"},
                                    {"tree.blueprint", "{\"name\":"},
                                    {"self.asset", R"({"type": "Material", "shader": {"$asset": "self"}})"}}),
                           "damaged");
    const auto owner = Make<Shared>();
    int errors = 0;
    Log::OnLine().Add(Bind(owner, [&](Log::Level, std::string_view) { ++errors; }));
    EXPECT_THAT(bundle->LoadAll<Object>(), testing::IsEmpty());
    // One error for each file, and the container itself is sound, so one bad file doesn't stop the
    // others from being tried. The last one is a material that names itself as its shader, which
    // must not recurse without end.
    EXPECT_EQ(errors, 5);
    EXPECT_EQ(CountObjects(), 0);
}

TEST(Bundle, AModelWithAnyDigitOfItsDescriptionChangedLoadsOrFailsCleanly) {
    const Bytes model = MakeColumnModel();
    // Walks the text between the first brace and the binary part. Swapping one digit for another
    // keeps the length, so only the meaning of the description changes. A 9 is skipped because it
    // would stay the same.
    for (size_t at = model.find('{'); at < model.find("BIN"); ++at) {
        if (model[at] < '0' || model[at] > '8') continue;
        Bytes changed = model;
        changed[at] = '9';
        const auto bundle = Bundle::OpenMemory(PackZip({{"model.glb", changed}}), "changed");
        // Nothing is checked here on purpose: a changed model may load or fail, and cloning,
        // destroying and closing are run either way. The count after the loop shows what was left
        // over.
        DestroyImmediate(Clone(bundle->Find<SceneObject>("model")));
        bundle->Close(Bundle::LoadedAssets::Destroy);
    }
    EXPECT_LE(CountObjects(), 1) << "the built-in shader";
}

TEST(Preferences, AreKeptAndRemoved) {
    Preferences::Set("agreed", 1);
    EXPECT_EQ(Preferences::Get("agreed"), Json(1));
    // Storing null removes the entry, and reading a missing one gives null. It also leaves no
    // value behind for a later run.
    Preferences::Set("agreed", nullptr);
    EXPECT_TRUE(Preferences::Get("agreed").IsNull());
}

} // namespace
