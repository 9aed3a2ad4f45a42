#include "menus/supportcard/AppMenuSupportCardListControl.h"

#include <array>

#include "base/NotBuiltYet.h"
#include "engine/scene/Fields.h"
#include "menus/supportcard/AppMenuSupportCardDetail.h"
#include "storage/user/AppUserDataHelper.h"

REGISTER_TYPE(AppMenuSupportCardListControl);
REGISTER_TYPE(AppMenuSupportCardStrengthControl);
REGISTER_TYPE(AppMenuSupportCardLimitBreakControl);

namespace {

using Control = AppMenuSupportCardListControl;
using eListMessage = AppMenuSupportCardList::eSendMessageID;
using eMode = AppMenuConst::eSupportCardMenuMode;
using eMenuType = AppMenuSortFilterWindow::eMenuType;

constexpr int TEXT_LIST_TITLE = 1800;
constexpr int TEXT_STRENGTH_TITLE = 2600;
constexpr int TEXT_LIMIT_BREAK_TITLE = 3104;
constexpr std::array<std::string_view, 2> MENUS{"Blueprints/SupportCardList/SupportCardList",
                                                AppMenuSupportCardDetail::BLUEPRINT_PATH};

} // namespace

void Control::Describe(Fields<Control>&) {}

std::span<const std::string_view> Control::GetMenuPaths() const {
    return MENUS;
}

AppMenuSupportCardList::stWorkInfo Control::GetWorkInfo() const {
    return AppMenuSupportCardList::MakeWorkInfo(eMode::List, eMenuType::SupportCardList, TEXT_LIST_TITLE);
}

void Control::Initialize(const std::any&, CallbackInfo callback) {
    Begin(callback, GetWorkInfo());
}

void Control::OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) {
    if (GetSenderMenuId(sender) != ToInt(eMenuID::SupportCardList)) return;
    const auto list = sender.As<AppMenuSupportCardList>();
    switch (static_cast<eListMessage>(id)) {
        case eListMessage::SelectReturn: return ChangeToHub();
        case eListMessage::SelectDecision: return OnSelectCard(list);
        case eListMessage::SelectLongPress: return OpenDetail(list, data);
        default: return;
    }
}

void Control::OpenDetail(const Ref<AppMenuSupportCardList>& list, const std::any& data) {
    const auto* cell = std::any_cast<Ref<AppSupportCardIconTableViewLayout>>(&data);
    const auto card = cell && *cell ? (*cell)->GetSettingInfo().support_card_detail_data : nullptr;
    if (!card) {
        if (list) list->SetActiveStatus();
        return;
    }
    ChangeMenu(ToInt(eMenuID::SupportCardDetail), AppUserDataHelper::ConvertUserSupportCardData(*card), nullptr);
}

void Control::OnSelectCard(const Ref<AppMenuSupportCardList>& list) {
    if (list) list->SetActiveStatus();
}

void AppMenuSupportCardStrengthControl::Describe(Fields<AppMenuSupportCardStrengthControl>&) {}

AppMenuSupportCardList::stWorkInfo AppMenuSupportCardStrengthControl::GetWorkInfo() const {
    return AppMenuSupportCardList::MakeWorkInfo(eMode::Strength, eMenuType::SupportCardStrength, TEXT_STRENGTH_TITLE);
}

void AppMenuSupportCardStrengthControl::OnSelectCard(const Ref<AppMenuSupportCardList>& list) {
    NotBuiltYet("strengthening a support card", AskedBy::Player);
    if (list) list->SetActiveStatus();
}

void AppMenuSupportCardLimitBreakControl::Describe(Fields<AppMenuSupportCardLimitBreakControl>&) {}

AppMenuSupportCardList::stWorkInfo AppMenuSupportCardLimitBreakControl::GetWorkInfo() const {
    return AppMenuSupportCardList::MakeWorkInfo(eMode::LimitBreak, eMenuType::SupportCardLimitBreak,
                                                TEXT_LIMIT_BREAK_TITLE);
}

void AppMenuSupportCardLimitBreakControl::OnSelectCard(const Ref<AppMenuSupportCardList>& list) {
    NotBuiltYet("the limit break of a support card", AskedBy::Player);
    if (list) list->SetActiveStatus();
}
