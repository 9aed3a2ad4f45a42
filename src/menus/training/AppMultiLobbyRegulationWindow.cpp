#include "menus/training/AppMultiLobbyRegulationWindow.h"

#include "app/AppApplicationManager.h"
#include "engine/scene/Fields.h"
#include "menus/MenuButtons.h"
#include "menus/training/MultiTrainingRules.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFilterControl.h"

REGISTER_TYPE(AppMultiLobbyRegulationWindow);

namespace {

using eID = AppMultiLobbyRegulationWindow::eButtonID;
using eStatusID = AppMultiLobbyRegulationWindow::eStatusID;
using eButtonMode = AppButtonStyleComponent::eButtonMode;
using Front = AppFilterControl::eFrontFilterFlgID;
using Info = AppMenuStatusInfo;

constexpr int TEXT_NOT_UPDATED = 1304;

Info::stBattleRuleInfo& Rules() {
    return Info::Instance().m_battle_info.rule_info;
}

void Style(int id, bool chosen) {
    AppButtonEventManager::Instance().ButtonStyleEvent().SetButtonMode(
        AppMultiLobbyRegulationWindow::BUTTON_GROUP, id, chosen ? eButtonMode::Positive : eButtonMode::Negative, false);
}

} // namespace

void AppMultiLobbyRegulationWindow::Describe(Fields<AppMultiLobbyRegulationWindow>& fields) {
    using W = AppMultiLobbyRegulationWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("TIME_60", &W::TIME_60);
    fields.Add("TIME_120", &W::TIME_120);
    fields.Add("TIME_180", &W::TIME_180);
    fields.Add("ITEM_YES", &W::ITEM_YES);
    fields.Add("ITEM_NO", &W::ITEM_NO);
    fields.Add("DECISION", &W::DECISION);
    fields.Add("CANCEL", &W::CANCEL);
}

void AppMultiLobbyRegulationWindow::Show(OnClose callback) {
    m_callback = std::move(callback);
    m_before_rule = Rules();
    InitButtons();
    SetRno(ToInt(eStatusID::Active), 0, 0);
    AppPopupBase::Show({}, {}, {}, eFilterType::Alpha, eRectTransformType::Center);
}

void AppMultiLobbyRegulationWindow::InitButtons() {
    CreateButtonGroup(BUTTON_GROUP, Bind(this, &AppMultiLobbyRegulationWindow::OnSelectButton),
                      {TIME_60, TIME_120, TIME_180, ITEM_YES, ITEM_NO, DECISION, CANCEL});
    DrawTimeButtons();
    DrawItemButtons();
}

void AppMultiLobbyRegulationWindow::DrawTimeButtons() {
    if (!TIME_60 || !TIME_120 || !TIME_180) return;
    for (int i = 0; i < std::ssize(AppMenuConst::BATTLE_MULTI_TIME_LIST); ++i) {
        Style(ToInt(eID::Time60) + i, AppMenuConst::BATTLE_MULTI_TIME_LIST[i] == Rules().time);
    }
}

void AppMultiLobbyRegulationWindow::DrawItemButtons() {
    if (!ITEM_YES || !ITEM_NO) return;
    const bool items = Rules().item_rate_type != AppDataConst::eItemRule::None;
    Style(ToInt(eID::ItemYes), items);
    Style(ToInt(eID::ItemNo), !items);
}

void AppMultiLobbyRegulationWindow::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active) return;
    const int id = info.priority;
    switch (static_cast<eID>(id)) {
        case eID::Time60:
        case eID::Time120:
        case eID::Time180:
            Rules().time = AppMenuConst::BATTLE_MULTI_TIME_LIST[id - ToInt(eID::Time60)];
            return DrawTimeButtons();
        case eID::ItemYes:
        case eID::ItemNo:
            Rules().item_rate_type =
                id == ToInt(eID::ItemYes) ? AppDataConst::eItemRule::Rule1 : AppDataConst::eItemRule::None;
            return DrawItemButtons();
        case eID::Decision:
            if (Rules() == m_before_rule) {
                if (m_callback.IsAlive()) m_callback(true);
                return;
            }
            AppFilterControl::ShowFrontFilter(eFilterType::Alpha, Front::Request, "", true);
            // Message boxes and what stands above them keep the back key; the window and the lobby don't.
            AppApplicationManager::SetLimitBackKey(AppBackKey::eProcessPriId::Production);
            SetRno(ToInt(eStatusID::SendData), 0, 0);
            return;
        case eID::Cancel:
            if (!m_callback.IsAlive()) return;
            Rules() = m_before_rule;
            m_callback(true);
            return;
    }
}

void AppMultiLobbyRegulationWindow::OnFrame() {
    if (GetStatus() != eStatusID::SendData || m_rno1 != 0) return;
    m_rno1 = 1;
    SendRoomSetting();
}

void AppMultiLobbyRegulationWindow::SendRoomSetting() {
    AppParamRoomSetting setting = MultiTrainingRules::MakeRoomSetting(Rules());
    AppNetContainer::GetInstance().UlParamRoomSetting(setting,
                                                      Bind(this, &AppMultiLobbyRegulationWindow::OnSendResult));
}

void AppMultiLobbyRegulationWindow::OnSendResult(int result) {
    AppFilterControl::HideFrontFilter(Front::Request);
    AppApplicationManager::SetLimitFreeBackKey();
    SetRno(ToInt(eStatusID::SendComp), 0, 0);
    if (result == 0) {
        MultiTrainingRules::SaveRuleParam();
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

void AppMultiLobbyRegulationWindow::ClearRequestFilter() {
    if (GetStatus() == eStatusID::SendData) AppFilterControl::HideFrontFilter(Front::Request);
    SetRno(ToInt(eStatusID::Hide), 0, 0);
}

void AppMultiLobbyRegulationWindow::Release() {
    AppPopupBase::Release();
    ClearRequestFilter();
}

void AppMultiLobbyRegulationWindow::HideEndCallback() {
    ClearRequestFilter();
}
