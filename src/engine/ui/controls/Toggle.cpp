/*
 * Flips a check box on a primary click, keeps its mark in step and reports the change; setting the
 * state that it already has does nothing.
 */
#include "engine/ui/controls/Toggle.h"

#include "engine/scene/Fields.h"

REGISTER_TYPE(Toggle);

void Toggle::Describe(Fields<Toggle>& fields) {
    fields.Add("is_on", &Toggle::m_on);
    fields.Add("mark", &Toggle::m_mark);
    fields.Add("interactable", &Toggle::interactable);
}

void Toggle::SetOn(bool on) {
    if (m_on == on) return;
    m_on = on;
    Show();
    on_changed(on);
}

void Toggle::OnPointerClick(PointerEvent& event) {
    if (interactable && event.IsPrimary()) SetOn(!m_on);
}

void Toggle::Show() {
    if (m_mark) m_mark->SetActive(m_on);
}
