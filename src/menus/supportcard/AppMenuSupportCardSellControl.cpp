/*
 * Starts the sale room in sale mode and routes a single message: a long press in the sale menu
 * opens the detail menu, with the message's data passed on unchanged.
 */
#include "menus/supportcard/AppMenuSupportCardSellControl.h"

#include <array>

#include "engine/scene/Fields.h"
#include "menus/supportcard/AppMenuSupportCardDetail.h"
#include "menus/supportcard/AppMenuSupportCardSell.h"

REGISTER_TYPE(AppMenuSupportCardSellControl);

namespace {

using Control = AppMenuSupportCardSellControl;
using eSellMessage = AppMenuSupportCardSell::eSendMessageID;

// The order matches eMenuID, with the sale at 0 and the detail at 1.
constexpr std::array<std::string_view, 2> MENUS{"Blueprints/SupportCardSell/SupportCardSell",
                                                AppMenuSupportCardDetail::BLUEPRINT_PATH};

} // namespace

void Control::Describe(Fields<Control>&) {}

std::span<const std::string_view> Control::GetMenuPaths() const {
    return MENUS;
}

void Control::Initialize(const std::any&, CallbackInfo callback) {
    AppMenuSupportCardSell::stWorkInfo work{
        .mode = AppMenuConst::eSupportCardMenuMode::Sell,
        .filter_setting = {.menu_type = ToInt(AppMenuSortFilterWindow::eMenuType::SupportCardSell),
                           .filter_button_flag = 7,
                           .condition_button_flag = 63},
        .works_id = -1};
    Begin(callback, work);
}

void Control::OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) {
    // The sender is tested before the id because each menu numbers its own messages: a 2 from
    // another menu would otherwise pass for SelectLongPress.
    if (GetSenderMenuId(sender) != ToInt(eMenuID::SupportCardSell)) return;
    if (id != ToInt(eSellMessage::SelectLongPress)) return;
    ChangeMenu(ToInt(eMenuID::SupportCardDetail), data, nullptr);
}
