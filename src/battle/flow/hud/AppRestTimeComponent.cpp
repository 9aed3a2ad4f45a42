/*
 * Puts either the seconds left or an unlimited mark on screen. SetInfinity picks which one shows,
 * and SetTimeSec then drives the text, its colour and the large final numbers. Callers may pass
 * the time every frame, as only a changed second gets through.
 */
#include "battle/flow/hud/AppRestTimeComponent.h"

#include <string>

#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "sound/AudioManager.h"
#include "ui/number/AppNumberSpriteComponent.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppRestTimeComponent);

namespace {

enum eTextColor { TEXT_COLOR_NORMAL, TEXT_COLOR_WARNING };

} // namespace

void AppRestTimeComponent::Describe(Fields<AppRestTimeComponent>& fields) {
    fields.Add("m_time_num_sec", &AppRestTimeComponent::m_time_num_sec);
    fields.Add("m_time_text_sec", &AppRestTimeComponent::m_time_text_sec);
    fields.Add("m_count_down", &AppRestTimeComponent::m_count_down);
    fields.Add("m_infinity", &AppRestTimeComponent::m_infinity);
}

void AppRestTimeComponent::SetInfinity(bool flag) {
    m_is_infinity = flag;
    if (m_infinity) m_infinity->GetSceneObject()->SetActive(flag);
    if (m_time_text_sec) m_time_text_sec->GetSceneObject()->SetActive(!flag);
}

// While the unlimited mark is on, the stored second stays as it was. Otherwise 11 is drawn in the
// normal colour, 10 in the warning colour, and 5 also starts the large number and its sound, once
// for that second.
void AppRestTimeComponent::SetTimeSec(int sec) {
    if (m_is_infinity || sec == m_time_sec) return;
    m_time_sec = sec;
    if (m_time_text_sec) {
        m_time_text_sec->SetText(std::to_string(sec));
        const Ref<AppLabelStyleComponent> style =
            m_time_text_sec->GetSceneObject()->GetComponent<AppLabelStyleComponent>();
        if (style) style->SetColorStyle(sec > WARNING_SEC ? TEXT_COLOR_NORMAL : TEXT_COLOR_WARNING);
    }
    if (sec > COUNT_DOWN_SEC || !m_count_down) return;
    m_count_down->GetSceneObject()->SetActive(true);
    m_count_down->SetNumber(sec);
    if (const Ref<ClipPlayer> clips = m_count_down->GetSceneObject()->GetComponent<ClipPlayer>()) {
        clips->Stop();
        clips->Play(COUNT_DOWN_ANIMATION);
    }
    Vexa::AudioManager::BattleCountDown();
}

void AppRestTimeComponent::Show() {
    SetActive(true);
}

void AppRestTimeComponent::Hide() {
    SetActive(false);
    // Show does not bring the large number back; the next changed second within the countdown
    // does.
    if (m_count_down) m_count_down->GetSceneObject()->SetActive(false);
}
