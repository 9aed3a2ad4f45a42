/*
 * Puts the pad's circle at the touch and its stick in the direction of the pull. The enable flag
 * is read only when the circle is shown or moved, so a change to it takes effect at the next such
 * call.
 */
#include "battle/flow/hud/AppMoveCircleUIController.h"

#include <algorithm>

#include "battle/control/AppController.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

REGISTER_TYPE(AppMoveCircleUIController);

void AppMoveCircleUIController::Describe(Fields<AppMoveCircleUIController>& fields) {
    fields.Add("m_stick", &AppMoveCircleUIController::m_stick);
}

void AppMoveCircleUIController::OnCreate() {
    m_recttransform = RectTransform::Of(GetSceneObject());
}

void AppMoveCircleUIController::UpdatePosition(Vector2 tap_position, Vector2 move_vector) {
    SetActive(m_enable);
    SetWorldPosition({tap_position.x, tap_position.y, GetWorldPosition().z});
    if (!m_stick) return;

    const float length = move_vector.Length();
    const float rate = std::min(length / AppController::fINPUTMOVE_MAX, 1.0f);
    // If the maximum were 100, a pull of 50 would put the stick 37.5 from the centre, and one of
    // 300 would stop at 75. A pull of 0 is kept out of the division and centres the stick.
    const Vector2 stick = length > 0 ? move_vector / length * (ORIGINAL_MOVE_LENGTH * rate) : Vector2{};
    m_stick->SetLocalPosition({stick.x, stick.y, 0});
}

void AppMoveCircleUIController::Show() {
    SetActive(m_enable);
}

void AppMoveCircleUIController::Hidden() {
    SetActive(false);
}

Vector2 AppMoveCircleUIController::GetBaseSize() const {
    // Looks the rect up itself when OnCreate has not stored it yet.
    const Ref<RectTransform> rect = m_recttransform ? m_recttransform : RectTransform::Of(GetSceneObject());
    return rect ? rect->GetRect().Size() : Vector2{};
}
