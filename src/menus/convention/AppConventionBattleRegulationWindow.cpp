#include "menus/convention/AppConventionBattleRegulationWindow.h"

#include <array>

#include "app/AppApplicationManager.h"
#include "engine/scene/Fields.h"
#include "menus/MenuButtons.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFilterControl.h"

REGISTER_TYPE(AppConventionBattleRegulationWindow);

namespace {

using Window = AppConventionBattleRegulationWindow;
using eID = Window::eButtonID;
using eStatusID = Window::eStatusID;
using eLifeMode = AppMenuConst::eLifeMode;
using eButtonMode = AppButtonStyleComponent::eButtonMode;
using Front = AppFilterControl::eFrontFilterFlgID;
using Info = AppMenuStatusInfo;

constexpr int TEXT_NOT_UPDATED = 1304;
constexpr int STOCK_MAX = 5;
/// No time limit.
constexpr int TIME_INFINITY = 0;
constexpr std::array TIMES{60, 120, 180, TIME_INFINITY};
constexpr std::array LIVES{eLifeMode::NoLife, eLifeMode::Full, eLifeMode::NoDamage};

Info::stBattleRuleInfo& Rules() {
    return Info::Instance().m_battle_info.rule_info;
}

/// Of a group of buttons from `first`, the one at `chosen` is Positive and the others Negative; -1 leaves none.
void StyleGroup(eID first, int count, int chosen) {
    auto& styles = AppButtonEventManager::Instance().ButtonStyleEvent();
    for (int i = 0; i < count; ++i) {
        styles.SetButtonMode(Window::BUTTON_GROUP, ToInt(first) + i,
                             i == chosen ? eButtonMode::Positive : eButtonMode::Negative, false);
    }
}

template <typename Range, typename Value>
int IndexOf(const Range& range, const Value& value) {
    const auto found = std::ranges::find(range, value);
    return found == std::end(range) ? -1 : static_cast<int>(found - std::begin(range));
}

bool AllPresent(std::initializer_list<Ref<AppButton>> buttons) {
    return std::ranges::all_of(buttons, [](const Ref<AppButton>& button) { return static_cast<bool>(button); });
}

} // namespace

void Window::Describe(Fields<Window>& fields) {
    fields.Inherit<AppPopupBase>();
    fields.Add("STOCK_1", &Window::STOCK_1);
    fields.Add("STOCK_2", &Window::STOCK_2);
    fields.Add("STOCK_3", &Window::STOCK_3);
    fields.Add("STOCK_4", &Window::STOCK_4);
    fields.Add("STOCK_5", &Window::STOCK_5);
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

void Window::Show(OnClose callback) {
    m_callback = std::move(callback);
    m_before_rule = Rules();
    InitButtons();
    SetRno(ToInt(eStatusID::Active), 0, 0);
    AppPopupBase::Show({}, {}, {}, eFilterType::Alpha, eRectTransformType::Center);
}

void Window::InitButtons() {
    CreateButtonGroup(BUTTON_GROUP, Bind(this, &Window::OnSelectButton),
                      {STOCK_1, STOCK_2, STOCK_3, STOCK_4, STOCK_5, TIME_60, TIME_120, TIME_180, TIME_INFINITY,
                       LIFE_NOLIFE, LIFE_FULL, LIFE_NODAMAGE, ITEM_YES, ITEM_NO, DECISION, CANCEL});
    StyleGroups();
}

void Window::StyleGroups() {
    const Info::stBattleRuleInfo& rules = Rules();
    if (AllPresent({STOCK_1, STOCK_2, STOCK_3, STOCK_4, STOCK_5})) {
        const bool known = rules.stock >= 1 && rules.stock <= STOCK_MAX;
        StyleGroup(eID::Stock1, STOCK_MAX, known ? rules.stock - 1 : -1);
    }
    if (AllPresent({TIME_60, TIME_120, TIME_180, TIME_INFINITY}))
        StyleGroup(eID::Time60, std::ssize(TIMES), IndexOf(TIMES, rules.time));
    if (AllPresent({LIFE_NOLIFE, LIFE_FULL, LIFE_NODAMAGE}))
        StyleGroup(eID::LifeNoLife, std::ssize(LIVES), IndexOf(LIVES, rules.life));
    if (AllPresent({ITEM_YES, ITEM_NO}))
        StyleGroup(eID::ItemYes, 2, rules.item_rate_type != AppDataConst::eItemRule::None ? 0 : 1);
}

void Window::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active) return;
    const int id = info.priority;
    Info::stBattleRuleInfo& rules = Rules();
    switch (static_cast<eID>(id)) {
        case eID::Stock1:
        case eID::Stock2:
        case eID::Stock3:
        case eID::Stock4:
        case eID::Stock5: rules.stock = id - ToInt(eID::Stock1) + 1; break;
        case eID::Time60:
        case eID::Time120:
        case eID::Time180:
        case eID::TimeInfinity: rules.time = TIMES[id - ToInt(eID::Time60)]; break;
        case eID::LifeNoLife:
        case eID::LifeFull:
        case eID::LifeNoDamage: rules.life = LIVES[id - ToInt(eID::LifeNoLife)]; break;
        case eID::ItemYes:
        case eID::ItemNo:
            rules.item_rate_type =
                id == ToInt(eID::ItemYes) ? AppDataConst::eItemRule::Rule1 : AppDataConst::eItemRule::None;
            break;
        case eID::Cancel:
            if (!m_callback.IsAlive()) return;
            rules = m_before_rule;
            return m_callback(true);
        case eID::Decision: return OnDecision();
    }
    StyleGroups();
}

void Window::OnDecision() {
    if (Rules().Equals(m_before_rule)) {
        if (m_callback.IsAlive()) m_callback(true);
        return;
    }
    AppFilterControl::ShowFrontFilter(eFilterType::Alpha, Front::Request, "", true);
    AppApplicationManager::SetLimitBackKeyMenu(true);
    SetRno(ToInt(eStatusID::SendData), 0, 0);
}

void Window::OnFrame() {
    if (GetStatus() != eStatusID::SendData || m_rno1 != 0) return;
    m_rno1 = 1;
    UploadRoomSetting();
}

void Window::UploadRoomSetting() {
    // The stock and the life are no settings of the room: the lobby sends them in the room's data.
    const Info::stBattleRuleInfo& rules = Rules();
    AppParamRoomSetting setting = AppNetContainer::GetInstance().GetParamRoomSetting();
    setting.m_btl_rule = rules.rule;
    setting.m_btl_member_max = rules.member_num;
    setting.m_btl_duration_sec = rules.time;
    setting.m_item_rule = rules.item_rate_type;
    setting.m_gimmick_rule = Info::ConvMenuIsGimmickToGimmickRule(rules.is_gimmick);
    setting.m_sudden_death_flg = Info::ConvMenuIsSuddenDeathToSuddenDeathFlg(rules.is_sudden_death);
    setting.m_public_rule = Info::ConvMenuIsOpenToPublicRule(rules.is_open);
    AppNetContainer::GetInstance().UlParamRoomSetting(setting, Bind(this, &Window::OnSendRoomData));
}

void Window::OnSendRoomData(int result) {
    AppFilterControl::HideFrontFilter(Front::Request);
    AppApplicationManager::SetLimitFreeBackKey();
    SetRno(ToInt(eStatusID::SendComp), 0, 0);
    if (result == 0) {
        if (m_callback.IsAlive()) m_callback(true);
        return;
    }
    AppMessageBox::ShowYes("", AppLocalize::GetMsg(TEXT_NOT_UPDATED),
                           Bind(this, [this](AppMessageBoxButton::eButtonID) {
                               AppMessageBox::HideAll();
                               AppNetContainerStatusManager::Instance().RequestDisactivateNet();
                               if (m_callback.IsAlive()) m_callback(false);
                           }));
}

void Window::ClearRequestFilter() {
    if (GetStatus() == eStatusID::SendData) AppFilterControl::HideFrontFilter(Front::Request);
    SetRno(ToInt(eStatusID::Hide), 0, 0);
}

void Window::Release() {
    AppPopupBase::Release();
    ClearRequestFilter();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
}

void Window::HideEndCallback() {
    ClearRequestFilter();
}
