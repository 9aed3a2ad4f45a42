#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/render/GpuObject.h"
#include "engine/scene/Asset.h"

struct Vertex {
    Vector3 position;
    Vector2 uv;
    Color color = Color::WHITE;
    Vector3 normal;
};

/// The corners of a quad in the order of its vertices: clockwise from the lower left.
inline constexpr std::array<Vector2, 4> QUAD_CORNERS = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};

/// The bones that move one vertex.
struct SkinWeights {
    std::array<float, 4> bones{};
    std::array<float, 4> weights{};
};

/// Triangles, clockwise seen from the front, in one part per material. It may be filled anew in every frame.
class Mesh : public Asset {
public:
    /// As many as fit the uniforms of the smallest GLES 3 device.
    static constexpr int MAX_BONES = 56;

    /// A square of side 1 around the origin, facing -z.
    static Ref<Mesh> GetQuad();

    /// Throws std::out_of_range for an index without a vertex.
    void SetGeometry(std::vector<Vertex> vertices, const std::vector<std::vector<uint32_t>>& parts);

    /// One set of weights per vertex, and for each bone the matrix from the mesh's space into the bone's.
    void SetSkin(std::vector<SkinWeights> weights, std::vector<Matrix4> bind_poses);

    const std::vector<Vertex>& GetVertices() const { return m_vertices; }
    const std::vector<uint32_t>& GetIndices() const { return m_indices; }
    const std::vector<Matrix4>& GetBindPoses() const { return m_bind_poses; }
    const Bounds& GetBounds() const { return m_bounds; }
    int GetPartCount() const { return static_cast<int>(m_part_ends.size()); }

    /// Both draw with the program and the state that are bound.
    void DrawPart(int part);
    void DrawRange(size_t first_index, size_t index_count);

private:
    void Upload();

    std::vector<Vertex> m_vertices;
    std::vector<uint32_t> m_indices;
    std::vector<size_t> m_part_ends;
    std::vector<SkinWeights> m_skin;
    std::vector<Matrix4> m_bind_poses;
    Bounds m_bounds;

    GpuObject m_vertex_array;
    GpuObject m_vertex_buffer;
    GpuObject m_skin_buffer;
    GpuObject m_index_buffer;
    bool m_changed = true;
};

/// The indices that make two triangles of every four vertices, each four being in clockwise order.
std::vector<uint32_t> MakeQuadIndices(size_t vertex_count);
