#pragma once

#include <array>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "framework/vqBase.h"

/// Changes a character's expression by sliding its face texture: each face shows one quarter of a 2 x 2 atlas.
class AppFacialAnimation : public vqBase {
public:
    enum class eFaceType { Normal, Damage, Unique1, Unique2 };

    /// The part of a skinned mesh's name that marks the face.
    static constexpr std::string_view FACE_OBJECT_PART_NAME = "_face";
    static constexpr std::array<Vector2, 4> FACE_TYPE_UV{{{0, 0}, {0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}}};

    /// Nothing for a missing material, or one without a main texture.
    static void ChangeFaceMaterial(Ref<Material> material, eFaceType type);
};
