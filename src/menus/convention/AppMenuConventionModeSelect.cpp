/*
 * Offers the kinds of convention and leads on to the official one's home. InitFirst registers the
 * buttons and waits in Standby, Initialize resets the shared battle and convention hand-over and
 * turns Active, and a press or a step back leaves Active before it tells the listener, so only one
 * of them gets through.
 */
#include "menus/convention/AppMenuConventionModeSelect.h"

#include "app/menu/AppMenuStatusInfo.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"

REGISTER_TYPE(AppMenuConventionModeSelect);

namespace {

using ModeSelect = AppMenuConventionModeSelect;
using eStatusID = ModeSelect::eStatusID;
using eButtonID = ModeSelect::eButtonID;

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

} // namespace

void ModeSelect::Describe(Fields<ModeSelect>& fields) {
    fields.Add("OFFICIAL_BTN", &ModeSelect::OFFICIAL_BTN);
    fields.Add("INDIVIDUAL_BTN", &ModeSelect::INDIVIDUAL_BTN);
    fields.Add("ORGANIZE_BTN", &ModeSelect::ORGANIZE_BTN);
}

void ModeSelect::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for data of another type instead of throwing, and
    // the settings then stay as they are.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitializeDateLine();
    InitButtonEvent(BUTTON_GROUP, false);
    auto& hub = AppButtonEventManager::Instance();
    // The number registered here comes back as info.priority on a press. A button that the
    // blueprint leaves out is skipped.
    for (const auto& [button, id] :
         {std::pair{OFFICIAL_BTN, eButtonID::OfficialConvention}, std::pair{INDIVIDUAL_BTN, eButtonID::IndividualEvent},
          std::pair{ORGANIZE_BTN, eButtonID::Organize}}) {
        if (button)
            hub.RegistButton(BUTTON_GROUP, ToInt(id), button->GetSceneObject(),
                             AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
    }
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void ModeSelect::Initialize(const std::any& data, CallbackInfo callback) {
    AppScriptBaseMenuBaseExtend::Initialize(data, std::move(callback));
    auto& status = AppMenuStatusInfo::Instance();
    // Cleared before the mode and type are written, since the other order would wipe them.
    status.m_battle_info.Clear();
    status.m_battle_info.battle_mode = AppConst::eBattleMode::Convention;
    status.m_battle_info.battle_type = AppConst::eBattleType::Multi;
    // Emptied on each entry, so that nothing from a convention visited earlier reaches the home
    // opened next.
    status.m_convention_info.Clear();
    SetStatus(eStatusID::Active);
    SetMenuStatusID(eMenuStatusID::Active);
    CallOnInitialized(this);
}

void ModeSelect::SetDefault() {
    AppScriptBaseDateLineMenuExtend::SetDefault();
    // Stays hidden until Disp, which brings up the return button with it.
    SetActive(false);
}

void ModeSelect::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void ModeSelect::Hide() {
    SetActive(false);
    AppMenuReturnButton::Hide({});
}

void ModeSelect::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active || !info.button) return;
    // The player's own events and organising one lead nowhere yet.
    if (info.priority != ToInt(eButtonID::OfficialConvention)) return;
    SetStatus(eStatusID::MenuEnd);
    CallOnSendMessage(this, ToInt(eSendMessageID::TransConventionHome), {});
}

bool ModeSelect::OnBackMenu() {
    // False means that the step back was not taken, as when a press has already set MenuEnd.
    if (GetStatus() != eStatusID::Active) return false;
    SetStatus(eStatusID::Invalid);
    CallOnSelBackEnd(this, {});
    return true;
}

void ModeSelect::MenuEndRelease() {
    // Undoes the registration made in InitFirst, under the same group number.
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetStatus(eStatusID::Invalid);
    AppScriptBaseDateLineMenuExtend::MenuEndRelease();
}
