/*
 * Collects what is to be drawn in one view and turns it into a short list of draw calls. The Add
 * functions copy matrices and vertices into shared arrays, and each item remembers its range
 * there. Finish then sorts the items and merges neighbouring quads. From then on quad ranges refer
 * to the vector it returns, while mesh ranges still refer to the list's own matrices, so it should
 * run once, after everything was added.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"

namespace {

// AddItem and AreSolid use the material and its shader unchecked, so both Add functions ask this
// first.
bool IsDrawable(Ref<Material> material) {
    return material && material->GetShader();
}

/// Only worth knowing for a material that draws solid quads unblended: for others it would only split batches.
bool AreSolid(const DrawList::Look& look, std::span<const Vertex> vertices) {
    const auto& passes = look.material->GetShader()->passes;
    if (!std::ranges::any_of(passes, &Shader::Pass::solid_unblended)) return false;
    const Ref<Texture> texture = look.texture ? look.texture : look.material->GetTexture();
    if (texture && !texture->IsOpaque()) return false; // without one it is drawn white
    return std::ranges::all_of(vertices, [](const Vertex& vertex) { return vertex.color.a >= 1; });
}

// Opaque items come first, by queue alone. Transparent ones go by order, then queue, then from far
// to near: distance 10 gives -10 and is drawn before 3.
auto SortKey(const DrawList::Item& item) {
    const bool transparent = item.queue > RenderQueue::LAST_OPAQUE;
    return std::tuple(transparent, transparent ? item.order : 0, item.queue, transparent ? -item.distance : 0);
}

} // namespace

DrawList::Item& DrawList::AddItem(const Place& place, const Look& look) {
    const Transform* eye = m_camera ? m_camera->GetTransform().Get() : nullptr;
    // The depth along the view, not the straight distance. The overlay has no camera and uses 0.
    const float distance = eye ? Dot(place.position - eye->GetPosition(), eye->GetForward()) : 0;
    // A distance that is not a number would break the ordering that the sort relies on, so it
    // becomes 0.
    return m_items.emplace_back(
        Item{look, look.material->GetRenderQueue(), place.order, std::isfinite(distance) ? distance : 0});
}

void DrawList::AddMesh(const Place& place, Ref<Material> material, Ref<Mesh> mesh, int part,
                       std::span<const Matrix4> pose) {
    if (!IsDrawable(material)) return;
    Item& item = AddItem(place, {material});
    item.mesh = mesh;
    item.part = part;
    item.first = m_matrices.size();
    item.count = pose.size();
    m_matrices.insert(m_matrices.end(), pose.begin(), pose.end());
}

void DrawList::AddQuads(const Place& place, const Look& look, std::span<const Vertex> vertices, const Matrix4& to_world,
                        Color tint) {
    // Drops an incomplete last quad: of 7 vertices 4 remain.
    vertices = vertices.first(vertices.size() / 4 * 4);
    if (!IsDrawable(look.material) || vertices.empty()) return;
    Item& item = AddItem(place, look);
    item.first = m_vertices.size();
    item.count = vertices.size();
    for (const Vertex& vertex : vertices) {
        m_vertices.push_back({to_world.TransformPoint(vertex.position), vertex.uv, vertex.color * tint});
    }
    // Looks at the stored copies, since the tint may have changed their alpha.
    item.look.solid = AreSolid(item.look, std::span(m_vertices).last(vertices.size()));
}

std::vector<Vertex> DrawList::Finish() {
    // Stable, so that items with equal keys stay in the order they were added.
    std::ranges::stable_sort(m_items, {}, &SortKey);

    std::vector<Vertex> sorted;
    sorted.reserve(m_vertices.size());
    std::vector<Item> joined;
    for (Item& item : m_items) {
        if (!item.mesh) {
            // Copied in drawing order, so that neighbouring quad items also have neighbouring
            // vertices.
            const auto vertices = std::span(m_vertices).subspan(item.first, item.count);
            item.first = sorted.size();
            sorted.insert(sorted.end(), vertices.begin(), vertices.end());
            // Only the count has to grow: 4 vertices followed by 8 become one item of 12. A mesh
            // in between, or another clip, texture or solid flag, starts a new item.
            if (!joined.empty() && !joined.back().mesh && joined.back().look == item.look) {
                joined.back().count += item.count;
                continue;
            }
        }
        joined.push_back(item);
    }
    m_items = std::move(joined);
    return sorted;
}
