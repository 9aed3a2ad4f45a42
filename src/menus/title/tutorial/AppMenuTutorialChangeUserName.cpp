#include "menus/title/tutorial/AppMenuTutorialChangeUserName.h"

#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "base/Enum.h"
#include "battle/tutorial/AppBattleTutorialUIPopup.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqSendMessage.h"
#include "menus/title/tutorial/AppTutorialImageManager.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "schema/AppDataConst.h"
#include "schema/AppHttpResult.h"
#include "ui/notice/AppCirclePointer.h"
#include "ui/notice/AppFingerPointer.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"

REGISTER_TYPE(AppMenuTutorialChangeUserName);

namespace {

using Name = AppMenuTutorialChangeUserName;
using Back = AppFilterControl::eBackFilterFlgID;

constexpr char HEADER[] = "プレイヤー名入力";
constexpr char ATTENTION[] = "\nプレイヤー名はいつでも変更できます。";
constexpr char MESSAGE[] = "プレイヤー名を入力してください。\nプレイヤー名は最大10文字まで入力できます。";
constexpr char FIRST_NAME[] = "新人プレイヤー";
constexpr char POPUP_TITLE[] = "最後に";

} // namespace

void Name::Describe(Fields<Name>& fields) {
    fields.Inherit<AppEtcChangeUserNameMenu>();
    fields.Add("OK_POINTER_POS_RECT", &Name::OK_POINTER_POS_RECT);
    fields.Add("EDIT_POINTER_POS_RECT", &Name::EDIT_POINTER_POS_RECT);
}

void Name::InitFirst(const std::any& data) {
    SetEnabled(true);
    AppEtcChangeUserNameMenu::InitFirst(data);
    SetHeaderText(HEADER);
    AddAttentionText(ATTENTION);
    m_pointer_state = ePointerDispState::None;
    Post(eSendMessageType::Popup);
}

void Name::InitMessageText() {
    SetMessageText(MESSAGE);
}

void Name::InitPlayerName() {
    SetPlayerName(FIRST_NAME);
    // Any name will do, the first one too.
    ClearOldName();
}

void Name::Post(eSendMessageType type) {
    vqSendMessage::GetInstance().Add(MAILBOX, MAILBOX, ToInt(type), {});
}

void Name::Execution() {
    AppEtcChangeUserNameMenu::Execution();
    if (AppFadeControl::IsNowFade()) return;
    DrawPointers();

    vqSendMessageFactory::stRequestInfo message;
    if (!vqSendMessage::GetInstance().Get(MAILBOX, message)) return;
    switch (static_cast<eSendMessageType>(message.detail.req_id)) {
        case eSendMessageType::Popup: return ShowNamePopup();
        case eSendMessageType::SetTutorialKey: return EndTutorial();
    }
}

void Name::DrawPointers() {
    const auto point_at = [](const Ref<SceneObject>& place) {
        if (!place) return;
        AppCirclePointer::GetInstance().Show(place, AppCirclePointer::eAnimationType::Default);
        AppFingerPointer::GetInstance().Show(place, AppFingerPointer::eAnimationType::Tap);
    };
    switch (std::exchange(m_pointer_state, ePointerDispState::None)) {
        case ePointerDispState::None: return;
        case ePointerDispState::HidePointer: return HidePointers();
        case ePointerDispState::EditPointer: return point_at(EDIT_POINTER_POS_RECT);
        case ePointerDispState::OKPointer: return point_at(OK_POINTER_POS_RECT);
    }
}

void Name::HidePointers() {
    AppCirclePointer::GetInstance().Hide();
    AppFingerPointer::GetInstance().Hide();
}

void Name::ShowNamePopup() {
    const Ref<AppBattleTutorialUIPopup> window = AppBattleTutorialUIPopup::GetInstance();
    if (!window) return;
    using Button = AppBattleTutorialUIPopup::eButtonType;
    window->SetSelectedButtonFunc(Bind(this, [this](Button button) {
        if (button == Button::Exit) m_pointer_state = ePointerDispState::EditPointer;
    }));
    window->SetSetting(AppBattleTutorialUIPopup::eSetting::UseFilter, true);
    window->ChangeTitleText(POPUP_TITLE);
    window->Show(AppTutorialPopupImageManager::eType::InputUserName, {}, AppPopupBase::eFilterType::Alpha,
                 AppUIHelper::eRectTransformType::Center);
}

void Name::OnButtonTaped(const AppButtonEvent::stEventInfo& info) {
    AppEtcChangeUserNameMenu::OnButtonTaped(info);
    m_pointer_state = ePointerDispState::HidePointer;
}

void Name::OnEndEditCallback(const std::string& text) {
    AppEtcChangeUserNameMenu::OnEndEditCallback(text);
    const bool wants_a_name = IsDisableButton() || GetInputName() == FIRST_NAME;
    m_pointer_state = wants_a_name ? ePointerDispState::EditPointer : ePointerDispState::OKPointer;
}

bool Name::OnBackMenu() {
    // After the name was taken, and for the back key too: either way the tutorial ends here.
    Post(eSendMessageType::SetTutorialKey);
    return true;
}

void Name::EndTutorial() {
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, Back::Http);
    const auto on_answer = [this](const std::string& code, const std::any&) {
        AppFilterControl::HideBackFilter(Back::Http);
        if (code == AppHttpResult::SUCCESS) return void(CallOnSelBackEnd(this, {}));
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title);
    };
    // Awaited, so that the tutorial ends only when the server has heard it.
    AppUserTutorialProgDataContainer::GetInstance().PostEndStatus(
        AppTutorialKey::KEY_C_TUTORIAL, ToInt(AppDataConst::eTutorialDone::Cleared), Bind(this, on_answer));
}

void Name::Disp() {
    AppEtcChangeUserNameMenu::Disp();
}

void Name::Hide() {
    AppEtcChangeUserNameMenu::Hide();
    HidePointers();
}

void Name::MenuEndRelease() {
    AppEtcChangeUserNameMenu::MenuEndRelease();
    HidePointers();
    m_pointer_state = ePointerDispState::None;
    vqSendMessage::GetInstance().Delete(MAILBOX);
    SetEnabled(false);
}
