#pragma once

#include <memory>
#include <utility>

#include "base/Singleton.h"

/// The base of an interface to something outside the game, of which one implementation is in use at a time. Until a
/// program installs another, that is the one which the interface's `MakeDefault` gives.
template <class Interface>
class Installed : public Shared {
public:
    static Interface& Get() {
        std::shared_ptr<Interface>& current = Singleton<Slot>::Get().current;
        if (!current) current = Interface::MakeDefault();
        return *current;
    }

    static void Install(std::shared_ptr<Interface> implementation) {
        Singleton<Slot>::Get().current = std::move(implementation);
    }

private:
    Installed() = default;
    friend Interface;

    struct Slot {
        std::shared_ptr<Interface> current;
    };
};
