#pragma once

#include <string>

#include "framework/object/vqScriptBase.h"
#include "ui/button/AppButtonEvent.h"
#include "ui/number/AppNumberAnimation.h"

class AppTipsComponent;
class RectTransform;

namespace vqGui {
class AppTextComponent;
}

/// The screen that stands while data is downloaded: a message, a count with its gauge, tips and a cancel button.
class AppDialogProgress : public vqScriptBase {
public:
    static void Describe(Fields<AppDialogProgress>& fields);

    static AppDialogProgress& Instance();

    /// `on_end_animation` runs whenever the count has caught up. False if the dialog has no message label.
    static bool Initialize(std::string message, int denominator, int numerator, Delegate<void()> on_select_button,
                           Delegate<void()> on_end_animation, AppNumberAnimation::eDispPattern pattern,
                           bool hide_cancel_button);

    /// At once.
    static void SetProgressNum(int denominator, int numerator);

    /// Counts up to it.
    static void SetProgressNum(int numerator);
    static bool IsEndAnimation();

    static void Show();
    static void Hide();

protected:
    void OnDeleted() override;

private:
    void Attach();
    void RegistButton();
    void SetBackground();
    void HideTips();
    void OnSelectButton(AppButtonEvent::stEventInfo button);

    Ref<Image> BG_IMAGE;
    Ref<vqGui::AppTextComponent> MESSAGE;
    Ref<RectTransform> TIPS_POSITION;
    Ref<SceneObject> CANCEL_BUTTON;
    Ref<RectTransform> WINDOW_RECT_TRANSFORM;

    static inline Ref<AppDialogProgress> m_instance;

    Delegate<void()> m_on_select_button_callback;
    Ref<AppNumberAnimation> m_number_animation;
    Ref<AppTipsComponent> m_tips_com;
};
