/*
 * Runs a menu of four buttons that lead to the main, weekly, limited and character missions, each
 * with a badge showing a count. InitFirst registers the buttons and gives the mission manager a
 * callback that refreshes the badges; Initialize fills them on each opening. A tap is looked up in
 * WAYS, which moves the status out of Active and sends the matching message. Taps count only in
 * Active, so Initialize has to set that status again before the menu can be used once more.
 */
#include "menus/home/mission/AppMissionLauncherMenu.h"

#include "app/AppMenuHelper.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/MenuButtons.h"
#include "menus/home/mission/AppMenuMissionManager.h"
#include "menus/home/mission/AppMissionMenuBase.h"
#include "ui/screen/AppBatchComponent.h"

REGISTER_TYPE(AppMissionLauncherMenu);

namespace {

using eButtonID = AppMissionLauncherMenu::eButtonID;
using eSendMessageID = AppMissionLauncherMenu::eSendMessageID;
using eStatusID = AppMissionLauncherMenu::eStatusID;

struct Way {
    eSendMessageID message;
    eStatusID step;
};

// Indexed by the priority of the pressed button, so the rows must keep the order of eButtonID and
// of the buttons registered in InitFirst. Priority 2, for example, sends SelectLimited and enters
// TransLimitedMission.
constexpr Way WAYS[] = {
    {eSendMessageID::SelectMain, eStatusID::TransMainMission},
    {eSendMessageID::SelectWeekly, eStatusID::TransWeeklyMission},
    {eSendMessageID::SelectLimited, eStatusID::TransLimitedMission},
    {eSendMessageID::SelectCharacter, eStatusID::TransCharacterMission},
};

void SetCount(const Ref<AppBatchComponent>& badge, int count) {
    if (badge) badge->SetNumber(count);
}

} // namespace

void AppMissionLauncherMenu::Describe(Fields<AppMissionLauncherMenu>& fields) {
    using W = AppMissionLauncherMenu;
    fields.Add("MAIN_MISSION_BUTTON", &W::MAIN_MISSION_BUTTON);
    fields.Add("WEEKLY_MISSION_BUTTON", &W::WEEKLY_MISSION_BUTTON);
    fields.Add("LIMITED_MISSION_BUTTON", &W::LIMITED_MISSION_BUTTON);
    fields.Add("CHARACTER_MISSION_BUTTON", &W::CHARACTER_MISSION_BUTTON);
    fields.Add("MAIN_MISSION_BATCH", &W::MAIN_MISSION_BATCH);
    fields.Add("WEEKLY_MISSION_BATCH", &W::WEEKLY_MISSION_BATCH);
    fields.Add("LIMITED_MISSION_BATCH", &W::LIMITED_MISSION_BATCH);
    fields.Add("CHARACTER_MISSION_BATCH", &W::CHARACTER_MISSION_BATCH);
}

// Data of another type than stSettingInfo is passed over, and the set-up goes on with the settings
// already held.
void AppMissionLauncherMenu::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitializeDateLine();
    InitButtonEvent(MENU_BUTTON_PRI, false);
    RegistButtonsInOrder(MENU_BUTTON_PRI, {MAIN_MISSION_BUTTON, WEEKLY_MISSION_BUTTON, LIMITED_MISSION_BUTTON,
                                           CHARACTER_MISSION_BUTTON});
    SetRno(ToInt(eStatusID::Active), 0, 0);
    AppMenuMissionManager::GetInstance().SetCallback({Bind(this, &AppMissionLauncherMenu::OnUpdateBatch)});
    CallOnStandby(this);
}

// An empty callback keeps the one set earlier. The badges are filled here as well as through the
// manager's callback, so they are current from the start.
void AppMissionLauncherMenu::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Home, AppBGComponent::eImageType::Volcano);
    InitBatch();
    SetRno(ToInt(eStatusID::Active), 0, 0);
    CallOnInitialized(this);
}

void AppMissionLauncherMenu::InitBatch() {
    const auto counts = AppMenuMissionManager::GetInstance().GetMissionNum();
    SetCount(MAIN_MISSION_BATCH, counts.main);
    SetCount(WEEKLY_MISSION_BATCH, counts.weekly);
    SetCount(LIMITED_MISSION_BATCH, counts.limited);
    SetCount(CHARACTER_MISSION_BATCH, counts.character);
}

void AppMissionLauncherMenu::Disp() {
    SetActive(true);
    AppSideMenu::SetEnableMissionButton(false);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppMissionLauncherMenu::Hide() {
    AppSideMenu::SetEnableMissionButton(true);
    AppMenuReturnButton::Hide({});
    SetActive(false);
}

// Goes through Hide so that the side menu's mission button, switched off in Disp, is switched on
// again even if the menu ends while it is shown.
void AppMissionLauncherMenu::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
    Hide();
    AppScriptBaseDateLineMenuExtend::MenuEndRelease();
}

void AppMissionLauncherMenu::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // The first accepted tap leaves Active, so a second tap in the same visit does nothing.
    if (GetStatus() != eStatusID::Active) return;
    // The signed size keeps the comparison with the int priority signed; a priority outside 0 to 3
    // would read past the table.
    if (info.priority < 0 || info.priority >= std::ssize(WAYS)) return;
    const Way& way = WAYS[info.priority];
    SetRno(ToInt(way.step), 0, 0);
    CallOnSendMessage(this, ToInt(way.message), m_mission_summary_data_list);
}

void AppMissionLauncherMenu::RemoveUnconfirmedUserMissionIdList(const std::vector<std::string>& ids) {
    AppMissionMenuBase::RemoveUnconfirmedUserMissionIdList(ids);
}
