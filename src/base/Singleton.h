#pragma once

#include <memory>
#include <utility>

#include "base/Shared.h"

/// Has `tear_down` run at exit, before those that were registered earlier.
void AtTearDown(void (*tear_down)());

/// Drops every singleton, the newest first. A program calls it before it leaves main().
void TearDownSingletons();

/// Has `tear_down` run at exit, once however often this is asked before then: for state that the game keeps outside
/// a singleton, which it sets again and again, and which a game started after this one must not find.
template <void (*tear_down)()>
void AtTearDownOnce() {
    static constinit bool s_registered = false;
    if (std::exchange(s_registered, true)) return;
    AtTearDown([] {
        s_registered = false;
        tear_down();
    });
}

/// The one instance of a plain class, made on first use. Main thread only.
template <class T>
class Singleton {
public:
    static T& Get() { return s_instance ? *s_instance : Create(); }

    /// The instance if there is one already.
    static T* Find() { return s_instance.get(); }

    /// Lets go of the instance; the next `Get` makes another.
    static void Drop() { std::exchange(s_instance, nullptr); }

private:
    static T& Create() {
        // It is stored before OnConstructed runs, since that may come back here.
        const auto instance = std::make_shared<T>();
        s_instance = instance;
        AtTearDown(&Drop);
        if constexpr (std::derived_from<T, Shared>) static_cast<Shared&>(*instance).OnConstructed();
        return *instance;
    }

    static inline constinit std::shared_ptr<T> s_instance;
};
