/*
 * Picks the JSON accessor for a field from its C++ type at compile time. `ReadAll` and `WriteAll`
 * pass a small visitor to `Record::VisitFields`, which calls it with each key and field, and the
 * visitor hands the pair on to `Read` or `Write`. A record with a field type that has no
 * conversion here needs visitors of its own.
 */
#pragma once

#include <concepts>
#include <string>
#include <type_traits>

#include "base/Json.h"
#include "schema/AppDataUtil.h"

/// Reads and writes one field of a record that names its keys once, in a `VisitFields` of its own.
namespace JsonFields {

template <class Value>
void Read(const Json& source, std::string_view key, Value& field, AppDataConst::eMustExists must_exists) {
    if constexpr (std::is_enum_v<Value>) {
        // Enums travel as their number. The cast also accepts numbers that no enumerator names, so
        // a `switch` on the field needs a default.
        field = static_cast<Value>(AppDataUtil::GetIntValue(source, key, must_exists));
    } else if constexpr (std::same_as<Value, float>) {
        field = AppDataUtil::GetFloatValue(source, key, must_exists);
    } else if constexpr (std::same_as<Value, int64_t>) {
        field = AppDataUtil::GetLongValue(source, key, must_exists);
    } else if constexpr (std::same_as<Value, std::string>) {
        field = AppDataUtil::GetStringValue(source, key, must_exists);
    } else {
        // Whatever is left must be assignable from an integer; a vector fails to compile here.
        field = AppDataUtil::GetIntValue(source, key, must_exists);
    }
}

template <class Value>
void Write(Json& target, std::string_view key, const Value& field) {
    if constexpr (std::is_enum_v<Value>) {
        AppDataUtil::SetIntValue(target, key, static_cast<int32_t>(field));
    } else if constexpr (std::same_as<Value, float>) {
        AppDataUtil::SetFloatValue(target, key, field);
    } else if constexpr (std::same_as<Value, int64_t>) {
        AppDataUtil::SetLongValue(target, key, field);
    } else if constexpr (std::same_as<Value, std::string>) {
        AppDataUtil::SetStringValue(target, key, field);
    } else {
        AppDataUtil::SetIntValue(target, key, field);
    }
}

/// Every field of `record`, read from `source`.
template <class Record>
void ReadAll(Record& record, const Json& source, AppDataConst::eMustExists must_exists) {
    Record::VisitFields(record, [&](std::string_view key, auto& field) { Read(source, key, field, must_exists); });
}

/// Every field of `record`, in the order of its list.
template <class Record>
Json WriteAll(const Record& record) {
    Json json = Json::MakeObject();
    // `VisitFields` wants a mutable reference, so the const record is copied first.
    Record copy = record;
    Record::VisitFields(copy, [&](std::string_view key, auto& field) { Write(json, key, field); });
    return json;
}

} // namespace JsonFields
