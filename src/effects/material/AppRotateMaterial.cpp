/*
 * Bakes a turn into textures of a renderer's own material. SetUp finds the pivot, builds the
 * rotation matrix, draws each named texture through the rotation shader into a render texture and
 * puts that in the material under the same name. GetPivot lets the start frame of a texture sheet
 * turn about the middle of its own tile. With ENABLE off, the renderer's material is left as it
 * is.
 */
#include "effects/material/AppRotateMaterial.h"

#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/object/vqResource.h"

REGISTER_TYPE(AppRotateMaterial);

void AppRotateMaterial::Describe(Fields<AppRotateMaterial>& fields) {
    fields.Add("ROTATE_ANGLE", &AppRotateMaterial::ROTATE_ANGLE);
    fields.Add("TEXTURE_NAME", &AppRotateMaterial::TEXTURE_NAME);
    fields.Add("ENABLE", &AppRotateMaterial::ENABLE);
}

Matrix4 AppRotateMaterial::MakeRotation(Vector2 pivot, float angle) {
    const Vector3 center = ToVector3(pivot);
    // The product acts from right to left: the pivot moves to the origin, the turn is made, and
    // the pivot moves back. About (0.5, 0.5), a turn of 180 degrees takes (1, 0.5) to (0, 0.5).
    return Matrix4::Compose(center, {}, Vector3::ONE) *
           Matrix4::Compose({}, Quaternion::AngleAxis(angle, Vector3::FORWARD), Vector3::ONE) *
           Matrix4::Compose(-center, {}, Vector3::ONE);
}

Vector2 AppRotateMaterial::GetPivot(const ParticleSystem* particles) {
    if (!particles || particles->sheet.tiles_x <= 1 || particles->sheet.tiles_y <= 1) return {0.5f, 0.5f};
    // The middle of the start frame's tile, counted from the top left as the sheet counts its frames.
    const ParticleSystem::Sheet& sheet = particles->sheet;
    const int frames = sheet.tiles_x * sheet.tiles_y;
    // In a 4 by 4 sheet a constant of 0.3125 gives frame 5, which is column 1, row 1 and pivot
    // (0.375, 0.625). The remainder brings a constant of 1 back to frame 0 instead of one past the
    // end.
    const int frame = static_cast<int>(sheet.frame_over_time.constant * float(frames)) % frames;
    const Vector2 tile{1.0f / float(sheet.tiles_x), 1.0f / float(sheet.tiles_y)};
    const int column = frame % sheet.tiles_x;
    const int row = frame / sheet.tiles_x;
    return {(float(column) + 0.5f) * tile.x, 1 - (float(row) + 0.5f) * tile.y};
}

void AppRotateMaterial::SetUp() {
    AppEffectComponentBase::SetUp();
    if (!ENABLE) return;
    const Ref<Shader> shader = vqResource::Load<Shader>(ROTATE_SHADER);
    const Vector2 pivot = GetPivot(GetComponentObject<ParticleSystem>().Get());

    const Ref<Renderer> renderer = GetComponentObject<Renderer>();
    if (!renderer || !renderer->GetSharedMaterial()) return;
    // The new textures go into the renderer's own material, so others that share the original keep
    // theirs.
    m_main_material = renderer->GetOwnMaterial();
    m_rotate_material = Material::Create(shader);
    m_rotate_material->SetMatrix("_TextureRotation", MakeRotation(pivot, ROTATE_ANGLE));

    for (const std::string& name : TEXTURE_NAME) {
        const Ref<Texture> source = m_main_material->GetTexture(name);
        if (!source) continue;
        m_main_texture = source;
        m_rotate_texture =
            RenderTexture::Create(source->GetWidth(), source->GetHeight(), RenderTexture::Depth::Without);
        Painter::Blit(source, m_rotate_texture, *m_rotate_material);
        m_main_material->SetTexture(name, m_rotate_texture);
    }
}

void AppRotateMaterial::OnDeleted() {
    AppEffectComponentBase::OnDeleted();
    if (m_rotate_texture) Destroy(m_rotate_texture);
    if (m_rotate_material) Destroy(m_rotate_material);
    m_rotate_texture = nullptr;
    m_rotate_material = nullptr;
    m_main_material = nullptr;
    m_main_texture = nullptr;
}
