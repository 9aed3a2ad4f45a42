/*
 * Picks the warning's message by whether the other copy is strengthened or broken, then leaves the
 * card and the answer to the base window's ShowCard.
 */
#include "menus/supportcard/strength/AppMenuSupportCardStrengthWarningWindow.h"

#include "engine/scene/Fields.h"
#include "storage/AppLocalize.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuSupportCardStrengthWarningWindow);

namespace {

constexpr int TEXT_STRENGTHENED_COPY = 1907;
constexpr int TEXT_BROKEN_COPY = 1909;

} // namespace

void AppMenuSupportCardStrengthWarningWindow::Describe(Fields<AppMenuSupportCardStrengthWarningWindow>& fields) {
    fields.Inherit<AppMenuSupportCardCopyWindow>();
}

void AppMenuSupportCardStrengthWarningWindow::Show(stSettingInfo info, OnAnswer callback) {
    // Stored first because info is moved from here on; the message and the card below are both
    // read from m_info.
    m_info = std::move(info);
    if (MESSAGE_TEXT) {
        MESSAGE_TEXT->SetText(
            AppLocalize::GetMsg(m_info.type == eType::Strength ? TEXT_STRENGTHENED_COPY : TEXT_BROKEN_COPY), true);
    }
    ShowCard(BUTTON_GROUP, m_info.support_card, std::move(callback));
}
