#pragma once

#include <any>
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

// The run-time side of `Describe`. A class that describes itself includes Fields.h in its source file.

class FieldReader;
class FieldType;
class Json;
class ObjectRemap;
struct FieldTable;

template <class T>
class Fields;

/// Values by name, which a string_view can look up.
template <class T>
using NameMap = std::map<std::string, T, std::less<>>;

namespace detail {

template <class Described>
Described* DescribedBy(void (*)(Fields<Described>&));

} // namespace detail

/// A class that has a `Describe` function, its own or inherited.
template <class T>
concept Describable = requires { detail::DescribedBy(&T::Describe); };

/// The class that declares the `Describe` function of `T`.
template <Describable T>
using DescribedClass = std::remove_pointer_t<decltype(detail::DescribedBy(&T::Describe))>;

/// One field of one object.
struct FieldRef {
    explicit operator bool() const { return address != nullptr; }

    void* address = nullptr;
    const FieldType* type = nullptr;
};

/// How values of one type are loaded, copied and animated.
class FieldType {
public:
    virtual void Read(void* value, const Json& json, FieldReader& reader) const = 0;
    virtual void Copy(void* to, const void* from, const ObjectRemap& remap) const = 0;
    virtual std::any Box(const void* value) const = 0;

    /// A part of the value: a vector's "x", a record's field, a list's "2".
    virtual FieldRef FindMember(void* /*value*/, std::string_view /*name*/) const { return {}; }

    /// Numbers, flags and enumerations can follow a curve.
    virtual std::optional<float> GetNumber(const void* /*value*/) const { return std::nullopt; }
    virtual void SetNumber(void* /*value*/, float /*number*/) const {}

protected:
    ~FieldType() = default;
};

/// Thrown when a method is called by name with arguments that don't fit its parameters.
class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// A method that can be called by name.
struct MethodInfo {
    struct Parameter {
        const std::type_info* type;
        bool is_output;
    };

    std::string_view name;
    std::vector<Parameter> parameters;
    bool returns_value = false;
    std::any pointer;
    std::any (*call)(const MethodInfo& method, void* self, std::span<std::any> arguments) = nullptr;
};

/// One method of one object.
struct MethodRef {
    explicit operator bool() const { return info != nullptr; }

    /// Each argument holds exactly its parameter's type, or nothing for that type's default. Outputs are written back.
    /// The result is the method's, or nothing for a method without one.
    std::any operator()(std::span<std::any> arguments = {}) const { return info->call(*info, self, arguments); }

    void* self = nullptr;
    const MethodInfo* info = nullptr;
};

/// The fields and methods that one class describes, with a link to those of its base.
struct FieldTable {
    struct Field {
        std::string_view name;
        const FieldType* type;
        std::ptrdiff_t member;
        void* (*locate)(void* self, std::ptrdiff_t member);
    };

    template <class T>
    static const FieldTable& Of() {
        static const FieldTable TABLE = [] {
            FieldTable table;
            Fields<T> fields(table);
            T::Describe(fields);
            return table;
        }();
        return TABLE;
    }

    FieldRef FindField(void* self, std::string_view name) const;
    MethodRef FindMethod(void* self, std::string_view name) const;

    /// Sets the fields that the members of `json` name, except those in `reserved`.
    void Read(void* self, const Json& json, FieldReader& reader, std::span<const std::string_view> reserved = {}) const;
    void Copy(void* to, const void* from, const ObjectRemap& remap) const;

    std::vector<Field> fields;
    std::vector<MethodInfo> methods;
    const FieldTable* base = nullptr;
    void* (*to_base)(void* self) = nullptr;
};

/// What a class's `Describe` function lists its fields and methods in. That one list serves loading, copying, clips and
/// calls by name. The functions are defined in Fields.h.
template <class T>
class Fields {
public:
    explicit Fields(FieldTable& table) : m_table(table) {}

    /// Takes over all that the base class describes.
    template <class Base>
    void Inherit();

    /// `name` must outlive the program's objects; it is a literal.
    template <class Value, class Owner>
    void Add(std::string_view name, Value Owner::* member);

    /// Makes a method reachable by clip events, `SendMessage` and event delegates.
    template <class Result, class Owner, class... Parameters>
    void Method(std::string_view name, Result (Owner::*method)(Parameters...));

private:
    FieldTable& m_table;
};
