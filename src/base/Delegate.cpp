#include "base/Delegate.h"

namespace detail {

Callable::~Callable() = default;

void Callable::SetOwner(std::shared_ptr<const Shared> owner, bool keep) {
    m_has_owner = true;
    m_owner = owner;
    if (keep) m_kept_owner = std::move(owner);
}

bool Callable::IsAlive() const {
    std::shared_ptr<const Shared> hold;
    return Enter(hold);
}

bool Callable::Enter(std::shared_ptr<const Shared>& hold) const {
    if (!m_has_owner) return true;
    hold = m_owner.lock();
    return hold && (m_kept_owner || hold->IsAlive());
}

} // namespace detail
