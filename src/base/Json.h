#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

/// A JSON value. Objects keep the order of their keys, and whole numbers stay apart from reals.
/// Reading a value as something that it is not gives false, 0 or nothing; it never throws.
class Json {
public:
    using List = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Map = std::vector<Member>;

    /// Deeper nesting is refused by `Parse`, so that no text can exhaust the stack.
    static constexpr int MAX_DEPTH = 200;

    /// Empty for a text that is not JSON.
    static std::optional<Json> Parse(std::string_view text);

    static Json MakeArray(List items = {});
    static Json MakeObject(Map members = {});

    Json();
    Json(std::nullptr_t);
    Json(std::same_as<bool> auto value) : Json() { SetBool(value); }
    template <std::integral Integer>
        requires(!std::same_as<Integer, bool>)
    Json(Integer value) : Json() {
        SetInteger(static_cast<int64_t>(value));
    }
    Json(double value);
    Json(std::string value);
    Json(std::string_view value);
    Json(const char* value);

    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    bool IsNull() const;
    bool IsBool() const;
    bool IsInteger() const;
    bool IsInt32() const; ///< A whole number that fits 32 bits.
    bool IsInt64() const; ///< A whole number that does not.
    bool IsReal() const;
    bool IsNumber() const { return IsInteger() || IsReal(); }
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool AsBool() const;

    /// Of any number. Reals are cut towards zero, and what is out of range gives the nearest end.
    int32_t AsInt32() const;
    int64_t AsInt64() const;
    double AsReal() const;

    const std::string& AsString() const;
    const List& Items() const;
    const Map& Members() const;

    /// The member of that key, or null if there is none.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);

    /// The member of that key, or a JSON null.
    const Json& operator[](std::string_view key) const;

    /// Replaces the member or adds it at the end. What was no object becomes one.
    Json& Set(std::string_view key, Json value);
    void Remove(std::string_view key);

    /// What was no array becomes one.
    Json& Append(Json value);

    /// On one line, or indented by that many spaces. Invalid UTF-8 becomes the replacement character.
    std::string Dump(int indent = -1) const;

    bool operator==(const Json& other) const;

private:
    void SetBool(bool value);
    void SetInteger(int64_t value);

    std::variant<std::monostate, bool, int64_t, double, std::string, List, Map> m_value;
};
