/*
 * Looks up localized texts, fills in their placeholder, formats numbers and writes the results to
 * labels.
 */
#include "menus/gacha/ShopTexts.h"

#include "app/AppMenuHelper.h"
#include "base/Format.h"
#include "storage/AppLocalize.h"
#include "ui/text/AppTextComponent.h"

namespace ShopTexts {

std::string Msg(int id) {
    return AppLocalize::GetMsg(id);
}

std::string MsgWith(int id, const std::string& value) {
    // The looked-up text is itself the format string, so the value shows only where that text has
    // a placeholder.
    return Format(Msg(id), value);
}

std::string Comma(int value) {
    return AppMenuHelper::NumFormatItem(AppDataConst::eItemKind::None, value);
}

void SetLabel(const Ref<vqGui::AppTextComponent>& label, const std::string& text) {
    if (label) label->SetText(text, true);
}

} // namespace ShopTexts
