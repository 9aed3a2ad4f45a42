#pragma once

#include <memory>

#include "base/Shared.h"

/// How a table view holds its data source, which may go before the view does. The source must be a component, or a
/// `Shared` that came from `Make`.
template <class Interface>
class WeakSource {
public:
    WeakSource() = default;
    explicit WeakSource(Interface& source) : m_owner(Retain(dynamic_cast<Shared&>(source))), m_source(&source) {}

    /// Null once the source is gone.
    std::shared_ptr<Interface> Lock() const {
        const std::shared_ptr<const Shared> owner = m_owner.lock();
        return owner && owner->IsAlive() ? std::shared_ptr<Interface>(owner, m_source) : nullptr;
    }

private:
    std::weak_ptr<const Shared> m_owner;
    Interface* m_source = nullptr;
};
