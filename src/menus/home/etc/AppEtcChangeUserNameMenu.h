#pragma once

#include <memory>
#include <string>

#include "app/menu/AppScriptBaseMenuBase.h"

class AppButton;
class AppMenuHttpRequestUserNameChange;
class TextField;
namespace vqGui {
class AppTextComponent;
}

/// The page on which the player edits the name that others see, and sends it. The tutorial's naming page builds on it.
class AppEtcChangeUserNameMenu : public AppScriptBaseMenuExtend {
public:
    static constexpr int BUTTON_PRI = 290;
    static constexpr int MAX_NAME = 10;

    enum class eButtonID { OK, Edit };

    static void Describe(Fields<AppEtcChangeUserNameMenu>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override { return CallOnSelBackEnd(this, {}); }

    virtual void OnButtonTaped(const AppButtonEvent::stEventInfo& info);
    virtual void OnEndEditCallback(const std::string& text);
    virtual void InitMessageText();
    virtual void InitPlayerName();

    void SetHeaderText(const std::string& text);
    void AddAttentionText(const std::string& text);
    void SetMessageText(const std::string& text);
    void SetPlayerName(const std::string& name);
    void ClearOldName() { m_old_name.clear(); }
    std::string GetInputName() const;
    bool IsDisableButton() const;

protected:
    void OnFrame() override;

private:
    void InitInputFieldSetting();
    void SetButtonActive();
    void OnSucces(const std::string& error, const std::any& data);
    void OnError(const std::string& error, const std::any& data);

    Ref<vqGui::AppTextComponent> MESSAGE_TEXT;
    Ref<TextField> INPUT_USER_NAME_COM;
    Ref<AppButton> BUTTON_OBJ;
    Ref<AppButton> USER_NAME_EDIT_BTN;
    Ref<vqGui::AppTextComponent> HEADER_TEXT;
    Ref<vqGui::AppTextComponent> ATTENTION_TEXT;

    std::string m_old_name;
    std::shared_ptr<AppMenuHttpRequestUserNameChange> m_request;
    Delegate<void(const std::string&)> m_end_edit_listener;
};
