/*
 * Lets callers drive the realtime connection by request and learn the outcome by callback. A
 * public request is carried out by its private counterpart ending in Exe, at once or from the
 * queue while m_is_work is set. Update has to be called every frame, because the work list that
 * watches attempts, slots, sync state and host moves on only there. Handlers for the container's
 * events pass their argument to the matching slot of each listener through Notify.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Delegate.h"
#include "base/Shared.h"
#include "framework/vqSendMessage.h"
#include "net/realtime/AppNetContainer.h"
#include "ui/dialog/AppMessageBox.h"

namespace AppNetContainerStatus {
// These numbers are sent as the plain sync state and cast back on arrival, so clients that play
// together must agree on them. 0 is kept for "no state" and is not reported to listeners.
enum class eStateId { Non = 0, TransBattleScene = 1001, TransMenuScene = 1002, TransCloseLobbyRoom = 1003 };
}

namespace AppDbTable {
class AppUserCharaData;
}

/// What menus and battles use of the realtime layer: it connects and disconnects for them, tells their listeners
/// what happened, follows the room's sync state and host, and shows the first network error once.
class AppNetContainerStatusManager : public Shared {
public:
    // Serves as the key under which requests are both put into the queue and fetched from it.
    static constexpr std::string_view REQUEST_NAME = "AppNetContainerStatusManager";
    // Counted from the moment the connection is up, not from the request.
    static constexpr float MEMBER_SLOT_WAIT_SEC = 5.0f;

    // StateChange and CheckConnected stay in the list for good; the other three are added when
    // needed and remove themselves when done.
    enum class eWorkId { CheckRoomActivate, GetMemberSlot, StateChange, CheckConnected, ChangeBecameHost };
    enum class eRequestId { RegistDelegate, RemoveDelegate, Activate, GetMem, Disactivate };
    // Stay is the default of works that make no use of a status. CheckConnected moves between
    // Checking and ShowDialog, and while it shows the message it does not look at the connection.
    enum class eWorkCheckConnectedStatus { Stay, Checking, ShowDialog };
    enum class eErrorType { Non, Disactivate, Kick, RoomDissolve };
    // Moves from Non to Show to Displayed. Only a new connection attempt or Initialize leads back
    // to Non, which is what limits the messages to one.
    enum class eErrMesWorkStatus { Non, Show, Displayed };
    enum class eEventID { Non, BecameHost };

    using OnActivateNet = Delegate<void(bool is_error)>;
    using OnGetMemberSlot = Delegate<void()>;
    using OnStateChange = Delegate<void(AppNetContainerStatus::eStateId)>;
    using OnDisconnected = Delegate<void()>;
    using OnKeyValue = Delegate<void(const AppNetReceivedKeyValue&)>;
    using OnRemoveDelegate = Delegate<void()>;
    using Action = Delegate<void()>;

    /// A listener's callbacks; any may be unset.
    struct stDelegateInfo {
        // Called once at the end of an attempt; is_error covers both a failed connection and a
        // missing slot.
        OnActivateNet on_activate_net;
        OnGetMemberSlot on_mem_get_slot;
        OnStateChange on_state_change;
        // Tells of a lost connection only; a disconnect that was asked for does not lead here. It
        // may come late, after the player has closed the message.
        OnDisconnected on_disconnected;
        // Can be called without an active connection of this manager, as its handler is hooked
        // from Initialize on.
        OnKeyValue on_key_value;
        AppNetContainer::RoomMemberJoin on_member_join;
        AppNetContainer::RoomMemberLeft on_member_left;
        AppNetContainer::RoomDataReceived on_room_data_received;
        AppNetContainer::KickRoomMemberReceived on_room_member_kick_received;
        AppNetContainer::SearchRoomReceived on_search_room_received;
        AppNetContainer::UlParamRoomSettingReceived on_param_room_setting_received;
        AppNetContainer::ReqFriendReceived on_req_friend_received;
        AppNetContainer::CommonNotify on_common_notify;
        // Called just before the listener is taken out of the list, so it can still be found by
        // its name.
        OnRemoveDelegate on_remove_delegate;

        void Clear() { *this = {}; }
    };
    struct stWorkDelegateInfo {
        // The checksum of the listener's name, as made by GetKey.
        uint32_t id = 0;
        stDelegateInfo info;
    };
    struct stWorkInfo {
        eWorkId id;
        // Used by CheckRoomActivate alone, to tell whether a second request fits the attempt
        // already running.
        AppNetConst::eActivateMode mode = AppNetConst::eActivateMode::Max;
        eWorkCheckConnectedStatus status = eWorkCheckConnectedStatus::Stay;
    };
    // Holds the arguments of every kind of request; each kind fills in its own fields and leaves
    // the others at their defaults.
    struct stRequestInfo {
        stWorkDelegateInfo delegate_info;
        AppNetConst::eActivateMode activate_mode = AppNetConst::eActivateMode::Auto;
        AppNetConst::eSrvConType srv_con_type = AppNetConst::eSrvConType::None;
        Action on_action;
    };
    struct stErrorMesWorkInfo {
        eErrorType err_type = eErrorType::Non;
        eErrMesWorkStatus status = eErrMesWorkStatus::Non;
        int message_box_handle = -1;
    };
    struct stNetDetailInfo {
        // -1 until the first host of the connection is seen, which keeps that host from being
        // taken for a change.
        int host_slot = -1;
    };
    struct stEventInfo {
        eEventID id = eEventID::Non;
    };

    /// Made, and initialized, on first use.
    static AppNetContainerStatusManager& Instance();

    void OnConstructed() override;
    bool Initialize();
    void Release();
    void Update();

    // Returns before the outcome is known; listeners get it through on_activate_net.
    void RequestActivateNet(AppNetConst::eSrvConType type, AppNetConst::eActivateMode mode);
    void RequestDisactivateNet();
    void RequestGetMemberSlot();
    void RegistDelegate(std::string_view id_str, const stDelegateInfo& info, Action on_regist);
    void RemoveDelegate(std::string_view id_str);
    bool IsRegistDelegate(std::string_view id_str) const;
    bool GetDelegateInfo(std::string_view id_str, stDelegateInfo& info) const;

    bool IsActivateNet();
    bool SetSyncState(AppNetContainerStatus::eStateId id, AppNetContainer::SyncStateResult prg);
    int GetNowSyncState();

    // Remains true after the message has been dismissed, until the errors are reset or a new
    // attempt begins.
    bool IsNetworkError() const { return m_first_error_type != eErrorType::Non; }
    eErrorType GetFirstErrorType() const { return m_first_error_type; }
    // Clears the first error only. The list and the message state stay, so the next error becomes
    // the first again, but a message already displayed still holds back another.
    void ResetFirstErrorType() { m_first_error_type = eErrorType::Non; }
    bool ShowErrMessage(eErrorType type, std::string_view mes, AppMessageBox::OnSelect on_end, bool is_force);
    bool ShowFirstErrMessage(AppMessageBox::OnSelect on_end);
    bool IsNowShowErrMessage() const { return m_first_error_mes_info.status == eErrMesWorkStatus::Show; }
    bool IsDisplayedErrMessage() const { return m_first_error_mes_info.status == eErrMesWorkStatus::Displayed; }
    bool IsNowErrBlock(const Action& on_end_block) const;
    const std::vector<eErrorType>& GetErrorList() const { return m_error_list; }

    bool IsExistEvent(eEventID id) const;
    void DeleteEventAll(eEventID id);

    static void SetMaintenance(bool state) { m_is_maintenance = state; }
    static bool IsMaintenance() { return m_is_maintenance; }
    // The flag is also cleared from within, by Initialize and at the end of every activation
    // attempt.
    static void SetActiveMenuOtherProcess(bool state) { m_is_menu_other_process_mode = state; }
    static bool IsMenuOtherProcess() { return m_is_menu_other_process_mode; }

    // Also refreshes the cached room, so it is more than a test.
    bool CheckGetMemberSlot();

    // The room and its members.
    MemberPtr GetMemberSelf() const;
    MemberPtr GetNetMember(int slot) const;
    MemberPtr GetMemberHost() const;
    int GetHostSlot() const;
    bool IsHost() const;
    static bool IsHost(const MemberPtr& member);
    static bool IsAudience(const MemberPtr& member);
    static bool IsActiveMember(const MemberPtr& member);
    int GetActiveMemberCount() const;
    bool IsMemberMoreThanOne() const { return GetActiveMemberCount() > 1; }
    int GetMemberCount() const;
    static bool IsValidMemberCharacterInfo(const MemberPtr& member);
    static bool IsValidNowTagCharacterInfo(const MemberPtr& member);
    bool IsValidNowTagCharacterInfoAllMember();
    int GetInputRoomID();
    AppNetRoomData* GetRoomData();
    AppParamRoomSetting* GetParamRoomSetting();
    void ClearMemberSelfData();
    bool SetMemberDataFirstTagCharacterInfo(int member_0, int member_1);
    bool SetMemberDataNowTagCharacterInfo(int member_0, int member_1, int member_0_lev, int member_1_lev);
    bool SetMemberDataNowTagCharacterInfo(const AppDbTable::AppUserCharaData* member_0,
                                          const AppDbTable::AppUserCharaData* member_1);
    bool SetMemberDataNowTagCharacterInfo(const std::vector<const AppDbTable::AppUserCharaData*>* deck_list);
    bool SetMemberDataStandby(bool active);
    bool SetMemberObjDeckSetData(int current_deck_idx);
    bool SendRoomData(AppNetContainer::RoomDataResult prg);
    bool SendSelfMemberData(AppNetContainer::MemberDataResult prg);
    bool SendSelfMemberObjData(AppNetContainer::MemberObjDataResult prg);
    bool SendKeyValue(int target_slot_in_room, const std::string& key, ByteView value,
                      AppNetContainer::KeyValueResult prg);
    bool SendBattleSetting(AppNetContainer::RoomDataResult prg);

private:
    static uint32_t GetKey(std::string_view id_str);

    bool IsWorking() const { return m_is_work; }
    void Queue(eRequestId id, stRequestInfo info);
    void UpdateRequest();
    void UpdateWork();
    bool CheckActivateNet(AppNetConst::eStatus& status);
    bool IsConnected();
    // This check and the three after it return true to stay in the work list and false to be
    // removed from it.
    bool CheckWorkRoomActivate();
    bool CheckWorkGetMemberSlot();
    bool CheckSyncState();
    bool CheckBecameHost();
    void CheckConnecting(stWorkInfo& work);
    void RequestActivateNetExe(AppNetConst::eSrvConType type, AppNetConst::eActivateMode mode);
    void RequestDisactivateNetExe();
    void RequestGetMemberSlotExe();
    void RegistDelegateExe(const stWorkDelegateInfo& set, const Action& on_regist);
    void RemoveDelegateExe(uint32_t key);
    bool AddWorkCheckRoomActivate(AppNetConst::eActivateMode mode);
    stWorkInfo* FindWork(eWorkId id);
    void AddWork(stWorkInfo work);
    void RegistNetDelegate();
    void RemoveNetDelegate();
    void AddErrorList(eErrorType type);
    void ResetErrorList();
    void SetFirstErrorType(eErrorType type);
    void RemoveDelegateInfo(uint32_t key);
    void AddEvent(eEventID id);
    void ClearEvent() { m_event_list.clear(); }
    int GetDisconnectTextId() const;

    /// Calls one callback of every listener, in registration order.
    template <class Slot, class... Arguments>
    void Notify(Slot slot, const Arguments&... arguments) {
        // Goes by index and reads the size anew each time, so a listener that registers another
        // during the call does not break the loop.
        for (size_t i = 0; i < m_delegate_list.size(); ++i) {
            // A copy, because the entry itself may move or vanish while its callback is running.
            const auto callback = m_delegate_list[i].info.*slot;
            if (callback.IsAlive()) callback(arguments...);
        }
    }
    template <class Slot, class Argument>
    void OnContainerEvent(Slot slot, const Argument& argument);

    void OnRoomMemberJoin(const MemberPtr& member) { OnContainerEvent(&stDelegateInfo::on_member_join, member); }
    void OnRoomMemberLeft(const MemberPtr& member) { OnContainerEvent(&stDelegateInfo::on_member_left, member); }
    void OnReceivedRoomData(const RoomPtr& room) { OnContainerEvent(&stDelegateInfo::on_room_data_received, room); }
    void OnReceivedKickRoomMember(const AppNetReceivedKickRoomMember& record);
    void OnReceivedSearchRoom(const AppNetReceivedSearchRoom& record) {
        OnContainerEvent(&stDelegateInfo::on_search_room_received, record);
    }
    void OnReceivedParamRoomSetting(const AppParamRoomSetting& setting) {
        OnContainerEvent(&stDelegateInfo::on_param_room_setting_received, setting);
    }
    void OnReceivedReqFriend(const AppNetReceivedReqFriend& record) {
        OnContainerEvent(&stDelegateInfo::on_req_friend_received, record);
    }
    void OnCommonNotify(AppNetConst::eCommonNotifyType type);
    // Calls Notify without setting m_is_work, so a listener's request made from here is carried
    // out at once unless other work is already running.
    void OnReceivedKeyValue(const AppNetReceivedKeyValue& record) { Notify(&stDelegateInfo::on_key_value, record); }
    void OnCheckConnectedDialogYes(AppMessageBoxButton::eButtonID button);
    void OnEndErrMessage(AppMessageBoxButton::eButtonID button);

    AppNetConst::eStatus m_net_status = AppNetConst::eStatus::None;
    vqSendMessageFactory m_request;
    // True only after an attempt has ended well with all members placed, so it comes later than
    // the bare connection and decides whether a loss is watched for.
    bool m_is_activate = false;
    // Like m_member_self, a cached copy from the last look at the container; call IsConnected
    // before relying on it.
    RoomPtr m_room;
    MemberPtr m_member_self;
    std::vector<stWorkDelegateInfo> m_delegate_list;
    std::vector<stWorkInfo> m_work_info_list;
    // The sync state reported last, or 0 when the next state is to be reported whatever it is.
    int m_state_id = 0;
    // Set while listeners are being called. Requests look at it to choose between running and
    // queueing, so code that sets it must clear it and then empty the queue.
    bool m_is_work = false;
    float m_wait_time = 0;
    stNetDetailInfo m_net_detail_info;
    // Keeps all errors in the order they came, repeats included, while m_first_error_type holds
    // the one that is shown.
    std::vector<eErrorType> m_error_list;
    eErrorType m_first_error_type = eErrorType::Non;
    stErrorMesWorkInfo m_first_error_mes_info;
    std::vector<stEventInfo> m_event_list;
    // This flag and the next are static, so they can be read and set without creating the manager.
    static inline bool m_is_maintenance = false;
    static inline bool m_is_menu_other_process_mode = false;
};
