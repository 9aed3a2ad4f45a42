/*
 * Adds a sound to a check box and ties a slider to a text field. Typed text goes to the slider
 * first, and the slider's resulting value is then written back to the field, so the slider has the
 * last word.
 */
#include "ui/widgets/AppMenuControls.h"

#include "base/Format.h"
#include "base/Text.h"
#include "engine/scene/Fields.h"
#include "engine/ui/controls/TextField.h"
#include "sound/AudioManager.h"

REGISTER_TYPE(AppCheckBox);
REGISTER_TYPE(AppUIInputSliderComponent);

void AppCheckBox::OnCreate() {
    Toggle::OnCreate();
    on_changed.Add(Bind(this, &AppCheckBox::OnChangeCheck));
}

void AppCheckBox::OnChangeCheck(bool check) {
    using Vexa::AudioManager;
    AudioManager::PlaySE(check ? AudioManager::eSE::DecideLv1 : AudioManager::eSE::Cancel);
}

void AppUIInputSliderComponent::Describe(Fields<AppUIInputSliderComponent>& fields) {
    fields.Inherit<Slider>();
    fields.Add("Input", &AppUIInputSliderComponent::Input);
}

void AppUIInputSliderComponent::OnCreate() {
    Slider::OnCreate();
    if (Input) Input->on_changed.Add(Bind(this, &AppUIInputSliderComponent::OnValueChangedText));
    on_changed.Add(Bind(this, &AppUIInputSliderComponent::OnSliderChanged));
    // Fills the field with the starting value, before any change has been reported.
    OnSliderChanged(GetValue());
}

void AppUIInputSliderComponent::OnValueChangedText(const std::string& text) {
    const std::optional<float> typed = ParseFloat(text);
    if (typed && std::isfinite(*typed)) SetValue(*typed);

    // What is no number, or is out of range, gives way to the slider's value.
    OnSliderChanged(GetValue());
}

void AppUIInputSliderComponent::OnSliderChanged(float value) {
    // Compares numbers, not text, so a typed "1.50" stays as it is while the value is 1.5. Text
    // that is no number never equals the value and is replaced.
    if (!Input || ParseFloat(Input->GetText()) == value) return;
    Input->SetText(FormatNumber(value));
}
