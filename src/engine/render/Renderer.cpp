/*
 * Turns scene components into DrawList entries. Submit checks the camera's layers and hands the
 * place to SubmitVisible, which adds a mesh with its materials and pose. Materials start out
 * shared; GetOwnMaterials swaps clones into the same list and notes them in a second one, by which
 * they are later destroyed.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"

REGISTER_TYPE(MeshRenderer);
REGISTER_TYPE(SkinnedMeshRenderer);
REGISTER_TYPE(SpriteRenderer);

void Renderer::Describe(Fields<Renderer>& fields) {
    fields.Add("materials", &Renderer::m_materials);
    fields.Add("sorting_order", &Renderer::sorting_order);
}

// An own copy that is replaced here stays in m_own_materials until the renderer is dismantled.
void Renderer::SetSharedMaterial(Ref<Material> material) {
    if (m_materials.empty()) m_materials.emplace_back();
    m_materials[0] = material;
}

const std::vector<Ref<Material>>& Renderer::GetOwnMaterials() {
    for (Ref<Material>& material : m_materials) {
        // Skipping the clones already noted makes repeated calls cheap and keeps the copies
        // stable. Two slots with the same shared material get a clone each.
        if (!material || std::ranges::count(m_own_materials, material) > 0) continue;
        material = m_own_materials.emplace_back(Clone(material));
    }
    return m_materials;
}

// The overlay's list has no camera, so renderers add nothing to it.
void Renderer::Submit(DrawList& list) {
    const Camera* camera = list.GetCamera();
    if (camera && camera->Sees(GetSceneObject()->GetLayer()))
        SubmitVisible(list, {sorting_order, GetTransform()->GetPosition()});
}

void Renderer::OnCloned(const Component& original) {
    // The materials that are the original's own will go with it.
    if (!static_cast<const Renderer&>(original).m_own_materials.empty()) GetOwnMaterials();
}

void Renderer::OnDismantled() {
    for (const Ref<Material> material : m_own_materials) Destroy(material);
}

void MeshRenderer::Describe(Fields<MeshRenderer>& fields) {
    fields.Inherit<Renderer>();
    fields.Add("mesh", &MeshRenderer::mesh);
}

Bounds MeshRenderer::GetBounds() const {
    return GetTransform()->GetLocalToWorld().TransformBounds(mesh ? mesh->GetBounds() : Bounds());
}

void MeshRenderer::SubmitVisible(DrawList& list, const DrawList::Place& place) {
    if (!mesh || mesh->GetPartCount() == 0) return;
    const std::vector<Matrix4> pose = GetPose();
    int slot = 0;
    // Two parts and three materials draw parts 0, 1 and 0 again. With fewer materials than parts,
    // the remaining parts are not drawn.
    for (const Ref<Material> material : GetSharedMaterials())
        list.AddMesh(place, material, mesh, slot++ % mesh->GetPartCount(), pose);
}

std::vector<Matrix4> MeshRenderer::GetPose() const {
    // One matrix for each bind pose, or a single one for a mesh without any. The mesh must be set,
    // which SubmitVisible checks first.
    return std::vector(std::max<size_t>(mesh->GetBindPoses().size(), 1), GetTransform()->GetLocalToWorld());
}

void SpriteRenderer::Describe(Fields<SpriteRenderer>& fields) {
    fields.Inherit<Renderer>();
    fields.Add("sprite", &SpriteRenderer::sprite);
    fields.Add("size", &SpriteRenderer::size);
}

void SpriteRenderer::SubmitVisible(DrawList& list, const DrawList::Place& place) {
    // An own copy is needed because the texture and tiling are written into it below, which would
    // change a shared material for its other users.
    const Ref<Material> material = GetOwnMaterial();
    if (!sprite || !sprite->texture || !material) return;
    // The quad shows the sprite's part of its texture.
    const Vector2 texture_size = sprite->texture->GetSize();
    material->SetTexture(Material::MAIN_TEXTURE, sprite->texture);
    // A sprite 32 pixels wide at x 64 in a texture 128 wide gets scale 0.25 and offset 0.5.
    material->SetTextureScale(Material::MAIN_TEXTURE,
                              {sprite->rect.width / texture_size.x, sprite->rect.height / texture_size.y});
    material->SetTextureOffset(Material::MAIN_TEXTURE,
                               {sprite->rect.x / texture_size.x, sprite->rect.y / texture_size.y});
    // The size applies first, in the object's own space, and then its transform.
    const Matrix4 pose =
        GetTransform()->GetLocalToWorld() * Matrix4::Compose({}, Quaternion::IDENTITY, {size.x, size.y, 1});
    list.AddMesh(place, material, Mesh::GetQuad(), 0, std::span(&pose, 1));
}

void SkinnedMeshRenderer::Describe(Fields<SkinnedMeshRenderer>& fields) {
    fields.Inherit<MeshRenderer>();
    fields.Add("bones", &SkinnedMeshRenderer::bones);
}

std::vector<Matrix4> SkinnedMeshRenderer::GetPose() const {
    std::vector<Matrix4> pose = MeshRenderer::GetPose();
    const std::vector<Matrix4>& bind_poses = mesh->GetBindPoses();
    // Stops at the shorter list. Entries with no bone keep the renderer's own matrix from the base
    // pose. For the others, the bind pose applies first and then the bone's place in the world.
    for (size_t i = 0; i < std::min(bones.size(), bind_poses.size()); ++i) {
        if (bones[i]) pose[i] = bones[i]->GetLocalToWorld() * bind_poses[i];
    }
    return pose;
}
