/*
 * Reads a text into styled characters and then breaks these into lines. ReadCharacters walks the
 * text once and asks a TagStack for the style at each place. The constructor then alternates
 * between FindLineEnd and measuring the line it found, starting each line where the last one
 * ended, so that the lines cover the characters in order and without gaps.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>

#include "base/Text.h"
#include "engine/ui/text/Fonts.h"

namespace {

using Characters = std::vector<TextLayout::Character>;

/// The styles of the open tags, innermost last.
class TagStack {
public:
    // The base style lies at the bottom and is never popped, so GetStyle always finds an entry.
    explicit TagStack(const TextStyle& base) : m_open{{"", base}} {}

    const TextStyle& GetStyle() const { return m_open.back().second; }

    /// Takes what stands between the angle brackets. False if it is no tag, and so ordinary text.
    bool Apply(const std::string& tag) {
        // Only the innermost tag can be closed. In "<b><i>x</b>" the last tag does not match "i",
        // so it is shown as text and both styles stay open.
        if (m_open.size() > 1 && tag == "/" + m_open.back().first) {
            m_open.pop_back();
            return true;
        }

        const std::string name = tag.substr(0, tag.find('='));
        // "size=30" gives "size" and "30". A tag without a value is its own name, and the minimum
        // keeps the start of the substring within it.
        const std::string value = tag.substr(std::min(name.size() + 1, tag.size()));
        // Starting from the current style lets nested tags add up.
        TextStyle style = GetStyle();
        if (tag == "b") {
            style.bold = true;
        } else if (tag == "i") {
            style.italic = true;
        } else if (const auto size = name == "size" ? ParseInt(value) : std::nullopt; size && *size > 0) {
            style.size = float(*size);
        } else if (name == "color" && ParseColor(value)) {
            style.color = ParseColor(value);
        } else {
            return false;
        }
        // The name is kept without its value, so that "/size" closes "size=30".
        m_open.emplace_back(name, style);
        return true;
    }

private:
    static std::optional<Color> ParseColor(std::string_view value) {
        constexpr std::pair<std::string_view, Color> NAMED[] = {
            {"black", Color::BLACK},    {"white", Color::WHITE}, {"red", {1, 0, 0, 1}},
            {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},  {"yellow", {1, 1, 0, 1}},
        };
        for (const auto& [name, color] : NAMED) {
            if (name == value) return color;
        }
        return Color::Parse(value);
    }

    std::vector<std::pair<std::string, TextStyle>> m_open;
};

Characters ReadCharacters(std::u32string_view text, const TextLayout::Options& options) {
    Characters characters;
    TagStack tags(options.style);
    size_t tag_end = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (options.tags && text[i] == '<' && i >= tag_end) {
            const size_t close = text.find('>', i);
            if (close != text.npos && tags.Apply(FromCharacters(text.substr(i + 1, close - i - 1))))
                tag_end = close + 1;
        }
        const TextStyle& style = tags.GetStyle();
        // In "<b>x" the tag ends at 3, so the first three characters are hidden and x is the first
        // to show in bold. Line feeds are hidden too, as control characters.
        const bool hidden = i < tag_end || text[i] < ' ';
        characters.push_back(
            {text[i], style, hidden, hidden ? 0 : Fonts::GetAdvance(text[i], style.bold) * style.size});
    }
    return characters;
}

bool IsWide(char32_t code) {
    constexpr char32_t FIRST_CJK = 0x2e80;
    return code >= FIRST_CJK;
}

/// Where the line that starts at `begin` ends.
size_t FindLineEnd(const Characters& characters, size_t begin, std::optional<float> wrap_width) {
    // A text that was given exactly its preferred width must not wrap for a rounding error.
    constexpr float SLACK = 0.01f;

    float width = 0;
    size_t last_break = begin;
    for (size_t i = begin; i < characters.size(); ++i) {
        const TextLayout::Character& character = characters[i];
        // This comes before the test for hidden characters, since a line feed is one. It belongs
        // to the line that it ends.
        if (character.code == '\n') return i + 1;
        if (character.hidden) continue;

        if (IsWide(character.code) && width > 0) last_break = i;
        // An empty line never overflows, so it takes at least one character however narrow the
        // limit is, and the constructor's loop moves on.
        const bool overflows = wrap_width && width > 0 && width + character.advance > *wrap_width + SLACK;
        // With advances of 10 and a limit of 50, "abc def" overflows at the e and breaks after the
        // space, at 4. Spaces themselves may hang over the edge.
        if (overflows && character.code != ' ') return last_break > begin ? last_break : i;
        width += character.advance;
        if (character.code == ' ' || IsWide(character.code)) last_break = i + 1;
    }
    return characters.size();
}

} // namespace

TextLayout::TextLayout(std::string_view text, const Options& options)
    : characters(ReadCharacters(ToCharacters(text), options)) {
    Line line;
    for (bool more = true; more;) {
        line.end = FindLineEnd(characters, line.begin, options.wrap_width);
        // A line feed is followed by another line even at the end of the text: "a\n" has two
        // lines. An empty text has one, so `lines` is never empty, which Text relies on.
        const bool fed = line.end > line.begin && characters[line.end - 1].code == '\n';
        more = fed || line.end < characters.size();

        // The spaces at which a line was wrapped take no room.
        for (size_t i = line.end; more && !fed && i > line.begin && characters[i - 1].code == ' '; --i)
            characters[i - 1].advance = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            line.width += characters[i].advance;
            if (!characters[i].hidden) line.size = std::max(line.size, characters[i].style.size);
        }
        // A line that shows nothing still needs a height.
        if (line.size == 0) line.size = options.style.size;

        const float height = line.size * (Fonts::ASCENT + Fonts::DESCENT);
        size = {std::max(size.x, line.width), line.top + height};
        lines.push_back(line);
        // The spacing counts between tops only. With a line height of 25 and a spacing of 2 the
        // second line starts at 50, and the text is 75 high.
        line = {.begin = line.end, .top = line.top + height * options.line_spacing};
    }
}
