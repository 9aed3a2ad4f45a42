#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

class Camera;
class Material;
class Texture;

/// What one camera, or the overlay, is to draw in this frame. Quads that follow each other in the sorted list and look
/// alike are drawn in one call, which is how the UI and the particles are batched.
class DrawList {
public:
    /// Among transparent things a higher `order` is in front, then what is nearer, then what was added later.
    struct Place {
        int order = 0;
        Vector3 position;
    };

    struct Look {
        bool operator==(const Look&) const = default;

        Ref<Material> material;
        Ref<Texture> texture;     ///< In place of the material's main texture.
        std::optional<Rect> clip; ///< In the pixels of `Camera::GetPixelRect`.
        /// Set by the list: quads of an opaque texture at full alpha, which a pass that allows it draws unblended.
        bool solid = false;
    };

    struct Item {
        Look look;
        int queue = 0;
        int order = 0;
        float distance = 0;
        Ref<Mesh> mesh; ///< Null for quads.
        int part = 0;
        size_t first = 0; ///< Of its matrices, or of its quads' vertices.
        size_t count = 0;
    };

    explicit DrawList(const Camera* camera) : m_camera(camera) {}

    /// Null for the overlay.
    const Camera* GetCamera() const { return m_camera; }

    /// `pose` is the mesh's matrix or, if it has a skin, one matrix per bone.
    void AddMesh(const Place& place, Ref<Material> material, Ref<Mesh> mesh, int part, std::span<const Matrix4> pose);

    /// Four vertices make a quad. They are copied, moved by `to_world` and tinted.
    void AddQuads(const Place& place, const Look& look, std::span<const Vertex> vertices, const Matrix4& to_world = {},
                  Color tint = Color::WHITE);

    /// Puts the items in drawing order, joins those that it can, and gives their vertices in that order.
    std::vector<Vertex> Finish();

    const std::vector<Item>& GetItems() const { return m_items; }
    std::span<const Matrix4> GetPose(const Item& item) const {
        return std::span(m_matrices).subspan(item.first, item.count);
    }

private:
    Item& AddItem(const Place& place, const Look& look);

    const Camera* m_camera;
    std::vector<Item> m_items;
    std::vector<Vertex> m_vertices;
    std::vector<Matrix4> m_matrices;
};

/// A component that has something to draw.
class Drawable : public Component {
public:
    /// Called once per camera and once for the overlay, and only in frames that are drawn, so it changes no game state.
    virtual void Submit(DrawList& list) = 0;
};
