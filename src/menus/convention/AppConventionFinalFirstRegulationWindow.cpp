/*
 * Shows the popup with a final's first rules and writes each press straight into the shared battle
 * rules. Show resets those rules, builds the button group and styles it; OnSelectButton then
 * changes one rule at a time and styles everything again from the rules, so the buttons hold no
 * state of their own. Cancel and Decision both end in Close, which records the outcome for
 * IsDecision before it hides the window. Cancelling doesn't undo the choices already written.
 */
#include "menus/convention/AppConventionFinalFirstRegulationWindow.h"

#include "app/AppApplicationManager.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/MenuButtons.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"

REGISTER_TYPE(AppConventionFinalFirstRegulationWindow);

namespace {

using Window = AppConventionFinalFirstRegulationWindow;
using eID = Window::eButtonID;

// A reference into the shared hand-over state, so an assignment through it is seen at once by
// other users of the rules.
AppMenuStatusInfo::stBattleRuleInfo& Rules() {
    return AppMenuStatusInfo::Instance().m_battle_info.rule_info;
}

void Style(eID id, bool chosen) {
    StyleChoiceButton(Window::BUTTON_GROUP, ToInt(id), chosen);
}

} // namespace

void Window::Describe(Fields<Window>& fields) {
    fields.Inherit<AppPopupBase>();
    fields.Add("WINDOW_RECT_TRANSFORM", &Window::WINDOW_RECT_TRANSFORM);
    fields.Add("MEMBER_2_BTN", &Window::MEMBER_2_BTN);
    fields.Add("MEMBER_3_BTN", &Window::MEMBER_3_BTN);
    fields.Add("MEMBER_4_BTN", &Window::MEMBER_4_BTN);
    fields.Add("PUBLIC_OPEN_BTN", &Window::PUBLIC_OPEN_BTN);
    fields.Add("PUBLIC_CLOSE_BTN", &Window::PUBLIC_CLOSE_BTN);
    fields.Add("SUDDENDEATH_ON_BTN", &Window::SUDDENDEATH_ON_BTN);
    fields.Add("SUDDENDEATH_OFF_BTN", &Window::SUDDENDEATH_OFF_BTN);
    fields.Add("CANCEL_BTN", &Window::CANCEL_BTN);
    fields.Add("DECISION_BTN", &Window::DECISION_BTN);
}

void Window::Show(std::any data, Callback on_close, eFilterType filter_type, eRectTransformType trans_type) {
    // Clears the result of an earlier showing, so a window hidden without Close counts as not
    // decided.
    m_is_decision = false;
    // The buttons stand in the order of eButtonID, since OnSelectButton casts the event's priority
    // back to that type.
    CreateButtonGroup(BUTTON_GROUP, Bind(this, &Window::OnSelectButton),
                      {MEMBER_2_BTN, MEMBER_3_BTN, MEMBER_4_BTN, PUBLIC_OPEN_BTN, PUBLIC_CLOSE_BTN, SUDDENDEATH_ON_BTN,
                       SUDDENDEATH_OFF_BTN, CANCEL_BTN, DECISION_BTN});
    // The convention's rules each time: a choice of an earlier showing is not kept.
    AppMenuStatusInfo::Instance().SetDefaultConventionBattleInfo();
    // Has to follow the reset of the rules, because the styles are read from them.
    StyleButtons();
    AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::PopupMenu, BUTTON_GROUP,
                                                       CANCEL_BTN ? CANCEL_BTN->GetSceneObject() : nullptr, false);
    AppPopupBase::Show(std::move(data), std::move(on_close), filter_type, trans_type);
}

void Window::StyleButtons() {
    for (int members = AppMenuConst::MIN_MULTI_BATTLE_MEMBER; members <= AppMenuConst::MAX_MULTI_BATTLE_MEMBER;
         ++members) {
        // Member counts map to consecutive ids. With a least count of 2, four members give 0 + 4 -
        // 2 = 2, which is Member4.
        Style(static_cast<eID>(ToInt(eID::Member2) + members - AppMenuConst::MIN_MULTI_BATTLE_MEMBER),
              Rules().member_num == members);
    }
    Style(eID::Open, Rules().is_open);
    Style(eID::Close, !Rules().is_open);
    Style(eID::SuddendeathOn, Rules().is_sudden_death);
    Style(eID::SuddendeathOff, !Rules().is_sudden_death);
}

void Window::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    const auto id = static_cast<eID>(info.priority);
    switch (id) {
        case eID::Member2:
        case eID::Member3:
        case eID::Member4:
            // The reverse of the step in StyleButtons: Member3 has id 1, so with a least count of
            // 2 it writes 2 + 1 - 0 = 3.
            Rules().member_num = AppMenuConst::MIN_MULTI_BATTLE_MEMBER + info.priority - ToInt(eID::Member2);
            return StyleButtons();
        case eID::Open:
        case eID::Close: Rules().is_open = id == eID::Open; return StyleButtons();
        case eID::SuddendeathOn:
        case eID::SuddendeathOff: Rules().is_sudden_death = id == eID::SuddendeathOn; return StyleButtons();
        case eID::Cancel: return Close(false);
        case eID::Decision: return Close(true);
    }
}

void Window::Close(bool decided) {
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::PopupMenu);
    // Set before Hide, because the callback given to Show may ask IsDecision as soon as the window
    // closes.
    m_is_decision = decided;
    Hide();
}

void Window::Hide(Callback callback) {
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    AppPopupBase::Hide(std::move(callback));
}

void Window::Release() {
    AppPopupBase::Release();
    m_is_decision = false;
}
