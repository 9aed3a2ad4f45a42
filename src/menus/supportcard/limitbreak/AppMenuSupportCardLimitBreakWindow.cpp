/*
 * Fills the limit-break popup with one of two title and message pairs, picked by the type in the
 * settings. The inherited ShowCard then puts up the card and takes the callback for the answer.
 */
#include "menus/supportcard/limitbreak/AppMenuSupportCardLimitBreakWindow.h"

#include "engine/scene/Fields.h"
#include "storage/AppLocalize.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuSupportCardLimitBreakWindow);

namespace {

constexpr int TEXT_WARNING_TITLE = 1908;
constexpr int TEXT_WARNING = 1910;
constexpr int TEXT_CONFIRM_TITLE = 2702;
constexpr int TEXT_CONFIRM = 1906;

} // namespace

void AppMenuSupportCardLimitBreakWindow::Describe(Fields<AppMenuSupportCardLimitBreakWindow>& fields) {
    fields.Inherit<AppMenuSupportCardCopyWindow>();
}

void AppMenuSupportCardLimitBreakWindow::Show(stSettingInfo info, OnAnswer callback) {
    m_info = std::move(info);
    const bool warning = m_info.type == eType::Warning;
    if (TITLE_TEXT) TITLE_TEXT->SetText(AppLocalize::GetMsg(warning ? TEXT_WARNING_TITLE : TEXT_CONFIRM_TITLE), true);
    if (MESSAGE_TEXT) MESSAGE_TEXT->SetText(AppLocalize::GetMsg(warning ? TEXT_WARNING : TEXT_CONFIRM), true);
    // Passes the card from m_info because info has been moved from by now.
    ShowCard(BUTTON_GROUP, m_info.support_card, std::move(callback));
}
