/*
 * Takes a typed room number through the wait for a connection and the wait for the server's
 * answer. The status kept in m_rno0 says which step is running, and button presses and the back
 * key are acted on only while it is Active. Join posts a message that OnFrame turns into Connect;
 * the network listener set in Disp then calls OnActivateNet, which asks for the room, and
 * OnChangeRoomResult either sends SelectJoin or ends in ShowFailure. Closing the failure box sets
 * the status back to Active, so the player can try again.
 */
#include "menus/training/AppMenuTrainingSearchRoomNumber.h"

#include "app/AppMenuHelper.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/controls/TextField.h"
#include "framework/vqSendMessage.h"
#include "menus/MenuButtons.h"
#include "menus/training/AppMenuTrainingMenuControl.h"
#include "menus/training/TrainingRoomGuest.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuTrainingSearchRoomNumber);

namespace {

using eStatusID = AppMenuTrainingSearchRoomNumber::eStatusID;
using Back = AppFilterControl::eBackFilterFlgID;
using eButtonMode = AppButtonStyleComponent::eButtonMode;

// Text ids that ShowFailure looks up with AppLocalize::GetMsg.
constexpr int TEXT_CONNECTION_LOST = 1102;
constexpr int TEXT_ROOM_FULL = 1300;
constexpr int TEXT_ROOM_REFUSED = 1301;
constexpr int TEXT_NO_SUCH_ROOM = 1309;

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

// An element can hold several code points, so a digit with a combining mark has a size above 1 and
// fails here. What passes lies between U'0' and U'9', so the cast to char in CleanRoomNumber loses
// nothing.
bool IsPlainDigit(const std::u32string& element) {
    return element.size() == 1 && element[0] >= U'0' && element[0] <= U'9';
}

} // namespace

void AppMenuTrainingSearchRoomNumber::Describe(Fields<AppMenuTrainingSearchRoomNumber>& fields) {
    using M = AppMenuTrainingSearchRoomNumber;
    fields.Add("INPUT", &M::INPUT);
    fields.Add("INPUT_TEXT", &M::INPUT_TEXT);
    fields.Add("INPUT_BUTTON", &M::INPUT_BUTTON);
    fields.Add("JOIN_BUTTON", &M::JOIN_BUTTON);
    fields.Add("AUDIENCE_BUTTON", &M::AUDIENCE_BUTTON);
}

// Characters after the fifth never fill a gap: "12a456" is cut to "12a45" and gives "1245", which
// is too short to enable Join. Empty input gives an empty string.
std::string AppMenuTrainingSearchRoomNumber::CleanRoomNumber(std::string_view typed) {
    // Cut first: a full-width digit among the first five counts as a character, and is left out like a letter.
    std::string digits;
    for (const std::u32string& element : AppMenuHelper::GetTextElements(typed, ROOM_NUMBER_LENGTH)) {
        if (IsPlainDigit(element)) digits += static_cast<char>(element[0]);
    }
    return digits;
}

void AppMenuTrainingSearchRoomNumber::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for data of another type, so such data leaves the
    // setting as it is instead of throwing.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    AppButtonEventManager::Instance().DeleteGroup(GetButtonGroup());
    InitButtonEvent(GetButtonGroup(), false);
    // The audience button is for other modes: it is shown and never takes input here.
    RegistButtonsInOrder(GetButtonGroup(), {INPUT_BUTTON, JOIN_BUTTON});
    SetRno(ToInt(eStatusID::Standby), 0, 0);
    SetMenuStatusID(eMenuStatusID::Standby);
    CallOnStandby(this);
}

void AppMenuTrainingSearchRoomNumber::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    SetInputText("");
    SetStatus(eStatusID::Active);
    SetMenuStatusID(eMenuStatusID::Active);
    // Empties the mailbox, so that a request posted in an earlier visit can't make OnFrame connect
    // without a new press of Join.
    vqSendMessage::GetInstance().Delete(GetRoomEntryName());
    m_is_audience = false;
    CallOnInitialized(this);
}

void AppMenuTrainingSearchRoomNumber::SetDefault() {
    AppScriptBaseMenuExtend::SetDefault();
    SetActive(false);
}

void AppMenuTrainingSearchRoomNumber::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
    // Nothing is being edited at first, and Join stays disabled until OnEndEditInputField has seen
    // a full number.
    SetActiveInputField(false);
    SetActiveJoinButton(false);
    DisableAudienceButton();
    m_is_audience = false;

    AppNetContainerStatusManager::stDelegateInfo listeners;
    // The listener is registered under GetRoomEntryName, and Hide removes it by the same name. A
    // subclass that changes the name changes both, and the mailbox with them.
    listeners.on_activate_net = Bind(this, &AppMenuTrainingSearchRoomNumber::OnActivateNet);
    NetStatus().RegistDelegate(GetRoomEntryName(), listeners, {});
}

void AppMenuTrainingSearchRoomNumber::Hide() {
    SetActive(false);
    AppMenuReturnButton::Hide({});
    SetActiveInputField(false);
    // Any status but Active makes OnSelectButtonProcess and OnBackMenu ignore input, so a late
    // press does nothing on a hidden menu.
    SetStatus(eStatusID::MenuEnd);
    NetStatus().RemoveDelegate(GetRoomEntryName());
}

bool AppMenuTrainingSearchRoomNumber::OnBackMenu() {
    // Going back is refused while a connection or a room change is under way, and while a failure
    // box is waiting for its answer.
    if (GetStatus() != eStatusID::Active) return false;
    NetStatus().RequestDisactivateNet();
    return CallOnSelBackEnd(this, {});
}

void AppMenuTrainingSearchRoomNumber::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(GetButtonGroup());
    SetRno(0, 0, 0);
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseMenuExtend::MenuEndRelease();
}

void AppMenuTrainingSearchRoomNumber::SetActiveInputField(bool on) {
    if (!INPUT) return;
    // Cleared in both directions. When switching on, this keeps a single listener however often
    // Input is pressed; when switching off, EndEditing below finds no listener and can't lead back
    // into OnEndEditInputField.
    INPUT->on_end_edit.Clear();
    INPUT->interactable = on;
    if (!on) return INPUT->EndEditing();
    INPUT->on_end_edit.Add(Bind(this, &AppMenuTrainingSearchRoomNumber::OnEndEditInputField));
    INPUT->BeginEditing();
}

void AppMenuTrainingSearchRoomNumber::SetInputText(const std::string& text) {
    if (INPUT) INPUT->SetText(text);
}

void AppMenuTrainingSearchRoomNumber::SetActiveJoinButton(bool on) {
    AppButtonEventManager::Instance().ButtonStyleEvent().SetButtonModeColorEnable(
        GetButtonGroup(), ToInt(eButtonID::Join), on, on ? eButtonMode::Positive : eButtonMode::Negative, false);
}

void AppMenuTrainingSearchRoomNumber::DisableAudienceButton() {
    // It is in no button group, so it is dimmed here, as a button that can't be pressed looks.
    if (!AUDIENCE_BUTTON) return;
    if (const auto look = AUDIENCE_BUTTON->GetSceneObject()->GetComponent<AppButtonStyleComponent>()) {
        // The style component may not have been set up yet when the menu is shown, so it is
        // initialized before its colour is changed.
        if (!look->IsInitialized()) look->Initialize();
        look->SetButtonModeColor(eButtonMode::Negative, false);
    }
    AppButtonStyleEvent::SetButtonComponentEnable(AUDIENCE_BUTTON, false);
}

// The cleaned text is written back, so the player sees exactly what counts: "123456" becomes
// "12345" and enables Join, while "12 45" becomes "1245" and disables it. This is where the length
// is checked; the Join press doesn't test it again.
void AppMenuTrainingSearchRoomNumber::OnEndEditInputField(const std::string& text) {
    const std::string number = CleanRoomNumber(text);
    SetInputText(number);
    SetActiveInputField(false);
    SetActiveJoinButton(number.size() == ROOM_NUMBER_LENGTH);
}

void AppMenuTrainingSearchRoomNumber::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active || !info.button) return;
    // The priority is read as eButtonID, so the button list in InitFirst has to keep the order of
    // that enum: Input is 0 and Join is 1.
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::Input: return SetActiveInputField(true);
        case eButtonID::Join:
            // Stays on until the server has answered the room change, a failure is shown or
            // CleanUp runs.
            TrainingRoomGuest::SetNetRequestMode(true);
            // Leaving Active here makes a second press of Join do nothing while the first is being
            // handled.
            SetStatus(eStatusID::ActivateNet);
            m_is_audience = false;
            vqSendMessage::GetInstance().Add(GetRoomEntryName(), GetRoomEntryName(), ToInt(eRequestID::ReqActivateNet),
                                             {});
            return;
        case eButtonID::Audience: return;
    }
}

void AppMenuTrainingSearchRoomNumber::OnFrame() {
    // Reads until the mailbox is empty. A message with another request id is taken out and
    // dropped.
    for (vqSendMessageFactory::stRequestInfo message; vqSendMessage::GetInstance().Get(GetRoomEntryName(), message);) {
        if (message.detail.req_id == ToInt(eRequestID::ReqActivateNet)) Connect();
    }
}

void AppMenuTrainingSearchRoomNumber::OnActivateNet(bool is_error) {
    // The answer can arrive after the menu was switched off, and then it must not change the
    // status or open a box.
    if (!GetSceneObject()->IsActiveInHierarchy()) return;
    const std::string number = INPUT_TEXT ? INPUT_TEXT->GetText() : "";
    if (is_error || number.empty()) return ShowFailure(TEXT_CONNECTION_LOST, false);

    SetStatus(eStatusID::ChangeRoom);
    // The room is asked for only now, with the connection up. The answer comes later, in
    // OnChangeRoomResult.
    AppNetContainer::GetInstance().ChangeRoom(AppMenuHelper::BattleRoomIDStringToNumber(number),
                                              Bind(this, &AppMenuTrainingSearchRoomNumber::OnChangeRoomResult));
}

void AppMenuTrainingSearchRoomNumber::OnChangeRoomResult(int result) {
    if (!GetSceneObject()->IsActiveInHierarchy()) return;
    TrainingRoomGuest::SetNetRequestMode(false);
    switch (result) {
        case 0:
            // The room has been entered at this point, so a failure to take it over must also drop
            // the connection, which is what the true asks for.
            if (!TakeJoinedRoom()) return ShowFailure(TEXT_ROOM_REFUSED, true);
            SetStatus(eStatusID::TransLobby);
            return CallOnSendMessage(this, ToInt(eSendMessageID::SelectJoin), {});
        case 1: return ShowFailure(TEXT_NO_SUCH_ROOM, true);
        case 2:
        case 3: return ShowFailure(TEXT_ROOM_REFUSED, true);
        // Any other answer of the server is a refusal too, so that the menu never stays waiting.
        default: return ShowFailure(result == 4 ? TEXT_ROOM_FULL : TEXT_ROOM_REFUSED, true);
    }
}

// Compares exact types: a class derived from the control doesn't match.
bool AppMenuTrainingSearchRoomNumber::IsOwnControl(const std::type_info& type) const {
    return type == typeid(AppMenuTrainingMenuControl);
}

void AppMenuTrainingSearchRoomNumber::Connect() {
    TrainingRoomGuest::Connect();
}

bool AppMenuTrainingSearchRoomNumber::TakeJoinedRoom() {
    return TrainingRoomGuest::TakeJoinedRoom();
}

// The status stays at the step that failed until the box is answered, which keeps Join and the
// back key without effect behind it. The disconnect flag is false when the connection itself
// failed and true once the server has been asked for a room.
void AppMenuTrainingSearchRoomNumber::ShowFailure(int text_id, bool disconnect) {
    TrainingRoomGuest::SetNetRequestMode(false);
    if (disconnect) NetStatus().RequestDisactivateNet();
    AppMessageBox::ShowYes("", AppLocalize::GetMsg(text_id),
                           Bind(this, [this, disconnect](AppMessageBoxButton::eButtonID) {
                               AppMessageBox::HideAll();
                               if (disconnect) NetStatus().RequestDisactivateNet();
                               SetStatus(eStatusID::Active);
                           }));
}

void AppMenuTrainingSearchRoomNumber::CleanUp() {
    AppFilterControl::HideBackFilter(Back::Normal);
    TrainingRoomGuest::SetNetRequestMode(false);
    AppMessageBox::HideAll();
}

// Three cases are told apart: the loss of the connection, a move to another menu while the player
// is idle here, and a move asked for in any other status.
bool AppMenuTrainingSearchRoomNumber::OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg,
                                                                    const std::type_info& type, const std::any& data) {
    AppScriptBaseMenuExtend::OnExternalTransitionMenuEvent(prg, type, data);
    const eStatusID status = GetStatus();
    const bool busy =
        status == eStatusID::ActivateNet || status == eStatusID::SearchRoom || status == eStatusID::ChangeRoom;

    // The control's own type is its notice that the connection was lost.
    if (IsOwnControl(type)) {
        NetStatus().RequestDisactivateNet();
        CleanUp();
        // Only the waiting steps go back to Active, since their answer won't come any more. A
        // status such as MenuEnd or TransLobby is kept, so that a menu already on its way out
        // isn't reopened for input.
        if (busy) SetStatus(eStatusID::Active);
        return false;
    }
    if (status == eStatusID::Active) {
        NetStatus().RequestDisactivateNet();
        CleanUp();
        // With the side menu in WaitGemPop this menu stays Active and usable. Any other move ends
        // it.
        const bool gem_shop =
            type == typeid(AppSideMenu) && AppSideMenu::GetNowActiveMode() == AppSideMenu::eActiveMode::WaitGemPop;
        if (!gem_shop) SetStatus(eStatusID::MenuEnd);
        return true;
    }
    // In the remaining statuses, for instance during ChangeRoom, the callback is given false and
    // the running step goes on untouched. Without a callback there is nobody to answer, and the
    // result is true.
    if (!prg) return true;
    prg(false, {});
    return false;
}
