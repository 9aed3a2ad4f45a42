/*
 * Declares the administrator's first screen as a small state machine kept in the base menu's
 * counters. SetStatus and GetStatus wrap those counters, and the private methods are the steps
 * from the rules window to the finished room, called from button, window, frame and network
 * events.
 */
#pragma once

#include "app/menu/AppScriptBaseMenuBase.h"

class AppButton;
class AppConventionFinalFirstRegulationWindow;

/// The first screen of a final's administrator: make a room for the final, with its first rules, and wait in its
/// lobby as its host; or watch a room of the final from its audience.
class AppMenuConventionAdminiModeSelect : public AppScriptBaseMenuExtend {
public:
    // The key under which Disp registers the network listener and Hide removes it.
    static constexpr char LISTENER_NAME[] = "AppMenuConventionAdminiModeSelect";
    static constexpr char REG_WINDOW_PATH[] = "Blueprints/Convention/ConventionFinalFirstRegulationWindow";
    static constexpr int BUTTON_GROUP = 317;

    enum class eStatusID { Invalid, Standby, Active, MenuEnd, ShowRegWindow, ActivateNet };
    enum class eButtonID { CreateRoom, Audience };
    // Sent as plain numbers that AppMenuConventionControl compares with 0 and 1, so the order here
    // must match its OnReceiveMessage.
    enum class eSendMessageID { TransLobby, TransSearchRoom };

    static void Describe(Fields<AppMenuConventionAdminiModeSelect>& fields);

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

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }

protected:
    void OnFrame() override;

private:
    // Also zeroes the sub-steps, which lets OnFrame run its one-time work again after each change
    // of status.
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void ShowRegWindow();
    void OnEndRegWindow();
    void CreateRoom();
    void OnActivateNet(bool is_error);
    void OnSendRoomData(int result);
    void DisconnectWork();
    void ShowFailure(int text_id);

    Ref<AppButton> CREATE_ROOM_BTN;
    Ref<AppButton> AUDIENCE_BTN;

    // Set together with the component below: ShowRegWindow keeps both or neither.
    Ref<SceneObject> m_reg_window_obj;
    Ref<AppConventionFinalFirstRegulationWindow> m_reg_window_com;
};
