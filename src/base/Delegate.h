#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Shared.h"

/// A function with the object that it works for, on its way into a `Delegate`. Made by `Bind` and `BindStrong`.
template <class Function>
struct Binding {
    std::shared_ptr<const Shared> owner;
    Function function;
    bool keeps_owner = false;
};

namespace detail {

template <class Target, class Method>
struct MethodCall {
    Target* target;
    Method method;

    template <class... Arguments>
    auto operator()(Arguments&&... arguments) const -> std::invoke_result_t<Method, Target*, Arguments...> {
        return (target->*method)(std::forward<Arguments>(arguments)...);
    }
    bool operator==(const MethodCall&) const = default;
};

/// What all delegates have in common, whatever their signature.
class Callable {
public:
    virtual ~Callable();
    virtual bool Equals(const Callable& other) const = 0;

    void SetOwner(std::shared_ptr<const Shared> owner, bool keep);
    const Shared* GetOwner() const { return m_owner.lock().get(); }
    bool IsAlive() const;

    /// Whether the call may go ahead; if so, `hold` keeps the owner for its duration.
    bool Enter(std::shared_ptr<const Shared>& hold) const;

private:
    std::weak_ptr<const Shared> m_owner;
    std::shared_ptr<const Shared> m_kept_owner;
    bool m_has_owner = false;
};

} // namespace detail

/// Binds a method or a lambda to `owner` (a pointer, shared pointer or Ref), which it knows only weakly.
template <class Owner, class Function>
auto Bind(const Owner& owner, Function function) {
    auto& target = *owner;
    if constexpr (std::is_member_function_pointer_v<Function>) {
        return [&]<class Method, class Class>(Method Class::* method) {
            return Binding<detail::MethodCall<Class, Function>>{Retain(target), {&target, method}};
        }(function);
    } else {
        return Binding<Function>{Retain(target), std::move(function)};
    }
}

/// Like `Bind`, for a callback that must run although its owner was dropped. Clear the delegate once it has run.
template <class Owner, class Function>
auto BindStrong(const Owner& owner, Function function) {
    auto binding = Bind(owner, std::move(function));
    binding.keeps_owner = true;
    return binding;
}

template <class Signature>
class Delegate;

/// A stored callback. Calling one that is unset, or whose owner is gone, does nothing and gives `Result{}`.
template <class Result, class... Arguments>
class Delegate<Result(Arguments...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    /// A function, or a lambda that captures nothing: neither can dangle, so neither needs an owner.
    template <std::convertible_to<Result (*)(Arguments...)> Function>
    Delegate(Function function) {
        using Pointer = Result (*)(Arguments...);
        if (const Pointer pointer = function) m_callable = std::make_shared<Holder<Pointer>>(pointer);
    }

    template <class Function>
        requires std::is_invocable_r_v<Result, Function&, Arguments...>
    Delegate(Binding<Function> binding) : m_callable(std::make_shared<Holder<Function>>(std::move(binding.function))) {
        m_callable->SetOwner(std::move(binding.owner), binding.keeps_owner);
    }

    /// Whether a call would run anything.
    bool IsAlive() const { return m_callable && m_callable->IsAlive(); }
    explicit operator bool() const { return IsAlive(); }

    /// Whether something was bound, alive or not.
    bool IsSet() const { return m_callable != nullptr; }

    /// The object that the callback works for, while it exists.
    const Shared* GetOwner() const { return m_callable ? m_callable->GetOwner() : nullptr; }

    Result operator()(Arguments... arguments) const {
        // The callback may overwrite this delegate or drop its own owner.
        const std::shared_ptr<Invoker> callable = m_callable;
        std::shared_ptr<const Shared> owner;
        if (!callable || !callable->Enter(owner)) return Result();
        return callable->Invoke(std::forward<Arguments>(arguments)...);
    }

    /// Equal are the same method of the same object, the same function, and copies of one delegate.
    bool operator==(const Delegate& other) const {
        if (m_callable == other.m_callable) return true;
        return m_callable && other.m_callable && m_callable->GetOwner() == other.m_callable->GetOwner() &&
               m_callable->Equals(*other.m_callable);
    }

private:
    struct Invoker : detail::Callable {
        virtual Result Invoke(Arguments... arguments) = 0;
    };

    template <class Function>
    struct Holder final : Invoker {
        explicit Holder(Function held) : function(std::move(held)) {}

        Result Invoke(Arguments... arguments) override {
            return static_cast<Result>(function(std::forward<Arguments>(arguments)...));
        }

        bool Equals(const detail::Callable& other) const override {
            if constexpr (std::equality_comparable<Function>) {
                const auto* same_kind = dynamic_cast<const Holder*>(&other);
                return same_kind && same_kind->function == function;
            } else {
                return false;
            }
        }

        Function function;
    };

    std::shared_ptr<Invoker> m_callable;
};

template <class Signature>
class Event;

/// A list of delegates, called in the order in which they were added.
template <class... Arguments>
class Event<void(Arguments...)> {
public:
    using Listener = Delegate<void(Arguments...)>;

    void Add(Listener listener) {
        std::erase_if(m_listeners, [](const Listener& each) { return !each.IsAlive(); });
        m_listeners.push_back(std::move(listener));
    }

    /// Removes the listener equal to this one that was added last.
    void Remove(const Listener& listener) {
        for (size_t i = m_listeners.size(); i-- > 0;) {
            if (m_listeners[i] != listener) continue;
            m_listeners.erase(m_listeners.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }

    void Clear() { m_listeners.clear(); }
    bool IsEmpty() const { return m_listeners.empty(); }

    /// Calls those that listen now. What they add or remove counts from the next call.
    void operator()(Arguments... arguments) const {
        for (const Listener& listener : std::vector(m_listeners)) listener(arguments...);
    }

private:
    std::vector<Listener> m_listeners;
};
