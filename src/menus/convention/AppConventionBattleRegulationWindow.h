#pragma once

#include "app/menu/AppMenuStatusInfo.h"
#include "ui/dialog/AppPopupBase.h"

class AppButton;

/// The window in which a final's administrator changes the rules of its room from the lobby: the stock of each team,
/// the time, the life and the items. Each press writes the hand-over rules; a decision that changed them uploads the
/// room's settings and tells the lobby whether the realtime server took them.
class AppConventionBattleRegulationWindow : public AppPopupBase {
public:
    static constexpr int BUTTON_GROUP = 322;

    enum class eStatusID { Hide, Active, SendData, SendComp };
    enum class eButtonID {
        Stock1,
        Stock2,
        Stock3,
        Stock4,
        Stock5,
        Time60,
        Time120,
        Time180,
        TimeInfinity,
        LifeNoLife,
        LifeFull,
        LifeNoDamage,
        ItemYes,
        ItemNo,
        Decision,
        Cancel,
    };

    /// False after an upload that the server refused; the connection is closed by then. The window stays up for the
    /// caller to hide.
    using OnClose = Delegate<void(bool)>;

    static void Describe(Fields<AppConventionBattleRegulationWindow>& fields);

    using AppPopupBase::Show;
    void Show(OnClose callback);
    void Release() override;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    /// The rules when the window was shown.
    const AppMenuStatusInfo::stBattleRuleInfo& GetBeforeRule() const { return m_before_rule; }

protected:
    void HideEndCallback() override;
    void OnFrame() override;

private:
    void InitButtons();
    void StyleGroups();
    void OnSelectButton(const AppButtonEvent::stEventInfo& info);
    void OnDecision();
    void UploadRoomSetting();
    void OnSendRoomData(int result);
    void ClearRequestFilter();

    Ref<AppButton> STOCK_1;
    Ref<AppButton> STOCK_2;
    Ref<AppButton> STOCK_3;
    Ref<AppButton> STOCK_4;
    Ref<AppButton> STOCK_5;
    Ref<AppButton> TIME_60;
    Ref<AppButton> TIME_120;
    Ref<AppButton> TIME_180;
    Ref<AppButton> TIME_INFINITY;
    Ref<AppButton> LIFE_NOLIFE;
    Ref<AppButton> LIFE_FULL;
    Ref<AppButton> LIFE_NODAMAGE;
    Ref<AppButton> ITEM_YES;
    Ref<AppButton> ITEM_NO;
    Ref<AppButton> DECISION;
    Ref<AppButton> CANCEL;

    AppMenuStatusInfo::stBattleRuleInfo m_before_rule;
    OnClose m_callback;
};
