#pragma once

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawList.h"

class Sprite;

/// Draws something in the world with a list of materials, for the cameras that see its object's layer.
class Renderer : public Drawable {
public:
    static void Describe(Fields<Renderer>& fields);

    /// The materials as they are. Changing one changes it for all that use it.
    const std::vector<Ref<Material>>& GetSharedMaterials() const { return m_materials; }
    Ref<Material> GetSharedMaterial() const { return m_materials.empty() ? nullptr : m_materials[0]; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials) { m_materials = std::move(materials); }
    void SetSharedMaterial(Ref<Material> material);

    /// Copies for this renderer alone, made on first use and destroyed with it.
    const std::vector<Ref<Material>>& GetOwnMaterials();
    Ref<Material> GetOwnMaterial() { return GetOwnMaterials().empty() ? nullptr : m_materials[0]; }

    void Submit(DrawList& list) final;

    int sorting_order = 0;

protected:
    void OnCloned(const Component& original) override;
    void OnDismantled() override;

    virtual void SubmitVisible(DrawList& list, const DrawList::Place& place) = 0;

private:
    std::vector<Ref<Material>> m_materials;
    std::vector<Ref<Material>> m_own_materials;
};

/// Draws a mesh, each part with the material of the same number. Further materials go through the parts again, which is
/// how an outline is added.
class MeshRenderer : public Renderer {
public:
    static void Describe(Fields<MeshRenderer>& fields);

    /// Around the mesh at rest, in the world.
    Bounds GetBounds() const;

    Ref<Mesh> mesh;

protected:
    void SubmitVisible(DrawList& list, const DrawList::Place& place) override;

    virtual std::vector<Matrix4> GetPose() const;
};

/// Draws a sprite on a quad in the world, `size` units wide and high whatever its pixels, with its own copy of the
/// first material.
class SpriteRenderer : public Renderer {
public:
    static void Describe(Fields<SpriteRenderer>& fields);

    Ref<Sprite> sprite;
    Vector2 size{1, 1};

protected:
    void SubmitVisible(DrawList& list, const DrawList::Place& place) override;
};

/// Draws a mesh whose vertices follow bones.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    static void Describe(Fields<SkinnedMeshRenderer>& fields);

    /// In the order of the mesh's bind poses.
    std::vector<Ref<Transform>> bones;

protected:
    std::vector<Matrix4> GetPose() const override;
};
