#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

class Object;

/// Thrown when a null `Ref` is used.
class NullRefError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A place in the table of objects, and which of that place's tenants is meant. Game code uses `Ref`.
struct ObjectHandle {
    struct Slot {
        Object* object;
        uint32_t serial;
    };

    static ObjectHandle Of(const Object* object);
    [[noreturn]] static void ThrowNull(const std::type_info& type);

    Object* Resolve() const {
        const Slot& slot = s_slots[index];
        return slot.serial == serial ? slot.object : nullptr;
    }

    /// Slot 0 never has a tenant.
    static const Slot* s_slots;

    uint32_t index = 0;
    uint32_t serial = 0;
};

/// How everyone holds a scene object, component or asset. It is weak: it equals null once its object is destroyed, and
/// using it then throws. `T` has to be complete only where the object is reached.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_handle(ObjectHandle::Of(object)) {}
    explicit Ref(ObjectHandle handle) : m_handle(handle) {}

    template <class Derived>
        requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
    Ref(Ref<Derived> other) : m_handle(other.GetHandle()) {}

    explicit operator bool() const { return m_handle.Resolve() != nullptr; }

    /// The object, or null. Don't keep the pointer beyond the current frame.
    T* Get() const { return static_cast<T*>(m_handle.Resolve()); }

    T& operator*() const { return *operator->(); }
    T* operator->() const {
        Object* object = m_handle.Resolve();
        if (!object) ObjectHandle::ThrowNull(typeid(T));
        return static_cast<T*>(object);
    }

    /// The same object as a `Derived`, or null if it is none.
    template <class Derived>
    Ref<Derived> As() const {
        return dynamic_cast<Derived*>(m_handle.Resolve()) ? Ref<Derived>(m_handle) : nullptr;
    }

    ObjectHandle GetHandle() const { return m_handle; }

    bool operator==(std::nullptr_t) const { return !*this; }
    bool operator==(const T* object) const { return Get() == object; }
    template <class Other>
    bool operator==(const Ref<Other>& other) const {
        return m_handle.Resolve() == other.GetHandle().Resolve();
    }

private:
    ObjectHandle m_handle;
};
