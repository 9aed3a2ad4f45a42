/*
 * Puts one message plate at the top of the screen and lets it fade in, stay and fade out. Showing
 * a message first removes any plate still up, then creates an object that outlives scene changes
 * and builds its canvas, plate and label once. From then on the per-frame update drives it, and
 * destroys the object when its time is up.
 */
#include "engine/device/Toast.h"

#include <algorithm>
#include <limits>

#include "engine/Clock.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/text/Text.h"

namespace {

constexpr float FADE_TIME = 0.2f;
constexpr int FONT_SIZE = 34;
constexpr float MAX_TEXT_WIDTH = 1200; // Clear of the purse's gem button at the top right.
constexpr float TOP_MARGIN = 24;
constexpr Vector2 PADDING{44, 22};
constexpr Color PLATE_COLOR = Color::FromBytes(28, 30, 38, 235);

} // namespace

void Toast::Show(const std::string& message, float seconds) {
    for (const Ref<Toast> earlier : ActiveComponents<Toast>()) DestroyImmediate(earlier->GetSceneObject());

    const Ref<SceneObject> object = SceneObject::Create("Toast");
    object->KeepAcrossScenes();
    const Ref<Toast> toast = object->AddComponent<Toast>();
    toast->m_lifetime = seconds;
    toast->Build(message);
}

void Toast::Build(const std::string& message) {
    const Ref<Canvas> canvas = GetSceneObject()->AddComponent<Canvas>();
    canvas->sorting_order = std::numeric_limits<int>::max();
    canvas->takes_pointer = false;

    const Ref<Graphic> plate = GetSceneObject()->CreateChild("Plate")->AddComponent<Graphic>();
    plate->color = PLATE_COLOR;
    m_fade = plate->GetSceneObject()->AddComponent<CanvasGroup>();
    // Starts invisible, so it can't flash at full strength before the first OnFrame sets the
    // alpha.
    m_fade->alpha = 0;

    const Ref<Text> label = plate->GetSceneObject()->CreateChild("Label")->AddComponent<Text>();
    label->SetTagsEnabled(false);
    label->SetFontSize(FONT_SIZE);
    label->SetAlignment(Alignment::Center);
    label->SetText(message);

    const Ref<RectTransform> label_area = label->GetRectTransform();
    // The width is settled before the height is asked for, because the height of wrapped text
    // depends on it.
    label_area->SetSize(0, std::min(label->GetPreferredWidth() + 1, MAX_TEXT_WIDTH));
    label_area->SetSize(1, label->GetPreferredHeight());

    constexpr Vector2 TOP_CENTER{0.5f, 1};
    const Ref<RectTransform> plate_area = plate->GetRectTransform();
    plate_area->SetAnchors(TOP_CENTER, TOP_CENTER);
    plate_area->SetPivot(TOP_CENTER);
    plate_area->SetAnchoredPosition({0, -TOP_MARGIN});
    plate_area->SetSizeDelta(label_area->GetRect().Size() + PADDING * 2);
    label_area->SetAnchoredPosition({});
}

void Toast::OnFrame() {
    m_age += Clock::GetUnscaledDeltaTime();
    // The nearer end of the lifetime sets the alpha: with 2 seconds, ages 0.1 and 1.9 both give
    // 0.1 / 0.2 = 0.5. A lifetime under 0.4 never reaches full strength.
    m_fade->alpha = Clamp01(std::min(m_age, m_lifetime - m_age) / FADE_TIME);
    if (m_age >= m_lifetime) Destroy(GetSceneObject());
}
