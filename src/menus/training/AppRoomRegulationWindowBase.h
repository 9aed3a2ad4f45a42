#pragma once

#include "menus/training/AppRegulationWindowBase.h"
#include "net/realtime/AppNetParams.h"

/// The rules window of a room's host, over the lobby: a decision that changed the rules sends the room's new settings
/// to the realtime server behind the filter of requests, and tells the lobby whether the server took them. After a
/// refusal the connection is closed.
class AppRoomRegulationWindowBase : public AppRegulationWindowBase {
public:
    enum class eStatusID { Hide, Active, SendData, SendComp };

    /// False after a change that the server refused; the connection is closed by then. The window stays up for the
    /// caller to hide.
    using OnClose = Delegate<void(bool)>;

    static void Describe(Fields<AppRoomRegulationWindowBase>& fields) { fields.Inherit<AppRegulationWindowBase>(); }

    using AppPopupBase::Show;
    void Show(OnClose callback);
    void Release() override;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }

protected:
    void HideEndCallback() override;
    void OnFrame() override;

    /// Makes the window's group and styles its rows.
    virtual void InitButtons() = 0;
    /// Whether the rules now differ from those at the opening in what the room must hear of.
    virtual bool IsRuleChanged() const = 0;
    /// The room's settings with the rules in them.
    virtual AppParamRoomSetting MakeRoomSetting() const = 0;
    /// When the server has taken the new settings, before the lobby hears of it.
    virtual void OnRoomSettingTaken() {}

    /// What the decision and the cancel button do, the same in each such window.
    void OnDecision();
    void OnCancel();

private:
    void UploadRoomSetting();
    void OnSendRoomData(int result);
    void ClearRequestFilter();

    OnClose m_callback;
};
