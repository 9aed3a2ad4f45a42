#pragma once

#include <deque>

#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/render/Renderer.h"

/// Draws a ribbon along the way that its object has come.
class TrailRenderer : public Renderer {
public:
    static void Describe(Fields<TrailRenderer>& fields);

    /// Lets every trail note where its object is. The frame loop calls it.
    static void AdvanceAll();

    void Clear() { m_points.clear(); }

    float time = 0.3f; ///< How long a point stays, in seconds of game time.
    float min_distance = 0.1f;

    // Both run from 0 at the head to 1 at the tail.
    Curve width{{{0, 1}}};
    Gradient color;

protected:
    void OnDeactivate() override { Clear(); }
    void SubmitVisible(DrawList& list, const DrawList::Place& place) override;

private:
    struct Point {
        Vector3 position;
        float born;
    };

    void Advance();

    std::deque<Point> m_points;
};
