#pragma once

#include "ui/dialog/AppPopupBase.h"

class AppButton;

/// The host's invitation: a share of the room's number on one of two messengers, and a close button. The room stays
/// connected while the player is away at the share page.
class AppInvitationWindow : public AppPopupBase {
public:
    static constexpr int BUTTON_GROUP = 256;

    enum class eButtonID { Line, Twitter, Close };

    static void Describe(Fields<AppInvitationWindow>& fields);

    using AppPopupBase::Show;

    /// `on_click` comes once, after the first share; `on_end` for the close button and the back key.
    void Show(Callback on_click, Callback on_end);

    /// The share text of a messenger: its text id as a format of the room's number.
    static std::string GetShareText(int text_id);

protected:
    void OnCreate() override;
    void OnDeleted() override;
    void HideEndCallback() override;

private:
    void InitButtons();
    void OnSelectButton(const AppButtonEvent::stEventInfo& info);
    void Share(eButtonID target);
    bool OnBackKey();
    void OnAppPaused(bool pause_status);

    Ref<AppButton> LINE_BTN_OBJ;
    Ref<AppButton> TWITTER_BTN_OBJ;
    Ref<AppButton> CLOSE_BUTTON;

    Callback m_click_callback;
    Callback m_end_callback;
    Ref<SceneObject> m_parent;
};
