/*
 * Runs a three-menu room: a card list, the strengthening of the chosen card, and a card detail
 * that both can open. Initialize hands the list's work info to the base class. After that,
 * messages from the list or the strengthening screen pick the next menu, and OnBackFromMenu
 * decides where back leads. GetListWorkInfo builds the list's settings for every route to it, so
 * they agree.
 */
#include "menus/supportcard/strength/AppMenuSupportCardStrengthControl.h"

#include <array>

#include "engine/scene/Fields.h"
#include "menus/supportcard/AppMenuSupportCardDetail.h"
#include "menus/supportcard/strength/AppMenuSupportCardStrength.h"
#include "storage/rows/UserRows.h"

REGISTER_TYPE(AppMenuSupportCardStrengthControl);

namespace {

using Control = AppMenuSupportCardStrengthControl;
using eMenuID = Control::eMenuID;
using eListMessage = AppMenuSupportCardList::eSendMessageID;
using eStrengthMessage = AppMenuSupportCardStrength::eSendMessageID;

constexpr int TEXT_TITLE = 2600;
// Keep this in the order of eMenuID: list 0, detail 1, strengthening 2. MaxMenu, 3, is the array's
// size.
constexpr std::array<std::string_view, 3> MENUS{AppMenuSupportCardList::BLUEPRINT_PATH,
                                                AppMenuSupportCardDetail::BLUEPRINT_PATH,
                                                "Blueprints/SupportCardStrength/SupportCardStrength"};

} // namespace

void Control::Describe(Fields<Control>&) {}

std::span<const std::string_view> Control::GetMenuPaths() const {
    return MENUS;
}

AppMenuSupportCardList::stWorkInfo Control::GetListWorkInfo() {
    return AppMenuSupportCardList::MakeWorkInfo(AppMenuConst::eSupportCardMenuMode::Strength,
                                                AppMenuSortFilterWindow::eMenuType::SupportCardStrength, TEXT_TITLE);
}

void Control::InitFirst(const std::any& data) {
    AppMenuSupportCardRoomControl::InitFirst(data);
    GetMenuComponent(ToInt(eMenuID::SupportCardStrength));
}

void Control::Initialize(const std::any&, CallbackInfo callback) {
    Begin(callback, GetListWorkInfo());
}

bool Control::TakesBackKey(int menu_id) const {
    // The strengthening hears the back key also while it waits, to answer its windows with No.
    return menu_id == ToInt(eMenuID::SupportCardList) || menu_id == ToInt(eMenuID::SupportCardStrength);
}

void Control::OnBackFromMenu(int menu_id) {
    // The list and the strengthening both open the detail, so its way back is left to
    // ReturnFromDetail. Back from any other menu sets the list up again.
    if (menu_id != ToInt(eMenuID::SupportCardDetail)) return InitializeListMenu();
    ReturnFromDetail(ToInt(eMenuID::SupportCardList), GetListWorkInfo());
}

void Control::OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) {
    switch (static_cast<eMenuID>(GetSenderMenuId(sender))) {
        case eMenuID::SupportCardList:
            // Gets both targets, since the list's message id decides whether the card is
            // strengthened or shown in detail.
            return OpenCardOfCell<eListMessage>(id, data, ToInt(eMenuID::SupportCardStrength),
                                                ToInt(eMenuID::SupportCardDetail));
        case eMenuID::SupportCardStrength:
            if (id == ToInt(eStrengthMessage::SupportCardDetail)) {
                ChangeMenu(ToInt(eMenuID::SupportCardDetail), data, nullptr);
            }
            return;
        default: return;
    }
}
