/*
 * Turns the ordinary name-change menu into a guided page. The base class does the input work,
 * while the overrides supply the tutorial's texts and decide where the pointer goes. Nothing is
 * drawn or sent straight from an event: handlers leave a pending pointer state or a mailbox
 * message, and `Execution` picks both up once no fade is running. Opening the page queues the
 * popup and going back queues the end. The end is reported to the server first, and the answer
 * decides whether the control is called back or the title room opens.
 */
#include "menus/title/tutorial/AppMenuTutorialChangeUserName.h"

#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "base/Enum.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqSendMessage.h"
#include "menus/title/tutorial/AppMenuTutorialHelper.h"
#include "menus/title/tutorial/AppTutorialImageManager.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "schema/AppDataConst.h"
#include "schema/AppHttpResult.h"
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
    // Queued rather than opened here, because `Execution` reads the mailbox after the fade and the
    // popup then opens on a visible page.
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
    // Pending pointer changes and messages stay untouched during a fade and are handled in the
    // first frame after it.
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
    // The exchange makes each request one-shot, so a pointer is placed once and not in every
    // frame. `None` means "no change"; taking a pointer away needs `HidePointer`. A second request
    // before the next frame replaces the first.
    switch (std::exchange(m_pointer_state, ePointerDispState::None)) {
        case ePointerDispState::None: return;
        case ePointerDispState::HidePointer: return AppMenuTutorialHelper::HidePointers();
        case ePointerDispState::EditPointer: return AppMenuTutorialHelper::ShowPointers(EDIT_POINTER_POS_RECT);
        case ePointerDispState::OKPointer: return AppMenuTutorialHelper::ShowPointers(OK_POINTER_POS_RECT);
    }
}

void Name::ShowNamePopup() {
    AppMenuTutorialHelper::ShowTutorialPopup(POPUP_TITLE, AppTutorialPopupImageManager::eType::InputUserName,
                                             Bind(this, [this] { m_pointer_state = ePointerDispState::EditPointer; }));
}

void Name::OnButtonTaped(const AppButtonEvent::stEventInfo& info) {
    AppEtcChangeUserNameMenu::OnButtonTaped(info);
    // Set after the base handler, so it replaces a pointer state which that handler may have
    // caused during the same tap.
    m_pointer_state = ePointerDispState::HidePointer;
}

void Name::OnEndEditCallback(const std::string& text) {
    AppEtcChangeUserNameMenu::OnEndEditCallback(text);
    // Leaving 新人プレイヤー in the field, or a disabled button, keeps the pointer on the field; another
    // name with the button enabled moves it to OK.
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
        // This callback reaches `OnSelectReturnEnd` of the control, which goes on to room Home.
        // With any other code the callback is skipped and the title opens instead.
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
    AppMenuTutorialHelper::HidePointers();
}

void Name::MenuEndRelease() {
    AppEtcChangeUserNameMenu::MenuEndRelease();
    AppMenuTutorialHelper::HidePointers();
    m_pointer_state = ePointerDispState::None;
    // A message still unread would otherwise be there under the same mailbox name when the page
    // opens again.
    vqSendMessage::GetInstance().Delete(MAILBOX);
    AppMenuTutorialHelper::GiveBackToOrdinaryMenu(*this);
}
