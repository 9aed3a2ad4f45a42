#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"

class Material;
class SceneObject;
class Texture;

/// Changes the materials of all renderers on an object and active below it, each renderer's own copies. A material is
/// meant if its name contains the search text.
struct vqMaterial {
    enum class eType { Effect, Model };

    static void SetMaterialColor(eType type, Ref<SceneObject> object, Color color,
                                 std::string_view serch_material_name = {});
    static void SetMaterialAlpha(eType type, Ref<SceneObject> object, float alpha,
                                 std::string_view serch_material_name = {});

    /// Of the first that has a colour; 0 if none has.
    static float GetMaterialAlpha(eType type, Ref<SceneObject> object, std::string_view serch_material_name = {});

    /// Replaces the first material of each renderer, if that is meant.
    static void SetMaterial(Ref<SceneObject> object, Ref<Material> material, std::string_view serch_material_name = {});

    /// For every slot that is meant, replaces the renderer's first material and gives the slot the texture, or for null
    /// the one that it had.
    static void SetMaterialAndTexture(Ref<SceneObject> object, Ref<Material> material, Ref<Texture> texture,
                                      std::string_view serch_material_name = {});
};
