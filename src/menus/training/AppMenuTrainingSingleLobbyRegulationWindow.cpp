/*
 * Lets the player edit the rules of a training battle in place and keeps a copy to go back to.
 * Show takes that copy, loads the rules and styles the buttons; a press then either changes one
 * rule through the row tables or ends the choice. Decision saves the rules and Cancel restores the
 * copy, and both report through the same callback, which isn't told which of the two it was.
 */
#include "menus/training/AppMenuTrainingSingleLobbyRegulationWindow.h"

#include <array>

#include "app/AppApplicationManager.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/training/SingleTrainingRules.h"
#include "ui/button/AppButton.h"

REGISTER_TYPE(AppMenuTrainingSingleLobbyRegulationWindow);

namespace {

using Window = AppMenuTrainingSingleLobbyRegulationWindow;
using eID = Window::eButtonID;
using AppMenuConst::eCPUMode;
using AppMenuConst::eLifeMode;
using Rule = Window::stBattleRuleInfo;

// Values stand in the order of their buttons, because a row gives only its first button id:
// CPU_NORMAL is the third button and Normal the third value. The same holds for LIVES.
constexpr std::array CPUS{eCPUMode::NotMove, eCPUMode::Easy, eCPUMode::Normal, eCPUMode::Hard};
constexpr std::array LIVES{eLifeMode::NoLife, eLifeMode::Full, eLifeMode::NoDamage};

constexpr Window::stChoiceRow<eCPUMode> CPU_ROW{ToInt(eID::CpuNoMove), &Rule::cpu, CPUS};
constexpr Window::stChoiceRow<int> TIME_ROW{ToInt(eID::Time60), &Rule::time, AppMenuConst::BATTLE_SINGLE_TIME_LIST};
constexpr Window::stChoiceRow<eLifeMode> LIFE_ROW{ToInt(eID::LifeNoLife), &Rule::life, LIVES};

} // namespace

void Window::Describe(Fields<Window>& fields) {
    fields.Inherit<AppRegulationWindowBase>();
    fields.Add("CPU_NOT_MOVE", &Window::CPU_NOT_MOVE);
    fields.Add("CPU_EASY", &Window::CPU_EASY);
    fields.Add("CPU_NORMAL", &Window::CPU_NORMAL);
    fields.Add("CPU_HARD", &Window::CPU_HARD);
    fields.Add("TIME_INFINITY", &Window::TIME_INFINITY);
    fields.Add("LIFE_NOLIFE", &Window::LIFE_NOLIFE);
    fields.Add("LIFE_FULL", &Window::LIFE_FULL);
    fields.Add("LIFE_NODAMAGE", &Window::LIFE_NODAMAGE);
}

// An id outside the table gives null. The table must have an entry for every id below Max: a
// shorter list would still compile and leave null member pointers at its end.
Ref<AppButton> Window::Button(int id) const {
    /// In the order of the button ids.
    static constexpr std::array<Ref<AppButton> Window::*, ToInt(eID::Max)> BUTTONS{
        &Window::CPU_NOT_MOVE,  &Window::CPU_EASY, &Window::CPU_NORMAL,    &Window::CPU_HARD,    &Window::TIME_60,
        &Window::TIME_120,      &Window::TIME_180, &Window::TIME_INFINITY, &Window::LIFE_NOLIFE, &Window::LIFE_FULL,
        &Window::LIFE_NODAMAGE, &Window::ITEM_YES, &Window::ITEM_NO,       &Window::DECISION,    &Window::CANCEL};
    return id >= 0 && id < std::ssize(BUTTONS) ? this->*BUTTONS[id] : nullptr;
}

void Window::Show(Callback callback) {
    m_callback = std::move(callback);
    // The copy has to be taken before InitRuleParam touches the rules, or Cancel would restore the
    // wrong state.
    KeepBeforeRule();
    SingleTrainingRules::InitRuleParam();
    InitButton();
    AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::Popup, BUTTON_GROUP,
                                                       CANCEL ? CANCEL->GetSceneObject() : nullptr, false);
    m_status = eStatusID::Active;
    AppPopupBase::Show({}, {}, eFilterType::Alpha, eRectTransformType::Center);
}

void Window::InitButton() {
    CreateButtons(BUTTON_GROUP, ToInt(eID::Max), Bind(this, &Window::OnSelectButton));
    StyleRows(ToInt(eID::ItemYes), CPU_ROW, TIME_ROW, LIFE_ROW);
}

void Window::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    const int id = info.priority;
    // Ids that belong to a rule are used up here, and the window stays open for further choices.
    if (Choose(id, ToInt(eID::ItemYes), CPU_ROW, TIME_ROW, LIFE_ROW)) return;
    if (id == ToInt(eID::Decision)) {
        SingleTrainingRules::SaveRuleParam();
        if (m_callback) m_callback();
    } else if (id == ToInt(eID::Cancel) && m_callback) {
        // Restored before the callback, since its receiver may read the rules at once, as the
        // lobby does for the computer levels.
        RestoreBeforeRule();
        m_callback();
    }
}

void Window::Release() {
    AppPopupBase::Release();
    m_status = eStatusID::Hide;
}

void Window::HideEndCallback() {
    m_status = eStatusID::Hide;
    // Gives back the back key that Show registered for the popup, once hiding has ended.
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Popup);
}
