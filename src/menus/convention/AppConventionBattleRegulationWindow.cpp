/*
 * Supplies the convention's part of a rules window whose flow lives in its base class: which
 * buttons there are, what each rule button stands for, and what is uploaded. Three constant rows
 * tie consecutive button ids to the values of one rule, and the same rows serve both the styling
 * in InitButtons and the presses in OnSelectButton. A decision relies on IsRuleChanged, which
 * compares the present rules with m_before_rule, and on MakeRoomSetting, which turns them into
 * room settings.
 */
#include "menus/convention/AppConventionBattleRegulationWindow.h"

#include <array>

#include "engine/scene/Fields.h"
#include "net/realtime/AppNetContainer.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"

REGISTER_TYPE(AppConventionBattleRegulationWindow);

namespace {

using Window = AppConventionBattleRegulationWindow;
using eID = Window::eButtonID;
using eLifeMode = AppMenuConst::eLifeMode;
using Info = AppMenuStatusInfo;
using Rule = Info::stBattleRuleInfo;

/// No time limit.
constexpr int TIME_INFINITY = 0;
constexpr std::array STOCKS{1, 2, 3, 4, 5};
constexpr std::array TIMES{60, 120, 180, TIME_INFINITY};
constexpr std::array LIVES{eLifeMode::NoLife, eLifeMode::Full, eLifeMode::NoDamage};

// A row joins the id of its first button, the rule it belongs to and the values in button order.
// Time120 has id 6 and its row starts at 5, so it is index 1 and stands for TIMES[1], 120. The ids
// of a row must stay consecutive and in the order of its array.
constexpr Window::stChoiceRow<int> STOCK_ROW{ToInt(eID::Stock1), &Rule::stock, STOCKS};
constexpr Window::stChoiceRow<int> TIME_ROW{ToInt(eID::Time60), &Rule::time, TIMES};
constexpr Window::stChoiceRow<eLifeMode> LIFE_ROW{ToInt(eID::LifeNoLife), &Rule::life, LIVES};

} // namespace

void Window::Describe(Fields<Window>& fields) {
    fields.Inherit<AppRoomRegulationWindowBase>();
    fields.Add("STOCK_1", &Window::STOCK_1);
    fields.Add("STOCK_2", &Window::STOCK_2);
    fields.Add("STOCK_3", &Window::STOCK_3);
    fields.Add("STOCK_4", &Window::STOCK_4);
    fields.Add("STOCK_5", &Window::STOCK_5);
    fields.Add("TIME_INFINITY", &Window::TIME_INFINITY);
    fields.Add("LIFE_NOLIFE", &Window::LIFE_NOLIFE);
    fields.Add("LIFE_FULL", &Window::LIFE_FULL);
    fields.Add("LIFE_NODAMAGE", &Window::LIFE_NODAMAGE);
}

// An id outside 0 to 15 gives null. A new button id needs its entry at the same place in the
// table, or the ids after it would reach the wrong buttons.
Ref<AppButton> Window::Button(int id) const {
    /// In the order of the button ids.
    static constexpr std::array<Ref<AppButton> Window::*, ToInt(eID::Max)> BUTTONS{
        &Window::STOCK_1,       &Window::STOCK_2,     &Window::STOCK_3,   &Window::STOCK_4,
        &Window::STOCK_5,       &Window::TIME_60,     &Window::TIME_120,  &Window::TIME_180,
        &Window::TIME_INFINITY, &Window::LIFE_NOLIFE, &Window::LIFE_FULL, &Window::LIFE_NODAMAGE,
        &Window::ITEM_YES,      &Window::ITEM_NO,     &Window::DECISION,  &Window::CANCEL};
    return id >= 0 && id < std::ssize(BUTTONS) ? this->*BUTTONS[id] : nullptr;
}

void Window::InitButtons() {
    CreateButtons(BUTTON_GROUP, ToInt(eID::Max), Bind(this, &Window::OnSelectButton));
    StyleRows(ToInt(eID::ItemYes), STOCK_ROW, TIME_ROW, LIFE_ROW);
}

void Window::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active) return;
    const int id = info.priority;
    // A press that Choose takes ends here, so just Decision and Cancel are left to test.
    if (Choose(id, ToInt(eID::ItemYes), STOCK_ROW, TIME_ROW, LIFE_ROW)) return;
    if (id == ToInt(eID::Decision)) return OnDecision();
    if (id == ToInt(eID::Cancel)) return OnCancel();
}

bool Window::IsRuleChanged() const {
    // Sudden death is the administrator's first choice, which this window doesn't show.
    return !Rules().Equals(m_before_rule);
}

AppParamRoomSetting Window::MakeRoomSetting() const {
    // The stock and the life are no settings of the room: the lobby sends them in the room's data.
    const Rule& rules = Rules();
    // Starts from the room's present settings, so that whatever isn't overwritten below keeps its
    // value.
    AppParamRoomSetting setting = AppNetContainer::GetInstance().GetParamRoomSetting();
    setting.m_btl_rule = rules.rule;
    setting.m_btl_member_max = rules.member_num;
    setting.m_btl_duration_sec = rules.time;
    setting.m_item_rule = rules.item_rate_type;
    // The rules hold plain flags here, while the room's settings have their own types for them,
    // hence the conversions.
    setting.m_gimmick_rule = Info::ConvMenuIsGimmickToGimmickRule(rules.is_gimmick);
    setting.m_sudden_death_flg = Info::ConvMenuIsSuddenDeathToSuddenDeathFlg(rules.is_sudden_death);
    setting.m_public_rule = Info::ConvMenuIsOpenToPublicRule(rules.is_open);
    return setting;
}

void Window::Release() {
    AppRoomRegulationWindowBase::Release();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
}
