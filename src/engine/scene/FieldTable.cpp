/*
 * Finds, loads and copies the described fields of an object known only by a void pointer and its
 * table. A search looks at the class's own entries first and then follows `base`, so a name in a
 * derived class hides the same name further up. At each step up, `to_base` must adjust the
 * pointer, because the base part can lie at another address.
 */
#include "engine/scene/FieldTable.h"

#include <algorithm>

#include "base/Json.h"
#include "engine/scene/FieldReader.h"

FieldRef FieldTable::FindField(void* self, std::string_view name) const {
    const auto found = std::ranges::find(fields, name, &Field::name);
    if (found != fields.end()) return {found->locate(self, found->member), found->type};
    return base ? base->FindField(to_base(self), name) : FieldRef();
}

MethodRef FieldTable::FindMethod(void* self, std::string_view name) const {
    const auto found = std::ranges::find(methods, name, &MethodInfo::name);
    // The result points into `methods`, so it holds only while that vector is left unchanged.
    if (found != methods.end()) return {self, &*found};
    return base ? base->FindMethod(to_base(self), name) : MethodRef();
}

void FieldTable::Read(void* self, const Json& json, FieldReader& reader,
                      std::span<const std::string_view> reserved) const {
    if (!json.IsObject()) reader.Fail("expected a map of fields");
    for (const auto& [name, value] : json.Members()) {
        if (std::ranges::find(reserved, name) != reserved.end()) continue;
        const FieldReader::Scope scope(reader, name);
        const FieldRef field = FindField(self, name);
        // An empty FieldRef has a null type, so the next line relies on Fail not returning.
        if (!field) reader.Fail("unknown field");
        field.type->Read(field.address, value, reader);
    }
}

void FieldTable::Copy(void* to, const void* from, const ObjectRemap& remap) const {
    // Locating is only address arithmetic; nothing is written through `source`.
    void* source = const_cast<void*>(from);
    if (base) base->Copy(to_base(to), to_base(source), remap);
    for (const Field& field : fields) {
        field.type->Copy(field.locate(to, field.member), field.locate(source, field.member), remap);
    }
}
