#pragma once

#include <filesystem>
#include <string>

#include "content/AssetSet.h"

/// Builds a skinned glTF figure from a short description (proportions, palette, hair, clothes, prop) on the game's
/// character skeleton: a toon body, a "_face" mesh over a 2 x 2 atlas of expressions, and nothing to outline by hand.
///
///     proportions: {height: 1.7, shoulders: 0.2, hips: 0.1, head: 0.13, limbs: 0.045, build: 1}
///     palette: {skin: "#f1c9a5", hair: "#34304a", top: "#c8463d", bottom: "#2c3550", shoes: "#1e1e24",
///               accent: "#f2c94c", eyes: "#23263a"}
///     hair: spiky          # short, spiky, long, bun, ponytail
///     clothes: jacket      # jacket, robe, dress, vest
///     prop: staff          # none, sword, staff, shield
void CompileFigure(Build& build, const std::filesystem::path& file, const std::string& path, AssetSet& assets);

/// Builds the clips of a figure from the key poses that all figures share ("figures/Poses.yaml") and the clips made of
/// them ("figures/Clips.yaml"); the file itself may override poses by name:
///
///     poses: {guard: {bn_forearm_R: [0, 0, 100]}}
void CompileFigureClips(Build& build, const std::filesystem::path& file, const std::string& path, AssetSet& assets);
