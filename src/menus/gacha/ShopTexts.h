#pragma once

#include <string>

#include "engine/scene/Ref.h"

namespace vqGui {
class AppTextComponent;
}

/// How the draw and shop windows write their texts and numbers.
namespace ShopTexts {

/// A localized text, or one with its placeholder filled.
std::string Msg(int id);
std::string MsgWith(int id, const std::string& value);

/// A whole number with thousands separators.
std::string Comma(int value);

/// Sets a label that may be missing.
void SetLabel(const Ref<vqGui::AppTextComponent>& label, const std::string& text);

} // namespace ShopTexts
