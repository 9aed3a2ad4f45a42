#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "ui/dialog/AppMessageBox.h"

class AppBattleSetting;
class AppButton;
class AppMenuHttpReqIngameStartFlow;
class ClipPlayer;

/// Finds the opponents of one ranked battle: the panel connects to the rank stadium's realtime server, lets it seat
/// the player in a room, and waits until the room is full or a deadline has passed; the room's host then starts the
/// battle, every player registers it with the game server, and the home changes to the battle. Each player of the
/// room runs the same panel; only the host decides when the battle starts. The conventions' qualifiers match the same
/// way, through a panel of their own that differs where its hooks say.
class AppMenuRankStadiumMatching : public AppScriptBaseMenuExtend {
public:
    static constexpr char LISTENER_NAME[] = "AppMenuRankStadiumMatching";
    static constexpr int BUTTON_GROUP = 308;
    /// 30 s in the server's ticks of 100 ns.
    static constexpr int64_t LIMIT_TICKS = 300'000'000;
    static constexpr int BATTLE_MEMBER_MAX = 4;
    static constexpr size_t AVOID_LIST_MAX = 9;
    static constexpr float CANCEL_INTERVAL = 10;

    enum class eStatusID {
        Invalid,
        Standby,
        Activate,
        SendFirstRoomData,
        Matching,
        TransBattle,
        ReqIngameStart,
        SendMemberFollow,
        TransBattleEnd,
        InitializeErr,
        TimeOut,
        MatchingCancel,
        MenuEnd
    };
    enum class eButtonID { MatchingCancel };
    enum class eSendMessageID { TransRankHome, TransBattle, TransTitle, TransModeSel };

    static void Describe(Fields<AppMenuRankStadiumMatching>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override { return false; }
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;
    bool OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                       const std::any& data) override;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    bool IsCancelEnabled() const { return m_is_cancel_on; }

protected:
    /// What a kind of matching keeps apart from the others, and how it differs in its steps.
    struct stKind {
        const char* listener_name;
        int button_group;
        bool binds_back_key;            ///< The back key presses the cancel button while it is on.
        bool restarts_wait_filter;      ///< The filter behind the panel comes in again when the wait begins.
        bool seats_first_after_refusal; ///< A room that refuses the player leaves it the first of a new one.
        bool stops_cancel_at_host_start;
    };

    void OnFrame() override;

    virtual const stKind& GetKind() const;
    virtual AppNetConst::eSrvConType GetServerType() const;
    virtual AppDataConst::eIngameType GetIngameType() const;
    /// The real time of the last cancel in the app's run, for each kind its own; 0 before the first.
    virtual float& GetLastCancelTime() const { return m_stock_start_time; }
    virtual bool IsFromHome(const std::type_info& type) const;
    /// The rules of the room that the panel is the first of.
    virtual void SetFirstRoomBattleInfo();
    virtual void SetBattleSettingFromRoomData(AppBattleSetting& setting) const;
    virtual void RequestIngameStart(int client_id, int room_id);

    void OnEndSuccessIngameStart();
    void OnEndErrorIngameStart();

    std::shared_ptr<AppMenuHttpReqIngameStartFlow> m_ingame_flow;

private:
    // Bits of `m_trans_battle_flag`.
    static constexpr uint32_t ROOM_DATA_TAKEN = 1;
    static constexpr uint32_t SYNC_STATE_TAKEN = 2;

    void SetStatus(eStatusID status, int sub_step = 0) { SetRno(ToInt(status), sub_step, 0); }
    void SendMessageToHome(eSendMessageID id);

    // Connecting and being seated
    void UpdateActivate();
    void SetNetRoomRuleParam();
    void RequestChangeRoom();
    void OnActivateNet(bool is_error);
    void OnChangeRoomResult(int result);
    void SendMemberData();
    void SendRoomDataBattleRule();
    void SendNetRoomRuleParam();

    // Waiting
    void UpdateMatching();
    void InitWaitMatching();
    bool IsValidBattleRule() const;
    void UpdateCheckLimitTime();
    void OnSetRoomJoinOktoNo(int result);

    // The battle's start
    void OnNetStateChange(AppNetContainerStatus::eStateId id);
    void OnReceivedRoomData(const RoomPtr& room);
    void UpdateTransBattle();
    void OnRoomMemberJoin(const MemberPtr& member);
    void KickMember(int slot);
    void OnKickRoomMemberReceived(const AppNetReceivedKickRoomMember& kick);
    void UpdateSendMemberFollow();

    // Cancelling and leaving
    void UpdateCancelButton();
    void SetActiveCancelButton(bool on);
    void CloseNetRoom();
    void ShowMessageBox(int text_id, AppMessageBoxButton::OnSelect callback);
    // Each box that ends the matching closes the room and tells the home where to go.
    void OnEndMessageBoxNetError(AppMessageBoxButton::eButtonID);      ///< To the mode selection.
    void OnEndMessageBoxInitializeErr(AppMessageBoxButton::eButtonID); ///< Back to the home.
    void OnEndMessageBoxTimeOut(AppMessageBoxButton::eButtonID);       ///< Back to the home.
    void EndAfterMessageBox(eSendMessageID then);
    void RegistListener();

    Ref<SceneObject> MATCHING_MES_PANEL;
    Ref<ClipPlayer> MATCHING_POPUP_ANIM;
    Ref<AppButton> CANCEL_BUTTON;

    int64_t m_spare_limit_time = 0;
    uint32_t m_trans_battle_flag = 0;
    /// Real time since start-up at the last cancel of the app's run; 0 before the first.
    static inline float m_stock_start_time = 0;
    float m_interval_time = std::numeric_limits<float>::max();
    bool m_is_cancel_on = false;
    int m_message_box = -1; ///< The handle of the box that tells why the matching ended.
};
