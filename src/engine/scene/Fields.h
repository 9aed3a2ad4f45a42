/*
 * Connects `Describe` functions to the run-time tables. While a class's FieldTable is built, its
 * `Describe` calls Inherit, Add and Method on a Fields object, which stores members and methods
 * with their C++ types erased. Later the table turns an object pointer into a field's address and
 * hands it to the FIELD_TYPE chosen from the member's type, which recurses into elements, records
 * and held values. Those handlers cast the address back without a check, so an address and a type
 * must stay together as a FieldRef pairs them.
 */
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <concepts>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Array.h"
#include "base/Enum.h"
#include "base/Json.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Object.h"

// The types that a described field can have: numbers, flags, texts, enumerations, the maths types, Ref, records with a
// `Describe` of their own, values with a `Read(json, reader)`, and optional, shared_ptr, vector, array, Array and
// NameMap of any of these.

/// Says which object of a copy stands for which of the original.
class ObjectRemap {
public:
    void Add(const Object& original, const Object& copy);

    /// The copy of that object, or the object itself if it lies outside what was copied.
    ObjectHandle operator()(ObjectHandle handle) const;

private:
    // Keyed by the original's address, with a handle to its copy as the value.
    std::unordered_map<const Object*, ObjectHandle> m_copies;
};

// The general case is defined below for plain values; specialisations take over for records,
// references and containers.
template <class Value>
class FieldTypeFor;

// The handlers have no state, so one constant per type serves all its fields. FieldRef and
// FieldTable keep its address, which stays valid for the whole program.
template <class Value>
inline constexpr FieldTypeFor<Value> FIELD_TYPE{};

namespace detail {

void ReadPlain(bool& value, const Json& json, FieldReader& reader);
void ReadPlain(float& value, const Json& json, FieldReader& reader);
void ReadPlain(double& value, const Json& json, FieldReader& reader);
void ReadPlain(std::string& value, const Json& json, FieldReader& reader);
void ReadPlain(Vector2& value, const Json& json, FieldReader& reader);
void ReadPlain(Vector3& value, const Json& json, FieldReader& reader);
void ReadPlain(Vector4& value, const Json& json, FieldReader& reader);
void ReadPlain(Quaternion& value, const Json& json, FieldReader& reader); ///< Euler angles, or x, y, z, w.
void ReadPlain(Color& value, const Json& json, FieldReader& reader);
void ReadPlain(Rect& value, const Json& json, FieldReader& reader);
void ReadPlain(Curve& value, const Json& json, FieldReader& reader);    ///< [time, value] or with tangents, per key.
void ReadPlain(Gradient& value, const Json& json, FieldReader& reader); ///< [time, colour] per key.

int64_t ReadInteger(const Json& json, FieldReader& reader, int64_t min, int64_t max);
int64_t ReadEnumerator(const Json& json, FieldReader& reader, const EnumNames& names);

FieldRef FindAxis(Vector2& value, std::string_view name);
FieldRef FindAxis(Vector3& value, std::string_view name);
FieldRef FindAxis(Vector4& value, std::string_view name);
FieldRef FindAxis(Color& value, std::string_view name);
FieldRef FindAxis(Rect& value, std::string_view name);

std::optional<size_t> ParseIndex(std::string_view name, size_t size);

template <class Value>
class BoxedField : public FieldType {
public:
    // The any holds a copy of the value, so changing it doesn't change the field.
    std::any Box(const void* value) const override { return Cast(value); }

protected:
    ~BoxedField() = default;

    // Nothing checks the type here: `value` must point to exactly a `Value`, not to a class
    // derived from it or to its base.
    static Value& Cast(void* value) { return *static_cast<Value*>(value); }
    static const Value& Cast(const void* value) { return *static_cast<const Value*>(value); }
};

/// Vector, array and Array. `Resize` is all in which they differ.
template <class List, class Element>
class ListField : public BoxedField<List> {
public:
    void Read(void* value, const Json& json, FieldReader& reader) const override {
        List& list = this->Cast(value);
        const auto& items = reader.ExpectList(json);
        // A vector or Array takes the length of the JSON list. A std::array can't, so for three
        // elements a list of four fails, and a list of two sets the first two and keeps the third.
        if (!Resize(list, items.size())) reader.Fail("the list is too long");
        for (size_t i = 0; i < items.size(); ++i) {
            const FieldReader::Scope scope(reader, std::to_string(i));
            // Each element is read into a fresh local and then moved in. Fields that the JSON
            // leaves out thus get the element's defaults rather than old contents, and it also
            // works for vector<bool>, whose elements have no address to read into.
            Element element{};
            FIELD_TYPE<Element>.Read(&element, items[i], reader);
            list.begin()[i] = std::move(element);
        }
    }

    void Copy(void* to, const void* from, const ObjectRemap& remap) const override {
        const List& source = this->Cast(from);
        List& list = this->Cast(to);
        if constexpr (std::same_as<List, Array<Element>>) {
            // An Array that tests false is copied as a default-constructed one, not as one of
            // length 0.
            list = source ? List(source.Length()) : List();
        } else {
            // The result can be ignored: two std::arrays of the same type have the same size.
            Resize(list, source.size());
        }
        auto target = list.begin();
        for (const Element& element : source) {
            Element copy{};
            // The elements go through their own handler rather than plain assignment, so that
            // references inside them are remapped.
            FIELD_TYPE<Element>.Copy(&copy, &element, remap);
            *target++ = std::move(copy);
        }
    }

    FieldRef FindMember(void* value, std::string_view name) const override {
        // A vector<bool> packs its flags into bits, so there is no bool whose address a FieldRef
        // could hold.
        if constexpr (!std::same_as<List, std::vector<bool>>) {
            List& list = this->Cast(value);
            if (const auto index = ParseIndex(name, list.end() - list.begin())) {
                return {&list.begin()[*index], &FIELD_TYPE<Element>};
            }
        }
        return {};
    }

protected:
    ~ListField() = default;

private:
    static bool Resize(List& list, size_t size) {
        if constexpr (std::same_as<List, Array<Element>>) {
            list = List(static_cast<int>(size));
        } else if constexpr (std::same_as<List, std::vector<Element>>) {
            list.resize(size);
        } else {
            // A std::array can't change its size; this only says whether the items fit.
            return size <= list.size();
        }
        return true;
    }
};

/// Optional and shared_ptr. Null in the source leaves them empty.
template <class Holder, class Value>
class NullableField : public BoxedField<Holder> {
public:
    void Read(void* value, const Json& json, FieldReader& reader) const override {
        // The holder gets a new value before reading, so nothing of the old one remains, and
        // others that share an old shared_ptr value don't see the change.
        Holder& holder = this->Cast(value) = json.IsNull() ? Holder() : Create();
        if (holder) FIELD_TYPE<Value>.Read(&*holder, json, reader);
    }

    void Copy(void* to, const void* from, const ObjectRemap& remap) const override {
        const Holder& source = this->Cast(from);
        // The target gets a value of its own even for a shared_ptr, so original and copy don't
        // share it.
        Holder& holder = this->Cast(to) = source ? Create() : Holder();
        if (holder) FIELD_TYPE<Value>.Copy(&*holder, &*source, remap);
    }

    FieldRef FindMember(void* value, std::string_view name) const override {
        Holder& holder = this->Cast(value);
        // The holder takes no step of its own in a path: "color.a" reads the same for a Color and
        // for an optional Color. An empty holder has no members.
        return holder ? FIELD_TYPE<Value>.FindMember(&*holder, name) : FieldRef();
    }

protected:
    ~NullableField() = default;

private:
    static Holder Create() {
        if constexpr (std::same_as<Holder, std::optional<Value>>) {
            return Value();
        } else {
            return Make<Value>();
        }
    }
};

// Returns a reference into the any itself, so what a method writes to an output parameter lands in
// the caller's argument. An empty argument is first filled with a default value. The type must
// match exactly: an int passed for a float throws.
template <class Value>
Value& Unbox(std::any& argument) {
    if constexpr (std::same_as<Value, std::any>) {
        return argument;
    } else {
        if (!argument.has_value()) argument = Value();
        if (Value* value = std::any_cast<Value>(&argument)) return *value;
        throw ArgumentError("an argument has the wrong type");
    }
}

} // namespace detail

/// A value without references in it.
template <class Value>
class FieldTypeFor final : public detail::BoxedField<Value> {
public:
    void Read(void* value, const Json& json, FieldReader& reader) const override {
        if constexpr (std::is_enum_v<Value>) {
            this->Cast(value) = static_cast<Value>(detail::ReadEnumerator(json, reader, EnumNames::Of<Value>()));
        } else if constexpr (std::integral<Value> && !std::same_as<Value, bool>) {
            // Hashes are written signed or unsigned, so the 32-bit types take both.
            using Signed = std::conditional_t<sizeof(Value) >= 4, std::make_signed_t<Value>, Value>;
            using Unsigned = std::conditional_t<sizeof(Value) == 4, uint32_t, Signed>;
            // An uint32_t or int32_t accepts -2147483648 to 4294967295, so -1 is stored in an
            // uint32_t as 4294967295. An uint8_t keeps its own 0 to 255, and both 64-bit types
            // take the range of int64_t.
            this->Cast(value) = static_cast<Value>(detail::ReadInteger(json, reader, std::numeric_limits<Signed>::min(),
                                                                       std::numeric_limits<Unsigned>::max()));
        } else if constexpr (requires { this->Cast(value).Read(json, reader); }) {
            // A class with its own Read is asked before ReadPlain, so it needs no overload there.
            this->Cast(value).Read(json, reader);
        } else {
            detail::ReadPlain(this->Cast(value), json, reader);
        }
    }

    void Copy(void* to, const void* from, const ObjectRemap&) const override { this->Cast(to) = this->Cast(from); }

    FieldRef FindMember(void* value, std::string_view name) const override {
        if constexpr (requires { detail::FindAxis(this->Cast(value), name); }) {
            return detail::FindAxis(this->Cast(value), name);
        }
        return {};
    }

    std::optional<float> GetNumber(const void* value) const override {
        // A flag gives 0 or 1 and an enumeration its underlying number.
        if constexpr (std::is_scalar_v<Value>) return static_cast<float>(this->Cast(value));
        return std::nullopt;
    }

    void SetNumber(void* value, float number) const override {
        if constexpr (std::floating_point<Value>) {
            this->Cast(value) = number;
        } else if constexpr (std::is_scalar_v<Value>) {
            // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3 and -2.5
            // becomes -3. A flag is therefore set from 0.5 upwards, while 0.4 clears it. Types
            // that aren't scalar ignore the call.
            this->Cast(value) = static_cast<Value>(std::lround(number));
        }
    }
};

/// A record. Only what it describes is copied.
template <Describable Record>
class FieldTypeFor<Record> final : public FieldType {
public:
    void Read(void* value, const Json& json, FieldReader& reader) const override {
        Table().Read(Part(value), json, reader);
    }
    void Copy(void* to, const void* from, const ObjectRemap& remap) const override {
        Table().Copy(Part(to), Part(const_cast<void*>(from)), remap);
    }
    // Boxes a pointer rather than a copy, so the result is usable only as long as the record
    // exists.
    std::any Box(const void* value) const override { return static_cast<const Record*>(value); }
    FieldRef FindMember(void* value, std::string_view name) const override {
        return Table().FindField(Part(value), name);
    }

private:
    static const FieldTable& Table() { return FieldTable::Of<DescribedClass<Record>>(); }
    // `Describe` may be inherited, and the table then expects a pointer to the base. The cast to
    // Record must come first, so that the conversion to the base can adjust the address.
    static DescribedClass<Record>* Part(void* value) { return static_cast<Record*>(value); }
};

template <class T>
class FieldTypeFor<Ref<T>> final : public detail::BoxedField<Ref<T>> {
public:
    void Read(void* value, const Json& json, FieldReader& reader) const override {
        // ReadReference gets this test along with the type, so that an object of a class derived
        // from T fits as well.
        const auto fits = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
        this->Cast(value) = Ref<T>(reader.ReadReference(json, typeid(T), fits).GetHandle());
    }
    void Copy(void* to, const void* from, const ObjectRemap& remap) const override {
        // A target inside the copied tree is exchanged for its copy; one outside it is kept.
        this->Cast(to) = Ref<T>(remap(this->Cast(from).GetHandle()));
    }
};

template <class T>
class FieldTypeFor<NameMap<T>> final : public detail::BoxedField<NameMap<T>> {
public:
    void Read(void* value, const Json& json, FieldReader& reader) const override {
        if (!json.IsObject()) reader.Fail("expected a map");
        for (const auto& [key, member] : json.Members()) {
            const FieldReader::Scope scope(reader, key);
            // Entries are added to those already there: reading {"b": 2} into a map with "a" and
            // "b" keeps "a" and reads into the existing "b".
            FIELD_TYPE<T>.Read(&this->Cast(value)[key], member, reader);
        }
    }
    void Copy(void* to, const void* from, const ObjectRemap& remap) const override {
        // Unlike reading, copying starts from an empty map, so keys that the source lacks don't
        // survive.
        this->Cast(to).clear();
        for (const auto& [key, member] : this->Cast(from)) FIELD_TYPE<T>.Copy(&this->Cast(to)[key], &member, remap);
    }
};

template <class T>
class FieldTypeFor<std::vector<T>> final : public detail::ListField<std::vector<T>, T> {};

template <class T, size_t SIZE>
class FieldTypeFor<std::array<T, SIZE>> final : public detail::ListField<std::array<T, SIZE>, T> {};

template <class T>
class FieldTypeFor<Array<T>> final : public detail::ListField<Array<T>, T> {};

template <class T>
class FieldTypeFor<std::optional<T>> final : public detail::NullableField<std::optional<T>, T> {};

template <class T>
class FieldTypeFor<std::shared_ptr<T>> final : public detail::NullableField<std::shared_ptr<T>, T> {};

template <class T>
template <class Base>
void Fields<T>::Inherit() {
    if constexpr (Describable<Base>) {
        // A table has a single link, so a further call would replace it. A base that describes
        // nothing leaves the link null.
        m_table.base = &FieldTable::Of<DescribedClass<Base>>();
        // The pointer goes through T because only from there does the compiler know where the base
        // part lies.
        m_table.to_base = [](void* self) -> void* { return static_cast<DescribedClass<Base>*>(static_cast<T*>(self)); };
    }
}

template <class T>
template <class Value, class Owner>
void Fields<T>::Add(std::string_view name, Value Owner::* member) {
    // The lambda captures nothing, as it must become a plain function pointer. The member pointer
    // travels as a number instead, and the lambda's own types turn it back; bit_cast compiles only
    // where the two have the same size.
    const auto locate = [](void* self, std::ptrdiff_t stored) -> void* {
        return &(static_cast<T*>(self)->*std::bit_cast<Value Owner::*>(stored));
    };
    m_table.fields.push_back({name, &FIELD_TYPE<Value>, std::bit_cast<std::ptrdiff_t>(member), locate});
}

template <class T>
template <class Result, class Owner, class... Parameters>
void Fields<T>::Method(std::string_view name, Result (Owner::*method)(Parameters...)) {
    const auto call = [](const MethodInfo& info, void* self, std::span<std::any> arguments) -> std::any {
        // The count must match exactly. To leave an argument to its default, pass an empty any in
        // its place.
        if (arguments.size() != sizeof...(Parameters)) throw ArgumentError("wrong number of arguments");
        return [&]<size_t... INDICES>(std::index_sequence<INDICES...>) -> std::any {
            const auto invoke = [&] {
                // The any_cast names the very type stored in `pointer` below. All arguments are
                // unboxed before the method runs, so one of the wrong type throws without the
                // method having started.
                return (static_cast<T*>(self)->*std::any_cast<decltype(method)>(info.pointer))(
                    detail::Unbox<std::remove_cvref_t<Parameters>>(arguments[INDICES])...);
            };
            if constexpr (std::is_void_v<Result>) {
                invoke();
                return {};
            } else {
                return invoke();
            }
        }(std::index_sequence_for<Parameters...>());
    };
    m_table.methods.push_back({
        .name = name,
        .parameters = {{&typeid(Parameters), std::same_as<Parameters, std::remove_cvref_t<Parameters>&>}...},
        .returns_value = !std::is_void_v<Result>,
        .pointer = method,
        .call = call,
    });
}
