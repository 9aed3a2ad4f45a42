/*
 * Keeps a number within its range and mirrors it in the anchors of a fill and a handle. A drag
 * becomes a share of the track's width and goes through SetValue, which rounds, clamps, stores,
 * shows and then notifies.
 */
#include "engine/ui/controls/Slider.h"

#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"

REGISTER_TYPE(Slider);

void Slider::Describe(Fields<Slider>& fields) {
    fields.Add("value", &Slider::m_value);
    fields.Add("min", &Slider::m_min);
    fields.Add("max", &Slider::m_max);
    fields.Add("whole_numbers", &Slider::m_whole_numbers);
    fields.Add("fill", &Slider::m_fill);
    fields.Add("handle", &Slider::m_handle);
    fields.Add("interactable", &Slider::interactable);
}

void Slider::SetValue(float value) {
    value = Clamp(m_whole_numbers ? std::round(value) : value, m_min, m_max);
    const bool changed = std::exchange(m_value, value) != value;
    Show();
    if (changed) on_changed(value);
}

void Slider::SetRange(float min, float max) {
    m_min = min;
    m_max = max;
    // Fits the old value to the new range: 80 becomes 50 under 0 to 50, and on_changed is raised.
    SetValue(m_value);
}

void Slider::OnDrag(PointerEvent& event) {
    if (!interactable || !event.IsPrimary()) return;
    const RectTransform& track =
        m_handle ? *RectTransform::Of(m_handle->GetSceneObject()->GetParent()) : *GetRectTransform();
    if (const auto point = track.ScreenToLocal(event.position, event.press_hit.camera.Get())) {
        // On a track from -100 to 100, x = 50 is a share of 0.75, or 7.5 between 0 and 10.
        SetValue(Lerp(m_min, m_max, InverseLerp(track.GetRect().x, track.GetRect().Max().x, point->x)));
    }
}

void Slider::Show() {
    const float share = InverseLerp(m_min, m_max, m_value);
    if (m_fill) m_fill->SetAnchors(m_fill->GetAnchorMin(), {share, m_fill->GetAnchorMax().y});
    // Both x anchors meet at the share, so the handle moves without changing its width.
    if (m_handle) m_handle->SetAnchors({share, m_handle->GetAnchorMin().y}, {share, m_handle->GetAnchorMax().y});
}
