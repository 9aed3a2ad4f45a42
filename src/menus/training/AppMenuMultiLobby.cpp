/*
 * Runs a multiplayer lobby: it shows the room's rules, stage and teams, takes the clicks, and
 * leads the members into battle or out of the room. The state in m_status drives it: clicks and
 * network notices mostly just change the state, and OnFrame carries out the waiting and the exits.
 * InitFirst must come before Initialize, which runs on entry and again after a trip to the stage
 * select or team edit and uses the state left behind to tell them apart. Two deck indices run
 * through the code, the one last taken from the user data and the one now chosen, and a difference
 * between them means a deck request is needed before going on. Listeners are registered in Disp
 * and removed on every way out.
 */
#include "menus/training/AppMenuMultiLobby.h"

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "battle/core/AppBattleManager.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqEngine.h"
#include "menus/MenuBoxes.h"
#include "menus/MenuButtons.h"
#include "menus/training/AppInvitationWindow.h"
#include "menus/training/AppMenuLobbyTeamInfoPanel.h"
#include "menus/training/AppMenuTrainingMenuControl.h"
#include "menus/training/AppMenuTrainingStageSelect.h"
#include "menus/training/AppMultiLobbyRegulationWindow.h"
#include "net/http/AppHttpSequencer.h"
#include "net/http/requests/DeckRequests.h"
#include "net/http/requests/FriendRequests.h"
#include "net/realtime/AppNetParams.h"
#include "sound/AudioManager.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/GeneralRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuMultiLobby);

namespace {

using eStatusID = AppMenuMultiLobby::eStatusID;
using eButtonID = AppMenuMultiLobby::eButtonID;
using eStateId = AppNetContainerStatus::eStateId;
using Back = AppFilterControl::eBackFilterFlgID;
using eFilterType = AppFilterControl::eFilterType;
using eButtonMode = AppButtonStyleComponent::eButtonMode;

constexpr char REGULATION_WINDOW_PATH[] = "Blueprints/Lobby/MultiSettingWindow";
constexpr char JOIN_SOUND[] = "se_s_window_open1";

constexpr int TEXT_ROOM_TIMED_OUT = 1100;
constexpr int TEXT_ROOM_CLOSED = 1101;
constexpr int TEXT_KICKED = 1302;
constexpr int TEXT_LEAVE_ROOM = 1303;
constexpr int TEXT_KICK_MEMBER = 1306;
constexpr int TEXT_STAGE_RANDOM = 1308;
constexpr int TEXT_BECAME_HOST = 1322;
constexpr int TEXT_ITEM_ON = 2429;
constexpr int TEXT_ITEM_OFF = 2430;

/// The event ids of the training control.
constexpr int EVENT_TRANS_MENU = 1;
constexpr int EVENT_BATTLE_START = 2;

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

AppMenuStatusInfo& HandOver() {
    return AppMenuStatusInfo::Instance();
}

AppButtonStyleEvent& Styles() {
    return AppButtonEventManager::Instance().ButtonStyleEvent();
}

// Falls back to deck 0 while there is no user data.
int CurrentDeckIndex() {
    const auto user = AppUserDataHelper::GetUserData();
    return user ? user->cur_deck_idx : 0;
}

// A screen may lack the label, in which case nothing is written.
void SetText(const Ref<vqGui::AppTextComponent>& text, const std::string& value) {
    if (text) text->SetText(value);
}

bool IsYes(AppMessageBoxButton::eButtonID button) {
    return button == AppMessageBoxButton::eButtonID::Yes;
}

} // namespace

// Pairs each name with its member. The team panels are missing here because CreateTeamInfoPanel
// supplies them at run time.
void AppMenuMultiLobby::Describe(Fields<AppMenuMultiLobby>& fields) {
    using L = AppMenuMultiLobby;
    fields.Add("STAGE_NAME", &L::STAGE_NAME);
    fields.Add("ID_NUMBER", &L::ID_NUMBER);
    fields.Add("BATTLE_TIME", &L::BATTLE_TIME);
    fields.Add("BATTLE_ITEM", &L::BATTLE_ITEM);
    fields.Add("TEAM_LAYOUT_AREA", &L::TEAM_LAYOUT_AREA);
    fields.Add("INVITATION_BUTTON", &L::INVITATION_BUTTON);
    fields.Add("BATTLE_START_BUTTON", &L::BATTLE_START_BUTTON);
    fields.Add("CHANGE_STAGE_BUTTON", &L::CHANGE_STAGE_BUTTON);
    fields.Add("CHANGE_REGULATION_BUTTON", &L::CHANGE_REGULATION_BUTTON);
    fields.Add("INVITATION_WINDOW_COM", &L::INVITATION_WINDOW_COM);
}

// Gives null for a slot outside the list, such as the -1 of a member without a slot, so callers
// test the result instead of the range. std::ssize is signed, which keeps the comparison with a
// negative slot correct.
Ref<AppMenuLobbyTeamInfoPanel> AppMenuMultiLobby::GetTeamPanel(int slot) const {
    return slot >= 0 && slot < std::ssize(m_team_info_panel_com_list) ? m_team_info_panel_com_list[slot] : nullptr;
}

void AppMenuMultiLobby::InitFirst(const std::any& data) {
    // The pointer form of any_cast yields null for another type instead of throwing, so data
    // without settings just leaves them unchanged.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitButtonEvent(GetButtonGroup(), false);
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    const std::pair<eButtonID, Ref<AppButton>> buttons[] = {{eButtonID::Invitation, INVITATION_BUTTON},
                                                            {eButtonID::StartBattle, BATTLE_START_BUTTON},
                                                            {eButtonID::ChangeStage, CHANGE_STAGE_BUTTON},
                                                            {eButtonID::ChangeRegulation, CHANGE_REGULATION_BUTTON}};
    // The enum value doubles as the button's priority in the group, which is what
    // OnSelectButtonProcess later switches on.
    for (const auto& [id, button] : buttons) {
        if (button) hub.RegistButton(GetButtonGroup(), ToInt(id), button->GetSceneObject());
    }
    // Without its panels the menu stops here: the status does not reach Standby and CallOnStandby
    // is not made.
    if (!CreateTeamInfoPanel()) return;

    // No deck has the index -1, so the next Initialize sees a difference and takes over the user's
    // current deck.
    m_first_current_deck_index = -1;
    m_is_kick_received = false;
    SetStatus(eStatusID::Standby);
    SetMenuStatusID(eMenuStatusID::Standby);
    CallOnStandby(this);
}

void AppMenuMultiLobby::Initialize(const std::any&, CallbackInfo callback) {
    // The kick status is read before anything else, because a member kicked while another menu was
    // open got no notice here. It is asked for only when connected.
    const bool connected = NetStatus().IsActivateNet();
    m_is_kick_received =
        connected && AppNetContainer::GetInstance().GetKickStatus() == AppNetConst::eKickStatus::Kicked;
    // 1 lets members join again; StartBattle sets 0.
    if (!m_is_kick_received && connected) AppNetContainer::GetInstance().SetRoomJoinOk(1, {});
    // An empty callback keeps the one set earlier.
    if (callback) SetSettingInfoCallback(callback);

    // Decides whether a deck picked with the arrows survives. After a team edit both indices take
    // the current deck. Otherwise they are reset only if the user data changed: with first 2, now
    // 4 and current 2, the choice of 4 stays; with current 3, both become 3.
    const int current = CurrentDeckIndex();
    if (m_status == eStatusID::ChangeTag) {
        m_first_current_deck_index = m_now_current_deck_index = current;
    } else {
        if (m_first_current_deck_index != current) m_first_current_deck_index = m_now_current_deck_index = current;
        // The stage select has sent the room data itself.
        if (m_status != eStatusID::ChangeStage) SendRoomData();
    }

    UpdateRuleInfo();
    // Must precede the panel and button updates below, since UpdateButtonStyles reads
    // m_net_member_self.
    RefreshNetData();
    RegistTeamInfoPanel();
    InitAllTeamMember();
    InitStageNamePanel();
    if (INVITATION_BUTTON) INVITATION_BUTTON->GetSceneObject()->SetActive(NetStatus().IsHost());
    SetRoomIDPanel(NetStatus().GetInputRoomID());
    UpdateButtonStyles();

    // Only a member who plays sends a team; an audience member or one without a valid team slot
    // has none to send.
    if (!m_is_kick_received && m_net_member_self && !NetStatus().IsAudience(m_net_member_self) &&
        m_net_member_self->GetSlotInRoom() >= 0 && m_net_member_self->GetSlotInRoom() < TEAM_MAX) {
        SendOwnTagPair(current);
    }

    // The countdown starts afresh on each Initialize, so coming back from the stage select or team
    // edit renews the room's time.
    m_close_room_timer = static_cast<float>(AppMenuHelper::GetValidMultiRoomTime());
    m_is_all_standby = false;
    // Clears the marks of an earlier battle start; a leftover bit would let the next hand-over go
    // on before its own notices have come.
    m_trans_battle_flag = 0;
    SetStatus(eStatusID::Active);
    m_net_close_next_id = eStatusID::Invalid;
    SetMenuStatusID(eMenuStatusID::Active);
    Styles().SetButtonModeColorEnable(GetButtonGroup(), ToInt(eButtonID::Invitation), true, eButtonMode::Normal, false);
    m_is_battle_start = false;

    // Comes after the status is set to Active, because CheckKick may close the room and set a
    // status of its own that must not be overwritten.
    if (m_is_kick_received && m_net_member_self) CheckKick();
    CallOnInitialized(this);
}

int AppMenuMultiLobby::GetTransMenuEventId() const {
    return EVENT_TRANS_MENU;
}

int AppMenuMultiLobby::GetBattleStartEventId() const {
    return EVENT_BATTLE_START;
}

// Compares the exact type, so a class derived from the control does not count as the control.
bool AppMenuMultiLobby::IsOwnControl(const std::type_info& type) const {
    return type == typeid(AppMenuTrainingMenuControl);
}

void AppMenuMultiLobby::FillBattleSetting(AppBattleSetting& setting) const {
    HandOver().SetBattleSettingFromRoomData(setting);
}

// Sends the member data first and the deck set after it. An invalid deck skips only the character
// pair; both sends still go out, with whatever pair was set before.
void AppMenuMultiLobby::SendOwnTagPair(int deck_index) {
    const auto deck = AppUserDataHelper::GetUserCharaDataListByDeckIndex(deck_index);
    // The check must come before deck[0] and deck[1] are read, as an invalid deck may not hold two
    // characters.
    if (AppMenuHelper::IsValidDeckData(deck))
        NetStatus().SetMemberDataNowTagCharacterInfo(deck[0].get(), deck[1].get());
    NetStatus().SendSelfMemberData({});
    NetStatus().SetMemberObjDeckSetData(deck_index);
    NetStatus().SendSelfMemberObjData({});
}

// Only a connected host sends the room data; for anyone else this does nothing. With a random
// stage it first draws a stage anew and stores it in the hand-over data, from which the room data
// is then filled.
void AppMenuMultiLobby::SendRoomData() {
    AppNetRoomData* const room_data = NetStatus().GetRoomData();
    if (!NetStatus().IsHost() || !NetStatus().IsActivateNet() || !room_data) return;
    if (room_data->data.random_stage) {
        const int drawn = AppMenuHelper::GetRandomStageId(AppLocalDbUtil::QueryAll<AppDbTable::AppMasterStageData>());
        // A result of 0 or less means no stage was drawn, and the stage already stored stays.
        if (drawn > 0) {
            HandOver().SaveBattleStageInfo(GetMenuMode(), AppConst::eBattleType::Multi, true, drawn);
        }
    }
    HandOver().SetMultiBattleInfoToNetRoomData(*room_data);
    NetStatus().SendRoomData({});
}

// Both pointers can change or become null as members come and go, so they are fetched again before
// use in a frame or a notice instead of being trusted from earlier.
void AppMenuMultiLobby::RefreshNetData() {
    m_net_room = AppNetContainer::GetInstance().GetCurRoom();
    m_net_member_self = NetStatus().GetMemberSelf();
}

void AppMenuMultiLobby::UpdateRuleInfo() {
    HandOver().SetMenuRuleInfoFromParamRoomSetting(NetStatus().GetParamRoomSetting());
    const auto& rules = HandOver().m_battle_info.rule_info;
    // Until the room's setting arrives there is no time, and its label goes with the unit that it carries.
    const bool has_time = rules.time >= 1;
    if (BATTLE_TIME) BATTLE_TIME->GetSceneObject()->SetActive(has_time);
    SetText(BATTLE_TIME, has_time ? std::to_string(rules.time) : "");
    // Any rule other than None counts as items being on; the label does not tell the rates apart.
    const bool items = rules.item_rate_type != AppDataConst::eItemRule::None;
    SetText(BATTLE_ITEM, AppLocalize::GetMsg(items ? TEXT_ITEM_ON : TEXT_ITEM_OFF));
}

// Copies the room's stage into the hand-over data as well as showing it. UpdateStageNamePanel
// compares against that copy, so the two must stay together.
void AppMenuMultiLobby::InitStageNamePanel() {
    const AppNetRoomData* const room_data = NetStatus().GetRoomData();
    if (!room_data) return;
    AppMenuStatusInfo::stBattleInfo& info = HandOver().m_battle_info;
    info.stage_id = room_data->data.stage_id;
    info.is_stage_random = room_data->data.random_stage;
    // A random stage shows the word for random, even though an id has already been drawn.
    if (info.is_stage_random) return SetText(STAGE_NAME, AppLocalize::GetMsg(TEXT_STAGE_RANDOM));
    const auto stage =
        AppLocalDbUtil::QueryData<AppDbTable::AppMasterStageData>(AppTableNameDef::MASTER_STAGE, info.stage_id);
    // An id without a row in the stage table leaves the name empty.
    SetText(STAGE_NAME, stage ? stage->name : "");
}

// Runs on each lobby frame, so it compares first and leaves the database query for a real change.
void AppMenuMultiLobby::UpdateStageNamePanel() {
    const AppNetRoomData* const room_data = NetStatus().GetRoomData();
    if (!room_data) return;
    const AppMenuStatusInfo::stBattleInfo& info = HandOver().m_battle_info;
    if (info.stage_id != room_data->data.stage_id || info.is_stage_random != room_data->data.random_stage)
        InitStageNamePanel();
}

void AppMenuMultiLobby::SetRoomIDPanel(int room_id) {
    SetText(ID_NUMBER, AppMenuHelper::BattleRoomIDToString(room_id));
}

void AppMenuMultiLobby::UpdateInfoPanel() {
    UpdateStageNamePanel();
    UpdateTeamPanelInfo();
    UpdateButtonStyles();
}

// Sets both whether a button can be pressed and how it looks. Guests see the three host buttons
// disabled.
void AppMenuMultiLobby::UpdateButtonStyles() {
    const bool is_host = m_net_member_self && NetStatus().IsHost();
    // Start needs everything at once: being the host, more than one member, a sync state of 0 so
    // that no hand-over is running, and all teams on standby. Losing any of them disables the
    // button again on the next update.
    const bool can_start =
        is_host && NetStatus().IsMemberMoreThanOne() && NetStatus().GetNowSyncState() == 0 && m_is_all_standby;
    Styles().SetButtonModeColorEnable(GetButtonGroup(), ToInt(eButtonID::StartBattle), can_start,
                                      can_start ? eButtonMode::Positive : eButtonMode::Negative, false);
    for (const eButtonID id : {eButtonID::ChangeStage, eButtonID::ChangeRegulation}) {
        Styles().SetButtonModeColorEnable(GetButtonGroup(), ToInt(id), is_host,
                                          is_host ? eButtonMode::Positive : eButtonMode::Negative, false);
    }
}

void AppMenuMultiLobby::SetDefault() {
    AppScriptBaseMenuExtend::SetDefault();
    SetActive(false);
}

void AppMenuMultiLobby::Disp() {
    SetActive(true);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Home, GetBackground());
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
    // Without a connection there is nothing to listen to; the background and the return button are
    // set up all the same.
    if (!NetStatus().IsActivateNet()) return;

    AppNetContainerStatusManager::stDelegateInfo listeners;
    listeners.on_state_change = Bind(this, &AppMenuMultiLobby::OnStateChange);
    listeners.on_member_join = Bind(this, &AppMenuMultiLobby::OnMemberJoin);
    listeners.on_member_left = Bind(this, &AppMenuMultiLobby::OnMemberLeft);
    listeners.on_room_data_received = Bind(this, &AppMenuMultiLobby::OnRoomDataReceived);
    listeners.on_room_member_kick_received = Bind(this, &AppMenuMultiLobby::OnKickReceived);
    listeners.on_param_room_setting_received = Bind(this, &AppMenuMultiLobby::OnParamRoomSettingReceived);
    // LISTENER_NAME is the key for taking the listeners off again in Hide, MenuEndRelease and
    // CloseNetRoom.
    NetStatus().RegistDelegate(LISTENER_NAME, listeners, {});
}

void AppMenuMultiLobby::Hide() {
    SetActive(false);
    // A hidden lobby gets no notices, which is why Initialize asks for the kick status itself.
    NetStatus().RemoveDelegate(LISTENER_NAME);
    AppMenuReturnButton::Hide({});
}

// Gives up everything the menu holds. The listeners go before the team data and panels, so that no
// notice reaches panels already released, and the base class comes last.
void AppMenuMultiLobby::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(GetButtonGroup());
    NetStatus().RemoveDelegate(LISTENER_NAME);
    ClearAllTeamInfo();
    ReleaseTeamInfoPanel();
    // The member is null before Release runs, so nothing can reach the request through it
    // meanwhile, and a later RequestDeckEdit makes a new one.
    if (m_http_req_user_deck_edit) std::exchange(m_http_req_user_deck_edit, nullptr)->Release();
    ReleaseRegulationWindow();
    m_trans_battle_flag = 0;
    m_net_room = nullptr;
    m_net_member_self = nullptr;
    SetStatus(eStatusID::Invalid);
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseMenuExtend::MenuEndRelease();
}

// The frame

void AppMenuMultiLobby::OnFrame() {
    // The lobby states keep the timer and the panels going, the battle states wait for their
    // conditions, and the closing states act once and move on to MenuHide, which has no case here
    // and so does nothing.
    switch (m_status) {
        case eStatusID::Active:
        case eStatusID::ChangeRegulation:
        case eStatusID::Invitation:
        case eStatusID::IsKickMember:
            if (UpdateRoomTimer()) UpdateLobby();
            return;
        case eStatusID::TransBattle:
            // The room can still time out while the hand-over waits; in that case UpdateRoomTimer
            // has already chosen the next state.
            if (!UpdateRoomTimer()) return;
            RefreshNetData();
            return UpdateTransBattle();
        case eStatusID::TransBattleCurrentDeck:
            RefreshNetData();
            // Step 1 is set by the success callback of RequestDeckEdit; until then the state just
            // waits, without the room timer.
            if (m_rno0 == 1) FinishTransBattle();
            return;
        case eStatusID::CloseMenu:
            AppFilterControl::HideBackFilter(Back::Normal);
            // The status changes before the return is made, so the next frame cannot return a
            // second time.
            SetStatus(eStatusID::MenuHide);
            return ClearAndReturn();
        case eStatusID::ReleaseMenu: return ShowMessageThenReturn(TEXT_ROOM_CLOSED);
        case eStatusID::TimeOutRoom: return ShowMessageThenReturn(TEXT_ROOM_TIMED_OUT);
        case eStatusID::KickRoom: return ShowMessageThenReturn(TEXT_KICKED);
        case eStatusID::ExternalTransRoom:
            AppFilterControl::HideBackFilter(Back::Normal);
            // The status stays as it is while the callback is not alive, so this state is tried
            // again on the next frame.
            if (!m_on_rev_menu_trans.IsAlive()) return;
            SetStatus(eStatusID::MenuHide);
            m_on_rev_menu_trans(true, {});
            return;
        case eStatusID::ChangeTagRequest: return UpdateTagRequest();
        case eStatusID::TransTitle:
            // Reached when the deck request fails. The team and member data are cleared before the
            // event asks for the title room.
            AppFilterControl::HideBackFilter(Back::Normal);
            ClearAllTeamInfo();
            NetStatus().ClearMemberSelfData();
            SetStatus(eStatusID::MenuHide);
            CallOnEvent(stEventInfo{GetTransMenuEventId(), nullptr, AppRoomManager::eRoomId::Title});
            return;
        default: return;
    }
}

// Counts the room's time on the host only and tells the caller whether the lobby may go on. With
// 0.01 s left and a frame of 0.016 s the timer falls to -0.006, the room is closed as timed out
// and the result is false. A guest's timer stays at its starting value, so a guest goes on until
// the host's room closes.
bool AppMenuMultiLobby::UpdateRoomTimer() {
    if (NetStatus().IsHost() && m_close_room_timer > 0) {
        m_close_room_timer -= vqEngine::vqTime::GetDeltaTime();
        if (m_close_room_timer <= 0) {
            CloseNetRoom(eStatusID::TimeOutRoom);
            return false;
        }
    }
    return m_close_room_timer > 0;
}

void AppMenuMultiLobby::UpdateLobby() {
    // Comes first because the panels and the kick check below work on the current members.
    RefreshNetData();
    if (NetStatus().IsHost() && NetStatus().GetNowSyncState() != ToInt(eStateId::Non)) {
        // Back from a battle: the room opens again.
        NetStatus().SetSyncState(eStateId::Non, {});
        AppNetContainer::GetInstance().SetRoomJoinOk(1, {});
    }
    UpdateInfoPanel();
    // Repeated each frame because the host can change while the lobby is open.
    if (INVITATION_BUTTON) INVITATION_BUTTON->GetSceneObject()->SetActive(NetStatus().IsHost());

    using eEventID = AppNetContainerStatusManager::eEventID;
    // The event is kept while another box is open or another state is active, and is told once the
    // lobby is free again. It is deleted before the box appears, so one change of host gives one
    // box.
    if (m_status == eStatusID::Active && TellsNewHost() && NetStatus().IsExistEvent(eEventID::BecameHost) &&
        !AppMessageBox::IsNowActiveWindow()) {
        NetStatus().DeleteEventAll(eEventID::BecameHost);
        // The box stays up, over the whole lobby, until its own answer hides it.
        const auto box = std::make_shared<int>(-1);
        *box = AppMessageBox::ShowYes("", AppLocalize::GetMsg(TEXT_BECAME_HOST),
                                      Bind(this, [box](AppMessageBoxButton::eButtonID) { AppMessageBox::Hide(*box); }));
    }
    // The member may leave while the host is still being asked. The question then has no object,
    // so the box is taken away and the lobby goes back to Active.
    if (m_status == eStatusID::IsKickMember) {
        const MemberPtr member = NetStatus().GetNetMember(m_kick_slot);
        if (!member || !NetStatus().IsActiveMember(member)) {
            AppMessageBox::Hide(m_kick_box);
            SetStatus(eStatusID::Active);
        }
    }
}

// Clicks

void AppMenuMultiLobby::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // Any other state, such as an open window or a closing room, drops the click. This also stops
    // a second click from starting the same action twice.
    if (m_status != eStatusID::Active) return;
    const int priority = info.priority;
    // Priorities from TeamPanelSlot0 upwards belong to the team panels, so the lobby's own buttons
    // must keep values below it.
    if (priority >= ToInt(eButtonID::TeamPanelSlot0)) return OnTeamPanelButton(priority);

    switch (static_cast<eButtonID>(priority)) {
        case eButtonID::Invitation: {
            if (!INVITATION_WINDOW_COM) return;
            // The state is set before the window is shown, so that a close callback finds
            // Invitation and can turn it back to Active.
            SetStatus(eStatusID::Invitation);
            const AppPopupBase::Callback close = Bind(this, &AppMenuMultiLobby::CloseInvitationWindow);
            INVITATION_WINDOW_COM->Show(close, close);
            return;
        }
        case eButtonID::StartBattle: return StartBattle();
        case eButtonID::ChangeStage: {
            // Stage 0 and not random is the starting point when there is no room data.
            AppMenuTrainingStageSelect::stInitializeInfo start{0, false};
            if (const AppNetRoomData* room_data = NetStatus().GetRoomData()) {
                start = {room_data->data.stage_id, room_data->data.random_stage};
            }
            // Initialize reads this state on the way back and then skips SendRoomData.
            SetStatus(eStatusID::ChangeStage);
            ClearAllTeamInfo();
            return CallOnSendMessage(this, ToInt(eSendMessageID::SelectStageChange), start);
        }
        case eButtonID::ChangeRegulation:
            // The state changes only if the window really opened; otherwise the lobby would wait
            // for a close that does not come.
            if (OpenRegulationWindow()) SetStatus(eStatusID::ChangeRegulation);
            return;
        default: return;
    }
}

void AppMenuMultiLobby::OnTeamPanelButton(int priority) {
    using ePanelButton = AppMenuLobbyTeamInfoPanel::eButtonID;
    // Undoes the panel's numbering: the quotient is the slot and the remainder the button. An
    // offset of 2 * PANEL_BUTTON_STRIDE + 3 gives slot 2 and button 3, which is Standby. The
    // stride must be at least the panel's MaxNum, or one panel's buttons would run into the next
    // slot.
    const int slot = (priority - ToInt(eButtonID::TeamPanelSlot0)) / PANEL_BUTTON_STRIDE;
    const int button = (priority - ToInt(eButtonID::TeamPanelSlot0)) % PANEL_BUTTON_STRIDE;
    if (slot >= TEAM_MAX) return;
    const bool own = m_net_member_self && m_net_member_self->GetSlotInRoom() == slot;

    switch (static_cast<ePanelButton>(button)) {
        case ePanelButton::Deck_L: return StepDeck(-1);
        case ePanelButton::Deck_R: return StepDeck(+1);
        case ePanelButton::TagEdit: return OnTagEdit();
        case ePanelButton::Standby:
            // The check on the own slot also ensures that m_net_member_self is not null, which
            // ToggleStandby relies on.
            if (own) ToggleStandby();
            return;
        case ePanelButton::Kick:
            // Only the host may remove a member.
            if (NetStatus().IsHost()) ConfirmKick(slot);
            return;
        default: return;
    }
}

// Moves the chosen deck by one and shows and sends the result. The user's saved deck is untouched;
// OnTagEdit and UpdateTransBattle request the change later if the index still differs.
void AppMenuMultiLobby::StepDeck(int step) {
    if (!m_net_member_self) return;
    // Adding DECK_MAX keeps the left side of % from going negative. If there were 10 decks, a step
    // left from 0 gives (0 - 1 + 10) % 10 = 9, and a step right from 9 gives 20 % 10 = 0.
    m_now_current_deck_index = (m_now_current_deck_index + step + AppMenuConst::DECK_MAX) % AppMenuConst::DECK_MAX;
    const int slot = m_net_member_self->GetSlotInRoom();
    if (slot >= 0 && slot < TEAM_MAX) {
        // The old team is cleared first, then CreateTeamMember fills the slot again, and the ids
        // and levels sent are read from that new list.
        m_team_info_list[slot].Clear();
        CreateTeamMember(slot);
        const auto& members = m_team_info_list[slot].member_list;
        NetStatus().SetMemberDataNowTagCharacterInfo(members[0].character_id, members[1].character_id,
                                                     members[0].character_lv, members[1].character_lv);
    }
    NetStatus().SendSelfMemberData({});
    NetStatus().SetMemberObjDeckSetData(m_now_current_deck_index);
    NetStatus().SendSelfMemberObjData({});
}

// Flips the member's own standby flag. Needs m_net_member_self, which the caller has checked. The
// panel is redrawn at once from the new value and the data is sent afterwards, so the player does
// not wait for the network to see the change.
void AppMenuMultiLobby::ToggleStandby() {
    auto& data = m_net_member_self->GetMemberData().data;
    const bool standby = !data.is_standby;
    NetStatus().SetMemberDataStandby(standby);
    if (standby) {
        Vexa::AudioManager::PlaySE(Vexa::AudioManager::eSE::DecideLv1);
        Vexa::AudioManager::PlaySE(Vexa::AudioManager::eSE::CahraGetAdd);
    } else {
        Vexa::AudioManager::PlaySE(Vexa::AudioManager::eSE::Cancel);
    }
    const int slot = m_net_member_self->GetSlotInRoom();
    InitTeamInfoPanel(slot, true, NetStatus().IsHost(), false, standby);
    if (const auto panel = GetTeamPanel(slot)) panel->PlayAnimationStandbyButton(standby);
    NetStatus().SendSelfMemberData({});
}

// Asks before kicking. The slot is kept instead of the member, and the member is looked up again
// when the answer comes, so one who has left by then is simply not found.
void AppMenuMultiLobby::ConfirmKick(int slot) {
    SetStatus(eStatusID::IsKickMember);
    m_kick_slot = slot;
    const auto on_answer = [this](AppMessageBoxButton::eButtonID button) {
        // The box goes away on either answer, and -1 marks that none is open.
        AppMessageBox::Hide(m_kick_box);
        m_kick_box = -1;
        if (IsYes(button)) {
            const MemberPtr member = NetStatus().GetNetMember(m_kick_slot);
            if (member && !NetStatus().IsAudience(member)) {
                AppNetContainer::GetInstance().KickRoomMember(member->GetClientId(),
                                                              Bind(this, [](const AppNetReceivedKickRoomMember&) {}));
            }
        }
        // The state may have moved on while the box was up, for instance to a battle start, and
        // must not be pulled back to Active.
        if (m_status == eStatusID::IsKickMember) SetStatus(eStatusID::Active);
    };
    m_kick_box = AppMessageBox::ShowConfirm("", AppLocalize::GetMsg(TEXT_KICK_MEMBER), Bind(this, on_answer));
}

// Closes the room to new members first and sets the sync state only in the reply, so that the
// line-up is fixed before the battle is announced. The hand-over itself begins in OnStateChange.
// The flag set here makes OnMemberJoin turn away anyone who still gets in between.
void AppMenuMultiLobby::StartBattle() {
    AppFilterControl::ShowBackFilter(eFilterType::Clear, Back::Normal, "", true);
    m_is_battle_start = true;
    AppNetContainer::GetInstance().SetRoomJoinOk(
        0, Bind(this, [](int) { NetStatus().SetSyncState(eStateId::TransBattleScene, {}); }));
}

void AppMenuMultiLobby::CloseInvitationWindow() {
    if (INVITATION_WINDOW_COM) INVITATION_WINDOW_COM->Hide();
    // A close that arrives in another state only hides the window and leaves that state alone.
    if (m_status == eStatusID::Invitation) SetStatus(eStatusID::Active);
}

// Loads the window on first use and keeps it for later ones. Returns false if the object or its
// component is not there.
bool AppMenuMultiLobby::OpenRegulationWindow() {
    if (!m_regulation_window_obj) {
        m_regulation_window_obj = AppShareCacheObject::Instance().GetObject(REGULATION_WINDOW_PATH);
        if (!m_regulation_window_obj) return false;
        m_regulation_window_com = m_regulation_window_obj->GetComponent<AppMultiLobbyRegulationWindow>();
        if (!m_regulation_window_com) {
            // Hands the object back and clears the pointer, so the next try starts from the
            // beginning.
            AppShareCacheObject::Instance().DeleteObject(std::exchange(m_regulation_window_obj, nullptr));
            return false;
        }
        AppFilterControl::AttachMenu(m_regulation_window_obj, AppUIHelper::eRectTransformType::StretchFill);
    }
    m_regulation_window_com->Show(Bind(this, &AppMenuMultiLobby::OnCloseRegulationWindow));
    // The window uses the NormalMost filter, separate from the Normal one of the closing states,
    // so each can be hidden without the other.
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::NormalMost);
    return true;
}

void AppMenuMultiLobby::HideRegulationWindow() {
    if (m_regulation_window_com) m_regulation_window_com->Hide();
}

// The component is released before its object is given back, since it was obtained from that
// object. Both may be null if the window was never opened.
void AppMenuMultiLobby::ReleaseRegulationWindow() {
    if (m_regulation_window_com) m_regulation_window_com->Release();
    m_regulation_window_com = nullptr;
    if (m_regulation_window_obj)
        AppShareCacheObject::Instance().DeleteObject(std::exchange(m_regulation_window_obj, nullptr));
}

// Success returns to the lobby with the rules shown anew; failure leaves the room. On failure the
// state is still ChangeRegulation, by which EndMenuWork knows that it has to hide the window.
void AppMenuMultiLobby::OnCloseRegulationWindow(bool success) {
    AppFilterControl::HideBackFilter(Back::NormalMost);
    if (!success) return EndMenuWork(eStatusID::CloseMenu);
    HideRegulationWindow();
    UpdateRuleInfo();
    SetStatus(eStatusID::Active);
}

void AppMenuMultiLobby::OnTagEdit() {
    // Equal indices mean the chosen deck is already the user's current one, so the edit can open
    // at once. If they differ, for example first 2 and now 4, deck 4 is requested first.
    if (m_now_current_deck_index == m_first_current_deck_index) {
        SetStatus(eStatusID::ChangeTag);
        ClearAllTeamInfo();
        return CallOnSendMessage(this, ToInt(eSendMessageID::SelectTagChange), {});
    }
    SetStatus(eStatusID::ChangeTagRequest);
    SetRno(0, 0, 0);
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::Normal);
    // While this is set, a kick or a lost connection does not tear the menu down under the running
    // request; UpdateTagRequest deals with them afterwards.
    AppNetContainerStatusManager::SetActiveMenuOtherProcess(true);
}

// Step 0 sends the request, 1 waits, 2 is set by the success callback and decides how to go on,
// and 3 keeps that decision from being made twice.
void AppMenuMultiLobby::UpdateTagRequest() {
    switch (m_rno0) {
        // The step is advanced before the call, so an answer that sets it to 2 is not overwritten
        // by the 1.
        case 0: m_rno0 = 1; return RequestDeckEdit();
        case 2: {
            AppNetContainerStatusManager::SetActiveMenuOtherProcess(false);
            m_rno0 = 3;
            // The Clear filter takes the place of the Alpha one here, and the menu is left in
            // NetworkError, for which OnFrame has no case.
            if (EndsOnNetworkErrorAfterDeck() && NetStatus().IsNetworkError()) {
                AppFilterControl::ShowBackFilter(eFilterType::Clear, Back::Normal);
                return SetStatus(eStatusID::NetworkError);
            }
            AppFilterControl::HideBackFilter(Back::Normal);
            // A kick that CheckKick put off takes effect here, ahead of any transition and of the
            // team edit.
            if (m_is_kick_received) return CloseNetRoom(eStatusID::KickRoom);
            if (m_ex_type) {
                // A live callback takes over the transition; without one the room is closed in the
                // usual way.
                if (m_on_rev_menu_trans.IsAlive()) return m_on_rev_menu_trans(true, {});
                return CloseNetRoom(eStatusID::CloseMenu);
            }
            SetStatus(eStatusID::ChangeTag);
            ClearAllTeamInfo();
            return CallOnSendMessage(this, ToInt(eSendMessageID::SelectTagChange), {});
        }
        default: return;
    }
}

// Sends the chosen deck's index for both the team edit and the battle start. The callbacks look at
// the status to see which of the two is waiting, and an answer that comes in any other state
// changes nothing.
void AppMenuMultiLobby::RequestDeckEdit() {
    if (!m_http_req_user_deck_edit) m_http_req_user_deck_edit = Make<AppMenuHttpReqUserDeckEdit>();
    const auto on_success = [this](const std::string&, const std::any&) {
        if (m_status == eStatusID::ChangeTagRequest) m_rno0 = 2;
        if (m_status == eStatusID::TransBattleCurrentDeck) m_rno0 = 1;
    };
    // The flow has shown its own error boxes by then.
    const auto on_error = [this](const std::string&, const std::any&) {
        if (m_status == eStatusID::ChangeTagRequest) AppNetContainerStatusManager::SetActiveMenuOtherProcess(false);
        if (m_status == eStatusID::ChangeTagRequest || m_status == eStatusID::TransBattleCurrentDeck) {
            CloseNetRoom(eStatusID::TransTitle);
        }
    };
    m_http_req_user_deck_edit->Request(Bind(this, on_success), Bind(this, on_error), {}, m_now_current_deck_index);
}

// The battle

void AppMenuMultiLobby::OnStateChange(eStateId state) {
    if (!GetSceneObject()->IsActiveInHierarchy()) return;
    if (state == eStateId::TransCloseLobbyRoom) return CloseNetRoom(eStatusID::ReleaseMenu);
    if (state != eStateId::TransBattleScene) return;
    // A repeated notice must not restart a hand-over under way. The >= relies on the order of
    // eStatusID: states placed from TransBattleEnd on do not take a start.
    if (m_status == eStatusID::TransBattle || m_status >= eStatusID::TransBattleEnd) return;

    // Open boxes and windows are closed first, because their answers would otherwise arrive during
    // the hand-over.
    AppMessageBox::HideAll();
    if (m_status == eStatusID::Invitation) CloseInvitationWindow();
    AppFilterControl::ShowBackFilter(eFilterType::Clear, Back::Normal);
    // The host's hand-over goes by steps of its own from 0, not by the state's number.
    SetStatus(eStatusID::TransBattle);
    SetRno(0, 0, 0);
    m_trans_battle_flag |= TRANS_BATTLE_SYNC_STATE;
    // The sound is played for guests only.
    if (!NetStatus().IsHost()) Vexa::AudioManager::PlaySE(Vexa::AudioManager::eSE::DecideLv2);
}

// Waits until both marks are set, the sync state and the room data, whichever comes first. If the
// chosen deck is the current one it finishes at once; otherwise the deck request goes first and
// OnFrame finishes after its success.
void AppMenuMultiLobby::UpdateTransBattle() {
    if (!NetStatus().IsActivateNet()) return;
    const bool sent = (m_trans_battle_flag & TRANS_BATTLE_ROOM_DATA) != 0;
    if (NetStatus().IsHost() && m_rno0 == 0 && (m_trans_battle_flag & TRANS_BATTLE_SYNC_STATE) && !sent) {
        // Sent every frame until the room data with the battle flag comes back.
        if (!NetStatus().SendBattleSetting({})) return CloseNetRoom(eStatusID::ReleaseMenu);
    }
    // Compares the whole value, so one mark alone is not enough and the next frame looks again.
    if (m_trans_battle_flag != (TRANS_BATTLE_ROOM_DATA | TRANS_BATTLE_SYNC_STATE)) return;
    if (m_now_current_deck_index == m_first_current_deck_index) return FinishTransBattle();
    SetStatus(eStatusID::TransBattleCurrentDeck);
    // The step is set to 0 before the request, as the success callback sets it to 1.
    SetRno(0, 0, 0);
    RequestDeckEdit();
}

void AppMenuMultiLobby::OnRoomDataReceived(const RoomPtr& room) {
    // The line-up and the start come one after the other, and a busy guest may take in the line-up first: it is kept
    // for the start, which then goes on at once.
    if (!room || !room->GetRoomData().data.trans_battle || m_status == eStatusID::TransBattleEnd) return;
    // The clear filter goes up as soon as the line-up is in, even if the start itself has not
    // arrived yet.
    AppFilterControl::ShowBackFilter(eFilterType::Clear, Back::Normal, "", true);
    if (const auto setting = AppBattleManager::GetSetting()) FillBattleSetting(*setting);
    m_trans_battle_flag |= TRANS_BATTLE_ROOM_DATA;
}

// Ends the lobby's part of the start. A playing member sends the final pair and requests the
// follow relation to the others; an audience member skips both. The battle event is raised for
// everyone.
void AppMenuMultiLobby::FinishTransBattle() {
    // Set first, so that a further start notice or room data arriving from here on is ignored.
    SetStatus(eStatusID::TransBattleEnd);
    if (m_net_member_self && !NetStatus().IsAudience(m_net_member_self) && m_net_member_self->GetSlotInRoom() >= 0) {
        const auto deck = AppUserDataHelper::GetCurrentDeckData();
        // The deck is read from the user data, which is why a changed deck had to be requested
        // before this point.
        if (AppMenuHelper::IsValidDeckData(deck)) {
            NetStatus().SetMemberDataFirstTagCharacterInfo(deck[0]->chara_id, deck[1]->chara_id);
        }
        NetStatus().SendSelfMemberData({});

        // Collects the user ids of everyone in the room except the member itself, skipping null
        // entries; without a room the list stays empty.
        std::vector<int64_t> others;
        if (m_net_room) {
            for (const MemberPtr& member : m_net_room->GetMemberList()) {
                if (member && member != m_net_member_self) others.push_back(member->GetUserSummaryData().m_user_id);
            }
        }
        const auto request = Make<AppHttpRequestFriendFollowType>();
        request->SetRelUserIds(others);
        // NoWait lets the battle start go on without waiting for the answer.
        AppHttpSequencer::GetInstance().RequestStart({}, request, AppHttpSequencer::eSequenceType::NoWait);
    }
    AppFilterControl::HideBackFilter(Back::Normal);
    CallOnEvent(stEventInfo{GetBattleStartEventId(), nullptr, {}});
}

void AppMenuMultiLobby::OnMemberJoin(const MemberPtr& member) {
    if (!member) return;
    // The join was under way when the room was closed to new members. The host sends the late
    // member away and leaves the panels as they are.
    if (m_is_battle_start && NetStatus().IsHost()) {
        // The room is fixed once the start was pressed.
        AppNetContainer::GetInstance().KickRoomMember(member->GetClientId(), {});
        return;
    }
    RefreshNetData();
    InitAllTeamMember();
    const int slot = member->GetSlotInRoom();
    // A member outside the team slots joins without the sound.
    if (slot >= 0 && slot < TEAM_MAX) Vexa::AudioManager::PlaySE(JOIN_SOUND);
}

// Builds all slots again from the room, so it does not matter which member left.
void AppMenuMultiLobby::OnMemberLeft(const MemberPtr&) {
    RefreshNetData();
    InitAllTeamMember();
}

void AppMenuMultiLobby::OnParamRoomSettingReceived(const AppParamRoomSetting&) {
    // A hidden lobby skips this, since Initialize reads the rules again.
    if (GetSceneObject()->IsActiveInHierarchy()) UpdateRuleInfo();
}

// The notice names its target by client id, so one meant for another member is passed over. Once a
// kick has been taken in, repeats are ignored.
void AppMenuMultiLobby::OnKickReceived(const AppNetReceivedKickRoomMember& notice) {
    if (m_is_kick_received || !GetSceneObject()->IsActiveInHierarchy()) return;
    const MemberPtr self = NetStatus().GetMemberSelf();
    if (!self || notice.m_target_client_id != self->GetClientId()) return;
    CheckKick();
}

// Shared by the live notice and by Initialize, which finds a kick that happened earlier.
void AppMenuMultiLobby::CheckKick() {
    if (!IsActiveInput()) return;
    if (AppSideMenu::IsWaitExternalTransitionRoom()) AppSideMenu::CancelWaitMode();
    // Must be set before the return below, because UpdateTagRequest looks at it once the deck
    // request is done.
    m_is_kick_received = true;
    // The deck request of a team edit under way finishes the job.
    if (AppNetContainerStatusManager::IsMenuOtherProcess() || !LeavesOnKick()) return;
    AppMessageBox::HideAll();
    CloseNetRoom(eStatusID::KickRoom);
}

// Tells the whole room to close through the sync state; each lobby then closes itself in
// OnStateChange. Returns false for a guest without calling prg.
bool AppMenuMultiLobby::CloseLobbyRoomByHost(AppNetContainer::SyncStateResult prg) {
    if (!NetStatus().IsHost()) return false;
    return NetStatus().SetSyncState(eStateId::TransCloseLobbyRoom, std::move(prg));
}

// The ways out

void AppMenuMultiLobby::CloseNetRoom(eStatusID next) {
    AppFilterControl::ShowBackFilter(eFilterType::Clear, Back::Normal);
    // Makes the next Initialize take the user's current deck, so a choice made in this room is not
    // carried into another.
    m_first_current_deck_index = -1;
    SetStatus(eStatusID::NowCloseNetRoom);
    m_net_close_next_id = next;
    // The listeners are removed before the disconnect, so that its own notices do not come back
    // into a lobby that is already closing.
    NetStatus().RemoveDelegate(LISTENER_NAME);
    NetStatus().RequestDisactivateNet();
    SetStatus(next);
}

// Clears away whatever is open and then closes the room. The checks on m_status must run before
// CloseNetRoom, which overwrites it.
void AppMenuMultiLobby::EndMenuWork(eStatusID next) {
    AppMessageBox::HideAll();
    if (AppSideMenu::IsWaitExternalTransitionRoom()) AppSideMenu::CancelWaitMode();
    if (m_status == eStatusID::Invitation && INVITATION_WINDOW_COM) INVITATION_WINDOW_COM->Hide();
    if (m_status == eStatusID::ChangeRegulation) {
        HideRegulationWindow();
        AppFilterControl::HideBackFilter(Back::NormalMost);
    }
    CloseNetRoom(next);
}

// The team and member data are cleared before the call that leaves the menu.
void AppMenuMultiLobby::ClearAndReturn() {
    ClearAllTeamInfo();
    NetStatus().ClearMemberSelfData();
    CallOnSelBackEnd(this, {});
}

void AppMenuMultiLobby::ShowMessageThenReturn(int text_id) {
    AppFilterControl::HideBackFilter(Back::Normal);
    // Leaves the closing state at once, so the box is shown one time and not on each frame; the
    // return is made when it is answered.
    SetStatus(eStatusID::MenuHide);
    ShowNoticeBox("", AppLocalize::GetMsg(text_id), Bind(this, &AppMenuMultiLobby::ClearAndReturn));
}

// Returns true when the back key was used here, and false in states that do not take it.
bool AppMenuMultiLobby::OnBackMenu() {
    if (m_status != eStatusID::Active && m_status != eStatusID::ChangeRegulation) return false;
    // With the connection gone, a box already on the screen keeps the key.
    if (!NetStatus().IsActivateNet() && AppMessageBox::IsNowActiveWindow()) return false;
    // Back closes just the regulation window; the room is left only from the lobby itself.
    if (m_status == eStatusID::ChangeRegulation) {
        OnCloseRegulationWindow(true);
        return true;
    }
    AppMessageBox::ShowConfirm("", AppLocalize::GetMsg(TEXT_LEAVE_ROOM),
                               Bind(this, [this](AppMessageBoxButton::eButtonID button) {
                                   AppMessageBox::HideAll();
                                   // The lobby may have moved on while the box was open, for
                                   // instance into a battle start, and a late yes must not close
                                   // the room then.
                                   if (IsYes(button) && m_status == eStatusID::Active)
                                       CloseNetRoom(eStatusID::CloseMenu);
                               }));
    return true;
}

// Answers a request to leave for another menu. A lost connection is dealt with at once; any other
// request asks the player first, returns false for the time being, and gives its answer through
// m_on_rev_menu_trans.
bool AppMenuMultiLobby::OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                                      const std::any& data) {
    AppScriptBaseMenuExtend::OnExternalTransitionMenuEvent(prg, type, data);

    // The control's own type is its notice that the connection was lost.
    if (IsOwnControl(type)) {
        if (NetStatus().IsActivateNet()) return true;
        // A deck request for the team edit is still running and is left to finish first.
        if (AppNetContainerStatusManager::IsMenuOtherProcess()) return false;
        EndMenuWork(eStatusID::MenuHide);
        // CloseNetRoom has just put this filter up, and MenuHide has no step in OnFrame that would
        // take it down.
        AppFilterControl::HideBackFilter(Back::Normal);
        ClearAllTeamInfo();
        NetStatus().ClearMemberSelfData();
        if (!NetStatus().IsRegistDelegate(LISTENER_NAME)) CallOnSelBackEnd(this, {});
        SetStatus(eStatusID::MenuHide);
        return true;
    }

    // Kept as a plain bool for the callback, which runs later, when the type reference may no
    // longer be at hand.
    const bool from_side_menu = type == typeid(AppSideMenu);
    AppMessageBox::ShowConfirm("", AppLocalize::GetMsg(TEXT_LEAVE_ROOM),
                               Bind(this, [this, from_side_menu](AppMessageBoxButton::eButtonID button) {
                                   AppMessageBox::HideAll();
                                   if (!IsYes(button)) {
                                       // The one who asked is waiting for an answer, so a no has
                                       // to be passed on too.
                                       if (m_on_rev_menu_trans.IsAlive()) m_on_rev_menu_trans(false, {});
                                       return;
                                   }
                                   const bool gem_shop = from_side_menu && AppSideMenu::GetNowActiveMode() ==
                                                                               AppSideMenu::eActiveMode::WaitGemPop;
                                   // For this mode the transition is allowed first and the room
                                   // closed through CloseMenu. Other requests go through
                                   // ExternalTransRoom, where OnFrame gives the yes after the room
                                   // has been closed.
                                   if (gem_shop) {
                                       if (m_on_rev_menu_trans.IsAlive()) m_on_rev_menu_trans(true, {});
                                       return CloseNetRoom(eStatusID::CloseMenu);
                                   }
                                   CloseNetRoom(eStatusID::ExternalTransRoom);
                               }));
    return false;
}
