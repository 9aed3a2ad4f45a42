/*
 * Reads YAML into a tree of Source values that each know their file and line, and gives checked
 * access to them. Load turns the parser's nodes into this tree through Convert, and callers then
 * look up, merge and read values. A failed check throws SourceError with the place of the value
 * concerned.
 */
#include "content/Source.h"

#include <yaml-cpp/yaml.h>

#include "base/Format.h"
#include "base/Text.h"

namespace {

// The order matters: "3" must be tried as a whole number before it can pass as a real one. What
// fits nothing stays a text.
Json ReadPlainScalar(const std::string& text) {
    if (text == "true" || text == "false") return text == "true";
    if (const auto whole = ParseInt64(text)) return *whole;
    if (const auto real = ParseDouble(text)) return *real;
    return text;
}

Source Convert(const YAML::Node& node, const std::string& file) {
    // The parser counts lines from 0. A YAML null matches none of the branches below and stays a
    // null scalar.
    Source source{.place = {file, node.Mark().line + 1}};
    // Plain and quoted scalars carry the one-character tags "?" and "!", which are not the
    // content's own.
    if (node.Tag().size() > 1) source.tag = node.Tag();

    if (node.IsSequence()) {
        source.kind = Source::Kind::List;
        for (const YAML::Node& item : node) source.items.push_back(Convert(item, file));
    } else if (node.IsMap()) {
        source.kind = Source::Kind::Map;
        for (const auto& member : node) {
            const std::string key = member.first.Scalar();
            if (source.Find(key)) throw SourceError({file, member.first.Mark().line + 1}, key + " is given twice");
            source.members.emplace_back(key, Convert(member.second, file));
        }
    } else if (node.IsScalar()) {
        // "?" marks what was neither quoted nor tagged.
        source.scalar = node.Tag() == "?" ? ReadPlainScalar(node.Scalar()) : Json(node.Scalar());
    }
    return source;
}

} // namespace

SourceError::SourceError(const SourcePlace& place, std::string_view problem)
    : std::runtime_error(Format("{0}:{1}: {2}", place.file, place.line, problem)) {}

Source Source::Load(const std::filesystem::path& file) {
    try {
        return Convert(YAML::LoadFile(file), file);
    } catch (const YAML::Exception& error) {
        // An error without a position has line -1, which becomes 1.
        throw SourceError({file, std::max(error.mark.line + 1, 1)}, error.msg);
    }
}

const Source* Source::Find(std::string_view key) const {
    for (const auto& [name, value] : members) {
        if (name == key) return &value;
    }
    return nullptr;
}

Source* Source::Find(std::string_view key) {
    return const_cast<Source*>(std::as_const(*this).Find(key));
}

Source Source::Take(std::string_view key) {
    Source* member = Find(key);
    // A missing member gives a null placed at the parent, so a later failure still names a useful
    // line.
    Source taken = member ? std::move(*member) : Source{.place = place};
    std::erase_if(members, [&](const auto& each) { return each.key == key; });
    return taken;
}

// Merging {b: {c: 5, d: null}} over {a: 1, b: {c: 2, d: 3}} gives {a: 1, b: {c: 5}}. A replaced
// value takes its place and tag from `over`, so errors lead to the override.
void Source::Merge(const Source& over) {
    if (!IsMap() || !over.IsMap()) {
        *this = over;
        return;
    }
    for (const auto& [key, value] : over.members) {
        if (Source* own = Find(key); !own) {
            members.emplace_back(key, value);
        } else if (value.IsNull()) {
            Take(key);
        } else {
            own->Merge(value);
        }
    }
}

const Source& Source::Require(std::string_view key) const {
    const Source* member = Find(key);
    if (!member) Fail(Format("{0} is missing", key));
    return *member;
}

// A plain number or truth value is accepted and comes back in its JSON form.
std::string Source::AsText() const {
    if (kind != Kind::Scalar || IsNull()) Fail("expected a text");
    return scalar.IsString() ? scalar.AsString() : scalar.Dump();
}

// A quoted "5" is a text and fails here.
double Source::AsNumber() const {
    if (!scalar.IsNumber()) Fail("expected a number");
    return scalar.AsReal();
}

std::vector<double> Source::AsNumbers(size_t count) const {
    if (items.size() != count) Fail(Format("expected a list of {0} numbers", count));
    std::vector<double> numbers;
    numbers.reserve(items.size());
    for (const Source& item : items) numbers.push_back(item.AsNumber());
    return numbers;
}
