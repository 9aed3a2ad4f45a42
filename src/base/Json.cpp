/*
 * Reads, holds and writes JSON values. `Parse` lets the library's parser drive a `Builder`, which
 * keeps a stack of open containers and hands each finished one to its parent. `Dump` goes the
 * other way and copies the tree into a library document. The readers in between share
 * `GetOrEmpty`, so a value of another kind reads as an empty one.
 */
#include "base/Json.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Document = nlohmann::ordered_json;

/// Builds a Json from the parser's events, with no tree of the library's in between.
class Builder final : public nlohmann::json_sax<Document> {
public:
    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(int64_t value) override { return Add(value); }
    bool number_unsigned(uint64_t value) override {
        // The parser reports whole numbers without a minus sign here. Those above the largest
        // int64_t, such as 18446744073709551615, become reals and lose their last digits.
        return std::in_range<int64_t>(value) ? Add(value) : Add(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }

    bool start_object(size_t) override { return Open(true); }
    bool start_array(size_t) override { return Open(false); }
    bool key(std::string& key) override {
        // The null holds the place until `Add` overwrites it with the value that follows. A
        // repeated key gets a second member, and `Find` returns the first.
        m_open.back().members.emplace_back(std::move(key), nullptr);
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    Json result;

private:
    struct Container {
        bool is_object;
        Json::Map members;
        Json::List items;
    };

    bool Open(bool is_object) {
        m_open.push_back({is_object});
        return m_open.size() <= Json::MAX_DEPTH;
    }

    bool Close() {
        // Taken off the stack before `Add`, which must see the parent on top, or an empty stack if
        // this was the outermost container.
        Container done = std::move(m_open.back());
        m_open.pop_back();
        return Add(done.is_object ? Json::MakeObject(std::move(done.members)) : Json::MakeArray(std::move(done.items)));
    }

    bool Add(Json value) {
        if (m_open.empty()) {
            result = std::move(value);
        } else if (m_open.back().is_object) {
            m_open.back().members.back().second = std::move(value);
        } else {
            m_open.back().items.push_back(std::move(value));
        }
        return true;
    }

    // The containers not yet closed, the innermost last.
    std::vector<Container> m_open;
};

Document ToDocument(const Json& json) {
    if (json.IsBool()) return json.AsBool();
    if (json.IsInteger()) return json.AsInt64();
    if (json.IsReal()) return json.AsReal();
    if (json.IsString()) return json.AsString();

    // Null ends up as the empty document. Both loops can stand here for every kind, since `Items`
    // and `Members` are empty for whatever is no array or object.
    Document document = json.IsArray() ? Document::array() : json.IsObject() ? Document::object() : Document();
    for (const Json& item : json.Items()) document.push_back(ToDocument(item));
    for (const auto& [key, value] : json.Members()) document.emplace(key, ToDocument(value));
    return document;
}

template <class Value, class Variant>
const Value& GetOrEmpty(const Variant& variant) {
    // Static, because callers such as `AsString` and `Items` pass the reference on.
    static const Value EMPTY{};
    const Value* value = std::get_if<Value>(&variant);
    return value ? *value : EMPTY;
}

} // namespace

std::optional<Json> Json::Parse(std::string_view text) {
    Builder builder;
    if (!Document::sax_parse(text, &builder)) return std::nullopt;
    // A member is not moved from on return by itself; without the move the whole tree would be
    // copied.
    return std::move(builder.result);
}

Json Json::MakeArray(List items) {
    Json json;
    json.m_value = std::move(items);
    return json;
}

Json Json::MakeObject(Map members) {
    Json json;
    json.m_value = std::move(members);
    return json;
}

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(double value) : m_value(value) {}
Json::Json(std::string value) : m_value(std::move(value)) {}
Json::Json(std::string_view value) : m_value(std::string(value)) {}
Json::Json(const char* value) : m_value(std::string(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// `other` is a value of its own before the old content goes, so a Json may be assigned one of its
// own descendants.
Json& Json::operator=(Json other) noexcept {
    m_value = std::move(other.m_value);
    return *this;
}

void Json::SetBool(bool value) {
    m_value = value;
}

void Json::SetInteger(int64_t value) {
    m_value = value;
}

bool Json::IsNull() const {
    return std::holds_alternative<std::monostate>(m_value);
}

bool Json::IsBool() const {
    return std::holds_alternative<bool>(m_value);
}

bool Json::IsInteger() const {
    return std::holds_alternative<int64_t>(m_value);
}

bool Json::IsInt32() const {
    return IsInteger() && std::in_range<int32_t>(AsInt64());
}

// Of the two, just one holds for a whole number: 2147483647 is an Int32 and 2147483648 an Int64.
bool Json::IsInt64() const {
    return IsInteger() && !IsInt32();
}

bool Json::IsReal() const {
    return std::holds_alternative<double>(m_value);
}

bool Json::IsString() const {
    return std::holds_alternative<std::string>(m_value);
}

bool Json::IsArray() const {
    return std::holds_alternative<List>(m_value);
}

bool Json::IsObject() const {
    return std::holds_alternative<Map>(m_value);
}

bool Json::AsBool() const {
    return GetOrEmpty<bool>(m_value);
}

int32_t Json::AsInt32() const {
    using Limits = std::numeric_limits<int32_t>;
    // Reals pass through `AsInt64` first, so 3e9 becomes 3000000000 and then 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(AsInt64(), Limits::min(), Limits::max()));
}

int64_t Json::AsInt64() const {
    if (!IsReal()) return GetOrEmpty<int64_t>(m_value);
    const double real = AsReal();
    // Casting a real that does not fit is undefined, and 2^63 is the first that is too large.
    // -2^63 fails the test too but gets the same value below; NaN gives the maximum.
    if (std::abs(real) < 0x1p63) return static_cast<int64_t>(real);
    return real < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

double Json::AsReal() const {
    // `AsInt64` calls this only for reals and this calls it only for integers, so the two can't
    // recurse endlessly. Beyond 2^53 an integer may lose its last digits.
    return IsInteger() ? static_cast<double>(AsInt64()) : GetOrEmpty<double>(m_value);
}

const std::string& Json::AsString() const {
    return GetOrEmpty<std::string>(m_value);
}

const Json::List& Json::Items() const {
    return GetOrEmpty<List>(m_value);
}

const Json::Map& Json::Members() const {
    return GetOrEmpty<Map>(m_value);
}

const Json* Json::Find(std::string_view key) const {
    // A linear search. The pointer is good until members are added or removed, since they lie in a
    // vector.
    for (const Member& member : Members()) {
        if (member.first == key) return &member.second;
    }
    return nullptr;
}

Json* Json::Find(std::string_view key) {
    return const_cast<Json*>(std::as_const(*this).Find(key));
}

const Json& Json::operator[](std::string_view key) const {
    // A missing key gives a null that can itself be indexed, so lookups can be chained without
    // checks.
    static const Json NONE;
    const Json* member = Find(key);
    return member ? *member : NONE;
}

Json& Json::Set(std::string_view key, Json value) {
    if (Json* member = Find(key)) return *member = std::move(value);
    // Whatever the value held before is lost here. An existing member, handled above, keeps its
    // place in the order.
    if (!IsObject()) m_value = Map();
    return std::get<Map>(m_value).emplace_back(key, std::move(value)).second;
}

void Json::Remove(std::string_view key) {
    if (Map* members = std::get_if<Map>(&m_value))
        std::erase_if(*members, [&](const Member& each) { return each.first == key; });
}

Json& Json::Append(Json value) {
    if (!IsArray()) m_value = List();
    return std::get<List>(m_value).emplace_back(std::move(value));
}

std::string Json::Dump(int indent) const {
    // Without `replace`, the library throws on invalid UTF-8. The `false` leaves characters
    // outside ASCII unescaped.
    return ToDocument(*this).dump(indent, ' ', false, Document::error_handler_t::replace);
}

// Kinds and order count: 1 differs from 1.0, and so do objects with the same members in another
// order.
bool Json::operator==(const Json& other) const = default;
