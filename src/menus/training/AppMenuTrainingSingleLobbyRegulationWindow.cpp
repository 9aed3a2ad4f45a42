#include "menus/training/AppMenuTrainingSingleLobbyRegulationWindow.h"

#include "app/AppApplicationManager.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/training/SingleTrainingRules.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"

REGISTER_TYPE(AppMenuTrainingSingleLobbyRegulationWindow);

namespace {

using eID = AppMenuTrainingSingleLobbyRegulationWindow::eButtonID;
using eButtonMode = AppButtonStyleComponent::eButtonMode;
using AppMenuConst::eLifeMode;

constexpr int NONE = -1;

AppMenuStatusInfo::stBattleRuleInfo& Rules() {
    return AppMenuStatusInfo::Instance().m_battle_info.rule_info;
}

int TimeButton(int time) {
    for (int i = 0; i < std::ssize(AppMenuConst::BATTLE_SINGLE_TIME_LIST); ++i) {
        if (AppMenuConst::BATTLE_SINGLE_TIME_LIST[i] == time) return ToInt(eID::Time60) + i;
    }
    return NONE;
}

int LifeButton(eLifeMode life) {
    switch (life) {
        case eLifeMode::NoLife: return ToInt(eID::LifeNoLife);
        case eLifeMode::Full: return ToInt(eID::LifeFull);
        case eLifeMode::NoDamage: return ToInt(eID::LifeNoDamage);
    }
    return NONE;
}

int CpuButton(AppMenuConst::eCPUMode cpu) {
    const int mode = ToInt(cpu);
    return mode >= 0 && mode <= ToInt(eID::CpuHard) ? mode : NONE;
}

} // namespace

void AppMenuTrainingSingleLobbyRegulationWindow::Describe(Fields<AppMenuTrainingSingleLobbyRegulationWindow>& fields) {
    using Window = AppMenuTrainingSingleLobbyRegulationWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("CPU_NOT_MOVE", &Window::CPU_NOT_MOVE);
    fields.Add("CPU_EASY", &Window::CPU_EASY);
    fields.Add("CPU_NORMAL", &Window::CPU_NORMAL);
    fields.Add("CPU_HARD", &Window::CPU_HARD);
    fields.Add("TIME_60", &Window::TIME_60);
    fields.Add("TIME_120", &Window::TIME_120);
    fields.Add("TIME_180", &Window::TIME_180);
    fields.Add("TIME_INFINITY", &Window::TIME_INFINITY);
    fields.Add("LIFE_NOLIFE", &Window::LIFE_NOLIFE);
    fields.Add("LIFE_FULL", &Window::LIFE_FULL);
    fields.Add("LIFE_NODAMAGE", &Window::LIFE_NODAMAGE);
    fields.Add("ITEM_YES", &Window::ITEM_YES);
    fields.Add("ITEM_NO", &Window::ITEM_NO);
    fields.Add("DECISION", &Window::DECISION);
    fields.Add("CANCEL", &Window::CANCEL);
}

Ref<AppButton> AppMenuTrainingSingleLobbyRegulationWindow::Button(int id) const {
    using Window = AppMenuTrainingSingleLobbyRegulationWindow;
    /// In the order of the button ids.
    constexpr std::array BUTTONS{
        &Window::CPU_NOT_MOVE,  &Window::CPU_EASY, &Window::CPU_NORMAL,    &Window::CPU_HARD,    &Window::TIME_60,
        &Window::TIME_120,      &Window::TIME_180, &Window::TIME_INFINITY, &Window::LIFE_NOLIFE, &Window::LIFE_FULL,
        &Window::LIFE_NODAMAGE, &Window::ITEM_YES, &Window::ITEM_NO,       &Window::DECISION,    &Window::CANCEL};
    static_assert(BUTTONS.size() == ToInt(eID::Max));
    return id >= 0 && id < std::ssize(BUTTONS) ? this->*BUTTONS[id] : nullptr;
}

void AppMenuTrainingSingleLobbyRegulationWindow::Show(Callback callback) {
    m_callback = std::move(callback);
    m_before_rule = Rules();
    SingleTrainingRules::InitRuleParam();
    InitButton();
    AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::Popup, BUTTON_GROUP,
                                                       CANCEL ? CANCEL->GetSceneObject() : nullptr, false);
    m_status = eStatusID::Active;
    AppPopupBase::Show({}, {}, eFilterType::Alpha, eRectTransformType::Center);
}

void AppMenuTrainingSingleLobbyRegulationWindow::InitButton() {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    hub.DeleteGroup(BUTTON_GROUP);
    hub.CreateGroup(BUTTON_GROUP, Bind(this, &AppMenuTrainingSingleLobbyRegulationWindow::OnSelectButton));
    for (int i = 0; i < ToInt(eID::Max); ++i) {
        if (const auto button = Button(i)) hub.RegistButton(BUTTON_GROUP, i, button->GetSceneObject());
    }
    StyleRows();
}

void AppMenuTrainingSingleLobbyRegulationWindow::StyleRows() {
    const auto& rules = Rules();
    StyleRow(eID::CpuNoMove, eID::CpuHard, CpuButton(rules.cpu));
    StyleRow(eID::Time60, eID::TimeInfinity, TimeButton(rules.time));
    StyleRow(eID::LifeNoLife, eID::LifeNoDamage, LifeButton(rules.life));
    const bool items = rules.item_rate_type != AppDataConst::eItemRule::None;
    StyleRow(eID::ItemYes, eID::ItemNo, ToInt(items ? eID::ItemYes : eID::ItemNo));
}

void AppMenuTrainingSingleLobbyRegulationWindow::StyleRow(eButtonID first, eButtonID last, int selected) {
    for (int i = ToInt(first); i <= ToInt(last); ++i) {
        if (!Button(i)) return;
    }
    AppButtonStyleEvent& style = AppButtonEventManager::Instance().ButtonStyleEvent();
    for (int i = ToInt(first); i <= ToInt(last); ++i) {
        style.SetButtonMode(BUTTON_GROUP, i, i == selected ? eButtonMode::Positive : eButtonMode::Negative, false);
    }
}

void AppMenuTrainingSingleLobbyRegulationWindow::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    auto& rules = Rules();
    const int id = info.priority;
    if (id >= ToInt(eID::CpuNoMove) && id <= ToInt(eID::CpuHard)) {
        rules.cpu = static_cast<AppMenuConst::eCPUMode>(id);
    } else if (id >= ToInt(eID::Time60) && id <= ToInt(eID::TimeInfinity)) {
        rules.time = AppMenuConst::BATTLE_SINGLE_TIME_LIST[id - ToInt(eID::Time60)];
    } else if (id == ToInt(eID::LifeNoLife)) {
        rules.life = eLifeMode::NoLife;
    } else if (id == ToInt(eID::LifeFull)) {
        rules.life = eLifeMode::Full;
    } else if (id == ToInt(eID::LifeNoDamage)) {
        rules.life = eLifeMode::NoDamage;
    } else if (id == ToInt(eID::ItemYes) || id == ToInt(eID::ItemNo)) {
        rules.item_rate_type =
            id == ToInt(eID::ItemYes) ? AppDataConst::eItemRule::Rule1 : AppDataConst::eItemRule::None;
    } else if (id == ToInt(eID::Decision)) {
        SingleTrainingRules::SaveRuleParam();
        if (m_callback) m_callback();
        return;
    } else if (id == ToInt(eID::Cancel)) {
        if (!m_callback) return;
        rules = m_before_rule;
        m_callback();
        return;
    } else {
        return;
    }
    StyleRows();
}

void AppMenuTrainingSingleLobbyRegulationWindow::Release() {
    AppPopupBase::Release();
    m_status = eStatusID::Hide;
}

void AppMenuTrainingSingleLobbyRegulationWindow::HideEndCallback() {
    m_status = eStatusID::Hide;
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Popup);
}
