/*
 * Picks the visible face by moving the main texture's offset on the material.
 */
#include "anim/model/AppFacialAnimation.h"

void AppFacialAnimation::ChangeFaceMaterial(Ref<Material> material, eFaceType type) {
    if (!material || !material->GetTexture(Material::MAIN_TEXTURE)) return;
    // The remainder keeps the index inside the table: a value of 5 shows entry 1.
    material->SetTextureOffset(Material::MAIN_TEXTURE, FACE_TYPE_UV[static_cast<size_t>(type) % FACE_TYPE_UV.size()]);
}
