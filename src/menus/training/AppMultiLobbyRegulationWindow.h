#pragma once

#include "app/menu/AppMenuStatusInfo.h"
#include "ui/dialog/AppPopupBase.h"

class AppButton;

/// The host's window for the rules of a room that others wait in: the time limit and the items. A change goes to the
/// realtime server first, and only a change that it accepts is kept for next time.
class AppMultiLobbyRegulationWindow : public AppPopupBase {
public:
    static constexpr int BUTTON_GROUP = 224;

    enum class eStatusID { Hide, Active, SendData, SendComp };
    enum class eButtonID { Time60, Time120, Time180, ItemYes, ItemNo, Decision, Cancel };

    /// False after a change that the server refused; the connection is ended by then.
    using OnClose = Delegate<void(bool)>;

    static void Describe(Fields<AppMultiLobbyRegulationWindow>& fields);

    using AppPopupBase::Show;
    void Show(OnClose callback);
    void Release() override;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }

protected:
    void HideEndCallback() override;
    void OnFrame() override;

private:
    void InitButtons();
    void DrawTimeButtons();
    void DrawItemButtons();
    void OnSelectButton(const AppButtonEvent::stEventInfo& info);
    void SendRoomSetting();
    void OnSendResult(int result);
    void ClearRequestFilter();

    Ref<AppButton> TIME_60;
    Ref<AppButton> TIME_120;
    Ref<AppButton> TIME_180;
    Ref<AppButton> ITEM_YES;
    Ref<AppButton> ITEM_NO;
    Ref<AppButton> DECISION;
    Ref<AppButton> CANCEL;

    AppMenuStatusInfo::stBattleRuleInfo m_before_rule;
    OnClose m_callback;
};
