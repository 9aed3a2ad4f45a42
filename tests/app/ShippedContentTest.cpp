#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Resources.h"

// The compiler knows no component, so only loading shows a field that is misspelt or has the wrong type.

namespace {

void ExpectAllToLoad(AssetLibrary& library) {
    for (const std::string& path : library.GetPaths()) EXPECT_TRUE(library.Find<Object>(path)) << path;
}

TEST(ShippedContent, EveryResourceLoads) {
    ExpectAllToLoad(Resources::GetLibrary());
}

TEST(ShippedContent, EveryAssetOfEveryBundleLoads) {
    int bundles = 0;
    for (const auto& file :
         std::filesystem::recursive_directory_iterator(Application::GetContentFolder() / "bundles")) {
        if (file.path().extension() != ".zip") continue;
        const auto bundle = Bundle::OpenFile(file);
        ASSERT_TRUE(bundle) << file;
        ExpectAllToLoad(*bundle);
        bundle->Close(Bundle::LoadedAssets::Destroy);
        ++bundles;
    }
    EXPECT_GT(bundles, 0);
}

} // namespace
