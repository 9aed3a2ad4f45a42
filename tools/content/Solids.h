#pragma once

#include <filesystem>
#include <string>

class AssetSet;
class Build;

/// Builds a glTF model of simple coloured solids (boxes, gems, balls, cylinders and rings) and of panels that show a
/// picture, from a short description; each part hangs on a node by its path, so that the game finds the bones it
/// expects:
///
///     shader: SP/ItemCommon                  # of every part that names none; "Toon" if left out
///     parts:
///       - {node: bn_null/bn_body, shape: gem, at: [0, 0.6, 0], size: [0.5, 0.7, 0.5], color: "#4cd07a"}
///       - {node: bn_null, shape: ring, size: [1.2, 0.05, 1.2], color: "#f2c94c", shader: Toon}
///       - {shape: panel, at: [0, 16, 70], size: [280, 140, 0], picture: stages/Skyway.svg, shader: Unlit}
///
/// `size` is the whole extent along x, y and z; `at` the centre in the node's space. A panel stands upright facing the
/// camera (-z) and shows its picture, an SVG from the content folder, whole. A model's v runs from 0 at its
/// lowest point to 1 at its highest, for shaders that sweep a band across it.
void CompileSolid(Build& build, const std::filesystem::path& file, const std::string& path, AssetSet& assets);
