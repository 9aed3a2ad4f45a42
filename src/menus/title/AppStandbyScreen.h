#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

class AppFadeControlImage;
class AppObjectTouchComponent;
class Image;

/// The first thing that the player sees: the logo, which stays while the game starts up behind it, and then a notice.
/// A touch cuts a fade short. There is at most one; the first is a part of the menu scene.
class AppStandbyScreen : public Component {
public:
    /// How long a picture that leaves by itself stays.
    static constexpr float LOGO_PROGRESS_TIME = 1.0f;

    static void Describe(Fields<AppStandbyScreen>& fields);

    /// Makes one, unless there is one. Without `auto_fade_out` the logo stays until `StartEnd`.
    static void Show(Ref<SceneObject> parent, bool auto_fade_out, Delegate<void()> on_end);

    /// Lets the logo go. `on_end` runs once the notice has gone too.
    static void StartEnd(Delegate<void()> on_end);
    static void Hide();
    static bool IsShow() { return m_instance != nullptr; }

    /// For how long the picture has been in full view.
    static float GetLogoDispTime() { return m_instance ? m_instance->m_logo_timer : 0; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    enum class eStatusID { Invalid, Logo, Attention, End };
    enum class eFadeStep { Invalid, FadeIn, Logo, FadeOut };

    void StartFade(eFadeStep step, float time);
    void StepFade();
    void ChangePicture();

    static inline Ref<AppStandbyScreen> m_instance;

    Ref<Image> BG_IMAGE;
    Ref<Image> LOGO_IMAGE;
    Ref<Image> ATTENTION_IMAGE;
    Ref<Image> FADE_IMAGE;
    Ref<AppFadeControlImage> FADE_CONTROL;
    Ref<AppObjectTouchComponent> TOUCH_COM;

    eStatusID m_status = eStatusID::Invalid;
    eFadeStep m_fade_step = eFadeStep::Invalid;
    bool m_is_logo_cancel = false;
    bool m_is_auto_fade_out = false;
    Delegate<void()> m_on_end;
    Color m_fade_img_def_col;
    float m_logo_timer = 0;
    Ref<SceneObject> m_load_obj; ///< Null for the scene's own.
};
