#pragma once

#include <string>

#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"

class TextField;

/// A check box that sounds when it is switched.
class AppCheckBox : public Toggle {
protected:
    void OnCreate() override;

private:
    void OnChangeCheck(bool check);
};

/// A slider with a text field beside it: the number can be dragged or typed, and both always show the same.
class AppUIInputSliderComponent : public Slider {
public:
    static void Describe(Fields<AppUIInputSliderComponent>& fields);

    Ref<TextField> Input;

protected:
    void OnCreate() override;

private:
    void OnValueChangedText(const std::string& text);
    void OnSliderChanged(float value);
};
