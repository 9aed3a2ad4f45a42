/*
 * Routes the player between the list of cards, a card's detail, the limit break and the list of
 * copies. Initialize starts at the list; after that a menu's message leads onward through
 * OnReceiveMessage, and a return leads through OnBackFromMenu. The class adds no fields of its
 * own, so what the next menu needs travels in the data handed over with the change.
 */
#include "menus/supportcard/limitbreak/AppMenuSupportCardLimitBreakControl.h"

#include <array>

#include "engine/scene/Fields.h"
#include "menus/supportcard/AppMenuSupportCardDetail.h"
#include "menus/supportcard/limitbreak/AppMenuSupportCardLimitBreak.h"
#include "menus/supportcard/limitbreak/AppMenuSupportCardLimitBreakMaterialList.h"
#include "storage/rows/UserRows.h"

REGISTER_TYPE(AppMenuSupportCardLimitBreakControl);

namespace {

using Control = AppMenuSupportCardLimitBreakControl;
using eMenuID = Control::eMenuID;
using eListMessage = AppMenuSupportCardList::eSendMessageID;
using eLimitBreakMessage = AppMenuSupportCardLimitBreak::eSendMessageID;
using eMaterialMessage = AppMenuSupportCardLimitBreakMaterialList::eSendMessageID;

constexpr int TEXT_TITLE = 3104;
// The paths stand in the order of eMenuID: index 2, for example, is the limit break. A new menu
// needs its path at the same place as its enum value.
constexpr std::array<std::string_view, 4> MENUS{AppMenuSupportCardList::BLUEPRINT_PATH,
                                                AppMenuSupportCardDetail::BLUEPRINT_PATH,
                                                "Blueprints/SupportCardLimitBreak/SupportCardLimitBreak",
                                                "Blueprints/SupportCardLimitBreak/SupportCardLimitBreakMaterialList"};

} // namespace

void Control::Describe(Fields<Control>&) {}

std::span<const std::string_view> Control::GetMenuPaths() const {
    return MENUS;
}

// Entry, return to the list and return from a detail all use this one description, so the list
// keeps the same mode, filter type and title whichever way it is reached.
AppMenuSupportCardList::stWorkInfo Control::GetListWorkInfo() {
    return AppMenuSupportCardList::MakeWorkInfo(AppMenuConst::eSupportCardMenuMode::LimitBreak,
                                                AppMenuSortFilterWindow::eMenuType::SupportCardLimitBreak, TEXT_TITLE);
}

void Control::InitFirst(const std::any& data) {
    AppMenuSupportCardRoomControl::InitFirst(data);
    GetMenuComponent(ToInt(eMenuID::SupportCardLimitBreak));
}

void Control::Initialize(const std::any&, CallbackInfo callback) {
    Begin(callback, GetListWorkInfo());
}

bool Control::TakesBackKey(int menu_id) const {
    // The limit break hears the back key also while it waits, to close its windows.
    return menu_id == ToInt(eMenuID::SupportCardList) || menu_id == ToInt(eMenuID::SupportCardLimitBreak);
}

// The limit break falls to the default and returns to the list, which gets fresh work info.
void Control::OnBackFromMenu(int menu_id) {
    switch (static_cast<eMenuID>(menu_id)) {
        case eMenuID::SupportCardMaterialSelect:
            // Back without a choice: the limit break has no copy to use up.
            return ChangeMenu(ToInt(eMenuID::SupportCardLimitBreak), {}, nullptr);
        case eMenuID::SupportCardDetail: return ReturnFromDetail(ToInt(eMenuID::SupportCardList), GetListWorkInfo());
        default: return InitializeSupportCardListMenu();
    }
}

// The sender is resolved first because an id has meaning only within its sender's own enum: 0 from
// the limit break is SupportCardDetail, 1 is MaterialSelect. Other ids from that menu are ignored.
void Control::OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) {
    switch (static_cast<eMenuID>(GetSenderMenuId(sender))) {
        case eMenuID::SupportCardList:
            return OpenCardOfCell<eListMessage>(id, data, ToInt(eMenuID::SupportCardLimitBreak),
                                                ToInt(eMenuID::SupportCardDetail));
        case eMenuID::SupportCardLimitBreak:
            if (id == ToInt(eLimitBreakMessage::MaterialSelect)) {
                return ChangeMenu(ToInt(eMenuID::SupportCardMaterialSelect), data, nullptr);
            }
            if (id == ToInt(eLimitBreakMessage::SupportCardDetail)) {
                return ChangeMenu(ToInt(eMenuID::SupportCardDetail), data, nullptr);
            }
            return;
        case eMenuID::SupportCardMaterialSelect:
            // Same helper as for the list of cards, but the id is read as one of the list of
            // copies' messages.
            return OpenCardOfCell<eMaterialMessage>(id, data, ToInt(eMenuID::SupportCardLimitBreak),
                                                    ToInt(eMenuID::SupportCardDetail));
        default: return;
    }
}
