/*
 * Lays a card's picture over its frame, makes the sprite for it from a texture, and hands the
 * card's outline to the lines that draw the light round it. The panel holds one made sprite at a
 * time: CreateSprite destroys the last before making the next, and OnDeleted destroys what is
 * left. The texture itself is not freed here.
 */
#include "menus/supportcard/AppSupportCardPanel.h"

#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "menus/supportcard/AppGrowLineComponent.h"
#include "ui/button/AppButton.h"

REGISTER_TYPE(AppSupportCardPanel);
REGISTER_TYPE(AppSupportCardEdgeEffectComponent);

void AppSupportCardPanel::Describe(Fields<AppSupportCardPanel>& fields) {
    fields.Add("KomaImage", &AppSupportCardPanel::KomaImage);
    fields.Add("FlameImage", &AppSupportCardPanel::FlameImage);
    fields.Add("Animation", &AppSupportCardPanel::Animation);
    fields.Add("BUTTON", &AppSupportCardPanel::BUTTON);
}

void AppSupportCardPanel::Initialize() {
    if (!KomaImage || !FlameImage) return;
    const Ref<RectTransform> koma = KomaImage->GetRectTransform();
    const Ref<RectTransform> flame = FlameImage->GetRectTransform();
    // Anchors come first because the anchored position is measured from them. The picture keeps
    // its own size.
    koma->SetAnchors(flame->GetAnchorMin(), flame->GetAnchorMax());
    koma->SetAnchoredPosition(flame->GetAnchoredPosition());
}

void AppSupportCardPanel::SetAncoredPosition(Vector3 position) {
    for (const Ref<Image> image : {FlameImage, KomaImage}) {
        if (image) image->GetRectTransform()->SetAnchoredPosition(position.XY());
    }
}

void AppSupportCardPanel::CreateSprite(Ref<Texture> texture) {
    // Stands before the checks, so a null texture still gets rid of the old sprite.
    DestroyCreatedSprite();
    if (!texture || !KomaImage) return;
    const Vector2 size = texture->GetSize();
    m_created_sprite = Sprite::Create(texture, {0, 0, size.x, size.y});
    KomaImage->SetSprite(m_created_sprite);
}

void AppSupportCardPanel::DestroyCreatedSprite() {
    if (m_created_sprite) Destroy(m_created_sprite);
    m_created_sprite = nullptr;
}

void AppSupportCardPanel::OnDeleted() {
    vqScriptBase::OnDeleted();
    DestroyCreatedSprite();
}

void AppSupportCardEdgeEffectComponent::Describe(Fields<AppSupportCardEdgeEffectComponent>& fields) {
    fields.Add("Edge", &AppSupportCardEdgeEffectComponent::Edge);
    fields.Add("Lines", &AppSupportCardEdgeEffectComponent::Lines);
}

// `Edge` must be filled before this call, as each line takes its copy just before its own SetUp.
// The lines are found by search; `Lines` isn't read.
void AppSupportCardEdgeEffectComponent::Setup() {
    for (const Ref<AppGrowLineComponent> line : GetSceneObject()->GetComponentsInChildren<AppGrowLineComponent>(true)) {
        line->Edge = Edge;
        line->GetTransform()->SetLocalRotation(Quaternion::IDENTITY);
        line->SetUp();
    }
}
