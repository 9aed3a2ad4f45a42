#pragma once

#include "content/AssetSet.h"

/// The PNG of an SVG text that names its own size. The theme's values are filled in first. Throws SourceError.
Bytes RenderSvg(Build& build, const std::string& svg, const SourcePlace& place);

void CompilePicture(Build& build, const std::filesystem::path& file, const std::string& path, AssetSet& assets);

/// Packs the file's symbols into one texture.
void CompileAtlas(Build& build, const std::filesystem::path& file, const std::string& path, AssetSet& assets);
