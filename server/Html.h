#pragma once

#include <string>
#include <string_view>

/// Text made safe to stand in a page of the server's own, in an element or in a quoted attribute.
std::string EscapeHtml(std::string_view text);
