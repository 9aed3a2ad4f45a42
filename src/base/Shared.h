#pragma once

#include <concepts>
#include <memory>
#include <utility>

/// The base of everything that can be bound to or run a routine. Such an object comes from `Make`.
class Shared : public std::enable_shared_from_this<Shared> {
public:
    Shared() = default;
    Shared(const Shared&) = default;
    Shared& operator=(const Shared&) = default;
    virtual ~Shared() = default;

    /// Runs once the object has an owner. Binding and registering go here: a constructor is too early for them.
    virtual void OnConstructed() {}

    /// Whether callbacks may still reach the object. A destroyed scene object keeps its memory for a while, but not
    /// this.
    virtual bool IsAlive() const { return true; }
};

/// Creates a plain object with several holders.
template <class T, class... Arguments>
std::shared_ptr<T> Make(Arguments&&... arguments) {
    auto object = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    if constexpr (std::derived_from<T, Shared>) static_cast<Shared&>(*object).OnConstructed();
    return object;
}

/// A strong hold on `object`. Throws std::logic_error if it did not come from `Make` or is still being constructed.
std::shared_ptr<const Shared> Retain(const Shared& object);

/// The shared pointer of an object that came from `Make`, with the object's own type.
template <class T>
std::shared_ptr<T> SharedFrom(T* object) {
    return std::shared_ptr<T>(Retain(*object), object);
}
