#pragma once

#include "app/menu/AppScriptBaseMenuBase.h"

class AppButton;
class AppMenuTrainingMultiFirstRegulationWindow;

/// The first screen of the training room: make a multiplayer room, look for one, find one by its number, or play alone
/// against the computer. Making a room happens here in full, and only a room that stands leads to the lobby.
class AppMenuTrainingModeSelect : public AppScriptBaseMenuExtend {
public:
    /// Shared with the practice game home, of which only one is shown at a time.
    static constexpr char LISTENER_NAME[] = "AppMenuTrainingPracticeGameHome";
    static constexpr int BUTTON_GROUP = 219;

    enum class eStatusID { Invalid, Standby, Active, MenuEnd, ShowRegWindow, ActivateNet, TutorialPopup };
    enum class eButtonID { CreateRoom, SearchRoom, SearchRoomNumber, SelfPlay };
    enum class eSendMessageID { SelectCreateRoom, SelectSearchRoom, SelectSearchRoomNum, SelectSelfPlay };

    static void Describe(Fields<AppMenuTrainingModeSelect>& fields);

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
    void OnSendRoomData(int result);

protected:
    void OnFrame() override;

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void ShowRegWindow();
    void CreateBattleRoom();
    void OnConnectionFailed(int text_id);
    void SendMessage(eSendMessageID id) { CallOnSendMessage(this, ToInt(id), {}); }
    void RegistNetListener();

    Ref<AppButton> CREATE_ROOM_BUTTON;
    Ref<AppButton> SEARCH_ROOM_BUTTON;
    Ref<AppButton> SEARCH_ROOM_NUMBER_BUTTON;
    Ref<AppButton> SELF_PLAY_BUTTON;

    Ref<SceneObject> m_reg_window_obj;
    Ref<AppMenuTrainingMultiFirstRegulationWindow> m_reg_window_com;
};
