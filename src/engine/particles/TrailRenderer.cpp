/*
 * Notes the object's position as it moves and draws a ribbon through the noted points. AdvanceAll
 * keeps the points in order of age, oldest first, and SubmitVisible relies on that order for width
 * and colour.
 */
#include "engine/particles/TrailRenderer.h"

#include "engine/Clock.h"
#include "engine/particles/Ribbon.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

REGISTER_TYPE(TrailRenderer);

void TrailRenderer::Describe(Fields<TrailRenderer>& fields) {
    fields.Inherit<Renderer>();
    fields.Add("time", &TrailRenderer::time);
    fields.Add("min_distance", &TrailRenderer::min_distance);
    fields.Add("width", &TrailRenderer::width);
    fields.Add("color", &TrailRenderer::color);
}

void TrailRenderer::AdvanceAll() {
    ForEachActive<TrailRenderer>([](TrailRenderer& trail) { trail.Advance(); });
}

void TrailRenderer::Advance() {
    while (!m_points.empty() && Clock::GetTime() - m_points.front().born > time) m_points.pop_front();
    const Vector3 position = GetTransform()->GetPosition();
    // An object at rest adds no points, so its trail shrinks from the old end as they expire.
    if (m_points.empty() || Distance(m_points.back().position, position) >= min_distance)
        m_points.push_back({position, Clock::GetTime()});
}

void TrailRenderer::SubmitVisible(DrawList& list, const DrawList::Place& place) {
    // A single point has no length, and would make the division below 0 by 0.
    if (m_points.size() < 2) return;

    std::vector<RibbonPoint> ribbon;
    for (const Point& point : m_points) {
        // The ribbon's size so far is the point's index: three points get 1, 0.5 and 0, from tail
        // to head.
        const float along = 1 - float(ribbon.size()) / float(m_points.size() - 1);
        ribbon.push_back({point.position, width.Evaluate(along), color.Evaluate(along)});
    }
    std::vector<Vertex> quads;
    AppendRibbon(ribbon, list.GetCamera()->GetTransform()->GetForward(), quads);
    list.AddQuads(place, {GetSharedMaterial()}, quads);
}
