#pragma once

#include "content/AssetSet.h"

/// Compiles a blueprint or a data asset into the asset `path`. Throws SourceError.
void CompileYaml(Build& build, const std::filesystem::path& file, const std::string& path, AssetSet& assets);
