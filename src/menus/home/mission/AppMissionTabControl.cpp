/*
 * Switches a mission tab between its chosen and not chosen looks and passes a number to its badge.
 * The references are filled through Describe, and either setter does nothing when one it needs is
 * unset.
 */
#include "menus/home/mission/AppMissionTabControl.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "ui/screen/AppBatchComponent.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMissionTabControl);

namespace {

// Positions in both the sprite list and the colour list, so the two styles must keep the same
// order.
constexpr int CHOSEN = 0;
constexpr int NOT_CHOSEN = 1;

} // namespace

void AppMissionTabControl::Describe(Fields<AppMissionTabControl>& fields) {
    using W = AppMissionTabControl;
    fields.Add("TAB_BTN_OBJ", &W::TAB_BTN_OBJ);
    fields.Add("TAB_TEXT_COM", &W::TAB_TEXT_COM);
    fields.Add("BATCH_COM", &W::BATCH_COM);
    fields.Add("IMAGE_STYLE_COM", &W::IMAGE_STYLE_COM);
    fields.Add("LABEL_STYLE_COM", &W::LABEL_STYLE_COM);
}

void AppMissionTabControl::SetTabImage(bool active) {
    if (!TAB_BTN_OBJ || !TAB_TEXT_COM || !IMAGE_STYLE_COM || !LABEL_STYLE_COM) return;
    const auto& sprites = IMAGE_STYLE_COM->GetSpriteList();
    const Ref<Image> image = TAB_BTN_OBJ->GetComponent<Image>();
    if (sprites.size() < 2 || !image) return;

    image->SetSprite(sprites[active ? CHOSEN : NOT_CHOSEN]);
    const auto& colors = LABEL_STYLE_COM->GetColorList();
    // With fewer than two colours the picture still changes and the label keeps its colour.
    if (colors.size() >= 2) TAB_TEXT_COM->color = colors[active ? CHOSEN : NOT_CHOSEN];
}

void AppMissionTabControl::SetBatch(int number) {
    if (BATCH_COM) BATCH_COM->SetNumber(number);
}
