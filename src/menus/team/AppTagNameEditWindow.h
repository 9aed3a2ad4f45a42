#pragma once

#include <string>
#include <string_view>

#include "ui/dialog/AppPopupBase.h"

class AppButton;
class TextField;

/// The window in which the player renames the team in the centre of the list. It only edits the text and says which
/// button ended it; the deck list sends the new name.
class AppTagNameEditWindow : public AppPopupBase {
public:
    static constexpr int MAX_NAME = 10; ///< Characters, an emoji counting as one.
    static constexpr int BUTTON_GROUP = 255;

    enum class eButtonID { Save, Cancel, Edit };
    using EndCallback = Delegate<void(int button)>; ///< With an `eButtonID`.

    static void Describe(Fields<AppTagNameEditWindow>& fields);

    using AppPopupBase::Show;
    void Show(std::string tag_name, EndCallback callback);
    std::string GetTagName() const;

    /// A typed name as it is kept: without the space in front, ten characters at most, and "*" for each that the
    /// game's font can't show, such as an emoji.
    static std::string CleanName(std::string_view text);

    void HideEndCallback() override;
    void HideForce(Callback callback = {}) override;

    Ref<TextField> INPUT_TAG_NAME_COM;
    Ref<AppButton> EDIT_BUTTON;
    Ref<AppButton> SAVE_BUTTON;
    Ref<AppButton> CANCEL_BUTTON;

protected:
    void OnFrame() override;

private:
    void OnSelButton(const AppButtonEvent::stEventInfo& info);
    void OnEndEditCallback(const std::string& text);
    void ReleaseButtonEvent();

    std::string m_tag_name;
    EndCallback m_end_callback;
    Delegate<void(const std::string&)> m_end_edit_listener;
};
