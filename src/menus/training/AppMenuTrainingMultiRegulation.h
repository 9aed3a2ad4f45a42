#pragma once

#include "app/menu/AppMenuStatusInfo.h"
#include "app/menu/AppScriptBaseMenuBase.h"

class AppButton;
namespace vqGui {
class AppTextComponent;
}

/// The rules of a room that others are in, on a page of their own: the battle rule, the time limit, items and stage
/// gimmicks, each stepped through with arrows. A change goes to the realtime server first, and only a change that it
/// accepts is kept for next time; a refused one ends the connection.
class AppMenuTrainingMultiRegulation : public AppScriptBaseMenuExtend {
public:
    static constexpr char MAILBOX[] = "AppMenuTrainingMultiRegulation";
    // The lobby's rules window shares the number; the two are never on screen together.
    static constexpr int BUTTON_GROUP = 224;

    enum class eButtonID { Select, Default, Rule_L, Rule_R, Time_L, Time_R, Item_L, Item_R, Gimmick_L, Gimmick_R };
    enum class eStatusID { Invalid, Standby, Active, EndMenu, SendData, ErrorDialog };
    enum class eSendMessageID { SelectDecision, ErrorEnd };

    static void Describe(Fields<AppMenuTrainingMultiRegulation>& fields);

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

    /// Sends the rules once, in the first frame of the send step.
    void UpdateSendData();
    /// Sends the rules now, as the room's new settings.
    void SendRuleInfo();
    /// The realtime server's answer to the rules: 0 accepted them.
    void OnSendRuleInfoResult(int result);

protected:
    void OnFrame() override;

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void InitButtons();
    void InitTexts();
    void SetSendingMode(bool on);
    void OnLeaveAnswer(bool leave);

    Ref<vqGui::AppTextComponent> RULE_TEXT;
    Ref<vqGui::AppTextComponent> TIME_TEXT;
    Ref<vqGui::AppTextComponent> ITEM_TEXT;
    Ref<vqGui::AppTextComponent> GIMMICK_TEXT;

    Ref<AppButton> SELECT_BUTTON;
    Ref<AppButton> DEFAULT_BUTTON;
    Ref<AppButton> RULE_L_BUTTON;
    Ref<AppButton> RULE_R_BUTTON;
    Ref<AppButton> TIME_L_BUTTON;
    Ref<AppButton> TIME_R_BUTTON;
    Ref<AppButton> ITEM_L_BUTTON;
    Ref<AppButton> ITEM_R_BUTTON;
    Ref<AppButton> GIMMICK_L_BUTTON;
    Ref<AppButton> GIMMICK_R_BUTTON;

    /// The rules as the page opened with them: Select sends only a change.
    AppMenuStatusInfo::stBattleRuleInfo m_before_rule;
};
