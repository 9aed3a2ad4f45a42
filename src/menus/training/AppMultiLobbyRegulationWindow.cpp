/*
 * Supplies the room window's base with a row of times and a pair of item buttons. A button's id
 * picks both its field in Button and its value in Choose, so a press lands in the shared rules at
 * once. Decision and cancel go to the base, which asks MakeRoomSetting for what to send and calls
 * OnRoomSettingTaken on success.
 */
#include "menus/training/AppMultiLobbyRegulationWindow.h"

#include <array>

#include "engine/scene/Fields.h"
#include "menus/training/MultiTrainingRules.h"

REGISTER_TYPE(AppMultiLobbyRegulationWindow);

namespace {

using Window = AppMultiLobbyRegulationWindow;
using eID = Window::eButtonID;

// The ids of the times run on from Time60, so Time120 with id 1 picks the list's value at index 1
// - 0 = 1.
constexpr Window::stChoiceRow<int> TIME_ROW{ToInt(eID::Time60), &Window::stBattleRuleInfo::time,
                                            AppMenuConst::BATTLE_MULTI_TIME_LIST};

} // namespace

Ref<AppButton> Window::Button(int id) const {
    /// In the order of the button ids.
    static constexpr std::array<Ref<AppButton> Window::*, ToInt(eID::Max)> BUTTONS{
        &Window::TIME_60, &Window::TIME_120, &Window::TIME_180, &Window::ITEM_YES,
        &Window::ITEM_NO, &Window::DECISION, &Window::CANCEL};
    return id >= 0 && id < std::ssize(BUTTONS) ? this->*BUTTONS[id] : nullptr;
}

void Window::InitButtons() {
    CreateButtons(BUTTON_GROUP, ToInt(eID::Max), Bind(this, &Window::OnSelectButton));
    StyleRows(ToInt(eID::ItemYes), TIME_ROW);
}

void Window::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    // Once a decision has begun the sending, a press must not alter the rules under the upload.
    if (GetStatus() != eStatusID::Active) return;
    const int id = info.priority;
    if (Choose(id, ToInt(eID::ItemYes), TIME_ROW)) return;
    if (id == ToInt(eID::Decision)) return OnDecision();
    if (id == ToInt(eID::Cancel)) return OnCancel();
}

AppParamRoomSetting Window::MakeRoomSetting() const {
    return MultiTrainingRules::MakeRoomSetting(Rules());
}

void Window::OnRoomSettingTaken() {
    MultiTrainingRules::SaveRuleParam();
}
