/*
 * Shows a number on a badge, and from that number decides whether the badge is visible and which
 * of its two pictures is on. The value is kept, so that activation can apply it again.
 */
#include "ui/screen/AppBatchComponent.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppBatchComponent);

void AppBatchComponent::Describe(Fields<AppBatchComponent>& fields) {
    fields.Add("BATCH_IMAGE", &AppBatchComponent::BATCH_IMAGE);
    fields.Add("NUMBER_TEXT", &AppBatchComponent::NUMBER_TEXT);
    fields.Add("MAX_BATCH_IMAGE", &AppBatchComponent::MAX_BATCH_IMAGE);
    fields.Add("AUTO_VISIBLE", &AppBatchComponent::AUTO_VISIBLE);
    fields.Add("ENABLE_MAX", &AppBatchComponent::ENABLE_MAX);
    fields.Add("MAX_VALUE", &AppBatchComponent::MAX_VALUE);
}

void AppBatchComponent::SetNumber(int value) {
    if (!NUMBER_TEXT) return;

    // `SetActive` below can lead to `OnActivate`, which would call this method again; the flag
    // stops that.
    m_is_work = true;
    m_value = value;
    NUMBER_TEXT->SetText(std::to_string(value));
    if (AUTO_VISIBLE) GetSceneObject()->SetActive(value > 0);
    // With a `MAX_VALUE` of 99, 99 still shows `BATCH_IMAGE` and 100 shows `MAX_BATCH_IMAGE`.
    if (ENABLE_MAX && BATCH_IMAGE) BATCH_IMAGE->GetSceneObject()->SetActive(value <= MAX_VALUE);
    if (ENABLE_MAX && MAX_BATCH_IMAGE) MAX_BATCH_IMAGE->GetSceneObject()->SetActive(value > MAX_VALUE);
    m_is_work = false;
}

void AppBatchComponent::Show() {
    GetSceneObject()->SetActive(true);
}

void AppBatchComponent::Hide() {
    GetSceneObject()->SetActive(false);
}

void AppBatchComponent::OnActivate() {
    if (!m_is_work) SetNumber(m_value);
}
