#pragma once

#include <string>
#include <string_view>

/// Text made safe to stand in a page of the server's own, in an element or in a quoted attribute.
std::string EscapeHtml(std::string_view text);

/// A whole page of the server's own in the game's look, with nothing fetched from elsewhere: `body` is markup, the
/// title is text. `head` is markup for the page's head, such as a refresh.
std::string MakePage(std::string_view title, std::string_view body, std::string_view head = {});

/// What went wrong, as a box that reads as an error and that a screen reader announces; nothing for no problem.
std::string MakeProblem(std::string_view problem);
