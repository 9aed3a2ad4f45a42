/*
 * Builds the server's web pages as strings, in one frame that carries its styles inline.
 * EscapeHtml turns text into markup, MakeProblem uses it for an error box, and MakePage puts
 * finished markup into the frame. Text must be escaped exactly once on its way: MakePage does it
 * for the title, while whoever builds the body or the head does it for what goes in there.
 */
#include "server/Html.h"

#include "base/Format.h"

namespace {

// The theme's colours: ink outlines around candy colours on a night sky, and windows of paper.
constexpr std::string_view STYLE = R"(
:root { color-scheme: light; }
* { box-sizing: border-box; }
body { margin: 0; min-height: 100vh; padding: 32px 16px; background: linear-gradient(#282366, #433c9e);
  color: #1b1740; font: 18px/1.45 "M PLUS 1p", "M+ 1p", "DejaVu Sans", system-ui, sans-serif; }
main { max-width: 34em; margin: 0 auto; background: #fffaf0; border: 4px solid #1b1740; border-radius: 18px;
  padding: 24px 28px; box-shadow: 0 8px 0 #0c0a24b0; }
.brand { margin: -8px 0 4px; color: #ff4d79; font-weight: 800; letter-spacing: .08em; font-size: 15px; }
h1 { margin: 0 0 12px; font-size: 30px; line-height: 1.2; }
h2 { margin: 24px 0 8px; font-size: 21px; }
p { margin: 0 0 12px; }
.muted { color: #6f6a9e; font-size: 15px; }
form { margin: 0 0 8px; padding: 16px; background: #e6e2fa; border-radius: 12px; }
label { display: block; margin: 0 0 12px; font-weight: 700; }
input, textarea { display: block; width: 100%; margin-top: 4px; padding: 10px 12px; font: inherit;
  color: #1b1740; background: #fff; border: 3px solid #1b1740; border-radius: 10px; }
input:focus, textarea:focus { outline: 4px solid #ffc626; outline-offset: 1px; }
.hint { display: block; font-weight: 400; color: #6f6a9e; font-size: 15px; }
button, .button { display: inline-block; margin-top: 4px; padding: 10px 26px; font: inherit; font-weight: 800;
  color: #fff; text-decoration: none; background: #ff4d79; border: 3px solid #1b1740; border-radius: 14px;
  box-shadow: 0 5px 0 #c42457; cursor: pointer; }
button.second { background: #23b5f5; box-shadow: 0 5px 0 #1478c4; }
button:focus-visible, .button:focus-visible { outline: 4px solid #ffc626; outline-offset: 2px; }
.problem { display: flex; gap: 12px; align-items: flex-start; margin: 0 0 16px; padding: 12px 14px;
  background: #ffe3ea; border: 3px solid #c42457; border-radius: 12px; color: #7d0f33; font-weight: 700; }
.problem::before { content: "!"; flex: none; width: 28px; height: 28px; border-radius: 50%; background: #c42457;
  color: #fff; text-align: center; line-height: 28px; font-weight: 800; }
.done { padding: 12px 14px; margin: 0 0 16px; background: #dcf7e8; border: 3px solid #169659; border-radius: 12px;
  font-weight: 700; }
)";

} // namespace

// Goes through the text once, byte by byte, so the ampersands it writes aren't escaped again.
// Bytes of multibyte UTF-8 characters match no case and pass unchanged. Calling it on its own
// result would show the reader the escapes: a < would appear on the page as &lt; instead.
std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            // Both kinds of quote are replaced, so that a value can't end the attribute it stands
            // in, whichever quote encloses it.
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string MakePage(std::string_view title, std::string_view body, std::string_view head) {
    // The style sheet goes in as an argument because its braces would read as placeholders in the
    // format text itself. The title fills two places, the browser's tab and the heading, from one
    // escaped copy. The head's markup comes before the styles, and the body must close the
    // elements it opens, or the end of the frame falls inside them.
    return Format(
        "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>{0}</title>\n{1}"
        "<style>{2}</style>\n</head>\n<body>\n<main>\n<p class=\"brand\">VORPA</p>\n<h1>{0}</h1>\n{3}</main>\n"
        "</body>\n</html>\n",
        EscapeHtml(title), head, STYLE, body);
}

std::string MakeProblem(std::string_view problem) {
    // With no markup for an empty problem, a form can add this result without asking first whether
    // anything went wrong.
    if (problem.empty()) return {};
    return Format("<p class=\"problem\" role=\"alert\">{0}</p>\n", EscapeHtml(problem));
}
