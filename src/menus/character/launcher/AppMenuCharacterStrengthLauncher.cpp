/*
 * Runs the hub screen from which the player goes to seven other rooms. InitFirst registers the
 * buttons and reports standby; Initialize then makes the hub active, or lets it wait for a help
 * pop-up that OnFrame tries to open. A press is matched to its room and sent out as an event, so
 * the hub does not change rooms itself. The status lives in m_rno0, and m_rno1 tells whether the
 * pop-up has been opened; SetStatus writes the first and sets the second back to 0.
 */
#include "menus/character/launcher/AppMenuCharacterStrengthLauncher.h"

#include <array>
#include <utility>

#include "app/AppMenuHelper.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/MenuButtons.h"
#include "menus/character/launcher/AppMenuCharacterStrengthLauncherControl.h"
#include "menus/home/mission/AppMissionManager.h"
#include "menus/title/tutorial/AppMenuTutorialHelpPopup.h"
#include "ui/button/AppButton.h"
#include "ui/screen/AppBatchComponent.h"

REGISTER_TYPE(AppMenuCharacterStrengthLauncher);

namespace {

using Help = AppMenuTutorialHelpPopup;
using eRoomId = AppRoomManager::eRoomId;

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

} // namespace

void AppMenuCharacterStrengthLauncher::Describe(Fields<AppMenuCharacterStrengthLauncher>& fields) {
    fields.Add("CHRACTER_LIST_BUTTON", &AppMenuCharacterStrengthLauncher::CHRACTER_LIST_BUTTON);
    fields.Add("CHARACTER_STRENGTH_BUTTON", &AppMenuCharacterStrengthLauncher::CHARACTER_STRENGTH_BUTTON);
    fields.Add("CHARACTER_UNLOCK_BUTTON", &AppMenuCharacterStrengthLauncher::CHARACTER_UNLOCK_BUTTON);
    fields.Add("SUPPORT_CARD_STRENGTH_BUTTON", &AppMenuCharacterStrengthLauncher::SUPPORT_CARD_STRENGTH_BUTTON);
    fields.Add("SUPPORT_CARD_LIMIT_BREAK_BUTTON", &AppMenuCharacterStrengthLauncher::SUPPORT_CARD_LIMIT_BREAK_BUTTON);
    fields.Add("SUPPORT_CARD_SELL_BUTTON", &AppMenuCharacterStrengthLauncher::SUPPORT_CARD_SELL_BUTTON);
    fields.Add("TAG_EDIT_BUTTON", &AppMenuCharacterStrengthLauncher::TAG_EDIT_BUTTON);
    fields.Add("CHARA_ENTRY_BATCH", &AppMenuCharacterStrengthLauncher::CHARA_ENTRY_BATCH);
}

void AppMenuCharacterStrengthLauncher::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null when data is empty or holds another type, so the
    // settings then stay as they are and nothing is thrown.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitButton();
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    // The control binds its OnStandbyMenu to this call and hides the hub there, so the buttons and
    // both states are set beforehand.
    CallOnStandby(this);
}

void AppMenuCharacterStrengthLauncher::InitButton() {
    InitButtonEvent(BUTTON_GROUP, false);
    // Each id becomes the button's priority within the group. ReturnMenu takes 0, so the list
    // button gets 1 and TAG_EDIT_BUTTON, the last, gets 7. Reordering the enum changes these
    // priorities.
    const std::array<std::pair<Ref<AppButton>, eButtonID>, 7> buttons{{
        {CHRACTER_LIST_BUTTON, eButtonID::CharacterList},
        {CHARACTER_STRENGTH_BUTTON, eButtonID::CharacterStrength},
        {CHARACTER_UNLOCK_BUTTON, eButtonID::CharacterUnlock},
        {SUPPORT_CARD_STRENGTH_BUTTON, eButtonID::SupportCardStrength},
        {SUPPORT_CARD_LIMIT_BREAK_BUTTON, eButtonID::SupportCardLimitBreak},
        {SUPPORT_CARD_SELL_BUTTON, eButtonID::SupportCardSell},
        {TAG_EDIT_BUTTON, eButtonID::TagEdit},
    }};
    for (const auto& [button, id] : buttons) {
        // A button that is not set is left out, as GetSceneObject is called on it below.
        if (!button) continue;
        AppButtonEventManager::Instance().RegistButton(BUTTON_GROUP, ToInt(id), button->GetSceneObject(),
                                                       AppButtonEventManager::eButtonActionType::Button,
                                                       LONG_PRESS_TIME, LONG_PRESS_BLUR);
    }
    // The badge hides itself at 0.
    if (CHARA_ENTRY_BATCH) {
        CHARA_ENTRY_BATCH->SetNumber(AppMissionManager::GetInstance().GetNewMissionCharaEntryCount(true));
    }
}

void AppMenuCharacterStrengthLauncher::Initialize(const std::any&, CallbackInfo callback) {
    // A null callback keeps the callbacks that InitFirst stored.
    if (callback) SetSettingInfoCallback(callback);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Home, AppBGComponent::eImageType::SunsetSky);
    SetMenuStatusID(eMenuStatusID::Active);
    // In TutorialPopup the hub refuses back until the status becomes Active. SetStatus also puts
    // m_rno1 to 0, which lets OnFrame make its first attempt.
    SetStatus(Help::IsDispYet(Help::Id::StrengthLauncher) ? eStatusID::TutorialPopup : eStatusID::Active);
    CallOnInitialized(this);
}

void AppMenuCharacterStrengthLauncher::OnFrame() {
    // m_rno1 is 0 while the pop-up still has to be opened and 1 once it is open. Without this test
    // an open pop-up would be requested again on each frame.
    if (GetStatus() != eStatusID::TutorialPopup || m_rno1 != 0) return;

    // Asked again each frame until nothing stands in its way; once it is open, its end makes the hub usable.
    if (Help::GetInstance().OpenTutorialHelpPopupIfEnabled(
            Help::Id::StrengthLauncher, Bind(this, &AppMenuCharacterStrengthLauncher::OnEndTutorialPopup), false)) {
        m_rno1 = 1;
    } else if (!Help::IsDispYet(Help::Id::StrengthLauncher) || Help::IsFindAllHelpPopup()) {
        // Nothing is left to show, which would otherwise keep the hub waiting for good.
        SetStatus(eStatusID::Active);
    }
}

void AppMenuCharacterStrengthLauncher::OnEndTutorialPopup() {
    SetStatus(eStatusID::Active);
}

void AppMenuCharacterStrengthLauncher::Disp() {
    SetActive(true);
    // The side menu's button for this hub is off while the hub is shown. Hide turns it on again,
    // so each Disp needs a Hide after it.
    AppSideMenu::SetEnableStrengthLauncherButton(false);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppMenuCharacterStrengthLauncher::Hide() {
    SetActive(false);
    AppSideMenu::SetEnableStrengthLauncherButton(true);
    AppMenuReturnButton::Hide({});
}

bool AppMenuCharacterStrengthLauncher::OnBackMenu() {
    // Back is refused during the help pop-up. It is also refused after a first back, because the
    // status is EndMenu by then, so a second press does not report the end twice.
    if (GetStatus() != eStatusID::Active) return false;
    SetStatus(eStatusID::EndMenu);
    return CallOnSelBackEnd(this, {});
}

void AppMenuCharacterStrengthLauncher::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    // Hide also gives the side menu its launcher button back and removes the return button, so it
    // is called even if the hub is already hidden.
    Hide();
    // Zero is eStatusID::Invalid, in which OnFrame and OnBackMenu both do nothing.
    SetRno(0, 0, 0);
    SetMenuStatusID(eMenuStatusID::Invalid);
}

void AppMenuCharacterStrengthLauncher::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (!info.button) return;

    // The pressed object is compared with each button's scene object, not its priority. The table
    // has to cover the same buttons as the one in InitButton: a button registered there but absent
    // here would take presses and lead nowhere.
    const std::array<std::pair<Ref<AppButton>, eRoomId>, 7> rooms{{
        {CHRACTER_LIST_BUTTON, eRoomId::CharacterList},
        {CHARACTER_STRENGTH_BUTTON, eRoomId::CharacterStrength},
        {CHARACTER_UNLOCK_BUTTON, eRoomId::CharacterUnlock},
        {SUPPORT_CARD_STRENGTH_BUTTON, eRoomId::SupportCardStrength},
        {SUPPORT_CARD_LIMIT_BREAK_BUTTON, eRoomId::SupportCardLimitBreak},
        {SUPPORT_CARD_SELL_BUTTON, eRoomId::SupportCardSell},
        {TAG_EDIT_BUTTON, eRoomId::TagEdit},
    }};
    for (const auto& [button, room] : rooms) {
        if (button && button->GetSceneObject() == info.button) {
            // The room travels as the event's data, and the first match ends the search. A press
            // on an object outside the table falls through without an event.
            return CallTransMenuEvent(ToInt(AppMenuCharacterStrengthLauncherControl::eEventID::TransMenu), room);
        }
    }
}
