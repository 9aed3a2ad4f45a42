/*
 * Takes a final's administrator either to the room list or through the making of a room. For a new
 * room the status runs from Active to ShowRegWindow while the rules are chosen, then to
 * ActivateNet, where OnFrame starts the connection once. The network answers through
 * OnActivateNet, which sends the player's data and then the room's, and OnSendRoomData finally
 * asks the control for the lobby. A failure on the way shows a message and returns to Active when
 * it is dismissed. Disp must have registered the listener, or the connection's answer would not
 * arrive here.
 */
#include "menus/convention/AppMenuConventionAdminiModeSelect.h"

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/MenuButtons.h"
#include "menus/convention/AppConventionFinalFirstRegulationWindow.h"
#include "menus/convention/AppMenuConventionControl.h"
#include "menus/training/TrainingRoomHost.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/AppLocalize.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFilterControl.h"

REGISTER_TYPE(AppMenuConventionAdminiModeSelect);

namespace {

using Menu = AppMenuConventionAdminiModeSelect;
using eStatusID = Menu::eStatusID;
using eUserType = AppMenuConst::eConventionUserType;

constexpr int TEXT_CONNECT_FAILED = 1102;
constexpr int TEXT_ROOM_NOT_MADE = 1304;

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

void SetUserType(eUserType type) {
    AppMenuStatusInfo::Instance().m_convention_info.user_type = type;
}

} // namespace

void Menu::Describe(Fields<Menu>& fields) {
    fields.Add("CREATE_ROOM_BTN", &Menu::CREATE_ROOM_BTN);
    fields.Add("AUDIENCE_BTN", &Menu::AUDIENCE_BTN);
}

void Menu::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    // Drops a group left from an earlier setup, so the buttons below are registered into a fresh
    // one.
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    InitButtonEvent(BUTTON_GROUP, false);
    RegistButtonsInOrder(BUTTON_GROUP, {CREATE_ROOM_BTN, AUDIENCE_BTN});
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void Menu::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    SetStatus(eStatusID::Active);
    SetMenuStatusID(eMenuStatusID::Active);
    CallOnInitialized(this);
}

void Menu::SetDefault() {
    AppScriptBaseMenuExtend::SetDefault();
    SetActive(false);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void Menu::Disp() {
    SetActive(true);
    AppNetContainerStatusManager::stDelegateInfo listeners;
    listeners.on_activate_net = Bind(this, &Menu::OnActivateNet);
    // Registered while the menu is displayed and removed by Hide under the same name.
    NetStatus().RegistDelegate(LISTENER_NAME, listeners, {});
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void Menu::Hide() {
    SetActive(false);
    NetStatus().RemoveDelegate(LISTENER_NAME);
    AppMenuReturnButton::Hide({});
}

void Menu::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    // The window is released before its object is deleted, since the component belongs to that
    // object.
    if (m_reg_window_com) m_reg_window_com->Release();
    m_reg_window_com = nullptr;
    // The member is already null when DeleteObject runs, so a second call of this method finds
    // nothing to delete.
    if (m_reg_window_obj) AppShareCacheObject::Instance().DeleteObject(std::exchange(m_reg_window_obj, nullptr));
    SetStatus(eStatusID::Invalid);
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseMenuExtend::MenuEndRelease();
}

// The buttons

void Menu::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // Presses are dropped while the window is open or a room is being made, which keeps a second
    // room from being started.
    if (GetStatus() != eStatusID::Active || !info.button) return;
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::CreateRoom: SetUserType(eUserType::Admini); return ShowRegWindow();
        case eButtonID::Audience:
            // The room list connects by itself.
            SetUserType(eUserType::AdminiAudience);
            // The message number is 1, which the control answers by opening the room list.
            return CallOnSendMessage(this, ToInt(eSendMessageID::TransSearchRoom), {});
    }
}

void Menu::ShowRegWindow() {
    // The window is fetched and attached at the first press and kept for later ones, until
    // MenuEndRelease.
    if (!m_reg_window_com) {
        m_reg_window_obj = AppShareCacheObject::Instance().GetObject(REG_WINDOW_PATH);
        m_reg_window_com =
            m_reg_window_obj ? m_reg_window_obj->GetComponent<AppConventionFinalFirstRegulationWindow>() : nullptr;
        if (!m_reg_window_com) {
            // An object without the expected component is given back, so the next press tries
            // afresh. The status is still Active, so that press is accepted.
            if (m_reg_window_obj)
                AppShareCacheObject::Instance().DeleteObject(std::exchange(m_reg_window_obj, nullptr));
            return;
        }
        AppFilterControl::AttachMenu(m_reg_window_obj, AppUIHelper::eRectTransformType::Center);
    }
    m_reg_window_obj->SetActive(true);
    m_reg_window_com->Show({}, Bind(this, &Menu::OnEndRegWindow), AppPopupBase::eFilterType::Alpha,
                           AppUIHelper::eRectTransformType::Center);
    SetStatus(eStatusID::ShowRegWindow);
}

void Menu::OnEndRegWindow() {
    // The rules chosen stay in the hand-over state either way.
    if (!m_reg_window_com || !m_reg_window_com->IsDecision()) return SetStatus(eStatusID::Active);
    TrainingRoomHost::ShowWaiting();
    // Starts no connection itself: the new status lets OnFrame do it on a later frame, after the
    // waiting display has been asked for.
    SetStatus(eStatusID::ActivateNet);
}

// The room

void Menu::OnFrame() {
    // SetStatus zeroes m_rno1, so each entry into ActivateNet passes this test once. The increment
    // comes before CreateRoom, and later frames then stop here while the answer is awaited.
    if (GetStatus() != eStatusID::ActivateNet || m_rno1 != 0) return;
    ++m_rno1;
    CreateRoom();
}

void Menu::CreateRoom() {
    // Data of an earlier room is cleared before the connection; OnActivateNet fills it in anew.
    NetStatus().ClearMemberSelfData();
    // The final's room is found on the training servers, and says it holds a convention's game.
    TrainingRoomHost::CopyRulesToRoomSetting(AppDataConst::eIngameType::Compe);
    TrainingRoomHost::Connect();
}

void Menu::OnActivateNet(bool is_error) {
    // An answer that comes after the menu has left ActivateNet is ignored.
    if (GetStatus() != eStatusID::ActivateNet) return;
    if (is_error) {
        DisconnectWork();
        return ShowFailure(TEXT_CONNECT_FAILED);
    }
    const auto user = AppUserDataHelper::GetUserData();
    // Without user data the deck index falls back to 0.
    NetStatus().SetMemberObjDeckSetData(user ? user->cur_deck_idx : 0);
    NetStatus().SendSelfMemberObjData({});
    const auto deck = AppUserDataHelper::GetCurrentDeckData();
    // The check comes first because both of the deck's first two entries are dereferenced.
    if (AppMenuHelper::IsValidDeckData(deck))
        NetStatus().SetMemberDataFirstTagCharacterInfo(deck[0]->chara_id, deck[1]->chara_id);
    NetStatus().SendSelfMemberData({});
    // The room's data goes last, after the player's own, and its result decides whether the lobby
    // opens.
    TrainingRoomHost::SendRoomData(Bind(this, &Menu::OnSendRoomData));
}

void Menu::OnSendRoomData(int result) {
    TrainingRoomHost::HideWaiting();
    if (result != 0) {
        // The connection already stands at this point, so it has to be ended before the failure is
        // shown.
        NetStatus().RequestDisactivateNet();
        return ShowFailure(TEXT_ROOM_NOT_MADE);
    }
    SetStatus(eStatusID::MenuEnd);
    CallOnSendMessage(this, ToInt(eSendMessageID::TransLobby), {});
}

void Menu::DisconnectWork() {
    TrainingRoomHost::CleanUpDisconnected();
}

void Menu::ShowFailure(int text_id) {
    // The status stays as it was until the message is answered. With ActivateNet and m_rno1 at 1,
    // neither a press nor a frame can start another attempt behind the message.
    AppMessageBox::ShowYes("", AppLocalize::GetMsg(text_id), Bind(this, [this](AppMessageBoxButton::eButtonID) {
                               AppMessageBox::HideAll();
                               SetStatus(eStatusID::Active);
                           }));
}

// Leaving

bool Menu::OnBackMenu() {
    if (GetStatus() != eStatusID::Active) return false;
    // Undoes the AdminiAudience that a press on the audience button may have left in the shared
    // state.
    SetUserType(eUserType::Admini);
    SetStatus(eStatusID::Invalid);
    CallOnSelBackEnd(this, {});
    return true;
}

bool Menu::OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type, const std::any& data) {
    AppScriptBaseMenuExtend::OnExternalTransitionMenuEvent(prg, type, data);
    // The control's own type is its notice that the connection was lost.
    if (type == typeid(AppMenuConventionControl)) {
        // The connection is gone, so only the clean-up is left to do, and the menu stays usable.
        // Other transitions leave the menu and therefore end the connection themselves below.
        DisconnectWork();
        SetStatus(eStatusID::Active);
        return true;
    }
    NetStatus().RemoveDelegate(LISTENER_NAME);
    NetStatus().RequestDisactivateNet();
    SetUserType(eUserType::Admini);
    SetStatus(eStatusID::MenuEnd);
    return true;
}
