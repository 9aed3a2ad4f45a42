/*
 * Turns JSON into the plain field types and finds the parts of those types by name. The ReadPlain
 * overloads check the shape of the JSON and report a misfit through the reader's Fail, which they
 * rely on not to return. Types stored as a row of floats share ReadNumbers, and Curve uses it for
 * each key. The FindAxis overloads give out the address of a float inside the value, so a write
 * through it changes the value itself. ObjectRemap must know its pairs before the references that
 * should follow them are copied.
 */
#include "engine/scene/Fields.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

// Adding the same original twice keeps the first copy, since emplace doesn't overwrite.
void ObjectRemap::Add(const Object& original, const Object& copy) {
    m_copies.emplace(&original, ObjectHandle::Of(&copy));
}

ObjectHandle ObjectRemap::operator()(ObjectHandle handle) const {
    // The keys are addresses of real objects, so a handle that resolves to null is not found and
    // comes back unchanged.
    const auto found = m_copies.find(handle.Resolve());
    return found == m_copies.end() ? handle : found->second;
}

namespace detail {
namespace {

/// Reads a list of at least `required` numbers into `targets`; those that it doesn't reach stay as they are.
void ReadNumbers(const Json& json, FieldReader& reader, size_t required, std::initializer_list<float*> targets) {
    if (!json.IsArray() || json.Items().size() < required || json.Items().size() > targets.size()) {
        reader.Fail("expected a list of " + std::to_string(targets.size()) + " numbers");
    }
    auto target = targets.begin();
    // The size check above keeps `target` from running past the end of `targets`.
    for (const Json& item : json.Items()) ReadPlain(**target++, item, reader);
}

FieldRef Choose(std::string_view name, std::initializer_list<std::pair<std::string_view, float*>> axes) {
    for (const auto& [axis, value] : axes) {
        if (axis == name) return {value, &FIELD_TYPE<float>};
    }
    return {};
}

/// Gives the keys whose tangents were left out those of straight lines to their neighbours.
void JoinWithLines(std::vector<Curve::Key>& keys, const std::vector<Json>& sources) {
    // Keys [0, 0] and [2, 4] give a slope of 4 / 2 = 2, which becomes the first key's out tangent
    // and the second key's in tangent. The in tangent of the first key and the out tangent of the
    // last have no neighbour and stay as they were read.
    for (size_t i = 1; i < keys.size(); ++i) {
        const float span = keys[i].time - keys[i - 1].time;
        // Two keys may share a time, which would divide by zero; they get a slope of 0.
        const float slope = span > 0 ? (keys[i].value - keys[i - 1].value) / span : 0;
        // The out tangent is the fourth number of a key and the in tangent the third, hence the
        // different limits.
        if (sources[i - 1].Items().size() < 4) keys[i - 1].out_tangent = slope;
        if (sources[i].Items().size() < 3) keys[i].in_tangent = slope;
    }
}

} // namespace

void ReadPlain(bool& value, const Json& json, FieldReader& reader) {
    if (!json.IsBool()) reader.Fail("expected true or false");
    value = json.AsBool();
}

void ReadPlain(double& value, const Json& json, FieldReader& reader) {
    // JSON has no number for it.
    if (json.IsString() && json.AsString() == "inf") {
        value = std::numeric_limits<double>::infinity();
        return;
    }
    if (!json.IsNumber()) reader.Fail("expected a number");
    value = json.AsReal();
}

void ReadPlain(float& value, const Json& json, FieldReader& reader) {
    double wide = 0;
    // Going through the double overload makes "inf" work for floats too.
    ReadPlain(wide, json, reader);
    value = static_cast<float>(wide);
}

void ReadPlain(std::string& value, const Json& json, FieldReader& reader) {
    if (!json.IsString()) reader.Fail("expected a text");
    value = json.AsString();
}

void ReadPlain(Vector2& value, const Json& json, FieldReader& reader) {
    ReadNumbers(json, reader, 2, {&value.x, &value.y});
}

void ReadPlain(Vector3& value, const Json& json, FieldReader& reader) {
    // [1, 2] sets x and y and keeps the z that the value already had.
    ReadNumbers(json, reader, 2, {&value.x, &value.y, &value.z});
}

void ReadPlain(Vector4& value, const Json& json, FieldReader& reader) {
    ReadNumbers(json, reader, 4, {&value.x, &value.y, &value.z, &value.w});
}

void ReadPlain(Quaternion& value, const Json& json, FieldReader& reader) {
    ReadNumbers(json, reader, 3, {&value.x, &value.y, &value.z, &value.w});
    // With three numbers, x, y and z have only held the angles until here; w is not used and the
    // whole value is replaced.
    if (json.Items().size() == 3) value = Quaternion::FromEuler({value.x, value.y, value.z});
}

void ReadPlain(Color& value, const Json& json, FieldReader& reader) {
    if (json.IsString()) {
        const std::optional<Color> parsed = Color::Parse(json.AsString());
        if (!parsed) reader.Fail("expected a colour such as \"#ff8800\"");
        value = *parsed;
    } else {
        // Set before reading, so that a list of three numbers gives an opaque colour and a fourth
        // number can still override it.
        value.a = 1;
        ReadNumbers(json, reader, 3, {&value.r, &value.g, &value.b, &value.a});
    }
}

void ReadPlain(Rect& value, const Json& json, FieldReader& reader) {
    ReadNumbers(json, reader, 4, {&value.x, &value.y, &value.width, &value.height});
}

void ReadPlain(Curve& value, const Json& json, FieldReader& reader) {
    value.keys.clear();
    for (const Json& item : reader.ExpectList(json)) {
        Curve::Key& key = value.keys.emplace_back();
        ReadNumbers(item, reader, 2, {&key.time, &key.value, &key.in_tangent, &key.out_tangent});
    }
    // Equal times pass this check.
    if (!std::ranges::is_sorted(value.keys, {}, &Curve::Key::time)) reader.Fail("the keys are not in order of time");
    // There is one key per JSON item in the same order, which lets JoinWithLines tell from an
    // item's length which tangents were given.
    JoinWithLines(value.keys, json.Items());
}

void ReadPlain(Gradient& value, const Json& json, FieldReader& reader) {
    value.keys.clear();
    for (const Json& item : reader.ExpectList(json)) {
        if (!item.IsArray() || item.Items().size() != 2) reader.Fail("expected [time, colour]");
        Gradient::Key& key = value.keys.emplace_back();
        ReadPlain(key.time, item.Items()[0], reader);
        // The colour takes both forms that the Color overload reads, so [0.5, "#ff8800"] and [0.5,
        // [1, 0.5, 0]] are both accepted.
        ReadPlain(key.color, item.Items()[1], reader);
    }
}

int64_t ReadInteger(const Json& json, FieldReader& reader, int64_t min, int64_t max) {
    if (!json.IsInteger()) reader.Fail("expected a whole number");
    // Both bounds are inclusive.
    if (json.AsInt64() < min || json.AsInt64() > max) reader.Fail("the number is out of range");
    return json.AsInt64();
}

int64_t ReadEnumerator(const Json& json, FieldReader& reader, const EnumNames& names) {
    // A whole number is taken as it is; only text is looked up among the names.
    if (json.IsInteger()) return json.AsInt64();
    const std::optional<int> value = json.IsString() ? names.ValueOf(json.AsString()) : std::nullopt;
    if (!value) reader.Fail(json.Dump() + " is none of this field's choices");
    return *value;
}

FieldRef FindAxis(Vector2& value, std::string_view name) {
    return Choose(name, {{"x", &value.x}, {"y", &value.y}});
}

FieldRef FindAxis(Vector3& value, std::string_view name) {
    return Choose(name, {{"x", &value.x}, {"y", &value.y}, {"z", &value.z}});
}

FieldRef FindAxis(Vector4& value, std::string_view name) {
    return Choose(name, {{"x", &value.x}, {"y", &value.y}, {"z", &value.z}, {"w", &value.w}});
}

FieldRef FindAxis(Color& value, std::string_view name) {
    return Choose(name, {{"r", &value.r}, {"g", &value.g}, {"b", &value.b}, {"a", &value.a}});
}

FieldRef FindAxis(Rect& value, std::string_view name) {
    return Choose(name, {{"x", &value.x}, {"y", &value.y}, {"width", &value.width}, {"height", &value.height}});
}

// The whole text must be a decimal index below `size`: for size 3, "2" gives 2, while "3", "-1",
// "2x" and an empty text give nothing.
std::optional<size_t> ParseIndex(std::string_view name, size_t size) {
    size_t index = 0;
    const auto [end, error] = std::from_chars(name.begin(), name.end(), index);
    return error == std::errc() && end == name.end() && index < size ? std::optional(index) : std::nullopt;
}

} // namespace detail
