/*
 * Runs a page that edits the shared battle rules in AppMenuStatusInfo in place: a button press
 * writes the new value there and InitTexts shows it. Initialize keeps a copy of the rules, and
 * Select compares against it to choose between closing at once and sending. A send goes through
 * the SendData status: OnFrame calls UpdateSendData, which makes one request, and
 * OnSendRuleInfoResult then saves the rules or reports the refusal. A back filter and a back key
 * limit cover the wait, and the result or the loss of the room lifts them.
 */
#include "menus/training/AppMenuTrainingMultiRegulation.h"

#include "app/AppApplicationManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "engine/scene/Fields.h"
#include "framework/vqSendMessage.h"
#include "menus/MenuButtons.h"
#include "menus/training/AppMenuTrainingMenuControl.h"
#include "menus/training/MultiTrainingRules.h"
#include "menus/training/RuleSteps.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuTrainingMultiRegulation);

namespace {

using eStatusID = AppMenuTrainingMultiRegulation::eStatusID;
using Info = AppMenuStatusInfo;
using Back = AppFilterControl::eBackFilterFlgID;

constexpr int TEXT_LEAVE_ROOM = 1303;
constexpr int TEXT_NOT_UPDATED = 1304;
constexpr int TEXT_SECONDS = 1313;
constexpr int TEXT_ON = 2429;
constexpr int TEXT_OFF = 2430;
constexpr int TEXT_TIME_NO_LIMIT = 2444;

// Returns a reference, so a change made through it lands in the shared battle info, where
// SendRuleInfo reads it later.
Info::stBattleRuleInfo& Rules() {
    return Info::Instance().m_battle_info.rule_info;
}

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

void SetText(const Ref<vqGui::AppTextComponent>& text, const std::string& value) {
    if (text) text->SetText(value);
}

std::string OnOff(bool on) {
    return AppLocalize::GetMsg(on ? TEXT_ON : TEXT_OFF);
}

} // namespace

void AppMenuTrainingMultiRegulation::Describe(Fields<AppMenuTrainingMultiRegulation>& fields) {
    using M = AppMenuTrainingMultiRegulation;
    fields.Add("RULE_TEXT", &M::RULE_TEXT);
    fields.Add("TIME_TEXT", &M::TIME_TEXT);
    fields.Add("ITEM_TEXT", &M::ITEM_TEXT);
    fields.Add("GIMMICK_TEXT", &M::GIMMICK_TEXT);
    fields.Add("SELECT_BUTTON", &M::SELECT_BUTTON);
    fields.Add("DEFAULT_BUTTON", &M::DEFAULT_BUTTON);
    fields.Add("RULE_L_BUTTON", &M::RULE_L_BUTTON);
    fields.Add("RULE_R_BUTTON", &M::RULE_R_BUTTON);
    fields.Add("TIME_L_BUTTON", &M::TIME_L_BUTTON);
    fields.Add("TIME_R_BUTTON", &M::TIME_R_BUTTON);
    fields.Add("ITEM_L_BUTTON", &M::ITEM_L_BUTTON);
    fields.Add("ITEM_R_BUTTON", &M::ITEM_R_BUTTON);
    fields.Add("GIMMICK_L_BUTTON", &M::GIMMICK_L_BUTTON);
    fields.Add("GIMMICK_R_BUTTON", &M::GIMMICK_R_BUTTON);
}

void AppMenuTrainingMultiRegulation::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for data of another type instead of throwing, and
    // the settings then stay as they were.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitButtons();
    SetStatus(eStatusID::Standby);
    SetMenuStatusID(eMenuStatusID::Standby);
    CallOnStandby(this);
}

void AppMenuTrainingMultiRegulation::InitButtons() {
    InitButtonEvent(BUTTON_GROUP, false);
    RegistButtonsInOrder(BUTTON_GROUP,
                         {SELECT_BUTTON, DEFAULT_BUTTON, RULE_L_BUTTON, RULE_R_BUTTON, TIME_L_BUTTON, TIME_R_BUTTON,
                          ITEM_L_BUTTON, ITEM_R_BUTTON, GIMMICK_L_BUTTON, GIMMICK_R_BUTTON});
}

void AppMenuTrainingMultiRegulation::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    // The lobby's rules window makes the shared group its own each time it opens.
    InitButtons();
    // Comes before the copy below, so that whatever it sets in the rules is part of m_before_rule
    // and Select does not take it for a change by the player.
    MultiTrainingRules::InitRuleParam();
    m_before_rule = Rules();
    InitTexts();
    SetStatus(eStatusID::Active);
    SetMenuStatusID(eMenuStatusID::Active);
    CallOnInitialized(this);
}

void AppMenuTrainingMultiRegulation::InitTexts() {
    const Info::stBattleRuleInfo& rules = Rules();
    SetText(RULE_TEXT, Info::GetRuleStringOnAppDataConst(rules.rule));
    // A time below 1 means no limit: 0 shows the no-limit text, while 60 shows "60", a space and
    // the text for seconds.
    SetText(TIME_TEXT, rules.time < 1 ? AppLocalize::GetMsg(TEXT_TIME_NO_LIMIT)
                                      : std::to_string(rules.time) + " " + AppLocalize::GetMsg(TEXT_SECONDS));
    // Any item rule other than None reads as on, so two different rates look the same here.
    SetText(ITEM_TEXT, OnOff(rules.item_rate_type != AppDataConst::eItemRule::None));
    SetText(GIMMICK_TEXT, OnOff(rules.is_gimmick));
}

void AppMenuTrainingMultiRegulation::SetDefault() {
    AppScriptBaseMenuExtend::SetDefault();
    SetActive(false);
}

void AppMenuTrainingMultiRegulation::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppMenuTrainingMultiRegulation::Hide() {
    SetActive(false);
    AppMenuReturnButton::Hide({});
}

void AppMenuTrainingMultiRegulation::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    vqSendMessage::GetInstance().Delete(MAILBOX);
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetStatus(eStatusID::EndMenu);
    AppScriptBaseMenuExtend::MenuEndRelease();
}

bool AppMenuTrainingMultiRegulation::OnBackMenu() {
    // Back works in the Active status alone, so the page can't be closed this way while a send
    // waits for its result. EndMenu is set before the callback, which makes a second press return
    // false.
    if (GetStatus() != eStatusID::Active) return false;
    SetStatus(eStatusID::EndMenu);
    return CallOnSelBackEnd(this, {});
}

// The arrows and the decision

void AppMenuTrainingMultiRegulation::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    Info::stBattleRuleInfo& rules = Rules();
    const std::span<const int> times = AppMenuConst::BATTLE_MULTI_TIME_LIST;
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::Select:
            // Values are compared, not presses: with Gimmick_L pressed twice, is_gimmick goes
            // true, false, true, the rules equal the copy again and the page closes without a
            // request.
            if (rules.Equals(m_before_rule)) {
                SetStatus(eStatusID::EndMenu);
                return CallOnSendMessage(this, ToInt(eSendMessageID::SelectDecision), {});
            }
            SetSendingMode(true);
            // Nothing is sent here. SetStatus also clears m_rno1, which is what lets
            // UpdateSendData send in the next frame it runs.
            SetStatus(eStatusID::SendData);
            return;
        case eButtonID::Default: rules.Default(); break;
        case eButtonID::Rule_L: rules.rule = RuleSteps::StepRule(rules.rule, -1); break;
        case eButtonID::Rule_R: rules.rule = RuleSteps::StepRule(rules.rule, +1); break;
        case eButtonID::Time_L: rules.time = RuleSteps::StepTime(times, rules.time, -1); break;
        case eButtonID::Time_R: rules.time = RuleSteps::StepTime(times, rules.time, +1); break;
        // Both arrows do the same, since items are toggled and have no direction to step in; the
        // gimmick pair below works alike.
        case eButtonID::Item_L:
        case eButtonID::Item_R: rules.item_rate_type = RuleSteps::ToggleItems(rules.item_rate_type); break;
        case eButtonID::Gimmick_L:
        case eButtonID::Gimmick_R: rules.is_gimmick = !rules.is_gimmick; break;
        // Leaves without touching the rules, so the texts need no refresh.
        default: return;
    }
    InitTexts();
}

// Each call with true needs its counterpart: the filter and the back key limit stay until
// something takes them down. The lost-room branch of OnExternalTransitionMenuEvent undoes the same
// two itself.
void AppMenuTrainingMultiRegulation::SetSendingMode(bool on) {
    if (on) {
        AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, Back::Http, "", true);
    } else {
        AppFilterControl::HideBackFilter(Back::Http);
    }
    AppApplicationManager::SetLimitBackKeyMenu(on);
}

// Sending

void AppMenuTrainingMultiRegulation::OnFrame() {
    UpdateSendData();
}

void AppMenuTrainingMultiRegulation::UpdateSendData() {
    // m_rno1 marks whether the request has gone out. Entering SendData gives status 4 with m_rno1
    // at 0, so this frame sends; later frames find 4 and 1 and return.
    if (GetStatus() != eStatusID::SendData || m_rno1 != 0) return;
    // Marked before the call, so that nothing the result handler does to the state is overwritten
    // afterwards.
    m_rno1 = 1;
    SendRuleInfo();
}

void AppMenuTrainingMultiRegulation::SendRuleInfo() {
    AppParamRoomSetting setting = MultiTrainingRules::MakeRoomSetting(Rules());
    AppNetContainer::GetInstance().UlParamRoomSetting(
        setting, Bind(this, &AppMenuTrainingMultiRegulation::OnSendRuleInfoResult));
}

void AppMenuTrainingMultiRegulation::OnSendRuleInfoResult(int result) {
    // The wait is over for either outcome, so this comes before the result is looked at.
    SetSendingMode(false);
    if (result == 0) {
        MultiTrainingRules::SaveRuleParam();
        return CallOnSendMessage(this, ToInt(eSendMessageID::SelectDecision), {});
    }
    // The connection is given up only once the box is answered. Until then the status is still
    // SendData with m_rno1 at 1, so no second request goes out and OnBackMenu refuses.
    AppMessageBox::ShowYes("", AppLocalize::GetMsg(TEXT_NOT_UPDATED),
                           Bind(this, [this](AppMessageBoxButton::eButtonID) {
                               AppMessageBox::HideAll();
                               NetStatus().RequestDisactivateNet();
                               CallOnSendMessage(this, ToInt(eSendMessageID::ErrorEnd), {});
                           }));
}

// Leaving the room from here

bool AppMenuTrainingMultiRegulation::OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg,
                                                                   const std::type_info& type, const std::any& data) {
    AppScriptBaseMenuExtend::OnExternalTransitionMenuEvent(prg, type, data);

    // The control's own type is its notice that the room is lost.
    if (type == typeid(AppMenuTrainingMenuControl)) {
        // The room can go while a send is still waiting, so everything SetSendingMode(true) put up
        // is taken down here without counting on a result.
        AppFilterControl::HideBackFilter(Back::Http);
        if (NetStatus().IsActivateNet()) NetStatus().RequestDisactivateNet();
        AppApplicationManager::SetLimitBackKeyMenu(false);
        if (AppSideMenu::IsWaitExternalTransitionRoom()) AppSideMenu::CancelWaitMode();
        AppMessageBox::HideAll();
        return true;
    }
    // Without a connection there is no room to leave, so the move may go on unasked. Otherwise
    // false is returned below, and the player's answer follows later through OnLeaveAnswer.
    if (!NetStatus().IsActivateNet()) return true;

    AppMessageBox::ShowConfirm("", AppLocalize::GetMsg(TEXT_LEAVE_ROOM),
                               Bind(this, [this](AppMessageBoxButton::eButtonID button) {
                                   // Any button other than Yes counts as staying.
                                   OnLeaveAnswer(button == AppMessageBoxButton::eButtonID::Yes);
                               }));
    return false;
}

void AppMenuTrainingMultiRegulation::OnLeaveAnswer(bool leave) {
    AppMessageBox::HideAll();
    if (leave) NetStatus().RequestDisactivateNet();
    // The box can stay open for a while, so the receiver is checked before the call. It is told of
    // a refusal too, with false, and not just of a consent.
    if (m_on_rev_menu_trans.IsAlive()) m_on_rev_menu_trans(leave, {});
}
