/*
 * Declares a page that is driven by a status in m_rno0 and a step within it in m_rno1. Button
 * presses, the per-frame OnFrame and the network callbacks all move that one status, and it
 * decides whether back is accepted and whether a connection is started.
 */
#pragma once

#include "app/menu/AppScriptBaseMenuBase.h"

class AppButton;
class AppMenuTrainingMultiFirstRegulationWindow;

/// The three ways into multiplayer training: make a room as its host, look for rooms, or find one by its number.
class AppMenuTrainingPracticeGameHome : public AppScriptBaseMenuExtend {
public:
    static constexpr char LISTENER_NAME[] = "AppMenuTrainingPracticeGameHome";
    static constexpr int BUTTON_GROUP = 219;

    enum class eStatusID { Invalid, Standby, Active, MenuEnd, ShowRegWindow, ActivateNet };
    // In the order in which InitFirst lists the buttons for registration.
    enum class eButtonID { CreateRoom, SearchRoom, SearchRoomNumber };
    enum class eSendMessageID { SelectCreateRoom, SelectSearchRoom, SelectSearchRoomNum };

    static void Describe(Fields<AppMenuTrainingPracticeGameHome>& fields);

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

    void OnEndRegWindow(bool decision);
    void OnActivateNet(bool is_error);
    // A result of 0 means the room was accepted; any other value ends the connection.
    void OnSendRoomData(int result);

protected:
    void OnFrame() override;

private:
    // Clears the step along with the change, so entering ActivateNet again starts a new
    // connection.
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void ShowMessageThenActive(int text_id);

    Ref<AppButton> CREATE_ROOM_BUTTON;
    Ref<AppButton> SEARCH_ROOM_BUTTON;
    Ref<AppButton> SEARCH_ROOM_NUMBER_BUTTON;

    // Both are handed to TrainingRoomHost when the window opens and again for release in
    // MenuEndRelease.
    Ref<SceneObject> m_reg_window_obj;
    Ref<AppMenuTrainingMultiFirstRegulationWindow> m_reg_window_com;
};
