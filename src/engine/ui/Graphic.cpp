#include "engine/ui/Graphic.h"

#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"

namespace {

Ref<Material> GetPlainMaterial() {
    static Ref<Material> material;
    if (!material) material = Resources::Load<Material>("Materials/Ui");
    return material;
}

} // namespace

void Graphic::Describe(Fields<Graphic>& fields) {
    fields.Add("color", &Graphic::color);
    fields.Add("material", &Graphic::material);
    fields.Add("takes_pointer", &Graphic::takes_pointer);
    fields.Add("maskable", &Graphic::maskable);
}

const std::vector<Vertex>& Graphic::GetQuads() {
    const Rect& rect = GetRectTransform()->GetRect();
    if (!m_stale && rect == m_built_for && !IsOutdated()) return m_quads;

    m_stale = false;
    m_built_for = rect;
    m_quads.clear();
    BuildQuads(m_quads);
    for (const Ref<Component> component : GetSceneObject()->GetAllComponents()) {
        auto* modifier = dynamic_cast<QuadModifier*>(component.Get());
        if (modifier && component->IsEnabled()) modifier->ModifyQuads(m_quads);
    }
    return m_quads;
}

void Graphic::Submit(DrawList& list, const DrawList::Place& place, const UiContext& context) {
    const float alpha = color.a * context.alpha;
    if (alpha <= 0) return;

    const std::vector<Vertex>& quads = GetQuads();
    const DrawList::Look look{material ? material : GetPlainMaterial(), GetTexture(), context.clip};
    SubmitBackdrop(list, place, look, alpha);
    list.AddQuads(place, look, quads, GetTransform()->GetLocalToWorld(), GetTint().WithAlpha(alpha));
}

void Graphic::BuildQuads(std::vector<Vertex>& quads) {
    AppendQuad(quads, GetRectTransform()->GetRect(), {0, 0, 1, 1});
}

void Graphic::AppendQuad(std::vector<Vertex>& quads, const Rect& area, const Rect& uv, Color color) {
    for (const Vector2 corner : QUAD_CORNERS)
        quads.push_back({ToVector3(area.PointAt(corner)), uv.PointAt(corner), color});
}
