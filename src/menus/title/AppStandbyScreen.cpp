/*
 * Runs the start-up pictures as a small state machine stepped once a frame. OnFrame leads to
 * StepFade, which goes from fade-in through full view to fade-out; ChangePicture then swaps the
 * logo for the notice and starts the round again, or ends it. The static functions reach the
 * screen through m_instance, which OnCreate sets and Hide clears. At the end the screen runs its
 * callback and then idles until Hide removes it.
 */
#include "menus/title/AppStandbyScreen.h"

#include <utility>

#include "app/AppUIHelper.h"
#include "engine/Clock.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/gui/vqLayerManager.h"
#include "ui/icon/AppObjectTouchComponent.h"
#include "ui/screen/AppFadeControl.h"

namespace {

constexpr char BLUEPRINT_PATH[] = "Blueprints/Title/StandbyScreen";
constexpr float DEFAULT_FADE_TIME = -1;

} // namespace

/// Scales the standby screen's own canvas, which is there before the game's canvases are.
class AppStandbyScreenCanvasScaler : public Component {
protected:
    void OnCreate() override {
        GetSceneObject()->GetComponent<Canvas>()->SetReferenceSize(
            {vqGui::vqLayerViewPort::GetScreenWidth(), vqGui::vqLayerViewPort::GetScreenHeight()});
    }
};

REGISTER_TYPE(AppStandbyScreen);
REGISTER_TYPE(AppStandbyScreenCanvasScaler);

void AppStandbyScreen::Describe(Fields<AppStandbyScreen>& fields) {
    fields.Add("BG_IMAGE", &AppStandbyScreen::BG_IMAGE);
    fields.Add("LOGO_IMAGE", &AppStandbyScreen::LOGO_IMAGE);
    fields.Add("ATTENTION_IMAGE", &AppStandbyScreen::ATTENTION_IMAGE);
    fields.Add("FADE_IMAGE", &AppStandbyScreen::FADE_IMAGE);
    fields.Add("FADE_CONTROL", &AppStandbyScreen::FADE_CONTROL);
    fields.Add("TOUCH_COM", &AppStandbyScreen::TOUCH_COM);
}

void AppStandbyScreen::Show(Ref<SceneObject> parent, bool auto_fade_out, Delegate<void()> on_end) {
    if (m_instance) return;

    const Ref<SceneObject> object = Clone(Resources::Load<SceneObject>(BLUEPRINT_PATH));
    // Clone runs OnCreate, which sets m_instance, so a null here means that the clone brought no
    // screen to set up.
    if (!m_instance) return;

    AppUIHelper::AttachSceneObject(parent, object);
    AppUIHelper::SetRectTransformParam(RectTransform::Of(object), AppUIHelper::eRectTransformType::StretchFill);
    m_instance->m_load_obj = object;
    m_instance->m_is_auto_fade_out = auto_fade_out;
    m_instance->m_on_end = std::move(on_end);
}

void AppStandbyScreen::StartEnd(Delegate<void()> on_end) {
    if (!m_instance) return;

    m_instance->StartFade(eFadeStep::FadeOut, DEFAULT_FADE_TIME);
    m_instance->m_on_end = std::move(on_end);
}

void AppStandbyScreen::Hide() {
    // Clearing m_instance first makes IsShow false at once and lets a new screen get past the
    // check in OnCreate. The end callback isn't run from here.
    const Ref<AppStandbyScreen> screen = std::exchange(m_instance, nullptr);
    if (!screen) return;

    if (screen->m_load_obj) {
        Destroy(screen->m_load_obj);
    } else if (const auto canvas = screen->GetSceneObject()->GetComponentInParent<Canvas>()) {
        Destroy(canvas->GetSceneObject());
    }
}

void AppStandbyScreen::OnCreate() {
    if (m_instance) return Destroy(GetSceneObject());

    m_instance = this;
    m_status = eStatusID::Logo;
    TOUCH_COM->SetPointerUpDelegate(Bind(this, [this](PointerEvent&) { m_is_logo_cancel = true; }));
    LOGO_IMAGE->GetSceneObject()->SetActive(true);
    ATTENTION_IMAGE->GetSceneObject()->SetActive(false);

    m_fade_img_def_col = FADE_IMAGE->color;
    FADE_CONTROL->SetAlpha(1);
    StartFade(eFadeStep::FadeIn, DEFAULT_FADE_TIME);
}

void AppStandbyScreen::OnFrame() {
    if (m_status == eStatusID::End) {
        // Leaving End before the call keeps the callback to a single run, since later frames find
        // Invalid and do nothing.
        m_status = eStatusID::Invalid;
        m_on_end();
    } else if (m_status != eStatusID::Invalid) {
        StepFade();
    }
}

void AppStandbyScreen::StartFade(eFadeStep step, float time) {
    m_fade_step = step;
    // A touch made while no fade runs is forgotten here, so it can't cut the next fade. It also
    // means that one touch restarts the running fade with time 0 just once.
    m_is_logo_cancel = false;
    if (step == eFadeStep::FadeIn) {
        FADE_CONTROL->StartFadeIn(m_fade_img_def_col, time);
    } else {
        FADE_CONTROL->StartFadeOut(m_fade_img_def_col, time);
    }
}

void AppStandbyScreen::StepFade() {
    if (m_fade_step == eFadeStep::Logo) {
        m_logo_timer += Clock::GetDeltaTime();
        // With frames of 0.25 s the timer reaches 1.0 on the fourth frame in full view, and the
        // fade-out starts. Without auto fade-out the timer still counts, for GetLogoDispTime.
        if (m_is_auto_fade_out && m_logo_timer >= LOGO_PROGRESS_TIME) StartFade(eFadeStep::FadeOut, DEFAULT_FADE_TIME);
    } else if (FADE_CONTROL->IsNowFade()) {
        if (m_is_logo_cancel) StartFade(m_fade_step, 0);
    } else if (m_fade_step == eFadeStep::FadeIn) {
        m_fade_step = eFadeStep::Logo;
        m_logo_timer = 0;
    } else {
        ChangePicture();
    }
}

void AppStandbyScreen::ChangePicture() {
    const bool shows_notice = m_status == eStatusID::Logo;
    m_status = shows_notice ? eStatusID::Attention : eStatusID::End;
    LOGO_IMAGE->GetSceneObject()->SetActive(false);
    ATTENTION_IMAGE->GetSceneObject()->SetActive(shows_notice);
    if (!shows_notice) return;

    // The notice has nobody to dismiss it, so it leaves by its timer even where the logo had to
    // wait for StartEnd.
    m_is_auto_fade_out = true;
    StartFade(eFadeStep::FadeIn, DEFAULT_FADE_TIME);
}
