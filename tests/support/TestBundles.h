#pragma once

#include <string>

#include <gtest/gtest.h>

#include "base/Files.h"
#include "base/Zip.h"
#include "storage/bundles/AppAssetBundleHelper.h"

/// Puts a bundle with one file among the downloads, and has the game read from those.
inline void InstallBundle(BundleLayout::eCategory category, const std::string& name, const std::string& extension,
                          Bytes content) {
    AppAssetBundleHelper::SetPathPersistent();
    ASSERT_TRUE(WriteFile(AppAssetBundleHelper::GetDirectoryPath(category) / BundleLayout::GetFileName(name),
                          PackZip({{name + extension, std::move(content)}}), Durability::Cached));
}
