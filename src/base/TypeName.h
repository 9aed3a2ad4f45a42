#pragma once

#include <string>
#include <typeinfo>

/// A class's name as the source spells it, without namespaces and enclosing classes: "AppTextComponent".
std::string TypeName(const std::type_info& type);
