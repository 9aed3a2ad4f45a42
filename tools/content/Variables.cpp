/*
 * Swaps the "$" names in a tree of Source nodes for their values, in place. Fill walks items and
 * members depth first, then deals with the node's own scalar. A scalar that is one whole name
 * takes the value that Get finds, and other texts and keys go through FillText. Get asks the inner
 * names first and the outer ones after.
 */
#include "content/Variables.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Text.h"

namespace {

constexpr std::string_view NAME_CHARACTERS = "abcdefghijklmnopqrstuvwxyz0123456789_.";

// "$ink" and "$color.ink" pass; "$5", "$Ink" and "$ink!" don't, and stay texts.
bool IsWholeName(std::string_view text) {
    return text.size() > 1 && text[0] == '$' && IsAsciiLetter(text[1]) &&
           text.find_first_not_of(NAME_CHARACTERS, 1) == text.npos;
}

} // namespace

void Variables::Fill(Source& source) const {
    for (Source& item : source.items) Fill(item);
    for (auto& [key, value] : source.members) {
        if (value.Find("repeat")) continue;
        key = FillText(key, value.place);
        Fill(value);
    }
    if (!source.scalar.IsString()) return;

    // A copy, since the scalar is overwritten below while the name is still needed.
    const std::string text = source.scalar.AsString();
    if (!IsWholeName(text)) {
        source.scalar = FillText(text, source.place);
    } else if (source.tag.empty()) {
        // The whole node is replaced, so a name may bring in a group or a list; with a tag, just
        // the text changes and the tag stays.
        source = Get(text.substr(1), source.place);
    } else {
        source.scalar = Get(text.substr(1), source.place).AsText();
    }
}

std::string Variables::FillText(std::string_view text, SourcePlace place, bool bare_names) const {
    std::string filled;
    for (size_t mark = 0; (mark = text.find('$')) != text.npos;) {
        filled += text.substr(0, mark);
        // Keeps the line right for an error in a text of several lines.
        place.line += static_cast<int>(std::ranges::count(text.substr(0, mark), '\n'));
        text.remove_prefix(mark + 1);

        const bool braced = text.starts_with('{');
        // For "a${x.y}b" the rest is "{x.y}b" and `end` is 4: the name is "x.y", and 5 characters
        // go.
        const size_t end = std::min(text.find_first_not_of(NAME_CHARACTERS, braced), text.size());
        if (braced || (bare_names && end > 0)) {
            filled += Get(text.substr(braced, end - braced), place).AsText();
            text.remove_prefix(std::min(end + braced, text.size()));
        } else {
            filled += '$';
        }
    }
    return filled.append(text);
}

const Source& Variables::Get(std::string_view name, const SourcePlace& place) const {
    const Source* value = &m_values;
    for (const std::string& key : Split(name, ".")) value = value ? value->Find(key) : nullptr;
    // A parameter may share its name with a group of the theme: $color is the one, and $color.ink the other.
    if (value) return *value;
    if (!m_outer) throw SourceError(place, Format("neither the theme nor a parameter has ${0}", name));
    return m_outer->Get(name, place);
}
