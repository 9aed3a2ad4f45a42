#pragma once

#include <string>

#include "engine/ui/UiComponent.h"
#include "engine/ui/events/PointerEvent.h"

class Text;

/// One line that the player types. Editing begins with a tap, and ends with Enter, Escape or a press elsewhere.
class TextField : public UiComponent, public PressHandler {
public:
    static void Describe(Fields<TextField>& fields);

    const std::string& GetText() const { return m_text; }

    /// What may not be typed is left out, and what is too long is cut.
    void SetText(std::string_view text);

    bool IsEditing() const { return m_editing; }
    void BeginEditing();
    void EndEditing();

    void OnPointerClick(PointerEvent&) override { BeginEditing(); }

    /// Ends the typing of every field that a press elsewhere left. The frame loop calls it with the UI's pointer
    /// events, before any button judges that press, so that one tap on a button beside a field both ends the typing
    /// and finds the button as what was typed left it.
    static void EndEditingPressedElsewhere();

    int max_characters = 0; ///< Letters, each with the marks that combine with it; 0 for any number.
    bool digits_only = false;
    bool interactable = true;
    Event<void(const std::string&)> on_changed;
    Event<void(const std::string&)> on_end_edit;

protected:
    void OnCreate() override { Show(); }
    void OnFrame() override;
    void OnDeactivate() override { EndEditing(); }

private:
    bool WasPressedElsewhere() const;
    void Show();

    std::string m_text;
    Ref<Text> m_label;
    Ref<SceneObject> m_placeholder;

    bool m_editing = false;
    int m_begun_in_frame = 0;
};
