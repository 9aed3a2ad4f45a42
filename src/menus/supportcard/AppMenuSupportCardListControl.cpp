/*
 * Runs the room where cards are only looked at: the base class stocks the two menus and handles
 * back, while this code gives the list its work record and answers the list's messages. A long
 * press opens the detail with the player's row of that card, and the list's return message leaves
 * for the hub.
 */
#include "menus/supportcard/AppMenuSupportCardListControl.h"

#include <array>

#include "engine/scene/Fields.h"
#include "menus/supportcard/AppMenuSupportCardDetail.h"
#include "storage/rows/UserRows.h"

REGISTER_TYPE(AppMenuSupportCardListControl);

namespace {

using Control = AppMenuSupportCardListControl;
using eListMessage = AppMenuSupportCardList::eSendMessageID;
using eMode = AppMenuConst::eSupportCardMenuMode;
using eMenuType = AppMenuSortFilterWindow::eMenuType;

constexpr int TEXT_LIST_TITLE = 1800;
// Indexed by eMenuID, so the order must match that enum; entry 0 is also the menu that the base
// class opens first.
constexpr std::array<std::string_view, 2> MENUS{AppMenuSupportCardList::BLUEPRINT_PATH,
                                                AppMenuSupportCardDetail::BLUEPRINT_PATH};

} // namespace

void Control::Describe(Fields<Control>&) {}

std::span<const std::string_view> Control::GetMenuPaths() const {
    return MENUS;
}

void Control::Initialize(const std::any&, CallbackInfo callback) {
    Begin(callback, AppMenuSupportCardList::MakeWorkInfo(eMode::List, eMenuType::SupportCardList, TEXT_LIST_TITLE));
}

void Control::OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) {
    // Messages of the detail menu, or of a null sender (id -1), stop here.
    if (GetSenderMenuId(sender) != ToInt(eMenuID::SupportCardList)) return;
    const auto list = sender.As<AppMenuSupportCardList>();
    switch (static_cast<eListMessage>(id)) {
        case eListMessage::SelectReturn: return ChangeToHub();
        case eListMessage::SelectDecision:
            // This room only shows the cards: a tap leaves the list as it was.
            if (list) list->SetActiveStatus();
            return;
        case eListMessage::SelectLongPress:
            if (const auto card = CardOfCell(data)) {
                return ChangeMenu(ToInt(eMenuID::SupportCardDetail), card, nullptr);
            }
            // Without a card no menu opens, so the list is put back to Active.
            if (list) list->SetActiveStatus();
            return;
        default: return;
    }
}
