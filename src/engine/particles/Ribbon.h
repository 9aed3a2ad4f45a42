#pragma once

#include <span>
#include <vector>

#include "engine/render/Mesh.h"

struct RibbonPoint {
    Vector3 position;
    float width = 0;
    Color color;
};

/// Appends the quads of a band through the points that faces a viewer looking along `view`. Its u runs from 1 at the
/// first point to 0 at the last, which is its head.
void AppendRibbon(std::span<const RibbonPoint> points, Vector3 view, std::vector<Vertex>& quads);
