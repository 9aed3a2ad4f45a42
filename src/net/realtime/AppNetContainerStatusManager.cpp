/*
 * Turns the container's connection state and room events into callbacks for registered listeners.
 * Requests run at once, but while m_is_work is set they are queued, and Update empties the queue
 * before and after its pass over the work list. Activation adds a work item that is polled until
 * the connection is up with all members placed, has failed or has run out of time; success hooks
 * the room events. A connection lost later unhooks them and is recorded as an error. The first
 * error recorded decides which message the player sees, and a new connection attempt clears it.
 */
#include "net/realtime/AppNetContainerStatusManager.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Singleton.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleSetting.h"
#include "framework/util/vqCryptography.h"
#include "framework/vqEngine.h"
#include "storage/AppLocalize.h"

namespace {

constexpr int TEXT_ROOM_DISSOLVED = 1100;
constexpr int TEXT_DISCONNECTED = 1102;
constexpr int TEXT_KICKED = 1302;
constexpr int TEXT_DISCONNECTED_IN_MULTI_TRAINING = 1318;

using Manager = AppNetContainerStatusManager;

} // namespace

AppNetContainerStatusManager& AppNetContainerStatusManager::Instance() {
    return Singleton<AppNetContainerStatusManager>::Get();
}

void AppNetContainerStatusManager::OnConstructed() {
    Initialize();
}

// Listeners are stored and compared by this checksum alone; the name itself is not kept.
uint32_t AppNetContainerStatusManager::GetKey(std::string_view id_str) {
    return vqCryptography::vqCRC32::GetValue(id_str);
}

// Brings the manager back to its starting state, dropping listeners, pending requests and errors.
// The two works added at the end stay in the list for good, since neither ever asks to be removed.
bool AppNetContainerStatusManager::Initialize() {
    m_net_status = AppNetConst::eStatus::None;
    m_delegate_list.clear();
    m_work_info_list.clear();
    m_request.Clear();
    m_request.Initialize(-1);
    m_state_id = 0;
    m_is_work = false;
    m_is_activate = false;
    ResetErrorList();
    m_first_error_mes_info = {};
    m_event_list.clear();
    m_net_detail_info.host_slot = -1;
    m_is_menu_other_process_mode = false;
    // Key-value messages are hooked for the manager's whole life, whereas the handlers of
    // RegistNetDelegate last only for one connection.
    AppNetContainer::GetInstance().AddHandleKeyValueReceived(Bind(this, &Manager::OnReceivedKeyValue));
    AddWork({eWorkId::StateChange});
    AddWork({eWorkId::CheckConnected, AppNetConst::eActivateMode::Max, eWorkCheckConnectedStatus::Checking});
    return true;
}

void AppNetContainerStatusManager::Release() {
    m_request.Clear();
    m_delegate_list.clear();
    m_work_info_list.clear();
    m_error_list.clear();
    m_event_list.clear();
    // The handler is bound to this object, so it has to be taken off before the object is dropped.
    AppNetContainer::GetInstance().RemoveHandleKeyValueReceived(Bind(this, &Manager::OnReceivedKeyValue));
    m_is_activate = false;
    m_net_detail_info.host_slot = -1;
    // This must stay the last step, because the object may be gone once the singleton lets go of
    // it.
    Singleton<AppNetContainerStatusManager>::Drop();
}

void AppNetContainerStatusManager::Update() {
    UpdateRequest();
    m_is_work = true;
    UpdateWork();
    m_is_work = false;
    // Carries out, still in this frame, what listeners asked for while the work pass was calling
    // them.
    UpdateRequest();
}

void AppNetContainerStatusManager::Queue(eRequestId id, stRequestInfo info) {
    m_request.Add(REQUEST_NAME, REQUEST_NAME, static_cast<int>(id), std::move(info));
}

// Runs until the queue is empty, so a request that is added by another one's callback is handled
// in the same call.
void AppNetContainerStatusManager::UpdateRequest() {
    vqSendMessageFactory::stRequestInfo record;
    while (m_request.Get(REQUEST_NAME, record)) {
        // any_cast on a pointer gives null when the data is of another type; the request then runs
        // with default values.
        const auto* held = std::any_cast<stRequestInfo>(&record.detail.data);
        const stRequestInfo payload = held ? *held : stRequestInfo{};
        switch (static_cast<eRequestId>(record.detail.req_id)) {
            case eRequestId::RegistDelegate: RegistDelegateExe(payload.delegate_info, payload.on_action); break;
            case eRequestId::RemoveDelegate: RemoveDelegateExe(payload.delegate_info.id); break;
            case eRequestId::Activate: RequestActivateNetExe(payload.srv_con_type, payload.activate_mode); break;
            case eRequestId::GetMem: RequestGetMemberSlotExe(); break;
            case eRequestId::Disactivate: RequestDisactivateNetExe(); break;
            default: break;
        }
    }
}

// The result points into the vector, so it must not be used after a work has been added or erased;
// look the work up again instead.
AppNetContainerStatusManager::stWorkInfo* AppNetContainerStatusManager::FindWork(eWorkId id) {
    const auto found = std::ranges::find(m_work_info_list, id, &stWorkInfo::id);
    return found == m_work_info_list.end() ? nullptr : &*found;
}

// Each id is held at most once. Adding one that is present changes nothing, not even its mode or
// status.
void AppNetContainerStatusManager::AddWork(stWorkInfo work) {
    if (!FindWork(work.id)) m_work_info_list.push_back(work);
}

// Walks backwards, so erasing the current work does not shift those still to be visited, and works
// added during the pass wait for the next one. A check that returns false has finished and is
// taken out.
void AppNetContainerStatusManager::UpdateWork() {
    for (size_t i = m_work_info_list.size(); i-- > 0;) {
        // A listener that calls Initialize rebuilds the list in the middle of the pass, so the
        // index is tested again.
        if (i >= m_work_info_list.size()) continue;
        bool keep = true;
        switch (m_work_info_list[i].id) {
            case eWorkId::CheckRoomActivate: keep = CheckWorkRoomActivate(); break;
            case eWorkId::GetMemberSlot: keep = CheckWorkGetMemberSlot(); break;
            case eWorkId::StateChange: keep = CheckSyncState(); break;
            case eWorkId::ChangeBecameHost: keep = CheckBecameHost(); break;
            default: break;
        }
        if (!keep && i < m_work_info_list.size())
            m_work_info_list.erase(m_work_info_list.begin() + static_cast<ptrdiff_t>(i));
    }
    // The watch over the connection comes after the loop, so an activation that succeeded in this
    // very pass is already covered by it.
    if (stWorkInfo* connected = FindWork(eWorkId::CheckConnected); connected && m_is_activate)
        CheckConnecting(*connected);
}

// The return value says whether the attempt is over, and status says how it ended, so the two must
// be read together. An enabled connection counts as over only once the own member is enabled too.
// The cached room and own member are refreshed on the way.
bool AppNetContainerStatusManager::CheckActivateNet(AppNetConst::eStatus& status) {
    AppNetContainer& container = AppNetContainer::GetInstance();
    m_net_status = status = container.GetNetStatus();
    m_room = container.GetCurRoom();
    m_member_self = container.GetMemberSelf();
    using enum AppNetConst::eStatus;
    if (status == ConnectionEnabled) return m_member_self && m_member_self->GetConnectionEnabled();
    return status == ConnectionFailed || status == ConnectionDisconnected;
}

// More than a query: it refreshes m_member_self and m_room, and CheckSyncState and CheckBecameHost
// read the own member right after calling it.
bool AppNetContainerStatusManager::IsConnected() {
    AppNetConst::eStatus status;
    return CheckActivateNet(status) && status == AppNetConst::eStatus::ConnectionEnabled;
}

// The wait is restarted even when the request is only queued or an attempt is already running.
void AppNetContainerStatusManager::RequestActivateNet(AppNetConst::eSrvConType type, AppNetConst::eActivateMode mode) {
    m_wait_time = 0;
    if (m_is_work) return Queue(eRequestId::Activate, {.activate_mode = mode, .srv_con_type = type});
    RequestActivateNetExe(type, mode);
}

// Without a working connection the request is dropped here, and an attempt still under way goes
// on.
void AppNetContainerStatusManager::RequestDisactivateNet() {
    if (!IsConnected()) return;
    if (m_is_work) return Queue(eRequestId::Disactivate, {});
    RequestDisactivateNetExe();
}

void AppNetContainerStatusManager::RequestGetMemberSlot() {
    if (m_is_work) return Queue(eRequestId::GetMem, {});
    RequestGetMemberSlotExe();
}

// An empty name is ignored, and on_regist is then not called either.
void AppNetContainerStatusManager::RegistDelegate(std::string_view id_str, const stDelegateInfo& info,
                                                  Action on_regist) {
    if (id_str.empty()) return;
    const stWorkDelegateInfo set{GetKey(id_str), info};
    // Notify may be walking the listener list at this moment, so the change waits until the
    // callbacks are done.
    if (m_is_work) return Queue(eRequestId::RegistDelegate, {.delegate_info = set, .on_action = on_regist});
    RegistDelegateExe(set, on_regist);
}

void AppNetContainerStatusManager::RemoveDelegate(std::string_view id_str) {
    if (id_str.empty()) return;
    if (m_is_work) return Queue(eRequestId::RemoveDelegate, {.delegate_info = {GetKey(id_str), {}}});
    RemoveDelegateExe(GetKey(id_str));
}

// A registration that is still queued does not show here until the queue has been emptied.
bool AppNetContainerStatusManager::IsRegistDelegate(std::string_view id_str) const {
    const uint32_t key = GetKey(id_str);
    return std::ranges::find(m_delegate_list, key, &stWorkDelegateInfo::id) != m_delegate_list.end();
}

// Gives out a copy, so changes to it do not reach the registered listener. On false, info is left
// as it was.
bool AppNetContainerStatusManager::GetDelegateInfo(std::string_view id_str, stDelegateInfo& info) const {
    if (id_str.empty()) return false;
    const auto found = std::ranges::find(m_delegate_list, GetKey(id_str), &stWorkDelegateInfo::id);
    if (found == m_delegate_list.end()) return false;
    info = found->info;
    return true;
}

// Registering a known name replaces its callbacks in place, so the listener keeps its turn in the
// order of notification. on_regist comes last and finds the new entry in the list.
void AppNetContainerStatusManager::RegistDelegateExe(const stWorkDelegateInfo& set, const Action& on_regist) {
    const auto found = std::ranges::find(m_delegate_list, set.id, &stWorkDelegateInfo::id);
    if (found != m_delegate_list.end()) {
        found->info = set.info;
    } else {
        m_delegate_list.push_back(set);
    }
    if (on_regist.IsAlive()) on_regist();
}

void AppNetContainerStatusManager::RemoveDelegateExe(uint32_t key) {
    const auto found = std::ranges::find(m_delegate_list, key, &stWorkDelegateInfo::id);
    if (found == m_delegate_list.end()) return;
    // The callback is copied and called while the listener is still registered. It may itself
    // change the list and make the iterator stale, so the entry is then looked up afresh by its
    // key.
    const OnRemoveDelegate on_remove = found->info.on_remove_delegate;
    if (on_remove.IsAlive()) on_remove();
    RemoveDelegateInfo(key);
}

void AppNetContainerStatusManager::RemoveDelegateInfo(uint32_t key) {
    const auto found = std::ranges::find(m_delegate_list, key, &stWorkDelegateInfo::id);
    if (found != m_delegate_list.end()) m_delegate_list.erase(found);
}

// True means that an attempt with this mode is now being watched, be it new or already running;
// false means that one with another mode is in the way.
bool AppNetContainerStatusManager::AddWorkCheckRoomActivate(AppNetConst::eActivateMode mode) {
    if (const stWorkInfo* work = FindWork(eWorkId::CheckRoomActivate)) return work->mode == mode;
    m_work_info_list.push_back({eWorkId::CheckRoomActivate, mode});
    return true;
}

void AppNetContainerStatusManager::RequestActivateNetExe(AppNetConst::eSrvConType type,
                                                         AppNetConst::eActivateMode mode) {
    if (!AddWorkCheckRoomActivate(mode)) return;
    // When already connected, the work added above is enough: the next pass finds the connection
    // up and tells the listeners, and no new attempt is started.
    if (IsConnected()) return;
    // Errors, message state, host slot and events belong to one connection, so all are cleared
    // before the next begins.
    ResetErrorList();
    m_net_detail_info.host_slot = -1;
    m_first_error_mes_info = {};
    ClearEvent();
    AppNetContainer& container = AppNetContainer::GetInstance();
    // The kind goes first, so that the attempt starts with the address list that belongs to it.
    container.SetSrvConType(type);
    container.ActivateNet(mode);
}

// Returns true for as long as the attempt is undecided. Any other outcome is told once through
// on_activate_net, and the work ends.
bool AppNetContainerStatusManager::CheckWorkRoomActivate() {
    AppNetConst::eStatus status;
    const bool concluded = CheckActivateNet(status);
    const bool enabled = status == AppNetConst::eStatus::ConnectionEnabled;
    // A connection that is up while the server never placed the own member counts towards the wait as well:
    // otherwise a missing answer would keep the attempt open for ever.
    if (!concluded && !enabled) return true;

    const bool failed = !enabled;
    // A failed attempt skips the look at the room's members and has no slots to wait for.
    const bool slots_ready = failed || (concluded && CheckGetMemberSlot());
    // Time counts only from the point where the connection is up. With frames of 0.5 s, the tenth
    // one counted reaches 5.0 and gives up if a member still has no slot.
    m_wait_time += vqEngine::vqTime::GetDeltaTime();
    if (!slots_ready && m_wait_time < MEMBER_SLOT_WAIT_SEC) return true;

    const bool is_error = failed || !slots_ready;
    if (is_error) {
        // A cause found on the way was said already; this one is said only when there was none.
        AppNetContainer::GetInstance().LogConnectionEnd(
            failed ? std::string("the attempt to connect failed")
                   : Format("it was given no place in a room within {0} s", MEMBER_SLOT_WAIT_SEC));
        // The error is recorded before the listeners are told, so they can already ask for it in
        // their callback.
        AddErrorList(eErrorType::Disactivate);
        // What timed out is still connected; it must not stay open behind the player's back.
        if (enabled) AppNetContainer::GetInstance().DisactivateNet();
    } else {
        m_is_activate = true;
        RegistNetDelegate();
        AddWork({eWorkId::ChangeBecameHost});
    }
    m_is_menu_other_process_mode = false;
    Notify(&stDelegateInfo::on_activate_net, is_error);
    return false;
}

// A pending attempt is dropped without a callback to the listeners. For an active connection the
// flag is cleared before the closing, which keeps CheckConnecting from reporting a wanted
// disconnect as a lost line.
void AppNetContainerStatusManager::RequestDisactivateNetExe() {
    std::erase_if(m_work_info_list, [](const stWorkInfo& work) { return work.id == eWorkId::CheckRoomActivate; });
    if (!m_is_activate) return;
    m_is_activate = false;
    RemoveNetDelegate();
    AppNetContainer::GetInstance().DisactivateNet();
}

void AppNetContainerStatusManager::RequestGetMemberSlotExe() {
    AddWork({eWorkId::GetMemberSlot});
}

// Polled until every member has a slot, then tells the listeners once and ends; it has no time
// limit of its own.
bool AppNetContainerStatusManager::CheckWorkGetMemberSlot() {
    if (!CheckGetMemberSlot()) return true;
    Notify(&stDelegateInfo::on_mem_get_slot);
    return false;
}

// A slot of -1 means not yet placed. An empty member list passes as ready, and the container must
// have a current room, since the pointer is used unchecked.
bool AppNetContainerStatusManager::CheckGetMemberSlot() {
    m_room = AppNetContainer::GetInstance().GetCurRoom();
    return std::ranges::all_of(m_room->GetMemberList(),
                               [](const MemberPtr& member) { return member->GetSlotInRoom() != -1; });
}

// There may be no battle setting at all, for instance outside a battle; the general text is used
// then.
int AppNetContainerStatusManager::GetDisconnectTextId() const {
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    const bool multi_training = setting && setting->m_battle_mode == AppConst::eBattleMode::Training &&
                                setting->m_battle_type == AppConst::eBattleType::Multi;
    return multi_training ? TEXT_DISCONNECTED_IN_MULTI_TRAINING : TEXT_DISCONNECTED;
}

// Handles a lost connection. If an error such as a kick is already known, listeners are told at
// once, with no second message. Otherwise a message is shown and on_disconnected waits for the
// player's answer, unless another message has taken the place.
void AppNetContainerStatusManager::CheckConnecting(stWorkInfo& work) {
    if (work.status != eWorkCheckConnectedStatus::Checking || IsConnected()) return;
    m_is_activate = false;
    RemoveNetDelegate();
    if (m_first_error_type != eErrorType::Non) {
        AddErrorList(eErrorType::Disactivate);
        Notify(&stDelegateInfo::on_disconnected);
        return;
    }
    const bool shown = ShowErrMessage(eErrorType::Disactivate, AppLocalize::GetMsg(GetDisconnectTextId()),
                                      Bind(this, &Manager::OnCheckConnectedDialogYes), false);
    AddErrorList(eErrorType::Disactivate);
    if (shown) {
        // The new status keeps the following frames from opening the message again while the
        // connection is still down.
        FindWork(eWorkId::CheckConnected)->status = eWorkCheckConnectedStatus::ShowDialog;
    } else {
        Notify(&stDelegateInfo::on_disconnected);
    }
}

// The button arrives outside Update, so the working flag is set here by hand and the queue emptied
// afterwards.
void AppNetContainerStatusManager::OnCheckConnectedDialogYes(AppMessageBoxButton::eButtonID) {
    stWorkInfo* work = FindWork(eWorkId::CheckConnected);
    if (!work) return;
    m_is_work = true;
    Notify(&stDelegateInfo::on_disconnected);
    // Looked up again because a listener may have changed the work list. Back at Checking, the
    // work is ready to watch the next connection.
    if ((work = FindWork(eWorkId::CheckConnected))) work->status = eWorkCheckConnectedStatus::Checking;
    m_is_work = false;
    UpdateRequest();
}

// Reports a state once when it changes. State 0 is not reported but resets the memory, so 1001,
// 1001, 0, 1001 leads to two callbacks.
bool AppNetContainerStatusManager::CheckSyncState() {
    if (!IsConnected()) return true;
    const int state = m_member_self->GetSyncState();
    if (state == 0) {
        m_state_id = 0;
    } else if (state != m_state_id) {
        m_state_id = state;
        Notify(&stDelegateInfo::on_state_change, static_cast<AppNetContainerStatus::eStateId>(state));
    }
    return true;
}

// The first host seen only sets the mark, even if it is the own player. Slot 2 first and slot 0
// later adds the event when the own slot is 0.
bool AppNetContainerStatusManager::CheckBecameHost() {
    if (!IsConnected()) {
        // An event from a lost connection would mislead the next one, so it goes together with the
        // work.
        DeleteEventAll(eEventID::BecameHost);
        return false;
    }
    const MemberPtr host = GetMemberHost();
    if (!host || host->GetSlotInRoom() < 0) return true;
    if (m_net_detail_info.host_slot < 0) {
        m_net_detail_info.host_slot = host->GetSlotInRoom();
        return true;
    }
    if (host->GetSlotInRoom() != m_net_detail_info.host_slot) {
        m_net_detail_info.host_slot = host->GetSlotInRoom();
        if (m_member_self && m_member_self->GetSlotInRoom() == m_net_detail_info.host_slot) {
            // Deleting first leaves at most one such event waiting, however often the host
            // changes.
            DeleteEventAll(eEventID::BecameHost);
            AddEvent(eEventID::BecameHost);
        }
    }
    return true;
}

// RemoveNetDelegate must undo exactly this set with the same bindings, so a handler added here
// needs its counterpart there.
void AppNetContainerStatusManager::RegistNetDelegate() {
    AppNetContainer& container = AppNetContainer::GetInstance();
    container.AddHandleRoomMemberJoin(Bind(this, &Manager::OnRoomMemberJoin));
    container.AddHandleRoomMemberLeft(Bind(this, &Manager::OnRoomMemberLeft));
    container.AddHandleRoomDataReceived(Bind(this, &Manager::OnReceivedRoomData));
    container.AddHandleKickRoomMemberReceived(Bind(this, &Manager::OnReceivedKickRoomMember));
    container.AddHandleSearchRoomReceived(Bind(this, &Manager::OnReceivedSearchRoom));
    container.AddHandleUlParamRoomSettingReceived(Bind(this, &Manager::OnReceivedParamRoomSetting));
    container.AddHandleReqFriendReceived(Bind(this, &Manager::OnReceivedReqFriend));
    container.AddHandleCommonNotify(Bind(this, &Manager::OnCommonNotify));
}

void AppNetContainerStatusManager::RemoveNetDelegate() {
    AppNetContainer& container = AppNetContainer::GetInstance();
    container.RemoveHandleRoomMemberJoin(Bind(this, &Manager::OnRoomMemberJoin));
    container.RemoveHandleRoomMemberLeft(Bind(this, &Manager::OnRoomMemberLeft));
    container.RemoveHandleRoomDataReceived(Bind(this, &Manager::OnReceivedRoomData));
    container.RemoveHandleKickRoomMemberReceived(Bind(this, &Manager::OnReceivedKickRoomMember));
    container.RemoveHandleSearchRoomReceived(Bind(this, &Manager::OnReceivedSearchRoom));
    container.RemoveHandleUlParamRoomSettingReceived(Bind(this, &Manager::OnReceivedParamRoomSetting));
    container.RemoveHandleReqFriendReceived(Bind(this, &Manager::OnReceivedReqFriend));
    container.RemoveHandleCommonNotify(Bind(this, &Manager::OnCommonNotify));
}

template <class Slot, class Argument>
void AppNetContainerStatusManager::OnContainerEvent(Slot slot, const Argument& argument) {
    m_is_work = true;
    Notify(slot, argument);
    m_is_work = false;
    UpdateRequest();
}

void AppNetContainerStatusManager::OnReceivedKickRoomMember(const AppNetReceivedKickRoomMember& record) {
    const MemberPtr& self = AppNetContainer::GetInstance().GetMemberSelf();
    // Only the removal of the own player is an error; for other members the listeners are merely
    // told. Recording comes first, so a listener already sees the error.
    if (self && self->GetClientId() == record.m_target_client_id) AddErrorList(eErrorType::Kick);
    OnContainerEvent(&stDelegateInfo::on_room_member_kick_received, record);
}

void AppNetContainerStatusManager::OnCommonNotify(AppNetConst::eCommonNotifyType type) {
    if (type == AppNetConst::eCommonNotifyType::RoomDissolveAnnounce) AddErrorList(eErrorType::RoomDissolve);
    OnContainerEvent(&stDelegateInfo::on_common_notify, type);
}

bool AppNetContainerStatusManager::IsActivateNet() {
    return IsConnected();
}

// On false nothing was sent and prg is not registered, so it will not be called.
bool AppNetContainerStatusManager::SetSyncState(AppNetContainerStatus::eStateId id,
                                                AppNetContainer::SyncStateResult prg) {
    if (!IsConnected()) return false;
    AppNetContainer::GetInstance().SyncState(static_cast<int>(id), prg);
    return true;
}

// Gives the state that CheckSyncState saw last, so a change becomes visible here only after the
// next work pass.
int AppNetContainerStatusManager::GetNowSyncState() {
    return IsConnected() ? m_state_id : 0;
}

void AppNetContainerStatusManager::AddErrorList(eErrorType type) {
    m_error_list.push_back(type);
    SetFirstErrorType(type);
}

// Later errors do not replace the first: a kick followed by the loss of the line stays a kick, and
// the player reads the reason that matters.
void AppNetContainerStatusManager::SetFirstErrorType(eErrorType type) {
    if (m_first_error_type == eErrorType::Non) m_first_error_type = type;
}

// The state of the message is not touched here; RequestActivateNetExe and Initialize reset it
// separately.
void AppNetContainerStatusManager::ResetErrorList() {
    m_error_list.clear();
    m_first_error_type = eErrorType::Non;
}

// Without is_force only one message is let through until the state is reset, and one already
// dismissed still counts. On false, on_end is not called.
bool AppNetContainerStatusManager::ShowErrMessage(eErrorType type, std::string_view mes, AppMessageBox::OnSelect on_end,
                                                  bool is_force) {
    if (!is_force && m_first_error_mes_info.status != eErrMesWorkStatus::Non) return false;
    // The caller's callback runs first, while the state is still Show; only then is the box closed
    // and marked as displayed.
    const AppMessageBox::OnSelect button = Bind(this, [this, on_end](AppMessageBoxButton::eButtonID id) {
        on_end(id);
        OnEndErrMessage(id);
    });
    m_first_error_mes_info = {type, eErrMesWorkStatus::Show, AppMessageBox::ShowYes("", mes, button, false)};
    return true;
}

void AppNetContainerStatusManager::OnEndErrMessage(AppMessageBoxButton::eButtonID) {
    // The box may be gone by now, for instance closed by the caller's callback, so its handle is
    // tested before hiding.
    if (AppMessageBox::IsValidWindow(m_first_error_mes_info.message_box_handle))
        AppMessageBox::Hide(m_first_error_mes_info.message_box_handle);
    m_first_error_mes_info.status = eErrMesWorkStatus::Displayed;
}

bool AppNetContainerStatusManager::ShowFirstErrMessage(AppMessageBox::OnSelect on_end) {
    if (m_first_error_type == eErrorType::Non || m_first_error_mes_info.status != eErrMesWorkStatus::Non) return false;
    // A dissolved room and a kick have their own texts; every other error is told as a lost
    // connection.
    const int text = m_first_error_type == eErrorType::RoomDissolve ? TEXT_ROOM_DISSOLVED
                     : m_first_error_type == eErrorType::Kick       ? TEXT_KICKED
                                                                    : GetDisconnectTextId();
    return ShowErrMessage(m_first_error_type, AppLocalize::GetMsg(text), on_end, false);
}

// Stays true for as long as an error is recorded. Once the message has been dismissed,
// on_end_block is called on each further call, so a caller that polls must expect it repeatedly.
bool AppNetContainerStatusManager::IsNowErrBlock(const Action& on_end_block) const {
    if (m_first_error_type == eErrorType::Non) return false;
    if (IsDisplayedErrMessage() && on_end_block.IsAlive()) on_end_block();
    return true;
}

// Events are polled, not pushed: one stays here until DeleteEventAll, a new attempt or a loss of
// the connection takes it away.
bool AppNetContainerStatusManager::IsExistEvent(eEventID id) const {
    return std::ranges::find(m_event_list, id, &stEventInfo::id) != m_event_list.end();
}

void AppNetContainerStatusManager::DeleteEventAll(eEventID id) {
    std::erase_if(m_event_list, [id](const stEventInfo& event) { return event.id == id; });
}

void AppNetContainerStatusManager::AddEvent(eEventID id) {
    m_event_list.push_back({id});
}
