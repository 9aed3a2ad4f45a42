/*
 * Runs the entry page of multiplayer training. The two search buttons only send a message, while
 * making a room is a chain of callbacks: the rules window closes into OnEndRegWindow, OnFrame
 * connects once, OnActivateNet sends the member data and the room data, and OnSendRoomData
 * announces the finished room. A failed connection or a refused room shows a notice, and closing
 * it sets the status back to Active. The chain needs Disp to have run, because that registers the
 * listener for OnActivateNet, and Hide removes it.
 */
#include "menus/training/AppMenuTrainingPracticeGameHome.h"

#include "app/AppMenuHelper.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "menus/MenuBoxes.h"
#include "menus/MenuButtons.h"
#include "menus/shop/gem/AppGemShopPopup.h"
#include "menus/training/AppMenuTrainingMenuControl.h"
#include "menus/training/TrainingRoomHost.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/AppLocalize.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"

REGISTER_TYPE(AppMenuTrainingPracticeGameHome);

namespace {

constexpr int TEXT_CONNECTION_LOST = 1102;
constexpr int TEXT_ROOM_NOT_ACCEPTED = 1304;

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

} // namespace

void AppMenuTrainingPracticeGameHome::Describe(Fields<AppMenuTrainingPracticeGameHome>& fields) {
    fields.Add("CREATE_ROOM_BUTTON", &AppMenuTrainingPracticeGameHome::CREATE_ROOM_BUTTON);
    fields.Add("SEARCH_ROOM_BUTTON", &AppMenuTrainingPracticeGameHome::SEARCH_ROOM_BUTTON);
    fields.Add("SEARCH_ROOM_NUMBER_BUTTON", &AppMenuTrainingPracticeGameHome::SEARCH_ROOM_NUMBER_BUTTON);
}

void AppMenuTrainingPracticeGameHome::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitButtonEvent(BUTTON_GROUP, false);
    RegistButtonsInOrder(BUTTON_GROUP, {CREATE_ROOM_BUTTON, SEARCH_ROOM_BUTTON, SEARCH_ROOM_NUMBER_BUTTON});
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void AppMenuTrainingPracticeGameHome::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    SetMenuStatusID(eMenuStatusID::Active);
    SetStatus(eStatusID::Active);
    CallOnInitialized(this);
}

void AppMenuTrainingPracticeGameHome::SetDefault() {
    AppScriptBaseMenuExtend::SetDefault();
    SetActive(false);
}

void AppMenuTrainingPracticeGameHome::Disp() {
    SetActive(true);
    AppNetContainerStatusManager::stDelegateInfo listeners;
    listeners.on_activate_net = Bind(this, &AppMenuTrainingPracticeGameHome::OnActivateNet);
    // Registered under LISTENER_NAME, the same key that Hide uses to remove it, so the page hears
    // about the connection only between Disp and Hide.
    NetStatus().RegistDelegate(LISTENER_NAME, listeners, {});
    // The gem shop puts the button back itself when it closes.
    if (!Shop::AppGemShop::IsShow()) AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppMenuTrainingPracticeGameHome::Hide() {
    SetActive(false);
    NetStatus().RemoveDelegate(LISTENER_NAME);
    AppMenuReturnButton::Hide({});
}

bool AppMenuTrainingPracticeGameHome::OnBackMenu() {
    // The status is tested first, so CallOnSelBackEnd isn't reached while the rules window is open
    // or a room is being made.
    return GetStatus() == eStatusID::Active && CallOnSelBackEnd(this, {});
}

void AppMenuTrainingPracticeGameHome::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    // The window's two references are members that outlast a single opening, so they are let go
    // here, with the menu.
    TrainingRoomHost::ReleaseFirstRegulationWindow(m_reg_window_obj, m_reg_window_com);
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseMenuExtend::MenuEndRelease();
}

void AppMenuTrainingPracticeGameHome::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // The second half of the test matters when a button is unset: an event without a button would
    // otherwise equal the null reference and count as a press.
    if (info.button_com == CREATE_ROOM_BUTTON && CREATE_ROOM_BUTTON) {
        // Set before the window opens, so that the status OnEndRegWindow writes later is the one
        // that stands.
        SetStatus(eStatusID::ShowRegWindow);
        const bool shown = TrainingRoomHost::OpenFirstRegulationWindow(
            m_reg_window_obj, m_reg_window_com, Bind(this, &AppMenuTrainingPracticeGameHome::OnEndRegWindow));
        // No window means no closing callback to restore the status, and OnBackMenu would go on
        // refusing.
        if (!shown) SetStatus(eStatusID::Active);
    } else if (info.button_com == SEARCH_ROOM_BUTTON && SEARCH_ROOM_BUTTON) {
        CallOnSendMessage(this, ToInt(eSendMessageID::SelectSearchRoom), {});
    } else if (info.button_com == SEARCH_ROOM_NUMBER_BUTTON && SEARCH_ROOM_NUMBER_BUTTON) {
        CallOnSendMessage(this, ToInt(eSendMessageID::SelectSearchRoomNum), {});
    }
}

void AppMenuTrainingPracticeGameHome::OnEndRegWindow(bool decision) {
    // The status follows the return value and not the decision itself, so a decided window can
    // still lead back to Active.
    SetStatus(TrainingRoomHost::EndFirstRegulationWindow(decision) ? eStatusID::ActivateNet : eStatusID::Active);
}

void AppMenuTrainingPracticeGameHome::OnFrame() {
    // Entering ActivateNet clears m_rno1, so the first frame connects and sets it to 1; later
    // frames return here while the answer is awaited.
    if (GetStatus() != eStatusID::ActivateNet || m_rno1 != 0) return;
    // The order counts: the battle info is filled from the config data, its rules are copied to
    // the room setting, and only then is the connection opened, so the setting is ready when
    // OnActivateNet sends the room data.
    AppMenuStatusInfo::Instance().SetTrainingMultiBattleInfoFromConfigData();
    TrainingRoomHost::CopyRulesToRoomSetting();
    TrainingRoomHost::Connect();
    m_rno1 = 1;
}

void AppMenuTrainingPracticeGameHome::OnActivateNet(bool is_error) {
    if (is_error) {
        TrainingRoomHost::CleanUpDisconnected();
        return ShowMessageThenActive(TEXT_CONNECTION_LOST);
    }
    const auto deck = AppUserDataHelper::GetCurrentDeckData();
    // Guards the reads of deck[0] and deck[1]. With an invalid deck the character info is left
    // out, but the member data below is still sent.
    if (AppMenuHelper::IsValidDeckData(deck)) {
        NetStatus().SetMemberDataFirstTagCharacterInfo(deck[0]->chara_id, deck[1]->chara_id);
    }
    NetStatus().SendSelfMemberData({});
    // A false return is handled like a lost connection, with the same clean-up and notice as the
    // error branch above.
    if (!TrainingRoomHost::SendRoomData(Bind(this, &AppMenuTrainingPracticeGameHome::OnSendRoomData))) {
        TrainingRoomHost::CleanUpDisconnected();
        ShowMessageThenActive(TEXT_CONNECTION_LOST);
    }
}

void AppMenuTrainingPracticeGameHome::OnSendRoomData(int result) {
    TrainingRoomHost::HideWaiting();
    if (result != 0) {
        // The connection is up at this point although the room was refused, so it has to be given
        // up before the player can try again.
        NetStatus().RequestDisactivateNet();
        return ShowMessageThenActive(TEXT_ROOM_NOT_ACCEPTED);
    }
    SetStatus(eStatusID::MenuEnd);
    CallOnSendMessage(this, ToInt(eSendMessageID::SelectCreateRoom), {});
}

// The status changes when the box closes, not when it opens. After a failed attempt it stays
// ActivateNet with m_rno1 at 1 until then, so OnFrame doesn't connect a second time behind the
// notice.
void AppMenuTrainingPracticeGameHome::ShowMessageThenActive(int text_id) {
    ShowNoticeBox("", AppLocalize::GetMsg(text_id), Bind(this, [this] { SetStatus(eStatusID::Active); }));
}

bool AppMenuTrainingPracticeGameHome::OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg,
                                                                    const std::type_info& type, const std::any& data) {
    AppScriptBaseMenuExtend::OnExternalTransitionMenuEvent(std::move(prg), type, data);
    // The control's own type is the notice of a lost room: what is left is cleaned up and the page
    // becomes usable again. Any other type is a move elsewhere, which drops the connection without
    // asking the player.
    if (type == typeid(AppMenuTrainingMenuControl)) {
        TrainingRoomHost::CleanUpDisconnected();
        SetStatus(eStatusID::Active);
    } else {
        NetStatus().RequestDisactivateNet();
    }
    return true;
}
