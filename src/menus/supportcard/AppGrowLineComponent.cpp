/*
 * Builds a band mesh around a closed outline and scrolls its texture every frame. SetUp prepares a
 * material, renderer and mesh, then calls ApplyVertex, which computes the arrays in MeshSetUp and
 * copies them into the mesh in Apply. Each outline sample owns two vertices, the inner one at an
 * even index and the outer one right after it, and positions, uvs, colours and triangles all rely
 * on that pairing. Uncut sides get mitred corners; cut ones are pushed out from the centre.
 */
#include "menus/supportcard/AppGrowLineComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(AppGrowLineComponent);

namespace {

using Line = AppGrowLineComponent;

constexpr float NEGLIGIBLE = 1e-5f;
/// How far past its end a segment may be run to meet another.
constexpr float OVERSHOOT = 1.25f;

// A vector too short to have a direction becomes zero instead of being divided by almost nothing,
// so a corner lying on the next one gets a zero normal.
Vector3 Normalized(Vector3 v) {
    const float length = v.Length();
    return length > NEGLIGIBLE ? v / length : Vector3{};
}

/// Turned about z by that many radians.
Vector3 Turned(Vector3 v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

/// The colour as the mesh keeps it, in 8 bits a channel.
Color ToBytes(Color color) {
    const auto byte = [](float channel) { return std::round(std::clamp(channel, 0.f, 1.f) * 255) / 255; };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

} // namespace

void Line::Describe(Fields<Line>& fields) {
    fields.Add("Edge", &Line::Edge);
    fields.Add("MeshFilter", &Line::MeshFilter);
    fields.Add("VertexOffset", &Line::VertexOffset);
    fields.Add("Speed", &Line::Speed);
    fields.Add("Width", &Line::Width);
    fields.Add("m_material", &Line::m_material);
    fields.Add("Order", &Line::Order);
    fields.Add("Separate", &Line::Separate);
    fields.Add("TimerSpeed", &Line::TimerSpeed);
    fields.Add("Gradient", &Line::Gradient);
    fields.Add("Normal", &Line::Normal);
}

void Line::SetUp() {
    // Each line scrolls a texture of its own.
    if (m_material) m_material = Clone(m_material);
    if (!MeshFilter) {
        if (!GetSceneObject()->GetComponent<MeshRenderer>()) GetSceneObject()->AddComponent<MeshRenderer>();
        MeshFilter = GetSceneObject()->GetComponent<MeshRenderer>();
    }
    if (!MeshFilter->mesh) MeshFilter->mesh = CreateAsset<Mesh>("GrowLine");
    // The renderer must get the clone made above, as that is the material OnAfterFrame scrolls.
    MeshFilter->SetSharedMaterial(m_material);
    if (m_material) {
        // The light runs round and round, so the band's texture repeats along it.
        if (const Ref<Texture> texture = m_material->GetTexture()) texture->SetWrap(Texture::Wrap::Repeat);
        const Material::TextureSlot slot = m_material->GetTextureSlot(Material::MAIN_TEXTURE);
        m_offset = slot.offset;
        m_xscale = slot.scale.x;
    }
    ApplyVertex();
}

void Line::ApplyVertex() {
    // This also keeps MeshSetUp from dividing by zero corners. An outline that has been emptied
    // leaves the mesh built before in place.
    if (Edge.empty()) return;
    MeshSetUp();
    Apply();
}

void Line::Apply() {
    if (!MeshFilter || !MeshFilter->mesh) return;
    std::vector<Vertex> vertices(m_vertexes.size());
    for (size_t v = 0; v < vertices.size(); ++v) {
        vertices[v].position = m_vertexes[v];
        vertices[v].uv = m_uvs[v];
        if (Gradient) vertices[v].color = m_colors[v];
    }
    MeshFilter->mesh->SetGeometry(std::move(vertices), {m_tris});
}

void Line::OnAfterFrame() {
    // The remainder keeps the offset small however long the line runs: with a scale of 1, 0.995
    // plus a step of 0.01 becomes 0.005.
    m_offset.x = std::fmod(m_offset.x + Clock::GetDeltaTime() * Speed, m_xscale);
    if (m_material) m_material->SetTextureOffset(Material::MAIN_TEXTURE, m_offset);
}

bool Line::IntersectLines(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector2& point) {
    point = {};
    const Vector2 r = b - a;
    const Vector2 s = d - c;
    // Solves a + r * t = c + s * u by cross products. The divisor is 0 when the segments are
    // parallel or one has no length.
    const float den = r.x * s.y - r.y * s.x;
    if (den == 0) return false;
    const float u = (r.x * (a.y - c.y) - r.y * (a.x - c.x)) / den;
    if (u < 0 || u > OVERSHOOT) return false;
    const float t = ((a.y - c.y) * s.x - (a.x - c.x) * s.y) / den;
    if (t < 0 || t > OVERSHOOT) return false;
    point = a + r * t;
    return true;
}

// The mesh

void Line::MeshSetUp() {
    const size_t corners = Edge.size();
    // A negative Separate counts as 0. A square with Separate 2 gives 4 * 3 = 12 samples, so 24
    // vertices and 72 indices.
    const size_t n = corners * static_cast<size_t>(std::max(Separate, 0) + 1);
    const float z = Order == eDrawOder::Front ? 1.f : -1.f;

    Center = {};
    for (const Vector3 point : Edge) Center += point;
    Center = {Center.x / static_cast<float>(corners), Center.y / static_cast<float>(corners), 0};

    m_vertexes.assign(2 * n, {});
    m_uvs.assign(2 * n, {});
    m_colors.assign(2 * n, Color::WHITE);
    BuildTriangles(n);
    const std::vector<Vector3> points = SampleOutline(n);
    if (n == corners) {
        BuildMiterVertices(points, z);
    } else {
        BuildRadialVertices(points, z);
    }
}

void Line::BuildTriangles(size_t n) {
    m_tris.assign(6 * n, 0);
    // The last quad reaches back to the first pair and closes the loop: with n = 12, indices 24
    // and 25 become 0 and 1.
    const auto wrap = [&](size_t index) { return static_cast<uint32_t>(index % (2 * n)); };
    for (size_t k = 0; k < n; ++k) {
        const uint32_t quad[] = {wrap(2 * k),     wrap(2 * k + 1), wrap(2 * k + 2),
                                 wrap(2 * k + 2), wrap(2 * k + 1), wrap(2 * k + 3)};
        std::ranges::copy(quad, m_tris.begin() + static_cast<std::ptrdiff_t>(6 * k));
    }
}

std::vector<Vector3> Line::SampleOutline(size_t n) {
    const size_t corners = Edge.size();
    std::vector<Vector3> points(n);
    const auto set = [&](size_t k, Vector3 point, float u, float along) {
        points[k] = point;
        m_uvs[2 * k] = {u, 0};
        m_uvs[2 * k + 1] = {u, 1};
        if (Gradient) m_colors[2 * k] = m_colors[2 * k + 1] = ToBytes(Gradient->Evaluate(along));
    };
    if (n == corners) {
        for (size_t i = 0; i < n; ++i) {
            set(i, Edge[i], 0, static_cast<float>(i) / static_cast<float>(n));
            // With uncut sides u runs across the band, from 0 inside to 1 outside.
            m_uvs[2 * i + 1] = {1, 1};
        }
        return points;
    }

    // Equal steps along the whole loop; each side's u runs from 0 to 1 along it.
    float total = 0;
    for (size_t i = 0; i < corners; ++i) total += (Edge[(i + 1) % corners] - Edge[i]).Length();
    // One sample is kept for the return to the start, hence n - 1. A unit square with 12 samples
    // has a step of about 0.364: its first side takes 0, 0.364 and 0.727, and the second starts at
    // 0.091, so samples need not land on corners.
    const float step = total / static_cast<float>(n - 1);
    float s = 0;
    size_t k = 0;
    for (size_t i = 0; i < corners && k < n - 1; ++i) {
        const Vector3 a = Edge[i];
        const Vector3 b = Edge[(i + 1) % corners];
        const float length = (b - a).Length();
        while (s <= length && k < n - 1) {
            const float t = length > 0 ? s / length : 0;
            set(k, Lerp(a, b, t), t, static_cast<float>(k) / static_cast<float>(n));
            s += step;
            ++k;
        }
        // s has run past this side's end, and the excess is where the next side's first sample
        // lies.
        s = std::abs(length - s);
    }
    set(n - 1, Edge[0], 1, 1);
    // The last sample lies on the first but has u 1 instead of 0, so the closing quad has no
    // length and the jump in u does not show.
    return points;
}

void Line::BuildMiterVertices(const std::vector<Vector3>& points, float z) {
    const size_t n = points.size();
    // Each side's outward normal, for an outline wound counter-clockwise.
    std::vector<Vector3> normals(n);
    for (size_t i = 0; i < n; ++i) normals[i] = Turned(Normalized(points[i] - points[(i + 1) % n]), M_PIf / 2);

    for (size_t i = 0; i < n; ++i) {
        const Vector3 own = normals[i];
        const Vector3 before = normals[(i + n - 1) % n];
        // Halfway between the normals of the two sides that meet at the corner.
        const float angle = std::atan2(own.x * before.y - own.y * before.x, own.x * before.x + own.y * before.y);
        // At the lower left corner of a square, own is (0, -1) and before is (-1, 0); the angle is
        // -90 degrees, and half of it turns own to about (-0.71, -0.71).
        const Vector3 miter = Turned(own, angle / 2);
        m_vertexes[2 * i] = {points[i].x - miter.x * VertexOffset, points[i].y - miter.y * VertexOffset, z};
        m_vertexes[2 * i + 1] = {points[i].x + miter.x * Width, points[i].y + miter.y * Width, z};
    }

    // The inner edge must not fold over itself at a sharp corner.
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        Vector2 crossing;
        // When the lines from two neighbouring corners to their inner vertices meet, both vertices
        // move to the meeting point. The next pass already sees the moved vertex.
        if (IntersectLines(points[i].XY(), m_vertexes[2 * i].XY(), points[j].XY(), m_vertexes[2 * j].XY(), crossing)) {
            m_vertexes[2 * i] = m_vertexes[2 * j] = {crossing.x, crossing.y, z};
        }
    }
}

void Line::BuildRadialVertices(const std::vector<Vector3>& points, float z) {
    // Here VertexOffset is a share of the distance to Center, not a length as with mitred corners:
    // 0.2 puts the inner vertex of a point 50 away at 40.
    const float inset = std::clamp(VertexOffset, 0.f, 1.f);
    for (size_t k = 0; k < points.size(); ++k) {
        const Vector3 radius = points[k] - Center;
        const float length = radius.Length();
        const Vector3 out = Normalized(radius);
        m_vertexes[2 * k] = {points[k].x - out.x * inset * length, points[k].y - out.y * inset * length, z};
        m_vertexes[2 * k + 1] = {points[k].x + out.x * Width, points[k].y + out.y * Width, z};
    }
}
