#pragma once

#include "menus/home/etc/AppEtcChangeUserNameMenu.h"

class RectTransform;

/// The tutorial's last step: the player names the account, with pointers to the field and the button, and leaving the
/// page either way ends the tutorial.
class AppMenuTutorialChangeUserName : public AppEtcChangeUserNameMenu {
public:
    static constexpr char MAILBOX[] = "AppMenuTutorialChangeUserName";

    enum class ePointerDispState { None, OKPointer, EditPointer, HidePointer };
    enum class eSendMessageType { Popup, SetTutorialKey };

    static void Describe(Fields<AppMenuTutorialChangeUserName>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Execution() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnButtonTaped(const AppButtonEvent::stEventInfo& info) override;
    void OnEndEditCallback(const std::string& text) override;
    void InitMessageText() override;
    void InitPlayerName() override;

private:
    void Post(eSendMessageType type);
    void DrawPointers();
    void ShowNamePopup();
    void EndTutorial();

    Ref<SceneObject> OK_POINTER_POS_RECT;
    Ref<SceneObject> EDIT_POINTER_POS_RECT;

    ePointerDispState m_pointer_state = ePointerDispState::None;
};
