/*
 * Holds the text of a field, filters it and shows it with a blinking caret. Typing and calls from
 * outside both pass through SetText, which cleans the text, refreshes the label and then reports a
 * change. BeginEditing and EndEditing switch the typing state together with the text entry of
 * Input, and OnFrame does nothing unless the field is being edited.
 */
#include "engine/ui/controls/TextField.h"

#include <algorithm>

#include "base/Text.h"
#include "engine/Clock.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/events/InputModule.h"
#include "engine/ui/text/Text.h"

REGISTER_TYPE(TextField);

namespace {

constexpr int CARET_BLINK_FRAMES = 15;

/// Keeps the first `count` letters, each with the marks that combine with it.
void KeepLetters(std::u32string& characters, int count) {
    // A mark never raises the count, so those that follow the last kept letter stay with it. With
    // a count of 2, an e, its accent, an a and a b are cut at the b.
    int letters = 0;
    const auto past =
        std::ranges::find_if(characters, [&](char32_t c) { return !IsCombiningMark(c) && ++letters > count; });
    characters.erase(past, characters.end());
}

} // namespace

void TextField::Describe(Fields<TextField>& fields) {
    fields.Add("text", &TextField::m_text);
    fields.Add("label", &TextField::m_label);
    fields.Add("placeholder", &TextField::m_placeholder);
    fields.Add("max_characters", &TextField::max_characters);
    fields.Add("digits_only", &TextField::digits_only);
    fields.Add("interactable", &TextField::interactable);
}

void TextField::SetText(std::string_view text) {
    std::u32string characters = ToCharacters(text);
    // Filtering comes before the cut, so that dropped characters use up no room: with digits_only
    // and a limit of 3, "1a234" becomes "1234" and then "123".
    std::erase_if(characters,
                  [this](char32_t code) { return code < ' ' || (digits_only && (code < '0' || code > '9')); });
    if (max_characters > 0) KeepLetters(characters, max_characters);

    const std::string accepted = FromCharacters(characters);
    const bool changed = std::exchange(m_text, accepted) != accepted;
    Show();
    if (changed) on_changed(accepted);
}

void TextField::BeginEditing() {
    if (m_editing || !interactable || !IsActiveAndEnabled()) return;
    // The others must end first, since EndEditing switches text entry off and would undo the line
    // below that switches it on.
    ForEachActive<TextField>([](TextField& other) { other.EndEditing(); });
    m_editing = true;
    m_begun_in_frame = Clock::GetFrameCount();
    Input::SetTextEntry(true);
    Show();
}

void TextField::EndEditing() {
    // The flag falls before the listeners run, so a second call, as from OnDeactivate, reports
    // nothing.
    if (!std::exchange(m_editing, false)) return;
    Input::SetTextEntry(false);
    Show();
    on_end_edit(std::string(m_text));
}

void TextField::OnFrame() {
    if (!m_editing) return;

    std::u32string characters = ToCharacters(m_text);
    if (Input::WentDown(Button::Backspace) && !characters.empty()) characters.pop_back();
    // Runs even when nothing was typed, because the Show inside it is what makes the caret blink.
    SetText(FromCharacters(characters) + Input::GetTypedText());

    if (Input::WentDown(Button::Enter) || Input::WentUp(Button::Escape)) EndEditing();
}

void TextField::EndEditingPressedElsewhere() {
    ForEachActive<TextField>([](TextField& field) {
        if (field.m_editing && field.WasPressedElsewhere()) field.EndEditing();
    });
}

bool TextField::WasPressedElsewhere() const {
    if (Clock::GetFrameCount() == m_begun_in_frame) return false;
    const auto is_elsewhere = [this](Vector2 position) {
        const Ref<SceneObject> hit = InputModule::HitTest(position).object;
        return !hit || !hit->IsWithin(GetSceneObject());
    };
    for (const Touch& touch : Input::GetTouches()) {
        if (touch.phase == TouchPhase::Began && is_elsewhere(touch.position)) return true;
    }
    return Input::WentDown(Button::MouseLeft) && is_elsewhere(Input::GetMousePosition());
}

void TextField::Show() {
    if (m_placeholder) m_placeholder->SetActive(m_text.empty() && !m_editing);
    if (!m_label) return;
    // Frames 0 to 14 after the start show the caret, 15 to 29 hide it, and frame 30 shows it
    // again.
    const bool caret = m_editing && (Clock::GetFrameCount() - m_begun_in_frame) / CARET_BLINK_FRAMES % 2 == 0;
    m_label->SetTagsEnabled(false);
    m_label->SetText(caret ? m_text + "|" : m_text);
}
