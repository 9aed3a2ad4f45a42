#include "menus/supportcard/AppSupportCardPanel.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

REGISTER_TYPE(AppSupportCardPanel);
REGISTER_TYPE(AppSupportCardEdgeEffectComponent);

void AppSupportCardPanel::Describe(Fields<AppSupportCardPanel>& fields) {
    fields.Add("KomaImage", &AppSupportCardPanel::KomaImage);
    fields.Add("FlameImage", &AppSupportCardPanel::FlameImage);
}

void AppSupportCardPanel::SetAncoredPosition(float x, float y, float z) {
    for (const Ref<Image> image : {FlameImage, KomaImage}) {
        if (!image) continue;
        const Ref<RectTransform> rect = image->GetRectTransform();
        rect->SetAnchoredPosition({x, y});
        const Vector3 local = rect->GetLocalPosition();
        rect->SetLocalPosition({local.x, local.y, z});
    }
}

void AppSupportCardEdgeEffectComponent::Describe(Fields<AppSupportCardEdgeEffectComponent>& fields) {
    fields.Add("Edge", &AppSupportCardEdgeEffectComponent::Edge);
    fields.Add("GlowLines", &AppSupportCardEdgeEffectComponent::GlowLines);
}

void AppSupportCardEdgeEffectComponent::Setup() {
    const size_t corners = Edge.size();
    for (size_t n = 0; n < GlowLines.size() && n < corners; ++n) {
        const Ref<Transform> line = GlowLines[n];
        if (!line) continue;
        const Vector3 from = Edge[n];
        const Vector3 to = Edge[(n + 1) % corners];
        line->SetLocalPosition(from);
        line->SetLocalRotation(Quaternion::FromToRotation(Vector3::RIGHT, to - from));
        line->SetLocalScale({(to - from).Length(), 1, 1});
    }
}
