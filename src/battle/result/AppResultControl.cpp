/*
 * Turns the two buttons of a results panel into flags that the result flow can poll. The control's
 * InitFirst hides both buttons and hands the panel a set of callbacks; the panel registers its
 * buttons with the shared button hub and sends each press back as an event, which OnEventMenu
 * stores in m_flag. A button or panel that is not set is skipped. MenuEndRelease drops the button
 * group and the flags.
 */
#include "battle/result/AppResultControl.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "ui/button/AppButtonEventManager.h"

REGISTER_TYPE(AppResultScoreRankingMenu);
REGISTER_TYPE(AppResultControl);

void AppResultScoreRankingMenu::Describe(Fields<AppResultScoreRankingMenu>& fields) {
    fields.Add("NextButton", &AppResultScoreRankingMenu::NextButton);
    fields.Add("ContinueButton", &AppResultScoreRankingMenu::ContinueButton);
    fields.Add("RetireObject", &AppResultScoreRankingMenu::RetireObject);
    fields.Add("m_score_obj", &AppResultScoreRankingMenu::m_score_obj);
    fields.Add("m_ranking_obj", &AppResultScoreRankingMenu::m_ranking_obj);
    fields.Add("m_ranking_title", &AppResultScoreRankingMenu::m_ranking_title);
}

void AppResultScoreRankingMenu::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitButtonEvent();
    CallOnStandby(this);
}

// The group is deleted before it is created, so a second InitFirst starts again from an empty
// group bound to this panel. Button ids and event ids run opposite ways: Next is button 0 but
// event 1, Continue is button 1 but event 0, so one cannot be passed on as the other.
void AppResultScoreRankingMenu::InitButtonEvent() {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    hub.DeleteGroup(BUTTON_GROUP);
    hub.CreateGroup(BUTTON_GROUP, Bind(this, &AppResultScoreRankingMenu::OnSelButton));
    if (NextButton) hub.RegistButton(BUTTON_GROUP, ToInt(eButtonID::NextButton), NextButton);
    if (ContinueButton) hub.RegistButton(BUTTON_GROUP, ToInt(eButtonID::ContinueButton), ContinueButton);
}

void AppResultScoreRankingMenu::OnSelButton(const AppButtonEvent::stEventInfo& info) {
    // An unset NextButton is null too, so without this check an event with no button would count
    // as Next.
    if (!info.button) return;
    if (info.button == NextButton) return CallOnEvent(stEventInfo{EVENT_NEXT, nullptr, {}});
    if (info.button == ContinueButton) CallOnEvent(stEventInfo{EVENT_CONTINUE, nullptr, {}});
}

void AppResultScoreRankingMenu::SetEnableNextButton(bool enable) {
    if (!NextButton) return;
    using eButtonMode = AppButtonStyleComponent::eButtonMode;
    AppButtonEventManager::Instance().ButtonStyleEvent().SetButtonModeColorEnable(
        BUTTON_GROUP, ToInt(eButtonID::NextButton), enable, enable ? eButtonMode::Normal : eButtonMode::Negative,
        false);
}

void AppResultControl::Describe(Fields<AppResultControl>& fields) {
    fields.Add("m_result_menu", &AppResultControl::m_result_menu);
}

void AppResultControl::InitFirst(const std::any& data) {
    HiddenNextButton();
    HiddenContinueButton();
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    // Starts with no flag on, so a choice made on an earlier result is not taken for one made
    // here.
    m_flag = vqFlag();
    SetMenuStatusID(eMenuStatusID::Invalid);
    if (!m_result_menu) return;

    const auto callbacks = Make<cCallbackInfo>();
    callbacks->onStandby = Bind(this, [](Ref<Component>) {});
    callbacks->onSelEnd = Bind(this, [](const std::any&) {});
    callbacks->onEvent = Bind(this, &AppResultControl::OnEventMenu);
    m_result_menu->InitFirst(stSettingInfo{callbacks, {}});
}

void AppResultControl::OnEventMenu(const std::any& data) {
    // The pointer form of any_cast gives null for another type, so foreign data is ignored instead
    // of throwing. A flag once on stays on until InitFirst or MenuEndRelease.
    const auto* event = std::any_cast<stEventInfo>(&data);
    if (!event) return;
    if (event->eventId == AppResultScoreRankingMenu::EVENT_CONTINUE) m_flag.On(eFlag::Continue);
    if (event->eventId == AppResultScoreRankingMenu::EVENT_NEXT) m_flag.On(eFlag::Next);
}

void AppResultControl::ShowPanelObject(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Switches the parent of the scores and the title; the plate in m_ranking_obj, the source of the
// copies, is left as it is.
void AppResultControl::SetRankingList(bool active) {
    if (!m_result_menu) return;
    if (m_result_menu->m_score_obj) m_result_menu->m_score_obj->GetSceneObject()->SetActive(active);
    ShowPanelObject(m_result_menu->m_ranking_title, active);
}

void AppResultControl::SetEnableNextButton(bool enable) {
    if (m_result_menu) m_result_menu->SetEnableNextButton(enable);
}

Ref<Transform> AppResultControl::GetScoreObjectParent() const {
    return m_result_menu ? m_result_menu->m_score_obj : nullptr;
}

Ref<SceneObject> AppResultControl::GetRankObjectOrigin() const {
    return m_result_menu ? m_result_menu->m_ranking_obj : nullptr;
}

void AppResultControl::MenuEndRelease() {
    AppResultControlBase::MenuEndRelease();
    AppButtonEventManager::Instance().DeleteGroup(AppResultScoreRankingMenu::BUTTON_GROUP);
    m_flag.Dispose();
}
