#pragma once

#include "app/menu/AppScriptBaseMenuBase.h"

class AppButton;
class TextField;
namespace vqGui {
class AppTextComponent;
}

/// Joins a multiplayer room by the five-digit number that its host shares. The connection is asked for in the frame
/// after Join, through the mailbox, and only a room that was entered leads to the lobby. The entry of another mode's
/// rooms changes what its protected hooks say.
class AppMenuTrainingSearchRoomNumber : public AppScriptBaseMenuExtend {
public:
    static constexpr char LISTENER_NAME[] = "AppMenuTrainingSearchRoomNumber";
    static constexpr char MAILBOX[] = "AppMenuTrainingSearchRoomNumber";
    static constexpr int BUTTON_GROUP = 220;
    static constexpr int ROOM_NUMBER_LENGTH = 5;

    enum class eStatusID { Invalid, Standby, Active, MenuEnd, ActivateNet, SearchRoom, ChangeRoom, TransLobby };
    enum class eButtonID { Input, Join, Audience };
    enum class eSendMessageID { SelectJoin };
    enum class eRequestID { ReqActivateNet };

    static void Describe(Fields<AppMenuTrainingSearchRoomNumber>& fields);

    /// The first five characters typed, a character with its combining marks counting once, and of them the plain
    /// digits alone.
    static std::string CleanRoomNumber(std::string_view typed);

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

    void SetActiveInputField(bool on);
    void SetInputText(const std::string& text);
    void SetActiveJoinButton(bool on);
    void DisableAudienceButton();
    void OnEndEditInputField(const std::string& text);
    void OnActivateNet(bool is_error);
    void OnChangeRoomResult(int result);

protected:
    void OnFrame() override;

    virtual int GetButtonGroup() const { return BUTTON_GROUP; }
    /// The name of its listener set and of its mailbox.
    virtual std::string_view GetRoomEntryName() const { return LISTENER_NAME; }
    /// Whether a room change was asked by its own control, as its notice that the connection was lost.
    virtual bool IsOwnControl(const std::type_info& type) const;
    /// Asks for a connection as a client, to the servers of the room's kind.
    virtual void Connect();
    /// After the room was entered: its rules into the hand-over state, and the own team to the other members. False
    /// when the room's rules can't be read.
    virtual bool TakeJoinedRoom();

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void ShowFailure(int text_id, bool disconnect);
    void CleanUp();

    Ref<TextField> INPUT;
    Ref<vqGui::AppTextComponent> INPUT_TEXT;
    Ref<AppButton> INPUT_BUTTON;
    Ref<AppButton> JOIN_BUTTON;
    Ref<AppButton> AUDIENCE_BUTTON;

    bool m_is_audience = false;
};
