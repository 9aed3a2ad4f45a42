#include "menus/home/etc/AppEtcChangeUserNameMenu.h"

#include "app/AppMenuHelper.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "base/Text.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/controls/TextField.h"
#include "menus/MenuButtons.h"
#include "net/http/requests/ProfileRequests.h"
#include "storage/AppLocalize.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppEtcChangeUserNameMenu);

using eButtonID = AppEtcChangeUserNameMenu::eButtonID;
using eButtonMode = AppButtonStyleComponent::eButtonMode;

namespace {

constexpr int TEXT_HEADER = 2864;
constexpr int TEXT_MESSAGE = 4101;
constexpr int TEXT_ATTENTION = 4102;

} // namespace

void AppEtcChangeUserNameMenu::Describe(Fields<AppEtcChangeUserNameMenu>& fields) {
    using W = AppEtcChangeUserNameMenu;
    fields.Add("MESSAGE_TEXT", &W::MESSAGE_TEXT);
    fields.Add("INPUT_USER_NAME_COM", &W::INPUT_USER_NAME_COM);
    fields.Add("BUTTON_OBJ", &W::BUTTON_OBJ);
    fields.Add("USER_NAME_EDIT_BTN", &W::USER_NAME_EDIT_BTN);
    fields.Add("HEADER_TEXT", &W::HEADER_TEXT);
    fields.Add("ATTENTION_TEXT", &W::ATTENTION_TEXT);
}

void AppEtcChangeUserNameMenu::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    if (INPUT_USER_NAME_COM) {
        // Through the virtual slot, so that the tutorial's page hears the end of an edit first.
        m_end_edit_listener = Bind(this, [this](const std::string& text) { OnEndEditCallback(text); });
        INPUT_USER_NAME_COM->on_end_edit.Add(m_end_edit_listener);
    }
    SetHeaderText(AppLocalize::GetMsg(TEXT_HEADER));
    if (ATTENTION_TEXT) ATTENTION_TEXT->SetText(AppLocalize::GetMsg(TEXT_ATTENTION));
}

void AppEtcChangeUserNameMenu::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Home, AppBGComponent::eImageType::NightView);
    CreateButtonGroup(BUTTON_PRI, Bind(this, [this](AppButtonEvent::stEventInfo info) { OnButtonTaped(info); }),
                      {BUTTON_OBJ, USER_NAME_EDIT_BTN});
    m_request = Make<AppMenuHttpRequestUserNameChange>();
    InitInputFieldSetting();
    InitPlayerName();
    InitMessageText();
    SetButtonActive();
    CallOnInitialized(this);
}

void AppEtcChangeUserNameMenu::InitInputFieldSetting() {
    if (!INPUT_USER_NAME_COM) return;
    // One line of plain characters; the field opens only from the edit button.
    INPUT_USER_NAME_COM->digits_only = false;
    INPUT_USER_NAME_COM->interactable = false;
}

void AppEtcChangeUserNameMenu::OnFrame() {
    AppScriptBaseMenuExtend::OnFrame();
    if (INPUT_USER_NAME_COM) SetButtonActive();
}

void AppEtcChangeUserNameMenu::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppEtcChangeUserNameMenu::Hide() {
    AppMenuReturnButton::Hide({});
    SetActive(false);
}

void AppEtcChangeUserNameMenu::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRI);
    if (INPUT_USER_NAME_COM && m_end_edit_listener) INPUT_USER_NAME_COM->on_end_edit.Remove(m_end_edit_listener);
}

void AppEtcChangeUserNameMenu::OnButtonTaped(const AppButtonEvent::stEventInfo& info) {
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::OK:
            if (IsDisableButton() || !m_request) return;
            m_request->Request(GetInputName(), Bind(this, &AppEtcChangeUserNameMenu::OnSucces),
                               Bind(this, &AppEtcChangeUserNameMenu::OnError));
            return;
        case eButtonID::Edit:
            if (!INPUT_USER_NAME_COM) return;
            INPUT_USER_NAME_COM->interactable = true;
            INPUT_USER_NAME_COM->BeginEditing();
            return;
    }
}

void AppEtcChangeUserNameMenu::OnEndEditCallback(const std::string& text) {
    if (!INPUT_USER_NAME_COM) return;
    if (!text.empty())
        INPUT_USER_NAME_COM->SetText(AppMenuHelper::ConvertEmojiToSymbol(TrimLeadingWhiteSpace(text), MAX_NAME));
    INPUT_USER_NAME_COM->interactable = false;
}

void AppEtcChangeUserNameMenu::InitMessageText() {
    SetMessageText(AppLocalize::GetMsg(TEXT_MESSAGE));
}

void AppEtcChangeUserNameMenu::InitPlayerName() {
    const auto user = AppUserDataHelper::GetUserData();
    SetPlayerName(user ? user->player_name : "");
}

void AppEtcChangeUserNameMenu::SetHeaderText(const std::string& text) {
    if (HEADER_TEXT) HEADER_TEXT->SetText(text);
}

void AppEtcChangeUserNameMenu::AddAttentionText(const std::string& text) {
    if (ATTENTION_TEXT) ATTENTION_TEXT->SetText(ATTENTION_TEXT->GetText() + text);
}

void AppEtcChangeUserNameMenu::SetMessageText(const std::string& text) {
    if (MESSAGE_TEXT) MESSAGE_TEXT->SetText(text);
}

void AppEtcChangeUserNameMenu::SetPlayerName(const std::string& name) {
    m_old_name = name;
    if (INPUT_USER_NAME_COM) INPUT_USER_NAME_COM->SetText(name);
}

std::string AppEtcChangeUserNameMenu::GetInputName() const {
    return INPUT_USER_NAME_COM ? INPUT_USER_NAME_COM->GetText() : "";
}

bool AppEtcChangeUserNameMenu::IsDisableButton() const {
    const std::string name = GetInputName();
    return name.empty() || name == m_old_name;
}

void AppEtcChangeUserNameMenu::SetButtonActive() {
    const bool enable = !IsDisableButton();
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnableRate(
        false, BUTTON_PRI, ToInt(eButtonID::OK), enable ? eButtonMode::Positive : eButtonMode::Negative, enable, false,
        true, true);
}

void AppEtcChangeUserNameMenu::OnSucces(const std::string&, const std::any&) {
    OnBackMenu();
}

void AppEtcChangeUserNameMenu::OnError(const std::string&, const std::any&) {
    if (m_request && m_request->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom) {
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title);
        return;
    }
    if (INPUT_USER_NAME_COM) INPUT_USER_NAME_COM->SetText(m_old_name);
}
