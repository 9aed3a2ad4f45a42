/*
 * Runs fades as a value that moves from the present alpha to 0 or 1. Both controls start a
 * `FadeProgress`, and their `OnFrame` advances it and shows the result. `AppFadeControl` is one
 * shared instance that turns the value into group alpha or pattern range; `AppFadeControlImage`
 * writes it to the alpha of a single image.
 */
#include "ui/screen/AppFadeControl.h"

#include "engine/Clock.h"
#include "engine/render/Material.h"
#include "engine/scene/Fields.h"
#include "ui/ToolkitBlueprint.h"
#include "ui/screen/AppProgressAnimation.h"

REGISTER_TYPE(AppFadeGraphicComponent);
REGISTER_TYPE(AppFadeControl);
REGISTER_TYPE(AppFadeControlImage);

void FadeProgress::Start(float from, float to, float seconds) {
    is_running = true;
    base_rate = from;
    end_rate = to;
    fade_time = seconds;
    now_time = 0;
}

float FadeProgress::Advance() {
    now_time += Clock::GetDeltaTime();
    // The last step gives `end_rate` itself, so no rounding remains. A time of 0 ends here on the
    // first step and never reaches the division. From 0.2 to 1 in 0.5 seconds, the value after
    // 0.25 seconds is 0.6.
    is_running = now_time + Clock::TOLERANCE < fade_time;
    return is_running ? Lerp(base_rate, end_rate, now_time / fade_time) : end_rate;
}

void AppFadeGraphicComponent::Describe(Fields<AppFadeGraphicComponent>& fields) {
    fields.Inherit<Image>();
    fields.Add("Range", &AppFadeGraphicComponent::Range);
}

void AppFadeGraphicComponent::SetRange(float range) {
    Range = range;
    if (material) material->SetFloat("_Range", range);
}

void AppFadeControl::Describe(Fields<AppFadeControl>& fields) {
    fields.Add("canvas_group", &AppFadeControl::m_canvas_group);
    fields.Add("FADE_IMAGE", &AppFadeControl::FADE_IMAGE);
    fields.Add("FADE_PATTERN_ATLAS", &AppFadeControl::FADE_PATTERN_ATLAS);
    fields.Add("default_fade_time", &AppFadeControl::m_default_fade_time);
}

AppFadeControl& AppFadeControl::Instance() {
    if (!m_instance) m_instance = CreateFromBlueprint<AppFadeControl>("Fade/Fade");
    return *m_instance;
}

void AppFadeControl::StartFadeIn(Color col, float time, bool is_no_block, eFadeType fade_type,
                                 std::string_view pattern_sprite) {
    Instance().SetupFadeSetting(time, col, is_no_block, fade_type, pattern_sprite, 0);
    // The waiting mark stops only if this fade in is given the `Animation` type too, whatever type
    // the fade out had.
    if (fade_type == eFadeType::Animation) AppProgressAnimation::Stop();
}

void AppFadeControl::StartFadeOut(Color col, float time, bool is_no_block, eFadeType fade_type,
                                  std::string_view pattern_sprite) {
    Instance().SetupFadeSetting(time, col, is_no_block, fade_type, pattern_sprite, 1);
    if (fade_type == eFadeType::Animation) AppProgressAnimation::Play(AppProgressAnimation::eType::Fade, false);
}

void AppFadeControl::SetAlpha(float rate) {
    AppFadeControl& fade = Instance();
    fade.ShowAlpha(rate);
    fade.m_fade.is_running = false;
    fade.SetActive(rate > 0);
}

void AppFadeControl::SetColor(Color col) {
    const auto image = Instance().FADE_IMAGE;
    // The alpha of `col` is dropped in favour of the image's own.
    image->SetColor(col.WithAlpha(image->color.a));
}

void AppFadeControl::SetupFadeSetting(float time, Color col, bool is_no_block, eFadeType fade_type,
                                      std::string_view pattern_sprite, float end_rate) {
    m_current_fade_type = fade_type;
    m_is_no_blocks_raycasts = is_no_block;
    // Starting from `m_alpha` avoids a jump when a fade interrupts another. The time isn't
    // shortened: from 0.4 to 1 still takes all of it.
    m_fade.Start(m_alpha, end_rate, time < 0 ? m_default_fade_time : time);
    FADE_IMAGE->SetColor(col);
    FADE_IMAGE->SetSprite(fade_type == eFadeType::PatternGradation ? FADE_PATTERN_ATLAS->FindSprite(pattern_sprite)
                                                                   : nullptr);
    // The type may have changed, and with it the place where the alpha goes, so the same alpha is
    // applied again.
    ShowAlpha(m_alpha);
    SetActive(true);
}

void AppFadeControl::ShowAlpha(float alpha) {
    const bool is_pattern = m_current_fade_type == eFadeType::PatternGradation;
    m_alpha = alpha;
    m_canvas_group->alpha = is_pattern ? 1 : alpha;
    // A pattern fade keeps the group opaque and moves the range instead: alpha 0.5 gives 1, and
    // alpha 1 gives 2.
    FADE_IMAGE->SetRange(is_pattern ? 2 * alpha : 1);
}

void AppFadeControl::OnFrame() {
    // A pause holds the value where it is. `Start` doesn't lift it, so a fade begun during a pause
    // waits.
    if (m_fade.is_pause || !m_fade.is_running) return;
    ShowAlpha(m_fade.Advance());
    m_canvas_group->takes_pointer = m_alpha > 0 && !m_is_no_blocks_raycasts;
    // Once uncovered, the whole object is switched off through `SetAlpha`.
    if (m_alpha <= 0) SetAlpha(0);
}

void AppFadeControlImage::Describe(Fields<AppFadeControlImage>& fields) {
    fields.Add("IMAGE", &AppFadeControlImage::IMAGE);
    fields.Add("default_fade_time", &AppFadeControlImage::m_default_fade_time);
}

void AppFadeControlImage::SetColor(Color col) {
    if (IMAGE) IMAGE->color = col;
}

void AppFadeControlImage::SetAlpha(float rate) {
    if (IMAGE) IMAGE->color.a = rate;
}

void AppFadeControlImage::Start(Color col, float time, float end_rate) {
    // This overload keeps the image's alpha, which the next line needs as its starting point; the
    // alpha of `col` is ignored.
    SetColor(col.r, col.g, col.b);
    m_fade.Start(GetNowFadeAlpha(), end_rate, time < 0 ? m_default_fade_time : time);
    SetEnabled(true);
}

void AppFadeControlImage::OnFrame() {
    if (m_fade.is_pause || !m_fade.is_running) return;
    SetAlpha(m_fade.Advance());
    // The component turns itself off after the last step, and `Start` turns it on again.
    SetEnabled(m_fade.is_running);
}
