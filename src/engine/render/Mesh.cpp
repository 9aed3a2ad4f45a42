/*
 * Keeps geometry in memory and copies it to the graphics driver when it is first drawn after a
 * change. SetGeometry and SetSkin check their input, store it and mark the mesh as changed;
 * DrawRange sees the mark and uploads before drawing. Geometry has to be set before its skin,
 * whose weights are matched to the vertices by count. Drawing needs a GL context, setting does
 * not.
 */
#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace {

/// As the shaders' prelude declares them.
enum Attribute : GLuint { POSITION, UV, COLOR, NORMAL, BONES, WEIGHTS };

template <class Element>
void Fill(GpuObject& buffer, GLenum target, const std::vector<Element>& elements) {
    // Made at the first upload and reused after that; glBufferData replaces the whole content, so
    // the size may change.
    if (!buffer) buffer = GpuObject(GpuObject::Kind::Buffer);
    glBindBuffer(target, buffer.GetName());
    glBufferData(target, GLsizeiptr(elements.size() * sizeof(Element)), elements.data(), GL_DYNAMIC_DRAW);
}

// GL records the buffer bound to GL_ARRAY_BUFFER at this moment, so the matching Fill must come
// right before.
void Point(Attribute attribute, int floats, size_t stride, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, floats, GL_FLOAT, GL_FALSE, GLsizei(stride),
                          reinterpret_cast<const void*>(offset)); // NOLINT(performance-no-int-to-ptr): a buffer offset
}

} // namespace

Ref<Mesh> Mesh::GetQuad() {
    // One mesh shared by all callers, so changing its geometry would change it for each of them.
    static Ref<Mesh> quad;
    if (!quad) {
        std::vector<Vertex> corners;
        corners.reserve(std::size(QUAD_CORNERS));
        for (const Vector2 uv : QUAD_CORNERS) {
            // Moves the corners from 0..1 to -0.5..0.5: the corner (0, 1) lands at (-0.5, 0.5).
            corners.push_back({.position = {uv.x - 0.5f, uv.y - 0.5f, 0}, .uv = uv, .normal = Vector3::BACK});
        }
        quad = CreateAsset<Mesh>("Quad");
        quad->SetGeometry(corners, {MakeQuadIndices(corners.size())});
    }
    return quad;
}

void Mesh::SetGeometry(std::vector<Vertex> vertices, const std::vector<std::vector<uint32_t>>& parts) {
    // Checked before anything is stored, so that a throw leaves the old geometry whole.
    for (const auto& part : parts) {
        if (!part.empty() && std::ranges::max(part) >= vertices.size())
            throw std::out_of_range("an index has no vertex");
    }

    m_vertices = std::move(vertices);
    m_indices.clear();
    m_part_ends.clear();
    for (const auto& part : parts) {
        m_indices.insert(m_indices.end(), part.begin(), part.end());
        // Parts of 6 and 3 indices end at 6 and 9; each starts where the one before it ended.
        m_part_ends.push_back(m_indices.size());
    }

    // Starts from a vertex, as starting from the origin would stretch the bounds to include it.
    m_bounds = m_vertices.empty() ? Bounds() : Bounds::Around(m_vertices[0].position, {});
    for (const Vertex& vertex : m_vertices) m_bounds.Include(vertex.position);
    // Keeps one entry per vertex. Added vertices get zero weights until SetSkin is called again.
    if (!m_skin.empty()) m_skin.resize(m_vertices.size());
    m_changed = true;
}

void Mesh::SetSkin(std::vector<SkinWeights> weights, std::vector<Matrix4> bind_poses) {
    if (bind_poses.size() > MAX_BONES) throw std::out_of_range("a skin has too many bones");
    if (weights.size() != m_vertices.size()) throw std::out_of_range("not every vertex has weights");
    for (const SkinWeights& vertex : weights) {
        // Bone numbers are floats because they are passed to the shader as float attributes. With
        // 3 bones, 0 to 2 are valid.
        const auto exists = [&](float bone) { return bone >= 0 && bone < float(bind_poses.size()); };
        if (!std::ranges::all_of(vertex.bones, exists)) throw std::out_of_range("a weight has no bone");
    }
    m_skin = std::move(weights);
    m_bind_poses = std::move(bind_poses);
    m_changed = true;
}

void Mesh::DrawPart(int part) {
    // For parts ending at 6 and 9, part 1 starts at 6 and has 3 indices. A part that does not
    // exist throws std::out_of_range.
    const size_t first = part > 0 ? m_part_ends.at(part - 1) : 0;
    DrawRange(first, m_part_ends.at(part) - first);
}

void Mesh::DrawRange(size_t first_index, size_t index_count) {
    // Many changes between two draws cost one upload.
    if (std::exchange(m_changed, false)) Upload();
    glBindVertexArray(m_vertex_array.GetName());
    // With a bound index buffer GL takes a byte offset here: index 6 is at byte 24.
    glDrawElements(GL_TRIANGLES, GLsizei(index_count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first_index * sizeof(uint32_t))); // NOLINT(performance-no-int-to-ptr)
}

void Mesh::Upload() {
    if (!m_vertex_array) m_vertex_array = GpuObject(GpuObject::Kind::VertexArray);
    // Bound before the buffers are filled, because the vertex array records both the index buffer
    // and the attribute pointers. DrawRange then only has to bind this one object.
    glBindVertexArray(m_vertex_array.GetName());
    Fill(m_index_buffer, GL_ELEMENT_ARRAY_BUFFER, m_indices);

    Fill(m_vertex_buffer, GL_ARRAY_BUFFER, m_vertices);
    Point(POSITION, 3, sizeof(Vertex), offsetof(Vertex, position));
    Point(UV, 2, sizeof(Vertex), offsetof(Vertex, uv));
    Point(COLOR, 4, sizeof(Vertex), offsetof(Vertex, color));
    Point(NORMAL, 3, sizeof(Vertex), offsetof(Vertex, normal));

    // Without a skin the bone attributes are not set up here.
    if (m_skin.empty()) return;
    Fill(m_skin_buffer, GL_ARRAY_BUFFER, m_skin);
    Point(BONES, 4, sizeof(SkinWeights), offsetof(SkinWeights, bones));
    Point(WEIGHTS, 4, sizeof(SkinWeights), offsetof(SkinWeights, weights));
}

std::vector<uint32_t> MakeQuadIndices(size_t vertex_count) {
    std::vector<uint32_t> indices;
    indices.reserve(vertex_count / 4 * 6);
    // Eight vertices give 0 1 2 2 3 0 and 4 5 6 6 7 4. One to three left over at the end make no
    // quad.
    for (uint32_t first = 0; first + 4 <= vertex_count; first += 4) {
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
    return indices;
}
