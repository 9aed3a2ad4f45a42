/*
 * Moves a displayed number to its target and keeps text, gauge and digit sprites in step with it.
 * SetNumber starts Count, which runs for a fixed time; SetToNumber starts Chase, whose target may
 * move on while it runs. Both hand their values to ApplyNumber_cr and finish in EndAnimation,
 * which calls back. The level classes read the thresholds in m_max_table as levels and add sounds,
 * experience figures and a pause at a new level.
 */
#include "ui/number/AppNumberAnimation.h"

#include <algorithm>

#include "app/helper/MenuTexts.h"
#include "base/Format.h"
#include "engine/Clock.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "framework/vqRoutine.h"
#include "sound/AudioManager.h"
#include "ui/number/AppNumberSpriteComponent.h"

REGISTER_TYPE(AppNumberAnimation);
REGISTER_TYPE(AppLevelNumberAnimation);
REGISTER_TYPE(AppPlayerLevelNumberAnimation);

namespace {

constexpr float KILOBYTE = 1024;
constexpr float MEGABYTE = KILOBYTE * KILOBYTE;

void Write(Ref<Text> label, int number) {
    if (label) label->SetText(std::to_string(number));
}

} // namespace

void AppNumberAnimation::Describe(Fields<AppNumberAnimation>& fields) {
    fields.Add("NumberText", &AppNumberAnimation::NumberText);
    fields.Add("Slider", &AppNumberAnimation::Gauge);
    fields.Add("NumberSprite", &AppNumberAnimation::NumberSprite);
    fields.Add("NowNumber", &AppNumberAnimation::NowNumber);
    fields.Add("DispPattern", &AppNumberAnimation::DispPattern);
    fields.Add("ZeroText", &AppNumberAnimation::ZeroText);
}

void AppNumberAnimation::SetSliderInteractable(bool interactable) {
    if (Gauge) Gauge->interactable = interactable;
}

int AppNumberAnimation::GetMaxNumber() const {
    // The index equals the table's size once the last threshold is reached; the last entry then
    // stays the maximum.
    return m_max_table.empty() ? 0 : m_max_table[std::min<size_t>(m_table_index, m_max_table.size() - 1)];
}

void AppNumberAnimation::SetNumber(int from, int to, float time, Delegate<void()> callback, bool is_callback_once) {
    m_call_back = std::move(callback);
    m_is_callback_once = is_callback_once;
    // Needed before ApplyNumber, as ShowExperience subtracts it: the experience gained then starts
    // at 0.
    m_from_number = from;
    ApplyNumber(from);
    SetNumber(to, time);
}

void AppNumberAnimation::SetNumber(int number, float time) {
    m_to_number = number;
    // Without a duration the number is set at once; no routine starts, and EndAnimation with its
    // callback is not reached.
    if (time <= 0) return ApplyNumber(number);

    m_animation_playing = true;
    vqRoutine::Execution(Count(number, time));
}

void AppNumberAnimation::SetToNumber(int number, float time) {
    if (std::exchange(m_to_number, number) == number) return;
    // A chase under way reads m_to_number at each step, so a new target needs no second routine.
    if (!std::exchange(m_animation_playing, true)) vqRoutine::Execution(Chase(time));
}

void AppNumberAnimation::Skip() {
    // A waiting Count finds the flag cleared, leaves its loop, applies its number and makes the
    // callback.
    m_animation_playing = false;
    ApplyNumber(m_to_number);
}

Routine AppNumberAnimation::Count(int number, float time) {
    const float difference = float(number) - float(NowNumber);
    float value = float(NowNumber);
    for (float remaining = time; m_animation_playing;) {
        remaining -= Clock::GetDeltaTime();
        if (remaining <= 0) break;

        // From 0 to 100 in 1 second, with frames of 0.25, the values are 25, 50 and 75; the fourth
        // frame leaves the loop, and the exact 100 is applied below it.
        value += difference * Clock::GetDeltaTime() / time;
        co_yield ApplyNumber_cr(int(value));
        co_yield NextFrame;
    }
    co_yield ApplyNumber_cr(number);
    EndAnimation();
}

Routine AppNumberAnimation::Chase(float time) {
    // A float would stop rising once a frame's share is below its precision.
    double value = NowNumber;
    int target = m_to_number;
    double difference = target - value;
    while (value < m_to_number) {
        // A moved target gets the full time again from the number now shown: at 40, with the
        // target raised from 100 to 200 and a time of 2 seconds, it goes on at 80 a second.
        if (std::exchange(target, m_to_number) != m_to_number) difference = double(target) - NowNumber;
        value = time > 0 ? std::min<double>(value + difference * Clock::GetDeltaTime() / time, target) : target;
        co_yield ApplyNumber_cr(int(value));
        co_yield NextFrame;
    }
    co_yield ApplyNumber_cr(int(value));
    EndAnimation();
}

void AppNumberAnimation::EndAnimation() {
    m_animation_playing = false;
    // Taken out before the call, so that a callback which sets a new one does not have it erased
    // afterwards.
    const Delegate<void()> callback = m_is_callback_once ? std::exchange(m_call_back, nullptr) : m_call_back;
    callback();
}

void AppNumberAnimation::ApplyNumber(int number) {
    NowNumber = number;
    ShowText();
    FindSegment();
    ShowGauge();
    ShowDigits();
}

Routine AppNumberAnimation::ApplyNumber_cr(int number) {
    ApplyNumber(number);
    co_return;
}

std::string AppNumberAnimation::FormatText() const {
    const int max = GetMaxNumber();
    switch (DispPattern) {
        case eDispPattern::Fraction: return Format("{0} / {1}", NowNumber, max);
        // The product is taken in 64 bits, as 30,000,000 times 100 exceeds an int. The division
        // cuts the fraction, so 199 of 200 gives 99 %, and a maximum below 1 gives 0 instead of a
        // division by zero.
        case eDispPattern::Percentage: return Format("{0} %", max < 1 ? 0 : int64_t(NowNumber) * 100 / max);
        case eDispPattern::FileSizeKB: return Format("{0:0.00} KB / {1:0.00} KB", NowNumber / KILOBYTE, max / KILOBYTE);
        case eDispPattern::FileSizeMB: return Format("{0:0.00} MB / {1:0.00} MB", NowNumber / MEGABYTE, max / MEGABYTE);
        case eDispPattern::Numeric2: return (NowNumber >= 0 ? "+" : "") + AppMenuHelper::FormatFigure(NowNumber);
        default: return NowNumber == 0 && !ZeroText.empty() ? ZeroText : AppMenuHelper::FormatFigure(NowNumber);
    }
}

void AppNumberAnimation::SetTextVisible(bool visible) {
    if (NumberText) NumberText->SetEnabled(visible);
}

void AppNumberAnimation::ShowText() const {
    if (NumberText) NumberText->SetText(FormatText());
}

void AppNumberAnimation::FindSegment() {
    if (!Gauge) return;
    // The thresholds must rise. With {100, 300}, 99 gives index 0, 100 gives 1, and 300 gives 2,
    // the table's size, which means past the end.
    const auto above = std::ranges::find_if(m_max_table, [this](int threshold) { return threshold > NowNumber; });
    m_table_index = static_cast<int>(above - m_max_table.begin());
}

void AppNumberAnimation::ShowGauge() const {
    if (!Gauge || m_max_table.empty()) return;
    if (m_table_index >= std::ssize(m_max_table)) return Gauge->SetValue(1);

    const int start = m_table_index > 0 ? m_max_table[m_table_index - 1] : 0;
    // With {100, 300} and the number 150, index 1 spans 100 to 300 and the gauge stands at 0.25.
    Gauge->SetValue(InverseLerp(float(start), float(m_max_table[m_table_index]), float(NowNumber)));
}

void AppNumberAnimation::ShowDigits() const {
    if (NumberSprite) NumberSprite->SetNumber(NowNumber);
}

void AppLevelNumberAnimation::Describe(Fields<AppLevelNumberAnimation>& fields) {
    fields.Inherit<AppNumberAnimation>();
    fields.Add("NowText", &AppLevelNumberAnimation::NowText);
    fields.Add("NextText", &AppLevelNumberAnimation::NextText);
    fields.Add("LevelText", &AppLevelNumberAnimation::LevelText);
    fields.Add("LevelUp", &AppLevelNumberAnimation::LevelUp);
}

void AppLevelNumberAnimation::ApplyNumber(int number) {
    // Must run while NowNumber still holds the old value, which it compares with the new one.
    PlayExpSound(number);
    AppNumberAnimation::ApplyNumber(number);
    ShowExperience();
    AnnounceLevel();
}

Routine AppLevelNumberAnimation::ApplyNumber_cr(int number) {
    PlayExpSound(number);
    NowNumber = number;
    ShowText();
    FindSegment();

    // At a new level the gauge first shows full and waits for its clip; only then does ShowGauge
    // draw the place within the new segment. ApplyNumber, which cannot wait, leaves this out.
    if (Gauge && AnnounceLevel()) {
        Gauge->SetValue(1);
        Write(NextText, 0);
        const Ref<ClipPlayer> clips = Gauge->GetSceneObject()->GetComponent<ClipPlayer>();
        if (clips) clips->Play("GaugeAnimation");
        while (clips && clips->IsActiveAndEnabled() && clips->IsPlaying()) co_yield NextFrame;
    }
    ShowGauge();
    ShowDigits();
    ShowExperience();
}

void AppLevelNumberAnimation::PlayExpSound(int number) const {
    if (NowNumber != 0 && NowNumber != number && IsAlive()) Vexa::AudioManager::PlayerExpAdd();
}

/// Shows the level, and tells whether it is a new one.
bool AppLevelNumberAnimation::AnnounceLevel() {
    Write(LevelText, m_table_index);
    const int previous = std::exchange(m_prev_level, m_table_index);
    // A previous value of -1 stands for no level shown yet, so the first one is not announced.
    if (previous == -1 || previous == m_table_index) return false;

    Vexa::AudioManager::PlayerRankUp();
    vqSceneObject::SetActive(LevelUp, true);
    return true;
}

void AppLevelNumberAnimation::ShowExperience() const {
    // Counting from 80, at 150 with thresholds {100, 300}, these show 70 gained and 150 still to
    // go.
    Write(NowText, NowNumber - m_from_number);
    Write(NextText, m_table_index < std::ssize(m_max_table) ? m_max_table[m_table_index] - NowNumber : 0);
}

void AppPlayerLevelNumberAnimation::Describe(Fields<AppPlayerLevelNumberAnimation>& fields) {
    fields.Inherit<AppLevelNumberAnimation>();
    fields.Add("PlayerImage", &AppPlayerLevelNumberAnimation::PlayerImage);
    fields.Add("PlayerName", &AppPlayerLevelNumberAnimation::PlayerName);
}

void AppPlayerLevelNumberAnimation::SetPlayerSprite(Ref<Sprite> sprite) {
    if (PlayerImage) PlayerImage->SetSprite(sprite);
}

void AppPlayerLevelNumberAnimation::SetPlayerName(std::string name) {
    if (PlayerName) PlayerName->SetText(std::move(name));
}
