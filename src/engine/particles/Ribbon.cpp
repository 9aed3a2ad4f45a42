/*
 * Lays one quad between each two neighbouring points, with its edges square to the view.
 */
#include "engine/particles/Ribbon.h"

void AppendRibbon(std::span<const RibbonPoint> points, Vector3 view, std::vector<Vertex>& quads) {
    // Takes the direction from both neighbours, so adjoining quads share an edge and leave no gap.
    // Fewer than two points never get here, which keeps the division off zero.
    const auto edge = [&](size_t i, float side) -> Vertex {
        const Vector3 along = points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
        const Vector3 across = Cross(view, along).Normalized() * (points[i].width * (side - 0.5f));
        return {points[i].position + across, {1 - float(i) / float(points.size() - 1), side}, points[i].color};
    };
    for (size_t i = 1; i < points.size(); ++i)
        quads.insert(quads.end(), {edge(i - 1, 0), edge(i - 1, 1), edge(i, 1), edge(i, 0)});
}
