#include "menus/supportcard/AppMenuSupportCardListControl.h"

#include <array>

#include "base/NotBuiltYet.h"
#include "engine/scene/Fields.h"
#include "menus/supportcard/AppMenuSupportCardList.h"

REGISTER_TYPE(AppMenuSupportCardListControl);

namespace {

using Control = AppMenuSupportCardListControl;
using eListMessage = AppMenuSupportCardList::eSendMessageID;

constexpr int TEXT_TITLE = 1800;
constexpr std::array<std::string_view, 1> MENUS{"Blueprints/SupportCardList/SupportCardList"};

} // namespace

void Control::Describe(Fields<Control>&) {}

std::span<const std::string_view> Control::GetMenuPaths() const {
    return MENUS;
}

void Control::Initialize(const std::any&, CallbackInfo callback) {
    Begin(callback,
          AppMenuSupportCardList::MakeWorkInfo(AppMenuConst::eSupportCardMenuMode::List,
                                               AppMenuSortFilterWindow::eMenuType::SupportCardList, TEXT_TITLE));
}

void Control::OnReceiveMessage(Ref<Component> sender, int id, const std::any&) {
    if (GetSenderMenuId(sender) != ToInt(eMenuID::SupportCardList)) return;
    const auto list = sender.As<AppMenuSupportCardList>();
    switch (static_cast<eListMessage>(id)) {
        case eListMessage::SelectReturn: return ChangeToHub();
        // The room only shows the cards: a tap leaves the list as it was.
        case eListMessage::SelectDecision:
            if (list) list->SetActiveStatus();
            return;
        case eListMessage::SelectLongPress:
            NotBuiltYet("the support card's detail", AskedBy::Player);
            if (list) list->SetActiveStatus();
            return;
        default: return;
    }
}
