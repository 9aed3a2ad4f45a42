/*
 * Recolours, fades and swaps the materials of the renderers that belong to an object. The colour
 * calls share one search, which collects the matching materials from each renderer's own copies,
 * so that a change stays with that renderer. The replacing calls match against the shared
 * materials instead and put the new one in through the renderer. The type argument has no
 * influence, because one property name serves both kinds.
 */
#include "framework/util/vqMaterial.h"

#include "base/Text.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "framework/object/vqSceneObject.h"

namespace {

/// Effects and models name their colour alike.
constexpr std::string_view COLOR = Material::MAIN_COLOR;

// A null material is never meant, so callers can pass an empty slot without a test of their own.
bool IsMeant(Ref<Material> material, std::string_view search) {
    return material && Contains(material->GetName(), search);
}

std::vector<Ref<Material>> FindColored(Ref<SceneObject> object, std::string_view search) {
    std::vector<Ref<Material>> found;
    for (const Ref<Renderer> renderer : vqSceneObject::GetComponents<Renderer>(object)) {
        for (const Ref<Material> material : renderer->GetOwnMaterials()) {
            // Materials without the colour property are left out, so the callers may read and
            // write it unchecked.
            if (IsMeant(material, search) && material->HasProperty(COLOR)) found.push_back(material);
        }
    }
    return found;
}

} // namespace

void vqMaterial::SetMaterialColor(eType, Ref<SceneObject> object, Color color, std::string_view serch_material_name) {
    for (const Ref<Material> material : FindColored(object, serch_material_name)) material->SetColor(COLOR, color);
}

void vqMaterial::SetMaterialAlpha(eType, Ref<SceneObject> object, float alpha, std::string_view serch_material_name) {
    // Reads each material's colour back first, so that red, green and blue stay as they are and
    // materials of different colours keep their difference.
    for (const Ref<Material> material : FindColored(object, serch_material_name))
        material->SetColor(COLOR, material->GetColor(COLOR).WithAlpha(alpha));
}

float vqMaterial::GetMaterialAlpha(eType, Ref<SceneObject> object, std::string_view serch_material_name) {
    const std::vector<Ref<Material>> materials = FindColored(object, serch_material_name);
    return materials.empty() ? 0 : materials.front()->GetColor(COLOR).a;
}

void vqMaterial::SetMaterial(Ref<SceneObject> object, Ref<Material> material, std::string_view serch_material_name) {
    for (const Ref<Renderer> renderer : vqSceneObject::GetComponents<Renderer>(object)) {
        // A null replacement leaves every renderer as it was.
        if (material && IsMeant(renderer->GetSharedMaterial(), serch_material_name))
            renderer->SetSharedMaterial(material);
    }
}

void vqMaterial::SetMaterialAndTexture(Ref<SceneObject> object, Ref<Material> material, Ref<Texture> texture,
                                       std::string_view serch_material_name) {
    if (!material) return;
    for (const Ref<Renderer> renderer : vqSceneObject::GetComponents<Renderer>(object)) {
        for (size_t slot = 0; slot < renderer->GetSharedMaterials().size(); ++slot) {
            // Taken before the replacement, which for slot 0 puts another material in its place.
            // Its texture is still needed below if the caller gave none.
            const Ref<Material> present = renderer->GetSharedMaterials()[slot];
            if (!IsMeant(present, serch_material_name)) continue;
            // This has to come before the texture is set, so that in slot 0 the texture lands on
            // the new material and not on the one that goes.
            renderer->SetSharedMaterial(material);
            renderer->GetOwnMaterials()[slot]->SetTexture(Material::MAIN_TEXTURE,
                                                          texture ? texture : present->GetTexture());
        }
    }
}
