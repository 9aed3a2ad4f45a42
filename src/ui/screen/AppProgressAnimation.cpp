/*
 * Creates the waiting mark on first use, then fades and turns it frame by frame. Play and Stop
 * only set the end request; OnFrame moves the alpha towards 1 or 0 accordingly and deactivates the
 * object at 0. A Play that comes before that point turns the fade round without a restart.
 */
#include "ui/screen/AppProgressAnimation.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "ui/ToolkitBlueprint.h"

REGISTER_TYPE(AppProgressAnimation);

namespace {

// Per frame, whatever the time scale.
constexpr float FADE_STEP = 0.01f;
// In degrees: a full turn takes 360 / 4 = 90 frames.
constexpr float TURN_STEP = -4;

} // namespace

void AppProgressAnimation::Describe(Fields<AppProgressAnimation>& fields) {
    fields.Add("ANIMATION_IMAGE_COM", &AppProgressAnimation::ANIMATION_IMAGE_COM);
    fields.Add("LOADING_TEXT_COM", &AppProgressAnimation::LOADING_TEXT_COM);
}

AppProgressAnimation& AppProgressAnimation::Instance() {
    if (!m_instance) {
        m_instance = CreateFromBlueprint<AppProgressAnimation>("Dialog/ProgressAnimation");
        m_instance->SetActive(false);
    }
    return *m_instance;
}

void AppProgressAnimation::Play(eType type, bool isVisible) {
    AppProgressAnimation& mark = Instance();
    mark.m_is_end_request = false;
    SetVisibleLoadingTextCom(isVisible);
    if (GetObject()->IsActive()) return;
    mark.m_type = type;
    mark.SetActive(true);
}

void AppProgressAnimation::SetVisibleLoadingTextCom(bool visible) {
    if (const Ref<Graphic> caption = Instance().LOADING_TEXT_COM) caption->GetSceneObject()->SetActive(visible);
}

void AppProgressAnimation::OnFrame() {
    // Fade needs about 100 frames from 0 to 1; for the other type a step of 1 covers the whole
    // range in one frame.
    m_alpha = MoveTowards(m_alpha, m_is_end_request ? 0 : 1, m_type == eType::Fade ? FADE_STEP : 1);
    m_angle = Repeat(m_angle + TURN_STEP, 360);
    if (ANIMATION_IMAGE_COM) {
        ANIMATION_IMAGE_COM->color.a = m_alpha;
        ANIMATION_IMAGE_COM->GetTransform()->SetLocalEulerAngles({0, 0, m_angle});
    }
    // The exact comparison relies on MoveTowards landing on its target instead of passing it.
    if (m_is_end_request && m_alpha == 0) SetActive(false);
}
