/*
 * Runs the mode select as a small state machine: m_rno0 holds the status and m_rno1 the step
 * within it. Button presses count only in Active. Three buttons go to MenuEnd and send their
 * message at once, while making a room passes through the regulation window, ActivateNet,
 * OnActivateNet and OnSendRoomData before its message is sent. A cancel or a failure on that path
 * leads back to Active.
 */
#include "menus/training/AppMenuTrainingModeSelect.h"

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/MenuBoxes.h"
#include "menus/MenuButtons.h"
#include "menus/RealtimeRoomMember.h"
#include "menus/shop/gem/AppGemShopPopup.h"
#include "menus/title/tutorial/AppMenuTutorialHelpPopup.h"
#include "menus/training/AppMenuTrainingMenuControl.h"
#include "menus/training/TrainingRoomHost.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFadeControl.h"

REGISTER_TYPE(AppMenuTrainingModeSelect);

namespace {

using Help = AppMenuTutorialHelpPopup;

constexpr int TEXT_CONNECTION_LOST = 1102;
constexpr int TEXT_ROOM_NOT_ACCEPTED = 1304;

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

} // namespace

void AppMenuTrainingModeSelect::Describe(Fields<AppMenuTrainingModeSelect>& fields) {
    fields.Add("CREATE_ROOM_BUTTON", &AppMenuTrainingModeSelect::CREATE_ROOM_BUTTON);
    fields.Add("SEARCH_ROOM_BUTTON", &AppMenuTrainingModeSelect::SEARCH_ROOM_BUTTON);
    fields.Add("SEARCH_ROOM_NUMBER_BUTTON", &AppMenuTrainingModeSelect::SEARCH_ROOM_NUMBER_BUTTON);
    fields.Add("SELF_PLAY_BUTTON", &AppMenuTrainingModeSelect::SELF_PLAY_BUTTON);
}

void AppMenuTrainingModeSelect::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitButtonEvent(BUTTON_GROUP, false);
    // The order must follow eButtonID, because OnSelectButtonProcess casts the event's priority to
    // that enum. Swapping two buttons here would swap what they do.
    RegistButtonsInOrder(BUTTON_GROUP,
                         {CREATE_ROOM_BUTTON, SEARCH_ROOM_BUTTON, SEARCH_ROOM_NUMBER_BUTTON, SELF_PLAY_BUTTON});
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void AppMenuTrainingModeSelect::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    if (AppSideMenu::IsWaitExternalTransitionRoom()) AppSideMenu::CancelWaitMode();

    // Coming here is the way out of any realtime trouble, so the control lets the next menu open.
    NetStatus().ResetFirstErrorType();
    AppButtonEventManager::Instance().SetActiveButtonWork(true);
    AppMenuStatusInfo::Instance().m_battle_info.Clear();
    SetMenuStatusID(eMenuStatusID::Active);
    // In TutorialPopup both presses and the back button are refused, until OnFrame has dealt with
    // the help page and sets Active.
    SetStatus(Help::IsDispYet(Help::Id::FreeMatch) ? eStatusID::TutorialPopup : eStatusID::Active);
    CallOnInitialized(this);
}

void AppMenuTrainingModeSelect::SetDefault() {
    AppScriptBaseMenuExtend::SetDefault();
    SetActive(false);
}

void AppMenuTrainingModeSelect::Disp() {
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Home, AppBGComponent::eImageType::Forest);
    SetActive(true);
    RegistNetListener();
    // The gem shop puts the button back itself when it closes.
    if (!Shop::AppGemShop::IsShow()) AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppMenuTrainingModeSelect::RegistNetListener() {
    AppNetContainerStatusManager::stDelegateInfo listeners;
    // This is the sole notice asked for here. It brings the result of the Connect call in
    // CreateBattleRoom.
    listeners.on_activate_net = Bind(this, &AppMenuTrainingModeSelect::OnActivateNet);
    NetStatus().RegistDelegate(LISTENER_NAME, listeners, {});
}

void AppMenuTrainingModeSelect::Hide() {
    SetActive(false);
    NetStatus().RemoveDelegate(LISTENER_NAME);
    AppMenuReturnButton::Hide({});
}

bool AppMenuTrainingModeSelect::OnBackMenu() {
    // Back is refused while the window is open, a room is being made or the menu is already
    // leaving, so no half-made room is left behind.
    if (GetStatus() != eStatusID::Active) return false;
    // The listener goes before the control is told, so a late connection result does not reach a
    // menu that is being left.
    NetStatus().RemoveDelegate(LISTENER_NAME);
    return CallOnSelBackEnd(this, {});
}

void AppMenuTrainingModeSelect::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    // Closing the window leaves both references in place, so they are released here together with
    // the menu.
    TrainingRoomHost::ReleaseFirstRegulationWindow(m_reg_window_obj, m_reg_window_com);
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseMenuExtend::MenuEndRelease();
}

void AppMenuTrainingModeSelect::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active || !info.button) return;

    switch (static_cast<eButtonID>(info.priority)) {
        // No message is sent yet. The control hears of a new room from OnSendRoomData, once the
        // room data has been accepted.
        case eButtonID::CreateRoom: return ShowRegWindow();
        // MenuEnd is set before the message, so a second press finds the status changed and is
        // dropped.
        case eButtonID::SearchRoom: SetStatus(eStatusID::MenuEnd); return SendMessage(eSendMessageID::SelectSearchRoom);
        case eButtonID::SearchRoomNumber:
            SetStatus(eStatusID::MenuEnd);
            return SendMessage(eSendMessageID::SelectSearchRoomNum);
        case eButtonID::SelfPlay: SetStatus(eStatusID::MenuEnd); return SendMessage(eSendMessageID::SelectSelfPlay);
    }
}

void AppMenuTrainingModeSelect::ShowRegWindow() {
    // The window sets the member count, whether the room is open, and its comment.
    SetStatus(eStatusID::ShowRegWindow);
    const bool shown = TrainingRoomHost::OpenFirstRegulationWindow(
        m_reg_window_obj, m_reg_window_com, Bind(this, &AppMenuTrainingModeSelect::OnEndRegWindow));
    // With no window there will be no OnEndRegWindow call, and without this line the buttons would
    // stay dead.
    if (!shown) SetStatus(eStatusID::Active);
}

void AppMenuTrainingModeSelect::OnEndRegWindow(bool decision) {
    // The room is not made here: ActivateNet lets OnFrame do it. A cancel, or a false from
    // EndFirstRegulationWindow, gives the buttons back.
    SetStatus(TrainingRoomHost::EndFirstRegulationWindow(decision) ? eStatusID::ActivateNet : eStatusID::Active);
}

void AppMenuTrainingModeSelect::OnFrame() {
    switch (GetStatus()) {
        case eStatusID::ActivateNet:
            // The room is asked for once, however long the connection takes.
            if (m_rno1 != 0) return;
            CreateBattleRoom();
            // SetStatus puts the step back to 0, so each new entry into ActivateNet gets its own
            // single request. After a failure the status goes to Active, and the next decision
            // starts again from step 0.
            m_rno1 = 1;
            return;
        case eStatusID::TutorialPopup:
            // Step 0 waits for the fade to end, step 1 tries to open the help page, and step 2
            // waits for its callback to set Active.
            if (m_rno1 == 0) {
                if (!AppFadeControl::IsNowFade()) m_rno1 = 1;
            } else if (m_rno1 == 1) {
                const bool opened = Help::GetInstance().OpenTutorialHelpPopupIfEnabled(
                    Help::Id::FreeMatch, Bind(this, [this] { SetStatus(eStatusID::Active); }), false);
                if (opened) {
                    m_rno1 = 2;
                } else {
                    // A page that did not open has nothing to close, so the screen is made active
                    // directly.
                    SetStatus(eStatusID::Active);
                }
            }
            return;
        default: return;
    }
}

void AppMenuTrainingModeSelect::CreateBattleRoom() {
    NetStatus().ClearMemberSelfData();
    // The order counts: the rules are loaded from the config, then copied to the room setting, and
    // the connection starts last. Copying earlier would take over the rules from before the load.
    AppMenuStatusInfo::Instance().SetTrainingMultiBattleInfoFromConfigData();
    TrainingRoomHost::CopyRulesToRoomSetting();
    TrainingRoomHost::Connect();
}

void AppMenuTrainingModeSelect::OnActivateNet(bool is_error) {
    // A notice that comes while this screen is not visible in the scene is ignored, since its
    // answer would open a box or send data for a hidden menu.
    if (!GetSceneObject()->IsActiveInHierarchy()) return;
    // A connection reported without an error still counts as failed when there is no room data.
    if (is_error || !NetStatus().GetRoomData()) return OnConnectionFailed(TEXT_CONNECTION_LOST);

    RealtimeRoomMember::SendOwnTeam(std::nullopt);
    TrainingRoomHost::SendRoomData(Bind(this, &AppMenuTrainingModeSelect::OnSendRoomData));
}

void AppMenuTrainingModeSelect::OnConnectionFailed(int text_id) {
    TrainingRoomHost::CleanUpDisconnected();
    // Active returns when the box is closed, not before. Until then the status stays ActivateNet
    // at step 1, so the buttons are dead and OnFrame does not ask for a second room.
    ShowNoticeBox("", AppLocalize::GetMsg(text_id), Bind(this, [this] { SetStatus(eStatusID::Active); }));
}

void AppMenuTrainingModeSelect::OnSendRoomData(int result) {
    TrainingRoomHost::HideWaiting();
    // Zero means that the room data was accepted. Any other result gives up the connection, which
    // is still open at this point.
    if (result != 0) {
        NetStatus().RequestDisactivateNet();
        ShowNoticeBox("", AppLocalize::GetMsg(TEXT_ROOM_NOT_ACCEPTED),
                      Bind(this, [this] { SetStatus(eStatusID::Active); }));
        return;
    }
    SetStatus(eStatusID::MenuEnd);
    SendMessage(eSendMessageID::SelectCreateRoom);
}

bool AppMenuTrainingModeSelect::OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                                              const std::any& data) {
    AppScriptBaseMenuExtend::OnExternalTransitionMenuEvent(prg, type, data);

    // The control's own type is its notice that the connection was lost.
    if (type == typeid(AppMenuTrainingMenuControl)) {
        TrainingRoomHost::CleanUpDisconnected();
        // An open regulation window keeps its status, because OnEndRegWindow will set the next
        // one. Setting Active now would let presses through to the buttons behind it.
        if (GetStatus() != eStatusID::ShowRegWindow) SetStatus(eStatusID::Active);
        return true;
    }
    if (GetStatus() == eStatusID::Active) {
        NetStatus().RequestDisactivateNet();
        // The listener stays for one case, the side menu in its WaitGemPop mode. For any other
        // transition it is removed before the screen is left.
        if (!(type == typeid(AppSideMenu) && AppSideMenu::GetNowActiveMode() == AppSideMenu::eActiveMode::WaitGemPop)) {
            NetStatus().RemoveDelegate(LISTENER_NAME);
        }
        return true;
    }
    // Outside Active the move is refused when there is a callback to tell: during ActivateNet, for
    // example, prg gets false and so does the caller. Without a callback the move is allowed.
    if (!prg) return true;
    prg(false, {});
    return false;
}
