#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/menu/AppMenuStatusInfo.h"
#include "app/menu/AppScriptBaseMenuBase.h"
#include "menus/training/AppMenuLobbyTeamInfoPanel.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "ui/screen/AppBGComponent.h"

class AppBattleSetting;
class AppButton;
class AppInvitationWindow;
class AppMenuHttpReqUserDeckEdit;
class AppMultiLobbyRegulationWindow;
namespace vqGui {
class AppTextComponent;
}

/// The lobby of a multiplayer training room, from its making or joining until the fight or the way out. Everyone picks
/// a team and says they are ready; the host alone changes the stage and the rules, invites, removes players and
/// starts, and then the lobby hands the room's line-up to the battle on every player's side. The lobby of another
/// mode's room changes what its protected hooks say.
class AppMenuMultiLobby : public AppScriptBaseMenuExtend {
public:
    static constexpr char LISTENER_NAME[] = "AppMenuMultiLobby";
    static constexpr int BUTTON_GROUP = 221;
    static constexpr int TEAM_MAX = 4;
    static constexpr int PANEL_BUTTON_STRIDE = 50;

    enum class eStatusID {
        Invalid,
        Standby,
        Active,
        ChangeTag,
        ChangeStage,
        ChangeRegulation,
        TransBattle,
        TransBattleCurrentDeck,
        TransBattleEnd,
        Invitation,
        NowCloseNetRoom,
        CloseMenu,
        MenuHide,
        ReleaseMenu,
        TimeOutRoom,
        ExternalTransRoom,
        KickRoom,
        IsKickMember,
        ChangeTagRequest,
        TransTitle,
        NetworkError,
    };
    enum class eButtonID {
        TagChange1,
        TagChange2,
        TagChange3,
        TagChange4,
        Standby1,
        Standby2,
        Standby3,
        Standby4,
        KickPlayer1,
        KickPlayer2,
        KickPlayer3,
        KickPlayer4,
        Invitation,
        StartBattle,
        ChangeStage,
        ChangeRegulation,
        TeamPanelSlot0 = 100,
        TeamPanelSlot1 = 150,
        TeamPanelSlot2 = 200,
        TeamPanelSlot3 = 250,
    };
    enum class eSendMessageID { SelectTagChange, SelectStageChange, SelectRegulationChange };

    /// The bits of `m_trans_battle_flag`.
    static constexpr int TRANS_BATTLE_ROOM_DATA = 1;
    static constexpr int TRANS_BATTLE_SYNC_STATE = 2;

    static void Describe(Fields<AppMenuMultiLobby>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;
    bool OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                       const std::any& data) override;

    /// The host closes the room for everyone in it.
    bool CloseLobbyRoomByHost(AppNetContainer::SyncStateResult prg);

    eStatusID GetStatus() const { return m_status; }
    bool IsAllStandby() const { return m_is_all_standby; }
    int GetNowCurrentDeckIndex() const { return m_now_current_deck_index; }
    float GetCloseRoomTimer() const { return m_close_room_timer; }
    const AppMenuStatusInfo::stTeamLobbyInfo& GetTeamInfo(int slot) const { return m_team_info_list.at(slot); }
    Ref<AppMenuLobbyTeamInfoPanel> GetTeamPanel(int slot) const;

    // The team slots: MultiLobbyTeams.cpp
    bool CreateTeamInfoPanel();
    void ReleaseTeamInfoPanel();
    void RegistTeamInfoPanel();
    bool InitAllTeamMember();
    bool CreateTeamMember(int slot);
    bool InitTeamInfoPanel(int slot, bool is_self, bool is_host, bool is_missing, bool is_standby);
    void InActiveMemberClear(int slot);
    void InActiveMemberClear(const MemberPtr& member);
    void UpdateTeamPanelInfo();
    void ClearAllTeamInfo();

protected:
    void OnFrame() override;

    // What the lobby of another mode's room says otherwise
    virtual int GetButtonGroup() const { return BUTTON_GROUP; }
    virtual AppMenuLobbyTeamInfoPanel::eType GetPanelType() const { return AppMenuLobbyTeamInfoPanel::eType::Multi; }
    /// The stage drawn for a random one is kept for this menu mode.
    virtual AppMenuConst::eMenuMode GetMenuMode() const { return AppMenuConst::eMenuMode::Training; }
    /// The picture behind the lobby, which the screens after it keep: that of its mode's room.
    virtual AppBGComponent::eImageType GetBackground() const { return AppBGComponent::eImageType::Forest; }
    /// The events of its control that change the room, and start the battle.
    virtual int GetTransMenuEventId() const;
    virtual int GetBattleStartEventId() const;
    /// Whether a room change was asked by its own control, as its notice that the connection was lost.
    virtual bool IsOwnControl(const std::type_info& type) const;
    /// The battle's setting from the room's line-up.
    virtual void FillBattleSetting(AppBattleSetting& setting) const;
    /// Whether a member who became host hears so.
    virtual bool TellsNewHost() const { return true; }
    /// Whether a removed member leaves at once with the lobby's own message; otherwise the realtime layer's error,
    /// which the lobby watches for, leads it out.
    virtual bool LeavesOnKick() const { return true; }
    /// Whether a connection lost while the team was being stored ends the lobby in `NetworkError`, where the lobby's
    /// watch of the connection tells the player, rather than leading on to the team editor.
    virtual bool EndsOnNetworkErrorAfterDeck() const { return false; }
    /// The rules shown, from the room's settings.
    virtual void UpdateRuleInfo();
    virtual void UpdateButtonStyles();
    /// The room's number, for those who are to type it.
    virtual void SetRoomIDPanel(int room_id);
    /// The host's rules window; false when it can't be shown.
    virtual bool OpenRegulationWindow();
    virtual void OnCloseRegulationWindow(bool success);
    virtual void HideRegulationWindow();
    virtual void ReleaseRegulationWindow();

    void SetStatus(eStatusID status) {
        m_status = status;
        SetRno(ToInt(status), 0, 0);
    }
    /// The host's stage, life, seed and stock into the room's data, sent to everyone.
    void SendRoomData();
    void EndMenuWork(eStatusID next);
    void CloseNetRoom(eStatusID next);
    /// The team info and the own member go, and the control hears that the lobby ended.
    void ClearAndReturn();

    RoomPtr m_net_room;
    MemberPtr m_net_member_self;

    Ref<vqGui::AppTextComponent> STAGE_NAME;
    Ref<vqGui::AppTextComponent> ID_NUMBER;
    Ref<vqGui::AppTextComponent> BATTLE_TIME;
    Ref<vqGui::AppTextComponent> BATTLE_ITEM;
    Ref<SceneObject> TEAM_LAYOUT_AREA;
    Ref<AppButton> INVITATION_BUTTON;
    Ref<AppButton> BATTLE_START_BUTTON;
    Ref<AppButton> CHANGE_STAGE_BUTTON;
    Ref<AppButton> CHANGE_REGULATION_BUTTON;
    Ref<AppInvitationWindow> INVITATION_WINDOW_COM;

private:
    void RefreshNetData();
    void UpdateLobby();
    bool UpdateRoomTimer();
    /// Each frame: the stage label, the teams with their readiness and the buttons' looks.
    void UpdateInfoPanel();
    /// The room data's stage into the hand-over state, and its name shown; each frame only when it changed.
    void InitStageNamePanel();
    void UpdateStageNamePanel();
    void SendOwnTagPair(int deck_index);

    // Clicks
    void OnTeamPanelButton(int priority);
    void StepDeck(int step);
    void ToggleStandby();
    void ConfirmKick(int slot);
    void OnTagEdit();
    void StartBattle();
    void CloseInvitationWindow();

    // The battle
    void OnStateChange(AppNetContainerStatus::eStateId state);
    void OnMemberJoin(const MemberPtr& member);
    void OnMemberLeft(const MemberPtr& member);
    void OnRoomDataReceived(const RoomPtr& room);
    void OnKickReceived(const AppNetReceivedKickRoomMember& notice);
    void OnParamRoomSettingReceived(const AppParamRoomSetting& setting);
    void UpdateTransBattle();
    void RequestDeckEdit();
    void FinishTransBattle();
    void CheckKick();

    // The ways out
    void ShowMessageThenReturn(int text_id);
    void UpdateTagRequest();

    eStatusID m_status = eStatusID::Invalid;
    eStatusID m_net_close_next_id = eStatusID::Invalid;
    std::array<AppMenuStatusInfo::stTeamLobbyInfo, TEAM_MAX> m_team_info_list;
    std::vector<Ref<AppMenuLobbyTeamInfoPanel>> m_team_info_panel_com_list;
    Ref<SceneObject> m_team_info_panel_obj;
    bool m_is_all_standby = false;
    float m_close_room_timer = 0;
    int m_trans_battle_flag = 0;
    int m_kick_slot = -1;
    int m_kick_box = -1;
    bool m_is_battle_start = false;
    int m_first_current_deck_index = -1;
    int m_now_current_deck_index = 0;
    std::shared_ptr<AppMenuHttpReqUserDeckEdit> m_http_req_user_deck_edit;
    Ref<SceneObject> m_regulation_window_obj;
    Ref<AppMultiLobbyRegulationWindow> m_regulation_window_com;
    bool m_is_kick_received = false;
};
